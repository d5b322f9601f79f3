// Add line, extend, trim and change layer.
#include "BusiModel/foundation/unSysUtils.h"
#include "Drawing/cad/edit/unCaCADEditCommandSteps.h"
#include "Drawing/cad/edit/unCaCADEditCommands.h"
#include "Drawing/cad/unCaCADEntityEditOper.h"

using namespace cadedit;

namespace {
const QString NotALineMessage = QStringLiteral("请选择线实体！");
// The value half of a redo entry. Extend and trim write 0 for a boundary and 1 for a line edited
// against it; the layer change writes 0 for an entity to be moved and 1 for the sample that shows
// the target layer.
const QString BoundaryFlag = QStringLiteral("0");
const QString LineFlag = QStringLiteral("1");

// For a handle text of 2F and the flag 1 the entry reads 2F=1; NameOfLine and ValueOfLine take it
// apart again on redo.
QString FlaggedEntry(const TsgDXFEntity* AEntity, const QString& AFlag) { return HandleText(AEntity) + u'=' + AFlag; }
} // namespace

// --- Add line --------------------------------------------------------------------------------

bool TCaAddCADLineCommand::DoExecute()
{
    // With fewer than two points nothing is drawn and nothing is recorded for redo.
    if (FCommandPointList->Count() < 2)
        return false;
    const TCommandPoint* first = FCommandPointList->GetItem(0);
    const TCommandPoint* last = FCommandPointList->GetItem(1);
    // Kept as a pair for CADEditRedo, which draws from this list and not from the command points.
    OperPointList()->Add(first);
    OperPointList()->Add(last);
    CADEditOper()->AddCADLineEntity(first, last);
    InvalidateLoad(this);
    RepaintImage(FIFrmImage);
    return true;
}

bool TCaAddCADLineCommand::CADEditRedo()
{
    // The list holds start and end in turn: points 0 and 1 are the first line, 2 and 3 the second.
    // The bound leaves out a last point without a partner, so five points give two lines.
    for (int i = 0; i + 1 < OperPointList()->Count(); i += 2) {
        CADEditOper()->AddCADLineEntity(OperPointList()->GetItem(i), OperPointList()->GetItem(i + 1));
        DrawingEdited(this);
    }
    return true;
}

void TCaAddCADLineCommand::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint)
{
    if (Button != mbLeft)
        return;
    // Only the second press is checked, against the start. The comparison is exact, and a refused
    // press leaves the start in place, so another end can be picked.
    if (FCommandPointList->Count() == 1) {
        const TCommandPoint* start = FCommandPointList->GetItem(0);
        if (BluePrintPoint.x == start->BitmapX && BluePrintPoint.y == start->BitmapY) {
            Inform(QStringLiteral("起点与终点不能是同一点！"));
            return;
        }
    }
    TGPointF point = BluePrintPoint;
    SnapStepPoint(this, point);
    AddMousePoint(Button, Shift, X, Y, point);
    // Set here as well as in MouseMove, so that the rubber band does not run to an older mouse
    // position until the mouse moves again.
    FRubberPoint = BluePrintPoint;
    if (FCommandPointList->Count() == 1) {
        FFirstPoint = {Button, Shift, X, Y, point};
    } else if (FCommandPointList->Count() >= 2) {
        Execute();
        // The next press starts the next line.
        Reset();
    }
}

void TCaAddCADLineCommand::MouseMove(TShiftState, int, int, TGPointF& BluePrintPoint)
{
    // BluePrintPoint is a reference, so the caller gets the snapped position back too.
    SnapStepPoint(this, BluePrintPoint);
    FRubberPoint = BluePrintPoint;
}

void TCaAddCADLineCommand::MouseUp(TMouseButton Button, TShiftState, int, int, TGPointF)
{
    if (Button == mbRight)
        SetCommandState(cmsFinish);
}

void TCaAddCADLineCommand::DrawToBuffer(TBitmap32& Buffer, int X, int Y, TGPointF BluePrintPoint)
{
    TCaCADEditBaseCommand::DrawToBuffer(Buffer, X, Y, BluePrintPoint);
    // There is something to stretch only between the two presses, while the start is the one point
    // in the list.
    if (FCommandPointList->Count() == 1 && FCommandState == cmsDoing) {
        const TCommandPoint* start = FCommandPointList->GetItem(0);
        DrawRubberBand(this, Buffer, {start->BitmapX, start->BitmapY}, FRubberPoint, 1);
    }
}

QString TCaAddCADLineCommand::GetDrawingHint()
{
    return FCommandPointList->Count() == 0 ? QStringLiteral("请选择绘制起点，右键或Esc键退出")
                                           : QStringLiteral("请选择绘制终点，右键或Esc键退出");
}

