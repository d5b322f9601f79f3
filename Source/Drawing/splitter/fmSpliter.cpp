// The splitter window: its controls, its actions, loading a drawing and the naming of pieces.
// The view's gestures and painting are in fmSpliterView.cpp, the preview and the batch save in
// fmSpliterRun.cpp.
#include "Drawing/splitter/fmSpliter.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/fmLinkImageError.h"
#include "Drawing/view/unCaGoogleViewCAD.h"
#include "Drawing/view/unImgView32.h"
#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int ScrollBarSize = 17;
const QString Caption = QStringLiteral("拆分图纸");
const QString CadFilter = QStringLiteral("CAD files (*.dxf;*.dwg;)|*.dxf;*.dwg");

// "label|patterns" as a file dialog's filter: the label up to its own pattern list, then the
// patterns separated by blanks.
QString DialogFilter(const QString& AFilter)
{
    // With CadFilter the parts are "CAD files (*.dxf;*.dwg;)" and "*.dxf;*.dwg", and the result is
    // "CAD files (*.dxf *.dwg)". A label without a bracket is kept whole, since left(-1) returns
    // the full string.
    const QStringList parts = AFilter.split(QLatin1Char('|'));
    const QString label = parts.value(0).left(parts.value(0).indexOf(QLatin1Char('('))).trimmed();
    return label + QStringLiteral(" (") + QString(parts.value(1)).replace(QLatin1Char(';'), QLatin1Char(' ')) +
           QLatin1Char(')');
}

} // namespace

