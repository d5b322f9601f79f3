/*
 * Draws, picks and measures components that are shown as a symbol at each of their points.
 * DrawToBuffer leads the drawing: it refreshes the in-buffer flag, tries the component's icon,
 * falls back to octagons and then adds the extra marks. GetSymbolHalfSize is the common measure
 * behind the hit square, the extent and the selection frames, so a change there moves all three.
 * Hit tests work in drawing units, while the drawing helpers work in buffer pixels. Without an
 * owner component nothing but a node can be hit and no frame is made, yet octagons are still
 * drawn.
 */
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/shapes/unCaGraphicDraw.h"
#include "BusiModel/geometry/unBitmapText.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaShapeFactory.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include <QPainter>
#include <cmath>

namespace {
constexpr TColor32 kFrameRed = 0xFFFF0000;

// The integer nearest to V, a half going to the even integer.
int Nearest(double V) { return int(std::nearbyint(V)); }

TGraphicSetting& Graphics() { return *TCaDrawSetting::GetInstance().GetGraphicsSetting(); }

// ABitmap stretched over ARect, blended when its draw mode says so, without smoothing.
void DrawStretched(TBitmap32& Buffer, const TBitmap32& ABitmap, const QRect& ARect)
{
    // Truncated sizes can reach 0 when zoomed out, such as a 4-pixel icon at scale 0.2.
    if (ARect.width() <= 0 || ARect.height() <= 0)
        return;
    QPainter& painter = Buffer.Painter();
    // The painter belongs to the buffer, so the hint and composition mode set below would carry
    // over into later drawing without the save and restore.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Source overwrites the target pixels, alpha included; SourceOver lets the drawing show
    // through transparent parts of the icon.
    painter.setCompositionMode(ABitmap.DrawMode == dmBlend ? QPainter::CompositionMode_SourceOver
                                                           : QPainter::CompositionMode_Source);
    painter.drawImage(ARect, ABitmap.Image());
    painter.restore();
}
} // namespace

// The settings are limits in 24ths. With IconZoomIn 48 a magnification of 3 is held at 2, while
// 1.5 passes unchanged; with IconZoomOut 12 a magnification of 0.2 is raised to 0.5. When zooming
// is switched off, icons keep their own pixel size.
double TCaShapePoint::GetIconZoom(double AMagnification)
{
    const TCaDrawSetting& settings = TCaDrawSetting::GetInstance();
    if (!settings.GetZoom())
        return 1;
    if (AMagnification >= 1)
        return std::min(AMagnification, Graphics().GetIconZoomIn() / 24.0);
    return std::max(AMagnification, Graphics().GetIconZoomOut() / 24.0);
}

double TCaShapePoint::GetSymbolHalfSize(double AMagnification) const
{
    ICaComponent* comp = GetOwnerComponentIntf();
    if (!comp)
        return 0;
    const TBitmap32* icon = comp->GetIconFile();
    // Only the width counts, so the symbol is treated as a square even for an oblong icon. A
    // 32-pixel icon at zoom 1.5 gives 24; a missing or empty icon gives 0 and falls through to
    // PointSize.
    const double half = icon && !icon->Empty() ? icon->Width() / 2.0 * GetIconZoom(AMagnification) : 0;
    return half != 0 ? half : Graphics().GetPointSize();
}

double TCaShapePoint::GetSideLength(double AMagnification) const
{
    // Pixels over magnification give drawing units: 24 pixels at magnification 2 are 12 units.
    // AMagnification must not be 0.
    return GetSymbolHalfSize(AMagnification) / AMagnification;
}

bool TCaShapePoint::IsnonSummaryQty() const
{
    ICaComponent* comp = GetOwnerComponentIntf();
    return comp && comp->IsnonSummaryQty();
}

