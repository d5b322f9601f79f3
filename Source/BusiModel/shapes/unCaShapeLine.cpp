#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaShapeFactory.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>
#include <cfloat>
#include <cmath>
#include <numbers>

namespace {
constexpr double kHitPixels = 12;

bool IsArc(const TCaPoint* APoint)
{
    auto* p = dynamic_cast<const TCaComplexPoint*>(APoint);
    return p && p->GetIsArcPoint();
}

TGPointF AsGPoint(const TCaPoint* APoint) { return TGPointF{APoint->GetX(), APoint->GetY()}; }

double Angle(const TGPointF& A, const TGPointF& B) { return VectorAngle(A.x, A.y, B.x, B.y); }

TGPointF Minus(const TGPointF& A, const TGPointF& B) { return TGPointF{A.x - B.x, A.y - B.y}; }

// The intersection of the line through A1, A2 with the line through B1, B2.
bool IntersectLines(const TGPointF& A1, const TGPointF& A2, const TGPointF& B1, const TGPointF& B2, TGPointF& P)
{
    return LineEquationIntersect(LineEquationXY(A1.x, A1.y, A2.x, A2.y), LineEquationXY(B1.x, B1.y, B2.x, B2.y), P, 0);
}
} // namespace

bool TCaShapeLine::IsWiderLine() const
{
    ICaComponent* comp = GetOwnerComponentIntf();
    return comp && comp->GetIsWiderLine();
}

bool TCaShapeLine::IsCrossingPipe() const
{
    ICaComponent* comp = GetOwnerComponentIntf();
    return comp && comp->GetIsCrossingPipe();
}

bool TCaShapeLine::IsShowLineHint() const
{
    ICaComponent* comp = GetOwnerComponentIntf();
    return comp && comp->GetIsShowLineHint();
}

double TCaShapeLine::GetShapeLineWidth() const
{
    if (ICaComponent* comp = GetOwnerComponentIntf())
        return comp->GetShapeLineWidth();
    return TCaDrawSetting::GetInstance().GetGraphicsSetting()->GetLineWidth();
}

double TCaShapeLine::GetLineWidth() const
{
    const double width = TCaDrawSetting::GetInstance().GetGraphicsSetting()->GetLineWidth();
    return IsCrossingPipe() ? 2 * width : width;
}

quint8 TCaShapeLine::GetLinearTransparency() const
{
    return TCaDrawSetting::GetInstance().GetGraphicsSetting()->GetLinearTransparency();
}

double TCaShapeLine::GetDistance(const TCaPoint* APoint1, const TCaPoint* APoint2) const
{
    const double d = TCaDigitizerShapeGraphic::GetDistance(APoint1, APoint2);
    auto* p1 = dynamic_cast<const TCaDigitizerPoint*>(APoint1);
    auto* p2 = dynamic_cast<const TCaDigitizerPoint*>(APoint2);
    if (!p1 || !p2 || (!p1->GetIsArcPoint() && !p2->GetIsArcPoint()))
        return d;
    if ((p1->IsFirst() && p2->IsLast()) || (p2->IsFirst() && p1->IsLast()))
        return d;
    const TCaDigitizerPoint* a = p1->GetIsArcPoint() ? p1 : p2;
    const TCaDigitizerPoint* o = a == p1 ? p2 : p1;
    if (a->IsFirst() || a->IsLast())
        return d;
    const bool before = o == a->PreviousPoint();
    if (!before && o != a->NextPoint())
        return d;
    const TGPointF P = AsGPoint(a->PreviousPoint()), A = AsGPoint(a), N = AsGPoint(a->NextPoint());
    TGPointF C;
    if (!CircleCentreBy3Points(P.x, P.y, A.x, A.y, N.x, N.y, C.x, C.y))
        return d;
    const TGPointF vP = Minus(P, C), vA = Minus(A, C), vN = Minus(N, C);
    constexpr double pi = std::numbers::pi;
    double part = before ? Angle(vP, vA) : Angle(vA, vN);
    double total = Angle(vP, vN);
    const double turn = Angle(Minus(P, A), Minus(N, A));
    const double side = before ? Angle(Minus(P, N), Minus(A, N)) : Angle(Minus(A, P), Minus(N, P));
    if (turn < pi)
        total = 2 * pi - total;
    if (side >= pi)
        part = 2 * pi - part;
    int n = 0;
    if (a->GetPointArcStyle() == paSegment) {
        if (total / a->GetSegmentNumber() <= 0)
            return d;
        n = a->GetSegmentNumber() - 1;
    } else {
        const double step = a->GetDegreesPerPoint() * pi / 180;
        if (step <= 0)
            return d;
        n = std::max(1, int(std::trunc(total / step)));
    }
    const int i = a->ItemIndex();
    if (i < 1)
        return d;
    TArrayGPointF points(n + 2);
    int count = 0;
    for (int k = i - 1; k <= i + 1; ++k)
        AppendScalePoint(points, count, k);
    const int p = GetPrecision();
    const double arc = SumSegmentLengths(points, count, p);
    return RoundFloat(part / total * arc, qint8(p));
}

