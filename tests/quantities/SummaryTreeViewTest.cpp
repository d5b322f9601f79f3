// The summary trees of a real project: floors of the project's floor list, components of
// component sets filed into the project's summaries, bill and quota items bound to them by
// quantity lines, and the views that group them for the printed summaries.
#include "BusiModel/expressions/unCaPrecisionList.h"
#include "BusiModel/expressions/unCaRule.h"
#include "BusiModel/expressions/unRule.h"
#include "BusiModel/foundation/ui/unFoundationUi.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusyProgressRecorder.h"
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include "SummaryTreeTestSupport.h"

using namespace summarytreetest;

namespace {

using SummaryTreeViewTest = SummaryTreeTest;

} // namespace

// Two components of 2 and 3 share one summary, and that summary is bound to two bills with two
// quotas each. A bill row therefore shows the summary's quantity, 2 + 3 = 5. Adding that 5 once
// per component would give 10.
TEST_F(SummaryTreeViewTest, BillAndQuotaViewGivesBillNodesInCodeOrderWithTheirQuotasAndBillQuantitiesCountedOnce)
{
    TCaComponentSet* set = AddSet(U("电线管"));
    TCaComponent* first = Comp(set, U("2"));
    TCaComponent* second = Comp(set, U("3"));
    TCaCompSummary* summary = SummaryOf(first);
    ASSERT_NE(summary, nullptr);
    ASSERT_EQ(SummaryOf(second), summary);
    // The bill with the higher code is bound first on purpose. If the rows came out in order of
    // arrival, code2 would lead; the ASSERT_LT below makes sure the two display codes really
    // differ in that direction.
    const QString code2 = Bind(summary, U("030411002"), {U("暗配"), U("明配")})->GetDispCode();
    const QString code1 = Bind(summary, U("030411001"), {U("暗配"), U("明配")})->GetDispCode();
    ASSERT_LT(code1, code2);

    auto view = Bound<TCaSummaryTreeView>(0);
    // Six rows: two bills, each followed by its own two quotas. The leading blank is the depth in
    // the tree, and the figure after the bar is the total quantity.
    EXPECT_EQ(Rows(*view), QStringList({code1 + U("|5"), U(" 1-1|5"), U(" 1-2|5"), code2 + U("|5"), U(" 2-1|5"),
                                        U(" 2-2|5")}))
        << "bill codes in code order; the second component adds nothing to the bill quantity";
    TCaSummaryViewItem* bill = Row(*view, 0);
    EXPECT_EQ(bill->GetCode(), U("清单"));
    EXPECT_EQ(bill->GetStatCode(), code1);
    EXPECT_EQ(bill->GetUnits(), U("m"));
    EXPECT_EQ(bill->GetLQName(), U("配管030411001"));
    EXPECT_TRUE(bill->GetCalcCorrect());
    TCaSummaryViewItem* quota = Row(*view, 2);
    EXPECT_EQ(quota->GetCode(), U("定额"));
    EXPECT_EQ(quota->GetLQName(), U("明配"));
    EXPECT_EQ(quota->GetStatCode(), U("1-2"));
    EXPECT_EQ(view->GetCurCode(), QString());
    // The quantity is counted once per summary, but the calculation text still gathers a part from
    // each component. The text opens with two blanks and is joined with the full-width plus sign,
    // so a comparison with an ASCII plus would fail.
    EXPECT_EQ(bill->GetCalcExpr(), U("  [水平:2]＋[水平:3]")) << "each component's calculation joins the bill's";
    EXPECT_EQ(quota->GetCalcExpr(), U("  [水平:2]＋[水平:3]"));
    EXPECT_EQ(bill->GetUnitCoef(), 1.0);

    // A third component of the summary: the bill still counts the summary's quantity once.
    Comp(set, U("4"));
    (void)summary->UpdateQtyStat();
    // The summary's statistics are refreshed first and the view is bound second, because the view
    // shows the stored quantity: 2 + 3 + 4 = 9. The row is then fetched again instead of reusing
    // the earlier bill pointer, since a bind builds the tree anew.
    ASSERT_EQ(view->DataViewBind(), 0);
    EXPECT_EQ(Row(*view, 0)->GetTotalQty(), U("9"));
}

