/*
 * Paints the view through a buffer of viewport size and passes input on as signals. A normal paint
 * resizes the buffer if needed, has the callback draw both stages into it and copies it to the
 * screen; a canvas stroke copies the buffer as it stands. Presses are timed here as well as by Qt,
 * and state shared by the two mouse handlers keeps one double click from being reported twice.
 */
#include "Drawing/view/unImgView32.h"
#include <QGuiApplication>
#include <QPainter>
#include <QStyleHints>
#include <QWheelEvent>

TImgView32::TImgView32(QWidget* AParent)
    : QWidget(AParent), FHorz(new QScrollBar(Qt::Horizontal, this)), FVert(new QScrollBar(Qt::Vertical, this))
{
    FHorz->hide();
    FVert->hide();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Qt no longer erases the background, so the paint has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool TImgView32::event(QEvent* AEvent)
{
    // Accepting the override makes Qt deliver the key as a normal key press instead of running a
    // shortcut.
    if (AEvent->type() == QEvent::ShortcutOverride && OnOwnsKey && OnOwnsKey(*static_cast<QKeyEvent*>(AEvent))) {
        AEvent->accept();
        return true;
    }
    return QWidget::event(AEvent);
}

void TImgView32::paintEvent(QPaintEvent*)
{
    const int w = ViewportWidth(), h = ViewportHeight();
    // Drawing the stages again here would wipe the inverted pixels of a stroke; a buffer of
    // another size falls through to a full paint.
    if (FCanvasOnly && FBitmap.Width() == w && FBitmap.Height() == h && !FBitmap.Empty()) {
        QPainter painter(this);
        painter.drawImage(0, 0, FBitmap.Image());
        return;
    }
    if (FBitmap.Width() != w || FBitmap.Height() != h)
        FBitmap.SetSize(w, h);
    if (FBitmap.Empty())
        return;
    if (OnPaintStage) {
        OnPaintStage(FBitmap, 1);
        OnPaintStage(FBitmap, 2);
    } else {
        FBitmap.Clear(clWhite32);
    }
    QPainter painter(this);
    painter.drawImage(0, 0, FBitmap.Image());
    // The corner between shown scroll bars.
    if (FScrollBarSize > 0)
        painter.fillRect(QRect(w, h, FScrollBarSize, FScrollBarSize), palette().window());
}

void TImgView32::SetScrollBarsShown(int ASize)
{
    FScrollBarSize = std::max(0, ASize);
    FHorz->setVisible(FScrollBarSize > 0);
    FVert->setVisible(FScrollBarSize > 0);
    PlaceScrollBars();
    update();
}

void TImgView32::PlaceScrollBars()
{
    if (FScrollBarSize <= 0)
        return;
    FHorz->setGeometry(0, ViewportHeight(), ViewportWidth(), FScrollBarSize);
    FVert->setGeometry(ViewportWidth(), 0, FScrollBarSize, ViewportHeight());
}

void TImgView32::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    PlaceScrollBars();
    emit Resized();
}

void TImgView32::wheelEvent(QWheelEvent* AEvent)
{
    // Ignored before the signal goes out, so the wheel event passes on to the parent widget unless
    // a receiver accepts it.
    AEvent->ignore();
    emit MouseWheel(AEvent);
}

void TImgView32::mousePressEvent(QMouseEvent* AEvent)
{
    const QStyleHints* hints = QGuiApplication::styleHints();
    const QPoint pos = AEvent->position().toPoint();
    const bool isDouble = FHasLastPress && AEvent->button() == FLastPressButton &&
                          AEvent->timestamp() - FLastPressTime < quint64(hints->mouseDoubleClickInterval()) &&
                          (pos - FLastPressPos).manhattanLength() <= hints->mouseDoubleClickDistance();
    // A third click starts afresh.
    FHasLastPress = !isDouble;
    FLastPressTime = AEvent->timestamp();
    FLastPressButton = AEvent->button();
    FLastPressPos = pos;
    // Tells the double-click handler that this press has already been reported as a double click.
    FPressWasDouble = isDouble;
    if (isDouble)
        emit DblClick(AEvent);
    emit MouseDown(AEvent);
}

void TImgView32::mouseDoubleClickEvent(QMouseEvent* AEvent)
{
    // The press handler has sent both signals, so Qt's own event is dropped once.
    if (FPressWasDouble) {
        FPressWasDouble = false;
        return;
    }
    // Delivered in place of the second press.
    FHasLastPress = false;
    emit DblClick(AEvent);
    emit MouseDown(AEvent);
}
