#pragma once
// Placing a hosted (parasitic) component where no host was found: every left click puts one
// free-standing component of the remembered set there, until the right button ends it.
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/unCaImageMediatorCommandIntf.h"

class TCaComponentSet;

class TCaForceDisposeParasitCompCommand : public TCaBaseCommand, public ICaImageMediatorCommand {
public:
    CA_CLASS(TCaForceDisposeParasitCompCommand, TCaBaseCommand)
    TCaForceDisposeParasitCompCommand();
    ~TCaForceDisposeParasitCompCommand() override;

    // The component set current when the placement was confirmed (not owned).
    TCaComponentSet* GetComponentSet() const { return FComponentSet; }
    void SetComponentSet(TCaComponentSet* Value) { FComponentSet = Value; }
    void SetImageMediator(TCaImageMediator* Value) override { FImageMediator = Value; }
    void SetImageProxy(TCaImageProxy* Value) override { FImageProxy = Value; }
    TGPointF GetMousePoint() const { return FMousePoint; }

    bool HasDrawingHint() override { return true; }
    QString GetDrawingHint() override;
    // Left button only, and only while no point is held.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    void MouseMove(TShiftState Shift, int X, int Y, TGPointF& BluePrintPoint) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    // One point places the component at once.
    void AfterAddMousePoint() override;
    // False, and nothing placed, without a set.
    bool DoExecute() override;

private:
    TGPointF Snapped(TGPointF APoint) const;

    TCaComponentSet* FComponentSet = nullptr;
    TCaImageMediator* FImageMediator = nullptr;
    TCaImageProxy* FImageProxy = nullptr;
    TGPointF FMousePoint;
};