// --- Extend and trim -------------------------------------------------------------------------

bool TCaCADEntityExtendCommand::DoExecute()
{
    if (CADEditOper()->SelectedCADEntityList().size() != 2 || FCommandPointList->Count() < 2)
        return false;
    // Item 0 belongs to the press that chose the boundary, item 1 to the press on the line. Item 1
    // is deleted below, so every use of this pointer has to come before that.
    const TCommandPoint* pick = FCommandPointList->GetItem(1);
    // CADEditRedo takes one of these points for each line entry, so points and entries have to
    // stay in step and in the same order.
    if (UsesOperPoints())
        OperPointList()->Add(pick);
    EditLine(pick);
    InvalidateLoad(this);
    // The boundary stays chosen for the next line.
    FCommandPointList->Delete(1);
    RepaintImage(FIFrmImage);
    return true;
}

// Called with the boundary and the line as the first and second selected entity. On redo APoint is
// null when UsesOperPoints is false.
void TCaCADEntityExtendCommand::EditLine(const TCommandPoint* APoint) { CADEditOper()->ExtendSelectedLineEntities(APoint); }

void TCaCADEntityPruneCommand::EditLine(const TCommandPoint* APoint) { CADEditOper()->PruneSelectedLineEntities(APoint); }

bool TCaCADEntityExtendCommand::CADEditRedo()
{
    // The list is taken by reference: filling it is what hands EditLine its boundary and line.
    auto& selection = CADEditOper()->SelectedCADEntityList();
    TsgDXFEntity* boundary = nullptr;
    int pointIndex = 0;
    for (const QString& entry : RedoEntitylist()->Strings()) {
        // A boundary holds for the line entries after it, up to the next boundary. With A=0, B=1,
        // C=1, D=0, E=1 the lines B and C are edited against A, and E against D. If A is no longer
        // found, B and C are passed over.
        if (ValueOfLine(entry) == BoundaryFlag) {
            boundary = CADEditOper()->FindEntityByHandle(NameOfLine(entry));
            continue;
        }
        // Each trimmed line took one point, whether or not its entity is still there.
        const TCommandPoint* point = UsesOperPoints() ? OperPointList()->GetItem(pointIndex++) : nullptr;
        selection.clear();
        TsgDXFEntity* line = CADEditOper()->FindEntityByHandle(NameOfLine(entry));
        if (boundary && line && (point || !UsesOperPoints())) {
            selection = {boundary, line};
            EditLine(point);
            DrawingEdited(this);
        }
    }
    return true;
}

void TCaCADEntityExtendCommand::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint)
{
    if (Button != mbLeft || !PickEntity(BluePrintPoint.x, BluePrintPoint.y))
        return;
    auto& selection = CADEditOper()->SelectedCADEntityList();
    // The number of command points tells the stage: none while a boundary is wanted, one while
    // lines are picked against it.
    if (FCommandPointList->Count() == 0) {
        if (!selection.empty() && IsLineEntity(selection.front())) {
            AddMousePoint(Button, Shift, X, Y, BluePrintPoint);
            RedoEntitylist()->Add(FlaggedEntry(selection.front(), BoundaryFlag));
        } else {
            Inform(NotALineMessage);
            selection.clear();
        }
    } else if (selection.size() > 1) {
        if (IsLineEntity(selection[1])) {
            // The entry and the second point both come before DoExecute, which refuses to run with
            // fewer than two points.
            RedoEntitylist()->Add(FlaggedEntry(selection[1], LineFlag));
            AddMousePoint(Button, Shift, X, Y, BluePrintPoint);
            DoExecute();
        } else {
            Inform(NotALineMessage);
            // Only the rejected pick is dropped; the boundary at index 0 stays for the next press.
            selection.erase(selection.begin() + 1);
        }
    }
}

void TCaCADEntityExtendCommand::MouseUp(TMouseButton Button, TShiftState, int, int, TGPointF)
{
    if (Button != mbRight)
        return;
    auto& selection = CADEditOper()->SelectedCADEntityList();
    if (selection.size() == 1) {
        // A new boundary next; the entries of this one stay recorded.
        FCommandPointList->Clear();
        selection.clear();
    } else {
        // After a right release has dropped the boundary the selection is empty, so the next one
        // ends the command here.
        Stop();
    }
}

QString TCaCADEntityExtendCommand::GetDrawingHint()
{
    return FCommandPointList->Count() == 0 ? BoundaryHint() : LineHint();
}

QString TCaCADEntityExtendCommand::BoundaryHint() const { return QStringLiteral("左键选择延伸边界线，右键或Esc键退出"); }

