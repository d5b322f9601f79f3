/*
 * Tests ancestry by following parent pointers up to the root, and makes instances through a stored
 * function pointer.
 */
#include "BusiModel/foundation/unClassRef.h"

TClassRef::TClassRef(QString AClassName, const TClassRef* AParent, TConstructor ACreate)
    : FClassName(std::move(AClassName)), FParent(AParent), FCreate(ACreate)
{
}

bool TClassRef::InheritsFrom(const TClassRef* AClass) const
{
    if (!AClass)
        return false;
    // Identity decides here, not the name.
    for (const TClassRef* cur = this; cur; cur = cur->FParent)
        if (cur == AClass)
            return true;
    return false;
}

std::unique_ptr<TObject> TClassRef::NewInstance() const
{
    return FCreate ? FCreate(this) : nullptr;
}
