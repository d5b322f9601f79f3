/*
 * Records an added point as snapshots and replays them in both directions. AddAfterDataObject and
 * AddFinishDataObject fill the lists at record time; Undo and Redo then walk the after list, where
 * component snapshots stand before point snapshots. The Before and After steps around them save
 * and restore the controller's operation and carry the step on to a neighbouring command when a
 * single point is left outside drawing. Model objects are found again by ID path each time,
 * because a step can free or remake them. Undo also refreshes the device snapshots that the next
 * redo uses.
 */
#include "Drawing/controller/unCaAddPointUndoCommand.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaComponentMemenTo.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/systems/unCaVerPipeRelationList.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaComponentUndoSupport.h"

using namespace componentundo;

const QString TCaAddPointUndoCommand::PointGoneMessage = QStringLiteral("增加的点已经不存在，不能撤消！");

TCaAddPointUndoCommand::TCaAddPointUndoCommand() = default;
TCaAddPointUndoCommand::~TCaAddPointUndoCommand() = default;

// Ownership differs by kind: a point stays with its shape and is copied into a snapshot, while a
// component snapshot passed in belongs to this command from then on.
void TCaAddPointUndoCommand::AddAfterDataObject(TObject* Value)
{
    if (auto* point = dynamic_cast<TCaDigitizerPoint*>(Value)) {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(point->GetDigitizerShape());
        if (!shape) {
            FCanUndo = false;
            return;
        }
        auto* comp = dynamic_cast<TCaComponent*>(shape->GetOwnerComponent());
        auto* set = comp ? dynamic_cast<TCaBaseItem*>(comp->GetComponentSet()) : nullptr;
        FCompSetIdPath = set ? set->GetIDPath() : QString();
        FShapeIdPath = shape->GetIDPath();
        auto snapshot = std::make_unique<TCaDigitizerPointMemenTo>();
        snapshot->MemenTo(point);
        FAfterDataObjList.push_back(std::move(snapshot));
        // The path list and the snapshot list grow together, so entry k of one belongs to entry k
        // of the other, and RestoreDevices relies on that. A device listed twice is taken once,
        // and devices that are not horizontal are left out.
        for (TObject* obj : FDeviceObjList) {
            auto* device = dynamic_cast<TCaComponent*>(obj);
            if (!device || device->GetCompDirect() != cdHorizontal || FComponentIdPathList.contains(device->GetIDPath()))
                continue;
            FComponentIdPathList << device->GetIDPath();
            FBeforeVerticalPipeList.push_back(SnapshotComponent(device));
        }
        FCanUndo = true;
        return;
    }
    if (auto* snapshot = dynamic_cast<TCaComponentMemenTo*>(Value)) {
        // Goes to the front so that Redo makes the component before it handles the points, and so
        // that the newest of several snapshots comes first.
        FAfterDataObjList.insert(FAfterDataObjList.begin(), std::unique_ptr<TObject>(snapshot));
        FCanUndo = true;
        return;
    }
    FCanUndo = false;
}

// Appends to the after list without emptying it, so a caller that refreshes the snapshots has to
// clear the list first, as both undo paths do.
void TCaAddPointUndoCommand::AddFinishDataObject(TObject* Value)
{
    auto* line = dynamic_cast<TCaComponent*>(Value);
    if (!line)
        return;
    for (const QString& path : FComponentIdPathList) {
        auto* device = dynamic_cast<TCaComponent*>(GetItemByIDPath(path));
        if (!device || !device->HasVerticalSubItem())
            continue;
        // When a component snapshot leads the list, it also receives the line's pipe path and
        // vertical parts, so that RedoComponent works from a snapshot that holds them.
        if (auto* first = FAfterDataObjList.empty() ? nullptr
                                                    : dynamic_cast<TCaComponentMemenTo*>(FAfterDataObjList.front().get())) {
            first->SetPipeCompIDPath(line->GetPipeCompIDPath());
            first->VerticalSubCompList().append(line->GetVerticalSubCompList());
        }
        FAfterVerticalPipeList.emplace_back(path, SnapshotComponent(device));
    }
}

bool TCaAddPointUndoCommand::CanUndo() const
{
    // The shape must still exist for an undo. CanRedo does not ask for it, since a redo may have
    // to make the whole component again.
    return FCanUndo && !FAfterDataObjList.empty() && GetItemByIDPath(FShapeIdPath);
}

bool TCaAddPointUndoCommand::CanRedo() const { return FCanUndo && !FAfterDataObjList.empty(); }

