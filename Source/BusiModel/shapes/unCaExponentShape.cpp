/*
 * Draws, hit-tests, stores and reads back the labels that follow a master shape. A draw starts in
 * the list, which drops labels without a master and lets the base list draw the rest; each graphic
 * then resolves its master, has LayoutLabel work out the place, keeps the box through StoreBox and
 * paints text, fill and frame. Hit tests read that kept box and not the master, so a moved master
 * changes the hit region only at the next draw. Reading runs from list to shape to graphic, each
 * level taking its own attributes under SelfAttrMarker. The text drawn is the graphic's name,
 * which the shape's SetName keeps equal to its own.
 */
#include "BusiModel/shapes/unCaExponentShape.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unBitmapText.h"
#include "BusiModel/geometry/unCaCurPage.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaIDPathLink.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/shapes/unCaGraphicDraw.h"
#include "BusiModel/shapes/unCaShapeAttrs.h"
#include <QStringBuilder>
#include <cmath>
#include <numbers>

// --- TCaExponentShapeData --------------------------------------------------------------------

TCaExponentShapeData::TCaExponentShapeData() { SetLocked(true); }

// Any other source, null included, leaves the data as it is, because the cast then gives null.
void TCaExponentShapeData::Assign(const TObject* Src)
{
    if (dynamic_cast<const TCaExponentShapeData*>(Src))
        TCaComplexShapeData::Assign(Src);
}

// --- TCaExponentShapeGraphic -----------------------------------------------------------------

TCaExponentShapeGraphic::TCaExponentShapeGraphic()
    : FColor(0xFFFFFFFFu), FFontName(QStringLiteral("宋体")), FFontSize(12), FVisible(true)
{
    // FTransparency keeps its initial 0, so this random fill shows only once the transparency is
    // raised.
    FDigitizerColor32 = Color32(TColorBuild::GetRandomColor());
}

TCaExponentShapeGraphic::TCaExponentShapeGraphic(TCaShapeData* AShapeData) : TCaComplexShapeGraphic(AShapeData) { }

// The text comes from GetShapeName of any kind of shape graphic, not just an exponent one.
// Self-assignment skips the name step.
void TCaExponentShapeGraphic::Assign(const TObject* Src)
{
    TCaComplexShapeGraphic::Assign(Src);
    if (auto* src = dynamic_cast<const TCaShapeGraphic*>(Src); src && src != this)
        SetName(src->GetShapeName());
}

int TCaExponentShapeGraphic::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(QStringLiteral("ShapeGraphic"));
    // Colours are widened to qint64 so that they are written unsigned: 0xFFFFFFFF becomes
    // 4294967295, not -1. FC takes the current font colour, which DrawToBuffer sets to red, so
    // saving after a draw stores red whatever was read before. Attribute names must match those in
    // StartElement.
    WriteText(Stream, QString(QLatin1Char('<') % name % XMLAttrText("GraphicType", ClassName()) %
                              XMLAttrText("CR", IntToStr(qint64(FColor))) %
                              XMLAttrText("DGC", IntToStr(qint64(FDigitizerColor32))) %
                              XMLAttrText("TP", IntToStr(FTransparency)) % XMLAttrText("NM", GetName()) %
                              XMLAttrText("FN", FFontName) % XMLAttrText("FS", IntToStr(FFontSize)) %
                              XMLAttrText("FC", IntToStr(GetFontColor())) %
                              XMLAttrText("Visible", BoolToXMLStr(FVisible)) % QLatin1String("></") % name %
                              QLatin1Char('>')));
    return 0;
}

int TCaExponentShapeGraphic::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*&)
{
    if (!SameText(Name, SelfAttrMarker))
        return 0;
    FColor = ReadColorAttr(Attrs, "CR");
    FDigitizerColor32 = ReadColorAttr(Attrs, "DGC");
    // The range 0 to 255 is what quint8 can hold; without it the cast would turn 256 into 0.
    FTransparency = quint8(ReadIntAttrIn(Attrs, "TP", 0, 255));
    SetName(Attrs.GetValueFromName("NM"));
    FFontName = Attrs.GetValueFromName("FN");
    FFontSize = ReadIntAttr(Attrs, "FS");
    SetFontColor(ReadIntAttr(Attrs, "FC"));
    FVisible = ReadBoolAttr(Attrs, "Visible");
    return 0;
}

