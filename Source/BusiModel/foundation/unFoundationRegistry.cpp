/*
 * Enters two classes in the item factory through RegisterOwnClasses, which tolerates repeated
 * calls.
 */
#include "BusiModel/foundation/unFoundationRegistry.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"

void RegisterFoundationClasses()
{
    BaseItemFactory().RegisterOwnClasses<TCaBaseItemList, TCaPrjSurvey>();
}
