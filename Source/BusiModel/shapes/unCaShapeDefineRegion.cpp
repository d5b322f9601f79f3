/*
 * Implements a named polygon region that has two appearances: visible, it is a filled outline with
 * a label, and hidden, it shrinks to an icon at its first vertex. Picking that icon makes the
 * region visible again. Area, perimeter and hit questions go to the AreaRules functions, while
 * this code adds the label, the icon, the arc points and the stored attributes. The icon is loaded
 * on construction and may be absent, so the code that draws or measures it copes with a null
 * picture. Reading and writing use the same attribute names and have to change together.
 */
#include "BusiModel/shapes/unCaShapeDefineRegion.h"
#include "BusiModel/shapes/unCaAreaRules.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/geometry/unBitmapText.h"
#include "BusiModel/geometry/unCaComplexPoint.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaShapeFactory.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QFileInfo>
#include <QStringBuilder>
#include <cmath>

namespace {
TGraphicSetting& Graphics() { return *TCaDrawSetting::GetInstance().GetGraphicsSetting(); }

// Null stands for a null list as well as for a vertex that is not a TCaComplexPoint; callers treat
// such a vertex as having no arc.
const TCaComplexPoint* ArcCapablePoint(const TCaPointList* AList, int AIndex)
{
    return AList ? dynamic_cast<const TCaComplexPoint*>(AList->GetPoint(AIndex)) : nullptr;
}

// A stored flag: true when missing, otherwise "T" or "TRUE" in any case.
bool ReadFlag(const TCaSAXAttributes& Attrs, const char* AName)
{
    QString text;
    return !Attrs.TryGetValueFromName(AName, text) || XMLStrToBool(text);
}
} // namespace

TCaShapeDefineRegion::TCaShapeDefineRegion()
{
    SetDigitizerColor32(Color32(TColorBuild::GetRandomColor()));
    GetRegionIconFile();
}

// Delegates to the default constructor first, so the random colour and the icon are in place
// before the shape data is attached.
TCaShapeDefineRegion::TCaShapeDefineRegion(TCaShapeData* AShapeData) : TCaShapeDefineRegion()
{
    SetShapeData(AShapeData);
}

TCaShapeDefineRegion::~TCaShapeDefineRegion() = default;

void TCaShapeDefineRegion::GetRegionIconFile()
{
    // A loaded picture is kept, so further calls cost nothing; after a failed load another call
    // tries again.
    if (FRegionPicture)
        return;
    const QString file = ComponentPictureFolder() + QStringLiteral("Region.png");
    if (!QFileInfo::exists(file))
        return;
    auto picture = std::make_unique<TBitmap32>();
    // Blending makes the icon's transparent pixels let the drawing show through. The bitmap stays
    // local until it has loaded, so FRegionPicture never holds a half-read picture.
    picture->DrawMode = dmBlend;
    // A picture that cannot be read counts as none.
    if (LoadImageToBitmap32(picture, file) && !picture->Empty())
        FRegionPicture = std::move(picture);
}

void TCaShapeDefineRegion::Assign(const TObject* Src)
{
    auto* src = dynamic_cast<const TCaShapeDefineRegion*>(Src);
    // A source of another class, a null source and the region itself are ignored without an error,
    // leaving all fields as they are.
    if (!src || src == this)
        return;
    // The base part is copied first, then the fields this class adds. The icon is not copied,
    // since each region loads its own in the constructor.
    TCaComplexShapeGraphic::Assign(Src);
    SetName(src->GetShapeName());
    FFontName = src->FFontName;
    FFontColor = src->FFontColor;
    FFontSize = src->FFontSize;
    FVisible = src->GetVisible();
    FCoefficient = src->FCoefficient;
    FIsAssociatedFloor = src->FIsAssociatedFloor;
}

int TCaShapeDefineRegion::WriteToStream(QIODevice* Stream)
{
    // Writes one element without content, opened and closed under the same name. The colour passes
    // through a 64-bit integer so that a value with high alpha is written as a positive number:
    // 0xFF0000FF becomes 4278190335. An attribute added here also needs its counterpart in
    // StartElement.
    const QString name = ElementNameOr(QStringLiteral("ShapeGraphic"));
    WriteText(Stream, QString(QLatin1Char('<') % name % XMLAttrText("GraphicType", ClassName()) %
                              XMLAttrText("DGC", Int64ToXMLStr(qint64(GetDigitizerColor32()))) %
                              XMLAttrText("NM", GetShapeName()) % XMLAttrText("FN", FFontName) %
                              XMLAttrText("FS", IntToXMLStr(FFontSize)) % XMLAttrText("FC", IntToXMLStr(FFontColor)) %
                              XMLAttrText("CFC", IntToXMLStr(FCoefficient)) %
                              XMLAttrText("ISAF", BoolToXMLStr(FIsAssociatedFloor)) %
                              XMLAttrText("Visible", BoolToXMLStr(FVisible)) % QLatin1String("></") % name %
                              QLatin1Char('>')));
    return 0;
}

