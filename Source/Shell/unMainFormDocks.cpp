/*
 * Builds the main window's docks and status bar and binds the commands that show, hide and fill
 * them. DockRows describes the docks; CreateDocks makes them from it, and the handlers find them
 * again by caption, so the docks must exist before AddWindowHandlers runs. When a dock comes into
 * view, DockVisibilityChanged refreshes its form if that form asks for it. Several commands hand
 * over to OnSetDockAutoHide, OnShowFormOnImageDock or FMainDocking where these are set, and
 * otherwise work on the plain Qt docks. The help commands at the end open a document with the
 * system's default program.
 */
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Platform/unShell.h"
#include "Shell/unCaActionManager.h"
#include "Shell/docking/unCaMainDocking.h"
#include "Shell/unCaShellImageView.h"
#include "Shell/unMainForm.h"
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

namespace {

// One dock as data. The pointer to member lets a constant table say which TfrmMain field receives
// the dock, so creating and finding can both loop over the rows.
struct TDockRow {
    QDockWidget* TfrmMain::*Dock;
    const char* Caption;
    // Becomes the object name, by which Qt recognises a dock in a saved window state. It has to be
    // unique, and changing it cuts the dock off from states saved earlier.
    const char* Key;
    Qt::DockWidgetArea Area;
    bool Shown;
};

// The captions also serve as lookup keys in RefreshesWhenShown and in the command tables, so a
// caption changed here has to be changed there as well.
const TDockRow DockRows[] = {
    {&TfrmMain::PagesDock, "图纸", "{3F955F75-0366-4A46-94F1-EE28C30AC400}", Qt::LeftDockWidgetArea, false},
    {&TfrmMain::BookmarksDock, "书签", "{B85DDCC1-9CC8-4790-AB67-91E265DCD4E8}", Qt::RightDockWidgetArea, false},
    {&TfrmMain::OverviewDock, "缩略图", "{4C51EFA8-89C4-401E-AFF5-0CBA908B526C}", Qt::RightDockWidgetArea, true},
    {&TfrmMain::ImageDock, "图板", "{8D835DD0-3964-4394-A451-D6E7565C940D}", Qt::RightDockWidgetArea, true},
    {&TfrmMain::PageSwitchDock, "图纸切换", "{33CB4ABB-B5EE-4D59-8F7C-52B05A22DFE6}", Qt::RightDockWidgetArea, true},
    {&TfrmMain::EstimatingDock, "构件表", "{51EF6ED3-D220-46FC-BDFF-E2115E824615}", Qt::BottomDockWidgetArea, true},
    {&TfrmMain::ShapePropertiesDock, "图形属性", "{487BDDFA-DB98-484E-A2AC-2E281B36231F}", Qt::RightDockWidgetArea,
     false},
    {&TfrmMain::ComponentStoreDock, "构件库", "{9D5CB991-6BC1-4C09-A389-91D120128CD7}", Qt::LeftDockWidgetArea, false},
    {&TfrmMain::LoopDock, "系统编号", "{370BF78D-EE0B-4274-878D-D1C34A82AEC4}", Qt::LeftDockWidgetArea, false},
    {&TfrmMain::CompSummaryListDock, "构件汇总", "{C953B3BC-09CD-472B-A8AC-976430308FDA}", Qt::BottomDockWidgetArea,
     false},
    {&TfrmMain::ComponentSetDock, "工程构件", "{9150DE66-0C8A-481A-B5AD-535CAB10917F}", Qt::LeftDockWidgetArea, true},
    {&TfrmMain::CompSetPropDock, "构件输入参数", "{27D191B4-71E1-443D-9233-57E87FE102D6}", Qt::LeftDockWidgetArea,
     false},
    {&TfrmMain::PrjQDDEDock, "工程清单定额", "{FAC6C497-97F3-4720-913D-BE634E2B23BA}", Qt::BottomDockWidgetArea,
     false},
    {&TfrmMain::CompSubTotalDock, "构件小计", "{16F2D177-C2AB-4CC5-880C-0574A4C4258E}", Qt::BottomDockWidgetArea,
     false},
    {&TfrmMain::PrincipleImageDock, "图纸查看", "{9DE33975-04B8-4BBB-A20F-DD5F8E5F946A}", Qt::RightDockWidgetArea,
     false},
    {&TfrmMain::NavigatorDock, "导航栏", "{4F3B010E-A896-44EF-863B-F1F677712421}", Qt::LeftDockWidgetArea, true},
};

// The docks whose forms refresh when they are shown and report that they need it.
bool RefreshesWhenShown(const QString& ACaption)
{
    static const QStringList captions = {
        QStringLiteral("书签"),     QStringLiteral("系统编号"),     QStringLiteral("工程构件"),
        QStringLiteral("构件小计"), QStringLiteral("构件汇总"),     QStringLiteral("工程清单定额"),
        QStringLiteral("构件表")};
    return captions.contains(ACaption);
}

// The observer form on a dock: the dock's widget, or the form its host widget holds.
QWidget* FormOnDock(QDockWidget* ADock)
{
    QWidget* widget = ADock->widget();
    if (!widget || dynamic_cast<ICaFrmObserver*>(widget))
        return widget;
    // Only direct children are searched, so a form nested deeper in its host is not found.
    for (QObject* child : widget->children())
        if (auto* form = qobject_cast<QWidget*>(child); form && dynamic_cast<ICaFrmObserver*>(form))
            return form;
    // A host without an observer form is returned as it is; RefreshIfNeeded then passes over it.
    return widget;
}

void RefreshIfNeeded(QWidget* AForm)
{
    // The cast gives null both for a null form and for one that is no observer, and nothing
    // happens.
    if (auto* observer = dynamic_cast<ICaFrmObserver*>(AForm))
        if (observer->NeedRefresh())
            observer->UpdateFrm();
}

}

