/*
 * Links names recognised in a drawing to component classes of a library and adds the resulting
 * component sets to the project. InitData turns the names into rows, and the grid is redrawn from
 * these rows by RefreshGrid. A double click, a press on the link icon or a drop from the picker
 * ends in LinkRow, which builds the row's own component set. That set is edited in the parameter
 * frame, and AfterParamEdit carries its name back to the row. The project receives copies only
 * when OK has passed the checks. The frame borrows a row's set, so it is cleared before that set
 * is replaced or destroyed.
 */
#include "Drawing/view/fmDistinguishLineName.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/expressions/unCaCompSysInputView.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include "Forms/component_forms/unFrmCompSetProperties.h"
#include "Forms/component_forms/unFrmSelCompSetView.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The order must match the header labels set in the constructor. The last entry is no column but
// their number.
enum { cID, cIsChose, cName, cSubClass, cIsEverChose, cColumns };

void Inform(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

// Any answer other than Yes counts as a refusal.
bool Ask(const QString& AText) { return MessageDlg(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo})) == mrYes; }

// Rows count from 0 inside and from 1 for the user: rows 0 and 2 with "," give "1,3".
QString JoinRowNumbers(const QList<int>& ARows, const QString& ASeparator)
{
    QStringList numbers;
    for (const int r : ARows)
        numbers << QString::number(r + 1);
    return numbers.join(ASeparator);
}

// Ticked rows take the colours of the rule "selected".
class TTickedRowDelegate : public QStyledItemDelegate {
public:
    explicit TTickedRowDelegate(TfrmDistinguishLineName* AForm) : QStyledItemDelegate(AForm), FForm(AForm) { }

protected:
    void initStyleOption(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const override
    {
        QStyledItemDelegate::initStyleOption(AOption, AIndex);
        // Grid rows and data rows share the same index. The tick is read from the data and not
        // from the cell, so a change made by TickRow shows its colours at the next repaint.
        const TCaCADDistinguishViewItem* row = FForm->DataView()->Row(AIndex.row());
        if (!row || !row->GetIsChose())
            return;
        QFont font = AOption->font;
        QColor color = AOption->palette.color(QPalette::Text);
        QColor background = AOption->palette.color(QPalette::Base);
        // The rule starts from the cell's present font and colours, and the three variables are
        // then put back into the option.
        ApplyColorRuleCode(QStringLiteral("selected"), font, color, background);
        AOption->font = font;
        AOption->palette.setColor(QPalette::Text, color);
        AOption->backgroundBrush = background;
    }

private:
    TfrmDistinguishLineName* FForm;
};

} // namespace

// === the rows ===========================================================================================

TCaCADDistinguishViewItem::TCaCADDistinguishViewItem() : FCaCompSet(std::make_unique<TCaComponentSet>()) { }

// Defaulted here, where the full type of the component set is included, since the owning pointer
// needs it to delete the set.
TCaCADDistinguishViewItem::~TCaCADDistinguishViewItem() = default;

TCaCADDistinguishView::~TCaCADDistinguishView()
{
    // The list holds plain pointers to rows that FRows owns, so it is emptied before those rows
    // are destroyed.
    FObjectViewList.clear();
}

int TCaCADDistinguishView::DataViewBind()
{
    // Rows are built only once. A later call leaves the present ones and their links alone and
    // still reports success.
    if (Count() > 0)
        return 0;
    const auto* names = dynamic_cast<const TCaDistinguishNames*>(FDataObject);
    // A data object of another type, or none, gives -1. An empty name list is no failure: it gives
    // 0 and no rows.
    if (!names)
        return -1;
    for (const QString& name : names->Names) {
        auto row = std::make_unique<TCaCADDistinguishViewItem>();
        row->SetName(name);
        // The plain pointer must be taken before the move, which leaves row empty.
        FObjectViewList.append(row.get());
        FRows.push_back(std::move(row));
    }
    return 0;
}

void TCaCADDistinguishView::DeleteRow(TCaCADDistinguishViewItem* ARow)
{
    // The pointer leaves the list before its owner deletes the row. ARow is dangling when this
    // method returns.
    FObjectViewList.removeAll(ARow);
    std::erase_if(FRows, [ARow](const std::unique_ptr<TCaCADDistinguishViewItem>& AOwned) { return AOwned.get() == ARow; });
}

// === the dialog =========================================================================================

