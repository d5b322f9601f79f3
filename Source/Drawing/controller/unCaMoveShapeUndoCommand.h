#pragma once
// The undo of shapes and notes dragged in the drawing view, recorded in the history's buffer
// while the drag runs. Every shape moves back by the one offset of the first pair of snapshots.
#include "Drawing/controller/unCaUndoCommand.h"

class TCaMoveShapeUndoCommand : public TCaBaseUndoCommand {
public:
    CA_CLASS(TCaMoveShapeUndoCommand, TCaBaseUndoCommand)
    // A drawing shape or a note gets a snapshot; anything else is ignored.
    void AddBeforeDataObject(TObject* Value) override;
    void AddAfterDataObject(TObject* Value) override;
    // As many shapes recorded after the drag as before it.
    bool CanUndo() const override;
    bool CanRedo() const override { return CanUndo(); }
    bool Undo(QString& ErrMsg) override;
    bool Redo(QString& ErrMsg) override;

private:
    // Moves the shapes that ATo names by the first snapshot of ATo minus the first of AFrom.
    bool MoveBy(const std::vector<std::unique_ptr<TObject>>& ATo, const std::vector<std::unique_ptr<TObject>>& AFrom);

    bool FCanUndo = true;
};