bool TCaShapePoint::HitSymbol(double X, double Y, double AMagnification) const
{
    // Without an owner the half side would be 0, and a click exactly on a point would still pass
    // the <= tests below; this return makes it a miss.
    if (!GetOwnerComponentIntf())
        return false;
    const double h = GetSideLength(AMagnification);
    // The target is an upright square with its edges included; the rotation of a point plays no
    // part, unlike in SymbolFrames.
    for (const TGPointF& p : DrawingOutline())
        if (std::fabs(X - p.x) <= h && std::fabs(Y - p.y) <= h)
            return true;
    return false;
}

bool TCaShapePoint::GetExtent(double AMagnification, TCaShapeExtent& AExtent)
{
    // The half size is handed over in buffer pixels, not in the drawing units that GetSideLength
    // returns.
    return OutlineExtent(AExtent, GetSymbolHalfSize(AMagnification));
}

TCaPointHitState TCaShapePoint::PointHitTest(double APointX, double APointY, double AMagnification)
{
    // Nodes are tried before the symbol because a click on a point also lies in its symbol square;
    // in the other order it would be answered with phShape.
    TCaPointList* list = GetPointList();
    if (GetSelected() && !GetLocked() && list
        && list->PickPointTest(float(APointX), float(APointY), float(AMagnification)))
        return phPoint;
    return HitSymbol(APointX, APointY, AMagnification) ? phShape : phNone;
}

bool TCaShapePoint::PtInRegion(double APointX, double APointY, double AMagnification)
{
    return HitSymbol(APointX, APointY, AMagnification);
}

TCaPointHitState TCaShapePoint::PointHit(double APointX, double APointY, double AMagnification)
{
    FPointHitState = phNone;
    GetLastHitCoord()->SetX(APointX);
    GetLastHitCoord()->SetY(APointY);
    TCaPointList* list = GetPointList();
    // PickPoint changes the node selection, so the tests before it matter: an unselected or locked
    // shape must not get that far.
    if (GetSelected() && !GetLocked() && list && list->PickPoint(float(APointX), float(APointY), float(AMagnification)))
        FPointHitState = phPoint;
    else if (HitSymbol(APointX, APointY, AMagnification))
        FPointHitState = phShape;
    return FPointHitState;
}

QString TCaShapePoint::GetShapeLocation() const
{
    ICaBluePrint* bp = GetBluePrint();
    const TCaPointList* list = GetPointList();
    if (bp && list && list->Count() > 0) {
        // The first point stands for the whole shape, and an empty name is treated like no
        // location at all.
        const QString location = bp->GetPointLocation(list->GetPoint(0), 1.0);
        if (!location.isEmpty())
            return location;
    }
    return QStringLiteral("-");
}

bool TCaShapePoint::GetCompRegionShapeList(QStringList& AStrList)
{
    // On this early false AStrList is left as it came in.
    ICaBluePrint* bp = GetBluePrint();
    if (!bp || GetPointCount() == 0)
        return false;
    return bp->GetCompRegionShapeList(GetPointList(), AStrList);
}

void TCaShapePoint::UpdateInBufferRect(const TRect& ViewPortRect, double OriOffsetX, double OriOffsetY,
                                       double CurOffsetX, double CurOffsetY, double Magnification, double HScale,
                                       double VScale)
{
    // A shape still being drawn counts as inside wherever its points are, so it stays visible
    // while the user works on it.
    bool inside = GetShapeState() == csDrawing;
    const TCaPointList* list = GetPointList();
    const int n = list ? list->Count() : 0;
    for (int i = 0; i < n && !inside; ++i) {
        const TCaPoint* p = list->GetPoint(i);
        const double x = DrawingToBufferX(p->GetX(), OriOffsetX, CurOffsetX, Magnification, HScale);
        const double y = DrawingToBufferY(p->GetY(), OriOffsetY, CurOffsetY, Magnification, VScale);
        // One point inside is enough for the whole shape. The bare position is compared, edges
        // included, without the size of the symbol.
        inside = ViewPortRect.Left <= x && x <= ViewPortRect.Right && ViewPortRect.Top <= y && y <= ViewPortRect.Bottom;
    }
    if (GetInBufferRect() != inside)
        SetInBufferRect(inside);
}

