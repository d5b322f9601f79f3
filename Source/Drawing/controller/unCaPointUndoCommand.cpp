/*
 * Undoes and redoes moves and deletions of points on digitised shapes from snapshots taken around
 * the edit. The move command keeps one list from before the move and one from after; Undo and Redo
 * both run Restore with the lists swapped, which shifts the live points by a common offset. The
 * delete command keeps a single list taken before removal: Undo walks it backwards to insert, Redo
 * forwards to remove. Points, shapes and devices are looked up again by ID path, so a recreated
 * object is still found.
 */
#include "Drawing/controller/unCaPointUndoCommand.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaComponentMemenTo.h"
#include "BusiModel/foundation/unCaHashTable.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"

namespace {

// A snapshot of the value when it is a TItem; none otherwise.
template <class TSnapshot, class TItem> std::unique_ptr<TObject> SnapshotOf(TObject* AValue)
{
    auto* item = Supports<TItem>(AValue);
    if (!item)
        return nullptr;
    auto snapshot = std::make_unique<TSnapshot>();
    snapshot->MemenTo(item);
    return snapshot;
}

std::unique_ptr<TObject> PointSnapshot(TObject* AValue) { return SnapshotOf<TCaDigitizerPointMemenTo, TCaDigitizerPoint>(AValue); }

std::unique_ptr<TObject> ComponentSnapshot(TObject* AValue) { return SnapshotOf<TCaComponentMemenTo, TCaComponent>(AValue); }

void Append(std::vector<std::unique_ptr<TObject>>& AList, std::unique_ptr<TObject> ASnapshot)
{
    if (ASnapshot)
        AList.push_back(std::move(ASnapshot));
}

TCaDigitizerPointMemenTo* PointSnapshotAt(const std::vector<std::unique_ptr<TObject>>& AList, size_t AIndex)
{
    return AIndex < AList.size() ? Supports<TCaDigitizerPointMemenTo>(AList[AIndex].get()) : nullptr;
}

// The offset of a step is taken between two snapshots of one point. The release lists the
// selected shapes in another order than the first move (which puts the last marked first), so
// the first snapshot of each list may be of different points: the one of the same point is
// looked for, the first one taken when none is.
const TCaDigitizerPointMemenTo* SnapshotOfSamePoint(const std::vector<std::unique_ptr<TObject>>& AList,
                                                    const TCaDigitizerPointMemenTo& APoint)
{
    for (size_t i = 0; i < AList.size(); ++i)
        if (const TCaDigitizerPointMemenTo* s = PointSnapshotAt(AList, i))
            if (s->IDValue() == APoint.IDValue() && s->IDPath() == APoint.IDPath())
                return s;
    return PointSnapshotAt(AList, 0);
}

TCaDigitizerShape* ShapeOf(TCaDigitizerPoint* APoint)
{
    return APoint ? Supports<TCaDigitizerShape>(APoint->GetDigitizerShape()) : nullptr;
}

} // namespace

// --- TCaMovePointUndoCommand -----------------------------------------------------------------

void TCaMovePointUndoCommand::AddBeforeDataObject(TObject* Value)
{
    std::unique_ptr<TObject> snapshot = PointSnapshot(Value);
    if (!snapshot)
        return;
    // The map borrows the snapshot's raw address, which stays valid because neither moving the
    // unique_ptr nor growth of the vector moves the object it owns.
    FBeforeOfPoint.insert(Value, {static_cast<const TCaDigitizerPointMemenTo*>(snapshot.get()),
                                  TCaHashTable::IDPathGeneration()});
    FBeforeDataObjList.push_back(std::move(snapshot));
}

