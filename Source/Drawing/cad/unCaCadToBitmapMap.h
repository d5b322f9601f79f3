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

    QPointF Map(double X, double Y) const { return Valid ? FromTurned(Turn.map(QPointF(X, Y))) : QPointF(X, Y); }
    // The pixel of a point already turned.
    QPointF FromTurned(const QPointF& P) const
    {
        if (Range == 1)
            return {(P.x() - Extents.Left) / Kx, (P.y() - Extents.Top) / Ky};
        return {(P.x() - Extents.Left) * Range, Ky > 0 ? (P.y() - Extents.Top) * Range : (Extents.Top - P.y()) * Range};
    }
};

// A map for loops over many points: the turn's kind is taken once, and a turn without
// perspective is applied inline with QTransform::map's products and sums for that kind, so
// every answer is the map's own to the bit.
class TCaCadToBitmapPoints {
public:
    explicit TCaCadToBitmapPoints(const TCaCadToBitmapMap& AMap)
        : FMap(AMap), FKind(AMap.Valid ? AMap.Turn.type() : QTransform::TxNone)
    {
    }
    QPointF Map(double X, double Y) const
    {
        if (!FMap.Valid)
            return {X, Y};
        const QTransform& t = FMap.Turn;
        switch (FKind) {
        case QTransform::TxNone: return FMap.FromTurned({X, Y});
        case QTransform::TxTranslate: return FMap.FromTurned({X + t.dx(), Y + t.dy()});
        case QTransform::TxScale: return FMap.FromTurned({t.m11() * X + t.dx(), t.m22() * Y + t.dy()});
        case QTransform::TxRotate:
        case QTransform::TxShear:
            return FMap.FromTurned({t.m11() * X + t.m21() * Y + t.dx(), t.m12() * X + t.m22() * Y + t.dy()});
        default: return FMap.FromTurned(t.map(QPointF(X, Y)));
        }
    }

private:
    TCaCadToBitmapMap FMap;
    QTransform::TransformationType FKind;
};
