// The project's pipe sizes, bookmarks and input history.
#include "ProjectTestSupport.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/project/unCaBookmarkList.h"
#include "BusiModel/project/unCaInputStringHistory.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unCaPipeSizeList.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "Drawing/controller/unCaBookmark.h"
#include "Drawing/controller/unControllerRegistry.h"
#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QTemporaryDir>

namespace {

// Runs AFunc and turns a thrown ECaException into its message. An exception without text comes
// back as "?", so an empty result means that no ECaException was thrown; exceptions of other types
// pass through to the test framework.
QString ErrorOf(const std::function<void()>& AFunc)
{
    try {
        AFunc();
    } catch (const ECaException& e) {
        return e.Message().isEmpty() ? QStringLiteral("?") : e.Message();
    }
    return QString();
}

// The bytes SaveToXMLStream writes for one object, without a file. A failed save is recorded as a
// test failure but does not stop the caller, which then works with whatever was written.
QByteArray ElementBytes(TObject* AItem)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EXPECT_EQ(SaveToXMLStream(AItem, &buf), 0);
    return buf.data();
}

class ProjectListsTest : public ProjectTest {
protected:
    // This static function hides the one of the base class, so the base version has to be called
    // here or its preparation would not run. GoogleTest calls it once, before the first test of
    // the suite.
    static void SetUpTestSuite()
    {
        ProjectTest::SetUpTestSuite();
        RegisterProjectClasses();
        RegisterControllerClasses();
    }
    // GoogleTest builds a new fixture for each test, so the lists start empty. The project already
    // exists when a test body begins, which matters for the input history that projects share.
    TCaProject FProject;
};

// --- Pipe sizes ----------------------------------------------------------------------------------

TCaSpecItem* AddSpec(TCaSpecList& AList, const QString& AName, qint32 AQuantity)
{
    auto item = std::make_unique<TCaSpecItem>();
    item->SetName(AName);
    item->SetQuantity(AQuantity);
    // The list takes ownership with the move below, so the pointer is fetched first. It stays
    // usable as long as the item is in the list.
    TCaSpecItem* raw = item.get();
    EXPECT_GE(AList.Add(std::move(item)), 0);
    return raw;
}

