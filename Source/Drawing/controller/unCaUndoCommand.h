#pragma once
// The undo history of the drawing view: the undo command protocol, the registry of undo
// command classes by name, and the process-wide history of at most six steps with its buffer
// of commands still being recorded by a drag.
#include "BusiModel/foundation/unObject.h"
#include "Drawing/controller/base/unCaCommandRegistry.h"
#include <QString>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <memory>
#include <vector>

class TCaComponent;
class TCaComponentMemenTo;
class TCaDeleteComponentUndoCommand;
class TCaImageMediator;
enum TOpFunc : quint8;
enum TOperationState : quint8;

// Snapshots of the touched objects before and after a change; the history undoes and redoes
// by them. Commands keep ID paths and snapshots and find their targets again at every step.
class TCaBaseUndoCommand : public TObject {
public:
    CA_CLASS(TCaBaseUndoCommand, TObject)
    TCaBaseUndoCommand() = default;
    ~TCaBaseUndoCommand() override = default;

    virtual void DoBeforeUndo() {}
    // False with ErrMsg left alone: the base undoes nothing.
    virtual bool Undo(QString& ErrMsg)
    {
        (void)ErrMsg;
        return false;
    }
    virtual void DoAfterUndo() {}
    virtual void DoBeforeRedo() {}
    virtual bool Redo(QString& ErrMsg)
    {
        (void)ErrMsg;
        return false;
    }
    virtual void DoAfterRedo() {}
    virtual bool CanRedo() const { return false; }
    // A command that cannot be undone empties the history when it is added.
    virtual bool CanUndo() const { return false; }
    virtual void AddBeforeDataObject(TObject* Value) { (void)Value; }
    virtual void AddAfterDataObject(TObject* Value) { (void)Value; }

    // How many objects a step touches: the before snapshots, else the after snapshots.
    int GetCount() const;
    // The item of the open document's project with that ID path; none without a project.
    TObject* GetItemByIDPath(const QString& AIDPath) const;

    const std::vector<std::unique_ptr<TObject>>& GetBeforeDataObjList() const { return FBeforeDataObjList; }
    const std::vector<std::unique_ptr<TObject>>& GetAfterDataObjList() const { return FAfterDataObjList; }

protected:
    std::vector<std::unique_ptr<TObject>> FBeforeDataObjList;
    std::vector<std::unique_ptr<TObject>> FAfterDataObjList;
};

using TCaUndoCommandClass = const TClassRef*;

// The loop a component belonged to: the component's ID path and the loop's.
struct TCompLoop {
    QString CompId;
    QString LoopIdPath;
};

// Commands that also take back the loops given to components.
class TCaLoopChageUndoCommand : public TCaBaseUndoCommand {
public:
    CA_CLASS(TCaLoopChageUndoCommand, TCaBaseUndoCommand)
    // Record the component's loop as it is now; nothing for none.
    void AddBeforeCompLoopList(TCaComponent* AComp);
    void AddAfterCompLoopList(TCaComponent* AComp);
    // Write the recorded loops back into the components still there, without notifying them.
    void RestoreBeforeCompLoop();
    void RestoreAfterCompLoop();

    const std::vector<TCompLoop>& GetBeforeCompLoopList() const { return FBeforeCompLoopList; }
    const std::vector<TCompLoop>& GetAfterCompLoopList() const { return FAfterCompLoopList; }

private:
    void RestoreCompLoop(const std::vector<TCompLoop>& AList);

    std::vector<TCompLoop> FBeforeCompLoopList;
    std::vector<TCompLoop> FAfterCompLoopList;
};

// The undo of components created with their shapes in one step: a point component placed by
// a click, or a batch from recognition, automatic wiring and the like. Undo removes their
// shapes and gives the devices under a new line back their earlier state; redo makes the
// components again from their sets and snapshots. Components are found by ID path.
class TCaAddShapeUndoCommand : public TCaLoopChageUndoCommand {
public:
    CA_CLASS(TCaAddShapeUndoCommand, TCaLoopChageUndoCommand)
    static const QString CompGoneMessage;   // "该构件已经不存在，不能撤消！"
    static const QString RedoGoneMessage;   // "还原的构件已经不存在，不能重做！"
    TCaAddShapeUndoCommand();
    ~TCaAddShapeUndoCommand() override;