void TCaAddPointUndoCommand::DoBeforeUndo()
{
    if (!FImageMediator)
        return;
    // Saved before the step so that RestoreOperation can put the same operation back afterwards.
    FTempFunc = FImageMediator->GetOpFunc();
    FTempOperation = FImageMediator->GetOperationState();
}

void TCaAddPointUndoCommand::DoBeforeRedo() { DoBeforeUndo(); }

TCaDigitizerShape* TCaAddPointUndoCommand::FindShape() const
{
    return dynamic_cast<TCaDigitizerShape*>(GetItemByIDPath(FShapeIdPath));
}

void TCaAddPointUndoCommand::RestoreOperation()
{
    if (!FImageMediator || !FImageMediator->GetCurCaComponet())
        return;
    FImageMediator->SetOpFunc(FTempFunc);
    FImageMediator->SetOperationState(FTempOperation);
}

void TCaAddPointUndoCommand::RestoreDevices(TCaComponent* ALine, bool ARemovePipes)
{
    // Stops at the shorter of the two parallel lists. A device that no longer exists is skipped
    // and the others are still restored.
    for (size_t k = 0; k < FBeforeVerticalPipeList.size() && k < size_t(FComponentIdPathList.size()); ++k) {
        auto* device = dynamic_cast<TCaComponent*>(GetItemByIDPath(FComponentIdPathList[qsizetype(k)]));
        if (!device)
            continue;
        FBeforeVerticalPipeList[k]->RestoreTo(device);
        if (ARemovePipes && ALine) {
            // Pipes are matched from two sides: the first loop marks the device's vertical parts,
            // the second those listed by the line. If the device has A and B and the line lists B
            // and C, only B carries both marks, which makes it a pipe belonging to both.
            TCaVerPipeRelationList relations;
            relations.SetName(ALine->GetName());
            QList<TCaComponent*> subs;
            device->GetVerSubCompList(subs);
            for (TCaComponent* sub : subs)
                relations.CreateItem(device, sub, ALine)->SetIsOnHorLine(true);
            for (const QString& path : ALine->GetVerticalSubCompList()) {
                auto* sub = dynamic_cast<TCaComponent*>(GetItemByIDPath(path));
                if (!sub)
                    continue;
                TCaVerPipeRelation* relation = relations.FindItemByIDPath(path);
                // A part the device does not have gets an entry under its own owner, so it ends up
                // with the line's mark alone.
                if (!relation)
                    relation = relations.CreateItem(sub->GetOwner(), sub, ALine);
                relation->SetIsHorRelated(true);
            }
            relations.ClearToDel();
        }
        device->Notify(device, upMsg);
    }
}

bool TCaAddPointUndoCommand::UndoPoint(TObject* ASnapshot, QString& ErrMsg)
{
    // Each lookup depends on the one before, so a foreign entry, a missing point or a point
    // without a shape all end in the same message, before anything has been changed.
    auto* snapshot = dynamic_cast<TCaDigitizerPointMemenTo*>(ASnapshot);
    auto* point = snapshot ? dynamic_cast<TCaDigitizerPoint*>(GetItemByIDPath(snapshot->IDPath())) : nullptr;
    auto* shape = point ? dynamic_cast<TCaDigitizerShape*>(point->GetDigitizerShape()) : nullptr;
    if (!shape) {
        ErrMsg = PointGoneMessage;
        return false;
    }
    if (!FBeforeVerticalPipeList.empty()) {
        auto* line = dynamic_cast<TCaComponent*>(shape->GetOwnerComponent());
        // The devices are recorded with their present pipes before RestoreDevices takes them back.
        // In the opposite order, the snapshots for redo would hold devices already stripped of
        // those pipes.
        FAfterVerticalPipeList.clear();
        AddFinishDataObject(line);
        RestoreDevices(line, true);
    }
    shape->RemovePoint(point);
    shape->Notify(shape, upMsg);
    return true;
}

bool TCaAddPointUndoCommand::UndoComponent(TCaComponentMemenTo& ASnapshot, QString& ErrMsg)
{
    auto* comp = dynamic_cast<TCaComponent*>(GetItemByIDPath(ASnapshot.IDPath()));
    if (!comp) {
        ErrMsg = PointGoneMessage;
        return false;
    }
    FAfterVerticalPipeList.clear();
    AddFinishDataObject(comp);
    // No line is passed, so the devices get their recorded state back without the matching of
    // pipes against a line.
    RestoreDevices(nullptr, false);
    if (TCaDigitizerShape* shape = FindShape())
        shape->GetPointList()->Clear();
    // The component goes with its last shape.
    RemoveFirstSectionShape(comp);
    return true;
}

