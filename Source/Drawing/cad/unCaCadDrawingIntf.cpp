/*
 * Gives callers a drawing for any image object: its own when it supports the interface, else one
 * shared empty drawing, so the result is never null.
 */
#include "Drawing/cad/unCaCadDrawingIntf.h"

namespace {

struct TEmptyCadDrawing : ICaCadDrawing {
    int LayerCount() const override { return 0; }
    TCaCadLayerInfo Layer(int) const override { return {}; }
    int EntityCount() const override { return 0; }
    ICaCadEntity* Entity(int) const override { return nullptr; }
};

} // namespace

ICaCadDrawing* CadDrawingOf(TObject* AImage)
{
    static TEmptyCadDrawing empty;
    if (auto* drawing = Supports<ICaCadDrawing>(AImage))
        return drawing;
    return &empty;
}
