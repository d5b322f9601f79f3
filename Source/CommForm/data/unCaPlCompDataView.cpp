#include "CommForm/data/unCaPlCompDataView.h"
#include "CommForm/data/unPlainDataView.h"
#include <vector>

int TCaPlCompDataView::DataViewBind()
{
    FObjectViewList.clear();
    if (!FDataObject)
        return -1;
    // An explicit stack: item trees may be deeper than the call stack allows.
    std::vector<TObject*> stack;
    // The creator goes in first so that it comes out after the whole subtree of the children.
    // Casts through the cache: a walk asks the same few classes on every item.
    const auto pushChildren = [this, &stack](TObject* AObj) {
        auto* list = Supports<IList>(AObj);
        if (!list)
            return;
        if (auto* support = FShowCreator ? Supports<ICreatorSupport>(AObj) : nullptr)
            stack.push_back(support->GetCreatorInstance());
        for (int i = list->Count() - 1; i >= 0; --i)
            stack.push_back(list->GetItem(i));
    };
    pushChildren(FDataObject);
    while (!stack.empty()) {
        TObject* obj = stack.back();
        stack.pop_back();
        const bool accepted = AcceptDataItem(*this, obj);
        if (accepted)
            FObjectViewList.append(obj);
        auto* item = Supports<IBaseItem>(obj);
        if (!item)
            continue;
        if (accepted ? item->GetExpanded() : FShowChild)
            pushChildren(obj);
    }
    return 0;
}
