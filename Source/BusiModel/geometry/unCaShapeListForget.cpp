// Taking many shapes out of a list in one batch: the in-view list is walked once for them all.
#include "BusiModel/geometry/unCaShapeList.h"
#include <algorithm>

TCaShapeList::TForgetBatch::TForgetBatch(TCaShapeList* AList) : FList(AList)
{
    if (FList)
        ++FList->FForgetBatch;
}

TCaShapeList::TForgetBatch::~TForgetBatch()
{
    if (FList && --FList->FForgetBatch == 0)
        FList->SettleInRect();
}

void TCaShapeList::SettleInRect() const
{
    if (FForgotten.empty())
        return;
    std::sort(FForgotten.begin(), FForgotten.end());
    // Readers of a const list see it as the removals left it; the noted shapes may be freed
    // already, so they are only compared, never looked at.
    TCaShapeRefList& inRect = const_cast<TCaShapeList*>(this)->FInRect;
    inRect.erase(std::remove_if(inRect.begin(), inRect.end(),
                                [this](const TCaBaseShape* AShape) {
                                    return std::binary_search(FForgotten.begin(), FForgotten.end(),
                                                              static_cast<const TObject*>(AShape));
                                }),
                 inRect.end());
    FForgotten.clear();
}
