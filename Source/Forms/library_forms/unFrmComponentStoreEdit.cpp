// The component library window's editing commands: new component and sub-component, delete,
// delete type, moves, copy and paste, the system sets taken into the custom library, the bill
// guidance and the package window.
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaCompSummaryIntf.h"
#include "BusiModel/foundation/ui/unMessageFormEx.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/compviews/unCaPartsTreeView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/cad/edit/frmRadio.h"
#include "Forms/bills/fmSysStoreQDDEGuid.h"
#include "Forms/library_forms/unCaCompStoreClipBoard.h"
#include "Forms/library_forms/unFrmCompStoreExImport.h"
#include "Forms/library_forms/unFrmImportSysComp.h"
#include "Forms/library_forms/unFrmLibraryPanels.h"
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// These two codes sort the tree nodes: a component, a set, and, for whatever has neither code, a
// classification level.
const QString CodeComponent = QStringLiteral("构件");
const QString CodeSet = QStringLiteral("构件分类");

void Inform(const QString& AText, QObject* AOwner)
{
    (void)MessageDlgOwned(AText, mtInformation, MsgDlgButtons({mbOK}), AOwner);
}

// Anything but Yes counts as a refusal, so a cancelled or closed question leaves the data alone.
bool Confirm(const QString& AText, QObject* AOwner)
{
    return MessageDlgOwned(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo}), AOwner) == mrYes;
}

// The wait cursor for the rest of the scope.
auto WaitCursor()
{
    // Qt keeps override cursors on a stack, so the push here needs exactly one matching pop. The
    // returned guard does that pop when it dies, so the caller has to keep it in a named variable;
    // an unnamed result would restore the cursor at once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return qScopeGuard([] { QApplication::restoreOverrideCursor(); });
}

void RemoveFileIfThere(const QString& AFile)
{
    if (QFile::exists(AFile))
        QFile::remove(AFile);
}

// The root is joined without a separator, so ARoot must already end with one. The component's GUID
// names the picture, which is why the path has to be built while the component still exists.
QString IconFile(const QString& ARoot, const TCaSysComponent* AComp)
{
    return ARoot + QStringLiteral("图标/") + AComp->GetGUID() + QStringLiteral(".png");
}

// A component node's component ancestors (nearest first), through component nodes only.
QList<TObject*> ComponentAncestors(const TCaPartsBaseViewItem* ANode)
{
    // For component C inside B inside A inside a set, the result is B, then A. The walk ends at
    // the set node because its code differs, or at an owner that is no tree node.
    QList<TObject*> result;
    for (auto* up = dynamic_cast<const TCaPartsBaseViewItem*>(ANode->GetOwner()); up && up->GetCode() == CodeComponent;
         up = dynamic_cast<const TCaPartsBaseViewItem*>(up->GetOwner()))
        result << up->GetDataObject();
    return result;
}

// Compares data objects rather than nodes, so AList may hold objects gathered from other rows.
bool HasAncestorIn(const TCaPartsBaseViewItem* ANode, const QList<TObject*>& AList)
{
    for (TObject* up : ComponentAncestors(ANode))
        if (AList.contains(up))
            return true;
    return false;
}

// The sets below a classification node, through the classification levels.
void GatherSets(const TCaPartsBaseViewItem* ANode, QList<TObject*>& AList)
{
    for (int i = 0; i < ANode->Count(); ++i) {
        TCaPartsBaseViewItem* child = ANode->GetNode(i);
        // A set is collected but not entered, and component nodes are skipped. Other codes are
        // taken as a further level and searched in turn, so the sets of a whole branch end up in
        // one flat list.
        if (child->GetCode() == CodeSet)
            AList << child->GetDataObject();
        else if (child->GetCode() != CodeComponent)
            GatherSets(child, AList);
    }
}

