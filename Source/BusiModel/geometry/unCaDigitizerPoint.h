#pragma once
// The vertices of a component's drawn shape: arc-capable points that are identified items of
// the project (found again by ID path), host points, and the point list of digitised shape
// data, which tells its shape when an end of the run changes.
#include "BusiModel/geometry/unCaComplexPoint.h"
#include "BusiModel/geometry/unCaShapeIntf.h"

class TCaShapeData;

// The digitised shape above an item: the first owner up the chain that answers
// ICaDigitizerShape; none when the chain ends first. AData, when given, receives the last
// shape data met on the way (the shape's own).
TObject* FindDigitizerShapeFrom(const TObject* AStart, TCaShapeData** AData = nullptr);

class TCaDigitizerPoint : public TCaComplexPoint {
    Q_GADGET
    CA_CLASS(TCaDigitizerPoint, TCaComplexPoint)
    Q_PROPERTY(bool IsHostPoint READ GetIsHostPoint)

public:
    TCaDigitizerPoint() = default;

    // Draws its identifier once more after the base item's and enters the ID-path index
    // under the path of the identifier drawn last.
    void SetOwner(TObject* AOwner) override;
    // <Point ID=".." PointType=".." X=".." Y=".." ARC=".." DPP=".." SN=".." PAS=".."></Point>
    int WriteToStream(QIODevice* Stream) override;
    // "ID" first (then the point enters the index), then the arc-capable attributes; a
    // missing or unreadable attribute ends the reading there.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    // The rotation angle of the owning shape's data; 0 without a digitised shape.
    double GetRotateAngle() const override;
    // A change that the arc rule refuses still refreshes the shape's shadows and notifies.
    void SetIsArcPoint(bool Value) override;

    TObject* GetDigitizerShape() const { return FindDigitizerShapeFrom(this); }
    // A parasitic point of the owning shape hangs on this point.
    bool GetIsHostPoint() const;
    // The ID path of the owning shape; empty without one.
    QString GetShapeIDPath() const;
    // Stores the identifier; the point leaves the index under its old path and enters it
    // under the new one.
    void SetIndexedID(quint32 AID);

protected:
    // The ID attribute every digitizer point writes first.
    QString IDAttributeText() const;
    // Reads "ID" (required when strict) into the identifier; false when it is missing or no
    // identifier (lenient).
    bool ReadIDAttribute(const TCaSAXAttributes& Attrs, bool AStrict);
};

// The snapshot of a digitizer point: the arc-capable one with the identifier, the ID path and
// the owning shape's ID path.
class TCaDigitizerPointMemenTo : public TCaComplexPointMemenTo {
    CA_CLASS(TCaDigitizerPointMemenTo, TCaComplexPointMemenTo)
public:
    TCaDigitizerPointMemenTo() = default;
    // Also enters the point into the index.
    void MemenTo(TObject* ADataItem) override;
    // Writes the recorded identifier back and enters the point into the index under it.
    void RestoreTo(TObject* ADataItem) override;
    QString ShapeIDPath() const { return FShapeIDPath; }

private:
    QString FShapeIDPath;
};

class TCaHostPoint : public TCaDigitizerPoint {
    Q_GADGET
    CA_CLASS(TCaHostPoint, TCaDigitizerPoint)
public:
    TCaHostPoint() = default;
};

class TCaHostPointMemenTo : public TCaDigitizerPointMemenTo {
    CA_CLASS(TCaHostPointMemenTo, TCaDigitizerPointMemenTo)
public:
    TCaHostPointMemenTo() = default;
};

// Holds digitizer points only. After every change of membership it asks the shape to refresh
// its shadows and reports an end vertex that was added or removed (ICaNotifyPointListChange).
class TCaDigitizerPointList : public TCaComplexPointList {
    Q_GADGET
    CA_CLASS(TCaDigitizerPointList, TCaComplexPointList)

public:
    TCaDigitizerPointList() = default;

    // Draws its identifier once more and enters the index under it.
    void SetOwner(TObject* AOwner) override;
    // A point of the class asked for when that is a digitizer point class, else a plain
    // digitizer point.
    std::unique_ptr<TCaPoint> CreateCaPoint(TCaPointClass APointType) override;
    int AddPoint(double X, double Y, TCaPointClass APointType) override;
    int InsertPoint(int Index, double X, double Y, TCaPointClass APointType) override;
    using TCaComplexPointList::Add;
    using TCaComplexPointList::Insert;
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    // Answers 0.
    int Remove(TObject* AObj) override;

    TObject* GetDigitizerShape() const { return FindDigitizerShapeFrom(this); }

protected:
    // Every "Point" read becomes a digitizer point, appended with Add, so the shape hears of it.
    TCaPointClass ReadPointClass() const override { return TCaDigitizerPoint::StaticClass(); }

private:
    // The refresh of the shadows, then, when AReportIndex names a point, that point's
    // position with the operator.
    void NotifyShape(int AReportIndex, TOperator AOperator);
};

// Restores onto the points that still exist (found by identifier), so that they keep their
// identity; points that are gone are made again, surplus points deleted.
class TCaDigitizerPointListMemenTo : public TCaPointListMemenTo {
public:
    TCaDigitizerPointListMemenTo() = default;
    void RestoreTo(TObject* ADataItem) override;
};

// Registers the digitizer and host points with their snapshots (once).
void RegisterDigitizerPointClasses();
