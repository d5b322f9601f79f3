// Summaries: which components they accept, where filing puts a component, their sums and
// total texts, and their element read back.
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "BusiModel/foundation/unCaMemento.h"
#include "BluePrintStandIn.h"
#include "CondTestSupport.h"
#include <QTemporaryDir>

using namespace condtest;

namespace {

// A floor with a free text in place of a real floor object, so that a test can put a component on
// "B1" without setting up a floor list.
class TFloorOf : public TStandInFloor {
public:
    QString GetFloor() const override { return Text; }
    QString Text;
};

class SummaryFilingTest : public CondTest {
protected:
    SummaryFilingTest()
    {
        // The project owns the list; FList only points to it. The list is not entered in
        // FPrj.FLists here, so edits do not refile a component until a test registers it there.
        FList = FPrj.AddNew(std::make_unique<TCaCompSummaryList>());
    }
    // A component with a ticked "工程量" of the given expression.
    TCaComponent* Comp(const QString& AName, const QString& AQty = U("1"), const QString& AKey = QString())
    {
        TCaComponent* comp = NewComp(AName);
        AddResult(comp, ParamCodeQuantity, AQty, U("m"));
        if (!AKey.isEmpty())
            comp->SetSummaryUniqueKey(AKey);
        (void)comp->Calc();
        return comp;
    }
    // The first condition of the summary filed for a "管" of 长度 0.1 m and 面积 2 m2.
    TCaCompSumCond* FiledLengthCond()
    {
        TCaComponent* comp = NewComp(U("管"));
        AddResult(comp, U("长度"), U("0.1"), U("m"));
        AddResult(comp, U("面积"), U("2"), U("m2"));
        (void)comp->Calc();
        FList->UpdateData(comp, true);
        TCaCompSummary* summary = FList->GetSummary(0);
        return summary ? summary->GetCompSumCondList()->GetCond(0) : nullptr;
    }
    // The component refers to its page by ID path, the page to its floor by plain pointer. The
    // project owns the page and FFloors owns the floor; moving the unique_ptr into the vector
    // leaves the floor at the same address, so the page's pointer stays valid.
    void OnFloor(TCaComponent* AComp, const QString& AFloor)
    {
        auto floor = std::make_unique<TFloorOf>();
        floor->Text = AFloor;
        auto page = std::make_unique<TStandInPageOf<TCaBaseItem>>();
        page->Floor = floor.get();
        AComp->AddBluePrintIDPath(FPrj.AddNew(std::move(page))->GetIDPath());
        FFloors.push_back(std::move(floor));
    }

    TCaCompSummaryList* FList = nullptr;
    std::vector<std::unique_ptr<TFloorOf>> FFloors;
};

} // namespace

TEST_F(SummaryFilingTest, FloorTextsGiveTheirSpaceTypes)
{
    // Blanks are ignored and a capital B counts in any place shown, so "1B" is underground like
    // "B1", while "b1" is above ground. Empty text and 其它层 give the third type.
    const std::pair<const char*, const char*> cases[] = {
        {"B1", "地下工程"}, {" 0 ", "地下工程"}, {"1B", "地下工程"}, {"b1", "地上工程"},
        {"3", "地上工程"},  {"", "其它工程"},   {"其它层", "其它工程"},
    };
    for (const auto& [floor, type] : cases)
        EXPECT_EQ(SpaceTypeOfFloor(U(floor)), U(type)) << floor;
}

TEST_F(SummaryFilingTest, OnlyAComponentWithATickedResultGetsASummary)
{
    TCaComponent* bare = NewComp(U("灯"));
    // The last argument leaves the result unticked. Without any ticked result the component gets
    // no summary and its summary path stays empty.
    AddResult(bare, ParamCodeQuantity, U("1"), U("个"), false);
    FList->UpdateData(bare, true);
    EXPECT_EQ(FList->Count(), 0);
    EXPECT_TRUE(bare->GetCompSummaryIDPath().isEmpty());

    TCaComponent* lamp = Comp(U("灯"));
    FList->UpdateData(lamp, true);
    ASSERT_EQ(FList->Count(), 1);
    TCaCompSummary* summary = FList->GetSummary(0);
    EXPECT_EQ(summary->GetName(), U("灯"));
    // Filing links both sides: the summary takes over the component's key, and the component
    // stores the summary's ID path, through which it finds the summary again. One ticked result
    // gives one condition.
    EXPECT_EQ(summary->GetUniqueKey(), lamp->GetSummaryUniqueKey());
    EXPECT_EQ(lamp->GetCompSummaryIDPath(), summary->GetIDPath());
    EXPECT_EQ(lamp->GetCompSummaryByIDPath(), summary);
    ASSERT_EQ(summary->GetCompSumCondList()->Count(), 1);
    EXPECT_EQ(summary->GetCompSumCondList()->GetCond(0)->GetName(), ParamCodeQuantity);
}

