/*
 * Turns two clicked points into a measurement or a page scale, depending on whether the stored
 * quota length is zero. SetScaleParam stores the settings first; AddPoint then collects the
 * points, and the second one runs ApplyScale, which writes the computed scale to the page and, if
 * asked, to other pages of its list. Drawing transforms the points into buffer pixels, while hit
 * testing stays in drawing units and divides its pixel reach by the magnification.
 */
#include "BusiModel/shapes/unCaShapeDimension.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaShapeFactory.h"
#include "BusiModel/shapes/unCaGraphicDraw.h"
#include "BusiModel/shapes/unCaLinearGraphics.h"
#include <QStringBuilder>
#include <cmath>

namespace {
// Screen pixels: PointHit divides it by the magnification, so at magnification 3 the reach is 4
// drawing units.
constexpr double kHitPixels = 12;
constexpr float kTickHalfLength = 20;
constexpr int kBodyAlpha = 200;
constexpr TColor32 kRubberBandColor = 0xFFFF0000;

TGPointF PointAt(const TCaPoint* APoint) { return TGPointF{APoint->GetX(), APoint->GetY()}; }
} // namespace

// Stores the values and sets no scale. AddPoint reads them when the second point arrives, so a
// call made after that point does not change the page.
void TCaShapeDimension::SetScaleParam(double AQuotaLength, const QString& AUnits, bool AAutoDeleted,
                                      bool AApplyAllPages)
{
    FQuotaLength = AQuotaLength;
    FScaleUnits = AUnits;
    FAutoDeleted = AAutoDeleted;
    FApplyAllPages = AApplyAllPages;
}

double TCaShapeDimension::GetHorizontal() const { return RealSpan(true); }

double TCaShapeDimension::GetVertical() const { return RealSpan(false); }

// Works on the scaled coordinates, so the page's scale is in the result before rounding. Scaled x
// values 250 and 1000 give 750 in either order.
double TCaShapeDimension::RealSpan(bool AHorizontal) const
{
    if (GetPointCount() < 2)
        return 0;
    const TCaPoint* p1 = GetPointList()->GetPoint(0);
    const TCaPoint* p2 = GetPointList()->GetPoint(1);
    const double span = AHorizontal ? p1->GetScaleX() - p2->GetScaleX() : p1->GetScaleY() - p2->GetScaleY();
    return RoundFloat(std::abs(span), qint8(GetPrecision()));
}

// Uses the unscaled drawing coordinates, unlike RealSpan: where the horizontal and vertical scales
// differ, this is the angle as drawn, not the angle between the real spans.
double TCaShapeDimension::GetAngle() const
{
    const TCaPointList* list = GetPointList();
    if (GetPointCount() < 2)
        return 0;
    const TCaPoint* p1 = list->GetPoint(0);
    const TCaPoint* p2 = list->GetPoint(1);
    return RoundFloat(LineAngleDegree(p1->GetX(), p1->GetY(), p2->GetX(), p2->GetY()), -2);
}

QString TCaShapeDimension::GetPitch() const
{
    const TCaPointList* list = GetPointList();
    // Equal x values are caught here because the division below would have a zero divisor.
    // Otherwise (0, 0) to (4, 3) gives 0.75, and the abs makes falling lines give the same value
    // as rising ones.
    if (GetPointCount() < 2 || list->GetPoint(0)->GetX() == list->GetPoint(1)->GetX())
        return QStringLiteral("无穷大");
    const TCaPoint* p1 = list->GetPoint(0);
    const TCaPoint* p2 = list->GetPoint(1);
    return FloatToStr(RoundFloat(std::abs((p1->GetY() - p2->GetY()) / (p1->GetX() - p2->GetX())), -2));
}

double TCaShapeDimension::GetLinearTotal()
{
    if (GetPointCount() < 2)
        return 0;
    const TCaPointList* list = GetPointList();
    const qint8 precision = qint8(GetPrecision());
    double sum = 0;
    for (int i = 1; i < list->Count(); ++i)
        sum += RoundFloat(list->GetPoint(i - 1)->GetScaleDistance(list->GetPoint(i)), precision);
    return sum;
}

double TCaShapeDimension::GetDrawingDistance() { return FQuotaLength == 0 ? DrawingRubberBandLength(*this) : 0; }

QString TCaShapeDimension::GetDrawingHint() const
{
    const bool second = GetPointCount() == 1;
    if (FQuotaLength == 0)
        return second ? QStringLiteral("选择第二点，左键创建标尺线，右键取消") : QStringLiteral("单击开始画标尺");
    return second ? QStringLiteral("选择第二点，左键创建比例尺，右键取消") : QStringLiteral("单击开始画比例尺");
}

