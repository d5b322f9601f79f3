#pragma once
// The straight and circular pieces of the entities near a snapped point, in the layout's units,
// and the targets on them that depend on where the point is or where it is drawn from: the
// nearest point, the foot of the perpendicular, the crossings and the parallels.
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <optional>
#include <vector>

// Shown: the entity and its layer (neither off nor frozen).
bool sgSnapShown(const TsgDXFEntity* AEntity);
// An insert's block contents to the insert's parent (no array cells).
QTransform sgSnapInsertMatrix(const TsgDXFInsert& AInsert, const TsgDXFBlock& ABlock);

struct TsgSnapPiece {
    QPointF A, B;   // a segment's ends; an arc's start and end
    QPointF Centre;
    double Radius = 0;   // 0: a segment
    double Start = 0, Sweep = 0;   // an arc's, radians; a positive sweep turns counter-clockwise
    const TsgDXFEntity* Entity = nullptr;   // the layout's entity
    int Part = 0;   // which entity within it (the contents of inserts counted in order)
    int Index = 0;   // the piece's place along its entity
    int Count = 1;   // the pieces of that entity, all of them, and whether they close on themselves
    bool Closed = false;
};

// Appends the pieces of the layout's entity AEntity whose boxes meet AArea; arcs that an
// insert does not keep round are cut into chords within ATolerance of the curve.
void sgSnapPieces(const TsgDXFEntity* AEntity, const QRectF& AArea, double ATolerance, std::vector<TsgSnapPiece>& AOut);

struct TsgPieceTarget {
    QPointF Point;
    const TsgDXFEntity* Entity = nullptr;
    quint32 Mode = 0;
};

// The targets of the pieces for a point snapped at ANear and drawn from ABase (normal and
// parallel need it), filtered by AMask (bits osNormal, osNearest, osIntersection, osParallel).
void sgPieceTargets(const std::vector<TsgSnapPiece>& APieces, const QPointF& ANear, const std::optional<QPointF>& ABase,
                    quint32 AMask, std::vector<TsgPieceTarget>& AOut);
