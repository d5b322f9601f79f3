// The component table's commands: editing and classification of a row's component, find, the
// moves among kindred components, delete and copy by key, and the after-paste step.
#include "Forms/library_forms/unFrmEstimating.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/estimating/unCaEstimatingTreeView.h"
#include "CommForm/unCaBaseLocator.h"
#include "CommForm/unFrmSearch.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/unCaClipBoard.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Forms/component_forms/unFrmTypeEdit.h"
#include "Forms/component_forms/unFrmZudProperties.h"
#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <functional>

namespace {
using TViewItem = unCaEstimatingTreeView::TCaBaseViewItem;
namespace est = unCaEstimatingTreeView;

void Inform(const QString& AText) { (void)MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

// Goes by the row's code alone, so it is true even when ComponentOf would give null because the
// data object is not a component. A null item gives false.
bool IsComponentRow(const TCaBaseItem* AItem)
{
    auto* item = dynamic_cast<const TViewItem*>(AItem);
    return item && item->GetCode() == est::ComponentCode;
}

// Null for a null item, for a level row and for a row whose data object is not a component, so the
// commands use the result as their test as well.
TCaComponent* ComponentOf(const TCaBaseItem* AItem)
{
    auto* item = dynamic_cast<const TViewItem*>(AItem);
    return item && item->GetCode() == est::ComponentCode ? dynamic_cast<TCaComponent*>(item->GetDataObject()) : nullptr;
}

// The node's path from the root's child down to it; empty when it is not in the tree.
bool FindPath(TViewItem* ANode, const TCaBaseItem* ATarget, QList<TCaBaseItem*>& APath)
{
    // Depth first: each child is appended before it is tested, so when the target is met the list
    // already ends with it and holds exactly the branch leading there.
    for (int i = 0; i < ANode->Count(); ++i) {
        TViewItem* child = ANode->GetNode(i);
        APath.append(child);
        if (child == ATarget || FindPath(child, ATarget, APath))
            return true;
        // Takes back a branch that did not hold the target. Without this the path would keep
        // siblings that were tried and given up.
        APath.removeLast();
    }
    return false;
}

// Every component filed below a node, each once, its sub-components going with it.
void CollectBelow(TViewItem* ANode, QList<TCaComponent*>& AList)
{
    // Level nodes are walked through, while the walk stops at a component row. Example: a level
    // node holding component A with sub-component S yields A alone, and S follows through its
    // owner.
    for (int i = 0; i < ANode->Count(); ++i) {
        TViewItem* child = ANode->GetNode(i);
        if (child->GetCode() == est::ComponentCode) {
            if (auto* comp = dynamic_cast<TCaComponent*>(child->GetDataObject()); comp && !AList.contains(comp))
                AList.append(comp);
        } else {
            CollectBelow(child, AList);
        }
    }
}

// Decides which components may change places in MoveSelected: all four values must agree. Neither
// argument may be null.
bool SameKind(TCaComponent* A, TCaComponent* B)
{
    return A->GetCompSubClass() == B->GetCompSubClass() && A->GetCompCategory() == B->GetCompCategory() &&
           A->GetCompSpec() == B->GetCompSpec() && A->GetFloor() == B->GetFloor();
}

// Children of a collapsed node take up no grid rows, so they add nothing to the distance the
// cursor has to move. A null node counts as 0.
int VisibleSubCount(TViewItem* ANode) { return ANode && ANode->GetExpanded() ? ANode->Count() : 0; }
} // namespace

// === creation ======================================================================================

void TfrmEstimating::BuildCommands()
{
    // The form is the parent of each action, so it deletes them; the tool bar and the menu merely
    // refer to them.
    const auto newAction = [this](const char* AName, const char* AText) {
        auto* action = new QAction(QString::fromUtf8(AText), this);
        action->setObjectName(QString::fromLatin1(AName));
        return action;
    };
    actUp = newAction("actUp", "上移");
    actDown = newAction("actDown", "下移");
    actEdit = newAction("actEdit", "编辑");
    actEdit->setToolTip(QStringLiteral("构件属性"));
    actTypeEdit = newAction("actTypeEdit", "层次结构属性");
    actFind = newAction("actFind", "查找");
    actFind->setToolTip(QStringLiteral("查找名称"));
    actAddComp = newAction("actAddComp", "新增构件");
    actAddSubComp = newAction("actAddSubComp", "新增子构件");
    actDelete = newAction("actDelete", "删除");
    actCopy = newAction("actCopy", "复制构件");
    actPaste = newAction("actPaste", "粘贴构件");
    // This action is not created here, and neither are actExpand, actCollapse and actExport. They
    // must exist before this method runs, as must the tool bar, the menu and the grid.
    actLocate->setObjectName(QStringLiteral("actLocate"));

    // The tool bar in its order: 展开, 折叠, 上移, 下移, 构件属性, 查找名称, 反查图元, 导出到excel.
    ToolBar1->clear();
    for (QAction* action : {actExpand, actCollapse, actUp, actDown, actEdit, actFind, actLocate, actExport})
        ToolBar1->addAction(action);
    pmEstimating->clear();
    for (QAction* action : {actEdit, actTypeEdit, actFind, actLocate})
        pmEstimating->addAction(action);
    // Held by the menu but not shown: delete, copy and paste go by keys.
    for (QAction* action : {actAddComp, actAddSubComp, actDelete, actCopy, actPaste}) {
        pmEstimating->addAction(action);
        // Hiding comes after adding and affects the menu entry; HandleKey calls the execute
        // methods directly and does not depend on the action being visible.
        action->setVisible(false);
    }
    connect(pmEstimating, &QMenu::aboutToShow, this, [this] { pmEstimatingPopup(); });
    connect(actUp, &QAction::triggered, this, [this] { actUpExecute(); });
    connect(actDown, &QAction::triggered, this, [this] { actDownExecute(); });
    connect(actEdit, &QAction::triggered, this, [this] { actEditExecute(); });
    connect(actTypeEdit, &QAction::triggered, this, [this] { actTypeEditExecute(); });
    connect(actFind, &QAction::triggered, this, [this] { actFindExecute(); });
    connect(actDelete, &QAction::triggered, this, [this] { actDeleteExecute(); });
    connect(actCopy, &QAction::triggered, this, [this] { actCopyExecute(); });

    zdgEstimating->OnDblClick = [this](TZephraBaseGrid*) {
        // The column lookup can give null, hence the test. A double click in a column other than
        // Name does not open the editor.
        TZephraColumn* column = zdgEstimating->GetColumn(zdgEstimating->Col());
        if (column && column->FieldName() == QLatin1String("Name"))
            actEditExecute();
    };
    // The grid and its viewport are separate widgets, and a key press is delivered to one of them,
    // so both are filtered.
    zdgEstimating->installEventFilter(this);
    zdgEstimating->viewport()->installEventFilter(this);

    frmSearch = std::make_unique<TfrmSearch>(this);
    // The locator receives the raw pointer of the view, so the view has to be created before this
    // line.
    FLocator = std::make_unique<TCaBaseLocator>(zdgEstimating, FBaseItemCompDataView.get());
    FClipBoard = std::make_unique<TCaClipBoard>(true);
    FClipBoard->OnAfterPasteItemAssign = [this](TCaClipBoard*, TObject*, TObject*, TObject* APasteItem) {
        AfterPasteItemAssign(APasteItem);
    };
}

// === keys and states ==================================================================================

bool TfrmEstimating::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(AEvent);
        if (HandleKey(key->key(), key->modifiers()))
            return true;
    }
    // Whatever HandleKey did not take goes on to the base class. A true result above ends the
    // event there, so the grid never sees that key.
    return TfrmThreadedShow::eventFilter(AWatched, AEvent);
}

