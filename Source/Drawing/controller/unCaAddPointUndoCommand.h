#pragma once
// The undo of a point added to the digitised shape of a line, area or similar component.
// Undo removes the point; outside drawing, undoing the second point also undoes the first and
// takes the whole component away, keeping its snapshot so that redo can make it again. Devices
// on the new point that got vertical pipes towards the line get them removed and regenerated.
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class TCaComponentMemenTo;
class TCaDigitizerShape;

class TCaAddPointUndoCommand : public TCaLoopChageUndoCommand {
public:
    CA_CLASS(TCaAddPointUndoCommand, TCaLoopChageUndoCommand)
    static const QString PointGoneMessage;   // "增加的点已经不存在，不能撤消！"
    TCaAddPointUndoCommand();
    ~TCaAddPointUndoCommand() override;

    TCaImageMediator* GetImageMediator() const { return FImageMediator; }
    void SetImageMediator(TCaImageMediator* Value) { FImageMediator = Value; }
    // The devices on the new point, filled by the recorder before the point is added.
    std::vector<TObject*>& DeviceObjList() { return FDeviceObjList; }
    QString GetShapeIDPath() const { return FShapeIdPath; }
    QString GetCompSetIDPath() const { return FCompSetIdPath; }
    // 0: the point went to the front of the shape; anything else: appended.
    int GetInsertIndex() const { return FInsertIndex; }
    void SetInsertIndex(int Value) { FInsertIndex = Value; }
    const QStringList& GetComponentIdPathList() const { return FComponentIdPathList; }
    int BeforeVerticalPipeCount() const { return int(FBeforeVerticalPipeList.size()); }
    int AfterVerticalPipeCount() const { return int(FAfterVerticalPipeList.size()); }

    // A digitizer point of a digitizer shape (with snapshots of the horizontal devices on it),
    // or a component snapshot that the command takes over and keeps first; anything else
    // makes the command unable to undo.
    void AddAfterDataObject(TObject* Value) override;
    void AddBeforeDataObject(TObject*) override {}
    // Snapshots the devices on the point that have vertical pipes now, after the line (Value)
    // made them.
    void AddFinishDataObject(TObject* Value);
    bool CanUndo() const override;
    bool CanRedo() const override;
    void DoBeforeUndo() override;
    bool Undo(QString& ErrMsg) override;
    void DoAfterUndo() override;
    void DoBeforeRedo() override;
    bool Redo(QString& ErrMsg) override;
    void DoAfterRedo() override;

private:
    TCaDigitizerShape* FindShape() const;
    // Puts the controller back into the operation saved before the step, when a component
    // is current.
    void RestoreOperation();
    // Takes the whole component away, keeping its snapshot first in the after data.
    void RemoveComponent(TCaDigitizerShape* AShape);
    // The device snapshots taken at record time back into the devices still there; each
    // device's vertical pipes that belong to ALine too are removed when ARemovePipes is set.
    void RestoreDevices(TCaComponent* ALine, bool ARemovePipes);
    bool UndoPoint(TObject* ASnapshot, QString& ErrMsg);
    bool UndoComponent(TCaComponentMemenTo& ASnapshot, QString& ErrMsg);
    // The shape to go on with; none when the entry cannot be restored.
    TCaDigitizerShape* RedoPoint(TObject* ASnapshot);
    TCaDigitizerShape* RedoComponent(TCaComponentMemenTo& ASnapshot);
    void RegenerateVerticalPipes(TCaDigitizerShape* AShape);

    QString FCompSetIdPath;
    TCaImageMediator* FImageMediator = nullptr;
    QStringList FComponentIdPathList;
    std::vector<TObject*> FDeviceObjList;
    QString FShapeIdPath;
    bool FCanUndo = true;
    std::vector<std::unique_ptr<TCaComponentMemenTo>> FBeforeVerticalPipeList;
    // Snapshots of the devices that still have vertical pipes, each with its device's ID path.
    std::vector<std::pair<QString, std::unique_ptr<TCaComponentMemenTo>>> FAfterVerticalPipeList;
    TOpFunc FTempFunc = opNone;
    TOperationState FTempOperation = opsNone;
    int FInsertIndex = -1;
};