int TCaShapeDefineRegion::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    // Only the region's own attributes are handled here; for another element name the answer is 0
    // and nothing changes.
    if (!SameText(Name, SelfAttrMarker))
        return 0;
    // Everything is read before anything changes: a damaged element leaves the region as it was.
    const QString regionName = Attrs.GetValueFromName("NM");
    const QString fontName = Attrs.GetValueFromName("FN");
    const qint32 fontSize = StrToInt(Attrs.GetValueFromName("FS"));
    const qint32 fontColor = StrToInt(Attrs.GetValueFromName("FC"));
    qint32 coefficient = 1;
    // The coefficient is optional, unlike the font values above: a missing text or one such as
    // "2.5" gives 1. It is set again after a failure, so the result does not depend on what the
    // failed conversion left in the variable.
    if (!TryStrToInt(Attrs.ValueFromNameDef("CFC", QString()), coefficient))
        coefficient = 1;
    const int result = TCaComplexShapeGraphic::StartElement(Name, Attrs, Child);
    SetName(regionName);
    FFontName = fontName;
    FFontSize = fontSize;
    FFontColor = fontColor;
    FCoefficient = coefficient;
    // The two flags can be read this late because a missing one counts as true.
    FIsAssociatedFloor = ReadFlag(Attrs, "ISAF");
    FVisible = ReadFlag(Attrs, "Visible");
    return result;
}

int TCaShapeDefineRegion::GetOutlinePointCount() const
{
    const TCaPointList* list = GetPointList();
    const int n = list ? list->Count() : 0;
    // With one or two vertices there is no polygon, so arcs are left out and the plain vertices
    // are counted. GetArcPoints uses the same limit, and the two have to stay in step.
    if (n <= 2)
        return n;
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const TCaComplexPoint* point = ArcCapablePoint(list, i);
        // A plain vertex adds one point, an arc-capable one as many as its arc has. Three plain
        // vertices and one with 16 arc points give 19.
        count += point ? point->GetArcPointCount() : 1;
    }
    return count;
}

// An empty result means that the vertex has no arc to offer, either because the shape has at most
// two vertices or because the point is a plain one. GetOutlinePointCount still counts such a
// vertex as one point.
TArrayOfFloatPoint TCaShapeDefineRegion::GetArcPoints(int AIndex) const
{
    TArrayOfFloatPoint result;
    const TCaPointList* list = GetPointList();
    if (!list || list->Count() <= 2)
        return result;
    const TCaComplexPoint* point = ArcCapablePoint(list, AIndex);
    if (!point)
        return result;
    const TArrayGPointF arc = point->GetArcPositions();
    result.reserve(arc.size());
    for (const TGPointF& p : arc)
        result.append(TFloatPoint{float(p.x), float(p.y)});
    return result;
}

int TCaShapeDefineRegion::CheckInsertPoint(float APointX, float APointY, float AMagnification)
{
    return AreaRules::CheckInsertPoint(*this, APointX, APointY, AMagnification);
}

TCaPointHitState TCaShapeDefineRegion::PointHitTest(double APointX, double APointY, double AMagnification)
{
    return AreaRules::PointHitTest(*this, float(APointX), float(APointY), AMagnification);
}

bool TCaShapeDefineRegion::PtInRegion(double APointX, double APointY, double AMagnification)
{
    // Every state but phNone counts as a hit, so whatever PointHitTest recognises also selects the
    // region.
    return PointHitTest(APointX, APointY, AMagnification) != phNone;
}

TCaPointHitState TCaShapeDefineRegion::PointHit(double APointX, double APointY, double AMagnification)
{
    return AreaRules::PointHit(*this, float(APointX), float(APointY), AMagnification);
}

