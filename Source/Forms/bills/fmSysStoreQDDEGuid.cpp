/*
 * Runs the dialog that attaches bill items as guide items to the component summaries of a store.
 * InitData binds the summary tree, opens the bill database named in cmbSpec and sets up the
 * search, in that order, because each step reads what the one before it left. Selecting a summary
 * row sets FGuidSummary and shows its guide items in the lower grid; double-clicking a search
 * result adds that bill item to the ticked summaries, or to the current one when none is ticked.
 * The radio group and the search text filter the tree while rows are bound, so a changed filter
 * needs a rebind, while a changed tick needs just a repaint.
 */
#include "Forms/bills/fmSysStoreQDDEGuid.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/quantities/unCaSysCompSummary.h"
#include "BusiModel/quantities/unCaSysStoreGuidance.h"
#include "BusiModel/quantities/unCaSysStoreQDDETreeView.h"
#include "CommForm/data/unCaPlCompDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/bills/fmPatchGuild.h"
#include "Forms/bills/unFrameSearch.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace {

// The bill library named in cmbSpec when the document's project does not provide ICaProject.
const QString DefaultListLib = QStringLiteral("2008版建设工程工程量清单");

// Captions hold Chinese text and must be decoded as UTF-8; the fromLatin1 calls elsewhere suit
// plain ASCII names and would garble a caption.
QString Caption(const char* AText) { return QString::fromUtf8(AText); }

// The result grid shows these columns of the bill rows, in this order.
const std::pair<const char*, const char*> ResultColumns[] = {{"No", "编码"}, {"Name", "名称"}, {"Unit", "单位"}};

} // namespace

// Prepares a search frame for the bill library: the old search is closed, the type tree and the
// query are described, then the searchable fields are added. The frame needs its connection first,
// which OpenListDB sets before InitSearchFrame calls this. The condition has one "?" and the list
// after it one value, and the two must stay equal in number. With "01%" a row with LTCode "0104"
// is found and one with "0201" is not.
void InitListingSearch(TframSearch* AFrame)
{
    AFrame->Finalize();
    AFrame->InitType(QStringLiteral("\"ListType\""), QStringLiteral("\"Code\""), QStringLiteral("\"Name\""), 2);
    AFrame->InitSearch(QStringLiteral("\"Listing\""), QStringLiteral("\"LTCode\""), QStringLiteral("\"No\""),
                       QStringLiteral("\"Spell\""), QStringLiteral("\"Name\""), QStringLiteral("\"LTCode\" like ?"),
                       {QStringLiteral("01%")}, QStringLiteral("\"No\""));
    // Field type 1: text.
    for (const auto& [name, caption] : {std::pair{"All", "所有字段"}, std::pair{"No", "编号"}, std::pair{"Name", "名称"},
                                        std::pair{"Unit", "单位"}})
        AFrame->AddSearchField(QString::fromLatin1(name), Caption(caption), 1);
    AFrame->cmbField->setCurrentIndex(0);
}