bool TCaAddPointUndoCommand::Undo(QString& ErrMsg)
{
    // One entry that succeeds makes the whole undo succeed. ErrMsg may still hold the text of
    // another entry that failed, for instance a point that went with its component.
    bool result = false;
    // An entry may free the component whose snapshot a later entry names: walk by index.
    for (size_t i = 0; i < FAfterDataObjList.size(); ++i) {
        TObject* entry = FAfterDataObjList[i].get();
        if (auto* snapshot = dynamic_cast<TCaComponentMemenTo*>(entry)) {
            if (UndoComponent(*snapshot, ErrMsg))
                result = true;
        } else if (UndoPoint(entry, ErrMsg)) {
            result = true;
        }
    }
    RestoreBeforeCompLoop();
    return result;
}

void TCaAddPointUndoCommand::RemoveComponent(TCaDigitizerShape* AShape)
{
    auto* comp = dynamic_cast<TCaComponent*>(AShape->GetOwnerComponent());
    if (!comp)
        return;
    // The snapshot must be taken before the removal, which can free the component. release() hands
    // it to AddAfterDataObject, which puts it first in the list.
    AddAfterDataObject(SnapshotComponent(comp).release());
    RemoveFirstSectionShape(comp);
}

void TCaAddPointUndoCommand::DoAfterUndo()
{
    // Comes before the test for drawing below, so that the test sees the operation that was
    // running before the undo.
    RestoreOperation();
    TCaDigitizerShape* shape = FindShape();
    if (!shape)
        return;
    if (ICaComponent* comp = shape->GetOwnerComponentIntf())
        comp->UpdateCompRegionShapeList();
    const int n = shape->GetPointList()->Count();
    const bool drawing = FImageMediator && FImageMediator->GetOpFunc() == opDraw;
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    // One point alone makes no line. With points A and B added by two commands, undoing B leaves
    // A, so the command at the cursor is undone too if it is also an added point.
    if (n == 1 && !drawing) {
        if (dynamic_cast<TCaAddPointUndoCommand*>(history.GetCommandByIndex(history.GetCursor()))) {
            QString msg;
            (void)history.Undo(msg);
        }
        // Looked up again because the nested undo may have freed the shape. A cursor of -1 means
        // that no earlier command is left to take the last point away, so the component is removed
        // here.
        shape = FindShape();
        const bool stillDrawing = FImageMediator && FImageMediator->GetOpFunc() == opDraw;
        if (shape && shape->GetPointList()->Count() == 1 && !stillDrawing && history.GetCursor() == -1)
            RemoveComponent(shape);
    } else if (n == 0 && !drawing) {
        RemoveComponent(shape);
    } else if (n == 0) {
        // While drawing, the component is not removed here. Its snapshot is kept for redo and the
        // drawing is stopped.
        if (auto* comp = dynamic_cast<TCaComponent*>(shape->GetOwnerComponent()))
            AddAfterDataObject(SnapshotComponent(comp).release());
        try {
            FImageMediator->StopDrawing(false);
        } catch (...) {
            // Stopping only tidies the view; the undo itself is done.
        }
    }
}

TCaDigitizerShape* TCaAddPointUndoCommand::RedoPoint(TObject* ASnapshot)
{
    auto* snapshot = dynamic_cast<TCaDigitizerPointMemenTo*>(ASnapshot);
    if (!snapshot)
        return nullptr;
    // The point may already be there, for example when the component was just made again from its
    // snapshot. It then only gets its recorded state back, and no second point is added.
    if (auto* point = dynamic_cast<TCaDigitizerPoint*>(GetItemByIDPath(snapshot->IDPath()))) {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(point->GetDigitizerShape());
        snapshot->RestoreTo(point);
        point->Notify(point, upMsg);
        if (shape) {
            shape->Notify(shape, upMsg);
            if (auto* comp = dynamic_cast<TCaComponent*>(shape->GetOwnerComponent()))
                comp->ReGenHorRelationTerminals();
        }
        return shape;
    }
    TCaDigitizerShape* shape = FindShape();
    if (!shape)
        return nullptr;
    // An insert index of 0 puts the point back at the front; any other value, including the
    // initial -1, appends it.
    const int index = FInsertIndex == 0
                          ? shape->InsertPoint(0, snapshot->X(), snapshot->Y(), TCaDigitizerPoint::StaticClass())
                          : shape->AddPoint(snapshot->X(), snapshot->Y(), TCaDigitizerPoint::StaticClass());
    auto* comp = dynamic_cast<TCaComponent*>(shape->GetOwnerComponent());
    // The exponent shape is made once the shape has two points, and only if the component needs
    // one and has none yet.
    if (comp && FImageMediator && shape->GetPointList()->Count() > 1 && !shape->GetExponentShape() && NeedsExponentShape(comp))
        (void)FImageMediator->NewExponentShape(shape);
    auto* point = index >= 0 ? dynamic_cast<TCaDigitizerPoint*>(shape->GetPointList()->GetPoint(index)) : nullptr;
    if (!point)
        return nullptr;
    // The new point was given only its coordinates; the rest of the recorded state comes from the
    // snapshot.
    snapshot->RestoreTo(point);
    if (comp)
        comp->ReGenHorRelationTerminals();
    point->Notify(point, upMsg);
    return shape;
}

