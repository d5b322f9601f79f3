// Ending a drawing operation in one place, and selecting by a left click outside drawing.
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaNote.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/unCaAddPointUndoCommand.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaShapeKinds.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include <algorithm>

using namespace cashapekinds;

namespace {

// Ctrl with the left button, and nothing else, adds to or toggles in the selection.
bool IsCtrlLeft(TShiftState Shift) { return Shift == TShiftState(ssCtrl | ssLeft); }

// Compares addresses, so only the very same shape object counts as contained.
bool Contains(const TCaShapeRefList& AList, const TCaBaseShape* AShape)
{
    return std::find(AList.begin(), AList.end(), AShape) != AList.end();
}

// A null shape and a shape without a point list both count as 0, which lets callers compare counts
// without null tests.
int PointCount(const TCaBaseShape* AShape)
{
    TCaPointList* points = AShape ? AShape->GetPointList() : nullptr;
    return points ? points->Count() : 0;
}

// Does nothing for a shape that is no TCaDrawingShape or has no points. With 4 points it deletes
// index 3.
void DeleteLastPoint(TCaBaseShape* AShape)
{
    if (auto* drawing = dynamic_cast<TCaDrawingShape*>(AShape); drawing && PointCount(drawing) > 0)
        drawing->DeletePoint(PointCount(drawing) - 1);
}

// The add-point record at the history's cursor when it belongs to AShape.
TCaAddPointUndoCommand* CursorRecordOf(const TCaBaseShape* AShape)
{
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    auto* record = dynamic_cast<TCaAddPointUndoCommand*>(history.GetCommandByIndex(history.GetCursor()));
    return record && AShape && record->GetShapeIDPath() == AShape->GetIDPath() ? record : nullptr;
}

} // namespace

// Ends whatever operation is running and finishes or drops its shape by kind. blDoubleClick tells
// that the end came from a double click, whose extra point has to go. While the scale is being set
// the call has no effect at all.
void TCaImageMediator::StopDrawing(bool blDoubleClick)
{
    if (FInSettingScale)
        return;
    if (!GetInDrawing()) {
        // The locate command keeps its operation state and function when nothing is being drawn.
        if (FCommand && FCommand->ClassNameIs(QStringLiteral("TCaLocateShapeCommand")))
            return;
        SetOperationState(opsNone);
        SetOpFunc(opNone);
        return;
    }
    // Both values are copied before the members are reset. All decisions below use the copies,
    // while code called from here already sees the mediator as idle.
    const TOpFunc op = FOpFunc;
    const TOperationState st = FOperationState;
    SetOperationState(opsNone);
    FOpFunc = opNone;
    // Scaling outlives the end of a drawing operation; the other pick modes are dropped.
    if (FPickupMetafileState != pmScaling)
        SetPickupMetafileState(pmNone);
    TCaBluePrint* page = GetCurBluePrint();
    if (page)
        page->ClearSnapPoint();
    const bool active = st == opsPrepare || st == opsDoing;
    TCaBaseShape* shape = GetCurBaseShape();
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    if (op == opDraw && shape && page) {
        if (auto* digitizer = dynamic_cast<TCaDigitizerShape*>(shape)) {
            const int n = PointCount(digitizer);
            if (st == opsDoing && blDoubleClick && n >= 1) {
                // The double click added one point too many.
                auto* record = dynamic_cast<TCaAddPointUndoCommand*>(history.GetCommandByIndex(history.GetCursor()));
                // An add-point record that belongs to another shape leaves both the history and
                // the points as they are. In the other cases the record and the point go together,
                // so that undo and shape stay in step.
                if (!record || CursorRecordOf(digitizer)) {
                    history.DeleteCurCommmand();
                    DeleteLastPoint(digitizer);
                }
            } else if (st == opsDoing && n == 1) {
                auto* comp = dynamic_cast<TCaComponent*>(digitizer->GetOwnerComponent());
                // A one-point line does not survive the end of its drawing.
                if (comp && comp->GetDigitizerType() == tdtLines && CursorRecordOf(digitizer))
                    history.DeleteCurCommmand();
            }
            if (active) {
                page->EndDraw(digitizer);
                // EndDraw can leave the page without a current shape, and listeners are told of
                // the removal only then.
                if (!page->GetCurBaseShape() && OnAfterRemoveShapeEvent)
                    OnAfterRemoveShapeEvent();
            }
        } else if (dynamic_cast<TCaShadowShape*>(shape)) {
            // The copies are placed from FMasterShape inside FDisposeAreaShape, so the current
            // shape can be let go beforehand.
            page->SetCurBaseShape(nullptr);
            DisposeShadowShapeDistance();
        } else if (IsDimension(shape) && PointCount(shape) == 1) {
            // One point makes no dimension, so the lone point is taken back.
            DeleteLastPoint(shape);
        }
    } else if (op == opDrawRegionShape && page && dynamic_cast<TCaRegionShape*>(shape)) {
        if (blDoubleClick && st == opsDoing && PointCount(shape) >= 1)
            DeleteLastPoint(shape);
        if (active)
            page->EndDraw(shape);
    } else if (op == opNoteShape && page && dynamic_cast<TCaShapeNote*>(GraphicOf(shape))) {
        // Runs for a note shape in any state, so undo cannot step back past the end of a note
        // drawing.
        history.Clear();
        if (active) {
            page->ClearSnapPoint();
            page->EndDraw(shape);
            // EndDraw may have dropped it already.
            if (page->GetCurBaseShape() == shape)
                page->RemoveShape(shape);
            page->SetCurBaseShape(nullptr);
            if (OnAfterRemoveShapeEvent)
                OnAfterRemoveShapeEvent();
        }
    }
    // Reached on each path that really ended a drawing, with the function that was active before
    // the reset. The early returns above do not raise it.
    if (OnAfterStopDrawingEvent)
        OnAfterStopDrawingEvent(op);
}

