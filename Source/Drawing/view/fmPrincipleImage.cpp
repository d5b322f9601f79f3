/*
 * Shows one of the project's principle pages in a panel with zoom, scrolling and a text search.
 * CreateComboBox lists the pages and LoadByName loads one into FCaImageProxy, whose bitmap
 * callback then fits it to the panel. The proxy holds scale and offset: wheel, drag and scroll
 * bars change them there, and its callbacks carry them back to the bars. FBluePrint,
 * FBluePrintName and FBluePrintID describe the page shown; of these the ID still identifies it
 * once the project's page list has changed.
 */
#include "Drawing/view/fmPrincipleImage.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/view/fmAddPrinciple.h"
#include "Drawing/view/fmRemovePrinciple.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/fmLinkImageError.h"
#include "Drawing/view/fmLookupText.h"
#include "Drawing/view/unImgView32.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int ScrollBarSize = 17;
constexpr quint32 BackgroundColor = 0xFF9E958Bu;
constexpr double LargestScale = 16;
// Only the starting limit: FitPage replaces it with half the fitted scale, and CloseImage puts it
// back.
constexpr double SmallestScale = 0.15;

// Null without a project, or when its list is of another type; the loops over the pages test for
// that.
TCaBluePrintList* PagesOf(TCaProject* AProject)
{
    return AProject ? dynamic_cast<TCaBluePrintList*>(AProject->GetBluePrintList()) : nullptr;
}

} // namespace

