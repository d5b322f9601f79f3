#pragma once
// Pulling a loose end of a drawn line onto a device or onto the nearer end of another line:
// the first click chooses the end, the second the target; each extension is one undo step.
// The command stays current until the right button or ESC.
#include "Drawing/controller/unCaBaseSelectAndCreateCommand.h"

class TCaPoint;
class TCaDigitizerShape;

class TCaMoveEndpointCommand : public TCaBaseSelectAndCreateCommand {
    CA_CLASS(TCaMoveEndpointCommand, TCaBaseSelectAndCreateCommand)
public:
    void SetMovePoint(TCaPoint* Value) { FMovePoint = Value; }
    void SetMoveshape(TCaDigitizerShape* Value) { FMoveShape = Value; }
    TCaPoint* GetMovePoint() const { return FMovePoint; }
    TCaDigitizerShape* GetMoveshape() const { return FMoveShape; }

    // Clicks are handled on release.
    void MouseDown(TMouseButton, TShiftState, int, int, TGPointF) override {}
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    bool DoReset() override;
    bool HasDrawingHint() override { return true; }
    QString GetDrawingHint() override;

private:
    void ChooseEnd(TGPointF P);
    void ChooseTarget(TGPointF P);
    void ExtendTo(TCaDigitizerShape* ATarget);

    TCaPoint* FMovePoint = nullptr;
    TCaDigitizerShape* FMoveShape = nullptr;
};
