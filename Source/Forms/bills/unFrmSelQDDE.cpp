/*
 * A workbench window that shows a project's component summaries as a tree and, for the current
 * one, its bill and quota lines, its properties and the library search grids. GetData is the full
 * reload: it stores the project's pointers, opens both library databases, then binds the tree, the
 * grids and the library browsers. FCurSummary is the state they share; a change of tree row sets
 * it and rebinds the dependent grids. FFilling mutes the selection handlers while rows are being
 * built. A hidden window does not reload in UpdateFrm but notes that a refresh is due. The project
 * and summary pointers are plain ones, which Clear drops before it rebinds.
 */
#include "Forms/bills/unFrmSelQDDE.h"
#include "BusiModel/bills/unCaAutoQDDEList.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaPrjSetting.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompQtyStat.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaQuotaStatsClear.h"
#include "BusiModel/quantities/unCaSelQDDESummaryView.h"
#include "Forms/bills/unFrameSearch.h"
#include "Forms/bills/unFrmSelQDDEGrids.h"
#include "Forms/bills/unFrmZFSetting.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Compared with FCostPattern to decide whether cmbSpec names a bill library or quota specialities.
// It is also the first box entry in RefreshQSpec when there is no project.
const QString PatternList = QStringLiteral("清单");
// Section and key of the project setting that ReadShowValue turns into FShowValue.
const QString SummaryShowSection = QStringLiteral("构件小计\\构件汇总界面展示");
const QString ShowZeroKey = QStringLiteral("显示计算结果为0的项目");
// A splitter pane never gets narrower (or lower) than this.
constexpr int MinSplitterPane = 35;

void Info(const QString& AText) { (void)MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

QWidget* Page(QTabWidget* ATabs, const QString& AName, const QString& ACaption)
{
    auto* page = new QWidget(ATabs);
    page->setObjectName(AName);
    ATabs->addTab(page, ACaption);
    return page;
}

void SetTabShown(QTabWidget* ATabs, QWidget* APage, bool AShown)
{
    // Hiding a tab keeps its page and widgets alive, so code may go on filling a hidden page.
    ATabs->setTabVisible(ATabs->indexOf(APage), AShown);
}

// A library's connection, opened when it is not yet; none when the file does not open.
bool OpenLibConnection(const QString& APath, QSqlDatabase& AConn)
{
    // An empty path gives a null db, and the cast below keeps null as null, so one test covers an
    // empty path, a failed open and another kind of database.
    TBaseDB* db = APath.isEmpty() ? nullptr : TUniDACFactory::GetInstance()->OpenDB(APath);
    auto* fb = dynamic_cast<TUniDACDB*>(db);
    if (!fb)
        return false;
    // QSqlDatabase is a handle to a shared connection, so opening this copy opens it for every
    // holder.
    QSqlDatabase conn = fb->GetUniDACConn();
    if (!conn.isOpen() && !conn.open())
        return false;
    // Written only on success: after a failure the caller still has the connection it had before.
    AConn = conn;
    return true;
}

} // namespace

// --- TCaLibComboBox -------------------------------------------------------------------------

int TCaLibComboBox::PopupWidth() const
{
    // The popup is as wide as its longest entry plus 8 pixels, but never narrower than the box. In
    // a box 120 wide, a longest text of 200 gives 208 and one of 80 gives 120.
    int widest = 0;
    const QFontMetrics metrics(view()->font());
    for (int i = 0; i < count(); ++i)
        widest = qMax(widest, metrics.horizontalAdvance(itemText(i)));
    return qMax(width(), widest + 8);
}

void TCaLibComboBox::showPopup()
{
    // Set before the base call, which lays out and shows the popup.
    view()->setMinimumWidth(PopupWidth());
    QComboBox::showPopup();
}

// --- Creation and layout --------------------------------------------------------------------

TfrmSelQDDE::TfrmSelQDDE(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("TfrmSelQDDE"));
    setWindowTitle(QStringLiteral("选择清单/定额"));
    // Owned by the main window but shown, minimised and restored as a window of its own.
    setWindowFlag(Qt::Window);
    // The layout comes first because the later steps work on its widgets: FormCreate, for one,
    // hides tabs and fills the library boxes.
    BuildLayout();
    InstallSummaryColorRules();
    FormCreate();
    ConnectAddGestures();
    SetupCalcQtyGrid();
}

TfrmSelQDDE::~TfrmSelQDDE()
{
    // The view's rows point into the summary list it was built from.
    FSummaryView.reset();
}

// Each splitter is recorded in Splitters so that the end of BuildLayout can give its panes a least
// size. Panes cannot be collapsed, so dragging never makes one vanish.
QSplitter* TfrmSelQDDE::NewSplitter(Qt::Orientation AOrientation, QWidget* AParent)
{
    auto* splitter = new QSplitter(AOrientation, AParent);
    splitter->setChildrenCollapsible(false);
    Splitters.append(splitter);
    return splitter;
}

