/*
 * Paints each 16 by 16 glyph with QPainter when its index is first asked for and keeps it for the
 * life of the process. LoopGlyph looks the index up and calls Paint on a miss; Paint prepares an
 * empty pixmap and picks a drawing routine, either a local one or one shared with the other row
 * glyphs.
 */
#include "BusiModel/systems/ui/unLoopGlyphs.h"
#include "CommForm/unCaRowGlyphs.h"
#include <QMap>
#include <QPainter>
#include <QPainterPath>

namespace {

void DrawStack(QPainter& p, bool AShown)
{
    // Two small eyes one behind the other: the system numbers below.
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = AShown ? QColor(0x20, 0x70, 0x20) : QColor(0x90, 0x90, 0x90);
    p.setPen(QPen(color, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1, 2, 10, 6));
    p.drawEllipse(QRectF(5, 8, 10, 6));
    p.setBrush(color);
    if (AShown) {
        p.drawEllipse(QPointF(6, 5), 1.5, 1.5);
        p.drawEllipse(QPointF(10, 11), 1.5, 1.5);
    } else {
        p.setPen(QPen(QColor(0xC0, 0x30, 0x30), 1.4));
        p.drawLine(2, 15, 14, 1);
    }
}

void DrawPipe(QPainter& p, bool ABound)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = ABound ? QColor(0x1E, 0x6F, 0xC8) : QColor(0xA0, 0xA0, 0xA0);
    p.setPen(QPen(color.darker(130), 1));
    p.setBrush(ABound ? color : QColor(Qt::white));
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 5), 2, 2);
    if (ABound) {
        p.setPen(QPen(Qt::white, 1));
        p.drawLine(QPointF(4, 8), QPointF(12, 8));
    } else {
        p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1, Qt::DashLine));
        p.drawLine(QPointF(3, 8), QPointF(13, 8));
    }
}

QPixmap Paint(int AIndex)
{
    QPixmap pixmap(16, 16);
    // A new QPixmap has undefined content, so it is cleared first; the glyphs leave part of the
    // square unpainted.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    switch (AIndex) {
    case lgExpanded: DrawExpandBoxGlyph(p, true); break;
    case lgCollapsed: DrawExpandBoxGlyph(p, false); break;
    case lgVisible: DrawEyeGlyph(p, QColor(0x20, 0x60, 0xB0), true); break;
    case lgHidden: DrawEyeGlyph(p, QColor(0x80, 0x80, 0x80), false); break;
    case lgSubVisible: DrawStack(p, true); break;
    case lgSubHidden: DrawStack(p, false); break;
    case lgMaterial: DrawPipe(p, true); break;
    case lgNoMaterial: DrawPipe(p, false); break;
    // The null pixmap is cached by LoopGlyph like a drawn one, so an unknown index comes here
    // once.
    default: return QPixmap();
    }
    return pixmap;
}

} // namespace

const QPixmap& LoopGlyph(int AIndex)
{
    // Filled without a lock, and QPixmap belongs to the GUI thread, so LoopGlyph must be called
    // from there.
    static QMap<int, QPixmap> glyphs;
    auto it = glyphs.find(AIndex);
    if (it == glyphs.end())
        it = glyphs.insert(AIndex, Paint(AIndex));
    return *it;
}
