#include "PersistTestItems.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include <QBuffer>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <thread>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TPersistItem* AddItem(TCaBaseItemList* list, const QString& code, const QString& name, double v, qint32 c, bool f)
{
    auto item = std::make_unique<TPersistItem>();
    item->SetCode(code);
    item->SetName(name);
    item->SetValue(v);
    item->SetCount(c);
    item->SetFlag(f);
    return AddNewTo(list, std::move(item));
}

TPersistList* AddList(TCaBaseItemList* owner, const QString& code, const QString& name)
{
    auto list = std::make_unique<TPersistList>();
    list->SetCode(code);
    list->SetName(name);
    return AddNewTo(owner, std::move(list));
}

QByteArray WriteToBytes(TObject* obj, int* status = nullptr)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    const int r = SaveToXMLStream(obj, &buf);
    if (status)
        *status = r;
    return buf.data();
}

// Same class, ID, code, name, published values and children in the same order.
void ExpectSameTree(const TCaBaseItem* a, const TCaBaseItem* b, const QString& where = QString())
{
    ASSERT_TRUE(a && b) << where.toStdString();
    const QString at = where + QLatin1Char('/') + a->GetCode();
    EXPECT_EQ(a->ClassName(), b->ClassName()) << at.toStdString();
    EXPECT_EQ(a->GetIDValue(), b->GetIDValue()) << at.toStdString();
    EXPECT_EQ(a->GetCode(), b->GetCode()) << at.toStdString();
    EXPECT_EQ(a->GetName(), b->GetName()) << at.toStdString();
    if (auto* x = dynamic_cast<const TPersistItem*>(a)) {
        auto* y = dynamic_cast<const TPersistItem*>(b);
        ASSERT_TRUE(y);
        if (std::isnan(x->GetValue()))
            EXPECT_TRUE(std::isnan(y->GetValue())) << at.toStdString();
        else
            EXPECT_EQ(x->GetValue(), y->GetValue()) << at.toStdString();
        EXPECT_EQ(x->GetCount(), y->GetCount()) << at.toStdString();
        EXPECT_EQ(x->GetFlag(), y->GetFlag()) << at.toStdString();
    }
    auto* la = dynamic_cast<const IList*>(a);
    auto* lb = dynamic_cast<const IList*>(b);
    ASSERT_EQ(la != nullptr, lb != nullptr);
    if (!la)
        return;
    ASSERT_EQ(la->Count(), lb->Count()) << at.toStdString();
    for (int i = 0; i < la->Count(); ++i)
        ExpectSameTree(dynamic_cast<const TCaBaseItem*>(la->GetItem(i)),
                       dynamic_cast<const TCaBaseItem*>(lb->GetItem(i)), at);
}

int CountItems(const TCaBaseItem* item)
{
    int n = 1;
    if (auto* l = dynamic_cast<const IList*>(item))
        for (int i = 0; i < l->Count(); ++i)
            n += CountItems(dynamic_cast<const TCaBaseItem*>(l->GetItem(i)));
    return n;
}

void ExpectIndexed(TTestProject& prj, TCaBaseItem* item)
{
    EXPECT_EQ(prj.Hash().ValueOf(item->GetIDPath()), item) << item->GetIDPath().toStdString();
    if (auto* l = dynamic_cast<IList*>(item))
        for (int i = 0; i < l->Count(); ++i)
            ExpectIndexed(prj, dynamic_cast<TCaBaseItem*>(l->GetItem(i)));
}

// An item whose writer fails half-way, as a writer meeting a broken object would.
class TThrowingItem : public TCaPersistentBaseItem {
public:
    int WriteToStream(QIODevice* s) override
    {
        WriteText(s, u"<Bad>");
        throw EWriteError(QStringLiteral("broken"));
    }
};

// A persistent object that is not a business item.
class TPlainPersistent : public TObject, public ICaPersistent {
public:
    int StartElement(const QString&, const TCaSAXAttributes&, TObject*&) override { return 0; }
    int EndElement(const QString&, int&) override { return 0; }
    int WriteToStream(QIODevice* s) override
    {
        WriteXMLText(s, u"<Plain/>", XMLWriteMode);
        return 0;
    }
};

