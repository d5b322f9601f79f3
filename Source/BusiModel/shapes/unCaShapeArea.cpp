#include "BusiModel/shapes/unCaShapeArea.h"
#include "BusiModel/shapes/unCaGraphicDraw.h"
#include "BusiModel/geometry/unBitmapText.h"
#include "BusiModel/geometry/unCaCurPage.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaShapeFactory.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unMessageHook.h"
#include <cfloat>
#include <cmath>

namespace {
constexpr double kHitPixels = 12;
constexpr double kMaxCells = 10000;
constexpr TColor32 kRed = 0xFFFF0000;

TGraphicSetting& Graphics() { return *TCaDrawSetting::GetInstance().GetGraphicsSetting(); }
} // namespace

double TCaShapeArea::GetPolygonArea(TArrayGPointF APoints) const
{
    const int n = int(APoints.size());
    if (n < 3)
        return 0;
    // Measured from the first vertex: far from the origin the products would lose digits.
    const TGPointF origin = APoints[0];
    for (TGPointF& p : APoints) {
        p.x -= origin.x;
        p.y -= origin.y;
    }
    return RoundFloat(PolygonSignedArea(APoints, n), qint8(GetPrecision()));
}

double TCaShapeArea::GetArea()
{
    if (GetPointCount() <= 2)
        return 0;
    return std::fabs(GetPolygonArea(ScaleOutline()));
}

double TCaShapeArea::GetDrawingArea()
{
    if (!IsDrawing())
        return GetArea();
    const TCaPointList* list = GetPointList();
    if (list && list->GetLastPickPoint())
        return GetArea();
    if (GetPointCount() < 2)
        return 0;
    TArrayGPointF points = ScaleOutline();
    points.append(TGPointF{GetMousePoint()->GetScaleX(), GetMousePoint()->GetScaleY()});
    return std::fabs(GetPolygonArea(points));
}

double TCaShapeArea::GetPerimeter() const
{
    const int d = GetPrecision();
    const TArrayGPointF p = ScaleOutline();
    const int n = int(p.size());
    if (n < 2)
        return 0;
    const double closing = RoundFloat(GPointDistance(p[n - 1], p[0]), qint8(d));
    return n == 2 ? closing : SumSegmentLengths(p, n, d) + closing;
}

double TCaShapeArea::GetDrawingDistance()
{
    const TCaPointList* list = GetPointList();
    if (!IsDrawing() || !list || list->Count() == 0)
        return 0;
    return list->GetPoint(list->Count() - 1)->GetScaleDistance(GetMousePoint());
}

