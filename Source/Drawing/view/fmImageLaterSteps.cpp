// Steps of the view that the dispatch calls and that other work of the view completes (the
// pick steps, copies and pastes, levelling and crops, notes and shadows, hints and the
// property dialogs). Each does the least that keeps the dispatch sound: nothing is changed.
#include "BusiModel/project/unCaBluePrint.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"

void TfrmImage::DoubleClickAction()
{
    TCaImageMediator& m = CaImageMediator();
    if (m.GetInDrawing() || m.GetOpFunc() == opShear) {
        StopDrawing(true);
        m.CalcProject();
    }
}

void TfrmImage::ShowWiringSituation(TCaBaseShape*) { }
void TfrmImage::ShowRegionProperties(TCaBaseShape*) { }
void TfrmImage::PickStepRightRelease(TPickupMetafile) { }
void TfrmImage::ReturnFromScaling() { }
