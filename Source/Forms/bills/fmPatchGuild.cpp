/*
 * Assigns one guide item to several component summaries at once. The left grid lists the
 * summaries, the upper right grid the distinct guide items of them all, and the lower right grid
 * the items of the current summary. Loading, a filter click and a finished assignment all rebind
 * the left grid and then refill the lower right one from a row number. Each grid works through its
 * own provider and data view, which have to be unlinked before the dialog's members are destroyed.
 */
#include "Forms/bills/fmPatchGuild.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/quantities/unCaSysCompSummary.h"
#include "BusiModel/quantities/unCaSysStoreGuidance.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QRadioButton>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

// --- TCaGuidItemRefList ----------------------------------------------------------------------------

int TCaGuidItemRefList::Add(TObject* AObj)
{
    // Null is refused, so a null from GetItem means a bad index and nothing else.
    if (!AObj)
        return -1;
    FItems.push_back(AObj);
    return Count() - 1;
}

void TCaGuidItemRefList::Insert(int index, TObject* AObj)
{
    if (!AObj)
        return;
    // An index outside the list appends instead of failing: with three items, both -1 and 7 put
    // the new one last.
    FItems.insert(index < 0 || index > Count() ? FItems.end() : FItems.begin() + index, AObj);
}

void TCaGuidItemRefList::Delete(int index)
{
    // A bad index is ignored, which Remove relies on when IndexOf gives it -1. Erasing drops the
    // pointer and does not free the item.
    if (index >= 0 && index < Count())
        FItems.erase(FItems.begin() + index);
}

int TCaGuidItemRefList::Remove(TObject* AObj)
{
    const int index = IndexOf(AObj);
    Delete(index);
    return index;
}

TObject* TCaGuidItemRefList::Extract(TObject* AObj) { return Remove(AObj) >= 0 ? AObj : nullptr; }

void TCaGuidItemRefList::Move(int CurIndex, int NewIndex)
{
    if (CurIndex < 0 || CurIndex >= Count() || NewIndex < 0 || NewIndex >= Count())
        return;
    TObject* item = FItems[size_t(CurIndex)];
    FItems.erase(FItems.begin() + CurIndex);
    // NewIndex is the final position, counted after the item was taken out: moving 0 to 2 in A, B,
    // C, D gives B, C, A, D.
    FItems.insert(FItems.begin() + NewIndex, item);
}

int TCaGuidItemRefList::IndexOf(const TObject* AObj) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), AObj);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

TObject* TCaGuidItemRefList::GetItem(int index) const { return index >= 0 && index < Count() ? FItems[size_t(index)] : nullptr; }

// --- TfrmPatchGuild -----------------------------------------------------------------------------------

TGuidFilterGroup NewGuidFilterGroup(QWidget* AParent)
{
    TGuidFilterGroup group;
    group.Box = new QGroupBox(AParent);
    group.Box->setObjectName(QStringLiteral("rgGuid"));
    auto* layout = new QHBoxLayout(group.Box);
    group.Buttons = new QButtonGroup(group.Box);
    group.All = new QRadioButton(QStringLiteral("全部"), group.Box);
    group.NoGuid = new QRadioButton(QStringLiteral("未指引"), group.Box);
    // The ids carry meaning: the bind filter of the dialog compares the checked id with 1, so 0
    // has to stay the unfiltered choice.
    group.Buttons->addButton(group.All, 0);
    group.Buttons->addButton(group.NoGuid, 1);
    layout->addWidget(group.All);
    layout->addWidget(group.NoGuid);
    layout->addStretch();
    group.All->setChecked(true);
    return group;
}

bool RowNumberText(TZephraDataProvider* AProvider, int ARow, const QString& AField, QString& AValue, int& ACode)
{
    // For other fields the value and the code stay untouched, and false tells the caller that the
    // text is still open.
    if (AField != QStringLiteral("Index"))
        return false;
    // Row 0 shows "1"; a row without an object behind it shows no number.
    AValue = AProvider->GetRowDataObj(ARow) ? QString::number(ARow + 1) : QString();
    ACode = 0;
    return true;
}