void TfrmSelQDDE::BuildLayout()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);

    // Top bar: the mode of adding, and the controls the window keeps hidden.
    auto* top = new QHBoxLayout;
    root->addLayout(top);
    // The exclusive group keeps exactly one of the three modes checked, starting with btnAppend.
    auto* modes = new QButtonGroup(this);
    modes->setExclusive(true);
    auto mode = [&](QPushButton*& AButton, const char* AName, const QString& ACaption) {
        AButton = new QPushButton(ACaption, this);
        AButton->setObjectName(QString::fromLatin1(AName));
        AButton->setCheckable(true);
        modes->addButton(AButton);
        top->addWidget(AButton);
    };
    mode(btnAppend, "btnAppend", QStringLiteral("添加"));
    mode(btnInsert, "btnInsert", QStringLiteral("插入"));
    mode(btnReplace, "btnReplace", QStringLiteral("替换"));
    btnAppend->setChecked(true);
    btnAutoFillQD = new QPushButton(QStringLiteral("自动套清单"), this);
    btnAutoFillQD->setObjectName(QStringLiteral("btnAutoFillQD"));
    chkAutoLocate = new QCheckBox(QStringLiteral("自动定位"), this);
    chkAutoLocate->setObjectName(QStringLiteral("chkAutoLocate"));
    chkUniqueList = new QCheckBox(QStringLiteral("清单编号工程唯一"), this);
    chkUniqueList->setObjectName(QStringLiteral("chkUniqueList"));
    rgQuoFilter = new QGroupBox(this);
    rgQuoFilter->setObjectName(QStringLiteral("rgQuoFilter"));
    auto* quoFilter = new QHBoxLayout(rgQuoFilter);
    quoFilter->addWidget(new QRadioButton(QStringLiteral("过滤指引定额"), rgQuoFilter));
    quoFilter->addWidget(new QRadioButton(QStringLiteral("显示全部定额"), rgQuoFilter));
    btnClose = new QPushButton(QStringLiteral("退出"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // These controls stay hidden but exist, so code that touches them, as SwitchCostPattern does
    // with chkUniqueList, finds a valid pointer.
    for (QWidget* w : {static_cast<QWidget*>(btnAutoFillQD), static_cast<QWidget*>(chkAutoLocate),
                       static_cast<QWidget*>(chkUniqueList), static_cast<QWidget*>(rgQuoFilter)}) {
        top->addWidget(w);
        w->hide();
    }
    top->addStretch();
    top->addWidget(btnClose);
    // Inside a dock the dock itself is closed; closing just this widget would leave an empty frame
    // behind.
    connect(btnClose, &QPushButton::clicked, this, [this] {
        if (auto* dock = qobject_cast<QDockWidget*>(parentWidget()))
            dock->close();
        else
            close();
    });

    QSplitter* main = NewSplitter(Qt::Horizontal, this);
    root->addWidget(main, 1);

    // Left: the summary tree and the input-parameter conditions.
    auto* left = new QWidget(main);
    auto* leftBox = new QVBoxLayout(left);
    leftBox->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QHBoxLayout;
    leftBox->addLayout(tools);
    // Captures the pane by value and takes the bar as an argument, so one helper serves both the
    // tool row and the search row.
    auto tool = [left](QHBoxLayout* ABar, QToolButton*& AButton, const char* AName, const QString& AText,
                       const QString& AHint) {
        AButton = new QToolButton(left);
        AButton->setObjectName(QString::fromLatin1(AName));
        AButton->setText(AText);
        AButton->setToolTip(AHint);
        ABar->addWidget(AButton);
    };
    tool(tools, btnAutoQDDE, "btnAutoQDDE", QStringLiteral("自动套"), QStringLiteral("自动套清单定额"));
    tool(tools, btnQDDESetting, "btnQDDESetting", QStringLiteral("做法"), QStringLiteral("做法配置"));
    connect(btnQDDESetting, &QToolButton::clicked, this, [this] { actQDDESettingExecute(); });
    // The three filter boxes are created hidden and hold their place in the tool row.
    auto filter = [&](QComboBox*& ABox, const char* AName) {
        ABox = new QComboBox(left);
        ABox->setObjectName(QString::fromLatin1(AName));
        tools->addWidget(ABox);
        ABox->hide();
    };
    filter(cbbSpec, "cbbSpec");
    filter(cbbCategory, "cbbCategory");
    filter(cbbSubClass, "cbbSubClass");
    tools->addStretch();
    auto* searchBar = new QHBoxLayout;
    leftBox->addLayout(searchBar);
    tool(searchBar, btnExpand, "btnExpand", QStringLiteral("+"), QStringLiteral("展开"));
    tool(searchBar, btnCollapse, "btnCollapse", QStringLiteral("-"), QStringLiteral("折叠"));
    querySummaryText = new QLineEdit(left);
    querySummaryText->setObjectName(QStringLiteral("querySummaryText"));
    searchBar->addWidget(querySummaryText, 1);
    tool(searchBar, btnQuerySummary, "btnQuerySummary", QStringLiteral("查找"), QStringLiteral("汇总构件检索"));
    connect(btnQuerySummary, &QToolButton::clicked, this, [this] { actQuerySummaryExecute(); });
    connect(querySummaryText, &QLineEdit::returnPressed, this, [this] { actQuerySummaryExecute(); });
    // The lambdas read zqgCompSummary at the click. The tree is created further down, so a direct
    // connection here would take a pointer that is not set yet.
    connect(btnExpand, &QToolButton::clicked, this, [this] { zqgCompSummary->expandAll(); });
    connect(btnCollapse, &QToolButton::clicked, this, [this] { zqgCompSummary->collapseAll(); });

    QSplitter* leftSplit = NewSplitter(Qt::Vertical, left);
    leftBox->addWidget(leftSplit, 1);
    zqgCompSummary = new QTreeWidget(leftSplit);
    zqgCompSummary->setObjectName(QStringLiteral("zqgCompSummary"));
    zqgCompSummary->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("汇总工程量")});
    // Clearing and refilling the tree also changes its current item. Without the FFilling test the
    // dependent grids would be rebound from half-built rows.
    connect(zqgCompSummary, &QTreeWidget::currentItemChanged, this, [this] {
        if (!FFilling)
            zqgCompSummaryRowChange();
    });
    zqgInputParamCondList = new QTreeWidget(leftSplit);
    zqgInputParamCondList->setObjectName(QStringLiteral("zqgInputParamCondList"));
    zqgInputParamCondList->setHeaderLabels(
        {QStringLiteral("序号"), QStringLiteral("参数名称"), QStringLiteral("参数值")});
    zqgInputParamCondList->setRootIsDecorated(false);

    // Right: the pages of the current summary.
    pgcComp = new QTabWidget(main);
    pgcComp->setObjectName(QStringLiteral("pgcComp"));
    tbsListing = Page(pgcComp, QStringLiteral("tbsListing"), QStringLiteral("清单/定额 "));
    tbsPropertites = Page(pgcComp, QStringLiteral("tbsPropertites"), QStringLiteral("属性"));
    tsCompSumProperty = Page(pgcComp, QStringLiteral("tsCompSumProperty"), QStringLiteral("汇总构件属性"));

    auto* listing = new QVBoxLayout(tbsListing);
    listing->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QHBoxLayout;
    listing->addLayout(bar);
    btnPreComp = new QPushButton(QStringLiteral("上一个构件"), tbsListing);
    btnPreComp->setObjectName(QStringLiteral("btnPreComp"));
    btnNextComp = new QPushButton(QStringLiteral("下一个构件"), tbsListing);
    btnNextComp->setObjectName(QStringLiteral("btnNextComp"));
    btnPreComp->hide();
    btnNextComp->hide();
    rzchckbx1 = new QCheckBox(QStringLiteral("套定额时定额名称使用汇总构件名称"), tbsListing);
    rzchckbx1->setObjectName(QStringLiteral("rzchckbx1"));
    btnAdjustDE = new QPushButton(QStringLiteral("定额换算"), tbsListing);
    btnAdjustDE->setObjectName(QStringLiteral("btnAdjustDE"));
    bar->addWidget(btnPreComp);
    bar->addWidget(btnNextComp);
    bar->addWidget(rzchckbx1);
    bar->addStretch();
    bar->addWidget(btnAdjustDE);
    auto* header = new QHBoxLayout;
    listing->addLayout(header);
    header->addWidget(new QLabel(QStringLiteral("编号："), tbsListing));
    lblListCode = new QLabel(tbsListing);
    lblListCode->setObjectName(QStringLiteral("lblListCode"));
    header->addWidget(lblListCode, 1);
    header->addWidget(new QLabel(QStringLiteral("名称："), tbsListing));
    lblListName = new QLabel(tbsListing);
    lblListName->setObjectName(QStringLiteral("lblListName"));
    header->addWidget(lblListName, 1);

    QSplitter* rightSplit = NewSplitter(Qt::Vertical, tbsListing);
    listing->addWidget(rightSplit, 1);
    zqgCalcQty = new QTreeWidget(rightSplit);
    zqgCalcQty->setObjectName(QStringLiteral("zqgCalcQty"));
    // Follows the current quantity line. BindCalcQty raises FFilling while it builds the rows and
    // lowers it before choosing the first one, so that choice does run this handler.
    connect(zqgCalcQty, &QTreeWidget::currentItemChanged, this, [this] {
        if (FFilling)
            return;
        zqgCalcQtyAfterSelectCell();
        BindListingCharactors();
        BindRelatedSummaries();
    });
    pgcSel = new QTabWidget(rightSplit);
    pgcSel->setObjectName(QStringLiteral("pgcSel"));
    tsCharGuild = Page(pgcSel, QStringLiteral("tsCharGuild"), QStringLiteral("特征指引"));
    tsListingGuild = Page(pgcSel, QStringLiteral("tsListingGuild"), QStringLiteral("清单定额指引"));
    tsPrjQD = Page(pgcSel, QStringLiteral("tsPrjQD"), QStringLiteral("工程清单定额"));
    tsAllQuato = Page(pgcSel, QStringLiteral("tsAllQuato"), QStringLiteral("工程定额"));
    tsSelQD = Page(pgcSel, QStringLiteral("tsSelQD"), QStringLiteral("选择清单"));
    tsSelQuato = Page(pgcSel, QStringLiteral("tsSelQuato"), QStringLiteral("选择定额"));
    tsListingCharater = Page(pgcSel, QStringLiteral("tsListingCharater"), QStringLiteral("项目特征"));

    BuildGuidePage();
    BuildSummaryPropertyPage();
    BuildCharactorPages();
    BuildPrjPages();
    BuildQuotaPage();
    BuildHeaderCharactors();

    // Page "选择清单": the bill library, its search frame and the hidden guide-quota sub-page.
    auto* selQD = new QVBoxLayout(tsSelQD);
    selQD->setContentsMargins(2, 2, 2, 2);
    auto* listBar = new QHBoxLayout;
    selQD->addLayout(listBar);
    listBar->addWidget(new QLabel(QStringLiteral("当前清单库:"), tsSelQD));
    cmbSpec = new TCaLibComboBox(tsSelQD);
    cmbSpec->setObjectName(QStringLiteral("cmbSpec"));
    listBar->addWidget(cmbSpec, 1);
    // The activated signal comes only from a choice by the user. Refilling the box in code
    // therefore opens no library by accident.
    connect(cmbSpec, &QComboBox::activated, this, [this] { cmbSpecChange(); });
    QSplitter* listSplit = NewSplitter(Qt::Vertical, tsSelQD);
    selQD->addWidget(listSplit, 1);
    frmsearchList = new TframSearch(listSplit);
    frmsearchList->setObjectName(QStringLiteral("frmsearchList"));
    dbgAllQuotaListing = new QTableView(listSplit);
    dbgAllQuotaListing->setObjectName(QStringLiteral("dbgAllQuotaListing"));
    // The grid shows the search frame's model, so a library change has to reach only the frame,
    // through SetConnection.
    dbgAllQuotaListing->setModel(frmsearchList->dsSearch);
    dbgAllQuotaListing->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgAllQuotaListing->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pgcListGuide = new QTabWidget(listSplit);
    pgcListGuide->setObjectName(QStringLiteral("pgcListGuide"));
    tsQuotaGuide = Page(pgcListGuide, QStringLiteral("tsQuotaGuide"), QStringLiteral("定额指引"));
    auto* guide = new QVBoxLayout(tsQuotaGuide);
    tbcAllistSpec = new QTabBar(tsQuotaGuide);
    tbcAllistSpec->setObjectName(QStringLiteral("tbcAllistSpec"));
    guide->addWidget(tbcAllistSpec);
    dbgGuideQuota = new QTableView(tsQuotaGuide);
    dbgGuideQuota->setObjectName(QStringLiteral("dbgGuideQuota"));
    guide->addWidget(dbgGuideQuota);
    // Wheel events arrive at the viewport and other events at the view, so the filter sits on
    // both; eventFilter tests for either.
    dbgGuideQuota->viewport()->installEventFilter(this);
    dbgGuideQuota->installEventFilter(this);
    pgcListGuide->hide();

    // Page "选择定额": the quota library and its search frame.
    auto* selQuota = new QVBoxLayout(tsSelQuato);
    selQuota->setContentsMargins(2, 2, 2, 2);
    auto* quotaBar = new QHBoxLayout;
    selQuota->addLayout(quotaBar);
    quotaBar->addWidget(new QLabel(QStringLiteral("当前定额库:"), tsSelQuato));
    cbbQuato = new TCaLibComboBox(tsSelQuato);
    cbbQuato->setObjectName(QStringLiteral("cbbQuato"));
    quotaBar->addWidget(cbbQuato, 1);
    // As with the bill box, only a user's choice counts here. It matters more, because
    // cbbQuatoChange may clear the quotas already applied.
    connect(cbbQuato, &QComboBox::activated, this, [this] { cbbQuatoChange(); });
    QSplitter* quotaSplit = NewSplitter(Qt::Vertical, tsSelQuato);
    selQuota->addWidget(quotaSplit, 1);
    frmsearchQuato = new TframSearch(quotaSplit);
    frmsearchQuato->setObjectName(QStringLiteral("frmsearchQuato"));
    dbgrd1 = new QTableView(quotaSplit);
    dbgrd1->setObjectName(QStringLiteral("dbgrd1"));
    dbgrd1->setModel(frmsearchQuato->dsSearch);
    dbgrd1->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrd1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // Every pane of every splitter keeps at least the least size.
    for (QSplitter* splitter : Splitters)
        for (int i = 0; i < splitter->count(); ++i) {
            // Runs after all pages are built, so splitters made by the page builders through
            // NewSplitter are covered too. The direction decides which size is limited: width for
            // side-by-side panes, height for stacked ones.
            QWidget* pane = splitter->widget(i);
            if (splitter->orientation() == Qt::Horizontal)
                pane->setMinimumWidth(MinSplitterPane);
            else
                pane->setMinimumHeight(MinSplitterPane);
        }
    main->setSizes({260, 640});
}

