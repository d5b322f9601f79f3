// The sub-codes bill items are given in the project's bill/quota list: which number a new item
// takes after every kind of change to the items already there.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "TestProject.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// A bill item of the code appended to the list with the insertion hooks run.
template <class TList> TCaListing* NewListingIn(TList* AList, const QString& ACode)
{
    auto item = std::make_unique<TCaListing>();
    item->SetCode(ACode);
    TCaListing* raw = item.get();
    raw->SetOwner(AList);
    AList->IOwningList::Insert(AList->Count(), std::move(item));
    EXPECT_GE(AList->IndexOf(raw), 0);
    return raw;
}

class ListingSubCodeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterBillsClasses(); }

    void SetUp() override
    {
        List = Project.AddNew(std::make_unique<TCaQDDEItemList>());
        Project.FLists.insert(QStringLiteral("QDDEItemList"), List);
    }

    TCaListing* NewListing(const QString& ACode) { return NewListingIn(List, ACode); }

    TTestProject Project;
    TCaQDDEItemList* List = nullptr;
};

struct TPresent {
    const char* Code;
    // nullptr: the sub-code the item was given; else the one set afterwards.
    const char* SubCode;
};

struct TSubCodeCase {
    const char* Name;
    std::vector<TPresent> Present;
    const char* NewCode;
    const char* Expected;
};

// The items already in the list, then one more: the sub-code it takes.
const TSubCodeCase SubCodeCases[] = {
    {"first of its code", {}, "030411001", "001"},
    {"after two given ones", {{"A", nullptr}, {"A", nullptr}}, "A", "003"},
    {"other codes take none", {{"B", nullptr}, {"C", nullptr}}, "A", "001"},
    {"code in other case takes none", {{"a", nullptr}, {"A ", nullptr}}, "A", "001"},
    {"the lowest gap", {{"A", "001"}, {"A", "003"}, {"A", "004"}}, "A", "002"},
    {"a free first number", {{"A", "002"}, {"A", "003"}}, "A", "001"},
    {"the same number twice", {{"A", "001"}, {"A", "001"}, {"A", "002"}}, "A", "003"},
    {"unpadded and signed numbers", {{"A", "1"}, {"A", "+2"}, {"A", "  3"}}, "A", "004"},
    {"hexadecimal numbers", {{"A", "$1"}, {"A", "0x2"}, {"A", "0X3"}}, "A", "004"},
    {"zero and negative numbers take none", {{"A", "000"}, {"A", "-1"}, {"A", "-0"}}, "A", "001"},
    {"texts take none", {{"A", "abc"}, {"A", ""}, {"A", "1 "}, {"A", "1.0"}, {"A", "0x"}}, "A", "001"},
    {"a number beyond 32 bits takes none", {{"A", "1"}, {"A", "4294967298"}}, "A", "002"},
    {"a high number leaves the gap below", {{"A", "001"}, {"A", "999"}}, "A", "002"},
    {"past three digits", {{"A", "001"}, {"A", "002"}, {"A", "0x3"}, {"A", "4"}, {"A", "5"}, {"A", "6"},
                           {"A", "7"}, {"A", "8"}, {"A", "9"}, {"A", "10"}, {"A", "11"}, {"A", "12"}},
     "A", "013"},
    {"numbers of 999 and 1000", {{"A", "999"}, {"A", "1000"}}, "A", "001"},
    {"a renumbered item frees its number", {{"A", nullptr}, {"A", nullptr}, {"A", "007"}}, "A", "003"},
    {"an item without code", {{"A", nullptr}}, "", ""},
};

// Each case in a list emptied first.
template <class TList> void CheckCasesIn(TList* AList, TCaListing* (*ANew)(TList*, const QString&))
{
    for (const TSubCodeCase& c : SubCodeCases) {
        SCOPED_TRACE(c.Name);
        AList->Clear();
        for (const TPresent& p : c.Present) {
            TCaListing* item = ANew(AList, QString::fromLatin1(p.Code));
            if (p.SubCode)
                item->SetSubCode(QString::fromLatin1(p.SubCode));
        }
        EXPECT_EQ(ANew(AList, QString::fromLatin1(c.NewCode))->GetSubCode(), QLatin1String(c.Expected));
    }
}