// The guide items of the system summaries of ASys and its sub-components, sub-components first,
// carried over to the custom summaries of ACopy.
void CopyGuidance(TCaSysComponent* ASys, TCaSysComponent* ACopy, ICaSysCompSummaryList* ASysList,
                  ICaSysCompSummaryList* ACustomList)
{
    // Sub-components are paired by position, so the copy has to keep the order of its source. With
    // 3 on one side and 2 on the other, positions 0 and 1 are paired and the third is left out.
    for (int i = 0; i < ASys->Count() && i < ACopy->Count(); ++i) {
        auto* from = dynamic_cast<TCaSysComponent*>(ASys->GetSubComp(i));
        auto* to = dynamic_cast<TCaSysComponent*>(ACopy->GetSubComp(i));
        if (from && to)
            CopyGuidance(from, to, ASysList, ACustomList);
    }
    auto* fromSummary = Supports<ICaSysCompSummary>(ASysList->MatchSummary(ASys));
    auto* toSummary = Supports<ICaSysCompSummary>(ACustomList->MatchSummary(ACopy));
    // A summary or guide list lacking on either side leaves a null here, and this component is
    // then passed over without an error. Its sub-components have already been handled above.
    auto* fromItems = fromSummary ? Supports<TCaBaseItem>(fromSummary->GetGuidItemList()) : nullptr;
    auto* toItems = toSummary ? Supports<TCaBaseItem>(toSummary->GetGuidItemList()) : nullptr;
    if (fromItems && toItems)
        toItems->Assign(fromItems);
}

// Yes, No and OK relabelled for one question; the program's captions come back afterwards.
qint32 AskNamesake(const QString& AName, QObject* AOwner)
{
    // The captions are shared by the program's message boxes, so the current ones are read before
    // they are changed. The guard puts them back on every way out, after the answer has been
    // given.
    const QString yes = MsgDlgButtonCaption(mbYes);
    const QString no = MsgDlgButtonCaption(mbNo);
    const QString ok = MsgDlgButtonCaption(mbOK);
    const auto restore = qScopeGuard([&] {
        SetMsgDlgButtonCaption(mbYes, yes);
        SetMsgDlgButtonCaption(mbNo, no);
        SetMsgDlgButtonCaption(mbOK, ok);
    });
    // The relabelled buttons keep their result codes: mrYes means overwrite this and all later
    // ones, mrNo overwrite this one, mrOk pick a free name. AddSysCompSets switches on these
    // codes, so captions and cases must be changed together.
    SetMsgDlgButtonCaption(mbYes, QStringLiteral("全部覆盖(&A)"));
    SetMsgDlgButtonCaption(mbNo, QStringLiteral("覆盖(&O)"));
    SetMsgDlgButtonCaption(mbOK, QStringLiteral("自动命名(&R)"));
    return MessageDlgOwned(QStringLiteral("[") + AName + QStringLiteral("]存在同名构件，请选择下列操作"), mtConfirmation,
                           MsgDlgButtons({mbYes, mbNo, mbOK, mbCancel}), AOwner);
}

} // namespace

// === new ==============================================================================================

