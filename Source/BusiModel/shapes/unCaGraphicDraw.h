#pragma once
// The buffered drawer of one drawing call of a component graphic. Drawing runs on several
// band threads at once and a drawer keeps the back end of its last call, so each call makes
// its own instead of sharing the graphic's.
#include "BusiModel/geometry/unCaBufferDraw.h"

class TCaGraphicDraw : public TCaBufferDraw {
public:
    TCaGraphicDraw()
    {
        SetBorderChecked(true);
        SetOverFlowUsedGdiPlusDraw(true);
    }
};