bool TfrmEstimating::HandleKey(int AKey, Qt::KeyboardModifiers AModifiers)
{
    // Ctrl means the Ctrl key alone, without Shift or Alt.
    const bool ctrl = (AModifiers & ~Qt::KeypadModifier) == Qt::ControlModifier;
    if (ctrl && AKey == Qt::Key_C) {
        actCopyExecute();
        return true;
    }
    if (ctrl && AKey == Qt::Key_V)
        return true;
    if (ctrl && AKey == Qt::Key_F) {
        if (actFind->isEnabled())
            actFindExecute();
        // The key counts as handled even while the find action is disabled, so the grid does not
        // react to it either.
        return true;
    }
    // Delete with Ctrl, Shift or Alt held is not taken here and passes on to the grid.
    if (AKey == Qt::Key_Delete && !(AModifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier))) {
        actDeleteExecute();
        return true;
    }
    if (AKey == Qt::Key_F3) {
        actFindNextExecute();
        return true;
    }
    return false;
}

void TfrmEstimating::pmEstimatingPopup()
{
    // A level row or an empty selection gives null here, which hides the three component entries
    // before the menu appears.
    const bool onComponent = ComponentOf(GetSelectedObj()) != nullptr;
    actEdit->setVisible(onComponent);
    actTypeEdit->setVisible(onComponent);
    actLocate->setVisible(onComponent);
    // The tool button shows the same action, so it follows; the other tool buttons stay.
    if (QWidget* button = ToolBar1->widgetForAction(actEdit))
        button->setVisible(onComponent);
    // Hiding the action would take its tool button along, so the button is shown again, and this
    // must come after the action's own change.
    if (QWidget* button = ToolBar1->widgetForAction(actLocate))
        button->setVisible(true);
}