// Filing searches from the last summary to the first, which decides the outcome here. The list is
// built by hand as one summary with a, one with b and one empty, all accepting the same lamps.
TEST_F(SummaryFilingTest, TheLaterMatchingSummaryWinsAndEmptyOnesGoOnlyWhenAllowed)
{
    TCaComponent* a = Comp(U("灯"));
    TCaComponent* b = Comp(U("灯"));
    FList->UpdateData(a, true);
    // A second summary that accepts the same components, and an empty one above it.
    FList->CreateNewSummary(a);
    FList->CreateNewSummary(a);
    FList->GetSummary(1)->AddRelatedComp(b);
    ASSERT_EQ(FList->GetSummary(1)->CompCount(), 1);
    TCaComponent* c = Comp(U("灯"));
    FList->UpdateData(c, false);
    ASSERT_EQ(FList->Count(), 3) << "the empty summary stays when removal is not allowed";
    EXPECT_EQ(FList->GetSummary(2)->IndexOfComp(c), 0) << "the empty one is asked like any other";

    TCaComponent* d = Comp(U("灯"));
    // Now there are four summaries, the last one empty. With removal allowed it is dropped before
    // it is asked, and the search goes on to the one holding c, where d becomes the second member.
    // The count is back to 3.
    FList->CreateNewSummary(d);
    FList->UpdateData(d, true);
    ASSERT_EQ(FList->Count(), 3) << "the empty summary above the accepting one is dropped";
    EXPECT_EQ(FList->GetSummary(2)->IndexOfComp(d), 1);
}

// A remembered position lets a component return to where it was. It is used once: after the
// component is placed at 1, the stored index is back at -1.
TEST_F(SummaryFilingTest, OldSummaryIndexPutsAComponentBackInItsPlace)
{
    std::vector<TCaComponent*> comps;
    for (int i = 0; i < 3; ++i) {
        comps.push_back(Comp(U("灯")));
        FList->UpdateData(comps.back(), true);
    }
    TCaCompSummary* summary = FList->GetSummary(0);
    ASSERT_EQ(summary->CompCount(), 3);
    TCaComponent* back = Comp(U("灯"));
    back->SetOldSummaryIndex(1);
    FList->UpdateData(back, true);
    EXPECT_EQ(summary->IndexOfComp(back), 1);
    EXPECT_EQ(back->GetOldSummaryIndex(), -1);

    TCaComponent* far = Comp(U("灯"));
    // The summary holds four components by now, so 5 lies beyond the end. The component is
    // appended at 4 instead, and the unused index stays as it was.
    far->SetOldSummaryIndex(5);
    FList->UpdateData(far, true);
    EXPECT_EQ(summary->IndexOfComp(far), 4);
    EXPECT_EQ(far->GetOldSummaryIndex(), 5);
}

TEST_F(SummaryFilingTest, NamesKeysAndAirHosesDecideMembership)
{
    TCaComponent* lamp = Comp(U("灯"));
    FList->UpdateData(lamp, true);
    TCaCompSummary* summary = FList->GetSummary(0);
    // The components made in these lines are only asked about and not filed, so the summary keeps
    // its single lamp. A different name, a different key and null are each refused.
    EXPECT_FALSE(summary->CheckComp(Comp(U("灯2"))));
    EXPECT_FALSE(summary->CheckComp(Comp(U("灯"), U("1"), U("other"))));
    EXPECT_FALSE(summary->CheckComp(nullptr));
    EXPECT_TRUE(summary->CheckComp(Comp(U("灯"))));

    TCaComponent* other = Comp(U("线"));
    FList->UpdateData(other, true);
    EXPECT_EQ(FList->Count(), 2);
    // Refiling a lone member elsewhere frees its old summary.
    other->SetName(U("灯"));
    FList->UpdateData(other, true);
    EXPECT_EQ(FList->Count(), 1);
    EXPECT_EQ(summary->CompCount(), 2);
}

// Two lamps alike except for their floors, "1" and "B1", are filed in both kinds of project. The
// project type text is what switches the split by space type on.
TEST_F(SummaryFilingTest, FloorsSplitSummariesOnlyInABudgetProject)
{
    for (const bool budget : {false, true}) {
        FPrj.FPrjType = budget ? U("V2.7.0版本及以后") : QString();
        // Each round gets a new list, so the summaries of the first round cannot take in the
        // components of the second.
        TCaCompSummaryList& list = *FPrj.AddNew(std::make_unique<TCaCompSummaryList>());
        TCaComponent* up = Comp(U("灯"));
        TCaComponent* down = Comp(U("灯"));
        OnFloor(up, U("1"));
        OnFloor(down, U("B1"));
        list.UpdateData(up, true);
        list.UpdateData(down, true);
        ASSERT_EQ(list.Count(), budget ? 2 : 1) << budget;
        // In the plain project both lamps share one summary, and the second one, from B1, leaves
        // its type there. In the budget project that lamp gets its own summary, so the first keeps
        // 地上工程.
        EXPECT_EQ(list.GetSummary(0)->GetSpaceType(), budget ? U("地上工程") : U("地下工程"))
            << "the space type follows the last component added";
    }
}

