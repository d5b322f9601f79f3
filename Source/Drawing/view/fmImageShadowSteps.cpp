// The grid of shadow copies between the corner where the drag began and where it ended.
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"

void TfrmImage::PlaceShadowsInRect(int X, int Y)
{
    const TGPointF end = ScreenToDrawing(X, Y);
    CaImageMediator().DisposeShadowShapeNum(int(FBitMapX), int(FBitMapY), int(end.x), int(end.y));
}