// === rows and marks =====================================================================================

QList<TCaBaseItem*> TfrmEstimating::MarkedItems() const
{
    // The result may contain level rows too, because any row object can carry a mark. Callers that
    // need components must check each entry.
    QList<TCaBaseItem*> marked;
    for (int i = 0; i < FBaseItemCompDataView->Count(); ++i)
        if (auto* item = dynamic_cast<TCaBaseItem*>(FBaseItemCompDataView->GetItem(i)); item && item->GetSelected())
            marked.append(item);
    return marked;
}

void TfrmEstimating::ClearMarks()
{
    for (int i = 0; i < FBaseItemCompDataView->Count(); ++i)
        if (auto* item = dynamic_cast<TCaBaseItem*>(FBaseItemCompDataView->GetItem(i)))
            item->SetSelected(false);
    // The marks sit in the row objects, so changing them does not by itself repaint the grid.
    zdgEstimating->viewport()->update();
}

QList<TCaBaseItem*> TfrmEstimating::PathTo(const TCaBaseItem* AItem) const
{
    // The root itself is not part of the path. The result is empty for a null item, when no tree
    // is built, and for an item that is not in the tree.
    QList<TCaBaseItem*> path;
    if (TViewItem* root = FBaseItemCompDataView->GetTreeData(); root && AItem)
        if (!FindPath(root, AItem, path))
            path.clear();
    return path;
}

int TfrmEstimating::ComponentDepth(const TCaBaseItem* AItem) const
{
    // Level nodes on the path count nothing. Example: level, level, component, sub-component gives
    // 2, the component itself gives 1, and a level row with no component above it gives 0.
    int depth = 0;
    for (TCaBaseItem* item : PathTo(AItem))
        depth += IsComponentRow(item) ? 1 : 0;
    return depth;
}

// === edit, classification, find ==========================================================================

void TfrmEstimating::actEditExecute()
{
    if (!FProject)
        return;
    TCaBaseItem* current = GetSelectedObj();
    // A mark on the current row alone is accepted; a mark on another row refuses the edit, since
    // the dialog handles one component.
    for (TCaBaseItem* marked : MarkedItems())
        if (marked != current) {
            Inform(QStringLiteral("请选择需要编辑的构件！"));
            return;
        }
    TCaComponent* comp = ComponentOf(current);
    if (!comp)
        return;
    {
        // The inner block destroys the dialog before the tree is rebuilt.
        TfrmZudProperties dialog(this);
        if (dialog.InitData(comp))
            (void)dialog.exec();
    }
    // The rebuild runs after a cancelled dialog too. It makes the tree anew, so the row pointer
    // taken above must not be used beyond this line.
    RefreshView(true);
}

