/*
 * Implements a measured graphic made of two points: building it, hit testing, measuring and
 * painting. AddPoint fills the point list and ends drawing at the second point. The hit tests try
 * the nodes first and then share HitSegment, which works on the drawing outline, while the total
 * length is taken from the scale outline. DrawToBuffer records whether the shape is in view, stops
 * if it is not, and otherwise paints the line, selection marks, rubber band, nodes, star mark and
 * length hint in that order, so later items lie on top.
 */
#include "BusiModel/shapes/unCaShapeSegment.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaShapeFactory.h"
#include "BusiModel/shapes/unCaLinearGraphics.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unBitmapText.h"

namespace {
// Pick tolerance in screen pixels. HitSegment converts it to drawing units, while GetExtent hands
// it on unconverted.
constexpr double kHitPixels = 12;
constexpr TColor32 kWhite = 0xFFFFFFFF;
constexpr TColor32 kRed = 0xFFFF0000;
} // namespace

int TCaShapeSegment::AddPoint(double X, double Y, TCaPointClass APointType)
{
    // The count is tested before the base class adds anything, so a third point is refused with
    // -1. The test below looks at the count and not at the result: the first point leaves the
    // state alone, the second sets csNone, and a refused third sets it again.
    const int result = GetPointCount() >= 2 ? -1 : TCaDigitizerShapeGraphic::AddPoint(X, Y, APointType);
    if (GetPointCount() == 2)
        SetShapeState(csNone);
    return result;
}

int TCaShapeSegment::CheckInsertPoint(float APointX, float APointY, float AMagnification)
{
    return OutlineInsertIndex(*this, APointX, APointY, AMagnification);
}

bool TCaShapeSegment::HitSegment(double APointX, double APointY, double AMagnification) const
{
    if (GetPointCount() < 2)
        return false;
    const TArrayGPointF D = DrawingOutline();
    TGPointF nearest;
    // The distance is in drawing units, so the pixel tolerance shrinks as the view is enlarged: at
    // magnification 4 a point may lie 12 / 4 = 3 units away, at 0.5 it may lie 24 away.
    return PointToPolylineDistance(D, int(D.size()), TGPointF{APointX, APointY}, nearest) <= kHitPixels / AMagnification;
}

bool TCaShapeSegment::GetExtent(double, TCaShapeExtent& AExtent)
{
    // The magnification argument is ignored; the margin passed on is the same at each zoom.
    return OutlineExtent(AExtent, kHitPixels);
}

TCaPointHitState TCaShapeSegment::PointHitTest(double APointX, double APointY, double AMagnification)
{
    TCaPointList* list = GetPointList();
    // Nodes are tested before the line because the ends lie on it: the other way round, a hit on
    // an end would be reported as phShape.
    if (list && list->CheckSamePoint(float(APointX), float(APointY), float(AMagnification)))
        return phPoint;
    return HitSegment(APointX, APointY, AMagnification) ? phShape : phNone;
}

bool TCaShapeSegment::PtInRegion(double APointX, double APointY, double AMagnification)
{
    // Built on PointHitTest and not on PointHit, so asking leaves FPointHitState unchanged.
    return PointHitTest(APointX, APointY, AMagnification) != phNone;
}

TCaPointHitState TCaShapeSegment::PointHit(double APointX, double APointY, double AMagnification)
{
    // Cleared first, so that a miss does not leave the result of an earlier click behind.
    FPointHitState = phNone;
    TCaPointList* list = GetPointList();
    // PickPoint changes the node selection, so it stands last in the condition: for an unselected
    // or locked segment it is not reached, and a click on an end falls through to phShape.
    if (GetSelected() && !GetLocked() && list && list->PickPoint(float(APointX), float(APointY), float(AMagnification)))
        FPointHitState = phPoint;
    if (FPointHitState == phNone && HitSegment(APointX, APointY, AMagnification))
        FPointHitState = phShape;
    return FPointHitState;
}

TCaPointHitState TCaShapeSegment::PointHitShape(double APointX, double APointY, double AMagnification)
{
    TCaPointList* list = GetPointList();
    // Unlike PointHit, this picks nodes whether or not the segment is selected or locked, and it
    // does not record the result in FPointHitState.
    if (list && list->PickPoint(float(APointX), float(APointY), float(AMagnification)))
        return phPoint;
    return HitSegment(APointX, APointY, AMagnification) ? phShape : phNone;
}

int TCaShapeSegment::GetSegmentCount() const
{
    const int n = GetPointCount();
    // Two points give 1; an empty list gives 0 and not -1.
    return n >= 2 ? n - 1 : 0;
}

double TCaShapeSegment::GetLinearTotal()
{
    const TArrayGPointF points = ScaleOutline();
    return SumSegmentLengths(points, int(points.size()), GetPrecision());
}

double TCaShapeSegment::GetDrawingLinearTotal()
{
    // GetDigitizerValue returns this too, so the displayed value changes from the running length
    // to the final total once drawing ends.
    return IsDrawing() ? DrawingRunLength(*this) : GetLinearTotal();
}

double TCaShapeSegment::GetDrawingDistance() { return DrawingRubberBandLength(*this); }

bool TCaShapeSegment::GetCompRegionShapeList(QStringList& AStrList) { return RunCompRegionShapeList(*this, AStrList); }

bool TCaShapeSegment::IsShowLineHint() const
{
    ICaComponent* comp = GetOwnerComponentIntf();
    // A graphic without an owner component shows no hint.
    return comp && comp->GetIsShowLineHint();
}