TEST_F(SummaryFilingTest, SumsStopAtAnErrorAndCountItAsZeroInThePlainSum)
{
    TCaCompSummary* summary = nullptr;
    for (const char* qty : {"1.5", "2.25", "-"}) {
        TCaComponent* comp = NewComp(U("灯"));
        TCaCompParam* p = AddResult(comp, ParamCodeQuantity, U(qty), U("m"));
        // The text is wrapped because comparing two char pointers would compare addresses. The
        // type is changed before Calc, so the dash is kept as text and not evaluated as an
        // expression.
        if (QByteArray(qty) == "-")
            p->SetParamType(ptText);
        (void)comp->Calc();
        FList->UpdateData(comp, true);
        summary = FList->GetSummary(0);
    }
    ASSERT_EQ(summary->CompCount(), 3);
    EXPECT_EQ(summary->GetSumQtyValueByCodeWithErr(ParamCodeQuantity), U("错误"));
    EXPECT_EQ(summary->GetSumQtyByCode(ParamCodeQuantity), U("错误"));
    // The plain sum is 1.5 + 2.25 + 0 = 3.75, whereas the other forms give up the number and
    // report the error. The total text then carries no unit behind the error word.
    EXPECT_DOUBLE_EQ(summary->GetSumQtyValueByCode(ParamCodeQuantity), 3.75);
    EXPECT_EQ(summary->TotalQty(), U("工程量:错误 "));
}

TEST_F(SummaryFilingTest, MathTextsRoundedSumsAndTotals)
{
    TCaCompSummary* summary = FList->CreateNewSummary(Comp(U("灯")));
    // With no component the expression is "0" and not an empty text, while the total text is
    // empty, since a sum of 0 is left out.
    EXPECT_EQ(summary->GetSumQtyMathExprByCode(ParamCodeQuantity), U("0"));
    EXPECT_EQ(summary->TotalQty(), QString()) << "no component: every sum is 0";
    for (const char* qty : {"2", "-1.5"}) {
        TCaComponent* comp = Comp(U("灯"), U(qty));
        summary->AddRelatedComp(comp);
    }
    // A negative term is put in brackets, so that the joined text remains a valid expression and
    // no "+-" appears in it.
    EXPECT_EQ(summary->GetSumQtyMathExprByCode(ParamCodeQuantity), U("2+(-1.5)"));

    TCaCompSummary* fine = FList->CreateNewSummary(Comp(U("管")));
    // In binary floating point 0.1 + 0.2 gives 0.30000000000000004. These two values therefore
    // show whether the sum is rounded before it becomes text. They are added to the summary
    // directly, without the list's search.
    for (const char* qty : {"0.1", "0.2"})
        fine->AddRelatedComp(Comp(U("管"), U(qty)));
    ASSERT_EQ(fine->CompCount(), 2);
    EXPECT_EQ(fine->GetSumQtyByCode(ParamCodeQuantity), U("0.3"));
    EXPECT_EQ(fine->TotalQty(), U("工程量:0.3m ")) << "rounded after every addition";
    EXPECT_EQ(fine->QuickGetSumQtyByCode(ParamCodeQuantity), U("0.3"));
}

// The results are added as 长度, 面积, 工程量, so the quantity condition starts out last. The sums are
// 0.2 + 0.1 = 0.3 for the quantity, 0.1 + 0.1 = 0.2 for the length and 0 for the area, which keeps
// its condition but does not appear in the text.
TEST_F(SummaryFilingTest, TheQuantityConditionMovesFirstAndZeroSumsAreLeftOut)
{
    TCaCompSummary* summary = nullptr;
    for (const char* qty : {"0.2", "0.1"}) {
        TCaComponent* comp = NewComp(U("管"));
        AddResult(comp, U("长度"), U("0.1"), U("m"));
        AddResult(comp, U("面积"), U("0"), U("m2"));
        AddResult(comp, ParamCodeQuantity, U(qty), U("m"));
        (void)comp->Calc();
        FList->UpdateData(comp, true);
        summary = FList->GetSummary(0);
    }
    ASSERT_EQ(summary->GetCompSumCondList()->Count(), 3);
    ASSERT_EQ(summary->CompCount(), 2);
    EXPECT_EQ(summary->TotalQty(), U("工程量:0.3m / 长度:0.2m "));
    EXPECT_EQ(summary->GetCompSumCondList()->GetCond(0)->GetName(), ParamCodeQuantity);
    // The flag makes the total be worked out again, now with the conditions already in their new
    // order. The move must not be repeated in a way that changes it.
    summary->SetNeedReCalc(true);
    EXPECT_EQ(summary->TotalQty(), U("工程量:0.3m / 长度:0.2m ")) << "and stays first";
}

TEST_F(SummaryFilingTest, MarkingDropsStaleCitingPathsAndAnEditedComponentIsSummedAgain)
{
    TCaComponent* a = Comp(U("灯"));
    TCaComponent* a2 = Comp(U("灯"));
    TCaComponent* b = Comp(U("线"));
    for (TCaComponent* comp : {a, a2, b})
        FList->UpdateData(comp, true);
    TCaCompSummary* first = FList->GetSummary(0);
    // The list is returned by reference, so the test can fill it directly: one path that leads to
    // a summary and one that leads to nothing. SetCalcQtyFlag keeps the first and drops the
    // second.
    first->RelatedCompSummaryIdPathList() = {FList->GetSummary(1)->GetIDPath(), U("1\\2\\3")};
    EXPECT_EQ(first->TotalQty(), U("工程量:2m "));
    FList->SetCalcQtyFlag();
    EXPECT_EQ(first->RelatedCompSummaryIdPathList(), QStringList{FList->GetSummary(1)->GetIDPath()});

    // From here on an edited component files itself again.
    FPrj.FLists.insert(U("CompSummaryList"), FList);
    a->GetParamList()->GetItemByCode(ParamCodeQuantity)->SetParamExpr(U("4"));
    (void)a->Calc();
    ASSERT_EQ(FList->SummaryOf(a), first);
    EXPECT_EQ(first->IndexOfComp(a), 1) << "it left and joined again at the end";
    // Marking the list makes the next total be added up anew: 1 from a2 and 4 from the edited
    // component give 5 m.
    FList->SetCalcQtyFlag();
    EXPECT_EQ(first->TotalQty(), U("工程量:5m "));
}