// Finishes the open work on the old page before another one becomes current.
void TCaImageMediator::BeforeCurrentBluePrintChange(TCaBluePrint*)
{
    TCaBaseShape* shape = GetCurBaseShape();
    if (!shape)
        return;
    if (FOpFunc == opDraw) {
        // StopDrawing returns at once while this flag is set, so it has to be cleared first or the
        // shape would stay unfinished.
        FInSettingScale = false;
        StopDrawing(false);
    } else if (shape->GetShapeState() == csDrawing) {
        shape->EndDraw();
    }
}

// Lets go of a shape that is about to be deleted: the operation on it ends and FLastBaseShape does
// not keep a pointer to a dead object.
void TCaImageMediator::CurShapeBeforeDelete(TCaBluePrint*, TCaBaseShape* ABaseShape)
{
    if (!ABaseShape)
        return;
    if (ABaseShape == GetCurBaseShape())
        SetOpFunc(opNone);
    if (ABaseShape == FLastBaseShape)
        FLastBaseShape = nullptr;
}

// Tests whether the click lands on something already selected, and if so prepares dragging or
// toggles the selection. True means the click is used up; false sends CheckSelectMode on to pick
// afresh. ACount receives the number of selected shapes found in the buffer rectangle, and is left
// as it was without a page.
bool TCaImageMediator::CheckSelectedShapeHit(TGPointF AMousePoint, float Magnification, int& ACount, TShiftState Shift)
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!page)
        return false;
    const float x = float(AMousePoint.x);
    const float y = float(AMousePoint.y);
    TCaShapeRefList selected;
    (void)page->GetSelectShapeListInBufferRect(selected);
    ACount = int(selected.size());
    TCaBaseShape* hit = nullptr;
    for (TCaBaseShape* shape : selected)
        if (shape->PtInRegion(x, y, Magnification)) {
            // The first shape in list order wins when several selected shapes overlap under the
            // mouse.
            hit = shape;
            break;
        }
    if (!hit || ACount < 1)
        return false;
    // An index other than -1 means the click lies where a vertex could be inserted. This mode is
    // provisional, as the exits below that return true set their own.
    FLastPointIndex = hit->CheckInsertPoint(x, y, Magnification);
    FSelectMode = FLastPointIndex != -1 ? smLineShape : smShape;
    const bool ctrlLeft = IsCtrlLeft(Shift);
    // A copy: deselecting a point may change the selection lists.
    const TCaShapeRefList all = page->CurAllSelectedShapeList();
    // Searches the points of the whole selection, not just those of the hit shape, and ends at the
    // first one under the mouse.
    for (TCaBaseShape* shape : all) {
        TCaPoint* point = shape->PtInPoint(x, y, Magnification);
        if (!point)
            continue;
        if (ctrlLeft)
            point->SetSelected(false);
        // Read after the Ctrl branch, so a point that was just deselected does not start a drag.
        if (!GetInDrawing() && !hit->GetLocked() && point->GetSelected()) {
            SetOpFunc(opDragPoint);
            SetOperationState(opsPrepare);
        }
        FSelectMode = smPoint;
        return true;
    }
    // A plain click beside the body of the shape drops the selected points of shapes and notes
    // alike. With Ctrl they stay.
    if (hit->PointHitTest(x, y, Magnification) != phShape && !ctrlLeft) {
        for (TCaBaseShape* shape : page->CurSelectedShapeList())
            shape->CleanPointSelected();
        for (TCaBaseShape* note : page->CurSelectedNoteList())
            note->CleanPointSelected();
    }
    if (hit->PointHit(x, y, Magnification) == phPoint) {
        if (!GetInDrawing() && !hit->GetLocked()) {
            SetOpFunc(opDragPoint);
            SetOperationState(opsPrepare);
        }
        SetCurBaseShape(hit);
        FSelectMode = smPoint;
        return true;
    }
    // Ctrl on a selected shape takes it out of the selection, and the page is left without a
    // current shape.
    if (ctrlLeft) {
        hit->SetSelected(false);
        SetCurBaseShape(nullptr);
    } else {
        SetCurBaseShape(hit);
    }
    SetOpFunc(opDragObject);
    FSelectMode = dynamic_cast<TCaNote*>(GetCurBaseShape()) ? smLabel : smShape;
    return true;
}

