#pragma once
// Stand-ins for what the digitised shapes and the components will be: a page that finds the
// items of its shapes by ID path, a digitised shape that records what its points and lists
// tell it, a component with settable answers, and graphics that measure a set distance.
#include "ComponentStandIn.h"
#include "ShapeTestSupport.h"
#include "BusiModel/geometry/unCaDigitizerShapeGraphic.h"
#include "BusiModel/geometry/unCaParasiticPoint.h"
#include "BusiModel/geometry/unCaShadowPoint.h"
#include "BusiModel/geometry/unCaShapeFactory.h"
#include <gtest/gtest.h>
#include <vector>

// AItem itself for its own ID; the rest of "ID\\rest" is looked up in AChild.
inline TObject* FindByIDPathThrough(TCaBaseItem* AItem, const QString& vIDPath, TCaBaseItem* AChild)
{
    const QString id = AItem->GetID();
    if (vIDPath == id)
        return AItem;
    if (!vIDPath.startsWith(id + QLatin1Char('\\')))
        return nullptr;
    return AChild->FindItemByIDPath(vIDPath.mid(id.size() + 1));
}

// A page that looks paths below itself up in its shape list.
class TTestDigitizerPage : public TTestBluePrint {
    Q_GADGET
    CA_CLASS(TTestDigitizerPage, TTestBluePrint)
public:
    TTestDigitizerPage() { Shapes().SetOwner(this); }
    TObject* FindItemByIDPath(const QString& vIDPath) override { return FindByIDPathThrough(this, vIDPath, &Shapes()); }
    bool HasSelectedShape() const override { return Selection; }
    bool Selection = false;
};

struct TPointListNotice {
    double X, Y;
    TOperator Operator;
};

// A digitised shape over digitizer shape data, with the host side of parasitic points.
class TTestDigitizerShape : public TTestShape,
                            public ICaDigitizerShape,
                            public ICaNotifyShadowShape,
                            public ICaNotifyPointListChange,
                            public ICaParasiticPointListener,
                            public ICaParasiticHost {
    Q_GADGET
    CA_CLASS(TTestDigitizerShape, TTestShape)
public:
    TTestDigitizerShape() : TTestShape(std::make_unique<TCaDigitizerShapeData>()) { FParasitic.SetOwner(this); }
    TCaDigitizerShapeData* DigitizerData() const { return static_cast<TCaDigitizerShapeData*>(Data()); }
    TCaDigitizerPointList* Points() const { return static_cast<TCaDigitizerPointList*>(GetPointList()); }
    TCaDigitizerPoint* Point(int i) const { return dynamic_cast<TCaDigitizerPoint*>(GetPointList()->GetPoint(i)); }
    TCaParasiticPointList& Parasitic() { return FParasitic; }

    TObject* FindItemByIDPath(const QString& vIDPath) override { return FindByIDPathThrough(this, vIDPath, Data()); }
    QString GetComponentIdPath() const override { return ComponentIdPath; }
    QString GetSectionShapeIdPath() const override { return SectionShapeIdPath; }
    void SetSectionShapeIdPath(const QString& Value) override { SectionShapeIdPath = Value; }
    // As the digitised shape does: the point announces its deletion, the parasitic points
    // on it move or go, then the list frees it.
    void RemovePoint(TObject* APoint) override
    {
        if (auto* point = dynamic_cast<TCaPoint*>(APoint))
            point->BeforeDele(this);
        if (FParasitic.Count() > 0)
            FParasitic.BeforeHostPointRemove(APoint);
        (void)GetPointList()->Remove(APoint);
    }
    // Moves the shape and lets the parasitic points follow.
    void MoveHost(double DX, double DY)
    {
        GetPointList()->MovePoints(DX, DY);
        if (FParasitic.Count() > 0)
            FParasitic.AfterHostMoved();
    }

    void NotifyShadowShapeCenterOffSet(double, double) override { }
    void NotifyShadowShapeMasterShapeMove(double, double) override { }
    void NotifyShadowShapeRotateSelf(double, double, double) override { }
    void NotifyShadowShapeMasterShapeRotateVer(double) override { }
    void NotifyShadowShapeMasterShapeRotateHor(double) override { }
    void NotifyShadowShapeRefreshPointList() override { ++Refreshes; }
    void NotifyPointListChanged(TObject* Sender, double APointX, double APointY, TOperator AOperator) override
    {
        EXPECT_EQ(Sender, nullptr);
        Changes.push_back({APointX, APointY, AOperator});
    }
    void ParasiticPointBeforeDelete(TObject* AParasiticPoint) override
    {
        FParasitic.ClearParasiticRelation(AParasiticPoint);
    }
    bool IsHostPoint(const TObject* APoint) override { return FParasitic.IsHostPoint(APoint); }
    void NotifyOwnerCompDuctChange() override { ++DuctChanges; }
    void ResetNotices()
    {
        Refreshes = 0;
        Changes.clear();
    }

    QString ComponentIdPath;
    QString SectionShapeIdPath;
    int Refreshes = 0;
    std::vector<TPointListNotice> Changes;
    int DuctChanges = 0;

private:
    TCaParasiticPointList FParasitic;
};