// A summary finds itself by its own ID and answers null for an unknown one. Equality ignores the
// members: the twin is made from the same component but holds none, and still equals the first
// summary until its name changes. An object of another type is not equal.
TEST_F(SummaryFilingTest, FindingByIDPathAndEquality)
{
    TCaComponent* a = Comp(U("灯"));
    FList->UpdateData(a, true);
    TCaCompSummary* s = FList->GetSummary(0);
    EXPECT_EQ(s->FindItemByIDPath(s->GetID()), s);
    EXPECT_EQ(s->FindItemByIDPath(U("x")), nullptr);
    TCaCompSummary* twin = FList->CreateNewSummary(a);
    EXPECT_TRUE(s->Equals(twin));
    twin->SetName(U("灯2"));
    EXPECT_FALSE(s->Equals(twin));
    EXPECT_FALSE(s->Equals(a));
}

TEST_F(SummaryFilingTest, TheListFileReadsBackToTheSameBytesAndResolvesComponents)
{
    TCaComponent* a = Comp(U("灯"));
    TCaComponent* b = Comp(U("灯"));
    FList->UpdateData(a, true);
    FList->UpdateData(b, true);
    FList->GetSummary(0)->RelatedCompSummaryIdPathList() = {U("7")};
    const QByteArray first = WriteXML(FList);
    // Neither lamp has a floor, so the space type written is 其它工程. The check covers the order of
    // the attributes as well as their values.
    EXPECT_TRUE(first.contains(U("NM=\"灯\" ST=\"其它工程\" RCIPL=\"").toUtf8())) << first.constData();

    // The second list lives in the same project, so the stored paths lead to the very same
    // components. Writing it out again must give the same bytes, which covers fields the single
    // checks leave out.
    TCaCompSummaryList& read = *FPrj.AddNew(std::make_unique<TCaCompSummaryList>());
    SAXReadBytes(first, &read);
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.GetSummary(0)->CompCount(), 2);
    EXPECT_EQ(read.GetSummary(0)->GetComp(1), b);
    EXPECT_EQ(WriteXML(&read), first);
}

TEST_F(SummaryFilingTest, DamagedSummaryElementsFailClearlyAndKeepWhatWasRead)
{
    TCaComponent* a = Comp(U("灯"));
    const QString path = a->GetIDPath();
    // The path stands twice in the attribute, followed by one that leads to no item. One component
    // remains, and writing the summary again gives the shortened list.
    const QByteArray twice = ("<COMPSUMLIST ID=\"1\"><COMPSUMMARY ID=\"5\" NM=\"灯\" RCIPL=\"" + path + "," + path +
                              ",9\\99\"></COMPSUMMARY></COMPSUMLIST>")
                                 .toUtf8();
    SAXReadBytes(twice, FList);
    ASSERT_EQ(FList->Count(), 1);
    EXPECT_EQ(FList->GetSummary(0)->CompCount(), 1) << "a component named twice, a deleted one";
    EXPECT_TRUE(WriteXML(FList->GetSummary(0)).contains(("RCIPL=\"" + path + "\"").toUtf8()));

    // Each text leaves out one of the attributes ID, NM and RCIPL, in that order. The reader must
    // throw for each; reaching the line after the read counts as a failure.
    for (const char* attrs : {"NM=\"a\" RCIPL=\"\"", "ID=\"6\" RCIPL=\"\"", "ID=\"6\" NM=\"a\""}) {
        const QByteArray bytes = QByteArray("<COMPSUMLIST ID=\"1\"><COMPSUMMARY ") + attrs + "/></COMPSUMLIST>";
        try {
            SAXReadBytes(bytes, FList);
            ADD_FAILURE() << attrs;
        } catch (const ECaException& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(U("缺少属性"))) << e.what();
        }
        // The bound is "at least one" because the check concerns the summary read at the start,
        // which has to survive each failed read.
        EXPECT_GE(FList->Count(), 1) << "what was read stays";
    }
}

