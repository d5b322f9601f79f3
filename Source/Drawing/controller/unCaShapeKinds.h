/*
 * Answers each question by a cast, on the shape itself or on the graphic it draws with, so a shape
 * without a graphic is neither a dimension nor a point.
 */
#pragma once
// What kind of shape the controller is dealing with, judged by class and graphic.
#include "BusiModel/geometry/unCaBaseShape.h"
#include "BusiModel/geometry/unCaDrawingShape.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/shapes/unCaShapeDimension.h"
#include "BusiModel/shapes/unCaShapePoint.h"

namespace cashapekinds {

inline bool IsAssistantShape(const TCaBaseShape* AShape) { return dynamic_cast<const TCaAssistantShape*>(AShape); }

inline TCaShapeGraphic* GraphicOf(const TCaBaseShape* AShape)
{
    // A null result may be passed straight to the casts below, since dynamic_cast of null gives
    // null.
    auto* drawing = Supports<const TCaDrawingShape>(AShape);
    return drawing ? drawing->ShapeGraphic() : nullptr;
}

inline bool IsDimension(const TCaBaseShape* AShape) { return dynamic_cast<TCaShapeDimension*>(GraphicOf(AShape)); }

inline bool IsPointShape(const TCaBaseShape* AShape) { return dynamic_cast<TCaShapePoint*>(GraphicOf(AShape)); }

} // namespace cashapekinds