void TfrmComponentStore::AcNewItemExecute()
{
    if (!FCaComponentStore || IsReadOnly)
        return;
    auto comp = std::make_unique<TCaSysComponent>();
    comp->GetParamList()->InitCompParam();
    QString spec;
    QString category;
    QString subClass;
    TCaSysComponentSet* target = nullptr;
    // The current row decides where the component goes. A classification row yields names for a
    // new set, while a set or component row yields an existing set as target.
    TCaPartsBaseViewItem* node = NodeOfRow(zqgComponentStore->Row());
    TObject* object = node ? node->GetDataObject() : nullptr;
    if (dynamic_cast<TCaCompSpec*>(object)) {
        spec = node->GetName();
    } else if (dynamic_cast<TCaCompCategory*>(object)) {
        // Names of the upper levels are read from the owner nodes, which relies on the tree
        // nesting sub-class under category under spec. A sub-class row therefore climbs two levels
        // to reach its spec.
        category = node->GetName();
        spec = dynamic_cast<TCaPartsBaseViewItem*>(node->GetOwner())->GetName();
    } else if (dynamic_cast<TCaCompSubClass*>(object)) {
        subClass = node->GetName();
        auto* up = dynamic_cast<TCaPartsBaseViewItem*>(node->GetOwner());
        category = up->GetName();
        spec = dynamic_cast<TCaPartsBaseViewItem*>(up->GetOwner())->GetName();
    } else if (auto* set = dynamic_cast<TCaSysComponentSet*>(object)) {
        target = set;
    } else if (auto* owner = dynamic_cast<TCaSysComponent*>(object)) {
        // If the component reports no owner set, target stays null and a new set without
        // classification is made below.
        target = owner->GetOwnerSet();
    }
    // The new set stays outside the store until the properties are accepted, so cancelling needs
    // no clean-up of the store: both objects simply go with their pointers.
    std::unique_ptr<TCaSysComponentSet> newSet;
    if (!target) {
        newSet = std::make_unique<TCaSysComponentSet>();
        newSet->SetCompSetSoure(FStoreType);
        // The name is made unique for this spec, matching the name and spec pair by which
        // IndexByNameSpec finds a set.
        newSet->SetName(FCaComponentStore->GetUniqueCompSetName(QStringLiteral("新构件"), spec));
        newSet->SetOwner(FCaComponentStore);
        if (!spec.isEmpty())
            newSet->SetCompSpec(spec);
        if (!category.isEmpty())
            newSet->SetCompCategory(category);
        if (!subClass.isEmpty())
            newSet->SetCompSubClass(subClass);
    }
    // Taken as a plain pointer before newSet is moved from, because the set is still needed for
    // AddToTypeList afterwards.
    TCaSysComponentSet* set = target ? target : newSet.get();
    // The owner is set before the dialog opens, although the set does not hold the component yet.
    comp->SetOwner(set);
    if (!EditComponentProperties(comp.get()))
        return;
    const auto wait = WaitCursor();
    (void)set->IOwningList::Add(std::move(comp));
    if (newSet)
        (void)FCaComponentStore->IOwningList::Add(std::move(newSet));
    FCaComponentStore->AddToTypeList(set);
    RebindAt(zqgComponentStore->Row());
    SaveStore();
}

// Unlike AcNewItemExecute, this puts the new object into its parent before the properties are
// edited, and takes it out again if the dialog is cancelled.
void TfrmComponentStore::actNewSubItemExecute()
{
    TCaSysComponent* parent = SelectedComponent();
    if (!parent) {
        Inform(QStringLiteral("请先选择构件！"), this);
        return;
    }
    if (!FCaComponentStore || IsReadOnly)
        return;
    auto sub = std::make_unique<TCaSysComponent>();
    sub->SetOwner(parent);
    sub->GetParamList()->InitCompParam();
    sub->SetName(QStringLiteral("新子构件"));
    // The classification and direction start out as the parent's, so the dialog opens with
    // matching values.
    sub->SetCompSpec(parent->GetCompSpec());
    sub->SetCompCategory(parent->GetCompCategory());
    sub->SetCompSubClass(parent->GetCompSubClass());
    sub->SetCompDirect(parent->GetCompDirect());
    // The unique pointer is empty after the insert, so this plain pointer is what the later steps
    // work with.
    TCaSysComponent* raw = sub.get();
    parent->IOwningList::Insert(0, std::move(sub));
    // Checks that the parent really took the object; raw must not be used otherwise.
    if (parent->IndexOf(raw) < 0)
        return;
    if (!EditComponentProperties(raw)) {
        parent->Remove(raw);
        return;
    }
    FCaComponentStore->AddToTypeList(parent);
    RebindAt(zqgComponentStore->Row());
    SaveStore();
}

// === delete ===========================================================================================

