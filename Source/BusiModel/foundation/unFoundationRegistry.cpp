#include "BusiModel/foundation/unFoundationRegistry.h"
#include "BusiModel/foundation/unCaBaseItemList.h"

void RegisterFoundationClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    BaseItemFactory().RegisterClass<TCaBaseItemList>();
}
