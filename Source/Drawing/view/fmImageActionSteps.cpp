// Action handlers and menu questions of the drawing view that other work of the view
// completes (shadows, specifications). Until then each handler does nothing and each
// question answers false, so their menu items stay hidden.
#include "Drawing/controller/unCaControllerDialogsIntf.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"

void TfrmImage::actShadowManualDisposeExecute() { }
void TfrmImage::actShadowAreaDisposeExecute() { }
void TfrmImage::actShadowNumberDisposeExecute() { }
void TfrmImage::actSetParamTemplateExecute()
{
    if (!TCaControllerDialogs::CompParamTemplateCreator)
        return;
    std::unique_ptr<ICaCompParamTemplateDialog> dialog = TCaControllerDialogs::CompParamTemplateCreator();
    TCaImageMediator& m = CaImageMediator();
    dialog->InitData(&m, FCaImageProxy.get());
    if (dialog->Execute())
        m.SetCommand(dialog->GetCommand());
}
bool TfrmImage::CanReplaceSize(TCaComponentSet*) { return false; }
void TfrmImage::UpdateReplaceSpecMenu(TCaComponentSet*) { }

// The pick mode ends and the text-search points are freed.
void TfrmImage::ClearPickState()
{
    CaImageMediator().SetPickupMetafileState(pmNone);
    FLookupList.clear();
}
