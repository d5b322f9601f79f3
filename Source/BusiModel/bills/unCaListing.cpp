#include "BusiModel/bills/unCaListing.h"

namespace {
// Appends an item of the wanted kind with its owner set; -1 for another kind.
template <class T> int AddOwned(TCaBaseItemList& AList, TObject* AObj)
{
    auto* item = dynamic_cast<T*>(AObj);
    if (!item)
        return -1;
    item->SetOwner(&AList);
    return AList.TCaBaseItemList::Add(item);
}
} // namespace

void TCaListing::Assign(const TObject* Src)
{
    const auto* src = dynamic_cast<const TCaListing*>(Src);
    if (!src)
        return;
    TCaPersistentBaseItem::Assign(Src);
    Clear();
    for (int i = 0; i < src->Count(); ++i) {
        auto quota = std::make_unique<TCaQuota>();
        quota->Assign(src->GetItem(i));
        (void)IOwningList::Add(std::move(quota));
    }
}

int TCaListing::Add(TObject* AObj) { return AddOwned<TCaQuota>(*this, AObj); }

int TCaListing::IndexOfQuotaCode(const QString& ACode) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(static_cast<const TCaQuota*>(GetItem(i))->GetCode(), ACode))
            return i;
    return -1;
}

int TCaQDDEItemList::Add(TObject* AObj) { return AddOwned<TCaListing>(*this, AObj); }
