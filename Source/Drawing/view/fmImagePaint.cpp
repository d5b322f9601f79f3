// The drawing view's painting: the background, the page layer (page image and page shapes,
// kept in a buffer of its own and drawn again only when the view or the model changed), and
// everything drawn over it on every repaint: prompts, rubber bands, the cross-hair, the move
// icon and the current command's marks.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "BusiModel/foundation/unChangeCounter.h"
#include "BusiModel/geometry/unBitmapText.h"
#include "BusiModel/geometry/unCaBufferDraw.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaGeometryGeneration.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "CommForm/unCaRowGlyphs.h"
#include "Drawing/controller/unCaClipBoard.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/fmOverview.h"
#include "Drawing/view/unCaGlobalFonts.h"
#include "Drawing/view/unCaGoogleViewCAD.h"
#include "Drawing/view/unImgView32.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScopeGuard>
#include <cmath>
#include <cstring>

namespace {

// Paints in two stages: stage 1 fills the background, stage 2 copies the kept page layer into the
// buffer and draws the overlays in a fixed order, later ones on top. DrawPageLayer compares a key
// of the present view and model state with the one stored at the last draw, then reuses the layer,
// shifts it for a pan, or draws it whole. A shape still being drawn is normally left out of the
// layer and painted over it. The overlays take their state from the mediator, the CAD operator and
// the cursor at each repaint, so they need no change to the layer.
constexpr TColor32 ViewBackground = 0xFF9E958B;
constexpr TColor clInfoBk = TColor(0xFF000018);
constexpr TColor32 RubberBandFill = 0x807F7F7F;
constexpr TColor32 PickFrame = 0xFFFF0000;
constexpr int GuideAlpha = 200;

// An alpha of 180 out of 255 lets the drawing show faintly through the prompt boxes.
TColor32 HintFill() { return SetAlpha(Color32(clInfoBk), 180); }

// The pick modes in which the view hides the page's shapes.
bool PickModeHidesShapes(TPickupMetafile AMode)
{
    switch (AMode) {
    case pmPoint:
    case pmLine:
    case pmMultiPoint:
    case pmCheckUnDrawPoint:
    case pmOnlyShowLayer:
    case pmHideLayer:
    case pmHideEntity: return true;
    default: return false;
    }
}

// The font stays set on the buffer, so it has to be chosen before the text is measured; the
// drawing that follows then uses the same font as the measurement.
void SetHintFont(TBitmap32& ABuffer, const QString& AName)
{
    ABuffer.Font.Size = 12;
    ABuffer.Font.Name = AName;
}

// A drag may run up or to the left: (50, 40) to (10, 20) gives left 10, top 20, right 50, bottom
// 40.
TRect NormalRect(int X1, int Y1, int X2, int Y2)
{
    return TRect{std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
}

void PaintRubberRect(TBitmap32& ABuffer, const TRect& ARect)
{
    // The half-transparent fill goes first so that the frame keeps its full black.
    ABuffer.FillRectTS(ARect, RubberBandFill);
    ABuffer.FrameRectTS(ARect, clBlack32);
}

// A move cross of four arrows on a clear 16 x 16 icon.
QImage MakeMoveIcon()
{
    QImage icon(16, 16, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(8, 1, 8, 15);
    p.drawLine(1, 8, 15, 8);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({QPoint(8, 0), QPoint(5, 3), QPoint(11, 3)}));
    p.drawPolygon(QPolygon({QPoint(8, 16), QPoint(5, 13), QPoint(11, 13)}));
    p.drawPolygon(QPolygon({QPoint(0, 8), QPoint(3, 5), QPoint(3, 11)}));
    p.drawPolygon(QPolygon({QPoint(16, 8), QPoint(13, 5), QPoint(13, 11)}));
    return icon;
}

const QImage& MoveIcon()
{
    // Built at the first call and kept, so repaints reuse the same image.
    static const QImage icon = MakeMoveIcon();
    return icon;
}

// The type icons: what each digitizer type draws, black on the tooltip colour.
QImage MakeTypeIcon(TDigitizerType AType)
{
    QImage icon(16, 16, QImage::Format_ARGB32_Premultiplied);
    icon.fill(ToQColor(Color32(clInfoBk)));
    QPainter p(&icon);
    DrawDigitizerTypeGlyph(p, int(AType));
    return icon;
}

// The pen mode "not": each pixel of the line, its last excluded, turns to its inverse
// colour; premultiplied, a channel c of alpha a becomes a - c.
TPixel32 InvertPixel(TPixel32 P)
{
    // Pixel 0x80402000 has a = 128, so red 64 stays 64, green 32 becomes 96 and blue 0 becomes
    // 128, giving 0x80406080. Premultiplied channels do not exceed alpha, so the subtraction
    // cannot wrap, and inverting twice restores the pixel.
    const quint32 a = P >> 24;
    const quint32 r = a - ((P >> 16) & 0xFF), g = a - ((P >> 8) & 0xFF), b = a - (P & 0xFF);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// X2 is excluded. The range is cut to the clip rectangle, because the row is written directly and
// nothing else would stop a write outside it. A range with X2 at or before X1 draws nothing.
void InvertHLine(TBitmap32& ABuffer, int Y, int X1, int X2)
{
    const TRect& clip = ABuffer.ClipRect();
    if (Y < clip.Top || Y >= clip.Bottom)
        return;
    TPixel32* row = ABuffer.PixelRow(Y);
    for (int x = std::max(X1, clip.Left); x < std::min(X2, clip.Right); ++x)
        row[x] = InvertPixel(row[x]);
}

void InvertVLine(TBitmap32& ABuffer, int X, int Y1, int Y2)
{
    const TRect& clip = ABuffer.ClipRect();
    // The column is tested once, the rows are limited by the loop bounds; Y2 is excluded.
    if (X < clip.Left || X >= clip.Right)
        return;
    for (int y = std::max(Y1, clip.Top); y < std::min(Y2, clip.Bottom); ++y) {
        TPixel32* row = ABuffer.PixelRow(y);
        row[X] = InvertPixel(row[X]);
    }
}

} // namespace

// Falls back to 3000 when the file cannot be read, the table or the property is missing, or the
// value is not a whole number. The file is read at each call and nothing is kept, so a caller
// should ask only when it needs the limit.
int TfrmImage::ComponentCountLimit()
{
    TCaStbFile file;
    if (file.ReadFromXMLFile(SysDataPath() + CaConsts::SysStbFileName) != 0)
        return 3000;
    const TCaStbRecordSet* table = file.TableByName(CaConsts::SysDefCode);
    QVariant value;
    if (!table || table->GetProp(QStringLiteral("ComponentCount"), value) != 0)
        return 3000;
    bool ok = false;
    const int limit = value.toString().trimmed().toInt(&ok);
    return ok ? limit : 3000;
}

// A null set or a type without an icon gives a null image, which PaintDrawingHint tests for before
// drawing.
QImage TfrmImage::GetDigitizerTypeIcon(const TCaComponentSet* ASet)
{
    if (!ASet)
        return QImage();
    // Drawn once at the first call with a set. The order of this array must match the indexes in
    // the switch below.
    static const QImage icons[] = {MakeTypeIcon(tdtPoint), MakeTypeIcon(tdtLines), MakeTypeIcon(tdtSegment),
                                   MakeTypeIcon(tdtArea), MakeTypeIcon(tdtNote)};
    switch (ASet->GetDigitizerType()) {
    case tdtPoint: return icons[0];
    case tdtLines: return icons[1];
    case tdtSegment: return icons[2];
    case tdtArea: return icons[3];
    case tdtNote: return icons[4];
    default: return QImage();
    }
}

// Tidies the number in place: "12.00" becomes "12", while "12.50" stays as it is. False means
// there is no value worth showing, and the caller then draws the box without a value row.
bool TfrmImage::DrawingHintValue(QString& AValue)
{
    // Tested before the ending is cut, since "0.00" would otherwise turn into "0" and be shown.
    if (AValue == QStringLiteral("0.00"))
        return false;
    if (AValue.endsWith(QStringLiteral(".00")))
        AValue.chop(3);
    return true;
}

// In the coordinates of the Image widget. The overlays take their position from here, so an
// override moves them all together.
QPoint TfrmImage::CursorPos() const
{
    return FHasCursorOverride ? FCursorOverride : Image->mapFromGlobal(QCursor::pos());
}

// The point is copied, so the caller's may go away afterwards; null returns to the real mouse
// position.
void TfrmImage::SetCursorOverride(const QPoint* APos)
{
    FHasCursorOverride = APos != nullptr;
    if (APos)
        FCursorOverride = *APos;
}

// No counter of the page layer is raised here, so if the view and the model stand still the next
// paint reuses the layer and only the overlays are drawn anew.
void TfrmImage::RefreshOverlay() { Image->Changed(); }

void TfrmImage::RepaintOverview(bool AImmediate)
{
    if (FOverviewForm)
        FOverviewForm->RepaintImage(AImmediate);
}

// --- Stages ------------------------------------------------------------------------------------

void TfrmImage::ImagePaintStage(TBitmap32& ABuffer, int AStage)
{
    if (AStage == 1) {
        ABuffer.Clear(ViewBackground);
        return;
    }
    // With FInPainting set, stage 2 draws nothing at all, not even the kept layer.
    if (AStage != 2 || FInPainting)
        return;
    // Has to come first: it copies the whole layer over the buffer, so anything painted earlier
    // would be lost.
    DrawPageLayer(ABuffer);
    PaintSnapPoint(ABuffer);
    TCaImageMediator& mediator = CaImageMediator();
    PaintDisposeAreaShape(ABuffer);
    if (IsLoadedBitmap() && mediator.HasManualDisposeHint())
        PaintHintBox(ABuffer, mediator.GetManualDisposeHint());
    PaintOperationPreview(ABuffer);
    PaintMagGlass(ABuffer);
    PaintRubberBand(ABuffer);
    PaintPickRegion(ABuffer);
    PaintLookupRegion(ABuffer);
    PaintDrawingHint(ABuffer);
    // The cross-hair inverts the pixels already in the buffer, so it comes after the layer and the
    // rubber bands; the prompt boxes painted next cover it.
    if (FNeedDrawCross) {
        PaintCrossLine(ABuffer);
        PaintMoveIcon(ABuffer);
    }
    PaintHintBoxes(ABuffer);
    // The recognition's pick overlays lie over the prompts of the page, under those of the line picks.
    if (IsLoadedBitmap())
        FCaImageCADOper->DrawToBuffer(ABuffer);
    PaintLinePickHints(ABuffer);
    PaintCorePipe(ABuffer);
    if (IsLoadedBitmap() && FCaImageCADOper->HasMeasureDistanceHint())
        PaintHintBox(ABuffer, FCaImageCADOper->GetMeasureDistanceHint(QString()));
    PaintCurrentCommand(ABuffer);
    if (IsLoadedBitmap() && mediator.HasRotateByPointHint())
        PaintHintBox(ABuffer, mediator.GetRotateByPointHint());
}

// --- Page layer --------------------------------------------------------------------------------

TfrmImage::TPageLayerKey TfrmImage::CurrentLayerKey(const TBitmap32& ABuffer) const
{
    // Collects what the look of the layer depends on. Anything new that changes the drawn page
    // without moving one of these values needs a field here or a raised FRefreshCount, or the old
    // layer stays on screen.
    TPageLayerKey key;
    TCaImageProxy& proxy = *FCaImageProxy;
    TCaBluePrint* page = CaImageMediator().GetCurBluePrint();
    key.Page = IsLoadedBitmap() && page ? page->GetID() : QString();
    key.Width = ABuffer.Width();
    key.Height = ABuffer.Height();
    key.Scale = proxy.GetScale();
    key.OffsetHorz = proxy.GetOffsetHorz();
    key.OffsetVert = proxy.GetOffsetVert();
    // The fraction is cut off just as DrawPageLayerPart does when it places the image, so the
    // difference between two keys is a whole number of pixels: offsets 10.7 and 13.2 give 10 and
    // 13, a move of 3.
    key.ImageX = std::trunc(proxy.GetOffsetX());
    key.ImageY = std::trunc(proxy.GetOffsetY());
    key.Geometry = GeometryGeneration();
    key.Selection = SelectionGeneration();
    key.Refresh = FRefreshCount;
    // Only whether the shapes are hidden is kept, so going from one hiding mode to another does
    // not force a redraw.
    key.PickMode = PickModeHidesShapes(CaImageMediator().GetPickupMetafileState()) ? 1 : 0;
    key.GoogleStatus = FGoogleViewCad ? int(FGoogleViewCad->Status()) : 0;
    key.CAD = proxy.IsCAD();
    // Changes when drawing a shape begins or ends, which makes the layer be drawn again, once
    // without the shape and once with it.
    key.Drawing = LayerDrawnShape() != nullptr;
    return key;
}

// All three conditions are needed: the mediator is in drawing, there is a current shape, and that
// shape itself says it is being drawn.
TCaBaseShape* TfrmImage::LayerDrawnShape() const
{
    const TCaImageMediator& mediator = CaImageMediator();
    TCaBaseShape* current = mediator.GetCurBaseShape();
    return mediator.GetInDrawing() && current && current->IsDrawing() ? current : nullptr;
}

void TfrmImage::DrawPageLayer(TBitmap32& ABuffer)
{
    if (!IsLoadedBitmap()) {
        // With no page loaded the layer is dropped, so the next page cannot match the key of the
        // one before.
        FPageLayerValid = false;
        return;
    }
    const TPageLayerKey key = CurrentLayerKey(ABuffer);
    const TPageLayerKey& old = FPageLayerKey;
    // Compares everything except the offsets, which the two tests below deal with. The last term
    // refuses reuse while a shape is being drawn into the layer itself, since its movement would
    // not show in the key.
    const bool sameLook = FPageLayerValid && FPageLayer.Width() == key.Width && FPageLayer.Height() == key.Height &&
                          key.Page == old.Page && key.Scale == old.Scale && key.Geometry == old.Geometry &&
                          key.Selection == old.Selection && key.Refresh == old.Refresh &&
                          key.PickMode == old.PickMode && key.GoogleStatus == old.GoogleStatus && key.CAD == old.CAD &&
                          key.Drawing == old.Drawing && !(FLayerHoldsDrawnShape && key.Drawing);
    // The image offset and the page offset run in opposite directions: when the first grows by dx,
    // the page moves on screen by -dx.
    const double dx = key.ImageX - old.ImageX;
    const double dy = key.ImageY - old.ImageY;
    // A pan by whole pixels moves the layer; only the strips it uncovers are drawn. CAD pages
    // are drawn whole: their renderer keeps its own last view.
    // The shape being drawn moves with the cursor without moving a counter: the layer is
    // drawn without it and it is drawn over the layer on each repaint.
    TCaBluePrint* page = CaImageMediator().GetCurBluePrint();
    TCaBaseShape* drawn = FLayerHoldsDrawnShape ? nullptr : LayerDrawnShape();
    // Set before any drawing, so that both a whole draw and a strip leave the shape out.
    if (page)
        page->SetLeftOutShape(drawn);
    // Undone on every way out, exceptions included; otherwise the page would go on missing this
    // shape for whoever draws it next.
    const auto keepAll = qScopeGuard([page] {
        if (page)
            page->SetLeftOutShape(nullptr);
    });
    // Image and shapes must have moved by the same whole number of pixels. With ImageX going from
    // 100 to 130, OffsetHorz has to fall by 30, say from 50 to 20. If it fell by 30.4 the shapes
    // would no longer fit the moved pixels, and the layer is drawn whole.
    const bool shifted = sameLook && !key.CAD && std::abs(key.OffsetHorz - old.OffsetHorz - (-dx)) < 1e-6 &&
                         std::abs(key.OffsetVert - old.OffsetVert - (-dy)) < 1e-6;
    // The offsets are compared exactly, so even a move of a fraction of a pixel leaves this
    // branch.
    if (sameLook && dx == 0 && dy == 0 && key.OffsetHorz == old.OffsetHorz && key.OffsetVert == old.OffsetVert) {
        // The layer holds as it is.
    } else if (shifted && ShiftPageLayer(int(-dx), int(-dy))) {
        ++FPageLayerShifts;
    } else {
        if (FPageLayer.Width() != key.Width || FPageLayer.Height() != key.Height)
            FPageLayer.SetSize(key.Width, key.Height);
        DrawPageLayerWhole();
        ++FPageLayerFullDraws;
    }
    // The drawing may have moved counters (a shape laid out, a mark placed): the key is taken
    // after it, so that the next repaint finds the layer as it is now.
    FPageLayerKey = CurrentLayerKey(ABuffer);
    // The count from before the drawing is stored. A refresh asked for while the layer was being
    // drawn then differs from it, and the next repaint draws again instead of losing the request.
    FPageLayerKey.Refresh = key.Refresh;
    FPageLayerValid = !FPageLayer.Empty();
    if (FPageLayerValid) {
        const QImage& src = std::as_const(FPageLayer).Image();
        QImage& dst = ABuffer.Image();
        // The layer was brought to the buffer's width and height above, so the pixel block is
        // copied in one go, replacing the background of stage 1.
        std::memcpy(dst.bits(), src.constBits(), size_t(src.sizeInBytes()));
    }
    // After the copy, which would otherwise wipe it out.
    if (drawn)
        PaintDrawnShape(ABuffer, drawn);
}

// Repeats the tests that the page's shapes go through, the hiding pick modes and the shape limit,
// so the shape being drawn does not appear alone on a page whose shapes are held back.
void TfrmImage::PaintDrawnShape(TBitmap32& ABuffer, TCaBaseShape* AShape)
{
    TCaImageMediator& mediator = CaImageMediator();
    if (PickModeHidesShapes(mediator.GetPickupMetafileState()))
        return;
    if (IsCAD() && FImageGoogleMode && FGoogleViewCad && FGoogleViewCad->Status() != gvsNone) {
        TCaBluePrint* page = mediator.GetCurBluePrint();
        auto* shapes = page ? page->GetDigitizerShapeList() : nullptr;
        if (!shapes || shapes->VisibledCountInBufferRect() > ComponentCountLimit())
            return;
    }
    TCaImageProxy& proxy = *FCaImageProxy;
    const TRect viewport{0, 0, Image->GetViewportRect().width(), Image->GetViewportRect().height()};
    // An exception ends the drawing of this shape only; the rest of the repaint goes on.
    try {
        AShape->DrawToBuffer(viewport, ABuffer, proxy.GetOriOffsetX(), proxy.GetOriOffsetY(), -proxy.GetOffsetHorz(),
                             -proxy.GetOffsetVert(), proxy.GetScale(), 1, 1, false);
    } catch (...) {
    }
}

void TfrmImage::DrawPageLayerWhole()
{
    // Cleared first, since the layer still holds the pixels of its last view.
    FPageLayer.Clear(ViewBackground);
    FCaImageProxy->DrawToBuffer(FPageLayer.Image());
    // The image's drawing time is read after the image has been drawn just above, so this step
    // must not move ahead of it.
    if (FImageGoogleMode && FCaImageProxy->GetCaBaseImage() && FGoogleViewCad)
        FGoogleViewCad->ResetGoogleMode(FCaImageProxy->GetCaBaseImage()->GetEllapseTimeForDraw());
    // The shapes go over the image, in the same order that DrawPageLayerPart uses for a strip.
    PaintLayerShapes(FPageLayer);
}

bool TfrmImage::ShiftPageLayer(int Dx, int Dy)
{
    // Dx, Dy: how far the page moved on screen, in pixels.
    const int w = FPageLayer.Width();
    const int h = FPageLayer.Height();
    // The page has moved by the full width or height or more, so no old pixel can be kept. False
    // sends the caller to the whole draw.
    if (std::abs(Dx) >= w || std::abs(Dy) >= h)
        return false;
    QImage& img = FPageLayer.Image();
    const qsizetype bpl = img.bytesPerLine();
    uchar* bits = img.bits();
    // With a layer of 800 x 600, Dx = 30 and Dy = -20, rows 20 to 599 move to 0 to 579, and in
    // each row 770 pixels of 4 bytes go from column 0 to column 30. The bottom strip (0, 580, 800,
    // 600) and the left strip (0, 0, 30, 580) are then drawn.
    const size_t rowBytes = size_t(w - std::abs(Dx)) * 4;
    const int srcX = Dx >= 0 ? 0 : -Dx;
    const int dstX = Dx >= 0 ? Dx : 0;
    // Moving down, the rows are copied from the bottom up, so that each source row is read before
    // it is overwritten. Moving up needs the opposite order. With Dy = 0 source and target share a
    // row, which memmove allows.
    if (Dy > 0) {
        for (int y = h - 1; y >= Dy; --y)
            std::memmove(bits + y * bpl + dstX * 4, bits + (y - Dy) * bpl + srcX * 4, rowBytes);
    } else {
        for (int y = 0; y < h + Dy; ++y)
            std::memmove(bits + y * bpl + dstX * 4, bits + (y - Dy) * bpl + srcX * 4, rowBytes);
    }
    if (Dy > 0)
        DrawPageLayerPart(TRect{0, 0, w, Dy});
    else if (Dy < 0)
        DrawPageLayerPart(TRect{0, h + Dy, w, h});
    // The side strip stops where the top or bottom strip begins, so the shared corner is drawn
    // once.
    const int top = Dy > 0 ? Dy : 0;
    const int bottom = Dy < 0 ? h + Dy : h;
    if (Dx > 0)
        DrawPageLayerPart(TRect{0, top, Dx, bottom});
    else if (Dx < 0)
        DrawPageLayerPart(TRect{w + Dx, top, w, bottom});
    return true;
}

// Draws one uncovered strip in place: background, then image, then shapes. Nothing is copied back
// at the end, as the drawing goes straight into the layer's pixels.
void TfrmImage::DrawPageLayerPart(const TRect& APart)
{
    if (APart.Width() <= 0 || APart.Height() <= 0)
        return;
    TBitmap32 part = TBitmap32::View(FPageLayer, APart);
    part.Clear(ViewBackground);
    {
        QImage& img = FPageLayer.Image();
        // This image wraps the layer's memory without owning it. It starts Top rows down and Left
        // pixels in and keeps the layer's row length, so each of its rows lands in the right
        // place. It must not outlive the layer's buffer, and the block ends it early.
        QImage strip(img.bits() + APart.Top * img.bytesPerLine() + APart.Left * 4, APart.Width(), APart.Height(),
                     img.bytesPerLine(), img.format());
        TCaImageProxy& proxy = *FCaImageProxy;
        // The strip's corner is added to the offset, so that its image joins the part that was
        // moved. At offset 130 a strip with Left = 770 starts at image column 900.
        proxy.DrawToView(strip, proxy.GetScale(), std::trunc(proxy.GetOffsetX()) + APart.Left,
                         std::trunc(proxy.GetOffsetY()) + APart.Top);
    }
    TCaBluePrint* page = CaImageMediator().GetCurBluePrint();
    // Tells the page which part of the view is being redrawn. The page is handed a pointer to the
    // caller's rectangle, so the guard below takes it back before this method returns.
    if (page)
        page->SetRedrawClip(&APart);
    const auto whole = qScopeGuard([page] {
        if (page)
            page->SetRedrawClip(nullptr);
    });
    PaintLayerShapes(part);
}

void TfrmImage::PaintLayerShapes(TBitmap32& ABuffer)
{
    TCaBluePrint* page = CaImageMediator().GetCurBluePrint();
    // The snap mark moves with the cursor: it is drawn over the layer, not into it.
    const bool snap = page && page->GetIsDrawSnapPoint();
    // Switched off only if it was on, and the guard puts it back, so PaintSnapPoint later sees the
    // page's own setting.
    if (snap)
        page->SetIsDrawSnapPoint(false);
    const auto restore = qScopeGuard([page, snap] {
        if (snap)
            page->SetIsDrawSnapPoint(true);
    });
    PaintPageShapes(ABuffer, page);
}

// Runs on each repaint, and stays out of the pick modes in which the shapes are hidden too.
void TfrmImage::PaintSnapPoint(TBitmap32& ABuffer)
{
    TCaBluePrint* page = CaImageMediator().GetCurBluePrint();
    if (!IsLoadedBitmap() || !page || PickModeHidesShapes(CaImageMediator().GetPickupMetafileState()))
        return;
    TCaImageProxy& proxy = *FCaImageProxy;
    page->DrawSnapPointToBuffer(ABuffer, proxy.GetOriOffsetX(), proxy.GetOriOffsetY(), -proxy.GetOffsetHorz(),
                                -proxy.GetOffsetVert(), proxy.GetScale());
}

// --- Shapes ------------------------------------------------------------------------------------

void TfrmImage::PaintPageShapes(TBitmap32& ABuffer, TCaBluePrint* ABluePrint)
{
    // The limit applies only to CAD pages with the Google view active. At a limit of 3000, a page
    // with 3000 visible shapes is drawn and one with 3001 shows none; a page without a shape list
    // draws nothing either.
    bool paint = true;
    if (IsCAD() && FImageGoogleMode && FGoogleViewCad && FGoogleViewCad->Status() != gvsNone) {
        auto* shapes = ABluePrint ? ABluePrint->GetDigitizerShapeList() : nullptr;
        paint = shapes && shapes->VisibledCountInBufferRect() <= ComponentCountLimit();
    }
    if (paint)
        PaintBluePrintShapes(ABuffer);
}

void TfrmImage::PaintBluePrintShapes(TBitmap32& ABuffer)
{
    TCaImageMediator& mediator = CaImageMediator();
    TCaBluePrint* page = mediator.GetCurBluePrint();
    if (!IsLoadedBitmap() || !page)
        return;
    TCaImageProxy& proxy = *FCaImageProxy;
    const TRect viewport{0, 0, Image->GetViewportRect().width(), Image->GetViewportRect().height()};
    if (!PickModeHidesShapes(mediator.GetPickupMetafileState())) {
        // A failure while drawing the shapes is swallowed, so the image and the overlays still
        // reach the screen.
        try {
            page->DrawToBuffer(viewport, ABuffer, proxy.GetOriOffsetX(), proxy.GetOriOffsetY(), -proxy.GetOffsetHorz(),
                               -proxy.GetOffsetVert(), proxy.GetScale(), 1, 1, false);
        } catch (...) {
        }
        // While a point is dragged, the distance text is drawn here only if the component does not
        // show line hints of its own accord.
        if (mediator.InDragingPoint())
            if (auto* shape = dynamic_cast<TCaDigitizerShape*>(mediator.GetCurBaseShape()))
                if (TCaComponent* comp = mediator.GetCaComponent(shape); comp && !comp->GetShowLineHint())
                    shape->DrawDistanceHintToBuffer(ABuffer, proxy.GetOriOffsetX(), proxy.GetOriOffsetY(),
                                                    -proxy.GetOffsetHorz(), -proxy.GetOffsetVert(), proxy.GetScale(),
                                                    false);
    } else if (FDrawingRect) {
        ABuffer.FrameRectTS(FRect, PickFrame);
    }
}

// Painted straight into the buffer over the layer, so the area can follow the cursor without the
// layer being drawn again.
void TfrmImage::PaintDisposeAreaShape(TBitmap32& ABuffer)
{
    TCaImageMediator& mediator = CaImageMediator();
    TCaBaseShape* shape = mediator.GetCurBaseShape();
    if (!IsLoadedBitmap() || !mediator.InDrawingDisposeArea() || !shape)
        return;
    TCaImageProxy& proxy = *FCaImageProxy;
    const TRect viewport{0, 0, ABuffer.Width(), ABuffer.Height()};
    shape->DrawToBuffer(viewport, ABuffer, proxy.GetOriOffsetX(), proxy.GetOriOffsetY(), -proxy.GetOffsetHorz(),
                        -proxy.GetOffsetVert(), proxy.GetScale(), 1, 1, false);
}

// --- Prompts -----------------------------------------------------------------------------------

void TfrmImage::PaintHintBox(TBitmap32& ABuffer, const QString& AHint) { PaintHintBoxAt(ABuffer, CursorPos(), AHint); }

// The box hangs 6 pixels right of and below C. For a text 100 wide and 12 high at C = (50, 40), h
// is raised to 16 and the box runs from (56, 46) to (176, 66).
void TfrmImage::PaintHintBoxAt(TBitmap32& ABuffer, const QPoint& C, const QString& AHint)
{
    SetHintFont(ABuffer, QStringLiteral("宋体"));
    int h = 0;
    int w = 0;
    GetMultiLineTextSize(ABuffer, AHint, h, w);
    h = std::max(h, 16);
    const TRect box{C.x() + 6, C.y() + 6, C.x() + 6 + w + 20, C.y() + 6 + h + 4};
    ABuffer.FillRectTS(box, HintFill());
    ABuffer.FrameRectTS(box, clBlack32);
    ABuffer.Font.Color = clBlue;
    TRect text = box;
    // Only the left edge moves in, so the text is centred slightly to the right of the middle of
    // the box.
    text.Left += 6;
    DrawTextInRect(ABuffer, text, DT_CENTER | DT_VCENTER, AHint);
}

void TfrmImage::PaintHintBoxes(TBitmap32& ABuffer)
{
    TCaImageMediator& mediator = CaImageMediator();
    if (!IsLoadedBitmap())
        return;
    // These tests are independent, and every box is placed at the same cursor position. If two
    // prompts are on at once, the one painted later covers the other, so the order here decides
    // which is read.
    if (mediator.HasFlipCopyHint())
        PaintHintBox(ABuffer, mediator.GetFlipCopyHint());
    // The paste prompt needs something on the clipboard or a flip copy in progress. If it is on
    // but has nothing to paste, the copy prompt still gets its turn in the else branch.
    if (mediator.HasPasteHint() && (FCaClipBoard->CopyItemList().Count() > 0 || mediator.GetOpFunc() == opFlipCopy))
        PaintHintBox(ABuffer, mediator.GetPasteHint());
    else if (mediator.HasCopyHint())
        PaintHintBox(ABuffer, mediator.GetCopyHint());
    using THas = bool (TCaImageMediator::*)() const;
    using TGet = QString (TCaImageMediator::*)() const;
    using THints = std::pair<THas, TGet>;
    // Takes pairs of mediator methods, a test and its text, and asks for the text only when the
    // test says yes. A new prompt of this kind needs just another pair, put where it should lie in
    // the painting order.
    const auto paint = [&](std::initializer_list<THints> AHints) {
        for (const auto& [has, get] : AHints)
            if ((mediator.*has)())
                PaintHintBox(ABuffer, (mediator.*get)());
    };
    paint({{&TCaImageMediator::HasBatchCopyHint, &TCaImageMediator::GetBatchCopyHint},
           {&TCaImageMediator::HasMoveWithSnapPointHint, &TCaImageMediator::GetMoveWithSnapPointHint},
           {&TCaImageMediator::HasCADIdentifyHint, &TCaImageMediator::GetCADIdentifyHint}});
    PaintPickModeHints(ABuffer);
    paint({{&TCaImageMediator::HasCropIconHint, &TCaImageMediator::GetCropIconHint},
           {&TCaImageMediator::HasCropImageHint, &TCaImageMediator::GetCropImageHint},
           {&TCaImageMediator::HasDrawRegionShapeHint, &TCaImageMediator::GetDrawRegionShapeHint},
           {&TCaImageMediator::HasShearLineCompHint, &TCaImageMediator::GetShearLineCompHint},
           {&TCaImageMediator::HasDrawNoteHint, &TCaImageMediator::GetDrawNoteHint}});
}

void TfrmImage::PaintPickModeHints(TBitmap32& ABuffer)
{
    TCaImageMediator& mediator = CaImageMediator();
    const TPickupMetafile mode = mediator.GetPickupMetafileState();
    if (mediator.HasPickPointHint())
        PaintHintBox(ABuffer, mediator.GetPickPointHint());
    if (mediator.HasCheckPointHint())
        PaintHintBox(ABuffer, mediator.GetCheckPointHint());
    if (FCaImageCADOper->HasMultiplePickPointHint())
        PaintHintBox(ABuffer, TCaImageCADOper::GetMultiplePickHint());
    if (mediator.HasPickLineHint())
        PaintHintBox(ABuffer, mediator.GetPickLineHint());
    // The prompt is given the number of points picked so far, from the area list in pmDoing and
    // from the lookup list in the other modes.
    if (mediator.HasPolygonPointHint())
        PaintHintBox(ABuffer,
                     mediator.GetPolygonPointHint(int(mode == pmDoing ? FAreaPointList.size() : FLookupList.size())));
    if (mode == pmLastArea && IsCAD())
        PaintHintBox(ABuffer, QStringLiteral("右键开始识别"));
    if (mediator.HasPickSysNoHint())
        PaintHintBox(ABuffer, mediator.GetPickSysNoHint());
    if (mediator.HasPickLayerHint())
        PaintHintBox(ABuffer, mediator.GetPickLayerHint());
    if (mediator.HasPickInsertHint())
        PaintHintBox(ABuffer, mediator.GetPickInsertHint());
}

void TfrmImage::PaintLinePickHints(TBitmap32& ABuffer)
{
    if (!IsLoadedBitmap())
        return;
    TCaImageCADOper& oper = *FCaImageCADOper;
    if (oper.HasLinePickHint())
        PaintHintBox(ABuffer, TCaImageCADOper::GetLinePickHint());
    // The preview prompt gives way to both the marker and the colour prompt; the colour prompt is
    // tested on its own below.
    if (oper.HasLinePickWithMarkerHint())
        PaintHintBox(ABuffer, TCaImageCADOper::GetLinePickWithMarkerHint());
    else if (oper.HasLinePreviewHint() && !oper.HasLinePickWithColorHint())
        PaintHintBox(ABuffer, TCaImageCADOper::GetLinePreviewHint());
    if (oper.HasLinePickWithColorHint())
        PaintHintBox(ABuffer, oper.GetLinePickWithColorHint());
    if (oper.HasLinePickWithSplashHeadHint())
        PaintHintBox(ABuffer, TCaImageCADOper::GetLinePickWithSplashHeadHint());
    if (oper.HasLinePickWithSplashHeadMarkHint())
        PaintHintBox(ABuffer, TCaImageCADOper::GetLinePickWithSplashHeadMarkHint());
    if (oper.HasDuctPickHint())
        PaintHintBox(ABuffer, TCaImageCADOper::GetDuctPickHint());
    if (TCaImageMediator& mediator = CaImageMediator(); mediator.HasExtensionHint())
        PaintHintBox(ABuffer, mediator.GetExtensionHint());
}

// --- Regions and the located main pipe ---------------------------------------------------------

void TfrmImage::PaintPickRegion(TBitmap32& ABuffer)
{
    const TPickupMetafile mode = CaImageMediator().GetPickupMetafileState();
    // In pmDoing the outline runs on to the cursor; in pmLastArea it is drawn from the stored
    // points alone.
    if (mode == pmDoing || mode == pmLastArea)
        PaintRegion(ABuffer, FAreaPointList, mode == pmDoing);
}

void TfrmImage::PaintLookupRegion(TBitmap32& ABuffer)
{
    // An empty list means no lookup region. The cursor becomes the last corner only in
    // pmBeforeLookupText.
    if (!FLookupList.empty())
        PaintRegion(ABuffer, FLookupList, CaImageMediator().GetPickupMetafileState() == pmBeforeLookupText);
}

void TfrmImage::PaintRegion(TBitmap32& ABuffer, const std::vector<std::unique_ptr<QPointF>>& APoints, bool AToCursor)
{
    if (!IsLoadedBitmap())
        return;
    TCaImageProxy& proxy = *FCaImageProxy;
    const double s = proxy.GetScale();
    TArrayGPointF polygon;
    polygon.reserve(qsizetype(APoints.size()) + 1);
    for (const auto& p : APoints)
        polygon.append(TGPointF{p->x() * s + proxy.GetOffsetHorz() + proxy.GetOriOffsetX() * s,
                                p->y() * s + proxy.GetOffsetVert() + proxy.GetOriOffsetY() * s});
    if (AToCursor) {
        const QPoint c = CursorPos();
        polygon.append(TGPointF{double(c.x()), double(c.y())});
    }
    // A lone point makes no outline. Counting the cursor, one picked point is enough to show a
    // line to it.
    if (polygon.size() < 2)
        return;
    const TGraphicSetting* setting = TCaDrawSetting::GetInstance().GetGraphicsSetting();
    // Without settings the border is drawn for a white background and the fill is opaque.
    const bool white = !setting || setting->GetWhiteBackground();
    const quint8 alpha = setting ? setting->GetAreaTransparency() : 0xFF;
    TCaBufferDraw drawer;
    drawer.SetBorderChecked(true);
    drawer.SetOverFlowUsedGdiPlusDraw(true);
    // The alpha goes into the top byte over a fixed grey: 0x40 gives 0x407F7F7F.
    drawer.DrawArea(ABuffer, polygon, int(polygon.size()), white ? clBlack32 : clWhite32,
                    TColor32((quint32(alpha) << 24) | 0x7F7F7Fu));
}

void TfrmImage::PaintCorePipe(TBitmap32& ABuffer)
{
    if (!IsLoadedBitmap() || !FCurCorePipe)
        return;
    // A line gets one rectangle. A polyline gets one for each pair of neighbouring points, so n
    // points give n - 1, and none when there are fewer than two. Entities of other types are
    // passed over.
    if (const auto* line = dynamic_cast<const TsgDXFLine*>(FCurCorePipe)) {
        FCaImageCADOper->DrawLineRect(ABuffer, line->Point, line->Point1);
    } else if (const auto* poly = dynamic_cast<const TsgDXFPolyline*>(FCurCorePipe)) {
        for (int i = 1; i < poly->PolyPointCount(); ++i)
            FCaImageCADOper->DrawLineRect(ABuffer, poly->GetPolyPoint(i - 1), poly->GetPolyPoint(i));
    }
}

void TfrmImage::PaintDrawingHint(TBitmap32& ABuffer)
{
    TCaImageMediator& mediator = CaImageMediator();
    // The prompt is measured first, split if too wide, and then drawn in a box with or without a
    // value row under it.
    if (IsLoadedBitmap() && mediator.HasDrawingHint()) {
        QString hint = mediator.GetDrawingHint();
        QString value = mediator.GetDrawingDigitalHint();
        const QPoint c = CursorPos();
        SetHintFont(ABuffer, QStringLiteral("宋体"));
        TCaGlobalFonts::GetInstance().InitalData(ABuffer);
        int h = 0;
        int w = 0;
        GetMultiLineTextSize(ABuffer, hint, h, w);
        QString line1 = hint;
        QString line2;
        bool twoLines = false;
        const int half = width() / 2;
        // A text wider than half the form is cut by its average character width: 60 characters
        // over 600 pixels make 10 each, so with a half of 400 the first 40 go on line one and 20
        // on line two. The test for an empty text also protects the division.
        if (w > half && !hint.isEmpty()) {
            const int perChar = w / int(hint.size());
            const int n = perChar > 0 ? half / perChar : int(hint.size());
            line1 = hint.left(n);
            line2 = hint.mid(n);
            twoLines = !line2.isEmpty();
            // Measured again, because the box is sized from h and w and these still described the
            // unsplit text.
            GetMultiLineTextSize(ABuffer, line1, h, w);
        }
        // At least 16, the height of the type icon.
        h = std::max(h, 16);
        const QImage icon = GetDigitizerTypeIcon(mediator.GetCurCaComponetSet());
        const int left = c.x() + 6;
        const int top = c.y() + 6;
        if (DrawingHintValue(value)) {
            int h2 = 0;
            int w2 = 0;
            GetMultiLineTextSize(ABuffer, value, h2, w2);
            // The widths keep room for the icon, 20 pixels beside the prompt. With h = h2 = 16 the
            // box is 36 high for one line of prompt and 52 for two.
            const int boxW = std::max(w2 + 6, w + 20);
            const int boxH = twoLines ? h2 + 2 * h + 4 : h2 + h + 4;
            const TRect box{left, top, left + boxW, top + boxH};
            ABuffer.FillRectTS(box, HintFill());
            ABuffer.FrameRectTS(box, clBlack32);
            if (mediator.GetOpFunc() != opNone && !mediator.IsShapeDimension(mediator.GetCurBaseShape()) &&
                !icon.isNull())
                ABuffer.Painter().drawImage(box.Left + 2, box.Top + 2, icon);
            ABuffer.Font.Color = clBlue;
            TRect r1{box.Left + 20, box.Top, box.Right, box.Top + h + 4};
            DrawTextInRect(ABuffer, r1, DT_SINGLELINE | DT_VCENTER, line1);
            // Follows the bottom of the last prompt line, so that the rule and the value sit below
            // one or two lines alike.
            int lineY = r1.Bottom;
            if (twoLines) {
                TRect r2{box.Left + 20, r1.Bottom, box.Right, r1.Bottom + h};
                DrawTextInRect(ABuffer, r2, DT_SINGLELINE, line2);
                lineY = r2.Bottom;
            }
            ABuffer.LineS(box.Left, lineY, box.Right, lineY, clBlack32);
            ABuffer.Font.Color = clRed;
            TRect rv{box.Left + 20, lineY, box.Right, lineY + h2 + 4};
            DrawTextInRect(ABuffer, rv, DT_SINGLELINE | DT_VCENTER, value);
        } else {
            const TRect box{left, top, left + w + 20, top + h + 4};
            ABuffer.FillRectTS(box, HintFill());
            ABuffer.FrameRectTS(box, clBlack32);
            if (!icon.isNull())
                ABuffer.Painter().drawImage(box.Left + 2, box.Top + 2, icon);
            ABuffer.Font.Color = clBlue;
            TRect r{box.Left + 20, box.Top, box.Right, box.Bottom};
            DrawTextInRect(ABuffer, r, DT_SINGLELINE | DT_VCENTER, hint);
        }
    }
    // Done with or without a prompt, so the buffer leaves this method with the same font either
    // way.
    SetHintFont(ABuffer, QStringLiteral("tahoma"));
    TCaGlobalFonts::GetInstance().InitalData(ABuffer);
}

// --- Rubber band, cross-hair, move icon, command -----------------------------------------------

void TfrmImage::PaintRubberBand(TBitmap32& ABuffer)
{
    TCaImageMediator& mediator = CaImageMediator();
    TCaImageProxy& proxy = *FCaImageProxy;
    const QPoint c = CursorPos();
    // The start of the drag is kept in page coordinates and converted at each repaint, so it stays
    // on its page point when the view pans or zooms during the drag.
    const int ax = proxy.BluePrintPointToMouseX(float(FBitMapX));
    const int ay = proxy.BluePrintPointToMouseY(float(FBitMapY));
    const TOpFunc op = mediator.GetOpFunc();
    TCaBaseCommand* command = mediator.GetCommand();
    const bool templateCommand = command && command->ClassNameIs(QStringLiteral("TCaParamTemplateCommand"));
    static const TOpFunc banded[] = {opMouseZoom, opLevel,           opCrop,    opNote,  opMutiSelect,
                                     opFlipCopy,  opCropIcon,        opDisposeAreaNum, opPatchCopy,
                                     opCopy,      opNoteShape,       opMoveShape};
    const bool doing = mediator.GetOperationState() == opsDoing &&
                       std::find(std::begin(banded), std::end(banded), op) != std::end(banded);
    // A template command gets through whatever the operation state is; its rectangle then depends
    // on the left button being held down, tested below.
    if (doing || templateCommand) {
        const auto guide = [&](int X1, int Y1, int X2, int Y2, double AWidth) {
            DrawThickLine(ABuffer, X1, Y1, X2, Y2, AWidth, clBlue, GuideAlpha);
        };
        if (op == opMouseZoom || op == opCrop || op == opNote || op == opCropIcon || op == opNoteShape) {
            PaintRubberRect(ABuffer, NormalRect(ax, ay, c.x(), c.y()));
        } else if (op == opLevel) {
            guide(ax, ay, c.x(), c.y(), 4);
        } else if (op == opMutiSelect ||
                   (templateCommand && (QGuiApplication::mouseButtons() & Qt::LeftButton))) {
            PaintRubberRect(ABuffer, NormalRect(ax, ay, c.x(), c.y()));
        } else if (op == opFlipCopy) {
            // The mediator adjusts the end of the mirror line, so the guide may end somewhere
            // other than at the cursor.
            const QPoint end = mediator.AdjustBluePrintPointFlipCopy(ax, ay, c.x(), c.y(), 0);
            guide(ax, ay, end.x(), end.y(), 2);
        } else if (op == opDisposeAreaNum) {
            PaintRubberRect(ABuffer, NormalRect(ax, ay, c.x(), c.y()));
        } else if (op == opPatchCopy) {
            // Starts from the snap point caught when the button went down, if there was one, and
            // otherwise from the pressed point.
            const int sx = FPatchCopyDownIsHasSnap ? proxy.BluePrintPointToMouseX(float(FPatchCopyDownSnapPoint.x)) : ax;
            const int sy = FPatchCopyDownIsHasSnap ? proxy.BluePrintPointToMouseY(float(FPatchCopyDownSnapPoint.y)) : ay;
            guide(sx, sy, c.x(), c.y(), 1);
        } else if (op == opMoveShape) {
            guide(proxy.BluePrintPointToMouseX(float(FMoveDownSnapPoint.x)),
                  proxy.BluePrintPointToMouseY(float(FMoveDownSnapPoint.y)), c.x(), c.y(), 1);
        }
    } else if (mediator.GetPickupMetafileState() == pmLinePick && FLineRect) {
        PaintRubberRect(ABuffer, NormalRect(ax, ay, c.x(), c.y()));
    }
}

void TfrmImage::PaintCrossLine(TBitmap32& ABuffer)
{
    // No cross-hair while the page is being panned.
    if (!IsLoadedBitmap() || CaImageMediator().GetOpFunc() == opPan)
        return;
    // The size is that of the widget; with the magnifying glass on, the lines run through without
    // a gap.
    PaintCrossAt(ABuffer, CursorPos(), Image->width(), Image->height(), FHasMagGlass);
}

// Near the edges, less than 2 pixels from the left or top or within 19 of the right or bottom, no
// cross is drawn. In an 800 x 600 view with C = (100, 50) the vertical line covers rows 2 to 32
// and 67 to 597, the horizontal one columns 2 to 82 and 117 to 797.
void TfrmImage::PaintCrossAt(TBitmap32& ABuffer, const QPoint& C, int AWidth, int AHeight, bool AWhole)
{
    const int w = AWidth;
    const int h = AHeight;
    if (!(C.x() >= 2 && C.x() < w - 19 && C.y() >= 2 && C.y() < h - 19))
        return;
    const int x = C.x();
    const int y = C.y();
    if (AWhole) {
        // The pixel where the lines meet is inverted twice and so keeps its colour.
        InvertVLine(ABuffer, x, 2, h - 2);
        InvertHLine(ABuffer, y, 2, w - 2);
    } else {
        // The gap leaves the middle free around the cursor. Close to the top, y - 17 falls below 2
        // and the upper piece is simply empty.
        InvertVLine(ABuffer, x, 2, y - 17);
        InvertVLine(ABuffer, x, y + 17, h - 2);
        InvertHLine(ABuffer, y, 2, x - 17);
        InvertHLine(ABuffer, y, x + 17, w - 2);
    }
}

void TfrmImage::PaintMoveIcon(TBitmap32& ABuffer)
{
    TCaImageMediator& mediator = CaImageMediator();
    if (!IsLoadedBitmap() || mediator.GetInDrawing())
        return;
    const QPoint c = CursorPos();
    const bool dragging =
        (mediator.GetOpFunc() == opDragPoint || mediator.GetOpFunc() == opDragObject) &&
        mediator.GetOperationState() == opsDoing;
    // During a drag the icon shows wherever the cursor is. Otherwise the cursor must be over the
    // selected region, which is tested in page coordinates together with the scale.
    if (!dragging && !mediator.MouseInSelectedRegion(FCaImageProxy->MouseToBluePrintPointX(float(c.x())),
                                                     FCaImageProxy->MouseToBluePrintPointY(float(c.y())),
                                                     float(FCaImageProxy->GetScale())))
        return;
    ABuffer.Painter().drawImage(QRect(c.x() + 10, c.y() + 10, 16, 16), MoveIcon());
}

void TfrmImage::PaintCurrentCommand(TBitmap32& ABuffer)
{
    TCaBaseCommand* command = CaImageMediator().GetCommand();
    if (!command)
        return;
    const QPoint c = CursorPos();
    const TGPointF p{FCaImageProxy->MouseToBluePrintPointX(float(c.x())),
                     FCaImageProxy->MouseToBluePrintPointY(float(c.y()))};
    // The command gets the cursor twice, in view pixels and as a page point, so it can mark either
    // without converting. It is called even when no page is loaded.
    command->DrawToBuffer(ABuffer, c.x(), c.y(), p);
}
