#pragma once
// The undo of a point added to the shape being drawn. It records nothing yet, so adding it
// empties the history as a barrier does.
#include "Drawing/controller/unCaUndoCommand.h"

class TCaAddPointUndoCommand : public TCaLoopChageUndoCommand {
    CA_CLASS(TCaAddPointUndoCommand, TCaLoopChageUndoCommand)
};
