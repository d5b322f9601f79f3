/*
 * Lists the bill items of a project that a summary can reuse, and binds the chosen one, or a new
 * one made from the bill database, to that summary through FBinder. An initialisation first takes
 * project and summary from the statistics list, then fills FPrjListings, whose indexes equal the
 * rows of the left grid. A row change sets FCurSelPrjListing, from which the right grid and the
 * visibility of the use action follow. Both actions look for duplicates in FCompQtyStatList, bind
 * and accept. The dialog keeps plain pointers to all these objects, so they must outlive it.
 */
#include "Forms/bills/unFrmPrjListing.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompQtyStat.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Columns from AVisibleColumns on are created but hidden: with seven headers and the value 4,
// columns 0 to 3 show and 4 to 6 do not. The grid starts without rows, and a caller sets the row
// count before SetRow fills cells.
QTableWidget* NewGrid(QWidget* AParent, const char* AName, const QStringList& AHeaders, int AVisibleColumns)
{
    auto* grid = new QTableWidget(0, int(AHeaders.size()), AParent);
    grid->setObjectName(QString::fromLatin1(AName));
    grid->setHorizontalHeaderLabels(AHeaders);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    for (int c = AVisibleColumns; c < AHeaders.size(); ++c)
        grid->setColumnHidden(c, true);
    return grid;
}

void SetRow(QTableWidget* AGrid, int ARow, const QStringList& ATexts)
{
    for (int c = 0; c < ATexts.size(); ++c)
        AGrid->setItem(ARow, c, new QTableWidgetItem(ATexts[c]));
}

} // namespace

TfrmPrjListing::TfrmPrjListing(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("TfrmPrjListing"));
    setWindowTitle(QStringLiteral("相关工程清单"));
    resize(640, 420);
    auto* root = new QVBoxLayout(this);

    auto* head = new QHBoxLayout;
    head->setSpacing(0);
    root->addLayout(head);
    lblHead = new QLabel(QStringLiteral("工程中前面编号为"), this);
    lblNo = new QLabel(this);
    lblNo->setObjectName(QStringLiteral("lblNo"));
    lblTail = new QLabel(QStringLiteral("的清单项列表如下: "), this);
    head->addWidget(lblHead);
    head->addWidget(lblNo);
    head->addSpacing(8);
    head->addWidget(lblTail);
    head->addStretch();
    rgAppendOpt = new QGroupBox(this);
    rgAppendOpt->setObjectName(QStringLiteral("rgAppendOpt"));
    auto* opts = new QHBoxLayout(rgAppendOpt);
    rbWithQuota = new QRadioButton(QStringLiteral("带定额"), rgAppendOpt);
    rbWithoutQuota = new QRadioButton(QStringLiteral("不带定额"), rgAppendOpt);
    rbWithQuota->setChecked(true);
    opts->addWidget(rbWithQuota);
    opts->addWidget(rbWithoutQuota);
    head->addWidget(rgAppendOpt);

    auto* split = new QSplitter(Qt::Horizontal, this);
    root->addWidget(split, 1);
    zqgPrjListing = NewGrid(split, "zqgPrjListing",
                            {QStringLiteral("序号"), QStringLiteral("编码"), QStringLiteral("清单名称"), QStringLiteral("单位"),
                             QStringLiteral("清单编码"), QStringLiteral("工程量"), QStringLiteral("砼强度")},
                            4);
    zqgRelaComp = NewGrid(split, "zqgRelaComp", {QStringLiteral("序号"), QStringLiteral("名称"), QStringLiteral("构件编码")}, 2);
    split->setSizes({420, 220});
    // The field names stand in the same order as the headers above, one for each column, so a
    // changed column needs both lists changed. The callback answers null for a row past the end of
    // FPrjListings.
    InstallViewColorRules(zqgPrjListing,
                          {QStringLiteral("Index"), QStringLiteral("DispCode"), QStringLiteral("Name"), QStringLiteral("Units"),
                           QStringLiteral("Code"), QStringLiteral("Qty"), QStringLiteral("Concrete")},
                          [this](const QModelIndex& AIndex) -> TObject* {
                              return AIndex.row() < FPrjListings.size() ? FPrjListings[AIndex.row()] : nullptr;
                          });
    InstallViewColorRules(zqgRelaComp, {QStringLiteral("Index"), QStringLiteral("Name"), QStringLiteral("CompCode")},
                          [this](const QModelIndex& AIndex) -> TObject* {
                              return zdpRelaCompGetProviderRowDataObj(AIndex.row());
                          });
    // FFilling holds this handler back while code fills or moves the grid, so half-filled rows
    // select nothing. For a user's move the select step runs first, and the after step refills the
    // right grid.
    connect(zqgPrjListing, &QTableWidget::currentCellChanged, this, [this](int ARow, int, int APrevRow, int) {
        if (FFilling)
            return;
        zqgPrjListingSelectCell(ARow);
        zqgPrjListingAfterSelectCell(ARow, APrevRow);
    });
    connect(zqgPrjListing, &QTableWidget::cellDoubleClicked, this, [this] { zqgPrjListingDblClick(); });

    AcUsePrjListing = new QAction(QStringLiteral("引用工程清单"), this);
    AcCreateListing = new QAction(QStringLiteral("新建清单"), this);
    AcCancel = new QAction(QStringLiteral("取消"), this);
    connect(AcUsePrjListing, &QAction::triggered, this, [this] { AcUsePrjListingExecute(); });
    connect(AcCreateListing, &QAction::triggered, this, [this] { AcCreateListingExecute(); });
    connect(AcCancel, &QAction::triggered, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    root->addLayout(buttons);
    buttons->addStretch();
    // AButton is a reference to the member pointer. It is assigned before the lambda for the
    // changed signal captures it by value, so that lambda keeps the button's address and not the
    // reference.
    auto button = [&](QPushButton*& AButton, QAction* AAction, const char* AName) {
        AButton = new QPushButton(AAction->text(), this);
        AButton->setObjectName(QString::fromLatin1(AName));
        AButton->setAutoDefault(false);
        connect(AButton, &QPushButton::clicked, AAction, &QAction::trigger);
        // The button follows its action's visibility.
        connect(AAction, &QAction::changed, AButton, [AButton, AAction] { AButton->setVisible(AAction->isVisible()); });
        buttons->addWidget(AButton);
    };
    button(btnUsePrjListing, AcUsePrjListing, "btnUsePrjListing");
    button(btnCreateListing, AcCreateListing, "btnCreateListing");
    button(btnCancel, AcCancel, "btnCancel");
}

