/*
 * Draws the whole page, reduced to fit the control, in two paint stages and turns mouse input on
 * it into scrolling and zooming of the drawing view. Stage 1 copies a cached layer of background,
 * page bitmap and shapes, which is redrawn only when its key changes; stage 2 lays the view's
 * rectangle over it from the proxy's current scale and offsets. FOverviewScale, set by Fit, links
 * the stages and the mouse handlers, so InitOverview has to run with a loaded page before anything
 * but background appears. Raising FRefresh is how the other methods force a redraw of the layer.
 */
#include "Drawing/view/fmOverview.h"
#include "BusiModel/foundation/unChangeCounter.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaGeometryGeneration.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

constexpr TColor32 ViewBackground = 0xFF9E958B;
constexpr TColor32 ViewRectFill = 0x320000FF;

} // namespace

TfrmOverview::TfrmOverview(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("frmOverview"));
    setWindowTitle(QStringLiteral("缩略图"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    OverviewImage = new TImgView32(this);
    OverviewImage->setObjectName(QStringLiteral("OverviewImage"));
    layout->addWidget(OverviewImage);
    OverviewImage->OnPaintStage = [this](TBitmap32& ABuffer, int AStage) { PaintStage(ABuffer, AStage); };
    connect(OverviewImage, &TImgView32::MouseDown, this, &TfrmOverview::ImageMouseDown);
    connect(OverviewImage, &TImgView32::MouseMove, this, &TfrmOverview::ImageMouseMove);
    connect(OverviewImage, &TImgView32::MouseWheel, this, &TfrmOverview::ImageMouseWheel);
    connect(OverviewImage, &TImgView32::Resized, this, &TfrmOverview::ImageResize);
    FormCreate();
}

TfrmOverview::~TfrmOverview()
{
    FCaImageProxy = nullptr;
    FRelativeImage = nullptr;
}

void TfrmOverview::FormCreate()
{
    FCaImageProxy = nullptr;
    FInPainting = false;
    FNeedRefresh = false;
}

bool TfrmOverview::PageLoaded() const { return FCaImageProxy && FCaImageProxy->GetIsLoaded(); }

bool TfrmOverview::IsShownInDock() const { return TfrmImage::IsWidgetShownInDock(this); }

void TfrmOverview::InitOverview(TImgView32* AImage, TCaImageProxy* AImageProxy)
{
    FRelativeImage = AImage;
    FCaImageProxy = AImageProxy;
    if (PageLoaded())
        Fit();
}

// Callers check PageLoaded first, because the proxy is used here without a test.
void TfrmOverview::Fit()
{
    const double w = FCaImageProxy->GetWidth();
    const double h = FCaImageProxy->GetHeight();
    if (w <= 0 || h <= 0)
        return;
    // The smaller ratio makes the whole page fit: a 2000 x 1000 page in a control 200 wide and 150
    // high gives min(0.15, 0.1) = 0.1, so the bitmap is 200 x 100.
    FOverviewScale = std::min(OverviewImage->height() / h, OverviewImage->width() / w);
    ReloadBitmap();
}

void TfrmOverview::ReloadBitmap()
{
    if (!FCaImageProxy)
        return;
    // The bitmap itself is not part of the layer's key, so the counter has to move for the new one
    // to be seen.
    ++FRefresh;
    try {
        const int w = int(std::trunc(FCaImageProxy->GetWidth() * FOverviewScale));
        const int h = int(std::trunc(FCaImageProxy->GetHeight() * FOverviewScale));
        // A very flat page can truncate to nothing: a height of 8 at scale 0.1 becomes 0. The
        // bitmap is then left null, which DrawLayer skips.
        if (w <= 0 || h <= 0) {
            FBitmap = QImage();
            return;
        }
        FBitmap = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        FBitmap.fill(Qt::transparent);
        FCaImageProxy->DrawToOverview(FBitmap, FOverviewScale, 0, 0);
    } catch (...) {
    }
}

// Drops the bitmap but keeps the proxy and the scale. The next paint rebuilds the layer; none is
// requested here.
void TfrmOverview::CloseImage()
{
    FBitmap = QImage();
    ++FRefresh;
}

void TfrmOverview::UpdateFrm()
{
    ++FRefresh;
    // A hidden window only records that a refresh is due. The counter raised above still makes its
    // next paint rebuild the layer.
    if (IsShownInDock()) {
        RepaintImage(true);
        FNeedRefresh = false;
    } else {
        FNeedRefresh = true;
    }
}

void TfrmOverview::RepaintImage(bool AImmediate)
{
    if (!IsShownInDock())
        return;
    if (AImmediate)
        OverviewImage->repaint();
    else
        OverviewImage->Changed();
}

// Gathers what the layer is checked against. The drawing view's scale and scroll offsets are left
// out, so panning or zooming there reuses the layer and moves only the rectangle of stage 2.
TfrmOverview::TLayerKey TfrmOverview::CurrentLayerKey(const TBitmap32& ABuffer) const
{
    TLayerKey key;
    TCaBluePrint* page = TCaImageMediator::GetInstance().GetCurBluePrint();
    key.Page = page ? page->GetID() : QString();
    key.Scale = FOverviewScale;
    key.Width = ABuffer.Width();
    key.Height = ABuffer.Height();
    key.Geometry = GeometryGeneration();
    key.Selection = SelectionGeneration();
    key.Refresh = FRefresh;
    return key;
}

void TfrmOverview::DrawLayer()
{
    FLayer.Clear(ViewBackground);
    if (!FBitmap.isNull())
        FLayer.Painter().drawImage(0, 0, FBitmap);
    TCaBluePrint* page = TCaImageMediator::GetInstance().GetCurBluePrint();
    // Without these the layer is still usable: it keeps the background and any bitmap, just
    // without shapes, and FLayerDraws does not count it.
    if (!page || FOverviewScale == 0 || FInPainting || !PageLoaded() || !FRelativeImage)
        return;
    const float oriX = float(FCaImageProxy->GetOriOffsetX());
    const float oriY = float(FCaImageProxy->GetOriOffsetY());
    const QRect viewRect = FRelativeImage->GetViewportRect();
    const TRect viewport{0, 0, viewRect.width(), viewRect.height()};
    ++FLayerDraws;
    try {
        page->DrawToBuffer(viewport, FLayer, oriX, oriY, oriX * FOverviewScale, oriY * FOverviewScale, FOverviewScale,
                           1.0, 1.0, true);
    } catch (...) {
    }
}

void TfrmOverview::PaintStage(TBitmap32& ABuffer, int AStage)
{
    if (AStage == 1) {
        // The page and its shapes change far less often than the view's rectangle moves.
        const TLayerKey key = CurrentLayerKey(ABuffer);
        if (!FLayerValid || !(key == FLayerKey)) {
            if (FLayer.Width() != ABuffer.Width() || FLayer.Height() != ABuffer.Height())
                FLayer.SetSize(ABuffer.Width(), ABuffer.Height());
            DrawLayer();
            // The key is taken again after drawing, so that generations moved by the drawing
            // itself do not make the next paint redraw. Refresh keeps its earlier value: a refresh
            // requested during the drawing then leaves the keys unequal and is not lost.
            FLayerKey = CurrentLayerKey(ABuffer);
            FLayerKey.Refresh = key.Refresh;
            // A control without area gives an empty layer; it stays invalid and is tried again at
            // the next paint.
            FLayerValid = !FLayer.Empty();
        }
        if (FLayerValid)
            ABuffer.Painter().drawImage(0, 0, std::as_const(FLayer).Image());
        return;
    }
    if (AStage != 2 || FInPainting || !PageLoaded() || !FRelativeImage)
        return;
    const float s = float(FCaImageProxy->GetScale());
    if (s == 0)
        return;
    const float offH = float(FCaImageProxy->GetOffsetHorz());
    const float offV = float(FCaImageProxy->GetOffsetVert());
    const float oriX = float(FCaImageProxy->GetOriOffsetX());
    const float oriY = float(FCaImageProxy->GetOriOffsetY());
    const QRect viewRect = FRelativeImage->GetViewportRect();
    // The view's top left corner in page units, with the scroll offset and the page origin taken
    // out. With offH -300, oriX 50 and s 2 it is (300 - 100) / 2 = 100; at overview scale 0.1 a
    // view 800 wide then spans 10 to 50.
    const double x0 = (-offH - oriX * s) / s;
    const double y0 = (-offV - oriY * s) / s;
    const TRect r{int(std::trunc(x0 * FOverviewScale)), int(std::trunc(y0 * FOverviewScale)),
                  int(std::trunc((x0 + viewRect.width() / s) * FOverviewScale)),
                  int(std::trunc((y0 + viewRect.height() / s) * FOverviewScale))};
    ABuffer.FillRectTS(r, ViewRectFill);
    ABuffer.FrameRectTS(r, clBlack32);
}

void TfrmOverview::NavigateTo(int X, int Y)
{
    if (!PageLoaded() || FOverviewScale == 0 || !FRelativeImage)
        return;
    const double x = std::trunc(X / FOverviewScale);
    const double y = std::trunc(Y / FOverviewScale);
    const float s = float(FCaImageProxy->GetScale());
    const float offH = float(FCaImageProxy->GetOffsetHorz());
    const float offV = float(FCaImageProxy->GetOffsetVert());
    const QRect viewRect = FRelativeImage->GetViewportRect();
    // Inverse of the mapping in PaintStage: the scroll position that puts the point in the middle
    // of the view. For X 60 at overview scale 0.25, x is 240; with s 2, origin 50 and a view 800
    // wide, e is 480 + 100 - 400 = 180.
    const double e = std::trunc(x * s + FCaImageProxy->GetOriOffsetX() * s) - viewRect.width() / 2;
    const double h = std::trunc(y * s + FCaImageProxy->GetOriOffsetY() * s) - viewRect.height() / 2;
    // Scroll takes a difference, so the present position is subtracted: from offH -300 to 180
    // gives -120. An axis with a positive offset is not scrolled.
    const double dx = offH <= 0 ? e - std::trunc(-offH) : 0;
    const double dy = offV <= 0 ? h - std::trunc(-offV) : 0;
    FCaImageProxy->Scroll(dx, dy);
    FRelativeImage->Changed();
    RepaintImage(true);
}

void TfrmOverview::ImageMouseDown(QMouseEvent* AEvent)
{
    const QPoint p = AEvent->position().toPoint();
    NavigateTo(p.x(), p.y());
}

void TfrmOverview::ImageMouseMove(QMouseEvent* AEvent)
{
    if (AEvent->buttons() & Qt::LeftButton) {
        const QPoint p = AEvent->position().toPoint();
        NavigateTo(p.x(), p.y());
    }
}

void TfrmOverview::ImageMouseWheel(QWheelEvent* AEvent)
{
    if (!PageLoaded())
        return;
    const QPoint p = AEvent->position().toPoint();
    if (!(p.x() > 0 && p.y() > 0 && p.x() <= OverviewImage->width() && p.y() <= OverviewImage->height()))
        return;
    AEvent->accept();
    TGraphicSetting* setting = TCaDrawSetting::GetInstance().GetGraphicsSetting();
    // The setting is a percentage: 135 makes one step multiply or divide the scale by 1.35, so
    // from 1 it goes to 1.35 or 0.740741. Zero or less would break the division and ends the step.
    const double f = (setting ? setting->GetImageZoomSpeedPercent() : 135) / 100.0;
    if (f <= 0)
        return;
    TCaImageProxy& proxy = *FCaImageProxy;
    if (AEvent->angleDelta().y() > 0)
        proxy.SetScale(std::min(proxy.GetScaleMax(), RoundTo(proxy.GetScale() * f, -6)));
    else
        proxy.SetScale(std::max(proxy.GetScaleMin(), RoundTo(proxy.GetScale() / f, -6)));
    // The scale has to be set first, since NavigateTo computes the scroll from it. The point under
    // the pointer ends up in the centre of the drawing view.
    NavigateTo(p.x(), p.y());
    RepaintImage(true);
}

// The scale depends on the control's size, so the page is fitted again and its bitmap rebuilt.
void TfrmOverview::ImageResize()
{
    if (PageLoaded())
        Fit();
}
