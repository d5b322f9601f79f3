/*
 * Decides which bill and quota items a report prints and, for budget-type projects, copies them
 * into a tree of rows that is then flattened for display. DataViewBind is the entry point: it
 * drops the previous rows, then either leaves the listing to the inherited bind or runs
 * BuildReportTree followed by ListRows. DoBeforeDataItemBind is the filter, called while the tree
 * is built and through the hook set in the constructor. The tree under FDataStruct owns the copied
 * rows and the view list only points at them, so the list has to be emptied before the tree.
 */
#include "Forms/reports/unCaQDDEReportView.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/quantities/unCaSummaryTreeView.h"
#include "Forms/reports/unReportRowOrder.h"
#include <functional>

using namespace reportrows;

namespace {

const QString& ListingSource()
{
    static const QString s = QStringLiteral("TCaListing");
    return s;
}
const QString& QuotaSource()
{
    static const QString s = QStringLiteral("TCaQuota");
    return s;
}

// A quantity that is no number counts as non-zero.
bool NonZero(double AQty) { return !(AQty == 0); }

ICaProject* DocProject() { return Supports<ICaProject>(GetDocProject()); }

// Without a project this is false, so the filter then refuses every bill.
bool PricedByBills()
{
    ICaProject* prj = DocProject();
    return prj && prj->GetCostPattern() == QStringLiteral("清单");
}

} // namespace

// --- TCaQDDEItem ---------------------------------------------------------------------------------

void TCaQDDEItem::AssignFromStatItem(TCaStatItem* AItem)
{
    SetName(AItem->GetName());
    FDisplayName = AItem->GetDisplayName();
    FTotalQtyExpr = AItem->GetTotalQtyExpr();
    FUnitCoef = AItem->GetUnitCoef();
    FConcrete = AItem->GetConcrete();
    FSpec = AItem->GetSpec();
    FQty = AItem->GetQty();
    FNotes = AItem->GetNotes();
    FUnits = AItem->GetUnits();
    FPrjSpec = AItem->GetPrjSpec();
    FCalcExpr = AItem->GetCalcExprText();
    FDispCode = AItem->GetDispCode();
    // The cast yields null for an item that is not a bill, and the characteristic text is then
    // left empty.
    auto* bill = dynamic_cast<TCaListing*>(AItem);
    FListingCharactorText = bill ? bill->GetListingCharText() : QString();
    // The class name is kept as text because the filter can no longer tell a bill from a quota by
    // type once it is copied into a row.
    FSourceType = AItem->ClassName();
}

void TCaQDDEItem::MakeGroup(const QString& AName)
{
    SetName(AName);
    FDisplayName = AName;
    FSourceType = QStringLiteral("Root");
}

// Builds the number by walking up the owners. Groups and the tree root have an empty index, so the
// first bill under a group is "1" and its second quota "1.2", and numbering starts again in each
// group.
QString TCaQDDEItem::GetItemIndex() const
{
    if (auto* owner = dynamic_cast<const TCaQDDEItem*>(FOwner)) {
        const QString ownerIndex = owner->GetItemIndex();
        if (!ownerIndex.isEmpty())
            return ownerIndex + u'.' + FItemIndex;
    }
    return FItemIndex;
}

// --- TCaQDDEReportBaseView -----------------------------------------------------------------------

TCaQDDEReportBaseView::TCaQDDEReportBaseView() : FDataStruct(std::make_unique<TCaQDDEItem>())
{
    SetShowChild(true);
    OnBeforeDataItemBind = [this](TObject* ADataItem, bool& CanBind) { DoBeforeDataItemBind(ADataItem, CanBind); };
}

TCaQDDEReportBaseView::~TCaQDDEReportBaseView()
{
    // The rows belong to the report tree.
    Clear();
}

int TCaQDDEReportBaseView::SetDataObject(TObject* ADataObject)
{
    // Any object is accepted here; its class is checked at bind time.
    FDataObject = ADataObject;
    return 0;
}

void TCaQDDEReportBaseView::DoBeforeDataItemBind(TObject* ADataItem, bool& CanBind)
{
    if (auto* bill = dynamic_cast<TCaListing*>(ADataItem)) {
        CanBind = PricedByBills() && NonZero(bill->GetQty());
        if (CanBind && !ReportSpec.isEmpty())
            CanBind = bill->IsExistSpec(ReportSpec);
        // Comes last so that it overrides the tests above: the quota report refuses every bill,
        // which is what sends BuildReportTree to the bill's quotas.
        if (FDisplayType == dtQuota)
            CanBind = false;
        return;
    }
    if (auto* quota = dynamic_cast<TCaQuota*>(ADataItem)) {
        if (!ReportSpec.isEmpty())
            CanBind = quota->IsExistSpec(ReportSpec);
        if (!CanBind)
            return;
        switch (FDisplayType) {
        case dtAll: {
            // A quota of the bill-with-quota report is printed with its bill; one standing
            // alone in the list by its own quantity.
            auto* owner = dynamic_cast<TCaListing*>(quota->GetOwner());
            // With a bill quantity of 5, a quota of quantity 0 is still printed; with a bill
            // quantity of 0, a quota of quantity 3 is not.
            CanBind = NonZero(owner ? owner->GetQty() : quota->GetQty());
            break;
        }
        case dtQuota:
            CanBind = NonZero(quota->GetQty());
            break;
        default:
            CanBind = false;
        }
        return;
    }
    if (auto* row = dynamic_cast<TCaQDDEItem*>(ADataItem)) {
        if (row->GetSourceType() == ListingSource())
            CanBind = PricedByBills() && NonZero(row->GetQty()) && FDisplayType != dtQuota;
        else if (row->GetSourceType() == QuotaSource() && CanBind)
            CanBind = FDisplayType != dtListing && NonZero(row->GetQty());
    }
}

