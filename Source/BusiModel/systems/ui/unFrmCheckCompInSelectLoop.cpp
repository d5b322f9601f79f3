/*
 * Shows the components of one loop in a grid, locates a clicked one in the drawing and deletes the
 * ticked ones from the project. IniData stores project and loop, then RefreshCompList refills
 * FCompList from the loop and rebinds view, provider and grid to it. The list owns its rows, but a
 * row only refers to its component, so rows must go before components are freed. Ticks live in the
 * rows; the select-all box and the delete button are derived from them.
 */
#include "BusiModel/systems/ui/unFrmCheckCompInSelectLoop.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaLoopIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaLoop.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include <QCheckBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

// --- The rows ----------------------------------------------------------------------------------

namespace {

// Add and Insert admit only objects that pass this test, which is what lets the rest of the code
// use static_cast on the list's items.
bool IsRow(const TObject* AObj) { return dynamic_cast<const TCaCheckCompInSelectLoopViewItem*>(AObj) != nullptr; }

int CompareVariants(const QVariant& A, const QVariant& B)
{
    // Values that cannot be ordered against each other give 0, just like equal ones.
    const QPartialOrdering order = QVariant::compare(A, B);
    if (order == QPartialOrdering::Less)
        return -1;
    if (order == QPartialOrdering::Greater)
        return 1;
    return 0;
}

int CompareByProps(TObject* A, TObject* B, const QStringList& ANames, const QList<quint32>& AOptions)
{
    // The first property that differs decides; later names only break ties.
    for (qsizetype i = 0; i < ANames.size(); ++i) {
        TObject* a = A;
        TObject* b = B;
        // Bit 0 of an option means descending, done by swapping the operands: 3 against 5 normally
        // gives -1, but swapped it compares 5 with 3 and gives 1, so 5 comes first. Names without
        // an option sort ascending.
        if (i < AOptions.size() && (AOptions[i] & 1u))
            std::swap(a, b);
        auto* pa = dynamic_cast<IObjOperate*>(a);
        auto* pb = dynamic_cast<IObjOperate*>(b);
        if (!pa || !pb)
            return 0;
        const TFieldInfo info = pa->GetPropInfo(ANames[i]);
        QVariant va;
        QVariant vb;
        // An unreadable property ends the whole comparison as a tie; the remaining names are not
        // tried.
        if (pa->GetProp(ANames[i], va) != 0 || pb->GetProp(ANames[i], vb) != 0)
            return 0;
        int result = 0;
        // The kind is taken from one operand only. Kinds not listed leave the result at 0, so the
        // next name decides.
        switch (info.DataType) {
        case pkInteger: case pkChar: case pkEnumeration: case pkFloat: case pkWChar: case pkInt64:
            result = CompareVariants(va, vb);
            break;
        case pkString: case pkLString: case pkWString: case pkUString:
            result = va.toString().compare(vb.toString());
            // QString::compare promises only the sign, so the result is folded to -1, 0 or 1.
            result = result < 0 ? -1 : result > 0 ? 1 : 0;
            break;
        default:
            break;
        }
        if (result != 0)
            return result;
    }
    return 0;
}

// The component and its sub-components leave the loops they are members of.
void LeaveLoops(TCaComponent* AComp)
{
    // Sub-components are handled by recursion because each may belong to a loop of its own, which
    // would otherwise keep a reference to it.
    if (auto* loop = Supports<ICaLoop>(AComp->GetLoopObj()))
        loop->RemoveComp(AComp);
    for (int i = 0; i < AComp->Count(); ++i)
        if (auto* sub = dynamic_cast<TCaComponent*>(AComp->GetItem(i)))
            LeaveLoops(sub);
}

} // namespace

// The vector would drop only the pointers, so owned rows have to be released here.
TCaLoopCompList::~TCaLoopCompList() { Clear(); }

void TCaLoopCompList::Release(TObject* AObj)
{
    if (FOwnsRows)
        std::unique_ptr<TObject>{AObj};
}

