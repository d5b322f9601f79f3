#pragma once
// The persistent geometry of a drawing shape: its point list, lock and rotation angle, and
// the undo snapshot of it.
#include "BusiModel/geometry/unCaPointList.h"
#include <memory>

// The third link of the change chain point -> point list -> shape data -> shape.
class TCaShapeData : public TCaPersistentBaseItem, public IMessage {
    Q_GADGET
    CA_CLASS(TCaShapeData, TCaPersistentBaseItem)
    Q_PROPERTY(bool Locked READ GetLocked WRITE SetLocked)
    Q_PROPERTY(double RotateAngle READ GetRotateAngle WRITE SetRotateAngle)

public:
    TCaShapeData();
    ~TCaShapeData() override;

    // Code, name, selection, the points class for class and the lock; not the angle.
    void Assign(const TObject* Src) override;
    // The point list gets this shape data as its owner.
    void SetOwner(TObject* AOwner) override;
    int WriteToStream(QIODevice* Stream) override;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;

    // A new list of the point class that this shape data holds, without owner.
    virtual std::unique_ptr<TCaPointList> CreateCaPointList();
    // Passes upMsg on to the owner with the shape data as source.
    void Notify(TObject* src, TMsgType msg) override;

    TCaPointList* GetPointList() const { return FPointList.get(); }
    bool GetLocked() const { return FLocked; }
    void SetLocked(bool Value) { FLocked = Value; }
    // Radians; the sum of the turns made with RotateByPoint.
    double GetRotateAngle() const { return FRotateAngle; }
    // A changed value above 2*pi is reduced by 2*pi once.
    void SetRotateAngle(double Value);

protected:
    friend class TCaShapeDataMemenTo;
    // Derived shape data hand over the list of their own point class here: virtual calls do
    // not reach a derived class while the base is being constructed.
    explicit TCaShapeData(std::unique_ptr<TCaPointList> APointList);

    std::unique_ptr<TCaPointList> FPointList;
    bool FLocked = false;
    double FRotateAngle = 0;

public:
    // A hint for the calculation pass: the link to the point list.
    [[gnu::always_inline]] void PrefetchPointListLinkForCalc() const { PrefetchField(FPointList); }
};

// Undo snapshot of shape data: ID, lock and the point list; not the rotation angle.
class TCaShapeDataMemenTo : public TCaMemenTo {
public:
    TCaShapeDataMemenTo();
    ~TCaShapeDataMemenTo() override;

    void MemenTo(TObject* ADataItem) override;
    // Sets ID and lock back directly and restores the point list. No message.
    void RestoreTo(TObject* ADataItem) override;
    bool EqualsDataItem(TObject*) override { return false; }
    virtual std::unique_ptr<TCaPointListMemenTo> CreateCaPointListMemenTo();

    quint32 IDValue() const { return FID; }
    bool Locked() const { return FLocked; }
    TCaPointListMemenTo* PointListMemenTo() const { return FPointListMemenTo.get(); }

protected:
    // Derived snapshots hand over the point list snapshot of their own class here.
    explicit TCaShapeDataMemenTo(std::unique_ptr<TCaPointListMemenTo> APointListMemenTo);

    quint32 FID = 0;
    TObject* FOwner = nullptr;
    std::unique_ptr<TCaPointListMemenTo> FPointListMemenTo;
    bool FLocked = false;
};
