// The splitter's view: fitting, scroll bars, wheel zoom, drags, the gestures of the split modes,
// picking a name from the drawing, Esc, and the two paint stages.
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaBufferDraw.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/splitter/fmSpliter.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unCaGoogleViewCAD.h"
#include "Drawing/view/unImgView32.h"
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QWheelEvent>
#include <cmath>
#include <cstring>

namespace {

constexpr TColor32 ViewBackground = 0xFF9E958B;
constexpr TColor32 DashColor = 0xFF0000FF;
constexpr TColor32 DashBackColor = 0xFFFFFFFF;
constexpr TColor32 RegionFill = 0xFF7F7F7F;

TGraphicSetting* GraphicSetting() { return TCaDrawSetting::GetInstance().GetGraphicsSetting(); }

// Compares within the tolerance of SameValueEps, so LeftUp can tell a click from a dragged frame
// without exact equality of doubles.
bool Differs(double A, double B) { return !SameValueEps(A, B); }

} // namespace

QPoint TfrmSpliter::BluePrintPointToMouse(double X, double Y) const
{
    return QPoint(FCaImageProxy->BluePrintPointToMouseX(float(X)), FCaImageProxy->BluePrintPointToMouseY(float(Y)));
}

TGPointF TfrmSpliter::MouseToBluePrintPoint(const QPointF& APoint) const
{
    return TGPointF{FCaImageProxy->MouseToBluePrintPointX(float(APoint.x())),
                    FCaImageProxy->MouseToBluePrintPointY(float(APoint.y()))};
}

// --- Fitting and scrolling -----------------------------------------------------------------------

void TfrmSpliter::FitDrawing()
{
    // Takes the smaller side ratio as the scale and centres what is left over. A 2000 x 1000
    // drawing in a 1000 x 800 view has ratios 0.5 and 0.8: the scale becomes 0.5, the drawing is
    // 1000 x 500 pixels, and 150 pixels stay free above and below.
    TCaImageProxy& proxy = *FCaImageProxy;
    const int w = Image->ViewportWidth();
    const int h = Image->ViewportHeight();
    proxy.SetScreenWidth(w);
    proxy.SetScreenHeight(h);
    const double W = proxy.GetWidth();
    const double H = proxy.GetHeight();
    if (!proxy.GetCaBaseImage()) {
        proxy.SetScaleMax(16);
        proxy.SetScaleMin(0.15);
        return;
    }
    // Until the user moves or zooms the view, a new size of the window (a window shown
    // maximised after the load) fits the drawing again.
    FFitPending = true;
    // The zero test keeps the division defined for an image without a size; 0.15 is used then.
    double least = W != 0 && H != 0 ? std::min(w / W, h / H) / 2 : 0.15;
    least = std::min(least, proxy.GetScaleMax());
    proxy.SetScaleMin(least);
    proxy.SetScaleMax(16);
    // The limits are set by now but the scale is not touched. FFitPending is already true, so a
    // view with no size yet is fitted by the ImageResize that brings a real one.
    if (W <= 0 || H <= 0 || w <= 0 || h <= 0)
        return;
    const double fit = std::min({h / H, w / W, proxy.GetScaleMax()});
    // The lower limit follows the fit, so the user can zoom out to half the fitted size. A 10 x 10
    // drawing in an 800 x 800 view has ratio 80, is capped to 16 and gets 8 as its minimum.
    proxy.SetScaleMin(fit / 2);
    proxy.SetScale(fit);
    if (TCaCadImage* cad = dynamic_cast<TCaCadImage*>(proxy.GetCaBaseImage()); cad && proxy.IsCAD())
        cad->CadGraphic()->IsLayerRefresh = true;
    const double s = fit;
    // Scrolled by (Dx, Dy) from the origin: a fit after the load starts from there.
    proxy.ScrollTo(float(-std::trunc(proxy.GetOriOffsetX() * s - (w - W * s) / 2)),
                   float(-std::trunc(proxy.GetOriOffsetY() * s - (h - H * s) / 2)));
    RepaintView();
}