int TCaQDDEReportBaseView::DataViewBind()
{
    // The list goes first because it may point at rows that FDataStruct is about to drop; the
    // three group pointers are reset for the same reason.
    Clear();
    UpGroundItem = UnderGroundItem = OtherGroundItem = nullptr;
    FDataStruct->Clear();
    if (!FDataObject || !FDataObject->ClassNameIs(QStringLiteral("TCaQDDEItemList")))
        return -1;
    ICaProject* prj = DocProject();
    if (!prj || !prj->PrjIsBudget())
        return TCaPlCompDataView::DataViewBind();
    BuildReportTree(FDataObject);
    ListRows();
    return 0;
}

void TCaQDDEReportBaseView::BuildReportTree(TObject* AList)
{
    const auto group = [this](const QString& AName) {
        auto row = std::make_unique<TCaQDDEItem>();
        row->MakeGroup(AName);
        row->SetOwner(FDataStruct.get());
        TCaQDDEItem* raw = row.get();
        FDataStruct->TCaBaseItemList::Add(row.release());
        return raw;
    };
    // The order of these calls is the printed order of the groups.
    UnderGroundItem = group(UnderGround());
    UpGroundItem = group(AboveGround());
    OtherGroundItem = group(OtherGround());

    auto* list = dynamic_cast<IList*>(AList);
    for (int i = 0; list && i < list->Count(); ++i) {
        auto* bill = dynamic_cast<TCaListing*>(list->GetItem(i));
        if (!bill)
            continue;
        // Any text other than the two named space types, including an empty one, ends up in the
        // third group.
        const QString spaceType = bill->GetFloorTypes(0);
        TCaQDDEItem* parent = spaceType == AboveGround()   ? UpGroundItem
                              : spaceType == UnderGround() ? UnderGroundItem
                                                           : OtherGroundItem;
        bool accept = true;
        DoBeforeDataItemBind(bill, accept);
        if (accept) {
            AddRow(bill, parent);
        } else if (FDisplayType == dtQuota) {
            // The quotas go straight under the group, so their numbers run on across bills: two
            // from the first bill are 1 and 2, and the next bill's start at 3. In the other
            // reports a refused bill takes its quotas with it.
            for (int q = 0; q < bill->Count(); ++q) {
                auto* quota = dynamic_cast<TCaQuota*>(bill->GetItem(q));
                bool takeQuota = quota != nullptr;
                if (quota)
                    DoBeforeDataItemBind(quota, takeQuota);
                if (takeQuota)
                    AddRow(quota, parent);
            }
        }
    }
    for (TCaQDDEItem** groupRow : {&UnderGroundItem, &UpGroundItem, &OtherGroundItem}) {
        if ((*groupRow)->Count() == 0) {
            FDataStruct->Remove(*groupRow);
            *groupRow = nullptr;
        }
    }
}

void TCaQDDEReportBaseView::AddRow(TCaStatItem* AItem, TCaQDDEItem* AParent)
{
    auto row = std::make_unique<TCaQDDEItem>();
    // The count is read before the row is added, so the first child gets 1, and refused items
    // leave no gaps.
    row->SetItemIndex(IntToStr(AParent->Count() + 1));
    row->SetOwner(AParent);
    TCaQDDEItem* raw = row.get();
    AParent->TCaBaseItemList::Add(row.release());
    raw->AssignFromStatItem(AItem);
    auto* children = dynamic_cast<IList*>(AItem);
    for (int i = 0; children && i < children->Count(); ++i) {
        auto* child = dynamic_cast<TCaStatItem*>(children->GetItem(i));
        // The filter expects true on entry and may leave it unchanged, so a child that is neither
        // bill nor quota is accepted.
        bool accept = child != nullptr;
        if (child)
            DoBeforeDataItemBind(child, accept);
        if (accept)
            AddRow(child, raw);
    }
}

void TCaQDDEReportBaseView::ListRows()
{
    QList<TCaQDDEItem*> rows;
    // Appends a row before descending into it, so each parent directly precedes its children.
    const std::function<void(TCaQDDEItem*)> walk = [&](TCaQDDEItem* AParent) {
        for (int i = 0; i < AParent->Count(); ++i) {
            rows.append(AParent->GetRow(i));
            walk(AParent->GetRow(i));
        }
    };
    walk(FDataStruct.get());
    const QString root = QStringLiteral("Root");
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // A group with nothing of its own after it is not listed.
        if (rows[i]->GetSourceType() == root && (i + 1 == rows.size() || rows[i + 1]->GetSourceType() == root))
            continue;
        FObjectViewList.append(rows[i]);
    }
}
