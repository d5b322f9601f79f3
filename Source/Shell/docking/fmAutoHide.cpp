/*
 * Lets a frameless panel be dragged by its background, parks it at a screen edge and slides it out
 * of and into view there. The mouse handlers turn a drag into calls of Moving, which clamps the
 * position, records the touched edge in FAnchors and starts or stops the timer. Each tick then
 * reads FAnchors and the mouse position to decide between showing the panel and leaving only a
 * strip. Positions are measured from the primary screen's top left corner at (0, 0).
 */
#include "Shell/docking/fmAutoHide.h"

#include "Platform/unMonitors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QMouseEvent>
#include <algorithm>

TfrmAutoHide::TfrmAutoHide(QWidget* AParent)
    : QWidget(AParent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // The timer is only set up here; it first runs once Moving finds an edge.
    tmrAnimate.setInterval(200);
    connect(&tmrAnimate, &QTimer::timeout, this, &TfrmAutoHide::AnimateTick);
}

QSize TfrmAutoHide::ScreenSize() const
{
    const QSize size = platform::PrimaryScreenSize();
    // An empty size would clamp every position to the corner, so a fixed size stands in.
    return size.isEmpty() ? QSize(1024, 768) : size;
}

QRect TfrmAutoHide::Moving(const QRect& ARect)
{
    const QSize screen = ScreenSize();
    QRect r = ARect;
    // The inner max keeps the upper bound from falling below 0 when the panel is wider than the
    // screen, since std::clamp needs ordered bounds. With a screen 1920 wide and a panel of 300,
    // left 1700 becomes 1620.
    const int left = std::clamp(r.left(), 0, std::max(0, screen.width() - r.width()));
    const int top = std::clamp(r.top(), 0, std::max(0, screen.height() - r.height()));
    r.moveTo(left, top);
    // QRect's right() is one short of the edge; the edge tests use left + width.
    const int right = r.left() + r.width();
    const int bottom = r.top() + r.height();
    quint8 anchor = 0;
    // The chain sets at most one bit, so a panel in the top left corner parks at the top only. The
    // exact comparisons work because clamping puts a panel dragged past an edge precisely on it.
    if (r.top() == 0)
        anchor = akTop;
    else if (r.left() == 0)
        anchor = akLeft;
    else if (right == screen.width())
        anchor = akRight;
    else if (bottom == screen.height())
        anchor = akBottom;
    FAnchors = anchor;
    // Starting a running timer restarts its 200 ms, so ticks hold off while the drag keeps moving.
    if (anchor)
        tmrAnimate.start();
    else
        tmrAnimate.stop();
    move(r.topLeft());
    return r;
}

bool TfrmAutoHide::MouseOverThis() const
{
    // widgetAt() answers the innermost widget, so the parents are climbed; this also leads from a
    // child's popup window back to the panel.
    for (const QWidget* w = QApplication::widgetAt(QCursor::pos()); w; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

bool TfrmAutoHide::ComboDroppedDown() const
{
    const auto* combo = qobject_cast<const QComboBox*>(focusWidget());
    return combo && combo->view() && combo->view()->isVisible();
}

// Changes just the coordinate across the parked edge; the position along the edge stays.
void TfrmAutoHide::ShowFromScreenEdge()
{
    const QSize screen = ScreenSize();
    QPoint p = pos();
    if (FAnchors & akLeft)
        p.setX(0);
    if (FAnchors & akTop)
        p.setY(0);
    if (FAnchors & akRight)
        p.setX(screen.width() - width());
    if (FAnchors & akBottom)
        p.setY(screen.height() - height());
    move(p);
}

void TfrmAutoHide::AnimateTick()
{
    // The timer keeps running while the panel is hidden, because this test is what notices the
    // mouse on the strip.
    if (MouseOverThis()) {
        ShowFromScreenEdge();
        return;
    }
    // An open drop-down list can reach outside the panel; hiding now would pull the panel away
    // from under it.
    if (ComboDroppedDown())
        return;
    const QSize screen = ScreenSize();
    QPoint p = pos();
    // A panel 300 wide goes to x = 8 - 300 = -292, so its last 8 columns stay on screen.
    if (FAnchors & akLeft)
        p.setX(VisibleStrip - width());
    if (FAnchors & akTop)
        p.setY(VisibleStrip - height());
    if (FAnchors & akRight)
        p.setX(screen.width() - VisibleStrip);
    if (FAnchors & akBottom)
        p.setY(screen.height() - VisibleStrip);
    move(p);
}

void TfrmAutoHide::mousePressEvent(QMouseEvent* AEvent)
{
    if (AEvent->button() == Qt::LeftButton) {
        FDragging = true;
        // Keeps the grabbed point under the mouse: a press at (510, 320) on a panel at (500, 300)
        // stores (10, 20), which each move subtracts again.
        FDragOffset = AEvent->globalPosition().toPoint() - pos();
    }
    QWidget::mousePressEvent(AEvent);
}

void TfrmAutoHide::mouseMoveEvent(QMouseEvent* AEvent)
{
    // The button is checked as well as the flag, so that a release that never arrived does not
    // leave the panel stuck to the mouse.
    if (FDragging && (AEvent->buttons() & Qt::LeftButton))
        Moving(QRect(AEvent->globalPosition().toPoint() - FDragOffset, size()));
    QWidget::mouseMoveEvent(AEvent);
}

void TfrmAutoHide::mouseReleaseEvent(QMouseEvent* AEvent)
{
    FDragging = false;
    QWidget::mouseReleaseEvent(AEvent);
}
