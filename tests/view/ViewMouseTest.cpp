// Drawing by hand on the view as a user does it: presses, moves and releases on the image
// control, the operation and state and the page's shapes checked after each step.
#include "ViewLoopedSupport.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/view/unImgView32.h"
#include <QMenu>
#include <QTest>

using namespace viewtest;

namespace {

// Sends mouse events to the image control and checks how the operation, its state, the page's
// shapes and the undo history follow. A test usually chooses an operation through the mediator or
// CreateNewComponent, clicks or drags at screen positions, and reads the result back in page
// units. ScreenOf links the two systems for tests that aim at a drawn shape. The undo history is
// one shared instance, so it is emptied before and after each test, and several checks count on
// starting from an empty one.
class MouseTest : public LoopedDrawingTest {
protected:
    void SetUp() override
    {
        LoopedDrawingTest::SetUp();
        // Done after the base set-up, so that nothing recorded there adds to the step counts that
        // tests compare with 1.
        TCaUndoCommandList::GetInstance().Clear();
    }
    void TearDown() override
    {
        // The mediator keeps only the address of a command, so it lets go of it before the base
        // teardown runs.
        Mediator().SetCommand(nullptr);
        Mediator().SetPickupMetafileState(pmNone);
        TCaUndoCommandList::GetInstance().Clear();
        LoopedDrawingTest::TearDown();
    }
    QWidget* Control() const { return View().Image; }
    // The move comes first, as with a hand, so the view knows the pointer's position before the
    // press arrives.
    void Click(Qt::MouseButton AButton, QPoint APos)
    {
        QTest::mouseMove(Control(), APos);
        QTest::mouseClick(Control(), AButton, Qt::NoModifier, APos);
    }
    // A press, a drag through the given points with the button held, and the release at the last.
    void Drag(Qt::MouseButton AButton, QPoint AFrom, std::initializer_list<QPoint> AThrough)
    {
        QTest::mousePress(Control(), AButton, Qt::NoModifier, AFrom);
        QPoint last = AFrom;
        for (const QPoint& p : AThrough) {
            // Built by hand because QTest::mouseMove takes no button. A move reports NoButton as
            // its cause and the held button in the buttons mask, which is how a handler recognises
            // a drag.
            QMouseEvent move(QEvent::MouseMove, p, Control()->mapToGlobal(p), Qt::NoButton, AButton, Qt::NoModifier);
            QApplication::sendEvent(Control(), &move);
            last = p;
        }
        // With no points to pass through, the release falls on the press position.
        QTest::mouseRelease(Control(), AButton, Qt::NoModifier, last);
    }
    TCaComponentSet* Pipes()
    {
        // The mounting height matters for slanted sets, which are refused without it.
        return AddSet(QStringLiteral("给水管"), tdtLines, {{QStringLiteral("安装高度"), QStringLiteral("3")}});
    }
    int PointsOf(TCaBaseShape* AShape) const
    {
        // -1 stands for a missing shape or point list, so that a failed lookup is not mistaken for
        // a shape with 0 points.
        return AShape && AShape->GetPointList() ? AShape->GetPointList()->Count() : -1;
    }
    // The result is a whole pixel, so a position that goes through the view and back can be
    // slightly off; checks on such values allow 1.5. It follows the current zoom and offset and
    // has to be computed anew after either changes.
    QPoint ScreenOf(double X, double Y) const
    {
        return QPoint(View().CaImageProxy()->BluePrintPointToMouseX(float(X)),
                      View().CaImageProxy()->BluePrintPointToMouseY(float(Y)));
    }
};

// Counts the presses that reach the command, which shows whether the view passed a press on or
// used it itself.
struct TRecordingCommand : TCaBaseCommand {
    int Presses = 0;
    void MouseDown(TMouseButton, TShiftState, int, int, TGPointF) override { ++Presses; }
};

// A command named as the shape-locate command lets presses through to the selection.
class TCaLocateShapeCommand : public TRecordingCommand {
public:
    CA_CLASS(TCaLocateShapeCommand, TCaBaseCommand)
};

} // namespace

