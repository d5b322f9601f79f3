/*
 * Gives each test a project with one page and helpers that build on one another: a set with its
 * template, a component made from the set, then a shape on a page tied to that component. The
 * project's lists own what is built, and the helpers return plain pointers that die with the
 * project, at the latest when SetUp replaces it. The document project, the mediator and the
 * message hook are shared by the whole process, so SetUp connects them and TearDown lets go of
 * them. Message boxes are recorded in Messages and answered with Answer.
 */
#pragma once
// A real project with pages, pipe and device sets, and components drawn on the pages, for the
// fitting generator and the circuit command.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unControllerRegistry.h"
#include "Drawing/fittings/unCaImageIntelligentce.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "Drawing/fittings/unFittingsRegistry.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The bytes are taken as UTF-8, so the Chinese literals need sources compiled with UTF-8 strings.
inline QString U(const char* AUtf8) { return QString::fromUtf8(AUtf8); }

class FittingsTest : public ::testing::Test {
protected:
    // GoogleTest calls this once for each suite, including those of derived fixtures, so
    // registering the classes must work repeatedly in one process.
    static void SetUpTestSuite()
    {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterSystemsClasses();
        RegisterQuantitiesClasses();
        RegisterBillsClasses();
        RegisterProjectClasses();
        RegisterControllerClasses();
        RegisterFittingsClasses();
    }
    // Tests with several cases call this again in their body. That replaces the project and
    // empties Messages, but keeps the generator and the value of Answer.
    void SetUp() override
    {
        Messages.clear();
        FPrj = std::make_unique<TCaProject>();
        // Files belonging to the project are looked for in the temporary folder, which starts
        // empty.
        FPrj->SetLoadSavePath(FDir.path());
        FPage = AddPage(U("一层平面"));
        SetDocProject(FPrj.get());
        FGen.SetCaImageMediator(&TCaImageMediator::GetInstance());
        FGen.SetIsBudget(false);
        // The hook captures this fixture and must therefore be removed before the fixture goes
        // away.
        SetMessageDlgHook([this](const QString& text, TMsgDlgType, TMsgDlgButtons) {
            Messages << text;
            return Answer;
        });
    }
    void TearDown() override
    {
        // The shared objects let go first, while the project still exists; it is destroyed later,
        // by the next SetUp or with the fixture.
        SetMessageDlgHook({});
        TCaImageMediator::GetInstance().Clear();
        SetDocProject(nullptr);
    }

