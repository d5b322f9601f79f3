#pragma once
// Project components drawn on real digitised shapes: a blueprint whose shapes are a real
// digitised shape list, components in a component list of a test project, and sections drawn
// as the drawing controller draws them (section and shape linked both ways).
#include "BaseComponentSupport.h"
#include "ShapeTestSupport.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeArea.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include <QBuffer>
#include <initializer_list>

// A blueprint whose digitised shapes lie in a real digitised shape list.
class TSectionPage : public TTestBluePrint {
    Q_GADGET
    CA_CLASS(TSectionPage, TTestBluePrint)
public:
    ~TSectionPage() override { FDrawn.Clear(); }
    // Gives the list its identifier once the page is in the project.
    void SetOwner(TObject* AOwner) override
    {
        TTestBluePrint::SetOwner(AOwner);
        FDrawn.SetOwner(this);
    }
    TObject* FindItemByIDPath(const QString& vIDPath) override
    {
        const QString prefix = GetID() + QLatin1Char('\\');
        if (vIDPath == GetID())
            return this;
        return vIDPath.startsWith(prefix) ? FDrawn.FindItemByIDPath(vIDPath.mid(prefix.size())) : nullptr;
    }
    TCaDigitizerShapeList& Drawn() { return FDrawn; }

private:
    TCaDigitizerShapeList FDrawn;
};

class SectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterShapeTestClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        FPrj = std::make_unique<TTestProject>();
        FPrj->FPrjUnits = QStringLiteral("毫米");
        auto list = std::make_unique<TCaBaseComponentList>();
        FList = list.get();
        FList->SetOwner(FPrj.get());
        FPrj->Insert(-1, std::move(list));
        FPrj->FLists.insert(QStringLiteral("ComponentList"), FList);
        FPage = NewPage(QStringLiteral("一层平面图"));
    }
    void TearDown() override { FPrj.reset(); }

    TSectionPage* NewPage(const QString& AName)
    {
        TSectionPage* page = FPrj->AddNew(std::make_unique<TSectionPage>());
        page->SetName(AName);
        return page;
    }
    // A project component drawn as the kind of ADigitizerType ("点", "线", "面").
    TCaComponent* NewComp(const QString& AName, const QString& ADigitizerType = QStringLiteral("线"))
    {
        auto comp = std::make_unique<TCaComponent>();
        comp->GetParamList()->InitCompParam();
        comp->GetParamList()->SetParamExpr(QStringLiteral("数字化类型"), ADigitizerType);
        comp->SetName(AName);
        comp->SetOwner(FList);
        TCaComponent* raw = comp.get();
        EXPECT_GE(FList->IOwningList::Add(std::move(comp)), 0);
        return raw;
    }
    // A section of AComp drawn on APage (the first page) as AClass through the points.
    TCaSectionShape* Draw(TCaComponent* AComp, TCaShapeGraphicClass AClass, std::initializer_list<TGPointF> APoints,
                          TSectionPage* APage = nullptr)
    {
        TCaSectionShapeList* sections = AComp->GetSectionShapeList();
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(sections);
        TCaSectionShape* rawSection = section.get();
        EXPECT_GE(sections->IOwningList::Add(std::move(section)), 0);
        TCaDigitizerShapeList& shapes = (APage ? APage : FPage)->Drawn();
        auto shape = std::make_unique<TCaDigitizerShape>();
        shape->SetOwner(&shapes);
        shape->SetGraphicClassType(AClass);
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        TCaDigitizerShape* rawShape = shape.get();
        EXPECT_GE(shapes.IOwningList::Add(std::move(shape)), 0);
        rawSection->SetRelation(rawShape);
        return rawSection;
    }
    // The stored form of a section or a section list.
    static QByteArray Write(TCaPersistentBaseItem* AItem)
    {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        EXPECT_EQ(SaveToXMLStream(AItem, &buf), 0);
        return buf.data();
    }
    TCaSectionShape* DrawLine(TCaComponent* AComp, double ALength, TSectionPage* APage = nullptr)
    {
        return Draw(AComp, TCaShapeLine::StaticClass(), {{0, 0}, {float(ALength), 0}}, APage);
    }

    std::unique_ptr<TTestProject> FPrj;
    TCaBaseComponentList* FList = nullptr;
    TSectionPage* FPage = nullptr;
};