TEST_F(MouseTest, ThreeClicksAndARightClickMakeOnePipeAndStartTheNext)
{
    TCaComponentSet* set = Pipes();
    Mediator().SetCurComponentSet(set);
    ASSERT_TRUE(View().CreateNewComponent(true));
    EXPECT_EQ(Mediator().GetOpFunc(), opNewComponent);
    // Counted after the component was created and before the first click, so the one shape added
    // later is the pipe.
    const int before = ShapeCount();

    Click(Qt::LeftButton, {100, 100});
    EXPECT_EQ(Mediator().GetOpFunc(), opDraw);
    EXPECT_EQ(Mediator().GetOperationState(), opsDoing);
    TCaBaseShape* pipe = Mediator().GetCurBaseShape();
    ASSERT_NE(pipe, nullptr);
    // The pipe stops being the shape in progress after the right click, so it is looked up again
    // in the page's list by this path.
    const QString pipeID = pipe->GetIDPath();
    EXPECT_EQ(PointsOf(pipe), 1);
    Click(Qt::LeftButton, {300, 100});
    Click(Qt::LeftButton, {300, 250});
    EXPECT_EQ(PointsOf(pipe), 3);
    EXPECT_EQ(ShapeCount(), before + 1);
    View().grab().save(FDir.filePath(QStringLiteral("three_clicks.png")));

    // Ends the pipe without adding a point or opening the menu. The shape count stays at before +
    // 1, because the next component gets its shape only with its own first click.
    Click(Qt::RightButton, {300, 250});
    // The pipe is finished and a new component of the same set waits for its first click.
    EXPECT_EQ(Mediator().GetOpFunc(), opNewComponent);
    EXPECT_EQ(Mediator().GetCurCaComponetSet(), set);
    EXPECT_EQ(ShapeCount(), before + 1);
    EXPECT_FALSE(View().popMenuImage->isVisible());
    TCaBaseShape* kept = nullptr;
    for (int i = 0; i < FPage->GetDigitizerShapeList()->Count(); ++i)
        if (FPage->GetDigitizerShapeList()->GetShape(i)->GetIDPath() == pipeID)
            kept = FPage->GetDigitizerShapeList()->GetShape(i);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(PointsOf(kept), 3);
}

TEST_F(MouseTest, TheSecondPressOfADoubleClickAddsNoPoint)
{
    Mediator().SetCurComponentSet(Pipes());
    ASSERT_TRUE(View().CreateNewComponent(true));
    Click(Qt::LeftButton, {100, 100});
    Click(Qt::LeftButton, {200, 100});
    TCaBaseShape* pipe = Mediator().GetCurBaseShape();
    ASSERT_EQ(PointsOf(pipe), 2);
    // The first press of the double click adds its point; the second only ends the drawing.
    QTest::mouseClick(Control(), Qt::LeftButton, Qt::NoModifier, {300, 100});
    QTest::mouseDClick(Control(), Qt::LeftButton, Qt::NoModifier, {300, 100});
    // The release is sent as well, because the double-click flag must be down again once the
    // button is up.
    QTest::mouseRelease(Control(), Qt::LeftButton, Qt::NoModifier, {300, 100});
    EXPECT_FALSE(View().GetIsDblClickMouseDown());
    EXPECT_FALSE(Mediator().GetInDrawing());
    // Unlike the right click, which goes on to a next component, the double click leaves no
    // operation running.
    EXPECT_EQ(Mediator().GetOpFunc(), opNone);
}