// A template shape that passes what it is told for its shadows on to shadow point lists,
// as its component's shadow sections would.
class TTestTemplateShape : public TTestDigitizerShape {
    Q_GADGET
    CA_CLASS(TTestTemplateShape, TTestDigitizerShape)
public:
    void NotifyShadowShapeCenterOffSet(double X, double Y) override
    {
        for (TCaShadowPointList* s : Shadows)
            s->NotifyShadowShapeCenterOffSet(X, Y);
    }
    void NotifyShadowShapeMasterShapeMove(double DX, double DY) override
    {
        for (TCaShadowPointList* s : Shadows)
            s->NotifyShadowShapeMasterShapeMove(DX, DY);
    }
    void NotifyShadowShapeRotateSelf(double X0, double Y0, double AAngle) override
    {
        for (TCaShadowPointList* s : Shadows)
            s->NotifyShadowShapeRotateSelf(X0, Y0, AAngle);
    }
    void NotifyShadowShapeMasterShapeRotateVer(double CenterY) override
    {
        for (TCaShadowPointList* s : Shadows)
            s->NotifyShadowShapeMasterShapeRotateVer(CenterY);
    }
    void NotifyShadowShapeMasterShapeRotateHor(double CenterX) override
    {
        for (TCaShadowPointList* s : Shadows)
            s->NotifyShadowShapeMasterShapeRotateHor(CenterX);
    }
    void NotifyShadowShapeRefreshPointList() override
    {
        TTestDigitizerShape::NotifyShadowShapeRefreshPointList();
        for (TCaShadowPointList* s : Shadows)
            s->NotifyShadowShapeRefreshPointList();
    }

    // Not owned.
    std::vector<TCaShadowPointList*> Shadows;
};

// A component with the answers the graphics read.
class TTestShapeComponent : public TCaBaseItem, public TComponentStandIn {
    Q_GADGET
    CA_CLASS(TTestShapeComponent, TCaBaseItem)
public:
    // The item answers its identifier and name.
    using TCaBaseItem::GetID;
    using TCaBaseItem::GetName;
    TColor GetDigitizerColor() const override { return Color; }
    QString GetDigitizerName() const override { return GetName(); }
    bool GetVisible() const override { return Visible; }
    void SetVisible(bool Value) override { Visible = Value; }
    bool HasSameOwnerComponentSet(TObject* AComp) const override { return AComp && AComp == SameSetAs; }

    TColor Color = 0x0000FF;
    bool Visible = true;
    // Not owned.
    TObject* SameSetAs = nullptr;
};

// A region shape, as a graphic recognises its owner.
class TTestRegionShape : public TTestDigitizerShape, public ICaRegionShape {
    Q_GADGET
    CA_CLASS(TTestRegionShape, TTestDigitizerShape)
public:
    void SetVisible(bool Value) override { TTestDigitizerShape::SetVisible(Value); }
    QString GetLocation() override { return QString(); }
};

// An extended data kind with a member of its own, with its snapshot.
class TTestNoteData : public TCaExtendShapeData {
    Q_GADGET
    CA_CLASS(TTestNoteData, TCaExtendShapeData)
public:
    void Assign(const TObject* Src) override
    {
        if (auto* src = dynamic_cast<const TTestNoteData*>(Src))
            Text = src->Text;
    }
    TCaExtendShapeDataMemenToClass GetExtendShapeDataType() const override;
    QString Text;
};

class TTestNoteDataMemenTo : public TCaExtendShapeDataMemenTo {
    CA_CLASS(TTestNoteDataMemenTo, TCaExtendShapeDataMemenTo)
public:
    void MemenTo(TObject* ADataItem) override
    {
        if (auto* data = dynamic_cast<TTestNoteData*>(ADataItem))
            Text = data->Text;
    }
    void RestoreTo(TObject* ADataItem) override
    {
        if (auto* data = dynamic_cast<TTestNoteData*>(ADataItem))
            data->Text = Text;
    }
    QString Text;
};

inline TCaExtendShapeDataMemenToClass TTestNoteData::GetExtendShapeDataType() const
{
    return TTestNoteDataMemenTo::StaticClass();
}

// An empty graphic that measures a set distance.
class TTestMeasureGraphic : public TCaShapeNone {
    Q_GADGET
    CA_CLASS(TTestMeasureGraphic, TCaShapeNone)
public:
    double GetDrawingDistance() override { return Distance; }
    double Distance = 0;
};

// Stands for the note graphic: its class name chooses the prompt, and it asks for note data.
// The tests of the shapes library, which have the real one, define CA_REAL_SHAPE_NOTE.
#ifndef CA_REAL_SHAPE_NOTE
class TCaShapeNote : public TCaShapeNone {
    Q_GADGET
    CA_CLASS(TCaShapeNote, TCaShapeNone)
public:
    std::unique_ptr<TCaExtendShapeData> CreateExtendShapeData() const override
    {
        return std::make_unique<TTestNoteData>();
    }
};
#endif

// Registers the geometry and the test kinds of extended data (once).
inline void RegisterDigitizerTestClasses()
{
    RegisterShapeTestClasses();
    TCaExtendShapeDataFactory::GetInstance().RegisterOwnClasses<TTestNoteData>();
}

// A project with a page of digitised shapes.
class TDigitizerPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterDigitizerTestClasses();
        FPage = FProject.AddNew(std::make_unique<TTestDigitizerPage>());
    }
    // A new shape on the page (on APage when given).
    template <class TShape = TTestDigitizerShape> TShape* NewShape(TTestDigitizerPage* APage = nullptr)
    {
        TTestShapeList& shapes = (APage ? APage : FPage)->Shapes();
        auto shape = std::make_unique<TShape>();
        shape->SetOwner(&shapes);
        return static_cast<TShape*>(shapes.GetItem(shapes.Add(shape.release())));
    }

    TTestProject FProject;
    TTestDigitizerPage* FPage = nullptr;
};
