#include "BusiModel/expressions/unExpressionsRegistry.h"
#include "BusiModel/foundation/unFoundationRegistry.h"

void RegisterExpressionClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterFoundationClasses();
}
