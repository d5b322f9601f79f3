#pragma once
// The undo of points dragged or moved on digitised shapes and of points deleted from them.
#include "Drawing/controller/unCaUndoCommand.h"
#include <QHash>
#include <QStringList>

class TCaDigitizerPointMemenTo;

// Points moved by a drag or by moving a line's end, with the device whose vertical pipes the
// move made. All points of a step move by one offset: that of the point of the first before
// snapshot.
class TCaMovePointUndoCommand : public TCaLoopChageUndoCommand {
public:
    CA_CLASS(TCaMovePointUndoCommand, TCaLoopChageUndoCommand)
    // A digitizer point gets a snapshot; anything else is ignored.
    void AddBeforeDataObject(TObject* Value) override;
    void AddAfterDataObject(TObject* Value) override;
    // A component gets a snapshot; anything else is ignored.
    void AddBeforeDeviceCompList(TObject* Value);
    void AddAfterDeviceCompList(TObject* Value);
    // Points recorded, and as many after the move as before it.
    bool CanUndo() const override;
    bool CanRedo() const override { return CanUndo(); }
    // Points no longer found are skipped; the step fails only without both kinds of data.
    bool Undo(QString& ErrMsg) override;
    bool Redo(QString& ErrMsg) override;

    int BeforeDeviceCount() const { return int(FBeforeDeviceCompList.size()); }
    int AfterDeviceCount() const { return int(FAfterDeviceCompList.size()); }

private:
    // Moves the points that the snapshots of ATo name by the offset from AFrom's snapshot of
    // the point of ATo's first one (AFrom's first when it has none) to that first one,
    // restores the device snapshots into the devices their ID paths find, then the loops;
    // false without both kinds of data.
    bool Restore(const std::vector<std::unique_ptr<TObject>>& ATo, const std::vector<std::unique_ptr<TObject>>& AFrom,
                 const std::vector<std::unique_ptr<TObject>>& ADevices, bool AUndo);

    bool FCanUndo = true;
    // The before snapshot of each point, by the point's address, until as many after
    // snapshots are taken: a drag moves points without changing their paths, so the after
    // snapshot of a point still under the same path shares them. It is, while no ID-path
    // index lost an entry since its before snapshot (an item leaves the index before it
    // changes its path or is freed), else while the index files it under the recorded path.
    struct TBeforeSnapshot {
        const TCaDigitizerPointMemenTo* Snapshot;
        quint64 IDPathGeneration;
    };
    QHash<const TObject*, TBeforeSnapshot> FBeforeOfPoint;
    std::vector<std::unique_ptr<TObject>> FBeforeDeviceCompList;
    std::vector<std::unique_ptr<TObject>> FAfterDeviceCompList;
    // The device of the last before snapshot; the device itself is found again by the ID
    // path of each snapshot, since an undo in between may have made it anew.
    QString FDeviceCompIDPath;
};

// Puts one deleted point back through ACommand's project: restored in place while it still
// exists, else inserted at its old index into its shape; false when it cannot.
bool RestoreDeletedPoint(const TCaBaseUndoCommand& ACommand, TCaDigitizerPointMemenTo& ASnapshot, QString& ErrMsg);

// Points deleted from shapes; undo puts them back where they were, redo deletes them again.
class TCaDeletePointUndoCommand : public TCaBaseUndoCommand {
public:
    CA_CLASS(TCaDeletePointUndoCommand, TCaBaseUndoCommand)
    static const QString ShapeGoneMessage;   // "点对应的图形元件已经不存在，不能撤消！"
    static const QString PointGoneMessage;   // "还原的点已经不存在，不能重做！"

    // Called before the point is removed. Records it while its shape keeps at least two
    // points and it is no host point; each call decides anew whether the command can undo.
    void AddBeforeDataObject(TObject* Value) override;
    bool CanUndo() const override { return FCanUndo && !FBeforeDataObjList.empty(); }
    bool CanRedo() const override { return CanUndo(); }
    // Re-inserts the points in the reverse order of deletion; false when a shape is gone.
    // The answer is that of the first point deleted.
    bool Undo(QString& ErrMsg) override;
    // Deletes the points again; the answer is that of the last one.
    bool Redo(QString& ErrMsg) override;

    const QStringList& GetShapeIdPathList() const { return FShapeIdPathList; }

private:
    // Puts one point back; false when it cannot.
    bool RestorePoint(TCaDigitizerPointMemenTo& ASnapshot, QString& ErrMsg);

    QStringList FShapeIdPathList;
    bool FCanUndo = true;
};
