#include "CommForm/unPlainDataView.h"
#include <vector>

int TPlainDataView::DataViewBind()
{
    FObjectViewList.clear();
    auto* list = dynamic_cast<IList*>(FDataObject);
    if (!list)
        return -1;
    for (int i = 0; i < list->Count(); ++i) {
        TObject* item = list->GetItem(i);
        bool canBind = item != nullptr;
        if (OnBeforeDataItemBind)
            OnBeforeDataItemBind(item, canBind);
        if (canBind)
            FObjectViewList.append(item);
    }
    return 0;
}

int TCaPlCompDataView::DataViewBind()
{
    FObjectViewList.clear();
    if (!FDataObject)
        return -1;
    std::vector<TObject*> stack;
    const auto pushItems = [&stack](TObject* AObj) {
        if (auto* list = dynamic_cast<IList*>(AObj))
            for (int i = list->Count() - 1; i >= 0; --i)
                stack.push_back(list->GetItem(i));
    };
    pushItems(FDataObject);
    while (!stack.empty()) {
        TObject* obj = stack.back();
        stack.pop_back();
        bool canBind = obj != nullptr;
        if (OnBeforeDataItemBind)
            OnBeforeDataItemBind(obj, canBind);
        if (!obj)
            continue;
        auto* item = dynamic_cast<IBaseItem*>(obj);
        if (canBind) {
            FObjectViewList.append(obj);
            if (item && item->GetExpanded())
                pushItems(obj);
        } else if (FShowChildren) {
            pushItems(obj);
        }
    }
    return 0;
}