// Builds the after snapshot from the before snapshot of the same object where it can, and falls
// back to a full one when the point is unknown, has another ID or may have left its path.
void TCaMovePointUndoCommand::AddAfterDataObject(TObject* Value)
{
    std::unique_ptr<TObject> snapshot;
    const auto before = FBeforeOfPoint.constFind(Value);
    if (before != FBeforeOfPoint.cend()) {
        const TCaDigitizerPointMemenTo* earlier = before->Snapshot;
        auto* point = Supports<TCaDigitizerPoint>(Value);
        // The address alone proves little, since a freed point's memory can be reused, so the ID
        // value is compared too. The index lookup runs only if the generation has changed.
        if (point && point->GetIDValue() == earlier->IDValue() &&
            (TCaHashTable::IDPathGeneration() == before->IDPathGeneration ||
             GetItemByIDPath(earlier->IDPath()) == Value)) {
            // The index already holds the entry a full snapshot would add.
            auto same = std::make_unique<TCaDigitizerPointMemenTo>(*earlier);
            // The qualified call runs the base class's capture only: the copy keeps the paths of
            // the earlier snapshot while the base part is read afresh from the point.
            same->TCaComplexPointMemenTo::MemenTo(point);
            snapshot = std::move(same);
        }
    }
    if (!snapshot)
        snapshot = PointSnapshot(Value);
    Append(FAfterDataObjList, std::move(snapshot));
    // Once both lists are equally long the borrowed addresses are no longer needed; dropping them
    // keeps a later point at a reused address from matching.
    if (FAfterDataObjList.size() >= FBeforeDataObjList.size())
        FBeforeOfPoint = {};
}

void TCaMovePointUndoCommand::AddBeforeDeviceCompList(TObject* Value)
{
    std::unique_ptr<TObject> snapshot = ComponentSnapshot(Value);
    if (!snapshot)
        return;
    FDeviceCompIDPath = static_cast<TCaComponent*>(Value)->GetIDPath();
    FBeforeDeviceCompList.push_back(std::move(snapshot));
}

void TCaMovePointUndoCommand::AddAfterDeviceCompList(TObject* Value) { Append(FAfterDeviceCompList, ComponentSnapshot(Value)); }

bool TCaMovePointUndoCommand::CanUndo() const
{
    return FCanUndo && !FBeforeDataObjList.empty() && FAfterDataObjList.size() == FBeforeDataObjList.size();
}

bool TCaMovePointUndoCommand::Undo(QString&) { return Restore(FBeforeDataObjList, FAfterDataObjList, FBeforeDeviceCompList, true); }

bool TCaMovePointUndoCommand::Redo(QString&) { return Restore(FAfterDataObjList, FBeforeDataObjList, FAfterDeviceCompList, false); }

// Works by offset, not by writing stored positions back. For a point dragged from (10, 10) to (13,
// 14), undo has to = (10, 10) and from = (13, 14), so dx = -3 and dy = -4; redo swaps the lists
// and gets 3 and 4. Each point found gets that offset, so all snapshots of a step must share one
// displacement.
bool TCaMovePointUndoCommand::Restore(const std::vector<std::unique_ptr<TObject>>& ATo,
                                      const std::vector<std::unique_ptr<TObject>>& AFrom,
                                      const std::vector<std::unique_ptr<TObject>>& ADevices, bool AUndo)
{
    const TCaDigitizerPointMemenTo* to = PointSnapshotAt(ATo, 0);
    const TCaDigitizerPointMemenTo* from = to ? SnapshotOfSamePoint(AFrom, *to) : nullptr;
    if (!to || !from)
        return false;
    const double dx = to->X() - from->X();
    const double dy = to->Y() - from->Y();
    for (size_t i = 0; i < ATo.size(); ++i) {
        TCaDigitizerPointMemenTo* snapshot = PointSnapshotAt(ATo, i);
        auto* point = snapshot ? Supports<TCaDigitizerPoint>(GetItemByIDPath(snapshot->IDPath())) : nullptr;
        TCaDigitizerShape* shape = ShapeOf(point);
        if (!shape)
            continue;
        (void)shape->MovePoint(point->ItemIndex(), dx, dy);
        if (ICaComponent* comp = shape->GetOwnerComponentIntf())
            comp->UpdateCompRegionShapeList();
    }
    // The recorded device path serves only as a sign that a before snapshot was taken; the lookup
    // uses each snapshot's own path.
    for (const std::unique_ptr<TObject>& item : ADevices) {
        auto* snapshot = dynamic_cast<TCaComponentMemenTo*>(item.get());
        auto* device = snapshot && !FDeviceCompIDPath.isEmpty()
                           ? dynamic_cast<TCaComponent*>(GetItemByIDPath(snapshot->IDPath()))
                           : nullptr;
        if (!device)
            continue;
        snapshot->RestoreTo(device);
        device->Notify(device, upMsg);
    }
    if (AUndo)
        RestoreBeforeCompLoop();
    else
        RestoreAfterCompLoop();
    return true;
}

