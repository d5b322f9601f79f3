// Floors and the floor list: the code rules, storey order, elevations, the storey list and its
// counts, lookups, copying and comparing.
#include "BusiModel/foundation/regexpr/unFloorText.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "ProjectTestSupport.h"

namespace {
// Gives each test an empty floor list that belongs to no project.
class FloorTest : public ProjectTest {
protected:
    TCaFloorList List;
};
} // namespace

// The count follows from the storeys the code names: 3-9 gives 9 - 3 + 1 = 7, and B1-3 names -1,
// 0, 1, 2 and 3, so 5. Any code that includes storey 1 has the first-floor kind, even when it
// starts in the basement.
TEST_F(FloorTest, CodeGivesStoreyCountAndKind)
{
    struct TCase {
        const char* Code;
        qint32 Num;
        const char* Kind;
    };
    const TCase cases[] = {
        {"3-9", 7, "标准层"}, {"5,7,9", 3, "标准层"}, {"2", 1, "普通层"},  {"B2", 1, "地下室"},
        {"b2", 1, "地下室"},  {"1", 1, "首层"},       {"B1-3", 5, "首层"}, {"5-3", 3, "标准层"},
        {"0", 1, "原样"},     {"", 0, "原样"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code);
        TCaFloor floor;
        // The preset count and kind show what SetFloor replaces. Code 0 and the empty code set the
        // count but leave the kind as it was.
        floor.SetNum(9);
        floor.SetFloorType(U("原样"));
        floor.SetFloor(U(c.Code));
        EXPECT_EQ(floor.GetNum(), c.Num);
        EXPECT_EQ(floor.GetFloorType(), U(c.Kind));
        EXPECT_EQ(floor.GetFloor(), U(c.Code));
    }
    TCaFloor floor;
    // A range written downwards keeps its ends in the order given and still counts three storeys.
    floor.SetFloor(U("5-3"));
    EXPECT_EQ(floor.GetLeftNum(), 5);
    EXPECT_EQ(floor.GetRightNum(), 3);
    EXPECT_FALSE(floor.HasFirstFloor());
    EXPECT_THROW(floor.SetFloor(U("屋面")), EConvertError) << "a single word is no storey";
    EXPECT_THROW(floor.SetFloor(U("1-5000")), EConvertError) << "ranges stay bounded";
}

