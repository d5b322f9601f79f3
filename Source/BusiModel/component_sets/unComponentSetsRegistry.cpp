#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaCompTypeExpand.h"

void RegisterComponentSetsClasses()
{
    BaseItemFactory().RegisterOwnClasses<TCaCompSpecList, TCaCompSpec, TCaCompCategoryList, TCaCompCategory, TCaCompSubClassList,
                                            TCaCompSubClass, TCaCompBusiType, TCaCompTypeExpand, TCaCompTypeExpandList>();
}
