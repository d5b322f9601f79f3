#include "Drawing/controller/unControllerRegistry.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/unCaAutoDisposeLineForBridgeCommand.h"
#include "Drawing/controller/unCaBookmark.h"
#include "Drawing/controller/unCaClipProject.h"

void RegisterControllerClasses()
{
    BaseItemFactory().RegisterOwnClasses<TCaClipProject, TCaBookmark, TCaSnapshot>();
    TCaCommandFactory::GetInstance().RegisterOwnClasses<TCaAutoDisposeLineForBridgeCommand>();
}