void TCaShapePoint::DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                                 double CurOffsetX, double CurOffsetY, double Magnification, double HScale,
                                 double VScale, bool bDrawOverview)
{
    if (!GetVisible())
        return;
    // This has to come before the flag is read, or the decision would rest on the view of an
    // earlier call.
    UpdateInBufferRect(ViewPortRect, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale);
    if (!GetInBufferRect())
        return;
    // In an overview DrawComponentIcon declines at once, so the small octagons are used there even
    // for components with an icon.
    if (!DrawComponentIcon(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale,
                           bDrawOverview))
        DrawOctagons(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale,
                     bDrawOverview);
    if (bDrawOverview)
        return;
    DrawSpreadMark(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification);
    DrawVerticalSubItemMark(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale);
}

void TCaShapePoint::DrawOctagons(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                                 double CurOffsetY, double Magnification, double HScale, double VScale,
                                 bool bDrawOverview) const
{
    const TGraphicSetting& g = Graphics();
    // Magnification has no part in this size, so an octagon covers the same number of pixels at
    // any zoom. PointSize 6 gives d = 6 and e = 2, or 3 and 1 in an overview.
    const double d = bDrawOverview ? g.GetPointSize() / 2.0 : g.GetPointSize();
    const double e = d / 3;
    const TColor32 fill = SetAlpha(GetDigitizerColor32(), IsShadowShape() ? g.GetShadowShapeTransparency()
                                                                          : g.GetPointTransparency());
    // The multi-selection edge gives way to the shape's own selection marks, so a shape never
    // carries both.
    const bool multiFrame = !GetSelected() && !IsDrawing() && !bDrawOverview && GetMultiSelected();
    TCaGraphicDraw draw;
    for (const TGPointF& p : DrawingOutline()) {
        const double bx = DrawingToBufferX(p.x, OriOffsetX, CurOffsetX, Magnification, HScale);
        const double by = DrawingToBufferY(p.y, OriOffsetY, CurOffsetY, Magnification, VScale);
        // The corners run in order round the outline, which keeps the polygon from crossing
        // itself. With d = 6 and e = 2 around (100, 50) it starts (106, 52), (102, 56), (98, 56).
        const TArrayGPointF octagon{{bx + d, by + e}, {bx + e, by + d}, {bx - e, by + d}, {bx - d, by + e},
                                    {bx - d, by - e}, {bx - e, by - d}, {bx + e, by - d}, {bx + d, by - e}};
        draw.DrawArea(Buffer, octagon, 8, clBlack32, fill);
        if (multiFrame) {
            TArrayGPointF outer;
            TCaBufferDraw::OuterPolygon(octagon, 8, 1, outer);
            draw.DrawAreaEdge(Buffer, outer, 8, kFrameRed);
        }
    }
    // An overview suppresses the nodes and the solid frame only; the dashed frame depends on the
    // component, not on this flag.
    DrawSelectionMarks(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale,
                       GetSelected() && !bDrawOverview);
}

bool TCaShapePoint::DrawComponentIcon(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                                      double CurOffsetY, double Magnification, double HScale, double VScale,
                                      bool bDrawOverview) const
{
    ICaComponent* comp = bDrawOverview ? nullptr : GetOwnerComponentIntf();
    const TBitmap32* icon = comp ? comp->GetIconFile() : nullptr;
    if (!icon || icon->Empty())
        return false;
    const double g = GetIconZoom(Magnification);
    const TCaPointList* list = GetPointList();
    const int n = list ? list->Count() : 0;
    // The icons follow the point list itself, not DrawingOutline as the octagons do, because each
    // one needs the rotate angle of its point.
    for (int i = 0; i < n; ++i) {
        const TCaPoint* p = list->GetPoint(i);
        const double bx = DrawingToBufferX(float(p->GetX()), OriOffsetX, CurOffsetX, Magnification, HScale);
        const double by = DrawingToBufferY(float(p->GetY()), OriOffsetY, CurOffsetY, Magnification, VScale);
        DrawIconAt(Buffer, *icon, bx, by, g, p->GetRotateAngle());
    }
    DrawSelectionMarks(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale,
                       GetSelected());
    // True even when the list held no points: having an icon is what rules the octagons out.
    return true;
}

