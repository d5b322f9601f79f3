#pragma once
// A real project with pages, components drawn on them as the drawing controller draws them
// (section and shape linked both ways).
#include "ProjectTestSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/foundation/unGUIDSource.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "Drawing/controller/unControllerRegistry.h"
#include <initializer_list>

class RealProjectTest : public ProjectTest {
protected:
    static void SetUpTestSuite()
    {
        ProjectTest::SetUpTestSuite();
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterProjectClasses();
        RegisterControllerClasses();
    }

    static TCaBluePrint* AddPage(TCaProject& APrj, const QString& AName)
    {
        auto* list = dynamic_cast<TCaBluePrintList*>(APrj.GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        TCaBluePrint* raw = page.get();
        raw->SetOwner(list);
        EXPECT_GE(list->IOwningList::Add(std::move(page)), 0);
        raw->SetName(AName);
        return raw;
    }
    static TCaComponent* AddComp(TCaProject& APrj, const QString& AName, const QString& AKind)
    {
        auto comp = std::make_unique<TCaComponent>();
        comp->GetParamList()->InitCompParam();
        comp->GetParamList()->SetParamExpr(QStringLiteral("数字化类型"), AKind);
        comp->SetName(AName);
        comp->SetOwner(APrj.GetCaComponentList());
        TCaComponent* raw = comp.get();
        EXPECT_GE(APrj.GetCaComponentList()->IOwningList::Add(std::move(comp)), 0);
        return raw;
    }
    // A section of AComp drawn on APage through the points, linked both ways as drawing links it.
    static TCaDigitizerShape* Draw(TCaComponent* AComp, TCaBluePrint* APage, TCaShapeGraphicClass AClass,
                                   std::initializer_list<TGPointF> APoints)
    {
        TCaSectionShapeList* sections = AComp->GetSectionShapeList();
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(sections);
        TCaSectionShape* rawSection = section.get();
        EXPECT_GE(sections->IOwningList::Add(std::move(section)), 0);
        auto* shape = static_cast<TCaDigitizerShape*>(APage->NewDigitizerShape(AClass));
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        rawSection->SetRelation(shape);
        return shape;
    }

    // Saves the document as the folder and lets the folder go again.
    static void SaveAs(TCaDocument& ADoc, const QString& AFolder)
    {
        ADoc.SetSavePath(AFolder);
        int code = -1;
        ADoc.Save(code);
        EXPECT_EQ(code, 0);
        ADoc.GetDataObjFileLocker()->UnLockFile();
    }

    // A set of the project with one horizontal template of the digitizer type.
    static TCaComponentSet* AddSet(TCaProject& APrj, const QString& AName, const QString& AKind, bool ACrossing = false)
    {
        auto* sets = dynamic_cast<TCaComponentSetList*>(APrj.GetComponentSetList());
        auto set = std::make_unique<TCaComponentSet>();
        TCaComponentSet* raw = set.get();
        raw->SetOwner(sets);
        EXPECT_GE(sets->IOwningList::Add(std::move(set)), 0);
        raw->SetName(AName);
        raw->SetIsCrossingPipe(ACrossing);
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->GetParamList()->InitCompParam();
        temp->GetParamList()->SetParamExpr(QStringLiteral("数字化类型"), AKind);
        temp->SetName(AName);
        temp->SetCompDirect(cdHorizontal);
        raw->AddTemplateComponent(std::move(temp));
        return raw;
    }
    static TCaComponent* Place(TCaProject& APrj, TCaComponentSet* ASet)
    {
        std::unique_ptr<TCaBaseItem> made = ASet->CreateComponent();
        auto* comp = dynamic_cast<TCaComponent*>(made.get());
        EXPECT_NE(comp, nullptr);
        if (!comp)
            return nullptr;
        comp->SetOwner(APrj.GetCaComponentList());
        EXPECT_GE(APrj.GetCaComponentList()->IOwningList::Add(std::move(made)), 0);
        return comp;
    }
};

// A project test whose GUIDs are counted ("{5A4D0000-0000-4000-8000-000000000001}" on), so that
// a save writes the same bytes on every run.
class CountedGUIDProjectTest : public RealProjectTest {
protected:
    void SetUp() override
    {
        RealProjectTest::SetUp();
        RestartCountedGUIDs();
    }
    // From the first GUID on again: a project built anew is the same project, number for number.
    static void RestartCountedGUIDs()
    {
        quint32 next = 1;
        SetGUIDSource([next]() mutable {
            return QStringLiteral("{5A4D0000-0000-4000-8000-%1}").arg(next++, 12, 16, QLatin1Char('0')).toUpper();
        });
    }
    void TearDown() override
    {
        SetGUIDSource({});
        RealProjectTest::TearDown();
    }
};

