/*
 * Measures, hit-tests and draws a run of points in which an arc point stands for a curve.
 * DrawingOutline supplies the expanded points in drawing units for hits and painting, ScaleOutline
 * the ones lengths are summed from. The owning component decides whether the run is an ordinary
 * line or a wide band and which marks and remark text it carries. For a redraw in bands,
 * PrepareDraw gathers the look, outline and labels once; DrawToBuffer uses that result when its
 * offsets and magnification match and works everything out itself otherwise, so both paths must
 * give the same picture.
 */
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/geometry/unCaPreparedDraw.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaGeometryGeneration.h"
#include "BusiModel/geometry/unCaShapeFactory.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/expressions/unCaRemarkRule.h"
#include "BusiModel/geometry/unBitmapText.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include <QStringBuilder>
#include <cmath>
#include <numbers>
#include <optional>
#include <typeinfo>

namespace {
// Screen pixels; the hit tests divide it by the magnification, so at magnification 2 the reach is
// 6 drawing units.
constexpr double kHitPixels = 12;
// Both a parameter name in the remark rules and a placeholder: BuildRemarkText leaves it in the
// text, and SegmentRemarkText replaces it with the length of one segment.
const QString kSegmentLength = QStringLiteral("分段长度");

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

// Width of the wide band in real units, which GetSegmentBand divides by the page's scales. Not to
// be confused with GetLineWidth, the stroke width of an ordinary line in buffer pixels.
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

// Distance between two points along the run. For an arc vertex and its neighbour it is a share of
// the arc's length: the arc is summed from its scaled outline points and multiplied by part /
// total, the angles at the circle's centre. Example: an arc of length 400 over 180 degrees, whose
// vertex lies 45 degrees from the previous point, gives 45 / 180 * 400 = 100. Cases without a
// usable arc return the base class's distance d.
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
    // The points are compared by address: two points that do not follow one another have no arc
    // between them. The flag also tells which half of the arc is measured.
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
    // An angle between two vectors fits one direction of travel. The turn at the vertex and the
    // side it lies on tell which way the arc runs; where it runs the other way, the angle is
    // replaced by its complement, such as 270 degrees by 90. Without this, part / total could
    // compare different sides of the circle.
    if (turn < pi)
        total = 2 * pi - total;
    if (side >= pi)
        part = 2 * pi - part;
    int n = 0;
    // n is the number of points the vertex expands to, needed to size the array: 8 segments give
    // 7, while 95 degrees at 10 degrees per point give 9. The two neighbours take the further two
    // places.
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
    // part and total come from drawing coordinates, arc from scaled ones; the ratio carries no
    // unit, so the result is a real length.
    return RoundFloat(part / total * arc, qint8(p));
}

int TCaShapeLine::GetSegmentCount() const
{
    const int n = GetPointCount();
    return n >= 2 ? n - 1 : 0;
}

namespace {

// The length of a run's scaled points as its outline sums it, without arcs; none when a point
// is an arc point.
std::optional<double> PlainRunLength(const TCaShapeLine& ALine)
{
    const TCaPointList* list = ALine.GetPointList();
    const int n = list ? list->Count() : 0;
    const qint8 precision = qint8(ALine.GetPrecision());
    const TObject* owner = nullptr;
    const ICaBluePrint* bp = nullptr;
    TGPointF last;
    bool any = false;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const TCaPoint* p = list->GetPoint(i);
        const auto* point = Supports<const TCaComplexPoint>(p);
        // What the outline leaves out (AppendArcPoints).
        if (!point)
            continue;
        // Gives up at the first arc point; GetLinearTotal then sums the outline instead.
        if (point->GetIsArcPoint())
            return std::nullopt;
        // The blueprint is looked up again just when the owner changes, since points of one owner
        // share its scales.
        if (!any || p->GetOwner() != owner) {
            owner = p->GetOwner();
            bp = FindBluePrintFrom(owner);
        }
        const TGPointF scaled{p->GetX() * (bp ? bp->GetHorizontalScale() : 1.0),
                              p->GetY() * (bp ? bp->GetVerticalScale() : 1.0)};
        // Rounding has to happen per segment, as in the outline's sum: with whole units, two
        // segments of 10.4 make 20, whereas rounding the total 20.8 would make 21.
        if (any)
            sum += RoundFloat(GPointDistance(last, scaled), precision);
        last = scaled;
        any = true;
    }
    return sum;
}

} // namespace

double TCaShapeLine::GetLinearTotal()
{
    // A run without arcs measures the scaled points themselves: the outline's sum without
    // building it, one walk to the blueprint per owner of points. Derived classes may give
    // another outline.
    if (typeid(*this) == typeid(TCaShapeLine))
        if (const std::optional<double> plain = PlainRunLength(*this))
            return *plain;
    const TArrayGPointF points = ScaleOutline();
    return SumSegmentLengths(points, int(points.size()), GetPrecision());
}

// Keeps the total in FLength once drawing has ended. Zero doubles as the sign that nothing is
// kept, so a line without length is measured on each call. Code that changes the geometry must
// raise the need-calc flag, or the old length is returned. While drawing, the length is worked out
// anew.
double TCaShapeLine::GetDrawingLinearTotal()
{
    if (GetShapeState() == csNone) {
        if (FLength == 0 || GetNeedCalc())
            FLength = GetLinearTotal();
        SetNeedCalc(false);
        return FLength;
    }
    return DrawingRunLength(*this);
}

