/*
 * Keeps a QImage taken from the given bitmap and paints it centred; SetBitmap and Clear both end
 * in update(), so the change shows with the next paint event.
 */
#include "Forms/component_forms/unImage32.h"
#include "BusiModel/geometry/unBitmap32.h"
#include <QPainter>

namespace {

// None, an empty bitmap and one with a zero side all become a null QImage, so callers need a
// single test.
QImage ImageOf(const TBitmap32* ABitmap)
{
    return ABitmap && !ABitmap->Empty() && ABitmap->Width() > 0 && ABitmap->Height() > 0 ? ABitmap->Image() : QImage();
}

} // namespace

TImage32::TImage32(QWidget* AParent) : QWidget(AParent) { }

void TImage32::SetBitmap(const TBitmap32* ABitmap)
{
    FBitmap = ImageOf(ABitmap);
    update();
}

void TImage32::Clear()
{
    FBitmap = QImage();
    update();
}

bool TImage32::DiffersFrom(const TBitmap32* ABitmap) const
{
    const QImage other = ImageOf(ABitmap);
    if (other.isNull() || FBitmap.isNull())
        return other.isNull() != FBitmap.isNull();
    return other != FBitmap;
}

void TImage32::paintEvent(QPaintEvent*)
{
    if (FBitmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QSize size = FBitmap.size();
    // Only ever reduces: 200x100 in a 100x100 box becomes 100x50, drawn at (0, 25).
    if (size.width() > width() || size.height() > height())
        size.scale(this->size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.drawImage(target, FBitmap);
}
