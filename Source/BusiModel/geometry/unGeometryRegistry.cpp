#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "BusiModel/geometry/unCaPlaceholderImages.h"
#include "BusiModel/geometry/unCaPoint.h"
#include "BusiModel/geometry/unCaShapeFactory.h"

void RegisterGeometryClasses()
{
    RegisterPlaceholderImageClasses();
    TCaImageLoadTacticFactory::GetInstance().RegisterOwnClasses<TCaSimpleImageLoadTactic, TCaAdvancedImageLoadTactic>();
    RegisterPointClasses();
    RegisterShapeClasses();
}