// The bars span the canvas in screen pixels: a canvas 2000 wide at scale 0.5 gives 0 to 1000. The
// blockers stop valueChanged while the code, not the user, moves the bars; a handler like
// ScrollBarMoved would take it for a scroll and drop the pending fit.
void TfrmSpliter::ProxyScaleChanged()
{
    TCaImageProxy& proxy = *FCaImageProxy;
    const QSignalBlocker bh(Image->HorzScrollBar());
    const QSignalBlocker bv(Image->VertScrollBar());
    Image->HorzScrollBar()->setRange(0, int(std::trunc(proxy.GetCanvasWidth() * proxy.GetScale())));
    Image->VertScrollBar()->setRange(0, int(std::trunc(proxy.GetCanvasHeight() * proxy.GetScale())));
    ProxyScrolled();
}

// Bar values are the negated offsets: an offset of -120 puts the bar at 120. ScrollBarMoved
// applies the same sign change the other way, so the two must be changed together.
void TfrmSpliter::ProxyScrolled()
{
    const QSignalBlocker bh(Image->HorzScrollBar());
    const QSignalBlocker bv(Image->VertScrollBar());
    Image->HorzScrollBar()->setValue(int(-FCaImageProxy->GetOffsetHorz()));
    Image->VertScrollBar()->setValue(int(-FCaImageProxy->GetOffsetVert()));
}

void TfrmSpliter::ScrollBarMoved()
{
    FFitPending = false;
    FCaImageProxy->ScrollTo(float(-Image->HorzScrollBar()->value()), float(-Image->VertScrollBar()->value()));
    RepaintView();
}

// The proxy learns the new size first. After that the drawing is fitted again only while
// FFitPending holds; once the user has scrolled, panned or zoomed, scale and offset are left as
// they are.
void TfrmSpliter::ImageResize()
{
    FCaImageProxy->SetScreenWidth(Image->ViewportWidth());
    FCaImageProxy->SetScreenHeight(Image->ViewportHeight());
    if (FFitPending && IsLoaded())
        FitDrawing();
    RepaintView();
}

// --- Wheel and mouse -----------------------------------------------------------------------------

void TfrmSpliter::ImageMouseWheel(QWheelEvent* AEvent)
{
    // Accepted before any check, so a wheel turn that zooms nothing is not passed on to the parent
    // widget.
    AEvent->accept();
    if (FInMouseWheelScale || !IsLoaded())
        return;
    const QPointF p = AEvent->position();
    if (!(p.x() > 0 && p.x() <= Image->ViewportWidth() && p.y() > 0 && p.y() <= Image->ViewportHeight()))
        return;
    // Guards against a second wheel event being handled while this one is still changing scale and
    // offset; it is lowered again at the end.
    FInMouseWheelScale = true;
    FFitPending = false;
    GoogleStep();
    TCaImageProxy& proxy = *FCaImageProxy;
    // The setting is a percentage: 135 gives a factor of 1.35, so from scale 1 a turn up leads to
    // 1.35 and a turn down to 0.740741, rounded to six decimals and held within the proxy's
    // limits.
    const double f = (GraphicSetting() ? GraphicSetting()->GetImageZoomSpeedPercent() : 135) / 100.0;
    const double old = proxy.GetScale();
    const double ox = proxy.GetOffsetHorz();
    const double oy = proxy.GetOffsetVert();
    if (f > 0 && old > 0) {
        if (AEvent->angleDelta().y() > 0)
            proxy.SetScale(std::min(proxy.GetScaleMax(), RoundTo(old * f, -6)));
        else
            proxy.SetScale(std::max(proxy.GetScaleMin(), RoundTo(old / f, -6)));
        // Keeps the drawing point under the pointer in place. With offset -100, pointer at 300 and
        // scale 1 to 1.5, k is 0.5 and the new offset is -(100 + 400 * 0.5) = -300; the point 400
        // pixels into the drawing is now 600 in, still at 300. Adding the offset read after
        // SetScale cancels any shift SetScale made itself.
        const double k = proxy.GetScale() / old - 1;
        const double dh = -ox;
        const double dv = -oy;
        proxy.Scroll(dh + (dh + p.x()) * k + proxy.GetOffsetHorz(), dv + (dv + p.y()) * k + proxy.GetOffsetVert());
        RepaintView();
    }
    FInMouseWheelScale = false;
}

