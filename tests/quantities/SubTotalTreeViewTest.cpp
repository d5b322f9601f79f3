// The subtotal tree on a real project: where components are filed by floor, system number and
// summary, the node values, the rows of the component list, cancelling and progress, and two
// builds at once.
#include "SubTotalTestSupport.h"
#include <QCoreApplication>
#include <QStringList>
#include <thread>

using namespace subtotaltest;

namespace {

// Grouping levels from the outermost inward: floor, loop, component. Their order fixes the shape
// of the tree, so the path {1, 0, 0} given to Child means the second floor, its first loop and the
// first component below that. The threaded test binds with the same list.
const QStringList FloorLoopComp{U("楼层"), U("回路"), U("构件")};

class SubTotalTreeViewTest : public SubTotalTest { };

// Counts the progress events posted to it.
class TProgressSink : public QObject {
public:
    // Qt calls this when the test runs sendPostedEvents, in the test's own thread, so the two
    // lists need no lock. Events of other types go on to QObject, which still has to handle them.
    bool event(QEvent* AEvent) override
    {
        if (AEvent->type() != SubTotalProgressEventType)
            return QObject::event(AEvent);
        // The cast is valid only because the type was compared first. Both lists grow together, so
        // entry i of Panels and entry i of Percents come from the same event.
        auto* progress = static_cast<TSubTotalProgressEvent*>(AEvent);
        Panels << progress->WParam;
        Percents << progress->LParam;
        return true;
    }
    QList<int> Panels;
    QList<int> Percents;
};

} // namespace

