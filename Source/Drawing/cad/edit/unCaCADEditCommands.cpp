// Delete, move and copy: entities picked in the chooser's mode, then (move and copy) a base
// point and destinations, each step point snapped.
#include "Drawing/cad/edit/unCaCADEditCommands.h"
#include "Drawing/cad/edit/unCaCADEditCommandSteps.h"
#include "Drawing/cad/unCaCADEntityEditOper.h"

using namespace cadedit;

// --- Delete ----------------------------------------------------------------------------------

bool TCaCADEntityDeleteCommand::DoExecute()
{
    // An empty selection returns false before anything is recorded or repainted.
    if (CADEditOper()->SelectedCADEntityList().empty())
        return false;
    // The targets are recorded while the entities are still in the drawing; CADEditRedo rebuilds
    // the selection from this record.
    BackUpTargetEntitys();
    CADEditOper()->DeleteSelectedEntities();
    InvalidateLoad(this);
    RepaintImage(FIFrmImage);
    return true;
}

bool TCaCADEntityDeleteCommand::CADEditRedo()
{
    RestoreTargetEntitys();
    // True is returned even when no target was restored; the deletion is then simply left out.
    if (!CADEditOper()->SelectedCADEntityList().empty()) {
        CADEditOper()->DeleteSelectedEntities();
        DrawingEdited(this);
    }
    return true;
}

void TCaCADEntityDeleteCommand::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint)
{
    // Only a press that hits an entity adds a point, so a count of 0 tells GetDrawingHint that
    // nothing has been picked.
    if (Button == mbLeft && PickEntity(BluePrintPoint.x, BluePrintPoint.y))
        AddMousePoint(Button, Shift, X, Y, BluePrintPoint);
}

void TCaCADEntityDeleteCommand::MouseUp(TMouseButton Button, TShiftState, int, int, TGPointF)
{
    if (Button != mbRight)
        return;
    if (!CADEditOper()->SelectedCADEntityList().empty()) {
        const qint32 answer = AskYesNo(QStringLiteral("是否删除所选CAD实体？"));
        // Yes deletes and finishes, No finishes without deleting. Any other answer changes
        // nothing, so the selection stays and picking can go on.
        if (answer == mrYes) {
            Execute();
            SetCommandState(cmsFinish);
        } else if (answer == mrNo) {
            SetCommandState(cmsFinish);
        }
    } else if (AskYesNo(QStringLiteral("未选中任何CAD实体，是否继续选择？")) == mrNo) {
        SetCommandState(cmsFinish);
    }
}

QString TCaCADEntityDeleteCommand::GetDrawingHint()
{
    return FCommandPointList->Count() == 0 ? PickHintText()
                                           : QStringLiteral("左键继续选择CAD图纸上的实体，右键删除所选实体，Esc键退出");
}

// --- Move ------------------------------------------------------------------------------------

bool TCaMoveCADEntityCommand::DoExecute()
{
    // Point 0 is the right click that ended picking, point 1 the base and point 2 the destination,
    // so fewer than three points means the move is not yet defined.
    if (FCommandPointList->Count() < 3)
        return false;
    BackUpTargetEntitys();
    const TCommandPoint* base = FCommandPointList->GetItem(1);
    const TCommandPoint* dest = FCommandPointList->GetItem(2);
    // Base and destination are recorded in this order because CADEditRedo reads them back as items
    // 0 and 1.
    OperPointList()->Add(base);
    OperPointList()->Add(dest);
    CADEditOper()->MoveSelectedEntities(base, dest);
    InvalidateLoad(this);
    RepaintImage(FIFrmImage);
    return true;
}

bool TCaMoveCADEntityCommand::CADEditRedo()
{
    RestoreTargetEntitys();
    // Without exactly a base and a destination on record, nothing is moved, yet the result is
    // still true.
    if (OperPointList()->Count() == 2) {
        CADEditOper()->MoveSelectedEntities(OperPointList()->GetItem(0), OperPointList()->GetItem(1));
        DrawingEdited(this);
    }
    return true;
}

bool TCaMoveCADEntityCommand::AddStepPoint(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint)
{
    TGPointF point = BluePrintPoint;
    // The result is not needed: without a snap point, the point stays where the user clicked.
    SnapStepPoint(this, point);
    // AddMousePoint returns nothing used here, so the count before and after shows whether the
    // point was taken.
    const int before = FCommandPointList->Count();
    AddMousePoint(Button, Shift, X, Y, point);
    FRubberPoint = BluePrintPoint;
    if (FCommandPointList->Count() == before)
        return false;
    // A count of 2 means the point just added is the base, after the right click at index 0. Its
    // snapped position is kept along with the button, shift state and pixels of the press.
    if (FCommandPointList->Count() == 2)
        FFirstPoint = {Button, Shift, X, Y, point};
    return true;
}

