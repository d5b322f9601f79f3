/*
 * Hands a fixed set of classes to the shared item factory in one call, with no state of its own.
 */
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaCompTypeExpand.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"

void RegisterComponentSetsClasses()
{
    // The classes are named as template arguments, so the set is settled at compile time: a new
    // stored class of this family has to be added here by hand.
    BaseItemFactory().RegisterOwnClasses<TCaCompSpecList, TCaCompSpec, TCaCompCategoryList, TCaCompCategory, TCaCompSubClassList,
                                            TCaCompSubClass, TCaCompBusiType, TCaCompTypeExpand, TCaCompTypeExpandList, TCaTemplateComponent,
                                            TCaComponentSet, TCaComponentSetList, TCaSysComponent, TCaSysComponentSet, TCaComponentStore, TCaTemplateParamList, TCaCompSysInputParam>();
}
