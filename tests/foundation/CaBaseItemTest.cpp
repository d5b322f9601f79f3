#include "TestProject.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaHashTable.h"
#include "BusiModel/foundation/unCaMemento.h"
#include <QFile>
#include <QTemporaryDir>
#include <QSet>
#include <QUuid>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <vector>

namespace {

// Project (1) -> list (5) -> item (9), the identifiers the tests talk about.
struct Tree {
    TTestProject prj;
    TTestItemList* list = nullptr;
    TTestItem* item = nullptr;
    Tree()
    {
        prj.SetIDBit(0);
        for (int id = 2; id <= 4; ++id)
            prj.SetIDBit(id);
        list = prj.AddNew(std::make_unique<TTestItemList>());
        for (int id = 6; id <= 8; ++id)
            prj.SetIDBit(id);
        item = list->AddNew(std::make_unique<TTestItem>());
    }
};

} // namespace

TEST(CaBaseItem, IdPathsJoinOwnerIds)
{
    Tree t;
    EXPECT_EQ(t.prj.GetID(), "1");
    EXPECT_EQ(t.list->GetID(), "5");
    EXPECT_EQ(t.item->GetIDPath(), "1\\5\\9");
    EXPECT_EQ(t.item->GetLayer(), 2);
    EXPECT_EQ(t.item->GetRoot(), &t.prj);
    EXPECT_EQ(t.item->GetDataObject(), &t.prj);

    // The index of the project finds the item by its path, only by the exact text.
    EXPECT_EQ(t.prj.Hash().ValueOf("1\\5\\9"), t.item);
    EXPECT_EQ(t.prj.Hash().ValueOf("1\\5\\9 "), nullptr);

    // An owner that is not a business item ends the path.
    // Owners outlive what they hold.
    TObject plain;
    TTestItemList stranger;   // outside any project: ID 0
    TTestItem loose;
    loose.SetOwner(&stranger);
    EXPECT_EQ(loose.GetIDPath(), "0\\0");
    loose.SetOwner(&plain);
    loose.SetID(4);
    EXPECT_EQ(loose.GetIDPath(), "4");
}

namespace {

// The walk that finds an item's root and its ID path at once, open to the test.
template <class T> class TWalking : public T {
public:
    std::pair<TObject*, QString> Walk()
    {
        typename T::TIDPathBuffer buf;
        QStringView path;
        TObject* root = T::RootAndIDPathInto(buf, path);
        return {root, path.toString()};
    }
};

// An item whose owner chain, as GetOwner answers it, leaves its own: as a shape graphic
// answers with the owner of its data.
class TForwardingItem : public TWalking<TTestItemList> {
public:
    TObject* Answer = nullptr;
    TObject* GetOwner() const override { return Answer ? Answer : TTestItemList::GetOwner(); }
};

// A generic item: it ends the ID path of a business item under it, not the way to the root.
class TPlainNode : public TBaseItem { };

} // namespace

// Paths longer than the walk's stack buffer, with IDs of every width from 0 to the largest:
// the same text on both walks as joining the IDs gives.
TEST(CaBaseItem, LongPathsOfWideIdsAreJoinedWhole)
{
    std::vector<std::unique_ptr<TWalking<TTestItemList>>> chain;
    QStringList ids;
    const quint32 widths[] = {0, 7, 42, 999, 10000, 123456, 4294967295u};
    for (int level = 0; level < 30; ++level) {
        auto item = std::make_unique<TWalking<TTestItemList>>();
        if (!chain.empty())
            item->SetOwner(chain.back().get());
        const quint32 id = widths[size_t(level) % std::size(widths)];
        item->SetID(id);
        ids << QString::number(id);
        chain.push_back(std::move(item));
        const QString expected = ids.join(QLatin1Char('\\'));
        ASSERT_EQ(chain.back()->GetIDPath(), expected) << level;
        ASSERT_EQ(chain.back()->Walk(), std::make_pair(static_cast<TObject*>(chain.front().get()), expected)) << level;
    }
    EXPECT_GT(ids.join(QLatin1Char('\\')).size(), 128);
    // The owners outlive what they hold.
    while (!chain.empty())
        chain.pop_back();
}