    TCaImageMediator* GetImageMediator() const { return FImageMediator; }
    void SetImageMediator(TCaImageMediator* Value) { FImageMediator = Value; }
    // True: a batch still being recorded passes as undoable while empty.
    void SetCanUndo(bool Value) { FCanUndo_H = Value; }
    bool CanUndo() const override { return !FRemovedLost && ((FCanUndo && !FBeforeDataObjList.empty()) || FCanUndo_H); }
    bool CanRedo() const override { return !FRemovedLost && FCanUndo && !FBeforeDataObjList.empty(); }
    // A created component: its snapshot, and for a line the snapshots of the devices under it.
    void AddBeforeDataObject(TObject* Value) override;
    void AddAfterDataObject(TObject*) override {}
    // The component's vertical pipes, made after it was recorded, go into its snapshot.
    void AddFinishDataObject(TObject* Value);
    void DoBeforeUndo() override;
    bool Undo(QString& ErrMsg) override;
    void DoAfterUndo() override;
    void DoBeforeRedo() override { DoBeforeUndo(); }
    bool Redo(QString& ErrMsg) override;
    void DoAfterRedo() override { DoAfterUndo(); }
    // Relates a parasitic component to its host's shape again; false for other components.
    bool HandleParasiticComp(TCaComponent* AComp);

    const QStringList& GetCompIdPathList() const { return FCompIdPathList; }
    const QStringList& GetCompSetIdPathList() const { return FCompSetIdPathList; }
    // The devices found under the points of the line recorded last.
    const std::vector<TObject*>& GetDeviceObjList() const { return FDeviceObjList; }

    // --- Components the step removed (old components a new one overwrote at its place) ---
    // Records a component about to leave the project with its shape; undo brings it back after
    // the new components are gone, redo removes it again before they come back. A component
    // this step added is forgotten instead. One that cannot come back (shadow copies, or more
    // shapes than the one removed) makes the step a barrier: it can no longer be undone.
    void AddRemovedDataObject(TCaComponent* AComp);
    const QStringList& GetRemovedCompIdPathList() const;
    bool IsBarrier() const { return FRemovedLost; }

    // --- Snapshots taken when first needed ---
    // On: a created point component is snapshot when the step is first undone (or its pipes
    // are recorded), not when it is recorded. Undoing this step finds every later step undone,
    // so the component stands as the step left it; a run placing thousands of components then
    // pays for their snapshots only when it is undone. Lines keep the snapshots of the devices
    // under them as they were before, so they are always snapshot at once.
    void SetDeferSnapshots(bool Value) { FDeferSnapshots = Value; }

private:
    void CollectDevicesUnder(TCaComponent* ALine);
    // The recorded added component of that ID path leaves the step.
    void ForgetAdded(const QString& AIDPath);
    bool UndoRemoved(QString& ErrMsg);
    bool RedoRemoved(QString& ErrMsg);
    // The snapshot at AIndex, taken now from AComp when it was deferred.
    TCaComponentMemenTo* TakeDeferredSnapshot(size_t AIndex, TCaComponent* AComp);
    bool FDeferSnapshots = false;
    std::unique_ptr<TCaDeleteComponentUndoCommand> FRemovedCommand;
    bool FRemovedLost = false;

    QStringList FCompIdPathList;
    // The same paths, so that recording thousands of components in one step stays linear.
    QSet<QString> FCompIdPathSet;
    QStringList FCompSetIdPathList;
    bool FCanUndo = true;
    bool FCanUndo_H = false;
    TCaImageMediator* FImageMediator = nullptr;
    TOpFunc FTempFunc{};
    TOperationState FTempOperation{};
    std::vector<TObject*> FDeviceObjList;
    // The devices this command took a snapshot of already, by ID path.
    QStringList FMemedDeviceList;
    // The index of each ID path's first snapshot, so that finishing thousands of components in
    // one step stays linear; rebuilt when asked after snapshots were taken out.
    QHash<QString, size_t> FFirstSnapshotAt;
    bool FFirstSnapshotAtValid = true;
};