TEST_F(ProjectListsTest, SpecListFileIsWrittenReadAndWrittenAgainWithTheSameBytes)
{
    QTemporaryDir dir;
    // The folder does not exist yet, so saving has to create it, here under a name outside ASCII.
    // The closing slash is needed because file names are appended to this string directly.
    const QString folder = dir.path() + QStringLiteral("/管径规格/");
    auto* list = FProject.GetSpecList();
    AddSpec(*list, QStringLiteral("A&B"), 3);
    AddSpec(*list, QStringLiteral("DN25"), 2);
    ASSERT_EQ(list->SaveToFilePath(folder), 0);
    const QString file = folder + list->GetStorageFileName();
    const QByteArray bytes = ReadFileBytes(file);
    const QString text = QString::fromUtf8(bytes);
    EXPECT_TRUE(text.startsWith(QStringLiteral("<SpecList><SData GUID=\"") + list->GetGUID())) << text.toStdString();
    // The two spaces after the tag name belong to the expected format, and the ampersand in the
    // name has to be escaped.
    EXPECT_TRUE(text.contains(QStringLiteral("<SPECITEM  NAME=\"A&amp;B\" QUANTITY=\"3\"></SPECITEM>"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("</SPECITEM></SpecList>")));

    TCaProject other;
    auto* back = other.GetSpecList();
    ASSERT_EQ(back->LoadFromFile(file), 0);
    // Loading takes the full file name, but the list remembers the folder with its closing slash.
    EXPECT_EQ(back->GetLoadSavePath(), folder);
    ASSERT_EQ(back->Count(), 2);
    EXPECT_EQ(back->GetSpecItem(0)->GetName(), QStringLiteral("A&B"));
    EXPECT_EQ(back->GetSpecItem(0)->GetQuantity(), 3);
    // The GUID is taken over from the file. It is part of the SData tag, so a list that kept its
    // own GUID would also break the byte comparison below.
    EXPECT_EQ(back->GetGUID(), list->GetGUID());
    const QString again = dir.path() + QStringLiteral("/again/");
    ASSERT_EQ(back->SaveToFilePath(again), 0);
    EXPECT_EQ(ReadFileBytes(again + back->GetStorageFileName()), bytes);

    // An empty list: start tag without attributes, the storage identity, the end tag.
    TCaSpecList empty;
    const QString emptyText = QString::fromUtf8(ElementBytes(&empty));
    EXPECT_TRUE(emptyText.startsWith(QStringLiteral("<SpecList><SData ")));
    // Both ways of closing an SData element are accepted here; what counts is that no item follows
    // it.
    EXPECT_TRUE(emptyText.endsWith(QStringLiteral("/></SpecList>")) || emptyText.endsWith(QStringLiteral("</SData></SpecList>")))
        << emptyText.toStdString();
    // A missing file: -1 and an empty table.
    TCaSpecList missing;
    EXPECT_EQ(missing.LoadFromFile(dir.path() + QStringLiteral("/none.xml")), -1);
    EXPECT_EQ(missing.Count(), 0);
}

// A missing or empty QUANTITY reads as 0, while a negative, fractional or non-numeric one raises
// an error. The tag name is matched without regard to case, as the lower-case row is still counted
// as an item.
TEST_F(ProjectListsTest, SpecItemQuantityReadingRules)
{
    struct TCase {
        const char* Item;
        // Includes the item whose quantity was refused: with "a" = 1 and "b" = "x" the reader
        // raises an error, yet the list holds 2 entries.
        int Count;   // entries read
        // Compared for rows that read without error; in failing rows the value is a filler.
        qint32 Last; // quantity of the last one
        bool Fails;
    };
    const TCase cases[] = {
        {R"(<SPECITEM NAME="DN25" QUANTITY="7"></SPECITEM>)", 1, 7, false},
        {R"(<SPECITEM NAME="DN25"></SPECITEM>)", 1, 0, false},
        {R"(<SPECITEM NAME="DN25" QUANTITY=""/>)", 1, 0, false},
        // A number of heads below zero would count heads off the quantities.
        {R"(<specitem NAME="DN25" QUANTITY="-2"/>)", 1, 0, true},
        {R"(<SPECITEM NAME="a" QUANTITY="1"/><SPECITEM NAME="b" QUANTITY="x"/>)", 2, 0, true},
        {R"(<SPECITEM NAME="a" QUANTITY="1.5"/>)", 1, 0, true},
    };
    TCaSpecList empty;
    // Takes the start tag and storage identity from the real writer and cuts off the end tag, so
    // that the items of a row can be put in between.
    const QByteArray head = ElementBytes(&empty).chopped(int(qstrlen("</SpecList>")));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Item);
        TCaSpecList list;
        const QByteArray text = head + c.Item + "</SpecList>";
        const QString error = ErrorOf([&] { SAXReadBytes(text, &list); });
        EXPECT_EQ(!error.isEmpty(), c.Fails) << error.toStdString();
        ASSERT_EQ(list.Count(), c.Count);
        if (!c.Fails) {
            EXPECT_EQ(list.GetSpecItem(c.Count - 1)->GetQuantity(), c.Last);
        }
    }
    // The elements are nested and never closed. The reader has to stop with the depth message and
    // not with a complaint about the missing end tags.
    QByteArray deep("<SpecList>");
    for (int i = 0; i < MaxXMLElementDepth + 2; ++i)
        deep += "<SPECITEM>";
    TCaSpecList list;
    EXPECT_TRUE(ErrorOf([&] { SAXReadBytes(deep, &list); }).contains(XMLTooDeepMessage()));
}

