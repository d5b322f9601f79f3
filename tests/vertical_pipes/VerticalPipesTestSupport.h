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
#include "BusiModel/expressions/unCaAutoNameRuleList.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "BusiModel/systems/vertical_pipes/unVerticalPipesRegistry.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "TestSupport.h"
#include <gtest/gtest.h>

// A parameter of a template: code, expression, units (a number with units, else a text).
struct TTemplateParam {
    QString Code, Expr, Units = QStringLiteral("m");
};

class VerticalPipesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterGeometryClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterBillsClasses();
        RegisterQuantitiesClasses();
        RegisterProjectClasses();
        RegisterSystemsClasses();
        RegisterVerticalPipesClasses();
    }
    void SetUp() override
    {
        Project = std::make_unique<TCaProject>();
        ASSERT_EQ(Project->GetSpecResvLenRuleList()->LoadFromFile(
                      testsupport::DataDir() + QStringLiteral("/系统数据/预留长度规则/默认计算规则.rul")),
            0);
        Project->SetCurPrjSepc(QStringLiteral("电气"));
        AutoNameRuleList = std::make_unique<TCaAutoNameRuleList>();
        ASSERT_EQ(AutoNameRuleList->LoadFromFile(
                      testsupport::DataDir() + QStringLiteral("/系统数据/字串展示规则/构件自动命名规则.rul")),
            0);
        TCaImageMediator::GetInstance().SetDataObj(Project.get());
    }
    void TearDown() override
    {
        TCaImageMediator::GetInstance().Clear();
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
        temp->SetDigitizerType(ADirect == cdVertical ? tdtNone : tdtLines);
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
        std::unique_ptr<TCaBaseItem> item = ASet->CreateComponent(ADirect, true);
        auto* comp = dynamic_cast<TCaComponent*>(item.get());
        EXPECT_NE(comp, nullptr);
        if (!comp)
            return nullptr;
        (void)item.release();
        comp->SetOwner(Project->GetCaComponentList());
        EXPECT_GE(Project->GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp)), 0);
        return comp;
    }
    static QString Expr(const TCaBaseComponent* AComp, const QString& ACode)
    {
        return AComp->GetParamList()->GetParamExprByCode(ACode);
    }
    static void SetExpr(TCaBaseComponent* AComp, const QString& ACode, const QString& AExpr)
    {
        AComp->GetParamList()->SetParamExpr(ACode, AExpr);
        AComp->Calc();
    }

    std::unique_ptr<TCaProject> Project;
};
