// Edits of the current page's selection (dragging points, deleting points, shapes and
// sections, turning and mirroring) with what undo can take back, and the project services
// the controller's edits share.
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaExponentShape.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "Drawing/controller/base/unCaBridgeStartPointRecorder.h"
#include "Drawing/controller/unCaDeleteComponentUndoCommand.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaPointUndoCommand.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include <numbers>

namespace {

bool HasShadows(TCaComponent* AComp)
{
    return AComp && AComp->GetShadowSectionShapeList() && AComp->GetShadowSectionShapeList()->Count() > 0;
}

} // namespace

// Called for each step of a drag. Locked shapes and shapes without a point list are not moved, and
// only selected points shift.
void TCaImageMediator::MoveShapePoint(double DX, double DY)
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!page)
        return;
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    TCaBaseUndoCommand* record = nullptr;
    // Only the call that finds no buffered command creates one and records points. Later steps of
    // the same drag leave record null, so one command covers the whole move instead of one per
    // step.
    if (!history.GetCurBufferCommand()) {
        auto command = std::make_unique<TCaMovePointUndoCommand>();
        record = command.get();
        history.PushBufferCommand(std::move(command));
    }
    // Without an image proxy the scale is 0, and notes are then moved like other shapes.
    const double noteScale = FImageProxy ? FImageProxy->GetScale() : 0;
    const TCaShapeRefList shapes = page->CurAllSelectedShapeList();
    for (TCaBaseShape* shape : shapes) {
        TCaPointList* points = shape->GetPointList();
        if (!shape->GetLocked() && points) {
            auto* digitizer = Supports<TCaDigitizerShape>(shape);
            // A note keeps its text box whole at the view's scale.
            const bool note = noteScale > 0 && digitizer && IsShapeNote(digitizer);
            for (int i = 0; i < points->Count(); ++i) {
                TCaPoint* point = points->GetPoint(i);
                if (!point->GetSelected())
                    continue;
                // Must come before the move, since the command is to hold the point as it was.
                if (record)
                    record->AddBeforeDataObject(point);
                if (note)
                    (void)digitizer->MovePoint(i, DX, DY, noteScale);
                else
                    (void)shape->MovePoint(i, DX, DY);
            }
        }
        if (auto* digitizer = Supports<TCaDigitizerShape>(shape)) {
            // A moved digitizer shape affects only its own component's regions, while a moved
            // region shape can affect those of every component, so the wider refresh is used
            // there.
            if (ICaComponent* comp = digitizer->GetOwnerComponentIntf())
                comp->UpdateCompRegionShapeList();
        } else if (IsRegionShape(shape)) {
            UpdateAllCompRegionShapeIDPathList();
        }
    }
    // Recalculates without telling the project observers, unlike CalcProject.
    if (TCaProject* prj = GetDataObj())
        (void)prj->Calc();
}