int TCaShapeArea::PointInArea(double X, double Y) const
{
    const TArrayGPointF o = DrawingOutline();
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

bool TCaShapeArea::PointNearPolyline(float X, float Y, float AMagnification) const
{
    const TCaPointList* list = GetPointList();
    const int n = list ? list->Count() : 0;
    if (n < 2)
        return false;
    TArrayGPointF vertices;
    vertices.reserve(n);
    for (int i = 0; i < n; ++i)
        vertices.append(TGPointF{list->GetPoint(i)->GetX(), list->GetPoint(i)->GetY()});
    TGPointF nearest;
    return PointToPolylineDistance(vertices, n, TGPointF{X, Y}, nearest) <= kHitPixels / AMagnification;
}

TCaPointHitState TCaShapeArea::HitShape(double APointX, double APointY, double AMagnification) const
{
    const int n = GetPointCount();
    if (n < 3)
        return n == 2 && PointNearPolyline(float(APointX), float(APointY), float(AMagnification)) ? phShape : phNone;
    return PointInArea(APointX, APointY) == -1 ? phShape : phNone;
}

TCaPointHitState TCaShapeArea::PointHit(double APointX, double APointY, double AMagnification)
{
    FPointHitState = phNone;
    TCaPointList* list = GetPointList();
    if (GetSelected() && !GetLocked() && list && list->PickPoint(float(APointX), float(APointY), float(AMagnification)))
        FPointHitState = phPoint;
    else
        FPointHitState = HitShape(APointX, APointY, AMagnification);
    return FPointHitState;
}

bool TCaShapeArea::GetExtent(double, TCaShapeExtent& AExtent)
{
    // One vertex outside drawing leaves the last view test standing.
    return GetPointCount() >= 2 && OutlineExtent(AExtent, kHitPixels);
}

TCaPointHitState TCaShapeArea::PointHitTest(double APointX, double APointY, double AMagnification)
{
    TCaPointList* list = GetPointList();
    if (GetSelected() && !GetLocked() && list
        && list->CheckSamePoint(float(APointX), float(APointY), float(AMagnification)))
        return phPoint;
    return HitShape(APointX, APointY, AMagnification);
}

bool TCaShapeArea::PtInRegion(double APointX, double APointY, double AMagnification)
{
    return PointHitTest(APointX, APointY, AMagnification) != phNone;
}

int TCaShapeArea::CheckInsertPoint(float APointX, float APointY, float AMagnification)
{
    const int vertices = GetPointCount();
    if (vertices < 2)
        return -1;
    QList<int> c;
    const TArrayGPointF o = DrawingOutline(&c);
    const int n = int(o.size());
    const TGPointF p{APointX, APointY};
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
    if (c[0] / 2.0 > m)
        return vertices;
    if (c[0] >= m)
        return 1;
    for (int k = 1; k < vertices; ++k) {
        if (c[k - 1] + (c[k] - c[k - 1]) / 2.0 > m)
            return k;
        if (c[k] >= m)
            return k + 1;
    }
    return -1;
}

int TCaShapeArea::CreateWellProportionedPointArray(double IntervalX, double IntervalY, TCaPointList* AOutPointList)
{
    // A step that is not a positive number would never leave the lattice loops.
    const auto usable = [](double v) { return std::isfinite(v) && v > 0; };
    if (!usable(IntervalX) || !usable(IntervalY) || !AOutPointList || GetPointCount() == 0)
        return -1;
    const TFloatRect region = GetShapeRegion();
    const double left = region.Left, top = region.Top, right = region.Right, bottom = region.Bottom;
    if ((right - left) / IntervalX * ((bottom - top) / IntervalY) > kMaxCells) {
        ShowMessageBox(QStringLiteral("影子构件数量已超过1万个,请重新设定间距或选择面积"), QString(), mbiInformation);
        return -1;
    }
    const TCaPoint* first = GetPointList()->GetPoint(0);
    const double x0 = first->GetX(), y0 = first->GetY();
    AOutPointList->AddPoint(x0, y0, TCaPoint::StaticClass());
    const auto add = [&](double x, double y) {
        if (PointInArea(x, y) == -1)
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
    for (const auto& q : quadrants) {
        for (double x = x0 + q.DX * IntervalX; q.DX > 0 ? x <= right : x >= left; x += q.DX * IntervalX)
            for (double y = y0 + q.DY * IntervalY; q.DY > 0 ? y <= bottom : y >= top; y += q.DY * IntervalY)
                add(x, y);
    }
    return 0;
}

TFloatRect TCaShapeArea::GetShapeRegion() const
{
    TFloatRect r = TCaDigitizerShapeGraphic::GetShapeRegion();
    if (IsDrawing()) {
        const float x = float(GetMousePoint()->GetX()), y = float(GetMousePoint()->GetY());
        r.Left = std::min(r.Left, x);
        r.Top = std::min(r.Top, y);
        r.Right = std::max(r.Right, x);
        r.Bottom = std::max(r.Bottom, y);
    }
    return r;
}

QString TCaShapeArea::GetShapeLocation() const
{
    ICaBluePrint* bp = GetBluePrint();
    const TCaPointList* list = GetPointList();
    const int n = list ? list->Count() : 0;
    if (!bp || n == 0)
        return QStringLiteral("-");
    QStringList locations;
    for (int i = 0; i < n; ++i) {
        const QString location = bp->GetLocationAndCompName(list->GetPoint(i)->GetX(), list->GetPoint(i)->GetY());
        if (!locations.contains(location))
            locations.append(location);
    }
    return locations.join(QLatin1Char(','));
}

bool TCaShapeArea::GetCompRegionShapeList(QStringList& AStrList)
{
    ICaBluePrint* bp = GetBluePrint();
    if (!bp || GetPointCount() == 0)
        return false;
    return bp->GetCompRegionShapeList(GetPointList(), AStrList);
}

bool TCaShapeArea::SegmentCrossesRectSide(const TRect& ARect, const TGPointF& P1, const TGPointF& P2)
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

void TCaShapeArea::CheckInBufferRect(const TRect& ViewPortRect, const TArrayGPointF& APolygon)
{
    const auto decide = [&] {
        if (IsDrawing())
            return true;
        const int n = int(APolygon.size());
        for (int i = 0; i < n; ++i) {
            const TGPointF& p = APolygon[i];
            if (ViewPortRect.Left <= p.x && p.x <= ViewPortRect.Right && ViewPortRect.Top <= p.y
                && p.y <= ViewPortRect.Bottom)
                return true;
            if (i > 0 && SegmentCrossesRectSide(ViewPortRect, APolygon[i - 1], p))
                return true;
            if (i > 0 && i == n - 1 && SegmentCrossesRectSide(ViewPortRect, p, APolygon[0]))
                return true;
        }
        // No vertex in view and no edge across it: the view may still lie inside the area.
        const double l = ViewPortRect.Left, t = ViewPortRect.Top, r = ViewPortRect.Right, b = ViewPortRect.Bottom;
        for (const TGPointF& corner : {TGPointF{l, t}, TGPointF{r, t}, TGPointF{r, b}, TGPointF{l, b}})
            if (PointInPolygon(APolygon, n, corner, 0, 0) != 2)
                return true;
        return false;
    };
    const bool inside = decide();
    if (GetInBufferRect() != inside)
        SetInBufferRect(inside);
}

void TCaShapeArea::DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                                double CurOffsetX, double CurOffsetY, double Magnification, double HScale,
                                double VScale, bool bDrawOverview)
{
    const int vertices = GetPointCount();
    const bool drawing = IsDrawing();
    if (!GetVisible() || vertices == 0 || (vertices == 1 && !drawing))
        return;
    TArrayGPointF polygon = DrawingOutline();
    for (TGPointF& p : polygon)
        p = TGPointF{DrawingToBufferX(p.x, OriOffsetX, CurOffsetX, Magnification, HScale),
                     DrawingToBufferY(p.y, OriOffsetY, CurOffsetY, Magnification, VScale)};
    if (drawing)
        polygon.append(TGPointF{DrawingToBufferX(GetMousePoint()->GetX(), OriOffsetX, CurOffsetX, Magnification, HScale),
                                DrawingToBufferY(GetMousePoint()->GetY(), OriOffsetY, CurOffsetY, Magnification, VScale)});
    CheckInBufferRect(ViewPortRect, polygon);
    if (!GetInBufferRect())
        return;
    TCaGraphicDraw draw;
    const TGraphicSetting& g = Graphics();
    const TColor32 outline = GetCurPageIsCAD() && !g.GetWhiteBackground() ? clWhite32 : clBlack32;
    const TColor32 fill =
        SetAlpha(GetDigitizerColor32(), IsShadowShape() ? g.GetShadowShapeTransparency() : g.GetAreaTransparency());
    const int n = int(polygon.size());
    draw.DrawArea(Buffer, polygon, n, outline, fill);
    if (!drawing && !bDrawOverview && (GetSelected() || GetMultiSelected())) {
        const bool solid = GetSelected();
        for (int i = 0; i < n; ++i) {
            const TGPointF& a = polygon[i];
            const TGPointF& b = polygon[(i + 1) % n];
            if (solid)
                draw.DrawLine(Buffer, a.x, a.y, b.x, b.y, kRed, kRed, 4.0);
            draw.DrawDashLine(Buffer, a.x, a.y, b.x, b.y, kRed, clWhite32);
        }
    }
    if (bDrawOverview || !GetSelected() || GetLocked())
        return;
    if (IsShadowShape())
        DrawSelectedPointNodes(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale);
    else if (!drawing)
        DrawPointNodes(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale);
}

void TCaShapeArea::DrawDistanceHintToBuffer(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                                            double CurOffsetX, double CurOffsetY, double Magnification,
                                            bool bDrawOverview)
{
    const TCaPointList* list = GetPointList();
    const int n = list ? list->Count() : 0;
    const bool drawing = IsDrawing();
    if (bDrawOverview || !GetVisible() || n == 0 || (n == 1 && !drawing))
        return;
    const auto text = [&](const TCaPoint* A, const TCaPoint* B) {
        DrawDistanceText(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, A, B,
                         GetHintFontSize(), GetHintFontColor(), GetHintFontName());
    };
    for (int i = 0; i + 1 < n; ++i)
        text(list->GetPoint(i), list->GetPoint(i + 1));
    if (drawing)
        text(GetMousePoint(), list->GetPoint(0));
    else
        text(list->GetPoint(n - 1), list->GetPoint(0));
}

void RegisterAreaGraphicClasses() { TCaShapeGraphicFactory::GetInstance().RegisterOwnClasses<TCaShapeArea>(); }
