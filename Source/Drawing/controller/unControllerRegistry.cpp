#include "Drawing/controller/unControllerRegistry.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "Drawing/controller/unCaBookmark.h"
#include "Drawing/controller/unCaClipProject.h"

void RegisterControllerClasses() { BaseItemFactory().RegisterOwnClasses<TCaClipProject, TCaBookmark, TCaSnapshot>(); }
