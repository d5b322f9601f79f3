/*
 * Measures, hit-tests and draws polygons from the outline a TCaShapeGraphic hands over. Lengths
 * and areas read ScaleOutline in real units, while hits, insertion and drawing read DrawingOutline
 * in drawing units, so the two must not be mixed. PointInOutline decides inside or outside for the
 * hit tests and for the lattice points. PolygonInBuffer turns the outline into buffer pixels, the
 * form DrawFilledPolygon takes. Nothing is cached here: a call reads the graphic as it stands.
 */
#include "BusiModel/shapes/unCaAreaRules.h"
#include "BusiModel/shapes/unCaGraphicDraw.h"
#include "BusiModel/geometry/unBitmapText.h"
#include "BusiModel/geometry/unCaCurPage.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include <cfloat>
#include <cmath>

namespace {
constexpr TColor32 kRed = 0xFFFF0000;

// Stops at the first side the segment meets. With a rectangle from (0,0) to (10,10), the segment
// (-5,5) to (5,5) meets the left side at (0,5) and counts. A segment wholly inside meets no side,
// so the caller tests the vertices as well.
bool SegmentCrossesRectSide(const TRect& ARect, const TGPointF& P1, const TGPointF& P2)
{
    const double l = ARect.Left, t = ARect.Top, r = ARect.Right, b = ARect.Bottom;
    const TGLineSeg segment{P1, P2};
    const TGLineSeg sides[] = {{{l, t}, {l, b}}, {{l, t}, {r, t}}, {{r, t}, {r, b}}, {{l, b}, {r, b}}};
    for (const TGLineSeg& side : sides) {
        TGPointF p;
        if (!LineSegIntersectPointEx(segment, side, p, 0, 0))
            continue;
        const bool vertical = side.s.x == side.e.x;
        const bool onLine = vertical ? SameValueTol(p.x, side.s.x, 0) : SameValueTol(p.y, side.s.y, 0);
        const bool within = vertical ? t <= p.y && p.y <= b : l <= p.x && p.x <= r;
        if (onLine && within)
            return true;
    }
    return false;
}

bool PolygonInView(const TRect& ViewPortRect, const TArrayGPointF& APolygon)
{
    const int n = int(APolygon.size());
    for (int i = 0; i < n; ++i) {
        const TGPointF& p = APolygon[i];
        if (ViewPortRect.Left <= p.x && p.x <= ViewPortRect.Right && ViewPortRect.Top <= p.y
            && p.y <= ViewPortRect.Bottom)
            return true;
        if (i > 0 && SegmentCrossesRectSide(ViewPortRect, APolygon[i - 1], p))
            return true;
        // The loop tests the edge leading into vertex i, so the edge from the last vertex back to
        // the first needs its own test, made once.
        if (i > 0 && i == n - 1 && SegmentCrossesRectSide(ViewPortRect, p, APolygon[0]))
            return true;
    }
    // No vertex in view and no edge across it: the view may still lie inside the polygon.
    const double l = ViewPortRect.Left, t = ViewPortRect.Top, r = ViewPortRect.Right, b = ViewPortRect.Bottom;
    // With no edge across the view, the whole view lies on one side of the polygon. Only a result
    // of 2 from PointInPolygon is taken as outside.
    for (const TGPointF& corner : {TGPointF{l, t}, TGPointF{r, t}, TGPointF{r, b}, TGPointF{l, b}})
        if (PointInPolygon(APolygon, n, corner, 0, 0) != 2)
            return true;
    return false;
}
} // namespace