// The components are filed in an order that differs from the expected rows: on the second floor
// the pipe on WL2 comes before the lamp on WL1, and that floor is filled before the first. A tree
// that kept the order of filing would fail here.
TEST_F(SubTotalTreeViewTest, FloorsLoopsAndComponentsFollowTheProjectsOrder)
{
    AddFloor(U("1"), U("1层"));
    AddFloor(U("2"), U("2层"));
    TCaBluePrint* first = AddPage(U("1层"));
    TCaBluePrint* second = AddPage(U("2层"));
    TCaBluePrint* floorless = AddPage(QString());
    TCaLoop* wl1 = AddLoop(U("WL1"));
    TCaLoop* wl2 = AddLoop(U("WL2"));
    // The floorless component comes first: "其它层" still goes after every floor.
    AddComp(U("灯"), floorless, wl1, U("7"));
    AddComp(U("管"), second, wl2, U("4"));
    AddComp(U("灯"), second, wl1, U("3"));
    AddComp(U("灯"), first, wl1, U("2"));
    AddComp(U("管"), first, wl2, U("5"));
    AddComp(U("灯"), first, wl1, U("1"));

    TCaSubTotalTreeView view;
    Build(view, Summaries(), FloorLoopComp);
    // Each leading space in a row text stands for one level of depth, so loop rows carry one and
    // component rows two. A loop row shows the combined name, 电气/WL1, not the bare code.
    const QString l1 = U(" 电气/WL1"), l2 = U(" 电气/WL2");
    EXPECT_EQ(Rows(view), (QStringList{U("1层"), l1, U("  灯"), l2, U("  管"), U("2层"), l1, U("  灯"), l2, U("  管"),
                                       U("其它层"), l1, U("  灯")}));
    EXPECT_TRUE(view.GetFloorFirst());
    EXPECT_TRUE(view.GetLoopLevel());

    TCaSubTotalViewItem* root = view.GetTreeData();
    // One summary on two floors: a node under each floor, each counting its own floor only.
    TCaSubTotalViewItem* lampFirst = Child(root, {0, 0, 0});
    TCaSubTotalViewItem* lampSecond = Child(root, {1, 0, 0});
    ASSERT_NE(lampFirst, nullptr);
    ASSERT_NE(lampSecond, nullptr);
    // All four lamps, 7, 3, 2 and 1, belong to one summary, which both nodes point to. Each node
    // filters it: 2 + 1 = 3 on the first floor, 3 on the second, 7 without a floor. The equal
    // totals come from the data, so the component count of 2 below shows which lamps were added
    // up.
    EXPECT_EQ(lampFirst->GetCompSum(), lampSecond->GetCompSum());
    EXPECT_EQ(lampFirst->GetTotalQty(), U("3"));
    EXPECT_EQ(lampSecond->GetTotalQty(), U("3"));
    EXPECT_EQ(Child(root, {2, 0, 0})->GetTotalQty(), U("7"));
    EXPECT_EQ(lampFirst->ChildComponentCount(), 2);
    EXPECT_EQ(lampFirst->GetUnits(), U("m"));
    // The floor number is the count of storeys the floor stands for, not its position. Floor "1"
    // is a single storey, so the quantity per storey equals the total of 3;
    // PerStoreyQuantityAndSelection covers a range, where the two differ.
    EXPECT_EQ(lampFirst->GetFloorNum(), U("1"));
    EXPECT_EQ(lampFirst->GetQty(), U("3"));
    // The outline number is the path of positions counted from one: {0, 0, 0} gives 1.1.1 and {1,
    // 1} gives 2.2.
    EXPECT_EQ(lampFirst->GetSno(), U("1.1.1"));
    EXPECT_EQ(Child(root, {1, 1})->GetSno(), U("2.2"));
    EXPECT_EQ(Child(root, {2})->GetSno(), U("3"));
    // Floor and loop nodes have no summary: nothing of their own.
    EXPECT_EQ(Child(root, {0})->GetTotalQty(), QString());
    EXPECT_EQ(Child(root, {0})->GetFloorNum(), U("1"));
    // The count covers the whole subtree: two lamps and one pipe, although the floor has just two
    // loop nodes directly below it.
    EXPECT_EQ(Child(root, {0})->ChildComponentCount(), 3);
    EXPECT_EQ(Child(root, {0})->GetFloorIndex(), 0);
    // The group for components without a floor matches no entry of the project's floor list, hence
    // -1. IsOtherFloor is the mark that tells it apart.
    EXPECT_EQ(Child(root, {2})->GetFloorIndex(), -1);
    EXPECT_TRUE(Child(root, {2})->IsOtherFloor);

    // The page lists a node's components with IsCondition.
    int lamps = 0;
    // The loop runs over the shared summary, so it also meets the lamps of the second floor and
    // the one without a floor. IsCondition has to refuse those two for the count to be 2.
    for (int i = 0; i < lampFirst->GetCompSum()->CompCount(); ++i)
        lamps += lampFirst->IsCondition(lampFirst->GetCompSum()->GetComp(i)) ? 1 : 0;
    EXPECT_EQ(lamps, 2);
    EXPECT_FALSE(Child(root, {0, 1, 0})->IsCondition(lampFirst->GetCompSum()->GetComp(0)));

    // The selected component's first row.
    TCaComponent* pipe = static_cast<TCaComponent*>(Child(root, {1, 1, 0})->GetCompSum()->GetComp(0));
    view.SetCurSelectedComponent(pipe);
    ASSERT_EQ(view.DataViewBind(), 0);
    EXPECT_EQ(view.GetRowForSelectedComponent(), 10);
    // A collapsed node hides its subtree at the next bind; a refused row hides its subtree too.
    Child(root, {0})->Collapse(false);
    // The hook answers through its reference argument before an item gets a row. The next bind
    // leaves six of the thirteen rows: the collapsed first floor alone and the second floor with
    // its four descendants.
    view.OnBeforeDataItemBind = [](TObject* AItem, bool& CanBind) {
        CanBind = static_cast<TCaSubTotalViewItem*>(AItem)->GetName() != U("其它层");
    };
    ASSERT_EQ(view.DataViewBind(), 0);
    EXPECT_EQ(Rows(view), (QStringList{U("1层"), U("2层"), l1, U("  灯"), l2, U("  管")}));
}