// Components arrive in an order that differs from the floor list, with one of them on no floor and
// one summing to 0. The expected rows can thus come about only by sorting on the project's floors,
// merging per summary and floor, and leaving out the zero summary.
TEST_F(SummaryTreeViewTest, FloorViewOrdersFloorsAsTheProjectAndMergesASummarysComponentsPerFloor)
{
    TCaBluePrint* one = AddFloor(U("1"));
    TCaBluePrint* two = AddFloor(U("2"));
    TCaBluePrint* three = AddFloor(U("3"));
    TCaComponentSet* pipe = AddSet(U("电线管"));
    TCaComponentSet* cable = AddSet(U("电缆"));
    TCaComponentSet* none = AddSet(U("桥架"));
    // The first components go to the last floor, so an order of arrival would put floor 3 at the
    // top.
    Comp(pipe, U("0.1"), three);
    Comp(pipe, U("0.2"), three);
    Comp(cable, U("4"), one);
    Comp(pipe, U("1.5"));
    Comp(cable, U("2"), two);
    Comp(none, U("0"), two);
    // The code is shared state outside the view. It is emptied here so that the value checked
    // after the bind must have been put there by the bind itself.
    ReportSumCode.clear();

    auto view = Bound<TCaSummaryTreeViewFloor>(3);
    EXPECT_EQ(ReportSumCode, U("工程量")) << "set by the first record";
    EXPECT_EQ(view->GetCurCode(), U("工程量"));
    EXPECT_EQ(Rows(*view), QStringList({U("1|"), U(" 电缆|4"), U("2|"), U(" 电缆|2"), U("3|"), U(" 电线管|0.3"),
                                        U("其它层|"), U(" 电线管|1.5")}))
        << "floors in list order, the floorless after them; 0.1 and 0.2 merged; the summary summing to 0 gives nothing";
    TCaSummaryViewItem* merged = Row(*view, 5);
    // The total is compared as an exact double: 0.1 + 0.2 is not the double 0.3, yet the row's
    // text reads 0.3. Rounding belongs to the text, and the stored number must keep the plain sum.
    EXPECT_EQ(merged->GetTotalQtyValue(), 0.1 + 0.2);
    EXPECT_EQ(merged->GetCalcExpr().left(2), U("  "));
    EXPECT_TRUE(merged->GetCalcCorrect());
    // The index is the floor's zero-based place in the project's floor list, so floor 3 gives 2.
    // The node for components without a floor stands for no entry of that list and gives -1.
    EXPECT_EQ(Row(*view, 4)->GetFloorIndex(), 2);
    EXPECT_EQ(Row(*view, 6)->GetFloorIndex(), -1);
    EXPECT_EQ(Row(*view, 6)->GetUnits(), QString()) << "a floor node has no record";

    // Sno: the first child of the second top node.
    EXPECT_EQ(view->GetTreeData()->GetSno(), U("0"));
    // Numbers count from 1 within the parent and are joined with a point. Row 2 is the second top
    // node and gets 2; its first child gets 2.1. The root itself answers 0.
    EXPECT_EQ(Row(*view, 2)->GetSno(), U("2"));
    EXPECT_EQ(Row(*view, 3)->GetSno(), U("2.1"));
    QVariant value;
    // GetProp answers 0 when it knows the name and puts the value in the second argument. The
    // names are plain strings, so renaming a column would not be caught by the compiler, only by
    // checks like these.
    ASSERT_EQ(Row(*view, 3)->GetProp(U("Sno"), value), 0) << "grids read the columns by name";
    EXPECT_EQ(value.toString(), U("2.1"));
    ASSERT_EQ(Row(*view, 5)->GetProp(U("TotalQty"), value), 0);
    EXPECT_EQ(value.toString(), U("0.3"));
    ASSERT_EQ(Row(*view, 5)->GetProp(U("CalcCorrect"), value), 0);
    EXPECT_TRUE(value.toBool());
    EXPECT_EQ(view->GetDataViewName(), U("TCaSummaryTreeViewFloor"));
    EXPECT_EQ(Row(*view, 3)->ClassName(), U("TCaSummaryViewItem"));
    EXPECT_NE(Supports<ICaCalcCorrect>(Row(*view, 3)), nullptr);
}

// For a component set of fittings the leaf's calculation is its total, 2 + 3 = 5, written after
// the two usual blanks. The pipe test above shows the other form, where each component adds a
// bracketed part.
TEST_F(SummaryTreeViewTest, AFloorLeafOfAFittingQuotaShowsItsOwnTotalAsCalculation)
{
    TCaBluePrint* one = AddFloor(U("1"));
    TCaComponentSet* elbow = AddSet(U("弯头"));
    TCaComponent* first = Comp(elbow, U("2"), one);
    Comp(elbow, U("3"), one);
    const QString code = Bind(SummaryOf(first), U("031001001"), {U("弯头"), U("三通")})->GetDispCode();
    ReportSumCode = U("工程量");

    auto view = Bound<TCaSummaryTreeViewFloor>(3);
    // One floor row and one leaf: both components belong to the same summary and floor, so they
    // share a leaf although the bill has two quotas.
    ASSERT_EQ(view->Count(), 2);
    TCaSummaryViewItem* leaf = Row(*view, 1);
    EXPECT_EQ(leaf->GetQuotaName(), U("弯头")) << "the first quota of the first bill";
    EXPECT_EQ(leaf->GetListCode(), code);
    EXPECT_EQ(leaf->GetLQName(), U("弯头"));
    EXPECT_EQ(leaf->GetCalcExpr(), U("  5"));
    EXPECT_EQ(leaf->GetTotalQty(), U("5"));
    EXPECT_EQ(leaf->GetUnitCoef(), 1.0);
    // In the floor view the bill's code is found through GetListCode; the statistics code, which
    // the bill and quota view fills, stays empty here.
    EXPECT_EQ(leaf->GetStatCode(), QString());
}

// The expand state lives in a list outside the view. The test follows it through repeated binds of
// one view, into a second view on the same list, and into a third view on another list.
TEST_F(SummaryTreeViewTest, ACollapsedNodeStaysCollapsedThroughBindsAndInANewViewOnTheSameStates)
{
    TCaBluePrint* one = AddFloor(U("1"));
    TCaBluePrint* two = AddFloor(U("2"));
    TCaComponentSet* pipe = AddSet(U("电线管"));
    Comp(pipe, U("1"), one);
    Comp(pipe, U("2"), two);
    ReportSumCode = U("工程量");

    auto view = Bound<TCaSummaryTreeViewFloor>(3);
    ASSERT_EQ(view->Count(), 4);
    // Collapsing changes the node's state but not the flat list of rows, which is built during a
    // bind. Until then the count stays 4; afterwards the leaf below floor 1 is gone and 3 rows
    // remain.
    Row(*view, 0)->Collapse(false);
    EXPECT_EQ(view->Count(), 4) << "the rows follow at the next bind";
    ASSERT_EQ(view->DataViewBind(), 0);
    EXPECT_EQ(Rows(*view), QStringList({U("1|"), U("2|"), U(" 电线管|2")}));
    // A second bind with nothing changed shows that the closed state is kept and not used up by
    // the first one.
    ASSERT_EQ(view->DataViewBind(), 0);
    EXPECT_EQ(view->Count(), 3);

    // Nothing passes from the first view to this one directly, so the closed floor can be known to
    // it only through the shared expand states.
    auto other = Bound<TCaSummaryTreeViewFloor>(3);
    EXPECT_EQ(Rows(*other), QStringList({U("1|"), U("2|"), U(" 电线管|2")}));
    // Built by hand to pair expand list 0 with the sort keys of list 3. Data and keys are the same
    // as before, so a different number of rows can come only from the expand states.
    auto elsewhere = std::make_unique<TCaSummaryTreeViewFloor>();
    elsewhere->InitExpandList(SummaryExpandLists[0].get());
    elsewhere->InitSortTypeList(SummarySortKeyLists[3].get());
    elsewhere->SetDataObject(Summaries());
    ASSERT_EQ(elsewhere->DataViewBind(), 0);
    EXPECT_EQ(elsewhere->Count(), 4) << "another expand-state list knows nothing of it";

    // Expanding the view works like collapsing a node: the hidden leaf comes back at the next
    // bind, not at once.
    view->Expand(true);
    ASSERT_EQ(view->DataViewBind(), 0);
    EXPECT_EQ(view->Count(), 4);
}