// Lists short and long (the reader finds repeats differently past 64 paths) keep the first
// of each component in the file's order and drop deleted ones.
TEST_F(SummaryFilingTest, LongListsOfRelatedComponentsKeepTheFirstOfEachInOrder)
{
    std::vector<TCaComponent*> comps;
    for (int i = 0; i < 200; ++i)
        comps.push_back(Comp(U("灯")));
    // A list for n holds n paths, one dead path and the n paths again, so 2n + 1 in all: 7 for n =
    // 3 and 401 for n = 200. The components are made once and shared by all sizes.
    for (const int n : {3, 64, 65, 200}) {
        QStringList paths;
        for (int i = 0; i < n; ++i)
            paths.append(comps[size_t(i)]->GetIDPath());
        QStringList stored = paths;
        // For n = 3 the stored order is p0, dead, p1, p2, p2, p1, p0. The repeats run backwards on
        // purpose: keeping the last of each instead of the first would give p2, p1, p0 and fail
        // the check of the order.
        stored.insert(n / 2, U("9\\99"));
        for (int i = n - 1; i >= 0; --i)
            stored.append(paths[i]);
        TCaCompSummaryList& read = *FPrj.AddNew(std::make_unique<TCaCompSummaryList>());
        SAXReadBytes((U("<COMPSUMLIST ID=\"1\"><COMPSUMMARY ID=\"5\" NM=\"灯\" RCIPL=\"") + stored.join(QLatin1Char(',')) +
                      U("\"></COMPSUMMARY></COMPSUMLIST>"))
                         .toUtf8(),
                     &read);
        ASSERT_EQ(read.Count(), 1) << n;
        TCaCompSummary* s = read.GetSummary(0);
        ASSERT_EQ(s->CompCount(), n);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(s->GetComp(i), comps[size_t(i)]) << n << ' ' << i;
        EXPECT_TRUE(WriteXML(s).contains((U("RCIPL=\"") + paths.join(QLatin1Char(',')) + U("\"")).toUtf8())) << n;
    }
}

// The index tells the reader which items are components without the reader fetching them:
// what it holds under each path at the time counts, after components were freed, moved to
// another ID or replaced under their paths by other items.
TEST_F(SummaryFilingTest, ReadingTakesTheComponentsTheIndexHoldsUnderThePathsNow)
{
    // The index is keyed by ID path, which depends on the ID. The item therefore leaves the index
    // under its old path before the ID changes and enters it again afterwards; otherwise the old
    // entry would remain.
    const auto repath = [](TCaBaseItem* AItem, quint32 AID) {
        AItem->RemoveFromIDPathHash();
        AItem->SetID(AID);
        AItem->AddToIDPathHash();
    };
    TCaComponent* freed = Comp(U("灯"));
    TCaComponent* moved = Comp(U("灯"));
    TCaComponent* kept = Comp(U("灯"));
    // Paths and IDs are copied now, because Remove frees the first component and its pointer must
    // not be used after that.
    const QString freedPath = freed->GetIDPath();
    const QString movedPath = moved->GetIDPath();
    const quint32 freedID = freed->GetIDValue();
    const quint32 movedID = moved->GetIDValue();
    ASSERT_GE(FPrj.Remove(freed), 0);
    // The freed component's path now belongs to an item that is no component, so the reader has to
    // skip it.
    repath(FPrj.AddNew(std::make_unique<TTestItem>()), freedID);
    // The component makes room by moving to an ID far from those in use, and a new lamp then takes
    // over its old path.
    repath(moved, movedID + 100000);
    TCaComponent* taker = Comp(U("灯"));
    repath(taker, movedID);
    // Four paths in, three components out: the first leads to the plain item and is dropped, the
    // second to the new lamp, the third to the untouched one, the fourth to the moved one at its
    // new path.
    const QStringList paths {freedPath, movedPath, kept->GetIDPath(), moved->GetIDPath()};
    SAXReadBytes((U("<COMPSUMLIST ID=\"1\"><COMPSUMMARY ID=\"5\" NM=\"灯\" RCIPL=\"") + paths.join(QLatin1Char(',')) +
                  U("\"></COMPSUMMARY></COMPSUMLIST>"))
                     .toUtf8(),
                 FList);
    ASSERT_EQ(FList->Count(), 1);
    TCaCompSummary* s = FList->GetSummary(0);
    ASSERT_EQ(s->CompCount(), 3);
    EXPECT_EQ(s->GetComp(0), taker);
    EXPECT_EQ(s->GetComp(1), kept);
    EXPECT_EQ(s->GetComp(2), moved);
}

// Read into a running project, a summary's member lists follow it to its stored ID in the
// project's index, and nothing of the list stays in the index once it is freed.
TEST_F(SummaryFilingTest, AListReadOutsideLoadingLeavesNoIndexEntryBehind)
{
    FList->UpdateData(Comp(U("灯")), true);
    TCaCompQtyStatList* lines = FList->GetSummary(0)->GetCompQtyStatList();
    // One line is added so that the member list is not empty, and the entries below it are covered
    // by the final count as well.
    auto line = std::make_unique<TCaCompQtyStat>();
    line->SetOwner(lines);
    ASSERT_GE(lines->IOwningList::Add(std::move(line)), 0);
    const QByteArray bytes = WriteXML(FList);
    // The copy read back takes the stored IDs, so the original goes first.
    ASSERT_GE(FPrj.Remove(FList), 0);
    FList = nullptr;
    // The count is taken after the original list is gone, so it is the level the index has to
    // return to.
    const int before = FPrj.Hash().Count();
    {
        auto read = std::make_unique<TCaCompSummaryList>();
        // The owner ties the list to the project and its index, but the unique_ptr still owns it.
        // The end of the block frees the list, and with it everything read into it.
        read->SetOwner(&FPrj);
        SAXReadBytes(bytes, read.get());
        ASSERT_EQ(read->Count(), 1);
        TCaCompSummary* s = read->GetSummary(0);
        // The casts give both pointers one common type, which the braced list needs. Each member
        // list must be found under the path it has after the summary took its stored ID.
        for (TCaBaseItem* member : {static_cast<TCaBaseItem*>(s->GetCompQtyStatList()),
                                    static_cast<TCaBaseItem*>(s->GetCompSumCondList())})
            EXPECT_EQ(FPrj.Hash().ValueOf(member->GetIDPath()), member) << member->ClassName().toStdString();
        EXPECT_EQ(WriteXML(read.get()), bytes);
    }
    EXPECT_EQ(FPrj.Hash().Count(), before);
}

