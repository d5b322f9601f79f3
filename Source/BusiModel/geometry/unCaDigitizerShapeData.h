#pragma once
// The data of a component's drawn shape: digitizer points, lock, angle, its own identifier and
// one block of extended data of the kind the component needs.
#include "BusiModel/geometry/unCaComplexShapeData.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include <mutex>

class TCaDigitizerShapeData : public TCaComplexShapeData {
    Q_GADGET
    CA_CLASS(TCaDigitizerShapeData, TCaComplexShapeData)

public:
    TCaDigitizerShapeData();
    ~TCaDigitizerShapeData() override;

    // Itself for its own ID; "ID\rest" is looked up in the point list.
    TObject* FindItemByIDPath(const QString& vIDPath) override;
    // Nothing below the data is found by a bare ID.
    TObject* FindItemByID(const QString&) override { return nullptr; }
    TObject* DeepFindItemByID(const QString& AID) override;
    // From other digitizer shape data only: the points, the lock and the extended data (the
    // held object copies when it is of the same kind; otherwise one of the source's kind is
    // made through the registry, none when the kind is not registered). Not the identifier
    // or the angle.
    void Assign(const TObject* Src) override;
    // <ShapeData ID=".." Locked=".." RA=".."><PointList ...>...</PointList><ExShapeData .../></ShapeData>
    int WriteToStream(QIODevice* Stream) override;
    // "Locked" is required; a missing or unreadable "ID" keeps the identifier.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    std::unique_ptr<TCaPointList> CreateCaPointList() override;

    // The held object; a plain one is made when none is held.
    TCaExtendShapeData* GetExtendShapeData() const;
    // Frees the held object and holds Value; handing over the object held changes nothing.
    void SetExtendShapeData(std::unique_ptr<TCaExtendShapeData> Value);
    // None after an Assign from data of a kind not registered.
    bool HasExtendShapeData() const { return FExtendShapeData != nullptr; }

private:
    // The plain object may be made by a graphic while several drawing bands ask at once: they
    // take the striped lock of the data (StripedLockFor).
    mutable std::unique_ptr<TCaExtendShapeData> FExtendShapeData;
};

// Snapshot of digitizer shape data: its point list is restored onto the points that still
// exist; the extended data are captured in the snapshot class their kind names.
class TCaDigitizerShapeDataMemenTo : public TCaShapeDataMemenTo {
public:
    TCaDigitizerShapeDataMemenTo();
    ~TCaDigitizerShapeDataMemenTo() override;
    void MemenTo(TObject* ADataItem) override;
    void RestoreTo(TObject* ADataItem) override;
    std::unique_ptr<TCaPointListMemenTo> CreateCaPointListMemenTo() override;

private:
    std::unique_ptr<TCaExtendShapeDataMemenTo> FExtendShapeDataMemenTo;
};