void TfrmSpliter::UpdateCursor()
{
    if (!IsLoaded()) {
        Image->unsetCursor();
        return;
    }
    Image->setCursor(FIsPicMove ? Qt::ClosedHandCursor : Qt::CrossCursor);
}

// Takes the keyboard focus as soon as the pointer enters, so that Esc reaches the view without a
// click first. The flag set here also lets PaintCross draw.
void TfrmSpliter::ImageEntered()
{
    FCursorInView = true;
    if (Image->isEnabled() && Image->isVisible())
        Image->setFocus();
    UpdateCursor();
    RepaintView();
}

void TfrmSpliter::ImageMouseDown(QMouseEvent* AEvent)
{
    if (!IsLoaded())
        return;
    const QPointF p = AEvent->position();
    // The pixel position serves two gestures: ImageMouseMove pans from it, and ZoomToFramed
    // measures the framed size against it.
    FOldX = int(p.x());
    FOldY = int(p.y());
    switch (AEvent->button()) {
    case Qt::LeftButton:
        // Kept in drawing coordinates, so the start of a frame stays on its spot of the drawing if
        // the wheel zooms during the drag.
        FMouseDownPoint = MouseToBluePrintPoint(p);
        // Only ssNone lets a press start a zoom or split frame. In the other states just the point
        // is stored, which PickName needs for its search.
        if (FSplitState == ssNone) {
            FIsPicMove = false;
            FStartMouseZoom = FMouseZoom;
            FStartSplitting = FIsSplitting;
        }
        break;
    case Qt::RightButton:
        // A right press counts as a click until ImageMouseMove pans and clears this flag; RightUp
        // then does not take the end of a pan for a command.
        FCanPopUp = true;
        FIsPicMove = true;
        break;
    default: break;
    }
    UpdateCursor();
    RepaintView();
}

void TfrmSpliter::ImageMouseMove(QMouseEvent* AEvent)
{
    const QPointF p = AEvent->position();
    FMousePoint = TGPointF{p.x(), p.y()};
    FCursorInView = true;
    if (!IsLoaded())
        return;
    FMouseMovePoint = MouseToBluePrintPoint(p);
    const Qt::MouseButtons buttons = AEvent->buttons();
    // The comparison is for equality, so a pan needs exactly one of these buttons held. From x =
    // 100 a move to 101 is ignored and 102 pans, which lets a slightly shaky right click remain a
    // click.
    if ((buttons == Qt::RightButton || buttons == Qt::MiddleButton) &&
        (std::abs(int(p.x()) - FOldX) > 1 || std::abs(int(p.y()) - FOldY) > 1)) {
        FIsPicMove = true;
        FFitPending = false;
        GoogleStep();
        FCaImageProxy->Scroll(FOldX - int(p.x()), FOldY - int(p.y()));
        // The start moves along with the pointer, so each event scrolls just the distance since
        // the last one.
        FOldX = int(p.x());
        FOldY = int(p.y());
        FCanPopUp = false;
    }
    UpdateCursor();
    RepaintView();
}

void TfrmSpliter::ImageMouseUp(QMouseEvent* AEvent)
{
    if (!IsLoaded())
        return;
    switch (AEvent->button()) {
    case Qt::LeftButton: LeftUp(AEvent->position()); break;
    case Qt::RightButton: RightUp(); break;
    case Qt::MiddleButton: FIsPicMove = false; break;
    default: break;
    }
    UpdateCursor();
    RepaintView();
}

