#pragma once
// Copying a shape into another project through the list that owns it.
#include "BusiModel/foundation/unCaBaseItem.h"
#include <memory>

// The copy of AShape in DstProject: the one made before, else a new TShape that AShape's
// owner list places there (the list takes it over when it answers it) and that then copies
// AShape. None, with AShape untouched, when the owner cannot take a copy.
template <class TShape> TObject* CopyShapeToProject(TShape& AShape, TObject* DstProject, TObject* ADstOwner)
{
    if (TObject* existing = AShape.ExistsProject(DstProject))
        return existing;
    auto* owner = Supports<ICaCopyPaste>(AShape.GetOwner());
    if (!owner)
        return nullptr;
    auto copy = std::make_unique<TShape>();
    if (!owner->AddToProject(DstProject, ADstOwner, copy.get()))
        return nullptr;
    TShape* placed = copy.release();
    placed->Assign(&AShape);
    AShape.AddMarkProject(DstProject, placed);
    return placed;
}