// Sets the state that holds before any project is known: pattern "清单", an empty view, no summary,
// and a search that must be run afresh.
void TfrmSelQDDE::FormCreate()
{
    FCurSummary = nullptr;
    FProject = nullptr;
    FCostPattern = PatternList;
    FQDSpec = PatternList;
    FDESpec.clear();
    FSummaryView = std::make_unique<TCaSelQDDESummaryView>();
    // The filter is asked at every bind, so a changed FShowValue takes effect with the next
    // BindCompSummary.
    FSummaryView->OnBeforeDataItemBind = [this](TObject* AItem, bool& CanBind) { CanBind = PassesSummaryFilter(AItem); };
    for (QWidget* page : {tsCharGuild, tsPrjQD, tsAllQuato})
        SetTabShown(pgcSel, page, false);
    SetTabShown(pgcComp, tbsPropertites, false);
    // Without a project the component types come from the system store; GetData copies them again
    // from the project.
    if (TCaComponentStore* store = CurSysCompStore())
        CopyCompBusiType(store->GetCompTypeList());
    (void)LoadLibraryBoxes();
    pgcComp->setCurrentWidget(tbsListing);
    pgcSel->setCurrentWidget(tsSelQuato);
    FNeedRefresh = false;
    NeedRequery = true;
    QueryRequest.clear();
    FHasAdjustData = true;
}