struct SmallTree {
    TTestProject prj;
    TPersistList* list;
    SmallTree()
    {
        list = AddList(&prj, QStringLiteral("L<1>"), QStringLiteral("根"));
        // '𠀀' (U+20000) has no code in code page 936
        AddItem(list, QStringLiteral("<&'>\""), QStringLiteral("中文\U00020000"), 1e-5, -3, true);
        AddItem(list, QStringLiteral("b"), QString(), 1e20, 0, false);
        TPersistList* sub = AddList(list, QStringLiteral("s"), QStringLiteral("子"));
        AddItem(sub, QStringLiteral("c"), QStringLiteral("x"), kNaN, 7, false);
        AddItem(sub, QStringLiteral("d"), QStringLiteral("y"), -kInf, 8, true);
    }
};

const char16_t* const kSmallTreeText =
    u"<List Class=\"TPersistList\" ID=\"2\" Code=\"L&lt;1&gt;\" Name=\"根\">"
    u"<Item Class=\"TPersistItem\" ID=\"3\" Code=\"&lt;&amp;&apos;&gt;&quot;\" Name=\"中文\U00020000\" V=\"1E-5\" C=\"-3\" F=\"T\"></Item>"
    u"<Item Class=\"TPersistItem\" ID=\"4\" Code=\"b\" Name=\"\" V=\"1E20\" C=\"0\" F=\"F\"></Item>"
    u"<List Class=\"TPersistList\" ID=\"5\" Code=\"s\" Name=\"子\">"
    u"<Item Class=\"TPersistItem\" ID=\"6\" Code=\"c\" Name=\"x\" V=\"NAN\" C=\"7\" F=\"F\"></Item>"
    u"<Item Class=\"TPersistItem\" ID=\"7\" Code=\"d\" Name=\"y\" V=\"-INF\" C=\"8\" F=\"T\"></Item>"
    u"</List></List>";

} // namespace

TEST(Persistent, WritesTheExactTextAsUtf8WithoutDeclaration)
{
    SmallTree t;
    int status = -1;
    const QByteArray bytes = WriteToBytes(t.list, &status);
    EXPECT_EQ(status, 0);
    // Nothing a user typed is lost: the character outside code page 936 is kept.
    EXPECT_EQ(QString::fromUtf8(bytes), QString::fromUtf16(kSmallTreeText));
    EXPECT_EQ(t.prj.GetPrjStatus(), psRunning);
}

TEST(Persistent, WriteModeZeroWritesGbkBytes)
{
    SmallTree t;
    const int saved = XMLWriteMode;
    XMLWriteMode = 0;
    const QByteArray bytes = WriteToBytes(t.list);
    XMLWriteMode = saved;
    QStringEncoder gbk("GBK");
    QByteArray expected = gbk.encode(QString::fromUtf16(kSmallTreeText));
    EXPECT_EQ(bytes, expected);
    EXPECT_TRUE(bytes.contains("\xD6\xD0\xCE\xC4?\""));   // 中文 then the unmapped character
}

TEST(Persistent, TreeWrittenAndReadBackGivesEqualItems)
{
    RegisterPersistTestClasses();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("tree.xml"));

    TTestProject src;
    TPersistList* root = AddList(&src, QStringLiteral("root"), QStringLiteral("根 \"list\""));
    for (int i = 0; i < 20; ++i) {
        AddItem(root, QStringLiteral("i%1").arg(i), QStringLiteral("项目&%1").arg(i), i * 0.25 - 1, i, i % 2);
        if (i % 5 == 0) {
            TPersistList* sub = AddList(root, QStringLiteral("sub%1").arg(i), QStringLiteral("<sub>"));
            for (int k = 0; k < 3; ++k)
                AddItem(sub, QStringLiteral("k%1").arg(k), QStringLiteral("\t'\U0001F600'\r\nline"), 1e-300 * k, -k, true);
            AddList(sub, QStringLiteral("empty"), QString());
        }
    }
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_EQ(SaveToXMLStream(root, &f), 0);
    }

    // The reading project hands out identifiers that differ from the stored ones.
    TTestProject dst;
    for (int id = 2; id < 200; id += 3)
        dst.SetIDBit(id);
    auto* back = AddList(&dst, QString(), QString());
    dst.SetPrjStatus(psLoading);
    SAXReadFile(file, back);
    dst.SetPrjStatus(psRunning);

    ExpectSameTree(root, back);
    // Every item is found in the index under its stored path, and nothing else is there.
    ExpectIndexed(dst, back);
    EXPECT_EQ(dst.Hash().Count(), CountItems(back));
}