TfrmPrincipleImage::TfrmPrincipleImage(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("TfrmPrincipleImage"));
    setWindowTitle(QStringLiteral("原理图"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    RzToolbar1 = new QWidget(this);
    RzToolbar1->setObjectName(QStringLiteral("RzToolbar1"));
    auto* bar = new QHBoxLayout(RzToolbar1);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(2);
    actAdd = new QAction(QStringLiteral("增加原理图"), this);
    actAdd->setObjectName(QStringLiteral("actAdd"));
    actDelete = new QAction(QStringLiteral("移除原理图"), this);
    actDelete->setObjectName(QStringLiteral("actDelete"));
    tbAdd = new QToolButton(RzToolbar1);
    tbAdd->setObjectName(QStringLiteral("tbAdd"));
    tbAdd->setDefaultAction(actAdd);
    tbDelete = new QToolButton(RzToolbar1);
    tbDelete->setObjectName(QStringLiteral("tbDelete"));
    tbDelete->setDefaultAction(actDelete);
    ComboBox = new QComboBox(RzToolbar1);
    ComboBox->setObjectName(QStringLiteral("ComboBox"));
    ComboBox->setEditable(false);
    ComboBox->setMinimumWidth(120);
    bar->addWidget(tbAdd);
    bar->addWidget(tbDelete);
    bar->addSpacing(6);
    bar->addWidget(ComboBox, 1);
    layout->addWidget(RzToolbar1);
    PrincipleImage = new TImgView32(this);
    PrincipleImage->setObjectName(QStringLiteral("PrincipleImage"));
    PrincipleImage->SetScrollBarsShown(ScrollBarSize);
    layout->addWidget(PrincipleImage, 1);
    popMenu = new QMenu(this);
    popMenu->setObjectName(QStringLiteral("popMenu"));
    LookupText = popMenu->addAction(QStringLiteral("查找CAD文字"));
    LookupText->setObjectName(QStringLiteral("LookupText"));
    // These stay disabled until CreateComboBox finds a project and, for removal, a page to remove.
    actAdd->setEnabled(false);
    actDelete->setEnabled(false);
    ComboBox->setEnabled(false);

    FCaImageProxy = std::make_unique<TCaImageProxy>();
    FCaImageProxy->SetScaleMax(LargestScale);
    FCaImageProxy->SetScaleMin(SmallestScale);
    // A newly loaded page is fitted from this callback, which is why LoadByName does not call
    // FitPage itself.
    FCaImageProxy->OnOriginBitmapChange = [this](bool, bool) { FitPage(); };
    FCaImageProxy->OnScaleChange = [this](TObject*) { ScaleChanged(); };
    FCaImageProxy->OnScroll = [this](TObject*) { ProxyScrolled(); };
    FrmLinkImageError = std::make_unique<TFrmLinkImageError>();

    PrincipleImage->OnPaintStage = [this](TBitmap32& ABuffer, int AStage) { PaintStage(ABuffer, AStage); };
    // The same condition as in ImageKeyDown; the two must stay alike, or the key would be claimed
    // without being handled.
    PrincipleImage->OnOwnsKey = [this](const QKeyEvent& AEvent) {
        return FBluePrint && AEvent.key() == Qt::Key_F && AEvent.modifiers() == Qt::ControlModifier;
    };
    connect(PrincipleImage, &TImgView32::Resized, this, [this] { ImageResize(); });
    connect(PrincipleImage, &TImgView32::MouseWheel, this, [this](QWheelEvent* e) { ImageMouseWheel(e); });
    connect(PrincipleImage, &TImgView32::MouseDown, this, [this](QMouseEvent* e) { ImageMouseDown(e); });
    connect(PrincipleImage, &TImgView32::MouseMove, this, [this](QMouseEvent* e) { ImageMouseMove(e); });
    connect(PrincipleImage, &TImgView32::MouseUp, this, [this](QMouseEvent* e) { ImageMouseUp(e); });
    connect(PrincipleImage, &TImgView32::KeyDown, this, [this](QKeyEvent* e) { ImageKeyDown(e); });
    // Focus follows the pointer, so Ctrl+F reaches the image without a click first.
    connect(PrincipleImage, &TImgView32::Entered, this, [this] {
        if (PrincipleImage->isEnabled() && PrincipleImage->isVisible())
            PrincipleImage->setFocus();
    });
    for (QScrollBar* sb : {PrincipleImage->HorzScrollBar(), PrincipleImage->VertScrollBar()})
        connect(sb, &QScrollBar::valueChanged, this, [this] { ScrollBarMoved(); });
    connect(actAdd, &QAction::triggered, this, [this] { actAddExecute(); });
    connect(actDelete, &QAction::triggered, this, [this] { actDeleteExecute(); });
    // activated comes from the user's choice only; setting the index in code does not raise it, so
    // filling the list does not pass through ComboBoxChange.
    connect(ComboBox, &QComboBox::activated, this, [this] { ComboBoxChange(); });
    connect(popMenu, &QMenu::aboutToShow, this, [this] { popMenuPopup(); });
    connect(LookupText, &QAction::triggered, this, [this] { LookupTextExecute(); });
}

TfrmPrincipleImage::~TfrmPrincipleImage()
{
    // The search form was handed this panel, so it goes first, while the panel is still whole. The
    // guarded pointer is null if the form has already been deleted.
    if (frmLookupText)
        delete frmLookupText.data();
    // Released here rather than with the members, because the proxy's callbacks use child widgets
    // and these still exist at this point.
    FCaImageProxy.reset();
}

TCaProject* TfrmPrincipleImage::Project() const { return dynamic_cast<TCaProject*>(GetDocProject()); }

TfrmLookupText* TfrmPrincipleImage::LookupTextForm() const { return frmLookupText.data(); }

bool TfrmPrincipleImage::IsShown() const { return TfrmImage::IsWidgetShownInDock(this); }

bool TfrmPrincipleImage::PageLoaded() const
{
    return FBluePrint && FCaImageProxy->GetIsLoaded() && FCaImageProxy->GetCaBaseImage();
}

// The text search is offered for the model layout of a CAD page alone; the menu entry and
// LookupTextExecute both ask here.
bool TfrmPrincipleImage::IsCADModel() const
{
    return PageLoaded() && FCaImageProxy->IsCAD() && FBluePrint->GetLayout() == QStringLiteral("模型");
}

void TfrmPrincipleImage::StopViewDrawing()
{
    if (FImageFormIntf)
        FImageFormIntf->StopDrawing(false);
}

// --- Filling and choosing ----------------------------------------------------------------------

void TfrmPrincipleImage::InitPrincipleImage()
{
    ComboBox->setEnabled(Project() != nullptr);
    CreateComboBox();
    RepaintImage();
}

void TfrmPrincipleImage::CreateComboBox()
{
    // Clearing and refilling move the current index; with signals blocked, nobody hears of the
    // passing states.
    const QSignalBlocker block(ComboBox);
    // Switched off while the list is rebuilt; each way out of the method has to switch it on
    // again.
    ComboBox->setUpdatesEnabled(false);
    ComboBox->clear();
    actDelete->setEnabled(false);
    TCaProject* prj = Project();
    actAdd->setEnabled(prj != nullptr);
    if (!prj) {
        ComboBox->setEnabled(false);
        ComboBox->setUpdatesEnabled(true);
        return;
    }
    ComboBox->setEnabled(true);
    TCaBluePrintList* pages = PagesOf(prj);
    QString shownName;
    for (int i = 0; pages && i < pages->Count(); ++i) {
        TCaBluePrint* page = pages->GetBluePrint(i);
        if (!page || !page->GetIsPrinciple())
            continue;
        ComboBox->addItem(page->GetName());
        // The page shown is known by its ID: it may have been renamed, or deleted and freed.
        if (FBluePrint && page->GetID() == FBluePrintID) {
            // The old FBluePrint is tested only for null, not followed, and is then pointed at the
            // object that now bears the ID.
            shownName = page->GetName();
            FBluePrint = page;
        }
    }
    if (ComboBox->count() == 0) {
        FBluePrint = nullptr;
        FBluePrintName.clear();
        // With no principle pages left, the image, the remembered ID and the search form go as
        // well.
        CloseImage();
    } else {
        actDelete->setEnabled(true);
        ComboBox->setCurrentIndex(0);
        // A page that is still listed stays loaded with its zoom, even under a new name. An empty
        // shownName means it has left the list or none was shown; then the first entry is loaded,
        // which also replaces the old pointer.
        if (FBluePrint && !shownName.isEmpty()) {
            FBluePrintName = shownName;
            ComboBox->setCurrentIndex(ComboBox->findText(shownName));
        } else {
            LoadByName(ComboBox->currentText());
        }
        ComboBox->setToolTip(ComboBox->currentText());
    }
    RepaintImage();
    ComboBox->setUpdatesEnabled(true);
}

void TfrmPrincipleImage::LoadByName(const QString& AName)
{
    // The panel takes no input while the page is being loaded.
    setEnabled(false);
    TCaBluePrint* page = nullptr;
    TCaBluePrintList* pages = PagesOf(Project());
    // The first page bearing the name is taken. If there is none, FBluePrint becomes null and the
    // ID empty.
    for (int i = 0; pages && i < pages->Count() && !page; ++i)
        if (TCaBluePrint* p = pages->GetBluePrint(i); p && p->GetName() == AName)
            page = p;
    FBluePrint = page;
    FBluePrintName = AName;
    FBluePrintID = page ? page->GetID() : QString();
    if (page) {
        // The page keeps pointing at the drawing view's image, not at this panel's.
        TCaBaseImage* kept = page->GetCaBaseImage();
        try {
            // The page's own image pointer is put back before the error dialog opens, since exec
            // runs an event loop in which other code may look at the page.
            const bool loaded = FCaImageProxy->LoadBluePrint(page);
            page->SetCaBaseImage(kept);
            if (!loaded) {
                FrmLinkImageError->InitData(QStringLiteral("无法加载原理图纸《") + AName
                                            + QStringLiteral("》！请重启软件再次尝试此操作，如问题依旧存在"));
                FrmLinkImageError->setEnabled(true);
                FrmLinkImageError->exec();
            }
        } catch (...) {
            // An exception stops here, so the panel is enabled again below even when loading
            // throws.
            page->SetCaBaseImage(kept);
        }
    }
    setEnabled(true);
}

void TfrmPrincipleImage::ComboBoxChange()
{
    if (!IsShown())
        return;
    const QString name = ComboBox->currentText();
    // Choosing the page already shown does not load it again, so its zoom and position stay.
    if (FBluePrint && name == FBluePrintName)
        return;
    if (name.isEmpty()) {
        Clear();
        return;
    }
    // The search's hits are entities of the page about to be replaced.
    if (frmLookupText)
        frmLookupText->hide();
    ComboBox->setToolTip(name);
    LoadByName(name);
    RepaintImage();
}

void TfrmPrincipleImage::UpdateFrm()
{
    // While the panel is not shown, the request is only noted in FNeedRefresh; neither the list
    // nor a page is touched.
    if (!IsShown()) {
        FNeedRefresh = true;
        return;
    }
    FNeedRefresh = false;
    CreateComboBox();
    RepaintImage();
}

void TfrmPrincipleImage::Clear()
{
    CloseImage();
    RepaintImage();
}

// Forgets the page and empties the list with it, so the box has to be filled again by
// CreateComboBox before a page can be chosen.
void TfrmPrincipleImage::CloseImage()
{
    FBluePrint = nullptr;
    FBluePrintName.clear();
    FBluePrintID.clear();
    FCaImageProxy->Clear();
    // The minimum still belongs to the last page's fit, and so does a fit left pending.
    FCaImageProxy->SetScaleMin(SmallestScale);
    FFitPending = false;
    {
        const QSignalBlocker block(ComboBox);
        ComboBox->clear();
    }
    ComboBox->setToolTip(QString());
    if (frmLookupText)
        frmLookupText->hide();
    PrincipleImage->Changed();
}

// Hands the current colour settings to the proxy and repaints; LoadByName is not run again.
void TfrmPrincipleImage::ReLoadBlueprint()
{
    if (!FBluePrint)
        return;
    TGraphicSetting* setting = TCaDrawSetting::GetInstance().GetGraphicsSetting();
    if (setting) {
        FCaImageProxy->SetBlackWhiteMode(setting->GetBlackWhiteMode());
        FCaImageProxy->SetWhiteBackground(setting->GetWhiteBackground());
    }
    RepaintImage();
}

void TfrmPrincipleImage::RepaintImage()
{
    if (IsShown())
        PrincipleImage->Changed();
}

void TfrmPrincipleImage::HideTextSearch()
{
    if (frmLookupText)
        frmLookupText->hide();
}

// --- Adding and removing -------------------------------------------------------------------------

void TfrmPrincipleImage::actAddExecute() { RunFlagDialog(true); }

void TfrmPrincipleImage::actDeleteExecute() { RunFlagDialog(false); }

void TfrmPrincipleImage::RunFlagDialog(bool AAdd)
{
    // Comes ahead of the project test, so drawing in the main view stops even if no dialog opens.
    StopViewDrawing();
    TCaProject* prj = Project();
    if (!prj)
        return;
    std::unique_ptr<TfrmPrincipleCheckList> dialog;
    if (AAdd)
        dialog = std::make_unique<TfrmAddPrinciple>();
    else
        dialog = std::make_unique<TfrmRemovePrinciple>();
    dialog->initData(prj);
    // Cancelling leaves the list alone. After OK the shown page is kept if it is still listed;
    // otherwise the first one is loaded.
    if (dialog->exec() == mrOk)
        CreateComboBox();
}

// --- The view ------------------------------------------------------------------------------------

void TfrmPrincipleImage::PaintStage(TBitmap32& ABuffer, int AStage)
{
    // Stage 1 lays the background and stage 2 the page on top, so without a loaded page the plain
    // background remains.
    if (AStage == 1)
        ABuffer.Clear(BackgroundColor);
    else if (AStage == 2 && PageLoaded())
        FCaImageProxy->DrawToBuffer(ABuffer.Image());
}

void TfrmPrincipleImage::FitPage()
{
    TCaImageProxy& proxy = *FCaImageProxy;
    const int w = PrincipleImage->ViewportWidth();
    const int h = PrincipleImage->ViewportHeight();
    // The proxy is told the screen size before anything is worked out from it.
    proxy.SetScreenWidth(w);
    proxy.SetScreenHeight(h);
    // A page loaded while the panel has no room yet is fitted once it gets some.
    FFitPending = w <= 0 || h <= 0 || proxy.GetWidth() <= 0 || proxy.GetHeight() <= 0;
    if (FFitPending)
        return;
    // The smaller ratio shows the whole page: a 1600 x 1000 page in an 800 x 600 viewport gives
    // 0.5 and 0.6, so 0.5 is used and the minimum becomes 0.25. The upper limit keeps a tiny page
    // from being blown up past it.
    const double fit = std::min({w / proxy.GetWidth(), h / proxy.GetHeight(), proxy.GetScaleMax()});
    FFitScale = fit;
    proxy.SetScale(fit);
    proxy.SetScaleMin(fit / 2);
    // Read back from the proxy, so that centring uses the scale really in force.
    const double s = proxy.GetScale();
    // Centres the page. In the example above, with no origin offset, the page is drawn 800 x 500,
    // leaving offsets of 0 and 50. The origin offset is taken off because drawing adds it, scaled,
    // to each point.
    proxy.ScrollTo(float(std::trunc((w - proxy.GetWidth() * s) / 2 - proxy.GetOriOffsetX() * s)),
                   float(std::trunc((h - proxy.GetHeight() * s) / 2 - proxy.GetOriOffsetY() * s)));
    RepaintImage();
}

void TfrmPrincipleImage::ScaleChanged()
{
    TCaImageProxy& proxy = *FCaImageProxy;
    // Changing the range can clamp a bar's value and emit valueChanged, which would scroll the
    // proxy through ScrollBarMoved in the middle of a zoom.
    const QSignalBlocker h(PrincipleImage->HorzScrollBar());
    const QSignalBlocker v(PrincipleImage->VertScrollBar());
    PrincipleImage->HorzScrollBar()->setRange(0, int(std::trunc(proxy.GetCanvasWidth() * proxy.GetScale())));
    PrincipleImage->VertScrollBar()->setRange(0, int(std::trunc(proxy.GetCanvasHeight() * proxy.GetScale())));
    // The bars are set once more from the proxy, as the new range may have clamped them.
    ProxyScrolled();
}

// Carries the proxy's position to the bars. The signs are opposite: an offset of -120 puts the bar
// at 120. Blocked signals keep ScrollBarMoved from sending the rounded value back.
void TfrmPrincipleImage::ProxyScrolled()
{
    const QSignalBlocker h(PrincipleImage->HorzScrollBar());
    const QSignalBlocker v(PrincipleImage->VertScrollBar());
    PrincipleImage->HorzScrollBar()->setValue(int(-FCaImageProxy->GetOffsetHorz()));
    PrincipleImage->VertScrollBar()->setValue(int(-FCaImageProxy->GetOffsetVert()));
}

// The other direction, for bars moved by the user: the bar's value, negated, becomes the proxy's
// offset.
void TfrmPrincipleImage::ScrollBarMoved()
{
    FCaImageProxy->ScrollTo(float(-PrincipleImage->HorzScrollBar()->value()),
                            float(-PrincipleImage->VertScrollBar()->value()));
    RepaintImage();
}

void TfrmPrincipleImage::ImageResize()
{
    FCaImageProxy->SetScreenWidth(PrincipleImage->ViewportWidth());
    FCaImageProxy->SetScreenHeight(PrincipleImage->ViewportHeight());
    // Only a fit still waiting for room is done here; otherwise a resize leaves the user's zoom as
    // it is.
    if (FFitPending && PageLoaded())
        FitPage();
    RepaintImage();
}

void TfrmPrincipleImage::ImageMouseWheel(QWheelEvent* AEvent)
{
    // The flag keeps a wheel event that arrives during a zoom from starting another one inside it.
    if (FInMouseWheelScale || !PageLoaded())
        return;
    const QPoint p = AEvent->position().toPoint();
    if (!(p.x() > 0 && p.y() > 0 && p.x() <= PrincipleImage->ViewportWidth() && p.y() <= PrincipleImage->ViewportHeight()))
        return;
    FInMouseWheelScale = true;
    TCaImageProxy& proxy = *FCaImageProxy;
    TGraphicSetting* setting = TCaDrawSetting::GetInstance().GetGraphicsSetting();
    // The setting is a percentage: 135 makes each notch multiply or divide the scale by 1.35.
    const double step = (setting ? setting->GetImageZoomSpeedPercent() : 135) / 100.0;
    const double oldScale = proxy.GetScale();
    // Taken before SetScale, which may itself move the offsets through the proxy.
    const double ox = proxy.GetOffsetHorz();
    const double oy = proxy.GetOffsetVert();
    if (step > 0 && oldScale > 0) {
        // Steps are rounded to six decimals and held within the proxy's limits. At a limit the
        // scale does not change, f below is 0 and the old offset is kept.
        if (AEvent->angleDelta().y() > 0)
            proxy.SetScale(std::min(proxy.GetScaleMax(), RoundTo(oldScale * step, -6)));
        else
            proxy.SetScale(std::max(proxy.GetScaleMin(), RoundTo(oldScale / step, -6)));
        const double f = proxy.GetScale() / oldScale - 1;
        // Keeps the point under the pointer in place. The wanted offset is ox - (p.x - ox) * f,
        // and Scroll is given the present offset minus that. With ox = -100, the pointer at 200
        // and a step from 1 to 1.35, it is -205: the point 300 from the page's origin is then
        // drawn at 405 - 205 = 200, as before.
        proxy.Scroll(-ox + (-ox + p.x()) * f + proxy.GetOffsetHorz(), -oy + (-oy + p.y()) * f + proxy.GetOffsetVert());
        RepaintImage();
    }
    AEvent->accept();
    FInMouseWheelScale = false;
}

void TfrmPrincipleImage::ImageMouseDown(QMouseEvent* AEvent)
{
    if (!PageLoaded())
        return;
    const QPoint p = AEvent->position().toPoint();
    // The point from which ImageMouseMove measures the drag.
    FOldX = p.x();
    FOldY = p.y();
    RepaintImage();
}

void TfrmPrincipleImage::ImageMouseMove(QMouseEvent* AEvent)
{
    if (!PageLoaded() || AEvent->modifiers() != Qt::NoModifier)
        return;
    const Qt::MouseButtons buttons = AEvent->buttons();
    // The button must be held alone; right and middle together do not pan.
    if (buttons != Qt::RightButton && buttons != Qt::MiddleButton)
        return;
    const QPoint p = AEvent->position().toPoint();
    // A shift of one pixel is ignored, so a slightly shaky right click still opens the menu. The
    // old point stays, so slow movement adds up: from 100, a move to 101 does nothing and one to
    // 102 scrolls by 2.
    if (std::abs(p.x() - FOldX) <= 1 && std::abs(p.y() - FOldY) <= 1)
        return;
    PrincipleImage->setCursor(Qt::ClosedHandCursor);
    FCaImageProxy->Scroll(FOldX - p.x(), FOldY - p.y());
    RepaintImage();
    FOldX = p.x();
    FOldY = p.y();
    // The release that ends this drag must not open the menu.
    FCanPopUp = false;
}

void TfrmPrincipleImage::ImageMouseUp(QMouseEvent* AEvent)
{
    if (!PageLoaded())
        return;
    PrincipleImage->unsetCursor();
    const QPoint p = AEvent->position().toPoint();
    if (p.x() < 0 || p.y() < 0)
        return;
    // A right release after a drag shows no menu but allows it again for the next click.
    if (AEvent->button() == Qt::RightButton && FCanPopUp)
        popMenu->popup(PrincipleImage->mapToGlobal(p));
    else
        FCanPopUp = true;
}

// Decided each time the menu opens, since the page may have changed since the last time.
void TfrmPrincipleImage::popMenuPopup() { LookupText->setVisible(IsCADModel()); }

void TfrmPrincipleImage::ImageKeyDown(QKeyEvent* AEvent)
{
    if (FBluePrint && AEvent->key() == Qt::Key_F && AEvent->modifiers() == Qt::ControlModifier)
        LookupTextExecute();
}

// --- The text search -----------------------------------------------------------------------------

void TfrmPrincipleImage::LookupTextExecute()
{
    if (!IsCADModel())
        return;
    TfrmLookupText* search = frmLookupText.data();
    if (search && search->isVisible())
        return;
    // One search form is kept and reused, with its earlier data reset; a new one is made only if
    // there is none or it has been deleted.
    if (search) {
        search->ResetData();
    } else {
        search = new TfrmLookupText(this);
        frmLookupText = search;
    }
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    search->move(origin.x() + x(), origin.y() - search->height());
    search->cbRegion->hide();
    search->btnFindAll->hide();
    search->InitData(this, QString());
    search->show();
}

// Appends the visible text entities that contain AText, ignoring case, in the order of the
// drawing. AEntityList is not emptied first, and an empty AText matches every text that can be
// read.
void TfrmPrincipleImage::FindText(const QString& AText, QList<TsgDXFEntity*>& AEntityList, bool)
{
    if (!PageLoaded())
        return;
    auto* cad = dynamic_cast<TCaCadImage*>(FCaImageProxy->GetCaBaseImage());
    // Null for a page that is not CAD or has no CAD graphic behind it; the search then adds
    // nothing.
    TsgCADImage* img = cad && cad->CadGraphic() ? cad->CadGraphic()->GetCadImg() : nullptr;
    if (!img)
        return;
    const QString wanted = AText.toLower();
    TsgDXFConverter* conv = img->Converter();
    const int count = conv->GetCount(csEntities);
    for (int i = 0; i < count; ++i) {
        TsgDXFEntity* e = conv->GetEntity(csEntities, i);
        if (!e || !e->Visible())
            continue;
        QString text;
        // Multi-line text is compared by the first entity in its block, yet the multi-line entity
        // itself goes into the list. One whose first entity is not a text, or is empty, is
        // skipped.
        if (auto* mtext = dynamic_cast<const TsgDXFMText*>(e)) {
            TsgDXFBlock* block = mtext->Block();
            auto* first = block ? dynamic_cast<const TsgDXFText*>(block->Entities(0)) : nullptr;
            if (!first || first->Text.isEmpty())
                continue;
            text = first->Text;
        } else if (auto* single = dynamic_cast<const TsgDXFText*>(e); single && single->EntType() == ceText) {
            // The type test leaves out other kinds of entity that share the text class.
            text = single->Text;
        } else {
            continue;
        }
        if (text.toLower().contains(wanted))
            AEntityList.append(e);
    }
}

// Scrolls the entity to the middle of the view, flashes its corners and returns its box in canvas
// coordinates. A null entity or a page that is not CAD gives the default box and scrolls nothing.
TCaEntityRect TfrmPrincipleImage::LocateEntity(TsgDXFEntity* AEntity)
{
    TCaEntityRect rect;
    if (!AEntity)
        return rect;
    auto* cad = dynamic_cast<TCaCadImage*>(FCaImageProxy->GetCaBaseImage());
    if (!cad)
        return rect;
    const TFRect& box = AEntity->FBoxRect();
    cad->CADToCanvasCoords(box.Left, box.Top, rect.Left, rect.Top);
    cad->CADToCanvasCoords(box.Right, box.Bottom, rect.Right, rect.Bottom);
    TCaImageProxy& proxy = *FCaImageProxy;
    const double s = proxy.GetScale();
    // Solves for the offset that puts the box's centre at mid-screen. At scale 2 with no origin
    // offset, a box from 100 to 140 on a screen 800 wide gives -240 + 400 = 160, and its centre
    // 120 is then drawn at 240 + 160 = 400.
    const double h = -proxy.GetOriOffsetX() * s - (rect.Left + (rect.Right - rect.Left) / 2) * s
                     + proxy.GetScreenWidth() / 2.0;
    const double v = -proxy.GetOriOffsetY() * s - (rect.Top + (rect.Bottom - rect.Top) / 2) * s
                     + proxy.GetScreenHeight() / 2.0;
    proxy.ScrollTo(float(h), float(v));
    UpdateFrm();
    // Must follow the scrolling, because Wink places its marks by the proxy's present offset.
    Wink(rect);
    return rect;
}

void TfrmPrincipleImage::Wink(const TCaEntityRect& ARect)
{
    const TCaImageProxy& proxy = *FCaImageProxy;
    // Canvas to screen: scale the point, add the scaled origin offset, then the scroll offset.
    // Scale and offsets are read at each call, so the marks follow a view that moves during the
    // delays.
    const auto screen = [&proxy](double X, double Y) {
        const double s = proxy.GetScale();
        return QPoint(int(X * s + proxy.GetOriOffsetX() * s + proxy.GetOffsetHorz()),
                      int(Y * s + proxy.GetOriOffsetY() * s + proxy.GetOffsetVert()));
    };
    // The arms are given in canvas units and grow with the zoom: each is 20 units long, or 40
    // pixels at scale 2.
    const auto cross = [this, &screen](double X, double Y) {
        PrincipleImage->CanvasInvertLine(screen(X, Y - 10), screen(X, Y + 10), 4);
        PrincipleImage->CanvasInvertLine(screen(X - 11, Y), screen(X + 9, Y), 4);
    };
    TfrmImage::DelayWithMessages(100);
    // Inverting the same line twice restores it, so the marks blink on and off. The number of
    // rounds has to stay even, or the last crosses would remain until the next repaint.
    for (int round = 0; round < 4; ++round) {
        // Lets pending paints finish first, as they would wipe out lines drawn before them.
        QCoreApplication::processEvents();
        try {
            cross(ARect.Left, ARect.Top);
            cross(ARect.Right, ARect.Top);
            cross(ARect.Right, ARect.Bottom);
            cross(ARect.Left, ARect.Bottom);
        } catch (...) {
        }
        TfrmImage::DelayWithMessages(100);
    }
}

// Links both ways: the drawing view keeps the panel, and the panel learns its view. Passing null
// clears the view's side only; a panel set earlier is not told.
void TfrmImage::SetPrincipleImageForm(TfrmPrincipleImage* Value)
{
    FPrincipleImageForm = Value;
    if (Value)
        Value->SetImageForm(this);
}