// The order matters: BuildGrids configures grids that BuildControls creates, and the bind filter
// reads rgGuid, which also comes from BuildControls. No summaries are bound here; they arrive with
// InitData.
TfrmSysStoreQDDEGuid::TfrmSysStoreQDDEGuid(QWidget* AParent)
    : QDialog(AParent),
      zdpSysCompSummary(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpSysCompSummary"),
                                                              QStringLiteral("frmSysStoreQDDEGuid"))),
      zdpGuidItem(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpGuidItem"), QStringLiteral("frmSysStoreQDDEGuid"))),
      FdvSysSummary(std::make_unique<TCaSysCompSummaryView>()), FdvGuidItem(std::make_unique<TCaPlCompDataView>())
{
    setObjectName(QStringLiteral("frmSysStoreQDDEGuid"));
    setWindowTitle(QStringLiteral("清单/定额指引"));
    resize(1000, 680);
    BuildControls();
    BuildGrids();
    FdvSysSummary->OnBeforeDataItemBind = [this](TObject* AItem, bool& CanBind) { BeforeSummaryBind(AItem, CanBind); };
}

TfrmSysStoreQDDEGuid::~TfrmSysStoreQDDEGuid()
{
    // The grids are child widgets, deleted by the QDialog base destructor, while the providers and
    // views are members and die before that. Unlinking here keeps the grids from holding on to
    // objects already destroyed.
    UnlinkGridFromView(zqgGuidItem, zdpGuidItem.get(), FdvGuidItem.get());
    UnlinkGridFromView(zqgSysCompSummary, zdpSysCompSummary.get(), FdvSysSummary.get());
}

void TfrmSysStoreQDDEGuid::BuildControls()
{
    // Each action belongs to the dialog and calls its handler through a member pointer, so menus,
    // buttons and code that calls trigger() share one path. The actions must exist before the
    // buttons and menus below use them.
    auto addAction = [this](const char* AName, const char* ACaption, void (TfrmSysStoreQDDEGuid::*AHandler)()) {
        auto* action = new QAction(Caption(ACaption), this);
        action->setObjectName(QString::fromLatin1(AName));
        connect(action, &QAction::triggered, this, [this, AHandler] { (this->*AHandler)(); });
        return action;
    };
    actDBClickQDGrid = addAction("actDBClickQDGrid", "添加指引", &TfrmSysStoreQDDEGuid::actDBClickQDGridExecute);
    actDeleGuidItem = addAction("actDeleGuidItem", "删除指引", &TfrmSysStoreQDDEGuid::actDeleGuidItemExecute);
    actClearGuidItems = addAction("actClearGuidItems", "清除指引", &TfrmSysStoreQDDEGuid::actClearGuidItemsExecute);
    actClearSelectedState =
        addAction("actClearSelectedState", "取消选中", &TfrmSysStoreQDDEGuid::actClearSelectedStateExecute);
    actRefresh = addAction("actRefresh", "刷新", &TfrmSysStoreQDDEGuid::actRefreshExecute);
    actRGChange = addAction("actRGChange", "指引筛选", &TfrmSysStoreQDDEGuid::actRGChangeExecute);
    actSummaryExpand = addAction("actSummaryExpand", "汇总构件全部展开", &TfrmSysStoreQDDEGuid::actSummaryExpandExecute);
    actSummaryCollopse =
        addAction("actSummaryCollopse", "汇总构件全部折叠", &TfrmSysStoreQDDEGuid::actSummaryCollopseExecute);
    actPatchGuid = addAction("actPatchGuid", "批量指引", &TfrmSysStoreQDDEGuid::actPatchGuidExecute);
    actExit = addAction("actExit", "退出", &TfrmSysStoreQDDEGuid::actExitExecute);

    auto* main = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    main->addWidget(splitter, 1);
    auto* top = new QSplitter(Qt::Horizontal, splitter);

    // Left: the summaries.
    auto* left = new QWidget(top);
    auto* leftLay = new QVBoxLayout(left);
    leftLay->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QHBoxLayout;
    // setDefaultAction gives the button the action's text and click handling, so no separate
    // connect is needed.
    auto makeButton = [left](QAction* AAction, const char* AName) {
        auto* button = new QToolButton(left);
        button->setObjectName(QString::fromLatin1(AName));
        button->setDefaultAction(AAction);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return button;
    };
    btnExpand = makeButton(actSummaryExpand, "btnExpand");
    btnCollopse = makeButton(actSummaryCollopse, "btnCollopse");
    // The batch guidance is offered beside the tree's own buttons.
    btnPatchGuid = makeButton(actPatchGuid, "btnPatchGuid");
    tools->addWidget(btnExpand);
    tools->addWidget(btnCollopse);
    tools->addWidget(btnPatchGuid);
    tools->addStretch();
    leftLay->addLayout(tools);
    rgGuid = NewGuidFilterGroup(left);
    leftLay->addWidget(rgGuid.Box);
    zqgSysCompSummary = new TZephraGrid(left);
    zqgSysCompSummary->setObjectName(QStringLiteral("zqgSysCompSummary"));
    leftLay->addWidget(zqgSysCompSummary, 1);
    // idClicked is sent for a user's click and not for setChecked in code, so choosing a radio
    // button from code does not refilter the tree.
    connect(rgGuid.Buttons, &QButtonGroup::idClicked, this, [this](int) { actRGChange->trigger(); });

    // Middle: the bill library's search and its result rows.
    auto* middle = new QWidget(top);
    auto* midLay = new QVBoxLayout(middle);
    midLay->setContentsMargins(0, 0, 0, 0);
    lblSpec = new QLabel(QStringLiteral("当前专业:"), middle);
    midLay->addWidget(lblSpec);
    cmbSpec = new QComboBox(middle);
    cmbSpec->setObjectName(QStringLiteral("cmbSpec"));
    midLay->addWidget(cmbSpec);
    framSearch = new TframSearch(middle);
    framSearch->setObjectName(QStringLiteral("framSearch"));
    midLay->addWidget(framSearch, 1);
    // A change of entry sets the search up again on the connection the frame already has; the
    // database itself is opened by OpenListDB from InitData.
    connect(cmbSpec, &QComboBox::currentIndexChanged, this, [this](int) { cmbSpecChange(); });

    dbgrddbgAllQuotaListing = new QTableView(top);
    dbgrddbgAllQuotaListing->setObjectName(QStringLiteral("dbgrddbgAllQuotaListing"));
    // The table shows the search frame's own model, so framSearch has to be created first. Row
    // numbers of the table and of framSearch->CurrentRow() are therefore the same and are passed
    // on unconverted.
    dbgrddbgAllQuotaListing->setModel(framSearch->dsSearch);
    dbgrddbgAllQuotaListing->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrddbgAllQuotaListing->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrddbgAllQuotaListing->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrddbgAllQuotaListing->verticalHeader()->hide();
    // A new query resets the model and may bring other columns, so hiding, captions and order are
    // applied again after each reset.
    connect(framSearch->dsSearch, &QAbstractItemModel::modelReset, this, [this] { ApplyResultColumns(); });
    // setModel gives the view a new selection model, so this connection has to come after it. An
    // invalid index, as after a reset, is not passed on and leaves the frame's current row as it
    // is.
    connect(dbgrddbgAllQuotaListing->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& ACurrent, const QModelIndex&) {
                if (ACurrent.isValid())
                    framSearch->SetCurrentRow(ACurrent.row());
            });
    // The clicked row is made the frame's current row first, because actDBClickQDGridExecute takes
    // the bill number from CurrentRow() and not from the table.
    connect(dbgrddbgAllQuotaListing, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& AIndex) {
        if (AIndex.isValid())
            framSearch->SetCurrentRow(AIndex.row());
        actDBClickQDGrid->trigger();
    });
    // The index page moves the result's current row; the grid follows it.
    connect(framSearch->lbIdx, &QListWidget::currentRowChanged, this, [this](int) { FollowResultRow(); });
    top->addWidget(left);
    top->addWidget(middle);
    top->addWidget(dbgrddbgAllQuotaListing);
    top->setStretchFactor(0, 3);
    top->setStretchFactor(1, 2);
    top->setStretchFactor(2, 4);

    // Bottom: the guide items of the current summary.
    zqgGuidItem = new TZephraGrid(splitter);
    zqgGuidItem->setObjectName(QStringLiteral("zqgGuidItem"));
    // Both widgets entered the splitter when they were created with it as parent. Adding a widget
    // again moves it to the end, so these two calls fix the order, top at index 0 and the guide
    // grid at index 1, on which the stretch factors below rely.
    splitter->addWidget(top);
    splitter->addWidget(zqgGuidItem);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    // Foot.
    auto* foot = new QHBoxLayout;
    lblSearch = new QLabel(QStringLiteral("搜索："), this);
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    btnExit = new QPushButton(actExit->text(), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    foot->addWidget(lblSearch);
    foot->addWidget(edtSearch);
    foot->addStretch();
    foot->addWidget(btnExit);
    main->addLayout(foot);
    connect(edtSearch, &QLineEdit::textChanged, this, &TfrmSysStoreQDDEGuid::edtSearchChange);
    // The button takes its text from actExit and triggers it, so a change to the action's handler
    // covers both.
    connect(btnExit, &QPushButton::clicked, actExit, &QAction::trigger);

    pmSysCompSummary = new QMenu(this);
    pmSysCompSummary->setObjectName(QStringLiteral("pmSysCompSummary"));
    pmSysCompSummary->addAction(actClearSelectedState);
    pmSysCompSummary->addAction(actClearGuidItems);
    pmSysCompSummary->addAction(actRefresh);
    pmGuidItem = new QMenu(this);
    pmGuidItem->setObjectName(QStringLiteral("pmGuidItem"));
    pmGuidItem->addAction(actDeleGuidItem);
    // The grid and menu pointers are copied into locals so that the lambda captures them by value;
    // a reference to the loop's pair would dangle once the loop ends. The requested point of a
    // scroll area is in viewport coordinates, hence the mapping through viewport().
    for (const auto& gridMenu : {std::pair{zqgSysCompSummary, pmSysCompSummary}, std::pair{zqgGuidItem, pmGuidItem}}) {
        auto* grid = gridMenu.first;
        QMenu* menu = gridMenu.second;
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this,
                [grid, menu](const QPoint& APos) { menu->popup(grid->viewport()->mapToGlobal(APos)); });
    }
}

