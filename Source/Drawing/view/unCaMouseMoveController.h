#pragma once
// Fine positioning under the magnifying glass: with a mouse speed below 1, small moves are
// summed and swallowed until the sum passes a threshold; then one move goes on at a scaled
// position, where the screen cursor is put. Speed 1 passes every move unchanged.
#include "BusiModel/foundation/unObject.h"
#include "BusiModel/foundation/unShiftState.h"

class QWidget;

class TCaMouseMoveController : public TObject {
    CA_CLASS(TCaMouseMoveController, TObject)
public:
    // AOwner: the control whose client coordinates the moves are in; not owned.
    explicit TCaMouseMoveController(QWidget* AOwner);

    // True when the view handles the move; may rewrite X and Y.
    bool HandleMouseMoveEvent(TShiftState Shift, int& X, int& Y);

    double GetMouseSpeed() const { return FMouseSpeed; }
    void SetMouseSpeed(double Value) { FMouseSpeed = Value; }
    // max(1, Trunc(1 / speed)): how far the summed move may go before one move passes.
    int Threshold() const;

private:
    QWidget* FOwner;
    int FLastMouseX = 0;
    int FLastMouseY = 0;
    int FDeltaMouseX = 0;
    int FDeltaMouseY = 0;
    bool FInitDelta = true;
    double FMouseSpeed = 1.0;
};