TEST_F(ListingSubCodeTest, ANewItemTakesTheLowestNumberNoNamesakeHas)
{
    CheckCasesIn(List, &NewListingIn<TCaQDDEItemList>);
}

// Items of a generic list are numbered by the same rule.
TEST_F(ListingSubCodeTest, AGenericListNumbersByTheSameRule)
{
    CheckCasesIn(Project.AddNew(std::make_unique<TCaBaseItemList>()), &NewListingIn<TCaBaseItemList>);
}

TEST_F(ListingSubCodeTest, NumbersFollowTheChangesOfTheItemsInTheList)
{
    const QString code = QStringLiteral("030411001");
    std::vector<TCaListing*> made;
    for (int i = 0; i < 6; ++i)
        made.push_back(NewListing(code));
    EXPECT_EQ(made[5]->GetSubCode(), QStringLiteral("006"));

    // Taken out by each way of removing: the numbers come free, lowest first.
    List->Delete(List->IndexOf(made[3]));
    EXPECT_EQ(NewListing(code)->GetSubCode(), QStringLiteral("004"));
    std::unique_ptr<TObject> extracted(List->Extract(made[1]));
    ASSERT_EQ(extracted.get(), made[1]);
    EXPECT_EQ(NewListing(code)->GetSubCode(), QStringLiteral("002"));
    ASSERT_EQ(List->Remove(made[0]), 0);
    EXPECT_EQ(NewListing(code)->GetSubCode(), QStringLiteral("001"));

    // An extracted item holds no number of the list, not even when it changes.
    auto* out = static_cast<TCaListing*>(extracted.get());
    out->SetSubCode(QStringLiteral("008"));
    out->SetCode(QStringLiteral("B"));
    EXPECT_EQ(NewListing(code)->GetSubCode(), QStringLiteral("007"));

    // A member that takes another code or sub-code frees its old number and holds its new one.
    made[2]->SetCode(QStringLiteral("B"));
    EXPECT_EQ(made[2]->GetSubCode(), QStringLiteral("003"));
    EXPECT_EQ(NewListing(QStringLiteral("B"))->GetSubCode(), QStringLiteral("001"));
    EXPECT_EQ(NewListing(QStringLiteral("B"))->GetSubCode(), QStringLiteral("002"));
    EXPECT_EQ(NewListing(QStringLiteral("B"))->GetSubCode(), QStringLiteral("004"));
    made[4]->SetSubCode(QStringLiteral("x"));
    EXPECT_EQ(NewListing(code)->GetSubCode(), QStringLiteral("003"));
    EXPECT_EQ(NewListing(code)->GetSubCode(), QStringLiteral("005"));
    EXPECT_EQ(NewListing(code)->GetSubCode(), QStringLiteral("008"));

    // Order changes nothing; a copy over another item brings its code but not its sub-code.
    List->Move(0, List->Count() - 1);
    List->SortByPrjSpec();
    EXPECT_EQ(NewListing(code)->GetSubCode(), QStringLiteral("009"));
    made[5]->Assign(made[2]);
    EXPECT_EQ(made[5]->GetCode(), QStringLiteral("B"));
    EXPECT_EQ(made[5]->GetSubCode(), QStringLiteral("006"));
    EXPECT_EQ(NewListing(code)->GetSubCode(), QStringLiteral("006"));
    EXPECT_EQ(NewListing(QStringLiteral("B"))->GetSubCode(), QStringLiteral("005"));

    // A code set through the property gives an item without sub-code the next free one.
    made[4]->SetSubCode(QString());
    ASSERT_EQ(made[4]->SetProp(QStringLiteral("Code"), QStringLiteral("B")), 0);
    EXPECT_EQ(made[4]->GetSubCode(), QStringLiteral("007"));

    // Copies of the list come without sub-codes, so they hold no numbers.
    auto* copy = Project.AddNew(std::make_unique<TCaQDDEItemList>());
    copy->Assign(List);
    ASSERT_EQ(copy->Count(), List->Count());
    EXPECT_EQ(NewListingIn(copy, code)->GetSubCode(), QStringLiteral("001"));

    // Items read while loading keep what was stored, and hold it afterwards.
    List->Clear();
    Project.SetPrjStatus(psLoading);
    NewListing(code)->SetSubCode(QStringLiteral("001"));
    TCaListing* loaded = NewListing(code);
    EXPECT_EQ(loaded->GetSubCode(), QString());
    loaded->SetSubCode(QStringLiteral("003"));
    Project.SetPrjStatus(psRunning);
    EXPECT_EQ(NewListing(code)->GetSubCode(), QStringLiteral("002"));
    EXPECT_EQ(NewListing(code)->GetSubCode(), QStringLiteral("004"));
    EXPECT_EQ(NewListing(QStringLiteral("B"))->GetSubCode(), QStringLiteral("001"));
}

