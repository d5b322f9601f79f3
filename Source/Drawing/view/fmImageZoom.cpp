// The drawing view's page loading, first placement, zoom, pan, magnifier and bookmarks, and the
// least input that drives them.
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/ui/unMsgForm.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/cad/unCaCADEntitiesManager.h"
#include "Drawing/cad/unCaCadBuffer.h"
#include "Drawing/view/unCaMouseMoveController.h"
#include "Drawing/controller/unCaBookmark.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/unToolSetting.h"
#include "Drawing/view/fmImage.h"
#include "Forms/checks/unFrmCheckForms.h"
#include "Drawing/view/fmLinkImageError.h"
#include "Drawing/view/fmOverview.h"
#include "Drawing/view/unCaGoogleViewCAD.h"
#include "Drawing/view/unCaImageMainFormIntf.h"
#include "Drawing/view/unImgView32.h"
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

using namespace unCaBluePrint;

namespace {

constexpr TColor32 ViewBackground = 0xFF9E958B;
constexpr double MagGlassZoomMax = 10;
constexpr double MagGlassZoomMin = 0.35;

TCaBluePrintList* PagesOf(TCaProject* AProject)
{
    // Null both without a project and when the project's list is of another type.
    return AProject ? dynamic_cast<TCaBluePrintList*>(AProject->GetBluePrintList()) : nullptr;
}

double ZoomSpeedFactor()
{
    TGraphicSetting* setting = TCaDrawSetting::GetInstance().GetGraphicsSetting();
    const qint32 percent = setting ? setting->GetImageZoomSpeedPercent() : 135;
    // A percentage of 135 gives a factor of 1.35. Zero and negative settings fall back to 135,
    // since StepScale divides by the result.
    return (percent > 0 ? percent : 135) / 100.0;
}

// Restores the wait cursor and the disabled forms however a load ends.
struct TLoadEnd {
    // Must be set before the object goes out of scope: the destructor calls it without a test.
    std::function<void()> Run;
    ~TLoadEnd() { Run(); }
};

} // namespace

// --- Loading -----------------------------------------------------------------------------------

bool TfrmImage::LoadBluePrint(TCaBluePrint* ABluePrint)
{
    FIsLoad = true;
    if (!ABluePrint) {
        FIsLoad = false;
        return false;
    }
    if (TfrmCheckIsolatedLine* check = TfrmCheckIsolatedLine::Instance(); check && check->isVisible()) {
        check->Clear();
        check->hide();
    }
    TCaImageMediator& mediator = CaImageMediator();
    mediator.SetPickupMetafileState(pmNone);
    TCaImageCADOper::ClearList(FAreaPointList);
    TCaImageCADOper::ClearList(FLookupList);
    ClearLastEntity();
    BeginWaitCursor();
    EnableAllForms(false);
    ClearViewState();
    // Built after the cursor and the forms are switched, so each later return, the one for a
    // missing file included, switches them back.
    TLoadEnd end{[this] {
        EndWaitCursor();
        FIsLoad = false;
        SetShownPageIsCAD(IsCAD());
        EnableAllForms(true);
    }};
    // The mediator's current page is the one loaded; ABluePrint stands in when there is none. A
    // caller therefore makes its page current first, as the fallback below does with SetCurrentID.
    TCaBluePrint* page = mediator.GetCurBluePrint();
    if (!page)
        page = ABluePrint;
    if (!QFileInfo::exists(page->GetImageFile())) {
        MessageDlg(QStringLiteral("图纸文件已经不存在！，不能打开！") + QStringLiteral("\r\n%1").arg(page->GetImageFile()),
                   mtInformation, MsgDlgButtons({mbOK}));
        return false;
    }
    // The tool bar takes its room before the page is placed, so the first placement fits the
    // viewport the page is shown in.
    if (!rzStatusRoolbar->isVisible() && !FToolbarHidden) {
        rzStatusRoolbar->show();
        // Lays the widgets out at once instead of at a later event, so sizes read during the load
        // already allow for the bar.
        if (layout())
            layout()->activate();
    }
    bool loaded = false;
    // The load may fill this text, and a leftover from an earlier page would be shown for the
    // wrong one.
    FPendingShortfall.clear();
    try {
        loaded = FCaImageProxy->LoadBluePrint(page);
    } catch (const ECaException& e) {
        MessageDlg(e.Message(), mtInformation, MsgDlgButtons({mbOK}));
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtInformation, MsgDlgButtons({mbOK}));
    }
    if (loaded) {
        AfterBluePrintLoaded(ABluePrint);
        // The exchange empties the text before the box opens, so an event handled while it is open
        // cannot show the text twice.
        if (!FPendingShortfall.isEmpty())
            MessageDlg(std::exchange(FPendingShortfall, QString()), mtWarning, MsgDlgButtons({mbOK}));
    } else {
        ShowLoadError(ABluePrint);
        TCaBluePrint* last = mediator.GetLastBluePrint();
        TCaProject* prj = mediator.GetDataObj();
        // Falls back to the mediator's last page. The test against page keeps a failed page from
        // being loaded again and again by this call, and a last page whose state is not normal is
        // not tried.
        if (last && last != page && last->GetBluePrintState() == bpsNormal && prj) {
            TCaBluePrintList* pages = PagesOf(prj);
            pages->SetCurrentID(last->GetID());
            pages->ClearSelectState();
            last->SetSelected(true);
            prj->NotifyObservers(this);
            LoadBluePrint(last);
        }
    }
    FCaImageCADOper->PerdueLayerList().clear();
    FCaImageCADOper->PerdueEntityList().clear();
    // True means that a load was attempted, not that it succeeded; false is left for a null page
    // or a missing file.
    return true;
}