// Two summaries of different specialities lie on one floor. While a report speciality is set, only
// the matching one gives a leaf; an empty speciality means no filter, so both appear after the
// clear and a new bind.
TEST_F(SummaryTreeViewTest, ReportSpecialityLeavesOutSummariesOfOtherSpecialities)
{
    TCaBluePrint* one = AddFloor(U("1"));
    Comp(AddSet(U("电线管"), U("电气")), U("1"), one);
    Comp(AddSet(U("给水管"), U("给排水")), U("2"), one);
    ReportSumCode = U("工程量");
    ReportSpec = U("给排水");
    auto view = Bound<TCaSummaryTreeViewFloor>(3);
    EXPECT_EQ(Rows(*view), QStringList({U("1|"), U(" 给水管|2")}));
    ReportSpec.clear();
    ASSERT_EQ(view->DataViewBind(), 0);
    EXPECT_EQ(Rows(*view), QStringList({U("1|"), U(" 电线管|1"), U(" 给水管|2")}));

    // The flag starts as true, so a false result proves that the filter wrote it. The report
    // speciality is empty by now, which means the refusal comes from the lack of components and
    // not from a mismatch.
    bool take = true;
    TCaCompSummary empty;
    TCaSummaryTreeView::FilterSummaryBySpec(&empty, take);
    EXPECT_FALSE(take) << "a summary without components";
}

// A bind checks its two lists before it touches the rows or the tree, so a failed bind leaves the
// last result in place. A data object of another kind is no failure: the bind answers 0 and
// empties the view.
TEST_F(SummaryTreeViewTest, BindingWithoutListsRaisesBeforeAnythingIsClearedAndAnotherDataObjectEmptiesTheTree)
{
    TCaBluePrint* one = AddFloor(U("1"));
    Comp(AddSet(U("电线管")), U("1"), one);
    ReportSumCode = U("工程量");
    auto view = Bound<TCaSummaryTreeViewFloor>(3);
    ASSERT_EQ(view->Count(), 2);

    // The list exists but holds no keys. The bind treats it like a missing one and raises the same
    // message that speaks of nil.
    const QStringList noKeys;
    view->InitSortTypeList(&noKeys);
    try {
        (void)view->DataViewBind();
        FAIL() << "bound without keys";
    } catch (const ECaException& e) {
        EXPECT_EQ(e.Message(), U("FSortTypeList为nil，请先InitSortTypeList"));
    }
    // Rows and tree are checked separately because they are separate stores; clearing either one
    // before the check of the keys would show up here.
    EXPECT_EQ(view->Count(), 2);
    EXPECT_EQ(view->GetTreeData()->Count(), 1);

    // This view has keys but no expand states, so it passes the first check and stops at the
    // second. One row is added by hand beforehand: without it an unwanted clear could not be
    // noticed.
    TCaSummaryTreeViewFloor fresh;
    fresh.InitSortTypeList(SummarySortKeyLists[3].get());
    fresh.SetDataObject(Summaries());
    (void)fresh.Add(-1, view->GetItem(0));
    try {
        (void)fresh.DataViewBind();
        FAIL() << "bound without expand states";
    } catch (const ECaException& e) {
        EXPECT_EQ(e.Message(), U("FExpandItemList为nil，请先InitExpandList"));
    }
    EXPECT_EQ(fresh.Count(), 1);

    // The real keys are put back first, or the bind below would raise again instead of reaching
    // the data object.
    view->InitSortTypeList(SummarySortKeyLists[3].get());
    // The shared code is changed so that it differs from what the view remembers. As the component
    // list holds no summaries, the view must keep the old code instead of picking up this one.
    ReportSumCode = U("长度");
    view->SetDataObject(FPrj->GetCaComponentList());
    EXPECT_EQ(view->DataViewBind(), 0);
    EXPECT_EQ(view->Count(), 0);
    EXPECT_EQ(view->GetTreeData()->Count(), 0);
    EXPECT_EQ(view->GetCurCode(), U("工程量")) << "kept from the last bind of summaries";
}