// Both lamps have the same name and differ in the last argument, "a" and "b", which is enough to
// give two summaries. The tree must then keep two nodes with the same text instead of merging them
// by name.
TEST_F(SubTotalTreeViewTest, SummariesOfOneDisplayNameStayApartByTheirPaths)
{
    AddFloor(U("1"), U("1层"));
    TCaBluePrint* page = AddPage(U("1层"));
    AddComp(U("灯"), page, nullptr, U("1"), U("a"));
    AddComp(U("灯"), page, nullptr, U("2"), U("b"));
    ASSERT_EQ(Summaries()->Count(), 2);

    TCaSubTotalTreeView view;
    Build(view, Summaries(), {U("楼层"), U("构件")});
    TCaSubTotalViewItem* floor = Child(view.GetTreeData(), {0});
    ASSERT_EQ(floor->Count(), 2);
    EXPECT_EQ(floor->GetNode(0)->GetName(), U("灯"));
    EXPECT_EQ(floor->GetNode(1)->GetName(), U("灯"));
    EXPECT_NE(floor->GetNode(0)->GetCompSum(), floor->GetNode(1)->GetCompSum());
    EXPECT_EQ(floor->GetNode(0)->GetTotalQty(), U("1"));
    EXPECT_EQ(floor->GetNode(1)->GetTotalQty(), U("2"));
    // The name alone fits both nodes, so the summary's ID path decides: the path of summary 1
    // leads to the node with total 2. Looking up by summary pointer needs no name, and a name that
    // no node has gives nullptr.
    EXPECT_EQ(floor->GetItemByNameAndIdPath(U("灯"), Summaries()->GetSummary(1)->GetIDPath()), floor->GetNode(1));
    EXPECT_EQ(floor->GetItemByCompSum(Summaries()->GetSummary(0)), floor->GetNode(0));
    EXPECT_EQ(floor->GetItemByName(U("无")), nullptr);
}

// WL1-1 is a child of WL1 and carries the lamp. The grading level yields two kinds of node: the
// root loop above the component node and the graded loop below it, which is why one level key and
// 构件 produce three rows.
TEST_F(SubTotalTreeViewTest, GradedLoopsFollowTheRootLoopsCombinedName)
{
    AddFloor(U("1"), U("1层"));
    TCaBluePrint* page = AddPage(U("1层"));
    TCaLoop* wl1 = AddLoop(U("WL1"));
    TCaLoop* wl11 = AddLoop(U("WL1-1"), wl1);
    TCaComponent* lamp = AddComp(U("灯"), page, wl11, U("2"));
    ASSERT_EQ(lamp->GetLoop(), U("电气/WL1/WL1-1"));

    const QStringList levels{U("按回路分级统计"), U("构件")};
    {
        // This view lives in its own block, so it is gone before the notes of WL1 are changed and
        // the tree is built anew.
        TCaSubTotalTreeView view;
        Build(view, Summaries(), levels);
        EXPECT_EQ(Rows(view), (QStringList{U("WL1"), U(" 灯"), U("  WL1-1")}));
        TCaSubTotalViewItem* rootLoop = Child(view.GetTreeData(), {0});
        TCaSubTotalViewItem* graded = Child(view.GetTreeData(), {0, 0, 0});
        EXPECT_EQ(rootLoop->GetCode(), U("根回路"));
        EXPECT_EQ(graded->GetCode(), U("分级回路"));
        EXPECT_EQ(graded->GetCurLevelLoop(), wl11);
        EXPECT_EQ(graded->GetTotalQty(), U("2"));
        EXPECT_TRUE(graded->IsCondition(lamp));
        // The component node between the two loop nodes accepts the lamp as well, so the lamp
        // meets the condition at both depths of its branch.
        EXPECT_TRUE(Child(view.GetTreeData(), {0, 0})->IsCondition(lamp));
    }
    // Notes make the combined name differ from the code: no graded node.
    wl1->SetNotes(U("照明"));
    TCaSubTotalTreeView view;
    Build(view, Summaries(), levels);
    // The root row still reads WL1, since it shows the code. Only the WL1-1 row disappears, and
    // the lamp stays under its root loop.
    EXPECT_EQ(Rows(view), (QStringList{U("WL1"), U(" 灯")}));

    // The root-loop level alone: a component without a loop gets no node.
    AddComp(U("管"), page, nullptr, U("1"));
    TCaSubTotalTreeView plain;
    Build(plain, Summaries(), {U("按回路根节点统计"), U("构件")});
    // The pipe's row has no leading space: with no loop node to hang under, it sits at the first
    // level, after the loop.
    EXPECT_EQ(Rows(plain), (QStringList{U("WL1"), U(" 灯"), U("管")}));
}

