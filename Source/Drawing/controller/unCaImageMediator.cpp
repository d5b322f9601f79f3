#include "Drawing/controller/unCaImageMediator.h"
#include "BusiModel/components/unCaSpreadCompView.h"
#include "Drawing/controller/unCaImageFormIntf.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "Drawing/controller/unCaBaseCommand.h"

TCaImageMediator& TCaImageMediator::GetInstance()
{
    static TCaImageMediator instance;
    return instance;
}

TCaImageMediator::TCaImageMediator()
{
    // Components ask whether spread components are shown; the registered drawing view answers.
    SetCanShowSpreadCompHook([] {
        ICaImageForm* form = GetImageForm();
        return form && form->GetCanShowSpreadComp();
    });
}

TCaImageMediator::~TCaImageMediator() { SetCanShowSpreadCompHook(nullptr); }

void TCaImageMediator::SetDataObj(TObject* Value)
{
    if (Value != FDataObj)
        SetCommand(nullptr);
    FDataObj = Value;
}

TObject* TCaImageMediator::GetCurBluePrint() const
{
    auto* prj = dynamic_cast<ICaProject*>(FDataObj);
    auto* pages = prj ? dynamic_cast<ICaBluePrintList*>(prj->GetBluePrintList()) : nullptr;
    return pages ? pages->GetCurBluePrint() : nullptr;
}

void TCaImageMediator::SetCommand(TCaBaseCommand* Value)
{
    FOpFunc = 0;
    TCaBaseCommand* previous = FCommand;
    FCommand = Value;
    if (previous && previous != Value)
        previous->Stop();
}

void TCaImageMediator::StartCommand()
{
    if (FCommand && FCommand->CanStart())
        (void)FCommand->Start();
}

void TCaImageMediator::StopDrawing(bool) { FInDrawing = false; }

void TCaImageMediator::Clear()
{
    SetCommand(nullptr);
    FDataObj = nullptr;
    FInDrawing = false;
    FImageScale = 1;
}
