/*
 * Lets the user pick report templates from two lists, see the prepared pages, and print, export,
 * edit or re-lay them. Initialize takes the project and InitData then fills the first list. A
 * chosen entry goes through ShowEntry to PreviewReport, where dmPrint loads and prepares the
 * template and Preview receives the report. dmPrint owns that report, so Preview is cleared before
 * the report is loaded anew. ReportSpec and ReportSumCode hold the chosen specification and sum,
 * and are set before a report is prepared. The small dialogs for template text and paper settings
 * feed their results back into the same preview.
 */
#include "Forms/reports/unFrmReportPreview.h"
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaSummaryTreeView.h"
#include "Forms/reports/unDmPrint.h"
#include "Forms/reports/unFrmSaveScheme.h"
#include "Forms/reports/unReportExport.h"
#include "Forms/reports/unReportPreviewControl.h"
#include "Drawing/cad/edit/frmRadio.h"
#include "Forms/reports/engine/unReport.h"
#include "Forms/reports/engine/unReportTemplate.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "CommForm/unDialogButtons.h"
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPageSetupDialog>
#include <QRadioButton>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QThread>
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>
#include <memory>

namespace {

const QString SRoot = QStringLiteral("工程数据");

// The text says that the entry has already left the list, so callers take it off first. They also
// copy its name beforehand, since the name has to outlive the entry.
void ShowMissingTemplate(const QString& AName)
{
    ShowMessageBox(QStringLiteral("模板库中没有找到名为") + u'"' + AName + u'"' + QStringLiteral("的模板，无法生成报表。") + u'\r'
                       + QStringLiteral("系统已自动将它从打印列表中移除。"),
                   QString(), mbiInformation);
}

// Walks the whole list and compares with SameText, the same rule by which the specification tree
// finds its entry. An empty list gives false.
bool ListHolds(const QListWidget* AList, const QString& AName)
{
    for (int i = 0; i < AList->count(); ++i)
        if (SameText(AList->item(i)->text(), AName))
            return true;
    return false;
}

// Splitter panes refuse sizes below 35 pixels.
constexpr int MinPane = 35;

} // namespace

// --- TfrmSpecList --------------------------------------------------------------------------------

TfrmSpecList::TfrmSpecList(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("frmSpecList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tvSpecList = new QTreeWidget(this);
    tvSpecList->setObjectName(QStringLiteral("tvSpecList"));
    tvSpecList->setHeaderHidden(true);
    // The item text is read back as the specification name, so the user must not be able to edit
    // it in place.
    tvSpecList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(tvSpecList);
}

// Rebuilds the tree as one root with a child for each specification, then selects the one in
// ReportSpec again. An object that is no TCaProject, or null, leaves the tree untouched. If
// ReportSpec is not among the names, no item is current and FCurSpec keeps its former value.
void TfrmSpecList::RefreshTvSpecList(TObject* AProject)
{
    auto* prj = dynamic_cast<TCaProject*>(AProject);
    if (!prj)
        return;
    tvSpecList->clear();
    auto* root = new QTreeWidgetItem(tvSpecList, QStringList{SRoot});
    QStringList specs;
    prj->GetCaComponentList()->GetSpecStrList(specs);
    for (const QString& s : specs)
        new QTreeWidgetItem(root, QStringList{s});
    root->setExpanded(true);
    // An empty ReportSpec means the root, the same pairing that tvSpecListClick makes when the
    // root is clicked.
    if (ReportSpec.isEmpty()) {
        tvSpecList->setCurrentItem(root);
        FCurSpec.clear();
        return;
    }
    for (QTreeWidgetItemIterator it(tvSpecList); *it; ++it) {
        if (SameText((*it)->text(0), ReportSpec)) {
            tvSpecList->setCurrentItem(*it);
            // Takes the spelling of ReportSpec, not that of the tree item, so the exact comparison
            // in TfrmReportPreview::tvSpecListClick sees no change after a mere refresh.
            FCurSpec = ReportSpec;
            return;
        }
    }
    tvSpecList->setCurrentItem(nullptr);
}

// Not connected to the tree by this class. TfrmReportPreview handles the click, calls this first
// and then reads the result through GetCurSpec.
void TfrmSpecList::tvSpecListClick()
{
    QTreeWidgetItem* item = tvSpecList->currentItem();
    if (!item)
        return;
    // The root is known by its position, not by its text, and stands for an empty specification
    // name.
    FCurSpec = item == tvSpecList->topLevelItem(0) ? QString() : item->text(0);
}

// Empties the tree alone; FCurSpec keeps its value.
void TfrmSpecList::Clear() { tvSpecList->clear(); }

// --- TfrmReportPreview ---------------------------------------------------------------------------

TfrmReportPreview::TfrmReportPreview(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("TfrmReportPreview"));
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowState(Qt::WindowMaximized);
    setFont(QFont(QStringLiteral("宋体"), 9));
    // Cleared before the first list is loaded, so that RefreshTvSpecList starts at the root.
    ReportSpec.clear();
    // Has to come before UpdateActions, which reads Preview and switches the page actions made in
    // here.
    BuildWindow();
    UpdateActions();
}

// The body runs before the base class deletes the child widgets, so Preview still exists at this
// point.
TfrmReportPreview::~TfrmReportPreview()
{
    // The shown report belongs to the data module.
    Preview->Clear();
}

// The dialog becomes the parent and thereby the owner of the action, so the fields holding these
// pointers need no clean-up. The hint serves as both tool tip and status text.
QAction* TfrmReportPreview::MakeAction(const char* AName, const QString& ACaption, const QString& AHint)
{
    auto* a = new QAction(ACaption, this);
    a->setObjectName(QString::fromLatin1(AName));
    a->setToolTip(AHint);
    a->setStatusTip(AHint);
    return a;
}