// An item enters and leaves the index of the project that GetRoot finds, under the path of
// its own owners, wherever the two ways part.
TEST(CaBaseItem, IndexEntryGoesToTheRootsProjectUnderTheOwnersPath)
{
    Tree a;
    TTestProject b;
    for (int id = 2; id <= 20; ++id)
        b.SetIDBit(id);
    auto* other = b.AddNew(std::make_unique<TTestItemList>());   // 21 in b
    const auto check = [](auto* item, TTestProject& expectedPrj, const QString& path) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(item->GetRoot(), &expectedPrj);
        EXPECT_EQ(item->GetIDPath(), path);
        EXPECT_EQ(item->Walk(), std::make_pair(static_cast<TObject*>(&expectedPrj), path));
        item->RemoveFromIDPathHash();
        EXPECT_EQ(expectedPrj.Hash().ValueOf(path), nullptr);
        item->AddToIDPathHash();
        EXPECT_EQ(expectedPrj.Hash().ValueOf(path), item);
        item->RemoveFromIDPathHash();
        EXPECT_EQ(expectedPrj.Hash().ValueOf(path), nullptr);
    };

    // The item itself answers with an owner in another project.
    auto* self = a.list->AddNew(std::make_unique<TForwardingItem>());
    self->Answer = other;
    check(self, b, "1\\5\\" + self->GetID());

    // An owner on the way does; setting the owner enters it there too.
    auto* below = self->AddNew(std::make_unique<TWalking<TTestItem>>());
    const QString belowPath = "1\\5\\" + self->GetID() + "\\" + below->GetID();
    EXPECT_EQ(b.Hash().ValueOf(belowPath), below);
    check(below, b, belowPath);
    self->Answer = nullptr;
    check(below, a.prj, belowPath);

    // Generic items end the path; the root is the last of them.
    TPlainNode top, mid;
    mid.SetOwner(&top);
    TWalking<TTestItem> under;
    under.SetOwner(&mid);
    EXPECT_EQ(under.GetRoot(), &top);
    EXPECT_EQ(under.Walk(), std::make_pair(static_cast<TObject*>(&top), QStringLiteral("0")));
    under.SetOwner(nullptr);
    EXPECT_EQ(under.Walk(), std::make_pair(static_cast<TObject*>(&under), QStringLiteral("0")));
}

TEST(CaBaseItem, LookupsByIdPathIdAndClassName)
{
    Tree t;
    EXPECT_EQ(t.prj.FindItemByIDPath("1\\5\\9"), t.item);
    EXPECT_EQ(t.prj.FindItemByIDPath("1"), &t.prj);
    EXPECT_EQ(t.list->FindItemByIDPath("1\\5\\9"), nullptr);   // must start with the list's own ID
    EXPECT_EQ(t.list->FindItemByIDPath("5\\9"), t.item);
    EXPECT_EQ(t.prj.FindItemByIDPath("15\\9"), nullptr);

    EXPECT_EQ(t.prj.FindItemByID("5"), t.list);
    EXPECT_EQ(t.prj.FindItemByID("9"), nullptr);   // not recursive
    EXPECT_EQ(t.prj.FindItemByID("1"), nullptr);   // never the item itself
    EXPECT_EQ(t.prj.DeepFindItemByID("9"), t.item);
    EXPECT_EQ(t.prj.DeepFindItemByID("1"), &t.prj);
    EXPECT_EQ(t.list->FindItemByIDValue(9), t.item);

    // A list inside a list of the wanted class: only the outer one is found.
    auto* inner = t.list->AddNew(std::make_unique<TTestItemList>());
    inner->AddNew(std::make_unique<TTestItemList>());
    QList<TObject*> found;
    EXPECT_TRUE(t.prj.FindItemByClassName("ttestitemlist", found));
    EXPECT_EQ(found, QList<TObject*>{t.list});
    found.clear();
    EXPECT_FALSE(t.prj.FindItemByClassName("TNothing", found));
    EXPECT_EQ(t.list->GetLastChild(), inner);
}