    TCaBluePrint* AddPage(const QString& AName)
    {
        auto* pages = dynamic_cast<TCaBluePrintList*>(FPrj->GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        page->SetName(AName);
        page->SetOwner(pages);
        // Taken before the move below, which leaves the unique_ptr empty.
        TCaBluePrint* raw = page.get();
        EXPECT_GE(pages->IOwningList::Add(std::move(page)), 0);
        // Makes the newest page the current one. FPage stays at the page added by SetUp, and Draw
        // uses FPage unless it is given another.
        pages->SetCurrentID(raw->GetID());
        return raw;
    }

    TCaComponentSetList* Sets() const { return dynamic_cast<TCaComponentSetList*>(FPrj->GetComponentSetList()); }

    // A set of the project with a template of the direction carrying the parameters.
    TCaComponentSet* AddSet(const QString& AName, const QString& ASpec, const QString& ACategory, const QString& ASubClass,
                            const QStringList& ACodes, TCaCompDirection ADirect = cdHorizontal)
    {
        auto set = std::make_unique<TCaComponentSet>();
        set->SetOwner(Sets());
        TCaComponentSet* raw = set.get();
        EXPECT_GE(Sets()->IOwningList::Add(std::move(set)), 0);
        raw->SetName(AName);
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(AName);
        // The set gets a template for this one direction only, so NewComp should be asked for the
        // same direction.
        temp->SetCompDirect(ADirect);
        // Each parameter starts with the expression 0, which remains for those that NewComp is not
        // given.
        for (const QString& code : ACodes)
            (void)temp->GetParamList()->AddTestParam(code, QStringLiteral("0"), QString(), U("属性"), ptText, pitInput, etEditBox);
        raw->AddTemplateComponent(std::move(temp));
        raw->SetCompSpec(ASpec);
        raw->SetCompCategory(ACategory);
        raw->SetCompSubClass(ASubClass);
        return raw;
    }
    static QStringList PipeCodes()
    {
        // The template's parameters come from this list alone, so a code that a pipe test sets or
        // reads has to be listed here.
        return {U("安装高度"), U("公称管径D_0"), U("弯头个数"), U("大小头个数"), U("三通个数"),
                U("四通个数"), U("接头个数"),   U("卡箍个数"), U("管道材质")};
    }
    TCaComponentSet* PipeSet(const QString& AName = U("镀锌钢管"), const QString& ASpec = U("给排水"))
    {
        return AddSet(AName, ASpec, U("管道"), U("给水管"), PipeCodes());
    }

    // A component of the set placed in the project's component list, with parameter values.
    TCaComponent* NewComp(TCaComponentSet* ASet, std::initializer_list<std::pair<const char*, QString>> AParams = {},
                          TCaCompDirection ADirect = cdHorizontal)
    {
        // The set hands over a pointer to the base type, while the list takes one to TCaComponent.
        // The object therefore changes hands through the plain pointer, and the release before Add
        // keeps it from having two owners.
        std::unique_ptr<TCaBaseItem> made = ASet->CreateComponent(ADirect, true);
        auto* comp = dynamic_cast<TCaComponent*>(made.get());
        EXPECT_NE(comp, nullptr);
        TCaComponentList* list = FPrj->GetCaComponentList();
        comp->SetOwner(list);
        (void)made.release();
        EXPECT_GE(list->IOwningList::Add(std::unique_ptr<TCaComponent>(comp)), 0);
        // All expressions are set before the single Calc that follows, so one that refers to
        // another parameter sees its final value.
        for (const auto& [code, expr] : AParams)
            comp->GetParamList()->SetParamExpr(U(code), expr);
        (void)comp->Calc();
        return comp;
    }
    TCaComponent* Pipe(TCaComponentSet* ASet, double ADiameter, const QString& AHeight = QStringLiteral("3"))
    {
        // The diameter is passed as text, so 100 becomes "100" without decimals, the form in which
        // sizes appear in the records.
        return NewComp(ASet, {{"公称管径D_0", QString::number(ADiameter)}, {"安装高度", AHeight}, {"管道材质", QString()}});
    }

    // A shape of the component on the page through the points.
    TCaDigitizerShape* Draw(TCaComponent* AComp, TCaShapeGraphicClass AClass, const std::vector<TGPointF>& APoints,
                            TCaBluePrint* APage = nullptr)
    {
        // Each call adds a new section, so one component can carry many separate shapes, even on
        // different pages.
        TCaSectionShapeList* sections = AComp->GetSectionShapeList();
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(sections);
        TCaSectionShape* rawSection = section.get();
        EXPECT_GE(sections->IOwningList::Add(std::move(section)), 0);
        // The page creates the shape and only a plain pointer comes back, so nothing here may
        // delete it. The cast is unchecked and needs AClass to be a digitizer shape class.
        auto* shape = static_cast<TCaDigitizerShape*>((APage ? APage : FPage)->NewDigitizerShape(AClass));
        // The order of the points is kept, which decides the ends and the inner vertices of a
        // line.
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        // Ties the shape to its component; the next line also notes on the component which page it
        // is drawn on.
        rawSection->SetRelation(shape);
        AComp->AddBluePrintIDPath((APage ? APage : FPage)->GetIDPath());
        return shape;
    }
    TCaDigitizerShape* Line(TCaComponent* AComp, const std::vector<TGPointF>& APoints, TCaBluePrint* APage = nullptr)
    {
        return Draw(AComp, TCaShapeLine::StaticClass(), APoints, APage);
    }
    TCaDigitizerShape* Point(TCaComponent* AComp, TGPointF APoint, TCaBluePrint* APage = nullptr)
    {
        return Draw(AComp, TCaShapePoint::StaticClass(), {APoint}, APage);
    }

    // "kind standard @owner-name" of the generator's records, in order.
    QStringList Records() const
    {
        // An entry is the kind, a blank and the standard, such as "弯头 100*80". Owners do not show
        // here; RecordsOf separates them.
        QStringList out;
        for (const auto& r : FGen.PipeAccessoryList())
            out << r->GetCrossType() + QLatin1Char(' ') + r->GetStandard();
        return out;
    }
    QStringList RecordsOf(TCaComponent* AComp) const
    {
        QStringList out;
        // Compares the pointers, so two pipes of equal name and size are still told apart.
        for (const auto& r : FGen.PipeAccessoryList())
            if (r->GetOwnerComp() == AComp)
                out << r->GetCrossType() + QLatin1Char(' ') + r->GetStandard();
        return out;
    }

    // Members are destroyed in reverse order: first the generator, whose records point to
    // components, then the project, and the folder last.
    QTemporaryDir FDir;
    std::unique_ptr<TCaProject> FPrj;
    TCaBluePrint* FPage = nullptr;
    TCaImageIntelligentce FGen;
    QStringList Messages;
    qint32 Answer = mrOk;
};

// A sub-component of AOwner carrying the parameters (code, expression).
inline TCaComponent* AddSubComp(TCaComponent* AOwner, std::initializer_list<std::pair<const char*, QString>> AParams,
                                TCaCompDirection ADirect = cdHorizontal)
{
    // Made without a set, so it has no template and the parameters must be added here, where
    // NewComp only fills in existing ones.
    auto sub = std::make_unique<TCaComponent>();
    sub->SetCompDirect(ADirect);
    for (const auto& [code, expr] : AParams)
        (void)sub->GetParamList()->AddTestParam(U(code), expr, QString(), U("属性"), ptText, pitInput, etEditBox);
    sub->SetOwner(AOwner);
    TCaComponent* raw = sub.get();
    // The sub-component is owned by AOwner and does not enter the project's component list, so it
    // lives as long as AOwner keeps it.
    EXPECT_GE(AOwner->IOwningList::Add(std::move(sub)), 0);
    (void)raw->Calc();
    return raw;
}