TfrmPrjListing::~TfrmPrjListing() = default;

// Sets the binder up afresh for each use, because an initialisation can change project and
// summary. CurListLibName wins when it is set; otherwise the project's own list library is taken.
// Call this before a binder operation instead of using FBinder as it was left.
TCaStatBinder& TfrmPrjListing::PrepareBinder()
{
    FBinder.Project = FCaProject;
    const QString listLib = !CurListLibName.isEmpty() ? CurListLibName : (FCaProject ? FCaProject->GetListLib() : QString());
    FBinder.ListDBPath = TCaQDDELibrary::ListDBPath(listLib);
    FBinder.CurSummary = FCurComp;
    return FBinder;
}

// --- Initialisations ------------------------------------------------------------------------

bool TfrmPrjListing::InitCommon(TCaCompQtyStatList* AList)
{
    auto* project = AList ? dynamic_cast<TCaProject*>(AList->GetRoot()) : nullptr;
    auto* summary = AList ? dynamic_cast<TCaCompSummary*>(AList->GetOwner()) : nullptr;
    if (!project || !summary)
        return false;
    FCaProject = project;
    FCurComp = summary;
    FCompQtyStatList = AList;
    return true;
}

void TfrmPrjListing::ListPrjListings(const QString& ACode, bool AAll)
{
    // Entries of the project's list that are no bill items are skipped, and ACode must match
    // exactly. The grid is refilled even when nothing matched, so no rows of an earlier call
    // remain.
    FPrjListings.clear();
    auto* list = FCaProject ? dynamic_cast<TCaQDDEItemList*>(FCaProject->GetQDDEItemList()) : nullptr;
    for (int i = 0; list && i < list->Count(); ++i)
        if (auto* listing = dynamic_cast<TCaListing*>(list->GetItem(i)); listing && (AAll || listing->GetCode() == ACode))
            FPrjListings << listing;
    FillPrjListingGrid();
}

void TfrmPrjListing::ShowLabels(bool AShown)
{
    lblNo->setText(FOrgCode);
    for (QLabel* label : {lblHead, lblNo, lblTail})
        label->setVisible(AShown);
}

// Offers the project's bill items with the code ACode for adding to the summary. With none there
// is nothing to choose, so one is made from the bill database at once and false tells the caller
// not to show the dialog. A list without project or summary also gives false, but then nothing is
// bound.
bool TfrmPrjListing::InitAppendData(const QString& ACode, TCaCompQtyStatList* AList)
{
    if (!InitCommon(AList))
        return false;
    FCaPrjListStatus = cpsAppend;
    FOrgCode = ACode;
    ListPrjListings(ACode, false);
    if (FPrjListings.isEmpty()) {
        (void)PrepareBinder().CreateListingForSummary(FOrgCode, FCurComp);
        return false;
    }
    ShowLabels(true);
    SelectFirstRow();
    ApplyUseVisibility();
    return true;
}

