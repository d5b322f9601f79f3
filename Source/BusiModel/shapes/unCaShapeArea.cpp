/*
 * Answers the geometry, hit and extent questions of an area graphic mostly by handing the object
 * itself to the AreaRules functions, which the define region graphic uses as well. What stays here
 * is guarding and presentation: hidden, empty or one-vertex shapes are turned away before drawing.
 * Point generation checks its steps and the cell count of the bounding region before the lattice
 * is filled. Painting builds the polygon in buffer coordinates, fills it and then puts the nodes
 * on top, while edge lengths are painted by a separate call.
 */
#include "BusiModel/shapes/unCaShapeArea.h"
#include "BusiModel/shapes/unCaAreaRules.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaShapeFactory.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unMessageHook.h"

namespace {
constexpr double kMaxCells = 10000;
} // namespace

double TCaShapeArea::GetArea() { return AreaRules::Area(*this); }

double TCaShapeArea::GetDrawingArea() { return AreaRules::DrawingArea(*this); }

double TCaShapeArea::GetLinearTotal() { return AreaRules::Perimeter(*this); }

double TCaShapeArea::GetDrawingDistance() { return AreaRules::DrawingDistance(*this); }

// Both answers, -1 and -2, are non-zero, so a caller has to compare the value and cannot use it as
// a truth value.
int TCaShapeArea::PointInArea(double X, double Y) const { return AreaRules::PointInArea(*this, X, Y); }

TCaPointHitState TCaShapeArea::PointHit(double APointX, double APointY, double AMagnification)
{
    return AreaRules::PointHit(*this, APointX, APointY, AMagnification);
}

// The magnification is left unnamed because the margin handed on is the constant kHitPixels. With
// fewer than two vertices the answer is false and AExtent is not touched.
bool TCaShapeArea::GetExtent(double, TCaShapeExtent& AExtent)
{
    // One vertex outside drawing leaves the last view test standing.
    return GetPointCount() >= 2 && OutlineExtent(AExtent, AreaRules::kHitPixels);
}

TCaPointHitState TCaShapeArea::PointHitTest(double APointX, double APointY, double AMagnification)
{
    return AreaRules::PointHitTest(*this, APointX, APointY, AMagnification);
}

bool TCaShapeArea::PtInRegion(double APointX, double APointY, double AMagnification)
{
    return PointHitTest(APointX, APointY, AMagnification) != phNone;
}

int TCaShapeArea::CheckInsertPoint(float APointX, float APointY, float AMagnification)
{
    return AreaRules::CheckInsertPoint(*this, APointX, APointY, AMagnification);
}

// A null output list or an area without vertices also gives -1, with no message; only the cell
// limit tells the user.
int TCaShapeArea::CreateWellProportionedPointArray(double IntervalX, double IntervalY, TCaPointList* AOutPointList)
{
    // A step that is not a positive number would never leave the lattice loops.
    if (!AreaRules::UsableInterval(IntervalX) || !AreaRules::UsableInterval(IntervalY) || !AOutPointList
        || GetPointCount() == 0)
        return -1;
    const TFloatRect region = GetShapeRegion();
    const double width = double(region.Right) - double(region.Left);
    const double height = double(region.Bottom) - double(region.Top);
    // Counts the cells of the bounding region, not of the polygon, so a slanted or narrow area is
    // refused by its box. A box of 600 by 400 with steps of 5 gives 120 * 80 = 9600 and passes;
    // steps of 4 give 150 * 100 = 15000 and are refused. Exactly 10000 still passes.
    if (width / IntervalX * (height / IntervalY) > kMaxCells) {
        ShowMessageBox(QStringLiteral("影子构件数量已超过1万个,请重新设定间距或选择面积"), QString(), mbiInformation);
        return -1;
    }
    AreaRules::AddLatticePoints(*this, IntervalX, IntervalY, AOutPointList);
    return 0;
}

TFloatRect TCaShapeArea::GetShapeRegion() const
{
    // The base class must be named in the call: without it this method would call itself without
    // end.
    return AreaRules::ShapeRegion(*this, TCaDigitizerShapeGraphic::GetShapeRegion());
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
        // Keeps the order of first appearance, so vertices located at P, Q, Q, P give "P,Q".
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

void TCaShapeArea::DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                                double CurOffsetX, double CurOffsetY, double Magnification, double HScale,
                                double VScale, bool bDrawOverview)
{
    const int vertices = GetPointCount();
    const bool drawing = IsDrawing();
    // A single vertex is drawn only while drawing, when the mouse point can supply the other end.
    if (!GetVisible() || vertices == 0 || (vertices == 1 && !drawing))
        return;
    const TArrayGPointF polygon = AreaRules::PolygonInBuffer(*this, ViewPortRect, OriOffsetX, OriOffsetY, CurOffsetX,
                                                             CurOffsetY, Magnification, HScale, VScale);
    if (polygon.isEmpty())
        return;
    const TGraphicSetting& g = *TCaDrawSetting::GetInstance().GetGraphicsSetting();
    const TColor32 fill =
        SetAlpha(GetDigitizerColor32(), IsShadowShape() ? g.GetShadowShapeTransparency() : g.GetAreaTransparency());
    AreaRules::DrawFilledPolygon(*this, Buffer, polygon, fill, bDrawOverview);
    if (bDrawOverview || !GetSelected() || GetLocked())
        return;
    // Nodes come after the fill so that it does not cover them. A shadow shape goes through
    // DrawSelectedPointNodes even while drawing; other areas show nodes only once drawing has
    // ended.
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
    // Labels the n - 1 edges between neighbouring vertices; the closing edge follows below. Four
    // vertices give three labels here and a fourth there, and a single vertex while drawing gets
    // only the label to the mouse.
    for (int i = 0; i + 1 < n; ++i)
        text(list->GetPoint(i), list->GetPoint(i + 1));
    if (drawing)
        text(GetMousePoint(), list->GetPoint(0));
    else
        text(list->GetPoint(n - 1), list->GetPoint(0));
}

void RegisterAreaGraphicClasses() { TCaShapeGraphicFactory::GetInstance().RegisterOwnClasses<TCaShapeArea>(); }
