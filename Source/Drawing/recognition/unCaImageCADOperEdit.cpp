/*
 * Starts the commands that edit the CAD drawing, each chosen by its class name. The public methods
 * differ only in that name and share one path: the command is created, prepared by the edit host,
 * hooked to this helper's events, reset, handed to the current blueprint and then started through
 * the host. Once started, its events come back here to switch snapping off and to refresh the
 * related form.
 */
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/recognition/unCaImageCADOper.h"

bool TCaImageCADOper::DeleteCADEntity() { return StartCADEditCommand(QStringLiteral("TCaCADEntityDeleteCommand")); }
bool TCaImageCADOper::MoveCADEntity() { return StartCADEditCommand(QStringLiteral("TCaMoveCADEntityCommand")); }
bool TCaImageCADOper::CopyCADEntity() { return StartCADEditCommand(QStringLiteral("TCaCopyCADEntityCommand")); }
bool TCaImageCADOper::AddCADLine() { return StartCADEditCommand(QStringLiteral("TCaAddCADLineCommand")); }
bool TCaImageCADOper::ExtendCADLine() { return StartCADEditCommand(QStringLiteral("TCaCADEntityExtendCommand")); }
bool TCaImageCADOper::PruneCADLine() { return StartCADEditCommand(QStringLiteral("TCaCADEntityPruneCommand")); }
bool TCaImageCADOper::ModifyCADEntityLayer()
{
    return StartCADEditCommand(QStringLiteral("TCaModifyCADEntityLayerCommand"));
}

// Assigning replaces whatever handlers the command had before for these three events.
void TCaImageCADOper::HookCommand(TCaBaseCommand* ACommand)
{
    if (!ACommand)
        return;
    ACommand->OnBeforeCommandStartEvent = [this](TObject* Sender) { OnBeforeBaseCommandStart(Sender); };
    ACommand->OnAfterCommandStartEvent = [this](TObject* Sender) { OnAfterBaseCommandStart(Sender); };
    ACommand->OnAfterCommandExecuteEvent = [this](TObject* Sender) { OnAfterBaseCommandExecute(Sender); };
}

// False means that the host is missing or has no proxy loaded, that the name is unknown, that the
// blueprint did not take the command, or that the host could not start it.
bool TCaImageCADOper::StartCADEditCommand(const QString& AClassName)
{
    if (!FCADEditHost || !FCADEditHost->IsProxyLoaded())
        return false;
    std::unique_ptr<TCaBaseCommand> command = TCaCommandFactory::GetInstance().CreateCommandByName(AClassName);
    if (!command)
        return false;
    command->SetIFrmImage(FCADEditHost->ImageForm());
    FCADEditHost->PrepareCommand(command.get());
    HookCommand(command.get());
    command->Reset();
    // Ownership moves to the blueprint here and command is empty afterwards, so only the returned
    // pointer may be used.
    TCaBaseCommand* raw = FCADEditHost->AddToCurrentBluePrint(std::move(command));
    if (!raw)
        return false;
    FCADEditHost->SetCommand(raw);
    return FCADEditHost->StartCommand();
}

void TCaImageCADOper::OnBeforeBaseCommandStart(TObject*)
{
    if (FCADEditHost)
        FCADEditHost->SetCADSnapOperationNone();
}

void TCaImageCADOper::OnAfterBaseCommandStart(TObject*) { }

void TCaImageCADOper::OnAfterBaseCommandExecute(TObject* Sender)
{
    if (Sender && OnUpdateRelativeFormEvent)
        OnUpdateRelativeFormEvent();
}