void TfrmImage::ShowLoadError(TCaBluePrint* ABluePrint)
{
    // A damaged or unreadable drawing is named with the reader's reason.
    FrmLinkImageError->InitData(TFrmLinkImageError::LoadFailureText(ABluePrint->GetName(), FCaImageProxy->LastLoadError));
    // The forms are disabled while a load runs; the box must still take its OK.
    FrmLinkImageError->setEnabled(true);
    FrmLinkImageError->exec();
}

void TfrmImage::AfterBluePrintLoaded(TCaBluePrint* ABluePrint)
{
    if (FMainForm)
        FMainForm->SetFileNameStatusText(ABluePrint->GetImageFileInfo());
    // The handlers are assigned, not added, so repeated loads leave one of each. They capture
    // this, so they must not be called once the view is gone.
    if (TCaProject* prj = CaImageMediator().GetDataObj()) {
        if (TCaBluePrintList* pages = PagesOf(prj))
            pages->OnCurrentBluePrintChanged = [this](TObject*, TCaBluePrint* ALast) { CurrentBluePrintChanged(ALast); };
        prj->OnPrjUnitChangeEvent = [this](const QString& AUnit) { PrjUnitChanged(AUnit); };
        PrjUnitChanged(prj->GetPrjUnits());
    }
    // A tool bar the user slid away stays away; its button on the picture brings it back.
    if (FToolbarHidden)
        btnShow->show();
    else if (!rzStatusRoolbar->isVisible())
        rzStatusRoolbar->show();
    if (!pnlbag->isHidden())
        pnlbag->setMinimumWidth(GetVisibleChildWidth(pnlbag));
    pnlColor->setVisible(IsCAD());
    // A flip copy or patch copy still in progress was begun before this page was loaded, so it is
    // stopped here.
    TCaImageMediator& mediator = CaImageMediator();
    if (mediator.GetOpFunc() == opFlipCopy || mediator.GetOpFunc() == opPatchCopy)
        StopDrawing(false);
    mediator.SetPickupMetafileState(pmNone);
    if (FMainForm && FMainForm->GetMessageTarget()) {
        QEvent loaded{QEvent::Type(WM_ImageBluePrintLoaded)};
        // sendEvent delivers at once, so the event may live on the stack and the target has
        // handled it before the next line runs.
        QCoreApplication::sendEvent(FMainForm->GetMessageTarget(), &loaded);
    }
    SetImageGoogleMode(FImageGoogleMode);
    ShowGoogleBtn(FImageGoogleMode);
    if (FOverviewForm)
        FOverviewForm->InitOverview(Image, FCaImageProxy.get());
    FocusImage();
}

