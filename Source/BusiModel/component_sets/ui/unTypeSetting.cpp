/*
 * Edits a project's classification through a tree grid. InitData links view, provider and grid; a
 * grid selection is stored as FSelectRow, from which GetSelectRowObj finds the row object again
 * when it is needed. The add commands read the row's level code and its parents' names, ask for a
 * new name through AskName and write it to the project's TCaCompBusiType; deletion collects the
 * selected rows and removes them by name. A change ends in AfterChange, which rebinds the data,
 * marks the project dirty and updates the actions.
 */
#include "BusiModel/component_sets/ui/unTypeSetting.h"
#include "BusiModel/component_sets/ui/unAddItem.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaTypeTreeView.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace {

const QString OtherName = QStringLiteral("其它");
const QString SpecCode = QStringLiteral("专业");
const QString CategoryCode = QStringLiteral("构件大类");
const QString SubClassCode = QStringLiteral("构件小类");

TCaBaseViewItem* ParentRow(const TCaBaseViewItem* ARow)
{
    // The owner of a top row may be no view item; the cast then gives null, as for a null row.
    return ARow ? dynamic_cast<TCaBaseViewItem*>(ARow->GetOwner()) : nullptr;
}

// The row's name when the row is of level ACode, "其它" otherwise.
QString NameAtLevel(const TCaBaseViewItem* ARow, const QString& ACode)
{
    return ARow && ARow->GetCode() == ACode ? ARow->GetName() : OtherName;
}

QString NameOf(const TCaBaseViewItem* ARow)
{
    // An empty parent name makes GetTypeListByName list the level across the whole tree.
    return ARow ? ARow->GetName() : QString();
}

} // namespace

TfrmTypeSetting::TfrmTypeSetting(QWidget* AParent)
    : QDialog(AParent), zdpTypeSeting1(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpTypeSeting1"),
                                                                               QStringLiteral("frmTypeSetting")))
{
    setWindowTitle(QStringLiteral("专业类别设置"));
    zdpTypeSeting1->AddField(QStringLiteral("Name"), QStringLiteral("Name"));

    actAdd = new QAction(QStringLiteral("新增项"), this);
    actInsertSubItem = new QAction(QStringLiteral("新增子项"), this);
    actDelete = new QAction(QStringLiteral("删除"), this);
    actEdit = new QAction(QStringLiteral("编辑"), this);
    connect(actAdd, &QAction::triggered, this, &TfrmTypeSetting::actAddExecute);
    connect(actInsertSubItem, &QAction::triggered, this, &TfrmTypeSetting::actInsertSubItemExecute);
    connect(actDelete, &QAction::triggered, this, &TfrmTypeSetting::actDeleteExecute);

    zphrgrd1 = new TZephraGrid(this);
    zphrgrd1->SetFixedCols(0);
    zphrgrd1->SetGridViewState(gvTreeGrid);
    zphrgrd1->AddColumn(QStringLiteral("Name"), QStringLiteral("名称"), 300)->SetCanEdit(false);
    zphrgrd1->setContextMenuPolicy(Qt::CustomContextMenu);
    pm1 = new QMenu(this);
    pm1->addAction(actAdd);
    pm1->addAction(actInsertSubItem);
    pm1->addAction(actDelete);
    connect(zphrgrd1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& APos) { pm1->popup(zphrgrd1->viewport()->mapToGlobal(APos)); });
    zphrgrd1->OnAfterSelectCell = [this](TZephraGrid*, int, int, int ANewCol, int ANewRow) { zphrgrd1SelectCell(ANewCol, ANewRow); };

    auto makeButton = [this](QAction* AAction) {
        auto* button = new QPushButton(AAction->text(), this);
        connect(button, &QPushButton::clicked, AAction, &QAction::trigger);
        // A plain QPushButton does not follow the action's state, so the changed signal is
        // forwarded; actlst1Update then has to deal with the actions alone.
        connect(AAction, &QAction::changed, button, [button, AAction] { button->setEnabled(AAction->isEnabled()); });
        return button;
    };
    btnAdd = makeButton(actAdd);
    btnInsertSubItem = makeButton(actInsertSubItem);
    btnDelete = makeButton(actDelete);
    btnEdit = makeButton(actEdit);
    btnEdit->hide();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnInsertSubItem);
    buttons->addWidget(btnDelete);
    buttons->addWidget(btnEdit);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(zphrgrd1, 1);
    layout->addLayout(buttons);
    setFixedSize(460, 420);

    // FormCreate
    FTypeView = std::make_unique<TCaTypeTreeView>();
    FHasDeleted = false;
    FSelectRow = -1;
    zphrgrd1->SetRow(0);
    // A replacement may fill in the dialog without running it; AskName reads the name from it
    // after a true result.
    OnShowAddItem = [](TfrmAddItem& ADialog) { return ADialog.exec() == QDialog::Accepted; };
    actlst1Update();
}

