#pragma once
// Places a crossing component between two points: while a pipe is drawn, from the pipe's end to
// the clicked point, after which a new pipe of the same set continues; on a drawn pipe, between
// two points on it, where the pipe is cut and the piece between them removed.
#include "Drawing/controller/unCaBaseSelectAndCreateCommand.h"
#include "Drawing/controller/unCaImageMediator.h"

class TCaComponent;
class TCaComponentSet;
class TCaDigitizerShape;

class TCaPipeCrossingCommand : public TCaBaseSelectAndCreateCommand {
    CA_CLASS(TCaPipeCrossingCommand, TCaBaseSelectAndCreateCommand)
public:
    TCaPipeCrossingCommand();
    ~TCaPipeCrossingCommand() override;

    void SetLastOpFunc(TOpFunc Value) { FLastOpFunc = Value; }
    TOpFunc GetLastOpFunc() const { return FLastOpFunc; }
    void SetCrossingPipeCompSet(TCaComponentSet* Value) { FCrossingPipeCompSet = Value; }
    void SetCrossingPipeComp(TCaComponent* Value) { FCrossingPipeComp = Value; }
    TCaComponent* GetCrossingPipeComp() const { return FCrossingPipeComp; }
    void SetPipe(TCaComponent* Value) { FPipe = Value; }
    TCaComponent* GetPipe() const { return FPipe; }
    void SetAllowUndo(bool Value) { AllowUndo = Value; }

    bool HasDrawingHint() override { return true; }
    QString GetDrawingHint() override;
    // In edit mode only points on a straight segment of the pipe.
    void BeforeAddMousePoint(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF& APoint,
                             bool& Accept) override;
    // The right button with fewer than two points cancels the crossing.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    bool DoExecute() override;
    void DrawToBuffer(TBitmap32& Buffer, int X, int Y, TGPointF BluePrintPoint) override;

    // The crossing component is removed, and its set when that is left empty.
    void CancelCrossing();

private:
    bool InDrawingMode() const { return FLastOpFunc == opDraw || FLastOpFunc == opNewComponent; }
    double Magnification() const;
    TCaDigitizerShape* CrossingShape() const;
    bool CutPipe();
    bool BreakAtPoint(TGPointF& APoint, TCaShapeRefList& AShapes);
    void AppendToCrossing(TCaDigitizerShape* AShape);
    void AfterCommandExecute(TObject* Sender);

    TOpFunc FLastOpFunc = opNone;
    TCaComponentSet* FCrossingPipeCompSet = nullptr;
    TCaComponent* FPipe = nullptr;
    TCaComponent* FCrossingPipeComp = nullptr;
    bool AllowUndo = false;
    TGPointF FFirstMousePoint;
    TGPointF FLastMousePoint;
    bool FRefused = false;
    TGPointF FRefusedPoint;
};
