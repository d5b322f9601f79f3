/*
 * Shows component quantities of a project, or of a caller's own list, as a grouped tree above a
 * grid with the single components behind the selected line. A change of grouping, result or option
 * reaches RefreshViews, which stops a running build, picks one of three tree views, refills the
 * result combo and starts a threaded bind. The worker fills the active view in ThreadDataBind, and
 * AfterDataBind then rebinds the grid, restores the selection and fills the detail rows. Filtering
 * works on the finished tree through ItemFilter, without a new build. Views may be switched, fed
 * or released only while no build is running.
 */
#include "BusiModel/quantities/forms/unFrmCompSubtotal.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/forms/unFrmFilterCond.h"
#include "BusiModel/quantities/forms/unHiberarchySet.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaFilterCond.h"
#include "BusiModel/quantities/unCaSubTotalTreeView.h"
#include "BusiModel/quantities/unCaSubTotalTreeViewEx.h"
#include "BusiModel/quantities/unHiberarchySubTotalShow.h"
#include "BusiModel/systems/unCaLoop.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unCaBaseLocator.h"
#include "CommForm/unFrmSearch.h"
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraGridExport.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>

// One flag for the whole process, so pages share it. TBusy in ThreadDataBind sets it to 1 for the
// length of a build, and StartDataBind polls it from outside, hence the atomic.
std::atomic<int> SubTotalBindBusy{0};

namespace {
const QString SimpleStyle = QStringLiteral("简约展示");
// Result name that FillResultCombo prefers as the default; it is appended to the combo when no
// condition in the data carries it.
const QString CaptionQty = QStringLiteral("工程量");

void SetColumnVisible(TZephraGrid* AGrid, const QString& AField, bool AVisible)
{
    // A field without a column in the grid is passed over silently.
    if (TZephraColumn* column = FindGridColumn(AGrid, AField))
        column->SetVisible(AVisible);
}

// The loop or one of its owner loops carries the ID path.
bool LoopOrOwnerHasPath(TCaLoop* ALoop, const QString& AIDPath)
{
    // Walks from the loop up through its owners. The first owner that is not a loop ends the
    // search with false, and a null loop gives false at once. With loop C owned by B owned by A,
    // the path of A matches for C, but the path of C does not match for A.
    for (TObject* item = ALoop; item; item = dynamic_cast<TCaBaseItem*>(item) ? static_cast<TCaBaseItem*>(item)->GetOwner() : nullptr) {
        auto* loop = dynamic_cast<TCaLoop*>(item);
        if (!loop)
            return false;
        if (loop->GetIDPath() == AIDPath)
            return true;
    }
    return false;
}
} // namespace

// === TfrmSubTotalReportFrame ===========================================================