double TCaShapeLine::GetDrawingDistance() { return DrawingRubberBandLength(*this); }

// Names the places of the first and last points: "A1" and "B2" give "A1至B2", and two equal names
// give one. If just one end is "-", the pair is still joined, as in "-至A1". Empty without a page
// or points.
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

bool TCaShapeLine::GetCompRegionShapeList(QStringList& AStrList) { return RunCompRegionShapeList(*this, AStrList); }

// Joins the segment lengths with a full-width plus sign. For a slanted component each length is
// divided by the cosine of its angle, turning the drawn length into the length along the slope:
// modulus 1, length 100 and 60 degrees give 200. An angle text that is not a number counts as 0,
// which makes the factor 1.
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

// Corners of a band AWidth wide around one segment, in the order GetWideLineOutline relies on: 0
// and 1 at the start, 2 and 3 at the end, with 0 and 3 on one side. Example: (0, 0) to (10, 0),
// width 4 and scales 1 give s = 0 and c = -1, hence (0, 2), (0, -2), (10, -2), (10, 2).
TArrayGPointF TCaShapeLine::GetSegmentBand(double X1, double Y1, double X2, double Y2, double AWidth) const
{
    const double h = AWidth / 2;
    const double L = PointDistanceXY(X1, Y1, X2, Y2);
    // A segment without length has no direction; s = 0 and c = 1 stand in and avoid dividing by
    // zero.
    const double s = L == 0 ? 0 : (Y1 - Y2) / L;
    const double c = L == 0 ? 1 : (X1 - X2) / L;
    const ICaBluePrint* bp = GetBluePrint();
    const double hs = bp ? bp->GetHorizontalScale() : 1;
    const double vs = bp ? bp->GetVerticalScale() : 1;
    // The width is real but the corners are in drawing units, so each offset is divided by the
    // scale of its own axis.
    const double dx = h * s / hs, dy = h * c / vs;
    return TArrayGPointF{{X1 + dx, Y1 - dy}, {X1 - dx, Y1 + dy}, {X2 - dx, Y2 + dy}, {X2 + dx, Y2 - dy}};
}

// Joins the segment bands into one polygon of 2n corners for n outline points. One side runs
// forward in R[0..n-1], the other back in R[n..2n-1], so corner k faces corner 2n - 1 - k. With n
// = 3 the joint at k = 1 fills R[1] and R[4]; the start fills R[0] and R[5], the end R[2] and
// R[3].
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
            // The sides of neighbouring bands are extended to their crossing, which closes the gap
            // on the outside of a bend. Where no crossing is found, as with parallel sides, the
            // corner of the new band is taken.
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
    // A closed run, whose last point equals the first, has its two ends joined like an inner bend.
    // A triangle is the smallest: it has four points, the start counted twice.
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
        // The result 2 stands for outside. A wide line is hit on its band and gets no extra pixel
        // reach.
        return PointInPolygon(band, int(band.size()), p, 0, 0) != 2;
    }
    const TArrayGPointF D = DrawingOutline();
    TGPointF nearest;
    return PointToPolylineDistance(D, int(D.size()), p, nearest) <= kHitPixels / AMagnification;
}

bool TCaShapeLine::GetExtent(double, TCaShapeExtent& AExtent)
{
    // The hit distance, the drawn width (the view test's band) and the duct's band.
    if (!OutlineExtent(AExtent, std::max(kHitPixels, GetLineWidth())))
        return false;
    if (IsWiderLine())
        for (const TGPointF& p : GetWideLineOutline()) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                return false;
            AExtent.Include(p.x, p.y);
        }
    return true;
}

namespace {
// The remark labels of a line laid out once for the bands of a redraw with these offsets.
class TLinePreparedDraw : public TCaPreparedDraw {
public:
    TLinePreparedDraw(const TCaShapeLine* AGraphic, double AOriOffsetX, double AOriOffsetY, double ACurOffsetX,
                      double ACurOffsetY, double AMagnification, std::vector<TTextAlongLine>&& ALabels)
        : Graphic(AGraphic), OriOffsetX(AOriOffsetX), OriOffsetY(AOriOffsetY), CurOffsetX(ACurOffsetX),
          CurOffsetY(ACurOffsetY), Magnification(AMagnification), Labels(std::move(ALabels))
    {
    }
    const TCaShapeLine* Graphic;
    double OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification;
    std::vector<TTextAlongLine> Labels;
    TCaShapeLine::TRemarkLayout Layout;
    TCaShapeLine::TLineLook Look;
    // The geometry generation the look's outline was worked out at.
    quint64 OutlineAt = 0;
    // The labels laid out for the redraw, into a band.
    void DrawLabels(TBitmap32& Buffer) const
    {
        // The first pass only requests the memory, so that it may be on its way by the time the
        // second pass draws; it has no effect on the picture.
        for (const TTextAlongLine& label : Labels)
            PrefetchTextAlongLine(label, &Buffer.ClipRect());
        for (const TTextAlongLine& label : Labels)
            DrawTextAlongLine(Buffer, label);
    }
    void Prefetch() const override
    {
        __builtin_prefetch(Graphic);
        if (!Look.Outline.isEmpty())
            __builtin_prefetch(Look.Outline.constData());
        for (const TTextAlongLine& label : Labels) {
            __builtin_prefetch(&label);
            __builtin_prefetch(&label.Lines);
        }
    }
    // Compares the doubles exactly: labels laid out for other offsets or another magnification
    // would land in the wrong place, so the smallest difference sends the line back to working
    // things out for itself.
    bool For(const TCaShapeLine* AGraphic, double AOriOffsetX, double AOriOffsetY, double ACurOffsetX,
             double ACurOffsetY, double AMagnification) const
    {
        return Graphic == AGraphic && OriOffsetX == AOriOffsetX && OriOffsetY == AOriOffsetY &&
               CurOffsetX == ACurOffsetX && CurOffsetY == ACurOffsetY && Magnification == AMagnification;
    }
};
} // namespace