// Works like InitAppendData for one line whose bill item is to be exchanged; the line's owner
// supplies the list. The question about quotas is hidden, as rbWithQuota is read only when
// appending.
bool TfrmPrjListing::InitReplaceData(const QString& ACode, TCaCompQtyStat* ALine)
{
    if (!ALine || !InitCommon(dynamic_cast<TCaCompQtyStatList*>(ALine->GetOwner())))
        return false;
    FReplaceCompQtyStat = ALine;
    rgAppendOpt->hide();
    FCaPrjListStatus = cpsReplace;
    FOrgCode = ACode;
    ListPrjListings(ACode, false);
    if (!FPrjListings.isEmpty()) {
        ShowLabels(true);
        SelectFirstRow();
        ApplyUseVisibility();
        return true;
    }
    // The line is cleared only after the database has delivered a bill item, so a code that yields
    // none leaves the old content in place.
    if (TCaListing* listing = PrepareBinder().NewListingFromDB(ACode)) {
        ALine->Clear();
        ALine->SetStatItem(listing);
    }
    return false;
}

// Lists the project's bill items without a code filter and hides the code labels. Unlike the other
// two initialisations it binds nothing when the list is empty; it just returns false.
bool TfrmPrjListing::InitGuidData(TCaCompQtyStat* ALine, TCaCompQtyStatList* AList, TCaPrjListStatus AStatus)
{
    if (!InitCommon(AList))
        return false;
    FCaPrjListStatus = AStatus;
    ListPrjListings(QString(), true);
    if (FPrjListings.isEmpty())
        return false;
    ShowLabels(false);
    if (AStatus == cpsReplace)
        FReplaceCompQtyStat = ALine;
    SelectFirstRow();
    ApplyUseVisibility();
    return true;
}

// --- Grids ----------------------------------------------------------------------------------

void TfrmPrjListing::FillPrjListingGrid()
{
    FFilling = true;
    zqgPrjListing->setRowCount(int(FPrjListings.size()));
    for (int i = 0; i < FPrjListings.size(); ++i) {
        TCaListing* listing = FPrjListings[i];
        // The row number counts the grid's one title row, as the grid numbers its rows.
        SetRow(zqgPrjListing, i,
               {QString::number(i + 1), listing->GetDispCode(), listing->GetName(), listing->GetUnits(), listing->GetCode(),
                FloatToStr(listing->GetQty()), listing->GetConcrete()});
    }
    FFilling = false;
}

void TfrmPrjListing::SelectFirstRow()
{
    // The move is made silently under FFilling and the selection is then taken over by hand. The
    // right grid is thus filled once, even when row 0 was current already and Qt would send no
    // signal. An empty list uses row -1.
    FFilling = true;
    zqgPrjListing->setCurrentCell(FPrjListings.isEmpty() ? -1 : 0, 0);
    FFilling = false;
    zqgPrjListingSelectCell(FPrjListings.isEmpty() ? -1 : 0);
    FillRelaCompGrid();
}

void TfrmPrjListing::zqgPrjListingSelectCell(int ARow)
{
    FselectRow = ARow;
    FCurSelPrjListing = ARow >= 0 && ARow < FPrjListings.size() ? FPrjListings[ARow] : nullptr;
    ApplyUseVisibility();
}

void TfrmPrjListing::zqgPrjListingAfterSelectCell(int ARow, int APrevRow)
{
    // The signal also comes when only the column changes. The right grid then keeps its current
    // row, which SelectedRelaLine reads later.
    if (ARow == APrevRow)
        return;
    FCurSelPrjListing = ARow >= 0 && ARow < FPrjListings.size() ? FPrjListings[ARow] : nullptr;
    FillRelaCompGrid();
}

void TfrmPrjListing::zqgPrjListingDblClick()
{
    FCurSelPrjListing = FselectRow >= 0 && FselectRow < FPrjListings.size() ? FPrjListings[FselectRow] : nullptr;
    AcUsePrjListingExecute();
}

int TfrmPrjListing::zdpRelaCompGetProviderRowCount() const
{
    return FCurSelPrjListing ? FCurSelPrjListing->GetQtyOrdersCount() : 0;
}

TCaCompSummary* TfrmPrjListing::zdpRelaCompGetProviderRowDataObj(int ARow) const
{
    // A linked item that is no quantity line answers null. FillRelaCompGrid still gives it a row
    // with its number, so grid rows and linked items keep the same indexes.
    if (!FCurSelPrjListing || ARow < 0 || ARow >= zdpRelaCompGetProviderRowCount())
        return nullptr;
    auto* line = dynamic_cast<TCaCompQtyStat*>(FCurSelPrjListing->GetQtyLinkedItem(ARow));
    return line ? line->OwnerCompSummary() : nullptr;
}

