// Entering drawing after a first click started a component, section or region.
#include "Drawing/controller/unCaImageMediator.h"

void TCaImageMediator::TurnIntoDrawing()
{
    SetOpFunc(opDraw);
    SetOperationState(opsDoing);
}

void TCaImageMediator::TurnIntoDrawRegionShape()
{
    SetOpFunc(opDrawRegionShape);
    SetOperationState(opsDoing);
}