TCaDigitizerShape* TCaAddPointUndoCommand::RedoComponent(TCaComponentMemenTo& ASnapshot)
{
    // Without its component set there is nowhere to put the component, and the entry yields no
    // shape.
    auto* set = dynamic_cast<TCaComponentSet*>(GetItemByIDPath(ASnapshot.GetComponentSetIDPath()));
    if (!set)
        return nullptr;
    FCompSetIdPath = set->GetIDPath();
    IImageForm* form = FImageMediator ? FImageMediator->GetImageForm() : nullptr;
    TCaComponent* comp = RecreateComponent(*set, {&ASnapshot}, form);
    if (!comp)
        return nullptr;
    if (form && comp->GetHasSpreadComp() && form->GetCanShowSpreadComp())
        comp->SetShowLingXingRemark(true);
    return FirstSectionDigitizerShape(comp);
}

void TCaAddPointUndoCommand::RegenerateVerticalPipes(TCaDigitizerShape* AShape)
{
    auto* line = AShape ? dynamic_cast<TCaComponent*>(AShape->GetOwnerComponent()) : nullptr;
    if (!line)
        return;
    // Each device first gets pipes made for the line's speciality and then its recorded state, so
    // the snapshot has the last word. Devices that are gone, or a speciality without a pipe class,
    // are passed over.
    for (auto it = FAfterVerticalPipeList.rbegin(); it != FAfterVerticalPipeList.rend(); ++it) {
        auto* device = dynamic_cast<TCaComponent*>(GetItemByIDPath(it->first));
        if (!device)
            continue;
        std::unique_ptr<TCaBaseVerticalPipe> pipes =
            TCaVerticalPipeFactory::GetInstance().CreateVerticalPipeInstanceBySpeciality(line->GetCompSpec());
        if (!pipes)
            continue;
        (void)pipes->AddVerticalSubCompToDeviceComp(line->GetComponentSet(), device, AShape, true);
        it->second->RestoreTo(device);
        device->Notify(device, upMsg);
    }
}

bool TCaAddPointUndoCommand::Redo(QString&)
{
    if (FAfterDataObjList.empty())
        return false;
    TCaDigitizerShape* shape = nullptr;
    bool madeComponent = false;
    for (size_t i = 0; i < FAfterDataObjList.size(); ++i) {
        TObject* entry = FAfterDataObjList[i].get();
        if (auto* snapshot = dynamic_cast<TCaComponentMemenTo*>(entry)) {
            // The newest snapshot comes first; the older ones describe the same component.
            if (madeComponent)
                continue;
            // Set before the attempt, so an older snapshot is not tried when the newest one fails.
            // A list of S2, S1 and P uses S2, skips S1 and then handles the point P.
            madeComponent = true;
            if (TCaDigitizerShape* made = RedoComponent(*snapshot))
                shape = made;
        } else if (TCaDigitizerShape* done = RedoPoint(entry)) {
            shape = done;
        }
        // An entry that gave no shape leaves the last good one in use; if there is none yet, the
        // shape is looked up by its recorded path.
        if (!FAfterVerticalPipeList.empty())
            RegenerateVerticalPipes(shape ? shape : FindShape());
    }
    RestoreAfterCompLoop();
    return true;
}

void TCaAddPointUndoCommand::DoAfterRedo()
{
    RestoreOperation();
    TCaDigitizerShape* shape = FindShape();
    if (!shape)
        return;
    const bool drawing = FImageMediator && FImageMediator->GetOpFunc() == opDraw;
    // The counterpart of the paired undo: redoing A outside drawing leaves one point, so the next
    // command is redone as well, and A and B come back in one step.
    if (shape->GetPointList()->Count() == 1 && !drawing) {
        QString msg;
        (void)TCaUndoCommandList::GetInstance().Redo(msg);
    }
    // The nested redo may have replaced the shape, so the earlier pointer is not used again.
    shape = FindShape();
    if (!shape)
        return;
    if (ICaComponent* comp = shape->GetOwnerComponentIntf())
        comp->UpdateCompRegionShapeList();
}
