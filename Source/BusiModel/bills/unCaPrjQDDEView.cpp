/*
 * Turns the project's bill list into the flat row list FObjectViewList. SetDataObject hands over
 * the list and has RegetData sort a budget project's bill items into floor-type groups under
 * FRoot; DataViewBind then walks those groups through GroupBind and AddChildren, or leaves the
 * binding to the base class for other projects. Grouping must come before binding, because
 * GroupBind reads only FRoot. Both passes poll the same stop request between items.
 */
#include "BusiModel/bills/unCaPrjQDDEView.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "CommForm/data/unPlainDataView.h"

namespace {
const QString Underground = QStringLiteral("地下工程");
const QString Overground = QStringLiteral("地上工程");
const QString OtherWorks = QStringLiteral("其它工程");
} // namespace

// === TCaPrjQDDEItem ===================================================================

TCaPrjQDDEItem* TCaPrjQDDEItem::GetItemByName(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaPrjQDDEItem* group = GetGroup(i); group && group->GetName() == AName)
            return group;
    return nullptr;
}

TCaPrjQDDEItem* TCaPrjQDDEItem::GenSpaceTypeItem(const QString& AName)
{
    if (AName.isEmpty())
        return nullptr;
    if (TCaPrjQDDEItem* found = GetItemByName(AName))
        return found;
    // The insert position alone keeps the groups in order, and the lookup above ensures one group
    // per name. 地上工程 goes to 0 when the root is empty or starts with 其它工程, and to 1 when 地下工程
    // already stands first.
    int at = -1;
    if (AName == Underground)
        at = 0;
    else if (AName == OtherWorks)
        at = Count();
    else if (AName == Overground)
        at = Count() == 0 ? 0 : (GetGroup(0) && GetGroup(0)->GetName() == OtherWorks ? 0 : 1);
    // Another floor type has no place among the groups, so its items are not shown.
    if (at < 0)
        return nullptr;
    // Passing false makes the group non-owning: the bill items belong to the project's list, so
    // clearing FRoot must not delete them.
    auto group = std::make_unique<TCaPrjQDDEItem>(false);
    group->SetName(AName);
    group->SetDisplayName(AName);
    group->SetOwner(this);
    TCaPrjQDDEItem* raw = group.get();
    IOwningList::Insert(at, std::move(group));
    return raw;
}

// === TCaPrjQDDEView ===================================================================

TCaPrjQDDEView::TCaPrjQDDEView() : FRoot(std::make_unique<TCaPrjQDDEItem>(true)) { }

TCaPrjQDDEView::~TCaPrjQDDEView() = default;

void TCaPrjQDDEView::SetStopFlags(std::atomic<int>* AStopRequest, std::atomic<int>* AStopped)
{
    // A null argument falls back to the view's own flag, so both pointers can be dereferenced
    // without a check.
    FStopRequest = AStopRequest ? AStopRequest : &FOwnStopRequest;
    FStopped = AStopped ? AStopped : &FOwnStopped;
}

bool TCaPrjQDDEView::TakeStopRequest()
{
    // The exchange reads and resets in one atomic step, so one request ends only one run.
    if (FStopRequest->exchange(0) != 1)
        return false;
    FStopped->store(1);
    return true;
}

bool TCaPrjQDDEView::Accept(TObject* AItem) const { return AcceptDataItem(*this, AItem); }

int TCaPrjQDDEView::SetDataObject(TObject* ADataObject)
{
    if (ADataObject && ADataObject->ClassName() != QLatin1String("TCaQDDEItemList"))
        return -1;
    const int result = TCaPlCompDataView::SetDataObject(ADataObject);
    RegetData();
    return result;
}

bool TCaPrjQDDEView::RegetData()
{
    try {
        FRoot->Clear();
        auto* list = Supports<TCaQDDEItemList>(FDataObject);
        auto* project = list ? Supports<ICaProject>(list->GetRoot()) : nullptr;
        if (!project)
            return true;
        // Drops a request left from before, which would otherwise end this run at its first item.
        FStopRequest->exchange(0);
        FIsBudget = project->PrjIsBudget();
        if (!FIsBudget)
            return true;
        for (int i = 0; i < list->Count(); ++i) {
            if (TakeStopRequest())
                break;
            auto* bill = Supports<TCaListing>(list->GetItem(i));
            if (!bill)
                continue;
            const QString floorType = bill->GetFloorTypes(0);
            if (floorType.isEmpty())
                continue;
            TCaPrjQDDEItem* group = FRoot->GenSpaceTypeItem(floorType);
            if (!group || !group->GetCanBind())
                continue;
            // The hook is asked about the group again for each bill item. One refusal clears
            // CanBind, after which the check above skips later items of that floor type and
            // GroupBind hides the group until the next rebuild.
            const bool accepted = Accept(group);
            if (accepted)
                group->Add(bill);
            group->SetCanBind(accepted);
        }
        return true;
    } catch (...) {
        return false;
    }
}

int TCaPrjQDDEView::DataViewBind()
{
    if (!FIsBudget)
        return TCaPlCompDataView::DataViewBind();
    return GroupBind();
}

int TCaPrjQDDEView::GroupBind()
{
    try {
        FObjectViewList.clear();
        for (int i = 0; i < FRoot->Count(); ++i) {
            // Stopping keeps the rows gathered so far; the pruning below still runs and the result
            // is 1.
            if (TakeStopRequest())
                break;
            TCaPrjQDDEItem* group = FRoot->GetGroup(i);
            if (!group || !Accept(group) || !group->GetCanBind())
                continue;
            FObjectViewList.append(group);
            if (group->GetExpanded())
                AddChildren(group);
        }
        // An opened group with no row under it goes; a closed one stays.
        for (int i = FObjectViewList.size() - 1; i >= 0; --i) {
            auto* group = Supports<TCaPrjQDDEItem>(FObjectViewList[i]);
            if (!group || !group->GetExpanded())
                continue;
            // Going backwards means the following row is already settled. With two opened, empty
            // groups, the second goes as the last row, which makes the first the last row, so it
            // goes too.
            const bool last = i == FObjectViewList.size() - 1;
            if (last || Supports<TCaPrjQDDEItem>(FObjectViewList[i + 1]))
                FObjectViewList.removeAt(i);
        }
        return 1;
    } catch (...) {
        FObjectViewList.clear();
        return -1;
    }
}

void TCaPrjQDDEView::AddChildren(TObject* AParent)
{
    auto* list = Supports<IList>(AParent);
    if (!list)
        return;
    for (int i = 0; i < list->Count(); ++i) {
        try {
            TObject* child = list->GetItem(i);
            if (Accept(child)) {
                FObjectViewList.append(child);
                auto* item = Supports<IBaseItem>(child);
                auto* children = Supports<IList>(child);
                // A closed item adds just its own row.
                if (item && item->GetExpanded() && children && children->Count() > 0)
                    AddChildren(child);
            } else if (auto* children = Supports<IList>(child)) {
                // A refused bill item still shows the quotas the hook accepts, one level up.
                for (int j = 0; j < children->Count(); ++j)
                    if (TObject* grandChild = children->GetItem(j); Accept(grandChild))
                        FObjectViewList.append(grandChild);
            }
        } catch (...) {
            // A child that raises is left out; its siblings still bind.
        }
    }
}