// Two lamps of 0 and pipes of 5 and 0 separate the two cases: a summary whose whole sum is 0, and
// a single zero component inside a summary whose sum is 5.
TEST_F(SubTotalTreeViewTest, HiddenZeroResultsLeaveOutSummariesAndComponents)
{
    AddFloor(U("1"), U("1层"));
    AddFloor(U("2"), U("2层"));
    TCaBluePrint* first = AddPage(U("1层"));
    TCaBluePrint* second = AddPage(U("2层"));
    AddComp(U("灯"), first, nullptr, U("0"));
    AddComp(U("灯"), second, nullptr, U("0"));
    AddComp(U("管"), first, nullptr, U("5"));
    AddComp(U("管"), second, nullptr, U("0"));

    {
        TCaSubTotalTreeView shown;
        Build(shown, Summaries(), {U("楼层"), U("构件")});
        EXPECT_TRUE(shown.GetShowZero());
        EXPECT_EQ(Rows(shown), (QStringList{U("1层"), U(" 灯"), U(" 管"), U("2层"), U(" 灯"), U(" 管")}));
    }
    // The setting is written before the next view is created and built. The view in the block
    // above ran with the default, which shows zeros.
    WriteShowZero(false);
    TCaSubTotalTreeView view;
    Build(view, Summaries(), {U("楼层"), U("构件")});
    EXPECT_FALSE(view.GetShowZero());
    // The lamps sum to 0, and the pipe of the second floor is 0 itself.
    EXPECT_EQ(Rows(view), (QStringList{U("1层"), U(" 管")}));

    // A component node whose members total 0 is removed again when it is below the first level.
    TCaSubTotalTreeView byComp;
    Build(byComp, Summaries(), {U("构件"), U("楼层")});
    EXPECT_EQ(Rows(byComp), (QStringList{U("管"), U(" 1层")}));
}