TEST_F(ProjectListsTest, SpecListOperationsAndDomPair)
{
    TCaSpecList list;
    TTestItem other;
    EXPECT_EQ(list.Add(nullptr), -1);
    // The refused object lives on the stack, so the list must not take ownership of it.
    EXPECT_EQ(list.Add(&other), -1);
    EXPECT_EQ(list.Count(), 0);
    TCaSpecItem* a = AddSpec(list, QStringLiteral("a"), 1);
    AddSpec(list, QStringLiteral("b"), 2);
    auto c = std::make_unique<TCaSpecItem>();
    c->SetName(QStringLiteral("c"));
    // An index past the end appends: with 2 items, index 7 puts "c" at position 2. The later
    // insert at 0 moves the others up, which gives d, a, b, c.
    list.Insert(7, std::move(c));
    auto d = std::make_unique<TCaSpecItem>();
    d->SetName(QStringLiteral("d"));
    list.Insert(0, std::move(d));
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
        names << list.GetSpecItem(i)->GetName();
    EXPECT_EQ(names, (QStringList{"d", "a", "b", "c"}));
    EXPECT_EQ(list.GetItem(4), nullptr);
    EXPECT_EQ(list.Remove(nullptr), -1);
    EXPECT_EQ(list.Remove(&other), -1);
    // Extract gives ownership back to the caller. That keeps the item alive after Clear, and the
    // DOM part below goes on using it through the pointer a.
    std::unique_ptr<TObject> taken(list.Extract(a));
    EXPECT_EQ(taken.get(), a);
    EXPECT_EQ(list.Extract(a), nullptr);
    // An index out of range is ignored: 4 items less the extracted one leaves 3.
    list.Delete(9);
    EXPECT_EQ(list.Count(), 3);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);

    QDomDocument doc;
    QDomElement node = doc.createElement(QStringLiteral("SPECITEM"));
    a->SetName(QStringLiteral("DN32"));
    a->SetQuantity(12);
    ASSERT_EQ(a->SaveToXMLSysNode(node), 0);
    TCaSpecItem read;
    ASSERT_EQ(read.ReadFromXMLSysNode(node), 0);
    EXPECT_EQ(read.GetName(), QStringLiteral("DN32"));
    EXPECT_EQ(read.GetQuantity(), 12);
    // The DOM reader refuses a non-numeric quantity with an error, as the SAX reader does.
    node.setAttribute(QStringLiteral("QUANTITY"), QStringLiteral("many"));
    EXPECT_FALSE(ErrorOf([&] { (void)read.ReadFromXMLSysNode(node); }).isEmpty());
    // A single item has no file of its own; both calls answer -1.
    EXPECT_EQ(read.SaveToFile(QStringLiteral("x")), -1);
    EXPECT_EQ(read.LoadFromFile(QStringLiteral("x")), -1);
}

// --- Bookmarks -----------------------------------------------------------------------------------

TCaBookmark* AddBookmark(TCaBookmarkList& AList, qint32 AColor, double AZoom)
{
    // The bookmark has to come from the list itself: Add raises an error for one constructed on
    // its own, because its parent is not this list.
    auto made = AList.NewBookmark();
    auto* mark = static_cast<TCaBookmark*>(made.get());
    mark->Color = AColor;
    mark->Zoom = AZoom;
    EXPECT_GE(AList.Add(std::move(made)), 0);
    return mark;
}

