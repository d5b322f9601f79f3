#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaLabel.h"
#include "BusiModel/shapes/unCaShapeLine.h"

void RegisterShapeClasses()
{
    TCaShapeFactory::GetInstance().RegisterOwnClasses<TCaDigitizerShape>();
    RegisterLineGraphicClasses();
    BaseItemFactory().RegisterOwnClasses<TCaNote, TCaLabel>();
}
