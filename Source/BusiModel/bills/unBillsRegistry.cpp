/*
 * Hands four bill item classes to the item factory in one call.
 */
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/bills/unCaListing.h"

void RegisterBillsClasses()
{
    BaseItemFactory().RegisterOwnClasses<TCaQuota, TCaListing, TCaQDDEItemList, TCaListingQuotaViewList>();
}
