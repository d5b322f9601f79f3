#pragma once
// What the graphics of runs (lines and segments) share: their outlines, lengths and insertion
// positions, the view-port tests of drawn runs and their length labels.
#include "BusiModel/geometry/unCaShapeGraphic.h"

// Drawing units to buffer pixels for one drawing call.
struct TBufferTransform {
    double OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale;
    TGPointF operator()(double X, double Y) const;
    TGPointF operator()(const TGPointF& P) const { return (*this)(P.x, P.y); }
    TArrayGPointF operator()(const TArrayGPointF& APoints) const;
    // The same into AInto, which keeps its room.
    void Into(const TArrayGPointF& APoints, TArrayGPointF& AInto) const;
};

// Where a point within 12 pixels of the nearest outline segment is inserted; -1 for nowhere.
int OutlineInsertIndex(const TCaShapeGraphic& AGraphic, float APointX, float APointY, float AMagnification);
// The length while the run is drawn: with the rubber band to the mouse, unless a node is
// dragged.
double DrawingRunLength(const TCaShapeGraphic& AGraphic);
// While drawing: from the last point to the mouse, unrounded; 0 otherwise.
double DrawingRubberBandLength(const TCaShapeGraphic& AGraphic);
// The blueprint's regions of the points; false without a blueprint or points.
bool RunCompRegionShapeList(const TCaShapeGraphic& AGraphic, QStringList& AStrList);
// The real length + "mm" at the middle of every segment, in the graphic's hint font.
void DrawRunDistanceHints(const TCaShapeGraphic& AGraphic, TBitmap32& Buffer, double OriOffsetX,
                          double OriOffsetY, double CurOffsetX, double CurOffsetY, double Magnification);

// The colour with the alpha a (clamped to 0..255).
TColor32 ColorWithAlpha(TColor32 AColor, int AAlpha);
// Left <= x <= Right and Top <= y <= Bottom.
bool PointInViewPort(const TRect& ARect, const TGPointF& P);
// The segment meets a side of the rectangle (left, top, right, bottom) within the side.
bool SegmentCrossesRectSide(const TRect& ARect, const TGPointF& A, const TGPointF& B);
// A vertex inside, or an edge (the closing one too when AClosed) crossing a side. A polygon
// that encloses the rectangle without either does not meet it.
bool PolylineMeetsViewPort(const TRect& ARect, const TArrayGPointF& APoints, bool AClosed);