TCaPointHitState TCaShapeDefineRegion::RegionPointHitTest(double APointX, double APointY, double AMagnification)
{
    TCaPointList* list = GetPointList();
    // Vertices are tried before the shape, since they lie on its outline and would otherwise be
    // reported as a hit on the shape.
    if (list && list->RegionPickPoint(float(APointX), float(APointY), float(AMagnification)))
        return phPoint;
    return AreaRules::HitShape(*this, float(APointX), float(APointY), AMagnification);
}

bool TCaShapeDefineRegion::RegionHitOnOutline(double APointX, double APointY, double AMagnification,
                                              const TArrayGPointF& AOutline)
{
    // Works on the outline the caller passes in, and turns to the vertices only when that outline
    // is missed. Unlike RegionPointHitTest it tells only whether something was hit, not what.
    if (AreaRules::HitShape(*this, AOutline, float(APointX), float(APointY), AMagnification) != phNone)
        return true;
    TCaPointList* list = GetPointList();
    return list && list->RegionPickPoint(float(APointX), float(APointY), float(AMagnification));
}

TCaPointHitState TCaShapeDefineRegion::PickRegionFirstPointHit(double APointX, double APointY, double AMagnification)
{
    // Applies to hidden regions only, which show nothing but their icon. A hit has a side effect:
    // the region is made visible.
    if (FVisible || !CheckInPoints(APointX, APointY, AMagnification))
        return phNone;
    SetVisible(true);
    return phPoint;
}

double TCaShapeDefineRegion::GetLinearTotal() { return AreaRules::Perimeter(*this); }

double TCaShapeDefineRegion::GetArea() { return AreaRules::Area(*this); }

double TCaShapeDefineRegion::GetDrawingArea() { return AreaRules::DrawingArea(*this); }

double TCaShapeDefineRegion::GetDrawingDistance() { return AreaRules::DrawingDistance(*this); }

TFloatRect TCaShapeDefineRegion::GetShapeRegion() const
{
    // The qualified base call supplies the starting rectangle; unqualified, it would call this
    // method again without end.
    return AreaRules::ShapeRegion(*this, TCaComplexShapeGraphic::GetShapeRegion());
}

// Drawing and CheckInPoints both take the scale from here, which keeps the clickable box as wide
// as the icon on screen.
double TCaShapeDefineRegion::GetIconScale(double AMagnification) { return TCaShapePoint::GetIconZoom(AMagnification); }

bool TCaShapeDefineRegion::IsZoom() { return TCaDrawSetting::GetInstance().GetZoom(); }

bool TCaShapeDefineRegion::CheckInPoints(double X, double Y, double AMagnification) const
{
    const TCaPointList* list = GetPointList();
    if (!list || list->Count() == 0)
        return false;
    // Half the icon's width on screen is the reach in both directions, so the target is a square
    // around the first vertex. Without a picture, or when the width comes to 0, the point size is
    // used instead.
    double h = FRegionPicture ? FRegionPicture->Width() * GetIconScale(AMagnification) / 2 : 0;
    if (h == 0)
        h = Graphics().GetPointSize();
    // Turns pixels into drawing units, because X and Y are in those. An icon 32 wide at scale 1
    // reaches 16 pixels, which at magnification 2 is 8 units; a distance of exactly 8 still hits.
    h /= AMagnification;
    const TCaPoint* first = list->GetPoint(0);
    return std::fabs(X - first->GetX()) <= h && std::fabs(Y - first->GetY()) <= h;
}

int TCaShapeDefineRegion::CreateWellProportionedPointArray(double IntervalX, double IntervalY,
                                                           TCaPointList* AOutPointList)
{
    // A step that is not a positive number would never leave the lattice loops.
    if (AreaRules::UsableInterval(IntervalX) && AreaRules::UsableInterval(IntervalY) && AOutPointList
        && GetPointCount() > 0)
        AreaRules::AddLatticePoints(*this, IntervalX, IntervalY, AOutPointList);
    // The answer is 0 whether or not points were added, so a caller has to look at the list to
    // find out.
    return 0;
}

QString TCaShapeDefineRegion::GetLabelText() const
{
    // A region named "A" with coefficient 2 that is tied to its floor reads "A - 2倍 - 关联"; an
    // empty name is replaced by a placeholder in the label only.
    const QString name = GetShapeName().isEmpty() ? QStringLiteral("未命名") : GetShapeName();
    return name % QStringLiteral(" - ") % QString::number(FCoefficient) % QStringLiteral("倍 - ") %
           (FIsAssociatedFloor ? QStringLiteral("关联") : QStringLiteral("不关联"));
}

