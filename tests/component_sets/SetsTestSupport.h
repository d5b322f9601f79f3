#pragma once
// Component sets in a test project: a stand-in of the project component registered under the
// class name "TCaComponent" until the component class exists, template builders, and a page
// with a floor for the install heights.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BluePrintStandIn.h"
#include "ComponentStandIn.h"
#include "TestProject.h"
#include "TestSupport.h"
#include <QBuffer>
#include <gtest/gtest.h>

namespace standin {

// Stands in for the project component: it copies what the set hands it and records what the
// set asks of it. Registered in place of the component class while these tests run.
class TCaComponent : public TCaBasePrjComp, public TComponentStandIn, public ICaPrjComponent {
    CA_CLASS(TCaComponent, TCaBasePrjComp)

public:
    // Copies the template as the real component does what the set relies on: base data,
    // parameters, and one sub-component per sub-template.
    void AssignTemplateComponent(TObject* ATemplate) override
    {
        auto* temp = dynamic_cast<TCaBasePrjComp*>(ATemplate);
        ASSERT_NE(temp, nullptr);
        TCaBasePrjComp::Assign(temp);
        FParamList->Assign(temp->GetParamList());
        Clear();
        for (int i = 0; i < temp->Count(); ++i) {
            auto sub = std::make_unique<TCaComponent>();
            sub->SetOwner(this);
            sub->AssignTemplateComponent(temp->GetItem(i));
            (void)IOwningList::Add(std::move(sub));
        }
        ++TemplateAssigns;
    }
    // The whole component, as a kept copy needs it.
    void Assign(const TObject* Src) override
    {
        TCaBasePrjComp::Assign(Src);
        if (const auto* src = dynamic_cast<const TCaComponent*>(Src)) {
            FParamList->Assign(src->GetParamList());
            FLoopIDPath = src->FLoopIDPath;
            SummaryIDPath = src->SummaryIDPath;
            SetIDPath = src->SetIDPath;
        }
    }
    QString GetComponentSetIDPath() const override { return SetIDPath; }
    void SetComponentSetIDPath(const QString& AIDPath) override { SetIDPath = AIDPath; }
    void SetShapeLineWidth(double Value) override { LineWidth = Value; }
    QString GetCompSummaryIDPath() const override { return SummaryIDPath; }
    void SetCompSummaryIDPath(const QString& AIDPath) override { SummaryIDPath = AIDPath; }
    void ClearSummaryCompRelation(bool, bool) override { SummaryIDPath.clear(); }
    void UpdateCompSummary(bool, bool) override { ++SummaryUpdates; }
    void ResetCompImageLoadFileName(TObject* ACompImage, TObject* ACompSet) override
    {
        ImageFrom = ACompImage;
        ImageSet = ACompSet;
    }
    void FixupPassingBoxParam() override { ++PassingBoxFixes; }
    void FixedCompDirect() override { ++DirectFixes; }
    void ClearTempCompPointer() override { ++TempPointerClears; }
    QString GetFirstBluePrintIDPath() override { return BluePrintIDPath; }
    QString GetName() const override { return TCaBasePrjComp::GetName(); }

    bool GetVisible() const override { return Visible; }
    void SetVisible(bool Value) override { Visible = Value; }
    QString GetCompSpec() const override { return Spec; }
    QString GetCompCategory() const override { return Category; }
    QString GetCompSubClass() const override { return SubClass; }
    TColor GetDigitizerColor() const override { return TCaBasePrjComp::GetDigitizerColor(); }

    QString Spec;
    QString Category;
    QString SubClass;
    QString SetIDPath;
    QString SummaryIDPath;
    QString BluePrintIDPath;
    double LineWidth = 0;
    bool Visible = true;
    int TemplateAssigns = 0;
    int SummaryUpdates = 0;
    int PassingBoxFixes = 0;
    int DirectFixes = 0;
    int TempPointerClears = 0;
    TObject* ImageFrom = nullptr;
    TObject* ImageSet = nullptr;
};

} // namespace standin

using TStandInComponent = standin::TCaComponent;

inline QString U(const char* AUtf8) { return QString::fromUtf8(AUtf8); }

// A template of a direction with the given input parameters (code, expression).
inline std::unique_ptr<TCaTemplateComponent> NewTemplate(const QString& AName, TCaCompDirection ADirect,
                                                         std::initializer_list<std::pair<const char*, const char*>> AParams = {},
                                                         TCaParamInputType AInputType = pitInput)
{
    auto temp = std::make_unique<TCaTemplateComponent>();
    temp->SetName(AName);
    temp->SetCompDirect(ADirect);
    for (const auto& [code, expr] : AParams)
        (void)temp->GetParamList()->AddTestParam(U(code), U(expr), QString(), U("属性"), ptText, AInputType, etEditBox);
    return temp;
}

// A sub-template appended to its parent.
inline TCaTemplateComponent* AddSub(TCaTemplateComponent& AParent, const QString& AName,
                                    std::initializer_list<std::pair<const char*, const char*>> AParams = {})
{
    auto sub = NewTemplate(AName, AParent.GetCompDirect(), AParams);
    sub->SetTemplateGUID(NewGUIDString());
    sub->SetOwner(&AParent);
    TCaTemplateComponent* raw = sub.get();
    (void)AParent.IOwningList::Add(std::move(sub));
    return raw;
}

class SetsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterGeometryClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        // The recording stand-in takes the component class's name for these tests only.
        BaseItemFactory().ReplaceClass(TStandInComponent::StaticClass());
    }
    static void TearDownTestSuite() { BaseItemFactory().ReplaceClass(::TCaComponent::StaticClass()); }

    void SetUp() override
    {
        Project = std::make_unique<TTestProject>(Dir.path());
        Components = Project->AddNew(std::make_unique<TTestItemList>());
        Sets = Project->AddNew(std::make_unique<TTestItemList>());
    }

    // A set of the project with one template per direction.
    TCaComponentSet* NewSet(const QString& AName, std::initializer_list<TCaCompDirection> ADirects)
    {
        TCaComponentSet* set = Sets->AddNew(std::make_unique<TCaComponentSet>());
        set->SetName(AName);
        for (TCaCompDirection direct : ADirects)
            set->AddTemplateComponent(NewTemplate(AName, direct));
        return set;
    }

    // A component made by the set and placed in the project's component list.
    TStandInComponent* Place(std::unique_ptr<TCaBaseItem> AComp)
    {
        auto* comp = dynamic_cast<TStandInComponent*>(AComp.get());
        if (!comp)
            return nullptr;
        (void)AComp.release();
        return Components->AddNew(std::unique_ptr<TStandInComponent>(comp));
    }

    static QByteArray Written(TObject* AObj)
    {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        EXPECT_EQ(SaveToXMLStream(AObj, &buf), 0);
        return buf.data();
    }

    // A new set of the project read from the bytes.
    TCaComponentSet* ReadSet(const QByteArray& AXml)
    {
        TCaComponentSet* set = Sets->AddNew(std::make_unique<TCaComponentSet>());
        SAXReadBytes(AXml, set);
        return set;
    }

    QTemporaryDir Dir;
    std::unique_ptr<TTestProject> Project;
    TTestItemList* Components = nullptr;
    TTestItemList* Sets = nullptr;
};
