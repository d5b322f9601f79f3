// Action handlers and menu questions of the drawing view that other work of the view
// completes (shadows, the parameter template, the pipe crossing, specifications). Until then
// each handler does nothing and each question answers false, so their menu items stay hidden.
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"

void TfrmImage::actShadowManualDisposeExecute() { }
void TfrmImage::actShadowAreaDisposeExecute() { }
void TfrmImage::actShadowNumberDisposeExecute() { }
void TfrmImage::actPipeCrossingExecute() { }
void TfrmImage::actSetParamTemplateExecute() { }
bool TfrmImage::CanReplaceSize(TCaComponentSet*) { return false; }
void TfrmImage::UpdateReplaceSpecMenu(TCaComponentSet*) { }
bool TfrmImage::CanPipeCrossing() { return false; }

// The pick mode ends and the text-search points are freed.
void TfrmImage::ClearPickState()
{
    CaImageMediator().SetPickupMetafileState(pmNone);
    FLookupList.clear();
}