namespace AreaRules {

double PolygonArea(const TCaShapeGraphic& AGraphic, TArrayGPointF APoints)
{
    const int n = int(APoints.size());
    if (n < 3)
        return 0;
    // Measured from the first vertex: far from the origin the products would lose digits.
    const TGPointF origin = APoints[0];
    // origin has to be a copy. The first pass sets APoints[0] to zero, and a reference to it would
    // then shift the other points by nothing. APoints itself is a by-value parameter, so the
    // caller's outline stays as it was.
    for (TGPointF& p : APoints) {
        p.x -= origin.x;
        p.y -= origin.y;
    }
    return RoundFloat(PolygonSignedArea(APoints, n), qint8(AGraphic.GetPrecision()));
}

double Area(const TCaShapeGraphic& AGraphic)
{
    if (AGraphic.GetPointCount() <= 2)
        return 0;
    return std::fabs(PolygonArea(AGraphic, AGraphic.ScaleOutline()));
}

double DrawingArea(const TCaShapeGraphic& AGraphic)
{
    if (!AGraphic.IsDrawing())
        return Area(AGraphic);
    const TCaPointList* list = AGraphic.GetPointList();
    if (list && list->GetLastPickPoint())
        return Area(AGraphic);
    // Two vertices are enough here because the mouse supplies the third corner: (0,0), (4,0) and a
    // mouse at (4,3) give 6, before rounding to the precision.
    if (AGraphic.GetPointCount() < 2)
        return 0;
    TArrayGPointF points = AGraphic.ScaleOutline();
    const TCaPoint* mouse = AGraphic.GetMousePoint();
    points.append(TGPointF{mouse->GetScaleX(), mouse->GetScaleY()});
    return std::fabs(PolygonArea(AGraphic, points));
}

double Perimeter(const TCaShapeGraphic& AGraphic)
{
    const int d = AGraphic.GetPrecision();
    const TArrayGPointF p = AGraphic.ScaleOutline();
    const int n = int(p.size());
    if (n < 2)
        return 0;
    // The closing edge of two points is also their only edge, so adding the open sum would count
    // it twice. A 3-4-5 triangle gives 3 + 4 from the sum and 5 for closing, 12 in all.
    const double closing = RoundFloat(GPointDistance(p[n - 1], p[0]), qint8(d));
    return n == 2 ? closing : TCaShapeGraphic::SumSegmentLengths(p, n, d) + closing;
}

double DrawingDistance(const TCaShapeGraphic& AGraphic)
{
    const TCaPointList* list = AGraphic.GetPointList();
    if (!AGraphic.IsDrawing() || !list || list->Count() == 0)
        return 0;
    return list->GetPoint(list->Count() - 1)->GetScaleDistance(AGraphic.GetMousePoint());
}

int PointInArea(const TCaShapeGraphic& AGraphic, double X, double Y)
{
    return PointInOutline(AGraphic.DrawingOutline(), X, Y);
}

// Goes round the edges and takes those whose Y range holds Y. The sign of the cross product c
// tells on which side of the edge the point lies, and the counter moves up or down by it. For the
// square (0,0), (10,0), (10,10), (0,10), the point (5,5) gets +1 from both upright edges and ends
// at 2, inside; (15,5) gets +1 and -1 and ends at 0, outside. An empty outline gives -2.
int PointInOutline(const TArrayGPointF& o, double X, double Y)
{
    const int n = int(o.size());
    int counter = 0;
    for (int i = 0, prev = n - 1; i < n; prev = i++) {
        const double x1 = o[prev].x, y1 = o[prev].y, x2 = o[i].x, y2 = o[i].y;
        if (!((y1 <= Y && Y <= y2) || (y1 >= Y && Y >= y2)))
            continue;
        const double c = (X - x1) * (y2 - y1) - (x2 - x1) * (Y - y1);
        if (c < 0)
            ++counter;
        else if (c > 0)
            --counter;
        else if ((x1 <= X && X <= x2) || (x1 >= X && X >= x2))
            return -1;
    }
    return counter != 0 ? -1 : -2;
}

bool PointNearPolyline(const TCaShapeGraphic& AGraphic, float X, float Y, float AMagnification)
{
    const TCaPointList* list = AGraphic.GetPointList();
    const int n = list ? list->Count() : 0;
    if (n < 2)
        return false;
    TArrayGPointF vertices;
    vertices.reserve(n);
    for (int i = 0; i < n; ++i)
        vertices.append(TGPointF{list->GetPoint(i)->GetX(), list->GetPoint(i)->GetY()});
    TGPointF nearest;
    // The limit is in pixels and the distance in drawing units, hence the division: at
    // magnification 2, 12 pixels are 6 units.
    return PointToPolylineDistance(vertices, n, TGPointF{X, Y}, nearest) <= kHitPixels / AMagnification;
}

TCaPointHitState HitShape(const TCaShapeGraphic& AGraphic, double X, double Y, double AMagnification)
{
    const int n = AGraphic.GetPointCount();
    if (n < 3)
        return n == 2 && PointNearPolyline(AGraphic, float(X), float(Y), float(AMagnification)) ? phShape : phNone;
    return PointInArea(AGraphic, X, Y) == -1 ? phShape : phNone;
}

TCaPointHitState HitShape(const TCaShapeGraphic& AGraphic, const TArrayGPointF& AOutline, double X, double Y,
                          double AMagnification)
{
    const int n = AGraphic.GetPointCount();
    if (n < 3)
        return n == 2 && PointNearPolyline(AGraphic, float(X), float(Y), float(AMagnification)) ? phShape : phNone;
    return PointInOutline(AOutline, X, Y) == -1 ? phShape : phNone;
}

// A node under the click wins over the area around it. PickPoint changes the node's selection, so
// it must stay behind the tests for a selected, unlocked graphic; PointHitTest asks CheckSamePoint
// instead.
TCaPointHitState PointHit(TCaShapeGraphic& AGraphic, double X, double Y, double AMagnification)
{
    TCaPointList* list = AGraphic.GetPointList();
    TCaPointHitState state = phNone;
    AGraphic.SetPointHitState(state);
    if (AGraphic.GetSelected() && !AGraphic.GetLocked() && list
        && list->PickPoint(float(X), float(Y), float(AMagnification)))
        state = phPoint;
    else
        state = HitShape(AGraphic, X, Y, AMagnification);
    AGraphic.SetPointHitState(state);
    return state;
}

TCaPointHitState PointHitTest(const TCaShapeGraphic& AGraphic, double X, double Y, double AMagnification)
{
    TCaPointList* list = AGraphic.GetPointList();
    if (AGraphic.GetSelected() && !AGraphic.GetLocked() && list
        && list->CheckSamePoint(float(X), float(Y), float(AMagnification)))
        return phPoint;
    return HitShape(AGraphic, X, Y, AMagnification);
}

// Finds the outline edge nearest the click, then turns its number into a vertex position through
// the list c that DrawingOutline fills. Edge k runs from o[k - 1] to o[k % n], so k = n is the
// closing edge. On equal distances the first edge is kept, and a distance exactly at the limit is
// refused.
int CheckInsertPoint(const TCaShapeGraphic& AGraphic, float X, float Y, float AMagnification)
{
    const int vertices = AGraphic.GetPointCount();
    if (vertices < 2)
        return -1;
    QList<int> c;
    const TArrayGPointF o = AGraphic.DrawingOutline(&c);
    const int n = int(o.size());
    const TGPointF p{X, Y};
    double best = DBL_MAX;
    int m = -1;
    for (int k = 1; k <= n; ++k) {
        TGPointF nearest;
        const double d = PointToLineSegDistance(p, TGLineSeg{o[k - 1], o[k % n]}, nearest);
        if (d < best) {
            best = d;
            m = k;
        }
    }
    if (best >= kHitPixels / AMagnification)
        return -1;
    // The first entry of c has no predecessor, so its range starts at 0, and the first half of it
    // means the end of the vertex list. With c[0] = 10, edge 4 gives vertices and edge 5 gives 1.
    if (c[0] / 2.0 > m)
        return vertices;
    if (c[0] >= m)
        return 1;
    for (int k = 1; k < vertices; ++k) {
        // The halfway mark between two entries of c chooses the position. With c[k - 1] = 4 and
        // c[k] = 10 the mark is 7, so edge 6 gives k and edge 8 gives k + 1.
        if (c[k - 1] + (c[k] - c[k - 1]) / 2.0 > m)
            return k;
        if (c[k] >= m)
            return k + 1;
    }
    return -1;
}

TFloatRect ShapeRegion(const TCaShapeGraphic& AGraphic, TFloatRect ABase)
{
    if (AGraphic.IsDrawing()) {
        const float x = float(AGraphic.GetMousePoint()->GetX()), y = float(AGraphic.GetMousePoint()->GetY());
        ABase.Left = std::min(ABase.Left, x);
        ABase.Top = std::min(ABase.Top, y);
        ABase.Right = std::max(ABase.Right, x);
        ABase.Bottom = std::max(ABase.Bottom, y);
    }
    return ABase;
}

// An interval of 0 would leave x or y standing still, and the loops of AddLatticePoints would not
// end.
bool UsableInterval(double AInterval) { return std::isfinite(AInterval) && AInterval > 0; }

// The anchor is added without a test, the other points only where PointInArea returns -1, edges
// included. For the square from (0,0) to (10,10) anchored at (0,0) with both intervals 5, the row
// and column add four points and one quadrant adds four more, nine with the anchor.
void AddLatticePoints(const TCaShapeGraphic& AGraphic, double IntervalX, double IntervalY,
                      TCaPointList* AOutPointList)
{
    const TFloatRect region = AGraphic.GetShapeRegion();
    const double left = region.Left, top = region.Top, right = region.Right, bottom = region.Bottom;
    const TCaPoint* first = AGraphic.GetPointList()->GetPoint(0);
    const double x0 = first->GetX(), y0 = first->GetY();
    AOutPointList->AddPoint(x0, y0, TCaPoint::StaticClass());
    const auto add = [&](double x, double y) {
        if (PointInArea(AGraphic, x, y) == -1)
            AOutPointList->AddPoint(x, y, TCaPoint::StaticClass());
    };
    for (double x = x0 + IntervalX; x <= right; x += IntervalX)
        add(x, y0);
    for (double x = x0 - IntervalX; x >= left; x -= IntervalX)
        add(x, y0);
    for (double y = y0 - IntervalY; y >= top; y -= IntervalY)
        add(x0, y);
    for (double y = y0 + IntervalY; y <= bottom; y += IntervalY)
        add(x0, y);
    // The four quadrants: right up, left up, left down, right down.
    const struct {
        int DX, DY;
    } quadrants[] = {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
    // The quadrants start one step away from both axes, so they do not repeat the row and column
    // already added. Y grows downwards, so DY = -1 walks towards top.
    for (const auto& q : quadrants) {
        for (double x = x0 + q.DX * IntervalX; q.DX > 0 ? x <= right : x >= left; x += q.DX * IntervalX)
            for (double y = y0 + q.DY * IntervalY; q.DY > 0 ? y <= bottom : y >= top; y += q.DY * IntervalY)
                add(x, y);
    }
}

TArrayGPointF PolygonInBuffer(TCaShapeGraphic& AGraphic, const TRect& ViewPortRect, double OriOffsetX,
                              double OriOffsetY, double CurOffsetX, double CurOffsetY, double Magnification,
                              double HScale, double VScale)
{
    TArrayGPointF polygon = AGraphic.DrawingOutline();
    for (TGPointF& p : polygon)
        p = TGPointF{DrawingToBufferX(p.x, OriOffsetX, CurOffsetX, Magnification, HScale),
                     DrawingToBufferY(p.y, OriOffsetY, CurOffsetY, Magnification, VScale)};
    if (AGraphic.IsDrawing()) {
        const TCaPoint* mouse = AGraphic.GetMousePoint();
        polygon.append(TGPointF{DrawingToBufferX(mouse->GetX(), OriOffsetX, CurOffsetX, Magnification, HScale),
                                DrawingToBufferY(mouse->GetY(), OriOffsetY, CurOffsetY, Magnification, VScale)});
    }
    // While drawing, the view test is skipped and the polygon is returned wherever it lies.
    const bool inside = AGraphic.IsDrawing() || PolygonInView(ViewPortRect, polygon);
    if (AGraphic.GetInBufferRect() != inside)
        AGraphic.SetInBufferRect(inside);
    return inside ? polygon : TArrayGPointF();
}

void DrawFilledPolygon(const TCaShapeGraphic& AGraphic, TBitmap32& Buffer, const TArrayGPointF& APolygon,
                       TColor32 AFillColor, bool bDrawOverview)
{
    TCaGraphicDraw draw;
    const TGraphicSetting& g = *TCaDrawSetting::GetInstance().GetGraphicsSetting();
    const TColor32 outline = GetCurPageIsCAD() && !g.GetWhiteBackground() ? clWhite32 : clBlack32;
    const int n = int(APolygon.size());
    draw.DrawArea(Buffer, APolygon, n, outline, AFillColor);
    if (AGraphic.IsDrawing() || bDrawOverview || !(AGraphic.GetSelected() || AGraphic.GetMultiSelected()))
        return;
    const bool solid = AGraphic.GetSelected();
    for (int i = 0; i < n; ++i) {
        const TGPointF& a = APolygon[i];
        const TGPointF& b = APolygon[(i + 1) % n];
        // A selected graphic gets the red line first and the dashes on top of it; one that is only
        // multi-selected gets the dashes alone.
        if (solid)
            draw.DrawLine(Buffer, a.x, a.y, b.x, b.y, kRed, kRed, 4.0);
        draw.DrawDashLine(Buffer, a.x, a.y, b.x, b.y, kRed, clWhite32);
    }
}

} // namespace AreaRules
