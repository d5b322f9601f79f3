/*
 * Ends a pick by emptying several pick lists, repainting only if picking was on or entities had
 * been selected.
 */
#include "Drawing/recognition/unCaImageCADOper.h"

void TCaImageCADOper::StopPicking()
{
    const bool wasPicking = FPicking || !FSelectedEntities.empty();
    FPicking = false;
    FSelectedEntities.clear();
    FLayerEntityList.clear();
    FLineEntities.clear();
    FDuctSides.clear();
    FSpecification = nullptr;
    if (wasPicking && RepaintImageEvent)
        RepaintImageEvent();
}