// The pipe of 4 lies on floor "2-4", which stands for three storeys, so its total is 4 × 3 = 12
// while the quantity per storey stays 4.
TEST_F(SubTotalTreeViewTest, PerStoreyQuantityAndSelection)
{
    AddFloor(U("2-4"), U("标准层"));
    AddFloor(U("1"), U("1层"));
    TCaBluePrint* standard = AddPage(U("标准层"));
    TCaBluePrint* first = AddPage(U("1层"));
    AddComp(U("管"), standard, nullptr, U("4"));
    AddComp(U("灯"), first, nullptr, U("0"));
    // A note's child not linked to the floor count is a summary-quantity component.
    TCaComponent* note = AddComp(U("便签"), first, nullptr, U("1"));
    note->SetDigitizerType(tdtNote);
    // The child is built by hand, so the steps AddComp does for others are done here: owner,
    // parameter, calculation, filing. The raw pointer is taken before the move because the
    // unique_ptr is empty afterwards, and the note owns the child from then on.
    auto sub = std::make_unique<TCaComponent>();
    sub->SetName(U("标注管"));
    sub->SetOwner(note);
    TCaComponent* child = sub.get();
    ASSERT_GE(note->IOwningList::Add(std::move(sub)), 0);
    AddParam(child, U("长度"), U("6"), U("m"), ParamGroupCalcResult, ptNumber, true);
    (void)child->Calc();
    Summaries()->UpdateData(child, true);

    TCaSubTotalTreeView view;
    Build(view, Summaries(), {U("构件")});
    TCaSubTotalViewItem* pipe = view.GetTreeData()->GetItemByName(U("管"));
    TCaSubTotalViewItem* lamp = view.GetTreeData()->GetItemByName(U("灯"));
    TCaSubTotalViewItem* noted = view.GetTreeData()->GetItemByName(U("标注管"));
    ASSERT_NE(pipe, nullptr);
    ASSERT_NE(lamp, nullptr);
    ASSERT_NE(noted, nullptr);
    EXPECT_EQ(pipe->GetTotalQty(), U("12"));
    EXPECT_EQ(pipe->GetFloorNum(), U("3"));
    EXPECT_EQ(pipe->GetQty(), U("4"));
    EXPECT_TRUE(pipe->GetCalcCorrect());
    EXPECT_TRUE(noted->GetIsSummaryQty());
    // A summary quantity is not split by storey, so the column shows a dash and not a number.
    EXPECT_EQ(noted->GetQty(), U("-"));

    pipe->SetSelected(true);
    lamp->SetSelected(true);
    EXPECT_TRUE(pipe->GetSelected());
    EXPECT_FALSE(lamp->GetSelected()) << "a total of 0 cannot be selected";
    pipe->SetSelected(false);
    EXPECT_FALSE(pipe->GetSelected());

    // The values are kept until InitRecordState.
    TCaSubTotalViewItem* root = view.GetTreeData();
    // Moving the node changes its position and so the number it would get now. The old number was
    // read just before the move, which is what makes the comparison below a test of the kept
    // value. The target is 1 when the node stands first and 0 otherwise, so the move changes its
    // place in both cases.
    const int at = root->IndexOf(pipe);
    const QString sno = pipe->GetSno();
    root->Move(at, at == 0 ? 1 : 0);
    EXPECT_EQ(pipe->GetSno(), sno);
    pipe->InitRecordState();
    EXPECT_EQ(pipe->GetSno(), QString::number(root->IndexOf(pipe) + 1));
    // These two reads also matter for the next step: they fill the values again after
    // InitRecordState dropped them, so that the floor edit meets kept values.
    EXPECT_EQ(pipe->GetTotalQty(), U("12"));
    EXPECT_EQ(pipe->GetFloorNum(), U("3"));
    // Four like storeys now: the values read before stand until the next InitRecordState.
    Floors()->GetFloor(0)->SetFloor(U("2-5"));
    EXPECT_EQ(pipe->GetFloorNum(), U("3"));
    EXPECT_EQ(pipe->GetTotalQty(), U("12"));
    pipe->InitRecordState();
    EXPECT_EQ(pipe->GetFloorNum(), U("4"));
    // The new total is 4 × 4 = 16. The quantity per storey does not depend on the storey count and
    // stays 4.
    EXPECT_EQ(pipe->GetTotalQty(), U("16"));
    EXPECT_EQ(pipe->GetQty(), U("4"));

    // A note selected stands for its first sub-component.
    view.SetCurSelectedComponent(note);
    EXPECT_EQ(view.GetCurSelectedComponent(), child);
}

// Floors with one and three components are enough to reach the path {1, 2}, which reads 2.3. The
// root has no position of its own and gives an empty text.
TEST_F(SubTotalTreeViewTest, OutlineNumbersCountFromOne)
{
    AddFloor(U("1"), U("1层"));
    AddFloor(U("2"), U("2层"));
    TCaBluePrint* first = AddPage(U("1层"));
    TCaBluePrint* second = AddPage(U("2层"));
    AddComp(U("甲"), first, nullptr, U("1"));
    for (const char* name : {"乙", "丙", "丁"})
        AddComp(U(name), second, nullptr, U("1"));
    TCaSubTotalTreeView view;
    Build(view, Summaries(), {U("楼层"), U("构件")});
    TCaSubTotalViewItem* third = Child(view.GetTreeData(), {1, 2});
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetSno(), U("2.3"));
    EXPECT_EQ(view.GetTreeData()->GetSno(), QString());
    // Component nodes go by name, ordinally.
    TCaSubTotalViewItem* floor = Child(view.GetTreeData(), {1});
    QStringList names;
    for (int i = 0; i < floor->Count(); ++i)
        names << floor->GetNode(i)->GetName();
    QStringList sorted = names;
    // QString's operator< compares code units without regard to the locale. For these names that
    // gives 丁 (4E01), 丙 (4E19), 乙 (4E59), the reverse of the order in which they were added, so a
    // list left unsorted would not pass.
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a < b; });
    EXPECT_EQ(names, sorted);
}