void TfrmComponentStore::AcDeleteItemExecute()
{
    // Works from two sources: the rows marked as selected, and the current row kept in
    // FSelectedRow. They are collected separately and merged before anything is removed.
    TCaPartsBaseViewItem* current = NodeOfRow(FSelectedRow);
    if (!FCaComponentStore || IsReadOnly || !current)
        return;
    if (!Confirm(QStringLiteral("是否要删除构件？"), this))
        return;
    const QString many = QStringLiteral("多选时请选择构件类型的对象！");
    QList<TObject*> list;
    // Row 0 is skipped. One selected row that is not a component ends the whole command, with
    // nothing deleted so far.
    for (int r = 1; r < zqgComponentStore->RowCount(); ++r) {
        TCaPartsBaseViewItem* node = NodeOfRow(r);
        if (!node || !node->GetSelected())
            continue;
        if (node->GetCode() != CodeComponent) {
            Inform(many, this);
            return;
        }
        // A component below one already listed is left out, since it goes with its ancestor. This
        // catches ancestors met on earlier rows; the owner check further down catches the rest.
        if (!HasAncestorIn(node, list))
            list << node->GetDataObject();
    }
    QList<TObject*> gathered;
    // A component or set on the current row joins the selected ones. A classification row stands
    // for all sets below it, but just when no components are selected; a mix of both is refused.
    if (current->GetCode() == CodeComponent || current->GetCode() == CodeSet) {
        if (!HasAncestorIn(current, list))
            gathered << current->GetDataObject();
    } else if (list.isEmpty()) {
        GatherSets(current, gathered);
    } else {
        Inform(many, this);
        return;
    }
    for (TObject* obj : std::as_const(gathered)) {
        if (list.contains(obj))
            continue;
        auto* comp = dynamic_cast<TCaSysComponent*>(obj);
        TCaSysComponentSet* set = comp ? comp->GetOwnerSet() : nullptr;
        // When the current row's component is the single one in its set, the set is deleted in its
        // place, so that no empty set remains. With Count() 1 the set enters the list, with
        // Count() 3 the component itself does.
        if (set && set->Count() == 1)
            obj = set;
        if (!list.contains(obj))
            list << obj;
    }
    // What lies inside another object of the list goes with it.
    const auto inside = [&list](TObject* AObj) {
        // Climbs the owners of the data objects, not the tree nodes, so it also sees a set that
        // has just replaced its component in the list.
        for (auto* item = dynamic_cast<TCaBaseItem*>(AObj); item;) {
            TObject* owner = item->GetOwner();
            if (owner && list.contains(owner))
                return true;
            item = dynamic_cast<TCaBaseItem*>(owner);
        }
        return false;
    };
    // The list is filtered completely before the first removal. The filter reads owners, and once
    // a parent has been removed its children may no longer be readable.
    QList<TObject*> removals;
    for (TObject* obj : std::as_const(list))
        if (!inside(obj))
            removals << obj;
    const int row = FSelectedRow;
    // The view lets go of its data before the objects are removed, so that no tree node keeps
    // pointing at one of them. The nodes fetched above must not be used from here on; the row
    // number was saved for the rebind.
    FBaseItemCompDataView->SetDataObject(nullptr);
    zdpComponentStore->DataBind();
    for (TObject* obj : std::as_const(removals))
        RemoveFromOwner(obj);
    const auto wait = WaitCursor();
    RebindAt(row);
    SaveStore();
}

// Does nothing for an object without a list as owner, or one its owner does not hold. Saving and
// rebinding are left to the caller.
void TfrmComponentStore::RemoveFromOwner(TObject* AObj)
{
    auto* item = dynamic_cast<TCaBaseItem*>(AObj);
    auto* owner = item ? dynamic_cast<IList*>(item->GetOwner()) : nullptr;
    if (!owner || owner->IndexOf(AObj) < 0)
        return;
    const QString root = FCaComponentStore->GetRootPath();
    if (auto* set = dynamic_cast<TCaSysComponentSet*>(AObj)) {
        // Files are deleted before the object because their names come from its GUID. A set takes
        // its own XML file and the icons of its direct components along.
        RemoveFileIfThere(root + set->GetGUID() + QStringLiteral(".xml"));
        for (int i = 0; i < set->Count(); ++i)
            if (TCaSysComponent* comp = set->GetSysComp(i))
                RemoveFileIfThere(IconFile(root, comp));
    } else if (auto* comp = dynamic_cast<TCaSysComponent*>(AObj); comp && comp->GetOwnerSet()) {
        // Icon removal applies to a component with an owner set; other components are just taken
        // out of their owner.
        RemoveFileIfThere(IconFile(root, comp));
    }
    owner->Remove(AObj);
}