int TCaShapeLine::GetSegmentCount() const
{
    const int n = GetPointCount();
    return n >= 2 ? n - 1 : 0;
}

double TCaShapeLine::GetLinearTotal()
{
    const TArrayGPointF points = ScaleOutline();
    return SumSegmentLengths(points, int(points.size()), GetPrecision());
}

double TCaShapeLine::GetDrawingLinearTotal()
{
    if (GetShapeState() == csNone) {
        if (FLength == 0 || GetNeedCalc())
            FLength = GetLinearTotal();
        SetNeedCalc(false);
        return FLength;
    }
    const TCaPointList* list = GetPointList();
    const int n = list ? list->Count() : 0;
    if (list && list->GetLastPickPoint()) {
        if (n < 2)
            return 0;
        const TArrayGPointF points = ScaleOutline();
        return SumSegmentLengths(points, int(points.size()), GetPrecision());
    }
    if (n == 0)
        return 0;
    TArrayGPointF points = ScaleOutline();
    points.append(TGPointF{GetMousePoint()->GetScaleX(), GetMousePoint()->GetScaleY()});
    return SumSegmentLengths(points, int(points.size()), GetPrecision());
}

double TCaShapeLine::GetDrawingDistance()
{
    const TCaPointList* list = GetPointList();
    if (!IsDrawing() || !list || list->Count() == 0 || !GetMousePoint())
        return 0;
    return list->GetPoint(list->Count() - 1)->GetScaleDistance(GetMousePoint());
}

QString TCaShapeLine::GetShapeLocation() const
{
    ICaBluePrint* bp = GetBluePrint();
    const TCaPointList* list = GetPointList();
    if (!bp || !list || list->Count() == 0)
        return QString();
    const TCaPoint* first = list->GetPoint(0);
    const TCaPoint* last = list->GetPoint(list->Count() - 1);
    const QString t1 = bp->GetLocationAndCompName(first->GetX(), first->GetY());
    const QString t2 = bp->GetLocationAndCompName(last->GetX(), last->GetY());
    if (t1 == QLatin1String("-") && t2 == QLatin1String("-"))
        return QStringLiteral("-");
    return t1 != t2 ? t1 % QStringLiteral("至") % t2 : t1;
}

bool TCaShapeLine::GetCompRegionShapeList(QStringList& AStrList)
{
    ICaBluePrint* bp = GetBluePrint();
    if (!bp || GetPointCount() == 0)
        return false;
    return bp->GetCompRegionShapeList(GetPointList(), AStrList);
}

QString TCaShapeLine::GetLengthExprInSeg(double modulus) const
{
    double angle = 0;
    if (ICaComponent* comp = GetOwnerComponentIntf(); comp && comp->GetIsSlantComp()) {
        bool ok = false;
        angle = comp->GetAngleFromSlantComp().toDouble(&ok);
        if (!ok)
            angle = 0;
    }
    const double factor = std::cos(angle * std::numbers::pi / 180);
    const TCaPointList* list = GetPointList();
    QString result;
    const int n = list ? list->Count() : 0;
    for (int i = 0; i + 1 < n; ++i) {
        const QString text = FloatToStr(modulus * GetDistance(list->GetPoint(i), list->GetPoint(i + 1)) / factor);
        result = i == 0 ? text : result % QStringLiteral("＋") % text;
    }
    return result;
}