// --- Library boxes and connections ----------------------------------------------------------

void TfrmSelQDDE::SelectLib(QComboBox* ABox, const QString& AName)
{
    // A name that is not in the box gives -1, which leaves the box with no selection and an empty
    // tooltip.
    ABox->setCurrentIndex(ABox->findText(AName, Qt::MatchExactly));
    ABox->setToolTip(ABox->currentText());
}

// The bill box holds at most one entry, the project's own library. The quota box lists all library
// names and selects the project's, or the first when there is no project. An empty box gets index
// -1.
bool TfrmSelQDDE::LoadLibraryBoxes()
{
    cmbSpec->clear();
    if (FProject)
        cmbSpec->addItem(FProject->GetListLib());
    cmbSpec->setCurrentIndex(cmbSpec->count() > 0 ? 0 : -1);
    cmbSpec->setToolTip(cmbSpec->currentText());

    cbbQuato->clear();
    cbbQuato->addItems(TCaQDDELibrary::QuotaLibNames());
    if (FProject)
        SelectLib(cbbQuato, FProject->GetResvLenLib());
    else {
        cbbQuato->setCurrentIndex(cbbQuato->count() > 0 ? 0 : -1);
        cbbQuato->setToolTip(cbbQuato->currentText());
    }
    return true;
}

QString TfrmSelQDDE::ReadQuotaLibCode(const QString& AQuotaLib) { return TCaQDDELibrary::QuotaLibCode(AQuotaLib); }

// The boxes are filled first because the library names used below are read back from them.
void TfrmSelQDDE::InitDBConnect(TCaProject* AProject)
{
    FProject = AProject;
    (void)LoadLibraryBoxes();
    FDESpec = ReadQuotaLibCode(cbbQuato->currentText());
    CurListLibName = BoxListLib();
    OpenListDB();
    CurQuotaLibBoxText = cbbQuato->currentText().trimmed();
    OpenQuotaDB();
}

// Under another pattern the box lists quota specialities, so the bill library name has to come
// from the project.
QString TfrmSelQDDE::BoxListLib() const
{
    if (FCostPattern == PatternList)
        return cmbSpec->currentText().trimmed();
    return FProject ? FProject->GetListLib() : QString();
}

// Without a project or a name nothing happens. A name that is not valid and a file that does not
// open each give a message, and in both cases FQDCon and the search frame keep their former
// connection.
void TfrmSelQDDE::OpenListDB()
{
    if (!FProject || CurListLibName.isEmpty())
        return;
    if (!TCaQDDELibrary::IsValidListLib(CurListLibName)) {
        Info(QStringLiteral("不是有效的清单库"));
        return;
    }
    if (!OpenLibConnection(TCaQDDELibrary::ListDBPath(CurListLibName), FQDCon)) {
        Info(QStringLiteral("打开清单库出错"));
        return;
    }
    frmsearchList->SetConnection(FQDCon);
}

void TfrmSelQDDE::OpenQuotaDB()
{
    // The name comes from the project, not from the box, so a new choice must be stored with
    // SetResvLenLib before this call.
    if (FProject)
        OpenQuotaDBByName(FProject->GetResvLenLib());
}