// Works in three stages: actions first, because the tool bars take them by pointer; then the
// widgets; the connections last, so that setting up the widgets does not set off handlers that
// need a finished window and a project.
void TfrmReportPreview::BuildWindow()
{
    actExit = MakeAction("actExit", QStringLiteral("退出(&X)"), QStringLiteral("退出"));
    actShowTplList = MakeAction("actShowTplList", QStringLiteral("显示打印列表"), QStringLiteral("显示/关闭打印列表"));
    actShowTplList->setCheckable(true);
    actShowTplList->setChecked(true);
    actPrint = MakeAction("actPrint", QStringLiteral("打印(&P)"), QStringLiteral("打印报表"));
    actPage = MakeAction("actPage", QStringLiteral("页面设置..."), QStringLiteral("页面设置"));
    actDesign = MakeAction("actDesign", QStringLiteral("设计(&D)"), QStringLiteral("模板编辑"));
    actExport = MakeAction("actExport", QStringLiteral("导出报表(&E)"), QStringLiteral("导出报表"));
    actFirst = MakeAction("actFirst", QStringLiteral("第一页"), QStringLiteral("显示第一页"));
    actPrev = MakeAction("actPrev", QStringLiteral("上一页"), QStringLiteral("显示上一页"));
    actNext = MakeAction("actNext", QStringLiteral("下一页"), QStringLiteral("显示下一页"));
    actLast = MakeAction("actLast", QStringLiteral("最后一页"), QStringLiteral("显示最后一页"));
    actEdit = MakeAction("actEdit", QStringLiteral("编辑(&E)"), QStringLiteral("编辑报表"));
    actSavePrnList = MakeAction("actSavePrnList", QStringLiteral("保存当前打印列表"), QStringLiteral("将当前打印列表保存成方案"));
    actUp = MakeAction("actUp", QStringLiteral("上移(&U)"), QStringLiteral("上移"));
    actDown = MakeAction("actDown", QStringLiteral("下移(&D)"), QStringLiteral("下移"));
    actPrnAllCheck = MakeAction("actPrnAllCheck", QStringLiteral("全选"), QStringLiteral("全部选中"));
    actPrnNoneCheck = MakeAction("actPrnNoneCheck", QStringLiteral("全不选"), QStringLiteral("全部不选中"));
    actPrnCounterCheck = MakeAction("actPrnCounterCheck", QStringLiteral("反选"), QStringLiteral("反向选中"));
    actDelTpl = MakeAction("actDelTpl", QStringLiteral("删除(&D)"), QStringLiteral("删除当前打印列表中的模板"));
    actClearPrnList = MakeAction("actClearPrnList", QStringLiteral("删除报表"), QStringLiteral("删除报表"));
    actFindReport = MakeAction("actFindReport", QStringLiteral("查找"), QStringLiteral("在当前打印列表中查找报表"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bars = new QHBoxLayout;
    tlbCommon = new QToolBar(this);
    tlbCommon->setObjectName(QStringLiteral("tlbCommon"));
    tlbCommon->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction* a : {actExit, actShowTplList, actPrint, actPage, actDesign, actExport})
        tlbCommon->addAction(a);
    tlbPreview = new QToolBar(this);
    tlbPreview->setObjectName(QStringLiteral("tlbPreview"));
    tlbPreview->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnZoom = new QToolButton(this);
    btnZoom->setObjectName(QStringLiteral("btnZoom"));
    btnZoom->setText(QStringLiteral("页宽(&W)"));
    tlbPreview->addWidget(btnZoom);
    for (QAction* a : {actFirst, actPrev, actNext, actLast, actEdit})
        tlbPreview->addAction(a);
    // The edit button is hidden; the action stays.
    actEdit->setVisible(false);
    cbbCalcResult = new QComboBox(this);
    cbbCalcResult->setObjectName(QStringLiteral("cbbCalcResult"));
    cbbCalcResult->setMinimumWidth(120);
    // A widget placed in a tool bar is shown and hidden through the action that addWidget returns,
    // not through the widget itself. PreviewReport switches this action for each report.
    FCalcResultAction = tlbPreview->addWidget(cbbCalcResult);
    FCalcResultAction->setVisible(false);
    bars->addWidget(tlbCommon);
    bars->addWidget(tlbPreview, 1);
    layout->addLayout(bars);

    pmZoom = new QMenu(this);
    pmZoom->setObjectName(QStringLiteral("pmZoom"));
    // The exclusive group keeps one zoom step ticked at a time.
    auto* zoomGroup = new QActionGroup(pmZoom);
    for (int percent : {200, 150, 100, 75, 50, 25}) {
        QAction* item = pmZoom->addAction(QStringLiteral("%1%").arg(percent));
        item->setCheckable(true);
        item->setChecked(percent == 100);
        // The percentage travels with the item as data; ZoomItemClick divides it by 100 for the
        // preview.
        item->setData(percent);
        zoomGroup->addAction(item);
    }
    connect(pmZoom, &QMenu::triggered, this, &TfrmReportPreview::ZoomItemClick);
    // Opens the menu at the lower left corner of the button, given in screen coordinates as popup
    // expects.
    connect(btnZoom, &QToolButton::clicked, this,
            [this] { pmZoom->popup(btnZoom->mapToGlobal(QPoint(0, btnZoom->height()))); });

    splMain = new QSplitter(Qt::Horizontal, this);
    splMain->setObjectName(QStringLiteral("splMain"));
    // Without this a pane could be dragged to nothing in spite of its minimum size.
    splMain->setChildrenCollapsible(false);
    pgcReport = new QTabWidget(splMain);
    pgcReport->setObjectName(QStringLiteral("pgcReport"));
    pgcReport->setMinimumWidth(MinPane);
    auto* pageSummary = new QWidget;
    auto* pageLayout = new QVBoxLayout(pageSummary);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto* splLists = new QSplitter(Qt::Vertical, pageSummary);
    splLists->setChildrenCollapsible(false);
    auto* listPane = new QWidget(splLists);
    auto* listLayout = new QVBoxLayout(listPane);
    listLayout->setContentsMargins(0, 0, 0, 0);
    tlbPrnList = new QToolBar(listPane);
    tlbPrnList->setObjectName(QStringLiteral("tlbPrnList"));
    for (QAction* a : {actSavePrnList, actUp, actDown, actPrnAllCheck, actPrnNoneCheck, actPrnCounterCheck, actDelTpl,
                       actClearPrnList})
        tlbPrnList->addAction(a);
    btnFontSize = new QToolButton(tlbPrnList);
    btnFontSize->setText(QStringLiteral("8"));
    pmFontSize = new QMenu(this);
    auto* fontGroup = new QActionGroup(pmFontSize);
    for (int size = 9; size <= 14; ++size) {
        QAction* item = pmFontSize->addAction(QString::number(size));
        item->setCheckable(true);
        item->setChecked(size == 10);
        item->setData(size);
        fontGroup->addAction(item);
    }
    btnFontSize->setMenu(pmFontSize);
    btnFontSize->setPopupMode(QToolButton::InstantPopup);
    connect(pmFontSize, &QMenu::triggered, this, &TfrmReportPreview::FontItemClick);
    tlbPrnList->addWidget(btnFontSize);
    cbbFindReport = new QComboBox(tlbPrnList);
    cbbFindReport->setObjectName(QStringLiteral("cbbFindReport"));
    cbbFindReport->setEditable(true);
    // actFindReportExecute adds search words itself, trimmed and without duplicates. Insertion by
    // the box on Enter would put in the raw text as well.
    cbbFindReport->setInsertPolicy(QComboBox::NoInsert);
    tlbPrnList->addWidget(cbbFindReport);
    tlbPrnList->addAction(actFindReport);
    // The bar is made hidden; nothing shows it.
    tlbPrnList->setVisible(false);
    listLayout->addWidget(tlbPrnList);
    clbPrnList = new QListWidget(listPane);
    clbPrnList->setObjectName(QStringLiteral("clbPrnList"));
    listLayout->addWidget(clbPrnList);
    listPane->setMinimumHeight(MinPane);
    frmSpecList = new TfrmSpecList(splLists);
    frmSpecList->setMinimumHeight(MinPane);
    splLists->setSizes({400, 177});
    pageLayout->addWidget(splLists);
    pgcReport->addTab(pageSummary, QStringLiteral("汇总报表"));
    clbTotalQtyList = new QListWidget;
    clbTotalQtyList->setObjectName(QStringLiteral("clbTotalQtyList"));
    pgcReport->addTab(clbTotalQtyList, QStringLiteral("按系统汇总报表"));
    Preview = new TCaReportPreview(splMain);
    Preview->setMinimumWidth(MinPane);
    // Gives extra width to the preview when the window grows, while the list pane keeps its size.
    splMain->setStretchFactor(1, 1);
    splMain->setSizes({266, 1000});
    layout->addWidget(splMain, 1);

    connect(actExit, &QAction::triggered, this, &QDialog::reject);
    // The checked state is passed straight on as the visibility, which is why the action starts
    // out checked while the pane starts out visible.
    connect(actShowTplList, &QAction::toggled, pgcReport, &QWidget::setVisible);
    connect(actExport, &QAction::triggered, this, &TfrmReportPreview::actExportExecute);
    connect(actPrint, &QAction::triggered, this, &TfrmReportPreview::actPrintExecute);
    connect(actDesign, &QAction::triggered, this, &TfrmReportPreview::actDesignExecute);
    connect(actPage, &QAction::triggered, this, &TfrmReportPreview::actPageExecute);
    connect(actClearPrnList, &QAction::triggered, this, &TfrmReportPreview::actClearPrnListExecute);
    connect(actEdit, &QAction::triggered, this, &TfrmReportPreview::actEditExecute);
    connect(actFirst, &QAction::triggered, Preview, &TCaReportPreview::First);
    connect(actPrev, &QAction::triggered, Preview, &TCaReportPreview::Prior);
    connect(actNext, &QAction::triggered, Preview, &TCaReportPreview::Next);
    connect(actLast, &QAction::triggered, Preview, &TCaReportPreview::Last);
    connect(Preview, &TCaReportPreview::PageChanged, this, &TfrmReportPreview::UpdateActions);
    connect(actSavePrnList, &QAction::triggered, this, &TfrmReportPreview::actSavePrnListExecute);
    connect(actUp, &QAction::triggered, this, &TfrmReportPreview::actUpExecute);
    connect(actDown, &QAction::triggered, this, &TfrmReportPreview::actDownExecute);
    connect(actPrnAllCheck, &QAction::triggered, this, [this] { SetChecks(0); });
    connect(actPrnNoneCheck, &QAction::triggered, this, [this] { SetChecks(1); });
    connect(actPrnCounterCheck, &QAction::triggered, this, [this] { SetChecks(2); });
    connect(actDelTpl, &QAction::triggered, this, &TfrmReportPreview::actDelTplExecute);
    connect(actFindReport, &QAction::triggered, this, &TfrmReportPreview::actFindReportExecute);
    connect(cbbFindReport->lineEdit(), &QLineEdit::returnPressed, this, &TfrmReportPreview::actFindReportExecute);
    // The handlers take no argument and ask the list for its current item, which a double click
    // has just made the clicked one.
    connect(clbPrnList, &QListWidget::itemDoubleClicked, this, &TfrmReportPreview::clbPrnListDblClick);
    connect(clbTotalQtyList, &QListWidget::itemDoubleClicked, this, &TfrmReportPreview::clbTotalQtyListDblClick);
    connect(frmSpecList->tvSpecList, &QTreeWidget::itemClicked, this, &TfrmReportPreview::tvSpecListClick);
    // The activated signal comes from a choice by the user, not from changes made in code.
    // InitCalcResultList can therefore fill the box without starting a new extraction of data.
    connect(cbbCalcResult, &QComboBox::activated, this, &TfrmReportPreview::cbbCalcResultChange);
    // Connected after both tabs are in place, because adding the first tab already emits
    // currentChanged and would load the lists before a project is set. Each later switch reads the
    // template folder again and shows the first entry of that list.
    connect(pgcReport, &QTabWidget::currentChanged, this, [this](int APage) {
        if (APage == 0)
            LoadSummaryReports();
        else
            LoadQtySummaryReports();
    });
}

// To be called before InitData, whose specification tree is built from FPrj. The dialog keeps the
// pointer and does not delete the project, so the project has to outlive its use here.
void TfrmReportPreview::Initialize(TObject* AProject)
{
    FPrj = AProject;
    // Needs FPrj, and settles ReportSumCode before the project is handed to dmPrint below.
    InitCalcResultList();
    FDefScheme.clear();
    if (auto* prj = dynamic_cast<TCaProject*>(FPrj))
        FDefScheme << prj->PrintScheme;
    for (QAction* a : {actPrint, actExport, actDesign, actPage, actEdit})
        a->setEnabled(true);
    if (dmPrint)
        dmPrint->SetData(FPrj);
    FCurrentReport.clear();
}

// Loads the first tab alone; the second one is filled when the user first switches to it.
void TfrmReportPreview::InitData() { LoadSummaryReports(); }

// Collects the *.fr3 files of the folder as bare titles, sorted by CompareText. PreviewReport puts
// the folder and the extension back on, so a title has to match its file name exactly.
void TfrmReportPreview::LoadTemplateNames(QStringList& AList, const QString& APath)
{
    AList.clear();
    QStringList files;
    SearchFiles(files, APath, QStringLiteral("*.fr3"), false, false);
    for (QString& f : files)
        f = ExtractFileTitle(f);
    std::sort(files.begin(), files.end(), [](const QString& A, const QString& B) { return CompareText(A, B) < 0; });
    AList = files;
}

// Appends the names that the list does not hold yet, ticked, and leaves existing entries alone, so
// that a reload keeps the user's order and ticks. A list of B, A loaded with A, B, C becomes B, A,
// C. An entry removed earlier comes back at the end as long as its template file exists.
void TfrmReportPreview::LoadList(QListWidget* AList, const QStringList& ANames, const QString& APath)
{
    for (const QString& name : ANames) {
        if (ListHolds(AList, name))
            continue;
        auto* entry = new QListWidgetItem(name, AList);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Checked);
    }
    // The first entry is selected and shown at once. ShowEntry may delete it when its file is
    // gone, so the item is not used after that call.
    if (AList->count() > 0) {
        AList->setCurrentRow(0);
        ShowEntry(AList, AList->item(0), APath);
    }
}

