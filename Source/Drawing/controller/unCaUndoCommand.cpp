/*
 * Runs the undo history as one vector with a cursor: commands up to the cursor are done, those
 * after it wait for redo. A command may first be recorded in the buffer, whose front entry is
 * either freed or committed through AddCommand, the way into the history. Undo and Redo run the
 * step through RunStep, take a failed command out, move the cursor and then call the after-hook.
 * Commands reach their targets through GetItemByIDPath, so a target that is gone shows up as null
 * rather than as a dangling pointer.
 */
#include "Drawing/controller/unCaUndoCommand.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/project/unCaProject.h"
#include <QScopeGuard>

// --- TCaBaseUndoCommand ----------------------------------------------------------------------

int TCaBaseUndoCommand::GetCount() const
{
    if (!FBeforeDataObjList.empty())
        return int(FBeforeDataObjList.size());
    return int(FAfterDataObjList.size());
}

TObject* TCaBaseUndoCommand::GetItemByIDPath(const QString& AIDPath) const
{
    auto* project = dynamic_cast<TCaProject*>(GetDocProject());
    return project ? project->FindItemByIDPath(AIDPath) : nullptr;
}

// --- TCaLoopChageUndoCommand -----------------------------------------------------------------

void TCaLoopChageUndoCommand::AddBeforeCompLoopList(TCaComponent* AComp)
{
    if (AComp)
        FBeforeCompLoopList.push_back(TCompLoop{AComp->GetIDPath(), AComp->GetLoopIDPath()});
}

void TCaLoopChageUndoCommand::AddAfterCompLoopList(TCaComponent* AComp)
{
    if (AComp)
        FAfterCompLoopList.push_back(TCompLoop{AComp->GetIDPath(), AComp->GetLoopIDPath()});
}

void TCaLoopChageUndoCommand::RestoreBeforeCompLoop() { RestoreCompLoop(FBeforeCompLoopList); }

void TCaLoopChageUndoCommand::RestoreAfterCompLoop() { RestoreCompLoop(FAfterCompLoopList); }

void TCaLoopChageUndoCommand::RestoreCompLoop(const std::vector<TCompLoop>& AList)
{
    // Records are written front to back, so a component recorded twice ends with the loop of its
    // last record. A path that no longer leads to a component is skipped.
    for (const TCompLoop& record : AList)
        if (auto* comp = dynamic_cast<TCaComponent*>(GetItemByIDPath(record.CompId)))
            comp->SetLoopIDPath(record.LoopIdPath);
}

// --- TCaUndoCommandFactory -------------------------------------------------------------------

TCaUndoCommandFactory& TCaUndoCommandFactory::GetInstance()
{
    static TCaUndoCommandFactory instance;
    return instance;
}

// --- TCaUndoCommandBufferList ----------------------------------------------------------------

int TCaUndoCommandBufferList::AddBufferCommand(std::unique_ptr<TCaBaseUndoCommand> ACommand)
{
    if (!ACommand)
        return -1;
    FItems.push_back(std::move(ACommand));
    return Count() - 1;
}

std::unique_ptr<TCaBaseUndoCommand> TCaUndoCommandBufferList::ExtractCurCommand()
{
    if (FItems.empty())
        return nullptr;
    std::unique_ptr<TCaBaseUndoCommand> command = std::move(FItems.front());
    FItems.erase(FItems.begin());
    return command;
}

void TCaUndoCommandBufferList::DeleteCurCommmand() { (void)ExtractCurCommand(); }

// --- TCaUndoCommandList ----------------------------------------------------------------------

TCaUndoCommandList& TCaUndoCommandList::GetInstance()
{
    static TCaUndoCommandList instance;
    return instance;
}

TCaUndoCommandList::~TCaUndoCommandList()
{
    DeleteAllCommands();
    FBufferCommandList.Clear();
}

int TCaUndoCommandList::AddCommand(std::unique_ptr<TCaBaseUndoCommand> AUndoCommand)
{
    if (!AUndoCommand)
        return -1;
    if (!AUndoCommand->CanUndo()) {
        // Older steps rely on the state before this change, so none of them may stay. The refused
        // command itself is freed when the parameter goes out of scope.
        DeleteAllCommands();
        return -1;
    }
    // The redo tail must go first, so that the appended command lands right after the cursor. With
    // three commands and cursor 1, one is dropped, the new one gets index 2 and the cursor becomes
    // 2. With six and cursor 5, the seventh pushes out the oldest, and the unmoved cursor already
    // points at the newest.
    DeleteRedoCommands();
    FItems.push_back(std::move(AUndoCommand));
    if (Count() > MaxUndoSteps)
        FItems.erase(FItems.begin());
    else
        ++FCursor;
    return Count() - 1;
}

