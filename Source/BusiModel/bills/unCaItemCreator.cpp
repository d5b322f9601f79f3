/*
 * Makes the placeholder item through which a holder offers a new child. The holder's class is
 * looked up in the business-item table, the child class named there is asked of the factory, and
 * the first step that fails gives null. The short form uses SysBusiItemInfo, so a holder made
 * before that table is filled gets no creator.
 */
#include "BusiModel/bills/unCaItemCreator.h"
#include "BusiModel/bills/unCaBusiItemInfo.h"
#include "BusiModel/foundation/unCaBaseItemList.h"

namespace {

QString ClassNameOf(const TClassRef* AClass) { return AClass ? AClass->ClassName() : QString(); }

} // namespace

bool TCaItemCreator::Equals(const TObject* Item) const
{
    // The created classes are compared by name, so two different references to a class of the same
    // name count as equal.
    auto* other = Supports<const TCaItemCreator>(Item);
    return other && other->ClassName() == ClassName() &&
           ClassNameOf(other->FCreatorClass) == ClassNameOf(FCreatorClass);
}

std::unique_ptr<TCaItemCreator> NewItemCreatorFor(TCaBaseItem* AHolder, const TCaBaseItemFactory& AFactory,
                                                  const TCaSysBusiItemInfo* AInfos)
{
    if (!AHolder || !AInfos)
        return nullptr;
    const TCaBusiItemInfo* info = AInfos->IndexOf(AHolder->ClassName());
    if (!info)
        return nullptr;
    const TClassRef* childClass = AFactory.GetClassByName(info->GetChildClsName());
    if (!childClass)
        return nullptr;
    auto creator = std::make_unique<TCaItemCreator>();
    creator->SetOwner(AHolder);
    creator->SetSimuClass(childClass);
    return creator;
}

std::unique_ptr<TCaItemCreator> NewItemCreatorFor(TCaBaseItem* AHolder)
{
    return NewItemCreatorFor(AHolder, BaseItemFactory(), SysBusiItemInfo.get());
}