void TCaShapeDefineRegion::DrawNameToBuffer(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                                            double CurOffsetX, double CurOffsetY, double Magnification,
                                            double HScale, double VScale) const
{
    // The text is measured at its unscaled size, so that width and height are in the same units as
    // the region. Setting the magnified size before measuring would apply the magnification twice.
    Buffer.Font.Size = FFontSize;
    Buffer.Font.Name = FFontName;
    Buffer.Font.Color = FFontColor;
    const QString text = IsDrawing() ? QString() : GetLabelText();
    const double w = Buffer.TextWidth(text);
    const double t = Buffer.TextHeight(text);
    const TFloatRect r = GetShapeRegion();
    const double left = r.Left * HScale, right = r.Right * HScale;
    const double top = r.Top * VScale, bottom = r.Bottom * VScale;
    // Centres the text box on the bounding region. From 100 to 300 with a text 40 wide, the box
    // starts at 100 + (200 - 40) / 2 = 180 and at magnification 2 covers 360 to 440 before the
    // offset is added.
    const double boxLeft = left + ((right - left) - w) / 2;
    const double boxTop = top + ((bottom - top) - t) / 2;
    // Only now does the font take its size on screen, cut to a whole number: 9 at magnification
    // 0.5 becomes 4.
    Buffer.Font.Size = int(std::trunc(FFontSize * Magnification));
    const int dx = TruncPixel(OriOffsetX * Magnification - CurOffsetX);
    const int dy = TruncPixel(OriOffsetY * Magnification - CurOffsetY);
    const TRect rect{TruncPixel(boxLeft * Magnification) + dx, TruncPixel(boxTop * Magnification) + dy,
                     TruncPixel((boxLeft + w) * Magnification) + dx, TruncPixel((boxTop + t) * Magnification) + dy};
    DrawTextInRect(Buffer, rect, DT_CENTER, text);
}

void TCaShapeDefineRegion::DrawRegionPicture(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                                             double CurOffsetX, double CurOffsetY, double Magnification,
                                             double HScale, double VScale) const
{
    const TCaPointList* list = GetPointList();
    if (!FRegionPicture || !list || list->Count() == 0)
        return;
    const TCaPoint* first = list->GetPoint(0);
    // The icon goes to the first vertex and takes that point's rotation; CheckInPoints tests
    // around the same vertex.
    TCaShapePoint::DrawIconAt(Buffer, *FRegionPicture,
                              DrawingToBufferX(first->GetX(), OriOffsetX, CurOffsetX, Magnification, HScale),
                              DrawingToBufferY(first->GetY(), OriOffsetY, CurOffsetY, Magnification, VScale),
                              GetIconScale(Magnification), first->GetRotateAngle());
}

void TCaShapeDefineRegion::DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX,
                                        double OriOffsetY, double CurOffsetX, double CurOffsetY, double Magnification,
                                        double HScale, double VScale, bool bDrawOverview)
{
    // A hidden region still draws its icon, in the overview too, because that is what the user
    // clicks to bring it back.
    if (!FVisible) {
        DrawRegionPicture(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale);
        return;
    }
    const int vertices = GetPointCount();
    const bool drawing = IsDrawing();
    if (vertices == 0 || (vertices == 1 && !drawing))
        return;
    const TArrayGPointF polygon = AreaRules::PolygonInBuffer(*this, ViewPortRect, OriOffsetX, OriOffsetY, CurOffsetX,
                                                             CurOffsetY, Magnification, HScale, VScale);
    if (polygon.isEmpty())
        return;
    AreaRules::DrawFilledPolygon(*this, Buffer, polygon, SetAlpha(GetDigitizerColor32(), Graphics().GetAreaTransparency()),
                                 bDrawOverview);
    // Nodes are painted over the fill, and only for a finished, selected and unlocked region
    // outside the overview.
    if (!drawing && GetSelected() && !GetLocked() && !bDrawOverview)
        DrawPointNodes(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale);
    // The label comes last so that neither fill nor nodes cover it. While drawing,
    // DrawNameToBuffer uses an empty text.
    DrawNameToBuffer(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale);
}

void RegisterDefineRegionGraphicClasses()
{
    TCaShapeGraphicFactory::GetInstance().RegisterOwnClasses<TCaShapeDefineRegion>();
}