// The behaviour is tried first on a single record, where the running text can be watched, and then
// through a whole bind, where the faulty component must not stop the others from being placed.
TEST_F(SummaryTreeViewTest, APointComponentWhoseTotalIsNoNumberLeavesTheCountAsItIs)
{
    TCaBluePrint* one = AddFloor(U("1"));
    TCaComponentSet* lamp = AddSet(U("灯"));
    TCaComponent* good = Comp(lamp, U("2"), one);
    // The expression breaks off after the plus sign, so it cannot be worked out and the
    // component's total becomes the error text instead of a number. The assertions below confirm
    // this before anything relies on it.
    TCaComponent* bad = Comp(lamp, U("1/0+"), one);
    for (TCaComponent* comp : {good, bad})
        comp->SetDigitizerType(tdtPoint);
    ASSERT_TRUE(IsHorizontalPointComp(bad));
    ASSERT_EQ(bad->GetTotalCalcResult(ParamCodeQuantity), U("错误"));

    // Point components are counted, so the record adds numbers instead of joining texts. From 3
    // the faulty component adds 0 and leaves 3, then the good one adds its 2 and gives 5.
    TCaCompViewItemFloor record;
    ReportSumCode = U("工程量");
    record.FCalcExpr = U("3");
    record.CombineExpr(bad);
    EXPECT_EQ(record.FCalcExpr, U("3")) << "no number counts as 0";
    record.CombineExpr(good);
    EXPECT_EQ(record.FCalcExpr, U("5"));
    // The running text is set by hand to a number with a decimal point. Combining then clears the
    // flag that marks the text as a plain number.
    record.FCalcExpr = U("2.5");
    record.CombineExpr(good);
    EXPECT_FALSE(record.FCalcExprIsNum) << "a point ends the plain count";

    auto view = Bound<TCaSummaryTreeViewFloor>(3);
    // One floor and one leaf. The leaf holds both components, and its total of 2 is that of the
    // good one alone.
    ASSERT_EQ(view->Count(), 2) << "the bind goes on";
    EXPECT_EQ(Row(*view, 1)->GetTotalQty(), U("2"));
}

// A button plays the part of another window. A click is queued so that it arrives in the middle of
// a bind, and it must be swallowed because the progress window has disabled the button, not
// because events were held back.
TEST_F(SummaryTreeViewTest, PendingEventsRunDuringABindOnlyWhileTheProgressWindowBlocksTheOtherWindows)
{
    TCaBluePrint* one = AddFloor(U("1"));
    TCaComponentSet* pipe = AddSet(U("电线管"));
    for (int i = 0; i < 3; ++i)
        Comp(pipe, U("1"), one);
    ReportSumCode = U("工程量");

    QPushButton button(U("删除"));
    button.resize(120, 40);
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
    // The events are posted, not sent, so they wait until someone processes events. Press and
    // release at the same point inside the 120 by 40 button make one click; the release names no
    // held buttons, since the left one is up by then.
    const auto click = [&button] {
        const QPointF at(20, 20);
        QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonPress, at, button.mapToGlobal(at),
                                                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonRelease, at, button.mapToGlobal(at),
                                                             Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    };
    // A trial click while nothing is bound. It proves that the posted events do reach the button,
    // so a count that stays at 1 later means that the click was blocked.
    click();
    QCoreApplication::processEvents();
    ASSERT_EQ(clicks, 1) << "a click outside a bind is a click";

    InstallFoundationUi();
    // The guard takes the installed interface away on every way out, including the early return of
    // a failed ASSERT, so that it does not leak into the next test.
    auto restore = qScopeGuard([] { RemoveFoundationUi(); });
    bool ranDuringBind = false;
    // Starts as true, so the test cannot pass unless the timer's function ran and really found the
    // button disabled.
    bool enabledDuringBind = true;
    // A timer of zero length fires as soon as events are processed. The call after the bind would
    // run it too, but by then the button is enabled again; the disabled state it records is what
    // places it inside the bind.
    QTimer::singleShot(0, [&] {
        ranDuringBind = true;
        enabledDuringBind = button.isEnabled();
        click();
    });
    auto view = Bound<TCaSummaryTreeViewFloor>(3);
    // Handles whatever is still queued before the counts are read, so a click that was merely
    // delayed would be counted now.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ranDuringBind) << "pending events run during the bind";
    EXPECT_FALSE(enabledDuringBind) << "while the progress window blocks the other windows";
    EXPECT_EQ(clicks, 1) << "the click during the bind does nothing";
    EXPECT_TRUE(button.isEnabled()) << "the windows are enabled again";
    EXPECT_EQ(view->Count(), 2);
}

TEST_F(SummaryTreeViewTest, ABindHidesTheProgressWindowOnlyWhenItShowedIt)
{
    TCaBluePrint* one = AddFloor(U("1"));
    Comp(AddSet(U("电线管")), U("1"), one);
    ReportSumCode = U("工程量");
    QPushButton button(U("删除"));
    button.show();
    // Clears the message dialog hook however the test ends, so a later test does not meet a hook
    // left over from this one.
    auto restore = qScopeGuard([] { SetMessageDlgHook({}); });
    // The view is created inside the function that is handed over, so the whole bind takes place
    // while the helper is watching the progress window.
    ExpectTheWindowLeftToWhoShowedIt(button, [this] { EXPECT_EQ(Bound<TCaSummaryTreeViewFloor>(3)->Count(), 2); });
}

// Every component gets a set with a name of its own, because components of one set would fall into
// one summary and give fewer steps. The assertion makes sure that there are as many summaries as
// the helper is told to expect.
TEST_F(SummaryTreeViewTest, TheProgressWindowIsSteppedAtMostOncePerIntervalAndEveryStepArrives)
{
    TCaBluePrint* one = AddFloor(U("1"));
    constexpr int kinds = 40;
    for (int i = 0; i < kinds; ++i)
        Comp(AddSet(U("电线管%1").arg(i)), U("1"), one);
    ASSERT_EQ(Summaries()->Count(), kinds);
    ReportSumCode = U("工程量");
    ExpectEveryStepShownAtMostOncePerInterval(kinds, [this] {
        EXPECT_EQ(Bound<TCaSummaryTreeViewFloor>(3)->Count(), 1 + kinds) << "a floor and a leaf per summary";
    });
}