void TfrmPrjListing::FillRelaCompGrid()
{
    const int rows = zdpRelaCompGetProviderRowCount();
    zqgRelaComp->setRowCount(rows);
    for (int i = 0; i < rows; ++i) {
        TCaCompSummary* summary = zdpRelaCompGetProviderRowDataObj(i);
        SetRow(zqgRelaComp, i,
               {QString::number(i + 1), summary ? summary->GetName() : QString(), summary ? summary->GetCode() : QString()});
    }
    zqgRelaComp->setCurrentCell(rows > 0 ? 0 : -1, 0);
}

TCaCompQtyStat* TfrmPrjListing::SelectedRelaLine() const
{
    const int row = zqgRelaComp->currentRow();
    if (!FCurSelPrjListing || row < 0 || row >= zdpRelaCompGetProviderRowCount())
        return nullptr;
    return dynamic_cast<TCaCompQtyStat*>(FCurSelPrjListing->GetQtyLinkedItem(row));
}

void TfrmPrjListing::ApplyUseVisibility()
{
    // Only a budget project can hide the action: there the summary's space type must equal the
    // first floor type of the bill item. Without a selected item, or in another kind of project,
    // it stays visible.
    bool shown = true;
    if (FCaProject && FCaProject->PrjIsBudget() && FCurSelPrjListing && FCurComp)
        shown = FCurComp->GetSpaceType() == FCurSelPrjListing->GetFloorTypes(0);
    AcUsePrjListing->setVisible(shown);
}

// --- Actions --------------------------------------------------------------------------------

void TfrmPrjListing::AcUsePrjListingExecute()
{
    TCaListing* chosen = FCurSelPrjListing;
    if (!chosen) {
        (void)MessageDlg(QStringLiteral("请先选中一条清单。"), mtWarning, MsgDlgButtons({mbOK}));
        return;
    }
    // The comparison uses the short form of the display codes and ignores case, so bill items that
    // share it count as the same. One match among the summary's lines ends the action with the
    // dialog still open.
    const QString shortCode = TCaStatBinder::ShortListCode(chosen->GetDispCode());
    for (int i = 0; i < FCompQtyStatList->Count(); ++i) {
        TCaCompQtyStat* line = FCompQtyStatList->GetStat(i);
        auto* have = line ? dynamic_cast<TCaListing*>(line->GetStatItem()) : nullptr;
        if (have && SameText(TCaStatBinder::ShortListCode(have->GetDispCode()), shortCode)) {
            (void)MessageDlg(QStringLiteral("已经存在相同编号清单[") + shortCode + QLatin1Char(' ') + chosen->GetName() +
                                 QStringLiteral("],不能引用!"),
                             mtWarning, MsgDlgButtons({mbOK}));
            return;
        }
    }
    // Missing conditions on the chosen item count as a difference. The user must then answer Yes;
    // any other answer returns with nothing bound.
    TCaBaseItem* conds = chosen->GetInputParamCondList();
    if (!conds || !conds->Equals(FCurComp->GetInputParamCondList()))
        if (MessageDlg(QStringLiteral("当前选中的清单的项目特征项与当前汇总构件不一致。 是否继续？"), mtConfirmation,
                       MsgDlgButtons({mbYes, mbNo})) != mrYes)
            return;
    // The source is the quantity line in the right grid's current row, or null when there is none,
    // and both binder calls get it as it is. Only appending passes the choice about quotas.
    TCaCompQtyStat* source = SelectedRelaLine();
    if (FCaPrjListStatus == cpsReplace)
        PrepareBinder().ReplaceWithPrjListing(FReplaceCompQtyStat, chosen, source);
    else
        (void)PrepareBinder().AppendPrjListing(FCurComp, chosen, source, rbWithQuota->isChecked());
    accept();
}

void TfrmPrjListing::AcCreateListingExecute()
{
    // The chosen bill item supplies only its code, from which the binder makes a new one. Unlike
    // the use action, this one compares whole codes, again ignoring case.
    TCaListing* chosen = FselectRow >= 0 && FselectRow < FPrjListings.size() ? FPrjListings[FselectRow] : nullptr;
    if (!chosen)
        return;
    for (int i = 0; i < FCompQtyStatList->Count(); ++i)
        if (TCaCompQtyStat* line = FCompQtyStatList->GetStat(i);
            line && dynamic_cast<TCaListing*>(line->GetStatItem()) && SameText(line->GetCode(), chosen->GetCode())) {
            (void)MessageDlg(QStringLiteral("该清单编码的清单已经存在，不能添加"), mtInformation, MsgDlgButtons({mbOK}));
            return;
        }
    FOrgCode = chosen->GetCode();
    (void)PrepareBinder().CreateListingForSummary(FOrgCode, FCurComp);
    accept();
}
