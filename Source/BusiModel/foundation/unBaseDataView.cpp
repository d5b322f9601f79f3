/*
 * Keeps the rows of a data view as a flat list of borrowed pointers and guards the two-way link
 * between view and provider. SetDataObject only stores the source; DataViewBind then rebuilds the
 * rows from it, and Add, Delete, Remove and Move edit that list without touching the model. The
 * two halves of the link are set by separate calls: SetProvider checks the provider's half before
 * storing, and CheckProviderLink checks the view's half, so either side may be linked first.
 */
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unBaseItem.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include <vector>

namespace {
const QString LinkError = QStringLiteral("Provider和DataView的双向链接设置有问题");

// The object behind an interface pointer, nullptr when it does not tell.
const TObject* ObjectOf(IZephraDataView* view)
{
    // A cross-cast to the object, since the interface bases of one object lie at different
    // addresses; a view without IInterfaceRef yields nullptr and so never matches this.
    auto* ref = dynamic_cast<IInterfaceRef*>(view);
    return ref ? ref->GetObject() : nullptr;
}
} // namespace

TBaseDataView::~TBaseDataView()
{
    // Only a provider that still shows this view is unlinked: one that was linked to another
    // view in the meantime keeps that link.
    if (auto* support = dynamic_cast<IZephraDataViewSupport*>(FItfDataProv)) {
        // An exception that left the destructor would end the program, so a failed unlink is
        // swallowed.
        try {
            if (ObjectOf(support->GetDataView()) == this)
                support->SetDataView(nullptr);
        } catch (...) {
        }
    }
    FItfDataProv = nullptr;
    FObjectViewList.clear();
}

int TBaseDataView::SetDataObject(TObject* ADataObject)
{
    FDataObject = ADataObject;
    return 0;
}

TObject* TBaseDataView::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return FObjectViewList[Index];
}

int TBaseDataView::Add(int Index, TObject* AObject)
{
    if (!AObject)
        return -1;
    if (Index < 0 || Index >= Count())
        FObjectViewList.append(AObject);
    else
        FObjectViewList.insert(Index, AObject);
    return 0;
}

int TBaseDataView::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        return -1;
    FObjectViewList.removeAt(Index);
    return 0;
}

int TBaseDataView::Remove(TObject* AObject)
{
    const int index = IndexOf(AObject);
    if (index >= 0)
        FObjectViewList.removeAt(index);
    return index;
}

int TBaseDataView::Move(int CurIndex, int NewIndex)
{
    if (CurIndex < 0 || CurIndex >= Count())
        return -1;
    if (NewIndex < 0 || NewIndex >= Count())
        return -2;
    try {
        // NewIndex is the row's final position: rows A B C D with Move(0, 2) become B C A D.
        FObjectViewList.move(CurIndex, NewIndex);
    } catch (...) {
        return -3;
    }
    return 0;
}

int TBaseDataView::IndexOf(const TObject* AObject) const
{
    return int(FObjectViewList.indexOf(AObject));
}

void TBaseDataView::Clear() { FObjectViewList.clear(); }

int TBaseDataView::SetProvider(IZephraDataProvider* ItfDataProv)
{
    if (!ItfDataProv) {
        FItfDataProv = nullptr;
        return 0;
    }
    if (auto* support = dynamic_cast<IZephraDataViewSupport*>(ItfDataProv)) {
        // A shown view whose object cannot be told counts as another view. The throw comes before
        // the assignment, so a refused provider leaves the former link in place.
        IZephraDataView* shown = support->GetDataView();
        if (shown && ObjectOf(shown) != this)
            throw ECaException(QStringLiteral("DataView报告:") + LinkError);
    }
    FItfDataProv = ItfDataProv;
    return 0;
}

int TCompDataView::DataViewBind()
{
    FObjectViewList.clear();
    if (!FDataObject)
        return -1;
    std::vector<TObject*> stack{FDataObject};
    while (!stack.empty()) {
        TObject* obj = stack.back();
        stack.pop_back();
        bool canBind = true;
        if (OnBeforeDataItemBind)
            OnBeforeDataItemBind(obj, canBind);
        if (canBind)
            FObjectViewList.append(obj);
        auto* item = dynamic_cast<IBaseItem*>(obj);
        if (!item)
            continue;
        // A row left out by the event does not hide its subtree.
        if (canBind && !item->GetExpanded())
            continue;
        // The stack is last in, first out, so the creator goes in first and the children in
        // reverse: for items A, B and creator C the pushes are C, B, A, and the rows come out as
        // A, A's subtree, B, B's subtree, C.
        if (auto* creator = dynamic_cast<ICreatorSupport*>(obj))
            if (TObject* row = creator->GetCreatorInstance())
                stack.push_back(row);
        if (auto* list = dynamic_cast<IList*>(obj))
            for (int i = list->Count() - 1; i >= 0; --i)
                if (TObject* child = list->GetItem(i))
                    stack.push_back(child);
    }
    return 0;
}

void CheckProviderLink(const IZephraDataProvider* Provider, IZephraDataView* ItfDataView, const QString& AOwnerName,
                       const QString& AName)
{
    auto* support = dynamic_cast<IZephraDataProviderSupport*>(ItfDataView);
    if (!support)
        return;
    const IZephraDataProvider* named = support->GetProvider();
    if (named && named != Provider)
        throw ECaException(QStringLiteral("Provider控件[") + AOwnerName + AName + QStringLiteral("]报告:") + LinkError);
}
