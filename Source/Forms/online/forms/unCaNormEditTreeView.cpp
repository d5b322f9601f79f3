#include "Forms/online/forms/unCaNormEditTreeView.h"
#include "Forms/online/unCaNormItem.h"
#include <algorithm>

int TCaSpecNormItemList::Add(TObject* AObj)
{
    auto* item = dynamic_cast<TCaNormItem*>(AObj);
    if (!item)
        return -1;
    FItems.push_back(item);
    return Count() - 1;
}

void TCaSpecNormItemList::Insert(int index, TObject* AObj)
{
    auto* item = dynamic_cast<TCaNormItem*>(AObj);
    if (!item)
        return;
    if (index < 0 || index >= Count())
        FItems.push_back(item);
    else
        FItems.insert(FItems.begin() + index, item);
}

void TCaSpecNormItemList::Delete(int index)
{
    if (index >= 0 && index < Count())
        FItems.erase(FItems.begin() + index);
}

int TCaSpecNormItemList::IndexOf(const TObject* AObj) const
{
    const auto at = std::find(FItems.begin(), FItems.end(), AObj);
    return at == FItems.end() ? -1 : int(at - FItems.begin());
}

int TCaSpecNormItemList::Remove(TObject* AObj)
{
    if (!AObj)
        return -1;
    const int index = IndexOf(AObj);
    Delete(index);
    return index;
}

TObject* TCaSpecNormItemList::Extract(TObject* AObj)
{
    return AObj && Remove(AObj) >= 0 ? AObj : nullptr;
}

void TCaSpecNormItemList::Move(int CurIndex, int NewIndex)
{
    if (CurIndex < 0 || CurIndex >= Count() || NewIndex < 0 || NewIndex >= Count() || CurIndex == NewIndex)
        return;
    TCaNormItem* item = FItems[size_t(CurIndex)];
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, item);
}

TObject* TCaSpecNormItemList::GetItem(int index) const
{
    return index >= 0 && index < Count() ? FItems[size_t(index)] : nullptr;
}
