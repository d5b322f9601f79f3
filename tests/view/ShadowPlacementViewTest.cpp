// Shadow copies placed on the view as a user does it: a grid dragged out with the mouse, and
// single copies clicked one by one.
#include "ViewLoopedSupport.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include <QTest>
#include <cmath>

using namespace viewtest;

namespace {

// The fixture draws one point shape at (500, 400) and makes it the page's current shape, so a
// placement has something to copy. A test starts the placement through the mediator, sends mouse
// events to the view's Image in screen pixels, and reads the copies back from the page's shadow
// list in drawing units.
class ShadowPlacementViewTest : public LoopedDrawingTest {
protected:
    void SetUp() override
    {
        LoopedDrawingTest::SetUp();
        // The master lies outside the rectangles that the tests drag and the points they click,
        // all of which stay within x 100 to 420 and y 100 to 260.
        FMaster = Draw(Place(AddSet(QStringLiteral("灯具"), tdtPoint)), TCaShapePoint::StaticClass(), {{500, 400}});
        FPage->SetCurBaseShape(FMaster);
    }
    void TearDown() override
    {
        // The master belongs to this test's project.
        Mediator().StopShadowShape();
        LoopedDrawingTest::TearDown();
    }
    QWidget* Control() const { return View().Image; }
    // The result is a whole pixel, so mapping it back to the drawing need not give exactly X and
    // Y. That is why some tests accept a difference of one unit.
    QPoint ScreenOf(double X, double Y) const
    {
        return QPoint(View().CaImageProxy()->BluePrintPointToMouseX(float(X)),
                      View().CaImageProxy()->BluePrintPointToMouseY(float(Y)));
    }
    // Keeps the order of the shadow list, so comparing with a vector also checks the order in
    // which the copies were made.
    std::vector<QPoint> Centres() const
    {
        std::vector<QPoint> result;
        TCaShadowShapeList* list = FPage->GetShadowShapeList();
        for (int i = 0; i < list->Count(); ++i) {
            double x = 0, y = 0;
            list->GetShadowShape(i)->GetCenter(x, y);
            // Rounds to the nearest unit: a centre at 149.6 counts as 150, where a plain cast
            // would give 149.
            result.emplace_back(int(std::lround(x)), int(std::lround(y)));
        }
        return result;
    }
    // A left-button drag on the view from one drawing point to another, the mouse moved on the way.
    void Drag(TGPointF AFrom, TGPointF ATo)
    {
        const QPoint from = ScreenOf(AFrom.x, AFrom.y), to = ScreenOf(ATo.x, ATo.y);
        QTest::mouseMove(Control(), from);
        QTest::mousePress(Control(), Qt::LeftButton, Qt::NoModifier, from);
        // The move is built by hand so that it reports the left button as held; NoButton says that
        // the move itself changes no button. sendEvent delivers it at once, so the view has
        // handled it before the release.
        QMouseEvent move(QEvent::MouseMove, to, Control()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Control(), &move);
        QTest::mouseRelease(Control(), Qt::LeftButton, Qt::NoModifier, to);
    }
    // What the view shows with the mouse resting at a drawing point.
    QImage ShownWithMouseAt(TGPointF AAt)
    {
        QTest::mouseMove(Control(), ScreenOf(AAt.x, AAt.y));
        // Lets pending repaints run first, so that two grabs with the mouse at the same point can
        // be compared pixel by pixel.
        QApplication::processEvents();
        return View().grab().toImage();
    }
    TCaDigitizerShape* FMaster = nullptr;
};

} // namespace