TEST(CaBaseItem, OutsideAProjectNoIdAndDefaultPrecision)
{
    TTestItemList list;
    auto* item = list.AddNew(std::make_unique<TTestItem>());
    EXPECT_EQ(item->GetIDValue(), 0u);
    EXPECT_EQ(item->GetID(), "0");
    EXPECT_EQ(item->GetPrecesion("Value"), -2);
    EXPECT_EQ(item->GetDataObject(), nullptr);
    EXPECT_EQ(item->SetProp("Name", QVariant(QStringLiteral("x"))), 0);   // no project to mark: no failure

    Tree t;
    t.prj.FPrecisions.insert("Value", -3);
    EXPECT_EQ(t.item->GetPrecesion("Value"), -3);
    EXPECT_EQ(t.item->GetPrecesion("Other"), -2);
}

TEST(CaBaseItem, GeneratorExhaustionAndLoading)
{
    TTestProject prj;
    prj.FMaxID = 3;
    prj.AddNew(std::make_unique<TTestItem>());   // ID 2
    prj.AddNew(std::make_unique<TTestItem>());   // ID 3
    auto item = std::make_unique<TTestItem>();
    try {
        item->SetOwner(&prj);
        FAIL() << "expected ID overflow";
    } catch (const ECaException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ID溢出！"));
    }
    EXPECT_EQ(item->GetIDValue(), 0u);
    item->SetOwner(nullptr);

    // While loading, items keep the ID the reader sets and enter the index afterwards.
    TTestProject loading;
    loading.SetPrjStatus(psLoading);
    auto* read = loading.AddNew(std::make_unique<TTestItem>());
    EXPECT_EQ(read->GetIDValue(), 0u);
    read->SetID(42);
    read->AddToIDPathHash();
    EXPECT_EQ(loading.Hash().ValueOf("1\\42"), read);
    EXPECT_FALSE(loading.IDUsed(42));   // current file version: the ID bit set is the file's

    // Files older than 1.00.0022 mark every read ID as used.
    TTestProject old;
    old.FFileVer = "1.00.0021";
    old.SetPrjStatus(psLoading);
    auto* oldItem = old.AddNew(std::make_unique<TTestItem>());
    oldItem->SetID(77);
    oldItem->AddToIDPathHash();
    EXPECT_TRUE(old.IDUsed(77));
    old.SetPrjStatus(psRunning);
    oldItem->ReGenerateID();
    EXPECT_NE(oldItem->GetIDValue(), 0u);
}

TEST(CaBaseItem, SetPropMarksTheProjectButSettersDoNot)
{
    Tree t;
    t.prj.SetDirty(false);
    int events = 0;
    t.prj.OnCheckDirty = [&](bool) { ++events; };
    t.item->SetName("direct");
    EXPECT_FALSE(t.prj.Dirty());
    EXPECT_EQ(t.item->SetProp("Missing", QVariant(1)), 1);
    EXPECT_FALSE(t.prj.Dirty());
    EXPECT_EQ(t.item->SetProp("name", QVariant(QStringLiteral("by name"))), 0);
    EXPECT_TRUE(t.prj.Dirty());
    EXPECT_EQ(t.item->GetName(), "by name");
    t.item->SetProp("Code", QVariant(QStringLiteral("C")));
    EXPECT_EQ(events, 1);   // only a change of the flag fires the event

    QVariant v;
    EXPECT_EQ(t.item->GetProp("IDPath", v), 0);
    EXPECT_EQ(v.toString(), "1\\5\\9");
    EXPECT_EQ(t.item->GetProp("IDValue", v), 0);
    EXPECT_EQ(v.toInt(), 9);
    EXPECT_EQ(t.item->SetProp("ID", QVariant(QStringLiteral("3"))), 1);   // read-only
    EXPECT_EQ(t.item->GetPropInfo("dispcode").DataType, pkUString);
    EXPECT_EQ(t.item->SetProp("DispCode", QVariant(QStringLiteral("D"))), 0);
    EXPECT_EQ(t.item->GetCode(), "D");
}