QString TCaShapeDimension::GetDrawingDigitalHint() const
{
    const double distance = FQuotaLength == 0 ? DrawingRubberBandLength(*this) : 0;
    if (distance == 0)
        return QString();
    return FormatFloatGrouped(distance, 5) % GetLengthUnits();
}

int TCaShapeDimension::AddPoint(double X, double Y, TCaPointClass APointType)
{
    const int count = GetPointCount();
    if (count >= 2) {
        SetShapeState(csNone);
        return -1;
    }
    int result = -1;
    if (count == 1) {
        const TCaPoint* first = GetPointList()->GetPoint(0);
        // A repeated click on the first point is refused but leaves the state alone, so the tool
        // goes on waiting for a second point. The comparison is exact.
        if (first->GetX() == X && first->GetY() == Y)
            return -1;
        result = TCaShapeGraphic::AddPoint(X, Y, APointType);
        ApplyScale();
        // Hides the graphic rather than removing it; this happens even when ApplyScale returned
        // without setting a scale.
        if (FAutoDeleted)
            SetVisible(false);
    } else {
        result = TCaShapeGraphic::AddPoint(X, Y, APointType);
    }
    if (GetPointCount() >= 2)
        SetShapeState(csNone);
    return result;
}

// Divides the known real length by the drawn length a and gives the result to one axis. Example on
// a page that is not CAD: quota length 5000 and points (0, 0), (300, 400) give a = 500 and dy / a
// = 0.8, above 0.7071, so the vertical scale becomes 5000 * 0.8 / 400 = 10.
void TCaShapeDimension::ApplyScale()
{
    if (FQuotaLength == 0 || GetPointCount() != 2)
        return;
    const TGPointF p1 = PointAt(GetPointList()->GetPoint(0));
    const TGPointF p2 = PointAt(GetPointList()->GetPoint(1));
    const double a = GPointDistance(p1, p2);
    ICaBluePrint* bp = GetBluePrint();
    if (a == 0 || !bp)
        return;
    bool horizontal = true;
    double value = 0;
    // A CAD page takes one value through the horizontal setter whatever the line's direction;
    // FVerticalScaleValue keeps its earlier value.
    if (bp->IsCAD()) {
        value = FHorizontalScaleValue = FQuotaLength / a;
    } else {
        const double dx = p2.x - p1.x, dy = p2.y - p1.y;
        const double half = std::sqrt(2.0) / 2;
        // dy / a is the sine of the line's angle, so lines within 45 degrees of horizontal set the
        // horizontal scale.
        if (-half <= dy / a && dy / a < half) {
            if (dx == 0)
                return;
            value = FHorizontalScaleValue = FQuotaLength * (dx / a) / dx;
        } else {
            if (dy == 0)
                return;
            horizontal = false;
            value = FVerticalScaleValue = FQuotaLength * (dy / a) / dy;
        }
    }
    if (horizontal)
        bp->SetHorizontalScale(value);
    else
        bp->SetVerticalScale(value);
    if (FApplyAllPages)
        ApplyScaleToOtherPages(bp, horizontal, value);
}

void TCaShapeDimension::ApplyScaleToOtherPages(ICaBluePrint* ABluePrint, bool AHorizontal, double AValue) const
{
    const IBaseItem* page = Supports<IBaseItem>(ABluePrint);
    const IList* pages = page ? Supports<IList>(page->GetOwner()) : nullptr;
    if (!pages)
        return;
    for (int i = 0; i < pages->Count(); ++i) {
        ICaBluePrint* other = Supports<ICaBluePrint>(pages->GetItem(i));
        // A scale on either axis is enough to skip a page, so a page with just a vertical scale
        // gets no horizontal one from here.
        if (!other || other->IsHorizontalScaleSetted() || other->IsVerticalScaleSetted())
            continue;
        if (AHorizontal)
            other->SetHorizontalScale(AValue);
        else
            other->SetVerticalScale(AValue);
    }
}

TCaPointHitState TCaShapeDimension::PointHit(double APointX, double APointY, double AMagnification)
{
    FPointHitState = phNone;
    try {
        TCaPointList* list = GetPointList();
        // A node is tried first because it lies on the line and would otherwise be reported as the
        // shape. Nodes count while the graphic is selected, which is when DrawToBuffer shows them.
        if (GetSelected() && list && list->PickPoint(float(APointX), float(APointY), float(AMagnification))) {
            FPointHitState = phPoint;
        } else if (GetPointCount() >= 2) {
            const TArrayGPointF outline = DrawingOutline();
            TGPointF nearest;
            if (PointToPolylineDistance(outline, int(outline.size()), TGPointF{APointX, APointY}, nearest)
                <= kHitPixels / AMagnification)
                FPointHitState = phShape;
        }
    } catch (const ECaException&) {
        FPointHitState = phNone;
    }
    return FPointHitState;
}

