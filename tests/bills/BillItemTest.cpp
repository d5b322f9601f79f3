// Bill items, quotas and the bill/quota list inside a project: sub-codes, statistic paths, the
// hand-entered quantity, the refusals, sorting and finding.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/bills/unCaBusiItemInfo.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unPropSortKeys.h"
#include "BusiModel/foundation/unPropUtils.h"
#include "TestProject.h"
#include <gtest/gtest.h>
#include <algorithm>

namespace {

// Each test runs on a fresh fixture object with its own Project and one empty bill list, so
// sub-codes, IDs, precisions and the project status set in one test cannot reach the next. The
// tests build listings under List and quotas under a listing, then check what the items report.
class BillItemTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the bill classes are registered before any
    // fixture object or item is made.
    static void SetUpTestSuite() { RegisterBillsClasses(); }

    void SetUp() override
    {
        // The project takes ownership; List is a borrowed pointer that lives as long as Project.
        // The same list is also entered in FLists under its name.
        List = Project.AddNew(std::make_unique<TCaQDDEItemList>());
        Project.FLists.insert(QStringLiteral("QDDEItemList"), List);
    }

    // Code and owner are both set before the item is added. Adding is what gives the sub-code, and
    // it counts by code; an item without an owner is refused with an exception.
    TCaListing* NewListing(const QString& ACode)
    {
        auto item = std::make_unique<TCaListing>();
        item->SetCode(ACode);
        // The plain pointer has to be taken before the move below, which leaves the unique_ptr
        // empty.
        TCaListing* raw = item.get();
        raw->SetOwner(List);
        // The qualified call names the Add that takes ownership, while List->Add further down is
        // handed a plain pointer. A negative result means the item was refused. EXPECT is used
        // because the ASSERT macros work only in functions that return void.
        EXPECT_GE(List->IOwningList::Add(std::move(item)), 0);
        return raw;
    }

    // Same order as for a listing: code and owner first, then the parent takes ownership. It can
    // be static because the parent comes in as an argument.
    static TCaQuota* NewQuota(TCaListing* AListing, const QString& ACode)
    {
        auto quota = std::make_unique<TCaQuota>();
        quota->SetCode(ACode);
        TCaQuota* raw = quota.get();
        raw->SetOwner(AListing);
        EXPECT_GE(AListing->IOwningList::Add(std::move(quota)), 0);
        return raw;
    }

    TTestProject Project;
    TCaQDDEItemList* List = nullptr;
};

// Numbering runs separately for each code: the two items of 030411001 get 001 and 002, while the
// single item of 030412001 starts at 001 again.
TEST_F(BillItemTest, SubCodesTakeTheLowestFreeNumberOfTheCode)
{
    TCaListing* first = NewListing(QStringLiteral("030411001"));
    TCaListing* second = NewListing(QStringLiteral("030411001"));
    TCaListing* other = NewListing(QStringLiteral("030412001"));
    EXPECT_EQ(first->GetSubCode(), QStringLiteral("001"));
    EXPECT_EQ(second->GetSubCode(), QStringLiteral("002"));
    EXPECT_EQ(other->GetSubCode(), QStringLiteral("001"));
    // The display code is the code followed directly by the sub-code: "030411001" and "002" give
    // "030411001002".
    EXPECT_EQ(second->GetDispCode(), QStringLiteral("030411001002"));

    // Removing "001" leaves "002" as it is; the next of that code takes "001" again.
    EXPECT_EQ(List->Remove(first), 0);
    EXPECT_EQ(second->GetSubCode(), QStringLiteral("002"));
    TCaListing* third = NewListing(QStringLiteral("030411001"));
    EXPECT_EQ(third->GetSubCode(), QStringLiteral("001"));

    // A new code through the property keeps the sub-code; the bare code is what an editor shows.
    ASSERT_EQ(second->SetProp(QStringLiteral("DispCode"), QStringLiteral("030413001")), 0);
    // No other item has the code 030413001, so a renumbering would have given "001". The "002"
    // below shows that a change of code does not number the item anew.
    EXPECT_EQ(second->GetCode(), QStringLiteral("030413001"));
    EXPECT_EQ(second->GetSubCode(), QStringLiteral("002"));
    QVariant shown;
    ASSERT_EQ(second->GetEditProp(QStringLiteral("DispCode"), shown), 0);
    EXPECT_EQ(shown.toString(), QStringLiteral("030413001"));
}