TfrmTypeSetting::~TfrmTypeSetting()
{
    // The grid and the provider let go of the view before it is freed.
    zphrgrd1->SetProvider(nullptr);
    FTypeView.reset();
}

bool TfrmTypeSetting::InitData(TObject* APrjObj)
{
    if (!APrjObj)
        return false;
    FPrjObj = APrjObj;
    // View and provider are made known to each other, and the view to its project, before DataBind
    // builds the rows the grid shows.
    FTypeView->SetProvider(zdpTypeSeting1.get());
    zdpTypeSeting1->SetDataView(FTypeView.get());
    FTypeView->SetDataObject(APrjObj);
    zphrgrd1->SetProvider(zdpTypeSeting1.get());
    zdpTypeSeting1->DataBind();
    actlst1Update();
    return true;
}

TCaCompBusiType* TfrmTypeSetting::PrjTypeTree() const
{
    return FTypeView->GetCompBusiType();
}

TCaBaseViewItem* TfrmTypeSetting::GetSelectRowObj() const
{
    if (FSelectRow < 0)
        return nullptr;
    // Grid rows and provider rows may be numbered differently, so the index is translated first; a
    // row object that is no TCaBaseViewItem ends up as null.
    return dynamic_cast<TCaBaseViewItem*>(zdpTypeSeting1->GetRowDataObj(zphrgrd1->RawToProviderRow(FSelectRow)));
}

void TfrmTypeSetting::zphrgrd1SelectCell(int, int ARow)
{
    FSelectRow = ARow;
    actlst1Update();
}

void TfrmTypeSetting::actlst1Update()
{
    TCaBaseViewItem* row = GetSelectRowObj();
    const QString code = row ? row->GetCode() : QString();
    // A row with the code HiberarchyCode() is none of the three levels: nothing can be added
    // beside it and it cannot be deleted, but a speciality can go below it.
    const bool level = row && (code == SpecCode || code == CategoryCode || code == SubClassCode);
    actAdd->setEnabled(level);
    actDelete->setEnabled(level);
    // Subclasses are the lowest level and take no children.
    actInsertSubItem->setEnabled(row && code != SubClassCode);
}

QString TfrmTypeSetting::AskName(const QString& ALevel, const QString& AParent, const QString& AFrmCaption)
{
    // Both lists cover the same level and parent: the library tree supplies what is offered, the
    // project tree what is refused. Without a library tree the suggestions stay empty.
    QStringList suggestions;
    if (FLibraryTypeTree)
        FLibraryTypeTree->GetTypeListByName(AParent, ALevel, suggestions);
    QStringList existing;
    if (TCaCompBusiType* tree = PrjTypeTree())
        tree->GetTypeListByName(AParent, ALevel, existing);
    TfrmAddItem dialog(this);
    dialog.InitData(suggestions, ALevel, AFrmCaption, &existing);
    // Without a handler, or when it returns false, the empty result counts as cancelled, and
    // callers then change nothing.
    if (!OnShowAddItem || !OnShowAddItem(dialog))
        return QString();
    return dialog.GetItemName();
}

void TfrmTypeSetting::actAddExecute()
{
    TCaBaseViewItem* row = GetSelectRowObj();
    TCaCompBusiType* tree = PrjTypeTree();
    if (!row || !tree)
        return;
    // The new entry becomes a sibling of the selected row, so the names of the levels above come
    // from that row's parents.
    const QString code = row->GetCode();
    TCaBaseViewItem* parent = ParentRow(row);
    const QString caption = QStringLiteral("新增项");
    if (code == SpecCode) {
        const QString name = AskName(SpecCode, QString(), caption);
        if (name.isEmpty())
            return;
        tree->AddCompSpec(name);
    } else if (code == CategoryCode) {
        const QString name = AskName(CategoryCode, NameOf(parent), caption);
        if (name.isEmpty())
            return;
        // A parent of another level is replaced by 其它: for a category row whose parent is not a 专业
        // row, the new category goes to the speciality 其它.
        tree->AddCompCategory(NameAtLevel(parent, SpecCode), name);
    } else if (code == SubClassCode) {
        const QString name = AskName(SubClassCode, NameOf(parent), caption);
        if (name.isEmpty())
            return;
        tree->AddCompSubClass(NameAtLevel(ParentRow(parent), SpecCode), NameAtLevel(parent, CategoryCode), name);
    } else
        return;
    AfterChange();
}