TEST_F(ProjectListsTest, BookmarkListSavesOneFilePerBookmarkAndReadsThemBack)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/书签/");
    auto* list = FProject.GetBookmarkList();
    AddBookmark(*list, 1, 1.5);
    TCaBookmark* second = AddBookmark(*list, 2, 2);
    AddBookmark(*list, 3, 3);
    ASSERT_EQ(list->SaveToFilePath(folder), 0);
    // Three bookmark files and the file of the list itself.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files).size(), 4);
    const QString file = folder + list->GetStorageFileName();
    const QByteArray bytes = ReadFileBytes(file);
    const QString text = QString::fromUtf8(bytes);
    EXPECT_TRUE(text.startsWith(QStringLiteral("<BookmarkList ID=\"") + list->GetID() + "\"><SData GUID=\"" + list->GetGUID()))
        << text.toStdString();
    // The list file names a bookmark by its GUID alone; values such as Zoom are in the bookmark's
    // own file.
    EXPECT_TRUE(text.contains(QStringLiteral("<Bookmark GUID=\"") + second->GetGUID() + "\"/>"));
    const QByteArray markBytes = ReadFileBytes(folder + second->GetStorageFileName());

    TCaProject other;
    auto* back = other.GetBookmarkList();
    ASSERT_EQ(back->LoadFromFile(file), 0);
    ASSERT_EQ(back->Count(), 3);
    auto* mark = static_cast<TCaBookmark*>(back->GetBookmark(1));
    EXPECT_EQ(mark->GetGUID(), second->GetGUID());
    EXPECT_EQ(mark->Zoom, 2);
    const QString again = dir.path() + QStringLiteral("/again/");
    ASSERT_EQ(back->SaveToFilePath(again), 0);
    EXPECT_EQ(ReadFileBytes(again + back->GetStorageFileName()), bytes);
    EXPECT_EQ(ReadFileBytes(again + mark->GetStorageFileName()), markBytes);

    // A bookmark whose file is gone stays with its default values; one naming a file outside
    // the folder is not read from there.
    ASSERT_TRUE(QFile::remove(folder + second->GetStorageFileName()));
    QByteArray changed = bytes;
    // The again folder holds a saved copy of this bookmark with Zoom 2. If the path in the GUID
    // were followed, the last entry would show 2 and not the default 0.
    changed.replace("</BookmarkList>", "<Bookmark GUID=\"../again/" + mark->GetGUID().toUtf8() + "\"/></BookmarkList>");
    WriteFileBytes(file, changed);
    TCaProject third;
    auto* partial = third.GetBookmarkList();
    ASSERT_EQ(partial->LoadFromFile(file), 0);
    // Loading still reports success and keeps an entry for each reference: the 3 saved ones and
    // the added one.
    ASSERT_EQ(partial->Count(), 4);
    EXPECT_EQ(static_cast<TCaBookmark*>(partial->GetBookmark(1))->Zoom, 0);
    EXPECT_EQ(static_cast<TCaBookmark*>(partial->GetBookmark(3))->Zoom, 0);

    // An empty list: start tag with ID, the storage identity, the end tag.
    TCaProject fresh;
    auto* empty = fresh.GetBookmarkList();
    const QString emptyText = QString::fromUtf8(ElementBytes(empty));
    EXPECT_TRUE(emptyText.startsWith(QStringLiteral("<BookmarkList ID=\"") + empty->GetID() + "\"><SData "));
    EXPECT_FALSE(emptyText.contains(QStringLiteral("<Bookmark ")));
}

// There are two kinds of refusal. A null pointer or an item of another type gives -1, or null from
// Extract, while a bookmark with a foreign parent or a plain TObject raises an error. In both
// cases the list stays unchanged.
TEST_F(ProjectListsTest, BookmarkListOperationsRefuseWhatIsNotTheirs)
{
    auto* list = FProject.GetBookmarkList();
    TTestItem item;
    TObject plain;
    TCaBookmark stranger;
    EXPECT_EQ(list->Add(nullptr), -1);
    EXPECT_EQ(list->Add(&item), -1);
    const QString notOwned = QStringLiteral("该参数父项不是自身,链接有问题，无法新增!");
    EXPECT_EQ(ErrorOf([&] { list->Add(&stranger); }), notOwned);
    EXPECT_EQ(ErrorOf([&] { list->Insert(0, &stranger); }), notOwned);
    const QString notItem = QStringLiteral("TCaBookmarkList的子项必须是TCaBaseItem或其派生类!");
    EXPECT_EQ(ErrorOf([&] { list->Remove(&plain); }), notItem);
    EXPECT_EQ(ErrorOf([&] { list->Extract(&plain); }), notItem);
    EXPECT_EQ(list->Remove(nullptr), -1);
    EXPECT_EQ(list->Extract(nullptr), nullptr);
    EXPECT_EQ(list->Count(), 0);

    TCaBookmark* a = AddBookmark(*list, 1, 1);
    TCaBookmark* b = AddBookmark(*list, 2, 2);
    auto c = list->NewBookmark();
    TObject* cRaw = c.get();
    // Positions outside the list append, negative ones included: with 2 bookmarks present, 5 leads
    // to index 2 and the following -1 to index 3.
    list->Insert(5, std::move(c));
    auto d = list->NewBookmark();
    TObject* dRaw = d.get();
    list->Insert(-1, std::move(d));
    EXPECT_EQ(list->IndexOf(cRaw), 2);
    EXPECT_EQ(list->IndexOf(dRaw), 3);
    list->Sort({}, {});
    EXPECT_EQ(list->GetItem(0), a);
    // Remove returns the index the bookmark had.
    EXPECT_EQ(list->Remove(b), 1);
    EXPECT_EQ(list->Remove(&item), -1);
    std::unique_ptr<TObject> taken(list->Extract(a));
    EXPECT_EQ(taken.get(), a);
    EXPECT_EQ(list->Count(), 2);
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
}