// Two summaries share one bill: the first has a quantity of 2, the second 3 + 4 = 7. The bill
// shows 9 in both views. The views differ in the second quota, which stays at 2 in the base view
// and reaches 9 in the view per summary.
TEST_F(SummaryTreeViewTest, PerSummaryViewAddsTheQuotaQuantitiesOfSummariesSharingAQuota)
{
    TCaComponent* pipe = Comp(AddSet(U("电线管")), U("2"));
    TCaComponentSet* steel = AddSet(U("钢管"));
    TCaComponent* more = Comp(steel, U("3"));
    Comp(steel, U("4"));
    TCaListing* bill = Bind(SummaryOf(pipe), U("030411001"), {U("暗配"), U("明配")});
    BindAgain(SummaryOf(more), bill);
    ASSERT_NE(SummaryOf(pipe), SummaryOf(more));
    const QString code = bill->GetDispCode();

    auto base = Bound<TCaSummaryTreeView>(0);
    EXPECT_EQ(Rows(*base), QStringList({code + U("|9"), U(" 1-1|9"), U(" 1-2|2")}))
        << "two summaries' quantities add up once each, however many components they have; "
           "a second quota keeps its first summary's";
    auto perSummary = Bound<TCaSummaryTreeViewQ>(0);
    EXPECT_EQ(Rows(*perSummary), QStringList({code + U("|9"), U(" 1-1|9"), U(" 1-2|9")}))
        << "quota quantities add up; the one the bill took is not added again";
    // Two summaries times two quotas give four records. The three components of the test play no
    // part in the number.
    EXPECT_EQ(perSummary->GetSourceData().size(), 4u) << "one record per summary and quota";
    // The records come in the order of the summaries, so the first belongs to the pipe and the
    // last to the steel summary. A record points to a component, but its name stays empty as no
    // component data is copied into it.
    const TCaCompViewItem* record = perSummary->GetSourceData().front().get();
    EXPECT_EQ(record->GetDataObject(), pipe) << "the summary's first component";
    EXPECT_EQ(record->FCompSumIDPath, SummaryOf(pipe)->GetIDPath());
    EXPECT_EQ(record->FName, QString()) << "no component data";
    EXPECT_EQ(perSummary->GetSourceData().back()->FCalcExpr, U("4＋3")) << "the last component's result first";
    EXPECT_EQ(perSummary->GetDataViewName(), U("TCaSummaryTreeViewQ"));
}

// The same nodes go into two parents, one sorting on insertion and one when it is next read. Both
// must end in the same order, so the cheaper late sorting can replace the other without changing
// what is shown.
TEST_F(SummaryTreeViewTest, NodesTakeTheirSortedPlacesWhetherPlacedAtOnceOrWhenNextRead)
{
    // Nodes with the floor code are sorted by the project's floor list, so the floors must exist
    // before the second case runs.
    for (const char* code : {"1", "2", "3"})
        AddFloor(U(code));
    struct TCase {
        const char* Code;
        std::vector<const char*> Arrivals;
        QStringList Expected;
    };
    // Plain names sort by code unit, so capital B comes before a. Floor names follow the floor
    // list, and names that are no floor come after them in order of arrival: the third case line
    // keeps 其他层 ahead of x although x has the lower code unit.
    const std::vector<TCase> cases{
        {"构件名称", {"b", "a", "b2", "B", "a", "c"}, {U("B"), U("a"), U("a"), U("b"), U("b2"), U("c")}},
        {"楼层", {"3", "其他层", "1", "x", "2", "1", "3"}, {U("1"), U("1"), U("2"), U("3"), U("3"), U("其他层"), U("x")}},
        // Names sharing their first units, shorter and longer than four, and units beyond the
        // basic plane (code-unit order puts a surrogate before a full-width sign).
        {"构件名称",
         {"构件10", "构件2", "构件", "构件1", "", "构件100", "abcde", "abcd", "abc", "abcdf", "构件1", "ab", "b",
          "😀x", "！a", "abcde"},
         {U(""), U("ab"), U("abc"), U("abcd"), U("abcde"), U("abcde"), U("abcdf"), U("b"), U("构件"), U("构件1"),
          U("构件1"), U("构件10"), U("构件100"), U("构件2"), U("😀x"), U("！a")}},
    };
    for (const TCase& c : cases) {
        TCaSummaryViewItem atOnce;
        TCaSummaryViewItem later;
        QList<TCaSummaryViewItem*> lateNodes;
        int tag = 0;
        for (const char* name : c.Arrivals) {
            auto make = [&] {
                auto node = std::make_unique<TCaSummaryViewItem>();
                node->SetName(U(name));
                node->SetCode(U(c.Code));
                // The tag is the node's arrival number. Names alone could not tell two equal ones
                // apart; the tags show whether a sort swapped them.
                node->SetTag(tag);
                return node;
            };
            auto node = make();
            // Add works on the raw pointer and answers the place it found. The release on the next
            // line then gives up ownership to the parent; without it the node would be destroyed
            // twice.
            const int at = atOnce.Add(node.get());
            TCaSummaryViewItem* raw = node.release();
            EXPECT_EQ(atOnce.GetNode(at), raw) << "Add answers the node's place";
            auto lateNode = make();
            // The address is noted before the node is moved away, because the unique_ptr is empty
            // afterwards.
            lateNodes << lateNode.get();
            later.AddSorted(std::move(lateNode));
            ++tag;
        }
        QStringList names;
        QList<qint32> tagsAtOnce;
        QList<qint32> tagsLater;
        for (int i = 0; i < atOnce.Count(); ++i) {
            names << atOnce.GetNode(i)->GetName();
            tagsAtOnce << atOnce.GetNode(i)->GetTag();
            // This read is the first one after the late insertions, so it is here that the second
            // parent has to put its waiting nodes in order.
            tagsLater << later.GetNode(i)->GetTag();
        }
        EXPECT_EQ(names, c.Expected) << c.Code;
        EXPECT_EQ(tagsLater, tagsAtOnce) << c.Code << ": equal names keep their order of arrival";
        // In the first case the name a arrives twice, with tags 1 and 4, so a search that stopped
        // at the later twin would fail.
        EXPECT_EQ(later.GetItemByName(U(c.Arrivals[1]))->GetTag(), 1) << "the first of a name";
        EXPECT_EQ(lateNodes.back()->GetSno(), JoinSno(QString(), later.IndexOf(lateNodes.back())));
    }
    TCaSummaryViewItem root;
    auto floor = std::make_unique<TCaSummaryViewItem>();
    floor->SetCode(U("楼层"));
    floor->SetName(U("2"));
    TCaSummaryViewItem* raw = floor.get();
    root.AddSorted(std::move(floor));
    // The node is asked before its parent has been read, and must still answer correctly. Its
    // floor index 1 comes from the project's list, where floor 2 is second, while its number 1 is
    // its place in this tree.
    EXPECT_EQ(raw->GetFloorIndex(), 1);
    EXPECT_EQ(raw->GetSno(), U("1"));
    // Reading past the last child gives null and not an error; the root has one child, at place 0.
    EXPECT_EQ(root.GetItem(1), nullptr);
}

