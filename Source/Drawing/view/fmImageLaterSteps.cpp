// Steps of the view that the dispatch calls and that other work of the view completes (the
// pick steps, copies and pastes, levelling and crops, notes and shadows, hints). Each does the least that keeps the dispatch sound: nothing is
// changed.
#include "BusiModel/project/unCaBluePrint.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"

void TfrmImage::ShowCompInfoHint(TCaBaseShape*) { }
void TfrmImage::HideCompHint() { }
void TfrmImage::RotateSelectedAtPoint(const TGPointF&) { }
void TfrmImage::FinishLevelImage(int, int) { }
void TfrmImage::FinishCropAsNewImage(int, int) { }
QString TfrmImage::FinishCropAsNewIcon(int, int) { return QString(); }
void TfrmImage::PickStepBoxRead(TPickupMetafile, int, int, TShiftState) { }
void TfrmImage::PickStepRightRelease(TPickupMetafile) { }
void TfrmImage::PickLineEntity(int, int) { }
void TfrmImage::ReturnFromScaling() { }

void TfrmImage::PickStepLeftPress(TPickupMetafile AMode, int, int, bool& AHandled)
{
    AHandled = false;
    switch (AMode) {
    case pmDoing:
        FAreaPointList.push_back(std::make_unique<QPointF>(FMouseDownPoint.x, FMouseDownPoint.y));
        AHandled = true;
        break;
    case pmLinePick:
    case pmLastArea: AHandled = true; break;
    default: break;
    }
}