// --- TCaDeletePointUndoCommand ---------------------------------------------------------------

const QString TCaDeletePointUndoCommand::ShapeGoneMessage = QStringLiteral("点对应的图形元件已经不存在，不能撤消！");
const QString TCaDeletePointUndoCommand::PointGoneMessage = QStringLiteral("还原的点已经不存在，不能重做！");

// Must run while the point is still in its shape, since the shape, the point count and the
// snapshot are all read from the live point.
void TCaDeletePointUndoCommand::AddBeforeDataObject(TObject* Value)
{
    auto* point = dynamic_cast<TCaDigitizerPoint*>(Value);
    TCaDigitizerShape* shape = ShapeOf(point);
    if (!shape) {
        FCanUndo = false;
        return;
    }
    FCanUndo = shape->GetPointList()->Count() >= 2 && !point->GetIsHostPoint();
    if (!FCanUndo)
        return;
    const QString path = shape->GetIDPath();
    if (!FShapeIdPathList.contains(path))
        FShapeIdPathList << path;
    FBeforeDataObjList.push_back(PointSnapshot(point));
}

bool TCaDeletePointUndoCommand::Undo(QString& ErrMsg)
{
    if (FBeforeDataObjList.empty())
        return false;
    // All shapes are looked up before the first insertion, so a missing one ends the undo with
    // nothing changed.
    for (const QString& path : FShapeIdPathList)
        if (!dynamic_cast<TCaDigitizerShape*>(GetItemByIDPath(path)))
            return false;
    bool result = false;
    // Reverse order keeps the old indexes valid. Deleting C and then D from A B C D E records
    // index 2 twice; inserting D at 2 gives A B D E, then C at 2 gives A B C D E. Going forwards
    // would yield A B D C E.
    for (size_t i = FBeforeDataObjList.size(); i-- > 0;) {
        TCaDigitizerPointMemenTo* snapshot = PointSnapshotAt(FBeforeDataObjList, i);
        result = snapshot && RestorePoint(*snapshot, ErrMsg);
    }
    return result;
}

bool TCaDeletePointUndoCommand::RestorePoint(TCaDigitizerPointMemenTo& ASnapshot, QString& ErrMsg)
{
    return RestoreDeletedPoint(*this, ASnapshot, ErrMsg);
}

bool RestoreDeletedPoint(const TCaBaseUndoCommand& ACommand, TCaDigitizerPointMemenTo& ASnapshot, QString& ErrMsg)
{
    if (auto* point = dynamic_cast<TCaDigitizerPoint*>(ACommand.GetItemByIDPath(ASnapshot.IDPath()))) {
        ASnapshot.RestoreTo(point);
        point->Notify(point, upMsg);
        return true;
    }
    auto* shape = dynamic_cast<TCaDigitizerShape*>(ACommand.GetItemByIDPath(ASnapshot.ShapeIDPath()));
    if (!shape) {
        ErrMsg = TCaDeletePointUndoCommand::ShapeGoneMessage;
        return false;
    }
    // The new point is fetched by the index InsertPoint returns, not by the stored one, and then
    // takes over the snapshot's state.
    const int index = shape->InsertPoint(ASnapshot.PointIndex(), ASnapshot.X(), ASnapshot.Y(), ASnapshot.PointClass());
    auto* point = dynamic_cast<TCaDigitizerPoint*>(shape->GetPointList()->GetPoint(index));
    if (!point)
        return false;
    ASnapshot.RestoreTo(point);
    point->Notify(point, upMsg);
    return true;
}

bool TCaDeletePointUndoCommand::Redo(QString& ErrMsg)
{
    bool result = false;
    for (size_t i = 0; i < FBeforeDataObjList.size(); ++i) {
        TCaDigitizerPointMemenTo* snapshot = PointSnapshotAt(FBeforeDataObjList, i);
        auto* point = snapshot ? Supports<TCaDigitizerPoint>(GetItemByIDPath(snapshot->IDPath())) : nullptr;
        TCaDigitizerShape* shape = ShapeOf(point);
        result = shape != nullptr;
        if (!result) {
            ErrMsg = PointGoneMessage;
            continue;
        }
        // The notice comes from the shape, because the point has just been taken out of it.
        shape->RemovePoint(point);
        shape->Notify(shape, upMsg);
    }
    return result;
}
