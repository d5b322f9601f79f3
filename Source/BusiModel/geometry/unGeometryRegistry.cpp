#include "unGeometryRegistry.h"
#include "unFoundationRegistry.h"

void RegisterGeometryClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterFoundationClasses();
}