// Reports the buffer rows that the marks on the first segment may touch, measured with sample
// texts instead of the real ones. A longer mark format therefore needs a longer sample here. ATop
// and ABottom stay untouched for a line without two points, a component or such marks.
void TCaShapeLine::GetMarkRows(double OriOffsetY, double CurOffsetY, double Magnification, double& ATop,
                               double& ABottom) const
{
    const TCaPointList* list = GetPointList();
    ICaComponent* comp = GetOwnerComponentIntf();
    if (!list || list->Count() < 2 || !comp)
        return;
    // The marks on the first segment are short: the star and the slant angle at its start, the
    // wire count in its middle. Only those the component shows.
    const bool atStart = comp->GetIsSlantComp() || (comp->CanShowSpreadComp() && comp->GetHasSpreadComp());
    // These conditions repeat those in DrawComponentMarks and HasComponentMarks; a text mark added
    // to one has to be added to the others.
    const bool count = comp->CanShowLineNums();
    if (!atStart && !count)
        return;
    const int size = GetHintFontSize();
    const QString font = GetHintFontName();
    auto rows = [&](const QString& AText, int AKind, double AAlong, double AAcross) {
        TextAlongLineRows(OriOffsetY, CurOffsetY, Magnification, AsGPoint(list->GetPoint(0)),
                          AsGPoint(list->GetPoint(1)), AText, size, font, AKind, AAlong, AAcross, ATop, ABottom);
    };
    if (atStart)
        rows(QStringLiteral("∠-000.000°"), 0, 10, 5 + size);
    if (count)
        rows(QStringLiteral("0000*/"), 2, size, 2 * size);
}

void TCaShapeLine::GetDrawRows(double OriOffsetY, double CurOffsetY, double Magnification, double& ATop,
                               double& ABottom) const
{
    const TCaPointList* list = GetPointList();
    if (!list || list->Count() < 2)
        return;
    GetMarkRows(OriOffsetY, CurOffsetY, Magnification, ATop, ABottom);
    if (!IsShowLineHint())
        return;
    const QString text = BuildRemarkText();
    if (text.isEmpty())
        return;
    const int size = GetHintFontSize();
    const QString font = GetHintFontName();
    // The placement 2, 0, 5 is the one LayoutRemarkHints uses; the two must agree, or the rows
    // reported here would not be those the labels fill.
    for (int i = 0; i + 1 < list->Count(); ++i)
        TextAlongLineRows(OriOffsetY, CurOffsetY, Magnification, AsGPoint(list->GetPoint(i)),
                          AsGPoint(list->GetPoint(i + 1)),
                          SegmentRemarkText(text, list->GetPoint(i), list->GetPoint(i + 1)), size, font, 2, 0, 5,
                          ATop, ABottom);
}

// Collects what the bands of one redraw share. The object of the previous redraw is taken over
// when it is of the right type, which saves its vectors; for another line just the storage is
// reused, not the layout. Returns null for a line with fewer than two points or an invisible one,
// though the mark rows of the latter have already been reported.
std::unique_ptr<TCaPreparedDraw> TCaShapeLine::PrepareDraw(double OriOffsetX, double OriOffsetY, double CurOffsetX,
                                                           double CurOffsetY, double Magnification,
                                                           std::unique_ptr<TCaPreparedDraw> APrevious, double& ATop,
                                                           double& ABottom) const
{
    const TCaPointList* list = GetPointList();
    if (!list || list->Count() < 2)
        return nullptr;
    GetMarkRows(OriOffsetY, CurOffsetY, Magnification, ATop, ABottom);
    if (!GetVisible())
        return nullptr;
    // The labels laid out last time keep their characters where their texts and angles hold.
    std::unique_ptr<TLinePreparedDraw> prepared;
    TArrayGPointF outline;
    quint64 outlineAt = 0;
    if (auto* previous = dynamic_cast<TLinePreparedDraw*>(APrevious.get())) {
        // Ownership moves to prepared first, then APrevious lets go, so the object is not deleted
        // twice.
        prepared.reset(previous);
        (void)APrevious.release();
        // Layout and outline are saved before the assignment below, which replaces the whole
        // object. Generation 0 for another line makes GetLineLook build the outline anew instead
        // of taking over foreign points.
        const bool same = prepared->Graphic == this;
        TRemarkLayout layout = same ? std::move(prepared->Layout) : TRemarkLayout();
        outline = std::move(prepared->Look.Outline);
        outlineAt = same ? prepared->OutlineAt : 0;
        *prepared = TLinePreparedDraw(this, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification,
                                      std::move(prepared->Labels));
        prepared->Layout = std::move(layout);
    } else {
        prepared = std::make_unique<TLinePreparedDraw>(this, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY,
                                                       Magnification, std::vector<TTextAlongLine>());
    }
    prepared->Look = GetLineLook(&outline, outlineAt);
    prepared->OutlineAt = GeometryGeneration();
    if (prepared->Look.ShowHint) {
        LayoutRemarkHints(OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, nullptr, prepared->Labels,
                          &prepared->Layout);
    } else {
        prepared->Labels.clear();
        prepared->Layout = TRemarkLayout();
    }
    if (prepared->Layout.Top <= prepared->Layout.Bottom) {
        ATop = std::min(ATop, prepared->Layout.Top);
        ABottom = std::max(ABottom, prepared->Layout.Bottom);
    }
    return prepared;
}

