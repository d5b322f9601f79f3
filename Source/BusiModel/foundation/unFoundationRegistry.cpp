#include "unFoundationRegistry.h"
#include "unCaBaseItemList.h"

void RegisterFoundationClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    BaseItemFactory().RegisterClass<TCaBaseItemList>();
}