namespace {

// The Part's filing scan, written out with the public operations: from the last summary,
// dropping empty ones on the way when allowed; the first that accepts wins.
void FileByScan(TCaCompSummaryList& AList, TCaComponent* AComp, bool ACanRemove)
{
    // A component leaves its present summary before the search starts, and that summary goes too
    // if it is now empty and removal is allowed. A component without a summary gives null here and
    // skips the step.
    if (auto* current = Supports<TCaCompSummary>(AComp->GetCompSummaryByIDPath())) {
        current->RemoveRelatedComp(AComp);
        if (ACanRemove && current->CompCount() == 0)
            (void)AList.Remove(current);
    }
    AComp->SetCompSummaryIDPath(QString());
    // Counting down keeps the loop valid while summaries are removed: taking out number i moves
    // only those above it, which were already visited. The new summary at the end is made only
    // when none of the others accepted.
    for (int i = AList.Count() - 1; i >= 0; --i) {
        TCaCompSummary* s = AList.GetSummary(i);
        if (ACanRemove && s->CompCount() == 0) {
            (void)AList.Remove(s);
            continue;
        }
        if (s->CheckComp(AComp)) {
            s->AddRelatedComp(AComp);
            return;
        }
    }
    AList.CreateNewSummary(AComp)->AddRelatedComp(AComp);
}

// Each summary as the indices of its components.
std::vector<std::vector<int>> Shape(const TCaCompSummaryList& AList, const std::vector<TCaComponent*>& AComps)
{
    std::vector<std::vector<int>> shape;
    for (int i = 0; i < AList.Count(); ++i) {
        std::vector<int> members;
        for (int j = 0; j < AList.GetSummary(i)->CompCount(); ++j)
            members.push_back(int(std::find(AComps.begin(), AComps.end(), AList.GetSummary(i)->GetComp(j)) - AComps.begin()));
        shape.push_back(members);
    }
    return shape;
}

} // namespace

// Random steps run against two projects at once, one filing through UpdateData, the other through
// FileByScan. After each filing both lists must show the same summaries in the same order, with
// the same members in the same places.
TEST_F(SummaryFilingTest, FilingThroughTheIndexGivesWhatTheScanGives)
{
    TTestProject other;
    TCaCompSummaryList& scanned = *other.AddNew(std::make_unique<TCaCompSummaryList>());
    std::vector<TCaComponent*> mine, theirs;
    const QString names[] = {U("灯"), U("线"), U("管")};
    const QString keys[] = {U("k1"), U("k2")};
    quint32 seed = 12345;
    // A small generator with a fixed start value, so that each run takes the same steps and a
    // failing step number can be reproduced. The unsigned product may wrap, and the result comes
    // from the upper 16 bits.
    const auto next = [&seed](quint32 AMod) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % AMod;
    };
    for (int step = 0; step < 400; ++step) {
        const quint32 op = next(10);
        // Values 0 to 3 create a component on both sides, and an empty vector forces it, since the
        // pick below would otherwise divide by zero. The component filed afterwards is picked at
        // random and need not be the new one.
        if (op < 4 || mine.empty()) {
            const QString name = names[next(3)];
            const QString key = keys[next(2)];
            for (auto* list : {&mine, &theirs}) {
                TTestProject& prj = list == &mine ? FPrj : other;
                auto comp = std::make_unique<TCaComponent>();
                comp->SetName(name);
                AddResult(comp.get(), ParamCodeQuantity, U("1"), U("m"));
                comp->SetSummaryUniqueKey(key);
                list->push_back(prj.AddNew(std::move(comp)));
            }
        }
        const int at = int(next(quint32(mine.size())));
        // Taking a component out directly, without the list, can leave an empty summary standing.
        // That is the state in which later filings differ according to whether removal is allowed.
        if (op == 4) {
            // Leaves its summary behind, perhaps empty.
            for (auto [comp, list] : {std::pair{mine[size_t(at)], FList}, std::pair{theirs[size_t(at)], &scanned}})
                if (auto* s = Supports<TCaCompSummary>(comp->GetCompSummaryByIDPath()))
                    s->RemoveRelatedComp(comp);
            continue;
        }
        // A new key on a component that may already be filed forces the refiling below to judge it
        // by the new key, while its old summary still has the old one.
        if (op == 5) {
            const QString key = keys[next(2)];
            mine[size_t(at)]->SetSummaryUniqueKey(key);
            theirs[size_t(at)]->SetSummaryUniqueKey(key);
        }
        // Two out of three filings allow removal, so empty summaries sometimes stay for a while
        // and sometimes go.
        const bool canRemove = next(3) != 0;
        FList->UpdateData(mine[size_t(at)], canRemove);
        FileByScan(scanned, theirs[size_t(at)], canRemove);
        ASSERT_EQ(Shape(*FList, mine), Shape(scanned, theirs)) << "step " << step;
    }
    // Three names and two keys give six kinds of component. More than three summaries at the end
    // shows that the run did not collapse into a trivial case.
    EXPECT_GT(FList->Count(), 3);
}

