#pragma once
// The command that lays lines along a cable tray: while it runs, the vertical pipes of the
// devices it reaches are made from the set it remembers unless the device holds a piece of the
// tray's kind.
#include "Drawing/controller/base/unCaBaseCommand.h"
#include <QString>

class TCaAutoDisposeLineForBridgeCommand : public TCaBaseCommand {
public:
    CA_CLASS(TCaAutoDisposeLineForBridgeCommand, TCaBaseCommand)
    // The sub-class name of the tray's pieces.
    QString GetContainerSubClass() const { return FContainerSubClass; }
    void SetContainerSubClass(const QString& Value) { FContainerSubClass = Value; }
    // The component set that was current when the command began (not owned).
    TObject* OldCompSet() const { return FOldCompSet; }
    void SetOldCompSet(TObject* Value) { FOldCompSet = Value; }

private:
    QString FContainerSubClass;
    TObject* FOldCompSet = nullptr;
};
