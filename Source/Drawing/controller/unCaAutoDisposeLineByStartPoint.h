#pragma once
// Lays a wire along trays from one clicked point to the start point set on a tray before.
#include "Drawing/controller/unCaAutoDisposeLineForBridgeCommand.h"

class TCaAutoDisposeLineByStartPoint : public TCaAutoDisposeLineForBridgeCommand {
    CA_CLASS(TCaAutoDisposeLineByStartPoint, TCaAutoDisposeLineForBridgeCommand)
public:
    TCaAutoDisposeLineByStartPoint();
    void BeforeAddMousePoint(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF& APoint,
                             bool& Accept) override;
    void AfterAddMousePoint() override;
    bool DoExecute() override;
    void ContinueManualDrawing() override;

private:
    TCaBaseShape* FBridgeShape = nullptr;
    TCaComponent* FBridgeComponent = nullptr;
};
