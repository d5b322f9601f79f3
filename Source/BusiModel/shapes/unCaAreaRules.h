#pragma once
// The rules of a closed polygon whose vertices may carry arcs, for every graphic that draws
// one (the area of a component, a named region): measuring in real units, hit tests, the
// insert position of a new vertex, the view-port test, the evenly spaced points and the
// filled drawing. They work on the graphic's outline (GetOutlinePointCount, GetArcPoints).
#include "BusiModel/geometry/unCaShapeGraphic.h"

namespace AreaRules {

// How near, in pixels, a click must come to an edge or vertex.
constexpr double kHitPixels = 12;

// The area of the real-unit outline rounded to the graphic's precision, signed; 0 for
// fewer than 3 points.
double PolygonArea(const TCaShapeGraphic& AGraphic, TArrayGPointF APoints);
// 0 with 2 vertices or fewer.
double Area(const TCaShapeGraphic& AGraphic);
// While drawing the mouse point closes the polygon, unless a node is dragged.
double DrawingArea(const TCaShapeGraphic& AGraphic);
// Every edge rounded before it is added, the closing one too (once for 2 vertices).
double Perimeter(const TCaShapeGraphic& AGraphic);
// While drawing: from the last vertex to the mouse, unrounded; else 0.
double DrawingDistance(const TCaShapeGraphic& AGraphic);
// -1 inside or on an edge, -2 outside (drawing units).
int PointInArea(const TCaShapeGraphic& AGraphic, double X, double Y);
// The same on an outline already built (DrawingOutline).
int PointInOutline(const TArrayGPointF& AOutline, double X, double Y);
// Within 12 pixels of the open polyline through the vertices (arcs not expanded).
bool PointNearPolyline(const TCaShapeGraphic& AGraphic, float X, float Y, float AMagnification);
// The inside (3 vertices or more) or the one edge (2 vertices): phShape, else phNone.
TCaPointHitState HitShape(const TCaShapeGraphic& AGraphic, double X, double Y, double AMagnification);
// The same with the graphic's outline already built.
TCaPointHitState HitShape(const TCaShapeGraphic& AGraphic, const TArrayGPointF& AOutline, double X, double Y,
                          double AMagnification);
// A node of a selected, unlocked graphic (its selection toggled), else HitShape; kept in
// PointHitState.
TCaPointHitState PointHit(TCaShapeGraphic& AGraphic, double X, double Y, double AMagnification);
// The same without changing anything.
TCaPointHitState PointHitTest(const TCaShapeGraphic& AGraphic, double X, double Y, double AMagnification);
// Where a point within 12 pixels of an edge is inserted (after the last vertex for the
// closing edge); -1 for nowhere.
int CheckInsertPoint(const TCaShapeGraphic& AGraphic, float X, float Y, float AMagnification);
// The base rectangle, widened by the mouse point while drawing.
TFloatRect ShapeRegion(const TCaShapeGraphic& AGraphic, TFloatRect ABase);

// A lattice step the loops can walk: a positive finite number.
bool UsableInterval(double AInterval);
// The first vertex, then every point of the lattice anchored there that lies in the polygon,
// row and column through the anchor first, then the four quadrants. The intervals must be
// usable and the graphic must have a vertex.
void AddLatticePoints(const TCaShapeGraphic& AGraphic, double IntervalX, double IntervalY,
                      TCaPointList* AOutPointList);

// The drawing-unit outline in buffer pixels (the mouse point appended while drawing), when
// it shows in the view port; empty otherwise. InBufferRect tells which: always while
// drawing, otherwise for a vertex inside the view port, an edge across one of its sides or
// the view port inside the polygon.
TArrayGPointF PolygonInBuffer(TCaShapeGraphic& AGraphic, const TRect& ViewPortRect, double OriOffsetX,
                              double OriOffsetY, double CurOffsetX, double CurOffsetY, double Magnification,
                              double HScale, double VScale);
// The filled polygon with its outline (white on a CAD page with a dark background), and
// outside drawing and the overview the red edges of a selected graphic or the dashed ones of
// a multi-selected graphic.
void DrawFilledPolygon(const TCaShapeGraphic& AGraphic, TBitmap32& Buffer, const TArrayGPointF& APolygon,
                       TColor32 AFillColor, bool bDrawOverview);

} // namespace AreaRules