TEST(CaBaseItem, EqualsAndAssign)
{
    Tree t;
    TTestItem other;
    other.SetCode(t.item->GetCode());
    other.SetName(t.item->GetName());
    EXPECT_TRUE(other.Equals(t.item));
    other.SetName("x");
    EXPECT_FALSE(other.Equals(t.item));

    t.item->SetCode("c");
    t.item->SetName("n");
    t.item->SetSelected(true);
    t.item->SetTag(4);
    TTestItem copy;
    copy.Assign(t.item);
    EXPECT_EQ(copy.GetCode(), "c");
    EXPECT_EQ(copy.GetName(), "n");
    EXPECT_TRUE(copy.GetSelected());
    EXPECT_EQ(copy.GetTag(), 0);
    EXPECT_EQ(copy.GetIDValue(), 0u);
}

TEST(CaBaseItem, FreedItemsLeaveTheIndex)
{
    Tree t;
    EXPECT_EQ(t.prj.Hash().ValueOf("1\\5\\9"), t.item);
    t.list->Delete(0);
    EXPECT_EQ(t.prj.Hash().ValueOf("1\\5\\9"), nullptr);
    const int n = t.prj.Hash().Count();
    t.prj.Delete(0);
    EXPECT_EQ(t.prj.Hash().Count(), n - 1);
}

TEST(CaBaseItem, InsertionByAListThatIsNotTheOwnerFails)
{
    TTestItemList a, b;
    auto item = std::make_unique<TTestItem>();
    item->SetOwner(&a);
    try {
        b.Insert(0, item.get());
        FAIL();
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("插入操作的Sender不是对象的Owner"));
    }
    EXPECT_EQ(b.Count(), 0);
    EXPECT_THROW(item->BeforeDele(&b), EAssertionFailed);
}

TEST(CaBaseItem, ProjectStatusIsWrittenToItsFile)
{
    QTemporaryDir dir;
    TTestProject prj(dir.path());
    prj.SetPrjStatus(psSaving);
    EXPECT_EQ(testsupport::ReadFileBytes(dir.path() + "/TmpData/PrjStatus.mf").trimmed(), "2");
}

TEST(CaBaseItem, GuidTextForm)
{
    const QString g = NewGUIDString();
    EXPECT_EQ(g.size(), 38);
    EXPECT_TRUE(g.startsWith('{') && g.endsWith('}'));
    EXPECT_EQ(g, g.toUpper());
    EXPECT_NE(g, NewGUIDString());
}

// GUIDs come from batches of random bytes: across several batches every one is a distinct
// version 4 UUID in the text QUuid reads back.
TEST(CaBaseItem, GuidsAreDistinctVersion4UuidsAcrossBatches)
{
    QSet<QString> seen;
    for (int i = 0; i < 1000; ++i) {
        const QString g = NewGUIDString();
        ASSERT_EQ(g.size(), 38) << g.toStdString();
        const QUuid id(g);
        ASSERT_FALSE(id.isNull()) << g.toStdString();
        EXPECT_EQ(id.toString(QUuid::WithBraces).toUpper(), g);
        EXPECT_EQ(id.version(), QUuid::Random) << g.toStdString();
        EXPECT_EQ(id.variant(), QUuid::DCE) << g.toStdString();
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 1000);
}

TEST(CaBaseItem, CompareItemNameIgnoresOnlyAsciiCase)
{
    struct Case {
        const char* A;
        const char* B;
        int Expected;
    };
    const Case cases[] = {
        {"abc", "ABC", 0},
        {"a", "B", -1},
        {"b", "A", 1},
        {"a_", "aB", 1},   // letters compare as upper case
        {"ä", "Ä", 1},     // other letters keep their case
        {"管线", "管线", 0},
    };
    TTestItem a;
    TTestItem b;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.A) + " / " + c.B);
        a.SetName(QString::fromUtf8(c.A));
        b.SetName(QString::fromUtf8(c.B));
        EXPECT_EQ(CompareItemName(&a, &b), c.Expected);
    }
    EXPECT_EQ(CompareItemName(&a, nullptr), 1) << "a missing item has an empty name";
}

