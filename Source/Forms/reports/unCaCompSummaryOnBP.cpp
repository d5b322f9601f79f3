/*
 * Collects components per blueprint and gives each group's total quantity and calculation
 * expression. The list finds or creates the item of a blueprint and hands it the component; the
 * item remembers the component's ID path besides its pointer. Before summing or building the
 * expression, the item looks its components up again by path in the current project, so deleted
 * ones drop out. The list owns its items, and its index-based methods tolerate positions out of
 * range.
 */
#include "Forms/reports/unCaCompSummaryOnBP.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/quantities/unCaCompRemarkExpr.h"
#include <algorithm>

TCaCompSummaryOnBPItem::TCaCompSummaryOnBPItem(TCaBluePrint* ABluePrint)
    : FBluePrint(ABluePrint), FRemarkExpr(std::make_unique<TCaCompRemarkExpr>())
{
    if (ABluePrint)
        FPageID = ABluePrint->GetID();
    FRemarkExpr->SetShowStyle(ssSimple);
}

TCaCompSummaryOnBPItem::~TCaCompSummaryOnBPItem() = default;

QString TCaCompSummaryOnBPItem::GetBluePrintName() const { return FBluePrint ? FBluePrint->GetName() : QString(); }

// A non-empty FTotalQty takes precedence over the sum. Otherwise results that do not parse as
// numbers are skipped: "2", "3.5" and "x" give 5.5, and no components give 0.
QString TCaCompSummaryOnBPItem::GetTotalQty()
{
    if (!FTotalQty.isEmpty())
        return FTotalQty;
    // Components may have been deleted since the list was filled.
    GetCompList();
    double sum = 0;
    for (TCaComponent* comp : FCompList) {
        double value = 0;
        if (TryStrToFloat(comp->GetTotalCalcResult(ParamCodeQuantity), value))
            sum += value;
    }
    return FloatToStr(sum);
}

// A non-empty expression is kept and returned as it is, so components have to be added before the
// first call.
QString TCaCompSummaryOnBPItem::GetCalcExpr()
{
    if (FCalcExpr.isEmpty()) {
        GetCompList();
        for (TCaComponent* comp : FCompList) {
            FRemarkExpr->AddComponent(comp, ParamCodeQuantity);
            FCalcExpr = FRemarkExpr->GetRemarkExpr();
        }
    }
    return FCalcExpr;
}

void TCaCompSummaryOnBPItem::AddComp(TCaComponent* AComp)
{
    // The path is what later lookups use; the pointer serves only until GetCompList() rebuilds the
    // list.
    FCompIdPathList.append(AComp->GetIDPath());
    FCompList.push_back(AComp);
}

void TCaCompSummaryOnBPItem::GetCompList()
{
    // Cleared first, so without a project the list ends up empty instead of keeping pointers that
    // may be stale.
    FCompList.clear();
    auto* project = dynamic_cast<ICaIDItem*>(GetDocProject());
    if (!project)
        return;
    for (const QString& path : FCompIdPathList)
        if (auto* comp = dynamic_cast<TCaComponent*>(project->FindItemByIDPath(path)))
            FCompList.push_back(comp);
}

// --- TCaCompSummaryOnBPList -------------------------------------------------------------------

TCaCompSummaryOnBPList::TCaCompSummaryOnBPList() = default;

TCaCompSummaryOnBPList::~TCaCompSummaryOnBPList() = default;

void TCaCompSummaryOnBPList::AddItem(TCaBluePrint* ABluePrint, TCaComponent* AComp)
{
    TCaCompSummaryOnBPItem* item = nullptr;
    // Items are matched by blueprint pointer, so components without a blueprint share one item.
    for (const std::unique_ptr<TCaCompSummaryOnBPItem>& each : FItems)
        if (each->GetBluePrint() == ABluePrint) {
            item = each.get();
            break;
        }
    if (!item) {
        FItems.push_back(std::make_unique<TCaCompSummaryOnBPItem>(ABluePrint));
        item = FItems.back().get();
    }
    item->AddComp(AComp);
}

// Takes ownership of an item, which therefore must not already be in a list. An object of another
// type is refused with -1 and stays the caller's.
int TCaCompSummaryOnBPList::Add(TObject* AObj)
{
    auto* item = dynamic_cast<TCaCompSummaryOnBPItem*>(AObj);
    if (!item)
        return -1;
    FItems.emplace_back(item);
    return Count() - 1;
}

void TCaCompSummaryOnBPList::Insert(int index, TObject* AObj)
{
    auto* item = dynamic_cast<TCaCompSummaryOnBPItem*>(AObj);
    if (!item)
        return;
    // A position out of range appends instead of failing.
    const int at = index < 0 || index > Count() ? Count() : index;
    FItems.emplace(FItems.begin() + at, item);
}

void TCaCompSummaryOnBPList::Delete(int index)
{
    if (index >= 0 && index < Count())
        FItems.erase(FItems.begin() + index);
}

// Destroys the item and returns the index it had; for null or an unknown object Delete() gets -1
// and does nothing.
int TCaCompSummaryOnBPList::Remove(TObject* AObj)
{
    const int index = AObj ? IndexOf(AObj) : -1;
    Delete(index);
    return index;
}

TObject* TCaCompSummaryOnBPList::Extract(TObject* AObj)
{
    const int index = AObj ? IndexOf(AObj) : -1;
    if (index < 0)
        return nullptr;
    // Releasing before the erase keeps the item alive; the caller owns it from here on.
    TCaCompSummaryOnBPItem* item = FItems[size_t(index)].release();
    FItems.erase(FItems.begin() + index);
    return item;
}

void TCaCompSummaryOnBPList::Move(int CurIndex, int NewIndex)
{
    if (CurIndex < 0 || CurIndex >= Count() || NewIndex < 0 || NewIndex >= Count() || CurIndex == NewIndex)
        return;
    std::unique_ptr<TCaCompSummaryOnBPItem> item = std::move(FItems[size_t(CurIndex)]);
    FItems.erase(FItems.begin() + CurIndex);
    // NewIndex is the final position, counted after the removal: moving 0 to 2 in A, B, C, D gives
    // B, C, A, D.
    FItems.insert(FItems.begin() + NewIndex, std::move(item));
}

void TCaCompSummaryOnBPList::Clear() { FItems.clear(); }

int TCaCompSummaryOnBPList::IndexOf(const TObject* AObj) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == AObj)
            return int(i);
    return -1;
}

TObject* TCaCompSummaryOnBPList::GetItem(int index) const
{
    return index >= 0 && index < Count() ? FItems[size_t(index)].get() : nullptr;
}
