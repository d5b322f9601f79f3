/*
 * Gives each test a fresh project together with the helpers that fill it. Class registration and
 * the calculator's settings are done once per suite, while the project, its rules and the global
 * document pointer are set up and taken down around each test. The usual path is NewSet for a
 * component set, Place for a component made from it, then Draw to put a shape of that component on
 * the page. The helpers return plain pointers to objects that the project's lists own, so these
 * are valid no longer than the project or their place in its lists.
 */
#pragma once
// A real project with the shipped reserved-length and naming rules, open in the drawing
// controller; component sets with horizontal and vertical templates and components they make.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/expressions/unCaAutoNameRuleList.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/expressions/unCalcObj.h"
#include "BusiModel/expressions/unCaUserFunctions.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "BusiModel/systems/vertical_pipes/unVerticalPipesRegistry.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "TestSupport.h"
#include <gtest/gtest.h>

// A parameter of a template: code, expression, units (a number with units, else a text).
struct TTemplateParam {
    // Leaving Units out gives a number in metres; a text parameter needs an explicitly empty
    // string.
    QString Code, Expr, Units = QStringLiteral("m");
};

// Base fixture; suites use it through an alias or derive from it to add helpers of their own.
class VerticalPipesTest : public ::testing::Test {
protected:
    // Runs before the first test of each suite, so a program with several suites on this fixture
    // repeats these registrations.
    static void SetUpTestSuite()
    {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterBillsClasses();
        RegisterQuantitiesClasses();
        RegisterProjectClasses();
        RegisterSystemsClasses();
        RegisterVerticalPipesClasses();
        // As start-up sets it: the rules write "[关联管!安装高度]".
        GlobalCalcObj()->SetObjectPropSeparator(QStringLiteral("!"));
        // As the main window does: "_ABS" and the other functions of the rules' expressions.
        InstallCalcUserFunctions(*GlobalCalcObj());
    }
    void SetUp() override
    {
        Project = std::make_unique<TCaProject>();
        // A fatal failure here ends SetUp and the test body is skipped, but TearDown still runs.
        ASSERT_EQ(Project->GetSpecResvLenRuleList()->LoadFromFile(
                      testsupport::DataDir() + QStringLiteral("/系统数据/预留长度规则/默认计算规则.rul")),
            0);
        Project->SetCurPrjSepc(QStringLiteral("电气"));
        // Global state rather than a member of the fixture, which is why TearDown has to reset it.
        AutoNameRuleList = std::make_unique<TCaAutoNameRuleList>();
        ASSERT_EQ(AutoNameRuleList->LoadFromFile(
                      testsupport::DataDir() + QStringLiteral("/系统数据/字串展示规则/构件自动命名规则.rul")),
            0);
        // Passes a plain pointer; the fixture keeps ownership of the project.
        SetDocProject(Project.get());
    }
    void TearDown() override
    {
        // The order matters: the mediator lets go and the global document pointer is cleared while
        // the project is still alive. The Project member is destroyed after TearDown, with the
        // fixture.
        TCaImageMediator::GetInstance().Clear();
        SetDocProject(nullptr);
        AutoNameRuleList.reset();
    }

    TCaComponentSetList* Sets() const { return static_cast<TCaComponentSetList*>(Project->GetComponentSetList()); }

