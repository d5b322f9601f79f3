/*
 * Hosts two borrowed windows, the parameter editor and the system-loop window, under a caption bar
 * and keeps the panel as high as what it shows. The setters dock the windows, InitializeData fills
 * them for the current component set, and Realign places everything whenever a height changes.
 * FNeedExpand records the collapsed state, which the button, a double-click on the caption and the
 * delayed automatic collapse change. Mouse moves caught by the event filter set FCanAbort, which
 * gives up a pending collapse.
 */
#include "Forms/library_forms/unFrmLibraryPanels.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/project/unCaProject.h"
#include "Forms/component_forms/unFrmCompInputParamEdit.h"
#include "CommForm/unCaCustomHint.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unFrmCompInputParam.h"
#include "Forms/component_forms/unFrmCurSysLoop.h"
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QToolButton>

namespace {
// The header's gradient starts at this light orange (0xA3D6FF in blue-green-red order).
const QColor CaptionTopColor(0xFF, 0xD6, 0xA3);
// The hint names what the next click will do, not the present state: the collapse title goes with
// an expanded panel.
const QString CollapseTitle = QStringLiteral("缩合窗体");
const QString ExpandTitle = QStringLiteral("展开窗体");
} // namespace

TfrmCompParamSetting::TfrmCompParamSetting(QWidget* AParent) : TfrmAutoHide(AParent), FHint(std::make_unique<TCaCustomHint>())
{
    setObjectName(QStringLiteral("TfrmCompParamSetting"));
    setWindowTitle(QStringLiteral("构件参数设置"));
    // The base keeps edge panels on top of everything; this one stays with the main window.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    // One clock serves all panels. Being static, it outlives the lambda below, which can therefore
    // read it without capturing anything.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    OnTickCount = [] { return clock.elapsed(); };

    HPnlCaption = new QWidget(this);
    HPnlCaption->setObjectName(QStringLiteral("HPnlCaption"));
    HPnlCaption->setAttribute(Qt::WA_StyledBackground);
    HPnlCaption->setStyleSheet(QStringLiteral("#HPnlCaption { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                              "stop:0 %1, stop:1 palette(window)); }")
                                   .arg(CaptionTopColor.name()));
    lblCaption = new QLabel(QStringLiteral("构件参数设置"), HPnlCaption);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setAlignment(Qt::AlignCenter);
    XPchkClps = new QCheckBox(QStringLiteral("鼠标离开后自动缩合"), HPnlCaption);
    XPchkClps->setObjectName(QStringLiteral("XPchkClps"));
    XPchkClps->setChecked(true);
    XPchkClps->setStyleSheet(QStringLiteral("QCheckBox { background: transparent; }"));
    iBtnClose = new QToolButton(HPnlCaption);
    iBtnClose->setObjectName(QStringLiteral("iBtnClose"));
    iBtnClose->setToolTip(QStringLiteral("关闭"));
    iBtnClose->setAutoRaise(true);
    iBtnClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    ibtnOper = new QToolButton(HPnlCaption);
    ibtnOper->setObjectName(QStringLiteral("ibtnOper"));
    ibtnOper->setAutoRaise(true);
    SetOperImage(0);
    for (QToolButton* b : {iBtnClose, ibtnOper})
        b->setIconSize(QSize(12, 12));
    connect(iBtnClose, &QToolButton::clicked, this, &QWidget::close);
    connect(ibtnOper, &QToolButton::clicked, this, &TfrmCompParamSetting::ibtnOperClick);
    // The button is filtered for Enter and Leave, which drive the hint; the caption and its label
    // are filtered for double-clicks.
    ibtnOper->installEventFilter(this);
    HPnlCaption->installEventFilter(this);
    lblCaption->installEventFilter(this);

    cplInputParam = new QWidget(this);
    cplInputParam->setObjectName(QStringLiteral("cplInputParam"));
    pnlTile = new QLabel(QStringLiteral("  布置参数："), cplInputParam);
    pnlTile->setObjectName(QStringLiteral("pnlTile"));
    pnlTile->setAutoFillBackground(true);
    pnlTile->setGeometry(0, 0, 362, TileHeight);
    cplSysCode = new QWidget(this);
    cplSysCode->setObjectName(QStringLiteral("cplSysCode"));
    // The caption and label already have this filter; Qt moves a filter installed again to the
    // front instead of calling it twice.
    RouteMouseMove(HPnlCaption);
    RouteMouseMove(lblCaption);
    RouteMouseMove(pnlTile);

    FHint->SetDelay(1000);
    FHint->SetHideAfter(3000);
    FHint->SetTitle(CollapseTitle);
    FHint->HideHint();

    tmrCount.setInterval(1000);
    connect(&tmrCount, &QTimer::timeout, this, &TfrmCompParamSetting::tmrCountTimer);
    tmrCount.start();
    // The extra 2 is the one-pixel frame on both sides, so a client area of 362 by 81 gives a
    // window of 364 by 83.
    resize(362 + 2, 81 + 2);
    Realign();
}

