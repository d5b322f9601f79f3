#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaBookmarkList.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unCaPipeSizeList.h"

void RegisterProjectClasses() { BaseItemFactory().RegisterOwnClasses<TCaFloor, TCaFloorList, TCaComponentList, TCaProject, TCaBluePrint, TCaBluePrintList, TCaBookmarkList, TCaSpecList, TCaSpecItem>(); }
