// Action handlers and menu questions of the drawing view that other work of the view
// completes (copies and pastes, deletion, shadows, the CAD text search, the
// parameter template, the display switches, layers and entities, the pipe crossing, the tool bar, other pages,
// specifications and reserved lengths). Until then each handler does nothing and each
// question answers false, so their menu items stay hidden.
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"

void TfrmImage::actShadowManualDisposeExecute() { }
void TfrmImage::actShadowAreaDisposeExecute() { }
void TfrmImage::actShadowNumberDisposeExecute() { }
void TfrmImage::actLookupTextExecute() { }
void TfrmImage::actPickCADWordExecute() { }
void TfrmImage::actZoomExecute() { }
void TfrmImage::actIsMarkExecute() { }
void TfrmImage::actBlackOrWhiteExecute() { }
void TfrmImage::actShowLXRemarkExecute() { }
void TfrmImage::actwiringSituationExecute() { }
void TfrmImage::actDisplaySelectedLayerExecute() { }
void TfrmImage::actHideSelectedLayerExecute() { }
void TfrmImage::actDisplayAllLayerExecute() { }
void TfrmImage::actHideAllLayerExecute() { }
void TfrmImage::actRestoreLastLayerExecute() { }
void TfrmImage::actDisplayAllCADEntityExecute() { }
void TfrmImage::actHideCADEntityExecute() { }
void TfrmImage::actRestoreLastEntityExecute() { }
void TfrmImage::actPipeCrossingExecute() { }
void TfrmImage::actToobarSettingExecute() { }
void TfrmImage::actAddToToolBarExecute() { }
void TfrmImage::actDefaultToolSettingExecute() { }
void TfrmImage::actGoogleLastEntityExecute() { }
void TfrmImage::actSetParamTemplateExecute() { }
bool TfrmImage::CanGoToOtherPage(const TCaShapeRefList&) { return false; }
void TfrmImage::FillOtherPageList(const TCaShapeRefList&) { }
void TfrmImage::BuildOtherPageMenu() { }
bool TfrmImage::CanReplaceSize(TCaComponentSet*) { return false; }
void TfrmImage::UpdateReplaceSpecMenu(TCaComponentSet*) { }
bool TfrmImage::CanPipeCrossing() { return false; }
bool TfrmImage::UpdateResvLenMenu() { return false; }

// The pick mode ends and the text-search points are freed.
void TfrmImage::ClearPickState()
{
    CaImageMediator().SetPickupMetafileState(pmNone);
    FLookupList.clear();
}
