// The previews of batch copy, paste and move that follow the cursor, and the magnifier lens.
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "Drawing/controller/unCaClipBoard.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include <QCheckBox>
#include <QPainter>
#include <cmath>

namespace {

// Fills the lens first, so it is what shows wherever the drawing does not reach.
constexpr TColor32 ViewBackground = 0xFF9E958B;

// The pick modes in which the lens shows no shapes.
bool PickModeHidesLensShapes(TPickupMetafile AMode)
{
    switch (AMode) {
    case pmPoint:
    case pmLine:
    case pmOnlyShowLayer:
    case pmHideLayer:
    case pmHideEntity:
    case pmCheckUnDrawPoint: return true;
    default: return false;
    }
}

// Gives null for a null item or one that is no shape, which the callers use to skip it.
TCaBaseShape* ShapeOf(TObject* AObject) { return dynamic_cast<TCaBaseShape*>(AObject); }

// The mask: an opaque black disc of 277 pixels, a rim of 13 pixels fading from alpha 250 to 129
// and a shadow of 12 pixels fading below 128 to nothing; the corners are clear.
std::unique_ptr<TBitmap32> MakeMagMask(int ASize)
{
    auto mask = std::make_unique<TBitmap32>(ASize, ASize);
    // Pixel indices run from 0 to ASize - 1, so the centre of 5 pixels is 2.0 and the disc comes
    // out symmetrical.
    const double c = (ASize - 1) / 2.0;
    const double disc = 277 / 2.0;
    const double rim = disc + 13;
    const double shadow = rim + 12;
    for (int j = 0; j < ASize; ++j)
        for (int i = 0; i < ASize; ++i) {
            const double r = std::hypot(i - c, j - c);
            TColor32 k = 0;
            // The radii are 138.5, 151.5 and 163.5. At r = 145 the rim is half way, 250 - 60.5 =
            // 189.5, rounded to 190; at r = 157.5 the shadow is half way, 63.5, rounded to 64. The
            // rim stays above 128 and the shadow below it, and ApplyMagGlassMask tells them apart
            // by that limit.
            if (r <= disc)
                k = 0xFF000000;
            else if (r <= rim)
                k = SetAlpha(0xFF404040, int(std::lround(250 - (r - disc) / 13 * 121)));
            else if (r <= shadow)
                k = SetAlpha(0xFF202020, int(std::lround(127 * (1 - (r - rim) / 12))));
            mask->SetPixel(i, j, k);
        }
    return mask;
}

} // namespace

// Built on first use and again only when the lens width changes, because the mask takes a distance
// and a rounding for each pixel. The reference is valid until the next rebuild.
const TBitmap32& TfrmImage::MagMask()
{
    if (!FMagMask || FMagMask->Width() != FMagGlassWidth)
        FMagMask = MakeMagMask(FMagGlassWidth);
    return *FMagMask;
}

// Dx and Dy are screen pixels, already multiplied by the scale; Rx and Ry stretch the shape
// itself. The shape is not changed, only drawn at another place.
void TfrmImage::DrawPreviewShape(TBitmap32& ABuffer, TObject* AShape, double Dx, double Dy, double Rx, double Ry)
{
    TCaBaseShape* shape = ShapeOf(AShape);
    if (!shape)
        return;
    TCaImageProxy& proxy = *FCaImageProxy;
    const TRect viewport{0, 0, ABuffer.Width(), ABuffer.Height()};
    // The shift is added to the scroll offset and the sum negated, as DrawToBuffer takes its
    // origin with the opposite sign: offset 100 and Dx 20 give -120.
    shape->DrawToBuffer(viewport, ABuffer, proxy.GetOriOffsetX(), proxy.GetOriOffsetY(),
                        -(proxy.GetOffsetHorz() + Dx), -(proxy.GetOffsetVert() + Dy), proxy.GetScale(), Rx, Ry, false);
}

// --- Previews ----------------------------------------------------------------------------------

void TfrmImage::PaintOperationPreview(TBitmap32& ABuffer)
{
    // Nothing is drawn unless an operation is under way. The cursor is read at paint time, so each
    // repaint puts the preview where the mouse is now.
    TCaImageMediator& mediator = CaImageMediator();
    if (mediator.GetOperationState() != opsDoing || !IsLoadedBitmap())
        return;
    const QPoint c = CursorPos();
    switch (mediator.GetOpFunc()) {
    case opPatchCopy: PaintPatchCopyPreview(ABuffer, c.x(), c.y(), GetScale()); break;
    case opCopy: PaintCopyPreview(ABuffer, c.x(), c.y()); break;
    case opMoveShape: PaintMoveShapePreview(ABuffer, c.x(), c.y(), GetScale()); break;
    default: break;
    }
}