// The closing 层 is dropped, so a name made of that character alone becomes empty. The foundation
// floor turns into 0, and a name without the ending comes back unchanged.
TEST_F(FloorTest, FloorNameToCode)
{
    const std::pair<const char*, const char*> cases[] = {
        {"3层", "3"}, {"B1层", "B1"}, {"基础层", "0"}, {"屋面", "屋面"}, {"3-9层", "3-9"}, {"", ""}, {"层", ""},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(FloorNameToCode(U(name)), U(code)) << name;
}

TEST_F(FloorTest, AreaExpressionAndTotal)
{
    TCaFloor floor;
    floor.SetFloor(U("2-4"));
    floor.SetAreaExpr(U("10*5+.5"));
    // The stored text is tidied, with .5 becoming 0.5. The area is 50.5, and the three storeys of
    // 2-4 make the total 151.5.
    EXPECT_EQ(floor.GetAreaExpr(), U("10*5+0.5"));
    EXPECT_DOUBLE_EQ(floor.GetArea(), 50.5);
    EXPECT_DOUBLE_EQ(floor.GetTotalArea(), 151.5);
    // A total is kept as a division by the storey count, so 300 over three storeys gives an area
    // of 100.
    floor.SetTotalArea(300);
    EXPECT_EQ(floor.GetAreaExpr(), U("300/3"));
    EXPECT_DOUBLE_EQ(floor.GetArea(), 100);
    floor.SetTotalArea(300);
    EXPECT_EQ(floor.GetAreaExpr(), U("300/3")) << "the same total changes nothing";
    floor.SetArea(12.25);
    EXPECT_EQ(floor.GetAreaExpr(), U("12.25"));
    EXPECT_DOUBLE_EQ(floor.GetTotalArea(), 36.75);
}

TEST_F(FloorTest, BluePrintIDPaths)
{
    TCaFloor floor;
    floor.AddBluePrint(U("1\\2"));
    floor.AddBluePrint(U("1\\3"));
    floor.InsertBluePrint(0, U("1\\4"));
    // An index of -1 appends, so the same page path is now in the list twice.
    floor.InsertBluePrint(-1, U("1\\2"));
    EXPECT_EQ(floor.GetBluePrintIDpathList(), (QStringList{U("1\\4"), U("1\\2"), U("1\\3"), U("1\\2")}));
    // Deleting takes out the first match and leaves the second one at the end.
    floor.DeleteBluePrint(U("1\\2"));
    EXPECT_EQ(floor.GetBluePrintIDpathList(), (QStringList{U("1\\4"), U("1\\3"), U("1\\2")}));
    // The path 9 is not in the list, yet the removal succeeds. A null list of paths is accepted
    // too.
    const QStringList gone{U("1\\4"), U("9")};
    EXPECT_TRUE(floor.RemoveBluePrints(&gone));
    EXPECT_TRUE(floor.RemoveBluePrints(nullptr));
    // Each path is followed by a line end, including the last one. Setting the text below instead
    // splits it at the comma.
    EXPECT_EQ(floor.GetBluePrintNameStr(), U("1\\3\r\n1\\2\r\n"));
    floor.SetBluePrintNameStr(U("a,b"));
    QStringList copy;
    EXPECT_TRUE(floor.GetBluePrintList(&copy));
    EXPECT_EQ(copy, (QStringList{U("a"), U("b")}));
    EXPECT_EQ(TCaFloor::FloorNameOf(nullptr), U("其它层"));
}

TEST_F(FloorTest, ListTakesFloorsOnly)
{
    // This item lives on the stack, so the list must refuse it and not take it over.
    TCaBaseItem other;
    EXPECT_EQ(List.Add(&other), -1);
    List.Insert(0, &other);
    EXPECT_EQ(List.Count(), 0);
    TCaFloor* a = AddFloor(List, U("1"));
    EXPECT_EQ(a->GetOwner(), nullptr) << "adding sets no owner";
    auto b = NewFloor(U("2"));
    TCaFloor* raw = b.get();
    // Index 7 is outside a list of one floor, so the new floor lands at index 1.
    List.Insert(7, std::move(b));
    EXPECT_EQ(List.IndexOf(raw), 1) << "an index outside the list appends";
    // Deleting outside the range, above or below, changes nothing.
    List.Delete(5);
    List.Delete(-1);
    EXPECT_EQ(List.Count(), 2);
    EXPECT_EQ(List.GetItem(2), nullptr);
    List.Sort({U("Floor")}, {1});
    EXPECT_EQ(FloorCodesOf(List), (QStringList{U("1"), U("2")})) << "Sort leaves the order";
}

// Storey 0 is the foundation and sorts below the basements, although 0 is greater than -2 and -1.
// The range 2-5 takes its place by its start.
TEST_F(FloorTest, SortsByStorey)
{
    for (const char* code : {"B1", "2-5", "0", "B2", "1"})
        AddFloor(List, U(code));
    List.SortByFloorName();
    EXPECT_EQ(FloorCodesOf(List), (QStringList{U("0"), U("B2"), U("B1"), U("1"), U("2-5")}));
}

// Floors above storey 1 add up the heights below them: 2-5 starts at 3, and its four storeys of 3
// put floor 6 at 3 + 12 = 15. Downwards each floor subtracts its own height: B1 is at -3.5, B2 at
// -7.5 and the foundation at -10.5.
TEST_F(FloorTest, ElevationsFromTheFirstFloor)
{
    // The kind is set by hand because code 0 does not set one.
    AddFloor(List, U("0"), 3)->SetFloorType(U("基础层"));
    AddFloor(List, U("B2"), 4);
    AddFloor(List, U("B1"), 3.5);
    AddFloor(List, U("1"), 3)->SetBotElevation(0);
    AddFloor(List, U("2-5"), 3);
    AddFloor(List, U("6"), 4.5);
    List.ReCalcFloorElevs();
    const std::pair<const char*, double> expected[] = {
        {"2-5", 3}, {"6", 15}, {"B1", -3.5}, {"B2", -7.5}, {"0", -10.5}, {"1", 0},
    };
    for (const auto& [code, elevation] : expected)
        EXPECT_DOUBLE_EQ(List.GetFloorByName(U(code))->GetBotElevation(), elevation) << code;

    // The first floor's own elevation carries through.
    List.GetFloorByName(U("1"))->SetBotElevation(1.5);
    List.ReCalcFloorElevs();
    EXPECT_DOUBLE_EQ(List.GetFloorByName(U("6"))->GetBotElevation(), 16.5);
    EXPECT_DOUBLE_EQ(List.GetFloorByName(U("B2"))->GetBotElevation(), -6);
}

// With no storey 1 to start from, floor 3 begins at 3, the height of floor 2, and floor 4 at 3 + 4
// = 7.
TEST_F(FloorTest, ElevationsWithoutFirstFloorSumFromStoreyOne)
{
    AddFloor(List, U("2"), 3);
    AddFloor(List, U("3"), 4);
    AddFloor(List, U("4"), 5);
    List.ReCalcFloorElevs();
    EXPECT_DOUBLE_EQ(List.GetFloorByName(U("3"))->GetBotElevation(), 3);
    EXPECT_DOUBLE_EQ(List.GetFloorByName(U("4"))->GetBotElevation(), 7);
}

TEST_F(FloorTest, StoreyListAndCounts)
{
    for (const char* code : {"B1", "1", "3"})
        AddFloor(List, U(code));
    // The old entry must go. Between B1 and 3 the storeys 0 and 2 have no floor, so 0 counts as
    // missing even though it is the foundation.
    QStringList missing{U("old")};
    EXPECT_TRUE(List.FetchMissFloor(&missing));
    EXPECT_EQ(missing, (QStringList{U("0"), U("2")}));
    EXPECT_FALSE(List.FetchMissFloor(nullptr));

    // This code names four storeys, so the four floors give the seven storeys -1, 1, 3, 5, 6, 7
    // and 9. In this list B1 is written as -1, and each entry carries the floor it came from.
    AddFloor(List, U("5-7,9"));
    TCaFloorStoreyList storeys;
    EXPECT_TRUE(List.FetchPrjAllFloorList(&storeys));
    ASSERT_EQ(storeys.size(), 7);
    EXPECT_EQ(storeys[0], TCaFloorStorey(U("-1"), List.GetFloor(0)));
    EXPECT_EQ(storeys[6], TCaFloorStorey(U("9"), List.GetFloor(3)));
    EXPECT_EQ(List.FetchFloors(), 7);
    EXPECT_EQ(List.FetchBaseMentFloors(), 1);

    const QStringList empty;
    const QStringList some{U("3"), U("-2"), U("7")};
    // An empty list has the maximum -1 and the minimum 0, so the maximum is below the minimum.
    EXPECT_EQ(TCaFloorList::FetchMaxFloor(&empty), -1);
    EXPECT_EQ(TCaFloorList::FetchMaxFloor(nullptr), -1);
    EXPECT_EQ(TCaFloorList::FetchMinFloor(&empty), 0);
    EXPECT_EQ(TCaFloorList::FetchMaxFloor(&some), 7);
    EXPECT_EQ(TCaFloorList::FetchMinFloor(&some), -2);
    const QStringList word{U("屋面")};
    EXPECT_THROW(TCaFloorList::FetchMaxFloor(&word), EConvertError);
}

// The missing storeys are bounded by the span from lowest to highest, not by the number of floors.
// Two floors are enough to exceed it, and the caller's list stays empty after the refusal.
TEST_F(FloorTest, MissingStoreysAreBoundedLikeAFloorRange)
{
    AddFloor(List, U("1"));
    AddFloor(List, U("2000000000"));
    QStringList missing;
    try {
        List.FetchMissFloor(&missing);
        ADD_FAILURE() << "a span of two thousand million storeys is refused";
    } catch (const EConvertError& e) {
        EXPECT_TRUE(e.Message().contains(QString::number(MaxFloorRangeCount))) << e.Message().toStdString();
    }
    EXPECT_TRUE(missing.isEmpty());

    TCaFloorList wide;
    AddFloor(wide, U("B1"));
    // From -1 to 998 there are 1000 storeys. Both ends have floors, so two fewer than the limit
    // are missing, beginning with 0.
    AddFloor(wide, U("998"));   // exactly as many storeys as one range may name
    EXPECT_TRUE(wide.FetchMissFloor(&missing));
    EXPECT_EQ(missing.size(), MaxFloorRangeCount - 2);
    EXPECT_EQ(missing.first(), U("0"));
}

TEST_F(FloorTest, Lookups)
{
    TCaFloor* three = AddFloor(List, U("3"));
    // The new name replaces the one built from the code, so 3层 no longer finds this floor, while
    // the unnamed 4-9 still answers to 4-9层.
    three->SetFloorName(U("三层"));
    TCaFloor* standard = AddFloor(List, U("4-9"));
    TCaFloor* first = AddFloor(List, U("B1-2"));
    EXPECT_EQ(List.GetFloorByName(U("3")), three);
    EXPECT_EQ(List.GetFloorByName(U("三层")), three);
    EXPECT_EQ(List.GetFloorByName(U("4-9层")), standard);
    EXPECT_EQ(List.GetFloorByName(U("3层")), nullptr);
    // One lookup goes by the storeys in the code and the other by the kind, so changing the kind
    // below makes GetFirstFloor find nothing.
    EXPECT_EQ(List.GetContainFirstFloor(), first);
    EXPECT_EQ(List.GetFirstFloor(), first);
    first->SetFloorType(U("普通层"));
    EXPECT_EQ(List.GetFirstFloor(), nullptr);

    // True means that some storey is already taken, not that the codes are equal: 5 lies inside
    // 4-9, and B1 inside B1-2. An empty code clashes with nothing.
    EXPECT_TRUE(List.CheckAFloorIterant(U("5"), nullptr));
    EXPECT_FALSE(List.CheckAFloorIterant(U("5"), standard)) << "the floor being edited does not count";
    EXPECT_TRUE(List.CheckAFloorIterant(U("B1,10"), standard));
    EXPECT_FALSE(List.CheckAFloorIterant(U("10-12"), nullptr));
    EXPECT_FALSE(List.CheckAFloorIterant(U(""), nullptr));

    // An empty list counts as contained. Once 10 is added there is a floor the list lacks, and a
    // floor passed instead of a list gives false.
    TCaFloorList other;
    EXPECT_TRUE(List.HasAllFloors(&other));
    AddFloor(other, U("3"));
    AddFloor(other, U("4-9"));
    EXPECT_TRUE(List.HasAllFloors(&other));
    AddFloor(other, U("10"));
    EXPECT_FALSE(List.HasAllFloors(&other));
    EXPECT_FALSE(List.HasAllFloors(three));
}

// The floors found have to join up and cover the whole range exactly: 3, 4 and 5-6 make 3-6. The
// call also sorts the list, so indexes held from before it no longer fit.
TEST_F(FloorTest, SubFloorsOfAStandardFloor)
{
    for (const char* code : {"5-6", "1", "3", "4", "2", "7"})
        AddFloor(List, U(code));
    TCaFloor whole;
    whole.SetFloor(U("3-6"));
    QList<TCaFloor*> subs;
    EXPECT_TRUE(List.GetSubFloorList(&whole, &subs));
    EXPECT_EQ(FloorCodesOf(List), (QStringList{U("1"), U("2"), U("3"), U("4"), U("5-6"), U("7")})) << "sorted first";
    ASSERT_EQ(subs.size(), 3);
    EXPECT_EQ(subs[0]->GetFloor(), U("3"));
    EXPECT_EQ(subs[2]->GetFloor(), U("5-6"));

    whole.SetFloor(U("3-5"));
    // The floor 5-6 runs past the end at 5, so there is no exact cover. The result list is emptied
    // too, with no partial answer left in it.
    EXPECT_FALSE(List.GetSubFloorList(&whole, &subs)) << "no floor ends at 5";
    EXPECT_TRUE(subs.isEmpty());
    whole.SetFloor(U("8-9"));
    EXPECT_FALSE(List.GetSubFloorList(&whole, &subs));
}

TEST_F(FloorTest, AssignEqualsAndMerge)
{
    TCaFloor* a = AddFloor(List, U("1"));
    a->SetAreaExpr(U("100"));
    a->SetRemark(U("备注"));
    a->SetTopElevation(3);
    a->SetConcType(U("C30"));
    a->AddBluePrint(U("1\\7"));
    AddFloor(List, U("2-5"), 3.3);
    List.SetJCConcrete(U("C15"));
    List.SetDCConcrete(U("C20"));

    TCaFloorList copy;
    // The copy starts with a floor of its own to show that Assign replaces the content and does
    // not add to it.
    AddFloor(copy, U("9"));
    copy.Assign(&List);
    EXPECT_EQ(FloorCodesOf(copy), FloorCodesOf(List)) << "the old floors go";
    EXPECT_TRUE(copy.Equals(&List));
    EXPECT_EQ(copy.GetFloor(0)->GetBluePrintIDpathList(), (QStringList{U("1\\7")}));
    EXPECT_EQ(copy.GetDCConcrete(), U("C20"));

    // What Equals compares, one field at a time.
    const std::function<void(TCaFloor&)> changes[] = {
        [](TCaFloor& f) { f.SetFloorName(U("x")); },    [](TCaFloor& f) { f.SetHeight(9); },
        [](TCaFloor& f) { f.SetFloorType(U("x")); },    [](TCaFloor& f) { f.SetNum(9); },
        [](TCaFloor& f) { f.SetRemark(U("x")); },       [](TCaFloor& f) { f.SetAreaExpr(U("99")); },
        [](TCaFloor& f) { f.SetBotElevation(9); },      [](TCaFloor& f) { f.SetTopElevation(9); },
        [](TCaFloor& f) { f.SetZQConcrete(U("x")); },   [](TCaFloor& f) { f.SetLBConcrete(U("x")); },
        [](TCaFloor& f) { f.SetConcrete(U("x")); },     [](TCaFloor& f) { f.SetStoneType(U("x")); },
        [](TCaFloor& f) { f.SetConcType(U("x")); },     [](TCaFloor& f) { f.SetTempType(U("x")); },
    };
    // Each change is made on a fresh copy that was equal just before, so a difference can come
    // from that one field alone. A field added to Equals needs an entry in the table.
    for (size_t i = 0; i < std::size(changes); ++i) {
        TCaFloor changed;
        changed.Assign(a);
        EXPECT_TRUE(changed.Equals(a));
        changes[i](changed);
        EXPECT_FALSE(changed.Equals(a)) << "change " << i;
    }
    TCaFloor sameValue;
    sameValue.Assign(a);
    // The expression 50*2 gives the same area of 100, so the floors stay equal although the texts
    // differ.
    sameValue.SetAreaExpr(U("50*2"));
    sameValue.SetBluePrintList({});
    EXPECT_TRUE(sameValue.Equals(a)) << "neither the expression text nor the pages are compared";

    copy.Delete(1);
    EXPECT_FALSE(copy.Equals(&List)) << "lists of different length";

    TCaFloorList merged;
    merged.MergeProperties(&List);
    EXPECT_TRUE(merged.Equals(&List)) << "an empty list takes a copy";
    TCaFloorList more;
    // The code 2-5 is already present with height 3.3, so the 9 is not taken over. Floor 6 is new
    // and is added.
    AddFloor(more, U("2-5"), 9);
    AddFloor(more, U("6"));
    merged.MergeProperties(&more);
    EXPECT_EQ(FloorCodesOf(merged), (QStringList{U("1"), U("2-5"), U("6")}));
    EXPECT_DOUBLE_EQ(merged.GetFloor(1)->GetHeight(), 3.3) << "a floor it has stays as it is";
}