TEST(Persistent, MissingStoredIdGetsANewOneAndABadOneRefusesTheFileWhileLoading)
{
    RegisterPersistTestClasses();
    for (const char* id : {"x", "0", "-1", "4294967296"}) {
        SCOPED_TRACE(id);
        TTestProject prj;
        auto* list = AddList(&prj, QString(), QString());
        prj.SetPrjStatus(psLoading);
        // Stored ID paths name items by their IDs: a damaged one is told, never renumbered.
        QString error;
        try {
            SAXReadBytes(QStringLiteral(u"<List Class=\"TPersistList\" ID=\"40\" Code=\"\" Name=\"\">"
                                        u"<Item Class=\"TPersistItem\" ID=\"%1\" Code=\"b\" Name=\"\" V=\"2\"></Item></List>")
                             .arg(QLatin1String(id))
                             .toUtf8(),
                         list);
        } catch (const ECaException& e) {
            error = e.Message();
        }
        EXPECT_TRUE(error.contains(QStringLiteral("TPersistItem"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(id))) << error.toStdString();
    }
    // Outside loading (pasting, snapshots) a bad ID gets a new one.
    TTestProject prj;
    auto* list = AddList(&prj, QString(), QString());
    SAXReadBytes(QStringLiteral(u"<List Class=\"TPersistList\" ID=\"40\" Code=\"\" Name=\"\">"
                                u"<Item Class=\"TPersistItem\" Code=\"a\" Name=\"\" V=\"1\"></Item>"
                                u"<Item Class=\"TPersistItem\" ID=\"x\" Code=\"b\" Name=\"\" V=\"2\"></Item></List>")
                     .toUtf8(),
                 list);
    ASSERT_EQ(list->Count(), 2);
    auto* a = dynamic_cast<TCaBaseItem*>(list->GetItem(0));
    auto* b = dynamic_cast<TCaBaseItem*>(list->GetItem(1));
    EXPECT_EQ(list->GetIDValue(), 40u);
    EXPECT_NE(a->GetIDValue(), 0u);
    EXPECT_NE(b->GetIDValue(), 0u);
    EXPECT_NE(a->GetIDValue(), b->GetIDValue());
    EXPECT_EQ(prj.Hash().ValueOf(a->GetIDPath()), a);
    EXPECT_EQ(prj.Hash().ValueOf(b->GetIDPath()), b);
    EXPECT_EQ(prj.Hash().ValueOf(QStringLiteral("1\\40\\0")), nullptr);
}

TEST(Persistent, AFailingChildStillGetsItsParentClosed)
{
    SmallTree t;
    auto bad = std::make_unique<TThrowingItem>();
    bad->SetOwner(t.list);
    t.list->Insert(1, std::move(bad));

    int status = 0;
    QByteArray bytes;
    EXPECT_NO_THROW(bytes = WriteToBytes(t.list, &status));
    EXPECT_EQ(status, -1);
    EXPECT_EQ(t.prj.GetPrjStatus(), psError);
    const QString text = QString::fromUtf8(bytes);
    // the children after the failed one and the end tag are written
    EXPECT_TRUE(text.contains(QStringLiteral("\"中文\U00020000\" V=\"1E-5\" C=\"-3\" F=\"T\"></Item><Bad><Item")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("</List></List>")));
}

TEST(Persistent, AFullDeviceIsReportedWithAndWithoutProject)
{
    // A file on a full disk: the buffered writes fail when the file is flushed.
    QFile full(QStringLiteral("/dev/full"));
    if (full.open(QIODevice::WriteOnly)) {
        SmallTree t;
        EXPECT_EQ(SaveToXMLStream(t.list, &full), -1);
        EXPECT_EQ(t.prj.GetPrjStatus(), psError);
    }

    // A device that refuses writes after 100 bytes.
    {
        QTemporaryDir dir;
        TTestProject prj(dir.path());
        auto* list = AddList(&prj, QStringLiteral("x"), QString());
        for (int i = 0; i < 5; ++i)
            AddItem(list, QStringLiteral("i%1").arg(i), QString(), i, i, false);
        TLimitedDevice dev(100);
        int status = 0;
        EXPECT_NO_THROW(status = SaveToXMLStream(list, &dev));
        EXPECT_EQ(status, -1);
        EXPECT_EQ(prj.GetPrjStatus(), psError);
        EXPECT_EQ(testsupport::ReadFileBytes(dir.filePath(QStringLiteral("TmpData/PrjStatus.mf"))), "5\r\n");
        // the same stream saved again with room enough succeeds: the mark does not stick
        TLimitedDevice roomy(1 << 20);
        EXPECT_EQ(SaveToXMLStream(list, &roomy), 0);
    }

    // No project root: the failure still reaches the caller.
    TPersistList loose;
    AddItem(&loose, QStringLiteral("a"), QString(), 1, 1, true);
    TLimitedDevice dev(10);
    EXPECT_EQ(SaveToXMLStream(&loose, &dev), -1);
}

TEST(Persistent, WriteChildNamesItemChildrenOnly)
{
    TPersistList list;
    auto* item = AddItem(&list, QStringLiteral("a"), QString(), 0, 0, false);
    TPlainPersistent plain;
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);

    list.WriteChild(&buf, item, QStringLiteral("Named"));
    EXPECT_EQ(item->GetNodeName(), "Named");   // the name stays set
    list.WriteChild(&buf, &plain, QStringLiteral("Ignored"));
    list.WriteChild(&buf, nullptr, QStringLiteral("None"));
    EXPECT_EQ(buf.data(), "<Named Class=\"TPersistItem\" ID=\"0\" Code=\"a\" Name=\"\" V=\"0\" C=\"0\" F=\"F\"></Named><Plain/>");

    // SaveToXMLStream passes the node name; an object that cannot be written gives -1.
    QBuffer buf2;
    buf2.open(QIODevice::WriteOnly);
    EXPECT_EQ(SaveToXMLStream(item, &buf2, QStringLiteral("Other")), 0);
    EXPECT_TRUE(buf2.data().startsWith("<Other "));
    TObject nothing;
    EXPECT_EQ(SaveToXMLStream(&nothing, &buf2), -1);
    EXPECT_EQ(SaveToXMLStream(&plain, &buf2), 0);
}

