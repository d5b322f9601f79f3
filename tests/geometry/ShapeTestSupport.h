#pragma once
// Small stand-ins for the classes around points and shapes: a blueprint that listens to its
// shapes, a shape list, a drawing shape that hears the change messages of its shape data,
// a point class with an attribute of its own and a list that makes such points.
#include "TestProject.h"
#include "XmlTestSupport.h"
#include "BusiModel/geometry/unCaBaseShape.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/geometry/unCaShapeData.h"
#include <QBuffer>
#include <vector>

// Records the change messages it receives.
class TNotifySpy : public TCaBaseItem, public IMessage {
    Q_GADGET
    CA_CLASS(TNotifySpy, TCaBaseItem)
public:
    void Notify(TObject* src, TMsgType msg) override
    {
        Sources.push_back(src);
        Kinds.push_back(msg);
    }
    int Count() const { return int(Sources.size()); }
    void Reset()
    {
        Sources.clear();
        Kinds.clear();
    }
    std::vector<TObject*> Sources;
    std::vector<TMsgType> Kinds;
};

// An owning list of shapes that tells each shape before it deletes or extracts it.
class TTestShapeList : public TCaBaseItem, public IOwningList {
    Q_GADGET
    CA_CLASS(TTestShapeList, TCaBaseItem)
public:
    ~TTestShapeList() override { Clear(); }
    using IOwningList::Add;
    using IOwningList::Insert;
    int Add(TObject* AObj) override
    {
        FItems.emplace_back(dynamic_cast<TCaBaseShape*>(AObj));
        return Count() - 1;
    }
    void Insert(int index, TObject* AObj) override
    {
        FItems.insert(FItems.begin() + index, std::unique_ptr<TCaBaseShape>(dynamic_cast<TCaBaseShape*>(AObj)));
    }
    void Delete(int index) override
    {
        FItems[size_t(index)]->BeforeDele(this);
        FItems.erase(FItems.begin() + index);
    }
    int Remove(TObject* AObj) override
    {
        const int index = IndexOf(AObj);
        if (index >= 0)
            Delete(index);
        return index;
    }
    TObject* Extract(TObject* AObj) override
    {
        const int index = IndexOf(AObj);
        if (index < 0)
            return nullptr;
        FItems[size_t(index)]->BeforeDele(this);
        TObject* result = FItems[size_t(index)].release();
        FItems.erase(FItems.begin() + index);
        return result;
    }
    void Move(int, int) override { }
    void Clear() override
    {
        for (int i = Count() - 1; i >= 0; --i)
            Delete(i);
    }
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override
    {
        for (size_t i = 0; i < FItems.size(); ++i)
            if (static_cast<const TObject*>(FItems[i].get()) == AObj)
                return int(i);
        return -1;
    }
    TObject* GetItem(int index) const override
    {
        return index < 0 || index >= Count() ? nullptr : FItems[size_t(index)].get();
    }
    void Sort(const QStringList&, const QList<quint32>&) override { }

private:
    std::vector<std::unique_ptr<TCaBaseShape>> FItems;
};

// A blueprint with settable scales; a coordinate of an old file is multiplied by
// OldFileFactor (1 stands for a current file).
class TTestBluePrint : public TCaBaseItem, public ICaBluePrint, public ICaBaseShapeListener {
    Q_GADGET
    CA_CLASS(TTestBluePrint, TCaBaseItem)
public:
    TTestBluePrint() { FShapes.SetOwner(this); }
    ~TTestBluePrint() override { FShapes.Clear(); }
    double GetHorizontalScale() const override { return HScale; }
    double GetVerticalScale() const override { return VScale; }
    double UpdateToNewFileVer(double AVal, bool IsScale) const override
    {
        return IsScale ? AVal / OldFileFactor : AVal * OldFileFactor;
    }
    ICaFloor* GetFloor() const override { return nullptr; }
    double GetFloorHeight() const override { return 0; }
    void BaseShapeBeforeDelete(TObject* ABaseShape) override
    {
        BeforeDelete.push_back(ABaseShape);
        // Read from the shape itself: it must still exist.
        auto* shape = dynamic_cast<TCaBaseShape*>(ABaseShape);
        BeforeDeleteNames.push_back(shape ? shape->GetName() : QString());
    }
    void BaseShapePointListChanged(TObject* ABaseShape) override { PointListChanged.push_back(ABaseShape); }
    void SetHorizontalScale(double Value) override
    {
        HScale = Value;
        HScaleSetted = true;
    }
    void SetVerticalScale(double Value) override
    {
        VScale = Value;
        VScaleSetted = true;
    }
    bool IsHorizontalScaleSetted() const override { return HScaleSetted; }
    bool IsVerticalScaleSetted() const override { return VScaleSetted; }
    QString GetLengthUnits() const override { return LengthUnits; }
    QString GetAreaUnits() const override { return AreaUnits; }
    int GetPrecision() const override { return Precision; }
    bool IsCAD() const override { return CAD; }
    TObject* GetCurShape() const override { return CurShape; }
    bool HasSelectedShape() const override { return false; }
    TObject* GetBaseShapeByLabelIdPath(const QString&) const override { return nullptr; }
    void BaseShapeAfterDeletePoint(TObject* AShape) override { AfterDeletePoint.push_back(AShape); }
    QString GetPointLocation(TObject*, double) override { return QString(); }
    QString GetLocationAndCompName(double, double) override { return QStringLiteral("-"); }
    bool GetCompRegionShapeList(TObject*, QStringList& AStrList) override
    {
        AStrList.clear();
        return false;
    }
    TTestShapeList& Shapes() { return FShapes; }