namespace {

void SetRowNumbers(TZephraDataProvider* AProvider)
{
    // The provider is captured by plain pointer, which holds because the callback is stored in
    // that same provider and goes with it.
    AProvider->OnGetProviderText = [AProvider](TObject*, int ARow, const QString& AField, QString& AValue, int& ACode) {
        RowNumberText(AProvider, ARow, AField, AValue, ACode);
    };
}

// The columns of a grid of guide items: "序号", "清单编号", "名称" and "合计项", all read-only.
void BuildGuidItemGrid(TZephraGrid* AGrid, TZephraDataProvider* AProvider, TPlainDataView* AView)
{
    // The first text is both the provider field and the grid column name, so the two have to
    // match; the second is the caption.
    const std::pair<const char*, const char*> columns[] = {
        {"Index", "序号"}, {"ListCode", "清单编号"}, {"Name", "名称"}, {"SumCode", "合计项"}};
    AGrid->SetFixedCols(0);
    AGrid->SetOptions(AGrid->Options() | goColSizing);
    for (const auto& [field, caption] : columns) {
        AProvider->AddField(QString::fromLatin1(field));
        // The comparison goes through string_view because comparing the bare char pointers would
        // test addresses, not text.
        TZephraColumn* column = AGrid->AddColumn(QString::fromLatin1(field), QString::fromUtf8(caption),
                                                 field == std::string_view("Name") ? 200 : (field == std::string_view("Index") ? 40 : 100));
        column->SetCanEdit(false);
        column->SetReadOnly(true);
    }
    SetRowNumbers(AProvider);
    AGrid->OnGetCellParams = ApplyGridColorRules;
    LinkGridToView(AGrid, AProvider, AView);
}

} // namespace

