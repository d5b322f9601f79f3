// Action handlers and menu questions of the drawing view that other work of the view
// completes (shadows, the parameter template, the pipe crossing, the tool bar, specifications
// and reserved lengths). Until then each handler does nothing and each
// question answers false, so their menu items stay hidden.
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"

void TfrmImage::actPipeCrossingExecute() { }
void TfrmImage::actToobarSettingExecute() { }
void TfrmImage::actAddToToolBarExecute() { }
void TfrmImage::actDefaultToolSettingExecute() { }
void TfrmImage::actSetParamTemplateExecute() { }
bool TfrmImage::CanPipeCrossing() { return false; }
bool TfrmImage::UpdateResvLenMenu() { return false; }

// The pick mode ends and the text-search points are freed.
void TfrmImage::ClearPickState()
{
    CaImageMediator().SetPickupMetafileState(pmNone);
    FLookupList.clear();
}
