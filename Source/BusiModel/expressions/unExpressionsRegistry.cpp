#include "BusiModel/expressions/unExpressionsRegistry.h"

// The library keeps no class that is created by name yet.
void RegisterExpressionClasses() { }