TCaBaseShape* TCaExponentShapeGraphic::GetMasterShape() const
{
    // The path belongs to the exponent shape, so a graphic with another owner has no master; its
    // remembered link is cleared to keep an old pointer from staying behind.
    auto* shape = dynamic_cast<const TCaExponentShape*>(GetOwner());
    if (!shape) {
        FMasterShape.store(nullptr);
        return nullptr;
    }
    return ResolveIDPathLinkAs<TCaBaseShape>(shape, shape->GetMasterShapeIDPath(), FMasterShape);
}

bool TCaExponentShapeGraphic::GetVisible() const
{
    if (!FVisible)
        return false;
    TCaBaseShape* master = GetMasterShape();
    if (!master)
        return true;
    // A standard exception from the master must not stop drawing or picking, so it is answered
    // with visible.
    try {
        return master->GetVisible();
    } catch (const std::exception&) {
        return true;
    }
}

TExponentLabelLayout TCaExponentShapeGraphic::LayoutLabel(const TGPointF& P1, const TGPointF& P2, int ATextWidth,
                                                          int ATextHeight, double OriOffsetX, double OriOffsetY,
                                                          double CurOffsetX, double CurOffsetY, double Magnification)
{
    TExponentLabelLayout result;
    double r = 0;
    if (P1.x != P2.x || P1.y != P2.y) {
        // The y difference is negated because screen y grows downwards while the direction counts
        // counter-clockwise. Going straight left gives -180, which becomes 180. A tiny negative
        // angle plus 360 can round to exactly 360, hence the second check. Coinciding points skip
        // all this and keep 0.
        r = std::atan2(-(P2.y - P1.y), P2.x - P1.x) * 180 / std::numbers::pi;
        if (r < 0)
            r += 360;
        if (r >= 360)
            r -= 360;
    }
    result.Direction = r;
    result.TextWidth = ATextWidth;
    result.TextHeight = ATextHeight;

    // The box starts 2 pixels after P1 along the segment and keeps 4 pixels off its line.
    const double m = Magnification;
    // Sizes are divided by the magnification here and multiplied back below, so text and gaps keep
    // their pixel size at any zoom. Example: P1 (0, 0), P2 (100, 0), text 40 x 10, magnification 1
    // and no offsets give a = 22, b = 9 and centre (22, 9); the box then spans x 2 to 42 and y 4
    // to 14.
    const double theta = r * std::numbers::pi / 180;
    const double a = (ATextWidth / m + 4 / m) / 2;
    const double b = (ATextHeight / m) / 2 + 4 / m;
    const double cx = P1.x + a * std::cos(theta) + b * std::sin(theta);
    const double cy = P1.y - a * std::sin(theta) + b * std::cos(theta);
    const double x = (OriOffsetX + cx) * m - CurOffsetX;
    const double y = (OriOffsetY + cy) * m - CurOffsetY;
    // Integer halves: a text 41 wide gets a box 40 wide, while the centre above is computed from
    // the full 41.
    const int w = ATextWidth / 2, h = ATextHeight / 2;
    const std::array<TGPointF, 5> box{TGPointF{x - w, y - h}, TGPointF{x + w, y - h}, TGPointF{x + w, y + h},
                                      TGPointF{x - w, y + h}, TGPointF{x - w, y - h}};
    // Turned about its centre by 2π - r as a point list turns, so that it lies along the segment.
    double s = 0, c = 1;
    SinCosSnapped(2 * std::numbers::pi - theta, s, c);
    // For a segment pointing straight up, direction 90, s is -1 and c is 0, so the corner offset
    // (-20, -5) of a 40 x 10 text becomes (-5, 20): its long side now runs along the segment.
    for (size_t i = 0; i < box.size(); ++i) {
        const double dx = box[i].x - x, dy = box[i].y - y;
        result.Box[i] = TGPointF{x + dx * c - dy * s, y + dy * c + dx * s};
    }
    // Text running leftwards would stand on its head, so it is turned by another 180 degrees and
    // starts at the opposite corner. Direction 180 gives text angle 360 from Box[2]. Exactly 90
    // and 270 are not turned. Box[4] equals Box[0], the corner nearest P1.
    const bool turnedOver = r > 90 && r < 270;
    result.Anchor = result.Box[turnedOver ? 2 : 4];
    result.TextAngle = turnedOver ? r + 180 : r;
    return result;
}

