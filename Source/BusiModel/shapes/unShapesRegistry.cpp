#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"

void RegisterShapeClasses()
{
    TCaShapeFactory::GetInstance().RegisterOwnClasses<TCaDigitizerShape>();
    RegisterLineGraphicClasses();
}