void TfrmSysStoreQDDEGuid::BuildGrids()
{
    // The columns added below name these provider fields, so a field and its column must keep the
    // same spelling. "Index" and "HaveGuidItem" are answered in zdpSysCompSummaryGetProviderText.
    zdpSysCompSummary->AddField(QStringLiteral("Index"), QStringLiteral("Index"), zdpInteger);
    zdpSysCompSummary->AddField(QStringLiteral("Selected"), QStringLiteral("Selected"), zdpBoolean);
    zdpSysCompSummary->AddField(QStringLiteral("Name"), QStringLiteral("Name"), zdpString);
    zdpSysCompSummary->AddField(QStringLiteral("HaveGuidItem"), QStringLiteral("HaveGuidItem"), zdpBoolean);
    zqgSysCompSummary->SetFixedCols(0);
    // Editing is switched on for the whole grid and then withdrawn column by column, which leaves
    // "Selected" as the one column the user can change.
    zqgSysCompSummary->SetOptions(zqgSysCompSummary->Options() | goEditing | goColSizing);
    zqgSysCompSummary->SetGridViewState(gvTreeGrid);
    // Columns count from 0: "Index" is 0, "Selected" 1 and "Name" 2, so the expand mark is drawn
    // at the name. The MoveColRow(2, 1, ...) calls aim at the same column; a column inserted
    // before it shifts all of these numbers.
    zqgSysCompSummary->SetDrawExpandCellCol(2);
    zqgSysCompSummary->SetRootObjectLayer(1);
    zqgSysCompSummary->AddColumn(QStringLiteral("Index"), QStringLiteral("序号"), 40)->SetCanEdit(false);
    zqgSysCompSummary->AddColumn(QStringLiteral("Selected"), QStringLiteral("选中"), 40, tgbsCheckBox)
        ->SetAlignment(Qt::AlignCenter);
    zqgSysCompSummary->AddColumn(QStringLiteral("Name"), QStringLiteral("名称"), 180)->SetCanEdit(false);
    TZephraColumn* guided = zqgSysCompSummary->AddColumn(QStringLiteral("HaveGuidItem"), QStringLiteral("已指引"), 50, tgbsCheckBox);
    guided->SetAlignment(Qt::AlignCenter);
    guided->SetCanEdit(false);
    guided->SetReadOnly(true);
    LinkGridToView(zqgSysCompSummary, zdpSysCompSummary.get(), FdvSysSummary.get());

    zdpGuidItem->AddField(QStringLiteral("Index"), QStringLiteral("Index"), zdpInteger);
    zdpGuidItem->AddField(QStringLiteral("Selected"), QStringLiteral("Selected"), zdpBoolean);
    zdpGuidItem->AddField(QStringLiteral("ListCode"), QStringLiteral("ListCode"), zdpString);
    zdpGuidItem->AddField(QStringLiteral("Name"), QStringLiteral("Name"), zdpString);
    zdpGuidItem->AddField(QStringLiteral("SumCode"), QStringLiteral("SumCode"), zdpString);
    zdpGuidItem->AddField(QStringLiteral("Units"), QStringLiteral("Units"), zdpString);
    zqgGuidItem->SetFixedCols(0);
    // As in the summary grid, editing is withdrawn per column; here "Selected" and the drop-down
    // "SumCode" stay editable.
    zqgGuidItem->SetOptions(zqgGuidItem->Options() | goEditing | goColSizing);
    zqgGuidItem->SetGridViewState(gvTreeGrid);
    zqgGuidItem->SetDrawExpandCellCol(2);
    // A starting value; RefreshGuidGrid replaces it with the layer of the first guide item
    // whenever there is one.
    zqgGuidItem->SetRootObjectLayer(1);
    zqgGuidItem->AddColumn(QStringLiteral("Index"), QStringLiteral("序号"), 40)->SetCanEdit(false);
    zqgGuidItem->AddColumn(QStringLiteral("Selected"), QStringLiteral("选中"), 40, tgbsCheckBox)->SetAlignment(Qt::AlignCenter);
    // The field is compared as string_view because comparing two const char* would compare
    // addresses, not text. "ListCode" gets the caption "编码" and width 120, "Name" gets "名称" and
    // 260.
    for (const char* field : {"ListCode", "Name"}) {
        TZephraColumn* column = zqgGuidItem->AddColumn(QString::fromLatin1(field),
                                                       Caption(field == std::string_view("Name") ? "名称" : "编码"),
                                                       field == std::string_view("Name") ? 260 : 120);
        column->SetCanEdit(false);
        column->SetReadOnly(true);
    }
    zqgGuidItem->AddColumn(QStringLiteral("SumCode"), QStringLiteral("合计项"), 120, tgbsDropDown);
    zqgGuidItem->AddColumn(QStringLiteral("Units"), QStringLiteral("单位"), 60)->SetVisible(false);
    LinkGridToView(zqgGuidItem, zdpGuidItem.get(), FdvGuidItem.get());

    zdpSysCompSummary->OnGetProviderText = [this](TObject*, int ARow, const QString& AField, QString& AValue, int& ACode) {
        zdpSysCompSummaryGetProviderText(ARow, AField, AValue, ACode);
    };
    zdpGuidItem->OnGetProviderText = [this](TObject*, int ARow, const QString& AField, QString& AValue, int& ACode) {
        zdpGuidItemGetProviderText(ARow, AField, AValue, ACode);
    };
    zqgSysCompSummary->OnGetCellParams = ApplyGridColorRules;
    zqgGuidItem->OnGetCellParams = ApplyGridColorRules;
    // Guide items follow the selection as long as the cell may be selected; a refused selection
    // leaves FGuidSummary and the lower grid untouched.
    zqgSysCompSummary->OnSelectCell = [this](TZephraGrid*, int, int ARow, bool& CanSelect) {
        if (CanSelect)
            zqgSysCompSummarySelectCell(ARow);
    };
    // The choices for "SumCode" are the names of the shown summary's own sum conditions, so they
    // change with FGuidSummary. Other fields, or no summary, keep the list they came with.
    zqgGuidItem->OnPickListGetOption = [this](TZephraGrid*, int, int, const QString& AField, QStringList& APickList,
                                              quint32&) {
        if (AField != QStringLiteral("SumCode") || !FGuidSummary)
            return;
        // Cleared before filling, otherwise entries already in the list would stay among the names
        // of this summary.
        APickList.clear();
        TCaCompSumCondList* conds = FGuidSummary->GetCompSumCondList();
        for (int i = 0; i < conds->Count(); ++i)
            if (TCaCompSumCond* cond = conds->GetCond(i))
                APickList << cond->GetName();
    };
    // A tick of a summary row repaints the ticks' dependants at once.
    zdpSysCompSummary->OnAfterSetProviderEidtText = [this](TObject*, int, const QString&, QVariant&, int&) {
        zqgSysCompSummary->viewport()->update();
    };
}