void TfrmImage::PrjUnitChanged(const QString& AUnit)
{
    // Maps the project's unit names to short labels; a name other than these three leaves the
    // label as it is.
    if (AUnit == QStringLiteral("毫米"))
        lblUnit->setText(QStringLiteral("mm"));
    else if (AUnit == QStringLiteral("米"))
        lblUnit->setText(QStringLiteral("m"));
    else if (AUnit == QStringLiteral("厘米"))
        lblUnit->setText(QStringLiteral("cm"));
}

void TfrmImage::CurrentBluePrintChanged(TCaBluePrint* ALastBluePrint)
{
    // The values come from the proxy, so this has to run while the proxy still holds
    // ALastBluePrint. With nothing loaded, or a page whose state is not normal, the view stored in
    // the page is not overwritten.
    if (!ALastBluePrint || !FCaImageProxy->GetIsLoaded() || ALastBluePrint->GetBluePrintState() != bpsNormal)
        return;
    FLastBluePrintScale = FCaImageProxy->GetScale();
    TCaImageProxy::SaveBluePrintLoadParam(ALastBluePrint, FCaImageProxy->GetScale(), FCaImageProxy->GetOffsetHorz(),
                                          FCaImageProxy->GetOffsetVert());
    if (IsCAD())
        SaveBluePrintToBuffer(ALastBluePrint);
}

void TfrmImage::SaveBluePrintToBuffer(TCaBluePrint* ABluePrint)
{
    TCaProject* prj = CaImageMediator().GetDataObj();
    TCaCadBufferList* buffers = prj ? prj->GetCadBufferListObj() : nullptr;
    if (!buffers)
        return;
    TCaCadBuffer* buffer = buffers->FindCadBufferByIdPath(ABluePrint->GetIDPath());
    if (!buffer) {
        auto made = std::make_unique<TCaCadBuffer>();
        made->SetBluePrintIDPath(ABluePrint->GetIDPath());
        made->SetBPFileName(ABluePrint->GetImageFile());
        // The plain pointer is taken before the list becomes the owner; the move passes on
        // ownership and leaves the object in place.
        buffer = made.get();
        buffers->IOwningList::Add(std::move(made));
    }
    buffer->ImageProxyMemenTo()->SetName(ABluePrint->GetName());
    buffer->ImageProxyMemenTo()->MemenTo(FCaImageProxy.get());
}

void TfrmImage::UpdateScaleLimits()
{
    TCaImageProxy& proxy = *FCaImageProxy;
    if (!proxy.GetCaBaseImage()) {
        proxy.SetScaleMax(16);
        proxy.SetScaleMin(0.15);
        return;
    }
    int w = 0;
    int h = 0;
    GetRealRegion(w, h);
    double scaleMin = 0.15;
    // Half the scale at which the page fits: a 4000 x 2000 page in an 800 x 600 view gives
    // min(0.2, 0.3) / 2 = 0.1. A page without size keeps 0.15.
    if (proxy.GetWidth() != 0 && proxy.GetHeight() != 0)
        scaleMin = std::min(w / proxy.GetWidth(), h / proxy.GetHeight()) / 2;
    // The lower limit may not pass the upper one. A 10 x 10 page in an 800 x 600 view would give
    // min(80, 60) / 2 = 30, which an upper limit of 16 cuts to 16.
    proxy.SetScaleMin(std::min(scaleMin, proxy.GetScaleMax()));
    proxy.SetScaleMax(16);
}

double TfrmImage::GetFitScale() const
{
    int w = 0;
    int h = 0;
    GetRealRegion(w, h);
    TCaImageProxy& proxy = *FCaImageProxy;
    if (proxy.GetWidth() <= 0 || proxy.GetHeight() <= 0)
        return proxy.GetScale();
    // The smaller ratio wins, so both sides fit. A small page is enlarged, but not beyond the
    // upper limit.
    return std::min(std::min(w / proxy.GetWidth(), h / proxy.GetHeight()), proxy.GetScaleMax());
}

