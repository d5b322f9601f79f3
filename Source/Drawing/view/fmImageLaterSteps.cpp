// Steps of the view that the dispatch calls and that other work of the view completes (the
// pick steps, copies and pastes, levelling and crops, notes and shadows, hints). Each does the least that keeps the dispatch sound: nothing is
// changed.
#include "BusiModel/project/unCaBluePrint.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"

void TfrmImage::PickStepBoxRead(TPickupMetafile, int, int, TShiftState) { }
void TfrmImage::PickStepRightRelease(TPickupMetafile AMode)
{
    switch (AMode) {
    case pmOnlyShowLayer:
    case pmHideLayer:
    case pmHideEntity: ConfirmLayerPick(AMode); break;
    case pmBeforeLookupText: ConfirmLookupRegion(); break;
    default: break;
    }
}
void TfrmImage::PickLineEntity(int, int) { }
void TfrmImage::ReturnFromScaling() { }

void TfrmImage::PickStepLeftPress(TPickupMetafile AMode, int X, int Y, bool& AHandled)
{
    AHandled = false;
    switch (AMode) {
    case pmDoing:
        FAreaPointList.push_back(std::make_unique<QPointF>(FMouseDownPoint.x, FMouseDownPoint.y));
        AHandled = true;
        break;
    case pmLinePick:
    case pmLastArea: AHandled = true; break;
    case pmOnlyShowLayer:
    case pmHideLayer:
    case pmHideEntity:
        LayerPick(X, Y);
        AHandled = true;
        break;
    case pmBeforeLookupText:
        FLookupList.push_back(std::make_unique<QPointF>(FMouseDownPoint.x, FMouseDownPoint.y));
        RefreshView();
        AHandled = true;
        break;
    default: break;
    }
}