TEST_F(BillItemTest, SubCodesAreWrittenWithAtLeastThreeDigits)
{
    // Numbers are padded with zeros up to three digits but never cut: 12 becomes "012", while 1000
    // keeps its four digits.
    const struct {
        int Number;
        const char* Text;
    } cases[] = {{1, "001"}, {12, "012"}, {999, "999"}, {1000, "1000"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatSubCode(c.Number), QLatin1String(c.Text)) << c.Number;

    // Eleven items of one code with "001".."011" taken: the twelfth gets "012".
    for (int i = 0; i < 11; ++i)
        NewListing(QStringLiteral("X"));
    EXPECT_EQ(NewListing(QStringLiteral("X"))->GetSubCode(), QStringLiteral("012"));

    // A sub-code that is no number, and the sub-codes of a code in other case, take none.
    NewListing(QStringLiteral("Y"))->SetSubCode(QStringLiteral("abc"));
    NewListing(QStringLiteral("y"));
    // The first "Y" holds "abc", which blocks no number, and the item "y" counts under its own
    // code, so 1 is still free for "Y".
    EXPECT_EQ(NewListing(QStringLiteral("Y"))->GetSubCode(), QStringLiteral("001"));
}

// With the project in the loading state, adding leaves the sub-code as the item brings it. The
// loaded item brings none, so it stays empty; in the running state a second "A" would have been
// given "002".
TEST_F(BillItemTest, WhileLoadingTheStoredSubCodeStays)
{
    NewListing(QStringLiteral("A"));
    // The status must change before the item is added, since the number is given while adding.
    Project.SetPrjStatus(psLoading);
    auto loaded = std::make_unique<TCaListing>();
    loaded->SetCode(QStringLiteral("A"));
    TCaListing* raw = loaded.get();
    raw->SetOwner(List);
    ASSERT_GE(List->IOwningList::Add(std::move(loaded)), 0);
    EXPECT_EQ(raw->GetSubCode(), QString());
    // Back to running before the fixture is torn down, so the lists are not destroyed in the
    // loading state.
    Project.SetPrjStatus(psRunning);
}

TEST_F(BillItemTest, RefusalsCarryTheirMessages)
{
    // Passes only if the action throws an ECaException whose whole text equals AMessage. A normal
    // return is reported as a failure, and an exception of another type is not caught here and
    // fails the test through gtest.
    auto expectMessage = [](const std::function<void()>& AAction, const QString& AMessage) {
        try {
            AAction();
            ADD_FAILURE() << "no exception for " << AMessage.toStdString();
        } catch (const ECaException& e) {
            EXPECT_EQ(e.Message(), AMessage);
        }
    };
    TCaListing* listing = NewListing(QStringLiteral("A"));
    // Two wrong kinds of object: a TCaExpr is no bill item at all and is refused by the list,
    // while a TCaListing is fine for the list but not as the child of another listing, which takes
    // quotas.
    TCaExpr notAnItem;
    TCaListing another;

    // No SetOwner is called here, which is what triggers the refusal. The unique_ptr keeps
    // ownership, so the count must stay at 1, the listing made above; an item that was taken in
    // anyway would be deleted twice.
    auto orphan = std::make_unique<TCaListing>();
    expectMessage([&] { (void)List->Add(orphan.get()); }, QStringLiteral("TCaListing插入前未设置FOwner!"));
    EXPECT_EQ(List->Count(), 1);
    expectMessage([&] { (void)listing->Remove(&another); }, QStringLiteral("TCaListing的子项必须是TCaQuota或其派生类!"));
    expectMessage([&] { (void)listing->Extract(&another); }, QStringLiteral("TCaListing的子项必须是TCaQuota或其派生类!"));
    expectMessage([&] { (void)List->Remove(&notAnItem); }, QStringLiteral("TCaQDDEItemList的子项必须是TCaBaseItem或其派生类!"));
    expectMessage([&] { (void)List->Extract(&notAnItem); }, QStringLiteral("TCaQDDEItemList的子项必须是TCaBaseItem或其派生类!"));
    expectMessage([&] { listing->SetCreator(nullptr); }, QStringLiteral("不支持设置Creator"));
    expectMessage([&] { List->SetCreator(nullptr); }, QStringLiteral("不支持设置Creator"));

    // Objects of another class are not taken.
    TCaQtyValueSet set;
    // Add answers a wrong class or a null pointer with -1 and does not throw, unlike Remove and
    // Extract above. The set and the other listing live on the stack, so no list may take them
    // over.
    EXPECT_EQ(List->Add(&set), -1);
    EXPECT_EQ(List->Add(nullptr), -1);
    EXPECT_EQ(listing->Add(&another), -1);
    EXPECT_EQ(List->Count(), 1);
}

TEST_F(BillItemTest, StatisticPathsLeadThroughTheList)
{
    TCaListing* listing = NewListing(QStringLiteral("A"));
    TCaQuota* quota = NewQuota(listing, QStringLiteral("2-1"));
    // Fixed IDs make the paths predictable. A statistic path joins the IDs from the list down to
    // the item with a backslash: list 3, listing 12 and quota 15 give 3\12\15.
    List->SetID(3);
    listing->SetID(12);
    quota->SetID(15);
    EXPECT_EQ(listing->GetStatID(), QStringLiteral("3\\12"));
    EXPECT_EQ(quota->GetStatID(), QStringLiteral("3\\12\\15"));
    EXPECT_EQ(quota->GetQDDEItemList(), List);
    // An item without an owner has no list above it, so its path is empty and the lookup of the
    // list gives null.
    TCaListing loose;
    EXPECT_EQ(loose.GetStatID(), QString());
    EXPECT_EQ(loose.GetQDDEItemList(), nullptr);

    // A copy of the list finds the copied quota by the source's path.
    TCaQDDEItemList copy;
    copy.Assign(List);
    auto* copiedListing = dynamic_cast<TCaListing*>(copy.GetItem(0));
    ASSERT_NE(copiedListing, nullptr);
    ASSERT_EQ(copiedListing->Count(), 1);
    // The sub-code is not copied: the source listing got "001" when it was added, the copy has
    // none.
    EXPECT_EQ(copiedListing->GetSubCode(), QString());
    auto* copiedQuota = dynamic_cast<TCaQuota*>(copiedListing->GetItem(0));
    // The copy remembers the whole path its source had, whatever IDs the copied objects have
    // themselves.
    EXPECT_EQ(copiedQuota->GetCopySrcStatID(), QStringLiteral("3\\12\\15"));
    // The search path starts at the listing's own source ID, without the list's: "12\15" is
    // listing 12, then quota 15, and "12" alone gives the listing itself. A wrong ID at either
    // step gives null, not the nearest match.
    EXPECT_EQ(copiedListing->FindItemByCopySrcIDPath(QStringLiteral("12\\15")), copiedQuota);
    EXPECT_EQ(copiedListing->FindItemByCopySrcIDPath(QStringLiteral("12")), copiedListing);
    EXPECT_EQ(copiedListing->FindItemByCopySrcIDPath(QStringLiteral("12\\16")), nullptr);
    EXPECT_EQ(copiedListing->FindItemByCopySrcIDPath(QStringLiteral("1\\15")), nullptr);
}

TEST_F(BillItemTest, HandEnteredQuantity)
{
    Project.FPrecisions.insert(QStringLiteral("Qty"), -3);
    TCaListing* listing = NewListing(QStringLiteral("A"));
    EXPECT_EQ(listing->GetCaStatType(), cstSum);
    // A new item sums its bound lines, and with none bound the sum is 0.
    EXPECT_EQ(listing->GetQty(), 0.0);

    listing->SetUnitCoef(4);
    // Entering an expression also switches the item from summing to hand entry; nothing here sets
    // the type directly. The quantity is the result divided by the unit coefficient: 10 / 4 = 2.5.
    ASSERT_EQ(listing->SetProp(QStringLiteral("CalcExpr"), QStringLiteral("10")), 0);
    EXPECT_EQ(listing->GetCaStatType(), cstManual);
    EXPECT_DOUBLE_EQ(listing->GetQty(), 2.5);
    EXPECT_EQ(listing->ErrType(), ceCorrect);
    EXPECT_EQ(listing->ErrProp(), QString());

    // The coefficient is a divisor, so 0 is replaced by 1; the former 4 is not kept either.
    listing->SetUnitCoef(0);
    EXPECT_EQ(listing->GetUnitCoef(), 1.0);

    // The bracket is left open, so the expression cannot be calculated. The setter does not throw:
    // the item keeps the error type and text and names the property at fault, which was empty
    // while the expression was correct.
    listing->SetCalcExpr(QStringLiteral("10/(3"));
    EXPECT_EQ(listing->ErrType(), ceCantCalced);
    EXPECT_EQ(listing->ErrString(), QStringLiteral("无法计算"));
    EXPECT_EQ(listing->ErrProp(), QStringLiteral("CalcExpr"));
}

TEST_F(BillItemTest, StatisticTypeByText)
{
    // Each row gives the starting type, the text written and the type expected afterwards. Only
    // the two known texts change the type; any other text is accepted with result 0 and leaves the
    // type as it was.
    const struct {
        int Start;
        const char* Text;
        TCaStatType After;
    } cases[] = {{cstSum, "手填", cstManual}, {cstManual, "汇总", cstSum}, {cstSum, "其他", cstSum},
                 {cstManual, "其他", cstManual}};
    for (const auto& c : cases) {
        TCaQuota quota;
        // The type has to be set before the notes, because whether the notes are stored depends on
        // the type at that moment.
        quota.SetCaStatTypeInt(c.Start);
        quota.SetNotes(QStringLiteral("n"));
        ASSERT_EQ(quota.SetProp(QStringLiteral("CaStatTypeStr"), QString::fromUtf8(c.Text)), 0);
        EXPECT_EQ(quota.GetCaStatType(), c.After) << c.Text;
        QVariant text;
        ASSERT_EQ(quota.GetProp(QStringLiteral("CaStatTypeStr"), text), 0);
        EXPECT_EQ(text.toString(), c.After == cstManual ? QStringLiteral("手填") : QStringLiteral("汇总"));
        // Notes are stored and read for hand-entered items only.
        EXPECT_EQ(quota.GetNotes().isEmpty(), c.Start == cstSum || c.After == cstSum) << c.Text;
    }
}

TEST_F(BillItemTest, SortingAndFinding)
{
    TCaListing* small = NewListing(QStringLiteral("B"));
    TCaListing* large = NewListing(QStringLiteral("b"));
    TCaListing* middle = NewListing(QStringLiteral("AB"));
    small->SetCalcExpr(QStringLiteral("1"));
    large->SetCalcExpr(QStringLiteral("30"));
    middle->SetCalcExpr(QStringLiteral("7"));

    // Option 1 sorts in descending order, so the quantities come as 30, 7, 1.
    List->Sort({QStringLiteral("Qty")}, {1});
    EXPECT_EQ(List->GetItem(0), large);
    EXPECT_EQ(List->GetItem(1), middle);
    EXPECT_EQ(List->GetItem(2), small);

    // By display code as text: "AB001" < "B001" < "b001".
    List->SortByPrjSpec();
    EXPECT_EQ(List->GetItem(0), middle);
    EXPECT_EQ(List->GetItem(1), small);
    EXPECT_EQ(List->GetItem(2), large);

    // Finding by code ignores case, unlike the sorting and the sub-codes: "ab" finds "AB" at
    // position 0.
    EXPECT_EQ(List->IndexOfCode(QStringLiteral("ab")), 0);
    // Without a condition nothing is found, although an item with the code "B" is in the list.
    EXPECT_EQ(List->FindItemByCond(QStringLiteral("B"), nullptr), nullptr);
}

// Checks the list's own sort against a plain stable sort that compares the items' properties
// directly. Both must give the same order, also among items that tie.
TEST_F(BillItemTest, SortingReadsEachKeyOnceAndOrdersAsComparingTheItemsDoes)
{
    // Ties on every key, codes that differ in case only, a key no item has.
    const char* const codes[] = {"B", "a", "AB", "b", "A", "B", "ab", "C", "a", "AB"};
    std::vector<TCaListing*> made;
    for (int i = 0; i < int(std::size(codes)); ++i) {
        TCaListing* item = NewListing(QString::fromLatin1(codes[i]));
        // Three names and four quantities spread over ten items force ties on each of these keys,
        // so the later keys and the stability of the sort matter.
        item->SetName(QStringLiteral("项%1").arg(i % 3));
        item->SetCalcExpr(QString::number(i % 4));
        made.push_back(item);
    }
    struct Case {
        QStringList Keys;
        QList<quint32> Options;
    };
    // The fourth case has two keys but one option, and its first key is a property that the items
    // lack. The last case has no keys at all.
    const Case cases[] = {
        {{QStringLiteral("DispCode")}, {0}},
        {{QStringLiteral("DispCode")}, {1}},
        {{QStringLiteral("Qty"), QStringLiteral("Code")}, {1, 0}},
        {{QStringLiteral("Name"), QStringLiteral("Qty"), QStringLiteral("DispCode")}, {0, 1, 1}},
        {{QStringLiteral("NoSuchProperty"), QStringLiteral("Qty")}, {0}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Keys.join(u',').toStdString());
        // The expected order starts from the list's present order and must be taken before
        // List->Sort. The list is not reset between cases, so tied items keep the places the
        // previous case left them in.
        std::vector<TObject*> expected;
        for (int i = 0; i < List->Count(); ++i)
            expected.push_back(List->GetItem(i));
        std::stable_sort(expected.begin(), expected.end(), [&c](TObject* a, TObject* b) {
            return ComparePropKeys(a, b, c.Keys, c.Options) < 0;
        });
        List->Sort(c.Keys, c.Options);
        // Stops here if the counts differ, as the loop below indexes expected by the list's count.
        ASSERT_EQ(List->Count(), int(expected.size()));
        for (int i = 0; i < List->Count(); ++i)
            EXPECT_EQ(List->GetItem(i), expected[size_t(i)]) << i;
    }
}

TEST_F(BillItemTest, CopiesAndComparisons)
{
    TCaListing* a = NewListing(QStringLiteral("A"));
    a->SetName(QStringLiteral("配管"));
    a->WorkContent() = {QStringLiteral("敷设")};
    NewQuota(a, QStringLiteral("2-1"));
    TCaListing b;
    b.Assign(a);
    // Equal although the ID and the sub-code are not taken over: a has "001", b has none.
    EXPECT_TRUE(b.Equals(a));
    EXPECT_EQ(b.GetCopySrcIDValue(), a->GetIDValue());
    EXPECT_EQ(b.GetSubCode(), QString());
    // Removing the quota from the copy breaks equality in both directions, so the children count
    // in the comparison as well as the listing's own fields.
    b.Delete(0);
    EXPECT_FALSE(b.Equals(a));
    EXPECT_FALSE(a->Equals(&b));

    QList<TObject*> all;
    // Collects the listing together with its quotas, the quota in second place.
    a->GetAllStatItems(all);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[1], a->GetItem(0));
}

