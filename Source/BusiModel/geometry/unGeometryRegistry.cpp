#include "unGeometryRegistry.h"
#include "unCaImageLoadTactic.h"
#include "unCaPlaceholderImages.h"
#include "unCaPoint.h"
#include "unFoundationRegistry.h"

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