// Finishes whatever the left press began. The order of the checks matters: the name dialog blocks
// everything, picking a name comes next, and an armed zoom is served before splitting, so the user
// can zoom in the middle of a split.
void TfrmSpliter::LeftUp(const QPointF& APoint)
{
    if (FSplitState == ssShowForm)
        return;
    if (FSplitState == ssPickName) {
        PickName();
        return;
    }
    const TGPointF up = MouseToBluePrintPoint(APoint);
    // Both sides must differ: a purely horizontal or vertical drag has no area and counts as a
    // click.
    const bool framed = Differs(FMouseDownPoint.x, up.x) && Differs(FMouseDownPoint.y, up.y);
    if (FMouseZoom) {
        FStartMouseZoom = false;
        if (framed)
            ZoomToFramed(APoint);
        // The zoom works once: it is disarmed even when the release framed nothing.
        FMouseZoom = false;
        FIsCanDrawHint = false;
        return;
    }
    if (!FIsSplitting)
        return;
    if (IsRegionMode()) {
        // A new corner withdraws the readiness to finish, so the next right click closes this
        // polygon instead of ending the batch.
        FPrepareToSplit = false;
        FSplitPiece->AddPoint(std::make_unique<TGPointF>(up));
        return;
    }
    FStartSplitting = false;
    if (framed) {
        FSplitPiece->FStartX = FMouseDownPoint.x;
        FSplitPiece->FStartY = FMouseDownPoint.y;
        FSplitPiece->FEndX = up.x;
        FSplitPiece->FEndY = up.y;
        FSplitPiece->NormalizeRect();
        // In a batch the piece stays in FSplitPiece while its name is asked for. Otherwise it goes
        // into the list unnamed.
        if (FIsMutiSplit) {
            ShowPieceNameForm();
        } else {
            FSplitPiece->FName.clear();
            // The move leaves FSplitPiece null, and painting dereferences it, so NewSplitPiece
            // must follow at once.
            FSplitPieceList.push_back(std::move(FSplitPiece));
            NewSplitPiece();
        }
    }
    // A single split ends on this release even if nothing was framed; PreviewFirstPiece then finds
    // an empty list and only resets the window.
    if (FIsSingleSplit) {
        SetIsSplitting(false);
        FIsSingleSplit = false;
        FIsCanDrawHint = false;
        PreviewFirstPiece(false);
    } else {
        FContinueSplitting = true;
        FIsCanDrawHint = true;
    }
}

// Enlarges the framed area until it fills the view and centres it. A frame of 200 x 100 pixels in
// a 1000 x 800 view allows factors 5 and 8, so 5 is used; the area becomes 1000 x 500 with 150
// pixels above and below.
void TfrmSpliter::ZoomToFramed(const QPointF& APoint)
{
    TCaImageProxy& proxy = *FCaImageProxy;
    const double dx = std::abs(APoint.x() - FOldX);
    const double dy = std::abs(APoint.y() - FOldY);
    const int w = Image->ViewportWidth();
    const int h = Image->ViewportHeight();
    if (dx <= 0 || dy <= 0)
        return;
    FFitPending = false;
    const double old = proxy.GetScale();
    const double scale = std::min(proxy.GetScaleMax(), old * std::min(h / dy, w / dx));
    // Derived from the capped scale, not from the wanted factor, so the area is still centred when
    // the maximum scale cuts the zoom short.
    const double k = scale / old;
    // The corner must be read before SetScale, as the conversion from pixels depends on the
    // current scale. Taking the smaller value allows frames dragged in any direction.
    const double left = std::min(FMouseDownPoint.x, double(proxy.MouseToBluePrintPointX(float(APoint.x()))));
    const double top = std::min(FMouseDownPoint.y, double(proxy.MouseToBluePrintPointY(float(APoint.y()))));
    proxy.SetScale(scale);
    proxy.ScrollTo(float((w - dx * k) / 2 - (left + proxy.GetOriOffsetX()) * scale),
                   float((h - dy * k) / 2 - (top + proxy.GetOriOffsetY()) * scale));
    if (TCaCadImage* cad = CadImage(); cad && proxy.IsCAD())
        cad->CadGraphic()->IsLayerRefresh = true;
}