// Each item is shifted by the way from the anchor to the cursor. With the cursor at 150, the
// anchor at 100 and a scale of 2, it is drawn 100 pixels further on.
void TfrmImage::PaintPatchCopyPreview(TBitmap32& ABuffer, int X, int Y, double AScale)
{
    TCaImageMediator& mediator = CaImageMediator();
    TObjectList& items = FCaClipBoard->CopyItemList();
    const double px = FCaImageProxy->MouseToBluePrintPointX(float(X));
    const double py = FCaImageProxy->MouseToBluePrintPointY(float(Y));
    // A snapped press counts from the snap point, an unsnapped one from the raw press position.
    const TGPointF anchor = FPatchCopyDownIsHasSnap ? FPatchCopyDownSnapPoint : TGPointF{FBitMapX, FBitMapY};
    for (int i = 0; i < items.Count(); ++i) {
        TCaBaseShape* shape = ShapeOf(items.Items(i));
        if (shape && mediator.CheckCanPaste(shape, FCaClipBoard.get(), false, px - FBitMapX, py - FBitMapY)) {
            // The remark flag is set on the component before its shape is drawn, and stays set
            // afterwards. It needs both a spread component and the checked box.
            if (auto* digit = dynamic_cast<TCaDigitizerShape*>(shape))
                if (TCaComponent* comp = mediator.GetCaComponent(digit))
                    comp->SetShowLingXingRemark(comp->GetHasSpreadComp() && chkShowLXRemark->isChecked());
            DrawPreviewShape(ABuffer, shape, (px - anchor.x) * AScale, (py - anchor.y) * AScale, 1, 1);
        }
        // Cleared after each item, drawn or not, so that no message is carried over to the next
        // item or left behind by a mere preview.
        FCaClipBoard->ClearClipBoardMsg();
    }
}

// Unlike the patch copy, this allows for items whose scale differs from that of the current page,
// so shift and size are worked out per shape.
void TfrmImage::PaintCopyPreview(TBitmap32& ABuffer, int X, int Y)
{
    TCaImageMediator& mediator = CaImageMediator();
    TCaBluePrint* page = mediator.GetCurBluePrint();
    if (!page)
        return;
    const double hs = page->GetHorizontalScale();
    const double vs = page->GetVerticalScale();
    const double s = GetScale();
    const double px = FCaImageProxy->MouseToBluePrintPointX(float(X));
    const double py = FCaImageProxy->MouseToBluePrintPointY(float(Y));
    TObjectList& items = FCaClipBoard->CopyItemList();
    for (int i = 0; i < items.Count(); ++i) {
        TCaBaseShape* shape = ShapeOf(items.Items(i));
        if (!shape) {
            FCaClipBoard->ClearClipBoardMsg();
            continue;
        }
        // A shape scale of 200 on a page of 100 gives a ratio of 2. A page scale of 0 would divide
        // by zero, so the ratio is then 1.
        const double rx = hs != 0 ? shape->GetHorizontalScale() / hs : 1;
        const double ry = vs != 0 ? shape->GetVerticalScale() / vs : 1;
        // When the shape is stretched, its pick point moves with it: x = 50 at a ratio of 2
        // becomes 100. Without this the shape would drift away from the cursor.
        const TGPointF anchor = shape->GetIsNeedScale() ? TGPointF{rx * FCopyDownSnapPoint.x, ry * FCopyDownSnapPoint.y}
                                                        : FCopyDownSnapPoint;
        const double dx = (px - anchor.x) * s;
        const double dy = (py - anchor.y) * s;
        // The check takes drawing units, so the pixel shift is divided by the scale again.
        if (mediator.CheckCanPaste(shape, FCaClipBoard.get(), false, dx / s, dy / s)) {
            if (auto* digit = dynamic_cast<TCaDigitizerShape*>(shape))
                if (TCaComponent* comp = mediator.GetCaComponent(digit))
                    comp->SetShowLingXingRemark(comp->GetHasSpreadComp() && chkShowLXRemark->isChecked());
            DrawPreviewShape(ABuffer, shape, dx, dy, rx, ry);
        }
        FCaClipBoard->ClearClipBoardMsg();
    }
}