TfrmSubTotalReportFrame::TfrmSubTotalReportFrame(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("frmSubTotalReportFrameX"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    zqgSubTotalReport = new TZephraGrid(this);
    zqgSubTotalReport->setObjectName(QStringLiteral("zqgSubTotalReport"));
    zqgSubTotalReport->SetGridViewState(gvTreeGrid);
    zqgSubTotalReport->SetOptions(zqgSubTotalReport->Options() | goColSizing);
    layout->addWidget(zqgSubTotalReport);
    zdpSubTotalReport = std::make_unique<TZephraDataProvider>();
    AddGridColumns(zqgSubTotalReport, zdpSubTotalReport.get(),
               {{"Sno", "序号", 50}, {"Name", "构件信息", 200}, {"SpaceType", "构件分布", 80}, {"TotalQty", "工程量", 90},
                {"Units", "单位", 50}, {"Qty", "单层工程量", 90}, {"CalcExpr", "计算式", 300}, {"CompSpec", "构件专业", 80}});
    zqgSubTotalReport->SetDrawExpandCellCol(1);
    // The frame owns this plain tree view, while FActiveView is only a borrowed pointer that the
    // page may turn to a view of its own. Code that works on what the grid shows must therefore go
    // through FActiveView.
    FSubTotalTreeView = std::make_unique<TCaSubTotalTreeView>();
    FActiveView = FSubTotalTreeView.get();
    LinkGridToView(zqgSubTotalReport, zdpSubTotalReport.get(), FActiveView);
}

TfrmSubTotalReportFrame::~TfrmSubTotalReportFrame()
{
    // The page sets the active view to null before its own views are destroyed, so this unlinks
    // only a view that is still attached.
    if (FActiveView && FActiveView->GetProvider())
        UnlinkGridFromView(zqgSubTotalReport, zdpSubTotalReport.get(), FActiveView);
    // The provider is a member and dies before the grid, which is a child widget deleted later by
    // the QWidget destructor. The grid must therefore drop its pointer here.
    zqgSubTotalReport->SetProvider(nullptr);
}

void TfrmSubTotalReportFrame::InitData(TCaCompSummaryList* ACompList, const QStringList* ASortTypeList)
{
    if (!FActiveView)
        return;
    // Called from ThreadDataBind, so it touches the view only and leaves the grid to
    // AfterDataBind. The grouping levels go in before the data, as the tree is built from them.
    // Only a result of 0 from SetDataObject leads to the expansion.
    FActiveView->InitSortTypeList(ASortTypeList);
    if (FActiveView->SetDataObject(ACompList) == 0)
        FActiveView->Expand(true);
}

void TfrmSubTotalReportFrame::ExpandAll()
{
    if (!FActiveView)
        return;
    // Changing the expansion state alters which rows exist, so the provider is bound again
    // afterwards.
    FActiveView->Expand(true);
    zdpSubTotalReport->DataBind();
}

void TfrmSubTotalReportFrame::CollapseAll()
{
    if (!FActiveView)
        return;
    FActiveView->Collapse(true);
    zdpSubTotalReport->DataBind();
}

void TfrmSubTotalReportFrame::Clear()
{
    // Empties the frame's own view, not the active one; TfrmCompSubtotal::Clear empties its two
    // other views itself.
    FSubTotalTreeView->SetDataObject(nullptr);
    zdpSubTotalReport->DataBind();
}

// === TfrmCompSubtotal ==================================================================

TfrmCompSubtotal::TfrmCompSubtotal(QWidget* AParent) : TfrmThreadedShow(AParent)
{
    setObjectName(QStringLiteral("TfrmCompSubtotal"));
    setWindowTitle(QStringLiteral("构件小计"));
    // Must come first: the lines below use the grids, the combos and the check boxes, and
    // LoadDisplayList already reads two of the boxes.
    BuildControls();
    FPlainDataView = std::make_unique<TPlainDataView>();
    FPlainDataView->OnBeforeDataItemBind = [](TObject*, bool& CanBind) { CanBind = true; };
    LinkGridToView(zqgComp, zdpComp.get(), FPlainDataView.get());
    FSimpleItemRoot = std::make_unique<TSimpleViewComp>();
    LoadDisplayList();
    FFilterCondList = std::make_unique<TFilterCondList>();
    frmSubTotalReportFrameX->InitDataFilterCond(FFilterCondList.get());
    FSubTotalViewEx = std::make_unique<TCaSubTotalTreeViewEx>();
    FSubTotalViewShowAll = std::make_unique<TCaSubtotalTreeView_ShowAllCalcResult>();
    // The three tree views share one filter callback, so switching between them keeps the filter
    // in force. It captures this, so the views must not bind once the page is gone.
    const auto filter = [this](TObject* AItem, bool& CanBind) { ItemFilter(AItem, CanBind); };
    FSubTotalViewEx->OnBeforeDataItemBind = filter;
    FSubTotalViewShowAll->OnBeforeDataItemBind = filter;
    frmSubTotalReportFrameX->SubTotalTreeView()->OnBeforeDataItemBind = filter;
    frmSearch = std::make_unique<TfrmSearch>(this);
    // Starts on the frame's plain view; SwitchView moves the locator along whenever another view
    // becomes active.
    FBaseLocator = std::make_unique<TCaBaseLocator>(frmSubTotalReportFrameX->zqgSubTotalReport,
                                                    frmSubTotalReportFrameX->SubTotalTreeView());
    // Brings the enabled state of the tools in line with whether a project is open.
    ActionList1Update();
}

TfrmCompSubtotal::~TfrmCompSubtotal()
{
    // A build in progress gives up on the request; the worker is joined before anything goes.
    if (BindEvent().Running())
        SubTotalCancelRequest.store(true);
    // The worker uses the views, the sort list and the project pointer, so nothing below may run
    // before it has ended.
    EndWorker();
    // Both flags go back to idle after the join, when this page's worker can no longer change
    // them.
    SubTotalBindBusy.store(0);
    SubTotalCancelRequest.store(false);
    // The grids lose their views before the views go.
    TZephraDataProvider* report = frmSubTotalReportFrameX->zdpSubTotalReport.get();
    if (TCaSubTotalTreeView* active = frmSubTotalReportFrameX->ActiveView(); active && active->GetProvider())
        UnlinkGridFromView(frmSubTotalReportFrameX->zqgSubTotalReport, report, active);
    // The frame is a child widget and outlives the views owned by this page. A pointer left here
    // would dangle when the frame's destructor looks at its active view.
    frmSubTotalReportFrameX->SetActiveView(nullptr);
    UnlinkGridFromView(zqgComp, zdpComp.get(), FPlainDataView.get());
    // The same order as in the frame: zdpComp is a member and goes before the child grid that
    // refers to it.
    zqgComp->SetProvider(nullptr);
    // The view lets go of FSimpleItemRoot here, so the order in which the two members are
    // destroyed does not matter.
    FPlainDataView->SetDataObject(nullptr);
    FBaseLocator.reset();
}

void TfrmCompSubtotal::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tbTools = new QToolBar(this);
    tbTools->setObjectName(QStringLiteral("tbTools"));
    layout->addWidget(tbTools);
    const auto newAction = [this](const char* AName, const char* AText, const char* AHint) {
        auto* action = new QAction(QString::fromUtf8(AText), this);
        action->setObjectName(QString::fromLatin1(AName));
        if (AHint)
            action->setToolTip(QString::fromUtf8(AHint));
        return action;
    };
    const auto spacer = [this](int AIndex) {
        // The index names the separator and not its place: they are created in the order 4, 5, 8,
        // 1, 2, 3, 6, 7. SetToolVisible calls rely on these numbers to hide a tool with its
        // separator.
        RzSpacer[AIndex] = tbTools->addSeparator();
        RzSpacer[AIndex]->setObjectName(QStringLiteral("RzSpacer%1").arg(AIndex));
    };
    const auto comboPanel = [this](const char* AName, const char* ALabel, QComboBox*& ACombo, const char* AComboName) {
        auto* panel = new QWidget(tbTools);
        panel->setObjectName(QString::fromLatin1(AName));
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(2, 0, 2, 0);
        row->addWidget(new QLabel(QString::fromUtf8(ALabel), panel));
        // ACombo is a reference to the member pointer, so the new combo is stored in the page
        // while the caller gets the panel around it.
        ACombo = new QComboBox(panel);
        ACombo->setObjectName(QString::fromLatin1(AComboName));
        ACombo->setMinimumWidth(120);
        row->addWidget(ACombo);
        return panel;
    };
    const auto checkBox = [this](const char* AName, QAction* AAction) {
        auto* box = new QCheckBox(AAction->text(), tbTools);
        box->setObjectName(QString::fromLatin1(AName));
        // QCheckBox emits clicked for user clicks but not for setChecked, so code can change a box
        // without running its handler. The action itself is not checkable here, and the handlers
        // read the state from the box.
        connect(box, &QCheckBox::clicked, AAction, &QAction::trigger);
        return box;
    };
    actExpand = newAction("actExpand", "展开", nullptr);
    actCollapse = newAction("actCollapse", "折叠", nullptr);
    actClearFilter = newAction("actClearFilter", "清除过滤", "清除过滤");
    actFilter = newAction("actFilter", "设置过滤条件", "设置过滤条件");
    actExportEXCEl = newAction("actExportEXCEl", "导出到excel", "导出到excel");
    actQuery = newAction("actQuery", "查找构件信息", "查找构件信息");
    actShowByComp = newAction("actShowByComp", "展示组合构件", nullptr);
    actShowAllCalcResult = newAction("actShowAllCalcResult", "显示所有计算结果", nullptr);
    actFilterByCalcResult = newAction("actFilterByCalcResult", "按计算结果过滤", nullptr);
    actCustomSum = newAction("actCustomSum", "汇总为便签构件", nullptr);

    tbTools->addAction(actExpand);
    tbTools->addAction(actCollapse);
    spacer(4);
    tbTools->addAction(actClearFilter);
    tbTools->addAction(actFilter);
    spacer(5);
    tbTools->addAction(actExportEXCEl);
    tbTools->addAction(actQuery);
    spacer(8);
    RzPanel1 = comboPanel("RzPanel1", "层次展示 ", cbDisplay, "cbDisplay");
    // A widget placed in a QToolBar is shown or hidden through the action that addWidget returns,
    // not through the widget. The map keeps that action for SetToolVisible.
    FWidgetActions.insert(RzPanel1, tbTools->addWidget(RzPanel1));
    spacer(1);
    RzPanel2 = comboPanel("RzPanel2", "计算结果 ", cbCaclResult, "cbCaclResult");
    FWidgetActions.insert(RzPanel2, tbTools->addWidget(RzPanel2));
    spacer(2);
    RzPanel3 = comboPanel("RzPanel3", "计算式展示", cbbLineShowStyle, "cbbLineShowStyle");
    // The order of the entries is fixed: BeginShowData uses the index of the selected one to look
    // up the expression style.
    cbbLineShowStyle->addItems({SimpleStyle, QStringLiteral("一般展示"), QStringLiteral("详细展示")});
    cbbLineShowStyle->setCurrentIndex(0);
    FWidgetActions.insert(RzPanel3, tbTools->addWidget(RzPanel3));
    spacer(3);
    ckbCompStyle = checkBox("ckbCompStyle", actShowByComp);
    FWidgetActions.insert(ckbCompStyle, tbTools->addWidget(ckbCompStyle));
    spacer(6);
    ckbShowAllCalcResult = checkBox("ckbShowAllCalcResult", actShowAllCalcResult);
    FWidgetActions.insert(ckbShowAllCalcResult, tbTools->addWidget(ckbShowAllCalcResult));
    spacer(7);
    ckbFilterByCalcRes = checkBox("ckbFilterByCalcRes", actFilterByCalcResult);
    FWidgetActions.insert(ckbFilterByCalcRes, tbTools->addWidget(ckbFilterByCalcRes));
    splMain = new QSplitter(Qt::Vertical, this);
    splMain->setObjectName(QStringLiteral("splMain"));
    layout->addWidget(splMain, 1);
    frmSubTotalReportFrameX = new TfrmSubTotalReportFrame(splMain);
    splMain->addWidget(frmSubTotalReportFrameX);
    zqgComp = new TZephraGrid(splMain);
    zqgComp->setObjectName(QStringLiteral("zqgComp"));
    zqgComp->SetOptions(zqgComp->Options() | goColSizing);
    splMain->addWidget(zqgComp);
    splMain->setStretchFactor(0, 3);
    splMain->setStretchFactor(1, 1);
    zdpComp = std::make_unique<TZephraDataProvider>();
    AddGridColumns(zqgComp, zdpComp.get(),
               {{"Index", "序号", 40},
                {"Floor", "楼层", 70},
                {"Loop", "系统编号", 80},
                {"Location", "位置", 120},
                {"BluePrintNameStr", "图纸", 100},
                {"LineAvgLength", "单根长度", 70},
                {"RootNum", "根数", 50},
                {"DisPlayTotalQty", "工程量", 80},
                {"DisPlayQty", "单层工程量", 80},
                {"Direction", "构件走向", 70},
                {"ResvLen", "预留长度", 70},
                {"ConvLocate", "反查图元", 60},
                {"TotalQty", "工程量", 80},
                {"Qty", "单层工程量", 80}});
    // These two stay as columns but are hidden; the visible quantities come from the DisPlay
    // fields, which hold text and can also carry an error message.
    SetColumnVisible(zqgComp, QStringLiteral("TotalQty"), false);
    SetColumnVisible(zqgComp, QStringLiteral("Qty"), false);

    pm1 = new QMenu(this);
    pm1->setObjectName(QStringLiteral("pm1"));
    pm1->addAction(actCustomSum);

    // Handlers.
    connect(actExpand, &QAction::triggered, this, &TfrmCompSubtotal::actExpandExecute);
    connect(actCollapse, &QAction::triggered, this, &TfrmCompSubtotal::actCollapseExecute);
    connect(actFilter, &QAction::triggered, this, &TfrmCompSubtotal::actFilterExecute);
    connect(actClearFilter, &QAction::triggered, this, &TfrmCompSubtotal::actClearFilterExecute);
    connect(actExportEXCEl, &QAction::triggered, this, &TfrmCompSubtotal::actExportEXCElExecute);
    connect(actQuery, &QAction::triggered, this, &TfrmCompSubtotal::actQueryExecute);
    connect(actShowByComp, &QAction::triggered, this, &TfrmCompSubtotal::actShowByCompExecute);
    connect(actShowAllCalcResult, &QAction::triggered, this, &TfrmCompSubtotal::actShowAllCalcResultExecute);
    connect(actFilterByCalcResult, &QAction::triggered, this, &TfrmCompSubtotal::actFilterByCalcResultExecute);
    connect(actCustomSum, &QAction::triggered, this, &TfrmCompSubtotal::actCustomSumExecute);
    // QComboBox emits activated only when the user picks an entry. The many setCurrentIndex calls
    // in this page therefore do not start a refresh of their own.
    connect(cbDisplay, qOverload<int>(&QComboBox::activated), this, [this](int) { cbDisplay1Change(); });
    connect(cbCaclResult, qOverload<int>(&QComboBox::activated), this, [this](int) { cbCaclResultChange(); });
    connect(cbbLineShowStyle, qOverload<int>(&QComboBox::activated), this, [this](int) { cbbLineShowStyleChange(); });
    // The combo is watched for the mouse press that precedes a change, the two grids for shortcut
    // keys; eventFilter tells them apart.
    cbDisplay->installEventFilter(this);
    frmSubTotalReportFrameX->zqgSubTotalReport->installEventFilter(this);
    zqgComp->installEventFilter(this);

    TZephraGrid* report = frmSubTotalReportFrameX->zqgSubTotalReport;
    report->OnAfterSelectCell = [this](TZephraGrid*, int, int, int ACol, int ARow) { ReportSelectCell(ACol, ARow); };
    report->OnMouseDown = [this](TZephraBaseGrid*, Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int, int) {
        // A plain left click ends the marking of rows; Ctrl marks them (the grid's own part).
        if (AButton != Qt::LeftButton || AShift == Qt::ControlModifier)
            return;
        TCaSubTotalTreeView* view = frmSubTotalReportFrameX->ActiveView();
        bool changed = false;
        for (int i = 0; view && i < view->Count(); ++i)
            if (auto* node = dynamic_cast<TCaSubTotalViewItem*>(view->GetItem(i)); node && node->GetSelected()) {
                // The qualified name calls the TCaBaseItem version directly and bypasses any
                // override in the node's class.
                node->TCaBaseItem::SetSelected(false);
                changed = true;
            }
        if (changed)
            frmSubTotalReportFrameX->zqgSubTotalReport->update();
    };
    report->OnMouseUp = [this](TZephraBaseGrid* ASender, Qt::MouseButton AButton, Qt::KeyboardModifiers, int X, int Y) {
        // The menu offers the custom sum, which is not available when the page shows a caller's
        // list.
        if (AButton != Qt::RightButton || FUseCustomData)
            return;
        const TGridCoord cell = ASender->MouseCoord(X, Y);
        TCaSubTotalTreeView* view = frmSubTotalReportFrameX->ActiveView();
        // Mouse coordinates give a raw grid row, which counts the title too; the view is indexed
        // by provider row. The menu opens only on a row that is already marked.
        const int row = frmSubTotalReportFrameX->zqgSubTotalReport->RawToProviderRow(cell.Y);
        auto* node = view ? dynamic_cast<TCaSubTotalViewItem*>(view->GetItem(row)) : nullptr;
        if (node && node->GetSelected())
            pm1->popup(ASender->viewport()->mapToGlobal(QPoint(X, Y)));
    };
    frmSubTotalReportFrameX->zdpSubTotalReport->OnGetProviderText =
        [this](TObject*, int ARow, const QString& AField, QString& AValue, int&) { ReportProviderText(ARow, AField, AValue); };
    zdpComp->OnGetProviderText = [this](TObject*, int ARow, const QString& AField, QString& AValue, int&) {
        DetailProviderText(ARow, AField, AValue);
    };
    report->OnGetCellParams = ApplyGridColorRules;
    zqgComp->OnGetCellParams = [this](TZephraGrid* AGrid, int ACol, int ARow, const QString& AField, QFont& AFont,
                                      QColor& AFontColor, QColor& ABackground) {
        // The general rules run first, so the red set below wins over their font colour. An error
        // text in either quantity field turns both quantity cells of the row red.
        ApplyGridColorRules(AGrid, ACol, ARow, AField, AFont, AFontColor, ABackground);
        if (AField != QLatin1String("DisPlayQty") && AField != QLatin1String("DisPlayTotalQty"))
            return;
        auto* row = dynamic_cast<TSimpleViewComp*>(FPlainDataView->GetItem(zqgComp->RawToProviderRow(ARow)));
        if (row && (row->GetDisPlayQty().contains(QStringLiteral("错误")) ||
                    row->GetDisPlayTotalQty().contains(QStringLiteral("错误"))))
            AFontColor = Qt::red;
    };
    zqgComp->OnMouseUp = [this](TZephraBaseGrid* ASender, Qt::MouseButton AButton, Qt::KeyboardModifiers, int X, int Y) {
        if (AButton != Qt::LeftButton)
            return;
        // Row and column go to the handler as raw grid coordinates, before any conversion to
        // provider rows.
        const TGridCoord cell = ASender->MouseCoord(X, Y);
        DetailMouseUp(cell.X, cell.Y);
    };
}

