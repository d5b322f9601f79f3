/*
 * Adds seven item classes and their list classes to the BaseItemFactory() registry, the statistics
 * and summaries in one call and the conditions and filters in a second.
 */
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaFilterCond.h"

void RegisterQuantitiesClasses()
{
    BaseItemFactory().RegisterOwnClasses<TCaCompQtyStat, TCaCompQtyStatList, TCaCompSummary, TCaCompSummaryList,
                                            TCaGuidItem, TCaGuidItemList, TCaSysCompSummary, TCaSysCompSummaryList>();
    BaseItemFactory().RegisterOwnClasses<TCaCompSumCond, TCaCompSumCondList, TCaInputParamCond,
                                            TCaInputParamCondList, TFilterCond, TFilterCondList>();
}