TEST(Persistent, ANodeNameReadsBackAsItWasSetAndNamesTheElement)
{
    TPersistList list;
    auto* a = AddItem(&list, QStringLiteral("a"), QString(), 0, 0, false);
    auto* b = AddItem(&list, QStringLiteral("b"), QString(), 0, 0, false);
    const auto element = [](TPersistItem* item) {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        EXPECT_EQ(item->WriteToStream(&buf), 0);
        return buf.data().left(buf.data().indexOf(' '));
    };

    // Never set: null, and the item writes its own element.
    EXPECT_TRUE(a->GetNodeName().isNull());
    EXPECT_EQ(a->ElementNameOr(QStringLiteral("Own")), "Own");
    EXPECT_EQ(element(a), "<Item");

    // Two items under one name, then one renamed: the other keeps its name.
    a->SetNodeName(QStringLiteral("Named"));
    b->SetNodeName(QStringLiteral("Na") + QStringLiteral("med"));
    EXPECT_EQ(a->GetNodeName(), "Named");
    EXPECT_EQ(b->GetNodeName(), "Named");
    a->SetNodeName(QStringLiteral("Other"));
    EXPECT_EQ(a->GetNodeName(), "Other");
    EXPECT_EQ(b->GetNodeName(), "Named");
    EXPECT_EQ(element(a), "<Other");
    EXPECT_EQ(element(b), "<Named");

    // An empty name is empty, not null, and the element is the item's own; a null one clears.
    a->SetNodeName(QStringLiteral(""));
    EXPECT_TRUE(a->GetNodeName().isEmpty());
    EXPECT_FALSE(a->GetNodeName().isNull());
    EXPECT_EQ(element(a), "<Item");
    a->SetNodeName(QString());
    EXPECT_TRUE(a->GetNodeName().isNull());

    // The published property reads and writes the same field.
    EXPECT_EQ(a->SetProp(QStringLiteral("NodeName"), QStringLiteral("ByProp")), 0);
    EXPECT_EQ(a->GetNodeName(), "ByProp");
    QVariant v;
    EXPECT_EQ(b->GetProp(QStringLiteral("NodeName"), v), 0);
    EXPECT_EQ(v.toString(), "Named");

    // Assigning an item copies code and name, not the element name it was written under.
    TPersistItem copy;
    copy.Assign(b);
    EXPECT_EQ(copy.GetCode(), "b");
    EXPECT_TRUE(copy.GetNodeName().isNull());

    // The list writes its children under their own elements and they keep that (a null name);
    // the text reads back into items with no name set.
    RegisterPersistTestClasses();
    TTestProject src;
    TPersistList* top = AddList(&src, QStringLiteral("top"), QString());
    auto* c = AddItem(top, QStringLiteral("c"), QString(), 1, 2, true);
    c->SetNodeName(QStringLiteral("Named"));
    QBuffer named;
    named.open(QIODevice::WriteOnly);
    EXPECT_EQ(SaveToXMLStream(top, &named, QStringLiteral("Top")), 0);
    EXPECT_EQ(top->GetNodeName(), "Top");
    EXPECT_TRUE(c->GetNodeName().isNull());
    EXPECT_TRUE(named.data().startsWith("<Top Class=\"TPersistList\""));
    EXPECT_TRUE(named.data().contains("<Item Class=\"TPersistItem\""));
    top->SetNodeName(QString());
    const QByteArray bytes = WriteToBytes(top);
    EXPECT_TRUE(bytes.startsWith("<List "));
    TTestProject dst;
    auto* back = AddList(&dst, QString(), QString());
    dst.SetPrjStatus(psLoading);
    SAXReadBytes(bytes, back);
    dst.SetPrjStatus(psRunning);
    ExpectSameTree(top, back);
    EXPECT_TRUE(back->GetNodeName().isNull());
    ASSERT_EQ(back->Count(), 1);
    EXPECT_TRUE(static_cast<TPersistItem*>(back->GetItem(0))->GetNodeName().isNull());
    EXPECT_EQ(WriteToBytes(back), bytes);
}

