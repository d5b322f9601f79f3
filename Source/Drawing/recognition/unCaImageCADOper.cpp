#include "Drawing/recognition/unCaImageCADOper.h"

void TCaImageCADOper::StopPicking()
{
    const bool wasPicking = FPicking || !FSelectedEntities.empty();
    FPicking = false;
    FSelectedEntities.clear();
    FLayerEntityList.clear();
    if (wasPicking && RepaintImageEvent)
        RepaintImageEvent();
}
