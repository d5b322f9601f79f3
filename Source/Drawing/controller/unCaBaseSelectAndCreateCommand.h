#pragma once
// The base of the commands that act on two clicked points, each snapped like any drawn point:
// after the second point they execute and start over for the next pair.
#include "Drawing/controller/base/unCaBaseCommand.h"

class TCaImageMediator;
class TCaImageProxy;

class TCaBaseSelectAndCreateCommand : public TCaBaseCommand {
    CA_CLASS(TCaBaseSelectAndCreateCommand, TCaBaseCommand)
public:
    void SetImageMediator(TCaImageMediator* Value) { FImageMediator = Value; }
    void SetImageProxy(TCaImageProxy* Value) { FImageProxy = Value; }
    // The last mouse position seen, after snapping.
    TGPointF GetMousePoint() const { return FMousePoint; }

    // Snaps the point through the controller first.
    void AddMousePoint(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF APoint) override;
    // Two points: Execute, then Reset.
    void AfterAddMousePoint() override;
    // Left button only; a second click exactly on the first point is refused with a message.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    // Snaps the point in place.
    void MouseMove(TShiftState Shift, int X, int Y, TGPointF& BluePrintPoint) override;
    // The end of a drag from the first point; nothing when it keeps the first point's X or Y.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    // The given point as the first one when none is collected yet.
    virtual void AddFirstPoint(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint);

protected:
    // The point snapped through the controller; unchanged without one or without a target.
    TGPointF Snapped(TGPointF APoint) const;

    TCaImageMediator* FImageMediator = nullptr;
    TCaImageProxy* FImageProxy = nullptr;
    TGPointF FMousePoint;
};
