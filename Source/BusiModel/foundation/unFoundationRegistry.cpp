#include "unFoundationRegistry.h"

void RegisterFoundationClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
}