// Tests the vertices before the line, since a vertex lies on the line and would be reported as
// phShape. Selection and lock do not matter here, unlike in PointHit.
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

// Sets FPointHitState as well as returning it. A node can be picked when the line is selected and
// not locked; otherwise the same position counts as the shape if it is on the line.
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

// Finds the segment under the point, returns its index and moves the point onto it. The first hit
// in run order wins, even if a later segment is nearer. Segments touching an arc are skipped,
// because their straight chord is not what is drawn. With -1 the coordinates keep their values.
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
    return OutlineInsertIndex(*this, APointX, APointY, AMagnification);
}

// Snaps to the outline but leaves out the stretch around the selected points. s and e bound that
// stretch as outline positions, and one more segment is skipped on either side. Example: seven
// straight points with point 3 selected give s = 2 and e = 4, so segments 0 and 5 remain. With
// nothing selected e stays -1 and each segment qualifies.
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
            // The radius shrinks with each hit, so a later segment replaces the result if it is at
            // least as near; the caller gets the distance found.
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

namespace {
// As a first branch name it marks a rule level that holds the parameters to show, rather than a
// further subdivision.
const QString kParamItems = QStringLiteral("参数项目");
constexpr TColor32 kWhite = 0xFFFFFFFF;
constexpr TColor32 kRed = 0xFFFF0000;
constexpr TColor32 kBlack = 0xFF000000;
} // namespace

bool TCaShapeLine::IsVirtualPipe() const
{
    const TCaBaseItem* comp = GetOwnerComponent();
    // Recognised by the component's name alone, so renaming the component changes how its lines
    // are drawn.
    return comp && comp->GetName() == QStringLiteral("虚拟管道");
}

bool TCaShapeLine::CurShapeSelectsKindred() const
{
    const ICaBluePrint* bp = GetBluePrint();
    const auto* cur = bp ? dynamic_cast<const TCaDigitizerShape*>(bp->GetCurShape()) : nullptr;
    return cur && cur->GetSelected() && cur->GetSelectKindred();
}

bool TCaShapeLine::CheckInBufferRect(const TRect& ViewPortRect, const TArrayGPointF& D, double w) const
{
    // The rubber band to the mouse is not part of D, so a line being drawn is not tested.
    if (IsDrawing())
        return true;
    if (w <= 0)
        return PolylineMeetsViewPort(ViewPortRect, D, false);
    // Every band of a redraw asks this of each line it draws: the plain cases are answered from
    // the ends. An end farther inside than half the width puts a corner of its segment's band
    // inside; a segment whose ends lie well beyond one side (more than half the width and the
    // tests' tolerance) has its whole band there.
    const double h = w / 2, l = ViewPortRect.Left, t = ViewPortRect.Top, r = ViewPortRect.Right,
                 b = ViewPortRect.Bottom;
    // With a width of 4 and a view from 0 to 100, h is 2: an end between 3 and 97 on both axes
    // settles it as visible, and a segment with both x below -4 is passed over. What lies between
    // goes to the band test below.
    const double in = h + 1, out = h + 2;
    auto plain = [](const TGPointF& P) {
        return std::isfinite(P.x) && std::isfinite(P.y) && std::fabs(P.x) < 1e7 && std::fabs(P.y) < 1e7;
    };
    auto wellInside = [&](const TGPointF& P) { return P.x > l + in && P.x < r - in && P.y > t + in && P.y < b - in; };
    for (qsizetype k = 1; k < D.size(); ++k) {
        const TGPointF& p = D[k - 1];
        const TGPointF& q = D[k];
        if (plain(p) && plain(q)) {
            if (wellInside(p) || wellInside(q))
                return true;
            if (std::max(p.x, q.x) < l - out || std::min(p.x, q.x) > r + out || std::max(p.y, q.y) < t - out ||
                std::min(p.y, q.y) > b + out)
                continue;
        }
        const TArrayGPointF band = LineToRectPoints(p.x, p.y, q.x, q.y, w);
        if (PolylineMeetsViewPort(ViewPortRect, band, true))
            return true;
    }
    return false;
}