TfrmPatchGuild::TfrmPatchGuild(QWidget* AParent)
    : QDialog(AParent),
      zdpSysCompSummary(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpSysCompSummary"), QStringLiteral("frmPatchGuild"))),
      zdpGuidItem(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpGuidItem"), QStringLiteral("frmPatchGuild"))),
      zdpSumGuidItem(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpSumGuidItem"), QStringLiteral("frmPatchGuild"))),
      FdvSysSummary(std::make_unique<TPlainDataView>()), FdvGuidItem(std::make_unique<TPlainDataView>()),
      FdvSumGuidItem(std::make_unique<TPlainDataView>())
{
    setObjectName(QStringLiteral("frmPatchGuild"));
    setWindowTitle(QStringLiteral("frmPatchGuild"));
    resize(900, 560);

    // One action serves both the tool bar and the grid's context menu, so both run the same code.
    actPatchGuid = new QAction(QStringLiteral("批量指引"), this);
    actPatchGuid->setObjectName(QStringLiteral("actPatchGuid"));
    connect(actPatchGuid, &QAction::triggered, this, &TfrmPatchGuild::actPatchGuidExecute);

    auto* main = new QVBoxLayout(this);
    tbPatch = new QToolBar(this);
    tbPatch->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tbPatch->addAction(actPatchGuid);
    main->addWidget(tbPatch);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    main->addWidget(splitter, 1);

    auto* left = new QWidget(splitter);
    auto* leftLay = new QVBoxLayout(left);
    leftLay->setContentsMargins(0, 0, 0, 0);
    rgGuid = NewGuidFilterGroup(left);
    leftLay->addWidget(rgGuid.Box);
    zqgSysCompSummary = new TZephraGrid(left);
    zqgSysCompSummary->setObjectName(QStringLiteral("zqgSysCompSummary"));
    leftLay->addWidget(zqgSysCompSummary, 1);

    auto* right = new QSplitter(Qt::Vertical, splitter);
    grpGuidItem = new QGroupBox(QStringLiteral("已指引的所有清单"), right);
    zqgGuidItem = new TZephraGrid(grpGuidItem);
    zqgGuidItem->setObjectName(QStringLiteral("zqgGuidItem"));
    (new QVBoxLayout(grpGuidItem))->addWidget(zqgGuidItem);
    grpSumGuidItem = new QGroupBox(QStringLiteral("汇总构件的指引清单"), right);
    zqg1 = new TZephraGrid(grpSumGuidItem);
    zqg1->setObjectName(QStringLiteral("zqg1"));
    (new QVBoxLayout(grpSumGuidItem))->addWidget(zqg1);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);

    zdpSysCompSummary->AddField(QStringLiteral("Index"));
    zdpSysCompSummary->AddField(QStringLiteral("Selected"), QStringLiteral("Selected"), zdpBoolean);
    zdpSysCompSummary->AddField(QStringLiteral("Name"));
    zdpSysCompSummary->AddField(QStringLiteral("HaveGuidItem"), QStringLiteral("HaveGuidItem"), zdpBoolean);
    SetRowNumbers(zdpSysCompSummary.get());
    zqgSysCompSummary->SetFixedCols(0);
    // Editing is switched on for the grid as a whole because of the "Selected" check box; the
    // other columns are closed one by one.
    zqgSysCompSummary->SetOptions(zqgSysCompSummary->Options() | goEditing | goColSizing);
    zqgSysCompSummary->AddColumn(QStringLiteral("Index"), QStringLiteral("序号"), 40)->SetCanEdit(false);
    zqgSysCompSummary->AddColumn(QStringLiteral("Selected"), QStringLiteral("选中"), 40, tgbsCheckBox)->SetAlignment(Qt::AlignCenter);
    zqgSysCompSummary->AddColumn(QStringLiteral("Name"), QStringLiteral("名称"), 180)->SetCanEdit(false);
    TZephraColumn* guided =
        zqgSysCompSummary->AddColumn(QStringLiteral("HaveGuidItem"), QStringLiteral("是否有指引"), 70, tgbsCheckBox);
    guided->SetAlignment(Qt::AlignCenter);
    guided->SetCanEdit(false);
    guided->SetReadOnly(true);
    zqgSysCompSummary->OnGetCellParams = ApplyGridColorRules;
    LinkGridToView(zqgSysCompSummary, zdpSysCompSummary.get(), FdvSysSummary.get());
    // Moving to another summary refills the lower right grid, unless the selection has been
    // refused.
    zqgSysCompSummary->OnSelectCell = [this](TZephraGrid*, int, int ARow, bool& CanSelect) {
        if (CanSelect)
            zqgSysCompSummarySelectCell(ARow);
    };
    // Repaints the whole visible grid after an edit reached the provider, not just the edited
    // cell.
    zdpSysCompSummary->OnAfterSetProviderEidtText = [this](TObject*, int, const QString&, QVariant&, int&) {
        zqgSysCompSummary->viewport()->update();
    };
    BuildGuidItemGrid(zqgGuidItem, zdpGuidItem.get(), FdvGuidItem.get());
    BuildGuidItemGrid(zqg1, zdpSumGuidItem.get(), FdvSumGuidItem.get());

    // The radio group filters the summaries as the guidance window's does.
    FdvSysSummary->OnBeforeDataItemBind = [this](TObject* AItem, bool& CanBind) {
        // Reads the radio buttons at bind time, so a changed filter has no effect until the grid
        // is bound again. With id 1 checked, a summary that has guide items is left out; the flag
        // is never set back to true here.
        if (auto* summary = dynamic_cast<TCaSysCompSummary*>(AItem); summary && rgGuid.Buttons->checkedId() == 1 &&
                                                                     summary->GetHaveGuidItem())
            CanBind = false;
    };
    connect(rgGuid.Buttons, &QButtonGroup::idClicked, this, [this](int) {
        RebindSummaryGrid();
        // Row 0 is the header, so more than one row means there is data; the cursor then goes to
        // the first data row, in the "Name" column.
        if (zqgSysCompSummary->RowCount() > 1)
            zqgSysCompSummary->MoveColRow(2, 1, true, true);
        // Called outside the condition: when the filter leaves no rows, the lower right grid still
        // has to lose the items of the previous summary.
        ShowSumGuidItems(zqgSysCompSummary->Row());
    });

    pmSysCompSummary = new QMenu(this);
    pmSysCompSummary->setObjectName(QStringLiteral("pmSysCompSummary"));
    pmSysCompSummary->addAction(actPatchGuid);
    zqgSysCompSummary->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(zqgSysCompSummary, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& APos) { pmSysCompSummary->popup(zqgSysCompSummary->viewport()->mapToGlobal(APos)); });
}

TfrmPatchGuild::~TfrmPatchGuild()
{
    // Has to happen in this body: the providers and views are members and go right after it, while
    // the grids are child widgets that the base class deletes later. Still linked, they would
    // outlive what they point to.
    UnlinkGridFromView(zqg1, zdpSumGuidItem.get(), FdvSumGuidItem.get());
    UnlinkGridFromView(zqgGuidItem, zdpGuidItem.get(), FdvGuidItem.get());
    UnlinkGridFromView(zqgSysCompSummary, zdpSysCompSummary.get(), FdvSysSummary.get());
}

bool TfrmPatchGuild::InitData(TCaSysCompSummaryList* AList)
{
    if (!AList)
        return false;
    try {
        // The pointer is kept, not a copy, so the caller's list has to live as long as the dialog
        // uses it.
        FSysCompSumList = AList;
        // Starts over, so loading a second time does not add to the items of the first.
        FAllGuidItemList.Clear();
        // Collects each item once, in order of first appearance: summaries with A, B and B, C give
        // A, B, C. The search is linear, so the cost grows with the square of the number of
        // distinct items.
        for (int i = 0; i < AList->Count(); ++i)
            if (TCaSysCompSummary* summary = AList->GetSysSummary(i))
                for (int j = 0; j < summary->GuidItems()->Count(); ++j)
                    if (TCaGuidItem* item = summary->GuidItems()->GetGuidItem(j); item && FAllGuidItemList.IndexOf(item) < 0)
                        FAllGuidItemList.Add(item);
        FdvSysSummary->SetDataObject(AList);
        RebindSummaryGrid();
        FdvGuidItem->SetDataObject(&FAllGuidItemList);
        zdpGuidItem->DataBind();
        zqgGuidItem->RefreshView();
        if (zqgSysCompSummary->RowCount() > 1)
            zqgSysCompSummary->MoveColRow(2, 1, true, true);
        ShowSumGuidItems(zqgSysCompSummary->Row());
        return true;
    } catch (const std::exception&) {
        // An exception while filling the grids ends as a message and false; what was set before it
        // stays set.
        MessageDlgOwned(QStringLiteral("展示界面出错！"), mtInformation, MsgDlgButtons({mbOK}), this);
        return false;
    }
}

TCaSysCompSummary* TfrmPatchGuild::SummaryOfRow(int ARow) const
{
    // Grid rows and provider rows are numbered differently, hence the conversion. The cast turns a
    // missing object or one of another type into null, which callers have to expect.
    return dynamic_cast<TCaSysCompSummary*>(zdpSysCompSummary->GetRowDataObj(zqgSysCompSummary->RawToProviderRow(ARow)));
}

void TfrmPatchGuild::RebindSummaryGrid()
{
    // Binding comes first, as it runs the filter and settles the rows that the refresh then shows.
    zdpSysCompSummary->DataBind();
    zqgSysCompSummary->RefreshView();
}

void TfrmPatchGuild::zqgSysCompSummarySelectCell(int ARow) { ShowSumGuidItems(ARow); }

void TfrmPatchGuild::ShowSumGuidItems(int ARow)
{
    TCaSysCompSummary* summary = SummaryOfRow(ARow);
    // Without a summary the view gets null, so the grid is emptied instead of keeping old items.
    FdvSumGuidItem->SetDataObject(summary ? summary->GuidItems() : nullptr);
    zdpSumGuidItem->DataBind();
    zqg1->RefreshView();
}

void TfrmPatchGuild::actPatchGuidExecute()
{
    // The item to assign is the current row of the upper right grid, not a ticked one.
    auto* chosen = dynamic_cast<TCaGuidItem*>(zdpGuidItem->GetRowDataObj(zqgGuidItem->RawToProviderRow(zqgGuidItem->Row())));
    QList<TCaSysCompSummary*> targets;
    for (int i = 0; i < FdvSysSummary->Count(); ++i)
        if (auto* summary = dynamic_cast<TCaSysCompSummary*>(FdvSysSummary->GetItem(i));
            summary && summary->GetSelected() && !targets.contains(summary))
            targets.append(summary);
    // The current row joins even when it is not ticked, so a single summary needs no tick. With A
    // and B ticked and the cursor on C there are three targets; with the cursor on B there are
    // two.
    if (TCaSysCompSummary* current = SummaryOfRow(zqgSysCompSummary->Row()); current && !targets.contains(current))
        targets.append(current);
    // Both checks come before the first change, so a refused run leaves the ticks and the data as
    // they were.
    if (!chosen) {
        MessageDlgOwned(QStringLiteral("请选择要指引的清单！"), mtInformation, MsgDlgButtons({mbOK}), this);
        return;
    }
    if (targets.isEmpty()) {
        MessageDlgOwned(QStringLiteral("请选择需要指引的构件！"), mtInformation, MsgDlgButtons({mbOK}), this);
        return;
    }
    PatchGuidItem(chosen, targets);
    // Ticks are cleared after the assignment, so the next run does not take the same summaries
    // again by accident.
    for (TCaSysCompSummary* summary : targets)
        summary->SetSelected(false);
    // The row number is read before the rebind, which can shorten the list: under the filter for
    // summaries without guide items, those that now have one drop out. The number may then stand
    // for a different summary or for none, and the refill copes with both.
    const int row = zqgSysCompSummary->Row();
    RebindSummaryGrid();
    ShowSumGuidItems(row);
}