QString TCaCADEntityExtendCommand::LineHint() const
{
    return QStringLiteral("左键继续选择CAD图纸上需要延长的线实体，右键清除选中的线");
}

QString TCaCADEntityPruneCommand::BoundaryHint() const { return QStringLiteral("左键选择修剪边界线，右键或Esc键退出"); }

QString TCaCADEntityPruneCommand::LineHint() const
{
    return QStringLiteral("左键继续选择与选中的线相交的要修剪的线，右键清除选中的线");
}

// --- Change layer ----------------------------------------------------------------------------

bool TCaModifyCADEntityLayerCommand::DoExecute()
{
    // By now the entities to be moved have been set aside, and the selection holds at most the
    // sample. Without a sample no entry is added for it, but the change is still called.
    const auto& selection = CADEditOper()->SelectedCADEntityList();
    if (!selection.empty())
        RedoEntitylist()->Add(FlaggedEntry(selection.front(), LineFlag));
    CADEditOper()->ChangeSelectedEntitiesLayer();
    InvalidateLoad(this);
    RepaintImage(FIFrmImage);
    return true;
}

bool TCaModifyCADEntityLayerCommand::CADEditRedo()
{
    // Rebuilds both lists from the entries first, because the change works on the oper's lists and
    // not on the entries.
    RestoreTargetEntitys();
    CADEditOper()->ChangeSelectedEntitiesLayer();
    DrawingEdited(this);
    return true;
}

void TCaModifyCADEntityLayerCommand::BackUpTargetEntitys()
{
    // Reads the selection, so it has to run before MouseUp moves the selected entities to the
    // backup list.
    for (TsgDXFEntity* e : CADEditOper()->SelectedCADEntityList())
        RedoEntitylist()->Add(FlaggedEntry(e, BoundaryFlag));
}

void TCaModifyCADEntityLayerCommand::RestoreTargetEntitys()
{
    CADEditOper()->SelectedCADEntityList().clear();
    auto& setAside = CADEditOper()->TempBackupCADEntityList();
    setAside.clear();
    // Entries 1A=0, 1B=0, 2C=1 put 1A and 1B back among the entities set aside and select 2C as
    // the sample. A handle that is no longer found is skipped.
    for (const QString& entry : RedoEntitylist()->Strings()) {
        TsgDXFEntity* e = CADEditOper()->FindEntityByHandle(NameOfLine(entry));
        if (!e)
            continue;
        if (ValueOfLine(entry) != BoundaryFlag)
            CADEditOper()->SelectSingleEntity(e);
        else
            setAside.push_back(e);
    }
}

void TCaModifyCADEntityLayerCommand::MouseDown(TMouseButton Button, TShiftState, int, int, TGPointF BluePrintPoint)
{
    if (Button != mbLeft)
        return;
    // Left presses add no command point here. The count goes from 0 to 1 only at the right release
    // that ends the choice of entities, so any number can be picked before it.
    if (FCommandPointList->Count() == 0) {
        PickEntity(BluePrintPoint.x, BluePrintPoint.y);
    } else if (FCommandPointList->Count() == 1) {
        // One sample only: the layer to move onto.
        CADEditOper()->SelectedCADEntityList().clear();
        PickEntity(BluePrintPoint.x, BluePrintPoint.y);
    }
}

void TCaModifyCADEntityLayerCommand::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint)
{
    if (Button != mbRight)
        return;
    // The first right release needs a selection and opens the choice of the sample. The second
    // executes and finishes even with nothing selected, since the point count alone lets it in.
    if (!CADEditOper()->SelectedCADEntityList().empty() || FCommandPointList->Count() > 0) {
        if (FCommandPointList->Count() == 0) {
            // The handles are recorded while the entities are still selected; after the move the
            // selection no longer tells which they were.
            BackUpTargetEntitys();
            CADEditOper()->MoveSelectedEntiyToTempBackupEntityList();
            AddMousePoint(Button, Shift, X, Y, BluePrintPoint);
        } else if (FCommandPointList->Count() == 1) {
            Execute();
            SetCommandState(cmsFinish);
        }
    } else if (AskYesNo(NothingPickedQuestion()) == mrNo) {
        SetCommandState(cmsFinish);
    }
}

QString TCaModifyCADEntityLayerCommand::GetDrawingHint()
{
    const bool selected = !CADEditOper()->SelectedCADEntityList().empty();
    if (FCommandPointList->Count() == 0)
        return selected ? NextStepHintText() : PickHintText();
    return selected ? QStringLiteral("左键更改选择目标图层或直接右键完成，Esc键退出")
                    : QStringLiteral("左键选择目标图层或直接右键完成，Esc键退出");
}
