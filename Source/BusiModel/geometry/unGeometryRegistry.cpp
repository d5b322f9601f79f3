#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "BusiModel/geometry/unCaPlaceholderImages.h"
#include "BusiModel/geometry/unCaPoint.h"

void RegisterGeometryClasses()
{
    RegisterPlaceholderImageClasses();
    TCaImageLoadTacticFactory::GetInstance().RegisterOwnClasses<TCaSimpleImageLoadTactic, TCaAdvancedImageLoadTactic>();
    RegisterPointClasses();
}
