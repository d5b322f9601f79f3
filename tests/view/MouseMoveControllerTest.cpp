// The mouse-move throttle of the magnifier on a real widget: which moves it swallows, where it
// puts the screen cursor, and that speed 1 passes everything.
#include "Drawing/view/unCaMouseMoveController.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace {

// The tests feed positions to the controller by hand and check its answer, the rewritten
// coordinates and the real screen cursor. The first move starts a period and passes. Later ones
// are summed and swallowed until the sum exceeds the threshold, when the controller places the
// cursor itself and still returns false. The move caused by that placing then passes and opens the
// next period, so the order of calls within a test matters.
class MouseMoveControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FOwner.setGeometry(40, 30, 400, 300);
        FOwner.show();
        QApplication::processEvents();
    }
    QWidget FOwner;
};

TEST_F(MouseMoveControllerTest, ThresholdIsTheTruncatedInverseOfTheSpeedAndAtLeastOne)
{
    TCaMouseMoveController c(&FOwner);
    const struct {
        double Speed;
        int Threshold;
    } cases[] = {{0.25, 4}, {0.3, 3}, {0.6, 1}, {2.0, 1}, {1.0, 1}, {0.1, 10}};
    // The threshold is 1 divided by the speed, truncated: 0.3 gives 3.33 and so 3. Speed 2 gives
    // 0.5, which would truncate to 0 and is raised to 1.
    for (const auto& k : cases) {
        c.SetMouseSpeed(k.Speed);
        EXPECT_EQ(c.Threshold(), k.Threshold) << k.Speed;
    }
}

TEST_F(MouseMoveControllerTest, AQuarterSpeedSwallowsFourPixelsAndPlacesTheCursorOnTheFifth)
{
    TCaMouseMoveController c(&FOwner);
    c.SetMouseSpeed(0.25);
    // A known place away from the positions fed in, so any placing by the controller shows up.
    QCursor::setPos(FOwner.mapToGlobal(QPoint(5, 5)));
    int x = 100, y = 50;
    EXPECT_TRUE(c.HandleMouseMoveEvent(0, x, y)) << "the first move starts a period";
    EXPECT_EQ(QPoint(x, y), QPoint(100, 50));
    for (int step = 1; step <= 4; ++step) {
        x = 100 + step;
        y = 50;
        EXPECT_FALSE(c.HandleMouseMoveEvent(0, x, y)) << step;
        EXPECT_EQ(QPoint(x, y), QPoint(100 + step, 50)) << "a swallowed move is not rewritten";
    }
    EXPECT_EQ(QCursor::pos(), FOwner.mapToGlobal(QPoint(5, 5))) << "the cursor stays while moves are swallowed";
    x = 105;
    y = 50;
    EXPECT_FALSE(c.HandleMouseMoveEvent(0, x, y));
    // The previous position (104) plus the sum 5 at a quarter speed, truncated.
    EXPECT_EQ(QPoint(x, y), QPoint(105, 50));
    EXPECT_EQ(QCursor::pos(), FOwner.mapToGlobal(QPoint(105, 50)));
    // The move the cursor's placing makes passes and starts the next period.
    x = 105;
    y = 50;
    EXPECT_TRUE(c.HandleMouseMoveEvent(0, x, y));
    x = 106;
    EXPECT_FALSE(c.HandleMouseMoveEvent(0, x, y));
}

TEST_F(MouseMoveControllerTest, ASumBeyondTheThresholdPassesScaledInEitherDirection)
{
    const struct {
        double Speed;
        QPoint Start, Step, Expected;   // the second step passes (threshold 1)
    } cases[] = {
        {0.6, {100, 100}, {1, 0}, {102, 100}},    // 101 + 2 * 0.6 = 102.2
        {2.0, {100, 100}, {1, 0}, {105, 100}},    // 101 + 2 * 2
        {0.6, {100, 100}, {0, -1}, {100, 97}},    // 99 - 1.2 = 97.8
        {0.6, {100, 100}, {-1, 1}, {97, 102}},
    };
    // The scaled sum covers both steps but is added to the position after the first one. In the
    // last case x is 99 - 1.2 = 97.8, cut to 97, and y is 101 + 1.2 = 102.2, cut to 102.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Speed);
        TCaMouseMoveController c(&FOwner);
        c.SetMouseSpeed(k.Speed);
        int x = k.Start.x(), y = k.Start.y();
        ASSERT_TRUE(c.HandleMouseMoveEvent(0, x, y));
        x += k.Step.x();
        y += k.Step.y();
        EXPECT_FALSE(c.HandleMouseMoveEvent(0, x, y)) << "a sum of 1 is swallowed";
        x += k.Step.x();
        y += k.Step.y();
        EXPECT_FALSE(c.HandleMouseMoveEvent(0, x, y));
        EXPECT_EQ(QPoint(x, y), k.Expected);
        EXPECT_EQ(QCursor::pos(), FOwner.mapToGlobal(k.Expected));
    }
}

TEST_F(MouseMoveControllerTest, SpeedOnePassesEveryMoveUnchanged)
{
    TCaMouseMoveController c(&FOwner);
    EXPECT_DOUBLE_EQ(c.GetMouseSpeed(), 1.0) << "the speed at creation";
    QCursor::setPos(FOwner.mapToGlobal(QPoint(7, 7)));
    for (int i = 0; i < 20; ++i) {
        int x = 10 + i * 3, y = 20 - i;
        EXPECT_TRUE(c.HandleMouseMoveEvent(0, x, y));
        EXPECT_EQ(QPoint(x, y), QPoint(10 + i * 3, 20 - i));
    }
    // At speed 1 the controller leaves the screen cursor alone.
    EXPECT_EQ(QCursor::pos(), FOwner.mapToGlobal(QPoint(7, 7)));
    // Slowed down, then back to 1 when the magnifier closes: everything passes again.
    c.SetMouseSpeed(0.25);
    int x = 0, y = 0;
    c.HandleMouseMoveEvent(0, x, y);
    x = 1;
    EXPECT_FALSE(c.HandleMouseMoveEvent(0, x, y));
    c.SetMouseSpeed(1.0);
    x = 2;
    // At a quarter speed this sum of 2 would still be below the threshold of 4 and be swallowed.
    EXPECT_TRUE(c.HandleMouseMoveEvent(0, x, y));
    EXPECT_EQ(x, 2);
}

} // namespace