// The original bytes are read before the backup, then both files are overwritten. Restoring has to
// bring back the bookmark's file as well as the list file, since the list file alone holds no
// bookmark values.
TEST_F(ProjectListsTest, BookmarkBackupAndRestoreCoverTheBookmarkFiles)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/书签/");
    auto* list = FProject.GetBookmarkList();
    TCaBookmark* mark = AddBookmark(*list, 1, 1);
    ASSERT_EQ(list->SaveToFilePath(folder), 0);
    const QByteArray listBytes = ReadFileBytes(folder + list->GetStorageFileName());
    const QByteArray markBytes = ReadFileBytes(folder + mark->GetStorageFileName());
    list->BackUpFile(folder);
    EXPECT_TRUE(QFileInfo::exists(folder + mark->GetStorageFileName() + QStringLiteral(".bak")));
    WriteFileBytes(folder + list->GetStorageFileName(), "damaged");
    WriteFileBytes(folder + mark->GetStorageFileName(), "damaged");
    list->RestoreFile(folder);
    EXPECT_EQ(ReadFileBytes(folder + list->GetStorageFileName()), listBytes);
    EXPECT_EQ(ReadFileBytes(folder + mark->GetStorageFileName()), markBytes);
}

// --- Input history -------------------------------------------------------------------------------

TEST(InputStringHistoryTest, ItemsAndRecordsByKey)
{
    TCaInputStringHistory history;
    EXPECT_EQ(history.AddItem(QString()), nullptr);
    TCaInputStringHistoryItem* first = history.AddItem(QStringLiteral("1\\2"));
    // Items with the same key are not merged: a second one is created, and the search returns the
    // one added first.
    TCaInputStringHistoryItem* second = history.AddItem(QStringLiteral("1\\2"));
    EXPECT_NE(first, second);
    EXPECT_EQ(history.FindItemByIDPath(QStringLiteral("1\\2")), first);
    EXPECT_EQ(history.FindItemByIDPath(QStringLiteral("1\\3")), nullptr);
    // An empty key finds nothing, even an item stored under it.
    first->SetCompIDPath(QString());
    EXPECT_EQ(history.FindItemByIDPath(QString()), nullptr);
    history.DeleteItem(second);
    history.DeleteItem(second);
    // Deleting the same item a second time changes nothing, so the first item is still there.
    EXPECT_EQ(history.ItemCount(), 1);

    EXPECT_EQ(first->AddRecord(QString()), nullptr);
    THistoryRecord* height = first->AddRecord(QStringLiteral("安装高度"));
    // Unlike items, records are unique by name: adding a known name returns the existing record.
    EXPECT_EQ(first->AddRecord(QStringLiteral("安装高度")), height);
    EXPECT_EQ(first->GetRecordByName(QStringLiteral("安装高度")), height);
    EXPECT_EQ(first->GetRecordByName(QString()), nullptr);
    first->DeleteRecord(height);
    EXPECT_EQ(first->RecordCount(), 0);
}