void TfrmEstimating::actTypeEditExecute()
{
    if (!FProject)
        return;
    TCaBaseItem* current = GetSelectedObj();
    if (TCaComponent* comp = ComponentOf(current)) {
        TfrmTypeEdit dialog(this);
        if (dialog.InitData(comp, FProject))
            (void)dialog.exec();
    }
    // The pointer is merely tested for null here. The rebuild also happens for a level row, for
    // which no dialog was opened.
    if (current)
        RefreshView(true);
}

void TfrmEstimating::actFindExecute()
{
    if (!FProject)
        return;
    frmSearch->SetLocator(FLocator.get());
    // The dialog's own last search text is handed back to it, so reopening the search keeps what
    // was typed before.
    frmSearch->InitData(QStringLiteral("构件表查询页面"), QStringLiteral("查找内容"), frmSearch->SearchText());
    frmSearch->SetFindDirection(FLocator->FindDirection());
    frmSearch->SetFindOrigin(FLocator->FindOrigin());
    frmSearch->SetFindArea(FLocator->FindArea());
    // The dialog is opened again after each result other than a rejection, so several searches can
    // follow one another until the user closes it.
    while (frmSearch->exec() != QDialog::Rejected) {
    }
}

void TfrmEstimating::actFindNextExecute()
{
    // Before the first search the dialog has no locator: nothing to repeat.
    if (frmSearch->Locator())
        frmSearch->LocateItem();
}

// === moves ================================================================================================

void TfrmEstimating::actUpExecute() { MoveSelected(true); }
void TfrmEstimating::actDownExecute() { MoveSelected(false); }

void TfrmEstimating::MoveSelected(bool AUp)
{
    TCaBaseItem* current = GetSelectedObj();
    TCaComponent* comp = ComponentOf(current);
    if (!FProject || !comp)
        return;
    const QList<TCaBaseItem*> path = PathTo(current);
    auto* node = dynamic_cast<TViewItem*>(current);
    // The parent is the last but one entry of the path. A node directly below the root has a path
    // of one entry, and its parent is then the tree's root, which the path leaves out.
    auto* parentNode = path.size() >= 2 ? dynamic_cast<TViewItem*>(path.at(path.size() - 2)) : FBaseItemCompDataView->GetTreeData();
    if (!node || !parentNode)
        return;
    auto* owner = dynamic_cast<IList*>(comp->GetOwner());
    if (!owner)
        return;
    // A component owned by another component is a sub-component. This decides whether the
    // neighbour in the owner's list is taken or a kindred component is searched for.
    const bool isSub = dynamic_cast<TCaComponent*>(comp->GetOwner()) != nullptr;
    const int at = owner->IndexOf(comp);
    int target = -1;
    if (isSub) {
        target = AUp ? at - 1 : at + 1;
        if (target < 0 || target >= owner->Count())
            return;
    } else {
        // The owner's list mixes kinds, so others are stepped over. Example: kinds K, L, K at 0,
        // 1, 2; moving the last one up skips index 1 and gives target 0. With no kindred component
        // in that direction nothing moves.
        for (int i = at + (AUp ? -1 : 1); i >= 0 && i < owner->Count(); i += AUp ? -1 : 1)
            if (auto* other = dynamic_cast<TCaComponent*>(owner->GetItem(i)); other && SameKind(other, comp)) {
                target = i;
                break;
            }
        if (target < 0)
            return;
    }
    // Fetched before the move, because afterwards the index may hold a different component.
    auto* passed = dynamic_cast<TCaComponent*>(owner->GetItem(target));
    owner->Move(at, target);
    // The rows follow: the passed component's row sits beside this one under the same node.
    TViewItem* passedNode = nullptr;
    for (int i = 0; i < parentNode->Count(); ++i)
        if (parentNode->GetNode(i)->GetDataObject() == passed)
            passedNode = parentNode->GetNode(i);
    // The row jumps over the passed component and its visible sub-rows. Example: the passed one is
    // expanded with 3 children, so rows is 4, and moving up from grid row 10 lands on row 6.
    int rows = 1;
    if (passedNode) {
        parentNode->Move(parentNode->IndexOf(node), parentNode->IndexOf(passedNode));
        rows += VisibleSubCount(passedNode);
    }
    const int row = zdgEstimating->Row() + (AUp ? -rows : rows);
    // The order matters: the provider takes over the new tree order, the grid reloads from it, and
    // then the cursor is set on a row that matches.
    zdpEstimating->DataBind();
    zdgEstimating->RefreshData();
    // Title rows are not data rows, so a target among them or past the last row leaves the cursor
    // alone.
    if (row >= zdgEstimating->TitleRows() && row < zdgEstimating->RowCount())
        zdgEstimating->MoveColRow(zdgEstimating->Col(), row, true, true);
    zdgEstimating->viewport()->update();
}