// A right click finishes or cancels, depending on mode. A rectangle batch ends at the first click,
// a single rectangle is cancelled without a preview, and a polygon batch needs two clicks: one
// closes the polygon, the next ends the batch if no corner was added between.
void TfrmSpliter::RightUp()
{
    FIsPicMove = false;
    if (!FCanPopUp)
        return;
    if (FSplitState == ssPickName) {
        // Picking is given up: the dialog comes back as it was, the actions stay disabled.
        frmSplitPieceName->show();
        FSplitState = ssShowForm;
        return;
    }
    SetSplitState(ssNone);
    ClosePieceNameForm();
    if (!FIsSplitting)
        return;
    if (IsRegionMode()) {
        if (FIsSingleSplit) {
            // Two corners enclose no area, so the click is ignored: the points stay and the user
            // can go on drawing.
            if (FSplitPiece->PointCount() < 3)
                return;
            FSplitPieceList.push_back(std::move(FSplitPiece));
            NewSplitPiece();
            SetIsSplitting(false);
            FIsSingleSplit = false;
            FIsCanDrawHint = false;
            PreviewFirstPiece(true);
        } else if (FPrepareToSplit) {
            EndBatch(true);
        } else {
            // With three or more corners the polygon goes on to be named; with fewer it is thrown
            // away. Either way the batch is then ready to end.
            if (FSplitPiece->PointCount() > 2)
                ShowPieceNameForm();
            else
                NewSplitPiece();
            FPrepareToSplit = true;
        }
    } else if (FIsMutiSplit) {
        EndBatch(false);
    } else {
        SetIsSplitting(false);
        FIsSingleSplit = false;
        FIsCanDrawHint = false;
        ClearPieces();
    }
}

// Looks up the text at the point of the press and returns to the name dialog, with an empty name
// if no drawing is available to search.
void TfrmSpliter::PickName()
{
    QString name;
    TCaCadImage* cad = CadImage();
    if (cad && HasKitImage()) {
        TCaCadGraphic* graphic = cad->CadGraphic();
        // The selection has to be started before the drawing is drawn again. Dropping the cached
        // layer makes PaintDrawing really draw, and repaint() does so at once, where update()
        // would wait until after the search below.
        graphic->StartSelection();
        FCaImageProxy->InvalidateLoad();
        FLayerValid = false;
        Image->repaint();
        name = SplitPickedText(graphic->FindEntityBitmapCoord(FMouseDownPoint.x, FMouseDownPoint.y));
    }
    frmSplitPieceName->edName->setText(name);
    frmSplitPieceName->show();
    SetSplitState(ssShowForm);
}

void TfrmSpliter::ImageKeyDown(QKeyEvent* AEvent)
{
    if (AEvent->key() == Qt::Key_Escape)
        EscapeSplit();
}

// Leaves the split modes without opening a window: the pieces collected so far are dropped too,
// unlike a right click, which hands them on.
void TfrmSpliter::EscapeSplit()
{
    FStartSplitting = false;
    SetIsSplitting(false);
    FIsSingleSplit = false;
    FIsMutiSplit = false;
    FContinueSplitting = false;
    FPrepareToSplit = false;
    ClearPieces();
    FSplitPiece->ClearPointList();
    SetSplitState(ssNone);
    ClosePieceNameForm();
    RepaintView();
}

// --- Painting ------------------------------------------------------------------------------------