// The order matters, because LoadList prepares a report straight away. The folder, the tree and
// ReportSpec have to be settled by then.
void TfrmReportPreview::LoadSummaryReports()
{
    // Ends in a slash, since PreviewReport joins folder and name by plain concatenation.
    FDefPath = TdmPrint::TemplateLibraryPath() + QStringLiteral("汇总报表/");
    LoadTemplateNames(FSelectList, FDefPath);
    frmSpecList->RefreshTvSpecList(FPrj);
    ReportSpec = frmSpecList->GetCurSpec();
    LoadList(clbPrnList, FSelectList, FDefPath);
}

// The counterpart for the second tab. It leaves the specification as it is, because the tree
// belongs to the first tab.
void TfrmReportPreview::LoadQtySummaryReports()
{
    FQtySummaryPath = TdmPrint::TemplateLibraryPath() + QStringLiteral("工程量汇总报表/");
    LoadTemplateNames(FQtySummaryReportList, FQtySummaryPath);
    LoadList(clbTotalQtyList, FQtySummaryReportList, FQtySummaryPath);
}

// PreviewReport turns both lists off while it works, so that a click on an entry does not start a
// second load in the middle of the first.
void TfrmReportPreview::EnableReportLists(bool AEnabled)
{
    clbPrnList->setEnabled(AEnabled);
    clbTotalQtyList->setEnabled(AEnabled);
}