// The undo command classes by class name, kept sorted by the upper-cased name.
class TCaUndoCommandFactory : public TCaCommandRegistry<TCaBaseUndoCommand> {
public:
    static TCaUndoCommandFactory& GetInstance();
};

// Commands under construction; the current one is the first.
class TCaUndoCommandBufferList : public TObject {
public:
    CA_CLASS(TCaUndoCommandBufferList, TObject)
    // Appends; the command's index, -1 for none.
    int AddBufferCommand(std::unique_ptr<TCaBaseUndoCommand> ACommand);
    TCaBaseUndoCommand* GetCurCommand() const { return FItems.empty() ? nullptr : FItems.front().get(); }
    // Takes the current command out; none when the buffer is empty.
    std::unique_ptr<TCaBaseUndoCommand> ExtractCurCommand();
    void DeleteCurCommmand();
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }
    const std::vector<std::unique_ptr<TCaBaseUndoCommand>>& Items() const { return FItems; }

private:
    std::vector<std::unique_ptr<TCaBaseUndoCommand>> FItems;
};

// The one undo history (made at start-up). The cursor is the newest command done, -1 when
// nothing can be undone; the commands after it form the redo tail.
class TCaUndoCommandList : public TObject {
public:
    CA_CLASS(TCaUndoCommandList, TObject)
    static constexpr int MaxUndoSteps = 6;
    static TCaUndoCommandList& GetInstance();
    ~TCaUndoCommandList() override;

    // Takes the command. One that cannot be undone empties the history (the buffer stays)
    // and is freed (-1); otherwise the redo tail is dropped, the command appended (the
    // oldest dropped beyond six steps) and its index answered. -1 for none.
    int AddCommand(std::unique_ptr<TCaBaseUndoCommand> AUndoCommand);
    // Empties the history and the buffer.
    void Clear();
    int Count() const { return int(FItems.size()); }
    int GetCursor() const { return FCursor; }
    // None outside the history.
    TCaBaseUndoCommand* GetCommandByIndex(int AIndex) const;
    // Frees the command at the cursor and steps the cursor back.
    void DeleteCurCommmand();
    void DeleteAllCommands();
    void DeleteRedoCommands();
    bool CanUndo() const { return !FItems.empty() && FCursor >= 0; }
    bool CanRedo() const { return !FItems.empty() && FCursor + 1 != Count(); }
    // A failed step costs its command its place in the history; ErrMsg says why when the
    // command can name it. The hooks after a step may step the history again; a step asked
    // for while a command is undoing or redoing (from pending events) is refused.
    bool Undo(QString& ErrMsg);
    bool Redo(QString& ErrMsg);
    // True while a command undoes or redoes.
    bool GetStepping() const { return FStepping; }
    // Lets pending events run during a long step. User input is handled only while the
    // progress window keeps it from the other windows; otherwise it waits.
    static void ProcessPendingEvents();

    // Appends a command under construction; its buffer index, -1 for none.
    int PushBufferCommand(std::unique_ptr<TCaBaseUndoCommand> ACommand);
    // The first command under construction; none when none.
    TCaBaseUndoCommand* GetCurBufferCommand() const { return FBufferCommandList.GetCurCommand(); }
    // True: the current buffered command goes to the history; false: it is freed.
    void PopBufferCommand(bool isValid);
    void DeleteCurBufferCommand() { FBufferCommandList.DeleteCurCommmand(); }
    void CommitCurBufferCommand();
    int BufferCount() const { return FBufferCommandList.Count(); }

private:
    // Takes the command at AIndex out of the history without freeing it.
    std::unique_ptr<TCaBaseUndoCommand> TakeCommand(int AIndex);
    // The before-hook and the step itself, during which further steps are refused.
    bool RunStep(TCaBaseUndoCommand* ACommand, bool AUndo, QString& ErrMsg);

    std::vector<std::unique_ptr<TCaBaseUndoCommand>> FItems;
    int FCursor = -1;
    TCaUndoCommandBufferList FBufferCommandList;
    bool FStepping = false;
};
