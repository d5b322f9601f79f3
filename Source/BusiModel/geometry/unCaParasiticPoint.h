#pragma once
// Points of a shape drawn on another (host) shape: each lies on the host segment between two
// consecutive host points at a stored fraction and follows the host. The host keeps the
// points attached to it in a parasitic point list, which does not own them.
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaMemento.h"
#include <atomic>
#include <QHash>

// The host points are links by ID path (unCaIDPathLink.h): a host point that was freed, by
// an undo of the host for instance, is never followed; its path is looked up again.
class TCaParasiticPoint : public TCaDigitizerPoint, public ICaHostShape {
    Q_GADGET
    CA_CLASS(TCaParasiticPoint, TCaDigitizerPoint)
    Q_PROPERTY(QString FirstPointIdPath READ GetFirstPointIdPath)
    Q_PROPERTY(QString SecondPointIdPath READ GetSecondPointIdPath)
    Q_PROPERTY(double PointPosition READ GetPointPosition)
    Q_PROPERTY(bool PositionSetted READ GetPositionSetted)

public:
    TCaParasiticPoint() = default;

    // Tells the host shape (ICaParasiticPointListener) that the point is about to go.
    void BeforeDele(TObject* Sender) override;
    // From another parasitic point only: the digitizer point's fields, both paths and the
    // position; the host points are resolved again from the paths.
    void Assign(const TObject* Src) override;
    bool Equals(const TObject* Obj) const override;
    // The digitizer point's attributes, then "FP", "SP", "PPO", "POS".
    int WriteToStream(QIODevice* Stream) override;
    // All eleven attributes are required: a missing or malformed one fails the read.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    // Attached: slides along its segment, and passes onto the neighbouring segment when it
    // reaches a host point that has one.
    void MovePoint(double DX, double DY) override;
    // Attached: the direction of the host segment.
    double GetRotateAngle() const override;
    // The digitised shape of the first host point.
    TObject* GetHostShape() override;

    TCaDigitizerPoint* GetFirstPoint() const;
    TCaDigitizerPoint* GetSecondPoint() const;
    // A different host point: its path is kept and the position computed again; none clears
    // the path and keeps the position.
    void SetFirstPoint(TCaDigitizerPoint* Value);
    void SetSecondPoint(TCaDigitizerPoint* Value);
    QString GetFirstPointIdPath() const { return FFirstPointIdPath; }
    QString GetSecondPointIdPath() const { return FSecondPointIdPath; }
    double GetPointPosition() const { return FPointPosition; }
    bool GetPositionSetted() const { return FPositionSetted; }

    bool IsFirstHostPoint(const TObject* APoint) const { return APoint && APoint == GetFirstPoint(); }
    bool IsSecondHostPoint(const TObject* APoint) const { return APoint && APoint == GetSecondPoint(); }
    bool IsHostPoint(const TObject* APoint) const { return IsFirstHostPoint(APoint) || IsSecondHostPoint(APoint); }

    // A host point moved: the point goes back to its fraction of the segment.
    void HostPointMoved() { ApplyPointPosition(); }
    // APoint was inserted between the host points: the point goes onto the nearer half.
    void HostPointInsert(TObject* APoint);
    // APoint, one of the host points, is about to be removed: the point goes onto the merged
    // segment.
    void HostPointDelete(TObject* APoint);

private:
    friend class TCaParasiticPointMemenTo;
    void CalcPointPosition();
    void ApplyPointPosition();
    // Moves the point to its nearest point on the segment from A to B.
    void MoveOntoSegment(const TCaPoint* A, const TCaPoint* B);
    void SetHostPoint(std::atomic<TObject*>& ACache, QString& APath, TCaDigitizerPoint* Value);
    void ForgetHostPoints();

    mutable std::atomic<TObject*> FFirstPoint{nullptr};
    QString FFirstPointIdPath;
    mutable std::atomic<TObject*> FSecondPoint{nullptr};
    QString FSecondPointIdPath;
    double FPointPosition = -1.0;
    bool FPositionSetted = false;
};

class TCaParasiticPointMemenTo : public TCaDigitizerPointMemenTo {
    CA_CLASS(TCaParasiticPointMemenTo, TCaDigitizerPointMemenTo)
public:
    TCaParasiticPointMemenTo() = default;
    void MemenTo(TObject* ADataItem) override;
    // The host points are resolved again from the recorded paths.
    void RestoreTo(TObject* ADataItem) override;

private:
    QString FFirstPointIdPath;
    QString FSecondPointIdPath;
    double FPointPosition = -1.0;
    bool FPositionSetted = false;
};

// The parasitic points attached to a host shape (its owner). It never owns them. Entries are
// kept with their ID paths: an entry whose point was freed is looked up again by its path and
// dropped when nothing is found. Paths read from a file or a snapshot wait until first use.
class TCaParasiticPointList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaParasiticPointList, TCaBaseItemList)

public:
    TCaParasiticPointList() : TCaBaseItemList(false) { }

    // From another parasitic point list only: its entries as paths, resolved on first use.
    void Assign(const TObject* Src) override;
    bool Equals(const TObject*) const override { return false; }
    // Stores the owner only: the list has no identifier of its own.
    void SetOwner(TObject* AOwner) override;
    // An entry already held answers its index; otherwise it is appended and the host's
    // component told that the runs on it changed.
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    // Takes the entry out and deletes the point from its own shape; the page then removes a
    // shape left without points. No error for an index outside.
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    // Deletes every attached point from its shape.
    void Clear() override;
    // The entries or the pending paths, whichever are more.
    int Count() const override;
    TObject* GetItem(int index) const override;

    void AddPointIdPath(const QString& APointIdPath);
    QString GetPointIdPath(int index) const;
    bool IsHostPoint(const TObject* APoint) const;
    void NotifyOwnerCompDuctChange();
    // Forgets the entry of the point (the last one that is it); the point is not touched.
    void ClearParasiticRelation(TObject* AParasiticPoint);
    // APoint of the host is about to be removed: points on an end segment are deleted,
    // others move onto the merged segment.
    void BeforeHostPointRemove(TObject* APoint);
    void AfterHostPointMoved(TObject* APoint);
    void AfterHostMoved();
    void AfterHostPointInsert(TObject* APoint);
    const QStringList& PendingPaths() const { return FParasiticPointIdPathList; }

private:
    friend class TCaParasiticPointListMemenTo;
    // Pending paths become entries; entries whose point was freed are found again or dropped.
    void Refresh() const;
    void ResolvePointIdPaths();
    void DropGoneEntries();
    // Appends or inserts an entry with the path it has now.
    int PutEntry(int index, TObject* AObj);
    void EraseEntry(int index);
    void ClearEntries();
    TCaParasiticPoint* ParasiticAt(int index) const { return dynamic_cast<TCaParasiticPoint*>(GetItem(index)); }

    QStringList FParasiticPointIdPathList;
    // The ID path of each entry when it was added.
    QHash<const TObject*, QString> FItemPaths;
};

// Snapshot of a parasitic point list: the ID paths of its points.
class TCaParasiticPointListMemenTo : public TCaBaseItemMemoTo {
public:
    void MemenTo(TObject* ADataItem) override;
    // The list holds the recorded paths, resolved on its next use.
    void RestoreTo(TObject* ADataItem) override;

private:
    QStringList FParasiticPointIdPathList;
};

// Registers the parasitic point with its snapshot (once).
void RegisterParasiticPointClasses();
