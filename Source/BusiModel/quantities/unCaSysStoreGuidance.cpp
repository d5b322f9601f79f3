/*
 * Puts bill guide items on system summaries, picks out the guide items marked for deletion, and
 * copies one guide item across summaries. AddListingGuid narrows the targets first and passes the
 * rest to AddListingGuidTo, which makes no duplicate check of its own.
 */
#include "BusiModel/quantities/unCaSysStoreGuidance.h"
#include "BusiModel/quantities/unCaGuidItem.h"
#include "BusiModel/quantities/unCaSysCompSummary.h"

namespace {

// The result is always the name of a condition the summary really has, or empty; the match is
// exact, case included.
QString SumCondName(const TCaSysCompSummary* ASummary, const QString& AName, bool AFirstOtherwise)
{
    TCaCompSumCondList* conds = ASummary->GetCompSumCondList();
    for (int i = 0; i < conds->Count(); ++i)
        if (TCaCompSumCond* cond = conds->GetCond(i); cond && cond->GetName() == AName)
            return cond->GetName();
    if (AFirstOtherwise && conds->Count() > 0)
        if (TCaCompSumCond* first = conds->GetCond(0))
            return first->GetName();
    return QString();
}

} // namespace

void AddListingGuidTo(TCaSysCompSummary* ASummary, const QString& AListNo, const QString& ALib)
{
    TCaGuidItem* item = ASummary->GuidItems()->GenGuidItem(AListNo, ALib);
    if (!item)
        return;
    item->SetSpec(QStringLiteral("清单"));
    item->SetSumCode(SumCondName(ASummary, QStringLiteral("工程量"), true));
    auto child = std::make_unique<TCaGuidItem>();
    child->SetName(QStringLiteral("定额"));
    const QString quotaCode = SumCondName(ASummary, QStringLiteral("定额工程量"), false);
    // With "长度" as the only condition, the item falls back to "长度"; the quota lookup has no such
    // fallback, comes back empty, and the child takes "长度" from its parent. The parent's code must
    // therefore be set first.
    child->SetSumCode(quotaCode.isEmpty() ? item->GetSumCode() : quotaCode);
    child->SetOwner(item);
    (void)item->IOwningList::Add(std::move(child));
}

TAddGuidResult AddListingGuid(const QList<TCaSysCompSummary*>& ATargets, const QString& AListNo, const QString& ALib)
{
    if (AListNo.isEmpty())
        return agNoNumber;
    // Targets are gathered before anything is added, so a summary listed twice would pass the
    // number check both times; the contains test keeps it to one item.
    QList<TCaSysCompSummary*> open;
    for (TCaSysCompSummary* summary : ATargets)
        if (summary && !open.contains(summary) && !summary->IsGuidItemIterate(AListNo))
            open.append(summary);
    if (open.isEmpty())
        return agAllHaveIt;
    for (TCaSysCompSummary* summary : open)
        AddListingGuidTo(summary, AListNo, ALib);
    return agAdded;
}

QList<TCaGuidItem*> TickedGuidItems(const TCaGuidItemList* AList)
{
    QList<TCaGuidItem*> chosen;
    for (int i = 0; i < AList->Count(); ++i) {
        TCaGuidItem* item = AList->GetGuidItem(i);
        if (!item)
            continue;
        // Only the last child counts: a tick on an earlier child alone does not choose the item.
        const TCaGuidItem* last = item->Count() > 0 ? item->GetGuidItem(item->Count() - 1) : nullptr;
        if (item->GetSelected() || (last && last->GetSelected()))
            chosen.append(item);
    }
    return chosen;
}

void PatchGuidItem(const TCaGuidItem* AItem, const QList<TCaSysCompSummary*>& ATargets)
{
    if (!AItem)
        return;
    for (TCaSysCompSummary* summary : ATargets) {
        if (!summary)
            continue;
        // Each summary's list takes ownership of what is added, so every target needs a copy of
        // its own.
        auto copy = std::make_unique<TCaGuidItem>();
        copy->SetOwner(summary->GuidItems());
        copy->Assign(AItem);
        (void)summary->GuidItems()->IOwningList::Add(std::move(copy));
    }
}