// Draws the selected shapes at their shift from the point where the move began. There is no paste
// check here, and the page's own shapes keep their positions.
void TfrmImage::PaintMoveShapePreview(TBitmap32& ABuffer, int X, int Y, double AScale)
{
    TCaImageMediator& mediator = CaImageMediator();
    TCaBluePrint* page = mediator.GetCurBluePrint();
    if (!page)
        return;
    const double px = FCaImageProxy->MouseToBluePrintPointX(float(X));
    const double py = FCaImageProxy->MouseToBluePrintPointY(float(Y));
    const size_t n = page->CurSelectedShapeList().size();
    const TCaShapeRefList& all = page->CurAllSelectedShapeList();
    // Takes no more entries than the plain selection has; the second condition keeps the index
    // inside the other list if that one is shorter.
    for (size_t i = 0; i < n && i < all.size(); ++i) {
        TCaBaseShape* shape = all[i];
        if (auto* digit = dynamic_cast<TCaDigitizerShape*>(shape))
            if (TCaComponent* comp = mediator.GetCaComponent(digit))
                comp->SetShowLingXingRemark(comp->GetHasSpreadComp() && chkShowLXRemark->isChecked());
        DrawPreviewShape(ABuffer, shape, (px - FMoveDownSnapPoint.x) * AScale, (py - FMoveDownSnapPoint.y) * AScale,
                         1, 1);
    }
}

// --- Lens --------------------------------------------------------------------------------------

void TfrmImage::PaintMagGlass(TBitmap32& ABuffer)
{
    // The order of the layers matters: background, drawing, shapes, copy preview, and the mask
    // last, because it sets the transparency of all that was painted before.
    if (!FHasMagGlass || !IsLoadedBitmap())
        return;
    TCaImageProxy& proxy = *FCaImageProxy;
    const double s = proxy.GetScale();
    // The zoom comes on top of the view's scale: a zoom of 4 at scale 0.5 draws the lens at 2.
    const double m = FMagGlassZoom * s;
    const QPoint c = CursorPos();
    const int hw = FMagGlassWidth / 2;
    const int hh = FMagGlassHeight / 2;
    TBitmap32 lens(FMagGlassWidth, FMagGlassHeight);
    lens.Clear(ViewBackground);
    // Puts the drawing point under the cursor in the middle of the lens. For a point at 300, m = 2
    // and hw = 100 the origin is 500, and 600 - 500 = 100 is the centre.
    const double ox = proxy.MouseToBluePrintPointX(float(c.x())) * m - hw;
    const double oy = proxy.MouseToBluePrintPointY(float(c.y())) * m - hh;
    proxy.DrawToMagGlass(lens.Image(), m, ox, oy);
    PaintMagGlassShapes(lens, m, c.x(), c.y(), hw, hh);
    PaintMagGlassCopyPreview(lens, m, c.x(), c.y(), hw, hh);
    ApplyMagGlassMask(lens);
    QPainter& p = ABuffer.Painter();
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Source and target have the same size, so nothing is rescaled. An odd width loses its last
    // pixel: 305 gives hw = 152 and 304 pixels drawn.
    p.drawImage(QRect(c.x() - hw, c.y() - hh, 2 * hw, 2 * hh), lens.Image(), QRect(0, 0, 2 * hw, 2 * hh));
    p.restore();
}

// Draws the page's shapes over the enlarged drawing, with the same centre and scale, unless a pick
// mode hides them.
void TfrmImage::PaintMagGlassShapes(TBitmap32& ALens, double M, int Cx, int Cy, int Hw, int Hh)
{
    TCaImageMediator& mediator = CaImageMediator();
    TCaBluePrint* page = mediator.GetCurBluePrint();
    if (!page || PickModeHidesLensShapes(mediator.GetPickupMetafileState()))
        return;
    TCaImageProxy& proxy = *FCaImageProxy;
    const double s = proxy.GetScale();
    const TRect viewport{0, 0, ALens.Width(), ALens.Height()};
    // An exception ends only this layer; the caller still paints the preview and the mask.
    try {
        // The cursor goes from screen pixels to drawing units and on to lens pixels. With Cx =
        // 220, offset 20, s = 0.5, M = 2 and Hw = 100 this is 200 / 0.5 * 2 - 100 = 700.
        page->DrawToBuffer(viewport, ALens, proxy.GetOriOffsetX(), proxy.GetOriOffsetY(),
                           (Cx - proxy.GetOffsetHorz()) / s * M - Hw, (Cy - proxy.GetOffsetVert()) / s * M - Hh, M, 1,
                           1, false);
    } catch (...) {
    }
}

