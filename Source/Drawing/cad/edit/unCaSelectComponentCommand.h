#pragma once
// Selecting the drawn components of the current page inside a polygon the user clicks: left
// presses give the vertices, a drag gives the second one, the right release closes the polygon
// and selects every shape whose points all lie inside or on it. Records nothing.
#include "Drawing/controller/base/unCaBaseCommand.h"
#include <functional>

class TCaImageMediator;
class TCaImageProxy;

class TCaSelectComponentCommand : public TCaBaseCommand {
    CA_CLASS(TCaSelectComponentCommand, TCaBaseCommand)
public:
    void AddMousePoint(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF APoint) override;
    void AfterAddMousePoint() override;
    bool DoExecute() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    void MouseMove(TShiftState Shift, int X, int Y, TGPointF& BluePrintPoint) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    bool HasDrawingHint() override { return true; }
    QString GetDrawingHint() override;
    // The polygon so far, closed through the mouse's view position (X, Y).
    void DrawToBuffer(TBitmap32& Buffer, int X, int Y, TGPointF BluePrintPoint) override;
    // The point becomes the first vertex when there is none yet.
    virtual void AddFirstPoint(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF APoint);

    // Not owned. A controller given ends the drawing of a shape still being drawn.
    void SetImageMediator(TCaImageMediator* Value);
    void SetImageProxy(TCaImageProxy* Value) { FImageProxy = Value; }
    TGPointF MousePoint() const { return FMousePoint; }

private:
    TCaImageMediator* FImageMediator = nullptr;
    TCaImageProxy* FImageProxy = nullptr;
    TGPointF FMousePoint;
};

// What the view's "区域框选构件" does: with a current page, the cached command gets the view,
// the controller and the proxy, is reset and started, calls AAfterExecute after each selection
// and becomes the controller's current command. False without a current page.
bool StartSelectComponentCommand(IImageForm* AImageForm, TCaImageMediator* AMediator, TCaImageProxy* AProxy,
                                 std::function<void()> AAfterExecute);