int TCaLoopCompList::Add(TObject* AObj)
{
    // On -1 nothing has been stored and the caller still owns the object; FillCompList relies on
    // this.
    if (!IsRow(AObj))
        return -1;
    FItems.push_back(AObj);
    return Count() - 1;
}

void TCaLoopCompList::Insert(int index, TObject* AObj)
{
    if (!IsRow(AObj))
        return;
    // An index out of range appends instead of failing.
    if (index < 0 || index > Count())
        FItems.push_back(AObj);
    else
        FItems.insert(FItems.begin() + index, AObj);
}

void TCaLoopCompList::Delete(int index)
{
    if (index < 0 || index >= Count() || !IsRow(FItems[size_t(index)]))
        return;
    TObject* row = FItems[size_t(index)];
    // Taken out of the list before it is released, so the list does not hold a dangling pointer
    // while the row's destructor runs.
    FItems.erase(FItems.begin() + index);
    Release(row);
}

int TCaLoopCompList::Remove(TObject* AObj)
{
    if (!AObj)
        return -1;
    const int index = IndexOf(AObj);
    // An object that is not in the list is not freed. The result is the index it had, or -1.
    if (index >= 0) {
        FItems.erase(FItems.begin() + index);
        Release(AObj);
    }
    return index;
}

TObject* TCaLoopCompList::Extract(TObject* AObj)
{
    const int index = AObj ? IndexOf(AObj) : -1;
    if (index < 0)
        return nullptr;
    // No Release here: the row passes to the caller, even from an owning list.
    FItems.erase(FItems.begin() + index);
    return AObj;
}

void TCaLoopCompList::Move(int CurIndex, int NewIndex)
{
    if (CurIndex < 0 || CurIndex >= Count() || NewIndex < 0 || NewIndex >= Count() || CurIndex == NewIndex)
        return;
    TObject* row = FItems[size_t(CurIndex)];
    FItems.erase(FItems.begin() + CurIndex);
    // NewIndex is the final position, counted after the removal: in a, b, c, d, Move(0, 2) first
    // leaves b, c, d and then gives b, c, a, d.
    FItems.insert(FItems.begin() + NewIndex, row);
}

void TCaLoopCompList::Clear()
{
    std::vector<TObject*> rows;
    // The list is already empty when the first row is destroyed, so nothing can reach a half-freed
    // list through it.
    rows.swap(FItems);
    for (TObject* row : rows)
        Release(row);
}

int TCaLoopCompList::IndexOf(const TObject* AObj) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), AObj);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

TObject* TCaLoopCompList::GetItem(int index) const
{
    return index >= 0 && index < Count() ? FItems[size_t(index)] : nullptr;
}

void TCaLoopCompList::Sort(const QStringList& lstPropName, const QList<quint32>& lstOptions)
{
    // A stable sort keeps the existing order of rows that compare equal, including those whose
    // properties could not be read.
    std::stable_sort(FItems.begin(), FItems.end(), [&](TObject* a, TObject* b) {
        return CompareByProps(a, b, lstPropName, lstOptions) < 0;
    });
}

void TCaLoopCompList::SortByBluePrint()
{
    // Rows of the same drawing keep the order in which the loop lists them.
    std::stable_sort(FItems.begin(), FItems.end(), [](TObject* a, TObject* b) {
        return CompareText(static_cast<TCaCheckCompInSelectLoopViewItem*>(a)->GetBluePrintName(),
                           static_cast<TCaCheckCompInSelectLoopViewItem*>(b)->GetBluePrintName()) < 0;
    });
}

// --- The dialog --------------------------------------------------------------------------------

