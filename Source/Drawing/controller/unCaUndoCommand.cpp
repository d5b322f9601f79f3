#include "Drawing/controller/unCaUndoCommand.h"

TCaUndoCommandList& TCaUndoCommandList::GetInstance()
{
    static TCaUndoCommandList instance;
    return instance;
}

int TCaUndoCommandList::AddCommand(std::unique_ptr<TCaBaseUndoCommand> ACommand)
{
    if (!ACommand)
        return -1;
    if (!ACommand->CanUndo()) {
        FCommands.clear();
        FCursor = -1;
        return -1;
    }
    FCommands.erase(FCommands.begin() + (FCursor + 1), FCommands.end());
    FCommands.push_back(std::move(ACommand));
    while (int(FCommands.size()) > MaxUndoSteps)
        FCommands.erase(FCommands.begin());
    FCursor = int(FCommands.size()) - 1;
    return FCursor;
}

void TCaUndoCommandList::Clear()
{
    FCommands.clear();
    FBuffer.clear();
    FCursor = -1;
}

TCaBaseUndoCommand* TCaUndoCommandList::GetCommand(int index) const
{
    return index >= 0 && index < Count() ? FCommands[size_t(index)].get() : nullptr;
}

void TCaUndoCommandList::ForgetDataObject(TObject* AComponent)
{
    for (const auto* list : {&FCommands, &FBuffer})
        for (const auto& command : *list)
            if (auto* add = dynamic_cast<TCaAddShapeUndoCommand*>(command.get()))
                add->ForgetDataObject(AComponent);
}

void TCaUndoCommandList::PushBufferCommand(std::unique_ptr<TCaBaseUndoCommand> ACommand)
{
    if (ACommand)
        FBuffer.push_back(std::move(ACommand));
}

TCaBaseUndoCommand* TCaUndoCommandList::GetCurBufferCommand() const
{
    return FBuffer.empty() ? nullptr : FBuffer.back().get();
}

void TCaUndoCommandList::PopBufferCommand(bool isValid)
{
    if (FBuffer.empty())
        return;
    std::unique_ptr<TCaBaseUndoCommand> command = std::move(FBuffer.back());
    FBuffer.pop_back();
    if (isValid)
        (void)AddCommand(std::move(command));
}