void TfrmSelQDDE::OpenQuotaDBByName(const QString& AQuotaLib)
{
    if (AQuotaLib.isEmpty())
        return;
    // FDECon changes only when the open succeeds; otherwise the search frame goes on with the
    // connection it has.
    if (!OpenLibConnection(TCaQDDELibrary::QuotaDBPath(AQuotaLib), FDECon)) {
        Info(QStringLiteral("打开定额库出错"));
        return;
    }
    frmsearchQuato->SetConnection(FDECon);
}

// True only when the file opens, the table exists and it holds at least one row. An empty table
// counts as missing data.
bool TfrmSelQDDE::CheckFileAndTable(const QString& AFileName, const QString& ATableName)
{
    QSqlDatabase conn;
    if (ATableName.isEmpty() || !OpenLibConnection(AFileName, conn))
        return false;
    if (!conn.tables().contains(ATableName))
        return false;
    // A quote inside a quoted SQL name is written twice: a"b becomes a""b. Without this the name
    // would end early.
    QString quoted = ATableName;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    QSqlQuery query(conn);
    query.setForwardOnly(true);
    // One fetched row settles the question, so the query asks for no more; next() is false on an
    // empty table.
    return query.exec(QStringLiteral("select first 1 * from \"%1\"").arg(quoted)) && query.next();
}

// --- Binding ------------------------------------------------------------------------------

void TfrmSelQDDE::InitData(TCaCompSummary* ASummary, TCaProject* AProject)
{
    FProject = AProject;
    (void)LoadLibraryBoxes();
    // The boxes are already filled, which GetData relies on when it reads their text. A window
    // that is not showing skips the costly part.
    if (IsShowing())
        GetData(ASummary, AProject);
    // typeid compares the exact type, so a window derived from this one does not load the
    // automatic list here.
    if (typeid(*this) == typeid(TfrmSelQDDE))
        LoadAutoQDDEList();
}

// Tries two files in order: the one the list reports as in use, then the default for the bill
// library. Only a fallback that was loaded is written back to the project.
void TfrmSelQDDE::LoadAutoQDDEList()
{
    if (!FProject || !AutoQDDEList)
        return;
    const QString listLib = FProject->GetListLib();
    AutoQDDEList->SetFileName(FProject->GetAutoQDDEFileName());
    // Errors thrown by the list end as a message, so binding the window goes on.
    try {
        const QString inUse = AutoQDDEList->GetUsingFile();
        if (!inUse.isEmpty() && QFileInfo::exists(inUse)) {
            (void)AutoQDDEList->LoadFromFile(inUse, listLib);
            return;
        }
        // Asking for the fallback names it in the list; without that file the name stays.
        const QString fallback = AutoQDDEList->GetDefaultFile(listLib);
        if (!fallback.isEmpty() && QFileInfo::exists(fallback)) {
            (void)AutoQDDEList->LoadFromFile(fallback, listLib);
            FProject->SetAutoQDDEFileName(AutoQDDEList->GetFileName());
        } else
            AutoQDDEList->SetFileName(FProject->GetAutoQDDEFileName());
    } catch (const ECaException& e) {
        Info(e.Message());
    }
}

// The value starts as true, so zero results are shown when there is no project or it has no
// settings.
void TfrmSelQDDE::ReadShowValue()
{
    QVariant value(true);
    if (FProject && FProject->GetPrjSetting())
        FProject->GetPrjSetting()->ReadValue(SummaryShowSection, ShowZeroKey, value);
    FShowValue = value.toBool();
}

void TfrmSelQDDE::GetData(TCaCompSummary* ASummary, TCaProject* AProject)
{
    if (!AProject)
        return;
    // Counts the full reloads; a call without a project returns earlier and is not counted.
    ++FDataLoads;
    CurQuotaLibName = AProject->GetResvLenLib();
    FCurSummary = ASummary;
    FProject = AProject;
    FCompSummaryList = AProject->GetCompSummaryListObj();
    CopyCompBusiType(AProject->GetCompTypeList());
    FDESpec = ReadQuotaLibCode(cbbQuato->currentText());
    CurListLibName = BoxListLib();
    OpenListDB();
    CurQuotaLibBoxText = cbbQuato->currentText().trimmed();
    OpenQuotaDB();
    // The project's library has the last word on FDESpec, whatever the box held while the
    // databases were opened.
    FDESpec = ReadQuotaLibCode(AProject->GetResvLenLib());
    FCaQDDEList = dynamic_cast<TCaQDDEItemList*>(AProject->GetQDDEItemList());
    // Must come before BindCompSummary, whose filter reads FShowValue.
    ReadShowValue();
    (void)BindCompSummary();
    // The summary's grids come after the tree, because BindCompSummary may have put another
    // summary, or none, into FCurSummary.
    BindInputParamConds();
    (void)BindCalcQty();
    BindCompSumProperty();
    (void)LoadListLibBrowser();
    (void)LoadQuotaLibBrowser();
}

void TfrmSelQDDE::Clear()
{
    // All pointers are dropped before the binds below, so those work from null and no row refers
    // to the old project.
    FProject = nullptr;
    FCurSummary = nullptr;
    FCiteSummary = nullptr;
    FCompSummaryList = nullptr;
    FCaQDDEList = nullptr;
    (void)BindCompSummary();
    BindInputParamConds();
    (void)BindCalcQty();
    BindCompSumProperty();
    BindPrjListings();
    BindAllQuotas();
    // The stored hits are row numbers of the old tree, so the next search has to collect them
    // again.
    NeedRequery = true;
    ShowIndex = -1;
}

bool TfrmSelQDDE::IsShowing() const
{
    if (!isVisible())
        return false;
    // The nearest dock decides: it must be visible, and so must its parent if it has one. Without
    // a dock the window's own visibility is enough.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* dock = qobject_cast<QDockWidget*>(w))
            return dock->isVisible() && (!dock->parentWidget() || dock->parentWidget()->isVisible());
    return true;
}

