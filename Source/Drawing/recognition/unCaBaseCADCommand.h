#pragma once
// The base of the commands that recognise components from a CAD drawing. The drawing view
// hands them their points unsnapped and passes them right-button releases.
#include "Drawing/controller/base/unCaBaseCommand.h"

class TCaBaseCADCommand : public TCaBaseCommand {
    CA_CLASS(TCaBaseCADCommand, TCaBaseCommand)
};
