/*
 * Patches the cached list of selected positions after a selection write that touched known
 * positions, so only those and the cached ones are asked for their mark.
 */
#include "BusiModel/foundation/unChangeCounter.h"
#include "BusiModel/geometry/unCaGeometryGeneration.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include <algorithm>
#include <iterator>

void TCaShapeList::SelectionWrittenAt(quint64 ASelection, std::vector<int> APositions) const
{
    // ASelection must be the selection the cache was built at; otherwise unlisted changes could be
    // missed, and the cache stays stale.
    if (FSelectedSelection != ASelection || FSelectedGeneration != GeometryGeneration())
        return;
    std::sort(APositions.begin(), APositions.end());
    APositions.erase(std::unique(APositions.begin(), APositions.end()), APositions.end());
    std::vector<int> asked;
    asked.reserve(FSelectedCache.size() + APositions.size());
    std::set_union(FSelectedCache.begin(), FSelectedCache.end(), APositions.begin(), APositions.end(),
                   std::back_inserter(asked));
    FSelectedCache.clear();
    for (int at : asked)
        if (at >= 0 && size_t(at) < FItems.size() && FItems[size_t(at)]->GetSelectionMark())
            FSelectedCache.push_back(at);
    FSelectedSelection = SelectionGeneration();
}
