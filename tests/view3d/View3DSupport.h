/*
 * Builds a small project in memory, renders it to a 3D scene and lets tests inspect the result.
 * The usual path is to make a set, draw a component of it on a page, give it parameters and call
 * Render, which creates the render manager on first use and returns the scene's container. Pipes
 * and Labels then pick that container's children by type. The progress recorder is registered for
 * as long as the fixture lives, and the manager has to be freed before the controller fixture
 * tears down the project.
 */
#pragma once
// A real project with pages and components drawn on them as points and lines, the 3D view's
// renderers registered, and the messages and progress window of the render recorded.
#include "../controller/ControllerTestSupport.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/expressions/unCaRemarkRule.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeArea.h"
#include "View3D/unCa3DObjectRender.h"
#include "View3D/fm3DViewer.h"
#include "View3D/unCa3DObjectRenderManager.h"
#include <gtest/gtest.h>

namespace view3dtest {

// The progress window: what it showed, the project's status at each step, whether it is up.
class TProgress : public IBusyProgressUi {
public:
    // There is one global slot for the progress window: the last one made takes it and the
    // destructor empties it, so two of these must not overlap.
    TProgress() { SetBusyProgressUi(this); }
    ~TProgress() override { SetBusyProgressUi(nullptr); }
    void ShowMsgWithProgress(const QString&, int, int) override { }
    void ShowMsgText(const QString&, int, bool) override { }
    void HideMsgForm(bool) override { Shown = false; }
    void ShowBusyProgress(const QString& AText, bool AShowCancel, bool) override
    {
        Texts << AText;
        Cancel = AShowCancel;
        Shown = true;
    }
    void StepBusyProgress(const QString&, int) override { }
    void SetBusyProgressMax(int AMax) override { Max = AMax; }
    void StepBusyProgressBy(int ADelta) override { Steps += ADelta; }
    bool IsMsgFormVisible() const override { return Shown; }
    QStringList Texts;
    // Cancel starts true so that a false value proves a window was shown without a cancel button.
    bool Cancel = true, Shown = false;
    // Max starts at -1 to tell "never set" from a maximum of 0.
    int Max = -1, Steps = 0;
};

class View3DFixture : public controllertest::ControllerFixture {
protected:
    static void SetUpTestSuite()
    {
        // GoogleTest calls only the most derived SetUpTestSuite, so the base one has to be called
        // by hand.
        ControllerFixture::SetUpTestSuite();
        RegisterView3DClasses();
    }
    void SetUp() override
    {
        ControllerFixture::SetUp();
        RemarkRuleList = std::make_unique<TCaRemarkRuleList>();
        FPage = AddPage();
        FPage->SetHorizontalScale(1);
    }
    void TearDown() override
    {
        // The manager goes first, while the project still exists, because its viewer observes the
        // project and detaches when freed.
        FManager.reset();
        RemarkRuleList.reset();
        ControllerFixture::TearDown();
    }
    static void SetParam(TCaComponent* AComp, const QString& ACode, const QString& AText)
    {
        TCaCompParamList* params = AComp->GetParamList();
        // An existing parameter keeps its definition and gets a new expression; a missing one is
        // added as a text parameter with the code also used as its name.
        if (TCaCompParam* param = params->GetItemByCode(ACode))
            param->SetParamExpr(AText);
        else
            params->AddParam(ACode, ACode, AText, false, QStringLiteral("属性"), ptText, pitInput, etEditBox);
    }
    static void SetParams(TCaComponent* AComp, std::initializer_list<std::pair<const char16_t*, const char16_t*>> AParams)
    {
        for (const auto& [code, text] : AParams)
            SetParam(AComp, QString::fromUtf16(code), QString::fromUtf16(text));
    }
    // A set of the subclass (its template's too) in the speciality.
    TCaComponentSet* SetOf(const QString& ASubClass, const QString& ACategory = QStringLiteral("配管"))
    {
        TCaComponentSet* set = AddSet(ASubClass);
        set->SetCompSubClass(ASubClass);
        set->SetCompCategory(ACategory);
        return set;
    }
    // A component of the set drawn on the page as AClass through the points.
    TCaComponent* DrawOn(TCaBluePrint* APage, TCaComponentSet* ASet, TCaShapeGraphicClass AClass,
                         const std::vector<TGPointF>& APoints, TCaCompDirection ADirect = cdHorizontal)
    {
        TCaComponent* comp = Place(ASet);
        comp->SetCompDirect(ADirect);
        comp->SetDigitizerType(AClass == TCaShapePoint::StaticClass() ? tdtPoint : tdtLines);
        // The page must be current before Draw, since Draw is not told which page to use.
        Pages()->SetCurrentID(APage->GetID());
        // The shape is drawn with no points; they are appended below in the given order.
        TCaDigitizerShape* shape = Draw(comp, AClass, {});
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        return comp;
    }
    TCaComponent* Line(TCaComponentSet* ASet, const std::vector<TGPointF>& APoints, TCaCompDirection ADirect = cdHorizontal)
    {
        return DrawOn(FPage, ASet, TCaShapeLine::StaticClass(), APoints, ADirect);
    }
    // A conduit: a pipe by its parameters.
    TCaComponent* Conduit(const std::vector<TGPointF>& APoints, TCaCompDirection ADirect = cdHorizontal)
    {
        TCaComponent* comp = Line(SetOf(QStringLiteral("配管")), APoints, ADirect);
        SetParams(comp, {{u"预留长度", u"0"}, {u"导管材质", u"SC"}});
        return comp;
    }
    // A new sub-component at the end of the owner's.
    static TCaComponent* Sub(TCaComponent* AOwner)
    {
        auto sub = std::make_unique<TCaComponent>();
        sub->GetParamList()->InitCompParam();
        sub->SetOwner(AOwner);
        TCaComponent* raw = sub.get();
        // The raw pointer is taken before the move empties the smart pointer. EXPECT is used
        // because ASSERT cannot stand in a function that returns a value.
        EXPECT_GE(AOwner->IOwningList::Add(std::move(sub)), 0);
        return raw;
    }
    TCa3DObjectRenderManager& Manager()
    {
        // Made on demand, so a test that resets FManager gets a fresh manager and viewer from the
        // next call.
        if (!FManager)
            FManager = std::make_unique<TCa3DObjectRenderManager>();
        return *FManager;
    }
    // The scene's container after a render of the current page.
    T3DObject* Render(TRenderType AType = rtBluePrint)
    {
        // A render can delete objects of the previous scene, so fetch child pointers again after
        // each call.
        Manager().Render3D(FPrj.get(), AType);
        return Manager().Viewer()->Container();
    }
    static std::vector<T3DPipe*> Pipes(T3DObject* AContainer)
    {
        std::vector<T3DPipe*> pipes;
        // Looks at direct children only and keeps their order; deeper objects are not found.
        for (int i = 0; i < AContainer->Count(); ++i)
            if (auto* pipe = dynamic_cast<T3DPipe*>(AContainer->Child(i)))
                pipes.push_back(pipe);
        return pipes;
    }
    static std::vector<T3DFlatText*> Labels(T3DObject* AContainer)
    {
        std::vector<T3DFlatText*> labels;
        for (int i = 0; i < AContainer->Count(); ++i)
            if (auto* text = dynamic_cast<T3DFlatText*>(AContainer->Child(i)))
                labels.push_back(text);
        return labels;
    }

    TCaBluePrint* FPage = nullptr;
    std::unique_ptr<TCa3DObjectRenderManager> FManager;
    controllertest::TMessages FMessages;
    TProgress FProgress;
};

} // namespace view3dtest
