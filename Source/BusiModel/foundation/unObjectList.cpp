#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <algorithm>

int TObjectList::Add(TObject* AObj)
{
    FItems.push_back(AObj);
    return Count() - 1;
}

void TObjectList::Delete(int index)
{
    TObject* obj = Items(index);
    FItems.erase(FItems.begin() + index);
    if (FOwnsObjects)
        delete obj;   // the list owns its items
}

TObject* TObjectList::Extract(TObject* AObj)
{
    const int index = IndexOf(AObj);
    if (index < 0)
        return nullptr;
    FItems.erase(FItems.begin() + index);
    return AObj;
}

void TObjectList::Clear()
{
    // Emptied before the objects go, so that an object freed here never finds itself listed.
    std::vector<TObject*> items;
    items.swap(FItems);
    if (FOwnsObjects)
        for (TObject* obj : items)
            delete obj;
}

TObject* TObjectList::Items(int index) const
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    return FItems[size_t(index)];
}

int TObjectList::IndexOf(const TObject* AObj) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), AObj);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}
