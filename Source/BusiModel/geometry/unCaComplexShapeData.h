#pragma once
// Shape data whose points may be arc points, and the replaceable block of extra data that
// digitised shape data carries, chosen by class name.
#include "BusiModel/geometry/unCaComplexPoint.h"
#include "BusiModel/geometry/unCaShapeData.h"

// Written and read as "ShapeData", like the plain shape data; its list is a
// TCaComplexPointList.
class TCaComplexShapeData : public TCaShapeData {
    Q_GADGET
    CA_CLASS(TCaComplexShapeData, TCaShapeData)

public:
    TCaComplexShapeData();

    // From other arc-capable shape data only: the points and the lock; not the code, name or
    // rotation angle.
    void Assign(const TObject* Src) override;
    std::unique_ptr<TCaPointList> CreateCaPointList() override;

protected:
    // Derived shape data hand over the list of their own point class here.
    explicit TCaComplexShapeData(std::unique_ptr<TCaPointList> APointList);
};

// A class reference standing for TCaExtendShapeDataMemenTo or a class derived from it.
using TCaExtendShapeDataMemenToClass = const TClassRef*;

// The base of the extra data; it holds nothing itself and is written as
// <ExShapeData ExtendType="..."></ExShapeData>.
class TCaExtendShapeData : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TCaExtendShapeData, TCaPersistentBaseItem)

public:
    TCaExtendShapeData() = default;

    // Kinds copy their own members; the base has none.
    void Assign(const TObject*) override { }
    int WriteToStream(QIODevice* Stream) override;
    // The owner reads "ExtendType" to choose the class; the base reads nothing.
    int StartElement(const QString&, const TCaSAXAttributes&, TObject*&) override { return 0; }
    int EndElement(const QString& Name, int& PopAction) override;
    // The snapshot class of this kind of data.
    virtual TCaExtendShapeDataMemenToClass GetExtendShapeDataType() const;
};

// The base of the snapshots of extra data: it records nothing.
class TCaExtendShapeDataMemenTo : public TCaMemenTo {
    CA_CLASS(TCaExtendShapeDataMemenTo, TCaMemenTo)
public:
    TCaExtendShapeDataMemenTo() = default;
    void MemenTo(TObject*) override { }
    void RestoreTo(TObject*) override { }
    bool EqualsDataItem(TObject*) override { return false; }
};