void TfrmComponentStore::actDeleteTypeExecute()
{
    TCaPartsBaseViewItem* node = NodeOfRow(FSelectedRow);
    if (!FCaComponentStore || IsReadOnly || !IsClassRow(FSelectedRow))
        return;
    QList<TObject*> sets;
    // The search covers all levels below, so a spec whose only set lies two levels down is refused
    // as well. Levels that hold no sets can go together with the chosen one.
    GatherSets(node, sets);
    if (!sets.isEmpty()) {
        Inform(QStringLiteral("该类型存在构件，不能删除，请先删除构件！"), this);
        return;
    }
    if (!Confirm(QStringLiteral("是否要删除选中的类型？"), this))
        return;
    // The data object and its owner are fetched while the node is still valid, before the view is
    // emptied.
    auto* item = dynamic_cast<TCaBaseItem*>(node->GetDataObject());
    auto* owner = item ? dynamic_cast<IList*>(item->GetOwner()) : nullptr;
    const int row = FSelectedRow;
    FBaseItemCompDataView->SetDataObject(nullptr);
    zdpComponentStore->DataBind();
    if (owner)
        owner->Remove(item);
    RebindAt(row);
    SaveStore();
}

// === moves ============================================================================================

void TfrmComponentStore::MoveSelected(int ADelta)
{
    TCaPartsBaseViewItem* node = NodeOfRow(FSelectedRow);
    IList* list = nullptr;
    const int index = IndexInOwner(FSelectedRow, &list);
    if (!FCaComponentStore || IsReadOnly || !node || node->GetCode() == CodeComponent || !list || index < 0 ||
        !edtSearch->text().isEmpty())
        return;
    const int to = index + ADelta;
    // In a list of 4, index 3 moved by +1 gives 4 and is refused, as is index 0 moved by -1, so
    // entries do not wrap round.
    if (to < 0 || to >= list->Count())
        return;
    list->Move(index, to);
    // The node's path has to be handed over before Rebind, while the node can still be asked for
    // it. After the rebind the view reports the index at which it found that path.
    FBaseItemCompDataView->SetMoveRootToItemCode(node->GetRootToItemNameStr());
    Rebind();
    const int moved = FBaseItemCompDataView->GetAfterMoveIndex();
    // The view's index does not count the title rows, the grid's row does: index 5 under 1 title
    // row is grid row 6. A negative index means not found and falls back to the selected row.
    RebindAt(moved >= 0 ? moved + zqgComponentStore->TitleRows() : FSelectedRow);
    SaveStore();
}

// === copy and paste ===================================================================================

void TfrmComponentStore::AcCopyExecute()
{
    zqgComponentStore->viewport()->update();
    // Emptied before the row is checked, so a copy that finds nothing suitable also discards what
    // was copied earlier.
    FClipBoard->ClearInfo();
    const int row = zqgComponentStore->Row();
    if (!NodeOfRow(row))
        return;
    // Where the row yields a component, that is copied; the set is used when there is no
    // component.
    TCaSysComponent* comp = ComponentOfRow(row);
    TCaSysComponentSet* set = SetOfRow(row);
    if (!comp && !set) {
        Inform(QStringLiteral("请选择构件类别或构件！"), this);
        return;
    }
    if (comp)
        comp->SetFName(comp->GetName());
    (void)FClipBoard->CopyItems({comp ? static_cast<TObject*>(comp) : set});
}

