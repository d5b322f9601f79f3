/*
 * Draws small glyphs at fixed coordinates with the painter it is given, without scaling to a
 * target size. The expand box and the eye leave their pen and brush (and the eye its antialiasing)
 * set on the painter, while the digitizer glyph saves and restores the painter's state.
 */
#include "CommForm/unCaRowGlyphs.h"
#include <QPainter>
#include <QPainterPath>

void DrawExpandBoxGlyph(QPainter& p, bool AOpen)
{
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.setBrush(Qt::white);
    // The outline runs from pixel 3 to 12, so strokes from 5 to 10 leave pixels 4 and 11 free.
    p.drawRect(3, 3, 9, 9);
    p.setPen(Qt::black);
    p.drawLine(5, 7, 10, 7);
    if (!AOpen)
        p.drawLine(7, 5, 7, 10);
}

void DrawEyeGlyph(QPainter& p, const QColor& AColor, bool AOpen)
{
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath lid;
    // Both curves share the corners at y 8; control points at 1 and 15 bend them only to 4.5 and
    // 11.5.
    lid.moveTo(1, 8);
    lid.quadTo(8, 1, 15, 8);
    lid.quadTo(8, 15, 1, 8);
    p.setPen(QPen(AColor, 1.2));
    p.setBrush(AOpen ? QColor(Qt::white) : QColor(0xE0, 0xE0, 0xE0));
    p.drawPath(lid);
    if (AOpen) {
        p.setBrush(AColor);
        p.drawEllipse(QPointF(8, 8), 2.5, 2.5);
    } else {
        p.setPen(QPen(QColor(0xC0, 0x30, 0x30), 1.6));
        p.drawLine(3, 13, 13, 3);
    }
}

void DrawDigitizerTypeGlyph(QPainter& p, int AType)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::NoBrush);
    switch (AType) {
    case 1: p.setBrush(Qt::black); p.drawEllipse(QPointF(8, 8), 3.5, 3.5); break;
    case 2: p.drawPolyline(QPolygonF({QPointF(2, 13), QPointF(6, 4), QPointF(10, 12), QPointF(14, 3)})); break;
    case 3: p.drawLine(QPointF(2, 13), QPointF(14, 3)); break;
    case 4: p.drawRect(QRectF(2.5, 3.5, 11, 9)); break;
    case 5: p.drawRect(QRectF(2.5, 2.5, 11, 11)); p.drawLine(QPointF(5, 6), QPointF(11, 6));
        p.drawLine(QPointF(5, 9), QPointF(11, 9)); break;
    default: break;
    }
    p.restore();
}