QString TfrmSpliter::PromptText() const
{
    // A prompt needs a drawing, the hint flag and a running split or armed zoom. The checks below
    // are in order of priority: picking a name hides the zoom prompt, and that one hides the split
    // prompts.
    if (!IsLoaded() || !FIsCanDrawHint || !(FIsSplitting || FMouseZoom))
        return QString();
    if (FSplitState == ssPickName)
        return QStringLiteral("请点选要拾取的文字，右键取消");
    if (FMouseZoom)
        return QStringLiteral("请框选要放大的区域");
    if (!IsRegionMode()) {
        if (FIsMutiSplit && FContinueSplitting)
            return QStringLiteral("请继续框选要拆分的图纸范围，右键结束，ESC取消");
        if (FIsSingleSplit)
            return QStringLiteral("请框选要拆分的图纸范围，右键或ESC取消");
        return QStringLiteral("请框选要拆分的图纸范围，右键结束，ESC取消");
    }
    if (FPrepareToSplit)
        return QStringLiteral("请继续绘制要拆分的图纸区域或者右键开始拆分，ESC取消");
    if (FIsSingleSplit)
        return QStringLiteral("请单击绘制要拆分的图纸区域，右键开始拆分，ESC取消");
    return QStringLiteral("请单击绘制要拆分的图纸区域，右键结束，ESC取消");
}

void TfrmSpliter::PaintStage(TBitmap32& ABuffer, int AStage)
{
    if (AStage == 1) {
        ABuffer.Clear(ViewBackground);
        return;
    }
    if (AStage != 2 || !IsLoaded())
        return;
    // The drawing has to come first, as it overwrites the whole buffer; the prompt, cross and
    // frames would be lost under it.
    PaintDrawing(ABuffer);
    PaintPrompt(ABuffer);
    PaintCross(ABuffer);
    if (FMouseZoom && FStartMouseZoom) {
        // The start is converted from drawing coordinates at every paint, while the other end is
        // the cursor, which is already in view pixels.
        const QPoint a = BluePrintPointToMouse(FMouseDownPoint.x, FMouseDownPoint.y);
        PaintDashRect(ABuffer, a.x(), a.y(), FMousePoint.x, FMousePoint.y);
    }
    if (FIsSplitting)
        PaintPieces(ABuffer);
}

// Draws into a cached layer and copies that into the buffer. Mouse moves alter only the overlays,
// so the key stays equal and the costly draw is left out; a new image, size, scale, offset or
// refresh count makes it draw again.
void TfrmSpliter::PaintDrawing(TBitmap32& ABuffer)
{
    TCaImageProxy& proxy = *FCaImageProxy;
    TLayerKey key;
    key.Stamp = proxy.ImageStamp();
    key.Width = ABuffer.Width();
    key.Height = ABuffer.Height();
    key.Scale = proxy.GetScale();
    key.OffsetHorz = proxy.GetOffsetHorz();
    key.OffsetVert = proxy.GetOffsetVert();
    // The large summand sets the key apart while the Google mode is on, so entering or leaving
    // that mode redraws the layer even if the counter has not moved.
    key.Refresh = FLayerRefresh + (FGoogleViewCad->Status() != gvsNone ? 1 << 30 : 0);
    if (!FLayerValid || !(key == FLayerKey)) {
        if (FDrawingLayer.Width() != key.Width || FDrawingLayer.Height() != key.Height)
            FDrawingLayer.SetSize(key.Width, key.Height);
        FDrawingLayer.Clear(ViewBackground);
        proxy.DrawToBuffer(FDrawingLayer.Image());
        ++FLayerDraws;
        // The mode is reset with the time this very draw took, so the call has to come after
        // DrawToBuffer. If it changes the status, the next paint gets another key and draws anew.
        if (proxy.IsCAD() && proxy.GetCaBaseImage())
            FGoogleViewCad->ResetGoogleMode(proxy.GetCaBaseImage()->GetEllapseTimeForDraw());
        FLayerKey = key;
        FLayerValid = !FDrawingLayer.Empty();
    }
    if (!FLayerValid)
        return;
    const QImage& src = std::as_const(FDrawingLayer).Image();
    QImage& dst = ABuffer.Image();
    // The raw copy is made only for equal byte sizes; otherwise it would read or write past the
    // end of an image.
    if (src.sizeInBytes() == dst.sizeInBytes())
        std::memcpy(dst.bits(), src.constBits(), size_t(src.sizeInBytes()));
}