// The row number, and the guidance flag of a tree node asked of the node itself (its class is
// known by its short name, under which the by-name reading does not find the flag).
void TfrmSysStoreQDDEGuid::zdpSysCompSummaryGetProviderText(int ARow, const QString& AField, QString& AValue, int& ACode)
{
    // ARow is already a provider row here, unlike in SummaryOfRow, which starts from a grid row
    // and has to convert it.
    if (RowNumberText(zdpSysCompSummary.get(), ARow, AField, AValue, ACode))
        return;
    if (AField == QStringLiteral("HaveGuidItem")) {
        if (auto* node = dynamic_cast<TCaSysSummaryViewItem*>(zdpSysCompSummary->GetRowDataObj(ARow))) {
            // The flag goes out as the text "是" or "否", for the check box column "HaveGuidItem".
            // Rows that are not tree nodes keep the value passed in.
            AValue = node->GetHaveGuidItem() ? QStringLiteral("是") : QStringLiteral("否");
            ACode = 0;
        }
    }
}

void TfrmSysStoreQDDEGuid::zdpGuidItemGetProviderText(int ARow, const QString& AField, QString& AValue, int& ACode)
{
    RowNumberText(zdpGuidItem.get(), ARow, AField, AValue, ACode);
}

// --- Rows ----------------------------------------------------------------------------------------