// Creates the docks in table order, then arranges them. The splits and tabs move docks that
// already stand in an area, so they have to follow the loop.
void TfrmMain::CreateDocks()
{
    for (const TDockRow& row : DockRows) {
        auto* dock = new QDockWidget(QString::fromUtf8(row.Caption), this);
        dock->setObjectName(QString::fromLatin1(row.Key));
        this->*row.Dock = dock;
        addDockWidget(row.Area, dock);
        // Set before the signal is connected, so this first showing or hiding does not reach
        // DockVisibilityChanged.
        dock->setVisible(row.Shown);
        connect(dock, &QDockWidget::visibilityChanged, this,
                [this, dock](bool AVisible) { DockVisibilityChanged(dock, AVisible); });
    }
    // The drawing board in the middle: the page docks to its right, the tables below it.
    splitDockWidget(ImageDock, PageSwitchDock, Qt::Horizontal);
    for (QDockWidget* dock : {OverviewDock, BookmarksDock, ShapePropertiesDock, PrincipleImageDock})
        splitDockWidget(PageSwitchDock, dock, Qt::Vertical);
    // The table put these four into the bottom area; the split moves them directly under the
    // drawing board.
    for (QDockWidget* dock : {EstimatingDock, CompSummaryListDock, PrjQDDEDock, CompSubTotalDock})
        splitDockWidget(ImageDock, dock, Qt::Vertical);
    // Lays three of the tables over the estimating dock as tabs, so that the four share one place
    // instead of being stacked.
    tabifyDockWidget(EstimatingDock, CompSummaryListDock);
    tabifyDockWidget(EstimatingDock, PrjQDDEDock);
    tabifyDockWidget(EstimatingDock, CompSubTotalDock);
    tabifyDockWidget(ComponentSetDock, NavigatorDock);
    // Qt treats the sizes as proportions when they do not fit the window: 600 to 200 gives the
    // board three quarters of the height.
    resizeDocks({ImageDock, EstimatingDock}, {600, 200}, Qt::Vertical);
    resizeDocks({ImageDock, PageSwitchDock}, {900, 220}, Qt::Horizontal);
    // A placeholder until SetImageView deletes it and puts the drawing view in its place.
    auto* noProject = new QLabel(QStringLiteral("没有打开的工程"), ImageDock);
    noProject->setAlignment(Qt::AlignCenter);
    ImageDock->setWidget(noProject);
}