TfrmCheckCompInSelectLoop::TfrmCheckCompInSelectLoop(QWidget* AParent)
    : QDialog(AParent), zdpComponent(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpComponent"),
                                                                           QStringLiteral("frmCheckCompInSelectLoop"))),
      FCaCheckCompInSelectLoopView(std::make_unique<TCaCheckCompInSelectLoopView>()),
      FCompList(std::make_unique<TCaLoopCompList>(true)), zqgComponent(new TZephraGrid(this)),
      chkSeletAll(new QCheckBox(QStringLiteral("全选\\全不选"), this)), btnRefresh(new QPushButton(QStringLiteral("刷新"), this)),
      btnDeleteComp(new QPushButton(QStringLiteral("删除选中构件"), this)),
      lblHint(new QLabel(QStringLiteral("提示：子构件无法单独删除"), this)), btnExit(new QPushButton(QStringLiteral("退出"), this)),
      chkRTRefresh(new QCheckBox(QStringLiteral("实时刷新列表"), this))
{
    setWindowTitle(QStringLiteral("查看回路构件"));
    resize(410, 470);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("当前回路构件列表"), this));
    top->addStretch();
    top->addWidget(chkSeletAll);
    layout->addLayout(top);
    layout->addWidget(zqgComponent, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnRefresh);
    bottom->addWidget(btnDeleteComp);
    bottom->addWidget(lblHint);
    bottom->addStretch();
    bottom->addWidget(chkRTRefresh);
    bottom->addWidget(btnExit);
    layout->addLayout(bottom);
    btnRefresh->hide();
    chkRTRefresh->hide();

    zdpComponent->AddField(QStringLiteral("Index"), QStringLiteral("Index"), zdpInteger);
    zdpComponent->AddField(QStringLiteral("Selected"), QStringLiteral("Selected"), zdpBoolean);
    zdpComponent->AddField(QStringLiteral("BluePrintName"));
    zdpComponent->AddField(QStringLiteral("CompName"));
    // The number is not stored in the row but worked out from its position, so it stays
    // consecutive after sorting: provider row 0 shows 1. Other fields are left untouched.
    zdpComponent->OnGetProviderText = [](TObject*, int ARow, const QString& AField, QString& AValue, int& AResult) {
        if (AField == QStringLiteral("Index") && ARow >= 0) {
            AValue = QString::number(ARow + 1);
            AResult = 0;
        }
    };
    zqgComponent->SetFixedCols(0);
    zqgComponent->AddColumn(QStringLiteral("Index"), QStringLiteral("序号"), 50)->SetCanEdit(false);
    zqgComponent->AddColumn(QStringLiteral("Selected"), QStringLiteral("选择"), 40, tgbsCheckBox);
    zqgComponent->AddColumn(QStringLiteral("BluePrintName"), QStringLiteral("图纸"), 120)->SetCanEdit(false);
    zqgComponent->AddColumn(QStringLiteral("CompName"), QStringLiteral("构件名称"), 160)->SetCanEdit(false);
    zqgComponent->SetDefaultRowHeight(18);
    FCaCheckCompInSelectLoopView->SetDataObject(FCompList.get());
    LinkGridToView(zqgComponent, zdpComponent.get(), FCaCheckCompInSelectLoopView.get());

    zqgComponent->OnMouseDown = [this](TZephraBaseGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { GridMouseDown(); };
    // The button and box are updated on release, from the ticks the rows hold by then.
    zqgComponent->OnMouseUp = [this](TZephraBaseGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        FIsClickGrid = true;
        UpdateSelectAllBox();
        UpdateActions();
    };
    // The clicked signal comes from the user only. UpdateSelectAllBox calls setChecked, which
    // would set off a select-all if toggled were used here.
    connect(chkSeletAll, &QCheckBox::clicked, this, [this] { SelectAllClicked(); });
    connect(btnDeleteComp, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    connect(btnRefresh, &QPushButton::clicked, this, [this] { RefreshCompList(); });
    connect(chkRTRefresh, &QCheckBox::toggled, this, [this](bool AOn) { btnRefresh->setEnabled(!AOn); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    UpdateActions();
}

TfrmCheckCompInSelectLoop::~TfrmCheckCompInSelectLoop()
{
    FImageForm = nullptr;
    // The provider and the view are members and are destroyed right after this body, while the
    // grid, a child widget, lives until the base class destructor. The link must therefore be cut
    // here.
    UnlinkGridFromView(zqgComponent, zdpComponent.get(), FCaCheckCompInSelectLoopView.get());
}

void TfrmCheckCompInSelectLoop::IniData(TCaProject* AProject, TCaLoop* ALoop)
{
    // A null argument leaves the previous project, loop and rows in place.
    if (!AProject || !ALoop)
        return;
    FProject = AProject;
    FLoop = ALoop;
    const QString spec = ALoop->GetSpec();
    const QString code = ALoop->FullLoopCode();
    // The specification is put before the code only when there is one: spec S and code C give
    // (S/C), an empty spec gives (C).
    setWindowTitle(QStringLiteral("查看回路构件") + QLatin1Char('(') + (spec.isEmpty() ? code : spec + QLatin1Char('/') + code) + QLatin1Char(')'));
    chkSeletAll->setChecked(false);
    RefreshCompList();
    // Data rows start at 1; LocateRowComp ignores anything lower.
    zqgComponent->SetRow(1);
}

void TfrmCheckCompInSelectLoop::UpdateFrm()
{
    if (isVisible()) {
        FNeedRefresh = false;
        if (FProject && FProject->GetDirty() && chkRTRefresh->isChecked())
            RefreshCompList();
    } else {
        // A hidden dialog does no work and only notes that an update was missed.
        FNeedRefresh = true;
    }
}

void TfrmCheckCompInSelectLoop::RefreshCompList()
{
    // Filling frees the old rows, so the view and provider must be bound again before the grid
    // repaints.
    FillCompList(FLoop);
    FCaCheckCompInSelectLoopView->SetDataObject(FCompList.get());
    zdpComponent->DataBind();
    zqgComponent->RefreshView();
    UpdateActions();
}

void TfrmCheckCompInSelectLoop::FillCompList(TCaLoop* ALoop)
{
    // Without a loop the list keeps its rows.
    if (!ALoop)
        return;
    FCompList->Clear();
    for (int i = 0; i < ALoop->CompCount(); ++i)
        if (auto* comp = dynamic_cast<TCaComponent*>(ALoop->GetComp(i))) {
            auto row = std::make_unique<TCaCheckCompInSelectLoopViewItem>();
            row->SetOwnerComp(comp);
            row->SetSelected(false);
            // Drawing and component names are copied, so a later rename shows only after a refill.
            row->SetBluePrintName(comp->GetBluePrintNameStr());
            row->SetCompName(comp->GetName());
            if (FCompList->Add(row.get()) >= 0)
                (void)row.release();
        }
    FCompList->SortByBluePrint();
}

bool TfrmCheckCompInSelectLoop::HasSelected() const
{
    for (int i = 0; i < FCompList->Count(); ++i)
        if (static_cast<TCaCheckCompInSelectLoopViewItem*>(FCompList->GetItem(i))->GetSelected())
            return true;
    return false;
}

bool TfrmCheckCompInSelectLoop::IsAllSelected() const
{
    for (int i = 0; i < FCompList->Count(); ++i)
        if (!static_cast<TCaCheckCompInSelectLoopViewItem*>(FCompList->GetItem(i))->GetSelected())
            return false;
    // An empty list does not count as fully selected, which keeps the select-all box unticked.
    return FCompList->Count() > 0;
}

void TfrmCheckCompInSelectLoop::UpdateSelectAllBox() { chkSeletAll->setChecked(IsAllSelected()); }

void TfrmCheckCompInSelectLoop::UpdateActions() { btnDeleteComp->setEnabled(HasSelected()); }

void TfrmCheckCompInSelectLoop::SelectAllClicked()
{
    if (!chkSeletAll->isChecked() && FIsClickGrid) {
        FIsClickGrid = false;
        return;
    }
    // Each row takes the box's new state; the grid shows it only after RefreshView.
    for (int i = 0; i < FCompList->Count(); ++i)
        static_cast<TCaCheckCompInSelectLoopViewItem*>(FCompList->GetItem(i))->SetSelected(chkSeletAll->isChecked());
    FIsClickGrid = false;
    zqgComponent->RefreshView();
    UpdateActions();
}

void TfrmCheckCompInSelectLoop::GridMouseDown()
{
    // Read first, so the steps below work on the clicked row even if the grid's current row
    // changes in between.
    const int row = zqgComponent->Row();
    if (TCaImageMediator::GetInstance().GetInDrawing() && FImageForm)
        FImageForm->StopDrawing(false);
    // A locate still running ignores the click.
    if (FLocating)
        return;
    // Held across the whole locate, so a click that arrives before it returns is dropped.
    FLocating = true;
    zqgComponent->SetRow(row);
    LocateRowComp(row);
    FLocating = false;
    setFocus();
}

void TfrmCheckCompInSelectLoop::LocateRowComp(int ARow)
{
    if (ARow < 1)
        return;
    // Grid rows and provider rows are numbered differently, hence the conversion. A position
    // without a row object is ignored.
    auto* row = dynamic_cast<TCaCheckCompInSelectLoopViewItem*>(zdpComponent->GetRowDataObj(zqgComponent->RawToProviderRow(ARow)));
    if (!row)
        return;
    // The message also appears when no image form is set, as the test stops there.
    if (!FImageForm || !FImageForm->LocateShapeBy(dynamic_cast<TCaComponent*>(row->GetOwnerComp()), true, false))
        MessageDlgOwned(QStringLiteral("该构件找不到对应的图形！"), mtInformation, MsgDlgButtons({mbOK}), this);
    // Observers are told whether or not the shape was found.
    if (FProject)
        FProject->NotifyObservers(this);
}

void TfrmCheckCompInSelectLoop::DeleteSelected()
{
    if (!HasSelected()) {
        MessageDlgOwned(QStringLiteral("请选择要删除的构件！"), mtInformation, MsgDlgButtons({mbOK}), this);
        return;
    }
    if (MessageDlgOwned(QStringLiteral("确认删除选中的构件?(注：子构件无法单独删除)"), mtConfirmation,
                        MsgDlgButtons({mbYes, mbNo}), this) != mrYes)
        return;
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    // An active locate command is ended before any component is removed.
    if (mediator.GetCommand() && mediator.GetCommand()->ClassName() == QStringLiteral("TCaLocateShapeCommand"))
        mediator.SetCommand(nullptr);
    if (!FProject)
        return;
    auto* pages = dynamic_cast<TCaBluePrintList*>(FProject->GetBluePrintList());
    TCaComponentList* comps = FProject->GetCaComponentList();
    // Components are gathered first and removed later, because the loop reads the rows, which have
    // to be cleared before anything is freed.
    std::vector<TObject*> doomed;
    for (int i = 0; i < FCompList->Count(); ++i) {
        auto* row = static_cast<TCaCheckCompInSelectLoopViewItem*>(FCompList->GetItem(i));
        if (!row->GetSelected())
            continue;
        // Rows whose drawing is not found in the project are passed over.
        if (!pages || !pages->GetBluePrintByName(row->GetBluePrintName()))
            continue;
        auto* comp = dynamic_cast<TCaComponent*>(row->GetOwnerComp());
        // A component owned by another component is a sub-component and is skipped, as the
        // confirmation text tells the user.
        if (!comp || dynamic_cast<TCaComponent*>(comp->GetOwner()))
            continue;
        // Only members of the project's list are taken, since that is the list Remove is called
        // on.
        if (comps->IndexOf(comp) >= 0)
            doomed.push_back(comp);
    }
    // The rows name the members: they go before the members are freed, and so do the loops'
    // references to them.
    FCompList->Clear();
    for (TObject* comp : doomed) {
        LeaveLoops(static_cast<TCaComponent*>(comp));
        comps->Remove(comp);
    }
    if (!doomed.empty()) {
        // Earlier undo steps could refer to components that are now gone, so the history is
        // emptied. The deletion cannot be undone through it either.
        TCaUndoCommandList::GetInstance().Clear();
        FProject->SetDirty(true);
    }
    // Needed even if nothing was deleted, because the rows were cleared above. Observers are
    // notified after it, when the list matches the loop again.
    RefreshCompList();
    if (!doomed.empty())
        FProject->NotifyObservers(this);
}
