/*
 * Free helpers for graphics made of a run of points. They read the outline, point list and mouse
 * point of the graphic passed in and keep no state between calls. One group answers editing
 * questions in drawing units: where to insert a point and how long the run is. The other works on
 * buffer pixels: it converts points, then tests whether the converted polyline touches the view
 * port.
 */
#include "BusiModel/shapes/unCaLinearGraphics.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/geometry/unBitmapText.h"
#include <algorithm>
#include <cfloat>

namespace {
constexpr double kHitPixels = 12;
}

TGPointF TBufferTransform::operator()(double X, double Y) const
{
    return TGPointF{DrawingToBufferX(X, OriOffsetX, CurOffsetX, Magnification, HScale),
                    DrawingToBufferY(Y, OriOffsetY, CurOffsetY, Magnification, VScale)};
}

TArrayGPointF TBufferTransform::operator()(const TArrayGPointF& APoints) const
{
    TArrayGPointF result;
    Into(APoints, result);
    return result;
}

void TBufferTransform::Into(const TArrayGPointF& APoints, TArrayGPointF& AInto) const
{
    AInto.resize(APoints.size());
    TGPointF* out = AInto.data();
    for (qsizetype i = 0; i < APoints.size(); ++i)
        out[i] = (*this)(APoints[i]);
}

int OutlineInsertIndex(const TCaShapeGraphic& AGraphic, float APointX, float APointY, float AMagnification)
{
    if (AGraphic.GetPointCount() < 2)
        return -1;
    QList<int> ends;
    const TArrayGPointF D = AGraphic.DrawingOutline(&ends);
    const TGPointF p{APointX, APointY};
    double best = DBL_MAX;
    int bestSeg = -1;
    // Segment s joins outline points s - 1 and s, so numbering starts at 1. On equal distances the
    // earlier segment wins.
    for (int s = 1; s < int(D.size()); ++s) {
        TGPointF nearest;
        const double d = PointToLineSegDistance(p, TGLineSeg{D[s - 1], D[s]}, nearest);
        if (d < best) {
            best = d;
            bestSeg = s;
        }
    }
    // The limit is a screen distance: at magnification 2 it is 6 drawing units, and a distance of
    // exactly 6 is already too far. An outline without segments leaves best at DBL_MAX and ends
    // here too.
    if (best >= kHitPixels / AMagnification)
        return -1;
    if (bestSeg <= ends[0])
        return 1;
    // The outline between two ends is split at its middle. With ends {4, 10} segments 1 to 4 give
    // 1; then the middle is 7, so 5 and 6 still give 1, while 7 to 10 give 2. Beyond the last end
    // there is no position.
    for (int i = 1; i < int(ends.size()); ++i) {
        if (ends[i - 1] + (ends[i] - ends[i - 1]) / 2.0 > bestSeg)
            return i;
        if (bestSeg <= ends[i])
            return i + 1;
    }
    return -1;
}

double DrawingRunLength(const TCaShapeGraphic& AGraphic)
{
    const TCaPointList* list = AGraphic.GetPointList();
    const int n = list ? list->Count() : 0;
    const int precision = AGraphic.GetPrecision();
    // With a picked point the run is measured as it stands; otherwise the mouse position is
    // appended as one more outline point.
    if (list && list->GetLastPickPoint()) {
        if (n < 2)
            return 0;
        const TArrayGPointF points = AGraphic.ScaleOutline();
        return TCaShapeGraphic::SumSegmentLengths(points, int(points.size()), precision);
    }
    // Also covers a missing list; the mouse alone makes no length.
    if (n == 0)
        return 0;
    TArrayGPointF points = AGraphic.ScaleOutline();
    points.append(TGPointF{AGraphic.GetMousePoint()->GetScaleX(), AGraphic.GetMousePoint()->GetScaleY()});
    return TCaShapeGraphic::SumSegmentLengths(points, int(points.size()), precision);
}

double DrawingRubberBandLength(const TCaShapeGraphic& AGraphic)
{
    const TCaPointList* list = AGraphic.GetPointList();
    if (!AGraphic.IsDrawing() || !list || list->Count() == 0 || !AGraphic.GetMousePoint())
        return 0;
    return list->GetPoint(list->Count() - 1)->GetScaleDistance(AGraphic.GetMousePoint());
}

bool RunCompRegionShapeList(const TCaShapeGraphic& AGraphic, QStringList& AStrList)
{
    ICaBluePrint* bp = AGraphic.GetBluePrint();
    if (!bp || AGraphic.GetPointCount() == 0)
        return false;
    return bp->GetCompRegionShapeList(AGraphic.GetPointList(), AStrList);
}

void DrawRunDistanceHints(const TCaShapeGraphic& AGraphic, TBitmap32& Buffer, double OriOffsetX,
                          double OriOffsetY, double CurOffsetX, double CurOffsetY, double Magnification)
{
    const TCaPointList* list = AGraphic.GetPointList();
    const int n = list ? list->Count() : 0;
    // Stops one short of the end, so four points give three labels and fewer than two give none.
    for (int i = 0; i + 1 < n; ++i)
        AGraphic.DrawDistanceText(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification,
                                  list->GetPoint(i), list->GetPoint(i + 1), AGraphic.GetHintFontSize(),
                                  AGraphic.GetHintFontColor(), AGraphic.GetHintFontName());
}

TColor32 ColorWithAlpha(TColor32 AColor, int AAlpha)
{
    // The colour's own alpha is dropped first: 0x80112233 with alpha 64 becomes 0x40112233.
    return (TColor32(std::clamp(AAlpha, 0, 255)) << 24) | (AColor & 0x00FFFFFF);
}

bool PointInViewPort(const TRect& ARect, const TGPointF& P)
{
    return ARect.Left <= P.x && P.x <= ARect.Right && ARect.Top <= P.y && P.y <= ARect.Bottom;
}

bool SegmentCrossesRectSide(const TRect& ARect, const TGPointF& A, const TGPointF& B)
{
    const double l = ARect.Left, t = ARect.Top, r = ARect.Right, b = ARect.Bottom;
    const TGLineSeg sides[4] = {{{l, t}, {l, b}}, {{l, t}, {r, t}}, {{r, t}, {r, b}}, {{l, b}, {r, b}}};
    const TGLineSeg seg{A, B};
    TGPointF p;
    // A segment wholly inside the rectangle meets no side and gives false; PolylineMeetsViewPort
    // catches that case by testing the vertices.
    for (const TGLineSeg& side : sides) {
        if (LineSegIntersectPointEx(seg, side, p, 0, 0))
            return true;
    }
    return false;
}

bool PolylineMeetsViewPort(const TRect& ARect, const TArrayGPointF& APoints, bool AClosed)
{
    const int n = int(APoints.size());
    for (int i = 0; i < n; ++i) {
        if (PointInViewPort(ARect, APoints[i]))
            return true;
        if (i > 0 && SegmentCrossesRectSide(ARect, APoints[i - 1], APoints[i]))
            return true;
    }
    // With two points the closing edge would only repeat the one already tested, hence n > 2.
    return AClosed && n > 2 && SegmentCrossesRectSide(ARect, APoints[n - 1], APoints[0]);
}