// Gathers the answers of component, settings and selection so that the bands of a redraw need not
// ask again. The kept outline is moved out of the caller's array if its generation equals the
// current one; generation 0 means there is none to reuse.
TCaShapeLine::TLineLook TCaShapeLine::GetLineLook(TArrayGPointF* AKeptOutline, quint64 AKeptAt) const
{
    TLineLook look;
    look.Wide = IsWiderLine();
    look.VirtualPipe = IsVirtualPipe();
    look.Shadow = IsShadowShape();
    look.ShowHint = IsShowLineHint();
    look.Kindred = GetMultiSelected() && CurShapeSelectsKindred();
    look.Marks = HasComponentMarks();
    look.Width = GetLineWidth();
    look.Color = GetDigitizerColor32();
    look.LinearTransparency = GetLinearTransparency();
    if (AKeptOutline && AKeptAt != 0 && AKeptAt == GeometryGeneration())
        look.Outline = std::move(*AKeptOutline);
    else
        look.Outline = DrawingOutline();
    return look;
}

void TCaShapeLine::DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                                double CurOffsetX, double CurOffsetY, double Magnification, double HScale,
                                double VScale, bool bDrawOverview)
{
    // Prepared for the bands of this redraw (visible then), or looked up here.
    const auto* prepared = dynamic_cast<const TLinePreparedDraw*>(TCaPreparedDraw::Current());
    if (prepared && !prepared->For(this, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification))
        prepared = nullptr;
    if (!prepared && (!GetVisible() || GetPointCount() == 0))
        return;
    TLineLook own;
    if (!prepared)
        own = GetLineLook();
    const TLineLook& look = prepared ? prepared->Look : own;
    if (prepared && look.ShowHint)
        for (const TTextAlongLine& label : prepared->Labels)
            PrefetchTextAlongLine(label, nullptr);
    if (look.Wide) {
        DrawWideLineToBuffer(ViewPortRect, Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification,
                             HScale, VScale, bDrawOverview);
        return;
    }
    const TBufferTransform T{OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale};
    const double w = look.Width;
    // Every band that meets the line transforms its outline again: into this thread's room,
    // kept from line to line (nothing below draws another line before D's last use).
    thread_local TArrayGPointF outline;
    T.Into(look.Outline, outline);
    const TArrayGPointF& D = outline;
    SetInBufferRect(CheckInBufferRect(ViewPortRect, D, w));
    if (!GetInBufferRect())
        return;

    const bool virtualPipe = look.VirtualPipe;
    const bool shadow = look.Shadow;
    const bool drawing = IsDrawing();
    const bool selectedMark = !drawing && GetSelected() && !bDrawOverview;
    // A virtual pipe has this dashed look even when it is not multi-selected; the selected mark
    // still goes first in the loop below.
    const bool kindredMark = (!drawing && !bDrawOverview && look.Kindred) || virtualPipe;
    const TColor32 C = look.Color;
    const TColor32 fill = ColorWithAlpha(C, look.LinearTransparency);
    // Bands draw the same graphic at once: the drawer and its dash pattern are this call's own.
    TCaBufferDraw draw;
    draw.SetOverFlowUsedGdiPlusDraw(true);
    for (qsizetype k = 1; k < D.size(); ++k) {
        const TGPointF& a = D[k - 1];
        const TGPointF& b = D[k];
        // A virtual pipe has no solid body unless it is a shadow shape, which is filled with the
        // shadow transparency instead.
        if (!virtualPipe)
            draw.DrawLine(Buffer, a.x, a.y, b.x, b.y, C, fill, w);
        else if (shadow)
            draw.DrawLine(Buffer, a.x, a.y, b.x, b.y, C, ColorWithAlpha(C, GetShadowShapeTransparency()), w);
        if (selectedMark) {
            draw.DrawDashLine(Buffer, a.x, a.y, b.x, b.y, kWhite, C);
        } else if (kindredMark) {
            draw.DrawDashLine(Buffer, a.x, a.y, b.x, b.y, kWhite, C);
            draw.DrawLineFrame(Buffer, a.x, a.y, b.x, b.y, kRed, w);
        }
    }
    if (drawing && !D.isEmpty() && GetMousePoint()) {
        const TGPointF m = T(GetMousePoint()->GetX(), GetMousePoint()->GetY());
        if (virtualPipe)
            draw.DrawDashLine(Buffer, D.last().x, D.last().y, m.x, m.y, kWhite, C);
        else
            draw.DrawLine(Buffer, D.last().x, D.last().y, m.x, m.y, C, fill, 2);
    }
    // The order sets what covers what: nodes over the line, component marks over the nodes, remark
    // labels on top.
    DrawNodes(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale, bDrawOverview);
    if (look.Marks)
        DrawComponentMarks(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale,
                           false);
    // The prepared labels of a visible line with points, as DrawNewRemarkHintToBuffer draws them.
    if (look.ShowHint && prepared)
        prepared->DrawLabels(Buffer);
    else if (look.ShowHint)
        DrawNewRemarkHintToBuffer(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, false);
}