void TfrmImage::OriginBitmapChange(bool AFirstShow, bool AListChanged)
{
    TCaImageProxy& proxy = *FCaImageProxy;
    int w = 0;
    int h = 0;
    GetRealRegion(w, h);
    // The proxy needs the viewport size and the scale limits before the page is placed, since the
    // scale and the centring below depend on them.
    proxy.SetScreenWidth(w);
    proxy.SetScreenHeight(h);
    UpdateScaleLimits();
    // A page shown before gets the zoom and offsets kept in it; with no current page the scale is
    // 1 and the offsets are 0.
    if (!AFirstShow) {
        TCaBluePrint* page = CaImageMediator().GetCurBluePrint();
        proxy.SetScale(page ? page->GetZoom() : 1);
        proxy.ScrollTo(float(std::round(page ? page->GetOffsetHorz() : 0)),
                       float(std::round(page ? page->GetOffsetVert() : 0)));
    } else if (!proxy.IsCAD()) {
        const double s = GetFitScale();
        proxy.SetScaleMin(std::max(proxy.GetScaleMin(), s / 2));
        proxy.SetScale(s);
        // Centres the page and takes out its own origin offset. A 2000 x 2000 page in an 800 x 600
        // view has scale 0.3, so with no origin offset its left edge lies at (800 - 600) / 2 = 100
        // and its top at 0.
        proxy.ScrollTo(float(std::round((w - proxy.GetWidth() * s) / 2 - proxy.GetOriOffsetX() * s)),
                       float(std::round((h - proxy.GetHeight() * s) / 2 - proxy.GetOriOffsetY() * s)));
    } else {
        // The CAD image's visual extents are its whole drawing, in canvas coordinates as they are.
        proxy.SetScale(GetFitScale() / 2);
        // A CAD page starts at half the fit scale. The scale is read back, so the placement
        // follows the value the proxy really holds.
        const double s = proxy.GetScale();
        const double cx = proxy.GetWidth() / 2;
        const double cy = proxy.GetHeight() / 2;
        // Puts the middle of the drawing in the middle of the screen: width 4000 at scale 0.1 on a
        // screen 800 wide, with no origin offset, gives -200 + 400 = 200.
        proxy.ScrollTo(float(-proxy.GetOriOffsetX() * s - cx * s + proxy.GetScreenWidth() / 2.0),
                       float(-proxy.GetOriOffsetY() * s - cy * s + proxy.GetScreenHeight() / 2.0));
    }
    FCanMoveShape = false;
    SetImageCursor(crCrossHairs);
    // Passes the new scale and offsets on to the scroll bars, status text and track bar, so it
    // must come after the placement.
    ScaleChange();
    RefreshView();
    if (proxy.IsCAD())
        HideBusyProgress(true);
    EnableAllForms(true);
    if (AListChanged && FPageForm)
        FPageForm->UpdateFrm();
}

void TfrmImage::AfterLoadBufferBluePrint(TCaBluePrint*)
{
    FIsCadBuffer = false;
    SetImageCursor(crCrossHairs);
    ShowGoogleBtn(FImageGoogleMode);
    BlackOrWhite->setVisible(true);
    // ReloadCurrentBluePrint clears this flag again at its end.
    FIsCadBuffer = true;
    if (FOverviewForm)
        FOverviewForm->InitOverview(Image, FCaImageProxy.get());
    if (IsCAD())
        HideBusyProgress(true);
    EnableAllForms(true);
}