void TCaUndoCommandList::Clear()
{
    DeleteAllCommands();
    FBufferCommandList.Clear();
}

TCaBaseUndoCommand* TCaUndoCommandList::GetCommandByIndex(int AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? FItems[size_t(AIndex)].get() : nullptr;
}

void TCaUndoCommandList::DeleteCurCommmand()
{
    if (FCursor < 0)
        return;
    // Commands behind the cursor slide down one place and remain the redo tail, because the cursor
    // steps back as well.
    FItems.erase(FItems.begin() + FCursor);
    --FCursor;
}

void TCaUndoCommandList::DeleteAllCommands()
{
    // Popping from the back frees the newest command first, an order that clear() does not
    // promise.
    while (!FItems.empty())
        FItems.pop_back();
    FCursor = -1;
}

void TCaUndoCommandList::DeleteRedoCommands()
{
    while (Count() > FCursor + 1)
        FItems.pop_back();
}

std::unique_ptr<TCaBaseUndoCommand> TCaUndoCommandList::TakeCommand(int AIndex)
{
    // The caller must pass a valid index and correct the cursor itself; the erase only closes the
    // gap left by the move.
    std::unique_ptr<TCaBaseUndoCommand> command = std::move(FItems[size_t(AIndex)]);
    FItems.erase(FItems.begin() + AIndex);
    return command;
}

bool TCaUndoCommandList::RunStep(TCaBaseUndoCommand* ACommand, bool AUndo, QString& ErrMsg)
{
    FStepping = true;
    // The guard lowers the flag on every way out, exceptions included, and before the after-hook
    // is called. A flag left up would refuse all later steps.
    const auto done = qScopeGuard([this] { FStepping = false; });
    if (AUndo) {
        ACommand->DoBeforeUndo();
        return ACommand->Undo(ErrMsg);
    }
    ACommand->DoBeforeRedo();
    return ACommand->Redo(ErrMsg);
}

bool TCaUndoCommandList::Undo(QString& ErrMsg)
{
    if (FStepping || !CanUndo())
        return false;
    TCaBaseUndoCommand* command = FItems[size_t(FCursor)].get();
    if (!command->CanUndo())
        return false;
    const bool result = RunStep(command, true, ErrMsg);
    // Freed only after its after-hook ran, which may step the history once more.
    std::unique_ptr<TCaBaseUndoCommand> failed;
    if (!result)
        failed = TakeCommand(FCursor);
    // One decrement fits both outcomes. With three commands and cursor 2, success keeps all three
    // and leaves the last for redo; failure leaves two with the cursor on the second. It has to
    // precede the hook, which may itself call Undo.
    --FCursor;
    command->DoAfterUndo();
    return result;
}

bool TCaUndoCommandList::Redo(QString& ErrMsg)
{
    if (FStepping || !CanRedo())
        return false;
    TCaBaseUndoCommand* command = FItems[size_t(FCursor + 1)].get();
    if (!command->CanRedo())
        return false;
    ++FCursor;
    const bool result = RunStep(command, false, ErrMsg);
    std::unique_ptr<TCaBaseUndoCommand> failed;
    if (!result) {
        // The failed command sits at the cursor just advanced, so the cursor falls back after the
        // removal. With cursor 0 of three, the command at 1 goes and the former third becomes the
        // next to redo.
        failed = TakeCommand(FCursor);
        --FCursor;
    }
    command->DoAfterRedo();
    return result;
}

void TCaUndoCommandList::ProcessPendingEvents()
{
    if (IsBusyProgressVisible())
        ProcessAppMessages();
    else
        ProcessPaintMessages();
}

int TCaUndoCommandList::PushBufferCommand(std::unique_ptr<TCaBaseUndoCommand> ACommand)
{
    return FBufferCommandList.AddBufferCommand(std::move(ACommand));
}

void TCaUndoCommandList::PopBufferCommand(bool isValid)
{
    if (isValid)
        CommitCurBufferCommand();
    else
        DeleteCurBufferCommand();
}

void TCaUndoCommandList::CommitCurBufferCommand()
{
    // The command leaves the buffer before it is added, and the normal rules apply: one that
    // cannot be undone by now empties the history.
    if (std::unique_ptr<TCaBaseUndoCommand> command = FBufferCommandList.ExtractCurCommand())
        (void)AddCommand(std::move(command));
}