namespace {
// A copy protocol over two projects: each item copies itself into the destination's list.
class TCopyItem : public TTestItem {
public:
    TObject* Related = nullptr;
    TObject* Relation = nullptr;
    TObject* QueryRelativeObject(TObject* ALastObj) override { return ALastObj == this ? Related : nullptr; }
    TObject* AddToProject(TObject* DstProject, TObject*, TObject*) override
    {
        if (TObject* existing = ExistsProject(DstProject))
            return existing;
        auto* prj = dynamic_cast<TTestProject*>(DstProject);
        auto* copy = prj->AddNew(std::make_unique<TCopyItem>());
        copy->Assign(this);
        AddMarkProject(DstProject, copy);
        return copy;
    }
    void SetRelation(TObject* RelativeObj) override { Relation = RelativeObj; }
};
} // namespace

TEST(CaBaseItem, CopyProtocolCopiesRelatedObjectsOnce)
{
    TTestProject src, dst;
    auto* a = src.AddNew(std::make_unique<TCopyItem>());
    auto* b = src.AddNew(std::make_unique<TCopyItem>());
    a->SetName("a");
    b->SetName("b");
    a->Related = b;
    b->Related = a;   // a cycle of relations is copied once each
    TObject* copyA = a->AddToProject(&dst, nullptr, nullptr);
    a->AddRelativeToProject(&dst, nullptr, a, copyA, a);
    ASSERT_EQ(dst.Count(), 2);
    auto* ca = static_cast<TCopyItem*>(dst.GetItem(0));
    auto* cb = static_cast<TCopyItem*>(dst.GetItem(1));
    EXPECT_EQ(ca->GetName(), "a");
    EXPECT_EQ(cb->GetName(), "b");
    EXPECT_EQ(ca->Relation, cb);
    EXPECT_EQ(dst.GetSrcObj(cb), b);
    EXPECT_EQ(b->ExistsProject(&dst), cb);
}

TEST(Memento, RecordAndRestoreAnItem)
{
    Tree t;
    t.item->SetCode("c1");
    t.item->SetTag(3);
    TCaBaseItemMemoTo memo;
    memo.MemenTo(t.item);
    EXPECT_EQ(memo.IDPath(), "1\\5\\9");
    EXPECT_EQ(memo.IDValue(), 9u);
    EXPECT_EQ(memo.GetOwner(), t.list);
    EXPECT_FALSE(memo.EqualsDataItem(t.item));

    t.item->SetCode("c2");
    t.item->SetTag(8);
    t.item->Collapse(false);
    TTestItemList elsewhere;
    t.prj.Hash().Modify("1\\5\\9", nullptr);
    memo.RestoreTo(t.item);
    EXPECT_EQ(t.item->GetCode(), "c1");
    EXPECT_EQ(t.item->GetTag(), 3);
    EXPECT_TRUE(t.item->GetExpanded());
    EXPECT_EQ(t.item->GetOwner(), t.list);
    EXPECT_EQ(t.prj.Hash().ValueOf("1\\5\\9"), t.item);

    memo.SetOwner(&elsewhere);
    EXPECT_EQ(memo.GetOwner(), &elsewhere);
    TObject notAnItem;
    memo.RestoreTo(&notAnItem);   // ignored
    TCaBaseItemMemoTo empty;
    empty.MemenTo(&notAnItem);
    EXPECT_EQ(empty.IDValue(), 0u);
}

TEST(HashTables, HashCodesOfFixedKeys)
{
    TCaHashTable table;
    EXPECT_EQ(table.HashOf(""), 0u);
    EXPECT_EQ(table.HashOf("A"), 65u);
    EXPECT_EQ(table.HashOf("AB"), 326u);   // rotl(65, 2) ^ 66
    EXPECT_EQ(table.HashOf(QString(17, QChar(u'z'))), [] {
        quint32 h = 0;
        for (int i = 0; i < 17; ++i)
            h = ((h << 2) | (h >> 30)) ^ 122u;
        return h;
    }());
    TCaItemIDPathHash ids;
    EXPECT_EQ(ids.HashOf(""), 0u);
    EXPECT_EQ(ids.HashOf("7"), 7u);
    EXPECT_EQ(ids.HashOf("1\\5\\12"), 12u);
    EXPECT_EQ(ids.HashOf("1\\99999999999"), 1215752191u);
}

