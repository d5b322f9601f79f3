#pragma once
// The undo of deleted components and of deleted points with their point components. They
// record nothing yet, so adding one empties the history as a barrier does.
#include "Drawing/controller/unCaUndoCommand.h"

class TCaDeleteComponentUndoCommand : public TCaBaseUndoCommand {
    CA_CLASS(TCaDeleteComponentUndoCommand, TCaBaseUndoCommand)
};

class TCaDeleteLineAndCompPointUndoCommand : public TCaBaseUndoCommand {
    CA_CLASS(TCaDeleteLineAndCompPointUndoCommand, TCaBaseUndoCommand)
};
