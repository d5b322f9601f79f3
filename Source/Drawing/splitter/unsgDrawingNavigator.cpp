/*
 * Renders the drawing into an off-screen image and paints the control from it. FView, the pixel
 * rectangle the drawing is stretched to, holds the whole zoom state: FitToSize sets it, a framed
 * zoom scales it, and a resize returns to the fit. Changes only mark the image stale, and the next
 * paint or pick renders it. A left drag frames a zoom; a left release without a frame goes to
 * OnMouseUp.
 */
#include "Drawing/splitter/unsgDrawingNavigator.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "Drawing/cad/kit/unsgPicture.h"
#include "Drawing/cad/kit/unsgSnapSelect.h"
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

TsgDrawingNavigator::TsgDrawingNavigator(QWidget* AParent) : QWidget(AParent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt then skips erasing the background, which works because paintEvent covers the whole
    // control with the image.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TsgDrawingNavigator::~TsgDrawingNavigator() = default;

void TsgDrawingNavigator::LoadFromFile(const QString& AFileName)
{
    FPicture.LoadFromFile(AFileName);
    FitToSize();
}

void TsgDrawingNavigator::FitToSize()
{
    FView = QRectF();
    if (Picture()) {
        const TFRect box = Picture()->DrawingBox();
        const double w = box.IsEmpty() ? 0 : box.Right - box.Left, h = box.IsEmpty() ? 0 : box.Top - box.Bottom;
        const QSizeF area(std::max(1, width()), std::max(1, height()));
        // With a control of 400 x 300 and a box of 200 x 100, k is 0.9 * min(2, 3) = 1.8, so the
        // view is 360 x 180 at (20, 60).
        if (w > 0 && h > 0) {
            // A margin: the boxes of texts do not hold their glyphs.
            const double k = 0.9 * std::min(area.width() / w, area.height() / h);
            const QSizeF size(w * k, h * k);
            FView = QRectF(QPointF((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size);
        } else {
            // A box without width or height, such as that of one horizontal line, gives no scale
            // to divide by, so the view is the full control.
            FView = QRectF(QPointF(0, 0), area);
        }
    }
    Changed();
}

void TsgDrawingNavigator::Changed()
{
    FDirty = true;
    update();
}

void TsgDrawingNavigator::Render()
{
    FDirty = false;
    const QSize size(std::max(1, width()), std::max(1, height()));
    TBitmap32 buffer(size.width(), size.height());
    const quint32 background = Picture() ? Picture()->BackgroundColor : 0xFF000000u;
    buffer.Clear(TColor32(background));
    if (Picture() && !FView.isEmpty())
        Picture()->StretchDraw(buffer, FView.toRect(), 0, true);
    FBuffer = buffer.Image().copy();
}

void TsgDrawingNavigator::paintEvent(QPaintEvent*)
{
    if (FDirty || FBuffer.size() != size())
        Render();
    QPainter painter(this);
    painter.drawImage(0, 0, FBuffer);
    if (FFramed) {
        painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
        painter.drawRect(QRect(FPress, FMouse).normalized());
    }
}

void TsgDrawingNavigator::resizeEvent(QResizeEvent*) { FitToSize(); }

TsgDXFEntity* TsgDrawingNavigator::EntityAt(const QPoint& APoint)
{
    if (!Picture())
        return nullptr;
    // A stale image is rendered before the matrix is read, so that a pick right after a zoom meets
    // the new view.
    if (FDirty || FBuffer.size() != size())
        Render();
    TsgSelectionMatrix* matrix = Picture()->SelectionMatrix();
    return matrix ? matrix->Element(APoint.x(), APoint.y()) : nullptr;
}

void TsgDrawingNavigator::mousePressEvent(QMouseEvent* AEvent)
{
    if (AEvent->button() != Qt::LeftButton)
        return;
    FPress = FMouse = AEvent->position().toPoint();
    FFramed = false;
}

void TsgDrawingNavigator::mouseMoveEvent(QMouseEvent* AEvent)
{
    FMouse = AEvent->position().toPoint();
    // A shaky click that moves one pixel each way (length 2) is still a click; from 3 on it is a
    // frame.
    if (RectZooming && (AEvent->buttons() & Qt::LeftButton) && (FMouse - FPress).manhattanLength() > 2) {
        FFramed = true;
        update();
    }
}

void TsgDrawingNavigator::mouseReleaseEvent(QMouseEvent* AEvent)
{
    if (AEvent->button() != Qt::LeftButton)
        return;
    FMouse = AEvent->position().toPoint();
    if (FFramed) {
        FFramed = false;
        const QRectF frame = QRectF(QRect(FPress, FMouse).normalized());
        if (frame.width() > 0 && frame.height() > 0 && !FView.isEmpty()) {
            // A control of 400 x 300 and a frame of 100 x 50 at (50, 50) give k = min(4, 6) = 4
            // and a shift of (0, 50). A view at (20, 60) moves to (-120, 90) and grows fourfold,
            // which centres the framed part.
            const double k = std::min(width() / frame.width(), height() / frame.height());
            const QPointF shift((width() - frame.width() * k) / 2, (height() - frame.height() * k) / 2);
            FView = QRectF((FView.topLeft() - frame.topLeft()) * k + shift, FView.size() * k);
        }
        Changed();
        return;
    }
    if (OnMouseUp)
        OnMouseUp(FMouse);
}

void TsgDrawingNavigator::enterEvent(QEnterEvent*)
{
    if (AutoFocus)
        setFocus(Qt::MouseFocusReason);
}