// Saves write elements on several threads at once: every item keeps the name it was given.
TEST(Persistent, NodeNamesSetOnSeveralThreadsStayEachItemsOwn)
{
    constexpr int kThreads = 4, kItems = 200, kRounds = 20;
    std::vector<std::unique_ptr<TPersistItem>> items(kThreads * kItems);
    for (auto& item : items)
        item = std::make_unique<TPersistItem>();
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int r = 0; r < kRounds; ++r)
                for (int i = 0; i < kItems; ++i) {
                    TPersistItem& item = *items[size_t(t * kItems + i)];
                    const QString name = QStringLiteral("E%1").arg((i + r + t) % 7);
                    item.SetNodeName(name);
                    if (item.GetNodeName() != name)
                        ++wrong[size_t(t)];
                }
        });
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(wrong[size_t(t)], 0) << t;
        for (int i = 0; i < kItems; ++i)
            EXPECT_EQ(items[size_t(t * kItems + i)]->GetNodeName(), QStringLiteral("E%1").arg((i + kRounds - 1 + t) % 7));
    }
}

TEST(Persistent, DefaultReadingHooks)
{
    struct THooks : TCaPersistentBaseItem {
        QStringList calls;
        void ReadAttributes(const TCaSAXAttributes& a) override { calls << "attrs:" + a.GetValueFromName("A"); }
        void ReadChildElement(const QString& n, const TCaSAXAttributes&, TObject*&, int& r) override
        {
            calls << "child:" + n;
            r = 5;
        }
        QString GetElementName() const override { return QStringLiteral("Hook"); }
    } h;
    const TCaSAXAttributes attrs{{QStringLiteral("A"), QStringLiteral("1")}};
    TObject* child = nullptr;
    EXPECT_EQ(h.StartElement(QStringLiteral("#getattr#"), attrs, child), 0);
    EXPECT_EQ(h.StartElement(QStringLiteral("Other"), attrs, child), 0);   // 0 whatever the hook did
    EXPECT_EQ(h.calls, QStringList({"attrs:1", "child:Other"}));
    int pop = 0;
    EXPECT_EQ(h.EndElement(QStringLiteral("other"), pop), 0);
    EXPECT_EQ(pop, 0);
    EXPECT_EQ(h.EndElement(QStringLiteral("HOOK"), pop), 0);
    EXPECT_EQ(pop, 1);

    TCaPersistentBaseItem plain;
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EXPECT_EQ(plain.WriteToStream(&buf), 0);
    EXPECT_EQ(plain.ReadFromStream(&buf), 0);
    EXPECT_TRUE(buf.data().isEmpty());
    EXPECT_TRUE(plain.GetXMLText().isEmpty());
    EXPECT_TRUE(plain.HasProperty(QStringLiteral("NodeName")));
}

