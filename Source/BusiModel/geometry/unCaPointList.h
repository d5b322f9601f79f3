#pragma once
// The owning, ordered list of the vertices of one shape, and its undo snapshot.
#include "BusiModel/geometry/unCaPoint.h"
#include "BusiModel/foundation/unCaPrefetch.h"
#include <memory>
#include <vector>

// Every change of a point, and every change of membership or order made through the list
// operations, is passed up to the owner as Notify(list, upMsg). Add, Clear, Assign, reading
// and restoring send nothing of their own.
class TCaPointList : public TCaPersistentBaseItem, public IMessage, public IOwningList {
    Q_GADGET
    CA_CLASS(TCaPointList, TCaPersistentBaseItem)
    Q_PROPERTY(qint32 SelectPointCount READ GetSelectPointCount)

public:
    TCaPointList() = default;
    ~TCaPointList() override;

    // Code, name and selection of the list; then the points class for class, each with this
    // list as owner (new IDs) and copied by its own Assign. No message.
    void Assign(const TObject* Src) override;
    bool HasChild() const override { return Count() > 0; }
    bool Equals(const TObject*) const override { return false; }
    int WriteToStream(QIODevice* Stream) override;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;

    // A new point owned by the caller whose owner is already this list; the plain list makes
    // plain points whatever class is asked for (derived lists make their own class).
    virtual std::unique_ptr<TCaPoint> CreateCaPoint(TCaPointClass APointType);
    // A new point at (X, Y) appended; its index.
    virtual int AddPoint(double X, double Y, TCaPointClass APointType);
    virtual void RotateByPoint(double X0, double Y0, double Angle, double DX, double DY);
    // Turns about the centre of the bounding box.
    virtual void RotateSelf(double Angle);
    // Mirrors about the middle lines of the bounding box.
    virtual void RotateSelfVertically();
    virtual void RotateSelfHorizontally();
    virtual void RotateVertically(double CenterY);
    virtual void RotateHorizontally(double CenterX);
    // A new point at (X, Y) inserted at Index (appended for Index < 0); its index, or -1 when
    // anything failed (the point is then freed). Never raises.
    virtual int InsertPoint(int Index, double X, double Y, TCaPointClass APointType);
    // The first point whose node square holds (X, Y); changes nothing.
    virtual TCaPoint* CheckSamePoint(float X, float Y, float AMagnification);
    // Toggles the selection of the first point hit and remembers it as LastPickPoint.
    virtual TCaPoint* PickPoint(float X, float Y, float AMagnification);
    virtual TCaPoint* PickPointTest(float X, float Y, float AMagnification);
    virtual TCaPoint* RegionPickPoint(float X, float Y, float AMagnification);
    virtual bool MovePoints(double DX, double DY);
    virtual bool MovePointsTest(double DX, double DY);

    // Passes upMsg on to the owner with the list as source.
    void Notify(TObject* src, TMsgType msg) override;

    using IOwningList::Add;
    using IOwningList::Insert;
    // Takes ownership of points only; -1 for anything else. No message.
    int Add(TObject* AObj) override;
    // Raises the list index error for an index outside 0..Count and EInvalidCast for an object
    // that is no point, before anything changes.
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    // Hands the point to the caller.
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    TObject* GetItem(int index) const override { return GetPoint(index); }
    // A point list keeps its drawing order.
    void Sort(const QStringList&, const QList<quint32>&) override { }

    TCaPoint* GetPoint(int Index) const;
    // The centre of the bounding box of the points.
    void GetCenter(double& ACenterX, double& ACenterY) const;
    void FlipByLine(double k, double b);
    // False for an index out of range.
    bool MovePoint(int AIndex, double DX, double DY);
    void ClearLastPickPoint() { FLastPickPoint = nullptr; }
    TCaPoint* GetLastPickPoint() const { return FLastPickPoint; }
    int GetSelectPointCount() const;

protected:
    // "<PointList" (or the node name), the attribute text, ">", every point as "Point", the
    // closing tag; the closing tag is written also after a point failed to write.
    void WritePointListElement(QIODevice* Stream, const QString& AAttributes);
    // Appends a point that already has this list as owner.
    int AppendPoint(std::unique_ptr<TCaPoint> APoint);
    void ForgetPick(const TObject* AObj);

    TGeometryItems<TCaPoint> FItems;
    // None or one of the list's points.
    TCaPoint* FLastPickPoint = nullptr;

private:
    void GetBounds(double& MinX, double& MaxX, double& MinY, double& MaxY) const;
public:
    // Hints for the calculation pass, one component apart: the list's class and the array's
    // link, the array, the points' heads (class, owner, coordinates and arc flag).
    [[gnu::always_inline]] void PrefetchHeadForCalc() const
    {
        __builtin_prefetch(this);
        PrefetchField(FItems);
    }
    [[gnu::always_inline]] void PrefetchArrayForCalc() const
    {
        if (FItems.size() == 0)
            return;
        PrefetchBytes(&FItems[0], FItems.size() * sizeof(FItems[0]));
    }
    [[gnu::always_inline]] void PrefetchPointsForCalc() const
    {
        for (const auto& point : FItems)
            PrefetchBytes(point.get(), 4 * 64);
    }
};

// Undo snapshot of a point list: its ID and one snapshot per point. Freed by its owner.
class TCaPointListMemenTo : public TCaMemenTo, public IOwningList {
public:
    TCaPointListMemenTo() = default;
    void MemenTo(TObject* ADataItem) override;
    // Sets the recorded ID, clears the list and re-creates its points in their recorded
    // classes (plain points for classes not registered). No message.
    void RestoreTo(TObject* ADataItem) override;
    bool EqualsDataItem(TObject*) override { return false; }

    using IOwningList::Add;
    using IOwningList::Insert;
    // Takes ownership of point snapshots only; -1 for anything else.
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    TObject* GetItem(int index) const override;
    void Sort(const QStringList&, const QList<quint32>&) override { }

    quint32 IDValue() const { return FID; }

protected:
    std::vector<std::unique_ptr<TCaPointMemenTo>> FItems;
    quint32 FID = 0;
};
