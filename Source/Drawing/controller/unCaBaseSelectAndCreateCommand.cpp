/*
 * Collects two snapped points, either from two clicks or from one press, drag and release, and
 * runs the command on the pair. MouseDown and MouseUp both feed AddMousePoint, and the point count
 * decides what an event means: none yet, or waiting for the second.
 */
#include "Drawing/controller/unCaBaseSelectAndCreateCommand.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Drawing/controller/unCaImageMediator.h"

TGPointF TCaBaseSelectAndCreateCommand::Snapped(TGPointF APoint) const
{
    TGPointF result = APoint;
    // SnapPoint writes straight into result, so a false answer must restore the original point.
    if (FImageMediator && !FImageMediator->SnapPoint(APoint.x, APoint.y, result.x, result.y))
        result = APoint;
    return result;
}

void TCaBaseSelectAndCreateCommand::AddMousePoint(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF APoint)
{
    TCaBaseCommand::AddMousePoint(Button, Shift, X, Y, Snapped(APoint));
}

void TCaBaseSelectAndCreateCommand::AfterAddMousePoint()
{
    TCaBaseCommand::AfterAddMousePoint();
    // Reset follows even a failed Execute, so the old pair never lingers into the next one.
    if (FCommandPointList->Count() == 2) {
        (void)Execute();
        (void)Reset();
    }
}

void TCaBaseSelectAndCreateCommand::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint)
{
    if (Button != mbLeft)
        return;
    if (FCommandPointList->Count() == 0) {
        AddMousePoint(Button, Shift, X, Y, BluePrintPoint);
        FMousePoint = BluePrintPoint;
        return;
    }
    const PCommandPoint first = FCommandPointList->GetItem(0);
    if (first->BitmapX == BluePrintPoint.x && first->BitmapY == BluePrintPoint.y) {
        MessageDlg(QStringLiteral("不能在同一点！"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    AddMousePoint(Button, Shift, X, Y, BluePrintPoint);
}

void TCaBaseSelectAndCreateCommand::MouseMove(TShiftState, int, int, TGPointF& BluePrintPoint)
{
    BluePrintPoint = Snapped(BluePrintPoint);
    FMousePoint = BluePrintPoint;
}

void TCaBaseSelectAndCreateCommand::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint)
{
    if (Button != mbLeft || FCommandPointList->Count() != 1)
        return;
    const TGPointF point = Snapped(BluePrintPoint);
    const PCommandPoint first = FCommandPointList->GetItem(0);
    // A release without a real drag leaves the first point waiting for a second click. With the
    // first point at (100, 50), releasing at (100, 80) adds nothing, while (140, 80) completes the
    // pair.
    if (SameValueEps(point.x, first->BitmapX) || SameValueEps(point.y, first->BitmapY))
        return;
    AddMousePoint(Button, Shift, X, Y, point);
}

void TCaBaseSelectAndCreateCommand::AddFirstPoint(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint)
{
    if (FCommandPointList->Count() == 0)
        AddMousePoint(Button, Shift, X, Y, BluePrintPoint);
}