TEST_F(ShadowPlacementViewTest, AGridDraggedOutPlacesTheCopiesColumnByColumn)
{
    TCaImageMediator& m = Mediator();
    // The first number counts positions along x, the second along y. The drag is 200 wide and 100
    // high, so the steps are 200 / (3 - 1) = 100 and 100 / (2 - 1) = 100, which gives x 100, 200,
    // 300 and y 100, 200.
    m.ShadowAreaDisposeNum(3, 2);
    ASSERT_EQ(m.GetOpFunc(), opDisposeAreaNum);
    const QPoint from = ScreenOf(100, 100), to = ScreenOf(300, 200);
    QTest::mousePress(Control(), Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, to, Control()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Control(), &move);
    QTest::mouseRelease(Control(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(Centres(), (std::vector<QPoint>{{100, 100}, {100, 200}, {200, 100}, {200, 200}, {300, 100}, {300, 200}}));
    // A grid that was placed ends the operation by itself and lets go of the master, unlike manual
    // placement.
    EXPECT_EQ(m.GetOpFunc(), opNone);
    EXPECT_EQ(m.GetMasterShape(), nullptr);
    View().grab().save(QStringLiteral("shadow_grid.png"));
}

TEST_F(ShadowPlacementViewTest, EachClickOfManualPlacementIsOneCopyOnThatPoint)
{
    TCaImageMediator& m = Mediator();
    m.ShadowManualDispose();
    ASSERT_EQ(m.GetOpFunc(), opShadowShape);
    for (QPoint p : {ScreenOf(150, 120), ScreenOf(420, 260)}) {
        QTest::mouseMove(Control(), p);
        QTest::mouseClick(Control(), Qt::LeftButton, Qt::NoModifier, p);
    }
    // The view places copies on whole drawing units: a click may land one unit short.
    const std::vector<QPoint> placed = Centres(), clicked{{150, 120}, {420, 260}};
    // The sizes must agree before the loop, which uses one index for both vectors.
    ASSERT_EQ(placed.size(), clicked.size());
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_LE(std::abs(placed[i].x() - clicked[i].x()), 1) << i;
        EXPECT_LE(std::abs(placed[i].y() - clicked[i].y()), 1) << i;
    }
    EXPECT_EQ(m.GetMasterShape(), FMaster) << "placement goes on";
}

TEST_F(ShadowPlacementViewTest, AGridThatPlacesNothingKeepsViewAndControllerPlacingUntilEscape)
{
    TCaImageMediator& m = Mediator();
    // A count of 1 leaves 1 - 1 = 0 intervals in that direction, and the third case has valid
    // counts but both corners at y 100. Each must place nothing and leave the operation armed.
    const struct {
        int Rows, Cols;
        TGPointF From, To;
    } cases[] = {
        {1, 3, {100, 100}, {300, 200}},
        {3, 1, {100, 100}, {300, 200}},
        {3, 2, {100, 100}, {300, 100}}, // a drag without height on the screen
    };
    for (const auto& c : cases) {
        m.ShadowAreaDisposeNum(c.Rows, c.Cols);
        ASSERT_EQ(m.GetOpFunc(), opDisposeAreaNum);
        // Taken before the drag with the mouse at its end point, so the later picture from the
        // same point differs only by what the drag left behind.
        const QImage idle = ShownWithMouseAt(c.To);
        Drag(c.From, c.To);
        const std::string rc = std::to_string(c.Rows) + "x" + std::to_string(c.Cols);
        EXPECT_TRUE(Centres().empty()) << rc;
        EXPECT_EQ(m.GetOpFunc(), opDisposeAreaNum) << rc << ": placement goes on";
        // Back to the state of waiting for a press, while the operation itself is still the grid.
        EXPECT_EQ(m.GetOperationState(), opsPrepare) << rc << ": the drag is over";
        EXPECT_EQ(m.GetMasterShape(), FMaster) << rc;
        EXPECT_TRUE(m.InDrawingDisposeArea()) << rc;
        EXPECT_EQ(View().GetImageCursor(), crCrossHairs) << rc;
        EXPECT_EQ(ShownWithMouseAt(c.To), idle) << rc << ": no rubber band left behind";

        // Only the 3x2 case gets here. It drags again without a new ShadowAreaDisposeNum, which
        // shows that the refused drag kept the counts: 200 / 2 and 100 / 1 again give steps of
        // 100. This grid succeeds and ends the placement, so the Escape part is skipped.
        if (c.Rows >= 2 && c.Cols >= 2) {
            // The next drag starts from its own press.
            Drag({150, 150}, {350, 250});
            const std::vector<QPoint> placed = Centres(),
                                      wanted{{150, 150}, {150, 250}, {250, 150}, {250, 250}, {350, 150}, {350, 250}};
            ASSERT_EQ(placed.size(), wanted.size());
            // The view hands whole drawing units over: a corner may land one unit short.
            for (size_t i = 0; i < placed.size(); ++i)
                EXPECT_LE((placed[i] - wanted[i]).manhattanLength(), 2) << i;
            EXPECT_EQ(m.GetOpFunc(), opNone);
            EXPECT_EQ(m.GetOperationState(), opsNone);
            EXPECT_EQ(m.GetMasterShape(), nullptr);
            EXPECT_FALSE(m.InDrawingDisposeArea());
            continue;
        }
        // Escape ends the placement on both sides.
        QTest::keyClick(Control(), Qt::Key_Escape);
        EXPECT_EQ(m.GetOpFunc(), opNone) << rc;
        EXPECT_EQ(m.GetMasterShape(), nullptr) << rc;
        EXPECT_FALSE(m.InDrawingDisposeArea()) << rc;
        EXPECT_TRUE(Centres().empty()) << rc;
        // Selects the master again so that the next case has a shape to copy.
        FPage->SetCurBaseShape(FMaster);
    }
    View().grab().save(QStringLiteral("shadow_grid_after_refusal.png"));
}