TEST_F(MouseTest, APressOnEmptyPaperStartsABoxThatSelectsWhatItTakesIn)
{
    TCaComponentSet* set = Pipes();
    TCaDigitizerShape* inside = Draw(Place(set), TCaShapeLine::StaticClass(), {{100, 100}, {150, 100}});
    TCaDigitizerShape* outside = Draw(Place(set), TCaShapeLine::StaticClass(), {{600, 500}, {700, 500}});
    Redraw();
    // The box from (50, 50) to (200, 200) encloses the run from (100, 100) to (150, 100) and stays
    // clear of the one that begins at (600, 500).
    const QPoint from = ScreenOf(50, 50);
    QTest::mousePress(Control(), Qt::LeftButton, Qt::NoModifier, from);
    EXPECT_EQ(Mediator().GetOpFunc(), opMutiSelect);
    EXPECT_EQ(Mediator().GetOperationState(), opsDoing);
    // No move is sent between press and release: the release position alone must close the box.
    QTest::mouseRelease(Control(), Qt::LeftButton, Qt::NoModifier, ScreenOf(200, 200));
    EXPECT_EQ(Mediator().GetOpFunc(), opNone);
    EXPECT_TRUE(inside->GetSelected());
    EXPECT_FALSE(outside->GetSelected());

    // Dragged out of the control to the left and top: the box runs to 0 and takes in nothing
    // right of its anchor.
    FPage->ClearSelectState();
    const QPoint anchor = ScreenOf(200, 200);
    QTest::mousePress(Control(), Qt::LeftButton, Qt::NoModifier, anchor);
    ASSERT_EQ(Mediator().GetOpFunc(), opMutiSelect);
    // The handlers are called directly, with a position that lies outside the control.
    View().ImageMouseMove(ssLeft, -40, -30);
    View().ImageMouseUp(mbLeft, 0, -40, -30);
    EXPECT_EQ(Mediator().GetOpFunc(), opNone);
    // The box reaches from the screen edge at 0 to the anchor. The run's left end is inside only
    // if it is on screen, so the expected value is worked out from the current view and not fixed
    // to true.
    EXPECT_EQ(inside->GetSelected(), ScreenOf(100, 100).x() >= 0);
    EXPECT_FALSE(outside->GetSelected());
}

