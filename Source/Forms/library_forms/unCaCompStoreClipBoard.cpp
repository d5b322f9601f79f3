/*
 * Holds deep copies made through the item factory, so later edits of the source items do not reach
 * the clipboard, and one copy can be pasted many times. CopyItems fills the store; PasteItems
 * makes a fresh item from each stored copy, inserts it, settles names and then fires the events.
 * The lists of pasted items and their copies run in parallel and serve one paste only.
 */
#include "Forms/library_forms/unCaCompStoreClipBoard.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"

namespace {

const QString SysComponentClass = QStringLiteral("TCaSysComponent");

} // namespace

TCaCompStoreClipBoard::TCaCompStoreClipBoard() = default;
TCaCompStoreClipBoard::~TCaCompStoreClipBoard() = default;

void TCaCompStoreClipBoard::ClearInfo()
{
    FClipClassName.clear();
    FClipOwnerClassName.clear();
    FPastePos = -1;
    FCopyItemList.clear();
}

int TCaCompStoreClipBoard::CopyItems(const QList<TObject*>& AItems)
{
    // Clears before checking, so a call that returns -1 leaves the clipboard empty rather than
    // with its former content.
    ClearInfo();
    auto* first = AItems.isEmpty() ? nullptr : dynamic_cast<TCaBaseItem*>(AItems.first());
    if (!first)
        return -1;
    FClipClassName = first->ClassName();
    if (TObject* owner = first->GetOwner())
        FClipOwnerClassName = owner->ClassName();
    for (TObject* item : AItems) {
        if (!item || item->ClassName() != FClipClassName)
            throw ECaException(QStringLiteral("不能复制多个不同类别的对象。"));
        std::unique_ptr<TCaBaseItem> copy = BaseItemFactory().CreateCaBaseItemByName(FClipClassName);
        if (!copy)
            continue;
        copy->Assign(item);
        FCopyItemList.push_back(std::move(copy));
        // Runs after the copy is in the store, so the handler gets the very object that later
        // pastes read.
        if (OnAfterCopyItemAssign)
            OnAfterCopyItemAssign(this, item, FCopyItemList.back().get());
    }
    FIsCutItem = false;
    return 0;
}

int TCaCompStoreClipBoard::PasteItems(TObject* APasteOwner, bool ASelectionPaste, TObject* ARefItem)
{
    FPasteDestRoot = nullptr;
    auto* owner = dynamic_cast<TCaBaseItem*>(APasteOwner);
    if (!owner || FCopyItemList.empty())
        return -1;
    FPasteDestRoot = owner->GetRoot();
    FPastingObjList.clear();
    FPastingCopies.clear();
    auto* list = dynamic_cast<IList*>(APasteOwner);
    if (!list)
        return -1;
    // Taken once, before anything is inserted, since each insertion in front of the reference item
    // moves it.
    FPastePos = ARefItem ? list->IndexOf(ARefItem) : -1;
    FSelectionPaste = ASelectionPaste;
    for (const std::unique_ptr<TCaBaseItem>& copy : FCopyItemList) {
        std::unique_ptr<TCaBaseItem> item = BaseItemFactory().CreateCaBaseItemByName(FClipClassName);
        if (!item)
            continue;
        item->SetOwner(APasteOwner);
        item->Assign(copy.get());
        // The unique_ptr is given away below, so the plain pointer is kept for the lists.
        TObject* raw = item.get();
        const int before = list->Count();
        // Copies go in front of the reference item, one after the other.
        const int at = FPastePos < 0 || FPastePos > before ? before : FPastePos + int(FPastingObjList.size());
        if (auto* owning = dynamic_cast<IOwningList*>(list))
            owning->Insert(at, std::move(item));
        // An unchanged count means the list did not take the item, which then gets no name and no
        // event.
        if (list->Count() == before)
            continue;
        FPastingObjList.append(raw);
        FPastingCopies.append(copy.get());
    }
    // Naming waits until all items are in the list, so pasted siblings are compared with each
    // other too; the events follow and see the final names.
    if (SameText(FClipClassName, SysComponentClass))
        for (TObject* pasted : std::as_const(FPastingObjList))
            NameSysComponent(pasted);
    if (OnAfterPasteItemAssign)
        for (int i = 0; i < FPastingObjList.size(); ++i)
            OnAfterPasteItemAssign(this, FPastingCopies[i], APasteOwner, FPastingObjList[i]);
    if (OnAfterPasteEvent)
        OnAfterPasteEvent(this);
    FLastPastedObjList = FPastingObjList;
    FPastingObjList.clear();
    FPastingCopies.clear();
    return 0;
}

void TCaCompStoreClipBoard::NameSysComponent(TObject* ANew)
{
    auto* comp = dynamic_cast<TCaSysComponent*>(ANew);
    if (!comp)
        return;
    // Directly under a set, the component takes over the set's name.
    if (auto* set = dynamic_cast<TCaSysComponentSet*>(comp->GetOwner()))
        comp->SetFName(set->GetName());
    auto* parent = dynamic_cast<TCaSysComponent*>(comp->GetOwner());
    if (!parent)
        return;
    const auto taken = [&] {
        for (int i = 0; i < parent->Count(); ++i)
            if (auto* sub = dynamic_cast<TCaSysComponent*>(parent->GetSubComp(i));
                sub && sub != comp && sub->GetGUID() != comp->GetGUID() && sub->GetName() == comp->GetName())
                return true;
        return false;
    };
    // Each round lengthens the name: with "A" and "A[1]" taken by siblings of other GUIDs, "A"
    // ends as "A[1][1]".
    while (taken())
        comp->SetName(comp->GetName() + QStringLiteral("[1]"));
}
