#pragma once
// What the rest of the program reads of a loaded CAD drawing: its layer table and its
// entities. A CAD image answers it once the drawing backend reads files; until then (and for
// an image without a drawing) CadDrawingOf gives an empty drawing.
#include "BusiModel/geometry/unCaCadDrawingData.h"

// The drawing of a CAD image; an empty drawing (no layers, no entities) for any other object
// and for none.
ICaCadDrawing* CadDrawingOf(TObject* AImage);