// Paints the band as a filled polygon, then adds the selection signs: dashes along the centre line
// for a selected line, dashes around the band's edge for one that is just multi-selected. The band
// is built in drawing units and transformed afterwards. With a single point the polygon is empty
// and is not filled.
void TCaShapeLine::DrawWideLineToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX,
                                        double OriOffsetY, double CurOffsetX, double CurOffsetY,
                                        double Magnification, double HScale, double VScale, bool bDrawOverview)
{
    const TBufferTransform T{OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale};
    const TArrayGPointF P = T(GetWideLineOutline());
    const bool drawing = IsDrawing();
    SetInBufferRect(drawing || PolylineMeetsViewPort(ViewPortRect, P, true));
    if (!GetInBufferRect())
        return;

    const TColor32 C = GetDigitizerColor32();
    const TColor32 fill = ColorWithAlpha(C, GetLinearTransparency());
    TCaBufferDraw draw;
    draw.SetOverFlowUsedGdiPlusDraw(true);
    if (!P.isEmpty())
        draw.DrawArea(Buffer, P, int(P.size()), kBlack, fill);
    const TArrayGPointF Q = T(DrawingOutline());
    if (!drawing && GetSelected() && !bDrawOverview) {
        for (qsizetype k = 1; k < Q.size(); ++k)
            draw.DrawDashLine(Buffer, Q[k - 1].x, Q[k - 1].y, Q[k].x, Q[k].y, C, kWhite);
    }
    if (!drawing && !GetSelected() && !bDrawOverview && GetMultiSelected()) {
        for (qsizetype k = 0; k < P.size(); ++k) {
            const TGPointF& a = P[k == 0 ? P.size() - 1 : k - 1];
            draw.DrawDashLine(Buffer, a.x, a.y, P[k].x, P[k].y, kRed, kWhite);
        }
    }
    if (drawing && !Q.isEmpty() && GetMousePoint()) {
        const TGPointF m = T(GetMousePoint()->GetX(), GetMousePoint()->GetY());
        draw.DrawLine(Buffer, Q.last().x, Q.last().y, m.x, m.y, C, fill, 2);
    }
    DrawComponentMarks(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale, true);
    if (IsShowLineHint())
        DrawNewRemarkHintToBuffer(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, false);
    DrawNodes(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale, bDrawOverview);
}

void TCaShapeLine::DrawNodes(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                             double CurOffsetY, double Magnification, double HScale, double VScale,
                             bool bDrawOverview) const
{
    // Locked lines show no nodes, in step with PointHit, which picks none on them.
    if (!GetSelected() || bDrawOverview || GetLocked())
        return;
    if (IsShadowShape())
        DrawSelectedPointNodes(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale);
    else
        DrawPointNodes(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale);
}

bool TCaShapeLine::HasComponentMarks() const
{
    // What DrawComponentMarks draws on an ordinary line: each band would otherwise ask the
    // component every time.
    ICaComponent* comp = GetOwnerComponentIntf();
    const TCaPointList* list = GetPointList();
    if (!comp || !list)
        return false;
    const int n = list->Count();
    // Has to cover the conditions under which DrawComponentMarks draws on an ordinary line; a mark
    // missing here would not be drawn. The text marks need a first segment, the start node below
    // just a valid point index.
    if (n > 1 && (comp->GetIsSlantComp() || (comp->CanShowSpreadComp() && comp->GetHasSpreadComp())
                  || comp->CanShowLineNums()))
        return true;
    const int start = comp->GetStartPointIndex();
    return start >= 0 && start < n;
}

// Draws star, start node, line count and slant angle as the component asks. p0 and p1 stay null
// below two points, and the text marks test p0 before using either. The angle comes first on a
// wide line and last on an ordinary one, and a wide line gets neither start node nor count.
void TCaShapeLine::DrawComponentMarks(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                                      double CurOffsetY, double Magnification, double HScale, double VScale,
                                      bool AWide) const
{
    ICaComponent* comp = GetOwnerComponentIntf();
    const TCaPointList* list = GetPointList();
    if (!comp || !list)
        return;
    const int n = list->Count();
    const int size = GetHintFontSize();
    const TColor color = GetHintFontColor();
    const QString font = GetHintFontName();
    const TCaPoint* p0 = n > 1 ? list->GetPoint(0) : nullptr;
    const TCaPoint* p1 = n > 1 ? list->GetPoint(1) : nullptr;
    auto drawAngle = [&] {
        if (p0 && comp->GetIsSlantComp())
            DrawAngleText(comp->GetAngleFromSlantComp(), Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY,
                          Magnification, p0, p1, size, color, font);
    };
    if (AWide)
        drawAngle();
    if (p0 && comp->CanShowSpreadComp() && comp->GetHasSpreadComp())
        DrawStarMark(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, p0, p1, size, color, font);
    if (AWide)
        return;
    const int start = comp->GetStartPointIndex();
    if (start >= 0 && start < n) {
        const TCaPoint* p = list->GetPoint(start);
        const TBufferTransform T{OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale};
        // The hint colour's number taken as it is, as the start node has always shown it.
        DrawPointNode(Buffer, T(p->GetX(), p->GetY()), TColor32(color));
    }
    if (p0 && comp->CanShowLineNums())
        DrawCountMark(comp->GetLineNums(), Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, p0,
                      p1, size, color, font);
    drawAngle();
}

void TCaShapeLine::DrawDistanceHintToBuffer(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                                            double CurOffsetX, double CurOffsetY, double Magnification,
                                            bool bDrawOverview)
{
    if (!GetVisible() || bDrawOverview)
        return;
    DrawRunDistanceHints(*this, Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification);
}