// Reloads at once when the window is showing; otherwise it only sets FNeedRefresh.
void TfrmSelQDDE::UpdateFrm()
{
    if (!IsShowing()) {
        FNeedRefresh = true;
        return;
    }
    FNeedRefresh = false;
    auto* project = dynamic_cast<TCaProject*>(GetDocProject());
    // The document's project is preferred, with the stored one as the fallback. BindCompSummary
    // compares the old FCurSummary by address only and replaces it when no row holds it.
    GetData(FCurSummary, project ? project : FProject);
    ReadShowValue();
}

// --- The summary tree ------------------------------------------------------------------------

bool TfrmSelQDDE::PassesSummaryFilter(TObject* AItem) const
{
    // Group nodes always pass, so a group can appear even when all its summaries are refused.
    auto* node = dynamic_cast<TCaSelQDDESummaryViewItem*>(AItem);
    if (!node || node->NodeType() != TCaSelQDDESummaryViewItem::ntLeaf)
        return true;
    auto* summary = dynamic_cast<TCaCompSummary*>(node->GetDataObj());
    // A summary without components has nothing to take a quantity from and is left out whatever
    // FShowValue says.
    if (!summary || summary->CompCount() == 0)
        return false;
    if (!FShowValue) {
        // The total is judged as trimmed text: an empty one and "0" count as zero, while "0.5"
        // passes.
        const QString total = node->GetTotalQty().trimmed();
        if (total.isEmpty() || total == QLatin1String("0"))
            return false;
    }
    return true;
}

// Rebuilds the view and the tree, then settles which summary is current. Callers rebind the
// dependent grids themselves afterwards.
int TfrmSelQDDE::BindCompSummary()
{
    (void)FSummaryView->SetDataObject(FCompSummaryList);
    FSummaryView->Expand(true);
    const int result = FSummaryView->DataViewBind();
    FillSummaryTree();
    // The current summary follows the tree's current row.
    const int row = RowOfSummary(FCurSummary);
    // The row is set silently; otherwise the handler would rebind the grids here and the caller
    // would do it a second time.
    FFilling = true;
    zqgCompSummary->setCurrentItem(row >= 0 ? FRowItems[row] : (FRowItems.isEmpty() ? nullptr : FRowItems[0]));
    FFilling = false;
    // The wanted summary is not in the tree, so the first row becomes current and FCurSummary
    // follows it. If row 0 is a group, FCurSummary becomes null and the quantity grid stays empty.
    if (row < 0) {
        QTreeWidgetItem* cur = zqgCompSummary->currentItem();
        const int at = cur ? int(FRowItems.indexOf(cur)) : -1;
        auto* node = at >= 0 ? dynamic_cast<TCaSelQDDESummaryViewItem*>(FSummaryView->GetItem(at)) : nullptr;
        FCurSummary = node ? dynamic_cast<TCaCompSummary*>(node->GetDataObj()) : nullptr;
    }
    return result;
}

// Builds one tree item per view row, nested by the nodes' owners. The summary picker dialog uses
// it too, so it works only on its arguments.
void FillSummaryViewTree(QTreeWidget* ATree, TCaSelQDDESummaryView& AView, QList<QTreeWidgetItem*>& ARowItems)
{
    // Clearing the tree deletes its items, so the pointers in ARowItems must go at the same time.
    ATree->clear();
    ARowItems.clear();
    QHash<TObject*, QTreeWidgetItem*> made;
    for (int i = 0; i < AView.Count(); ++i) {
        auto* node = dynamic_cast<TCaSelQDDESummaryViewItem*>(AView.GetItem(i));
        // The parent is looked up among the items already made, so an owner has to come before its
        // children in the view. A node whose owner has no item goes to the top level.
        QTreeWidgetItem* parent = node ? made.value(node->GetOwner()) : nullptr;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(ATree);
        if (node) {
            item->setText(0, node->GetName());
            if (node->NodeType() == TCaSelQDDESummaryViewItem::ntLeaf)
                item->setText(1, node->GetTotalQty());
            made.insert(node, item);
        }
        // Appended for every view row, even one that is not a summary node, so that ARowItems[i]
        // belongs to AView.GetItem(i).
        ARowItems.append(item);
    }
    ATree->expandAll();
}

void TfrmSelQDDE::FillSummaryTree()
{
    // Clearing the tree can change its current item; the flag keeps that from reaching
    // zqgCompSummaryRowChange.
    FFilling = true;
    FillSummaryViewTree(zqgCompSummary, *FSummaryView, FRowItems);
    FFilling = false;
}

int TfrmSelQDDE::RowOfSummary(TCaCompSummary* ASummary) const
{
    // Null has to leave early, or it would match the first node whose data object is null.
    if (!ASummary)
        return -1;
    // Searches by address, so it finds this very object and not an equal one.
    for (int i = 0; i < FSummaryView->Count(); ++i)
        if (auto* node = dynamic_cast<TCaSelQDDESummaryViewItem*>(FSummaryView->GetItem(i)))
            if (node->GetDataObj() == ASummary)
                return i;
    return -1;
}

void TfrmSelQDDE::zqgCompSummaryRowChange()
{
    QTreeWidgetItem* cur = zqgCompSummary->currentItem();
    const int at = cur ? int(FRowItems.indexOf(cur)) : -1;
    auto* node = at >= 0 ? dynamic_cast<TCaSelQDDESummaryViewItem*>(FSummaryView->GetItem(at)) : nullptr;
    // A group row has no summary: the summary's grids go empty.
    FCurSummary = node ? dynamic_cast<TCaCompSummary*>(node->GetDataObj()) : nullptr;
    // Runs once on leaving a summary: FLastListingNo is emptied along with the two lists, so
    // moving on to another group row skips the block.
    if (!FCurSummary && !FLastListingNo.isEmpty()) {
        adsWorkContent->clear();
        adsCompListQ->clear();
        FLastListingNo.clear();
    }
    (void)BindCalcQty();
    BindInputParamConds();
    BindCompSumProperty();
}