// === delete and copy ======================================================================================

void TfrmEstimating::actDeleteExecute()
{
    TCaBaseItem* current = GetSelectedObj();
    if (!FProject || !current)
        return;
    if (MessageDlg(QStringLiteral("是否要删除构件？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
        return;
    const QString mixed = QStringLiteral("多选时请选择构件类型的对象！");
    QList<TCaComponent*> collected;
    // The path includes the item itself, so an item is skipped when it or a component above it has
    // been collected. A sub-component met before its owner still gets in; the roots step below
    // sorts that out.
    const auto collect = [&](TCaBaseItem* AItem) {
        for (TCaBaseItem* above : PathTo(AItem))
            if (TCaComponent* comp = ComponentOf(above); comp && collected.contains(comp))
                return;
        if (TCaComponent* comp = ComponentOf(AItem); comp && !collected.contains(comp))
            collected.append(comp);
    };
    const QList<TCaBaseItem*> marked = MarkedItems();
    // All marks are checked before anything is collected, so a mixed selection is refused as a
    // whole.
    for (TCaBaseItem* item : marked)
        if (!IsComponentRow(item)) {
            Inform(mixed);
            return;
        }
    for (TCaBaseItem* item : marked)
        collect(item);
    // A level row stands for all components filed below it, but this is accepted only without
    // marks. With marks present the command is refused.
    if (!IsComponentRow(current)) {
        if (!marked.isEmpty()) {
            Inform(mixed);
            return;
        }
        if (auto* node = dynamic_cast<TViewItem*>(current))
            CollectBelow(node, collected);
    } else {
        // The current row is deleted as well, even when it carries no mark itself.
        collect(current);
    }
    if (collected.isEmpty())
        return;
    // Must come before the first removal, so that the observers let go of their rows. From here on
    // the code works with the component pointers and no longer touches the tree items.
    FProject->NotifyStopUpdateFrm();
    FSelectComp = nullptr;
    FSelectedRow = -1;
    // A sub-component whose component goes too goes with it.
    QList<TCaComponent*> roots;
    // Walks up the owners until one is found in the collected list or the chain ends. Example:
    // with C and its sub-component S collected, S finds C above it and only C becomes a root. The
    // roots are complete before anything is removed, as the walk reads owners that a removal could
    // free.
    for (TCaComponent* comp : collected) {
        bool underAnother = false;
        for (TObject* up = comp->GetOwner(); up && !underAnother; up = dynamic_cast<TCaBaseItem*>(up) ? dynamic_cast<TCaBaseItem*>(up)->GetOwner() : nullptr)
            underAnother = collected.contains(dynamic_cast<TCaComponent*>(up));
        if (!underAnother)
            roots.append(comp);
    }
    for (TCaComponent* comp : roots)
        if (auto* owner = dynamic_cast<IList*>(comp->GetOwner()))
            owner->Remove(comp);
    // No undo step may bring back or touch a component that is gone.
    TCaUndoCommandList::GetInstance().Clear();
    // This table is rebuilt first, and the other observers are told afterwards.
    RefreshView(true);
    FProject->NotifyObservers(this);
}

void TfrmEstimating::actCopyExecute()
{
    TCaBaseItem* current = GetSelectedObj();
    TCaComponent* comp = ComponentOf(current);
    if (!comp) {
        Inform(QStringLiteral("请选择构件后进行操作！"));
        return;
    }
    const QList<TCaBaseItem*> marked = MarkedItems();
    // Depth counts component rows, so components filed under different level nodes may be copied
    // together, but a component and its sub-component may not.
    const int depth = ComponentDepth(current);
    for (TCaBaseItem* item : marked)
        if (!IsComponentRow(item)) {
            Inform(QStringLiteral("多选时请选择构件后进行操作！"));
            return;
        }
    for (TCaBaseItem* item : marked)
        if (ComponentDepth(item) != depth) {
            Inform(QStringLiteral("多选时请选择同一层次的构件进行操作！"));
            return;
        }
    QList<TCaComponent*> taken;
    const auto take = [&](TCaBaseItem* AItem) {
        for (TCaBaseItem* above : PathTo(AItem))
            if (TCaComponent* c = ComponentOf(above); c && c != ComponentOf(AItem) && taken.contains(c))
                return;
        if (TCaComponent* c = ComponentOf(AItem); c && !taken.contains(c))
            taken.append(c);
    };
    for (TCaBaseItem* item : marked)
        take(item);
    // The current row joins the marked ones even without a mark; if it was marked, the check in
    // the lambda keeps it from being added twice.
    take(current);
    // The list is a temporary carrier that does not own its entries; the components stay with the
    // project when it goes out of scope.
    TObjectList list(false);
    for (TCaComponent* c : taken)
        list.Add(c);
    (void)FClipBoard->CopyItems(&list);
    // Reached only after the copy; the refusals above return earlier and leave the marks as they
    // were.
    ClearMarks();
}

void TfrmEstimating::AfterPasteItemAssign(TObject* APasteItem)
{
    auto* comp = dynamic_cast<TCaComponent*>(APasteItem);
    if (!comp)
        return;
    comp->SetName(QStringLiteral("复制") + comp->GetName());
    const auto replacePages = [comp](const QString& APath) {
        // Loops over a copy of the path list, because each removal changes the component's own
        // list. An empty path leaves the component without a page.
        for (const QString& path : QStringList(comp->GetBluePrintIDPathList()))
            comp->RemoveBluePrintIDPath(path);
        if (!APath.isEmpty())
            comp->AddBluePrintIDPath(APath);
    };
    bool passedTop = true;
    if (TCaBaseItem* row = GetSelectedObj()) {
        QList<TCaBaseItem*> path = PathTo(row);
        // Goes from the selected row up towards the root, so the nearest component row decides and
        // the search ends there.
        for (int i = path.size() - 1; i >= 0; --i) {
            auto* node = dynamic_cast<TViewItem*>(path.at(i));
            if (!node)
                continue;
            if (node->GetCode() == est::ComponentCode) {
                auto* own = dynamic_cast<TCaComponent*>(node->GetDataObject());
                replacePages(own ? own->GetFirstBluePrintIDPath() : QString());
                passedTop = false;
                break;
            }
            if (node->GetCode() == est::LevelFloor && FProject) {
                // The floor's row name is cut down to what the pages are compared with. Example:
                // "3层" becomes "3", the base floor becomes "0", and a name without "层" is used
                // unchanged.
                QString number = node->GetName();
                if (number == est::BaseFloorName)
                    number = QStringLiteral("0");
                else if (const int at = number.indexOf(QStringLiteral("层")); at >= 0)
                    number = number.left(at);
                auto* pages = dynamic_cast<TCaBluePrintList*>(FProject->GetBluePrintList());
                QString found;
                // Stops at the first page whose floor matches by number or name and whose path is
                // not empty. A missing page list skips the loop.
                for (int p = 0; pages && p < pages->Count() && found.isEmpty(); ++p)
                    if (ICaFloor* floor = pages->GetBluePrint(p)->GetFloor();
                        floor && (floor->GetFloor() == number || floor->GetFloorName() == number))
                        found = pages->GetBluePrint(p)->GetIDPath();
                // When no page matches, the pages copied along are still removed, and none is
                // added.
                replacePages(found);
            }
        }
    }
    // Runs when the walk met no component row, which includes having no row selected; the pasted
    // component's classification is then added to the project's types.
    if (passedTop && FProject)
        FProject->GetCompBusiType()->AddCompSubClass(comp->GetCompSpec(), comp->GetCompCategory(), comp->GetCompSubClass());
    comp->Notify(nullptr, upMsg);
    (void)comp->Calc();
}