// Draws the bar across the line's end P; Q gives the direction. Example: P (100, 50) and Q (0, 50)
// give the unit vector (1, 0), a bar from (100, 30) to (100, 70) and the offset (-1, 0), so the
// filled quad is one pixel thick and grows from P towards Q.
void TCaShapeDimension::DrawEndTick(TBitmap32& Buffer, const TGPointF& P, const TGPointF& Q, TColor32 AFill) const
{
    const float px = float(P.x), py = float(P.y);
    const float dx = px - float(Q.x), dy = py - float(Q.y);
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0)
        return;
    const float ex = dx / length, ey = dy / length;
    const TGPointF a{px + ey * kTickHalfLength, py - ex * kTickHalfLength};
    const TGPointF b{px - ey * kTickHalfLength, py + ex * kTickHalfLength};
    const double tickLength = GPointDistance(a, b);
    if (tickLength == 0)
        return;
    const double nx = -(b.y - a.y) / tickLength, ny = (b.x - a.x) / tickLength;
    const TArrayGPointF quad{a, b, {b.x + nx, b.y + ny}, {a.x + nx, a.y + ny}};
    TCaGraphicDraw draw;
    draw.DrawArea(Buffer, quad, 4, GetDigitizerColor32(), AFill);
}

void TCaShapeDimension::DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX,
                                     double OriOffsetY, double CurOffsetX, double CurOffsetY, double Magnification,
                                     double HScale, double VScale, bool bDrawOverview)
{
    const TCaPointList* list = GetPointList();
    const int count = GetPointCount();
    if (!GetVisible() || count == 0 || count > 2)
        return;
    const TBufferTransform T{OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale};
    bool inBuffer = IsDrawing();
    for (int i = 0; i < count && !inBuffer; ++i)
        inBuffer = PointInViewPort(ViewPortRect, T(PointAt(list->GetPoint(i))));
    SetInBufferRect(inBuffer);
    if (!inBuffer)
        return;

    TCaGraphicDraw draw;
    if (count == 2) {
        const TCaPoint* p1 = list->GetPoint(0);
        const TCaPoint* p2 = list->GetPoint(1);
        if (p1->GetX() == p2->GetX() && p1->GetY() == p2->GetY())
            return;
        const TGPointF b1 = T(PointAt(p1)), b2 = T(PointAt(p2));
        const TColor32 colour = GetDigitizerColor32();
        const TColor32 fill = ColorWithAlpha(colour, kBodyAlpha);
        draw.DrawLine(Buffer, b1.x, b1.y, b2.x, b2.y, colour, fill, 2.0);
        DrawEndTick(Buffer, b1, b2, fill);
        DrawEndTick(Buffer, b2, b1, fill);
        DrawDistanceText(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, p1, p2, FTextHeight,
                         FFontColor, FFontName);
        if (GetSelected() && !bDrawOverview)
            DrawPointNodes(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale);
    } else if (IsDrawing()) {
        const TGPointF b = T(PointAt(list->GetPoint(0)));
        const TGPointF m = T(PointAt(GetMousePoint()));
        draw.DrawLine(Buffer, b.x, b.y, m.x, m.y, kRubberBandColor, kRubberBandColor, 0);
    }
}

// Writes appearance only: the quota length, units and page flag are not stored, so a graphic read
// back into a new object has quota length 0 and behaves as a ruler.
int TCaShapeDimension::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(QStringLiteral("ShapeGraphic"));
    WriteText(Stream, QString(QLatin1Char('<') % name % XMLAttrText("GraphicType", ClassName()) %
                              XMLAttrText("DGC", Int64ToXMLStr(qint64(GetDigitizerColor32()))) %
                              XMLAttrText("FN", FFontName) % XMLAttrText("TH", IntToXMLStr(FTextHeight)) %
                              XMLAttrText("FC", IntToXMLStr(FFontColor)) % QLatin1String("></") % name %
                              QLatin1Char('>')));
    return 0;
}

int TCaShapeDimension::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*&)
{
    if (!SameText(Name, SelfAttrMarker))
        return 0;
    SetDigitizerColor32(ReadColor32Attr(Attrs, "DGC", StoredDigitizerColorFallback));
    if (!Attrs.TryGetValueFromName("FN", FFontName))
        FFontName = QStringLiteral("宋体");
    QString text;
    // The order of the two tests matters: the text is converted only if the attribute was found,
    // so text left over from an earlier attribute is not used.
    if (!Attrs.TryGetValueFromName("TH", text) || !TryStrToInt(text, FTextHeight))
        FTextHeight = DefaultTextHeight;
    if (!Attrs.TryGetValueFromName("FC", text) || !TryStrToInt(text, FFontColor))
        FFontColor = DefaultFontColor;
    return 0;
}

void RegisterDimensionGraphicClasses()
{
    TCaShapeGraphicFactory::GetInstance().RegisterOwnClasses<TCaShapeDimension>();
}