void TCaExponentShapeGraphic::StoreBox(const std::array<TGPointF, 5>& ABox)
{
    TCaPointList* list = GetPointList();
    if (!list)
        return;
    // The lock covers both the comparison and the replacement, so a second band with the same box
    // finds the finished list and leaves it alone. The comparison is exact, so the smallest pan or
    // zoom replaces the points.
    const std::lock_guard<std::mutex> lock(FBoxLock);
    bool same = list->Count() == int(ABox.size());
    for (int i = 0; same && i < list->Count(); ++i)
        same = list->GetPoint(i)->GetX() == ABox[size_t(i)].x && list->GetPoint(i)->GetY() == ABox[size_t(i)].y;
    if (same)
        return;
    list->Clear();
    for (const TGPointF& p : ABox)
        list->AddPoint(p.x, p.y, TCaComplexPoint::StaticClass());
}

void TCaExponentShapeGraphic::DrawToBuffer(const TRect&, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                                           double CurOffsetX, double CurOffsetY, double Magnification, double,
                                           double, bool)
{
    if (!GetVisible())
        return;
    // The font must be set on the buffer before the text is measured, or the box would fit the
    // previous font. The colour set from outside or read from a file is overwritten here.
    SetFontColor(clRed);
    Buffer.Font.Size = FFontSize;
    Buffer.Font.Color = clRed;
    Buffer.Font.Name = FFontName;

    TCaBaseShape* master = GetMasterShape();
    const TCaPointList* points = master ? master->GetPointList() : nullptr;
    // LayoutLabel divides by the magnification and needs two points for a direction. Leaving here
    // keeps the box of the previous draw.
    if (!points || points->Count() < 2 || Magnification <= 0)
        return;
    const TCaPoint* p1 = points->GetPoint(0);
    const TCaPoint* p2 = points->GetPoint(1);

    const TGraphicSetting& settings = *TCaDrawSetting::GetInstance().GetGraphicsSetting();
    const TColor32 border = GetCurPageIsCAD() && !settings.GetWhiteBackground() ? clWhite32 : clBlack32;

    const QString text = GetName();
    int textWidth = 0, textHeight = 0;
    GetMultiLineTextSize(Buffer, text, textHeight, textWidth);
    const TExponentLabelLayout layout =
        LayoutLabel(TGPointF{p1->GetX(), p1->GetY()}, TGPointF{p2->GetX(), p2->GetY()}, textWidth, textHeight,
                    OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification);
    StoreBox(layout.Box);

    const int ax = TruncPixel(layout.Anchor.x), ay = TruncPixel(layout.Anchor.y);
    // The test is for exactly 0, which also covers a master whose first two points coincide. With
    // anchor (2, 4) and text 40 x 10 the rectangle is (2, 4, 42, 14).
    if (layout.Direction == 0)
        DrawTextInRect(Buffer, TRect{ax, ay, TruncPixel(layout.Anchor.x + textWidth),
                                     TruncPixel(layout.Anchor.y + textHeight)},
                       DT_WORDBREAK, text);
    else
        TextOutRotated(Buffer, ax, ay, layout.TextAngle, text);

    // The outline protocol over the box as stored, so that arc points would draw as arcs. The
    // frame is drawn opaque on its own: an area's outline takes the fill's alpha, which would
    // hide the frame of the usual transparent box.
    TArrayGPointF outline(GetOutlinePointCount());
    int count = 0;
    for (int i = 0; i < GetPointCount(); ++i)
        AppendDrawingPoint(outline, count, i);
    TCaGraphicDraw draw;
    // The fill comes after the text, so its alpha decides how far the text shows through; the
    // frame comes last and stays on top.
    draw.DrawAreaFill(Buffer, outline, count, SetAlpha(GetDigitizerColor32(), FTransparency));
    for (int i = 1; i < count; ++i)
        draw.DrawLine(Buffer, outline[i - 1].x, outline[i - 1].y, outline[i].x, outline[i].y, border, border, 0);
}

TCaPointHitState TCaExponentShapeGraphic::RegionPointHitTest(double APointX, double APointY, double AMagnification)
{
    const int points = GetPointCount();
    // A label with no stored box, or a single point, cannot be hit.
    if (points < 2)
        return phNone;
    TArrayGPointF outline(GetOutlinePointCount());
    int n = 0;
    for (int i = 0; i < points; ++i)
        AppendDrawingPoint(outline, n, i);
    const TGPointF p{APointX, APointY};
    if (points == 2) {
        TGPointF nearest;
        return PointToPolylineDistance(outline, n, p, nearest) <= 12 / AMagnification ? phShape : phNone;
    }
    // Winding by the sign of each edge's cross product; a point on an edge is inside.
    int sum = 0;
    // Edge 0 joins the last point to the first, so an open outline is closed too. For the box x 2
    // to 42, y 4 to 14, the point (10, 9) gives m = -320 on the right edge and -80 on the left, so
    // the sum is 2: inside. For (50, 9) the right edge gives 80 and the left -480, so the sum is
    // 0: outside.
    for (int i = 0; i < n; ++i) {
        const TGPointF& a = outline[i == 0 ? n - 1 : i - 1];
        const TGPointF& b = outline[i];
        if (p.y < std::min(a.y, b.y) || p.y > std::max(a.y, b.y))
            continue;
        const double m = (p.x - a.x) * (b.y - a.y) - (b.x - a.x) * (p.y - a.y);
        if (m < 0)
            ++sum;
        else if (m > 0)
            --sum;
        else if (p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x))
            return phShape;
    }
    return sum != 0 ? phShape : phNone;
}