// An index of a project's size: its slots span many large pages, and lookups of runs of
// keys agree with lookups one by one, blank and missing keys included.
TEST(HashTables, LargeIndexLooksUpRunsOfKeys)
{
    std::vector<TObject> objects(8);
    TCaItemIDPathHash t;
    std::vector<QString> keys;
    constexpr int n = 100000;
    for (int i = 0; i < n; ++i) {
        keys.push_back(QStringLiteral("1\\%1\\%2").arg(i % 97).arg(i));
        t.Add(keys.back(), &objects[size_t(i) % objects.size()]);
    }
    for (int i = 0; i < n; i += 2)
        ASSERT_TRUE(t.RemoveValue(keys[size_t(i)], &objects[size_t(i) % objects.size()]));
    EXPECT_EQ(t.Count(), n / 2);
    keys.insert(keys.begin() + 40, {QStringLiteral("  "), QString(), QStringLiteral("1\\x")});
    std::vector<TObject*> together(keys.size(), &objects[0]);
    t.ValuesOf(keys.data(), qsizetype(keys.size()), together.data());
    for (size_t k = 0; k < keys.size(); ++k)
        ASSERT_EQ(together[k], t.ValueOf(keys[k])) << k;
    EXPECT_EQ(together[41], nullptr);
    EXPECT_EQ(together[44], &objects[1]);
    t.Clear();
    EXPECT_EQ(t.ValueOf(keys[1]), nullptr);
}

TEST(HashTables, FirstValueStaysAndBlankKeysFindNothing)
{
    TObject a, b;
    TCaHashTableObject t;
    t.Add("k", &a);
    t.Add("k", &b);
    EXPECT_EQ(t.Find("k"), &a);
    EXPECT_EQ(t.Find("K"), nullptr);
    t.Add("  ", &a);
    EXPECT_EQ(t.ValueOf("  "), nullptr);
    EXPECT_EQ(t.Find(""), nullptr);
    t.Add("null", nullptr);
    EXPECT_TRUE(t.Contains("null"));
    EXPECT_EQ(t.Find("null"), nullptr);
    EXPECT_FALSE(t.RemoveValue("k", &b));
    EXPECT_FALSE(t.RemoveValue("  ", &a));
    EXPECT_TRUE(t.RemoveValue("null", nullptr));
    EXPECT_TRUE(t.Modify("k", &b));
    EXPECT_FALSE(t.Contains("k"));
    t.Clear();
    EXPECT_EQ(t.Count(), 0);

    TCaItemIDPathHash ids;
    ids.Add("1\\5\\12", &a);
    int status = -1;
    EXPECT_EQ(ids.ValueOf("1\\5\\12", status), &a);
    EXPECT_EQ(status, 0);
}

