#pragma once
// The command that places a hosted (parasitic) component where no host was found: the next
// left press puts the component of the remembered set there without a host.
#include "Drawing/controller/base/unCaBaseCommand.h"

class TCaForceDisposeParasitCompCommand : public TCaBaseCommand {
public:
    CA_CLASS(TCaForceDisposeParasitCompCommand, TCaBaseCommand)
    // The component set current when the placement was confirmed (not owned).
    TObject* GetComponentSet() const { return FComponentSet; }
    void SetComponentSet(TObject* Value) { FComponentSet = Value; }

private:
    TObject* FComponentSet = nullptr;
};
