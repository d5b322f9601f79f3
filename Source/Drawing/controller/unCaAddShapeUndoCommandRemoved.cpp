// The components a batch of new point components overwrote: recorded as a deletion inside the
// batch's own step, so that one undo gives the page back as it was before the batch.
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaComponentMemenTo.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "Drawing/controller/unCaDeleteComponentUndoCommand.h"
#include "Drawing/controller/unCaUndoCommand.h"

void TCaAddShapeUndoCommand::AddRemovedDataObject(TCaComponent* AComp)
{
    if (!AComp || FRemovedLost)
        return;
    const QString path = AComp->GetIDPath();
    if (FCompIdPathSet.contains(path)) {
        // Made and overwritten within this step: neither undo nor redo has anything to do for it.
        ForgetAdded(path);
        return;
    }
    const TCaSectionShapeList* sections = AComp->GetSectionShapeList();
    if (sections && sections->Count() > 1) {
        FRemovedLost = true;
        return;
    }
    if (!FRemovedCommand) {
        FRemovedCommand = std::make_unique<TCaDeleteComponentUndoCommand>();
        FRemovedCommand->SetImageMediator(FImageMediator);
    }
    FRemovedCommand->AddBeforeDataObject(AComp);
    if (!FRemovedCommand->CanUndo())
        FRemovedLost = true;
}

const QStringList& TCaAddShapeUndoCommand::GetRemovedCompIdPathList() const
{
    static const QStringList none;
    return FRemovedCommand ? FRemovedCommand->GetCompIdPathList() : none;
}

void TCaAddShapeUndoCommand::ForgetAdded(const QString& AIDPath)
{
    const qsizetype at = FCompIdPathList.indexOf(AIDPath);
    if (at < 0)
        return;
    FCompIdPathSet.remove(AIDPath);
    FCompIdPathList.removeAt(at);
    if (at < FCompSetIdPathList.size())
        FCompSetIdPathList.removeAt(at);
    FFirstSnapshotAt.clear();
    FFirstSnapshotAtValid = false;
    std::erase_if(FBeforeDataObjList, [&](const std::unique_ptr<TObject>& AItem) {
        const auto* snapshot = dynamic_cast<const TCaComponentMemenTo*>(AItem.get());
        return snapshot && snapshot->IDPath() == AIDPath;
    });
}

bool TCaAddShapeUndoCommand::UndoRemoved(QString& ErrMsg)
{
    return !FRemovedCommand || FRemovedCommand->Undo(ErrMsg);
}

bool TCaAddShapeUndoCommand::RedoRemoved(QString& ErrMsg)
{
    return !FRemovedCommand || FRemovedCommand->Redo(ErrMsg);
}
