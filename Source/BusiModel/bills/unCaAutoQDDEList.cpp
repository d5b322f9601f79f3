#include "BusiModel/bills/unCaAutoQDDEList.h"
#include "BusiModel/foundation/unSysUtils.h"

std::unique_ptr<TCaAutoQDDEList> AutoQDDEList;

TObject* TCaAutoQDDEList::GetItem(int index) const
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    return FItems[size_t(index)].get();
}
