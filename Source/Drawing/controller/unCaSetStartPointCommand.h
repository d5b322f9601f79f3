#pragma once
// Sets or clears the start point of a tray, trunking or virtual pipe at one clicked point: the
// tray vertex there (a vertex is inserted between two), recorded for the page.
#include "Drawing/controller/base/unCaStartPointCommandIntf.h"
#include "Drawing/controller/unCaBaseSelectAndCreateCommand.h"

class TCaComponent;

class TCaSetStartPointCommand : public TCaBaseSelectAndCreateCommand, public ICaStartPointCommand {
    CA_CLASS(TCaSetStartPointCommand, TCaBaseSelectAndCreateCommand)
public:
    void SetFlag(bool ASetting) override { Flag = ASetting; }
    void BeforeAddMousePoint(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF& APoint,
                             bool& Accept) override;
    // One accepted point: execute and stop.
    void AfterAddMousePoint() override;
    bool DoExecute() override;
    bool DoReset() override;
    bool HasDrawingHint() override { return true; }
    QString GetDrawingHint() override;

    int GetInsPos() const { return insPos; }
    TCaComponent* GetComponent() const { return FComponent; }

private:
    double Magnification = 1;
    bool Flag = true;
    int insPos = -1;
    TCaComponent* FComponent = nullptr;
};