TEST_F(SubTotalTreeViewTest, SpaceTypesOfFloorCodes)
{
    // The pairs show three rules: blanks around the code are ignored, so " 0 " counts as "0"; the
    // B for underground is case-sensitive, so "b1" is above ground; an empty code and the text 其它层
    // fall into the third type.
    const std::pair<const char*, const char*> cases[] = {
        {"B1", "地下工程"}, {"0", "地下工程"}, {" 0 ", "地下工程"}, {"b1", "地上工程"},
        {"3", "地上工程"},  {"", "其它工程"},  {"其它层", "其它工程"},
    };
    for (const auto& [code, type] : cases)
        EXPECT_EQ(TCaSubTotalTreeView::TransSpaceStr(U(code)), U(type)) << code;
}

TEST_F(SubTotalTreeViewTest, ComponentRowsShowTheirQuantitiesAndAverageLength)
{
    AddFloor(U("2-4"), U("标准层"));
    TCaBluePrint* page = AddPage(U("标准层"));
    TCaComponent* cable = AddComp(U("电缆"), page, nullptr, U("10"));
    // The pointer is kept so that the root count can be set to 0 further down.
    TCaCompParam* roots = AddParam(cable, U("根数"), U("3"), QString(), U("属性"), ptNumber, false);
    (void)cable->Calc();
    cable->SetCompDirect(cdVertical);

    TSimpleViewComp row;
    row.SetCaclResule(U("长度"));
    row.UpdateData(cable);
    // The cable of 10 m on three like storeys totals 30 m. The four texts differ in one detail:
    // only the display form of the single quantity leaves out the unit. The average is 30 m over 3
    // roots, 10 m.
    EXPECT_EQ(row.GetTotalQty(), U("长度:30m"));
    EXPECT_EQ(row.GetDisPlayTotalQty(), U("长度:30m"));
    EXPECT_EQ(row.GetQty(), U("长度:10m"));
    EXPECT_EQ(row.GetDisPlayQty(), U("长度:10"));
    EXPECT_EQ(row.GetUnits(), U("m"));
    EXPECT_EQ(row.GetRootNum(), U("3"));
    EXPECT_EQ(row.GetLineAvgLength(), U("10m"));
    EXPECT_EQ(row.GetDirection(), U("垂直"));
    EXPECT_EQ(row.GetFloor(), U("2-4"));
    EXPECT_EQ(row.GetRelateCaComponent(), cable);

    roots->SetParamExpr(U("0"));
    (void)cable->Calc();
    // The row is updated again after the component was recalculated. With 0 roots there is nothing
    // to divide by, so the average length is an empty text.
    row.UpdateData(cable);
    EXPECT_EQ(row.GetRootNum(), U("0"));
    EXPECT_EQ(row.GetLineAvgLength(), QString());

    // Rows keep the order of their blueprint names; other objects are refused.
    TSimpleViewComp list;
    for (const char* name : {"b", "a", "c"}) {
        auto child = std::make_unique<TSimpleViewComp>();
        TCaComponent* comp = AddComp(U(name), AddPage(QString()), nullptr, U("1"));
        child->UpdateData(comp);
        // The list owns the row once Add has accepted it. The release comes after the check, so a
        // refused row is still freed by its unique_ptr when the assertion leaves the test.
        ASSERT_GE(list.Add(child.get()), 0);
        (void)child.release();
    }
    ASSERT_EQ(list.Count(), 3);
    // Neighbours are compared with "less or equal", so rows with the same blueprint name are
    // allowed in either order.
    for (int i = 1; i < list.Count(); ++i)
        EXPECT_LE(static_cast<TSimpleViewComp*>(list.GetItem(i - 1))->GetBluePrintNameStr(),
                  static_cast<TSimpleViewComp*>(list.GetItem(i))->GetBluePrintNameStr());
    TCaSubTotalViewItem node;
    // A tree node is no component row, so Add answers -1 and the list still holds three. Index 3
    // is therefore one past the end and gives nullptr.
    EXPECT_EQ(list.Add(&node), -1);
    EXPECT_EQ(list.GetItem(3), nullptr);
}