void TCaShapePoint::DrawIconAt(TBitmap32& Buffer, const TBitmap32& AIcon, double X, double Y, double AScale,
                               double AAngle)
{
    // Only this icon is left out: others may well lie in the buffer.
    if (!TCaBufferDraw::NeedDrawPoint(Buffer, X, Y, AIcon.Width() / 2.0 * AScale))
        return;
    // The turned copy is owned here and freed on return; at angle 0 the component's own bitmap is
    // used directly and no copy is made.
    std::unique_ptr<TBitmap32> turned = AAngle != 0 ? RotateBitmap32(AIcon, AAngle) : nullptr;
    const TBitmap32& b = turned ? *turned : AIcon;
    // Position and size come from the bitmap actually drawn, so a turned copy with other
    // dimensions stays centred. A 32 by 32 bitmap at scale 1.5 on (100, 80) starts at (76, 56) and
    // is 48 pixels wide.
    DrawStretched(Buffer, b,
                  QRect(TruncPixel(X - b.Width() / 2.0 * AScale), TruncPixel(Y - b.Height() / 2.0 * AScale),
                        TruncPixel(b.Width() * AScale), TruncPixel(b.Height() * AScale)));
}

QList<TRect> TCaShapePoint::SymbolFrames(double OriOffsetX, double OriOffsetY, double CurOffsetX,
                                         double CurOffsetY, double Magnification, double HScale,
                                         double VScale) const
{
    QList<TRect> frames;
    if (!GetOwnerComponentIntf())
        return frames;
    const double half = GetSymbolHalfSize(Magnification);
    const TCaPointList* list = GetPointList();
    const int n = list ? list->Count() : 0;
    for (int i = 0; i < n; ++i) {
        const TCaPoint* p = list->GetPoint(i);
        const int px = TruncPixel(DrawingToBufferX(p->GetX(), OriOffsetX, CurOffsetX, Magnification, HScale));
        const int py = TruncPixel(DrawingToBufferY(p->GetY(), OriOffsetY, CurOffsetY, Magnification, VScale));
        const double a = p->GetRotateAngle();
        // Half the side of the upright box around a turned square, with the angle in radians. A
        // half size of 12 turned by pi/4 grows to about 16.97, so around px = 100 the frame runs
        // from 83 to 117.
        const double e = a != 0 ? half * (std::fabs(std::cos(a)) + std::fabs(std::sin(a))) : half;
        frames.append(TRect{Nearest(px - e), Nearest(py - e), Nearest(px + e), Nearest(py + e)});
    }
    return frames;
}

void TCaShapePoint::DrawSelectionMarks(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                                       double CurOffsetY, double Magnification, double HScale, double VScale,
                                       bool bSelected) const
{
    const bool nonSummary = IsnonSummaryQty();
    // Leaving here spares the common case, neither selected nor excluded from the summaries, the
    // work of building frames.
    if (!bSelected && !nonSummary)
        return;
    const QList<TRect> frames =
        SymbolFrames(OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale);
    if (bSelected) {
        // Nodes don't depend on the frames, so they appear even when SymbolFrames returns an empty
        // list for want of an owner.
        DrawPointNodes(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale);
        for (const TRect& r : frames)
            Buffer.FrameRectTS(r, kFrameRed);
    }
    if (!nonSummary)
        return;
    TCaGraphicDraw draw;
    const auto side = [&](int X1, int Y1, int X2, int Y2) {
        draw.DrawDashLine(Buffer, X1, Y1, X2, Y2, 0x00FFFFFF, kFrameRed);
    };
    // Both kinds of frame use the same rectangles and the same red, so on a selected shape the
    // dashes fall on the solid frame.
    for (const TRect& r : frames) {
        side(r.Left, r.Top, r.Left, r.Bottom);
        side(r.Left, r.Top, r.Right, r.Top);
        side(r.Left, r.Bottom, r.Right, r.Bottom);
        side(r.Right, r.Top, r.Right, r.Bottom);
    }
}