// Steps through the matching rows, one per call. With hits in rows 3 and 7, the first call goes to
// row 3, the second to row 7, and the third asks whether to start again; yes leads back to row 3.
void TfrmSelQDDE::actQuerySummaryExecute()
{
    const QString text = querySummaryText->text().trimmed();
    if (text.isEmpty()) {
        Info(QStringLiteral("查询信息为空,请确认后操作!"));
        return;
    }
    // Only a changed text forces a new scan; repeating the same text moves on to the next hit.
    if (text != FLastQueryText)
        NeedRequery = true;
    if (NeedRequery) {
        FLastQueryText = text;
        QueryRequest.clear();
        // Scans every row of the tree, groups included, by its name column and regardless of case.
        for (int i = 0; i < FRowItems.size(); ++i)
            if (FRowItems[i]->text(0).contains(text, Qt::CaseInsensitive))
                QueryRequest.append(QString::number(i));
        // One before the first hit, because the step below always adds one.
        ShowIndex = -1;
        NeedRequery = false;
    }
    if (QueryRequest.isEmpty()) {
        Info(QStringLiteral("该列表中查无匹配汇总构件!"));
        return;
    }
    if (ShowIndex + 1 >= QueryRequest.size()) {
        if (MessageDlg(QStringLiteral("在该列表中已是最后一个匹配的汇总构件，是否重新查找？"), mtConfirmation,
                       MsgDlgButtons({mbYes, mbNo})) != mrYes)
            return;
        ShowIndex = -1;
    }
    ++ShowIndex;
    ShowIndexRow();
}

void TfrmSelQDDE::ShowIndexRow()
{
    const int row = QueryRequest.value(ShowIndex).toInt();
    // The row numbers date from the last scan and the tree may have been refilled since, so they
    // are checked against the present rows. Setting the row runs the change handler, which loads
    // that summary.
    if (row >= 0 && row < FRowItems.size())
        zqgCompSummary->setCurrentItem(FRowItems[row]);
}

// --- Quantity lines -------------------------------------------------------------------------

int TfrmSelQDDE::BindCalcQty()
{
    FFilling = true;
    zqgCalcQty->clear();
    // Dropped together with the grid's items, which clear() has just deleted.
    FCalcQtyCreators.clear();
    lblListCode->clear();
    lblListName->clear();
    int result = 0;
    if (TCaCompQtyStatList* lines = FCurSummary ? FCurSummary->GetCompQtyStatList() : nullptr) {
        // Declared ahead of its body because the two helpers call each other: add makes an item
        // and descends, addChildren walks a list and calls add.
        std::function<void(TObject*, QTreeWidgetItem*)> addChildren;
        auto add = [&](TCaCompQtyStat* ALine, QTreeWidgetItem* AParent) {
            auto* item = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(zqgCalcQty);
            FillCalcQtyItem(item, ALine);
            addChildren(ALine, item);
        };
        // A line the view refuses may have left its parent, so the next one takes its place.
        addChildren = [&](TObject* AHolder, QTreeWidgetItem* AItem) {
            auto* list = dynamic_cast<TCaBaseItemList*>(AHolder);
            for (int i = 0; list && i < list->Count();) {
                const int count = list->Count();
                auto* line = Supports<TCaCompQtyStat>(list->GetItem(i));
                if (line && zdpCalcQtyBeforeBindRow(line))
                    add(line, AItem);
                if (list->Count() == count)
                    ++i;
            }
            // Called after the loop for every holder, so also for a line without children and,
            // with a null item, for the top list.
            AddCalcQtyCreator(AHolder, AItem);
        };
        addChildren(lines, nullptr);
        zqgCalcQty->expandAll();
        // The numbers run from top to bottom across all levels: a parent 1 with children 2 and 3
        // is followed by 4.
        int rowNo = 0;
        for (QTreeWidgetItemIterator it(zqgCalcQty); *it; ++it)
            (*it)->setText(cqcIndex, QString::number(++rowNo));
        // Read after the walk, so a line that was removed during it cannot supply the header's
        // code and name.
        if (TCaCompQtyStat* first = lines->Count() > 0 ? lines->GetStat(0) : nullptr) {
            lblListCode->setText(first->GetCode());
            lblListName->setText(first->GetName());
        }
    }
    // Lowered before the current row is chosen, since that choice is meant to reach the handler.
    FFilling = false;
    BindListingCharactors();
    BindRelatedSummaries();
    BindGuidItems();
    // Choosing the first row calls zqgCalcQtyAfterSelectCell through the change signal. An empty
    // grid sends no such signal, so the method is called directly.
    if (zqgCalcQty->topLevelItemCount() > 0)
        zqgCalcQty->setCurrentItem(zqgCalcQty->topLevelItem(0), cqcDispCode);
    else
        zqgCalcQtyAfterSelectCell();
    actlst1Update();
    // The listener is optional and may be handed a null summary, when a group row is current.
    if (FRefreshEvent)
        FRefreshEvent(FCurSummary, result);
    return result;
}

// Clears the quota lines of all summaries, refreshes the one on display, then updates each
// summary's quantities and marks the project changed.
void TfrmSelQDDE::ClearAllQuotaStats()
{
    if (!FProject)
        return;
    TCaCompSummaryList* summaries = FProject->GetCompSummaryListObj();
    (void)ClearAllQuotaStatsOf(summaries);
    if (FCurSummary)
        RefreshAfterStatChange();
    for (int i = 0; summaries && i < summaries->Count(); ++i)
        if (TCaCompSummary* summary = summaries->GetSummary(i))
            (void)summary->UpdateQtyStat();
    FProject->SetDirty(true);
}

// --- Pricing pattern and library changes ---------------------------------------------------

void TfrmSelQDDE::SwitchCostPattern(const QString& APattern)
{
    // Remembered before any tab is hidden, because hiding the current tab makes the widget move to
    // another.
    QWidget* active = pgcSel->currentWidget();
    FCostPattern = APattern;
    chkUniqueList->hide();
    SetTabShown(pgcSel, tsCharGuild, false);
    SetTabShown(pgcSel, tsPrjQD, false);
    SetTabShown(pgcSel, tsListingGuild, APattern == PatternList);
    SetTabShown(pgcSel, tsAllQuato, false);
    (void)BindCalcQty();
    // The former page returns only if it is still visible. Leaving pattern "清单" while
    // tsListingGuild is active therefore keeps the tab that Qt moved to.
    if (active && pgcSel->isTabVisible(pgcSel->indexOf(active)))
        pgcSel->setCurrentWidget(active);
    // Last, because it fills the box according to the new FCostPattern and may open the bill
    // library.
    RefreshQSpec();
}

