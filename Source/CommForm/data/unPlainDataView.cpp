/*
 * Rebuilds the row list from the data object: each candidate passes AcceptDataItem first, and an
 * exception while reading empties the list, so the result is the complete row set or none.
 */
#include "CommForm/data/unPlainDataView.h"

bool AcceptDataItem(const TBaseDataView& AView, TObject* AItem)
{
    bool canBind = AItem != nullptr;
    if (AView.OnBeforeDataItemBind)
        AView.OnBeforeDataItemBind(AItem, canBind);
    // The handler can set the flag for an empty entry too, so the object is tested again.
    return canBind && AItem;
}

int TPlainDataView::DataViewBind()
{
    FObjectViewList.clear();
    auto* list = dynamic_cast<IList*>(FDataObject);
    if (!list)
        return -1;
    try {
        for (int i = 0; i < list->Count(); ++i)
            if (TObject* item = list->GetItem(i); AcceptDataItem(*this, item))
                FObjectViewList.append(item);
        if (auto* support = FShowCreator ? dynamic_cast<ICreatorSupport*>(FDataObject) : nullptr)
            if (TObject* creator = support->GetCreatorInstance(); AcceptDataItem(*this, creator))
                FObjectViewList.append(creator);
    } catch (...) {
        FObjectViewList.clear();
        return -1;
    }
    return 0;
}