void TfrmImage::ReloadCurrentBluePrint()
{
    TCaImageProxy& proxy = *FCaImageProxy;
    // Goes on only when the proxy reports a buffer change and no load is running, so a second call
    // during a load does nothing.
    if (!proxy.GetIsBufferChangeCAD() || proxy.IsLoading())
        return;
    TCaImageMediator& mediator = CaImageMediator();
    TCaBluePrint* page = mediator.GetCurBluePrint();
    // Read once, since the load can change the answer; the progress box is then hidden by the same
    // test that showed it.
    const bool cad = IsCAD();
    try {
        EnableAllForms(false);
        if (cad) {
            ShowBusyProgress(QStringLiteral("正在加载图纸，请稍候...."), false, true);
            SetBusyProgressMax(5);
            StepBusyProgressBy(1);
        }
        try {
            proxy.Load(page);
            if (cad)
                StepBusyProgressBy(1);
            // The path is handed to the buffer list once and then cleared, so the next reload does
            // not pass it on again.
            if (!proxy.GetLastCadBluePrintIdPath().isEmpty()) {
                if (TCaProject* prj = mediator.GetDataObj(); prj && prj->GetCadBufferListObj())
                    prj->GetCadBufferListObj()->SetLastImgBluePrintIdPath(proxy.GetLastCadBluePrintIdPath());
                proxy.SetLastCadBluePrintIdPath(QString());
            }
            ShowScaleStatus(proxy.GetDispScale());
            if (cad)
                StepBusyProgressBy(1);
        } catch (...) {
        }
        // Reached after a failed load too, as the catch above swallows the exception. The progress
        // box closes and the forms come back before an error box is shown.
        if (cad) {
            StepBusyProgressBy(1);
            HideBusyProgress(true);
        }
        EnableAllForms(true);
        if (page && page->GetBluePrintState() == bpsError)
            ShowLoadError(page);
        else if (!FPendingShortfall.isEmpty())
            MessageDlg(std::exchange(FPendingShortfall, QString()), mtWarning, MsgDlgButtons({mbOK}));
        if (FOverviewForm)
            FOverviewForm->ReloadBitmap();
        TCaCADEntitiesManager::GetInstance().Clear();
    } catch (...) {
    }
    FIsCadBuffer = false;
}

// --- Bookmarks ---------------------------------------------------------------------------------

bool TfrmImage::LoadBookMark(TCaBookmark* ABookmark)
{
    BeginWaitCursor();
    try {
        ClearViewState();
        // A null bookmark or a refused load returns false, with the view state already cleared.
        // Each way out, the rethrow included, ends the wait cursor once.
        if (!ABookmark || !FCaImageProxy->LoadBookMark(ABookmark->BluePrintID, ABookmark->OffsetHorz,
                                                       ABookmark->OffsetVert, ABookmark->Zoom)) {
            EndWaitCursor();
            return false;
        }
        if (TCaBluePrint* page = CaImageMediator().GetCurBluePrint(); page && !page->GetCaBaseImage())
            page->SetCaBaseImage(FCaImageProxy->GetCaBaseImage());
        SetImageGoogleMode(ABookmark->IsGoogleDrawCAD);
        ShowGoogleBtn(ABookmark->IsGoogleDrawCAD);
        if (FPageForm)
            FPageForm->UpdateFrm();
    } catch (...) {
        EndWaitCursor();
        throw;
    }
    EndWaitCursor();
    return true;
}

void TfrmImage::DrawToBookMark(QImage& ABitmap)
{
    // The picture is 20 pixels smaller than the view each way, but at least 1 x 1: a view 15 wide
    // gives a width of 1.
    TBitmap32 buffer(std::max(1, Image->width() - 20), std::max(1, Image->height() - 20));
    buffer.Clear(ViewBackground);
    FCaImageProxy->DrawToBuffer(buffer.Image());
    PaintBluePrintShapes(buffer);
    ABitmap = buffer.Image();
}

double TfrmImage::GetOffsetHorz() const { return FCaImageProxy->GetOffsetHorz(); }

double TfrmImage::GetOffsetVert() const { return FCaImageProxy->GetOffsetVert(); }

double TfrmImage::GetScale() const { return FCaImageProxy->GetScale(); }

// --- Zoom ----------------------------------------------------------------------------------------