// Lays out one label per segment and reuses earlier work where it can. With ALayout given, source
// holds what the texts and positions depend on; if it equals the kept one, the labels stand. The
// first unchanged redraw merges them, and once merging has succeeded for all of them the next one
// returns at once. Without ALayout nothing is remembered.
void TCaShapeLine::LayoutRemarkHints(double OriOffsetX, double OriOffsetY, double CurOffsetX, double CurOffsetY,
                                     double Magnification, const TRect* AClip,
                                     std::vector<TTextAlongLine>& ALabels, TRemarkLayout* ALayout) const
{
    const TCaPointList* list = GetPointList();
    const QString text = list && list->Count() > 0 ? PreparedRemarkText() : QString();
    if (text.isEmpty()) {
        // Old labels must go as well, or they would be drawn for a line that no longer has a text.
        ALabels.clear();
        if (ALayout)
            *ALayout = TRemarkLayout();
        return;
    }
    const int size = GetHintFontSize();
    const TColor color = GetHintFontColor();
    const QString font = GetHintFontName();
    const TScaledPoints scaled(*this, *list);
    TRemarkSource source;
    bool same = false;
    if (ALayout) {
        source = {GeometryGeneration(), OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification,
                  text, font, size, color, scaled.Owner, scaled.HScale, scaled.VScale, scaled.Precision};
        // A redraw of a view that did not change would build every segment's text again only
        // to find it the same.
        same = source == ALayout->Source && !AClip && ALabels.size() == size_t(list->Count() - 1);
        if (same && ALayout->Merged)
            return;
        *ALayout = TRemarkLayout();
    }
    if (!same) {
        ALabels.resize(size_t(std::max(0, list->Count() - 1)));
        for (int i = 0; i + 1 < list->Count(); ++i) {
            const TCaPoint* a = list->GetPoint(i);
            const TCaPoint* b = list->GetPoint(i + 1);
            LayoutTextAlongLine(OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, AsGPoint(a),
                                AsGPoint(b), SegmentRemarkText(text, a, b, &scaled), size, color, font, 2, 0, 5,
                                AClip, ALabels[size_t(i)]);
        }
    }
    if (!ALayout)
        return;
    bool merged = same;
    for (TTextAlongLine& label : ALabels) {
        // The merge call stands before the && so that a label is merged even after an earlier one
        // has failed.
        if (same)
            merged = MergeTextAlongLine(label) && merged;
        if (label.Top <= label.Bottom) {
            ALayout->Top = std::min(ALayout->Top, label.Top);
            ALayout->Bottom = std::max(ALayout->Bottom, label.Bottom);
        }
    }
    ALayout->Merged = merged;
    ALayout->Source = std::move(source);
}

void TCaShapeLine::DrawNewRemarkHintToBuffer(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                                             double CurOffsetX, double CurOffsetY, double Magnification,
                                             bool bDrawOverview) const
{
    const TCaPointList* list = GetPointList();
    if (!GetVisible() || !list || list->Count() == 0 || bDrawOverview)
        return;
    // Laid out once for the bands of this redraw, or here for this buffer alone.
    const auto* prepared = dynamic_cast<const TLinePreparedDraw*>(TCaPreparedDraw::Current());
    if (prepared && prepared->For(this, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification)) {
        prepared->DrawLabels(Buffer);
        return;
    }
    // Kept per thread for its capacity; cleared after drawing so that no texts are held between
    // calls.
    thread_local std::vector<TTextAlongLine> labels;
    LayoutRemarkHints(OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, &Buffer.ClipRect(), labels);
    for (const TTextAlongLine& label : labels)
        DrawTextAlongLine(Buffer, label);
    labels.clear();
}

void TCaShapeLine::DrawNewRemarkHint(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                                     double CurOffsetY, double Magnification, const TGPointF& APoint1,
                                     const TGPointF& APoint2, int AFontSize, TColor AFontColor,
                                     const QString& AFontName, const QString& sText)
{
    DrawTextAlongLine(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, APoint1, APoint2, sText,
                      AFontSize, AFontColor, AFontName, 2, 0, 5);
}

// Replaces the placeholder with the segment's length in brackets: "DN100 分段长度" and 1250 become
// "DN100 [1250mm]". A text without it is returned as it is, and no length is measured then.
QString TCaShapeLine::SegmentRemarkText(const QString& AText, const TCaPoint* A, const TCaPoint* B,
                                        const TScaledPoints* AScaled) const
{
    QString label = AText;
    if (label.contains(kSegmentLength)) {
        const double length = AScaled ? AScaled->Distance(*this, A, B) : GetDistance(A, B);
        label.replace(kSegmentLength, QStringLiteral("[") % FloatToStr(length) % QStringLiteral("mm]"));
    }
    return label;
}

// Takes owner, scales and precision once, from the first point, so that the labels of a line need
// one blueprint lookup. Distance checks both points' owners against it and falls back to
// GetDistance for a different one.
TCaShapeLine::TScaledPoints::TScaledPoints(const TCaShapeLine& ALine, const TCaPointList& AList)
{
    if (AList.Count() == 0)
        return;
    Owner = AList.GetPoint(0)->GetOwner();
    const ICaBluePrint* bp = FindBluePrintFrom(Owner);
    HScale = bp ? bp->GetHorizontalScale() : 1.0;
    VScale = bp ? bp->GetVerticalScale() : 1.0;
    Precision = ALine.GetPrecision();
}