TArrayGPointF TCaShapeLine::GetSegmentBand(double X1, double Y1, double X2, double Y2, double AWidth) const
{
    const double h = AWidth / 2;
    const double L = PointDistanceXY(X1, Y1, X2, Y2);
    const double s = L == 0 ? 0 : (Y1 - Y2) / L;
    const double c = L == 0 ? 1 : (X1 - X2) / L;
    const ICaBluePrint* bp = GetBluePrint();
    const double hs = bp ? bp->GetHorizontalScale() : 1;
    const double vs = bp ? bp->GetVerticalScale() : 1;
    const double dx = h * s / hs, dy = h * c / vs;
    return TArrayGPointF{{X1 + dx, Y1 - dy}, {X1 - dx, Y1 + dy}, {X2 - dx, Y2 + dy}, {X2 + dx, Y2 - dy}};
}

TArrayGPointF TCaShapeLine::GetWideLineOutline() const
{
    const TArrayGPointF D = DrawingOutline();
    const int n = int(D.size());
    if (n < 2)
        return TArrayGPointF();
    const double W = GetShapeLineWidth();
    TArrayGPointF R(2 * n);
    TArrayGPointF prev;
    for (int k = 0; k <= n - 2; ++k) {
        const TArrayGPointF B = GetSegmentBand(D[k].x, D[k].y, D[k + 1].x, D[k + 1].y, W);
        if (k == 0) {
            R[0] = B[0];
            R[2 * n - 1] = B[1];
        } else {
            if (!IntersectLines(prev[0], prev[3], B[0], B[3], R[k]))
                R[k] = B[0];
            if (!IntersectLines(prev[1], prev[2], B[1], B[2], R[2 * n - 1 - k]))
                R[2 * n - 1 - k] = B[1];
        }
        if (k == n - 2) {
            R[n - 1] = B[3];
            R[n] = B[2];
        }
        prev = B;
    }
    const TCaPointList* list = GetPointList();
    if (list->Count() > 3 && list->GetPoint(0)->Equals(list->GetPoint(list->Count() - 1))) {
        TGPointF P;
        if (IntersectLines(R[0], R[1], R[n - 1], R[n - 2], P))
            R[0] = R[n - 1] = P;
        if (IntersectLines(R[2 * n - 1], R[2 * n - 2], R[n], R[n + 1], P))
            R[2 * n - 1] = R[n] = P;
    }
    return R;
}

bool TCaShapeLine::HitLine(double APointX, double APointY, double AMagnification) const
{
    if (GetPointCount() < 2)
        return false;
    const TGPointF p{APointX, APointY};
    if (IsWiderLine()) {
        const TArrayGPointF band = GetWideLineOutline();
        return PointInPolygon(band, int(band.size()), p, 0, 0) != 2;
    }
    const TArrayGPointF D = DrawingOutline();
    TGPointF nearest;
    return PointToPolylineDistance(D, int(D.size()), p, nearest) <= kHitPixels / AMagnification;
}

TCaPointHitState TCaShapeLine::PointHitTest(double APointX, double APointY, double AMagnification)
{
    TCaPointList* list = GetPointList();
    if (list && list->CheckSamePoint(float(APointX), float(APointY), float(AMagnification)))
        return phPoint;
    return HitLine(APointX, APointY, AMagnification) ? phShape : phNone;
}

TCaPointHitState TCaShapeLine::PointHitShape(double APointX, double APointY, double AMagnification)
{
    return PointHitTest(APointX, APointY, AMagnification);
}

bool TCaShapeLine::PtInRegion(double APointX, double APointY, double AMagnification)
{
    return PointHitTest(APointX, APointY, AMagnification) != phNone;
}

TCaPointHitState TCaShapeLine::PointHit(double APointX, double APointY, double AMagnification)
{
    FPointHitState = phNone;
    TCaPointList* list = GetPointList();
    if (GetSelected() && !GetLocked() && list && list->PickPoint(float(APointX), float(APointY), float(AMagnification)))
        FPointHitState = phPoint;
    if (FPointHitState == phNone && HitLine(APointX, APointY, AMagnification))
        FPointHitState = phShape;
    return FPointHitState;
}

