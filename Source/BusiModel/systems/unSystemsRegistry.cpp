#include "BusiModel/systems/unSystemsRegistry.h"
#include "BusiModel/systems/unCaLoop.h"

void RegisterSystemsClasses() { BaseItemFactory().RegisterOwnClasses<TCaLoop, TCaLoopList>(); }