// Corners are tried before the area, since a corner also lies on the box and would otherwise be
// reported as phShape. New exponent data is locked, so corners answer only after unlocking.
TCaPointHitState TCaExponentShapeGraphic::PointHitTest(double APointX, double APointY, double AMagnification)
{
    if (GetSelected() && !GetLocked())
        if (TCaPointList* list = GetPointList(); list && list->CheckSamePoint(APointX, APointY, AMagnification))
            return phPoint;
    return RegionPointHitTest(APointX, APointY, AMagnification);
}

bool TCaExponentShapeGraphic::PtInRegion(double APointX, double APointY, double AMagnification)
{
    return PointHitTest(APointX, APointY, AMagnification) != phNone;
}

// Unlike PointHitTest, this records the result in FPointHitState, so it changes the graphic.
TCaPointHitState TCaExponentShapeGraphic::PointHit(double APointX, double APointY, double AMagnification)
{
    FPointHitState = PointHitTest(APointX, APointY, AMagnification);
    return FPointHitState;
}

// Skips the corner test, so a selected, unlocked label never answers phPoint here.
TCaPointHitState TCaExponentShapeGraphic::PointHitShape(double APointX, double APointY, double AMagnification)
{
    return RegionPointHitTest(APointX, APointY, AMagnification);
}

// --- TCaExponentShape ------------------------------------------------------------------------

TCaExponentShape::TCaExponentShape() : TCaDrawingShape(std::make_unique<TCaExponentShapeData>())
{
    // From the start, so that a shape stored before its creator set the class is read back.
    SetGraphicClassType(TCaExponentShapeGraphic::StaticClass());
}

std::unique_ptr<TCaShapeData> TCaExponentShape::CreateShapeData() const
{
    return std::make_unique<TCaExponentShapeData>();
}

void TCaExponentShape::SetGraphicClassType(TCaShapeGraphicClass)
{
    TCaDrawingShape::SetGraphicClassType(TCaExponentShapeGraphic::StaticClass());
}

// The graphic receives a plain pointer to the data this shape holds; the shape keeps the
// ownership.
std::unique_ptr<TCaShapeGraphic> TCaExponentShape::NewShapeGraphic(TCaShapeGraphicClass)
{
    return std::make_unique<TCaExponentShapeGraphic>(FShapeData.get());
}

// The graphic has its own copy of the name, and that copy is what is measured and drawn. Setting
// only the base name would leave the old text on the page.
void TCaExponentShape::SetName(const QString& Value)
{
    TCaDrawingShape::SetName(Value);
    if (auto* graphic = dynamic_cast<TCaExponentShapeGraphic*>(ShapeGraphic()))
        graphic->SetName(Value);
}

// Only the path is copied, not a pointer to the master, so the copy looks up its master from its
// own place.
void TCaExponentShape::Assign(const TObject* Src)
{
    TCaDrawingShape::Assign(Src);
    if (auto* src = dynamic_cast<const TCaExponentShape*>(Src); src && src != this)
        SetMasterShapeIDPath(src->FMasterShapeIDPath);
}

TObject* TCaExponentShape::AddToProject(TObject* DstProject, TObject* ADstOwner, TObject*)
{
    return CopyItemIntoProject(this, DstProject, ADstOwner);
}

int TCaExponentShape::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(QStringLiteral("ExponentShape"));
    WriteText(Stream, QString(QLatin1Char('<') % name % XMLAttrText("ID", Int64ToXMLStr(FID)) %
                              XMLAttrText("MSIP", FMasterShapeIDPath) % QLatin1Char('>')));
    WriteChild(Stream, FShapeData.get(), QStringLiteral("ShapeData"));
    WriteChild(Stream, ShapeGraphic(), QStringLiteral("ShapeGraphic"));
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
    return 0;
}

