#pragma once
// Turning the selected shapes by three clicked points (base, start, end): the turn about the
// centre of the circle through the three that carries the start onto the end. The command
// stays current for further turns; the right button steps back one point or leaves it.
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/unCaImageMediatorCommandIntf.h"

class TCaRotateShapeByThreePointsCommand : public TCaBaseCommand, public ICaImageMediatorCommand {
public:
    CA_CLASS(TCaRotateShapeByThreePointsCommand, TCaBaseCommand)
    TCaRotateShapeByThreePointsCommand();
    ~TCaRotateShapeByThreePointsCommand() override;

    void SetImageMediator(TCaImageMediator* Value) override { FImageMediator = Value; }
    void SetImageProxy(TCaImageProxy* Value) override { FImageProxy = Value; }

    QString GetDrawingHint() override;
    // A point equal to a held one, or an end in line with the base and the start, is refused
    // with a message.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    // The right button, released where it was pressed, steps back one point.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    void MouseMove(TShiftState Shift, int X, int Y, TGPointF& BluePrintPoint) override;
    // Three points turn the selection and start over.
    void AfterAddMousePoint() override;
    bool DoExecute() override;
    // The crosses of the held points and the rubber lines.
    void DrawToBuffer(TBitmap32& Buffer, int X, int Y, TGPointF BluePrintPoint) override;

    static constexpr quint32 LineColor = 15780518;
    static constexpr quint8 LineAlpha = 200;

private:
    TGPointF Held(int AIndex) const;
    void Repaint();

    double FOldX = 0;
    double FOldY = 0;
    TGPointF FMousePoint;
    TCaImageMediator* FImageMediator = nullptr;
    TCaImageProxy* FImageProxy = nullptr;
};