// Random adds and removes checked against a map: keys short and Latin-1 (held in the
// table), long or wide (held apart), colliding in their home slots and wrapping round the
// end of the slots, so that every removal must move the right neighbours back, each with the
// kind it was added with.
TEST(HashTables, AddsAndRemovesAgreeWithAMap)
{
    std::vector<TObject> objects(64);
    std::vector<QString> keys;
    for (int i = 0; i < 400; ++i) {
        keys.push_back(QStringLiteral("1\\%1\\%2").arg(i % 37).arg(i));
        if (i % 5 == 0)
            keys.push_back(QString(40 + i % 20, QChar(u'9')) + QString::number(i));   // past the held length
        if (i % 7 == 0)
            keys.push_back(QStringLiteral("构件%1").arg(i));
        if (i % 11 == 0)
            keys.push_back(QStringLiteral("é%1").arg(i));   // Latin-1, not ASCII
    }
    // Small pools keep a table of few slots nearly full, where runs wrap round its end.
    const size_t pools[] = {9, 30, 40, 44, 46, 47, 48, 48, 48, 48, 90, keys.size()};
    for (size_t round = 0; round < std::size(pools); ++round) {
        const size_t pool = pools[round];
        TCaHashTable t;
        std::map<QString, std::pair<TObject*, quint8>> model;
        quint32 seed = 12345 + quint32(round);
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8); };
        for (int step = 0; step < 20000; ++step) {
            const QString& key = keys[next() % pool];
            TObject* value = &objects[next() % objects.size()];
            if (const unsigned op = next() % 6; op < 2) {
                const auto it = model.find(key);
                if (op == 0) {
                    t.Remove(key);
                    model.erase(key);
                } else {
                    // Removed only while it holds the value asked for.
                    TObject* asked = it != model.end() && next() % 2 ? it->second.first : value;
                    const bool holds = it != model.end() && it->second.first == asked;
                    ASSERT_EQ(t.RemoveValue(key, asked), holds) << pool << ' ' << step;
                    if (holds)
                        model.erase(it);
                }
            } else {
                const auto kind = quint8(step % 5);
                t.Add(key, value, kind);
                model.emplace(key, std::pair(value, kind));   // the first value stays, and its kind
            }
            if (pool < 100 || step % 997 == 0 || step == 19999) {
                ASSERT_EQ(t.Count(), int(model.size())) << pool << ' ' << step;
                std::vector<TObject*> together(pool, &objects[0]);
                t.ValuesOf(keys.data(), qsizetype(pool), together.data());
                std::vector<TObject*> withKinds(pool, &objects[0]);
                std::vector<quint8> kinds(pool, 9);
                t.ValuesOf(keys.data(), qsizetype(pool), withKinds.data(), kinds.data());
                for (size_t k = 0; k < pool; ++k) {
                    const auto it = model.find(keys[k]);
                    TObject* const one = t.ValueOf(keys[k]);
                    ASSERT_EQ(one, it == model.end() ? nullptr : it->second.first) << pool << ' ' << step;
                    ASSERT_EQ(t.Contains(keys[k]), it != model.end());
                    ASSERT_EQ(together[k], one) << pool << ' ' << step;
                    ASSERT_EQ(withKinds[k], one) << pool << ' ' << step;
                    ASSERT_EQ(kinds[k], it == model.end() ? 0 : it->second.second) << pool << ' ' << step;
                }
            }
        }
        QList<TObject*> values = t.Values();
        QList<TObject*> expected;
        for (const auto& [k, v] : model)
            expected.append(v.first);
        std::sort(values.begin(), values.end());
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(values, expected);
    }
    TCaHashTable t;
    // A key differing only past the held part or in its width is another key.
    t.Clear();
    t.Add(QStringLiteral("1\\2"), &objects[0]);
    EXPECT_EQ(t.ValueOf(QStringLiteral("1\\2 ")), nullptr);
    EXPECT_EQ(t.ValueOf(QStringLiteral("1\\")), nullptr);
    EXPECT_EQ(t.ValueOf(QString(QChar(0x131)) + QStringLiteral("\\2").mid(1)), nullptr);
    EXPECT_EQ(t.ValueOf(QStringLiteral("1\\2")), &objects[0]);
    t.Clear();
    EXPECT_EQ(t.Count(), 0);
    EXPECT_TRUE(t.Values().isEmpty());
    EXPECT_EQ(t.ValueOf(QStringLiteral("1\\2")), nullptr);
    t.Remove(QStringLiteral("1\\2"));
}

TEST(CaBaseItem, InheritsFromNameWalksTheGadgetClasses)
{
    TTestItemList list;
    struct Case { const char* name; bool inherits; };
    const Case cases[] = {
        {"TTestItemList", true}, {"ttestitemlist", true}, {"TCaBaseItemList", true},
        {"TCaPersistentBaseItem", true}, {"TCaBaseItem", true}, {"TTestItem", false}, {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.InheritsFromName(QString::fromUtf8(c.name)), c.inherits) << c.name;
    // Without published properties only the class's own name is known.
    TObject plain;
    EXPECT_TRUE(plain.InheritsFromName(QStringLiteral("TObject")));
    EXPECT_FALSE(plain.InheritsFromName(QStringLiteral("TCaBaseItem")));
}