// Compares with the table's captions and not with the window titles, so a dock whose title was
// changed is still found. An unknown caption gives nullptr.
QDockWidget* TfrmMain::FindDock(const QString& ACaption) const
{
    for (const TDockRow& row : DockRows)
        if (QString::fromUtf8(row.Caption) == ACaption)
            return this->*row.Dock;
    return nullptr;
}

void TfrmMain::CreateStatusBar()
{
    // Widths by panel index. Only values above 0 are fixed, so panels 5, 6 and 10 keep a free
    // width.
    static const int widths[11] = {200, 100, 60, 30, 30, 0, -1, 80, 200, 100, 0};
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    for (int i = 0; i < 11; ++i) {
        QWidget* panel = nullptr;
        if (i == 0) {
            ToolStatus = new QLabel(bar);
            ToolStatus->setObjectName(QStringLiteral("ToolStatus"));
            panel = ToolStatus;
        } else if (i == 6) {
            FileNameStatus = new QLabel(bar);
            FileNameStatus->setObjectName(QStringLiteral("FileNameStatus"));
            panel = FileNameStatus;
        } else if (i == 8) {
            // The bar sits in a host widget of fixed width, so the neighbouring panels do not move
            // when it is shown or hidden.
            panel = new QWidget(bar);
            auto* row = new QHBoxLayout(panel);
            row->setContentsMargins(0, 0, 0, 0);
            StatusProgressBar = new QProgressBar(panel);
            StatusProgressBar->hide();
            row->addWidget(StatusProgressBar);
        } else {
            auto* label = new QLabel(bar);
            if (i == 3 || i == 4 || i == 5) {
                label->setText(i == 3 ? QStringLiteral("Snap") : i == 4 ? QStringLiteral("Ortho") : QStringLiteral("Freehand"));
                label->hide();
            }
            panel = label;
        }
        if (widths[i] > 0)
            panel->setFixedWidth(widths[i]);
        // The file name takes what the others leave.
        bar->addPermanentWidget(panel, i == 6 ? 1 : 0);
        // The index is the one SetStatusPanelText takes, so inserting a panel shifts the numbers
        // its callers use.
        StatusPanels[i] = panel;
    }
}

void TfrmMain::SetFileNameStatusText(const QString& AText)
{
    FileNameStatus->setText(AText);
    // The tooltip carries the whole text for when the label is too narrow to show it.
    FileNameStatus->setToolTip(AText);
}

// An index out of range is ignored, and so is 8, whose panel is the progress bar's host and not a
// label.
void TfrmMain::SetStatusPanelText(int AIndex, const QString& AText)
{
    if (AIndex >= 0 && AIndex < int(StatusPanels.size()))
        if (auto* label = qobject_cast<QLabel*>(StatusPanels[AIndex]))
            label->setText(AText);
}

// A null view clears FImageView but leaves the dock's widget where it is.
void TfrmMain::SetImageView(ICaShellImageView* AView)
{
    FImageView = AView;
    if (AView && AView->GetWidget()) {
        // QDockWidget does not delete a widget it is made to give up, so the old one is deleted
        // here. The new view must therefore be a different widget.
        delete ImageDock->widget();
        ImageDock->setWidget(AView->GetWidget());
    }
}

void TfrmMain::FromEstmatingToImageDock()
{
    ImageDock->show();
    ImageDock->raise();
    if (ImageDock->widget())
        ImageDock->widget()->setFocus();
}

