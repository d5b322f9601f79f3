/*
 * Reports the components' kept links as stale just before a path part, ID or owner, really
 * changes.
 */
#include "BusiModel/components/unCaCompKeptLinks.h"
#include "BusiModel/quantities/unCaCompSummary.h"

void TCaCompSummary::SetID(quint32 Value)
{
    // Components link only numbered summaries.
    if (Value != FID && FID != 0)
        SummaryLinksChanged();
    TCaPersistentBaseItem::SetID(Value);
}

void TCaCompSummaryList::SetID(quint32 Value)
{
    if (Value != FID)
        SummaryLinksChanged();
    TCaBaseItemList::SetID(Value);
}

void TCaCompSummaryList::SetOwner(TObject* AOwner)
{
    // A first owner reports nothing; only replacing or clearing an existing one does.
    if (FOwner && FOwner != AOwner)
        SummaryLinksChanged();
    TCaBaseItemList::SetOwner(AOwner);
}