    // A set of the project with one template per direction, each with the parameters.
    TCaComponentSet* NewSet(const QString& AName, const QString& ASpec, const QString& ACategory,
        const QString& ASubClass, const std::vector<std::pair<TCaCompDirection, std::vector<TTemplateParam>>>& ATemplates)
    {
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(AName);
        set->SetCompSpec(ASpec);
        set->SetCompCategory(ACategory);
        set->SetCompSubClass(ASubClass);
        for (const auto& [direct, params] : ATemplates)
            set->AddTemplateComponent(NewTemplate(AName, direct, params));
        // Taken before release() empties the smart pointer, so the caller still gets the set once
        // the list has it.
        TCaComponentSet* raw = set.get();
        set->SetOwner(Sets());
        Sets()->Add(set.release());
        return raw;
    }
    static std::unique_ptr<TCaTemplateComponent> NewTemplate(
        const QString& AName, TCaCompDirection ADirect, const std::vector<TTemplateParam>& AParams)
    {
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(AName);
        temp->SetCompDirect(ADirect);
        // Vertical templates get no drawing type, as a vertical run shows no length on a floor
        // plan; other directions are drawn as lines.
        temp->SetDigitizerType(ADirect == cdVertical ? tdtNone : tdtLines);
        // The code doubles as the display name, and empty units choose ptText. For example, {
        // "附加系数", "0" } keeps the default "m" and becomes a number.
        for (const TTemplateParam& p : AParams)
            temp->GetParamList()
                ->AddParam(p.Code, p.Code, p.Expr, false, QStringLiteral("属性"), p.Units.isEmpty() ? ptText : ptNumber,
                    pitInput, etEditBox)
                ->SetUnits(p.Units);
        return temp;
    }
    // A component the set makes, in the project's component list.
    TCaComponent* Place(TCaComponentSet* ASet, TCaCompDirection ADirect = cdHorizontal)
    {
        // Held as the base type until the cast is checked, so if it is another kind of item, the
        // smart pointer still frees it on the early return.
        std::unique_ptr<TCaBaseItem> item = ASet->CreateComponent(ADirect, true);
        auto* comp = dynamic_cast<TCaComponent*>(item.get());
        EXPECT_NE(comp, nullptr);
        if (!comp)
            return nullptr;
        (void)item.release();
        // The owner is set before the component is added, as with the sets, pages and sections
        // here.
        comp->SetOwner(Project->GetCaComponentList());
        // Wraps the released pointer again, so there is one owner at a time: first item, then the
        // temporary, then the list.
        EXPECT_GE(Project->GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp)), 0);
        return comp;
    }
    // Returns the expression as text, not its calculated value, so tests compare with strings such
    // as "2.5".
    static QString Expr(const TCaBaseComponent* AComp, const QString& ACode)
    {
        return AComp->GetParamList()->GetParamExprByCode(ACode);
    }
    static void SetExpr(TCaBaseComponent* AComp, const QString& ACode, const QString& AExpr)
    {
        // Changing the expression alone is not enough: Calc follows so that results depending on
        // it are worked out anew.
        AComp->GetParamList()->SetParamExpr(ACode, AExpr);
        AComp->Calc();
    }

    // The current page of the project, made on first use.
    TCaBluePrint* Page()
    {
        auto* pages = static_cast<TCaBluePrintList*>(Project->GetBluePrintList());
        // Later calls return the same page, so shapes drawn through Draw in one test share one
        // list.
        if (pages->Count() == 0) {
            auto page = std::make_unique<TCaBluePrint>();
            page->SetName(QStringLiteral("一层平面"));
            page->SetOwner(pages);
            EXPECT_GE(pages->IOwningList::Add(std::move(page)), 0);
            // The ID is read back through the list because page is empty after the move. Without a
            // current ID, GetCurrent would have no page to pick.
            pages->SetCurrentID(pages->GetBluePrint(0)->GetID());
        }
        return pages->GetCurrent();
    }
    // A section of the component drawn on the current page as AClass through the points.
    TCaDigitizerShape* Draw(TCaComponent* AComp, TCaShapeGraphicClass AClass, std::initializer_list<TGPointF> APoints)
    {
        TCaSectionShapeList* sections = AComp->GetSectionShapeList();
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(sections);
        TCaSectionShape* rawSection = section.get();
        EXPECT_GE(sections->IOwningList::Add(std::move(section)), 0);
        // The cast is unchecked, so AClass must be a class derived from TCaDigitizerShape.
        auto* shape = static_cast<TCaDigitizerShape*>(Page()->NewDigitizerShape(AClass));
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        // Links section and shape once the section is in the component's list and the shape has
        // its points.
        rawSection->SetRelation(shape);
        return shape;
    }

    std::unique_ptr<TCaProject> Project;
};