void TfrmComponentStore::AcPasteExecute()
{
    const int row = zqgComponentStore->Row();
    if (!FCaComponentStore || IsReadOnly || !ObjectOfRow(row) || FClipBoard->CopyCount() == 0)
        return;
    TCaSysComponent* comp = ComponentOfRow(row);
    TCaSysComponentSet* set = SetOfRow(row);
    // Empties the view before the model changes under it. The target objects are passed in as
    // pointers and belong to the store, so they outlast the tree nodes.
    const auto place = [this](TObject* AOwner, TObject* ARef) {
        FBaseItemCompDataView->SetDataObject(nullptr);
        zdpComponentStore->DataBind();
        (void)FClipBoard->PasteItems(AOwner, false, ARef);
    };
    // The class name of the clipboard content selects the targets. Copied sets need a set row and
    // go into the store with that set as reference; on other rows nothing is pasted.
    if (SameText(FClipBoard->GetClipClassName(), QStringLiteral("TCaSysComponentSet"))) {
        if (set)
            place(FCaComponentStore, set);
    } else if (SameText(FClipBoard->GetClipClassName(), QStringLiteral("TCaSysComponent"))) {
        // A component pasted on a set row goes into that set without a question. On a component
        // row the user chooses between the same owner and a sub-component.
        if (set) {
            place(set, nullptr);
        } else if (comp) {
            TfrmRadio radio(this);
            radio.setWindowTitle(QStringLiteral("粘贴构件"));
            radio.rgItems->setTitle(QStringLiteral("粘贴选项"));
            radio.rgItems->SetItems({QStringLiteral("粘贴"), QStringLiteral("粘贴为子构件")});
            radio.rgItems->SetItemIndex(0);
            // The buttons are wired here to end the dialog with mrYes or mrNo, and exec() returns
            // that value to the test below.
            connect(radio.btnYes, &QPushButton::clicked, &radio, [&radio] { radio.done(mrYes); });
            connect(radio.btnNo, &QPushButton::clicked, &radio, [&radio] { radio.done(mrNo); });
            if (radio.exec() == mrYes) {
                if (radio.rgItems->ItemIndex() == 0)
                    place(comp->GetOwner(), comp);
                else if (radio.rgItems->ItemIndex() == 1)
                    place(comp, nullptr);
            }
        }
    }
    // Reached on every path past the first check, so the row is rebound and the store saved even
    // when the choice was cancelled.
    RebindAt(row);
    SaveStore();
}

// === guidance, system sets, packages ==================================================================

void TfrmComponentStore::actQDDEGuidExecute()
{
    if (!FCaComponentStore || IsReadOnly)
        return;
    {
        TfrmSysStoreQDDEGuid dialog(this);
        dialog.InitData(FCaComponentStore, nullptr);
        dialog.exec();
    }
    // The dialog's result is not looked at: the store is saved however it was closed.
    SaveStore();
}

void TfrmComponentStore::actAddFromSysCompStoreExecute()
{
    // Tests the store type instead of the read-only flag, as AddSysCompSets does again for itself.
    if (!FCaComponentStore || FStoreType != ctCustomStore)
        return;
    QList<TCaSysComponentSet*> sets;
    {
        TfrmImportSysComp dialog(this);
        dialog.InitData();
        if (dialog.exec() != QDialog::Accepted)
            return;
        // The list is filled before the dialog is destroyed at the end of this block. It holds
        // plain pointers and owns none of the sets.
        dialog.GetSelectedCompSetList(sets);
    }
    AddSysCompSets(sets);
}

void TfrmComponentStore::actLibManagerExecute()
{
    if (!FCaComponentStore || IsReadOnly)
        return;
    bool changed = false;
    {
        TfrmCompStoreExImport dialog(this);
        dialog.SetCompSource(FStoreType);
        {
            // The inner block limits the busy window to loading. Its guard hides the window before
            // exec() starts, so it does not stand over the open dialog.
            ShowBusyProgress(QStringLiteral("正在打开构件库，请稍候...."), false, true);
            const auto hide = qScopeGuard([] { HideBusyProgress(true); });
            dialog.InitData(FCaComponentStore);
        }
        dialog.exec();
        changed = dialog.StoreChanged();
    }
    Rebind();
    // A failed import leaves the store as it was: nothing to write then.
    if (changed)
        SaveStore();
}