void TfrmImage::StepScale(bool AIn)
{
    TCaImageProxy& proxy = *FCaImageProxy;
    if (!proxy.GetIsLoaded())
        return;
    const double f = ZoomSpeedFactor();
    if (AIn) {
        proxy.SetScale(std::min(proxy.GetScaleMax(), RoundFloat(proxy.GetScale() * f, -6)));
        // Outside the Google mode, zooming in from a very small view multiplies twice: at a factor
        // of 1.35 a scale of 0.1 goes to 0.135 and, with the display scale still under 0.2, to
        // 0.243.
        if (!FImageGoogleMode && proxy.GetDispScale() < 0.2)
            proxy.SetScale(std::min(proxy.GetScaleMax(), RoundFloat(proxy.GetScale() * 1.8, -6)));
    } else {
        proxy.SetScale(std::max(proxy.GetScaleMin(), RoundFloat(proxy.GetScale() / f, -6)));
    }
}

double TfrmImage::ZoomAt(double X, double Y, bool AIn)
{
    TCaImageProxy& proxy = *FCaImageProxy;
    // Noted before StepScale changes them, because ZoomAround works from the old scale and
    // offsets.
    const double s0 = proxy.GetScale();
    const double a = -proxy.GetOffsetHorz();
    const double b = -proxy.GetOffsetVert();
    StepScale(AIn);
    return ZoomAround(X, Y, s0, a, b);
}

double TfrmImage::ZoomAround(double X, double Y, double s0, double a, double b)
{
    TCaImageProxy& proxy = *FCaImageProxy;
    // Keeps the drawing point under X, Y in place. With s0 = 1, a = 100, X = 400 and the scale
    // doubled, k is 1 and the new offset is -(100 + 500) = -600; the point (400 + 100) / 1 = 500
    // is still at 400, as (400 + 600) / 2 = 500. The present offset is added so that a shift made
    // by SetScale cancels out. At a scale limit k is 0 and the page stays put.
    const double k = proxy.GetScale() / s0 - 1;
    proxy.Scroll(a + (a + X) * k + proxy.GetOffsetHorz(), b + (b + Y) * k + proxy.GetOffsetVert());
    RefreshView();
    return proxy.GetScale();
}

void TfrmImage::ZoomIn() { ZoomAtCentre(true); }

void TfrmImage::ZoomOut() { ZoomAtCentre(false); }

void TfrmImage::ZoomAtCentre(bool AIn)
{
    int w = 0;
    int h = 0;
    GetRealRegion(w, h);
    if (IsLoadedBitmap())
        ZoomAt(w / 2.0, h / 2.0, AIn);
}

void TfrmImage::ZoomToFit()
{
    if (!IsLoadedBitmap())
        return;
    TCaImageProxy& proxy = *FCaImageProxy;
    int w = 0;
    int h = 0;
    GetRealRegion(w, h);
    const double s = GetFitScale();
    proxy.SetScale(s);
    // The same centring as for a raster page's first showing, used here for CAD pages too, which
    // get the full fit scale instead of half.
    proxy.ScrollTo(float(std::round((w - (proxy.GetWidth() + 2 * proxy.GetOriOffsetX()) * s) / 2)),
                   float(std::round((h - (proxy.GetHeight() + 2 * proxy.GetOriOffsetY()) * s) / 2)));
    RefreshView();
}

