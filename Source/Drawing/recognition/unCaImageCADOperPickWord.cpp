#include "Drawing/recognition/unCaImageCADOper.h"

bool TCaImageCADOper::CanPickCadWord() const { return false; }

bool TCaImageCADOper::SetPickCADWordCommand(bool FromShortCut)
{
    ++FPickCADWordRequests;
    FPickCADWordFromShortCut = FromShortCut;
    return CanPickCadWord();
}
