// Starting the recognition commands by class name and tidying up after them.
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaBaseImage.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "Drawing/cad/unCaCadGraphic.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaBaseCADCommand.h"
#include "Drawing/recognition/unCaImageCADOper.h"

// Returns false without a message when there is no mediator or the factory does not know the name;
// only a page that is no CAD drawing is answered with a message. The object from the command list
// must also be a TCaBaseCADCommand, otherwise nothing is started.
bool TCaImageCADOper::SetBaseCADCommand(const QString& ACommandName)
{
    TCaImageMediator* mediator = CaImageMediator();
    if (!mediator || !TCaCommandFactory::GetInstance().GetCommandClassByName(ACommandName))
        return false;
    // Every recognition command reads the page as a CAD drawing.
    if (!CadPage()) {
        MessageDlg(QStringLiteral("此操作只针对CAD图纸!"), mtInformation, MsgDlgButtons({mbOK}));
        return false;
    }
    auto* command = dynamic_cast<TCaBaseCADCommand*>(TCaCommandList::GetInstance().GetCommand(ACommandName));
    if (!command)
        return false;
    StartCADCommand(command);
    return true;
}

// Needs a mediator, which SetBaseCADCommand has already checked. The command gets its image form,
// proxy and helper before Reset and Start, so both can use them.
void TCaImageCADOper::StartCADCommand(TCaBaseCADCommand* command)
{
    TCaImageMediator* mediator = CaImageMediator();
    command->SetImageMediator(mediator);
    command->SetIFrmImage(mediator->GetImageForm());
    command->SetImageProxy(CaImageProxy());
    command->SetImageCADOper(this);
    // The handler holds only a weak reference to FLifeToken. Once that has expired, the finish is
    // ignored and the captured helper pointer is not used.
    command->OnAfterCommandFinishedEvent = [this, alive = std::weak_ptr<int>(FLifeToken)](TObject* Sender) {
        if (!alive.expired())
            OnBaseCADCommandFinished(Sender);
    };
    command->Reset();
    command->Start();
    mediator->SetCommand(command);
    if (TCaBaseImageLoad* loader = CaImageProxy() ? CaImageProxy()->GetCaBaseImageLoad() : nullptr)
        loader->UnLoadViewData();
    if (RepaintImageEvent)
        RepaintImageEvent();
}

// Ends the page's selection whoever the sender is; the list is cleared only for a recognition
// command.
void TCaImageCADOper::OnBaseCADCommandFinished(TObject* Sender)
{
    if (TCaCadImage* page = CadPage(); page && page->CadGraphic())
        page->CadGraphic()->StopSelection();
    if (auto* command = dynamic_cast<TCaBaseCADCommand*>(Sender))
        command->ClearList();
}

void TCaImageCADOper::OnBeforeBaseCommandExecute(TObject*) { }
