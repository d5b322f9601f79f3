#pragma once
// The undo of dragged shapes. It records nothing yet, so adding it empties the history as a
// barrier does.
#include "Drawing/controller/unCaUndoCommand.h"

class TCaMoveShapeUndoCommand : public TCaBaseUndoCommand {
    CA_CLASS(TCaMoveShapeUndoCommand, TCaBaseUndoCommand)
};
