#pragma once
// A vertex of a drawn shape, its undo snapshot and the registry of the point classes.
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unCaGeometryGeneration.h"
#include "BusiModel/foundation/unCaMemento.h"
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/foundation/unClassRegistry.h"
#include <memory>
#include <vector>

struct ICaBluePrint;

// A class reference standing for TCaPoint or a class derived from it.
using TCaPointClass = const TClassRef*;
// A class reference standing for TCaPointMemenTo or a class derived from it.
using TCaPointMemenToClass = const TClassRef*;

// The blueprint above an item: starting with AStart, the first item of the owner chain that
// has an owner and implements ICaBluePrint. The root of the chain is never asked.
ICaBluePrint* FindBluePrintFrom(const TObject* AStart);

// A position in drawing units (x to the right, y downward on screen). Every change of a
// coordinate goes up to the owner through Notify; reading, copying and undo write the
// fields directly and send nothing.
class TCaPoint : public TCaPersistentBaseItem, public IMessage {
    Q_GADGET
    CA_CLASS(TCaPoint, TCaPersistentBaseItem)
    Q_PROPERTY(double X READ GetX WRITE SetX)
    Q_PROPERTY(double Y READ GetY WRITE SetY)
    Q_PROPERTY(double ScaleX READ GetScaleX)
    Q_PROPERTY(double ScaleY READ GetScaleY)

public:
    TCaPoint() = default;

    double GetX() const { return FX; }
    double GetY() const { return FY; }
    // Store and notify only when the value differs (NaN never equals).
    void SetX(double Value);
    void SetY(double Value);
    // The position in real units through the scales of the point's blueprint (1 without one).
    double GetScaleX() const;
    double GetScaleY() const;

    // A point does not insist that its deleter is its owner.
    void BeforeDele(TObject* Sender) override;
    void Assign(const TObject* Src) override;
    int GetLayer() const override { return 0; }
    // Exactly the same coordinates; NaN never equals.
    bool Equals(const TObject* Item) const override;
    int WriteToStream(QIODevice* Stream) override;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;

    // Passes upMsg on to the owner with the point as source.
    void Notify(TObject* src, TMsgType msg) override;
    virtual void MovePoint(double DX, double DY);
    // The move made while dragging; derived points that bind their moves keep this plain one.
    virtual void MovePointTest(double DX, double DY);
    virtual double GetRotateAngle() const { return 0; }
    // A coordinate stored by an older file version, converted by the point's blueprint.
    virtual double UpdateToNewFileVer(double AVal) const;

    // Place in the owner's list; -1 without owner or list.
    int ItemIndex() const;
    // Neighbours with wrap-around; none without owner or list.
    TCaPoint* Previous() const;
    TCaPoint* Next() const;
    // Neighbours without wrap-around.
    TCaPoint* PreviousPoint() const;
    TCaPoint* NextPoint() const;
    bool IsFirst() const;
    bool IsLast() const;
    double GetPixelDistance(const TCaPoint* APoint) const;
    double GetScaleDistance(const TCaPoint* APoint) const;
    // Whether (X, Y) lies in the node square of the point at the given magnification.
    bool PointInSquare(double X, double Y, float AMagnification) const;
    // Mirror across y = k*x + b.
    void FlipPointByLine(double k, double b);
    // Turn about (X0, Y0) by Angle radians (clockwise on screen), then move by (DX, DY).
    void RotateByPoint(double X0, double Y0, double Angle, double DX, double DY);
    // Mirror about y = CenterY.
    void RotateVertically(double CenterY);
    // Mirror about x = CenterX.
    void RotateHorizontally(double CenterX);

    // The point feeds no shape's extent, so its moves leave the geometry generation alone.
    void SetOutsideGeometry()
    {
        FX.SetCounted(false);
        FY.SetCounted(false);
    }

    // For a position that is never stored nor looked up: it knows its owner (for the scales and
    // the messages) without an ID or a place in the project's index.
    void SetOwnerUnindexed(TObject* AOwner) { FOwner = AOwner; }

    // The node size in pixels (drawing settings).
    static int GetNodeSize();
    // The node square around a position given in pixels.
    static TRect GetPointRect(double X, double Y);

protected:
    friend class TCaPointMemenTo;
    // Sets X then Y, each through its setter.
    void SetXY(double AX, double AY);

    TGeometryCoord FX = 0;
    TGeometryCoord FY = 0;

private:
    IList* OwnerList() const;
};

// Undo snapshot of a point: its coordinates, class and place in its list.
class TCaPointMemenTo : public TCaMemenTo {
    CA_CLASS(TCaPointMemenTo, TCaMemenTo)
public:
    TCaPointMemenTo() = default;
    void MemenTo(TObject* ADataItem) override;
    // Writes the coordinates back without a message.
    void RestoreTo(TObject* ADataItem) override;
    bool EqualsDataItem(TObject*) override { return false; }

    double X() const { return FX; }
    double Y() const { return FY; }
    TCaPointClass PointClass() const { return FPointClass; }
    int PointIndex() const { return FPointIndex; }
    quint32 IDValue() const { return FID; }
    QString IDPath() const { return FIDPath; }

protected:
    quint32 FID = 0;
    QString FIDPath;
    double FX = 0;
    double FY = 0;
    TCaPointClass FPointClass = nullptr;
    int FPointIndex = 0;
};

// The point classes with their snapshot classes, by class name (ASCII case ignored).
// The point classes by name, each with the class of its snapshot.
class TCaPointFactory : public TClassRegistry<TCaPoint, TCaPointMemenToClass> {
public:
    // The process-wide registry, made on first use.
    static TCaPointFactory& GetInstance();

    // None outside the list.
    TCaPointClass GetClassByIndex(int Index) const { return GetClass(Index); }
    // -1 when a class of the same key is registered already (nothing changes) or the
    // classes are not a point and a point snapshot class.
    [[nodiscard]] int RegisterClass(TCaPointClass AClass, TCaPointMemenToClass AMemenToClass);
    void RegisterOwnClass(TCaPointClass AClass, TCaPointMemenToClass AMemenToClass)
    {
        TClassRegistry::RegisterOwnClass(AMemenToClass && AMemenToClass->InheritsFrom(TCaPointMemenTo::StaticClass()) ? AClass : nullptr, AMemenToClass);
    }
    TCaPointMemenToClass GetMemenToClassByName(const QString& AClassName) const;

    // A new point of the registered class, without owner; none for a name not registered.
    std::unique_ptr<TCaPoint> CreateCaPointByName(const QString& AClassName) const { return CreateByName(AClassName); }
    std::unique_ptr<TCaPointMemenTo> CreateCaPointMemenToByName(const QString& AClassName) const;
};

// Registers the plain point with its snapshot (once).
void RegisterPointClasses();