    double HScale = 1;
    double VScale = 1;
    bool HScaleSetted = false;
    bool VScaleSetted = false;
    QString LengthUnits = QStringLiteral("毫米");
    QString AreaUnits = QStringLiteral("平方毫米");
    int Precision = -5;
    bool CAD = false;
    // Not owned.
    TObject* CurShape = nullptr;
    std::vector<TObject*> AfterDeletePoint;
    double OldFileFactor = 1;
    std::vector<TObject*> BeforeDelete;
    std::vector<QString> BeforeDeleteNames;
    std::vector<TObject*> PointListChanged;

private:
    TTestShapeList FShapes;
};

// A drawing shape over its shape data that, like the digitised shape, hears the change
// messages of its geometry. Operations no test needs do nothing.
class TTestShape : public TCaBaseShape, public IMessage {
    Q_GADGET
    CA_CLASS(TTestShape, TCaBaseShape)
public:
    // Plain shape data unless the test hands over shape data of another class.
    explicit TTestShape(std::unique_ptr<TCaShapeData> AData = nullptr)
        : FData(AData ? std::move(AData) : std::make_unique<TCaShapeData>())
    {
    }
    ~TTestShape() override { FData.reset(); }
    void SetOwner(TObject* AOwner) override
    {
        TCaBaseShape::SetOwner(AOwner);
        FData->SetOwner(this);
    }
    void Notify(TObject* src, TMsgType msg) override
    {
        if (msg != upMsg)
            return;
        Sources.push_back(src);
        if (auto* listener = GetShapeListener())
            listener->BaseShapePointListChanged(this);
    }
    TCaShapeData* Data() const { return FData.get(); }

    TCaPointList* GetPointList() const override { return FData->GetPointList(); }
    TCaPoint* GetLastPickPoint() const override { return GetPointList()->GetLastPickPoint(); }
    TCaPoint* GetLastHitCoord() const override { return nullptr; }
    TCaPointHitState GetPointHitState() const override { return phNone; }
    TCaShapeState GetShapeState() const override { return csNone; }
    TCaPoint* GetMousePoint() const override { return nullptr; }
    bool GetVisible() const override { return FVisible; }
    void SetVisible(bool Value) override { FVisible = Value; }
    bool GetLocked() const override { return FData->GetLocked(); }
    void SetLocked(bool Value) override { FData->SetLocked(Value); }
    bool GetMultiSelected() const override { return false; }
    bool GetInBufferRect() const override { return false; }
    void RotateByPoint(double X0, double Y0, double Angle, double DX, double DY) override
    {
        GetPointList()->RotateByPoint(X0, Y0, Angle, DX, DY);
        FData->SetRotateAngle(FData->GetRotateAngle() + Angle);
    }
    void RotateSelf(double Angle) override { GetPointList()->RotateSelf(Angle); }
    void RotateSelfVertically() override { GetPointList()->RotateSelfVertically(); }
    void RotateSelfHorizontally() override { GetPointList()->RotateSelfHorizontally(); }
    void RotateVertically(double CenterY) override { GetPointList()->RotateVertically(CenterY); }
    void RotateHorizontally(double CenterX) override { GetPointList()->RotateHorizontally(CenterX); }
    void FlipByLine(double k, double b) override { GetPointList()->FlipByLine(k, b); }
    TCaPointHitState PointHitTest(double, double, double) override { return phNone; }
    bool PtInRegion(float, float, float) override { return false; }
    int CheckInsertPoint(float, float, float) override { return -1; }
    TCaPointHitState PointHit(float, float, float) override { return phNone; }
    TCaPointHitState PointHitShape(float, float, float) override { return phNone; }
    bool MoveShape(double DX, double DY) override { return GetPointList()->MovePoints(DX, DY); }
    bool MovePoint(int AIndex, double DX, double DY) override { return GetPointList()->MovePoint(AIndex, DX, DY); }
    bool SnapPoint(double, double, double&, double&, double&, QString&) override { return false; }
    bool DeletedAfterEndDraw() override { return GetPointList()->Count() < 2; }
    bool MoveShapeTest(double DX, double DY) override { return GetPointList()->MovePointsTest(DX, DY); }
    TCaPoint* PickPoint(double, double, double) override { return nullptr; }
    void BeginDraw() override { }
    void EndDraw() override { }
    void DrawToBuffer(const TRect&, TBitmap32&, double, double, double, double, double, double, double, bool) override { }
    void DrawDistanceHintToBuffer(TBitmap32&, double, double, double, double, double, bool) override { }
    TFloatRect GetShapeRegion() override { return TFloatRect{}; }
    void ScaleTransForm(double, double, double, double) override { }
    void ScaleTrans(double, double, double, double) override { }
    void CleanPointSelected() override { }
    void CleanPointHitState() override { }