TCaSysCompSummary* TfrmSysStoreQDDEGuid::SummaryOfRow(int ARow) const
{
    // Grid rows and provider rows are numbered differently, so the row is converted before the
    // lookup. The result is null for a row whose node carries something other than a summary, and
    // callers have to expect that.
    auto* node = dynamic_cast<TCaSysSummaryViewItem*>(zdpSysCompSummary->GetRowDataObj(zqgSysCompSummary->RawToProviderRow(ARow)));
    return node ? Supports<TCaSysCompSummary>(node->GetDataObj()) : nullptr;
}

TCaSysCompSummary* TfrmSysStoreQDDEGuid::CurrentSummary() const { return SummaryOfRow(zqgSysCompSummary->Row()); }

// Chooses what the add and clear actions work on. Ticks win over the current row: with A and C
// ticked and B current the result is A and C; with nothing ticked it is B. It is empty when
// nothing is ticked and the current row is no summary.
QList<TCaSysCompSummary*> TfrmSysStoreQDDEGuid::TargetSummaries() const
{
    QList<TCaSysCompSummary*> targets;
    for (int i = 0; i < FdvSysSummary->Count(); ++i) {
        auto* node = dynamic_cast<TCaSysSummaryViewItem*>(FdvSysSummary->GetItem(i));
        auto* summary = node ? Supports<TCaSysCompSummary>(node->GetDataObj()) : nullptr;
        // The same summary can be reached through more than one node; the contains test keeps it
        // from being handled twice.
        if (summary && node->GetSelected() && !targets.contains(summary))
            targets.append(summary);
    }
    if (targets.isEmpty())
        if (TCaSysCompSummary* current = CurrentSummary())
            targets.append(current);
    return targets;
}

// Gives the guide item a row stands for as a whole: a child row, whose owner is itself a guide
// item, yields that owner. Deleting with the cursor on a child row therefore removes the parent
// item with its children. The climb is one level; null means the row holds no guide item.
TCaGuidItem* TfrmSysStoreQDDEGuid::GuidItemOfRow(int ARow) const
{
    auto* item = dynamic_cast<TCaGuidItem*>(zdpGuidItem->GetRowDataObj(zqgGuidItem->RawToProviderRow(ARow)));
    if (item)
        if (auto* parent = dynamic_cast<TCaGuidItem*>(item->GetOwner()))
            return parent;
    return item;
}

