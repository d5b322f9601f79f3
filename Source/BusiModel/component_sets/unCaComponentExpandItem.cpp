#include "BusiModel/component_sets/unCaComponentExpandItem.h"
#include "BusiModel/foundation/unSysUtils.h"

// --- TCaComponentExpandItem ----------------------------------------------------------

void TCaComponentExpandItem::InitCodeList(const QStringList* AList)
{
    if (!AList)
        return;
    FItems.clear();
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
    return !item || item->GetExpanded();
}

void TCaComponentExpandItem::SetExpandedByCode(const QString& ACode, bool Value)
{
    if (TCaExpandItem* item = FindItem(ACode))
        item->SetExpanded(Value);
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
    for (TObject* obj : FItems) {
        auto* item = dynamic_cast<TCaComponentExpandItem*>(obj);
        if (item && item->GetComponentID() == AComponentID)
            return item;
    }
    auto item = std::make_unique<TCaComponentExpandItem>();
    item->SetComponentID(AComponentID);
    item->InitCodeList(&FCodeList);
    item->SetOwner(this);
    TCaComponentExpandItem* result = item.get();
    Add(std::move(item));
    return result;
}