TfrmCompSubtotal* TfrmCompSubtotal::CreateWithParent(QWidget* AParent, TShowControl AShowControls, TCaCompSummaryList* AData,
                                                     TCaProject* AProject)
{
    // The unique_ptr holds the page until setup is complete, so an exception on the way deletes it
    // and the caller gets nullptr. Its destructor also takes it out of the parent widget.
    auto page = std::make_unique<TfrmCompSubtotal>(AParent);
    try {
        if (AParent) {
            // A parent without a layout gets a vertical one, as the page is placed through the
            // layout.
            if (!AParent->layout())
                new QVBoxLayout(AParent);
            AParent->layout()->addWidget(page.get());
        }
        // AShowControls is a set of bits, one for each TShowControlItem; a cleared bit hides the
        // matching tools.
        const auto show = [AShowControls](TShowControlItem AItem) { return (AShowControls & ShowControlBit(AItem)) != 0; };
        page->actExpand->setVisible(show(scExpandOrCollapse));
        page->actCollapse->setVisible(show(scExpandOrCollapse));
        page->actClearFilter->setVisible(show(scFilter));
        page->actFilter->setVisible(show(scFilter));
        page->SetToolVisible(page->RzPanel1, page->RzSpacer[1], show(scCompositionComp));
        page->SetToolVisible(page->RzPanel2, page->RzSpacer[2], show(scCalcResult));
        page->SetToolVisible(page->RzPanel3, page->RzSpacer[3], show(scCalcExpr));
        page->zqgComp->setVisible(show(scDetailGrid));
        page->actExportEXCEl->setVisible(show(scExportExcel));
        // The custom list has to be in place before InitData, which starts the bind: DataList
        // would otherwise take the project's own summary list.
        page->SetUseCustomData(true);
        page->SetCustomData(AData);
        page->setVisible(true);
        page->InitData(AProject);
    } catch (...) {
        return nullptr;
    }
    // Ownership passes on here: with a parent widget, Qt deletes the page together with it;
    // without one, the caller must do so.
    return page.release();
}