void TfrmMain::ShowFormOnImageDock(QWidget* AForm)
{
    if (FMainDocking && AForm)
        FMainDocking->ShowFormOnImageDock(AForm);
    ImageDock->show();
    // Showing alone is not enough for a dock that lies behind another tab; raising brings it to
    // the front.
    ImageDock->raise();
}

// Tries three ways in order: the hook, which gets the dock; the form placed on the drawing board;
// and last the form's own dock. A form that does not exist yet therefore ends with its dock being
// shown, unless the hook is set.
void TfrmMain::ShowResultPanel(QWidget* AForm, QDockWidget* AFormDock)
{
    if (OnShowFormOnImageDock) {
        OnShowFormOnImageDock(AFormDock);
        return;
    }
    if (AForm && FMainDocking) {
        ShowFormOnImageDock(AForm);
        return;
    }
    AFormDock->show();
    AFormDock->raise();
}

void TfrmMain::ToggleAutoHide(QDockWidget* ADock, Qt::DockWidgetArea ASide)
{
    // isHidden tells whether the dock itself was closed. Its visibility would also be false while
    // the main window is not shown.
    const bool shown = !ADock->isHidden();
    // The last argument is true for a dock that is showing, which asks for it to be slid away, and
    // false for one that should come back.
    if (OnSetDockAutoHide)
        OnSetDockAutoHide(ADock, ASide, shown);
    else
        ADock->setVisible(!shown);
    if (!shown) {
        // A dock the user closed is not slid away: it only comes back shown.
        if (ADock->isHidden())
            ADock->show();
        ADock->raise();
    }
}

// Qt sends this signal for tab changes too, so a dock that goes behind another tab arrives with
// AVisible false. The drawing board is told of both directions; the other docks matter only when
// they appear.
void TfrmMain::DockVisibilityChanged(QDockWidget* ADock, bool AVisible)
{
    const QString caption = ADock->windowTitle();
    if (ADock == ImageDock) {
        if (FImageView) {
            FImageView->ParentVisibleChange(AVisible);
            if (AVisible)
                FImageView->UpdateFrm();
        }
        return;
    }
    if (!AVisible)
        return;
    if (RefreshesWhenShown(caption))
        RefreshIfNeeded(FormOnDock(ADock));
    else if (ADock == CompSetPropDock) {
        // The parameter form is only asked whether it is out of date; the refresh itself runs
        // through the component set form. If either form is missing the cast gives null and
        // nothing is done.
        if (auto* prop = dynamic_cast<ICaFrmObserver*>(FComponentSetPropForm.data()))
            if (prop->NeedRefresh())
                if (auto* sets = dynamic_cast<ICaFrmObserver*>(FComponentSetForm.data()))
                    sets->UpdateFrm();
    }
}