// The return values tell the outcomes apart: -1 for an object of the wrong kind, 1 when no result
// has been chosen, 0 for success. A null level list leaves the levels set before in place.
TEST_F(SubTotalTreeViewTest, BindingRefusesOtherObjectsAndAnEmptyResult)
{
    AddComp(U("灯"), AddPage(QString()), nullptr, U("1"));
    TCaSubTotalTreeView view;
    const QStringList levels{U("构件")};
    view.InitSortTypeList(&levels);
    view.InitSortTypeList(nullptr);
    EXPECT_EQ(view.GetSortTypeList(), levels);
    EXPECT_EQ(view.SetDataObject(Project.get()), -1);
    EXPECT_EQ(view.GetTreeData()->Count(), 0);
    // A selection is set first so that the next call has something to clear: binding without a
    // chosen result drops it and leaves the tree empty.
    view.SetCurSelectedComponent(Summaries()->GetSummary(0)->GetComp(0));
    EXPECT_EQ(view.SetDataObject(Summaries()), 1) << "no result chosen";
    EXPECT_EQ(view.GetCurSelectedComponent(), nullptr);
    EXPECT_EQ(view.GetTreeData()->Count(), 0);
    EXPECT_EQ(view.DataViewBind(), 1);
    view.SetCaclResule(U("长度"));
    EXPECT_EQ(view.SetDataObject(Summaries()), 0);
    EXPECT_EQ(view.DataViewBind(), 0);
    EXPECT_EQ(view.Count(), 1);
    EXPECT_EQ(view.GetViewDataString(), QString());
    EXPECT_EQ(view.SetViewDataString(U("x")), 0);
    EXPECT_EQ(view.GetDataViewName(), U("TCaSubTotalTreeView"));
}

TEST_F(SubTotalTreeViewTest, ACancelRequestStopsTheBuildAndOneProgressEventIsInFlight)
{
    TCaBluePrint* page = AddPage(QString());
    for (int i = 0; i < 5; ++i)
        AddComp(U("件") + QString::number(i), page, nullptr, U("1"));
    TProgressSink sink;

    // Without a hook nothing is posted.
    TCaSubTotalTreeView view;
    Build(view, Summaries(), {U("构件")});
    EXPECT_EQ(SubTotalProgressCounter.load(), -1);
    EXPECT_EQ(view.GetTreeData()->Count(), 5);

    // One event for the whole build while the main window has not relayed it.
    SetSubTotalProgressTarget([&sink](bool) -> QObject* { return &sink; });
    Build(view, Summaries(), {U("构件")});
    // No event loop runs in the test, so posted events stay queued until this call delivers them.
    // Five summaries were announced, yet one event arrives, because nothing reported the first as
    // relayed.
    QCoreApplication::sendPostedEvents(&sink);
    EXPECT_EQ(sink.Panels, QList<int>{3});
    EXPECT_EQ(sink.Percents, QList<int>{16}) << "1 × 100 / 6";
    SubTotalProgressRelayed();
    Build(view, Summaries(), {U("构件")});
    QCoreApplication::sendPostedEvents(&sink);
    EXPECT_EQ(sink.Panels.size(), 2);
    SubTotalProgressRelayed();

    // A request raised before the build is taken at its start and does not stop it.
    SubTotalCancelRequest.store(true);
    Build(view, Summaries(), {U("构件")});
    EXPECT_FALSE(view.GetBuildAborted());
    EXPECT_EQ(view.GetTreeData()->Count(), 5);
    // The event of this build is delivered and reported as relayed before the hook changes, so
    // that nothing is left in flight for the next case.
    QCoreApplication::sendPostedEvents(&sink);
    SubTotalProgressRelayed();

    // Raised while the second summary is announced: the build stops before its component.
    int asked = 0;
    // This hook returns no receiver, so nothing is posted. Reporting the progress as relayed
    // inside it lets the next summary be announced too, and the second call raises the request in
    // the middle of the build.
    SetSubTotalProgressTarget([&](bool) -> QObject* {
        if (++asked == 2)
            SubTotalCancelRequest.store(true);
        SubTotalProgressRelayed();
        return nullptr;
    });
    Build(view, Summaries(), {U("构件")});
    EXPECT_TRUE(view.GetBuildAborted());
    EXPECT_FALSE(SubTotalCancelRequest.load()) << "the request was taken";
    EXPECT_EQ(view.GetTreeData()->Count(), 1) << "the first summary was filed, the second not";
    // The next build starts afresh.
    SetSubTotalProgressTarget(nullptr);
    Build(view, Summaries(), {U("构件")});
    EXPECT_FALSE(view.GetBuildAborted());
    EXPECT_EQ(view.GetTreeData()->Count(), 5);
}

