#pragma once
// A vertex that can turn its corner into a circular arc through its two neighbours, its undo
// snapshot and the point list of arc-capable shape data.
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/geometry/unPlaneGeometry.h"

// How an arc is divided: into a fixed number of chords, or one point every so many degrees.
enum TCaPointArcStyle : quint8 { paSegment, paDegrees };

class TCaComplexPoint : public TCaPoint {
    Q_GADGET
    CA_CLASS(TCaComplexPoint, TCaPoint)
    Q_PROPERTY(bool IsArcPoint READ GetIsArcPoint WRITE SetIsArcPoint)
    Q_PROPERTY(double DegreesPerPoint READ GetDegreesPerPoint WRITE SetDegreesPerPoint)
    Q_PROPERTY(qint32 SegmentNumber READ GetSegmentNumber WRITE SetSegmentNumber)
    Q_PROPERTY(qint32 ArcPointCount READ GetArcPointCount)

public:
    TCaComplexPoint() = default;

    // From another arc-capable point only: the coordinates and the arc fields, no message.
    void Assign(const TObject* Src) override;
    // Exactly the same coordinates and arc fields (stored values); false for other points.
    bool Equals(const TObject* Item) const override;
    int WriteToStream(QIODevice* Stream) override;
    // Reads the attributes in file order; a missing or unreadable one ends the reading there
    // and leaves the rest as they were.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;

    bool GetIsArcPoint() const { return FIsArcPoint; }
    // Changes the flag only while both cyclic neighbours are two different arc-capable points
    // and neither is an arc point, so two neighbouring vertices never both are arcs.
    virtual void SetIsArcPoint(bool Value);
    double GetDegreesPerPoint() const { return FDegreesPerPoint; }
    // Notifies only under paDegrees, where the step shapes the arc.
    void SetDegreesPerPoint(double Value);
    // The stored number, read as at least 2.
    int GetSegmentNumber() const { return FSegmentNumber > 1 ? FSegmentNumber.Get() : 2; }
    // Stores at least 2; notifies only under paSegment.
    void SetSegmentNumber(int Value);
    TCaPointArcStyle GetPointArcStyle() const { return FPointArcStyle; }
    void SetPointArcStyle(TCaPointArcStyle Value);

    // The points this vertex adds to the drawn outline: the arc's intermediate points, or 1.
    int GetArcPointCount() const;
    // The arc from the previous vertex through this one to the next: centre, radius, angle of
    // the start radius, angle between the two chords at this vertex, angular step and number
    // of intermediate points. False (outputs meaningless) for a point that is no arc point,
    // missing or plain neighbours, three points on a line, a step that is not positive or
    // no intermediate point.
    bool GetCircleParam(double& ACircleCentreX, double& ACircleCentreY, double& ARadius, double& AStartAngle,
                        double& AAnglePoint, double& APerAngle, int& APointCount) const;
    // The intermediate points of the arc in drawing order; empty when GetCircleParam fails.
    TArrayGPointF GetArcPositions() const;

protected:
    friend class TCaComplexPointMemenTo;
    // The point's element with ALeading (attributes, each after a blank) before "PointType"
    // and ATrailing after "PAS".
    void WriteArcPointElement(QIODevice* Stream, const QString& ALeading, const QString& ATrailing);
    // Reads "X" to "PAS" in file order. Lenient: a missing or unreadable attribute ends the
    // reading there (false). Strict: it raises the reader's error (EXMLError, EConvertError).
    bool ReadArcAttributes(const TCaSAXAttributes& Attrs, bool AStrict);

    TGeometryValue<bool> FIsArcPoint = false;
    TGeometryValue<double> FDegreesPerPoint = 5.0;
    TGeometryValue<qint32> FSegmentNumber = 50;
    TGeometryValue<TCaPointArcStyle> FPointArcStyle = paSegment;
};

// Undo snapshot of an arc-capable point: the plain snapshot and the four arc fields.
class TCaComplexPointMemenTo : public TCaPointMemenTo {
    CA_CLASS(TCaComplexPointMemenTo, TCaPointMemenTo)
public:
    TCaComplexPointMemenTo() = default;
    void MemenTo(TObject* ADataItem) override;
    // Writes the coordinates and arc fields back without a message.
    void RestoreTo(TObject* ADataItem) override;

    bool IsArcPoint() const { return FIsArcPoint; }
    double DegreesPerPoint() const { return FDegreesPerPoint; }
    qint32 SegmentNumber() const { return FSegmentNumber; }
    TCaPointArcStyle PointArcStyle() const { return FPointArcStyle; }

private:
    bool FIsArcPoint = false;
    double FDegreesPerPoint = 5.0;
    qint32 FSegmentNumber = 50;
    TCaPointArcStyle FPointArcStyle = paSegment;
};

// The point list of arc-capable shape data: it carries its ID in the file and reads every
// point element as an arc-capable point.
class TCaComplexPointList : public TCaPointList {
    Q_GADGET
    CA_CLASS(TCaComplexPointList, TCaPointList)

public:
    TCaComplexPointList() = default;

    int WriteToStream(QIODevice* Stream) override;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    // A point of the class asked for, through the point registry; an arc-capable point when
    // the class is not registered.
    std::unique_ptr<TCaPoint> CreateCaPoint(TCaPointClass APointType) override;

protected:
    // Every "Point" read is of this class or one derived from it (the class named when it is
    // one, else this class), appended with Add.
    virtual TCaPointClass ReadPointClass() const { return TCaComplexPoint::StaticClass(); }
};

// Registers the arc-capable point with its snapshot (once).
void RegisterComplexPointClasses();
