/*
 * Maps between drawing units and widget pixels through one matrix, which Matrix works out afresh
 * from FView and the widget's size on each call. Painting and both conversions use it, so what is
 * seen and what a pixel converts to agree, and a resize needs no bookkeeping. The mouse handlers
 * gather two drag corners in pixels, and the release turns them into a new FView.
 */
#include "Drawing/recognition/forms/unsgDrawingNavigator.h"
#include "BusiModel/geometry/unBitmap32.h"
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {
// A drag shorter than this is a click, not a rectangle to zoom to.
constexpr int cMinZoomPixels = 4;
} // namespace

TsgDrawingNavigator::TsgDrawingNavigator(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("FNewDNavigator"));
    setFocusPolicy(Qt::StrongFocus);
    // Move events then arrive only while a button is held, which is all a drag needs.
    setMouseTracking(false);
    setAutoFillBackground(false);
}

void TsgDrawingNavigator::LoadFromFile(const QString& AFileName)
{
    FPicture.LoadFromFile(AFileName);
    FView = QRectF();
    update();
}

void TsgDrawingNavigator::FitToSize()
{
    FView = QRectF();
    if (TsgCADImage* image = Picture()) {
        const TFRect e = image->GetExtents();
        // Bottom takes the place of the rectangle's top edge, which keeps the height positive with
        // Y upwards.
        if (!e.IsEmpty())
            FView = QRectF(QPointF(e.Left, e.Bottom), QPointF(e.Right, e.Top));
    }
    update();
}

QTransform TsgDrawingNavigator::Matrix() const
{
    QRectF view = FView;
    // A drawing of one point or of one line along an axis still has a scale to be shown at.
    const double side = std::max({view.width(), view.height(), 1e-9});
    if (view.width() <= 0 || view.height() <= 0)
        view = QRectF(view.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    const double margin = 10;
    const double w = std::max(1.0, width() - 2 * margin), h = std::max(1.0, height() - 2 * margin);
    const double s = std::min(w / view.width(), h / view.height());
    const QPointF c = view.center();
    // The minus turns Y over. A 220 by 120 widget showing 0..100 by 0..50 gets s = 2, so (0, 0)
    // lands on pixel (10, 110) and (100, 50) on (210, 10).
    return QTransform(s, 0, 0, -s, width() / 2.0 - s * c.x(), height() / 2.0 + s * c.y());
}

QPointF TsgDrawingNavigator::ClientToDrawing(const QPointF& APixel) const { return Matrix().inverted().map(APixel); }

QPointF TsgDrawingNavigator::DrawingToClient(const QPointF& APoint) const { return Matrix().map(APoint); }

void TsgDrawingNavigator::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    TsgCADImage* image = Picture();
    if (!image || width() <= 0 || height() <= 0) {
        p.fillRect(rect(), Qt::black);
        return;
    }
    TBitmap32 buffer(width(), height());
    image->DrawMatrix = Matrix();
    image->VisibleArea = QPoint(width(), height());
    image->DrawToBuffer(buffer);
    p.drawImage(0, 0, buffer.Image());
    if (FDragging) {
        p.setPen(QPen(Qt::white, 1, Qt::DashLine));
        p.drawRect(QRect(FDragFrom, FDragTo).normalized());
    }
}

void TsgDrawingNavigator::mousePressEvent(QMouseEvent* AEvent)
{
    if (OnMouseDown)
        OnMouseDown(AEvent);
    if (RectZooming && AEvent->button() == Qt::LeftButton) {
        FDragFrom = FDragTo = AEvent->position().toPoint();
        FDragging = true;
    }
}

void TsgDrawingNavigator::mouseMoveEvent(QMouseEvent* AEvent)
{
    if (!FDragging)
        return;
    FDragTo = AEvent->position().toPoint();
    update();
}

void TsgDrawingNavigator::mouseReleaseEvent(QMouseEvent* AEvent)
{
    if (FDragging && AEvent->button() == Qt::LeftButton) {
        FDragging = false;
        FDragTo = AEvent->position().toPoint();
        const QRect r = QRect(FDragFrom, FDragTo).normalized();
        if (r.width() >= cMinZoomPixels && r.height() >= cMinZoomPixels) {
            const QPointF a = ClientToDrawing(r.topLeft()), b = ClientToDrawing(r.bottomRight());
            // Y runs the other way in the drawing, so the rectangle from a to b has a negative
            // height until it is normalized.
            FView = QRectF(a, b).normalized();
        }
        update();
    }
    // Called after the view has changed: a pixel converted in the handler already goes through the
    // new one.
    if (OnMouseUp)
        OnMouseUp(AEvent);
}

void TsgDrawingNavigator::enterEvent(QEnterEvent* AEvent)
{
    if (AutoFocus)
        setFocus(Qt::MouseFocusReason);
    QWidget::enterEvent(AEvent);
}