// What a summary tells of its components: the first one's cable flags and direction, and a
// reserved length on any of them; plain texts for the views.
TEST_F(SummaryFilingTest, ASummaryAnswersForItsFirstComponentAndForAnyReservedLength)
{
    // With no first component to ask, the answers are false and cdNone.
    TCaCompSummary empty;
    EXPECT_FALSE(empty.GetIsCable());
    EXPECT_FALSE(empty.GetCableIsVertChannels());
    EXPECT_EQ(empty.GetCableDirect(), cdNone);
    EXPECT_FALSE(empty.GetHasResvLen());

    TCaComponent* cable = Comp(U("电缆"));
    AddParam(cable, U("电缆型号"), U("YJV"));
    AddParam(cable, U("是否竖直通道"), U("是"));
    cable->SetCompDirect(cdVertical);
    // The second cable has no direction set, yet it joins the same summary. The answer cdVertical
    // below therefore comes from the first component.
    TCaComponent* second = Comp(U("电缆"));
    AddParam(second, U("电缆型号"), U("YJV"));
    AddParam(second, U("是否竖直通道"), U("是"));
    FList->UpdateData(cable, true);
    FList->UpdateData(second, true);
    ASSERT_EQ(FList->Count(), 1);
    TCaCompSummary* summary = FList->GetSummary(0);
    ASSERT_EQ(summary->CompCount(), 2);
    EXPECT_TRUE(summary->GetIsCable());
    EXPECT_TRUE(summary->GetCableIsVertChannels());
    EXPECT_EQ(summary->GetCableDirect(), cdVertical);
    EXPECT_FALSE(summary->GetHasResvLen());
    // The parameter is added after filing and the component is not filed again, so the summary has
    // to look at its components when asked.
    AddParam(second, ParamCodeResvLen, U("1.5"), U("m"));
    (void)second->Calc();
    EXPECT_TRUE(summary->GetHasResvLen()) << "any component's reserved length counts";
    ASSERT_EQ(summary->GetRelatedCompList().size(), size_t(2));
    EXPECT_EQ(summary->GetRelatedCompList()[1], second);

    // A component that is no cable has no vertical channel, whatever its parameter says.
    TCaComponent* lamp = Comp(U("灯"));
    AddParam(lamp, U("是否竖直通道"), U("是"));
    FList->UpdateData(lamp, true);
    TCaCompSummary* lamps = FList->GetSummary(FList->Count() - 1);
    EXPECT_FALSE(lamps->GetIsCable());
    EXPECT_FALSE(lamps->GetCableIsVertChannels());

    // Plain storage, written nowhere.
    const QByteArray before = WriteXML(summary);
    summary->SetDigitizerType(U("线"));
    summary->SetDescription(U("说明"));
    summary->SetUnits(U("m"));
    summary->SetParentID(U("{P}"));
    EXPECT_EQ(summary->GetDigitizerType(), U("线"));
    EXPECT_EQ(summary->GetDescription(), U("说明"));
    EXPECT_EQ(summary->GetUnits(), U("m"));
    EXPECT_EQ(summary->GetParentID(), U("{P}"));
    // Of the four values set, only the parent ID appears in the written element. The type, the
    // description and the units change nothing in the bytes.
    EXPECT_EQ(WriteXML(summary), QByteArray(before).replace("ParentID=\"\"", "ParentID=\"{P}\""));
}

// The condition keeps its result between reads, and that result must fit the current name and the
// current members. The lamp of this test is a 管 with 长度 0.1 and 面积 2, so each name has its own
// recognisable value.
TEST_F(SummaryFilingTest, AConditionsResultFollowsItsNameAndTheSummarysRecalculation)
{
    TCaCompSumCond* cond = FiledLengthCond();
    ASSERT_NE(cond, nullptr);
    TCaCompSummary* summary = FList->GetSummary(0);
    ASSERT_EQ(cond->GetName(), U("长度"));
    EXPECT_EQ(cond->GetCalResult(), U("0.1"));
    EXPECT_EQ(cond->GetCalResult(), U("0.1")) << "read again from what was kept";

    // The state is saved while the name is 长度 and later once more while it is 面积, so that going
    // back and forth between them can stand for undo and redo.
    TCaBaseItemMemoTo asLength;
    asLength.MemenTo(cond);
    cond->SetName(U("面积"));
    EXPECT_EQ(cond->GetCalResult(), U("2"));
    TCaBaseItemMemoTo asArea;
    asArea.MemenTo(cond);
    // An undo gives the name back without SetName: the result must be the name's, not the
    // one read last.
    asLength.RestoreTo(cond);
    EXPECT_EQ(cond->GetCalResult(), U("0.1"));
    asArea.RestoreTo(cond);
    EXPECT_EQ(cond->GetCalResult(), U("2"));
    asLength.RestoreTo(cond);
    EXPECT_EQ(cond->GetCalResult(), U("0.1"));

    TCaComponent* more = NewComp(U("管"));
    AddResult(more, U("长度"), U("0.3"), U("m"));
    AddResult(more, U("面积"), U("2"), U("m2"));
    (void)more->Calc();
    summary->AddRelatedComp(more);
    ASSERT_EQ(summary->CompCount(), 2);
    // The new member counts only after this mark; the result is then 0.1 + 0.3 = 0.4. The second
    // read has to give the same from what was kept.
    summary->SetNeedReCalc(true);
    EXPECT_EQ(cond->GetCalResult(), U("0.4"));
    EXPECT_EQ(cond->GetCalResult(), U("0.4"));
    cond->SetName(U("体积"));
    EXPECT_EQ(cond->GetCalResult(), U("0")) << "a code the component lacks";
}

