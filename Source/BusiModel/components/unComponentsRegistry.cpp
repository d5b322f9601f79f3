/*
 * Enters the component model's classes into the shared item factory through a single call, which
 * creates no components itself.
 */
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/components/unCaBaseComponentList.h"
#include "BusiModel/components/unCaAdjustExpr.h"
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaDigitizerParam.h"
#include "BusiModel/components/unCaLayersItem.h"
#include "BusiModel/foundation/unCaBaseItemList.h"

// The call belongs in start-up, before stored components are read through the factory.
void RegisterComponentClasses()
{
    // The template arguments are the whole list: a new stored class of the component model has to
    // be added here, with its header included above.
    BaseItemFactory().RegisterOwnClasses<TCaCompParam, TCaDigitizerParam, TCaCompParamList, TCaBaseComponent, TCaBasePrjComp,
                                            TCaBaseComponentList, TCaTemplateComponentList, TCaComponent,
                                            TCaSectionShapeParam, TCaSectionShapeDigitizerParam,
                                            TCaSectionShapeParamList, TCaAdjustExpr, TCaAdjustExprList,
                                            TCaSectionShape, TCaSectionShapeList, TCaLayersItem, TCaLayersItemList>();
}