void TfrmSelQDDE::RefreshQSpec()
{
    // Read before the box is cleared, so the earlier speciality can be selected again below.
    const QString remembered = cmbSpec->currentText();
    cmbSpec->clear();
    // An option item's name serves as its switch: those named "true", in any case, are offered by
    // their code.
    if (TOption* option = SysOptionList ? SysOptionList->GetItemByName(QStringLiteral("定额专业")) : nullptr)
        for (int i = 0; i < option->Count(); ++i)
            if (TOptionItem* item = option->GetOptItem(i);
                item && item->GetName().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                cmbSpec->addItem(item->GetCode());
    if (FCostPattern == PatternList) {
        // The first item stands for the bill library: the project's one, so that a switch of
        // the pattern and back leaves the workbench on the library it had.
        const QString lib = FProject ? FProject->GetListLib() : PatternList;
        // Any result but 0, including -1 for not found, puts the library in front, so index 0
        // below is sure to be it.
        if (cmbSpec->findText(lib, Qt::MatchExactly) != 0)
            cmbSpec->insertItem(0, lib);
        cmbSpec->setCurrentIndex(0);
        // When that library is already the current one just the tooltip is set, which spares
        // reopening the database and reloading the browser.
        if (CurListLibName == lib)
            cmbSpec->setToolTip(lib);
        else
            cmbSpecChange();
        return;
    }
    // Under the other patterns the earlier speciality is kept if it is still offered; otherwise
    // the first one is taken.
    const int at = cmbSpec->findText(remembered, Qt::MatchExactly);
    if (at >= 0) {
        cmbSpec->setCurrentIndex(at);
        return;
    }
    cmbSpec->setCurrentIndex(cmbSpec->count() > 0 ? 0 : -1);
    cmbSpecChange();
}

// Also called by RefreshQSpec, since setting the index in code does not send activated.
void TfrmSelQDDE::cmbSpecChange()
{
    if (!FProject)
        return;
    cmbSpec->setToolTip(cmbSpec->currentText());
    // Outside pattern "清单" the box names quota specialities, none of them a bill library.
    if (FCostPattern != PatternList)
        return;
    CurListLibName = cmbSpec->currentText().trimmed();
    OpenListDB();
    (void)LoadListLibBrowser();
}

void TfrmSelQDDE::cbbQuatoChange()
{
    // Choosing the project's present library again ends here without a question, and nothing is
    // cleared.
    const QString chosen = cbbQuato->currentText().trimmed();
    if (!FProject || chosen == FProject->GetResvLenLib())
        return;
    if (MessageDlg(QStringLiteral("确定要套其他定额库的定额？选择确定系统将会清空已经套的定额！"), mtConfirmation,
                   MsgDlgButtons({mbOK, mbCancel})) != mrOk) {
        // On refusal the box goes back to the project's library. This sends no activated signal,
        // so the question does not come up again.
        SelectLib(cbbQuato, FProject->GetResvLenLib());
        return;
    }
    CurQuotaLibName = chosen;
    // Stored in the project first, because OpenQuotaDB takes the library name from there.
    FProject->SetResvLenLib(chosen);
    FDESpec = ReadQuotaLibCode(chosen);
    OpenQuotaDB();
    // Carries out what the user has just confirmed: lines already applied are cleared along with
    // the change of library.
    ClearAllQuotaStats();
    (void)LoadQuotaLibBrowser();
    cbbQuato->setToolTip(cbbQuato->currentText());
}

void TfrmSelQDDE::actQDDESettingExecute()
{
    TfrmZFSetting window;
    window.InitData(FProject);
    (void)window.exec();
}

// --- Showing and hiding -----------------------------------------------------------------------

void TfrmSelQDDE::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    FormShow();
}

void TfrmSelQDDE::hideEvent(QHideEvent* AEvent)
{
    QWidget::hideEvent(AEvent);
    FormHide();
}

void TfrmSelQDDE::FormShow()
{
    const QString lib = FProject ? FProject->GetResvLenLib() : QString();
    // Checked again at each showing, so a library changed while the window was hidden is taken
    // into account.
    FHasAdjustData = CheckFileAndTable(TCaQDDELibrary::QuotaDBPath(lib), TCaQDDELibrary::LibAdjustCheckTable(lib));
}

void TfrmSelQDDE::FormHide()
{
    // When docked, focus goes to the enclosing top-level window; when this widget is itself the
    // top level there is no owner to receive it.
    if (QWidget* owner = window(); owner && owner != this)
        owner->setFocus();
    // Only the text is cleared. The hits and FLastQueryText stay, so entering the same text later
    // goes on from the last hit.
    querySummaryText->clear();
}

// The guide quota grid turns a wheel turn into one arrow key for the focused data grid.
bool TfrmSelQDDE::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::Wheel && (AWatched == dbgGuideQuota || AWatched == dbgGuideQuota->viewport())) {
        // The key goes to the view that has the focus, not to the grid under the pointer. If no
        // item view has it, the wheel keeps its normal effect.
        auto* grid = qobject_cast<QAbstractItemView*>(QApplication::focusWidget());
        if (!grid)
            return QWidget::eventFilter(AWatched, AEvent);
        // Only the sign counts: 120 and 360 both move by one row.
        const int delta = static_cast<QWheelEvent*>(AEvent)->angleDelta().y();
        if (delta > 0) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
            QApplication::sendEvent(grid, &key);
        } else if (delta < 0) {
            const QAbstractItemModel* model = grid->model();
            // In a model of 10 rows, row 9 is the last and no key is sent. An empty model counts
            // as last too: row -1 against 0 - 1.
            const bool last = model && grid->currentIndex().row() >= model->rowCount(grid->currentIndex().parent()) - 1;
            if (!last) {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                QApplication::sendEvent(grid, &key);
            }
        }
        // The turn is used up even when no key was sent, so the guide grid does not scroll as
        // well.
        return true;
    }
    return QWidget::eventFilter(AWatched, AEvent);
}
