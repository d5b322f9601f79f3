#pragma once
// The seven edits the user makes on a page's own CAD entities: delete, move, copy, add line,
// extend, trim and change layer. Each picks and clicks through the drawing view's mouse events,
// edits the drawing in memory through its edit operator, records its targets and points, and
// does the same edit again from those whenever the page's drawing is loaded.
#include "Drawing/cad/unCaCADEditBaseCommand.h"
#include "BusiModel/foundation/unShiftState.h"

// The press that gave a command its base (or start) point.
struct TCaCADEditFirstPoint {
    TMouseButton Button = mbLeft;
    TShiftState Shift = 0;
    int X = 0;
    int Y = 0;
    TGPointF Point;
};

class TCaCADEntityDeleteCommand : public TCaCADEditBaseCommand {
    CA_CLASS(TCaCADEntityDeleteCommand, TCaCADEditBaseCommand)
public:
    bool DoExecute() override;
    bool CADEditRedo() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    bool HasDrawingHint() override { return true; }
    QString GetDrawingHint() override;
};

class TCaMoveCADEntityCommand : public TCaCADEditBaseCommand {
    CA_CLASS(TCaMoveCADEntityCommand, TCaCADEditBaseCommand)
public:
    bool DoExecute() override;
    bool CADEditRedo() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    void MouseMove(TShiftState Shift, int X, int Y, TGPointF& BluePrintPoint) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    void DrawToBuffer(TBitmap32& Buffer, int X, int Y, TGPointF BluePrintPoint) override;
    bool HasDrawingHint() override { return true; }
    QString GetDrawingHint() override;

    const TCaCADEditFirstPoint& FirstPoint() const { return FFirstPoint; }
    TGPointF RubberPoint() const { return FRubberPoint; }

protected:
    // A snapped step point after a left press; true when it was added.
    bool AddStepPoint(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint);
    virtual void AfterStepPoint();
    virtual QString DestinationHint() const;

    TCaCADEditFirstPoint FFirstPoint;
    TGPointF FRubberPoint;
};

// Moves on from the move command's steps: every destination pastes the same selection again.
class TCaCopyCADEntityCommand : public TCaMoveCADEntityCommand {
    CA_CLASS(TCaCopyCADEntityCommand, TCaMoveCADEntityCommand)
public:
    bool DoExecute() override;
    bool CADEditRedo() override;

protected:
    void AfterStepPoint() override;
    QString DestinationHint() const override;
};

class TCaAddCADLineCommand : public TCaCADEditBaseCommand {
    CA_CLASS(TCaAddCADLineCommand, TCaCADEditBaseCommand)
public:
    bool DoExecute() override;
    bool CADEditRedo() override;
    bool NeedSelectedTypeForm() override { return false; }
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    void MouseMove(TShiftState Shift, int X, int Y, TGPointF& BluePrintPoint) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    void DrawToBuffer(TBitmap32& Buffer, int X, int Y, TGPointF BluePrintPoint) override;
    bool HasDrawingHint() override { return true; }
    QString GetDrawingHint() override;

    const TCaCADEditFirstPoint& FirstPoint() const { return FFirstPoint; }

private:
    TCaCADEditFirstPoint FFirstPoint;
    TGPointF FRubberPoint;
};

// Extend and trim: a boundary line, then the lines edited against it, one at each press.
class TCaCADEntityExtendCommand : public TCaCADEditBaseCommand {
    CA_CLASS(TCaCADEntityExtendCommand, TCaCADEditBaseCommand)
public:
    bool DoExecute() override;
    bool CADEditRedo() override;
    bool NeedSelectedTypeForm() override { return false; }
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    bool HasDrawingHint() override { return true; }
    QString GetDrawingHint() override;

protected:
    // Whether each edited line takes an operation point (trim) or not (extend).
    virtual bool UsesOperPoints() const { return false; }
    // The edit of the selection's second entity against its first, at the step point.
    virtual void EditLine(const TCommandPoint* APoint);
    virtual QString BoundaryHint() const;
    virtual QString LineHint() const;
};

class TCaCADEntityPruneCommand : public TCaCADEntityExtendCommand {
    CA_CLASS(TCaCADEntityPruneCommand, TCaCADEntityExtendCommand)

protected:
    bool UsesOperPoints() const override { return true; }
    void EditLine(const TCommandPoint* APoint) override;
    QString BoundaryHint() const override;
    QString LineHint() const override;
};

class TCaModifyCADEntityLayerCommand : public TCaCADEditBaseCommand {
    CA_CLASS(TCaModifyCADEntityLayerCommand, TCaCADEditBaseCommand)
public:
    bool DoExecute() override;
    bool CADEditRedo() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    bool HasDrawingHint() override { return true; }
    QString GetDrawingHint() override;
    // Each selected entity's handle followed by "=0": the entities to put on another layer.
    void BackUpTargetEntitys() override;
    // Entries other than "=0" become the selection (the sample), "=0" ones the entities set aside.
    void RestoreTargetEntitys() override;
};