// A node's list of components (or records) holds each once, in order of arrival, whether it
// holds one, a few or many, and whether the caller knew an object to be new.
TEST_F(SummaryTreeViewTest, ANodesComponentListHoldsEachOnceInOrderOfArrival)
{
    // The objects stay owned by this vector. A node's list refers to them without owning them, so
    // it must not delete what it holds.
    std::vector<std::unique_ptr<TObject>> objects;
    for (int i = 0; i < 40; ++i)
        objects.push_back(std::make_unique<TCaCompViewItem>());
    const auto obj = [&](int i) { return objects[size_t(i)].get(); };
    struct TCase {
        const char* Name;
        // The offset of 1 lets object 0 be added as new as well, since 0 has no negative form: -1
        // stands for object 0 and -7 for object 6. Entries marked as new are used just where the
        // object is not yet in the list, which is what that call relies on.
        std::vector<int> Adds;      // index of the object; negative: -1 - index, added as new
        std::vector<int> Expected;
    };
    std::vector<TCase> cases{
        {"none", {}, {}},
        {"one, twice", {0, 0}, {0}},
        {"one as new", {-1}, {0}},
        {"a few with repeats", {3, 1, 3, 2, 1, 3}, {3, 1, 2}},
        {"new after one", {5, -1 - 6, 5, 6}, {5, 6}},
    };
    TCase many{"many", {}, {}};
    // Even objects go in by the checking call, odd ones as known to be new. Then 39, 36 and so on
    // down to 0 are offered once more; these 14 repeats must change neither the number nor the
    // order.
    for (int i = 0; i < 40; ++i) {
        many.Adds.push_back(i % 2 ? -1 - i : i);
        many.Expected.push_back(i);
    }
    for (int i = 39; i >= 0; i -= 3)
        many.Adds.push_back(i);
    cases.push_back(many);
    for (const TCase& c : cases) {
        // Each case runs twice, reading the list after every addition or just at the end. A read
        // in between must not disturb how later repeats are recognised.
        for (bool readBetween : {false, true}) {
            TCaSummaryViewItem node;
            for (int add : c.Adds) {
                if (add < 0)
                    node.AddNewToCompViewList(obj(-1 - add));
                else
                    node.AddToCompViewList(obj(add));
                if (readBetween)
                    (void)node.CompViewItemList();
            }
            // A null object is passed over and leaves no entry in the list.
            node.AddToCompViewList(nullptr);
            QList<TObject*> expected;
            for (int i : c.Expected)
                expected << obj(i);
            EXPECT_EQ(node.CompViewItemList(), expected) << c.Name << (readBetween ? ", read between" : "");
            EXPECT_EQ(node.CompViewItemList(), expected) << c.Name << ": read again";
        }
    }
}

// A caller can hand over records that the view places instead of its own. The view still makes its
// own on each bind, which lets it fall back on them when the given list is empty.
TEST_F(SummaryTreeViewTest, RecordsGivenByTheCallerTakeThePlaceOfTheViewsOwn)
{
    TCaBluePrint* one = AddFloor(U("1"));
    TCaBluePrint* two = AddFloor(U("2"));
    TCaComponentSet* pipe = AddSet(U("电线管"));
    Comp(pipe, U("1"), one);
    Comp(pipe, U("2"), two);
    ReportSumCode = U("工程量");
    auto source = Bound<TCaSummaryTreeViewFloor>(3);
    ASSERT_EQ(source->GetSourceData().size(), 2u);

    // The list borrows the record of floor 2 from the source view, which goes on owning it. The
    // source must therefore stay alive and must not be bound again while this list is in use.
    QList<TCaCompViewItem*> given{source->GetSourceData().back().get()};
    TCaSummaryTreeViewFloor view;
    view.InitExpandList(SummaryExpandLists[3].get());
    view.InitSortTypeList(SummarySortKeyLists[3].get());
    view.SetDataObject(Summaries());
    view.SetCompViewItemList(&given);
    ASSERT_EQ(view.DataViewBind(), 0);
    EXPECT_EQ(Rows(view), QStringList({U("2|"), U(" 电线管|2")}));
    EXPECT_EQ(view.GetSourceData().size(), 2u) << "its own records are made all the same";
    // The list is emptied without being set again, and the next bind notices it: the view holds
    // the list's address and looks into it at every bind.
    given.clear();
    ASSERT_EQ(view.DataViewBind(), 0);
    EXPECT_EQ(view.Count(), 4) << "an empty list gives way to the view's own records";
}