// Each dock is looked up once, here, and its pointer is kept in the handler, so a caption that
// matches no table row would leave the handler with a null dock.
void TfrmMain::AddWindowHandlers()
{
    struct TAutoHideRow {
        const char* Action;
        const char* Dock;
        Qt::DockWidgetArea Side;
    };
    static const TAutoHideRow autoHides[] = {
        {"actBookmark", "书签", Qt::RightDockWidgetArea},
        {"actOverviewForm", "缩略图", Qt::RightDockWidgetArea},
        {"actPageSwitch", "图纸切换", Qt::RightDockWidgetArea},
        {"actPrincipleImageForm", "图纸查看", Qt::RightDockWidgetArea},
        {"actFrmComponentSet", "工程构件", Qt::LeftDockWidgetArea},
        {"actNavigate", "导航栏", Qt::LeftDockWidgetArea},
    };
    for (const TAutoHideRow& row : autoHides) {
        QDockWidget* dock = FindDock(QString::fromUtf8(row.Dock));
        const Qt::DockWidgetArea side = row.Side;
        // The handler name is the action name with Execute added: actBookmark is bound as
        // actBookmarkExecute.
        ActionManager1->SetHandler(QString::fromLatin1(row.Action) + QStringLiteral("Execute"),
                                   [this, dock, side] { ToggleAutoHide(dock, side); });
    }
    struct TDockActionRow {
        const char* Action;
        const char* Dock;
    };
    static const TDockActionRow toggles[] = {
        {"actPageForm", "图纸"}, {"actEstimatingForm", "构件表"}, {"actLoop", "系统编号"},
        {"actFrmCompSetProp", "构件输入参数"}};
    for (const TDockActionRow& row : toggles) {
        QDockWidget* dock = FindDock(QString::fromUtf8(row.Dock));
        // These four switch plainly between shown and hidden and do not go through the auto-hide
        // hook.
        ActionManager1->SetHandler(QString::fromLatin1(row.Action) + QStringLiteral("Execute"),
                                   [dock] { dock->setVisible(dock->isHidden()); });
    }
    // The result panels take the drawing board's place; their forms are made after the actions.
    struct TResultRow {
        const char* Action;
        const char* Dock;
        const char* Form;
    };
    static const TResultRow onImageDock[] = {{"actFrmPrjQDDE", "工程清单定额", "TfrmPrjQDDE"},
                                             {"actFrmSumCompList", "构件汇总", "TfrmCompSummaryList"},
                                             {"actSubTotal", "构件小计", "TfrmCompSubtotal"}};
    for (const TResultRow& row : onImageDock) {
        QDockWidget* dock = FindDock(QString::fromUtf8(row.Dock));
        const QString form = QString::fromLatin1(row.Form);
        // Only the form's name is kept; CreatedForm looks the form up each time the command runs.
        ActionManager1->SetHandler(QString::fromLatin1(row.Action) + QStringLiteral("Execute"),
                                   [this, dock, form] { ShowResultPanel(CreatedForm(form), dock); });
    }
    AddReportHandlers();
    AddNormHandlers();
    ActionManager1->SetHandler(QStringLiteral("actHideDockedWinExecute"), [this] {
        static const char* const captions[] = {"图纸",     "书签",     "缩略图",       "图纸查看",
                                               "图纸切换", "工程构件", "构件输入参数", "系统编号"};
        for (const char* caption : captions) {
            QDockWidget* dock = FindDock(QString::fromUtf8(caption));
            // The side passed on is where the dock stands now, not the fixed side of the toggle
            // commands, so a dock the user has moved is handled at its present edge.
            if (OnSetDockAutoHide)
                OnSetDockAutoHide(dock, dockWidgetArea(dock), true);
            else
                dock->hide();
        }
    });
}

QString TfrmMain::HelpFileName() const
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("安装算量帮助.chm"));
}

// AMissingPrefix has to end with the opening 《, because the path and the closing 》 are added to
// it. The native absolute path serves the messages only; the document is opened by the name given.
void TfrmMain::OpenHelpDocument(const QString& AFileName, const QString& AMissingPrefix)
{
    const QString path = QDir::toNativeSeparators(QFileInfo(AFileName).absoluteFilePath());
    if (!QFileInfo::exists(AFileName)) {
        MessageDlg(AMissingPrefix + path + QStringLiteral("》，请确认安装正确或没有误删除！"), mtInformation,
                   MsgDlgButtons({mbOK}));
        return;
    }
    if (!platform::OpenWithDefaultProgram(AFileName))
        MessageDlg(QStringLiteral("无法打开《") + path + QStringLiteral("》！"), mtWarning, MsgDlgButtons({mbOK}));
}

void TfrmMain::AddSystemHandlers()
{
    ActionManager1->SetHandler(QStringLiteral("actHelpExecute"),
                               [this] { OpenHelpDocument(HelpFileName(), QStringLiteral("找不到帮助文件《")); });
    ActionManager1->SetHandler(QStringLiteral("actStandardExecute"), [this] {
        OpenHelpDocument(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("帮助文档.chm")),
                         QStringLiteral("找不到帮助文档《"));
    });
}
