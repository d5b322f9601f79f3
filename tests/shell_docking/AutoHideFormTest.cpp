// The edge panel: dragged against a screen edge it parks there, slides out of sight leaving an
// 8-pixel strip and comes back while the mouse is over it or its drop-down list is open.
#include "Platform/unMonitors.h"
#include "Shell/docking/fmAutoHide.h"
#include "TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// A 200 x 150 panel with a combo box stands at (400, 400) on a made-up 1280 x 1024 monitor, so the
// expected positions can be worked out by hand. Tests park the panel through Moving or a simulated
// mouse drag, place the cursor, then call AnimateTick themselves instead of waiting for the 200 ms
// timer. The cursor has to be placed before each tick, because the tick decides from it whether
// the panel slides away or comes back.
class AutoHideForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetMonitorSource([] { return QList<platform::TMonitorInfo>{{QRect(0, 0, 1280, 1024), true}}; });
        form.resize(200, 150);
        auto* layout = new QVBoxLayout(&form);
        // The margins leave bare background around the combo box. The drag test presses at (5, 5),
        // which has to hit the panel and not a child.
        layout->setContentsMargins(20, 20, 20, 20);
        combo = new QComboBox(&form);
        combo->addItems({"一", "二", "三"});
        layout->addWidget(combo);
        form.move(400, 400);
        form.show();
        QApplication::processEvents();
    }
    // The monitor source is not part of the fixture and would outlive it, so the made-up monitor
    // is taken out again after each test.
    void TearDown() override { platform::SetMonitorSource({}); }
    TfrmAutoHide form;
    // Owned by form as its Qt parent, so it is never deleted here.
    QComboBox* combo = nullptr;
};
}

TEST_F(AutoHideForm, StartsFreeWithTheTimerOff)
{
    EXPECT_FALSE(form.tmrAnimate.isActive());
    EXPECT_EQ(form.tmrAnimate.interval(), 200);
    EXPECT_EQ(form.Anchors(), 0);
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(AutoHideForm, DragCasesParkAtOneEdge)
{
    // Proposed is the rectangle handed to Moving, Placed the corner the panel must land on.
    // SlidOut is the corner after one tick with the mouse elsewhere; it is not checked when
    // Anchors is 0.
    struct TCase {
        const char* What;
        QRect Proposed;
        QPoint Placed;
        quint8 Anchors;
        QPoint SlidOut;
    };
    // Parked positions keep the whole panel on the monitor: 1280 - 200 = 1080 at the right, 1024 -
    // 150 = 874 at the bottom. Slid away, 8 pixels remain: y = 8 - 150 = -142 at the top, x = 1280
    // - 8 = 1272 at the right. In a corner only one edge is anchored, but both coordinates are
    // still brought inside.
    const TCase cases[] = {
        {"corner with top 0 parks at the top", QRect(-30, -10, 200, 150), QPoint(0, 0), TfrmAutoHide::akTop,
         QPoint(0, 8 - 150)},
        {"left edge", QRect(-5, 300, 200, 150), QPoint(0, 300), TfrmAutoHide::akLeft, QPoint(8 - 200, 300)},
        {"right edge", QRect(1100, 300, 200, 150), QPoint(1080, 300), TfrmAutoHide::akRight, QPoint(1280 - 8, 300)},
        {"bottom edge", QRect(500, 900, 200, 150), QPoint(500, 874), TfrmAutoHide::akBottom, QPoint(500, 1024 - 8)},
        {"bottom-right corner parks at the right", QRect(1200, 950, 200, 150), QPoint(1080, 874),
         TfrmAutoHide::akRight, QPoint(1272, 874)},
        {"inside stays free", QRect(300, 200, 200, 150), QPoint(300, 200), 0, QPoint(300, 200)},
    };
    // The cases share one panel and run in order. The free case comes last, right after a parked
    // one, so it also shows that the anchor is dropped and the timer stopped.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const QRect placed = form.Moving(c.Proposed);
        EXPECT_EQ(placed.topLeft(), c.Placed);
        EXPECT_EQ(form.pos(), c.Placed);
        EXPECT_EQ(form.Anchors(), c.Anchors);
        EXPECT_EQ(form.tmrAnimate.isActive(), c.Anchors != 0);
        // The middle of the monitor lies outside every parked rectangle, so the tick is free to
        // slide the panel away.
        QCursor::setPos(640, 512);
        if (c.Anchors) {
            form.AnimateTick();
            EXPECT_EQ(form.pos(), c.SlidOut);
            form.ShowFromScreenEdge();
            EXPECT_EQ(form.pos(), c.Placed);
        }
    }
}

TEST_F(AutoHideForm, MouseDragToTheBottomParksAndSlidesToAStrip)
{
    // The real screen this time, so that the window under the mouse is found on it.
    platform::SetMonitorSource({});
    const QSize screen = platform::PrimaryScreenSize();
    ASSERT_GT(screen.height(), 300);
    form.move(100, 100);
    // The user drags the panel by its background down past the bottom edge.
    QTest::mousePress(&form, Qt::LeftButton, {}, QPoint(5, 5));
    // Moving down by a full screen height takes the panel far past the edge, while x stays at 100
    // and no side edge comes into play.
    QTest::mouseMove(&form, QPoint(5, 5) + QPoint(0, screen.height()));
    // The panel has moved since the press, so the release point is worked out from where the
    // cursor is now.
    QTest::mouseRelease(&form, Qt::LeftButton, {}, form.mapFromGlobal(QCursor::pos()));
    EXPECT_EQ(form.Anchors(), TfrmAutoHide::akBottom);
    EXPECT_TRUE(form.tmrAnimate.isActive());
    // Brings the panel fully out first, so that the check of y does not depend on whether a timer
    // tick has already hidden it.
    form.ShowFromScreenEdge();
    EXPECT_EQ(form.y(), screen.height() - 150);
    QCursor::setPos(screen.width() - 1, 0);
    form.AnimateTick();
    EXPECT_EQ(form.y(), screen.height() - 8);
    EXPECT_EQ(form.x(), 100);
    // The mouse on the remaining strip brings it back.
    QCursor::setPos(form.x() + 100, screen.height() - 4);
    form.AnimateTick();
    EXPECT_EQ(form.y(), screen.height() - 150);
}

TEST_F(AutoHideForm, StaysWhileItsComboBoxIsDroppedDown)
{
    form.Moving(QRect(500, 950, 200, 150));
    ASSERT_EQ(form.Anchors(), TfrmAutoHide::akBottom);
    form.activateWindow();
    combo->setFocus();
    combo->showPopup();
    QApplication::processEvents();
    ASSERT_TRUE(combo->view()->isVisible());
    // The mouse is far from the panel, which leaves the open list as the only reason for it to
    // stay.
    QCursor::setPos(10, 10);
    form.AnimateTick();
    EXPECT_EQ(form.y(), 1024 - 150);
    combo->hidePopup();
    QApplication::processEvents();
    // The mouse has not moved since the last tick; only the list has closed, and now the panel
    // slides away.
    form.AnimateTick();
    EXPECT_EQ(form.y(), 1024 - 8);
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(form, QStringLiteral("autohide_panel.png")).isEmpty());
}
