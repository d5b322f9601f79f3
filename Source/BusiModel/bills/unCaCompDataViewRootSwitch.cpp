/*
 * Lists the objects of a tree as rows, walking it depth first with a stack of its own instead of
 * recursion. OnBeforeDataItemBind can keep an object out of the rows, and the three Show flags
 * decide about the root, the creator rows and the children of objects left out.
 */
#include "BusiModel/bills/unCaCompDataViewRootSwitch.h"
#include <vector>

int TCaCompDataViewRootSwitch::DataViewBind()
{
    FObjectViewList.clear();
    if (!FDataObject)
        return -1;
    std::vector<TObject*> stack{FDataObject};
    while (!stack.empty()) {
        TObject* obj = stack.back();
        stack.pop_back();
        if (!obj)
            continue;
        const bool isRoot = obj == FDataObject;
        bool canBind = true;
        if (OnBeforeDataItemBind)
            OnBeforeDataItemBind(obj, canBind);
        const bool listed = canBind && !(isRoot && !ShowRoot);
        if (listed)
            FObjectViewList.append(obj);
        auto* item = dynamic_cast<IBaseItem*>(obj);
        if (!item)
            continue;
        // A listed object opens its children only when expanded; one left out has no expander, so
        // the flag decides instead.
        if (listed ? !item->GetExpanded() : !(ShowChildWhenInvisble || isRoot))
            continue;
        if (ShowCreator)
            if (auto* creator = dynamic_cast<ICreatorSupport*>(obj))
                if (TObject* row = creator->GetCreatorInstance())
                    stack.push_back(row);
        // The stack gives back the last push first, so children go on in reverse and after the
        // creator: children A and B come out as A, B, creator.
        if (auto* list = dynamic_cast<IList*>(obj))
            for (int i = list->Count() - 1; i >= 0; --i)
                if (TObject* child = list->GetItem(i))
                    stack.push_back(child);
    }
    return 0;
}