void TCaImageMediator::DeletePointShapeSelectPoint()
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!page)
        return;
    // The selection is split because only digitizer shapes are recorded for undo; the others are
    // changed directly.
    TCaShapeRefList digitizers;
    TCaShapeRefList others;
    for (TCaBaseShape* shape : page->CurAllSelectedShapeList())
        if (shape->AllowDeletePoint())
            (IsDigitizerShape(shape) ? digitizers : others).push_back(shape);
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    if (!digitizers.empty()) {
        auto command = std::make_unique<TCaDeleteLineAndCompPointUndoCommand>();
        command->SetImageMediator(this);
        bool shapeRemoved = false;
        TCaProject* prj = GetDataObj();
        for (auto it = digitizers.rbegin(); it != digitizers.rend(); ++it) {
            auto* shape = static_cast<TCaDigitizerShape*>(*it);
            auto* comp = dynamic_cast<TCaComponent*>(shape->GetOwnerComponent());
            // A point shape has no points to spare, so it goes as a whole. The component is
            // recorded before the removal.
            if (IsShapePoint(shape)) {
                command->AddBeforeDataObject(comp);
                page->RemoveShape(shape);
                continue;
            }
            // Digitizer shapes that are neither points, lines nor areas are left untouched.
            if (!IsShapeLine(shape) && !IsShapeArea(shape))
                continue;
            TCaPointList* points = shape->GetPointList();
            // Runs backwards so that a deletion does not shift the indexes still to be visited.
            // With points 1 and 3 selected, 3 goes first and 1 keeps its place.
            for (int i = points->Count() - 1; i >= 0; --i) {
                TCaPoint* point = points->GetPoint(i);
                if (!point->GetSelected())
                    continue;
                command->AddBeforeDataObject(point);
                shape->DeletePoint(i);
                // Deleting the start point leaves the component without one, marked by -1, and its
                // bridge entry must go too or it would refer to a point that no longer exists.
                if (comp && i == comp->GetStartPointIndex()) {
                    comp->SetStartPointIndex(-1);
                    if (prj && prj->GetBridgeRecorder())
                        prj->GetBridgeRecorder()->DeleteBridge(page->GetIDPath(), comp->GetIDPath());
                }
            }
            if (comp)
                comp->UpdateCompRegionShapeList();
            // A single remaining point cannot form a line or an area, so the shape itself is
            // removed.
            if (points->Count() <= 1) {
                command->AddBeforeDataObject(comp);
                page->RemoveShape(shape);
                shapeRemoved = true;
            }
        }
        history.AddCommand(std::move(command));
        // Removing a whole line or area this way cannot be undone: the entire history is dropped,
        // including the command just added. Removing a point shape does not trigger this.
        if (shapeRemoved)
            history.DeleteAllCommands();
    }
    for (auto it = others.rbegin(); it != others.rend(); ++it) {
        TCaBaseShape* shape = *it;
        if (IsRegionShape(shape)) {
            auto* region = static_cast<TCaDrawingShape*>(shape);
            TCaPointList* points = region->GetPointList();
            // Region points also go from the back. The region itself is removed only when no point
            // is left, whereas other kinds of shape are removed outright.
            for (int i = points->Count() - 1; i >= 0; --i)
                if (points->GetPoint(i)->GetSelected())
                    region->DeletePoint(i);
            if (points->Count() == 0)
                page->RemoveShape(shape);
        } else {
            page->RemoveShape(shape);
        }
    }
    CalcProject();
}

void TCaImageMediator::DeleteShape()
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!page)
        return;
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    // Created on the first deletable digitizer shape, so a selection without one adds no command.
    // This method prepares the undo history and makes no RemoveShape call itself.
    std::unique_ptr<TCaDeleteComponentUndoCommand> command;
    bool stopped = false;
    bool region = false;
    const TCaShapeRefList shapes = page->CurAllSelectedShapeList();
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
        TCaBaseShape* shape = *it;
        if (IsDigitizerShape(shape) && shape->AllowDeletePoint()) {
            if (!command) {
                command = std::make_unique<TCaDeleteComponentUndoCommand>();
                command->SetImageMediator(this);
            }
            TCaComponent* comp = GetCaComponent(shape);
            // Components with shadows and notes are not recorded. One of them in the selection
            // drops the whole history and ends the loop, and the partly filled command is
            // discarded below.
            if (HasShadows(comp) || IsShapeNote(shape)) {
                history.DeleteAllCommands();
                stopped = true;
                break;
            }
            command->SetBaseShape(shape);
            command->AddBeforeDataObject(comp);
        } else if (IsRegionShape(shape)) {
            region = true;
        }
    }
    if (command && !stopped)
        history.AddCommand(std::move(command));
    // Comes after the command was added, so a selection that mixes regions with components ends
    // with an empty history.
    if (region)
        history.DeleteAllCommands();
}