    std::vector<TObject*> Sources;

private:
    std::unique_ptr<TCaShapeData> FData;
    bool FVisible = true;
};

// A point with an attribute of its own ("W", written after Y), as derived points have.
class TTestWeightPoint : public TCaPoint {
    Q_GADGET
    CA_CLASS(TTestWeightPoint, TCaPoint)
public:
    double Weight = 0;
    void Assign(const TObject* Src) override
    {
        TCaPoint::Assign(Src);
        if (auto* src = dynamic_cast<const TTestWeightPoint*>(Src))
            Weight = src->Weight;
    }
    int WriteToStream(QIODevice* Stream) override
    {
        const QString name = ElementNameOr(QStringLiteral("Point"));
        WriteText(Stream, QLatin1Char('<') + name + QLatin1String(" PointType=\"") + ClassName() +
                              QLatin1String("\" X=\"") + FloatToXMLStr(FX) + QLatin1String("\" Y=\"") +
                              FloatToXMLStr(FY) + QLatin1String("\" W=\"") + FloatToXMLStr(Weight) +
                              QLatin1String("\"></") + name + QLatin1Char('>'));
        return 0;
    }
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override
    {
        const int result = TCaPoint::StartElement(Name, Attrs, Child);
        if (result == 0)
            Weight = XMLStrToFloat(Attrs.ValueFromNameDef("W", QString()));
        return result;
    }
};

class TTestWeightPointMemenTo : public TCaPointMemenTo {
    CA_CLASS(TTestWeightPointMemenTo, TCaPointMemenTo)
public:
    double Weight = 0;
    void MemenTo(TObject* ADataItem) override
    {
        TCaPointMemenTo::MemenTo(ADataItem);
        if (auto* p = dynamic_cast<TTestWeightPoint*>(ADataItem))
            Weight = p->Weight;
    }
    void RestoreTo(TObject* ADataItem) override
    {
        TCaPointMemenTo::RestoreTo(ADataItem);
        if (auto* p = dynamic_cast<TTestWeightPoint*>(ADataItem))
            p->Weight = Weight;
    }
};



// A list whose own point class is the weighted point.
class TTestWeightPointList : public TCaPointList {
    Q_GADGET
    CA_CLASS(TTestWeightPointList, TCaPointList)
public:
    std::unique_ptr<TCaPoint> CreateCaPoint(TCaPointClass) override
    {
        auto point = std::make_unique<TTestWeightPoint>();
        point->SetOwner(this);
        return point;
    }
};

// Registers the geometry classes and the weighted point with the point factory (once).
void RegisterShapeTestClasses();

// A "ShapeData" element and what the shape data hold after reading it; Points 0: the element
// has no point list.
struct TShapeDataReadCase {
    const char* Text;
    bool Locked;
    double Angle;
    int Points;
};
// Reads each case into the shape's data, which held a point and the angle 3 before: lock and
// angle as expected, the points of a point list replace those held, and no change message.
void ExpectShapeDataReads(TTestShape* AShape, std::initializer_list<TShapeDataReadCase> ACases);

