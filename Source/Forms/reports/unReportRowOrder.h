#pragma once
// What the report rows share: the three space-type groups and where a new row or group goes
// among its siblings.
#include "BusiModel/foundation/unSysUtils.h"
#include <QString>
#include <vector>

class TObject;

namespace reportrows {

const QString& UnderGround(); // "地下工程"
const QString& AboveGround(); // "地上工程"
const QString& OtherGround(); // "其它工程"
bool IsSpaceType(const QString& AName);

// The index after every item whose key is smaller than or equal to AKey (code-unit order),
// found by binary search; equal keys thus keep their order of arrival.
template <class TKeyOf>
size_t SortedInsertIndex(const std::vector<TObject*>& AItems, const QString& AKey, TKeyOf AKeyOf)
{
    size_t lo = 0;
    size_t hi = AItems.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (CompareStr(AKeyOf(AItems[mid]), AKey) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Where a new group of the space type goes: "地下工程" first, "其它工程" last, "地上工程" after
// "地下工程" when that is the first item and first otherwise. AFirstName is the first item's name
// (empty without items).
size_t SpaceTypeInsertIndex(size_t ACount, const QString& AFirstName, const QString& ASpaceType);

} // namespace reportrows