// Qt deletes child widgets along with their parent, so a hosted window still inside the panel is
// detached first. The ancestor test leaves alone a window that has since been given another
// parent.
TfrmCompParamSetting::~TfrmCompParamSetting()
{
    // The hosted windows belong to the main window; they leave before this panel goes.
    for (QWidget* hosted : {static_cast<QWidget*>(FInputParamForm), static_cast<QWidget*>(FCurSysLoopForm)})
        if (hosted && hosted->parentWidget() && isAncestorOf(hosted))
            hosted->setParent(nullptr);
}

TfrmCompInputParamEdit* TfrmCompParamSetting::GetInputParamForm() const { return FInputParamForm; }

TfrmCurSysLoop* TfrmCompParamSetting::GetCurSysLoop() const { return FCurSysLoopForm; }

// Without mouse tracking Qt reports moves only while a button is held, and a plain hover would not
// stop the automatic collapse. Null is ignored.
void TfrmCompParamSetting::RouteMouseMove(QWidget* AWidget)
{
    if (!AWidget)
        return;
    AWidget->setMouseTracking(true);
    AWidget->installEventFilter(this);
}

// Index 0 is the up arrow of the expanded panel; any other value gives the down arrow, and
// Collapse passes 1.
void TfrmCompParamSetting::SetOperImage(int AIndex)
{
    FOperImageIndex = AIndex;
    ibtnOper->setIcon(style()->standardIcon(AIndex == 0 ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
}

// Takes the height inside the frame: 81 makes the window 83 high. Realign is called directly
// because a hidden widget gets its resize event only when shown, and an unchanged height causes
// none.
void TfrmCompParamSetting::SetClientHeight(int AHeight)
{
    resize(width(), AHeight + 2);
    Realign();
}

// Stacks the areas below the caption at their present heights, so callers must size an area before
// coming here. With areas 100 and 40 high the second starts 100 below the first; if the first is
// hidden, the second takes its place.
void TfrmCompParamSetting::Realign()
{
    const int w = ClientWidth();
    HPnlCaption->setGeometry(1, 1, w, CaptionHeight);
    const int buttonSize = CaptionHeight - 2;
    iBtnClose->setGeometry(w - buttonSize - 1, 1, buttonSize, buttonSize);
    ibtnOper->setGeometry(w - 2 * buttonSize - 2, 1, buttonSize, buttonSize);
    XPchkClps->setGeometry(2, 0, 140, CaptionHeight);
    lblCaption->setGeometry(0, 0, w, CaptionHeight);
    // The label spans the whole caption, so it must lie beneath the check box and buttons to leave
    // them visible and clickable.
    lblCaption->lower();
    int top = 1 + CaptionHeight;
    for (QWidget* area : {cplInputParam, cplSysCode}) {
        // isHidden asks about the area's own flag. isVisible would also be false while the panel
        // itself is not shown, and both areas would be skipped.
        if (area->isHidden())
            continue;
        area->setGeometry(1, top, w, area->height());
        top += area->height();
    }
    pnlTile->setGeometry(0, 0, w, TileHeight);
    // A window that now floats under another parent is left where it is.
    if (FInputParamForm && FInputParamForm->parentWidget() == cplInputParam)
        FInputParamForm->setGeometry(0, TileHeight, w, FInputParamForm->height());
    if (FCurSysLoopForm && FCurSysLoopForm->parentWidget() == cplSysCode)
        FCurSysLoopForm->setGeometry(0, 0, w, FCurSysLoopForm->height());
}

void TfrmCompParamSetting::resizeEvent(QResizeEvent* AEvent)
{
    TfrmAutoHide::resizeEvent(AEvent);
    Realign();
}

void TfrmCompParamSetting::paintEvent(QPaintEvent* AEvent)
{
    TfrmAutoHide::paintEvent(AEvent);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // drawRect's outline reaches one pixel past the given width and height. For a 364 by 83 panel
    // the reduced rectangle draws on columns 0 to 363 and rows 0 to 82, just inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Docks the window as a plain child. setParent hides a widget, so show must follow it. The area
// takes the height of Panel1, and null merely clears the pointer.
void TfrmCompParamSetting::SetCurSysLoop(TfrmCurSysLoop* Value)
{
    FCurSysLoopForm = Value;
    if (!Value)
        return;
    Value->setWindowFlags(Qt::Widget);
    Value->setParent(cplSysCode);
    cplSysCode->resize(cplSysCode->width(), Value->Panel1->height());
    Value->move(0, 0);
    Value->show();
    Value->installEventFilter(this);
    RouteMouseMove(Value->Panel1);
    Realign();
}

void TfrmCompParamSetting::SetInputParamForm(TfrmCompInputParamEdit* Value)
{
    FInputParamForm = Value;
    if (!Value)
        return;
    Value->setWindowFlags(Qt::Widget);
    Value->setParent(cplInputParam);
    Value->move(0, TileHeight);
    Value->show();
    Value->installEventFilter(this);
    RouteMouseMove(Value->pnlPipe);
    if (Value->frmCompInputParam) {
        RouteMouseMove(Value->frmCompInputParam->Grid());
        // A scroll area receives its mouse events on the viewport, so filtering the grid alone
        // would miss moves over the cells.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(Value->frmCompInputParam->Grid()))
            RouteMouseMove(area->viewport());
    }
    Realign();
}

// Skips the work when an equal set with the same direction is already on show and expanded; the
// list index is stored even then. A project that is null or of another type gives no set, which
// hides the parameter area.
void TfrmCompParamSetting::InitializeData(TObject* AProject, int AIndex)
{
    FListIndex = AIndex;
    auto* project = dynamic_cast<TCaProject*>(AProject);
    auto* sets = project ? dynamic_cast<TCaComponentSetList*>(project->GetComponentSetList()) : nullptr;
    TCaComponentSet* set = sets ? sets->GetCurrentCompSet() : nullptr;
    if (FLastCompSet && set && set->Equals(FLastCompSet) && isVisible() && !FNeedExpand &&
        set->GetDirection() == FDirection)
        return;
    FNeedExpand = false;
    SetOperImage(0);
    FHint->SetTitle(CollapseTitle);
    tmrAnimate.stop();
    FLastCompSet = set;
    FDirection = set ? set->GetDirection() : cdNone;

    int sysHeight = 0;
    if (FCurSysLoopForm) {
        FCurSysLoopForm->ShowForm();
        FCurSysLoopForm->InitData(project);
        sysHeight = FCurSysLoopForm->height();
        cplSysCode->resize(cplSysCode->width(), sysHeight);
        cplSysCode->setVisible(!FCurSysLoopForm->isHidden());
    } else
        cplSysCode->hide();
    // A hidden loop area must not add height, or an empty strip would remain at the bottom.
    if (cplSysCode->isHidden())
        sysHeight = 0;

    // The order of the tests keeps InitData from running without a form or a set; its result then
    // decides whether the parameter area appears.
    const bool hasParams =
        FInputParamForm && set && FInputParamForm->InitData(set, set->GetCurrentTemplate(), AIndex);
    if (hasParams) {
        // The area is sized before SetClientHeight, as Realign reads its height. With content 100
        // and a loop area of 40, the client height is 140 plus the tile and caption heights.
        const int content = FInputParamForm->GetProperHeight();
        cplInputParam->resize(cplInputParam->width(), content + TileHeight);
        cplInputParam->show();
        FInputParamForm->show();
        FInputParamForm->resize(FInputParamForm->width(), content);
        SetClientHeight(content + TileHeight + sysHeight + CaptionHeight);
    } else {
        cplInputParam->hide();
        SetClientHeight(sysHeight + CaptionHeight);
    }
}

// Hidden areas keep their sizes, and Expand relies on this to restore the height without filling
// the forms again.
void TfrmCompParamSetting::Collapse()
{
    SetOperImage(1);
    cplInputParam->hide();
    cplSysCode->hide();
    SetClientHeight(CaptionHeight);
    FHint->SetTitle(ExpandTitle);
    FNeedExpand = true;
}

void TfrmCompParamSetting::Expand()
{
    SetOperImage(0);
    // The editor may have nothing to show; its area then stays hidden and adds 0 to the height.
    const bool input = FInputParamForm && FInputParamForm->GetCanShowing();
    cplInputParam->setVisible(input);
    cplSysCode->show();
    SetClientHeight(CaptionHeight + (input ? cplInputParam->height() : 0) + cplSysCode->height());
    FHint->SetTitle(CollapseTitle);
    FNeedExpand = false;
}

void TfrmCompParamSetting::ibtnOperClick()
{
    if (FNeedExpand)
        Expand();
    else
        Collapse();
}

// Waits in a nested event loop for CollapseDelay and then collapses, unless something gave the
// wait up. FWaiting turns away a second request that arrives while the loop is running.
void TfrmCompParamSetting::AutoCollapse()
{
    if (!XPchkClps->isChecked() || FNeedExpand || FWaiting)
        return;
    // Cleared before the wait, so that a mouse move from earlier does not cancel this collapse.
    FCanAbort = false;
    FWaiting = true;
    const qint64 start = OnTickCount();
    // Events handled in the loop can delete the panel, so members are touched after it only if
    // this pointer is still set.
    QPointer<TfrmCompParamSetting> self(this);
    // The wait keeps the window alive; a mouse move over the panel, or ShowForm, gives it up.
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&loop, &self, start] {
        if (!self || self->FCanAbort || self->OnTickCount() - start >= CollapseDelay)
            loop.quit();
    });
    poll.start();
    loop.exec();
    if (!self)
        return;
    FWaiting = false;
    // The button may have collapsed the panel during the wait, so the state is tested again.
    if (FCanAbort || FNeedExpand)
        return;
    Collapse();
}

void TfrmCompParamSetting::tmrCountTimer()
{
    ++FDownCount;
    // Testing for equality gives one start per count; ShowFromScreenEdge sets the count back to 0
    // for the next. A panel without anchors does not slide.
    if (FDownCount == SlideAfterCounts && !tmrAnimate.isActive() && FAnchors != 0)
        tmrAnimate.start();
}

void TfrmCompParamSetting::ShowFromScreenEdge()
{
    TfrmAutoHide::ShowFromScreenEdge();
    FDownCount = 0;
    tmrCount.start();
}

void TfrmCompParamSetting::ShowForm()
{
    if (isHidden())
        show();
    // Ends a running wait without a collapse, so a panel just asked for does not fold up.
    FCanAbort = true;
}

void TfrmCompParamSetting::HideForm() { hide(); }

bool TfrmCompParamSetting::event(QEvent* AEvent)
{
    // This event starts the delayed collapse, and the handler returns only when the wait is over
    // or was refused.
    if (AEvent->type() == QEvent::Type(1127)) {
        AutoCollapse();
        return true;
    }
    return TfrmAutoHide::event(AEvent);
}

bool TfrmCompParamSetting::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    switch (AEvent->type()) {
    // Realign may move the window and so come back here; the second pass sets the same geometry,
    // for which Qt sends no Move, and the recursion ends.
    case QEvent::Move:
        // The component-set panel places these windows over the view when they float; docked
        // here they keep their place in their area.
        if (AWatched == FInputParamForm || AWatched == FCurSysLoopForm)
            Realign();
        break;
    case QEvent::MouseMove:
        // Moves over the collapse button do not count as using the panel.
        if (AWatched != ibtnOper)
            FCanAbort = true;
        break;
    case QEvent::MouseButtonDblClick:
        if (AWatched == HPnlCaption || AWatched == lblCaption) {
            ibtnOperClick();
            return true;
        }
        break;
    case QEvent::Enter:
        // A hint already on screen is kept, so entering the button again does not place a new one.
        if (AWatched == ibtnOper && !FHint->HintWindow())
            FHint->ShowHint(QRect(QCursor::pos(), QSize(100, 30)));
        break;
    case QEvent::Leave:
        if (AWatched == ibtnOper)
            FHint->HideHint();
        break;
    default:
        break;
    }
    return TfrmAutoHide::eventFilter(AWatched, AEvent);
}

void TfrmCompParamSetting::showEvent(QShowEvent* AEvent)
{
    TfrmAutoHide::showEvent(AEvent);
    FHadShowed = true;
}