void TfrmCompSubtotal::SetToolVisible(QWidget* AWidget, QAction* ASpacer, bool AVisible)
{
    // A widget that is not in the map yields null and is skipped, and the separator may be null
    // when only the widget is to change.
    if (QAction* action = FWidgetActions.value(AWidget))
        action->setVisible(AVisible);
    if (ASpacer)
        ASpacer->setVisible(AVisible);
}

QString TfrmCompSubtotal::HiberarchyFileName() const
{
    // Both extended modes share one list of hierarchies, separate from that of the plain tree.
    // LoadDisplayList makes the same choice.
    const bool ex = ckbCompStyle->isChecked() || ckbShowAllCalcResult->isChecked();
    return ex ? THiberarchySubTotalShowEx().DefaultFileName() : THiberarchySubTotalShow().DefaultFileName();
}

void TfrmCompSubtotal::LoadDisplayList()
{
    const bool ex = ckbCompStyle->isChecked() || ckbShowAllCalcResult->isChecked();
    std::unique_ptr<THiberarchySubTotalShow> list =
        ex ? std::make_unique<THiberarchySubTotalShowEx>() : std::make_unique<THiberarchySubTotalShow>();
    (void)list->LoadFromFile(list->DefaultFileName());
    // The text is kept rather than the index, because the other file can hold the same hierarchy
    // at another place. If it is not found, the first entry is selected.
    const QString remembered = cbDisplay->currentText();
    cbDisplay->clear();
    cbDisplay->addItems(list->HiberarchySubTotalList());
    cbDisplay->addItems({hiberarchy::LevelRootLoop, hiberarchy::LevelGradedLoop, hiberarchy::CustomHiberarchy});
    const int at = cbDisplay->findText(remembered);
    cbDisplay->setCurrentIndex(at >= 0 ? at : 0);
}

void TfrmCompSubtotal::ApplyDisplay(const QString& AText)
{
    // The two loop hierarchies are single words that stand for two levels, the loop level with
    // components below it. Other entries are comma-separated level names, so "A,B" gives the
    // levels A and B, outermost first.
    if (AText == hiberarchy::LevelRootLoop || AText == hiberarchy::LevelGradedLoop)
        FSortList = QStringList{AText, hiberarchy::LevelComp};
    else
        FSortList = AText.split(QLatin1Char(','));
}

TCaCompSummaryList* TfrmCompSubtotal::DataList() const
{
    // May return null: when the custom list is null, when no project is open, or when the
    // project's list has another type. FillResultCombo checks for this.
    if (FUseCustomData)
        return FCustomData;
    return FCaProject ? dynamic_cast<TCaCompSummaryList*>(FCaProject->GetCompSummaryList()) : nullptr;
}

bool TfrmCompSubtotal::InitData(TCaProject* AProject)
{
    FCaProject = AProject;
    // The component remembered by the view belongs to the project shown before and must not steer
    // the selection in the new one.
    if (TCaSubTotalTreeView* active = frmSubTotalReportFrameX->ActiveView())
        active->SetCurSelectedComponent(nullptr);
    FCurComponent = nullptr;
    FIsFiltered = false;
    LoadDisplayList();
    // Recorded after the reload, so that the next change of the combo is compared with the
    // hierarchy really shown.
    FLastDispalyText = cbDisplay->currentText();
    RefreshViews();
    ActionList1Update();
    return true;
}

void TfrmCompSubtotal::Clear()
{
    // The worker reads FCaProject and the views, so it has to be finished before they are cleared.
    WaitDataBind();
    FCaProject = nullptr;
    FSubTotalViewEx->SetDataObject(nullptr);
    FSubTotalViewShowAll->SetDataObject(nullptr);
    frmSubTotalReportFrameX->Clear();
    FillDetail(nullptr);
    cbCaclResult->clear();
    // The item was a node of a tree that has just been emptied, so the pointer may not be kept.
    FSelSTViewItem = nullptr;
    ActionList1Update();
}

void TfrmCompSubtotal::UpdateFrm()
{
    // A page that cannot be seen is only marked as needing a refresh, which saves a build nobody
    // looks at.
    if (CanBeSeen()) {
        FNeedRefresh = false;
        RefreshViews();
    } else {
        FNeedRefresh = true;
    }
}

void TfrmCompSubtotal::SwitchView(TCaSubTotalTreeView* AView)
{
    TfrmSubTotalReportFrame* frame = frmSubTotalReportFrameX;
    // Set even if the view stays the same, since AfterDataBind asks the view for the row of this
    // component.
    AView->SetCurSelectedComponent(FCurComponent);
    if (frame->ActiveView() == AView)
        return;
    // The old view is unlinked before the new one is linked, as both use the same grid and
    // provider. The caller must have stopped a running bind.
    if (TCaSubTotalTreeView* old = frame->ActiveView(); old && old->GetProvider())
        UnlinkGridFromView(frame->zqgSubTotalReport, frame->zdpSubTotalReport.get(), old);
    LinkGridToView(frame->zqgSubTotalReport, frame->zdpSubTotalReport.get(), AView);
    frame->SetActiveView(AView);
    FBaseLocator->ChangeDataView(AView);
}

void TfrmCompSubtotal::StopRunningBind()
{
    // Views are switched and fed only while none of them is being built.
    while (BindEvent().Running()) {
        // Both requests are raised again on each pass until the bind is no longer running, so one
        // that was taken in the meantime is replaced. The call blocks for that time.
        SubTotalCancelRequest.store(true);
        Flags().Stop.store(1);
        (void)BindEvent().WaitIdleFor(10);
    }
}