// Gives false when the template file does not exist, and then nothing has been changed; callers
// answer that by taking the entry off its list. A file that exists but cannot be loaded or
// prepared still gives true, with the preview left empty. Callers that need a report therefore
// have to ask Preview for it.
bool TfrmReportPreview::PreviewReport(const QString& AName, const QString& APath)
{
    const QString file = APath + AName + QStringLiteral(".fr3");
    if (!QFileInfo::exists(file))
        return false;
    // The choice of sums is offered for reports whose path contains one of these two words, and
    // hidden for the others.
    FCalcResultAction->setVisible(file.contains(QStringLiteral("系统回路")) || file.contains(QStringLiteral("楼层")));
    ShowBusyProgress(QStringLiteral("正在加载报表..."), false, true);
    EnableReportLists(false);
    // Runs on every way out, an exception included, so the lists cannot stay disabled nor the
    // progress window stay open.
    const auto restore = qScopeGuard([this] {
        EnableReportLists(true);
        HideBusyProgress(true);
    });
    // The preview has to let go of the report before dmPrint loads the next one, because it merely
    // refers to an object that dmPrint owns.
    Preview->Clear();
    // Each step runs only if the one before succeeded, so the preview receives nothing but a fully
    // prepared report.
    if (dmPrint && dmPrint->LoadReport(file) && dmPrint->PrepareReport())
        Preview->SetReport(dmPrint->GetReport());
    // The preview counts zoom as a factor, so 0.75 is shown as 75%.
    btnZoom->setText(FloatToStr(Preview->Zoom() * 100) + u'%');
    FCurrentReport = AName;
    UpdateActions();
    return true;
}

// Takes an entry off its list and deletes it; the template file stays on disk. If the entry is the
// shown report, the preview is emptied too. AEntry is invalid afterwards, so callers copy its text
// beforehand if they still need it.
void TfrmReportPreview::RemoveEntry(QListWidget* AList, QListWidgetItem* AEntry)
{
    if (AEntry->text() == FCurrentReport) {
        Preview->Clear();
        FCurrentReport.clear();
    }
    // takeItem hands over the ownership of the item, and the pointer deletes it at the end of the
    // method.
    std::unique_ptr<QListWidgetItem> taken(AList->takeItem(AList->row(AEntry)));
    UpdateActions();
}

// Shows the entry's report, or removes the entry when its template is missing. Callers must not
// use AEntry afterwards, as it may be deleted by then.
void TfrmReportPreview::ShowEntry(QListWidget* AList, QListWidgetItem* AEntry, const QString& APath)
{
    const QString name = AEntry->text();
    if (!PreviewReport(name, APath)) {
        // Not the shown report: the preview keeps what it shows.
        std::unique_ptr<QListWidgetItem> taken(AList->takeItem(AList->row(AEntry)));
        ShowMissingTemplate(name);
    }
}

void TfrmReportPreview::clbPrnListDblClick()
{
    QListWidgetItem* entry = clbPrnList->currentItem();
    if (!entry)
        return;
    // Set before the report is prepared, so that it matches the sum now shown in the box.
    ReportSumCode = cbbCalcResult->currentText();
    ShowEntry(clbPrnList, entry, FDefPath);
    Preview->setFocus();
}

void TfrmReportPreview::clbTotalQtyListDblClick()
{
    if (QListWidgetItem* entry = clbTotalQtyList->currentItem())
        ShowEntry(clbTotalQtyList, entry, FQtySummaryPath);
    Preview->setFocus();
}

// Lets the tree work out the new specification first. If it is the one already in use, the report
// is not prepared again.
void TfrmReportPreview::tvSpecListClick()
{
    frmSpecList->tvSpecListClick();
    if (ReportSpec == frmSpecList->GetCurSpec())
        return;
    // Changed before dmPrint gets the project anew and before the entry is shown again, as both
    // steps follow the new choice.
    ReportSpec = frmSpecList->GetCurSpec();
    if (dmPrint)
        dmPrint->SetData(FPrj);
    if (QListWidgetItem* entry = clbPrnList->currentItem())
        ShowEntry(clbPrnList, entry, FDefPath);
}

// Gathers the names of the sum conditions from all summaries of the project, each name once and in
// the order found. Without a single name the box stays empty and ReportSumCode keeps its value.
void TfrmReportPreview::InitCalcResultList()
{
    auto* prj = dynamic_cast<TCaProject*>(FPrj);
    if (!prj)
        return;
    QStringList names;
    TCaCompSummaryList* summaries = prj->GetCompSummaryListObj();
    // The pointer test in the loop condition also covers a project without a summary list: the
    // loop then does not run at all. The inner loop treats its condition list the same way.
    for (int i = 0; summaries && i < summaries->Count(); ++i) {
        auto* summary = dynamic_cast<TCaCompSummary*>(summaries->GetItem(i));
        TCaCompSumCondList* conds = summary ? summary->GetCompSumCondList() : nullptr;
        for (int k = 0; conds && k < conds->Count(); ++k)
            if (TCaCompSumCond* c = conds->GetCond(k); c && !names.contains(c->GetName()))
                names << c->GetName();
    }
    cbbCalcResult->clear();
    cbbCalcResult->addItems(names);
    if (names.isEmpty())
        return;
    // QtySumCode is selected when it is among the names. Otherwise it is added at the end while
    // the first name is selected: names A and B with a code Q give the list A, B, Q with A chosen.
    if (names.contains(QtySumCode)) {
        cbbCalcResult->setCurrentIndex(int(names.indexOf(QtySumCode)));
    } else {
        cbbCalcResult->addItem(QtySumCode);
        cbbCalcResult->setCurrentIndex(0);
    }
    // Set by hand, because a selection made in code does not reach cbbCalcResultChange.
    ReportSumCode = cbbCalcResult->currentText();
}