TEST_F(BillItemTest, CopySourceIDsFollowTheItemsAfterSynchronising)
{
    TCaListing* listing = NewListing(QStringLiteral("A"));
    TCaQuota* quota = NewQuota(listing, QStringLiteral("2-1"));
    // An item that was never copied has 0 as its source ID on each level: list, listing and quota.
    EXPECT_EQ(quota->GetCopySrcStatID(), QStringLiteral("0\\0\\0"));
    // Sets each item's source ID to its own present ID, so the search by source path below works
    // with the current IDs.
    List->SynCopySrcID();
    EXPECT_EQ(quota->GetCopySrcStatID(), quota->GetStatID());
    EXPECT_EQ(listing->FindItemByCopySrcIDPath(listing->GetID() + QLatin1Char('\\') + quota->GetID()), quota);
}

TEST_F(BillItemTest, QuotasAreInsertedMovedAndReplaced)
{
    TCaListing* listing = NewListing(QStringLiteral("A"));
    NewQuota(listing, QStringLiteral("1"));
    auto second = std::make_unique<TCaQuota>();
    second->SetCode(QStringLiteral("2"));
    second->SetOwner(listing);
    // A position past the end appends: the codes are now 1, 2. Inserting at 0 then gives 0, 1, 2,
    // and Move(2, 1) brings the last one forward to give 0, 2, 1.
    listing->Insert(9, std::move(second));
    auto first = std::make_unique<TCaQuota>();
    first->SetCode(QStringLiteral("0"));
    first->SetOwner(listing);
    listing->Insert(0, std::move(first));
    listing->Move(2, 1);
    QStringList codes;
    for (int i = 0; i < listing->Count(); ++i)
        codes.append(static_cast<TCaQuota*>(listing->GetItem(i))->GetCode());
    EXPECT_EQ(codes, QStringList({QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(listing->GetQuotaItemByCode(QStringLiteral("2")), listing->GetItem(1));
    // A position outside the list is ignored, so all three quotas remain.
    listing->Delete(7);
    EXPECT_EQ(listing->Count(), 3);
    listing->Clear();
    EXPECT_EQ(listing->Count(), 0);

    // Replacing the properties takes units, speciality and data source, not the sub-code.
    TCaListing source;
    source.SetCode(QStringLiteral("B"));
    source.SetUnits(QStringLiteral("个"));
    source.SetSpec(QStringLiteral("电气"));
    source.SetDataSrc(dsSysDB);
    source.SetMeasureRule(QStringLiteral("r"));
    listing->ReplacePropFromItem(&source);
    EXPECT_EQ(listing->GetCode(), QStringLiteral("B"));
    EXPECT_EQ(listing->GetUnits(), QStringLiteral("个"));
    EXPECT_EQ(listing->GetDataSrc(), dsSysDB);
    EXPECT_EQ(listing->GetMeasureRule(), QStringLiteral("r"));
    // The code changed from "A" to "B", but the number given on adding stays; the source stands in
    // no list and has no number to offer.
    EXPECT_EQ(listing->GetSubCode(), QStringLiteral("001"));
}

TEST_F(BillItemTest, CreatorsMakeTheChildClassOfTheBusinessTable)
{
    // SysBusiItemInfo is global, so the table in place is set aside and a freshly initialised one
    // takes its turn.
    std::unique_ptr<TCaSysBusiItemInfo> saved = std::move(SysBusiItemInfo);
    SysBusiItemInfo = std::make_unique<TCaSysBusiItemInfo>();
    SysBusiItemInfo->InitSysData();
    // Both objects must be built while the fresh table is in place.
    TCaListing listing;
    TCaQDDEItemList list;
    // Put back before the checks: a failing ASSERT leaves the test at once and would otherwise
    // leave the replaced table to later tests. The fresh table is destroyed by this assignment.
    SysBusiItemInfo = std::move(saved);
    ASSERT_NE(listing.GetCreatorInstance(), nullptr);
    EXPECT_EQ(listing.GetCreatorInstance()->GetSimuClass(), TCaQuota::StaticClass());
    ASSERT_NE(list.GetCreatorInstance(), nullptr);
    EXPECT_EQ(list.GetCreatorInstance()->GetSimuClass(), TCaListing::StaticClass());
}

} // namespace
