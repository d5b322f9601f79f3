/*
 * Hosts the drawing view: it builds the image control, its floating buttons and the status bar,
 * and connects them to the image proxy, the shared mediator and the CAD helpers. Mouse, key and
 * paint events come in from the image control, while scale, scroll and load events come in through
 * callbacks set on the proxy. Drawing and reload requests from the proxy are posted as events and
 * handled later in event(). The view owns the proxy and lends its address to the mediator and the
 * helpers, so the order of set-up in FormCreate and of release in FormDestroy matters.
 */
#include "Drawing/view/fmImage.h"
#include "Drawing/view/fmImageLoadWarning.h"
#include "Drawing/view/unCaMouseMoveController.h"
#include "BusiModel/foundation/ui/unMsgForm.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/unCaClipBoard.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaCADMainEquipmentMsg.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "Drawing/recognition/unCaCompInputParamIntf.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmLinkImageError.h"
#include "Drawing/view/fmOverview.h"
#include "Drawing/view/unCaGoogleViewCAD.h"
#include "Drawing/view/unCaImageMainFormIntf.h"
#include "Drawing/view/unImgView32.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One flag for the whole program, not one per view, reached through the static ShownPageIsCAD and
// SetShownPageIsCAD.
bool GShownPageIsCAD = false;

// Runs one clean-up step and swallows whatever it throws, so the steps after it still run.
// FormDestroy is called from the destructor, where an escaping exception would end the program.
template <typename F>
void Guarded(F&& AFree)
{
    try {
        AFree();
    } catch (...) {
    }
}

// Each panel gets a horizontal layout of its own; AddLabel and AddOption add to it through
// layout() without a null test.
QWidget* NewPanel(QWidget* AParent, const QString& AName)
{
    auto* panel = new QWidget(AParent);
    panel->setObjectName(AName);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    return panel;
}

QLabel* AddLabel(QWidget* APanel, const QString& AName, const QString& AText)
{
    auto* label = new QLabel(AText, APanel);
    label->setObjectName(AName);
    APanel->layout()->addWidget(label);
    return label;
}

// Wraps one check box in its own named panel, so an option can be shown or hidden as a whole.
// APanel, when given, receives that panel; only the colour option asks for it.
QCheckBox* AddOption(QWidget* ABag, const QString& APanelName, const QString& ABoxName, const QString& AText,
                     QWidget** APanel = nullptr)
{
    QWidget* panel = NewPanel(ABag, APanelName);
    auto* box = new QCheckBox(AText, panel);
    box->setObjectName(ABoxName);
    panel->layout()->addWidget(box);
    ABag->layout()->addWidget(panel);
    if (APanel)
        *APanel = panel;
    return box;
}

} // namespace

bool TfrmImage::ShownPageIsCAD() { return GShownPageIsCAD; }

void TfrmImage::SetShownPageIsCAD(bool Value) { GShownPageIsCAD = Value; }

TCaImageMediator& TfrmImage::CaImageMediator() { return TCaImageMediator::GetInstance(); }

// The controls come first, because FormCreate sets check boxes, timers and hooks on them.
TfrmImage::TfrmImage(QWidget* AParent) : QWidget(AParent)
{
    CreateControls();
    FormCreate();
}

// Runs before QWidget deletes the child widgets, so the settings can still be saved from live
// controls.
TfrmImage::~TfrmImage() { FormDestroy(); }