bool TCaShapeSegment::CheckInBufferRect(const TRect& ViewPortRect, const TArrayGPointF& APoints) const
{
    // A segment still being drawn counts as in view, because its moving end is the mouse point and
    // is not among APoints.
    if (IsDrawing())
        return true;
    for (const TGPointF& p : APoints) {
        if (PointInViewPort(ViewPortRect, p))
            return true;
    }
    return false;
}

void TCaShapeSegment::DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX,
                                   double OriOffsetY, double CurOffsetX, double CurOffsetY, double Magnification,
                                   double HScale, double VScale, bool bDrawOverview)
{
    const TCaPointList* list = GetPointList();
    // This exit comes before SetInBufferRect, so a hidden or empty shape keeps the in-view flag of
    // its last painting.
    if (!GetVisible() || !list || list->Count() == 0)
        return;
    const TBufferTransform T{OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale};
    TArrayGPointF ends;
    for (int i = 0; i < list->Count(); ++i)
        ends.append(T(list->GetPoint(i)->GetX(), list->GetPoint(i)->GetY()));
    // The test uses the stored points already converted to buffer pixels, the same space as the
    // view port, and the result is kept in the shape.
    SetInBufferRect(CheckInBufferRect(ViewPortRect, ends));
    if (!GetInBufferRect())
        return;

    TCaBufferDraw draw;
    draw.SetBorderChecked(true);
    draw.SetOverFlowUsedGdiPlusDraw(true);
    const TGraphicSetting* settings = TCaDrawSetting::GetInstance().GetGraphicsSetting();
    const double w = settings->GetLineWidth();
    const TColor32 C = GetDigitizerColor32();
    const bool drawing = IsDrawing();
    // Only the fill takes the transparency, a shadow shape using its own value; the border colour
    // C is passed as it is.
    const TColor32 fill = ColorWithAlpha(
        C, IsShadowShape() ? GetShadowShapeTransparency() : settings->GetSegmentTransparency());
    const TArrayGPointF D = T(DrawingOutline());
    // Starting at 1 pairs each point with the one before it, so an outline of no or one point
    // draws nothing here.
    for (qsizetype k = 1; k < D.size(); ++k) {
        const TGPointF& a = D[k - 1];
        const TGPointF& b = D[k];
        draw.DrawLine(Buffer, a.x, a.y, b.x, b.y, C, fill, w);
        // Being selected takes precedence: the red frame appears only on a shape that is
        // multi-selected without being selected. Neither mark is drawn in the overview or during
        // drawing.
        if (!drawing && GetSelected() && !bDrawOverview) {
            draw.DrawDashLine(Buffer, a.x, a.y, b.x, b.y, kWhite, C);
        } else if (!drawing && !bDrawOverview && GetMultiSelected()) {
            draw.DrawDashLine(Buffer, a.x, a.y, b.x, b.y, kWhite, C);
            draw.DrawLineFrame(Buffer, a.x, a.y, b.x, b.y, kRed, 4);
        }
    }
    // Rubber band from the last outline point to the mouse. The isEmpty test must precede
    // D.last(), which needs at least one element.
    if (drawing && !D.isEmpty() && GetMousePoint()) {
        const TGPointF m = T(GetMousePoint()->GetX(), GetMousePoint()->GetY());
        draw.DrawLine(Buffer, D.last().x, D.last().y, m.x, m.y, C,
                      ColorWithAlpha(C, settings->GetSegmentTransparency()), 2);
    }
    if (GetSelected() && !bDrawOverview && !GetLocked()) {
        if (IsShadowShape())
            DrawSelectedPointNodes(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale,
                                   VScale);
        else
            DrawPointNodes(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale);
    }
    ICaComponent* comp = GetOwnerComponentIntf();
    // The mark is placed by points 0 and 1, hence the count test before GetPoint(1).
    if (comp && comp->GetHasSpreadComp() && list->Count() > 1)
        DrawStarMark(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, list->GetPoint(0),
                     list->GetPoint(1), GetHintFontSize(), GetHintFontColor(), GetHintFontName());
    if (IsShowLineHint())
        DrawDistanceHintToBuffer(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, false);
}

void TCaShapeSegment::GetDrawRows(double OriOffsetY, double CurOffsetY, double Magnification, double& ATop,
                                  double& ABottom) const
{
    const TCaPointList* list = GetPointList();
    // ATop and ABottom are left untouched here, so the caller must have given them values
    // beforehand.
    if (!list || list->Count() < 2)
        return;
    const TCaPoint* a = list->GetPoint(0);
    const TCaPoint* b = list->GetPoint(1);
    const TGPointF p1{a->GetX(), a->GetY()}, p2{b->GetX(), b->GetY()};
    const QString font = GetHintFontName();
    TextAlongLineRows(OriOffsetY, CurOffsetY, Magnification, p1, p2, QStringLiteral("★"), 7, font, 0, 0, 5, ATop,
                      ABottom);
    // The hint's rows count only when the hint is shown; its text is the distance followed by the
    // unit, so a distance of 250 reads 250mm.
    if (IsShowLineHint())
        TextAlongLineRows(OriOffsetY, CurOffsetY, Magnification, p1, p2,
                          FloatToStr(GetDistance(a, b)) + QStringLiteral("mm"), GetHintFontSize(), font, 2, 0, 5, ATop,
                          ABottom);
}

void TCaShapeSegment::DrawDistanceHintToBuffer(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                                               double CurOffsetX, double CurOffsetY, double Magnification,
                                               bool bDrawOverview)
{
    if (bDrawOverview)
        return;
    DrawRunDistanceHints(*this, Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification);
}

void RegisterSegmentGraphicClasses()
{
    TCaShapeGraphicFactory::GetInstance().RegisterOwnClasses<TCaShapeSegment>();
}
