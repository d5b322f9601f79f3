// Shadow copies placed on the view as a user does it: a grid dragged out with the mouse, and
// single copies clicked one by one.
#include "ViewLoopedSupport.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include <QTest>
#include <cmath>

using namespace viewtest;

namespace {

class ShadowPlacementViewTest : public LoopedDrawingTest {
protected:
    void SetUp() override
    {
        LoopedDrawingTest::SetUp();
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
    QPoint ScreenOf(double X, double Y) const
    {
        return QPoint(View().CaImageProxy()->BluePrintPointToMouseX(float(X)),
                      View().CaImageProxy()->BluePrintPointToMouseY(float(Y)));
    }
    std::vector<QPoint> Centres() const
    {
        std::vector<QPoint> result;
        TCaShadowShapeList* list = FPage->GetShadowShapeList();
        for (int i = 0; i < list->Count(); ++i) {
            double x = 0, y = 0;
            list->GetShadowShape(i)->GetCenter(x, y);
            result.emplace_back(int(std::lround(x)), int(std::lround(y)));
        }
        return result;
    }
    TCaDigitizerShape* FMaster = nullptr;
};

} // namespace

TEST_F(ShadowPlacementViewTest, AGridDraggedOutPlacesTheCopiesColumnByColumn)
{
    TCaImageMediator& m = Mediator();
    m.ShadowAreaDisposeNum(3, 2);
    ASSERT_EQ(m.GetOpFunc(), opDisposeAreaNum);
    const QPoint from = ScreenOf(100, 100), to = ScreenOf(300, 200);
    QTest::mousePress(Control(), Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, to, Control()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Control(), &move);
    QTest::mouseRelease(Control(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(Centres(), (std::vector<QPoint>{{100, 100}, {100, 200}, {200, 100}, {200, 200}, {300, 100}, {300, 200}}));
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
    ASSERT_EQ(placed.size(), clicked.size());
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_LE(std::abs(placed[i].x() - clicked[i].x()), 1) << i;
        EXPECT_LE(std::abs(placed[i].y() - clicked[i].y()), 1) << i;
    }
    EXPECT_EQ(m.GetMasterShape(), FMaster) << "placement goes on";
}