void TfrmCompSubtotal::RefreshViews()
{
    if (!FCaProject)
        return;
    StopRunningBind();
    const bool budget = FCaProject->GetPrjType() == QStringLiteral("V2.7.0版本及以后");
    // The distribution column appears only for this project type and only while the hierarchy has
    // no floor level.
    SetColumnVisible(frmSubTotalReportFrameX->zqgSubTotalReport, QStringLiteral("SpaceType"),
                     budget && !cbDisplay->currentText().contains(hiberarchy::LevelFloor));
    FCurComponent = FCaProject->GetCurrentComponent();
    // The composition box takes precedence over the box for all results; with neither checked, the
    // frame's own plain view is used.
    if (ckbCompStyle->isChecked())
        SwitchView(FSubTotalViewEx.get());
    else if (ckbShowAllCalcResult->isChecked())
        SwitchView(FSubTotalViewShowAll.get());
    else
        SwitchView(frmSubTotalReportFrameX->SubTotalTreeView());
    FillResultCombo();
    // The custom entry is a command and not a hierarchy. While it is selected nothing is bound, so
    // cbDisplay1Change must select the real text before it calls this method.
    if (cbDisplay->count() > 0 && cbDisplay->currentText() != hiberarchy::CustomHiberarchy && cbDisplay->currentIndex() >= 0) {
        ApplyDisplay(cbDisplay->currentText());
        BeginShowData();
    }
}

void TfrmCompSubtotal::FillResultCombo()
{
    // Must be read before the combo is cleared. FCaclIndex is 0 or more only after the user has
    // picked a result; until then the default below applies.
    const QString remembered = FCaclIndex >= 0 ? cbCaclResult->itemText(FCaclIndex) : QString();
    cbCaclResult->clear();
    QStringList names;
    if (TCaCompSummaryList* list = DataList())
        for (int s = 0; s < list->Count(); ++s)
            if (TCaCompSummary* summary = list->GetSummary(s))
                if (TCaCompSumCondList* conds = summary->GetCompSumCondList())
                    for (int c = 0; c < conds->Count(); ++c)
                        if (TCaCompSumCond* cond = conds->GetCond(c); cond && !names.contains(cond->GetName()))
                            names << cond->GetName();
    // Without names the combo stays empty and the views keep the result name they had.
    if (names.isEmpty())
        return;
    cbCaclResult->addItems(names);
    // Names keep the order of first appearance without duplicates. With A, 工程量 and B, index 1 is
    // selected. With only A and B, 工程量 is added as third entry, while A at index 0 is selected.
    if (names.contains(CaptionQty)) {
        cbCaclResult->setCurrentIndex(names.indexOf(CaptionQty));
    } else {
        cbCaclResult->addItem(CaptionQty);
        cbCaclResult->setCurrentIndex(0);
    }
    if (FCaclIndex >= 0) {
        // The remembered name may stand at another index now. If it is gone, FCaclIndex becomes
        // -1, the default chosen above stays, and later refills follow the default too.
        FCaclIndex = cbCaclResult->findText(remembered);
        if (FCaclIndex >= 0)
            cbCaclResult->setCurrentIndex(FCaclIndex);
    }
    frmSubTotalReportFrameX->SubTotalTreeView()->SetCaclResule(cbCaclResult->currentText());
    FSubTotalViewEx->SetCaclResule(cbCaclResult->currentText());
}

// --- the threaded bind ------------------------------------------------------------------------------

void TfrmCompSubtotal::BeginShowData()
{
    // Indexed by the entry of cbbLineShowStyle: entry 1, 一般展示, gives ssTotal. No selection is
    // index -1 and leaves the styles unchanged.
    static const TExprShowStyle styles[] = {ssSimple, ssTotal, ssSeg};
    const int style = cbbLineShowStyle->currentIndex();
    if (style >= 0 && style < 3)
        for (TCaSubTotalTreeView* view : {frmSubTotalReportFrameX->SubTotalTreeView(),
                                          static_cast<TCaSubTotalTreeView*>(FSubTotalViewEx.get()),
                                          static_cast<TCaSubTotalTreeView*>(FSubTotalViewShowAll.get())})
            view->SetExprShowStyle(styles[style]);
    if (TCaSubTotalTreeView* active = frmSubTotalReportFrameX->ActiveView()) {
        active->SetUseCustomData(FUseCustomData);
        // The box can still be checked while it is disabled, because the mode for all results
        // disables it without clearing it. Both states are therefore tested.
        active->SetFilterComponentByCalcRes(ckbFilterByCalcRes->isChecked() && ckbFilterByCalcRes->isEnabled());
    }
    TfrmThreadedShow::BeginShowData();
}

void TfrmCompSubtotal::StartDataBind()
{
    // One request at a time stops the running bind; an earlier request still pending is waited
    // for, so it is not lost.
    while (SubTotalBindBusy.load() == 1) {
        // exchange returns the former value. False means this call has placed the request, so the
        // loop ends; true means another one is still pending, so it yields and tries again until
        // that is taken or the build is over.
        if (!SubTotalCancelRequest.exchange(true))
            break;
        QThread::yieldCurrentThread();
    }
    // The worker rebuilds the active view's tree in place: the grid lets go of the rows it shows
    // before the old tree goes. A pass still running was started the same way.
    if (!BindEvent().Running())
        if (TCaSubTotalTreeView* active = frmSubTotalReportFrameX->ActiveView())
            active->Clear();
    TfrmThreadedShow::StartDataBind();
}

void TfrmCompSubtotal::ThreadDataBind()
{
    // The destructor puts the flag back on every way out, including an exception, so StartDataBind
    // cannot wait for a build that has already ended.
    struct TBusy {
        TBusy() { SubTotalBindBusy.exchange(1); }
        ~TBusy() { SubTotalBindBusy.exchange(0); }
    } busy;
    // Cleared at the start, so that an abort of the previous pass is not taken for one of this
    // pass.
    Flags().Aborted.store(0);
    TCaSubTotalTreeView* active = frmSubTotalReportFrameX->ActiveView();
    if (FCaProject && active) {
        // The worker gets the address of FSortList, not a copy, so the list must remain unchanged
        // while the build runs.
        frmSubTotalReportFrameX->InitData(DataList(), &FSortList);
        if (active->GetBuildAborted() || Flags().Stop.load() != 0)
            Flags().Aborted.store(1);
    }
    TfrmThreadedShow::ThreadDataBind();
}

void TfrmCompSubtotal::AfterDataBind()
{
    TfrmSubTotalReportFrame* frame = frmSubTotalReportFrameX;
    TZephraGrid* report = frame->zqgSubTotalReport;
    frame->zdpSubTotalReport->DataBind();
    report->RefreshData();
    // FSelSTViewItem still refers to the former tree. Selecting the remembered row again points it
    // to a node of the new tree and refills the detail grid, before anything else uses it.
    ReportSelectCell(1, FSelectRow);
    SetQtyTitles();
    TfrmThreadedShow::AfterDataBind();
    if (isVisible()) {
        report->update();
        if (report->isEnabled())
            report->setFocus();
        try {
            // The row is limited to the data rows. A result of 0 or -1 becomes 1; with only a
            // title row, RowCount is 1, so the cursor is not moved. An exception here is
            // swallowed, so the code after this block still runs.
            int row = frame->ActiveView() ? frame->ActiveView()->GetRowForSelectedComponent() : 1;
            if (row < 1)
                row = 1;
            if (row < report->RowCount())
                report->MoveColRow(1, row, true, true);
        } catch (...) {
        }
    }
    // The detail rows are not filled in composition mode, so the grid is hidden there, as it is
    // for a caller's list.
    zqgComp->setVisible(!(ckbCompStyle->isChecked() || FUseCustomData));
}