// What a report takes without copies is what the getters answer, and only while it is kept.
TEST_F(SummaryFilingTest, AConditionsKeptTextsAreWhatItsGettersAnswer)
{
    TCaCompSumCond* cond = FiledLengthCond();
    ASSERT_NE(cond, nullptr);
    EXPECT_EQ(cond->NameText(), cond->GetName());
    EXPECT_EQ(cond->UnitsText(), cond->GetUnits());
    EXPECT_EQ(cond->KeptCalResult(), nullptr) << "nothing asked yet";
    EXPECT_EQ(cond->KeptQtyExpr(), nullptr);

    const QString result = cond->GetCalResult();
    ASSERT_NE(cond->KeptCalResult(), nullptr);
    EXPECT_EQ(*cond->KeptCalResult(), result);
    EXPECT_FALSE(cond->KeptCalResultIsZero());
    EXPECT_EQ(cond->KeptQtyExpr(), nullptr) << "the expression is only kept once asked";
    const QString expr = cond->GetQtyExpr();
    ASSERT_NE(cond->KeptQtyExpr(), nullptr);
    EXPECT_EQ(*cond->KeptQtyExpr(), expr);

    TCaBaseItemMemoTo asLength;
    asLength.MemenTo(cond);
    cond->SetName(U("面积"));
    EXPECT_EQ(cond->KeptCalResult(), nullptr) << "a rename drops both";
    EXPECT_EQ(cond->KeptQtyExpr(), nullptr);
    EXPECT_EQ(cond->GetCalResult(), U("2"));
    // An undo gives the name back without SetName: the answer kept for the other name is not
    // taken, and the one for this name is kept once read.
    asLength.RestoreTo(cond);
    // The stored result still belongs to 面积, so it is not offered for 长度. The getter has to run
    // once before a pointer is available again.
    EXPECT_EQ(cond->KeptCalResult(), nullptr);
    EXPECT_EQ(cond->GetCalResult(), U("0.1"));
    ASSERT_NE(cond->KeptCalResult(), nullptr);
    EXPECT_EQ(*cond->KeptCalResult(), U("0.1"));

    cond->SetName(U("体积"));
    EXPECT_EQ(cond->GetCalResult(), U("0")) << "a code the component lacks";
    ASSERT_NE(cond->KeptCalResult(), nullptr);
    EXPECT_TRUE(cond->KeptCalResultIsZero());
    (void)cond->GetQtyExpr();
    // Clearing drops both texts. With nothing kept, the zero question answers false, so false can
    // also mean that no result is there.
    cond->NotifyClearCalcResultTable();
    EXPECT_EQ(cond->KeptCalResult(), nullptr);
    EXPECT_EQ(cond->KeptQtyExpr(), nullptr);
    EXPECT_FALSE(cond->KeptCalResultIsZero());
    cond->SetName(U("长度"));
    EXPECT_EQ(cond->GetCalResult(), U("0.1"));
    EXPECT_FALSE(cond->KeptCalResultIsZero()) << "a result starting with 0 is not the text 0";
}

// The display name is the special name where that differs from the summary's name, and otherwise
// the name itself. Both forms, the getter and the text without a copy, must agree in each case.
TEST_F(SummaryFilingTest, TheDisplayNameTextIsTheDisplayName)
{
    ASSERT_NE(FiledLengthCond(), nullptr);
    TCaCompSummary* summary = FList->GetSummary(0);
    EXPECT_EQ(summary->ValveInfoText(), summary->GetValveInfo());
    EXPECT_EQ(summary->DisplayNameText(), summary->GetDisplayName());
    EXPECT_EQ(summary->DisplayNameText(), summary->GetName()) << "a special name equal to the name";
    summary->SetName(U("别名"));
    EXPECT_EQ(summary->DisplayNameText(), summary->GetDisplayName());
    EXPECT_EQ(summary->DisplayNameText(), summary->GetValveInfo()) << "a special name that differs";
    // Building the string from its characters and length makes a copy with its own buffer. The two
    // texts are equal but share no data, so a comparison by address alone would take them for
    // different names.
    summary->SetName(QString(summary->GetValveInfo().constData(), summary->GetValveInfo().size()));
    EXPECT_EQ(summary->DisplayNameText(), summary->GetName()) << "the same text in other data";
}