void TfrmTypeSetting::actInsertSubItemExecute()
{
    TCaBaseViewItem* row = GetSelectRowObj();
    TCaCompBusiType* tree = PrjTypeTree();
    if (!row || !tree)
        return;
    // The new entry goes one level below the selected row: the HiberarchyCode() row gets a
    // speciality, a speciality a category, a category a subclass.
    const QString code = row->GetCode();
    const QString caption = QStringLiteral("新增子项");
    if (code == HiberarchyCode()) {
        const QString name = AskName(SpecCode, QString(), caption);
        if (name.isEmpty())
            return;
        tree->AddCompSpec(name);
    } else if (code == SpecCode) {
        const QString name = AskName(CategoryCode, row->GetName(), caption);
        if (name.isEmpty())
            return;
        tree->AddCompCategory(NameAtLevel(row, SpecCode), name);
    } else if (code == CategoryCode) {
        const QString name = AskName(SubClassCode, row->GetName(), caption);
        if (name.isEmpty())
            return;
        tree->AddCompSubClass(NameAtLevel(ParentRow(row), SpecCode), row->GetName(), name);
    } else
        return;
    AfterChange();
}

void TfrmTypeSetting::actDeleteExecute()
{
    TCaBaseViewItem* selected = GetSelectRowObj();
    TCaCompBusiType* tree = PrjTypeTree();
    if (!selected || !tree)
        return;
    if (MessageDlgOwned(QStringLiteral("是否要删除选中的类别？"), mtInformation, MsgDlgButtons({mbYes, mbNo}), this) != mrYes)
        return;
    // Rows are sorted by level so that removal can run bottom-up: a subclass is looked up through
    // its category and a category through its speciality, and those must still be there.
    std::vector<TCaBaseViewItem*> specs, categories, subClasses;
    auto sortIn = [&](TCaBaseViewItem* ARow) {
        std::vector<TCaBaseViewItem*>* list = nullptr;
        if (ARow->GetCode() == SpecCode)
            list = &specs;
        else if (ARow->GetCode() == CategoryCode)
            list = &categories;
        else if (ARow->GetCode() == SubClassCode)
            list = &subClasses;
        if (list && std::find(list->begin(), list->end(), ARow) == list->end())
            list->push_back(ARow);
    };
    // The selected row goes in first and can turn up again in the scan below; the find in sortIn
    // keeps it from being listed twice.
    sortIn(selected);
    for (int i = 0; i < FTypeView->Count(); ++i)
        if (auto* row = dynamic_cast<TCaBaseViewItem*>(FTypeView->GetItem(i)); row && row->GetSelected())
            sortIn(row);
    // The rows only carry names, so they stay good while the elements they name go.
    for (TCaBaseViewItem* row : subClasses)
        tree->RemoveCompSubClass(NameOf(ParentRow(row)), row->GetName());
    for (TCaBaseViewItem* row : categories)
        tree->RemoveCompCategory(NameOf(ParentRow(row)), row->GetName());
    for (TCaBaseViewItem* row : specs)
        tree->RemoveCompSpec(row->GetName());
    AfterChange();
    // Nothing sets this back to false, so one deletion is remembered until the dialog is
    // destroyed.
    FHasDeleted = true;
}

void TfrmTypeSetting::AfterChange()
{
    zdpTypeSeting1->DataBind();
    zdpTypeSeting1->RefreshView();
    zphrgrd1->RefreshView();
    // An object without ICaProject is edited all the same but gets no dirty mark.
    if (auto* prj = Supports<ICaProject>(FPrjObj))
        prj->SetDirty(true);
    // FSelectRow keeps its number although another row may stand there now, so the actions are
    // judged afresh.
    actlst1Update();
}