TEST_F(MouseTest, ARightDragOfOnePixelStillPopsTheMenuTwoPixelsPan)
{
    const double h0 = View().GetOffsetHorz();
    Drag(Qt::RightButton, {400, 300}, {{401, 300}});
    EXPECT_TRUE(View().popMenuImage->isVisible());
    EXPECT_DOUBLE_EQ(View().GetOffsetHorz(), h0);
    // Closed before the second drag, or the old popup would still count as visible there.
    View().popMenuImage->hide();

    Drag(Qt::RightButton, {400, 300}, {{402, 300}});
    EXPECT_FALSE(View().popMenuImage->isVisible());
    EXPECT_FALSE(View().GetCanPopup());
    EXPECT_NE(View().GetOffsetHorz(), h0);

    // While drawing, a panning right drag does not pause either.
    Mediator().SetCurComponentSet(Pipes());
    ASSERT_TRUE(View().CreateNewComponent(true));
    Click(Qt::LeftButton, {100, 100});
    TCaBaseShape* pipe = Mediator().GetCurBaseShape();
    // Sent step by step instead of through Drag, so that the cursor can be read while the button
    // is still down.
    QTest::mousePress(Control(), Qt::RightButton, Qt::NoModifier, {300, 300});
    QMouseEvent move(QEvent::MouseMove, QPointF(303, 300), Control()->mapToGlobal(QPointF(303, 300)), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(Control(), &move);
    EXPECT_EQ(View().GetImageCursor(), crGrab);
    QTest::mouseRelease(Control(), Qt::RightButton, Qt::NoModifier, {303, 300});
    // A right click would have finished the pipe. The unchanged operation and shape show that a
    // drag of 3 pixels was not taken for one.
    EXPECT_EQ(Mediator().GetOpFunc(), opDraw);
    EXPECT_EQ(Mediator().GetCurBaseShape(), pipe);
    EXPECT_FALSE(View().popMenuImage->isVisible());
}

TEST_F(MouseTest, LeftPressesPassALocateCommandAndReachOtherCommands)
{
    TCaLocateShapeCommand locate;
    Mediator().SetCommand(&locate);
    QTest::mousePress(Control(), Qt::LeftButton, Qt::NoModifier, {50, 50});
    EXPECT_EQ(locate.Presses, 0);
    EXPECT_EQ(Mediator().GetOpFunc(), opMutiSelect);
    // Ends the box, so that opNone after the next press really means that no new box was started.
    QTest::mouseRelease(Control(), Qt::LeftButton, Qt::NoModifier, {50, 50});
    Mediator().SetCommand(nullptr);

    TRecordingCommand other;
    Mediator().SetCommand(&other);
    QTest::mousePress(Control(), Qt::LeftButton, Qt::NoModifier, {50, 50});
    EXPECT_EQ(other.Presses, 1);
    // The command received the press, so the view began no selection of its own.
    EXPECT_EQ(Mediator().GetOpFunc(), opNone);
    QTest::mouseRelease(Control(), Qt::LeftButton, Qt::NoModifier, {50, 50});
    // A right click drops a command that takes no right releases.
    Click(Qt::RightButton, {50, 50});
    EXPECT_EQ(Mediator().GetCommand(), nullptr);
}

TEST_F(MouseTest, TheDragToleranceIsFivePixelsAndAWindowOnOneRowZoomsNothing)
{
    View().ImageMouseDown(mbLeft, ssLeft, 100, 100);
    // The anchor is the pressed pixel itself, whatever the scale makes of it in drawing units.
    const QPoint anchor = View().AnchorScreenPos();
    EXPECT_EQ(anchor, QPoint(100, 100));
    // Beyond needs at least 5 pixels along one axis, Extent a movement along both. So (4, 4) has
    // an extent but is within the tolerance, although its diagonal is longer than 5, while (5, 0)
    // is the reverse.
    struct TCase {
        int Dx, Dy;
        bool Beyond, Extent;
    };
    for (const TCase& c : {TCase{4, 0, false, false}, TCase{0, 4, false, false}, TCase{5, 0, true, false},
                           TCase{0, -5, true, false}, TCase{4, 4, false, true}, TCase{-5, 1, true, true}}) {
        SCOPED_TRACE(QString("%1,%2").arg(c.Dx).arg(c.Dy).toStdString());
        EXPECT_EQ(View().IsDragBeyondTolerance(anchor.x() + c.Dx, anchor.y() + c.Dy), c.Beyond);
        EXPECT_EQ(View().HasDragExtent(anchor.x() + c.Dx, anchor.y() + c.Dy), c.Extent);
    }
    // Released on the anchor to end the press before zooming is tried.
    View().ImageMouseUp(mbLeft, 0, 100, 100);

    Mediator().StartMouseZoomImage();
    const double scale = View().GetScale();
    // Both ends are on row 100, so the window has no height. The scale stays, and the zoom mode
    // goes on waiting for a usable window.
    Drag(Qt::LeftButton, {100, 100}, {{300, 100}});
    EXPECT_DOUBLE_EQ(View().GetScale(), scale);
    EXPECT_EQ(Mediator().GetOpFunc(), opMouseZoom);
    // This window is 200 by 150 pixels; it changes the scale and ends the mode.
    Drag(Qt::LeftButton, {100, 100}, {{300, 250}});
    EXPECT_NE(View().GetScale(), scale);
    EXPECT_EQ(Mediator().GetOpFunc(), opNone);
}

TEST_F(MouseTest, ACutAtTheFirstVertexIsRefusedOnASegmentItInsertsTheFootAndSplits)
{
    TCaComponentSet* set = Pipes();
    TCaComponent* comp = Place(set);
    TCaDigitizerShape* line = Draw(comp, TCaShapeLine::StaticClass(), {{100, 100}, {300, 100}, {300, 300}});
    Redraw();
    const int comps = FPrj->GetCaComponentList()->Count();
    Mediator().StartShearLineComp();

    // A click on vertex 0 leaves nothing to cut off before it: the message appears, and the points
    // and the number of components stay as they were.
    Click(Qt::LeftButton, ScreenOf(100, 100));
    EXPECT_EQ(Asked, QStringList{QStringLiteral("第一个点无法打断！")});
    EXPECT_EQ(PointsOf(line), 3);
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), comps);

    Asked.clear();
    // Operation and state are set again by hand, so the second cut does not depend on what the
    // refusal left behind.
    Mediator().SetOpFunc(opShear);
    Mediator().SetOperationState(opsPrepare);
    // Slightly off the first segment: the cut is at the foot on it.
    Click(Qt::LeftButton, ScreenOf(200, 102));
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), comps + 1);
    // The tool stays ready for another cut.
    EXPECT_EQ(Mediator().GetOpFunc(), opShear);
    EXPECT_EQ(Mediator().GetOperationState(), opsPrepare);
    EXPECT_FALSE(TCaUndoCommandList::GetInstance().CanUndo());
    ASSERT_NE(line->GetPointList(), nullptr);
    // The original line keeps the first part, so its last point is the cut. (200, 102) is 2 units
    // off the segment at y = 100, which puts the foot at (200, 100).
    TCaPoint* last = line->GetPointList()->GetPoint(line->GetPointList()->Count() - 1);
    EXPECT_DOUBLE_EQ(last->GetX(), 200);
    EXPECT_DOUBLE_EQ(last->GetY(), 100);
}