namespace {

// The floor view placing every record through its key lines, as a caller of PlaceRecord does.
class TFloorViewByLines : public TCaSummaryTreeViewFloor {
protected:
    // The qualified call goes past the floor view's own placing straight to the base class, which
    // makes this class the yardstick for the comparison below.
    void PlaceBoundRecord(TCaCompViewItem* ARecord) override { TCaSummaryTreeView::PlaceBoundRecord(ARecord); }
};

} // namespace

// The floor view may place records by a shorter way, but its rows must equal those found through
// the key lines. The key lists vary where the floor stands, leave out the component name, or bring
// in bills and circuits.
TEST_F(SummaryTreeViewTest, AFloorBindPlacesRecordsAsTheirKeyLinesDoWhateverTheKeys)
{
    const TPipesAndCables made = AddPipesAndCables();
    Comp(made.Cable, U("5"));
    Bind(SummaryOf(Comp(made.Cable, U("6"), made.Two)), U("030411001"));
    ReportSumCode = U("工程量");
    const std::vector<QStringList> keyLists{{U("楼层"), U("构件名称")},
                                            {U("楼层")},
                                            {U("楼层"), U("清单")},
                                            {U("构件名称"), U("楼层")},
                                            {U("楼层"), U("回路"), U("构件名称")}};
    for (const QStringList& keys : keyLists) {
        TCaSummaryTreeViewFloor view;
        TFloorViewByLines byLines;
        // Both pointers are cast to the base class because a braced list in a range loop needs one
        // common element type.
        for (TCaSummaryTreeView* v : {static_cast<TCaSummaryTreeView*>(&view), static_cast<TCaSummaryTreeView*>(&byLines)})
            BindFloorView(v, &keys);
        EXPECT_EQ(Rows(view), Rows(byLines)) << keys.join(U(",")).toStdString();
        // Two empty trees would be equal as well, so this makes sure that there was something to
        // compare.
        EXPECT_GT(view.Count(), 0);
        // A second bind of the same view gives the same rows.
        ASSERT_EQ(view.DataViewBind(), 0);
        EXPECT_EQ(Rows(view), Rows(byLines)) << keys.join(U(",")).toStdString();
    }
}

// Totals are read as numbers; the precision each parameter keeps follows the project's rules,
// the units and the floors as the texts do.
TEST_F(SummaryTreeViewTest, AFloorLeafFollowsThePrecisionRulesUnitsQuantityAndFloorCountBetweenBinds)
{
    TCaBluePrint* one = AddFloor(U("1"));
    TCaComponentSet* pipe = AddSet(U("电线管"));
    TCaComponent* comp = Comp(pipe, U("1.23456"), one);
    ReportSumCode = U("工程量");
    TCaCompParam* qty = comp->GetParamList()->GetItemByCode(ParamCodeQuantity);
    ASSERT_NE(qty, nullptr);
    ASSERT_EQ(qty->GetUnits(), U("m"));

    // The rule first asks for the class name and then for the units: m gives -2, other units give
    // -1. A value of -2 keeps two decimals, so 1.23456 becomes 1.23; -1 keeps one and gives 1.2.
    auto item = std::make_unique<TCaPrecisionItem>();
    item->SetCode(U("ParamValue"));
    item->GetPreRule()->SetCode(U("ParamValue"));
    TRuleBranch* byClass = item->GetPreRule()->AddBranch(U("ClassName"), U("TCaCompParam"));
    // The pointer stays usable after the item is moved into the project's list, because the move
    // passes on ownership of the same object. The test later edits the rule through it.
    TRuleBranch* metres = byClass->AddBranch(U("UnitName"), U("m"));
    metres->SetValue(U("-2"));
    byClass->AddBranch(U("UnitName"), ElseCondVal)->SetValue(U("-1"));
    TCaPrecisionList* rules = FPrj->GetPrecList();
    (void)rules->AddItem(std::move(item));

    // The leaf's total, and the component's total read as a number.
    const auto leaf = [this, comp] {
        auto view = Bound<TCaSummaryTreeViewFloor>(3);
        double total = 0;
        // The condition is evaluated before either branch, so the total is filled in by the time
        // it is turned into text.
        const QString number = comp->GetTotalCalcValue(ParamCodeQuantity, total) ? FloatToStr(total) : U("错误");
        return (view->Count() == 2 ? Row(*view, 1)->GetTotalQty() : U("no leaf")) + U("|") + number;
    };
    EXPECT_EQ(leaf(), U("1.23|1.23"));
    double value = 0;
    ASSERT_TRUE(comp->GetTotalCalcValue(ParamCodeQuantity, value));
    EXPECT_EQ(value, 1.23);
    // An edited rule waits, as the rules' own answers do, until they are dropped.
    metres->SetValue(U("-3"));
    EXPECT_EQ(leaf(), U("1.23|1.23"));
    // Dropping the remembered answers is what lets the edited value through: from here -3 applies
    // and 1.23456 is shown as 1.235.
    rules->ClearHashTable();
    EXPECT_EQ(leaf(), U("1.235|1.235"));
    // Changing the units needs no such dropping. Another unit leads to another branch, whose value
    // -1 cuts the total to 1.2 at once.
    qty->SetUnits(U("mm"));
    EXPECT_EQ(leaf(), U("1.2|1.2")) << "other units, other rule";
    qty->SetUnits(U("m"));
    comp->GetParamList()->SetParamExpr(ParamCodeQuantity, U("2.5"));
    (void)comp->Calc();
    EXPECT_EQ(leaf(), U("2.5|2.5"));
    // The floor now stands for three like ones, so the total is 2.5 × 3 = 7.5, while the figure
    // for a single floor stays 2.5.
    static_cast<TCaFloor*>(Floors().GetItem(0))->SetNum(3);
    EXPECT_EQ(leaf(), U("7.5|7.5")) << "three like floors";
    ASSERT_TRUE(comp->GetEathFloorCalcValue(ParamCodeQuantity, value));
    EXPECT_EQ(value, 2.5);
    // Rules of a new list answer at once.
    rules->Clear();
    EXPECT_EQ(leaf(), U("7.5|7.5"));
    qty->SetParamExpr(U("1.23456"));
    (void)comp->Calc();
    // The precision is applied per floor and before multiplying: 1.23456 becomes 1.23, and 1.23 ×
    // 3 = 3.69. Multiplying first would give 3.70368 and show 3.7.
    EXPECT_EQ(comp->GetTotalCalcResult(ParamCodeQuantity), U("3.69"));
    EXPECT_EQ(leaf(), U("3.69|3.69")) << "no rule: two decimals";
}

