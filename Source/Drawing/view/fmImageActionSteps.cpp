// Action handlers of the drawing view: the batch-property template and the pick state.
#include "Drawing/controller/unCaControllerDialogsIntf.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"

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

// The pick mode ends and the text-search points are freed.
void TfrmImage::ClearPickState()
{
    CaImageMediator().SetPickupMetafileState(pmNone);
    FLookupList.clear();
}
