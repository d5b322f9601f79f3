/*
 * Keeps which grouping codes of a summary tree are open, per node ID, so the states outlive the
 * rows. A list entry is made the first time its ID is asked for and starts with the list's codes,
 * all open. Lookups run through a hash of first entries plus a guess at the next position; any
 * change to the list, or to an entry's ID, marks both as stale, and the next lookup rebuilds them.
 */
#include "BusiModel/component_sets/unCaComponentExpandItem.h"
#include "BusiModel/foundation/unSysUtils.h"

// --- TCaComponentExpandItem ----------------------------------------------------------

void TCaComponentExpandItem::InitCodeList(const QStringList* AList)
{
    if (!AList)
        return;
    FItems.clear();
    FItems.reserve(size_t(AList->size()));
    // A code listed twice gives two items; lookups by code reach just the first.
    for (const QString& code : *AList)
        AddExpandItem(code, true);
}

TCaExpandItem* TCaComponentExpandItem::AddExpandItem(const QString& ACode, bool ADefaultExpanded)
{
    FItems.push_back(std::make_unique<TCaExpandItem>(ACode, ADefaultExpanded));
    return FItems.back().get();
}

TCaExpandItem* TCaComponentExpandItem::FindItem(const QString& ACode) const
{
    for (const auto& item : FItems)
        if (SameText(item->GetCode(), ACode))
            return item.get();
    return nullptr;
}

bool TCaComponentExpandItem::GetExpandedByCode(const QString& ACode) const
{
    const TCaExpandItem* item = FindItem(ACode);
    // An unknown code counts as open, and SetExpandedByCode drops a state set for it.
    return !item || item->GetExpanded();
}

void TCaComponentExpandItem::SetExpandedByCode(const QString& ACode, bool Value)
{
    if (TCaExpandItem* item = FindItem(ACode))
        item->SetExpanded(Value);
}

void TCaComponentExpandItem::SetComponentID(const QString& Value)
{
    FComponentID = Value;
    // The ID is the key of the owner's index, so a rename must invalidate it. Without a list as
    // owner there is nothing to drop.
    if (auto* list = dynamic_cast<TCaComponentExpandItemList*>(GetOwner()))
        list->DropIndex();
}

TCaExpandItem* TCaComponentExpandItem::GetExpandItem(int index) const
{
    if (index < 0 || index >= ItemCount())
        RaiseListIndexError(index);
    return FItems[size_t(index)].get();
}

// --- TCaComponentExpandItemList ------------------------------------------------------

void TCaComponentExpandItemList::InitCodeList(const QStringList* AList)
{
    if (AList)
        FCodeList = *AList;
}

TCaComponentExpandItem* TCaComponentExpandItemList::GetItemByCompID(const QString& AComponentID)
{
    if (!FIndexValid) {
        FByID.clear();
        FUniqueIDs = true;
        // Walking backwards lets the lowest position overwrite later ones: with one ID at 1 and 4,
        // the index ends up holding 1.
        for (int i = Count() - 1; i >= 0; --i)
            if (auto* item = dynamic_cast<TCaComponentExpandItem*>(GetItem(i))) {
                TFoundEntry& entry = FByID[item->GetComponentID()];
                if (entry.Item)
                    FUniqueIDs = false;
                entry = TFoundEntry{item, i};
            }
        FNextAt = 0;
        FIndexValid = true;
    }
    // A tree asks for the entries in the order it asked the last time: while no ID is taken
    // twice, the entry after the last one found is the one the index would answer.
    if (FUniqueIDs && FNextAt < Count())
        if (auto* next = dynamic_cast<TCaComponentExpandItem*>(GetItem(FNextAt));
            next && next->GetComponentID() == AComponentID) {
            ++FNextAt;
            return next;
        }
    if (const auto found = FByID.constFind(AComponentID); found != FByID.cend()) {
        // With entries A, B, C, finding A here sets 1, so B and C are then met without the hash.
        FNextAt = found->At + 1;
        return found->Item;
    }
    auto item = std::make_unique<TCaComponentExpandItem>();
    // The ID is set before the owner, so SetComponentID does not drop the index.
    item->SetComponentID(AComponentID);
    item->InitCodeList(&FCodeList);
    item->SetOwner(this);
    TCaComponentExpandItem* result = item.get();
    const bool unique = FUniqueIDs;
    // The Add override clears FIndexValid, so the index is completed by hand below and marked
    // valid again; otherwise a run of new IDs would rebuild it for each one.
    Add(std::move(item));
    // An append keeps the index: the new entry is the only one of its ID.
    FByID.insert(AComponentID, TFoundEntry{result, Count() - 1});
    FUniqueIDs = unique;
    FNextAt = Count();
    FIndexValid = true;
    return result;
}

int TCaComponentExpandItemList::Add(TObject* AObj)
{
    FIndexValid = false;
    return TCaBaseItemList::Add(AObj);
}

void TCaComponentExpandItemList::Insert(int index, TObject* AObj)
{
    FIndexValid = false;
    TCaBaseItemList::Insert(index, AObj);
}

void TCaComponentExpandItemList::Delete(int index)
{
    FIndexValid = false;
    TCaBaseItemList::Delete(index);
}

int TCaComponentExpandItemList::Remove(TObject* AObj)
{
    FIndexValid = false;
    return TCaBaseItemList::Remove(AObj);
}

TObject* TCaComponentExpandItemList::Extract(TObject* AObj)
{
    FIndexValid = false;
    return TCaBaseItemList::Extract(AObj);
}

void TCaComponentExpandItemList::Move(int CurIndex, int NewIndex)
{
    FIndexValid = false;
    TCaBaseItemList::Move(CurIndex, NewIndex);
}

void TCaComponentExpandItemList::Clear()
{
    FIndexValid = false;
    TCaBaseItemList::Clear();
}

void TCaComponentExpandItemList::Sort(const QStringList& lstPropName, const QList<quint32>& lstOptions)
{
    FIndexValid = false;
    TCaBaseItemList::Sort(lstPropName, lstOptions);
}