// Shows the two copy operations inside the lens; a move has no preview here.
void TfrmImage::PaintMagGlassCopyPreview(TBitmap32& ALens, double M, int Cx, int Cy, int Hw, int Hh)
{
    TCaImageMediator& mediator = CaImageMediator();
    TCaBluePrint* page = mediator.GetCurBluePrint();
    const TOpFunc op = mediator.GetOpFunc();
    if (!page || mediator.GetOperationState() != opsDoing || (op != opPatchCopy && op != opCopy))
        return;
    TCaImageProxy& proxy = *FCaImageProxy;
    const double s = proxy.GetScale();
    const double px = proxy.MouseToBluePrintPointX(float(Cx));
    const double py = proxy.MouseToBluePrintPointY(float(Cy));
    TObjectList& items = FCaClipBoard->CopyItemList();
    TCaShapeRefList shapes;
    for (int i = 0; i < items.Count(); ++i)
        if (TCaBaseShape* shape = ShapeOf(items.Items(i)))
            shapes.push_back(shape);
    // The copy is anchored at the common centre of the items, so it has to be known before the
    // first of them is drawn.
    const TFloatPoint centre = TCaBluePrint::GetObjectsCenter(shapes);
    const double hs = page->GetHorizontalScale();
    const double vs = page->GetVerticalScale();
    const TRect viewport{0, 0, ALens.Width(), ALens.Height()};
    for (TCaBaseShape* shape : shapes) {
        double dx = 0, dy = 0, rx = 1, ry = 1;
        bool draw = true;
        if (op == opCopy) {
            rx = hs != 0 ? shape->GetHorizontalScale() / hs : 1;
            ry = vs != 0 ? shape->GetVerticalScale() / vs : 1;
            const TGPointF anchor = shape->GetIsNeedScale() ? TGPointF{rx * centre.X, ry * centre.Y}
                                                            : TGPointF{centre.X, centre.Y};
            dx = (px - anchor.x) * s;
            dy = (py - anchor.y) * s;
        } else {
            dx = (px - FBitMapX) * s;
            dy = (py - FBitMapY) * s;
            // Only the patch copy asks whether the item can be pasted; a plain copy is drawn in
            // the lens in any case.
            draw = mediator.CheckCanPaste(shape, FCaClipBoard.get(), false, px - FBitMapX, py - FBitMapY);
        }
        // dx and dy are pixels of the view and must be brought to the lens scale: 30 pixels at s =
        // 0.5 and M = 2 are 120 in the lens.
        if (draw)
            shape->DrawToBuffer(viewport, ALens, proxy.GetOriOffsetX(), proxy.GetOriOffsetY(),
                                (Cx - proxy.GetOffsetHorz()) / s * M - Hw - dx / s * M,
                                (Cy - proxy.GetOffsetVert()) / s * M - Hh - dy / s * M, M, rx, ry, false);
        FCaClipBoard->ClearClipBoardMsg();
    }
}

// Turns the square lens round by giving each pixel the transparency of the mask at the same place.
void TfrmImage::ApplyMagGlassMask(TBitmap32& ALens)
{
    const TBitmap32& mask = MagMask();
    TGraphicSetting* setting = TCaDrawSetting::GetInstance().GetGraphicsSetting();
    // On a dark CAD background a dark shadow would hardly be seen, so the outer fade is white
    // there.
    const bool halo = IsCAD() && setting && !setting->GetWhiteBackground();
    // The smaller size of the two keeps both pixel accesses inside their bitmaps.
    const int w = std::min(mask.Width(), ALens.Width());
    const int h = std::min(mask.Height(), ALens.Height());
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const TColor32 k = mask.Pixel(i, j);
            const TColor32 q = ALens.Pixel(i, j);
            // Inside the disc the lens pixel becomes opaque, and in the rim it keeps its colour
            // with the alpha of the mask. Further out the lens content is dropped: a mask alpha of
            // 64 gives either white or the mask's own colour at 64, and the corners stay clear
            // with alpha 0.
            if (k == 0xFF000000)
                ALens.SetPixel(i, j, SetAlpha(q, 255));
            else if (AlphaComponent(k) >= 128)
                ALens.SetPixel(i, j, SetAlpha(q, AlphaComponent(k)));
            else if (halo)
                ALens.SetPixel(i, j, SetAlpha(0xFFFFFFFF, AlphaComponent(k)));
            else
                ALens.SetPixel(i, j, k);
        }
}
