#pragma once
// A page of digitised shapes with a component, its section shape, a label and an exponent
// shape found by ID path, for the tests of the shapes library.
#include "DigitizerTestSupport.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaExponentShape.h"
#include "BusiModel/shapes/unCaLabel.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unShapesRegistry.h"

// The component: its section shapes in a list of its own.
class TTestComponent : public TTestItemList, public TComponentStandIn {
    Q_GADGET
    CA_CLASS(TTestComponent, TTestItemList)
public:
    // The item answers its identifier and name.
    using TTestItemList::GetID;
    using TTestItemList::GetName;
    bool GetIsParasitic() const override { return Parasitic; }
    void AddBluePrintIDPath(const QString& AIDPath) override { BluePrints << AIDPath; }
    void NotifyCompDuctChange() override { ++DuctChanges; }
    bool GetIsWiderLine() override { return Wide; }
    double GetShapeLineWidth() override { return Width; }
    bool GetIsSlantComp() override { return !SlantAngle.isNull(); }
    QString GetAngleFromSlantComp() override { return SlantAngle; }
    QString GetLabelText() override { return LabelText; }
    bool GetVisible() const override { return Visible; }
    void SetVisible(bool Value) override { Visible = Value; }
    bool Parasitic = false;
    bool Visible = true;
    QString LabelText;
    bool Wide = false;
    double Width = 0;
    QString SlantAngle;
    QStringList BluePrints;
    int DuctChanges = 0;
};

class TTestSection : public TCaBaseItem, public ICaSectionShape, public IMessage {
    Q_GADGET
    CA_CLASS(TTestSection, TCaBaseItem)
public:
    TObject* GetOwnerComponent() override
    {
        auto* list = Supports<IBaseItem>(GetOwner());
        return list ? list->GetOwner() : nullptr;
    }
    QString GetDrawShapeIdPath() const override { return DrawPath; }
    void SetDrawShapeIdPath(const QString& Value) override { DrawPath = Value; }
    void Notify(TObject* src, TMsgType) override { Notices.push_back(src); }
    QString DrawPath;
    std::vector<TObject*> Notices;
};

// A list that places copies in a list of another project (Target, an owning list), or
// refuses them without one.
class TPasteList : public TTestShapeList {
    Q_GADGET
    CA_CLASS(TPasteList, TTestShapeList)
public:
    TObject* AddToProject(TObject*, TObject*, TObject* AddObj) override
    {
        auto* list = Supports<IOwningList>(Target);
        if (!list)
            return nullptr;
        auto* shape = dynamic_cast<TCaBaseShape*>(AddObj);
        shape->SetOwner(Target);
        return list->GetItem(list->Add(shape));
    }
    // Not owned.
    TCaBaseItem* Target = nullptr;
};

class TShapesTest : public TDigitizerPageTest {
protected:
    void SetUp() override
    {
        TDigitizerPageTest::SetUp();
        RegisterShapeClasses();
        FComp = FProject.AddNew(std::make_unique<TTestComponent>());
        FSections = FComp->AddNew(std::make_unique<TTestItemList>());
        FSection = FSections->AddNew(std::make_unique<TTestSection>());
    }
    // A digitised shape on the page (on APage when given) linked to the section shape, with
    // the points given.
    TCaDigitizerShape* NewLine(std::initializer_list<TGPointF> APoints, bool ALinked = true,
                               TTestDigitizerPage* APage = nullptr)
    {
        auto* shape = NewShape<TCaDigitizerShape>(APage);
        shape->SetGraphicClassType(TCaShapeLine::StaticClass());
        if (ALinked)
            shape->SetSectionShapeIdPath(FSection->GetIDPath());
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        return shape;
    }
    static TCaShapeLine* Line(TCaDigitizerShape* AShape) { return static_cast<TCaShapeLine*>(AShape->ShapeGraphic()); }

    TTestComponent* FComp = nullptr;
    TTestItemList* FSections = nullptr;
    TTestSection* FSection = nullptr;
};