void TfrmImage::CreateControls()
{
    setObjectName(QStringLiteral("frmImage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Image = new TImgView32(this);
    FMouseMoveController = std::make_unique<TCaMouseMoveController>(Image);
    Image->setObjectName(QStringLiteral("Image"));
    layout->addWidget(Image, 1);
    // A child of the image and in no layout, so it floats over the drawing; the track bar and the
    // navigation labels below do the same.
    MagMaskImage = new QLabel(Image);
    MagMaskImage->setObjectName(QStringLiteral("MagMaskImage"));
    MagMaskImage->resize(349, 349);
    MagMaskImage->hide();

    rzStatusRoolbar = NewPanel(this, QStringLiteral("rzStatusRoolbar"));
    layout->addWidget(rzStatusRoolbar);
    btnShow = new QToolButton(rzStatusRoolbar);
    btnShow->setObjectName(QStringLiteral("btnShow"));
    btnShow->setToolTip(QStringLiteral("隐藏工具栏"));
    rzStatusRoolbar->layout()->addWidget(btnShow);

    pnlPoint = NewPanel(rzStatusRoolbar, QStringLiteral("pnlPoint"));
    lbl1 = AddLabel(pnlPoint, QStringLiteral("lbl1"), QStringLiteral("坐标："));
    lblPointStatusBar = AddLabel(pnlPoint, QStringLiteral("lblPointStatusBar"), QString());
    lblPointStatusBar->setMinimumWidth(140);
    pnlScale = NewPanel(rzStatusRoolbar, QStringLiteral("pnlScale"));
    lbl2 = AddLabel(pnlScale, QStringLiteral("lbl2"), QStringLiteral("缩放比例："));
    lblScaleStatusBar = AddLabel(pnlScale, QStringLiteral("lblScaleStatusBar"), QString());
    pnlGridLineLength = NewPanel(rzStatusRoolbar, QStringLiteral("pnlGridLineLength"));
    Label1 = AddLabel(pnlGridLineLength, QStringLiteral("Label1"), QStringLiteral("网格精度 "));
    cbbGridLineLength = new QComboBox(pnlGridLineLength);
    cbbGridLineLength->setObjectName(QStringLiteral("cbbGridLineLength"));
    pnlGridLineLength->layout()->addWidget(cbbGridLineLength);
    lblUnit = AddLabel(pnlGridLineLength, QStringLiteral("lblUnit"), QStringLiteral("mm"));
    pnlRemark = NewPanel(rzStatusRoolbar, QStringLiteral("pnlRemark"));
    btnShowRemark = new QToolButton(pnlRemark);
    btnShowRemark->setObjectName(QStringLiteral("btnShowRemark"));
    btnShowRemark->setText(QStringLiteral("不显示标注"));
    pnlRemark->layout()->addWidget(btnShowRemark);
    pnlFTools = NewPanel(rzStatusRoolbar, QStringLiteral("pnlFTools"));
    pnlFTools->hide();
    btnShowMore = new QToolButton(rzStatusRoolbar);
    btnShowMore->setObjectName(QStringLiteral("btnShowMore"));
    btnShowMore->setText(QStringLiteral("其它设置"));
    pnlNull = NewPanel(rzStatusRoolbar, QStringLiteral("pnlNull"));
    pnlbag = NewPanel(rzStatusRoolbar, QStringLiteral("pnlbag"));
    chkShowHint = AddOption(pnlbag, QStringLiteral("pnlHint"), QStringLiteral("chkShowHint"),
                            QStringLiteral("构件信息提示"));
    BlackOrWhite = AddOption(pnlbag, QStringLiteral("pnlColor"), QStringLiteral("BlackOrWhite"),
                             QStringLiteral("保留CAD原图色彩"), &pnlColor);
    AddOption(pnlbag, QStringLiteral("pnlIcon"), QStringLiteral("cbxIconZoom"), QStringLiteral("图标缩放"));
    chkShowLXRemark = AddOption(pnlbag, QStringLiteral("Panel2"), QStringLiteral("chkShowLXRemark"),
                                QStringLiteral("标记有算支架的构件"));
    chkShowWiringSituation = AddOption(pnlbag, QStringLiteral("pnlShow"), QStringLiteral("chkShowWiringSituation"),
                                       QStringLiteral("显示配线状况"));
    pnlbag->hide();
    // This list is the left-to-right order on the bar, after btnShow. The casts give the braced
    // list a single element type, which the loop needs to deduce it.
    for (QWidget* w : {static_cast<QWidget*>(pnlPoint), pnlScale, pnlGridLineLength, pnlRemark, pnlFTools,
                       static_cast<QWidget*>(btnShowMore), pnlNull, pnlbag})
        rzStatusRoolbar->layout()->addWidget(w);
    // addStretch belongs to the box layout and not to the QLayout that layout() returns, hence the
    // cast. The stretch keeps the panels packed to the left.
    static_cast<QHBoxLayout*>(rzStatusRoolbar->layout())->addStretch(1);
    // The bar starts hidden; Clear later shows or hides it according to IsCloseImage.
    rzStatusRoolbar->hide();

    rzTrackBar = new QSlider(Qt::Vertical, Image);
    rzTrackBar->setObjectName(QStringLiteral("rzTrackBar"));
    rzTrackBar->setRange(0, 20);
    rzTrackBar->setValue(10);
    rzTrackBar->setToolTip(QStringLiteral("拖动缩放"));
    rzTrackBar->hide();
    // GoogleButtons keeps the order of this table, so a position in that list stands for a row
    // here. Moving a row changes what an index means.
    static const char* const googleNames[][2] = {
        {"rzGoogleBtnAdd", "放大"},         {"rzGoogleBtnDec", "缩小"},        {"rzGoogleBtnUp", "向上平移"},
        {"rzGooglebtnDown", "向下平移"},    {"rzGoogleBtnLeft", "向左平移"},   {"rzGoogleBtnRight", "向右平移"},
        {"rzGoogleBtnHand", "返回上一次查询的结果"}};
    for (const auto& names : googleNames) {
        auto* btn = new QLabel(Image);
        btn->setObjectName(QString::fromLatin1(names[0]));
        // The tips hold Chinese text and are read as UTF-8; the object names are plain ASCII, for
        // which Latin-1 is enough.
        btn->setToolTip(QString::fromUtf8(names[1]));
        btn->resize(12, 12);
        btn->hide();
        GoogleButtons.push_back(btn);
    }
    CADPopMenu = new QMenu(this);
    CADPopMenu->addAction(QStringLiteral("停止"))->setObjectName(QStringLiteral("Stop"));
    tmrMove = new QTimer(this);
    // Only the intervals are set here, in milliseconds; neither timer runs yet.
    tmrMove->setInterval(30);
    tmr_DrawCAD = new QTimer(this);
    tmr_DrawCAD->setInterval(100);
}

// Sets the start state and builds the helpers in order of need: the proxy, then its hooks, then
// the mediator's pointers, then the CAD helper that takes both the proxy and the mediator.
void TfrmImage::FormCreate()
{
    setFocusPolicy(Qt::StrongFocus);
    FCanMoveShape = false;
    tmrMove->stop();
    FCanPopup = true;
    FInMouseWheelScale = false;
    FHasMagGlass = false;
    FMagGlassZoom = 3.0;
    FMagGlassWidth = 350;
    FMagGlassHeight = 350;
    FNeedDrawCross = true;
    FCaClipBoard = std::make_unique<TCaClipBoard>();
    FInPainting = false;
    FCaImageProxy = std::make_unique<TCaImageProxy>();
    // HookImageProxy dereferences the proxy, so it has to exist by now.
    HookImageProxy();
    HookImage();
    TCaImageMediator& mediator = CaImageMediator();
    mediator.SetImageForm(this);
    // The mediator gets a bare address while the view stays the owner; FormDestroy takes it back
    // when the proxy goes.
    mediator.SetImageProxy(FCaImageProxy.get());
    FNeedRefresh = false;
    FPauseDrawing = false;
    chkShowHint->setChecked(true);
    BlackOrWhite->setChecked(true);
    chkShowWiringSituation->setChecked(true);
    FIsLoad = false;
    FCanOperComp = true;
    FRetardUpdate = false;
    FCADMainEquipmentMsg = std::make_unique<TCaCADMainEquipmentMsg>();
    FCaImageCADOper = std::make_unique<TCaImageCADOper>(FCaImageProxy.get(), &mediator);
    // The helper repaints and notifies only through these two callbacks into the view, and both
    // capture this.
    FCaImageCADOper->RepaintImageEvent = [this] { RefreshView(); };
    FCaImageCADOper->OnUpdateRelativeFormEvent = [this] { UpdateAllRelativeForm(); };
    HookCadLayers();
    HookPointRecognition();
    HookCircuitRecognition();
    tmr_DrawCAD->stop();
    FImageGoogleMode = false;
    FGoogleViewCad = std::make_unique<TCaGoogleViewCAD>(this);
    FGoogleViewCad->SetImageProxy(FCaImageProxy.get());
    FIsMinScale = false;
    FToolbarHidden = false;
    // A window of its own: a child of the view would be disabled with it while a load runs.
    FrmLinkImageError = std::make_unique<TFrmLinkImageError>();
    SetImageCursor(crNone);
    HookMediator();
    CreateActionList();
    CreateDisplayOptions();
    CreateToolSetting();
    LoadToolSetting();
    // Set again after the settings are read, so the view starts with the flag off whatever the
    // steps above did to it.
    FToolbarHidden = false;
}

// Takes the view apart so that nothing calls into it afterwards: settings first, while everything
// still exists, then the callbacks from outside, then the owned helpers one by one.
void TfrmImage::FormDestroy()
{
    Guarded([this] { SaveToolSetting(); });
    UnhookMediator();
    // The page list is reached through the project and is not freed here, so it can outlive the
    // view; its callback is emptied to keep it from calling a destroyed form.
    if (auto* prj = CaImageMediator().GetDataObj())
        if (auto* pages = dynamic_cast<TCaBluePrintList*>(prj->GetBluePrintList()))
            pages->OnCurrentBluePrintChanged = {};
    FPageForm = nullptr;
    FComponentSetForm = nullptr;
    // The progressive drawer's thread ends before the proxy it renders through goes.
    Guarded([this] { FGoogleViewCad.reset(); });
    // The address is kept because get() returns null after the reset. It is only compared
    // afterwards, not dereferenced.
    TCaImageProxy* const proxy = FCaImageProxy.get();
    bool proxyFreed = false;
    Guarded([this, &proxyFreed] {
        FCaImageProxy.reset();
        proxyFreed = true;
    });
    // The mediator is cleared only if it still holds this view's proxy. One registered by somebody
    // else in the meantime is left in place.
    if (proxyFreed && CaImageMediator().GetImageProxy() == proxy)
        CaImageMediator().SetImageProxy(nullptr);
    // The callbacks are emptied before the clipboard is freed, so its own teardown cannot reach
    // the half-destroyed view.
    Guarded([this] {
        if (FCaClipBoard) {
            FCaClipBoard->OnAfterCopyItemAssign = {};
            FCaClipBoard->OnAfterPasteItemAssign = {};
        }
        FCaClipBoard.reset();
    });
    Guarded([this] {
        FCADMainEquipmentMsg->Clear();
        FCADMainEquipmentMsg.reset();
    });
    TCaImageCADOper::ClearList(FAreaPointList);
    TCaImageCADOper::ClearList(FLookupList);
    Guarded([this] { FCaImageCADOper.reset(); });
    Guarded([this] { FrmLinkImageError.reset(); });
}

// Each callback captures this without a lifetime check, which relies on the view owning the proxy
// and freeing it in FormDestroy.
void TfrmImage::HookImageProxy()
{
    TCaImageProxy& proxy = *FCaImageProxy;
    proxy.OnOriginBitmapChange = [this](bool AFirst, bool AChanged) { OriginBitmapChange(AFirst, AChanged); };
    proxy.OnScaleChange = [this](TObject*) { ScaleChange(); };
    proxy.OnScroll = [this](TObject*) { ImageProxyScroll(); };
    proxy.OnBufferChanged = [this](TObject*) { OnBufferChanged(); };
    proxy.OnNeedLoadFile = [this](TObject*) { NeedLoadFile(); };
    // FInPainting stays set from here until the load has ended. The after-load callback clears it
    // first and only then asks for a refresh, so the new paint does not meet the flag.
    proxy.OnBeforeLoadFile = [this](TObject*) { FInPainting = true; };
    proxy.OnAfterLoadFile = [this](TObject*) {
        FInPainting = false;
        RefreshView();
    };
    proxy.OnAfterLoadBufferBluePrint = [this](TCaBluePrint* APage) { AfterLoadBufferBluePrint(APage); };
    proxy.OnLoadWarning = [this](const QString& AWarning) { ShowCadLoadWarning(Image, AWarning); };
    // Told once the load has ended and its busy window is gone (LoadBluePrint).
    proxy.OnConvertShortfall = [this](TCaBluePrint*, const QString& AMessage) { FPendingShortfall = AMessage; };
    // Posted, not called: the proxy's call returns at once and the work runs later in this
    // widget's own thread. Qt takes over the event object and deletes it.
    proxy.OnDrawTemporaryImage = [this](TObject*) {
        QCoreApplication::postEvent(this, new QEvent(WM_StartGoogleDraw));
    };
    proxy.OnStopGoogleAction = [this](TObject*) { QCoreApplication::postEvent(this, new QEvent(WM_StopGoogleDraw)); };
}

// qOverload names the handler that takes the Qt event, as the compiler cannot choose among
// overloads by itself.
void TfrmImage::HookImage()
{
    Image->OnPaintStage = [this](TBitmap32& ABuffer, int AStage) { ImagePaintStage(ABuffer, AStage); };
    connect(Image, &TImgView32::MouseWheel, this, qOverload<QWheelEvent*>(&TfrmImage::ImageMouseWheel));
    connect(Image, &TImgView32::MouseDown, this, qOverload<QMouseEvent*>(&TfrmImage::ImageMouseDown));
    connect(Image, &TImgView32::MouseMove, this, qOverload<QMouseEvent*>(&TfrmImage::ImageMouseMove));
    connect(Image, &TImgView32::MouseUp, this, qOverload<QMouseEvent*>(&TfrmImage::ImageMouseUp));
    connect(Image, &TImgView32::DblClick, this, [this](QMouseEvent*) { ImageDblClick(); });
    connect(Image, &TImgView32::Entered, this, &TfrmImage::ImageMouseEnter);
    connect(Image, &TImgView32::Left, this, &TfrmImage::ImageMouseLeave);
    connect(tmrMove, &QTimer::timeout, this, &TfrmImage::tmrMoveTimer);
    // The items and their enabling belong to the context-menu work of the view.
    popMenuImage = new QMenu(this);
    connect(Image, &TImgView32::KeyDown, this, qOverload<QKeyEvent*>(&TfrmImage::ImageKeyDown));
    connect(Image, &TImgView32::KeyUp, this, qOverload<QKeyEvent*>(&TfrmImage::ImageKeyUp));
    // A callback and not a signal, because the image needs the yes or no back.
    Image->OnOwnsKey = [this](const QKeyEvent& AEvent) { return ImageOwnsKey(AEvent); };
    connect(Image, &TImgView32::Resized, this, &TfrmImage::ImageResize);
}

// --- IImageForm ------------------------------------------------------------------------------

void TfrmImage::StopCreateNewComponent()
{
    CaImageMediator().StopNewComponent();
    RefreshView();
}

bool TfrmImage::AutoCreateVerticalPipe()
{
    ICaCompInputParamPanel* pane = FCaImageCADOper ? FCaImageCADOper->CompInputParamForm() : nullptr;
    return pane && pane->GetAutoCreateVerticalPipe();
}

// Null has three causes: no parameter pane, the automatic vertical pipe switched off, or a pane
// that has no default pipe.
TObject* TfrmImage::GetDefaultPipe()
{
    ICaCompInputParamPanel* pane = FCaImageCADOper ? FCaImageCADOper->CompInputParamForm() : nullptr;
    if (!pane || !pane->GetAutoCreateVerticalPipe())
        return nullptr;
    return pane->GetDefaultPipe();
}

// While FRetardUpdate is set the call is dropped and nothing is remembered, so an update asked for
// in that time does not follow by itself later.
void TfrmImage::UpdateAllRelativeForm()
{
    if (FRetardUpdate)
        return;
    RefreshView();
    if (TCaProject* prj = CaImageMediator().GetDataObj())
        prj->NotifyObservers(this);
}

bool TfrmImage::GetIsRealBluePrint()
{
    // IsCAD comes first because it also tests that the proxy exists; the two calls after it would
    // otherwise go through a null pointer.
    return IsCAD() && FCaImageProxy->GetCaBaseImageLoad() && FCaImageProxy->GetCaBaseImageLoad()->Loaded();
}

void TfrmImage::FocusImage()
{
    if (isVisible() && Image->focusPolicy() != Qt::NoFocus && !Image->hasFocus())
        Image->setFocus();
}

bool TfrmImage::GetCanShowSpreadComp() { return chkShowLXRemark->isChecked(); }

// Returns false after telling the user why: first no page at all, then a page that is not CAD. The
// second test reads the program-wide flag, not this view's proxy.
bool TfrmImage::CheckCanEditCADEntity()
{
    if (!CaImageMediator().GetCurBluePrint()) {
        MessageDlg(QStringLiteral("请加载图纸！"), mtInformation, MsgDlgButtons({mbOK}));
        return false;
    }
    if (!ShownPageIsCAD()) {
        MessageDlg(QStringLiteral("您好，此操作只针对CAD图纸！"), mtInformation, MsgDlgButtons({mbOK}));
        return false;
    }
    return true;
}

void TfrmImage::GetImageScreenPos(int& X, int& Y)
{
    X = 0;
    Y = 0;
    // Adds up the offsets from the image to its window, the window's own position included, and
    // stops there. With the image at (2, 3) in a form at (10, 40) of a window at (100, 200), the
    // result is (112, 243).
    for (QWidget* w = Image; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        X += w->x();
        Y += w->y();
    }
}

// --- Observer ------------------------------------------------------------------------------

void TfrmImage::UpdateFrm()
{
    // A view that is not showing only notes the need in FNeedRefresh; a shown one refreshes at
    // once and clears the note.
    if (IsShownInDock()) {
        RefreshView();
        FNeedRefresh = false;
    } else {
        FNeedRefresh = true;
    }
}

// --- Services ------------------------------------------------------------------------------

void TfrmImage::RefreshView(bool AImmediate)
{
    // Anything may have changed: the page layer is drawn again at the next paint.
    ++FRefreshCount;
    // The count has to go up first: repaint() paints before it returns and would otherwise still
    // meet the old value.
    if (AImmediate)
        Image->repaint();
    else
        Image->Changed();
}

void TfrmImage::SetImageCursor(int ACursor)
{
    // With no drawing loaded each request turns into crNone, so asking for crHand then gives the
    // blank cursor. The replacement comes before the comparison, so FImageCursor holds what is
    // really shown.
    if (!IsLoadedBitmap())
        ACursor = crNone;
    if (ACursor == FImageCursor)
        return;
    FImageCursor = ACursor;
    switch (ACursor) {
    case crCrossHairs: Image->setCursor(Qt::CrossCursor); break;
    case crHand: Image->setCursor(Qt::OpenHandCursor); break;
    case crGrab: Image->setCursor(Qt::ClosedHandCursor); break;
    case crNone: Image->setCursor(Qt::BlankCursor); break;
    default: Image->setCursor(Qt::ArrowCursor); break;
    }
}

bool TfrmImage::IsShownInDock() const { return IsWidgetShownInDock(this); }

// Looks at the direct parent only. A hidden dock, or a dock whose own parent is not visible,
// counts as not shown; a form on no dock is judged by isVisible alone.
bool TfrmImage::IsWidgetShownInDock(const QWidget* AForm)
{
    if (auto* dock = qobject_cast<QDockWidget*>(AForm->parentWidget())) {
        if (dock->isHidden())
            return false;
        if (QWidget* site = dock->parentWidget(); site && !site->isVisible())
            return false;
    }
    return AForm->isVisible();
}

void TfrmImage::SetCurrentActiveForm(QWidget* AForm)
{
    // The form sits on its dock directly or in the dock's host widget.
    QDockWidget* dock = nullptr;
    // Climbs to the nearest dock. A null form skips the loop and the method then does nothing.
    for (QWidget* up = AForm ? AForm->parentWidget() : nullptr; up && !dock; up = up->parentWidget())
        dock = qobject_cast<QDockWidget*>(up);
    if (!dock)
        return;
    if (dock->isHidden())
        dock->show();
    // raise() brings the dock to the front of its tab group; this is done only when a main window
    // is its direct parent.
    if (qobject_cast<QMainWindow*>(dock->parentWidget()))
        dock->raise();
}

void TfrmImage::ParentVisibleChange(bool Value)
{
    TCaImageMediator& mediator = CaImageMediator();
    // Hiding, or any change during drawing, goes to the mediator. The other branch is reached only
    // with Value true, and then just the current command's form, if it has one, is shown again.
    if (mediator.GetInDrawing() || !Value)
        mediator.NotifyAssitantFrm(Value);
    else if (TCaBaseCommand* command = mediator.GetCommand(); command && command->CommandForm())
        command->CommandForm()->ShowForm(Value);
}

// The three flags work independently, while the view state, the search window and the pickup state
// are reset in every case. Clear(false, true, false), for example, marks the drawing as not loaded
// and hides the bar, but skips emptying the clipboard list and the proxy.
void TfrmImage::Clear(bool IsClearClipBord, bool IsCloseImage, bool IsClearImageProxy)
{
    ClearViewState();
    // The search results and the last located entity belong to the drawing that goes.
    if (frmLookupText)
        frmLookupText->hide();
    ClearLastEntity();
    FCurCorePipe = nullptr;
    FRemarkShowStatus = rstNone;
    FCaImageProxy->SetIsLoaded(!IsCloseImage);
    if (IsClearImageProxy)
        FCaImageProxy->Clear();
    if (IsClearClipBord)
        FCaClipBoard->CopyItemList().Clear();
    rzStatusRoolbar->setVisible(!IsCloseImage);
    if (FToolbarHidden)
        btnShow->setVisible(!IsCloseImage);
    ShowGoogleBtn(true);
    CaImageMediator().SetPickupMetafileState(pmNone);
}

void TfrmImage::ClearViewState()
{
    TCaImageMediator& mediator = CaImageMediator();
    TCaBaseCommand* command = mediator.GetCommand();
    // The mediator is left alone while a TCaLocateShapeCommand is current. With any other command,
    // or with none, it is cleared.
    if (!command || !command->ClassNameIs(QStringLiteral("TCaLocateShapeCommand")))
        mediator.Clear();
    if (FMainForm) {
        FMainForm->SetStatusPanelText(2, QString());
        FMainForm->SetStatusPanelText(1, QString());
        FMainForm->SetFileNameStatusText(QString());
    }
    RefreshView();
    if (FOverviewForm)
        FOverviewForm->CloseImage();
    // The page is asked for only now, so it is the one current after the mediator's Clear. Its
    // image pointer is dropped, and GetIsRealBluePrint is not affected, as it asks the proxy.
    if (TCaBluePrint* page = mediator.GetCurBluePrint())
        page->SetCaBaseImage(nullptr);
    FCaImageCADOper->StopPicking();
}

bool TfrmImage::GetIsShapeSelect()
{
    TCaBluePrint* page = CaImageMediator().GetCurBluePrint();
    // Either test is enough: a selected shape on the page or a non-empty list of all selected
    // shapes. Without a page the answer is false.
    return page && (page->HasSelectedShape() || !page->CurAllSelectedShapeList().empty());
}

void TfrmImage::GetRealRegion(int& AWidth, int& AHeight) const
{
    const QRect r = Image->GetViewportRect();
    AWidth = r.width();
    AHeight = r.height();
}

// Gives the page's rectangle in scaled pixels and its origin relative to the view. At scale 2,
// with the view's left edge over drawing x 50, Ax is -100; a page 300 wide gives ARight 600.
void TfrmImage::GetImage32Rect(double& AScale, double& Ax, double& Ay, double& ALeft, double& ATop,
                               double& ARight, double& ABottom) const
{
    AScale = FCaImageProxy->GetScale();
    Ax = -FCaImageProxy->MouseToBluePrintPointX(0) * AScale;
    Ay = -FCaImageProxy->MouseToBluePrintPointY(0) * AScale;
    ALeft = 0;
    ATop = 0;
    ARight = FCaImageProxy->GetWidth() * AScale;
    ABottom = FCaImageProxy->GetHeight() * AScale;
}

void TfrmImage::BeginWaitCursor()
{
    // Qt stacks override cursors, so only the outermost of nested calls sets one, and
    // EndWaitCursor removes it when the count is back at 0.
    if (FWaitCursors++ == 0)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TfrmImage::EndWaitCursor()
{
    // The test for a positive count comes first, so an extra call neither makes the count negative
    // nor removes a cursor set elsewhere.
    if (FWaitCursors > 0 && --FWaitCursors == 0)
        QApplication::restoreOverrideCursor();
}

// Keeps the point twice, in view pixels and in drawing units. The drawing point is worked out with
// the scale and scroll of this moment, so a later zoom does not move it.
void TfrmImage::UpdateLastMousePos(int X, int Y)
{
    FOldX = X;
    FOldY = Y;
    FBitMapX = FCaImageProxy->MouseToBluePrintPointX(float(X));
    FBitMapY = FCaImageProxy->MouseToBluePrintPointY(float(Y));
}

// False without a proxy, as before FormCreate makes one and after FormDestroy has freed it.
bool TfrmImage::IsLoadedBitmap() const { return FCaImageProxy && FCaImageProxy->GetIsLoaded(); }

bool TfrmImage::IsCAD() const { return FCaImageProxy && FCaImageProxy->IsCAD(); }

// --- Messages --------------------------------------------------------------------------------

namespace {
// 1 while a posted reload is running. It is shared by all views in this file, not kept per view.
int GReloadGuard = 0;
}

bool TfrmImage::event(QEvent* AEvent)
{
    // The cast to int lets the view's own message numbers stand as cases beside Qt's event types.
    // True marks a message as handled; all other events go on to QWidget.
    switch (int(AEvent->type())) {
    case WM_ReloadCurrentBluePrint:
        // The guard is up only around the reload, so a NeedLoadFile raised by the reload itself
        // posts nothing. Otherwise each reload could queue the next one.
        GReloadGuard = 1;
        ReloadCurrentBluePrint();
        GReloadGuard = 0;
        return true;
    case WM_StartGoogleDraw: GoogleStartMessage(); return true;
    case WM_StopGoogleDraw: GoogleStopMessage(); return true;
    default: return QWidget::event(AEvent);
    }
}

// Called from inside the proxy, so the reload is posted and starts only after the proxy's own call
// has returned.
void TfrmImage::NeedLoadFile()
{
    if (GReloadGuard == 0)
        QCoreApplication::postEvent(this, new QEvent(WM_ReloadCurrentBluePrint));
}
