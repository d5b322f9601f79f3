#include "Drawing/controller/unControllerRegistry.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "Drawing/controller/unCaClipProject.h"

void RegisterControllerClasses() { BaseItemFactory().RegisterOwnClasses<TCaClipProject>(); }
