#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaFloor.h"

void RegisterProjectClasses() { BaseItemFactory().RegisterOwnClasses<TCaFloor, TCaFloorList, TCaComponentList>(); }