int TCaExponentShape::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (SameText(Name, SelfAttrMarker)) {
        ReadStoredID(Attrs);
        // A missing MSIP leaves an empty path, and the list deletes such a label at its next draw.
        FMasterShapeIDPath = Attrs.ValueFromNameDef("MSIP", QString());
        return 0;
    }
    if (SameText(Name, QStringLiteral("ShapeData")))
        return ReadShapeDataElement(Attrs, Child);
    if (SameText(Name, QStringLiteral("ShapeGraphic"))) {
        // A class the registry does not know still gives the one graphic this shape can have.
        SetGraphicClassType(TCaExponentShapeGraphic::StaticClass());
        TCaShapeGraphic* graphic = ShapeGraphic();
        TObject* none = nullptr;
        // The attributes belong to the graphic, so they are passed on under SelfAttrMarker, the
        // only name its StartElement accepts. It has no children of its own, hence the dummy.
        // Child is set whatever the result.
        const int result = graphic->StartElement(SelfAttrMarker, Attrs, none);
        Child = graphic;
        return result;
    }
    return 0;
}

// The ends of ShapeData and ShapeGraphic leave PopAction alone; only the shape's own end sets it.
int TCaExponentShape::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("ExponentShape")))
        PopAction = 1;
    return 0;
}

// Goes straight to the area test, so the answer does not depend on whether the label is selected
// or locked.
TCaPointHitState TCaExponentShape::RegionPointHitTest(float APointX, float APointY, float AMagnification)
{
    return ShapeGraphic()->RegionPointHitTest(APointX, APointY, AMagnification);
}

// --- TCaExponentShapeList --------------------------------------------------------------------

int TCaExponentShapeList::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(QStringLiteral("ExponentShapeList"));
    WriteText(Stream, QString(QLatin1Char('<') % name % XMLAttrText("ID", Int64ToXMLStr(FID)) % QLatin1Char('>')));
    for (const auto& item : FItems)
        WriteChild(Stream, item.get(), QStringLiteral("ExponentShape"));
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
    return 0;
}

int TCaExponentShapeList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (SameText(Name, SelfAttrMarker)) {
        ReadStoredID(Attrs);
        return 0;
    }
    if (!SameText(Name, QStringLiteral("ExponentShape")))
        return 0;
    // The new shape is handed over to ReadShape with its ownership. Elements of other names are
    // passed over above.
    return ReadShape(std::make_unique<TCaExponentShape>(), Attrs, Child);
}

int TCaExponentShapeList::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("ExponentShapeList")))
        PopAction = 1;
    return 0;
}

// Runs from the end because deleting item 1 moves item 2 into its place, and that one has already
// been checked. An item that is not an exponent shape counts as having no path. Without a root no
// path can be looked up, so the whole list is emptied.
void TCaExponentShapeList::DeleteOrphans()
{
    auto* root = Supports<ICaIDItem>(ItemRootOf(this));
    for (int i = Count() - 1; i >= 0; --i) {
        auto* shape = dynamic_cast<TCaExponentShape*>(GetShape(i));
        const QString path = shape ? shape->GetMasterShapeIDPath() : QString();
        if (path.isEmpty() || !root || !root->FindItemByIDPath(path))
            Delete(i);
    }
}

void TCaExponentShapeList::DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX,
                                        double OriOffsetY, double CurOffsetX, double CurOffsetY,
                                        double Magnification, double HScale, double VScale,
                                        TCaShapeRefList* ASelShapeList, bool bDrawOverview)
{
    // Has to come before the base draw, which goes through the same list. Drawing can therefore
    // change the page's content.
    DeleteOrphans();
    TCaShapeList::DrawToBuffer(ViewPortRect, Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification,
                               HScale, VScale, ASelShapeList, bDrawOverview);
}

// The last item is drawn on top, so the search starts there. The position must be in the view
// pixels of the last draw, as the stored boxes are. The region flag is ignored.
TCaBaseShape* TCaExponentShapeList::PickShape(float APointX, float APointY, float AMagnification, bool)
{
    for (int i = Count() - 1; i >= 0; --i) {
        auto* shape = dynamic_cast<TCaExponentShape*>(GetShape(i));
        if (shape && shape->GetVisible() && shape->RegionPointHitTest(APointX, APointY, AMagnification) != phNone)
            return shape;
    }
    return nullptr;
}

// The data class is not registered here, since CreateShapeData makes it directly.
void RegisterExponentShapeClasses()
{
    TCaShapeFactory::GetInstance().RegisterOwnClasses<TCaExponentShape>();
    TCaShapeGraphicFactory::GetInstance().RegisterOwnClasses<TCaExponentShapeGraphic>();
}
