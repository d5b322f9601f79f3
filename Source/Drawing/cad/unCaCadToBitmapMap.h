#pragma once
// Drawing units to pixels of the drawing at scale 1, taken from the graphic once: the same
// arithmetic as the graphic's conversion of one point, for runs that convert thousands.
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include <QPointF>
#include <QTransform>

struct TCaCadToBitmapMap {
    // False: the drawing has no frame to convert by and points stay as they are.
    bool Valid = false;
    TFRect Extents;
    QTransform Turn;
    double Range = 1;
    double Kx = 1;
    double Ky = 1;

    QPointF Map(double X, double Y) const
    {
        if (!Valid)
            return {X, Y};
        const QPointF p = Turn.map(QPointF(X, Y));
        if (Range == 1)
            return {(p.x() - Extents.Left) / Kx, (p.y() - Extents.Top) / Ky};
        return {(p.x() - Extents.Left) * Range, Ky > 0 ? (p.y() - Extents.Top) * Range : (Extents.Top - p.y()) * Range};
    }
};