TEST(InputStringHistoryTest, RecordValues)
{
    struct TCase {
        QStringList Before;
        int Index;
        QString Value;
        QStringList After;
    };
    // Inserting a value already present moves it. In the third row "a" is taken out of {a, b} and
    // put back at index 1, giving {b, a}; the stored spelling wins over the new "A". A negative
    // index or an empty value leaves the list as it was.
    const TCase cases[] = {
        {{"a", "b", "x"}, 0, "x", {"x", "a", "b"}},
        {{"a", "b"}, 0, "x", {"x", "a", "b"}},
        {{"a", "b"}, 1, "A", {"b", "a"}},   // case of the letters ignored
        {{"a", "b"}, -1, "x", {"a", "b"}},
        {{"a", "b"}, 0, "", {"a", "b"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value.toStdString());
        THistoryRecord source(QStringLiteral("s"));
        for (const QString& v : c.Before)
            source.AddValue(v);
        THistoryRecord record(QStringLiteral("r"));
        record.Assign(&source);
        record.InsertValue(c.Index, c.Value);
        EXPECT_EQ(record.GetValueList(), c.After);
    }

    THistoryRecord record(QStringLiteral("安装高度"));
    record.AddValue(QStringLiteral("3=M"));
    record.AddValue(QStringLiteral("2.5=N"));
    record.AddValue(QStringLiteral("4=M"));
    record.AddValue(QStringLiteral("4=m"));
    record.AddValue(QString());
    // Of five values three remain: "4=m" equals "4=M" when case is ignored, and the empty one is
    // dropped.
    EXPECT_EQ(record.Count(), 3);
    // The old entry shows that the output list is emptied before it is filled.
    QStringList picks{QStringLiteral("old")};
    // A value is split at "=". The code after it selects the value and the part before it is
    // returned, so "M" finds 3 and 4. An empty code returns the values whole.
    record.GetValueListByCode(&picks, QStringLiteral("M"));
    EXPECT_EQ(picks, (QStringList{"3", "4"}));
    record.GetValueListByCode(&picks, QString());
    EXPECT_EQ(picks, (QStringList{"3=M", "2.5=N", "4=M"}));
    record.GetValueListByCode(nullptr, QString());
    EXPECT_EQ(record.GetStringValueByIndex(1), QStringLiteral("N"));
    record.AddValue(QStringLiteral("5"));
    // "5" has no "=" and therefore no code, which gives the same empty string as an index out of
    // range.
    EXPECT_EQ(record.GetStringValueByIndex(3), QString());
    EXPECT_EQ(record.GetStringValueByIndex(9), QString());
    // Index 9 is ignored. Deleting index 0 leaves 2.5=N, 4=M, 5, and moving the first to index 2
    // gives the order expected below.
    record.DeleteValue(9);
    record.DeleteValue(0);
    record.Move(0, 2);
    EXPECT_EQ(record.GetValueList(), (QStringList{"4=M", "5", "2.5=N"}));
    // Assigning null keeps the present values instead of clearing them.
    record.Assign(nullptr);
    EXPECT_EQ(record.Count(), 3);
    record.Clear();
    EXPECT_EQ(record.Count(), 0);
}

TEST_F(ProjectListsTest, EveryProjectDestructorFreesTheInputHistory)
{
    // The fixture's project has already created the shared history. Freeing it here shows that the
    // constructor of the next project creates it again.
    FreeCaInputStringHistory();
    {
        TCaProject first;
        TCaInputStringHistory* history = CaInputStringHistory();
        ASSERT_NE(history, nullptr);
        history->AddItem(QStringLiteral("1"));
        EXPECT_EQ(first.GetBookmarkList()->GetOwner(), &first);
        EXPECT_EQ(first.GetSpecList()->GetOwner(), &first);
        {
            TCaProject second;
            // A further project shares the existing history and does not replace it.
            EXPECT_EQ(CaInputStringHistory(), history);
        }
        // Gone with the second project although the first lives on.
        EXPECT_EQ(CaInputStringHistory(), nullptr);
    }
    // The first project's destructor ran with the history already gone and has to cope with that.
    EXPECT_EQ(CaInputStringHistory(), nullptr);
    TCaProject next;
    ASSERT_NE(CaInputStringHistory(), nullptr);
    // The new history starts empty; the item added under "1" did not survive.
    EXPECT_EQ(CaInputStringHistory()->ItemCount(), 0);
    // With a history present, the Ensure call returns that one and creates no other.
    EXPECT_EQ(EnsureCaInputStringHistory(), CaInputStringHistory());
}

} // namespace
