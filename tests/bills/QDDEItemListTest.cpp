// The project's bill/quota list: its element, copies and comparison; the exporter's binding.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "TestProject.h"
#include <QBuffer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Lists are built in memory, written to bytes through the SAX writer and read back into fresh
// lists, or copied and compared with Equals. Classes are registered beforehand because the reader
// makes its items by class name.
class QDDEItemListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterBillsClasses(); }

    static QByteArray Write(TCaPersistentBaseItem& AItem)
    {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        EXPECT_EQ(SaveToXMLStream(&AItem, &buf), 0);
        return buf.data();
    }
    // Quota codes are the bill code followed by the position: "A" with two quotas gives "A0" and
    // "A1". The pointer returned belongs to AList and is valid while the list keeps the item.
    static TCaListing* AddListing(TCaQDDEItemList& AList, const QString& ACode, int AQuotas)
    {
        auto listing = std::make_unique<TCaListing>();
        listing->SetOwner(&AList);
        listing->SetCode(ACode);
        for (int i = 0; i < AQuotas; ++i) {
            auto quota = std::make_unique<TCaQuota>();
            quota->SetOwner(listing.get());
            quota->SetCode(ACode + QString::number(i));
            EXPECT_GE(listing->IOwningList::Add(std::move(quota)), 0);
        }
        // The pointer is taken before the move, which leaves the unique_ptr empty.
        TCaListing* raw = listing.get();
        EXPECT_GE(AList.IOwningList::Add(std::move(listing)), 0);
        return raw;
    }
};

TEST_F(QDDEItemListTest, AnEmptyListWritesItsElementAndReadsBackToTheSameBytes)
{
    TCaQDDEItemList list;
    list.SetID(12);
    const QByteArray text = Write(list);
    EXPECT_EQ(text, QByteArray("<QDDELIST ID=\"12\" SO=\"\"></QDDELIST>"));
    TCaQDDEItemList read;
    SAXReadBytes(text, &read);
    EXPECT_EQ(read.GetID(), QStringLiteral("12"));
    EXPECT_EQ(Write(read), text);
}

TEST_F(QDDEItemListTest, ReadingMakesItemsByTheirClassNameAndSkipsOthers)
{
    TCaQDDEItemList src;
    src.SetID(3);
    AddListing(src, QStringLiteral("A"), 1);
    QByteArray text = Write(src);
    const QByteArray end("</QDDELIST>");
    ASSERT_TRUE(text.endsWith(end));
    // The insertion goes just before the closing tag, so the extra elements are children of the
    // list. The unknown class is skipped together with its content: the TCaListing nested in it
    // must not surface, so the count is 1 and not 2.
    text.insert(text.size() - end.size(), "<SI CN=\"TNoSuchClass\"><SI CN=\"TCaListing\"></SI></SI><Other/>");

    TCaQDDEItemList list;
    SAXReadBytes(text, &list);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_NE(dynamic_cast<TCaListing*>(list.GetItem(0)), nullptr);
    EXPECT_EQ(static_cast<TCaBaseItem*>(list.GetItem(0))->GetOwner(), &list);
    // Equality with the source shows that the skipped elements did not disturb the item read
    // before them.
    EXPECT_TRUE(list.Equals(&src));
}

TEST_F(QDDEItemListTest, ACopyEqualsItsSourceAndAnyChangeBreaksEquality)
{
    TCaQDDEItemList src;
    AddListing(src, QStringLiteral("A"), 2);
    AddListing(src, QStringLiteral("B"), 0);
    TCaQDDEItemList copy;
    // An item already present must be replaced by the copy: the count expected is 2, not 3.
    AddListing(copy, QStringLiteral("old"), 1);
    copy.Assign(&src);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(static_cast<TCaListing*>(copy.GetItem(0))->Count(), 2);
    EXPECT_EQ(static_cast<TCaBaseItem*>(copy.GetItem(0))->GetOwner(), &copy);
    EXPECT_NE(copy.GetItem(0), src.GetItem(0)) << "copies, not the source's items";
    EXPECT_TRUE(copy.Equals(&src));

    // A single changed code in one child is enough to make the lists unequal.
    static_cast<TCaBaseItem*>(copy.GetItem(1))->SetCode(QStringLiteral("C"));
    EXPECT_FALSE(copy.Equals(&src));
    // The only item equals the first one of the source, so the difference in number alone must
    // break equality.
    TCaQDDEItemList shorter;
    AddListing(shorter, QStringLiteral("A"), 2);
    EXPECT_FALSE(shorter.Equals(&src));
    EXPECT_FALSE(src.Equals(nullptr));
    TCaListing notAList;
    copy.Assign(&notAList);
    EXPECT_EQ(copy.Count(), 2) << "a source of another class changes nothing";
}

TEST_F(QDDEItemListTest, AnExporterOfNoProjectWritesItsPlaceholdersOnly)
{
    // A bill list is passed where a project is expected. The exporter then keeps neither a project
    // nor its interface, and each export must still run without throwing.
    TCaQDDEItemList notAProject;
    TCaSZPrjocet exporter;
    exporter.SetDataForBudget(&notAProject, true, QStringLiteral("n"), QStringLiteral("全部"));
    EXPECT_EQ(exporter.GetPrj(), nullptr);
    EXPECT_EQ(exporter.GetProject(), nullptr);
    // The export methods share one signature, so a loop over member pointers puts each through the
    // same checks.
    for (auto write : {&TCaSZPrjocet::ExportSZWJ, &TCaSZPrjocet::ExportSZWJForBudget, &TCaSZPrjocet::ExportSZWJ_06,
                       &TCaSZPrjocet::ExportSZWJ_06ForBudget, &TCaSZPrjocet::ExportToValuation,
                       &TCaSZPrjocet::ExportToValuationForBudget}) {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        EXPECT_NO_THROW((exporter.*write)(&buf));
        EXPECT_FALSE(buf.data().contains("<QDXM XMBM=\"0")) << "no bill item";
        // An empty output would also contain no bill item, so this check gives the one above its
        // meaning.
        EXPECT_FALSE(buf.data().isEmpty());
    }
}