// Shared by the real click and the imitated one. ABluePrint may be null only together with AShape:
// both callers pick the shape from that page, and the null shape returns before the page is used.
void TCaImageMediator::SelectHitShape(TCaBluePrint* ABluePrint, TCaBaseShape* AShape, TGPointF AMousePoint,
                                      float Magnification, TShiftState Shift)
{
    FSelectMode = smNone;
    if (!AShape) {
        SetCurComponent(nullptr);
        return;
    }
    FLastPointIndex = AShape->CheckInsertPoint(float(AMousePoint.x), float(AMousePoint.y), Magnification);
    if (AShape->GetPointHitState() == phPoint) {
        FSelectMode = smPoint;
    } else {
        // A plain click on a shape outside the selection replaces the selection. On a shape
        // already in it the rest stays selected, so a group can be dragged by any member.
        if (!IsCtrlLeft(Shift) && !Contains(ABluePrint->CurSelectedShapeList(), AShape) &&
            !Contains(ABluePrint->CurSelectedShadowShapeList(), AShape))
            ABluePrint->ClearSelectState();
        FSelectMode = FLastPointIndex != -1 ? smLineShape : smShape;
    }
    AShape->SetSelected(true);
    SetCurComponent(AShape);
    AShape->SetSelectKindred(true);
}

// The present selection gets the first chance at the click, and only a miss picks a new shape from
// the page. OnAfterSelectShape is raised for the new pick alone, also when it found nothing, but
// not for notes.
void TCaImageMediator::CheckSelectMode(TGPointF& AMousePoint, float Magnification, int, int, TShiftState Shift)
{
    int count = 0;
    if (CheckSelectedShapeHit(AMousePoint, Magnification, count, Shift)) {
        ReCheckPrjLoop();
        return;
    }
    TCaBluePrint* page = GetCurBluePrint();
    const float x = float(AMousePoint.x);
    const float y = float(AMousePoint.y);
    TCaBaseShape* shape = page ? page->PickShape(x, y, Magnification, Shift) : nullptr;
    FSelectMode = smNone;
    const bool ctrlLeft = IsCtrlLeft(Shift);
    if (auto* note = dynamic_cast<TCaNote*>(shape)) {
        // With exactly one selected point the drag moves that point; with none or several it moves
        // the whole note.
        if (!GetInDrawing())
            SetOpFunc(note->GetSelectedPointCount() == 1 ? opDragPoint : opDragObject);
        FSelectMode = smLabel;
        // Ctrl adds the note to what is selected. A plain click keeps the selection only if the
        // note is already part of it.
        if (!ctrlLeft) {
            if (!Contains(page->CurSelectedNoteList(), note))
                page->ClearSelectState();
            SetCurComponent(nullptr);
        }
        note->SetSelected(true);
        return;
    }
    // A locked shape can still be selected further down, but no drag is set up for it.
    if (shape && !GetInDrawing() && !shape->GetLocked()) {
        if (shape->GetPointHitState() == phPoint) {
            SetOpFunc(opDragPoint);
            SetOperationState(opsPrepare);
        } else {
            SetOpFunc(opDragObject);
        }
    }
    SelectHitShape(page, shape, AMousePoint, Magnification, Shift);
    ReCheckPrjLoop();
    if (OnAfterSelectShape)
        OnAfterSelectShape(shape, FSelectMode);
}

// Selects as a click would, without setting up a drag and without first testing the present
// selection. IsOnlyLine limits the pick to line shapes, and Shift then has no say in the pick
// itself.
void TCaImageMediator::ImitateSelectComp(TGPointF& AMousePoint, float Magnification, TShiftState Shift, bool IsOnlyLine)
{
    TCaBluePrint* page = GetCurBluePrint();
    const float x = float(AMousePoint.x);
    const float y = float(AMousePoint.y);
    TCaBaseShape* shape = nullptr;
    if (page)
        shape = IsOnlyLine ? page->PickLineShape(x, y, Magnification) : page->PickShape(x, y, Magnification, Shift);
    SelectHitShape(page, shape, AMousePoint, Magnification, Shift);
    if (OnAfterSelectShape)
        OnAfterSelectShape(shape, FSelectMode);
}

// Makes the loop of the first selected component the current one of the project. A component
// without a loop, or a loop outside a list, changes nothing.
void TCaImageMediator::ReCheckPrjLoop()
{
    TCaComponent* comp = GetFirstSelectedComponent();
    auto* loop = comp ? dynamic_cast<TCaLoop*>(comp->GetLoopObj()) : nullptr;
    TCaLoopList* loops = loop ? loop->GetLoopList() : nullptr;
    TCaProject* prj = GetDataObj();
    if (!loops || !prj)
        return;
    // The specialty is switched before CurLoopList is asked, so that the list belongs to the
    // loop's own specialty.
    prj->SetCurPrjSepc(loops->GetSpec());
    if (auto* current = dynamic_cast<TCaLoopList*>(prj->CurLoopList()))
        current->SetCurLoop(loop);
}
