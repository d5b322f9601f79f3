/*
 * Undoes and redoes a drag by shifting the items again, not by putting stored geometry back.
 * Snapshots go into a before list and an after list; both directions share MoveBy with the lists
 * swapped, and the items are found again by ID path.
 */
#include "Drawing/controller/unCaMoveShapeUndoCommand.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/geometry/unCaDrawingShape.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaNote.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "Drawing/controller/unCaImageMediator.h"

namespace {

void Append(std::vector<std::unique_ptr<TObject>>& AList, TObject* AValue)
{
    // The same filter serves both lists, so an ignored object does not upset the equal counts that
    // CanUndo asks for.
    if (!dynamic_cast<TCaDrawingShape*>(AValue) && !dynamic_cast<TCaNote*>(AValue))
        return;
    auto snapshot = std::make_unique<TCaDrawingShapeMemoTo>();
    snapshot->MemenTo(AValue);
    AList.push_back(std::move(snapshot));
}

const TCaDrawingShapeMemoTo* First(const std::vector<std::unique_ptr<TObject>>& AList)
{
    return AList.empty() ? nullptr : dynamic_cast<const TCaDrawingShapeMemoTo*>(AList.front().get());
}

} // namespace

void TCaMoveShapeUndoCommand::AddBeforeDataObject(TObject* Value) { Append(FBeforeDataObjList, Value); }

void TCaMoveShapeUndoCommand::AddAfterDataObject(TObject* Value) { Append(FAfterDataObjList, Value); }

bool TCaMoveShapeUndoCommand::CanUndo() const
{
    return FCanUndo && !FBeforeDataObjList.empty() && FBeforeDataObjList.size() == FAfterDataObjList.size();
}

bool TCaMoveShapeUndoCommand::Undo(QString&) { return MoveBy(FBeforeDataObjList, FAfterDataObjList); }

bool TCaMoveShapeUndoCommand::Redo(QString&) { return MoveBy(FAfterDataObjList, FBeforeDataObjList); }

bool TCaMoveShapeUndoCommand::MoveBy(const std::vector<std::unique_ptr<TObject>>& ATo,
                                     const std::vector<std::unique_ptr<TObject>>& AFrom)
{
    const TCaDrawingShapeMemoTo* to = First(ATo);
    const TCaDrawingShapeMemoTo* from = First(AFrom);
    if (!to || !from)
        return false;
    // If the first item went from x = 10 to x = 25, undo gets dx = 10 - 25 = -15, and redo, with
    // the lists swapped, gets +15.
    const double dx = to->X() - from->X();
    const double dy = to->Y() - from->Y();
    for (const std::unique_ptr<TObject>& item : ATo) {
        auto* snapshot = dynamic_cast<TCaDrawingShapeMemoTo*>(item.get());
        // An item that is not found is passed over, since casting a null pointer gives null again;
        // the remaining items still move and the result stays true.
        TObject* found = snapshot ? GetItemByIDPath(snapshot->IDPath()) : nullptr;
        if (auto* shape = dynamic_cast<TCaDrawingShape*>(found)) {
            (void)shape->MoveShape(dx, dy);
            if (auto* digitizer = dynamic_cast<TCaDigitizerShape*>(shape)) {
                // Called after the move, so that the component's region list is updated with the
                // shape in its new position.
                if (ICaComponent* comp = digitizer->GetOwnerComponentIntf())
                    comp->UpdateCompRegionShapeList();
            } else if (dynamic_cast<TCaRegionShape*>(shape) && shape->GetRoot() == GetDocProject()) {
                // The moved region may now hold other components.
                TCaImageMediator::GetInstance().UpdateAllCompRegionShapeIDPathList();
            }
        } else if (auto* note = dynamic_cast<TCaNote*>(found)) {
            (void)note->MoveShape(dx, dy);
        }
    }
    return true;
}
