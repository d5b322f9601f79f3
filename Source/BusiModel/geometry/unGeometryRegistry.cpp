#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "BusiModel/geometry/unCaPlaceholderImages.h"
#include "BusiModel/geometry/unCaPoint.h"
#include "BusiModel/foundation/unFoundationRegistry.h"

void RegisterGeometryClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterFoundationClasses();

    RegisterPlaceholderImageClasses();
    auto& tactics = TCaImageLoadTacticFactory::GetInstance();
    tactics.RegisterClass(TCaSimpleImageLoadTactic::StaticClass());
    tactics.RegisterClass(TCaAdvancedImageLoadTactic::StaticClass());

    RegisterPointClasses();
}