// Two views are built at the same time from the same summaries, one grouped by floor first, the
// other by component first. Each must end with the rows it gets when built alone.
TEST_F(SubTotalTreeViewTest, TwoBuildsAtOnceLeaveEachTreeWhole)
{
    AddFloor(U("1"), U("1层"));
    AddFloor(U("2"), U("2层"));
    TCaBluePrint* pages[] = {AddPage(U("1层")), AddPage(U("2层")), AddPage(QString())};
    TCaLoop* loops[] = {AddLoop(U("WL1")), AddLoop(U("WL2")), AddLoop(U("WL3"))};
    // The remainders spread 60 components over seven names, three pages and three loops. For i = 4
    // that is 件4 on the second floor and, as (4 / 3) % 3 = 1, on WL2; those on the first floor all
    // take WL1.
    for (int i = 0; i < 60; ++i)
        AddComp(U("件") + QString::number(i % 7), pages[i % 3], loops[i % 3 == 0 ? 0 : (i / 3) % 3], U("1"));
    // Reads that fill the components' lazy caches happen once here, as the page's first bind does.
    const QStringList floorFirst = FloorLoopComp;
    const QStringList compFirst{U("构件"), U("回路")};
    QStringList expectA, expectB;
    {
        TCaSubTotalTreeView a, b;
        Build(a, Summaries(), floorFirst);
        Build(b, Summaries(), compFirst);
        expectA = Rows(a);
        expectB = Rows(b);
    }
    // A clash between threads need not show on the first try, so the pair of builds is repeated
    // with new views each time.
    for (int round = 0; round < 5; ++round) {
        TCaSubTotalTreeView a, b;
        a.SetCaclResule(U("长度"));
        b.SetCaclResule(U("长度"));
        a.InitSortTypeList(&floorFirst);
        b.InitSortTypeList(&compFirst);
        // Only SetDataObject runs in the threads; levels and result are set before, and expanding
        // and binding wait for both joins. The lambdas hold the views by reference, so the joins
        // must also come before the views go out of scope.
        std::thread ta([&] { (void)a.SetDataObject(Summaries()); });
        std::thread tb([&] { (void)b.SetDataObject(Summaries()); });
        ta.join();
        tb.join();
        // The two views want opposite answers here, so a flag shared between builds would show up
        // as a wrong value in one of them.
        EXPECT_TRUE(a.GetFloorFirst());
        EXPECT_FALSE(b.GetFloorFirst());
        a.Expand(true);
        b.Expand(true);
        ASSERT_EQ(a.DataViewBind(), 0);
        ASSERT_EQ(b.DataViewBind(), 0);
        EXPECT_EQ(Rows(a), expectA);
        EXPECT_EQ(Rows(b), expectB);
    }
}

// The request arrives with the very first summary, so the stopped tree holds no node at all. Its
// aborted flag is read after the second build, which shows that another view's full build does not
// reset it.
TEST_F(SubTotalTreeViewTest, ACancelledBuildMarksOnlyItsOwnView)
{
    TCaBluePrint* page = AddPage(QString());
    for (int i = 0; i < 4; ++i)
        AddComp(U("件") + QString::number(i), page, nullptr, U("1"));
    TCaSubTotalTreeView cancelled, other;
    // The other page raises its request while the first build announces its first summary.
    SetSubTotalProgressTarget([](bool) -> QObject* {
        SubTotalCancelRequest.store(true);
        SubTotalProgressRelayed();
        return nullptr;
    });
    Build(cancelled, Summaries(), {U("构件")});
    SetSubTotalProgressTarget(nullptr);
    Build(other, Summaries(), {U("构件")});
    EXPECT_TRUE(cancelled.GetBuildAborted());
    EXPECT_EQ(cancelled.GetTreeData()->Count(), 0);
    EXPECT_FALSE(other.GetBuildAborted());
    EXPECT_EQ(other.GetTreeData()->Count(), 4);
}
