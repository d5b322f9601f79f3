#include "Forms/reports/unCaSummaryPlainView.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include <exception>

namespace {

const QString& UnderGround()
{
    static const QString s = QStringLiteral("地下工程");
    return s;
}
const QString& AboveGround()
{
    static const QString s = QStringLiteral("地上工程");
    return s;
}
const QString& OtherGround()
{
    static const QString s = QStringLiteral("其它工程");
    return s;
}

bool IsSpaceType(const QString& AName) { return AName == UnderGround() || AName == AboveGround() || AName == OtherGround(); }

} // namespace

// --- TCaSummaryPlainViewItem ---------------------------------------------------------------------

int TCaSummaryPlainViewItem::Add(TObject* AObj)
{
    auto* item = dynamic_cast<TCaSummaryPlainViewItem*>(AObj);
    if (!item)
        return -1;
    item->SetOwner(this);
    if (IsSpaceType(item->FDisplayName))
        return TCaBaseItemList::Add(AObj);
    int lo = 0;
    int hi = Count();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (CompareStr(GetNode(mid)->FDisplayName, item->FDisplayName) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    FItems.insert(FItems.begin() + lo, AObj);
    return lo;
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
    size_t at = 0;
    if (ASpaceType == OtherGround())
        at = FItems.size();
    else if (ASpaceType == AboveGround() && Count() > 0 && GetNode(0)->GetName() == UnderGround())
        at = 1;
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
        if (parent && parent->Add(row.get()) >= 0)
            (void)row.release();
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