TEST_F(MouseTest, AMoveToABasePointIsOneUndoStep)
{
    TCaComponentSet* set = Pipes();
    TCaDigitizerShape* line = Draw(Place(set), TCaShapeLine::StaticClass(), {{100, 100}, {200, 100}});
    Redraw();
    line->SetSelected(true);
    Mediator().StartPreMove();
    // The first click takes (100, 100) as the base and the second gives the target (150, 130). The
    // line shifts by (50, 30), which brings its first point to the target, give or take the pixel
    // rounding.
    Click(Qt::LeftButton, ScreenOf(100, 100));
    EXPECT_EQ(Mediator().GetOpFunc(), opMoveShape);
    Click(Qt::LeftButton, ScreenOf(150, 130));
    EXPECT_EQ(Mediator().GetOpFunc(), opNone);
    EXPECT_NEAR(line->GetPointList()->GetPoint(0)->GetX(), 150, 1.5);
    EXPECT_NEAR(line->GetPointList()->GetPoint(0)->GetY(), 130, 1.5);
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    ASSERT_EQ(history.Count(), 1);
    QString err;
    ASSERT_TRUE(history.Undo(err)) << err.toStdString();
    // Compared exactly: undo must bring back the old position, not one near it.
    EXPECT_DOUBLE_EQ(line->GetPointList()->GetPoint(0)->GetX(), 100);
    EXPECT_DOUBLE_EQ(line->GetPointList()->GetPoint(0)->GetY(), 100);
}

// The move snaps the pointer once; the dragged point lands where the snap, or without a
// snap target the ortho rule, puts it, and the drag is one step that undo takes back.
TEST_F(MouseTest, ADraggedPointLandsOnTheSnapTargetOrOnTheOrthoLine)
{
    TCaDrawSetting& settings = TCaDrawSetting::GetInstance();
    // The settings are a shared instance, so the present values are kept and written back at the
    // end.
    const bool snap = settings.GetSnapPoint(), ortho = settings.GetOrthoLine(), grid = settings.GetGridLine();
    // The grid is off in all three cases, which leaves snap and ortho as the only settings that
    // vary.
    settings.SetGridLine(false);
    TCaComponentSet* set = Pipes();
    TCaDigitizerShape* line = Draw(Place(set), TCaShapeLine::StaticClass(), {{100, 100}, {200, 100}});
    Draw(Place(set), TCaShapeLine::StaticClass(), {{400, 300}, {500, 300}});
    Redraw();
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    struct TCase {
        const char* Name;
        bool Snap, Ortho;
        QPoint To;   // page position the pointer ends at (screen positions round)
        double X, Y; // where the point lands, within a pixel
        double Tolerance;
    };
    // Near the other run's first point (400, 300) but not on it, so an exact landing there must
    // come from the snap.
    const QPoint near = ScreenOf(403, 302);
    // In the ortho case the pointer ends 200 across and 12 along y from the neighbour at (100,
    // 100). The larger distance decides, so the point keeps x = 300 and takes y = 100. The free
    // case has only the rounding to allow for.
    const TCase cases[] = {
        {"on the other run's end", true, false, near, 400, 300, 1e-9},
        {"ortho to its neighbour", false, true, ScreenOf(300, 112), 300, 100, 1e-9},
        {"free", false, false, ScreenOf(300, 140), 300, 140, 1.5},
    };
    for (const TCase& c : cases) {
        settings.SetSnapPoint(c.Snap);
        settings.SetOrthoLine(c.Ortho);
        // Emptied for each case, so that a count of 1 speaks of this drag alone.
        history.Clear();
        FPage->ClearSelectState();
        line->SetSelected(true);
        // The line is selected but none of its points is, so the press itself has to pick vertex
        // 1.
        line->CleanPointSelected();
        FPage->SetCurBaseShape(line);
        const QPoint from = ScreenOf(200, 100);
        QTest::mouseMove(Control(), from);
        // Goes by way of (250, 200), which must leave no trace: only the end position counts, and
        // both moves make a single step.
        Drag(Qt::LeftButton, from, {ScreenOf(250, 200), c.To});
        TCaPoint* moved = line->GetPointList()->GetPoint(1);
        EXPECT_NEAR(moved->GetX(), c.X, c.Tolerance) << c.Name;
        EXPECT_NEAR(moved->GetY(), c.Y, c.Tolerance) << c.Name;
        EXPECT_EQ(line->GetPointList()->GetPoint(0)->GetX(), 100) << c.Name;
        EXPECT_EQ(Mediator().GetOpFunc(), opNone) << c.Name;
        ASSERT_EQ(history.Count(), 1) << c.Name;
        QString err;
        // This also puts the point back at (200, 100), where the next case starts its drag.
        ASSERT_TRUE(history.Undo(err)) << c.Name << err.toStdString();
        EXPECT_EQ(line->GetPointList()->GetPoint(1)->GetX(), 200) << c.Name;
        EXPECT_EQ(line->GetPointList()->GetPoint(1)->GetY(), 100) << c.Name;
    }
    View().grab().save(FDir.filePath(QStringLiteral("dragged_point.png")));
    settings.SetSnapPoint(snap);
    settings.SetOrthoLine(ortho);
    settings.SetGridLine(grid);
}