void TfrmCompSubtotal::WaitDataBind()
{
    // The running build takes the cancel request and stops; the base joins it.
    if (BindEvent().Running())
        SubTotalCancelRequest.store(true);
    TfrmThreadedShow::WaitDataBind();
}

// --- texts and colours ---------------------------------------------------------------------------

void TfrmCompSubtotal::ReportProviderText(int ARow, const QString& AFieldName, QString& AValue)
{
    TCaSubTotalTreeView* view = frmSubTotalReportFrameX->ActiveView();
    auto* node = view ? dynamic_cast<TCaSubTotalViewItem*>(view->GetItem(ARow)) : nullptr;
    // Units is left as the data delivers it; field names are compared without regard to case.
    if (!node || AFieldName.compare(QLatin1String("Units"), Qt::CaseInsensitive) == 0)
        return;
    const bool isQty = AFieldName.compare(QLatin1String("Qty"), Qt::CaseInsensitive) == 0 ||
                       AFieldName.compare(QLatin1String("TotalQty"), Qt::CaseInsensitive) == 0;
    // A line with neither expression nor unit is treated as a mere heading, and its quantities are
    // blank instead of zero. A line with a unit such as m but no expression shows 0×1 as its
    // expression.
    if (isQty && node->GetCalcExpr().isEmpty() && node->GetUnits().isEmpty())
        AValue.clear();
    else if (AFieldName.compare(QLatin1String("CalcExpr"), Qt::CaseInsensitive) == 0 && node->GetCalcExpr().isEmpty() &&
             !node->GetUnits().isEmpty())
        AValue = QStringLiteral("0×1");
}

void TfrmCompSubtotal::DetailProviderText(int ARow, const QString& AFieldName, QString& AValue)
{
    // Both texts are made up here and replace whatever the data held. Provider rows count from
    // zero, so row 0 shows 1.
    if (AFieldName.compare(QLatin1String("Index"), Qt::CaseInsensitive) == 0)
        AValue = QString::number(ARow + 1);
    else if (AFieldName.compare(QLatin1String("ConvLocate"), Qt::CaseInsensitive) == 0)
        AValue = QStringLiteral("→");
}

void TfrmCompSubtotal::SetQtyTitles()
{
    // The name is read from the plain view even if another view is active; FillResultCombo and
    // cbCaclResultChange keep it current there. With 工程量 the second title becomes 单层工程量.
    const QString name = frmSubTotalReportFrameX->SubTotalTreeView()->GetCaclResule();
    for (TZephraGrid* grid : {frmSubTotalReportFrameX->zqgSubTotalReport, zqgComp}) {
        if (TZephraColumn* total = FindGridColumn(grid, QStringLiteral("TotalQty")))
            total->Title()->SetCaption(name);
        if (TZephraColumn* qty = FindGridColumn(grid, QStringLiteral("Qty")))
            qty->Title()->SetCaption(QStringLiteral("单层") + name);
        grid->update();
    }
}

// --- the item filter ------------------------------------------------------------------------------

void TfrmCompSubtotal::ItemFilter(TObject* AItem, bool& CanBind)
{
    auto* node = dynamic_cast<TCaSubTotalViewItem*>(AItem);
    if (!node)
        return;
    // Runs before the filter decision, so a node does not carry over the state of an earlier bind.
    node->InitRecordState();
    if (!FIsFiltered) {
        // The result is dropped; the call is made for its effect on the node, with null standing
        // for no filter.
        node->HasChildComponentByFilter(nullptr);
        CanBind = true;
        return;
    }
    // In the mode for all results, lines without children pass unfiltered; their parents are still
    // tested.
    if (ckbShowAllCalcResult->isChecked() && node->Count() == 0) {
        CanBind = true;
        return;
    }
    const QString code = node->GetCode();
    // A code that matches none of the branches keeps ctnone and is tested by its name like a floor
    // or loop line.
    TCondType type = ctnone;
    if (code == SubTotalCodeFloor)
        type = ctFloor;
    else if (code == SubTotalCodeComp)
        type = ctCompSummary;
    else if (code == SubTotalCodeLoop || code == QStringLiteral("系统编号"))
        type = ctLoop;
    else if (code == SubTotalCodeRootLoop)
        type = ctRootLoop;
    else if (code == SubTotalCodeLevelLoop)
        type = ctLevelLoop;
    TFilterCondList* filter = FFilterCondList.get();
    if (type == ctLevelLoop) {
        TCaLoop* loop = node->GetCurLevelLoop();
        // The condition is compared with specification and full loop code joined by a slash: S and
        // L1 give S/L1. Without a loop the text ends in the slash. This branch also hands the
        // filter to the node itself.
        const QString text = node->GetCompSpec() + QLatin1Char('/') + (loop ? loop->FullLoopCode() : QString());
        CanBind = filter->FilterByValue(text, type);
        node->SetFilter(filter);
    } else if (type != ctCompSummary) {
        // Below a component level the line's own name decides. Elsewhere the line must also have a
        // component that passes, so a floor whose components are all filtered out disappears with
        // them.
        if (node->HasParentCompLevel())
            CanBind = filter->FilterByValue(node->GetName(), type);
        else
            CanBind = filter->FilterByValue(node->GetName(), type) && node->HasChildComponentByFilter(filter);
    } else if (node->GetCompSum() && node->GetViewType() != vtComposition &&
               !filter->FilterByValue(node->GetName(), type)) {
        CanBind = false;
    } else {
        CanBind = node->HasChildComponentByFilter(filter);
    }
}

// --- the selected line and the detail grid ------------------------------------------------------------

void TfrmCompSubtotal::ReportSelectCell(int, int ARow)
{
    // The raw grid row is stored, not the provider row, because AfterDataBind passes it back to
    // this method after a rebuild.
    FSelectRow = ARow;
    TCaSubTotalTreeView* view = frmSubTotalReportFrameX->ActiveView();
    const int row = frmSubTotalReportFrameX->zqgSubTotalReport->RawToProviderRow(ARow);
    // A negative provider row, as for a title, gives no selection, and the detail grid is then
    // emptied.
    FSelSTViewItem = view && row >= 0 ? dynamic_cast<TCaSubTotalViewItem*>(view->GetItem(row)) : nullptr;
    FCurComponent = FSelSTViewItem ? FSelSTViewItem->GetFirstComponent() : nullptr;
    if (!ckbCompStyle->isChecked())
        FillDetail(FSelSTViewItem);
}