// Builds the controls first, then the proxy and the drawer, and connects the view last, so the
// view's signals find the objects they work on. Drawing actions start disabled because nothing is
// loaded.
TfrmSpliter::TfrmSpliter(QWidget* AParent)
    : QDialog(AParent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                           Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSpliter"));
    setWindowTitle(Caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* top = new QWidget(this);
    auto* bar = new QHBoxLayout(top);
    bar->setContentsMargins(2, 2, 2, 2);
    ToolBar = new QToolBar(top);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Makes a toolbar action that runs a member function of this window. The window owns the
    // action, and the object name is the one by which it can be looked up.
    const auto action = [this](const char* AName, const QString& AText, void (TfrmSpliter::*ARun)()) {
        auto* a = new QAction(AText, this);
        a->setObjectName(QString::fromLatin1(AName));
        connect(a, &QAction::triggered, this, [this, ARun] { (this->*ARun)(); });
        ToolBar->addAction(a);
        return a;
    };
    actOpenFile = action("actOpenFile", QStringLiteral("打开"), &TfrmSpliter::actOpenFileExecute);
    actClose = action("actClose", QStringLiteral("关闭"), &TfrmSpliter::actCloseExecute);
    ToolBar->addSeparator();
    actSplit = action("actSplit", QStringLiteral("拆分图纸"), &TfrmSpliter::actSplitExecute);
    actBatchSplit = action("actBatchSplit", QStringLiteral("批量拆分图纸"), &TfrmSpliter::actBatchSplitExecute);
    actZoom = action("actZoom", QStringLiteral("区域放大"), &TfrmSpliter::actZoomExecute);
    ToolBar->addSeparator();
    actExit = action("actExit", QStringLiteral("退出"), &TfrmSpliter::actExitExecute);
    bar->addWidget(ToolBar);
    SplitMode = new QWidget(top);
    SplitMode->setObjectName(QStringLiteral("SplitMode"));
    auto* modes = new QHBoxLayout(SplitMode);
    modes->setContentsMargins(8, 0, 8, 0);
    SplitModeGroup = new QButtonGroup(SplitMode);
    rbRect = new QRadioButton(QStringLiteral("矩形框选"), SplitMode);
    rbRect->setObjectName(QStringLiteral("rbRect"));
    rbRegion = new QRadioButton(QStringLiteral("区域选择"), SplitMode);
    rbRegion->setObjectName(QStringLiteral("rbRegion"));
    SplitModeGroup->addButton(rbRect, 0);
    SplitModeGroup->addButton(rbRegion, 1);
    // The rectangle is the starting mode, so IsRegionMode is false until the user switches.
    rbRect->setChecked(true);
    modes->addWidget(rbRect);
    modes->addWidget(rbRegion);
    bar->addWidget(SplitMode);
    bar->addStretch(1);
    layout->addWidget(top);
    Image = new TImgView32(this);
    Image->setObjectName(QStringLiteral("Image"));
    // Without tracking, Qt would send move events only while a button is held, and the view needs
    // them for the plain cursor too.
    Image->setMouseTracking(true);
    Image->setFocusPolicy(Qt::StrongFocus);
    Image->SetScrollBarsShown(ScrollBarSize);
    layout->addWidget(Image, 1);
    EnableDrawingActions(false);

    FCaImageProxy = std::make_unique<TCaImageProxy>();
    FCaImageProxy->SetScaleMax(16);
    FCaImageProxy->SetScaleMin(0.15);
    FCaImageProxy->OnOriginBitmapChange = [this](bool, bool) { FitDrawing(); };
    FCaImageProxy->OnScaleChange = [this](TObject*) { ProxyScaleChanged(); };
    FCaImageProxy->OnScroll = [this](TObject*) { ProxyScrolled(); };
    FCaImageProxy->OnBufferChanged = [this](TObject*) {
        ++FLayerRefresh;
        Image->Changed();
    };
    // This callback and the next only post an event, so the proxy gets control back at once and
    // event() starts or stops the drawer later, from the window's event loop.
    FCaImageProxy->OnDrawTemporaryImage = [this](TObject*) {
        QCoreApplication::postEvent(this, new QEvent(WM_StartGoogleDraw));
    };
    FCaImageProxy->OnStopGoogleAction = [this](TObject*) {
        QCoreApplication::postEvent(this, new QEvent(WM_StopGoogleDraw));
    };
    FSplitPiece = std::make_unique<TCaSplitPiece>();
    FGoogleViewCad = std::make_unique<TCaGoogleViewCAD>(this);
    // The drawer gets a plain pointer; the proxy stays owned by this window and has to outlive the
    // drawer.
    FGoogleViewCad->SetImageProxy(FCaImageProxy.get());
    FrmLinkImageError = std::make_unique<TFrmLinkImageError>(this);
    // The window is passed twice: as the owner the dialog reports to, and as the Qt parent that
    // deletes it.
    frmSplitPieceName = new TfrmSplitPieceName(this, this);

    Image->OnPaintStage = [this](TBitmap32& ABuffer, int AStage) { PaintStage(ABuffer, AStage); };
    Image->OnOwnsKey = [](const QKeyEvent& AEvent) { return AEvent.key() == Qt::Key_Escape; };
    connect(Image, &TImgView32::Resized, this, [this] { ImageResize(); });
    connect(Image, &TImgView32::MouseWheel, this, [this](QWheelEvent* e) { ImageMouseWheel(e); });
    connect(Image, &TImgView32::MouseDown, this, [this](QMouseEvent* e) { ImageMouseDown(e); });
    connect(Image, &TImgView32::MouseMove, this, [this](QMouseEvent* e) { ImageMouseMove(e); });
    connect(Image, &TImgView32::MouseUp, this, [this](QMouseEvent* e) { ImageMouseUp(e); });
    connect(Image, &TImgView32::KeyDown, this, [this](QKeyEvent* e) { ImageKeyDown(e); });
    connect(Image, &TImgView32::Entered, this, [this] { ImageEntered(); });
    // The view is repainted when the cursor leaves so that the picture follows the cleared
    // FCursorInView.
    connect(Image, &TImgView32::Left, this, [this] {
        FCursorInView = false;
        Image->Changed();
    });
    for (QScrollBar* sb : {Image->HorzScrollBar(), Image->VertScrollBar()})
        connect(sb, &QScrollBar::valueChanged, this, [this] { ScrollBarMoved(); });
    resize(1024, 700);
}

TfrmSpliter::~TfrmSpliter()
{
    // The child widgets still exist here, as Qt deletes them in the base destructor, so touching
    // SplitMode through ClearSplitFlags is valid.
    ClearSplitFlags();
    // The drawer's thread reads the proxy: it ends first.
    FGoogleViewCad.reset();
    FCaImageProxy.reset();
}

// --- State ---------------------------------------------------------------------------------------

void TfrmSpliter::SetIsSplitting(bool Value)
{
    FIsSplitting = Value;
    // The choice between rectangle and region is locked for the length of a split, so a piece
    // can't be begun in one mode and finished in the other by way of these buttons.
    SplitMode->setEnabled(!Value);
}

// Any state but ssNone disables all six actions, so the toolbar can't start, close or open
// anything while a piece is being named or its name picked.
void TfrmSpliter::SetSplitState(TSplitState AState)
{
    FSplitState = AState;
    const bool idle = AState == ssNone;
    for (QAction* a : {actOpenFile, actClose, actSplit, actBatchSplit, actZoom, actExit})
        a->setEnabled(idle);
}

// Open and exit are left out on purpose of their use: they work without a drawing.
void TfrmSpliter::EnableDrawingActions(bool AEnabled)
{
    for (QAction* a : {actClose, actSplit, actBatchSplit, actZoom})
        a->setEnabled(AEnabled);
}

// Ends every gesture and mode at once, through SetIsSplitting so that the mode buttons are enabled
// again. The pieces and FSplitState are untouched; callers that also drop the pieces call
// ClearPieces.
void TfrmSpliter::ClearSplitFlags()
{
    SetIsSplitting(false);
    FIsSingleSplit = false;
    FIsMutiSplit = false;
    FStartSplitting = false;
    FContinueSplitting = false;
    FPrepareToSplit = false;
    FIsPicMove = false;
    FIsCanDrawHint = false;
    FMouseZoom = false;
    FStartMouseZoom = false;
}

// The pieces and their names are filled together in SetSplitPieceName, so they are emptied
// together as well.
void TfrmSpliter::ClearPieces()
{
    FSplitPieceList.clear();
    FStringList.clear();
}

// Frees the piece held so far, so pointers to it must not be used after this call.
void TfrmSpliter::NewSplitPiece() { FSplitPiece = std::make_unique<TCaSplitPiece>(); }

// The proxy is tested too, as it is null until the constructor makes it and again once the
// destructor has reset it.
bool TfrmSpliter::IsLoaded() const
{
    return FCaImageProxy && FCaImageProxy->GetIsLoaded() && FCaImageProxy->GetCaBaseImage();
}

bool TfrmSpliter::IsRegionMode() const { return rbRegion->isChecked(); }

// Null when nothing is loaded and also when the loaded image is of another kind than TCaCadImage.
TCaCadImage* TfrmSpliter::CadImage() const
{
    return IsLoaded() ? dynamic_cast<TCaCadImage*>(FCaImageProxy->GetCaBaseImage()) : nullptr;
}

// Follows the chain from the proxy to the kit's image one link at a time; callers may use the
// whole chain without further null tests when this is true.
bool TfrmSpliter::HasKitImage() const
{
    TCaCadImage* cad = CadImage();
    return cad && FCaImageProxy->IsCAD() && cad->CadGraphic() && cad->CadGraphic()->GetCadImg();
}

void TfrmSpliter::RepaintView() { Image->Changed(); }

// --- Naming --------------------------------------------------------------------------------------

void TfrmSpliter::SetSplitPieceName(const QString& AName)
{
    FCutPictureName = AName;
    FSplitPiece->FName = AName;
    // The move leaves FSplitPiece null, so the name is set before it and a fresh piece is made
    // straight after. Pieces and names get one entry each per call and keep the same order.
    FSplitPieceList.push_back(std::move(FSplitPiece));
    NewSplitPiece();
    FStringList << AName;
    RepaintView();
}

void TfrmSpliter::CancelSetName()
{
    // The unnamed piece is dropped, while the pieces already named stay in the list.
    NewSplitPiece();
    RepaintView();
}

void TfrmSpliter::ShowPieceNameForm()
{
    // The state is set first, so the toolbar is already locked when the form appears. The form is
    // modeless and show() returns at once; the answer comes later through the owner interface.
    SetSplitState(ssShowForm);
    frmSplitPieceName->show();
    frmSplitPieceName->raise();
    frmSplitPieceName->activateWindow();
    frmSplitPieceName->edName->setFocus();
}

// Only hides the form; the split state is left as it is.
void TfrmSpliter::ClosePieceNameForm() { frmSplitPieceName->hide(); }

// --- Actions -------------------------------------------------------------------------------------

void TfrmSpliter::actOpenFileExecute()
{
    // The split and its pieces are dropped before the file dialog opens, so cancelling the dialog
    // doesn't bring them back. The loaded drawing and the window title do survive a cancel.
    ClearSplitFlags();
    ClearPieces();
    // actCloseExecute sets the bars to size 0; this brings them back for the next drawing.
    if (Image->ScrollBarSize() == 0)
        Image->SetScrollBarsShown(ScrollBarSize);
    FGoogleViewCad->ResetGoogleMode(1.0);
    QFileDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(DialogFilter(CadFilter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    FFileName = dialog.selectedFiles().constFirst();
    setWindowTitle(Caption + QLatin1Char('(') + FFileName + QLatin1Char(')'));
    // The proxy loads blueprints, so a picked file is wrapped in a temporary one that points at
    // its "Model" layout.
    TCaBluePrint temporary;
    temporary.SetImageFile(FFileName);
    temporary.SetLayout(QStringLiteral("Model"));
    LoadBluePrint(&temporary);
    Image->setFocus();
}

// Serves both a picked file and a blueprint handed in by a caller; null is ignored. A load that
// returns false and one that throws a std::exception end the same way, with the failure dialog.
void TfrmSpliter::LoadBluePrint(TCaBluePrint* ABluePrint)
{
    if (!ABluePrint)
        return;
    FFileName = ABluePrint->GetImageFile();
    ShowBusyProgress(QStringLiteral("正在加载图纸，请稍候...."), false, false);
    SetBusyProgressMax(5);
    StepBusyProgressBy(1);
    bool loaded = false;
    try {
        loaded = FCaImageProxy->LoadBluePrint(ABluePrint);
    } catch (const std::exception&) {
        loaded = false;
    }
    // Invalidated whether or not the load worked, as the layer was drawn from the earlier picture.
    FLayerValid = false;
    if (loaded) {
        StepBusyProgressBy(1);
        EnableDrawingActions(true);
        StepBusyProgressBy(1);
        Image->repaint();
    } else {
        FrmLinkImageError->InitData(TFrmLinkImageError::LoadFailureText(FFileName, FCaImageProxy->LastLoadError));
        FrmLinkImageError->exec();
    }
    RepaintView();
    HideBusyProgress(false);
    raise();
}

// Starts a single split from scratch: other gestures end, earlier pieces are dropped and an empty
// piece waits for the first selection.
void TfrmSpliter::actSplitExecute()
{
    FMouseZoom = false;
    FStartMouseZoom = false;
    FStartSplitting = false;
    FIsPicMove = false;
    SetIsSplitting(true);
    FIsSingleSplit = true;
    FIsMutiSplit = false;
    FContinueSplitting = false;
    FPrepareToSplit = false;
    FIsCanDrawHint = true;
    ClearPieces();
    NewSplitPiece();
    RepaintView();
}

void TfrmSpliter::actBatchSplitExecute()
{
    // The single split does the shared preparation and marks itself as single, so the two flags
    // must be switched after the call.
    actSplitExecute();
    FIsSingleSplit = false;
    FIsMutiSplit = true;
    FSplitPiece->Reset();
}

void TfrmSpliter::actZoomExecute()
{
    // Clearing comes first because it also resets FMouseZoom and FIsCanDrawHint, which are set
    // below.
    ClearSplitFlags();
    ClearPieces();
    NewSplitPiece();
    FMouseZoom = true;
    FIsCanDrawHint = true;
    RepaintView();
}

void TfrmSpliter::actCloseExecute()
{
    ClearSplitFlags();
    ClearPieces();
    NewSplitPiece();
    // The drawer is stopped before the proxy is cleared, because its thread reads the proxy.
    FGoogleViewCad->StopGoogleDraw();
    FCaImageProxy->Clear();
    // Puts back the lower limit set in the constructor, so the next drawing starts from the same
    // one.
    FCaImageProxy->SetScaleMin(0.15);
    FLayerValid = false;
    FDrawingLayer.SetSize(0, 0);
    Image->SetScrollBarsShown(0);
    Image->unsetCursor();
    RepaintView();
    EnableDrawingActions(false);
    FFileName.clear();
    setWindowTitle(Caption);
}

void TfrmSpliter::actExitExecute() { close(); }

// --- Messages ------------------------------------------------------------------------------------

bool TfrmSpliter::event(QEvent* AEvent)
{
    // The drawer is tested for null because the proxy's callbacks are installed before it is
    // created.
    if (AEvent->type() == WM_StartGoogleDraw) {
        if (FGoogleViewCad)
            FGoogleViewCad->StartGoogleDraw();
        return true;
    }
    if (AEvent->type() == WM_StopGoogleDraw) {
        if (FGoogleViewCad)
            FGoogleViewCad->StopGoogleDraw();
        // After a stop the view is sent a mouse move at the last known position, with the buttons
        // and keys held now, so its move handling runs again although the mouse stood still.
        const QPoint p = CursorPos();
        QCoreApplication::postEvent(Image, new QMouseEvent(QEvent::MouseMove, QPointF(p), QPointF(Image->mapToGlobal(p)),
                                                           Qt::NoButton, QGuiApplication::mouseButtons(),
                                                           QGuiApplication::keyboardModifiers()));
        return true;
    }
    return QDialog::event(AEvent);
}

void TfrmSpliter::keyPressEvent(QKeyEvent* AEvent)
{
    // Esc ends a split wherever the focus is; it never closes the window.
    if (AEvent->key() == Qt::Key_Escape) {
        EscapeSplit();
        AEvent->accept();
        return;
    }
    QDialog::keyPressEvent(AEvent);
}

// The fractions are cut off, not rounded: 12.7 becomes 12.
QPoint TfrmSpliter::CursorPos() const { return QPoint(int(FMousePoint.x), int(FMousePoint.y)); }

// Does nothing unless the proxy holds a CAD drawing.
void TfrmSpliter::GoogleStep()
{
    if (FGoogleViewCad && FCaImageProxy->IsCAD())
        FGoogleViewCad->Execute();
}