void TCaImageMediator::DeleteInDrawingBaseShape()
{
    TCaBaseShape* shape = GetCurBaseShape();
    if (!shape)
        return;
    // An exponent shape refers to its master by ID path, and it is the master that gets deleted.
    // If the path leads to no shape, nothing happens.
    if (auto* exponent = dynamic_cast<TCaExponentShape*>(shape)) {
        TCaProject* prj = GetDataObj();
        shape = prj ? dynamic_cast<TCaBaseShape*>(prj->FindItemByIDPath(exponent->GetMasterShapeIDPath())) : nullptr;
        if (!shape)
            return;
    }
    TCaBluePrint* page = GetCurBluePrint();
    if (!page)
        return;
    // Selecting the shape puts it into the selection lists that the steps below work from.
    shape->SetSelected(true);
    TCaShapeRefList deleting = page->CurSelectedShapeList();
    page->BeforeDeleteSelectedDigitizerShape(deleting);
    // Read again after the preparation call, which may have changed the selection. Removal then
    // runs from the back.
    const TCaShapeRefList selected = page->CurAllSelectedShapeList();
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        page->RemoveShape(*it);
    // Removes a current shape that is still there after the selected ones have gone.
    if (TCaBaseShape* left = page->GetCurBaseShape())
        page->RemoveShape(left);
    CalcProject();
}

void TCaImageMediator::DeleteBaseShape()
{
    TCaBluePrint* page = GetCurBluePrint();
    TCaBaseShape* shape = GetCurBaseShape();
    // Only a shape that AllowDeleteSection accepts is removed, and no undo command is recorded.
    if (!page || !shape || !AllowDeleteSection(shape))
        return;
    page->RemoveShape(shape);
    CalcProject();
}

void TCaImageMediator::ResetLocation()
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!page)
        return;
    const TCaShapeRefList shapes = page->CurSelectedShapeList();
    // Shapes of other kinds in the selection are skipped.
    for (TCaBaseShape* shape : shapes)
        if (auto* digitizer = dynamic_cast<TCaDigitizerShape*>(shape))
            digitizer->ResetLocation();
}

namespace {

// Turns or mirrors the selection, then tells that the project and the shapes changed.
template <class F> void TurnSelection(TCaImageMediator& AMediator, F&& ATurn)
{
    TCaBluePrint* page = AMediator.GetCurBluePrint();
    if (!page)
        return;
    // The turn comes before both notices so that listeners read the new geometry. Without a page
    // neither notice is sent.
    ATurn(*page);
    AMediator.ProjectDataChanged();
    if (AMediator.OnShapeChange)
        AMediator.OnShapeChange(&AMediator);
}

} // namespace

void TCaImageMediator::RotateSelectedShapeLeft()
{
    // Angles are in radians. A left turn is a negative quarter turn and a right turn the positive
    // one.
    TurnSelection(*this, [](TCaBluePrint& page) { page.RotateSelectedShape(-std::numbers::pi / 2); });
}

void TCaImageMediator::RotateSelectedShapeRight()
{
    TurnSelection(*this, [](TCaBluePrint& page) { page.RotateSelectedShape(std::numbers::pi / 2); });
}

void TCaImageMediator::RotateSelectedShapeFlipVert()
{
    TurnSelection(*this, [](TCaBluePrint& page) { page.RotateSelectedShapeFlipVert(); });
}

void TCaImageMediator::RotateSelectedShapeFlipHorz()
{
    TurnSelection(*this, [](TCaBluePrint& page) { page.RotateSelectedShapeFlipHorz(); });
}

void TCaImageMediator::RotateSelectedShapeByPoint(double X, double Y, double Angle)
{
    TurnSelection(*this, [=](TCaBluePrint& page) { page.RotateSelectedShapeByPoint(X, Y, Angle); });
}

void TCaImageMediator::StartRotateByPoint() { StartMode(opRotateByPoint, opsPrepare); }

void TCaImageMediator::StopRotateByPoint() { StopMode(); }

void TCaImageMediator::CalcProject()
{
    TCaProject* prj = GetDataObj();
    if (!prj)
        return;
    (void)prj->Calc();
    // Observers are told after the calculation so that they read the new results. Without a
    // project neither step runs.
    NotifyProjectObservers();
}

// DocSaveProject reports success as 0.
bool TCaImageMediator::SaveProject() { return DocSaveProject() == 0; }

// Holds backups off while a pickup is in progress, and when there is no project to save.
bool TCaImageMediator::CheckCanAutoBackUp() const { return FPickupMetafileState == pmNone && GetDataObj(); }