// Decides, row by row, whether a summary enters the tree. It can only refuse: CanBind is set to
// false or left as it came.
void TfrmSysStoreQDDEGuid::BeforeSummaryBind(TObject* ADataItem, bool& CanBind) const
{
    auto* node = dynamic_cast<TCaSysSummaryViewItem*>(ADataItem);
    auto* summary = node ? Supports<TCaSysCompSummary>(node->GetDataObj()) : nullptr;
    // Nodes that carry no summary are not filtered, whatever the radio group and search text say.
    if (!summary)
        return;
    // Id 1 is "未指引", which leaves out summaries that already have guide items. The search text is
    // tested when this filter lets the row pass, and both sides go through UpperCaseAscii, so
    // typing "kl" finds "KL-1".
    if (rgGuid.Buttons->checkedId() == 1 && summary->GetHaveGuidItem())
        CanBind = false;
    else if (!FSearchStr.isEmpty() && !UpperCaseAscii(summary->GetName()).contains(UpperCaseAscii(FSearchStr)))
        CanBind = false;
}

// --- Filling -------------------------------------------------------------------------------------

void TfrmSysStoreQDDEGuid::InitData(TCaComponentStore* AStore, TObject* AComp)
{
    // The first row is made current whatever component is given.
    (void)AComp;
    try {
        // Kept for actPatchGuidExecute, which asks the store for its summary list again when the
        // batch window is opened.
        FCompStore = AStore;
        FdvSysSummary->SetDataObject(AStore ? AStore->GetSysCompSummaryList() : nullptr);
        QString lib = DefaultListLib;
        if (auto* project = dynamic_cast<ICaProject*>(GetDocProject()))
            lib = project->GetListLib();
        {
            // Filling the box would otherwise fire currentIndexChanged and run InitSearchFrame
            // before OpenListDB has opened this library.
            const QSignalBlocker block(cmbSpec);
            cmbSpec->clear();
            cmbSpec->addItem(lib);
            cmbSpec->setCurrentIndex(0);
        }
        cmbSpec->setToolTip(lib);
        // OpenListDB reads the library name from cmbSpec, so the box must be filled by now;
        // InitSearchFrame below in turn depends on the FListDBOpen it sets.
        OpenListDB();
        RebindSummaryGrid();
        InitSearchFrame();
        // Row 1 is the first data row, below the title row, so a count of 1 means an empty grid
        // with nothing to move to.
        if (zqgSysCompSummary->RowCount() > 1)
            zqgSysCompSummary->MoveColRow(2, 1, true, true);
        // Called directly so that FGuidSummary and the guide grid are set even when the grid has
        // no row to move to.
        ShowGuidItemsOfRow(1);
        {
            // Without the blocker, clearing the text would run edtSearchChange and bind everything
            // a second time.
            const QSignalBlocker block(edtSearch);
            edtSearch->clear();
        }
        // The blocked signal would have reset this string, so it is done by hand to keep it in
        // step with the empty box.
        FSearchStr.clear();
    } catch (const std::exception&) {
        Tell(QStringLiteral("打开清单库失败！"));
    }
}

// Opens the database of the library named in cmbSpec and hands its connection to the search frame.
// An empty path, a failed open and a database of another class than TUniDACDB all end in the same
// message.
void TfrmSysStoreQDDEGuid::OpenListDB()
{
    // Set to false first, so an early return or an exception leaves the flag down and
    // InitSearchFrame then closes the search instead of using an earlier connection.
    FListDBOpen = false;
    const QString path = TCaGuidItemList::BillDatabasePath(cmbSpec->currentText().trimmed());
    auto* db = path.isEmpty() ? nullptr : dynamic_cast<TUniDACDB*>(TUniDACFactory::GetInstance()->OpenDB(path));
    if (!db) {
        Tell(QStringLiteral("打开清单库出错"));
        return;
    }
    framSearch->SetConnection(db->GetUniDACConn());
    FListDBOpen = true;
}

void TfrmSysStoreQDDEGuid::InitSearchFrame()
{
    try {
        if (!FListDBOpen) {
            // Without the bill database the search stays empty.
            framSearch->Finalize();
            return;
        }
        InitListingSearch(framSearch);
    } catch (const std::exception&) {
        Tell(QStringLiteral("打开清单库失败！"));
    }
}

void TfrmSysStoreQDDEGuid::cmbSpecChange() { InitSearchFrame(); }

