#include "Forms/reports/unCaSummaryPlainView.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "Forms/reports/unReportRowOrder.h"
#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

using namespace reportrows;

// --- TCaSummaryPlainViewItem ---------------------------------------------------------------------

int TCaSummaryPlainViewItem::Add(TObject* AObj)
{
    auto* item = dynamic_cast<TCaSummaryPlainViewItem*>(AObj);
    if (!item)
        return -1;
    item->SetOwner(this);
    if (IsSpaceType(item->FDisplayName))
        return TCaBaseItemList::Add(AObj);
    const size_t lo = SortedInsertIndex(FItems, item->FDisplayName, [](TObject* AItem) {
        return static_cast<TCaSummaryPlainViewItem*>(AItem)->FDisplayName;
    });
    FItems.insert(FItems.begin() + qsizetype(lo), AObj);
    return int(lo);
}

TCaSummaryPlainViewItem* TCaSummaryPlainViewItem::GenSpaceTypeItem(const QString& ASpaceType)
{
    if (!IsSpaceType(ASpaceType))
        return nullptr;
    if (TCaSummaryPlainViewItem* found = GetItemByName(ASpaceType))
        return found;
    auto group = std::make_unique<TCaSummaryPlainViewItem>();
    group->SetName(ASpaceType);
    group->SetOwner(this);
    const size_t at = SpaceTypeInsertIndex(FItems.size(), Count() > 0 ? GetNode(0)->GetName() : QString(), ASpaceType);
    TCaSummaryPlainViewItem* raw = group.get();
    FItems.insert(FItems.begin() + qsizetype(at), group.release());
    return raw;
}

TCaSummaryPlainViewItem* TCaSummaryPlainViewItem::GetItemByName(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaSummaryPlainViewItem* node = GetNode(i); node && node->GetName() == AName)
            return node;
    return nullptr;
}

TCaSummaryPlainViewItem* TCaSummaryPlainViewItem::GetNode(int Index) const
{
    return dynamic_cast<TCaSummaryPlainViewItem*>(GetItem(Index));
}

void TCaSummaryPlainViewItem::AppendArrived(TCaSummaryPlainViewItem* ARow)
{
    ARow->SetOwner(this);
    FItems.push_back(ARow);
}

void TCaSummaryPlainViewItem::PlaceArrivedRows()
{
    const auto displayName = [](TObject* AItem) -> const QString& {
        return static_cast<TCaSummaryPlainViewItem*>(AItem)->FDisplayName;
    };
    if (std::any_of(FItems.begin(), FItems.end(), [&](TObject* AItem) { return IsSpaceType(displayName(AItem)); })) {
        // Rows named like a group are appended where they arrive: place them one by one.
        std::vector<TObject*> arrived;
        arrived.swap(FItems);
        for (TObject* item : arrived)
            (void)Add(item);
        return;
    }
    // A stable sort by display name is what inserting each after all smaller or equal names
    // gives; the names side by side spare a walk through every row on each comparison.
    std::vector<std::pair<QString, TObject*>> keyed;
    keyed.reserve(FItems.size());
    for (TObject* item : FItems)
        keyed.emplace_back(displayName(item), item);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& A, const auto& B) { return CompareStr(A.first, B.first) < 0; });
    for (size_t i = 0; i < keyed.size(); ++i)
        FItems[i] = keyed[i].second;
}

// --- TCaSummaryPlainView -------------------------------------------------------------------------

TCaSummaryPlainView::TCaSummaryPlainView() : FRootItem(std::make_unique<TCaSummaryPlainViewItem>()) {}

TCaSummaryPlainView::~TCaSummaryPlainView()
{
    // The rows belong to the root item.
    Clear();
}

int TCaSummaryPlainView::SetDataObject(TObject* ADataObject)
{
    const int result = TBaseDataView::SetDataObject(ADataObject);
    if (auto* list = dynamic_cast<TCaCompSummaryList*>(ADataObject)) {
        auto* prj = Supports<ICaProject>(list->GetRoot());
        FIsBudget = prj && prj->PrjIsBudget();
    }
    return result;
}

int TCaSummaryPlainView::DataViewBind()
{
    if (!FDataObject)
        return -1;
    Clear();
    try {
        BuildRows();
    } catch (const std::exception&) {
        FRootItem->Clear();
    }
    for (int i = 0; i < FRootItem->Count(); ++i) {
        TCaSummaryPlainViewItem* child = FRootItem->GetNode(i);
        child->SetSno(IntToStr(i + 1));
        FObjectViewList.append(child);
        ListItem(child);
    }
    return -1;
}

void TCaSummaryPlainView::BuildRows()
{
    FRootItem->Clear();
    auto* list = dynamic_cast<IList*>(FDataObject);
    if (!list)
        return;
    FRowParents.clear();
    for (int i = 0; i < list->Count(); ++i) {
        TObject* item = list->GetItem(i);
        bool accept = item != nullptr;
        if (OnBeforeDataItemBind)
            OnBeforeDataItemBind(item, accept);
        if (!accept)
            continue;
        if (auto* summary = dynamic_cast<TCaCompSummary*>(item))
            AddSummaryRows(summary);
    }
    for (TCaSummaryPlainViewItem* parent : FRowParents)
        parent->PlaceArrivedRows();
    FRowParents.clear();
}

void TCaSummaryPlainView::AddSummaryRows(TCaCompSummary* ASummary)
{
    TCaCompSumCondList* conds = ASummary->GetCompSumCondList();
    const QString displayName = ASummary->GetDisplayName();
    bool first = true;
    for (int i = 0; i < conds->Count(); ++i) {
        auto* cond = dynamic_cast<TCaCompSumCond*>(conds->GetItem(i));
        if (!cond)
            continue;
        const QString result = cond->GetCalResult();
        if (result.isEmpty() || result == QStringLiteral("0"))
            continue;
        auto row = std::make_unique<TCaSummaryPlainViewItem>();
        row->FDisplayName = displayName;
        row->FCalcExpr = cond->GetQtyExpr();
        row->FTotalQty = cond->GetName() + u':' + result;
        row->FUnits = cond->GetUnits();
        if (first)
            row->SetName(displayName);
        first = false;
        TCaSummaryPlainViewItem* parent = FIsBudget ? FRootItem->GenSpaceTypeItem(ASummary->GetSpaceType()) : FRootItem.get();
        // A space type that makes no group: the row is not shown.
        if (!parent)
            continue;
        if (!FRowParents.contains(parent))
            FRowParents.append(parent);
        parent->AppendArrived(row.release());
    }
}

void TCaSummaryPlainView::ListItem(TCaSummaryPlainViewItem* AItem)
{
    int named = 0;
    for (int i = 0; i < AItem->Count(); ++i) {
        TCaSummaryPlainViewItem* child = AItem->GetNode(i);
        FObjectViewList.append(child);
        if (!child->GetName().isEmpty())
            child->SetSno(AItem->GetSno() + u'.' + IntToStr(++named));
        ListItem(child);
    }
}
