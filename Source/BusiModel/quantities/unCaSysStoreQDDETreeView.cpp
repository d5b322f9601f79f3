/*
 * Builds a two-level tree, speciality above summary, and flattens it into the rows a view shows.
 * SetDataObject creates and sorts the nodes; DataViewBind then walks them, asks the filter about
 * each one and fills FObjectViewList. The rows are plain pointers to nodes, and the nodes hold
 * plain pointers to summaries, so the summary list must outlive the tree built from it.
 */
#include "BusiModel/quantities/unCaSysStoreQDDETreeView.h"
#include "BusiModel/quantities/unCaSelQDDESummaryView.h"
#include "BusiModel/quantities/unCaSysCompSummary.h"

namespace unCaSysStoreQDDETreeView {

bool TCaSummaryViewItem::GetHaveGuidItem() const
{
    auto* summary = Supports<TCaSysCompSummary>(FDataObj);
    return summary && summary->GetHaveGuidItem();
}

TCaSummaryViewItem* TCaSummaryViewItem::GetItemByName(const QString& AName) const
{
    // Exact comparison: specialities that differ only in case get separate nodes.
    for (int i = 0; i < Count(); ++i)
        if (Child(i)->GetName() == AName)
            return Child(i);
    return nullptr;
}

TCaSummaryViewItem* TCaSummaryViewItem::AddChild(const QString& AName, TObject* ADataObj)
{
    auto node = std::make_unique<TCaSummaryViewItem>();
    node->SetName(AName);
    node->SetDataObj(ADataObj);
    node->SetOwner(this);
    // Taken before the move, because node is empty once the list owns the child.
    TCaSummaryViewItem* raw = node.get();
    IOwningList::Insert(-1, std::move(node));
    return raw;
}

void TCaSummaryViewItem::SortChildren()
{
    OrderSummaryTreeLevel(FItems, true);
    for (int i = 0; i < Count(); ++i)
        if (Child(i)->Count() > 0)
            Child(i)->SortChildren();
}

} // namespace unCaSysStoreQDDETreeView

TCaSysCompSummaryView::TCaSysCompSummaryView() : FRootItem(std::make_unique<TCaSysSummaryViewItem>()) { }

TCaSysCompSummaryView::~TCaSysCompSummaryView() = default;

int TCaSysCompSummaryView::SetDataObject(TObject* ADataObject)
{
    // The rows point at nodes that the next line removes, so they are emptied first.
    FObjectViewList.clear();
    FRootItem->Clear();
    const int result = TBaseDataView::SetDataObject(ADataObject);
    // Any other object, or null, leaves the tree empty.
    if (auto* list = Supports<TCaSysCompSummaryList>(ADataObject)) {
        for (int i = 0; i < list->Count(); ++i) {
            auto* summary = Supports<TCaSysCompSummary>(list->GetItem(i));
            if (!summary)
                continue;
            // The speciality node is made when its first summary turns up and reused by later
            // ones. It carries no data object, so its GetHaveGuidItem is false.
            TCaSysSummaryViewItem* spec = FRootItem->GetItemByName(summary->GetCompSpec());
            if (!spec)
                spec = FRootItem->AddChild(summary->GetCompSpec(), nullptr);
            spec->AddChild(summary->GetName(), summary);
        }
        (void)SortData(FRootItem.get());
    }
    return result;
}

int TCaSysCompSummaryView::SortData(TCaSysSummaryViewItem* ANode)
{
    if (ANode && ANode->Count() > 0)
        ANode->SortChildren();
    return 0;
}

void TCaSysCompSummaryView::Expand(bool Recurse) { FRootItem->Expand(Recurse); }

void TCaSysCompSummaryView::Collapse(bool Recurse) { FRootItem->Collapse(Recurse); }

int TCaSysCompSummaryView::DataViewBind()
{
    FObjectViewList.clear();
    FRootItem->Expand(false);
    auto passes = [this](TObject* AItem) {
        // Without a handler every item passes; a handler rejects one by clearing canBind.
        bool canBind = true;
        if (OnBeforeDataItemBind)
            OnBeforeDataItemBind(AItem, canBind);
        return canBind;
    };
    for (int i = 0; i < FRootItem->Count(); ++i) {
        TCaSysSummaryViewItem* spec = FRootItem->Child(i);
        const bool shown = passes(spec);
        // Remembers where this speciality's rows begin, so that they can be taken back below.
        const int at = int(FObjectViewList.size());
        if (shown)
            FObjectViewList.append(spec);
        int accepted = 0;
        // Summaries are put to the filter even under a collapsed or rejected speciality, since the
        // count decides whether the heading stays.
        for (int j = 0; j < spec->Count(); ++j)
            if (passes(spec->Child(j))) {
                ++accepted;
                if (shown && spec->GetExpanded())
                    FObjectViewList.append(spec->Child(j));
            }
        // A heading with no accepted summary goes again: if it was added as row 5 and all its
        // summaries were rejected, the list is cut back to 5 rows. A rejected heading added
        // nothing, so nothing is erased.
        if (accepted == 0)
            FObjectViewList.erase(FObjectViewList.begin() + at, FObjectViewList.end());
    }
    return 0;
}