// A move ends with its first destination. The copy command overrides this step to stay active.
void TCaMoveCADEntityCommand::AfterStepPoint()
{
    if (FCommandPointList->Count() >= 3) {
        Execute();
        Stop();
    }
}

void TCaMoveCADEntityCommand::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint)
{
    if (Button != mbLeft)
        return;
    // While the point list is empty, a left press picks entities and adds no point here. The right
    // click in MouseUp adds point 0, and from then on left presses are step points.
    if (FCommandPointList->Count() == 0)
        PickEntity(BluePrintPoint.x, BluePrintPoint.y);
    else if (AddStepPoint(Button, Shift, X, Y, BluePrintPoint))
        AfterStepPoint();
}

void TCaMoveCADEntityCommand::MouseMove(TShiftState, int, int, TGPointF& BluePrintPoint)
{
    // The point is a reference, so the caller also receives the snapped position, and the rubber
    // band ends there.
    SnapStepPoint(this, BluePrintPoint);
    FRubberPoint = BluePrintPoint;
}

void TCaMoveCADEntityCommand::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint)
{
    if (Button != mbRight)
        return;
    // The right button has three meanings: with nothing picked it asks whether to go on, with a
    // selection and no points it closes picking by adding point 0, and after that it finishes the
    // command.
    if (CADEditOper()->SelectedCADEntityList().empty()) {
        if (AskYesNo(NothingPickedQuestion()) == mrNo)
            SetCommandState(cmsFinish);
    } else if (FCommandPointList->Count() == 0) {
        TGPointF point = BluePrintPoint;
        SnapStepPoint(this, point);
        AddMousePoint(Button, Shift, X, Y, point);
        FRubberPoint = BluePrintPoint;
    } else {
        SetCommandState(cmsFinish);
    }
}

void TCaMoveCADEntityCommand::DrawToBuffer(TBitmap32& Buffer, int X, int Y, TGPointF BluePrintPoint)
{
    TCaCADEditBaseCommand::DrawToBuffer(Buffer, X, Y, BluePrintPoint);
    // Two points mean that the base is set and the destination is still open, the only stage with
    // a line to stretch.
    if (FCommandPointList->Count() == 2 && FCommandState == cmsDoing) {
        const TCommandPoint* base = FCommandPointList->GetItem(1);
        DrawRubberBand(this, Buffer, {base->BitmapX, base->BitmapY}, FRubberPoint, 2);
    }
}

QString TCaMoveCADEntityCommand::DestinationHint() const
{
    return QStringLiteral("左键选择移动到的位置，右键或Esc键退出");
}

QString TCaMoveCADEntityCommand::GetDrawingHint()
{
    // The selection is tested before the point count, because both a fresh command and one with
    // entities picked have no points yet.
    if (CADEditOper()->SelectedCADEntityList().empty())
        return PickHintText();
    switch (FCommandPointList->Count()) {
    case 0: return NextStepHintText();
    case 1: return QStringLiteral("左键选择基点，右键或Esc键退出");
    default: return DestinationHint();
    }
}

// --- Copy ------------------------------------------------------------------------------------

bool TCaCopyCADEntityCommand::DoExecute()
{
    if (FCommandPointList->Count() < 3)
        return false;
    BackUpTargetEntitys();
    const TCommandPoint* dest = FCommandPointList->GetItem(2);
    // Only the destination is added, as AfterStepPoint recorded the base once. Base B with
    // destinations D1 and D2 gives the list B, D1, D2.
    OperPointList()->Add(dest);
    CADEditOper()->PasteSelectedEntities(FCommandPointList->GetItem(1), dest);
    InvalidateLoad(this);
    RepaintImage(FIFrmImage);
    return true;
}

bool TCaCopyCADEntityCommand::CADEditRedo()
{
    RestoreTargetEntitys();
    // Item 0 is the base, so pasting starts at 1; B, D1, D2 gives two pastes. DrawingEdited runs
    // after each one so that the next converts its points in the drawing's updated extents.
    for (int i = 1; i < OperPointList()->Count(); ++i) {
        CADEditOper()->PasteSelectedEntities(OperPointList()->GetItem(0), OperPointList()->GetItem(i));
        DrawingEdited(this);
    }
    return true;
}

void TCaCopyCADEntityCommand::AfterStepPoint()
{
    // This runs once per command, when the base arrives. Later destinations bring the count from 2
    // to 3 and take the other branch.
    if (FCommandPointList->Count() == 2) {
        OperPointList()->Add(FCommandPointList->GetItem(1));
    } else if (FCommandPointList->Count() >= 3) {
        // Execute needs the destination at index 2, so the point is deleted only afterwards. The
        // count drops back to 2, which shows the rubber band again and lets the next left press
        // copy once more, until a right click finishes.
        Execute();
        // Ready for the next destination from the same base.
        FCommandPointList->Delete(2);
    }
}

QString TCaCopyCADEntityCommand::DestinationHint() const
{
    return QStringLiteral("左键选择复制到的位置，右键或Esc键退出");
}