// Shows the columns of ResultColumns in their order and hides the rest. Take a query giving ID,
// Name, No, Unit: No moves to place 0, Name from place 2 to 1, Unit from 3 to 2, and ID ends up
// last and hidden.
void TfrmSysStoreQDDEGuid::ApplyResultColumns()
{
    const QSqlRecord record = framSearch->dsSearch->record();
    QHeaderView* header = dbgrddbgAllQuotaListing->horizontalHeader();
    for (int c = 0; c < record.count(); ++c)
        dbgrddbgAllQuotaListing->setColumnHidden(c, true);
    int visual = 0;
    for (const auto& [name, caption] : ResultColumns) {
        // indexOf gives -1 for a column the query lacks. It is skipped without raising visual, so
        // the columns after it close up.
        const int c = record.indexOf(QString::fromLatin1(name));
        if (c < 0)
            continue;
        dbgrddbgAllQuotaListing->setColumnHidden(c, false);
        framSearch->dsSearch->setHeaderData(c, Qt::Horizontal, Caption(caption));
        // moveSection wants visual places while c is a column of the model, and earlier moves have
        // shifted the places; hence visualIndex is asked afresh for each column.
        header->moveSection(header->visualIndex(c), visual++);
    }
    // A reset clears the table's current index, so it is set again from the frame's row.
    FollowResultRow();
}

void TfrmSysStoreQDDEGuid::FollowResultRow()
{
    const int row = framSearch->CurrentRow();
    if (row < 0)
        return;
    // The current cell is put in "No" because column 0 of the query may be hidden; column 0 is the
    // fallback when "No" is missing.
    const int first = framSearch->dsSearch->record().indexOf(QStringLiteral("No"));
    dbgrddbgAllQuotaListing->setCurrentIndex(framSearch->dsSearch->index(row, first < 0 ? 0 : first));
}

// Binding passes the rows through BeforeSummaryBind again, so use this after a change of filter or
// guidance; a viewport update alone would not add or drop rows.
void TfrmSysStoreQDDEGuid::RebindSummaryGrid()
{
    zdpSysCompSummary->DataBind();
    zqgSysCompSummary->RefreshView();
}

void TfrmSysStoreQDDEGuid::zqgSysCompSummarySelectCell(int ARow) { ShowGuidItemsOfRow(ARow); }

// Makes the summary of the row the one whose guide items are shown. A row without a summary sets
// FGuidSummary to null and empties the lower grid, so the two stay in step.
void TfrmSysStoreQDDEGuid::ShowGuidItemsOfRow(int ARow)
{
    FGuidSummary = SummaryOfRow(ARow);
    FdvGuidItem->SetDataObject(FGuidSummary ? FGuidSummary->GuidItems() : nullptr);
    RefreshGuidGrid();
}

void TfrmSysStoreQDDEGuid::RefreshGuidGrid()
{
    // The guide items' depth below the library differs from library to library: indent from it.
    if (TCaGuidItem* first = FGuidSummary ? FGuidSummary->GuidItems()->GetGuidItem(0) : nullptr)
        zqgGuidItem->SetRootObjectLayer(first->GetLayer());
    // Also drops the rows of guide items that were removed, so it has to follow each change to the
    // list.
    zdpGuidItem->DataBind();
    zqgGuidItem->RefreshView();
    if (zqgGuidItem->RowCount() > 1)
        zqgGuidItem->MoveColRow(2, 1, true, true);
}

// For a changed filter: the old current row may be gone, so the first row becomes current and its
// guide items are shown. Ticks are kept on the nodes and are not touched here.
void TfrmSysStoreQDDEGuid::RefreshSummaryAndGuidItems()
{
    RebindSummaryGrid();
    if (zqgSysCompSummary->RowCount() > 1)
        zqgSysCompSummary->MoveColRow(2, 1, true, true);
    ShowGuidItemsOfRow(1);
}

// --- Actions -------------------------------------------------------------------------------------

void TfrmSysStoreQDDEGuid::Tell(const QString& AText) { MessageDlgOwned(AText, mtInformation, MsgDlgButtons({mbOK}), this); }

bool TfrmSysStoreQDDEGuid::Ask(const QString& AText)
{
    // Closing the box without an answer counts as no, since only mrYes goes ahead.
    return MessageDlgOwned(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo}), this) == mrYes;
}

// Adds the current search result to the target summaries. Without a result row or a library name
// it ends silently.
void TfrmSysStoreQDDEGuid::actDBClickQDGridExecute()
{
    if (!framSearch->ResultOpen() || framSearch->dsSearch->rowCount() == 0 || framSearch->CurrentRow() < 0)
        return;
    const QString listNo = framSearch->dsSearch->record(framSearch->CurrentRow()).value(QStringLiteral("No")).toString();
    const QString lib = cmbSpec->currentText().trimmed();
    if (lib.isEmpty())
        return;
    // A current summary is required even when others are ticked: with A ticked and the cursor on a
    // node that is no summary, the message appears and A gets nothing.
    if (!CurrentSummary()) {
        Tell(QStringLiteral("请选择一个构件后，进行操作！"));
        return;
    }
    // The message appears when all targets already have this bill item; if at least one lacked it,
    // the action goes on to the refresh.
    if (AddListingGuid(TargetSummaries(), listNo, lib) == agAllHaveIt) {
        Tell(QStringLiteral("汇总构件中已存在该清单指引，无法添加！"));
        return;
    }
    RefreshGuidGrid();
    // A repaint is enough to show the new guidance ticks, and it keeps the rows and the current
    // row where they are.
    zqgSysCompSummary->viewport()->update();
}