namespace {

// An item read by a list the way the model's lists read theirs (AddReadingChild). "Code" is
// required and read before the stored ID; with StoresID off the item reads no ID at all.
class TReadingItem : public TCaPersistentBaseItem {
public:
    explicit TReadingItem(bool AStoresID) : StoresID(AStoresID) { }
    QString GetElementName() const override { return StoresID ? QStringLiteral("Item") : QStringLiteral("Plain"); }
    void ReadAttributes(const TCaSAXAttributes& Attrs) override
    {
        FCode = Attrs.GetValueFromName("Code");
        if (StoresID)
            ReadStoredID(Attrs);
    }
    bool StoresID;
};

class TReadingList : public TCaBaseItemList {
public:
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&) override
    {
        if (SameText(Name, QStringLiteral("Item")) || SameText(Name, QStringLiteral("Plain")))
            AddReadingChild(this, *this, std::make_unique<TReadingItem>(Name == QStringLiteral("Item")), Attrs, Child);
    }
};

} // namespace

// Read into a project, in and outside loading, an item enters the index once: under its stored
// ID, or under the ID its owner gave it when it stores none or fails before reading it; and
// when the items are freed no entry of theirs stays behind.
TEST(Persistent, ReadItemsEnterTheIndexOnceUnderTheirFinalIDs)
{
    struct Case {
        const char* Name;
        TPrjStatus Status;
        const char16_t* Text;
        bool Fails;
        std::vector<quint32> StoredIDs;   // 0: an ID of the project's generator
    };
    const Case cases[] = {
        {"running", psRunning, u"<L><Item ID=\"40\" Code=\"a\"/><Item ID=\"41\" Code=\"b\"/></L>", false, {40, 41}},
        {"loading", psLoading, u"<L><Item ID=\"40\" Code=\"a\"/><Item ID=\"41\" Code=\"b\"/></L>", false, {40, 41}},
        {"no stored ID", psRunning, u"<L><Item ID=\"40\" Code=\"a\"/><Plain ID=\"41\" Code=\"b\"/></L>", false, {40, 0}},
        {"fails before its ID", psRunning, u"<L><Item ID=\"40\" Code=\"a\"/><Item ID=\"41\"/></L>", true, {40, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecordingProject prj;
        auto* list = prj.AddNew(std::make_unique<TReadingList>());
        const int before = prj.Index.Count();
        prj.Index.Added.clear();
        prj.SetPrjStatus(c.Status);
        if (c.Fails)
            EXPECT_THROW(SAXReadBytes(QString::fromUtf16(c.Text).toUtf8(), list), EXMLError);
        else
            SAXReadBytes(QString::fromUtf16(c.Text).toUtf8(), list);
        prj.SetPrjStatus(psRunning);
        ASSERT_EQ(list->Count(), int(c.StoredIDs.size()));
        QStringList paths;
        for (int i = 0; i < list->Count(); ++i) {
            auto* item = dynamic_cast<TCaBaseItem*>(list->GetItem(i));
            if (c.StoredIDs[size_t(i)] != 0) {
                EXPECT_EQ(item->GetIDValue(), c.StoredIDs[size_t(i)]);
            } else {
                EXPECT_NE(item->GetIDValue(), 0u);
            }
            EXPECT_EQ(prj.Index.ValueOf(item->GetIDPath()), item);
            paths.append(item->GetIDPath());
        }
        EXPECT_EQ(prj.Index.Added, paths);
        EXPECT_EQ(prj.Index.Count(), before + list->Count());
        list->Clear();
        EXPECT_EQ(prj.Index.Count(), before);
    }
}