void TfrmImage::ZoomToRect(int X, int Y)
{
    TCaImageProxy& proxy = *FCaImageProxy;
    // The first corner is stored in drawing coordinates, so it still marks the same spot if the
    // view was scrolled since.
    const int c = proxy.BluePrintPointToMouseX(float(FBitMapX));
    const int d = proxy.BluePrintPointToMouseY(float(FBitMapY));
    const int e = std::abs(X - c);
    const int g = std::abs(Y - d);
    // A rectangle without width or height is ignored; it would be a zero divisor below.
    if (e == 0 || g == 0)
        return;
    int w = 0;
    int h = 0;
    GetRealRegion(w, h);
    // A 200 x 100 rectangle in an 800 x 600 view at scale 0.5 gives min(4, 6) = 4, so the new
    // scale is 2 and k is 4.
    const double s1 = std::min(proxy.GetScale() * std::min(double(w) / e, double(h) / g), proxy.GetScaleMax());
    const double k = s1 / proxy.GetScale();
    // Margins that centre the enlarged rectangle: in that example 0 across and (600 - 100 * 4) / 2
    // = 100 down.
    const double m = std::round((w - e * k) / 2);
    const double o = std::round((h - g * k) / 2);
    const double a = -proxy.GetOffsetHorz();
    const double b = -proxy.GetOffsetVert();
    proxy.SetScale(s1);
    proxy.Scroll(std::round((a + std::min(X, c)) * k + proxy.GetOffsetHorz() - m),
                 std::round((b + std::min(Y, d)) * k + proxy.GetOffsetVert() - o));
    RefreshView();
}

void TfrmImage::MouseZoomImage()
{
    if (!IsLoadedBitmap())
        return;
    CaImageMediator().StartMouseZoomImage();
    SetImageCursor(crCrossHairs);
    UpdateLastMousePos(-1, -1);
}

void TfrmImage::StopMouseZoom()
{
    CaImageMediator().StopMouseZoomImage();
    SetImageCursor(IsLoadedBitmap() ? crCrossHairs : crDefault);
}

void TfrmImage::ZoomToActualSize()
{
    TCaImageProxy& proxy = *FCaImageProxy;
    if (!FImageGoogleMode || !IsLoadedBitmap() || FHasMagGlass)
        return;
    const QPoint pos = Image->mapFromGlobal(QCursor::pos());
    // A display scale near zero is refused because it is the divisor below.
    if (!Image->rect().contains(pos) || proxy.GetDispScale() < 0.00001)
        return;
    int w = 0;
    int h = 0;
    GetRealRegion(w, h);
    const double s0 = proxy.GetScale();
    const double dsp = proxy.GetDispScale();
    const double a = -proxy.GetOffsetHorz();
    const double b = -proxy.GetOffsetVert();
    // Aims at a display scale of 1: a scale of 0.5 that displays as 0.25 becomes 2.
    proxy.SetScale(s0 / dsp);
    const double k = proxy.GetScale() / s0 - 1;
    // Works as ZoomAround does, with the cursor's distance from the middle added, so the point
    // under the cursor moves to the centre of the view.
    proxy.Scroll(a + (a + pos.x()) * k + proxy.GetOffsetHorz() + pos.x() - w / 2.0,
                 b + (b + pos.y()) * k + proxy.GetOffsetVert() + pos.y() - h / 2.0);
    RefreshView();
}

void TfrmImage::PanImage()
{
    if (!IsLoadedBitmap())
        return;
    const bool started = CaImageMediator().PanImage();
    SetImageCursor(started ? crHand : crCrossHairs);
    UpdateLastMousePos(-1, -1);
}

void TfrmImage::ScaleChange()
{
    TCaImageProxy& proxy = *FCaImageProxy;
    // The ranges come first, since a scroll bar clips its value to its range. The bars count
    // opposite to the offsets: an offset of -250 is the value 250.
    Image->HorzScrollBar()->setRange(0, int(proxy.GetCanvasWidth() * proxy.GetScale()));
    Image->VertScrollBar()->setRange(0, int(proxy.GetCanvasHeight() * proxy.GetScale()));
    Image->HorzScrollBar()->setValue(int(-proxy.GetOffsetHorz()));
    Image->VertScrollBar()->setValue(int(-proxy.GetOffsetVert()));
    ShowScaleStatus(proxy.GetDispScale());
    UpdateIsMinScale();
    SyncTrackBar();
    RefreshView();
    RepaintOverview();
}

void TfrmImage::UpdateIsMinScale()
{
    TCaImageProxy& proxy = *FCaImageProxy;
    const double disp = proxy.GetDispScale();
    // The scale is a divisor below, so 0 is answered first.
    if (proxy.GetScale() == 0) {
        FIsMinScale = false;
        return;
    }
    // Compares the display scale with the one the lower limit would give. A display scale of 0.25
    // at scale 0.5 with a limit of 0.1 gives 0.05, so the view is not at its minimum. Rounding
    // both sides hides small floating-point differences.
    FIsMinScale = std::abs(RoundTo(disp, -3) - RoundTo(disp / proxy.GetScale() * proxy.GetScaleMin(), -3)) < 0.001;
}