TfrmDistinguishLineName::TfrmDistinguishLineName(QWidget* AParent)
    : QDialog(AParent), FDataView(std::make_unique<TCaCADDistinguishView>())
{
    setObjectName(QStringLiteral("frmDistinguishLineName"));
    setWindowTitle(QStringLiteral("设置参照构件类"));
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    auto* left = new QWidget(splitter);
    left->setMinimumWidth(31);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    zqgNameList = new QTableWidget(0, cColumns, left);
    zqgNameList->setObjectName(QStringLiteral("zqgNameList"));
    zqgNameList->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("选中"), QStringLiteral("识别到的名称"),
                                            QStringLiteral("参照构件类"), QStringLiteral("是否关联")});
    zqgNameList->setColumnHidden(cIsEverChose, true);
    zqgNameList->verticalHeader()->hide();
    zqgNameList->horizontalHeader()->setStretchLastSection(false);
    zqgNameList->setColumnWidth(cID, 40);
    zqgNameList->setColumnWidth(cIsChose, 40);
    zqgNameList->setColumnWidth(cName, 180);
    zqgNameList->setColumnWidth(cSubClass, 180);
    zqgNameList->setSelectionMode(QAbstractItemView::SingleSelection);
    zqgNameList->setItemDelegate(new TTickedRowDelegate(this));
    zqgNameList->setAcceptDrops(true);
    zqgNameList->viewport()->setAcceptDrops(true);
    // An item view receives its mouse and drag events on the viewport, so the filter has to sit
    // there and not on the table itself.
    zqgNameList->viewport()->installEventFilter(this);
    leftLayout->addWidget(zqgNameList, 1);
    auto* params = new QGroupBox(QStringLiteral(" 工程构件输入参数"), left);
    auto* paramsLayout = new QVBoxLayout(params);
    chkAutoName = new QCheckBox(QStringLiteral("根据参数自动生成名称"), params);
    chkAutoName->setObjectName(QStringLiteral("chkAutoName"));
    // Stays hidden until ShowRowSet finds that the shown set has a naming rule.
    chkAutoName->setVisible(false);
    paramsLayout->addWidget(chkAutoName);
    frmTempCompSetProperties = new TfrmCompSetProperties(params);
    frmTempCompSetProperties->setObjectName(QStringLiteral("frmTempCompSetProperties"));
    paramsLayout->addWidget(frmTempCompSetProperties, 1);
    leftLayout->addWidget(params, 1);
    auto* right = new QGroupBox(QStringLiteral(" 选择构件类"), splitter);
    right->setMinimumWidth(31);
    auto* rightLayout = new QVBoxLayout(right);
    frmSelCompSetView = new TfrmSelCompSetView(right);
    frmSelCompSetView->setObjectName(QStringLiteral("frmSelCompSetView"));
    rightLayout->addWidget(frmSelCompSetView, 1);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    btnOK = new QPushButton(QStringLiteral(" 确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);
    layout->addLayout(bottom);
    resize(960, 600);

    PopupMenu = new QMenu(this);
    actDeleteRow = PopupMenu->addAction(QStringLiteral("删除行"));
    actDeleteRow->setObjectName(QStringLiteral("actDeleteRow"));
    actDeleteRow->setShortcut(QKeySequence(Qt::Key_Delete));
    // Delete works only while the grid or a child of it has the focus, so it does not fire from
    // the picker or the parameter frame. The action must also be added to the grid for this to
    // work.
    actDeleteRow->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    zqgNameList->addAction(actDeleteRow);
    zqgNameList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(zqgNameList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& APos) { PopupMenu->popup(zqgNameList->viewport()->mapToGlobal(APos)); });
    connect(actDeleteRow, &QAction::triggered, this, [this] { DeleteRows(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // This signal also comes when code changes an item. FFilling marks such changes, so that only
    // edits by the user reach the row.
    connect(zqgNameList, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* AItem) {
        if (FFilling)
            return;
        TCaCADDistinguishViewItem* row = RowAt(AItem->row());
        if (!row)
            return;
        if (AItem->column() == cIsChose)
            row->SetIsChose(AItem->checkState() == Qt::Checked);
        else if (AItem->column() == cName)
            NameEdited(AItem->row());
    });
    connect(zqgNameList, &QTableWidget::currentCellChanged, this, [this](int ARow, int, int, int) {
        if (FFilling || !RowAt(ARow))
            return;
        // FCurrRow counts from 1, and CurrentDataRow turns it back into an index.
        FCurrRow = ARow + 1;
        // During a drag the current cell follows the mouse. Stopping here keeps the picker on the
        // set being dragged instead of moving it to the set of the row below the mouse.
        if (!FIsCanSelectCell)
            return;
        SyncPickerToRow(ARow);
        // Automatic naming starts switched off for a newly chosen row. setChecked emits no clicked
        // signal, so ApplyAutoName(true) is not set off by this.
        chkAutoName->setChecked(false);
        ShowRowSet(ARow);
    });

    // The picker: a double click links; so does a press on an entry's link icon, which then
    // starts no drag; the hint "关联" over the icon.
    QListWidget* list = frmSelCompSetView->lvCompSet;
    FLinkHint = new TCaPickerLinkHint(*frmSelCompSetView, this);
    FHintWindow = FLinkHint->HintWindow();
    list->viewport()->installEventFilter(this);
    list->setDragEnabled(true);
    list->setDragDropMode(QAbstractItemView::DragOnly);
    connect(frmSelCompSetView, &TfrmSelCompSetView::CompSetDoubleClicked, this, [this] { LinkPickedClass(); });
    // Remembers the last clicked set, which PickedLibrarySet falls back on when the picker has no
    // selection.
    connect(list, &QListWidget::itemClicked, this, [this] {
        if (TCaSysComponentSet* set = frmSelCompSetView->GetSelectCompSet())
            FNewCaSysComponentSet = set;
    });

    // The clicked signal reacts to the user alone, so setting the box from code does not generate
    // a name.
    connect(chkAutoName, &QCheckBox::clicked, this, [this] { ApplyAutoName(true); });
    // After a parameter text has been set with result 0, the edit is checked and carried over to
    // the row.
    if (auto* provider = dynamic_cast<TZephraDataProvider*>(frmTempCompSetProperties->zqgParamExpr->GetProvider()))
        provider->OnAfterSetProviderEidtText = [this](TObject*, int, const QString&, QVariant&, int& AResult) {
            if (AResult == 0)
                AfterParamEdit();
        };
}

TfrmDistinguishLineName::~TfrmDistinguishLineName()
{
    // The held function uses this dialog and its frame, so it is released before either goes.
    FAutoNameHook.Release();
    // The frame lets go of the rows' sets before they go.
    frmTempCompSetProperties->Clear();
}

void TfrmDistinguishLineName::InitData(const QStringList& ANames, TCaProject* AProject)
{
    // The names are copied into a member because the view is given its address and not a copy.
    FNames.Names = ANames;
    FProject = AProject;
    FDataView->SetDataObject(&FNames);
    FDataView->DataViewBind();
    frmTempCompSetProperties->SetProject(AProject);
    frmSelCompSetView->SetFilter(CurSysCompStore(), CurUserCompStore(), true);
    frmSelCompSetView->InitData(CurSysCompStore(), CurUserCompStore(), nullptr, AProject, true);
    // Makes the first row the target for linking even before a grid cell has been chosen.
    FCurrRow = 1;
    RefreshGrid();
}

// The callers rely on null for an index without a row, such as -1 for "no row".
TCaCADDistinguishViewItem* TfrmDistinguishLineName::RowAt(int AGridRow) const { return FDataView->Row(AGridRow); }

// Gives -1 when FCurrRow points at no row: with an empty grid, FCurrRow 1 asks for row 0 and finds
// none.
int TfrmDistinguishLineName::CurrentDataRow() const { return RowAt(FCurrRow - 1) ? FCurrRow - 1 : -1; }

void TfrmDistinguishLineName::RefreshGrid()
{
    // Silences the item and current-cell handlers, which would otherwise take this filling for
    // input by the user.
    FFilling = true;
    // Read before the row count changes, because shrinking the table can move the current cell.
    const int current = zqgNameList->currentRow();
    zqgNameList->setRowCount(FDataView->Count());
    for (int r = 0; r < FDataView->Count(); ++r) {
        const TCaCADDistinguishViewItem* row = RowAt(r);
        // Reuses the item already in a cell and creates one only where the cell is still empty.
        const auto cell = [this, r](int AColumn) {
            QTableWidgetItem* item = zqgNameList->item(r, AColumn);
            if (!item) {
                item = new QTableWidgetItem;
                zqgNameList->setItem(r, AColumn, item);
            }
            return item;
        };
        QTableWidgetItem* id = cell(cID);
        id->setText(QString::number(r + 1));
        id->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        QTableWidgetItem* tick = cell(cIsChose);
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        tick->setCheckState(row->GetIsChose() ? Qt::Checked : Qt::Unchecked);
        QTableWidgetItem* name = cell(cName);
        name->setText(row->GetName());
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        QTableWidgetItem* subClass = cell(cSubClass);
        subClass->setText(row->GetSubClass());
        // Only this column accepts drops, matching the test in AcceptsSetDrag.
        subClass->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled);
        QTableWidgetItem* linked = cell(cIsEverChose);
        linked->setText(row->GetIsEverChose() ? QStringLiteral("1") : QString());
        linked->setFlags(Qt::ItemIsEnabled);
    }
    // After a deletion the old current row may lie past the end: with 3 rows left, an old index of
    // 4 clears the current cell.
    if (current >= FDataView->Count())
        zqgNameList->setCurrentCell(-1, -1);
    FFilling = false;
    // The tick colours come from the row data through the delegate, so the whole viewport is
    // repainted.
    zqgNameList->viewport()->update();
}

QList<int> TfrmDistinguishLineName::TickedRows() const
{
    QList<int> rows;
    for (int r = 0; r < FDataView->Count(); ++r)
        if (RowAt(r)->GetIsChose())
            rows << r;
    return rows;
}

// Changes the data only. The grid shows it after RefreshGrid.
void TfrmDistinguishLineName::TickRow(int ADataRow, bool AOn)
{
    if (TCaCADDistinguishViewItem* row = RowAt(ADataRow))
        row->SetIsChose(AOn);
}

TCaSysComponentSet* TfrmDistinguishLineName::PickedLibrarySet()
{
    // The picker's present selection wins and is remembered. Without one the last remembered set
    // is used, and null means that none has been picked yet.
    if (TCaSysComponentSet* set = frmSelCompSetView->GetSelectCompSet())
        FNewCaSysComponentSet = set;
    return FNewCaSysComponentSet;
}

// --- linking ----------------------------------------------------------------------------------------------

void TfrmDistinguishLineName::SetCaCompSet(TCaCADDistinguishViewItem* ARow)
{
    if (!ARow || !ARow->GetSysCompSet())
        return;
    TObject* owner = FProject ? FProject->GetComponentSetList() : nullptr;
    // The new set is completed in a temporary one first, so the row's set changes in a single step
    // at the end.
    auto temp = std::make_unique<TCaComponentSet>();
    temp->SetOwner(owner);
    temp->AssignSysCompSet(ARow->GetSysCompSet());
    // Renaming the set renames its templates.
    temp->SetName(ARow->GetName());
    for (int t = 0; t < temp->GetTemplateCount(); ++t) {
        TCaTemplateComponent* tc = temp->GetTemplateComponent(t);
        if (!tc)
            continue;
        TCaCompParamList& params = *tc->GetParamList();
        // The parameter is looked up by name and then by code. Its expression takes the template's
        // name, so this has to follow the renaming above.
        int i = params.IndexOfName(QStringLiteral("构件类型"));
        if (i < 0)
            i = params.IndexOfCode(QStringLiteral("构件类型"));
        if (i >= 0)
            params.GetParam(i)->SetParamExpr(tc->GetName());
    }
    // The frame must not go on showing a set whose contents are about to be replaced.
    if (frmTempCompSetProperties->GetCompSet() == ARow->GetCaCompSet())
        frmTempCompSetProperties->Clear();
    ARow->GetCaCompSet()->SetOwner(owner);
    // Assigning into the existing set keeps its address, and the row remains its owner.
    ARow->GetCaCompSet()->Assign(temp.get());
}

void TfrmDistinguishLineName::LinkRow(TCaCADDistinguishViewItem* ARow, TCaSysComponentSet* ASet)
{
    // The library set must be stored first, as SetCaCompSet reads it from the row and does nothing
    // without it.
    ARow->SetSysCompSet(ASet);
    // This caption also marks the row as linked: the checks on OK treat a row with an empty one as
    // unlinked.
    ARow->SetSubClass(LibrarySetCaption(ASet));
    ARow->SetIsEverChose(true);
    SetCaCompSet(ARow);
}

void TfrmDistinguishLineName::LinkPickedClass()
{
    TCaSysComponentSet* set = PickedLibrarySet();
    if (!set) {
        Inform(QStringLiteral("请选择要添加的构件类！"));
        return;
    }
    // Ticked rows take precedence over the current one. With rows 1 and 3 ticked and row 5
    // current, only 1 and 3 are linked. The indexes are collected beforehand, so unticking inside
    // the loop does not disturb it.
    const QList<int> ticked = TickedRows();
    for (const int r : ticked) {
        LinkRow(RowAt(r), set);
        TickRow(r, false);
    }
    if (ticked.isEmpty())
        if (TCaCADDistinguishViewItem* current = RowAt(CurrentDataRow()))
            LinkRow(current, set);
    RefreshGrid();
    ShowRowSet(CurrentDataRow());
}

bool TfrmDistinguishLineName::AcceptsSetDrag(const QObject* ASource, const QPoint& APos) const
{
    // Only drags from the picker's own list count, and only over the class column of an existing
    // row.
    if (!ASource || ASource != frmSelCompSetView->lvCompSet)
        return false;
    const QModelIndex index = zqgNameList->indexAt(APos);
    return index.isValid() && RowAt(index.row()) && index.column() == cSubClass;
}

void TfrmDistinguishLineName::DropLibrarySet(const QPoint& APos)
{
    // The drag is over, so choosing a cell may again update the picker and the frame.
    FIsCanSelectCell = true;
    // The drag moves have already made the cell under the mouse current, so its column tells
    // whether the drop is on target.
    if (zqgNameList->currentColumn() != cSubClass)
        return;
    TCaSysComponentSet* set = PickedLibrarySet();
    if (!set) {
        Inform(QStringLiteral("请选择要关联的构件类！"));
    } else if (TCaCADDistinguishViewItem* row = RowAt(zqgNameList->indexAt(APos).row())) {
        LinkRow(row, set);
        // The current-row handler may not run for this cell again, so the row is set by hand
        // before ShowRowSet asks for it.
        FCurrRow = zqgNameList->indexAt(APos).row() + 1;
        ShowRowSet(CurrentDataRow());
        ApplyAutoName(true);
    } else {
        Inform(QStringLiteral("请拖拽到数据行！"));
    }
    RefreshGrid();
}

void TfrmDistinguishLineName::SyncPickerToRow(int ADataRow)
{
    const TCaCADDistinguishViewItem* row = RowAt(ADataRow);
    TCaSysComponentSet* set = row ? row->GetSysCompSet() : nullptr;
    // When the picker already stands at the set's GetCompSpec value, the old selection is dropped
    // before the row's set is shown.
    if (set && set->GetCompSpec() == frmSelCompSetView->cbbSpec->currentText()) {
        frmSelCompSetView->lvCompSet->clearSelection();
        frmSelCompSetView->lvCompSet->setCurrentRow(-1);
    }
    ShowLibrarySetInPicker(*frmSelCompSetView, set, FProject);
}

// --- the row's set and its parameters ----------------------------------------------------------------------

void TfrmDistinguishLineName::ShowRowSet(int ADataRow)
{
    TCaCADDistinguishViewItem* row = RowAt(ADataRow);
    // A set is shown only for a row that has been linked and has its library set. Otherwise, and
    // for the index -1, the frame is emptied and the naming box hidden.
    TCaComponentSet* set = row && row->GetIsEverChose() && row->GetSysCompSet() ? row->GetCaCompSet() : nullptr;
    if (!set) {
        frmTempCompSetProperties->Clear();
        chkAutoName->setVisible(false);
        return;
    }
    frmTempCompSetProperties->SetReadOnly(false);
    // The row's name leads, so the set takes it over before the frame reads the set.
    set->SetName(row->GetName());
    frmTempCompSetProperties->InitData(set);
    // The view is asked after InitData, so that the answer belongs to this set and not to the one
    // shown before.
    const bool rule = frmTempCompSetProperties->DataView() && frmTempCompSetProperties->DataView()->HasRule();
    chkAutoName->setVisible(rule);
    if (rule) {
        // With false the hook is renewed if the box is ticked, but merely showing a row generates
        // no name.
        ApplyAutoName(false);
    } else {
        chkAutoName->setChecked(false);
        FAutoNameHook.Release();
    }
}

void TfrmDistinguishLineName::ApplyAutoName(bool AJustOn)
{
    TCaCompSysInputView* view = frmTempCompSetProperties->DataView();
    if (chkAutoName->isChecked() && view && frmTempCompSetProperties->GetCompSet()) {
        // Only a fresh request generates a name at once. AfterParamEdit then runs if the name
        // differs by more than letter case, and may refuse it.
        if (AJustOn) {
            FAutoNameHook.Release();
            const QString old = frmTempCompSetProperties->GetCompName();
            view->SetAutoName();
            frmTempCompSetProperties->zqgParamExpr->RefreshView();
            if (frmTempCompSetProperties->GetCompName().compare(old, Qt::CaseInsensitive) != 0)
                AfterParamEdit();
        }
        FAutoNameHook.Hold([this] {
            // The view is fetched anew at the time of the call, because the frame may have been
            // cleared or given another set since.
            if (TCaCompSysInputView* v = frmTempCompSetProperties->DataView()) {
                v->SetAutoName();
                frmTempCompSetProperties->zqgParamExpr->RefreshView();
            }
        });
    } else {
        FAutoNameHook.Release();
    }
    frmTempCompSetProperties->zqgParamExpr->RefreshView();
}

bool TfrmDistinguishLineName::NameTakenByProject(const QString& AName) const
{
    // Without a project or a component set list no name counts as taken. The comparison is exact,
    // including letter case.
    auto* sets = FProject ? dynamic_cast<TCaComponentSetList*>(FProject->GetComponentSetList()) : nullptr;
    for (int k = 0; sets && k < sets->Count(); ++k)
        if (sets->GetSet(k)->GetName() == AName)
            return true;
    return false;
}

bool TfrmDistinguishLineName::CheckRowName(int ADataRow, const QString& AName)
{
    if (AName.isEmpty()) {
        MessageDlg(QStringLiteral("名称不能为空!"), mtError, MsgDlgButtons({mbOK}));
        return false;
    }
    // Only other rows that have been linked count, so a name may still equal that of an unlinked
    // row.
    for (int r = 0; r < FDataView->Count(); ++r)
        if (r != ADataRow && RowAt(r)->GetIsEverChose() && RowAt(r)->GetName() == AName) {
            Inform(QStringLiteral("已有和[") + AName + QStringLiteral("]同名的临时工程构件类，请重新命名!"));
            return false;
        }
    if (NameTakenByProject(AName)) {
        Inform(QStringLiteral("行 %1 的构件名称和工程中已有的构件重名，请修改！").arg(ADataRow + 1));
        TickRow(ADataRow, true);
        // The current-cell handler finds no row at -1 and returns, so FCurrRow keeps its value and
        // AfterParamEdit can still restore the same row.
        zqgNameList->setCurrentCell(-1, -1);
        RefreshGrid();
        return false;
    }
    return true;
}

void TfrmDistinguishLineName::AfterParamEdit()
{
    const int r = CurrentDataRow();
    TCaCADDistinguishViewItem* row = RowAt(r);
    TCaComponentSet* set = row ? row->GetCaCompSet() : nullptr;
    // The edit is taken over only if the frame really shows the current row's set.
    if (!set || frmTempCompSetProperties->GetCompSet() != set)
        return;
    // A refused edit leaves the set as it was.
    auto before = std::make_unique<TCaComponentSet>();
    before->SetOwner(set->GetOwner());
    before->Assign(set);
    if (TCaTemplateParamList* list = frmTempCompSetProperties->TemplateParamList()) {
        // Parameters, name and model go into the set first, as the check needs the resulting name.
        // A refusal takes all three back from the copy.
        set->UpdateAllSysInputParam(list);
        set->SetName(list->GetParamExpr());
        set->SetCompModel(list->GetCompModel());
    }
    const QString name = set->GetName();
    if (!CheckRowName(r, name)) {
        // The frame lets go before the old contents return and then loads them afresh. The row's
        // name is still the old one here, so ShowRowSet puts it back on the set as well.
        frmTempCompSetProperties->Clear();
        set->Assign(before.get());
        ShowRowSet(r);
        return;
    }
    row->SetName(name);
    RefreshGrid();
}

void TfrmDistinguishLineName::NameEdited(int ADataRow)
{
    TCaCADDistinguishViewItem* row = RowAt(ADataRow);
    QTableWidgetItem* item = zqgNameList->item(ADataRow, cName);
    if (!row || !item)
        return;
    const QString text = item->text();
    if (text.trimmed().isEmpty()) {
        Inform(QStringLiteral("名称不能为空！"));
        // Restoring the text would raise itemChanged and come back into this method, so FFilling
        // is set around it.
        FFilling = true;
        item->setText(row->GetName());
        FFilling = false;
        return;
    }
    row->SetName(text);
    // The row and its set must carry the same name. Whether it is unique is tested later, in
    // ValidateLinkedRows.
    row->GetCaCompSet()->SetName(text);
    if (frmTempCompSetProperties->GetCompSet() == row->GetCaCompSet())
        ShowRowSet(ADataRow);
}

// --- rows deleted, and OK ------------------------------------------------------------------------------------

void TfrmDistinguishLineName::DeleteRows()
{
    if (!Ask(QStringLiteral("确定删除？")))
        return;
    // Ticked rows go first, and the current row is deleted only when none is ticked.
    QList<int> rows = TickedRows();
    if (rows.isEmpty() && CurrentDataRow() >= 0)
        rows << CurrentDataRow();
    // Deleting a row destroys its set, so the frame has to release it beforehand.
    frmTempCompSetProperties->Clear();
    // Pointers are collected because indexes shift with each deletion: once row 1 is gone, index 2
    // means the former row 3.
    std::vector<TCaCADDistinguishViewItem*> gone;
    for (const int r : rows)
        gone.push_back(RowAt(r));
    for (TCaCADDistinguishViewItem* row : gone)
        FDataView->DeleteRow(row);
    FCurrRow = 1;
    RefreshGrid();
    if (RowAt(0)) {
        // The handler is kept quiet here, and ShowRowSet is called once below for the new current
        // row.
        FFilling = true;
        zqgNameList->setCurrentCell(0, cName);
        FFilling = false;
    }
    ShowRowSet(CurrentDataRow());
}

bool TfrmDistinguishLineName::ValidateLinkedRows()
{
    QList<int> repeated, clashes;
    bool ok = true;
    for (int r = 0; r < FDataView->Count() && ok; ++r) {
        const TCaCADDistinguishViewItem* row = RowAt(r);
        // Unlinked rows are not added to the project, so their names are not checked.
        if (row->GetSubClass().isEmpty())
            continue;
        // An empty name ends the scan at once, and its message is the only one shown.
        if (row->GetName().isEmpty()) {
            Inform(QStringLiteral("第%1行的“识别到的名称”列的值为空，请填写！").arg(r + 1));
            TickRow(r, true);
            ok = false;
            break;
        }
        const QString setName = row->GetCaCompSet()->GetName();
        bool repeat = false;
        // Both partners of a repeated name are caught: if rows 0 and 2 are called "A", both are
        // listed and the message reads "1,3".
        for (int k = 0; k < FDataView->Count() && !repeat; ++k)
            repeat = k != r && !RowAt(k)->GetSubClass().isEmpty() && RowAt(k)->GetName() == setName;
        if (repeat)
            repeated << r;
        else if (NameTakenByProject(setName))
            clashes << r;
    }
    // One kind of error is reported at a time, repeats before clashes with the project. The rows
    // concerned are ticked so that they stand out in the grid.
    if (ok && !repeated.isEmpty()) {
        Inform(QStringLiteral("行 ") + JoinRowNumbers(repeated, QStringLiteral(",")) + QStringLiteral(" 的构件名称重复，请修改！"));
        for (const int r : repeated)
            TickRow(r, true);
        ok = false;
    } else if (ok && !clashes.isEmpty()) {
        Inform(QStringLiteral("行 ") + JoinRowNumbers(clashes, QStringLiteral(","))
               + QStringLiteral(" 的构件名称和工程中已有的构件重名，请修改！"));
        for (const int r : clashes)
            TickRow(r, true);
        ok = false;
    }
    zqgNameList->setCurrentCell(-1, -1);
    RefreshGrid();
    return ok;
}

void TfrmDistinguishLineName::btnOKClick()
{
    QList<int> unlinked;
    for (int r = 0; r < FDataView->Count(); ++r)
        if (RowAt(r)->GetSubClass().isEmpty())
            unlinked << r;
    // This also holds for an empty grid, where 0 equals 0. Nothing can be added then, so a Yes
    // closes the dialog as cancelled.
    if (unlinked.size() == FDataView->Count()) {
        if (Ask(QStringLiteral("没有设置参照构件类，是否确定退出？")))
            reject();
        return;
    }
    // If only some rows lack a class, a Yes goes on with the others.
    if (!unlinked.isEmpty()
        && !Ask(QStringLiteral("行") + JoinRowNumbers(unlinked, QStringLiteral("、")) + QStringLiteral("没有设置参照构件类，是否确定退出？")))
        return;
    if (!ValidateLinkedRows())
        return;
    // Ends the editing of the shown set before the sets are copied.
    frmTempCompSetProperties->Clear();
    auto* sets = FProject ? dynamic_cast<TCaComponentSetList*>(FProject->GetComponentSetList()) : nullptr;
    // Without a project list the loop is skipped, and the dialog is still accepted.
    for (int r = 0; sets && r < FDataView->Count(); ++r) {
        const TCaCADDistinguishViewItem* row = RowAt(r);
        if (row->GetSubClass().isEmpty() || !row->GetSysCompSet())
            continue;
        // The project gets a copy of its own, while the row keeps its set until the dialog is
        // destroyed.
        auto copy = std::make_unique<TCaComponentSet>();
        copy->SetOwner(sets);
        copy->Assign(row->GetCaCompSet());
        copy->SetCompColor(qint32(TColorBuild::GetRandomColor()));
        // The plain pointer is taken before the move empties copy. It is used only if Add has not
        // returned a negative result.
        TCaComponentSet* added = copy.get();
        if (sets->IOwningList::Add(std::move(copy)) < 0)
            continue;
        sets->SetCurrentCompSet(added);
        FProject->NotifyObservers(nullptr);
    }
    accept();
}

// --- the mouse -------------------------------------------------------------------------------------------------

bool TfrmDistinguishLineName::PickerListEvent(QEvent* AEvent)
{
    // The hint follows the events of the list's viewport, so it sees them before the filtering for
    // presses.
    FLinkHint->Track(AEvent);
    if (AEvent->type() != QEvent::MouseButtonPress)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(AEvent);
    const QPoint pos = mouse->position().toPoint();
    if (mouse->button() != Qt::LeftButton || !FLinkHint->OverIcon(pos))
        return false;
    // The press is swallowed below and never reaches the list, so the item must be made current
    // here for LinkPickedClass to find it.
    frmSelCompSetView->lvCompSet->setCurrentItem(frmSelCompSetView->lvCompSet->itemAt(pos));
    LinkPickedClass();
    // The press ends here: no drag starts from the icon.
    return true;
}

bool TfrmDistinguishLineName::GridEvent(QEvent* AEvent)
{
    switch (AEvent->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto* drag = static_cast<QDragMoveEvent*>(AEvent);
        // Must be cleared before setCurrentCell, whose signal would otherwise load the row under
        // the mouse into the picker and the frame.
        FIsCanSelectCell = false;
        const QPoint pos = drag->position().toPoint();
        if (AcceptsSetDrag(drag->source(), pos)) {
            const QModelIndex index = zqgNameList->indexAt(pos);
            zqgNameList->setCurrentCell(index.row(), index.column());
            drag->acceptProposedAction();
        } else {
            drag->ignore();
        }
        // The event ends here whether or not the drag was accepted, so the table's own drag
        // handling never runs.
        return true;
    }
    case QEvent::DragLeave:
        FIsCanSelectCell = true;
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(AEvent);
        if (AcceptsSetDrag(drop->source(), drop->position().toPoint())) {
            drop->acceptProposedAction();
            DropLibrarySet(drop->position().toPoint());
        }
        // Also set here for a refused drop, which does not reach DropLibrarySet.
        FIsCanSelectCell = true;
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(AEvent);
        // A left press without Ctrl starts a new choice and unticks the other rows. Returning
        // false afterwards lets the grid still select the cell or toggle the box.
        if (mouse->button() == Qt::LeftButton && mouse->modifiers() != Qt::ControlModifier) {
            // The tick box pressed keeps its state for the grid to toggle it.
            const QModelIndex index = zqgNameList->indexAt(mouse->position().toPoint());
            const int keep = index.column() == cIsChose ? index.row() : -1;
            for (int r = 0; r < FDataView->Count(); ++r)
                if (r != keep)
                    TickRow(r, false);
            RefreshGrid();
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(AEvent);
        if (mouse->button() != Qt::LeftButton)
            return false;
        const QModelIndex index = zqgNameList->indexAt(mouse->position().toPoint());
        // A Ctrl click toggles the row's tick from any column but the tick column, where the grid
        // toggles the box itself and a second toggle would undo it.
        if (mouse->modifiers() == Qt::ControlModifier && RowAt(index.row()) && index.column() != cIsChose) {
            TickRow(index.row(), !RowAt(index.row())->GetIsChose());
            RefreshGrid();
        }
        // Handled after the grid has toggled its tick box.
        QTimer::singleShot(0, this, [this] {
            // The number of ticked rows plus one for a current row decides. One tick and a current
            // row make 2, and the frame is emptied, since it can show only one set.
            if (TickedRows().size() + (RowAt(zqgNameList->currentRow()) ? 1 : 0) > 1)
                ShowRowSet(-1);
        });
        return false;
    }
    default:
        return false;
    }
}

bool TfrmDistinguishLineName::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // The grid's viewport is watched before the picker is created in the constructor, so the
    // pointer is tested before use. An event that the handler does not consume goes on to QDialog.
    if (frmSelCompSetView && AWatched == frmSelCompSetView->lvCompSet->viewport())
        return PickerListEvent(AEvent) || QDialog::eventFilter(AWatched, AEvent);
    if (frmSelCompSetView && AWatched == zqgNameList->viewport())
        return GridEvent(AEvent) || QDialog::eventFilter(AWatched, AEvent);
    return QDialog::eventFilter(AWatched, AEvent);
}