void TfrmSpliter::PaintPrompt(TBitmap32& ABuffer)
{
    const QString text = PromptText();
    if (!text.isEmpty())
        TfrmImage::PaintHintBoxAt(ABuffer, CursorPos(), text);
}

void TfrmSpliter::PaintCross(TBitmap32& ABuffer)
{
    if (FNeedDrawCross && FCursorInView)
        TfrmImage::PaintCrossAt(ABuffer, CursorPos(), Image->width(), Image->height(), false);
}

void TfrmSpliter::PaintDashRect(TBitmap32& ABuffer, double X1, double Y1, double X2, double Y2)
{
    TCaBufferDraw draw;
    draw.DrawDashLine(ABuffer, X1, Y1, X2, Y1, DashColor, DashBackColor);
    draw.DrawDashLine(ABuffer, X2, Y1, X2, Y2, DashColor, DashBackColor);
    draw.DrawDashLine(ABuffer, X2, Y2, X1, Y2, DashColor, DashBackColor);
    draw.DrawDashLine(ABuffer, X1, Y2, X1, Y1, DashColor, DashBackColor);
}

void TfrmSpliter::PaintPieces(TBitmap32& ABuffer)
{
    if (!IsRegionMode()) {
        if (FStartSplitting) {
            const QPoint a = BluePrintPointToMouse(FMouseDownPoint.x, FMouseDownPoint.y);
            PaintDashRect(ABuffer, a.x(), a.y(), FMousePoint.x, FMousePoint.y);
        }
        const auto frame = [&](const TCaSplitPiece& APiece) {
            // Coinciding corners mean that no rectangle has been framed yet, so nothing is drawn.
            if (APiece.FStartX == APiece.FEndX && APiece.FStartY == APiece.FEndY)
                return;
            const QPoint a = BluePrintPointToMouse(APiece.FStartX, APiece.FStartY);
            const QPoint b = BluePrintPointToMouse(APiece.FEndX, APiece.FEndY);
            PaintDashRect(ABuffer, a.x(), a.y(), b.x(), b.y());
        };
        for (const auto& piece : FSplitPieceList)
            frame(*piece);
        // The current piece is drawn apart from the list, because a batch piece waiting for its
        // name is not in the list yet.
        frame(*FSplitPiece);
        return;
    }
    TGraphicSetting* setting = GraphicSetting();
    const TColor32 outline = setting && setting->GetWhiteBackground() ? 0xFF000000 : 0xFFFFFFFF;
    const TColor32 fill = SetAlpha(RegionFill, setting ? setting->GetAreaTransparency() : 0x7F);
    TCaBufferDraw draw;
    // Converts the corners to view pixels and draws the filled polygon. AExtra is a provisional
    // last corner and must already be in pixels, as it is added unconverted.
    const auto area = [&](const TCaSplitPiece& APiece, const TGPointF* AExtra) {
        TArrayGPointF points;
        for (int i = 0; i < APiece.PointCount(); ++i) {
            const QPoint p = BluePrintPointToMouse(APiece.Point(i).x, APiece.Point(i).y);
            points.push_back(TGPointF{double(p.x()), double(p.y())});
        }
        if (AExtra)
            points.push_back(*AExtra);
        draw.DrawArea(ABuffer, points, int(points.size()), outline, fill);
    };
    if (FIsMutiSplit)
        for (const auto& piece : FSplitPieceList)
            if (piece->PointCount() >= 2)
                area(*piece, nullptr);
    // The polygon follows the cursor only in ssNone; while a name is typed or picked its shape
    // stands still.
    if (FSplitPiece->PointCount() >= 1)
        area(*FSplitPiece, FSplitState == ssNone ? &FMousePoint : nullptr);
}
