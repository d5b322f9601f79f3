// Steps of the view that the dispatch calls and that other work of the view completes (the
// pick steps, copies and pastes, levelling and crops, notes and shadows, hints). Each does the least that keeps the dispatch sound: nothing is
// changed.
#include "BusiModel/project/unCaBluePrint.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmImage.h"

void TfrmImage::PickStepRightRelease(TPickupMetafile AMode)
{
    switch (AMode) {
    case pmOnlyShowLayer:
    case pmHideLayer:
    case pmHideEntity: ConfirmLayerPick(AMode); break;
    case pmBeforeLookupText: ConfirmLookupRegion(); break;
    case pmDoing:
    case pmLastArea: RegionRightRelease(); break;
    case pmPickInsert: PickInsertRightRelease(); break;
    case pmLinePick:
        if (FCaImageCADOper->IsCanLinePick())
            EnquireNeedMerge();
        break;
    case pmLinePickWithMarker:
        if (FCaImageCADOper->IsCanLinePickWithMarker())
            EnquireNeedMerge();
        break;
    case pmAfterLinePickWithMarker:
        FCaImageCADOper->FixUpLinePickWithMarker();
        CaImageMediator().ShowLabelAfterCADPick();
        break;
    case pmLinePickWithColorPreview:
        FCaImageCADOper->LinePick();
        CaImageMediator().ShowLabelAfterCADPick();
        break;
    case pmLinePickWithSplashHead: FCaImageCADOper->LinePickWithSplashHead(); break;
    case pmLinePickWithSplashHeadMark:
        FCaImageCADOper->FixUpSplashHeadandLine();
        CaImageMediator().ShowLabelAfterCADPick();
        break;
    case pmDuctPick:
        FCaImageCADOper->DuctPick();
        CaImageMediator().ShowLabelAfterCADPick();
        break;
    case pmExtension:
    case pmProvisionalExtension: FCaImageCADOper->StopPicking(); break;
    case pmMultiPoint: FCaImageCADOper->StartDoing(); break;
    default: break;
    }
}
void TfrmImage::ReturnFromScaling() { }
