// The pick overlays the view paints into its buffer: red frames around picked entities and
// blue dashes along picked lines and previewed runs.
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unCaBufferDraw.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr TColor32 FrameColor = 0xFFFF0000u;
constexpr TColor32 DashColor = 0xFF0000FFu;
constexpr TColor32 DashBackColor = 0xFFFFFFFFu;

bool InModes(int AMode, std::initializer_list<TPickupMetafile> AModes)
{
    return std::find(AModes.begin(), AModes.end(), TPickupMetafile(AMode)) != AModes.end();
}

} // namespace

// Painting also tidies up: DrawRectsHandle, DrawLayerRectsHandle and DrawLineRectsHandle empty
// their lists when the pick mode is not one of theirs, so leaving a mode drops its picks at the
// next paint. Without a base image nothing is drawn or dropped.
void TCaImageCADOper::DrawToBuffer(TBitmap32& Buffer)
{
    const TCaImageProxy* proxy = CaImageProxy();
    if (!proxy || !proxy->GetCaBaseImage())
        return;
    DrawRectsHandle(Buffer);
    DrawLayerRectsHandle(Buffer);
    DrawLineRectsHandle(Buffer);
    DrawDuctSidesHandle(Buffer);
    DrawLinePickWithSplashHeadHandle(Buffer);
}

// Null entities are ignored, so callers may pass the result of a cast unchecked.
void TCaImageCADOper::DrawEntityRect(TBitmap32& Buffer, const TsgDXFEntity* AEntity)
{
    const TCaImageProxy* proxy = CaImageProxy();
    if (!AEntity || !proxy)
        return;
    const TFRect& b = AEntity->FBoxRect();
    const QPointF p1 = CADToCanvasCoords(b.Left, b.Top);
    const QPointF p2 = CADToCanvasCoords(b.Right, b.Bottom);
    // The scale applies to the point and the origin offset, not to the plain offset. With scale 2,
    // X 10, offset 5 and origin 1 the sum is 20 + 5 + 2 + 0.5 = 27.5, which rounds to 28; with
    // offset 4 it is 26.5, which rounds to 26.
    const double s = proxy->GetScale();
    // Rounded as the nearest integer with halves to the even neighbour (the default mode).
    const auto px = [&](double X) { return int(std::nearbyint(X * s + proxy->GetOffsetHorz() + proxy->GetOriOffsetX() * s + 0.5)); };
    const auto py = [&](double Y) { return int(std::nearbyint(Y * s + proxy->GetOffsetVert() + proxy->GetOriOffsetY() * s + 0.5)); };
    const int x1 = px(p1.x()), x2 = px(p2.x()), y1 = py(p1.y()), y2 = py(p2.y());
    // The corners are sorted because the mapping may swap them. The added 1 keeps a box that
    // shrinks to a single pixel, say 28 to 28, from having no width.
    Buffer.FrameRectTS({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1}, FrameColor);
}

// Takes CAD coordinates and converts them twice, to the canvas and then to the buffer.
void TCaImageCADOper::DrawLineRect(TBitmap32& Buffer, const TFPoint& APoint1, const TFPoint& APoint2)
{
    const QPointF p1 = CADToCanvasCoords(APoint1.X, APoint1.Y);
    const QPointF p2 = CADToCanvasCoords(APoint2.X, APoint2.Y);
    TCaBufferDraw draw;
    draw.DrawDashLine(Buffer, CanvasToBufferX(p1.x()), CanvasToBufferY(p1.y()), CanvasToBufferX(p2.x()),
                      CanvasToBufferY(p2.y()), DashColor, DashBackColor);
}

void TCaImageCADOper::MarkEntity(TBitmap32& Buffer, const TsgDXFEntity* AEntity)
{
    if (const auto* line = dynamic_cast<const TsgDXFLine*>(AEntity)) {
        DrawLineRect(Buffer, line->Point, line->Point1);
    } else if (const auto* poly = dynamic_cast<const TsgDXFPolyline*>(AEntity)) {
        // Starting at 1 gives 4 points 3 dashes, and an empty or one-point polyline none.
        for (int i = 1; i < poly->PolyPointCount(); ++i)
            DrawLineRect(Buffer, poly->GetPolyPoint(i - 1), poly->GetPolyPoint(i));
    } else {
        DrawEntityRect(Buffer, AEntity);
    }
}

void TCaImageCADOper::DrawRectsHandle(TBitmap32& Buffer)
{
    const int mode = PickMode();
    // The selection is kept but not drawn: MultiplePick enters these modes before
    // CollectLikeEntities has read it.
    if (InModes(mode, {pmDoing, pmLastArea}))
        return;
    if (InModes(mode, {pmMultiPoint, pmPickInsert})) {
        for (TObject* e : FSelectedEntities)
            DrawEntityRect(Buffer, dynamic_cast<const TsgDXFEntity*>(e));
        return;
    }
    // Any other mode forgets the selection.
    FSelectedEntities.clear();
}

void TCaImageCADOper::DrawLayerRectsHandle(TBitmap32& Buffer)
{
    if (!InModes(PickMode(), {pmOnlyShowLayer, pmHideLayer, pmHideEntity})) {
        FLayerEntityList.clear();
        return;
    }
    for (const TsgDXFEntity* e : FLayerEntityList)
        MarkEntity(Buffer, e);
}

void TCaImageCADOper::DrawLineRectsHandle(TBitmap32& Buffer)
{
    const int mode = PickMode();
    if (InModes(mode, {pmLinePick, pmLinePickWithMarker, pmLinePickWithSplashHead, pmLinePickWithColor, pmRuler,
                       pmColorRuler})) {
        for (TObject* e : FLineEntities)
            MarkEntity(Buffer, dynamic_cast<const TsgDXFEntity*>(e));
        // The heads are framed in this mode only, yet they stay listed in the other line modes.
        if (mode == pmLinePickWithSplashHead)
            for (TObject* e : FSplashHeadList)
                DrawEntityRect(Buffer, dynamic_cast<const TsgDXFEntity*>(e));
        return;
    }
    if (InModes(mode, {pmLinePickWithColorPreview, pmAfterLinePickWithMarker})) {
        for (const auto& run : FList) {
            // A single point makes no segment.
            if (!run->FIsNeedShow || run->Count() < 2)
                continue;
            for (int i = 1; i < run->Count(); ++i) {
                const TGPointF& a = run->FPoints[size_t(i - 1)];
                const TGPointF& b = run->FPoints[size_t(i)];
                // Z is left at 0, as DrawLineRect reads only X and Y.
                DrawLineRect(Buffer, TFPoint{a.x, a.y, 0}, TFPoint{b.x, b.y, 0});
            }
        }
        return;
    }
    // Reached only outside the line and preview modes, so a preview keeps the picked lines.
    FLineEntities.clear();
    FSplashHeadList.clear();
}