// Stores the new sum, binds the data of the active view again and then prepares the selected
// report anew. The order ensures that the report is built from the new data.
void TfrmReportPreview::cbbCalcResultChange()
{
    ReportSumCode = cbbCalcResult->currentText();
    {
        const QString text = QStringLiteral("正在重新提取数据，请稍候....");
        ShowBusyProgress(text, false, true);
        // Belongs to the inner block, so this progress display is closed before ShowEntry opens
        // its own further down.
        const auto hide = qScopeGuard([] { HideBusyProgress(true); });
        // Two steps in all: one before the data is bound and one after it.
        SetBusyProgressMax(2);
        StepBusyProgress(text, 1);
        if (dmPrint && dmPrint->ActiveReportView())
            (void)dmPrint->ActiveReportView()->DataViewBind();
        StepBusyProgress(text, 1);
    }
    if (QListWidgetItem* entry = clbPrnList->currentItem())
        ShowEntry(clbPrnList, entry, FDefPath);
    Preview->setFocus();
}

void TfrmReportPreview::ZoomItemClick(QAction* AItem)
{
    if (!clbPrnList->currentItem())
        return;
    // The divisor is a floating-point number on purpose: 75 / 100.0 gives 0.75, while a division
    // of integers would give 0.
    Preview->SetZoom(AItem->data().toInt() / 100.0);
    AItem->setChecked(true);
    btnZoom->setText(AItem->text());
}

// The second tab has index 1; any other index, also that of no tab, means clbPrnList. ActivePath
// makes the same choice and has to stay in step with this.
QListWidget* TfrmReportPreview::ActiveList() const
{
    return pgcReport->currentIndex() == 1 ? clbTotalQtyList : clbPrnList;
}

void TfrmReportPreview::actExportExecute()
{
    if (!ActiveList()->currentItem()) {
        MessageDlg(QStringLiteral("导出报表前，请先选中一张报表。"), mtWarning, MsgDlgButtons({mbOK}));
        return;
    }
    (void)ExportCurrentReport(this);
}

void TfrmReportPreview::actEditExecute()
{
    if (!clbPrnList->currentItem()) {
        ShowMessageBox(QStringLiteral("请选择要编辑的报表！"), QString(), mbiInformation);
        return;
    }
    // No page editor: the prepared pages are attached again.
    Preview->SetReport(Preview->GetReport());
}

// Hands over the names in their present order, whether ticked or not.
void TfrmReportPreview::actSavePrnListExecute()
{
    QStringList entries;
    for (int i = 0; i < clbPrnList->count(); ++i)
        entries << clbPrnList->item(i)->text();
    (void)SavePrintListAsScheme(this, entries, FPrj);
}

void TfrmReportPreview::actUpExecute()
{
    const int row = clbPrnList->currentRow();
    if (row <= 0)
        return;
    // The item is taken out before it is put back. With A, B, C and row 2, taking C leaves A, B,
    // and inserting at 1 gives A, C, B.
    clbPrnList->insertItem(row - 1, clbPrnList->takeItem(row));
    // Taking the item out moves the selection elsewhere, so it is set back; repeated clicks then
    // keep moving the same entry.
    clbPrnList->setCurrentRow(row - 1);
}

void TfrmReportPreview::actDownExecute()
{
    const int row = clbPrnList->currentRow();
    if (row < 0 || row >= clbPrnList->count() - 1)
        return;
    // The row counts after the removal: with A, B, C and row 0, taking A leaves B, C, and
    // inserting at 1 gives B, A, C.
    clbPrnList->insertItem(row + 1, clbPrnList->takeItem(row));
    clbPrnList->setCurrentRow(row + 1);
}