// Removes the ticked guide items of the shown summary, or the item of the current row when none is
// ticked.
void TfrmSysStoreQDDEGuid::actDeleGuidItemExecute()
{
    auto* list = dynamic_cast<TCaGuidItemList*>(FdvGuidItem->GetDataObject());
    QList<TCaGuidItem*> chosen = list ? TickedGuidItems(list) : QList<TCaGuidItem*>();
    if (chosen.isEmpty() && list)
        if (TCaGuidItem* current = GuidItemOfRow(zqgGuidItem->Row()))
            chosen.append(current);
    // Past this test list cannot be null, because chosen is filled only when there is a list; the
    // Remove calls below rely on that.
    if (chosen.isEmpty()) {
        Tell(QStringLiteral("请选择需要删除的指引项！"));
        return;
    }
    if (!Ask(QStringLiteral("是否确定要删除选中的指引？")))
        return;
    // chosen is a separate list gathered beforehand, so removing from the guide list does not
    // disturb this loop.
    for (TCaGuidItem* item : chosen)
        list->Remove(item);
    RefreshGuidGrid();
    // Removing the last guide item changes whether the summary counts as guided, and with "未指引"
    // chosen it may have to reappear, so the tree is bound again and not just repainted.
    RebindSummaryGrid();
}

void TfrmSysStoreQDDEGuid::actClearGuidItemsExecute()
{
    // The targets are fixed before the question is asked, so exactly these summaries are cleared
    // after a yes.
    const QList<TCaSysCompSummary*> targets = TargetSummaries();
    if (targets.isEmpty()) {
        Tell(QStringLiteral("请选择需要清除指引的构件！"));
        return;
    }
    if (!Ask(QStringLiteral("是否确定要清除选中构件的指引？")))
        return;
    for (TCaSysCompSummary* summary : targets)
        summary->ClearGuidItems();
    // The shown summary may be among those cleared, so the lower grid is bound again before the
    // tree.
    RefreshGuidGrid();
    RebindSummaryGrid();
}

void TfrmSysStoreQDDEGuid::actClearSelectedStateExecute()
{
    // With all ticks of the view's nodes gone, TargetSummaries falls back to the current row.
    for (int i = 0; i < FdvSysSummary->Count(); ++i)
        if (auto* node = dynamic_cast<TCaSysSummaryViewItem*>(FdvSysSummary->GetItem(i)))
            node->SetSelected(false);
    zqgSysCompSummary->viewport()->update();
}

void TfrmSysStoreQDDEGuid::actRefreshExecute() { RefreshSummaryAndGuidItems(); }

void TfrmSysStoreQDDEGuid::actRGChangeExecute() { RefreshSummaryAndGuidItems(); }

void TfrmSysStoreQDDEGuid::edtSearchChange(const QString& AText)
{
    // Runs on each change of the text. Blanks alone trim to an empty string, which switches the
    // name filter off.
    FSearchStr = AText.trimmed();
    RefreshSummaryAndGuidItems();
}

void TfrmSysStoreQDDEGuid::actSummaryExpandExecute()
{
    FdvSysSummary->Expand(true);
    // Expanding changes which nodes are rows, so the grid is bound again; the cursor then goes to
    // the first row in the column it was in.
    RebindSummaryGrid();
    if (zqgSysCompSummary->RowCount() > 1)
        zqgSysCompSummary->MoveColRow(zqgSysCompSummary->Col(), 1, true, true);
}

void TfrmSysStoreQDDEGuid::actSummaryCollopseExecute()
{
    FdvSysSummary->Collapse(true);
    RebindSummaryGrid();
    if (zqgSysCompSummary->RowCount() > 1)
        zqgSysCompSummary->MoveColRow(zqgSysCompSummary->Col(), 1, true, true);
}

void TfrmSysStoreQDDEGuid::actPatchGuidExecute()
{
    // Without a store the list is null; InitData then returns false and the window is not shown.
    auto* list = FCompStore ? Supports<TCaSysCompSummaryList>(FCompStore->GetSysCompSummaryList()) : nullptr;
    {
        // The inner block destroys the batch window, with its grids and its references to guide
        // items, before this dialog refreshes.
        TfrmPatchGuild batch(this);
        if (batch.InitData(list))
            batch.exec();
    }
    // Refreshed however the batch window was closed, as it may have copied guide items into the
    // summary shown here.
    RefreshGuidGrid();
    zqgSysCompSummary->viewport()->update();
}

void TfrmSysStoreQDDEGuid::actExitExecute() { close(); }
