#include "Drawing/view/unImgView32.h"
#include <QPainter>
#include <QWheelEvent>

TImgView32::TImgView32(QWidget* AParent)
    : QWidget(AParent), FHorz(new QScrollBar(Qt::Horizontal, this)), FVert(new QScrollBar(Qt::Vertical, this))
{
    FHorz->hide();
    FVert->hide();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImgView32::paintEvent(QPaintEvent*)
{
    if (FBitmap.Width() != width() || FBitmap.Height() != height())
        FBitmap.SetSize(width(), height());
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
}

void TImgView32::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    emit Resized();
}

void TImgView32::wheelEvent(QWheelEvent* AEvent)
{
    AEvent->ignore();
    emit MouseWheel(AEvent);
}