void TfrmCompSubtotal::FillDetail(TCaSubTotalViewItem* ANode)
{
    // Without a node, a project or a selected line there is no summary. The rest then runs with no
    // rows, which is how Clear empties the grid.
    TCaCompSummary* summary = ANode && FCaProject && FSelSTViewItem ? ANode->GetCompSum() : nullptr;
    // The view must release the rows before they are deleted in the next line.
    FPlainDataView->SetDataObject(nullptr);
    FSimpleItemRoot->Clear();
    bool hasRootNum = false;
    int remembered = 0;
    if (summary) {
        const bool graded = cbDisplay->currentText() == hiberarchy::LevelGradedLoop;
        TCaLoop* level = ANode->GetCurLevelLoop();
        TObject* current = FCaProject->GetCurrentComponent();
        int count = 0;
        for (int c = 0; c < summary->CompCount(); ++c) {
            auto* comp = dynamic_cast<TCaComponent*>(summary->GetComp(c));
            if (!comp)
                continue;
            // Checked ahead of the filters, so the two columns for counted pieces depend on the
            // whole summary and not only on the rows that remain.
            if (comp->GetParamList() && comp->GetParamList()->GetItemByCode(QStringLiteral("根数")))
                hasRootNum = true;
            if (FIsFiltered && !FFilterCondList->Filter(comp))
                continue;
            // A summary can hold more components than this line stands for; IsCondition keeps
            // those that fit the node.
            if (!ANode->IsCondition(comp))
                continue;
            // Under the graded hierarchy a line also covers the loops below its own. A component
            // stays if its loop, or an owner of that loop, has the path of the line's loop.
            if (graded && level && !LoopOrOwnerHasPath(SubTotal::LoopOf(comp), level->GetIDPath()))
                continue;
            // Counts accepted rows from 1, which matches the grid row below a single title row. If
            // the project's current component is the third one accepted, remembered is 3; 0 means
            // it is not in the list.
            ++count;
            auto row = std::make_unique<TSimpleViewComp>();
            row->SetCaclResule(ANode->GetCaclResule());
            row->UpdateData(comp);
            // The root takes over the row; it is emptied at the next call.
            FSimpleItemRoot->Add(row.release());
            if (comp == current)
                remembered = count;
        }
        FPlainDataView->SetDataObject(FSimpleItemRoot.get());
    }
    // The column for reserved length is shown only if a remaining row has a value in it.
    bool hasResv = false;
    for (int i = 0; i < FSimpleItemRoot->Count(); ++i)
        if (auto* row = dynamic_cast<TSimpleViewComp*>(FSimpleItemRoot->GetItem(i)); row && !row->GetResvLen().isEmpty())
            hasResv = true;
    SetColumnVisible(zqgComp, QStringLiteral("ResvLen"), hasResv);
    SetColumnVisible(zqgComp, QStringLiteral("LineAvgLength"), hasRootNum);
    SetColumnVisible(zqgComp, QStringLiteral("RootNum"), hasRootNum);
    zdpComp->DataBind();
    zqgComp->update();
    if (remembered > 0 && remembered < zqgComp->RowCount())
        zqgComp->MoveColRow(1, remembered, true, true);
}

std::vector<TCaSubTotalViewItem*> TfrmCompSubtotal::MarkedNodes() const
{
    // The pointers refer to nodes of the active tree and lose their validity with its next
    // rebuild.
    std::vector<TCaSubTotalViewItem*> nodes;
    TCaSubTotalTreeView* view = frmSubTotalReportFrameX->ActiveView();
    for (int i = 0; view && i < view->Count(); ++i)
        if (auto* node = dynamic_cast<TCaSubTotalViewItem*>(view->GetItem(i)); node && node->GetSelected())
            nodes.push_back(node);
    return nodes;
}

// --- the hierarchy combo and the options ----------------------------------------------------------

void TfrmCompSubtotal::cbDisplayDropDown() { FOldSort = cbDisplay->currentIndex(); }

void TfrmCompSubtotal::cbDisplay1Change()
{
    if (!FCaProject || FInDisplayChange)
        return;
    // Stays set while the modal dialog below is open, because its event loop could otherwise bring
    // a second change into this method.
    FInDisplayChange = true;
    const QString text = cbDisplay->currentText();
    const QString graded = hiberarchy::LevelGradedLoop;
    if (text == graded) {
        // setChecked does not run the box's handler, so the dependent tools are adjusted by hand.
        // This comes before RefreshViews, which chooses the view by these boxes.
        ckbShowAllCalcResult->setChecked(false);
        ckbCompStyle->setChecked(false);
        ckbShowAllCalcResult->setEnabled(false);
        SetToolVisible(ckbShowAllCalcResult, nullptr, false);
        actShowByComp->setEnabled(false);
        SetToolVisible(ckbCompStyle, nullptr, false);
    } else if (FLastDispalyText != graded) {
        actShowByComp->setEnabled(true);
        SetToolVisible(ckbCompStyle, nullptr, true);
        ckbShowAllCalcResult->setChecked(false);
    } else {
        // Coming from the graded hierarchy, both boxes were off and hidden, so both are offered
        // again.
        actShowByComp->setEnabled(true);
        SetToolVisible(ckbCompStyle, nullptr, true);
        ckbShowAllCalcResult->setEnabled(true);
        SetToolVisible(ckbShowAllCalcResult, nullptr, true);
    }
    if (text != hiberarchy::CustomHiberarchy) {
        ApplyDisplay(text);
        RefreshViews();
    } else {
        TfrmHiberarchySet dialog(this);
        dialog.DoInit({hiberarchy::LevelComp, hiberarchy::LevelFloor, hiberarchy::LevelLoop}, {hiberarchy::LevelComp},
                      ckbCompStyle->isChecked() || ckbShowAllCalcResult->isChecked());
        if (dialog.exec() == QDialog::Accepted) {
            const QString joined = dialog.ResultList().join(QLatin1Char(','));
            // The chosen levels are joined into the form used by the combo and the file, for
            // example A,B. A hierarchy already listed is simply selected and not stored twice.
            FOldSort = cbDisplay->findText(joined);
            if (FOldSort < 0) {
                cbDisplay->addItem(joined);
                const bool ex = ckbCompStyle->isChecked() || ckbShowAllCalcResult->isChecked();
                std::unique_ptr<THiberarchySubTotalShow> file =
                    ex ? std::make_unique<THiberarchySubTotalShowEx>() : std::make_unique<THiberarchySubTotalShow>();
                // The file is read again just before the entry is added, so its present content is
                // kept. If reading fails nothing is written, and the entry lasts only until
                // LoadDisplayList refills the combo.
                if (file->LoadFromFile(file->DefaultFileName()) == 0) {
                    file->HiberarchySubTotalList().append(joined);
                    (void)file->SaveToFile(file->DefaultFileName());
                }
            }
            // RefreshViews reads the combo text and binds nothing on the custom entry, so the new
            // hierarchy must be selected first.
            cbDisplay->setCurrentIndex(cbDisplay->findText(joined));
            FSortList = dialog.ResultList();
            RefreshViews();
            const int custom = cbDisplay->findText(hiberarchy::CustomHiberarchy);
            if (custom >= 0) {
                // A new hierarchy was added behind the custom entry; removing that entry and
                // adding it again puts it back at the end.
                cbDisplay->removeItem(custom);
                cbDisplay->addItem(hiberarchy::CustomHiberarchy);
            }
        } else {
            // On cancel the combo returns to the index recorded at the mouse press. The tree was
            // not touched and needs no refresh. The branches above have already released the
            // boxes, so a return to the graded hierarchy must lock them again.
            cbDisplay->setCurrentIndex(FOldSort);
            if (cbDisplay->currentText() == graded) {
                ckbShowAllCalcResult->setEnabled(false);
                SetToolVisible(ckbShowAllCalcResult, nullptr, false);
                actShowByComp->setEnabled(false);
                SetToolVisible(ckbCompStyle, nullptr, false);
            }
        }
    }
    // The quantity for a single floor is shown only when floors are one of the levels, the
    // opposite of the condition for SpaceType in RefreshViews.
    SetColumnVisible(frmSubTotalReportFrameX->zqgSubTotalReport, QStringLiteral("Qty"),
                     cbDisplay->currentText().contains(hiberarchy::LevelFloor));
    FLastDispalyText = cbDisplay->currentText();
    FInDisplayChange = false;
}

