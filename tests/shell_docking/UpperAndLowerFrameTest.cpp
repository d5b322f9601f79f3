// The upper-and-lower frame: the bar between the panels moves, neither panel goes below
// 10 pixels nor snaps shut.
#include "Shell/docking/fmUpperAndLowerFrame.h"

#include <QApplication>
#include <QFrame>
#include <QSplitter>
#include <QTest>
#include <gtest/gtest.h>

// Drags the splitter bar of a shown 200 x 400 frame far beyond both ends and checks where it
// stops. The second drag starts from where the first one left the bar, so the cases run in order
// on one frame.
TEST(UpperAndLowerFrame, TheBarStopsTenPixelsFromEitherEnd)
{
    TfrmUpperAndLowerFrame frame;
    frame.resize(200, 400);
    frame.show();
    QApplication::processEvents();
    EXPECT_EQ(frame.splMiddle->orientation(), Qt::Vertical);
    EXPECT_EQ(frame.splMiddle->widget(0), frame.pnlUpper);
    EXPECT_EQ(frame.splMiddle->widget(1), frame.pnlLower);
    // QSplitter's handle 0 is never shown; handle 1 is the bar between widgets 0 and 1.
    QSplitterHandle* bar = frame.splMiddle->handle(1);
    // The bar's own thickness is left out. If it took 5 of the 400 pixels, total would be 395 and
    // the limits 385 and 10.
    const int total = frame.pnlUpper->height() + frame.pnlLower->height();
    struct TCase {
        const char* What;
        int DragBy;
        int Upper;
    };
    // Dragged far past either end by the mouse, as a user would.
    const TCase cases[] = {{"down to the bottom", 1000, total - 10}, {"up to the top", -1000, 10}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const QPoint start = bar->rect().center();
        QTest::mousePress(bar, Qt::LeftButton, {}, start);
        // The move is built by hand to carry the left button as held; the splitter handle ignores
        // moves without it.
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(0, c.DragBy)),
                         bar->mapToGlobal(QPointF(start + QPoint(0, c.DragBy))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, start + QPoint(0, c.DragBy));
        QApplication::processEvents();
        EXPECT_EQ(frame.pnlUpper->height(), c.Upper);
        EXPECT_EQ(frame.pnlUpper->height() + frame.pnlLower->height(), total);
    }
}