void TCaShapePoint::DrawSpreadMark(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                                   double CurOffsetY, double Magnification) const
{
    ICaComponent* comp = GetOwnerComponentIntf();
    const TCaPointList* list = GetPointList();
    if (!comp || !list || list->Count() == 0 || !comp->CanShowSpreadComp() || !comp->GetHasSpreadComp())
        return;
    const TCaPoint* first = list->GetPoint(0);
    // Only the first point gets the mark, however many there are; it is passed for both point
    // arguments.
    DrawStarMark(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, first, first,
                 GetHintFontSize(), GetHintFontColor(), GetHintFontName());
}

void TCaShapePoint::DrawVerticalSubItemMark(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                                            double CurOffsetX, double CurOffsetY, double Magnification,
                                            double HScale, double VScale) const
{
    ICaComponent* comp = GetOwnerComponentIntf();
    if (!comp || !comp->HasVerticalSubItem())
        return;
    const TBitmap32* icon = comp->GetVerticalIconFile();
    if (!icon || icon->Empty())
        return;
    const double g = GetIconZoom(Magnification);
    const double W = icon->Width(), H = icon->Height();
    // The count belongs to the component, so the same number is repeated at every point.
    const QString count = QString::number(comp->VerticalSubItemCount());
    const TCaPointList* list = GetPointList();
    const int n = list ? list->Count() : 0;
    for (int i = 0; i < n; ++i) {
        const TCaPoint* p = list->GetPoint(i);
        const int px = TruncPixel(DrawingToBufferX(p->GetX(), OriOffsetX, CurOffsetX, Magnification, HScale));
        const int py = TruncPixel(DrawingToBufferY(p->GetY(), OriOffsetY, CurOffsetY, Magnification, VScale));
        // The small icon sits right of and below the point, at a distance that grows with the
        // zoom: px = 100 and g = 1.5 give 104.5, which rounds to the even 104.
        const int left = Nearest(px + 3 * g), top = Nearest(py + 3 * g);
        const double a = p->GetRotateAngle();
        const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
        // For a turned point the box takes the bounds of the turned icon, but the bitmap is
        // stretched into it unturned: 20 by 10 pixels at a quarter turn fill a box 10 wide and 20
        // high.
        const QRect box = a != 0 ? QRect(left, top, TruncPixel((W * c + H * s) * g), TruncPixel((H * c + W * s) * g))
                                 : QRect(left, top, TruncPixel(W * g), TruncPixel(H * g));
        DrawStretched(Buffer, *icon, box);
        // These settings stay on the buffer after the call, so later text must set its own font.
        // Bold is put on the QFont copy only.
        Buffer.Font.Size = Nearest(12 * g);
        Buffer.Font.Name = QStringLiteral("tahoma");
        Buffer.Font.Color = clRed;
        QFont bold = Buffer.Font.ToQFont();
        bold.setBold(true);
        // The 10-pixel shift is fixed, while the font size and the icon scale with g.
        Buffer.TextoutFont(left + 10, top, count, bold, 0);
    }
}

void RegisterPointGraphicClasses() { TCaShapeGraphicFactory::GetInstance().RegisterOwnClasses<TCaShapePoint>(); }