void TfrmCompSubtotal::cbCaclResultChange()
{
    // Records that the user made a choice, which FillResultCombo then carries over to later
    // refills by name.
    FCaclIndex = cbCaclResult->currentIndex();
    if (TCaSubTotalTreeView* active = frmSubTotalReportFrameX->ActiveView())
        active->SetCurSelectedComponent(FCurComponent);
    frmSubTotalReportFrameX->SubTotalTreeView()->SetCaclResule(cbCaclResult->currentText());
    FSubTotalViewEx->SetCaclResule(cbCaclResult->currentText());
    RefreshViews();
}

void TfrmCompSubtotal::cbbLineShowStyleChange()
{
    if (TCaSubTotalTreeView* active = frmSubTotalReportFrameX->ActiveView())
        active->SetCurSelectedComponent(FCurComponent);
    // A change of style goes through a full rebuild, since BeginShowData hands the style to the
    // views.
    RefreshViews();
}

void TfrmCompSubtotal::actFilterByCalcResultExecute() { cbbLineShowStyleChange(); }

void TfrmCompSubtotal::actShowAllCalcResultExecute()
{
    const bool all = ckbShowAllCalcResult->isChecked();
    // The tools hidden here have no use while all results are listed: composition, the filter by
    // result, and the choice of one result.
    actShowByComp->setEnabled(!all);
    SetToolVisible(ckbCompStyle, RzSpacer[1], !all);
    ckbFilterByCalcRes->setEnabled(!all);
    SetToolVisible(ckbFilterByCalcRes, RzSpacer[7], !all);
    SetToolVisible(RzPanel2, RzSpacer[2], !all);
    // The checked box selects the other hierarchy file, so the combo must be refilled before
    // RefreshViews reads it.
    LoadDisplayList();
    if (FCaProject)
        RefreshViews();
}

void TfrmCompSubtotal::actShowByCompExecute()
{
    const bool comp = ckbCompStyle->isChecked();
    // The composition view works without the filter tools and excludes the mode for all results,
    // whose box is cleared as well as hidden.
    actFilter->setEnabled(!comp);
    ckbShowAllCalcResult->setEnabled(!comp);
    SetToolVisible(ckbShowAllCalcResult, RzSpacer[6], !comp);
    if (comp)
        ckbShowAllCalcResult->setChecked(false);
    actClearFilter->setEnabled(!comp);
    LoadDisplayList();
    if (FCaProject)
        RefreshViews();
}

void TfrmCompSubtotal::ActionList1Update()
{
    // Sets only whether the tools are enabled; which of them are visible is decided elsewhere.
    const bool open = FCaProject != nullptr;
    for (QAction* action : {actExpand, actCollapse, actClearFilter, actFilter, actExportEXCEl, actQuery, actShowByComp,
                            actShowAllCalcResult, actFilterByCalcResult, actCustomSum})
        action->setEnabled(open);
    for (QWidget* w : std::initializer_list<QWidget*>{cbDisplay, cbCaclResult, cbbLineShowStyle, ckbCompStyle,
                                                      ckbShowAllCalcResult, ckbFilterByCalcRes})
        w->setEnabled(open);
}

// --- filter, expand, collapse, export, find ---------------------------------------------------------

void TfrmCompSubtotal::RebindReport()
{
    TfrmSubTotalReportFrame* frame = frmSubTotalReportFrameX;
    // A changed filter needs no new tree: binding again passes the existing nodes through
    // ItemFilter.
    frame->zdpSubTotalReport->DataBind();
    frame->zqgSubTotalReport->update();
    // The cursor goes to the first data row only if one is left after filtering. The selection is
    // then read again in either case, so the detail grid follows.
    if (frame->zqgSubTotalReport->RowCount() > frame->zqgSubTotalReport->TitleRows())
        frame->zqgSubTotalReport->MoveColRow(1, 1, true, true);
    ReportSelectCell(1, frame->zqgSubTotalReport->Row());
}

void TfrmCompSubtotal::actFilterExecute()
{
    if (!FCaProject)
        return;
    TFrmFilterCond dialog(this);
    // The dialog starts from the present conditions. They are replaced only on acceptance; after a
    // cancel the list and FIsFiltered stay as they were.
    dialog.InitData(FCaProject, FFilterCondList.get(), FUseCustomData ? FCustomData : nullptr);
    if (dialog.exec() == QDialog::Accepted) {
        FFilterCondList->Assign(dialog.FilterCondList());
        frmSubTotalReportFrameX->InitDataFilterCond(FFilterCondList.get());
        FIsFiltered = true;
    }
    RebindReport();
}

void TfrmCompSubtotal::actClearFilterExecute()
{
    // Only the flag is cleared. The conditions remain in FFilterCondList, so the dialog offers
    // them again next time.
    FIsFiltered = false;
    RebindReport();
}

void TfrmCompSubtotal::actExpandExecute()
{
    if (FCaProject)
        frmSubTotalReportFrameX->ExpandAll();
}

void TfrmCompSubtotal::actCollapseExecute()
{
    if (FCaProject)
        frmSubTotalReportFrameX->CollapseAll();
}

void TfrmCompSubtotal::actExportEXCElExecute()
{
    // For a project P the suggested name is P_构件小计; without a project the prefix is left out. A
    // caller's list uses FCustomName instead.
    QString name = FCaProject ? FCaProject->GetPrjName() + QLatin1Char('_') : QString();
    name += FUseCustomData ? FCustomName : QStringLiteral("构件小计");
    (void)ExportGridToExcel(frmSubTotalReportFrameX->zqgSubTotalReport, name, true, true, true, true);
}

void TfrmCompSubtotal::actQueryExecute()
{
    frmSearch->SetLocator(FBaseLocator.get());
    // Text, direction, origin and area of the last search are handed back to the dialog, so a
    // repeated search starts with the same settings.
    const QString last = frmSearch->SearchText();
    frmSearch->InitData(QStringLiteral("构件小计查询页面"), QStringLiteral("查找内容"), last);
    frmSearch->SetFindDirection(FBaseLocator->FindDirection());
    frmSearch->SetFindOrigin(FBaseLocator->FindOrigin());
    frmSearch->SetFindArea(FBaseLocator->FindArea());
    // The dialog opens again after each accepted search and ends only when it is rejected, so
    // several hits can be visited in a row.
    while (frmSearch->exec() != QDialog::Rejected) {
    }
}

bool TfrmCompSubtotal::FormKeyDown(QKeyEvent* AEvent)
{
    if (AEvent->key() == Qt::Key_F && AEvent->modifiers() == Qt::ControlModifier) {
        // Goes through the action, so a disabled search does nothing, although the key still
        // counts as handled.
        actQuery->trigger();
        return true;
    }
    // F3 repeats the search without the dialog. Before the first search there is no locator, and
    // the key is consumed without effect.
    if (AEvent->key() == Qt::Key_F3) {
        if (frmSearch->Locator())
            frmSearch->LocateItem();
        return true;
    }
    return false;
}

void TfrmCompSubtotal::keyPressEvent(QKeyEvent* AEvent)
{
    if (!FormKeyDown(AEvent))
        TfrmThreadedShow::keyPressEvent(AEvent);
}

bool TfrmCompSubtotal::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // The press arrives before the combo changes, so the index stored is the one to return to if
    // the custom dialog is cancelled.
    if (AWatched == cbDisplay && AEvent->type() == QEvent::MouseButtonPress)
        cbDisplayDropDown();
    // The page sees the keys of its grids first.
    if (AEvent->type() == QEvent::KeyPress && AWatched != cbDisplay && FormKeyDown(static_cast<QKeyEvent*>(AEvent)))
        return true;
    return TfrmThreadedShow::eventFilter(AWatched, AEvent);
}