// Bill items and quotas handed to the list and the bill item through AddListing and AddQuota in
// the orders the binding and the component copy use: every item takes one ID and one entry of
// the project's ID-path index, found by its path while it lives and by no path once freed.
class QDDEItemListOwnerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterBillsClasses(); }

    void SetUp() override
    {
        List = Project.AddNew(std::make_unique<TCaQDDEItemList>());
        // Whatever adding the list itself entered is dropped, so the tests count only the entries
        // of their own items.
        Project.Index.Added.clear();
    }

    // Each bill item's and quota's path maps to it; every other path that was ever entered
    // maps to nothing.
    void CheckIndex(const std::vector<TCaBaseItem*>& ALive) const
    {
        QHash<QString, TCaBaseItem*> live;
        for (TCaBaseItem* item : ALive)
            live.insert(item->GetIDPath(), item);
        for (const QString& path : Project.Index.Added) {
            SCOPED_TRACE(path.toStdString());
            // A path without a living item looks up null in the map, so one comparison covers both
            // cases: a living item is found, a freed one is not.
            EXPECT_EQ(Project.Index.ValueOf(path), live.value(path, nullptr));
        }
        // The loop above visits only recorded paths. This one catches a living item whose path was
        // never entered.
        for (auto it = live.cbegin(); it != live.cend(); ++it)
            EXPECT_EQ(Project.Index.ValueOf(it.key()), it.value()) << it.key().toStdString();
    }

    TRecordingProject Project;
    // The project owns the list; this pointer only refers to it.
    TCaQDDEItemList* List = nullptr;
};

struct TAddOrder {
    const char* Name;
    // Hands the bill item to the list and the quota to the bill item.
    std::function<void(TCaQDDEItemList&, TCaListing&, TCaQuota&)> Add;
};

const TAddOrder AddOrders[] = {
    {"owners given first, the bill item added first",
     [](TCaQDDEItemList& AList, TCaListing& AListing, TCaQuota& AQuota) {
         AListing.SetOwner(&AList);
         EXPECT_GE(AList.AddListing(&AListing), 0);
         AQuota.SetOwner(&AListing);
         EXPECT_GE(AListing.AddQuota(&AQuota), 0);
     }},
    {"owners given first, the quota added first",
     [](TCaQDDEItemList& AList, TCaListing& AListing, TCaQuota& AQuota) {
         // Both owners are set before either add, so the quota already reaches the project through
         // the bill item when it is added, although the bill item is not in the list yet.
         AListing.SetOwner(&AList);
         AQuota.SetOwner(&AListing);
         EXPECT_GE(AListing.AddQuota(&AQuota), 0);
         EXPECT_GE(AList.AddListing(&AListing), 0);
     }},
    {"no owners given",
     [](TCaQDDEItemList& AList, TCaListing& AListing, TCaQuota& AQuota) {
         // Without owners the bill item must come first: the quota added after it then reaches the
         // project through it.
         EXPECT_GE(AList.AddListing(&AListing), 0);
         EXPECT_GE(AListing.AddQuota(&AQuota), 0);
     }},
};

TEST_F(QDDEItemListOwnerTest, AddedItemsTakeOneIDAndOneIndexEntryEachAndLeaveNoneWhenFreed)
{
    const int pairs = 3;
    for (const TAddOrder& order : AddOrders) {
        SCOPED_TRACE(order.Name);
        // The items of the previous order are freed before the record of paths is emptied, so each
        // order starts with no items and no entries.
        List->Clear();
        Project.Index.Added.clear();
        // Drawing an ID uses it up, so the next one handed out is firstID. If the draw gives 10,
        // firstID is 11, six items take 11 to 16 and the next draw gives 17: 17 - 11 = 6. An item
        // that took two IDs would raise the difference.
        const qint64 firstID = Project.GenUniqueID() + 1;
        std::vector<TCaBaseItem*> live;
        for (int i = 0; i < pairs; ++i) {
            auto listing = std::make_unique<TCaListing>();
            listing->SetCode(QStringLiteral("030411001"));
            auto quota = std::make_unique<TCaQuota>();
            quota->SetCode(QStringLiteral("2-1"));
            order.Add(*List, *listing, *quota);
            ASSERT_EQ(quota->GetOwner(), listing.get());
            // Bill item and quota alternate, so the bill item of pair i stands at 2 * i and its
            // quota right after it.
            live.push_back(listing.get());
            live.push_back(quota.get());
            (void)quota.release();
            (void)listing.release();
        }
        EXPECT_EQ(Project.GenUniqueID() - firstID, 2 * pairs);
        EXPECT_EQ(Project.Index.Added.size(), 2 * pairs);
        // The three bill items share one code, and their sub-codes number them from 1 in the order
        // added.
        for (int i = 0; i < pairs; ++i)
            EXPECT_EQ(static_cast<TCaListing*>(live[size_t(2 * i)])->GetSubCode(), FormatSubCode(i + 1));
        CheckIndex(live);

        // Removing the bill item frees its quota too. Both pointers leave the vector before
        // CheckIndex, which calls GetIDPath on each item it is given.
        ASSERT_EQ(List->Remove(live[0]), 0);
        live.erase(live.begin(), live.begin() + 2);
        CheckIndex(live);
    }
}

} // namespace