// AMode 0 ticks every entry, 1 unticks every entry, and any other value inverts them. The tool bar
// actions pass 0, 1 and 2.
void TfrmReportPreview::SetChecks(int AMode)
{
    for (int i = 0; i < clbPrnList->count(); ++i) {
        QListWidgetItem* e = clbPrnList->item(i);
        const bool on = AMode == 0 ? true : AMode == 1 ? false : e->checkState() != Qt::Checked;
        e->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

// Changes clbPrnList alone; the list on the second tab keeps its font.
void TfrmReportPreview::FontItemClick(QAction* AItem)
{
    AItem->setChecked(true);
    QFont f = clbPrnList->font();
    f.setPointSize(AItem->data().toInt());
    clbPrnList->setFont(f);
    clbPrnList->hide();
    clbPrnList->show();
}

// Removes the entry from the list after a confirmation, not the template from disk. The Delete key
// leads here as well.
void TfrmReportPreview::actDelTplExecute()
{
    QListWidgetItem* entry = clbPrnList->currentItem();
    if (!entry)
        return;
    if (MessageDlg(QStringLiteral("您确定要将报表") + u'"' + entry->text() + u'"' + QStringLiteral("从当前打印列表中移除吗？"),
                   mtConfirmation, MsgDlgButtons({mbYes, mbNo}))
        != mrYes)
        return;
    RemoveEntry(clbPrnList, entry);
}

// Searches for the text as a part of an entry's name, with regard to case. FFindFrom remembers the
// row after the last hit, so repeated calls step from hit to hit and start over at the top after
// the last one.
void TfrmReportPreview::actFindReportExecute()
{
    const QString text = cbbFindReport->currentText().trimmed();
    if (clbPrnList->count() == 0 || text.isEmpty())
        return;
    // The word is kept for later searches whether or not it is found, and once per spelling.
    if (cbbFindReport->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        cbbFindReport->addItem(text);
    // Runs at most twice. With 5 rows and a start at 3, the first pass tries rows 3 and 4, and the
    // second tries 0 to 4. As the second pass started at 0, the whole list has been seen and the
    // search ends with the message.
    for (;;) {
        // A hit in the last row leaves the start past the end, and so can removed entries; both
        // cases go on at the top.
        if (FFindFrom >= clbPrnList->count())
            FFindFrom = 0;
        const int start = FFindFrom;
        for (int i = start; i < clbPrnList->count(); ++i) {
            if (clbPrnList->item(i)->text().contains(text, Qt::CaseSensitive)) {
                clbPrnList->setCurrentRow(i);
                FFindFrom = i + 1;
                return;
            }
        }
        FFindFrom = 0;
        if (start == 0)
            break;
    }
    ShowMessageBox(QStringLiteral("未找到名称中含有") + u'"' + text + u'"' + QStringLiteral("的报表。"), QString(), mbiInformation);
}

// Has to follow each change of the shown report; turning pages gets here through PageChanged. With
// 3 pages, page 1 allows forward, page 2 both ways and page 3 backward. With one page or none, all
// four actions are off.
void TfrmReportPreview::UpdateActions()
{
    const int count = Preview->PageCount();
    const int page = Preview->PageNo();
    const bool backward = count > 1 && page > 1;
    const bool forward = count > 1 && page < count;
    actFirst->setEnabled(backward);
    actPrev->setEnabled(backward);
    actNext->setEnabled(forward);
    actLast->setEnabled(forward);
}

void TfrmReportPreview::keyPressEvent(QKeyEvent* AEvent)
{
    // In the search box the Delete key is meant for the text being typed, so it must not remove a
    // report there. Other keys go on to QDialog, which handles Esc and Enter.
    if (AEvent->key() == Qt::Key_Delete && !cbbFindReport->hasFocus()) {
        actDelTplExecute();
        return;
    }
    QDialog::keyPressEvent(AEvent);
}

// Wheel turns that no child widget has accepted arrive at the dialog and scroll the preview,
// wherever the mouse is. A usual mouse gives 120 for one notch.
void TfrmReportPreview::wheelEvent(QWheelEvent* AEvent)
{
    Preview->ScrollBy(AEvent->angleDelta().y());
    AEvent->accept();
}

// --- Printing ------------------------------------------------------------------------------------

namespace {

const QString SPrintFailed = QStringLiteral("打印失败，请检查打印机设置！");

// Like the helpers below it, asks Printing() for a replacement function first and falls back on Qt
// when none is set.
bool HasPrinters()
{
    const TReportPrinting& p = TfrmReportPreview::Printing();
    if (p.HasPrinters)
        return p.HasPrinters();
#ifdef Q_OS_WIN
    return !QPrinterInfo::availablePrinterNames().isEmpty();
#else
    // Outside Windows the print dialog always offers printing into a PDF file.
    return true;
#endif
}

std::unique_ptr<QPrinter> MakePrinter()
{
    const TReportPrinting& p = TfrmReportPreview::Printing();
    return p.MakePrinter ? p.MakePrinter() : std::make_unique<QPrinter>(QPrinter::HighResolution);
}

// False means that the user has cancelled. The chosen settings end up in APrinter.
bool PrinterDialog(QPrinter& APrinter, QWidget* AParent)
{
    const TReportPrinting& p = TfrmReportPreview::Printing();
    if (p.PrinterDialog)
        return p.PrinterDialog(APrinter, AParent);
    QPrintDialog dialog(&APrinter, AParent);
    return dialog.exec() == QDialog::Accepted;
}

// Waits without freezing the window: events such as repainting are handled, but user input is held
// back, so the user cannot change the list while a print run still holds pointers to its entries.
void Pause(int AMilliseconds)
{
    const TReportPrinting& p = TfrmReportPreview::Printing();
    if (p.Pause) {
        p.Pause(AMilliseconds);
        return;
    }
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < AMilliseconds) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Keeps the loop from using up the processor. The wait can therefore last slightly longer
        // than asked for.
        QThread::msleep(20);
    }
}

// The result goes back to the caller, and the two callers treat false differently: printing the
// shown report turns it into an error message, while a list run ends quietly.
bool PrintReport(const TCaReport& AReport, QPrinter& APrinter)
{
    const TReportPrinting& p = TfrmReportPreview::Printing();
    return p.Print ? p.Print(AReport, APrinter) : AReport.Print(APrinter);
}

} // namespace

TReportPrinting& TfrmReportPreview::Printing()
{
    // One set of functions for the whole program, made on first use. It is returned by reference
    // so that callers can fill it in, and each function left empty means the Qt way.
    static TReportPrinting printing;
    return printing;
}

// The folder that goes with ActiveList. Both must follow the same tab, or an entry's name would be
// looked up in the wrong folder.
QString TfrmReportPreview::ActivePath() const { return pgcReport->currentIndex() == 1 ? FQtySummaryPath : FDefPath; }

// Shows one entry's report and prints it. The result tells whether the run over the list goes on:
// true after a success, a missing template or an error already reported; false after a cancelled
// dialog or when PrintReport gives false.
bool TfrmReportPreview::PrintListReport(QListWidget* AList, QListWidgetItem* AEntry, bool AFirst, QPrinter& APrinter)
{
    // Copied, because RemoveEntry deletes the entry before its name is shown in the message.
    const QString name = AEntry->text();
    if (!PreviewReport(name, AList == clbTotalQtyList ? FQtySummaryPath : FDefPath)) {
        RemoveEntry(AList, AEntry);
        ShowMissingTemplate(name);
        return true;
    }
    try {
        // With AFirst the user picks the settings, which APrinter keeps for the entries that
        // follow. Otherwise two seconds pass before the report goes out.
        if (AFirst) {
            if (!PrinterDialog(APrinter, this))
                return false;
        } else {
            Pause(2000);
        }
        TCaReport* report = Preview->GetReport();
        // PreviewReport gives true for a template that fails to load, so the preview can be empty
        // here. The exception leads to the same message as a failed print.
        if (!report)
            throw ECaException(SPrintFailed);
        return PrintReport(*report, APrinter);
    } catch (const std::exception&) {
        ShowMessageBox(SPrintFailed, QString(), mbiInformation);
        return true;
    }
}

// Offers three choices: the shown report, the ticked entries of the active list, or all of its
// entries. An empty list and a missing printer are refused before the question is asked.
void TfrmReportPreview::actPrintExecute()
{
    QListWidget* list = ActiveList();
    if (list->count() == 0) {
        MessageDlg(QStringLiteral("当前打印列表为空，无法打印！"), mtWarning, MsgDlgButtons({mbOK}));
        return;
    }
    if (!HasPrinters()) {
        ShowMessageBox(QStringLiteral("没有安装打印机不能打印,请先添加打印机！"), QString(), mbiInformation);
        return;
    }
    TfrmRadio radio(this);
    radio.setWindowTitle(QStringLiteral("打印报表"));
    radio.rgItems->setTitle(QStringLiteral("打印选项"));
    radio.rgItems->SetItems({QStringLiteral("打印当前预览的报表"), QStringLiteral("打印当前选中的报表"),
                             QStringLiteral("打印列表中所有报表")});
    radio.rgItems->SetItemIndex(0);
    // exec() returns the code passed to done(), which makes the comparison with mrYes below work.
    connect(radio.btnYes, &QPushButton::clicked, &radio, [&radio] { radio.done(mrYes); });
    connect(radio.btnNo, &QPushButton::clicked, &radio, [&radio] { radio.done(mrNo); });
    if (radio.exec() != mrYes)
        return;

    // One printer serves the whole run, so settings chosen in its dialog also hold for later
    // reports.
    std::unique_ptr<QPrinter> printer = MakePrinter();
    switch (radio.rgItems->ItemIndex()) {
    case 0:
        try {
            // Prints what the preview holds, without loading the template again. With an empty
            // preview nothing happens.
            TCaReport* report = Preview->GetReport();
            if (!report || !PrinterDialog(*printer, this))
                return;
            if (!PrintReport(*report, *printer))
                throw ECaException(SPrintFailed);
        } catch (const std::exception&) {
            ShowMessageBox(SPrintFailed, QString(), mbiInformation);
        }
        return;
    case 1:
    case 2: {
        const bool tickedOnly = radio.rgItems->ItemIndex() == 1;
        // The walk goes on past entries that a missing template removes.
        std::vector<QListWidgetItem*> entries;
        // Keeps pointers rather than row numbers, because a removed entry shifts the rows after
        // it. RemoveEntry deletes just the entry it is given, so the remaining pointers stay
        // valid.
        for (int i = 0; i < list->count(); ++i)
            if (!tickedOnly || list->item(i)->checkState() == Qt::Checked)
                entries.push_back(list->item(i));
        if (entries.empty()) {
            ShowMessageBox(QStringLiteral("请选择要打印的报表。"), QString(), mbiInformation);
            return;
        }
        bool first = true;
        for (QListWidgetItem* entry : entries) {
            if (!PrintListReport(list, entry, first, *printer))
                return;
            first = false;
        }
        return;
    }
    default:
        return;
    }
}

// --- Design ---------------------------------------------------------------------------------------

TfrmTemplateEditor::TfrmTemplateEditor(const QString& AFileName, QWidget* AParent) : QDialog(AParent), FFileName(AFileName)
{
    setObjectName(QStringLiteral("TfrmTemplateEditor"));
    setWindowTitle(QStringLiteral("模板编辑") + QStringLiteral(" - ") + ExtractFileTitle(AFileName));
    resize(900, 640);
    auto* layout = new QVBoxLayout(this);
    memTemplate = new QPlainTextEdit(this);
    memTemplate->setObjectName(QStringLiteral("memTemplate"));
    // Keeps each line of the template on one line of the editor, as it stands in the file.
    memTemplate->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFile file(AFileName);
    if (file.open(QIODevice::ReadOnly))
        memTemplate->setPlainText(QString::fromUtf8(file.readAll()));
    layout->addWidget(memTemplate);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnSave = new QPushButton(QStringLiteral("保存"), this);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnSave, &QPushButton::clicked, this, &TfrmTemplateEditor::btnSaveClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

namespace {

// Whether the layer reads the bytes; its refusal is shown otherwise.
bool ReadsAsTemplate(const QByteArray& ABytes, const QString& AFileName)
{
    try {
        // A throwaway object that serves for the attempt alone. Callers can test bytes with it
        // before they touch a file or the shown report.
        TCaReportTemplate check;
        check.LoadFromBytes(ABytes, AFileName);
        return true;
    } catch (const EReportError& e) {
        MessageDlg(e.Message(), mtError, MsgDlgButtons({mbOK}));
        return false;
    }
}

} // namespace

// Tests the text before writing it, so that a template the loader refuses does not replace the
// file. After a refusal or a failed write the editor stays open with the text still in it.
void TfrmTemplateEditor::btnSaveClick()
{
    // The counterpart of the reading in the constructor, also in UTF-8. The editor returns line
    // ends as a single line feed.
    const QByteArray bytes = memTemplate->toPlainText().toUtf8();
    if (!ReadsAsTemplate(bytes, FFileName))
        return;
    QString error;
    if (!AtomicWriteFile(FFileName, bytes, &error)) {
        MessageDlg(QStringLiteral("无法创建文件") + u'"' + QDir::toNativeSeparators(FFileName) + u'"' + QStringLiteral("：") + error,
                   mtError, MsgDlgButtons({mbOK}));
        return;
    }
    accept();
}

// Opens the selected template as text and then prepares its report again. Unlike the page set-up,
// a change saved here goes into the template file and lasts.
void TfrmReportPreview::actDesignExecute()
{
    QListWidget* list = ActiveList();
    QListWidgetItem* entry = list->currentItem();
    if (!entry) {
        MessageDlg(QStringLiteral("请先选中要进行设计的报表。"), mtWarning, MsgDlgButtons({mbOK}));
        return;
    }
    const QString file = ActivePath() + entry->text() + QStringLiteral(".fr3");
    // At this point a missing file leaves the entry in the list; after the editor has closed, it
    // removes the entry.
    if (!QFileInfo::exists(file)) {
        MessageDlg(QStringLiteral("未找到模板") + u'"' + QDir::toNativeSeparators(file) + u'"' + QStringLiteral("，无法进行报表设计。"),
                   mtError, MsgDlgButtons({mbOK}));
        return;
    }
    TfrmTemplateEditor editor(file, this);
    (void)editor.exec();
    // The report is prepared and shown again, edited or not.
    if (!PreviewReport(entry->text(), ActivePath())) {
        const QString name = entry->text();
        RemoveEntry(list, entry);
        ShowMissingTemplate(name);
    }
}

// Offers to drop all entries, the ticked ones or the unticked ones from the first list. The
// template files are not touched.
void TfrmReportPreview::actClearPrnListExecute()
{
    if (clbPrnList->count() == 0)
        return;
    TfrmRadio radio;
    radio.setWindowTitle(QStringLiteral("删除报表"));
    radio.rgItems->setTitle(QStringLiteral("删除选项"));
    radio.rgItems->SetItems({QStringLiteral("清空当前打印列表"), QStringLiteral("删除被选中的报表"), QStringLiteral("删除未被选中的报表")});
    radio.rgItems->SetItemIndex(0);
    connect(radio.btnYes, &QPushButton::clicked, &radio, [&radio] { radio.done(mrYes); });
    connect(radio.btnNo, &QPushButton::clicked, &radio, [&radio] { radio.done(mrNo); });
    if (radio.exec() != mrYes)
        return;
    const int option = radio.rgItems->ItemIndex();
    if (option == 0) {
        if (MessageDlg(QStringLiteral("是否清空打印列表"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
            return;
        // clear() deletes the items without going through RemoveEntry, so the preview, the name of
        // the shown report and the page actions are reset by hand.
        clbPrnList->clear();
        Preview->Clear();
        FCurrentReport.clear();
        UpdateActions();
        return;
    }
    if (option != 1 && option != 2)
        return;
    const Qt::CheckState doomed = option == 1 ? Qt::Checked : Qt::Unchecked;
    // Collected before the first removal, since each removal shifts the rows after it. If no entry
    // fits, the method ends without a question.
    std::vector<QListWidgetItem*> entries;
    for (int i = 0; i < clbPrnList->count(); ++i)
        if (clbPrnList->item(i)->checkState() == doomed)
            entries.push_back(clbPrnList->item(i));
    if (entries.empty())
        return;
    if (MessageDlg(option == 1 ? QStringLiteral("是否删除选中的报表") : QStringLiteral("是否删除未被选中的报表"), mtConfirmation,
                   MsgDlgButtons({mbYes, mbNo}))
        != mrYes)
        return;
    for (QListWidgetItem* entry : entries)
        RemoveEntry(clbPrnList, entry);
}

// --- Page set-up ----------------------------------------------------------------------------------

TfrmPaperSetup::TfrmPaperSetup(const QPageLayout& ALayout, QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("页面设置"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    cbbPaper = new QComboBox(this);
    cbbPaper->setObjectName(QStringLiteral("cbbPaper"));
    // The size id is stored with each entry, and Layout() builds the size from it again.
    for (const QPageSize::PageSizeId id : {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::JisB4, QPageSize::JisB5,
                                           QPageSize::Letter, QPageSize::Legal})
        cbbPaper->addItem(QPageSize(id).name(), int(id));
    // A size outside the seven offered ones gets an entry of its own with no id, and FOwnSize
    // keeps its measures. A4 is found at index 1, while a custom size is added at index 7, the
    // last one, and selected there.
    const int at = cbbPaper->findData(int(ALayout.pageSize().id()));
    if (at < 0)
        cbbPaper->addItem(ALayout.pageSize().name(), QVariant());
    cbbPaper->setCurrentIndex(at >= 0 ? at : cbbPaper->count() - 1);
    FOwnSize = ALayout.pageSize();
    form->addRow(QStringLiteral("纸张："), cbbPaper);
    auto* orientation = new QHBoxLayout;
    rbPortrait = new QRadioButton(QStringLiteral("纵向"), this);
    rbPortrait->setObjectName(QStringLiteral("rbPortrait"));
    rbLandscape = new QRadioButton(QStringLiteral("横向"), this);
    rbLandscape->setObjectName(QStringLiteral("rbLandscape"));
    (ALayout.orientation() == QPageLayout::Landscape ? rbLandscape : rbPortrait)->setChecked(true);
    orientation->addWidget(rbPortrait);
    orientation->addWidget(rbLandscape);
    form->addRow(QStringLiteral("方向："), orientation);
    const QMarginsF m = ALayout.margins(QPageLayout::Millimeter);
    // Pairs the address of each field with its caption and starting value, so that one loop can
    // create all four boxes in the order of the form.
    const std::pair<QDoubleSpinBox**, std::pair<const char*, double>> margins[] = {
        {&edtLeftMargin, {"左边距(毫米)：", m.left()}},
        {&edtTopMargin, {"上边距(毫米)：", m.top()}},
        {&edtRightMargin, {"右边距(毫米)：", m.right()}},
        {&edtBottomMargin, {"下边距(毫米)：", m.bottom()}},
    };
    // The boxes hold one decimal, so a margin of 12.34 mm is rounded to 12.3 even if the user
    // leaves it alone.
    for (const auto& [edit, caption] : margins) {
        *edit = new QDoubleSpinBox(this);
        (*edit)->setRange(0, 500);
        (*edit)->setDecimals(1);
        (*edit)->setValue(caption.second);
        form->addRow(QString::fromUtf8(caption.first), *edit);
    }
    edtLeftMargin->setObjectName(QStringLiteral("edtLeftMargin"));
    edtTopMargin->setObjectName(QStringLiteral("edtTopMargin"));
    edtRightMargin->setObjectName(QStringLiteral("edtRightMargin"));
    edtBottomMargin->setObjectName(QStringLiteral("edtBottomMargin"));
    layout->addLayout(form);
    QPushButton* ok = nullptr;
    layout->addLayout(NewOkCancelRow(this, &ok));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Turns the state of the controls back into a page layout, in millimetres like the margins that
// were filled in. An entry without an id means the size the dialog was opened with.
QPageLayout TfrmPaperSetup::Layout() const
{
    const QVariant id = cbbPaper->currentData();
    const QPageSize size = id.isValid() ? QPageSize(QPageSize::PageSizeId(id.toInt())) : FOwnSize;
    return QPageLayout(size, rbLandscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(edtLeftMargin->value(), edtTopMargin->value(), edtRightMargin->value(),
                                 edtBottomMargin->value()),
                       QPageLayout::Millimeter);
}

// Lets the user change paper, orientation and margins of the shown report. The new settings are
// tried on a copy first, and the report is loaded from it only if the copy can be read. They last
// until the template is loaded from its file again, as PreviewReport does.
void TfrmReportPreview::actPageExecute()
{
    if (!ActiveList()->currentItem()) {
        MessageDlg(QStringLiteral("请先选中要预览的报表"), mtWarning, MsgDlgButtons({mbOK}));
        return;
    }
    TCaReport* report = Preview->GetReport();
    if (!report || !dmPrint)
        return;
    const TCaReportTemplate& page = report->Template();
    QPageLayout layout(page.PageSize(), page.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(page.LeftMargin, page.TopMargin, page.RightMargin, page.BottomMargin), QPageLayout::Millimeter);
    const TReportPrinting& p = Printing();
    if (p.PageSetupDialog) {
        if (!p.PageSetupDialog(layout, this))
            return;
    } else {
        QPrinter printer(QPrinter::HighResolution);
        if (printer.outputFormat() == QPrinter::NativeFormat) {
            printer.setPageLayout(layout);
            QPageSetupDialog dialog(&printer, this);
            if (dialog.exec() != QDialog::Accepted)
                return;
            layout = printer.pageLayout();
        } else {
            // Without a printer the platform's dialog refuses to open; the report is then
            // printed into a PDF file, which takes every paper.
            TfrmPaperSetup dialog(layout, this);
            if (dialog.exec() != QDialog::Accepted)
                return;
            layout = dialog.Layout();
        }
    }
    // The paper, the orientation and the margins apply to the shown report, which is laid out
    // again on them; the template file stays as it is.
    TCaReportTemplate changed;
    const QString file = report->FileName();
    // Copies the template by way of its bytes, so the shown report stays unchanged until the new
    // settings have been accepted.
    changed.LoadFromBytes(page.SaveToBytes(), file);
    changed.SetPageSize(layout.pageSize());
    changed.Landscape = layout.orientation() == QPageLayout::Landscape;
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    changed.LeftMargin = m.left();
    changed.TopMargin = m.top();
    changed.RightMargin = m.right();
    changed.BottomMargin = m.bottom();
    const QByteArray bytes = changed.SaveToBytes();
    // Margins that leave no room on the paper: the report stays as it was shown.
    if (!ReadsAsTemplate(bytes, file))
        return;
    // As in PreviewReport, the preview lets go of the pages before the report is loaded anew.
    Preview->Clear();
    // Loads from memory under the old file name, so nothing is written to disk.
    report->LoadFromBytes(bytes, file);
    // If the new layout cannot be prepared, the preview stays empty, and UpdateActions then turns
    // the page actions off.
    if (dmPrint->PrepareReport())
        Preview->SetReport(report);
    UpdateActions();
}
