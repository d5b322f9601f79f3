#pragma once
// The undo of deleted components (with the devices whose vertical pipes belonged to a deleted
// line and the parasitic components hanging on it), and of deleted points with their point
// components. Neither takes back a component with shadow copies: recording one makes the
// command a barrier.
#include "Drawing/controller/unCaUndoCommand.h"
#include <QStringList>

class TCaBaseShape;
class TCaComponent;
class TCaComponentMemenTo;
class TCaImageMediator;

class TCaDeleteComponentUndoCommand : public TCaBaseUndoCommand {
public:
    CA_CLASS(TCaDeleteComponentUndoCommand, TCaBaseUndoCommand)
    static const QString SetGoneMessage;   // "该构件对应的构件类已经不存在，不能撤消！"
    static const QString RedoGoneMessage;  // "还原的点已经不存在，不能重做！"

    TCaDeleteComponentUndoCommand();
    ~TCaDeleteComponentUndoCommand() override;

    // Called for each component before it is deleted, with BaseShape set to its drawn shape.
    // The snapshot takes the component's parameter lists themselves, not copies.
    void AddBeforeDataObject(TObject* Value) override;
    void AddAfterDataObject(TObject*) override { }
    bool CanUndo() const override { return FCanUndo && !FBeforeDataObjList.empty(); }
    bool CanRedo() const override { return CanUndo(); }
    // The components come back, last recorded first; the answer is that of the first one.
    bool Undo(QString& ErrMsg) override;
    bool Redo(QString& ErrMsg) override;

    TCaBaseShape* GetBaseShape() const { return FBaseShape; }
    void SetBaseShape(TCaBaseShape* Value) { FBaseShape = Value; }
    TCaImageMediator* GetImageMediator() const { return FImageMediator; }
    void SetImageMediator(TCaImageMediator* Value) { FImageMediator = Value; }

    // The parameter lists of the component and its sub-components go to the snapshot and its
    // sub-snapshots, and back.
    static void MoveParamListToMemento(TCaComponent* AComponent, TCaComponentMemenTo* AMemento);
    static void MoveParamListToComponent(TCaComponentMemenTo* AMemento, TCaComponent* AComponent);

    const QStringList& GetCompIdPathList() const { return FCompIdPathList; }
    const QStringList& GetDeviceCompIdPathList() const { return FDeviceCompIdPathList; }
    const QStringList& GetParasticCompIdPathList() const { return FParasticCompIdPathList; }

private:
    TCaComponent* RestoreDeleted(TCaComponentMemenTo& ASnapshot, TObject* ASet);
    void ShowRestored(TCaComponent* AComponent);
    void RestoreDevices(bool AUndo);
    void RestoreParasitic(TCaComponent* ALine);

    TCaBaseShape* FBaseShape = nullptr;
    // Device snapshots: those taken at the first undo serve redo, those taken when the
    // deletion was recorded serve undo; each list parallel to FDeviceCompIdPathList.
    std::vector<std::unique_ptr<TCaComponentMemenTo>> FBeforeDeviceDataList;
    std::vector<std::unique_ptr<TCaComponentMemenTo>> FAfterDeviceDataList;
    std::vector<std::unique_ptr<TCaComponentMemenTo>> FParasticCompDataList;
    QStringList FCompIdPathList;
    QStringList FCompSetIdPathList;
    QStringList FDeviceCompIdPathList;
    QStringList FParasticCompIdPathList;
    QStringList FParasticCompSetIdPathList;
    bool FCanUndo = true;
    bool FUndoneOnce = false;
    TCaImageMediator* FImageMediator = nullptr;
};

class TCaDeleteLineAndCompPointUndoCommand : public TCaBaseUndoCommand {
public:
    CA_CLASS(TCaDeleteLineAndCompPointUndoCommand, TCaBaseUndoCommand)

    // Called before each point or point component is removed. A point that cannot come back
    // answers TCaDeletePointUndoCommand's messages.
    void AddBeforeDataObject(TObject* Value) override;
    void AddAfterDataObject(TObject*) override { }
    bool CanUndo() const override { return FCanUndo && !FBeforeDataObjList.empty(); }
    bool CanRedo() const override { return CanUndo(); }
    bool Undo(QString& ErrMsg) override;
    bool Redo(QString& ErrMsg) override;

    TCaImageMediator* GetImageMediator() const { return FImageMediator; }
    void SetImageMediator(TCaImageMediator* Value) { FImageMediator = Value; }
    const QStringList& GetShapeIdPathList() const { return FShapeIdPathList; }
    const QStringList& GetCompIdPathList() const { return FCompIdPathList; }

private:
    bool UndoComponent(TCaComponentMemenTo& ASnapshot, int AIndex, QString& ErrMsg);
    void CalcProject();

    QStringList FShapeIdPathList;
    QStringList FCompIdPathList;
    QStringList FCompSetIdPathList;
    bool FCanUndo = true;
    TCaImageMediator* FImageMediator = nullptr;
};