double TCaShapeLine::TScaledPoints::Distance(const TCaShapeLine& ALine, const TCaPoint* A, const TCaPoint* B) const
{
    // As GetDistance measures a segment without arc points, each point scaled as it scales
    // itself.
    if (A && B && A->GetOwner() == Owner && B->GetOwner() == Owner && !IsArc(A) && !IsArc(B))
        return RoundFloat(GPointDistance(TGPointF{A->GetX() * HScale, A->GetY() * VScale},
                                         TGPointF{B->GetX() * HScale, B->GetY() * VScale}),
                          qint8(Precision));
    return ALine.GetDistance(A, B);
}

// The segment length is returned by its own name, for SegmentRemarkText to fill in later. The duct
// size is put together from two parameters, such as "400*200". AComp must not be null; without a
// parameter list the text is empty.
QString TCaShapeLine::GetRemarkParamText(ICaComponent* AComp, const QString& AName) const
{
    if (AName == kSegmentLength)
        return kSegmentLength;
    const ICaParamExprList* params = AComp->FetchParamList();
    if (!params)
        return QString();
    if (AName == QStringLiteral("风管宽度*风管高度"))
        return params->GetParamExprByCode(QStringLiteral("风管宽度")) % QStringLiteral("*")
            % params->GetParamExprByCode(QStringLiteral("风管高度"));
    return params->GetParamExprByCode(AName);
}

QString TCaShapeLine::PreparedRemarkText() const
{
    // The text comes from the component and the rules alone, and a page's lines mostly belong
    // to few components: building it for each line, every thread copied the same component's
    // texts, whose shared counts the threads then fought over.
    const quint64 redraw = TCaPreparedDraw::PreparingRedraw();
    if (redraw == 0)
        return BuildRemarkText();
    struct TKept {
        quint64 Redraw = 0;
        const ICaComponent* Component = nullptr;
        QString Text;
    };
    thread_local TKept kept;
    const ICaComponent* comp = GetOwnerComponentIntf();
    // Both have to match: a new redraw number lets changed rules or parameters show, and another
    // component has its own text.
    if (kept.Redraw != redraw || kept.Component != comp) {
        kept.Text = BuildRemarkText();
        kept.Redraw = redraw;
        kept.Component = comp;
    }
    return kept.Text;
}

// Builds the remark text from the rules, narrowing from spec to category to sub-class. A level
// that is missing gives the default text: component name and segment length. A sub-class level
// that exists but does not begin with a parameter branch gives an empty text instead. Empty too
// without a rule list or a component.
QString TCaShapeLine::BuildRemarkText() const
{
    ICaComponent* comp = GetOwnerComponentIntf();
    if (!RemarkRuleList || !comp)
        return QString();
    if (comp->GetIsCrossingPipe())
        return GetOwnerComponent()->GetName() % QStringLiteral(" ") % kSegmentLength;
    const QString spec = comp->GetCompSpec();
    const QString category = comp->GetCompCategory();
    const QString defaultText = GetRemarkParamText(comp, QStringLiteral("构件名称")) % QStringLiteral(" ")
        % GetRemarkParamText(comp, kSegmentLength);
    auto* rule = dynamic_cast<TCaRemarkRule*>(RemarkRuleList->GetRemarkRuleHashTable(nullptr, spec, QString(), QString()));
    if (!rule)
        return defaultText;
    auto* branch = dynamic_cast<TCaRuleBranch*>(RemarkRuleList->GetRemarkRuleHashTable(rule, spec, category, QString()));
    if (!branch)
        return defaultText;
    auto itemsOf = [&](const TCaRuleBranch* B) {
        QString text;
        for (int i = 0; i < B->BranchCount(); ++i) {
            auto* item = dynamic_cast<const TCaRemarkRuleBranch*>(B->CaBranch(i));
            // Rows whose value is not "T" are switched off and add nothing.
            if (!item || item->GetValue() != QStringLiteral("T"))
                continue;
            const QString name = B->GetBranchValue(i);
            QString t = GetRemarkParamText(comp, name);
            // The two diameters get their signs here: "100" becomes "φ100" or "DN100". Each item
            // ends with a space, the last one too.
            if (name == QStringLiteral("风管直径"))
                t = QStringLiteral("φ") % t;
            else if (name == QStringLiteral("公称管径D_0"))
                t = QStringLiteral("DN") % t;
            text += t % QStringLiteral(" ");
        }
        return text;
    };
    if (branch->BranchCount() > 0 && branch->GetBranchName(0) == kParamItems)
        return itemsOf(branch);
    if (!dynamic_cast<TCaRemarkRuleBranch*>(branch))
        return QString();
    auto* sub = dynamic_cast<TCaRuleBranch*>(
        RemarkRuleList->GetRemarkRuleHashTable(branch, spec, category, comp->GetCompSubClass()));
    if (!sub)
        return defaultText;
    return sub->BranchCount() > 0 && sub->GetBranchName(0) == kParamItems ? itemsOf(sub) : QString();
}

void RegisterLineGraphicClasses() { TCaShapeGraphicFactory::GetInstance().RegisterOwnClasses<TCaShapeLine>(); }
