#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaFloor.h"

void RegisterProjectClasses() { BaseItemFactory().RegisterOwnClasses<TCaFloor, TCaFloorList, TCaBluePrint, TCaBluePrintList>(); }