int TCaShapeLine::PtInLine(double& APointX, double& APointY, double AMagnification)
{
    const TCaPointList* list = GetPointList();
    const int n = list ? list->Count() : 0;
    if (n < 2)
        return -1;
    const bool wide = IsWiderLine();
    const double width = wide ? GetShapeLineWidth() : 0;
    const TGPointF p{APointX, APointY};
    for (int k = 0; k + 1 < n; ++k) {
        const TCaPoint* a = list->GetPoint(k);
        const TCaPoint* b = list->GetPoint(k + 1);
        if ((k > 0 && IsArc(a)) || IsArc(b))
            continue;
        const TGLineSeg seg{AsGPoint(a), AsGPoint(b)};
        TGPointF nearest;
        const double d = PointToLineSegDistance(p, seg, nearest);
        bool hit = d <= kHitPixels / AMagnification;
        if (wide && !hit) {
            const TArrayGPointF band = GetSegmentBand(a->GetX(), a->GetY(), b->GetX(), b->GetY(), width);
            hit = PointInPolygon(band, 4, p, 0, 0) != 2;
        }
        if (hit) {
            APointX = nearest.x;
            APointY = nearest.y;
            return k;
        }
    }
    return -1;
}

int TCaShapeLine::CheckInsertPoint(float APointX, float APointY, float AMagnification)
{
    if (GetPointCount() < 2)
        return -1;
    QList<int> ends;
    const TArrayGPointF D = DrawingOutline(&ends);
    const TGPointF p{APointX, APointY};
    double best = DBL_MAX;
    int bestSeg = -1;
    for (int s = 1; s < int(D.size()); ++s) {
        TGPointF nearest;
        const double d = PointToLineSegDistance(p, TGLineSeg{D[s - 1], D[s]}, nearest);
        if (d < best) {
            best = d;
            bestSeg = s;
        }
    }
    if (best >= kHitPixels / AMagnification)
        return -1;
    if (bestSeg <= ends[0])
        return 1;
    for (int i = 1; i < int(ends.size()); ++i) {
        if (ends[i - 1] + (ends[i] - ends[i - 1]) / 2.0 > bestSeg)
            return i;
        if (bestSeg <= ends[i])
            return i + 1;
    }
    return -1;
}

bool TCaShapeLine::SnapLine(double OrgX, double OrgY, double& ARadius, double& NewX, double& NewY,
                            QString& APointType) const
{
    const TCaPointList* list = GetPointList();
    const int n = list ? list->Count() : 0;
    if (n < 2)
        return false;
    TArrayGPointF D(GetOutlinePointCount());
    int count = 0, s = 0, e = -1;
    bool selectedSeen = false;
    for (int i = 0; i < n; ++i) {
        const TCaPoint* point = list->GetPoint(i);
        const int before = count;
        AppendDrawingPoint(D, count, i);
        if (point->GetSelected()) {
            selectedSeen = true;
            e = count;
        } else if (!selectedSeen && i < n - 1) {
            s = before;
        }
    }
    D.resize(count);
    bool result = false;
    const TGPointF p{OrgX, OrgY};
    for (int k = 0; k + 1 < count; ++k) {
        if (!(k < s - 1 || k > e))
            continue;
        TGPointF nearest;
        const double d = PointToLineSegDistance(p, TGLineSeg{D[k], D[k + 1]}, nearest);
        if (d <= ARadius) {
            NewX = nearest.x;
            NewY = nearest.y;
            APointType = QStringLiteral("TCaSnapDrawingfork");
            ARadius = d;
            result = true;
        }
    }
    return result;
}

bool TCaShapeLine::SnapPoint(double OrgX, double OrgY, double& ARadius, double& NewX, double& NewY,
                             QString& APointType)
{
    if (TCaDigitizerShapeGraphic::SnapPoint(OrgX, OrgY, ARadius, NewX, NewY, APointType))
        return true;
    return SnapLine(OrgX, OrgY, ARadius, NewX, NewY, APointType);
}

void RegisterLineGraphicClasses() { TCaShapeGraphicFactory::GetInstance().RegisterOwnClasses<TCaShapeLine>(); }