void TfrmComponentStore::AddSysCompSets(const QList<TCaSysComponentSet*>& ASets)
{
    TCaComponentStore* custom = FCaComponentStore;
    TCaComponentStore* sys = CurSysCompStore();
    if (!custom || FStoreType != ctCustomStore || ASets.isEmpty())
        return;
    // Without a system store the summaries are missing and no guidance is carried over, but the
    // sets are still added.
    auto* sysList = sys ? Supports<ICaSysCompSummaryList>(sys->GetSysCompSummaryListObj()) : nullptr;
    auto* customList = Supports<ICaSysCompSummaryList>(custom->GetSysCompSummaryListObj());
    const auto wait = WaitCursor();
    FBaseItemCompDataView->SetDataObject(nullptr);
    zdpComponentStore->DataBind();
    const auto add = [&](TCaSysComponentSet* ASource, std::unique_ptr<TCaSysComponentSet> ACopy) {
        TCaSysComponentSet* copy = ACopy.get();
        // A negative index means that the store did not take the set, so copy must not be touched
        // after that.
        if (custom->IOwningList::Add(std::move(ACopy)) < 0)
            return;
        // Guidance is copied from the first component of each set downwards, and needs both sides
        // to have one.
        if (sysList && customList && ASource->GetSysComp(0) && copy->GetSysComp(0))
            CopyGuidance(ASource->GetSysComp(0), copy->GetSysComp(0), sysList, customList);
    };
    const auto makeCopy = [custom](TCaSysComponentSet* ASource) {
        auto copy = std::make_unique<TCaSysComponentSet>();
        copy->SetOwner(custom);
        copy->Assign(ASource);
        // Set after Assign, so that the copy counts as custom whatever source type Assign brought
        // along.
        copy->SetCompSetSoure(ctCustomStore);
        return copy;
    };
    const auto deleteNamesake = [custom](const TCaSysComponentSet* ACopy) {
        // Two sets are namesakes when both name and spec agree; the same name under another spec
        // is no conflict. A set added earlier in this run counts too.
        const int old = custom->IndexByNameSpec(ACopy->GetName(), ACopy->GetCompSpec());
        if (old >= 0)
            custom->Delete(old);
    };
    // Once set, it holds for the remaining sets. If A, B and C all have namesakes and the answers
    // are mrNo for A and mrYes for B, then C is overwritten without a question.
    bool overwriteAll = false;
    for (TCaSysComponentSet* source : ASets) {
        if (!source)
            continue;
        std::unique_ptr<TCaSysComponentSet> copy = makeCopy(source);
        if (overwriteAll) {
            deleteNamesake(copy.get());
            add(source, std::move(copy));
            continue;
        }
        if (custom->IndexByNameSpec(copy->GetName(), copy->GetCompSpec()) < 0) {
            add(source, std::move(copy));
            continue;
        }
        switch (AskNamesake(copy->GetName(), this)) {
        case mrYes:
            overwriteAll = true;
            deleteNamesake(copy.get());
            add(source, std::move(copy));
            break;
        case mrNo:
            deleteNamesake(copy.get());
            add(source, std::move(copy));
            break;
        case mrOk:
            // The free name is sought from the source's name and spec, so the existing set stays
            // beside the new one.
            copy->SetName(custom->GetUniqueCompSetName(source->GetName(), source->GetCompSpec()));
            add(source, std::move(copy));
            break;
        // Cancel skips this one set and the loop goes on; the unused copy is freed at the end of
        // the pass.
        default: break;
        }
    }
    RebindAt(zqgComponentStore->Row());
    SaveStore();
}