TEST_F(MouseTest, ASlantedSetWithoutMountingHeightIsRefused)
{
    TCaComponentSet* set = AddSet(QStringLiteral("斜管"), tdtLines, {}, QString(), cdSlant);
    set->SetDirection(cdSlant);
    Mediator().SetCurComponentSet(set);
    EXPECT_FALSE(View().CreateNewComponent(true));
    EXPECT_EQ(Asked, QStringList{QStringLiteral("模板缺少[安装高度]，不能画倾斜构件！")});
    EXPECT_NE(Mediator().GetOpFunc(), opNewComponent);

    Asked.clear();
    // Has the mounting height that the first set lacks, and with it the creation is accepted.
    TCaComponentSet* slanted =
        AddSet(QStringLiteral("斜管2"), tdtLines, {{QStringLiteral("安装高度"), QStringLiteral("3")}}, QString(), cdSlant);
    slanted->SetDirection(cdSlant);
    Mediator().SetCurComponentSet(slanted);
    EXPECT_TRUE(View().CreateNewComponent(true));
    EXPECT_TRUE(Asked.isEmpty());
    // Accepted does not mean ready: drawing cannot start straight after the creation.
    EXPECT_FALSE(View().CanStartDraw());
}

TEST_F(MouseTest, ARightClickOnARulerWithOnePointStartsTheRulerAgain)
{
    ASSERT_TRUE(Mediator().NewDimension(FPage, 0, QStringLiteral("mm"), false, false));
    // Set by hand so that the next click places the ruler's first point.
    Mediator().SetOpFunc(opDraw);
    Mediator().SetOperationState(opsPrepare);
    Click(Qt::LeftButton, {100, 100});
    TCaBaseShape* ruler = Mediator().GetCurBaseShape();
    ASSERT_TRUE(Mediator().IsShapeDimensionRuler(ruler));
    ASSERT_EQ(Mediator().GetOperationState(), opsDoing);
    ASSERT_EQ(PointsOf(ruler), 1);
    Click(Qt::RightButton, {150, 100});
    EXPECT_EQ(Mediator().GetOpFunc(), opDraw);
    EXPECT_EQ(Mediator().GetOperationState(), opsPrepare);
    // One point is no finished ruler, so the right click returns to the prepare state. A count of
    // 0 and not -1 proves that an empty shape is waiting for the new first point.
    EXPECT_EQ(PointsOf(Mediator().GetCurBaseShape()), 0);
    EXPECT_FALSE(View().popMenuImage->isVisible());
}