void TfrmImage::ImageProxyScroll()
{
    TCaImageProxy& proxy = *FCaImageProxy;
    FLastBluePrintScale = proxy.GetScale();
    Image->HorzScrollBar()->setValue(int(-proxy.GetOffsetHorz()));
    Image->VertScrollBar()->setValue(int(-proxy.GetOffsetVert()));
    // The button stands on the picture while the bar is hidden, so it is set back to the bottom
    // edge in case the height has changed.
    if (!rzStatusRoolbar->isVisible())
        btnShow->move(btnShow->x(), Image->height() - btnShow->height());
    if (FImageGoogleMode && FGoogleViewCad)
        FGoogleViewCad->Execute();
    RepaintOverview();
}

void TfrmImage::ImageResize()
{
    int w = 0;
    int h = 0;
    GetRealRegion(w, h);
    FCaImageProxy->SetScreenWidth(w);
    FCaImageProxy->SetScreenHeight(h);
    RefreshView();
}

void TfrmImage::ShowScaleStatus(double ADispScale)
{
    lblScaleStatusBar->setText(FloatToStr(RoundFloat(ADispScale * 100, -1)) + QStringLiteral("%"));
}

void TfrmImage::ShowPointStatus(double X, double Y)
{
    lblPointStatusBar->setText(FloatToStr(RoundFloat(X, -1)) + QStringLiteral(" , ") + FloatToStr(RoundFloat(Y, -1)));
}

// Grabs the view as it looks now, at its present size and with its child widgets, not the whole
// page; Qt picks the format from the file name.
bool TfrmImage::SaveImage(const QString& AFileName) { return Image->grab().save(AFileName); }

// --- Magnifier -----------------------------------------------------------------------------------

void TfrmImage::ZoomMagGlass(bool AIn)
{
    if (AIn) {
        FMagGlassZoom = std::min(MagGlassZoomMax, RoundTo(FMagGlassZoom * 1.1, -3));
        return;
    }
    // Rounding to one decimal alone would stop at 0.5 (0.5 / 1.1 rounds back to 0.5): a step
    // that rounds back goes one decimal down instead, so the factor reaches its floor.
    double next = RoundTo(FMagGlassZoom / 1.1, -1);
    // From 3.0 a step out gives 2.7. From 0.5 it rounds back, so the factor becomes 0.4; from 0.4
    // it becomes 0.3, which the floor raises to 0.35.
    if (next >= FMagGlassZoom)
        next = RoundTo(FMagGlassZoom - 0.1, -1);
    FMagGlassZoom = std::max(MagGlassZoomMin, next);
}

void TfrmImage::ShowMagGlass()
{
    if (!IsLoadedBitmap() || FHasMagGlass)
        return;
    // Each showing starts again at 3.0, whatever factor was left from the last one.
    FMagGlassZoom = 3.0;
    FHasMagGlass = true;
    SetImageCursor(crNone);
    PostMouseClick(-1, -1);
    RefreshView();
}

void TfrmImage::HideMagGlass()
{
    FMouseMoveController->SetMouseSpeed(1.0);
    FHasMagGlass = false;
    SetImageCursor(crCrossHairs);
    PostMouseClick(-1, -1);
}

void TfrmImage::PostMouseClick(int X, int Y)
{
    const QPointF local(X, Y);
    const QPointF global = Image->mapToGlobal(local);
    // postEvent takes ownership of the events, so they are not deleted here, and it returns before
    // Image handles them. The press is queued first, and the release reports no button held. The
    // magnifier passes (-1, -1), a point outside Image.
    QCoreApplication::postEvent(Image, new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                                                       Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(Image, new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                                                       Qt::NoButton, Qt::NoModifier));
}