namespace {

// Every node of the tree (visible or not) with its columns, states and components, the rows
// by number, and the records with what the tree reads of them.
QStringList WholeBind(TCaSummaryTreeView& AView)
{
    QStringList lines;
    // Held as a std::function because the lambda has to call itself for the children, which it
    // cannot do through an auto variable.
    const std::function<void(TCaSummaryViewItem*, int)> walk = [&](TCaSummaryViewItem* ANode, int ADepth) {
        for (int i = 0; i < ANode->Count(); ++i) {
            TCaSummaryViewItem* node = ANode->GetNode(i);
            lines << QString(ADepth, QLatin1Char(' ')) + QStringList{node->GetName(), node->GetCode(), node->GetSno(),
                                                                  node->GetTotalQty(), node->GetCalcExpr(),
                                                                  node->GetUnits(), node->GetSumCode(),
                                                                  node->GetCompSumIDPath(), node->GetLQName()}
                                                             .join(QLatin1Char('|'))
                  + QStringLiteral("|%1|%2|%3").arg(node->GetExpanded()).arg(node->GetCalcCorrect())
                        .arg(node->CompViewItemList().size());
            walk(node, ADepth + 1);
        }
    };
    walk(AView.GetTreeData(), 0);
    // The rows are listed apart from the tree by their numbers. The walk above also reaches
    // children of closed nodes, so only this part shows which nodes are visible.
    for (int i = 0; i < AView.Count(); ++i)
        lines << U("row ") + static_cast<TCaSummaryViewItem*>(AView.GetItem(i))->GetSno();
    for (const auto& record : AView.GetSourceData())
        lines << QStringList{record->FID, record->FName, record->FFloor, record->FCalcExpr, record->FCompSumIDPath,
                             FloatToStr(record->FQty)}
                     .join(QLatin1Char('|'));
    return lines;
}

} // namespace

// A view bound again, whose records and nodes take the storage of the last bind's, shows what
// a new view shows: with as many, more and fewer records, and with a node closed.
TEST_F(SummaryTreeViewTest, AFloorViewBoundAgainShowsWhatANewViewShows)
{
    const TPipesAndCables made = AddPipesAndCables();
    Bind(SummaryOf(Comp(made.Cable, U("6"), made.Two)), U("030411001"));
    ReportSumCode = U("工程量");
    // This one view lives through all the steps and is bound again after each, while its
    // counterpart is created anew every time. The steps build on each other, so their order
    // matters.
    auto view = Bound<TCaSummaryTreeViewFloor>(3);
    std::vector<TCaComponent*> added;
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"nothing changed", [] {}},
        {"more records",
         [&] {
             TCaBluePrint* three = AddFloor(U("3"));
             TCaComponentSet* tray = AddSet(U("桥架"));
             added.push_back(Comp(tray, U("7"), three));
             added.push_back(Comp(tray, U("8")));
             Comp(made.Cable, U("9"), three);
         }},
        {"a node closed", [&] { Row(*view, 0)->Collapse(false); }},
        {"fewer records",
         [&] {
             // The summary of the trays sums to 0 and is left out.
             for (TCaComponent* comp : added) {
                 // Setting the expression to 0 and calculating makes the trays' summary sum to 0,
                 // so the next bind needs fewer records than the last one and has to cope with the
                 // surplus.
                 comp->GetParamList()->SetParamExpr(ParamCodeQuantity, U("0"));
                 (void)comp->Calc();
             }
         }},
        {"no summaries", [&] { view->SetDataObject(nullptr); }},
        {"the summaries again", [&] { view->SetDataObject(Summaries()); }},
    };
    size_t most = 0;
    for (const auto& [name, change] : steps) {
        SCOPED_TRACE(name);
        change();
        ASSERT_EQ(view->DataViewBind(), 0);
        TCaSummaryTreeViewFloor fresh;
        BindFloorView(&fresh, SummarySortKeyLists[3].get());
        // The helper binds the new view to the project's summaries. For the step without data it
        // is therefore pointed at nothing and bound again, to match the view under test.
        if (!view->GetDataObject()) {
            fresh.SetDataObject(nullptr);
            ASSERT_EQ(fresh.DataViewBind(), 0);
        }
        EXPECT_EQ(WholeBind(*view), WholeBind(fresh));
        most = std::max(most, view->GetSourceData().size());
    }
    // Confirms that the number of records really grew on the way; if it had not, the comparisons
    // would hold without having tried the larger bind.
    EXPECT_EQ(most, 8u);
}
