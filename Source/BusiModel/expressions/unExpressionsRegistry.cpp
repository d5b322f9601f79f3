#include "unExpressionsRegistry.h"
#include "unFoundationRegistry.h"

void RegisterExpressionClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterFoundationClasses();
}
