// Forced placement of hosted devices, the three-point rotation, shadow copies on a grid and at
// spacings, and the controller's resets, starters and summary question, through the tests'
// window on a real page.
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "Drawing/controller/unCaForceDisposeParasitCompCommand.h"
#include "Drawing/controller/unCaRotateShapeByThreePointsCommand.h"
#include "RiserTestSupport.h"
#include <cmath>

using namespace controllertest;

namespace {

// Checks that clicks and mediator calls place, turn and copy components on a real page, and that
// the mediator returns to a clean state afterwards. Commands come from a process-wide list, are
// made current in the mediator and then receive the clicks of the test window; shadow placement is
// mostly driven by direct mediator calls and takes its master from the page's current shape.
// Current command, operation and master outlive a single call, so tests end what they start and
// drop callbacks that refer to their own locals.
class PlacementCommandsTest : public RiserFixture {
protected:
    TCaComponentSet* Valves()
    {
        TCaComponentSet* set = CurrentSet(tdtPoint, QStringLiteral("阀门"));
        // Marked as hosted, so that a free-standing result in the test can come from the forced
        // placement alone.
        set->GetCurrentTemplate()->SetIsParasitic(true);
        return set;
    }
    template <class T> T* Cached(const char* AName)
    {
        // The result is the shared object of the list, not a new one, so what a test sets on it
        // stays until it is reset. It is null if the name is unknown or the command is of another
        // type.
        return dynamic_cast<T*>(TCaCommandList::GetInstance().GetCommand(QString::fromLatin1(AName)));
    }
    static TGPointF CentreOf(const TCaDrawingShape* AShape)
    {
        TGPointF c;
        AShape->GetCenter(c.x, c.y);
        return c;
    }
    // Keeps the order of the page's list, so comparing the result also checks the order in which
    // the copies were placed.
    std::vector<TGPointF> ShadowCentres() const
    {
        std::vector<TGPointF> result;
        TCaShadowShapeList* list = FPage->GetShadowShapeList();
        for (int i = 0; i < list->Count(); ++i)
            result.push_back(CentreOf(list->GetShadowShape(i)));
        return result;
    }
};

TEST_F(PlacementCommandsTest, ForcedPlacementMakesOneFreeStandingComponentPerClick)
{
    TCaImageMediator& m = Mediator();
    TCaComponentSet* valves = Valves();
    m.SetForceDisposeParasiticCompCommand();
    auto* command = Cached<TCaForceDisposeParasitCompCommand>("TCaForceDisposeParasitCompCommand");
    ASSERT_NE(command, nullptr) << "registered under its class name";
    ASSERT_EQ(m.GetCommand(), command);
    command->SetComponentSet(valves);
    EXPECT_TRUE(command->HasDrawingHint());
    EXPECT_EQ(command->GetDrawingHint(), QStringLiteral("强制布置<阀门>，右键退出"));

    FForm.LeftDown(40, 40);
    FForm.LeftDown(120, 70);
    // Fatal, because the loop and the checks below index both components.
    ASSERT_EQ(Components(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(Component(i)->GetIsParasitic()) << i;
        EXPECT_EQ(Component(i)->GetPointCount(), 1) << i;
    }
    EXPECT_EQ(PointsOf(Component(0)), (std::vector<TGPointF>{{40, 40}}));
    EXPECT_EQ(PointsOf(Component(1)), (std::vector<TGPointF>{{120, 70}}));
    EXPECT_EQ(m.GetCommand(), command) << "stays current for the next click";
    // The point of a click must not stay in the command, or the next component would start with it
    // and have two points.
    EXPECT_EQ(command->CommandPointList()->Count(), 0);

    // Without any set nothing is placed.
    command->SetComponentSet(nullptr);
    // The set is cleared in the command, in the list and in the mediator, so that none of the
    // three can still supply one to the click.
    Sets()->SetCurrentCompSet(nullptr);
    m.SetCurComponentSet(nullptr);
    FForm.LeftDown(200, 200);
    EXPECT_EQ(Components(), 2);
    m.SetCommand(nullptr);
}

class RotateTest : public PlacementCommandsTest {
protected:
    void SetUp() override
    {
        PlacementCommandsTest::SetUp();
        // A line from (0, 0) to (100, 0), selected because the rotation turns the selected shapes.
        FLine = Run(MakeSet(QStringLiteral("给水管"), QStringLiteral("给排水"), QStringLiteral("给水管"), tdtLines,
                            {cdHorizontal}),
                    1000, {{0, 0}, {100, 0}});
        FLine->SetSelected(true);
        FCommand = Cached<TCaRotateShapeByThreePointsCommand>("TCaRotateShapeByThreePointsCommand");
        ASSERT_NE(FCommand, nullptr);
    }
    void TearDown() override
    {
        // The callbacks capture locals of the test by reference, while command and mediator live
        // on after it. They are emptied, and the command is taken off, before the page goes.
        FCommand->OnBeforeCommandStartEvent = {};
        Mediator().SetCommand(nullptr);
        Mediator().OnShapeChange = {};
        PlacementCommandsTest::TearDown();
    }
    // The number of points accepted so far: base, then start. It is back at 0 after a completed
    // turn.
    int Held() const { return FCommand->CommandPointList()->Count(); }
    TCaDigitizerShape* FLine = nullptr;
    TCaRotateShapeByThreePointsCommand* FCommand = nullptr;
};

TEST_F(RotateTest, TheStartLandsOnTheEndAndTheBaseMovesAlongTheSameCircle)
{
    TCaImageMediator& m = Mediator();
    bool currentAtStart = false;
    // Looks at the mediator at the moment the event fires, which a check after the call could not
    // tell.
    FCommand->OnBeforeCommandStartEvent = [&](TObject*) { currentAtStart = m.GetCommand() == FCommand; };
    int changes = 0;
    // Adds one only when the command itself is the sender, so other senders do not disturb the
    // count.
    m.OnShapeChange = [&](TObject* Sender) { changes += Sender == FCommand; };
    m.actRotateSelShapeByThreePointsCommand();
    ASSERT_EQ(m.GetCommand(), FCommand);
    EXPECT_TRUE(currentAtStart) << "current before it starts";
    EXPECT_EQ(FCommand->GetDrawingHint(), QStringLiteral("左键选择旋转基点，右键退出"));
    // From here on the refusals are collected. The three clicks before the turn depend on their
    // order: base, start, then the end.
    TMessages messages;
    FForm.LeftDown(0, 0);
    EXPECT_EQ(FCommand->GetDrawingHint(), QStringLiteral("左键选择旋转起点，右键返回上一步"));
    FForm.LeftDown(100, 0);
    EXPECT_EQ(FCommand->GetDrawingHint(), QStringLiteral("左键选择旋转终点，右键返回上一步"));

    // Refused ends: equal to a held point, or in line with base and start.
    FForm.LeftDown(0, 0);
    FForm.LeftDown(100, 0);
    // Lies on the line through (0, 0) and (100, 0). The turn needs the circle through the three
    // points, and points in line have none.
    FForm.LeftDown(250, 0);
    EXPECT_EQ(messages.Texts, (QStringList{QStringLiteral("终点不能与基点相同，请重新选择！"),
                                           QStringLiteral("终点不能与基点相同，请重新选择！"),
                                           QStringLiteral("旋转基点、起点、终点不能在同一直线上！")}));
    EXPECT_EQ(messages.Buttons.back(), MsgDlgButtons({mbOK}));
    // A refused click is not kept, so the next one is again taken as the end.
    EXPECT_EQ(Held(), 2);
    EXPECT_EQ(PointsOf(CompOf(FLine)), (std::vector<TGPointF>{{0, 0}, {100, 0}})) << "nothing turned yet";

    // Centre (50, 50): a quarter turn carries the start (100, 0) onto the end (100, 100) and
    // the base (0, 0) along the circle onto (100, 0).
    FForm.LeftDown(100, 100);
    // The centre of the turn is that of the circle and not the base, so the base moves too. The
    // order of the points in the line stays the same.
    const std::vector<TGPointF> turned = PointsOf(CompOf(FLine));
    ASSERT_EQ(turned.size(), 2u);
    EXPECT_NEAR(turned[0].x, 100, 1e-3);
    EXPECT_NEAR(turned[0].y, 0, 1e-3);
    EXPECT_NEAR(turned[1].x, 100, 1e-3);
    EXPECT_NEAR(turned[1].y, 100, 1e-3);
    EXPECT_EQ(Held(), 0) << "ready for the next turn";
    // One notice for the whole turn; the refused clicks sent none.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(m.GetCommand(), FCommand);
}

TEST_F(RotateTest, TheRightButtonStepsBackOnlyWhenReleasedWherePressed)
{
    TCaImageMediator& m = Mediator();
    m.actRotateSelShapeByThreePointsCommand();
    FForm.LeftDown(0, 0);
    FForm.LeftDown(100, 0);
    // The same page point goes into each call, so the screen coordinates, 5 or 9, are what tells a
    // click from a drag.
    const TGPointF any{0, 0};
    FCommand->MouseDown(mbRight, 0, 5, 5, any);
    FCommand->MouseUp(mbRight, 0, 9, 5, any);
    EXPECT_EQ(Held(), 2) << "a drag released elsewhere";
    FCommand->MouseDown(mbRight, 0, 5, 5, any);
    FCommand->MouseUp(mbRight, 0, 5, 5, any);
    EXPECT_EQ(Held(), 1);
    // No new press is sent here. The press at (5, 5) is still remembered, so releasing there again
    // counts as another step back.
    FCommand->MouseUp(mbRight, 0, 5, 5, any);
    EXPECT_EQ(Held(), 0);
    EXPECT_NE(FCommand->GetCommandState(), cmsFinish);
    // With points held a step removes one, 2 to 1 to 0, and the command goes on; the step after
    // that finishes it.
    FCommand->MouseUp(mbRight, 0, 5, 5, any);
    EXPECT_EQ(FCommand->GetCommandState(), cmsFinish) << "no point left: the command stops";
}

TEST_F(RotateTest, HeldPointsGetSkyBlueCrossesAndARubberLineToTheMouse)
{
    Mediator().actRotateSelShapeByThreePointsCommand();
    TBitmap32 buffer(200, 100);
    // Starts from all-zero pixels, so any pixel that is not 0 later was drawn by the command.
    buffer.Clear(0);
    FCommand->DrawToBuffer(buffer, 0, 0, TGPointF{});
    EXPECT_EQ(buffer.Pixel(55, 55), 0u) << "no point yet";
    FForm.LeftDown(50, 50);
    TGPointF mouse{150, 50};
    FCommand->MouseMove(0, 150, 50, mouse);
    FCommand->DrawToBuffer(buffer, 150, 50, mouse);
    // The cross is diagonal, with arms five pixels out from (50, 50). The last point lies halfway
    // on the line to the mouse at (150, 50).
    for (QPoint arm : {QPoint(55, 55), QPoint(45, 45), QPoint(55, 45), QPoint(45, 55), QPoint(100, 50)}) {
        const TColor32 c = buffer.Pixel(arm.x(), arm.y());
        // Compares channels and not an exact colour, so a blended edge pixel passes as well.
        EXPECT_NE(AlphaComponent(c), 0) << arm.x() << "," << arm.y();
        EXPECT_GT(BlueComponent(c), RedComponent(c)) << "sky blue";
    }
    EXPECT_EQ(buffer.Pixel(58, 42 + 20), 0u) << "off the cross";
    EXPECT_EQ(buffer.Pixel(50, 70), 0u);
}

class ShadowTest : public PlacementCommandsTest {
protected:
    void SetUp() override
    {
        PlacementCommandsTest::SetUp();
        FLamps = MakeSet(QStringLiteral("灯具"), QStringLiteral("电气"), QStringLiteral("照明"), tdtPoint, {cdHorizontal});
        FMaster = Device(FLamps, {10, 20});
        // Placement takes the page's current shape as its master; without one it does not start,
        // as the test of manual copies shows.
        FPage->SetCurBaseShape(FMaster);
    }
    void TearDown() override
    {
        // The master belongs to this test's project.
        Mediator().StopShadowShape();
        PlacementCommandsTest::TearDown();
    }
    TCaComponent* Master() const { return CompOf(FMaster); }
    // The sections of the copies are kept with the master's component, one for each copy, and so
    // serve as a count of them.
    int Sections() const { return Master()->GetShadowSectionShapeList()->Count(); }
    TCaComponentSet* FLamps = nullptr;
    TCaDigitizerShape* FMaster = nullptr;
};

TEST_F(ShadowTest, AGridIsPlacedColumnByColumnAndEndsThePlacement)
{
    TCaImageMediator& m = Mediator();
    // Taken before the placement, to show that the master's ordinary section shapes stay as they
    // were.
    const int sectionShapes = Master()->GetSectionShapeList()->Count();
    int notified = 0;
    m.ShadowAreaDisposeNum(3, 2);
    EXPECT_EQ(m.GetOpFunc(), opDisposeAreaNum);
    EXPECT_EQ(m.GetOperationState(), opsPrepare);
    EXPECT_EQ(m.GetMasterShape(), FMaster);
    EXPECT_TRUE(m.GetIsAreaDispose());
    (void)notified;
    m.DisposeShadowShapeNum(0, 0, 100, 50);
    // The first number counts positions along X and the second along Y, with both borders
    // included: 100 / (3 - 1) = 50 and 50 / (2 - 1) = 50. Y runs fastest, so one column is
    // complete before the next begins.
    EXPECT_EQ(ShadowCentres(), (std::vector<TGPointF>{{0, 0}, {0, 50}, {50, 0}, {50, 50}, {100, 0}, {100, 50}}));
    EXPECT_EQ(Sections(), 6);
    EXPECT_EQ(Master()->GetSectionShapeList()->Count(), sectionShapes) << "no new section shape";
    EXPECT_EQ(m.GetOpFunc(), opNone);
    EXPECT_EQ(m.GetMasterShape(), nullptr);
    // Each copy and its section find each other.
    TCaShadowShape* first = FPage->GetShadowShapeList()->GetShadowShape(0);
    ASSERT_NE(first->GetShadowSectionShape(), nullptr);
    // The section refers to its copy by ID path, while the copy returns the section and the master
    // directly.
    EXPECT_EQ(first->GetShadowSectionShape()->GetShadowShapeIdPath(), first->GetIDPath());
    EXPECT_EQ(first->GetShadowShapeTemplet(), FMaster);
}

TEST_F(ShadowTest, OneRowOrColumnPlacesNothingAndAFlatRectanglePlacesOneLine)
{
    TCaImageMediator& m = Mediator();
    // A step of extent / (count - 1) has no value for a count of 1, in either direction. The
    // placement is not ended by this, so another rectangle can follow.
    for (auto [rows, cols] : {std::pair{1, 3}, std::pair{3, 1}}) {
        m.ShadowAreaDisposeNum(rows, cols);
        m.DisposeShadowShapeNum(0, 0, 100, 50);
        EXPECT_EQ(Sections(), 0) << rows << "x" << cols;
        EXPECT_EQ(m.GetOpFunc(), opDisposeAreaNum) << "placement stays active";
    }
    m.ShadowAreaDisposeNum(3, 2);
    m.DisposeShadowShapeNum(0, 30, 100, 30);
    // Both rows would fall on Y = 30, and three copies are placed instead of six with three of
    // them doubled.
    EXPECT_EQ(ShadowCentres(), (std::vector<TGPointF>{{0, 30}, {50, 30}, {100, 30}}));
    // The flat rectangle ended the placement, so it is started again. The count stays at the 3
    // copies from before.
    m.ShadowAreaDisposeNum(3, 2);
    m.DisposeShadowShapeNum(100, 0, 0, 50);
    EXPECT_EQ(Sections(), 3) << "dragged towards smaller X: no position that way";
}

TEST_F(ShadowTest, ManualCopiesAreTheMasterMovedOntoTheClick)
{
    TCaImageMediator& m = Mediator();
    m.ShadowManualDispose();
    EXPECT_EQ(m.GetOpFunc(), opShadowShape);
    EXPECT_FALSE(m.GetIsAreaDispose());
    // The master is centred at (10, 20), so this copy is moved by (290, 380) to have its centre on
    // the click.
    m.CreateShadowShape(300, 400);
    m.CreateShadowShape(-5, 7);
    EXPECT_EQ(ShadowCentres(), (std::vector<TGPointF>{{300, 400}, {-5, 7}}));
    EXPECT_EQ(m.GetOpFunc(), opShadowShape) << "goes on until drawing stops";
    m.StopShadowShape();
    m.CreateShadowShape(1, 1);
    EXPECT_EQ(Sections(), 2) << "no master, no copy";

    // Without a drawn shape with a component no placement starts.
    FPage->SetCurBaseShape(nullptr);
    m.ShadowManualDispose();
    EXPECT_EQ(m.GetOpFunc(), opNone);
}

TEST_F(ShadowTest, SpacingsOverTenThousandPositionsPlaceNothingAndSayItOnce)
{
    TCaImageMediator& m = Mediator();
    QStringList shown;
    // Collects the texts in place of a message box. The previous handler is kept and put back
    // after the call, as the new one refers to a local list.
    TMessageBoxProc previous = SetMessageBoxProc([&](const QString& text, const QString&, TMsgBoxIcon) { shown << text; });
    // Steps of 1 over a square of 1000 by 1000 mean about a million positions, far over the limit
    // of 10000.
    m.ShadowAreaDisposeDistance(1, 1);
    EXPECT_EQ(m.GetOpFunc(), opDisposeAreaDistance);
    ASSERT_TRUE(m.NewDisposeArea());
    TCaShadowShape* area = m.GetDisposeAreaShape();
    for (TGPointF p : {TGPointF{0, 0}, TGPointF{1000, 0}, TGPointF{1000, 1000}, TGPointF{0, 1000}})
        area->GetPointList()->AddPoint(p.x, p.y, nullptr);
    m.DisposeShadowShapeDistance();
    (void)SetMessageBoxProc(previous);
    EXPECT_EQ(shown, QStringList{QStringLiteral("影子构件数量已超过1万个,请重新设定间距或选择面积")});
    EXPECT_EQ(Sections(), 0);
    EXPECT_EQ(m.GetOpFunc(), opNone);
    EXPECT_EQ(m.GetMasterShape(), nullptr);

    // Reasonable spacings fill the area.
    FPage->SetCurBaseShape(FMaster);
    m.ShadowAreaDisposeDistance(500, 500);
    ASSERT_TRUE(m.NewDisposeArea());
    // Each start makes its own area, so the pointer from the refused placement is not used again.
    area = m.GetDisposeAreaShape();
    for (TGPointF p : {TGPointF{0, 0}, TGPointF{1000, 0}, TGPointF{1000, 1000}, TGPointF{0, 1000}})
        area->GetPointList()->AddPoint(p.x, p.y, nullptr);
    m.DisposeShadowShapeDistance();
    EXPECT_GT(Sections(), 0);
    // Each copy on the page has its section with the master; the exact number is left open.
    EXPECT_EQ(Sections(), FPage->GetShadowShapeList()->Count());
}

class ResetsTest : public PlacementCommandsTest {};

TEST_F(ResetsTest, ClearStopsTheCommandAndLeavesNothingCurrent)
{
    TCaImageMediator& m = Mediator();
    TCaComponentSet* lamps = MakeSet(QStringLiteral("灯具"), QStringLiteral("电气"), QStringLiteral("照明"), tdtPoint, {cdHorizontal});
    TCaDigitizerShape* lamp = Device(lamps, {5, 5});
    FPage->SetCurBaseShape(lamp);
    lamp->SetSelected(true);
    m.actRotateSelShapeByThreePointsCommand();
    // Kept because the mediator no longer returns the command after Clear, while its state is
    // still to be checked. The command list holds the object, so the pointer stays usable.
    TCaBaseCommand* command = m.GetCommand();
    ASSERT_NE(command, nullptr);
    m.Clear();
    EXPECT_EQ(m.GetCommand(), nullptr);
    EXPECT_EQ(command->GetCommandState(), cmsFinish) << "stopped";
    EXPECT_EQ(m.GetCurBaseShape(), nullptr);
    EXPECT_EQ(m.GetCurrentNote(), nullptr);
    EXPECT_TRUE(FPage->CurAllSelectedShapeList().empty());

    // Without a page the operation still resets.
    m.StartDrawing();
    Pages()->SetCurrentID(QString());
    ASSERT_EQ(m.GetCurBluePrint(), nullptr);
    m.Clear();
    EXPECT_EQ(m.GetOpFunc(), opNone);
    m.actRotateSelShapeByThreePointsCommand();
    EXPECT_EQ(m.GetCommand(), nullptr) << "no page, no command";
}

TEST_F(ResetsTest, TurnIntoDrawingFiresTheChangeOnceAndTheEnterEvent)
{
    TCaImageMediator& m = Mediator();
    std::vector<int> changes, entered;
    // Comparing with a list of one element proves both the new operation and that the event fired
    // once.
    m.OnOpFuncChange = [&](TOpFunc, TOpFunc ANew) { changes.push_back(ANew); };
    m.OnAfterEnterDrawingEvent = [&](TOpFunc AFunc) { entered.push_back(AFunc); };
    m.TurnIntoDrawing();
    EXPECT_EQ(changes, std::vector<int>{opDraw});
    EXPECT_EQ(entered, std::vector<int>{opDraw});
    // Both handlers write to local vectors and must not outlive them.
    m.OnOpFuncChange = {};
    m.OnAfterEnterDrawingEvent = {};
    EXPECT_EQ(m.GetOperationState(), opsDoing);
}

TEST_F(ResetsTest, SummaryQuantityNeedsEveryComponentToAgreeOnTheQuantityParameter)
{
    TCaImageMediator& m = Mediator();
    EXPECT_FALSE(m.CanShowSummaryQtyFunc()) << "empty selection";
    TCaComponentSet* lamps = MakeSet(QStringLiteral("灯具"), QStringLiteral("电气"), QStringLiteral("照明"), tdtPoint, {cdHorizontal});
    TCaDigitizerShape* plain = Device(lamps, {5, 5});
    TCaDigitizerShape* counted = Device(lamps, {50, 5});
    // This parameter is the one difference between the two devices. Either device is accepted by
    // itself, the counted one through its copy below, but the two together disagree.
    CompOf(counted)->GetParamList()->AddParam(QStringLiteral("工程量"), QStringLiteral("工程量"), QStringLiteral("1"), false,
                                              QStringLiteral("计算参数"), ptNumber, pitCommon, etEditBox);
    ASSERT_TRUE(CompOf(plain)->CanShowSummaryQtyFunc());
    plain->SetSelected(true);
    counted->SetSelected(true);
    EXPECT_FALSE(m.CanShowSummaryQtyFunc()) << "mixed";
    counted->SetSelected(false);
    EXPECT_TRUE(m.CanShowSummaryQtyFunc());

    // One shadow copy of a device that allows the function.
    plain->SetSelected(false);
    // The global function is meant here, not the mediator's method of the same name. Both devices
    // are deselected by now, so the copy alone decides the answer.
    TCaShadowShape* shadow = ::CreateShadowShape(counted, FPage->GetShadowShapeList(), 300, 300);
    ASSERT_NE(shadow, nullptr);
    shadow->SetSelected(true);
    EXPECT_TRUE(m.CanShowSummaryQtyFunc());
}

} // namespace