// The same changes in the bill/quota list and in a generic list give the same sub-codes.
TEST_F(ListingSubCodeTest, ManyChangesGiveWhatAWalkOverTheItemsGives)
{
    auto* generic = Project.AddNew(std::make_unique<TCaBaseItemList>());
    const char* const codes[] = {"A", "B", "a"};
    const char* const subCodes[] = {"", "001", "002", "3", "004", "005", "x", "$6", "010"};
    std::vector<std::pair<TCaListing*, TCaListing*>> pairs;
    std::vector<std::unique_ptr<TObject>> extracted;
    quint32 seed = 7;
    auto next = [&seed](quint32 ABelow) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % ABelow;
    };
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE(step);
        const quint32 what = pairs.empty() ? 0 : next(6);
        const size_t at = pairs.empty() ? 0 : next(quint32(pairs.size()));
        const QString code = QString::fromLatin1(codes[next(3)]);
        if (what <= 1) {
            pairs.emplace_back(NewListing(code), NewListingIn(generic, code));
            EXPECT_EQ(pairs.back().first->GetSubCode(), pairs.back().second->GetSubCode());
        } else if (what == 2) {
            const QString sub = QString::fromLatin1(subCodes[next(9)]);
            pairs[at].first->SetSubCode(sub);
            pairs[at].second->SetSubCode(sub);
        } else if (what == 3) {
            pairs[at].first->SetCode(code);
            pairs[at].second->SetCode(code);
        } else {
            if (what == 4) {
                List->Delete(List->IndexOf(pairs[at].first));
                generic->Delete(generic->IndexOf(pairs[at].second));
            } else {
                extracted.emplace_back(List->Extract(pairs[at].first));
                extracted.emplace_back(generic->Extract(pairs[at].second));
            }
            pairs.erase(pairs.begin() + std::ptrdiff_t(at));
        }
    }
}

TEST_F(ListingSubCodeTest, ARemovedItemsLastNamesakeWithoutSubCodeGetsOne)
{
    const QString code = QStringLiteral("A");
    TCaListing* first = NewListing(code);
    TCaListing* second = NewListing(code);
    TCaListing* third = NewListing(code);
    second->SetSubCode(QString());
    third->SetSubCode(QString());
    ASSERT_EQ(List->Remove(first), 0);
    EXPECT_EQ(second->GetSubCode(), QString());
    EXPECT_EQ(third->GetSubCode(), QStringLiteral("001"));
    EXPECT_EQ(NewListing(code)->GetSubCode(), QStringLiteral("002"));
}

TEST_F(ListingSubCodeTest, WithoutProjectNoSubCodeIsGiven)
{
    TCaQDDEItemList loose;
    TCaListing* item = NewListingIn(&loose, QStringLiteral("A"));
    EXPECT_EQ(item->GetSubCode(), QString());
}

} // namespace
