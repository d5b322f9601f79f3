#pragma once
// The undo history of the drawing view: undo commands, the command that removes created
// components again, and the process-wide history of at most six steps.
#include "BusiModel/foundation/unObject.h"
#include <memory>
#include <vector>

class TCaBaseUndoCommand : public TObject {
public:
    CA_CLASS(TCaBaseUndoCommand, TObject)
    // A command that records nothing cannot be undone.
    virtual bool CanUndo() const { return false; }
    // Records an object as it is after the change; nothing here.
    virtual void AddAfterDataObject(TObject* Value) { (void)Value; }
};

// The undo of drawing new shapes: it removes the recorded components again.
class TCaAddShapeUndoCommand : public TCaBaseUndoCommand {
public:
    CA_CLASS(TCaAddShapeUndoCommand, TCaBaseUndoCommand)
    // True: undoable even without recorded components.
    void SetCanUndo(bool Value) { FCanUndo = Value; }
    bool CanUndo() const override { return FCanUndo || !FBeforeDataObjects.empty(); }
    // Records a created component (not owned).
    void AddBeforeDataObject(TObject* AComponent) { FBeforeDataObjects.push_back(AComponent); }
    const std::vector<TObject*>& GetBeforeDataObjects() const { return FBeforeDataObjects; }
    // Forgets a recorded component that is freed otherwise than by this command.
    void ForgetDataObject(TObject* AComponent) { std::erase(FBeforeDataObjects, AComponent); }

private:
    bool FCanUndo = false;
    std::vector<TObject*> FBeforeDataObjects;
};

class TCaUndoCommandList : public TObject {
public:
    CA_CLASS(TCaUndoCommandList, TObject)
    static constexpr int MaxUndoSteps = 6;
    static TCaUndoCommandList& GetInstance();

    // Takes the command. One that cannot be undone empties the history and is freed (-1);
    // otherwise the redo tail is dropped, the command appended (the oldest dropped beyond six
    // steps) and its index answered.
    int AddCommand(std::unique_ptr<TCaBaseUndoCommand> ACommand);
    // Empties the history and the commands under construction.
    void Clear();
    int Count() const { return int(FCommands.size()); }
    int GetCursor() const { return FCursor; }
    TCaBaseUndoCommand* GetCommand(int index) const;
    // Every step that recorded the component forgets it: it is about to be freed.
    void ForgetDataObject(TObject* AComponent);

    // The command under construction (top of the buffer); none when none.
    void PushBufferCommand(std::unique_ptr<TCaBaseUndoCommand> ACommand);
    TCaBaseUndoCommand* GetCurBufferCommand() const;
    // True: the command under construction goes to the history; false: it is freed.
    void PopBufferCommand(bool isValid);

private:
    std::vector<std::unique_ptr<TCaBaseUndoCommand>> FCommands;
    std::vector<std::unique_ptr<TCaBaseUndoCommand>> FBuffer;
    int FCursor = -1;
};
