/*
 * Builds component sets, templates and placed components inside a test project in a temporary
 * folder, and turns them into XML bytes and back. The class families are registered once per
 * suite, then each test gets a fresh project with lists for components, sets, summaries and bills.
 * NewSet fills a set from NewTemplate, AddSub hangs sub-templates below a template, and Place
 * moves a made component into the project's list. Written and ReadSet are the two halves of a
 * round trip, and ReadSet parses into a set that is already in the project.
 */
#pragma once
// Component sets in a test project with its summary lines and bill items: template builders
// and a page with a floor for the install heights.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BluePrintStandIn.h"
#include "TestProject.h"
#include "TestSupport.h"
#include <QBuffer>
#include <gtest/gtest.h>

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
    // A fresh template GUID per sub-template means two of them count as the same only after a test
    // gives them one GUID on purpose.
    sub->SetTemplateGUID(NewGUIDString());
    sub->SetOwner(&AParent);
    // Taken before the move below, which leaves sub empty; from then on the parent owns the
    // template.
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
        RegisterBillsClasses();
        RegisterQuantitiesClasses();
    }

    void SetUp() override
    {
        Project = std::make_unique<TTestProject>(Dir.path());
        Components = Project->AddNew(std::make_unique<TTestItemList>());
        Sets = Project->AddNew(std::make_unique<TTestItemList>());
        Summaries = Project->AddNew(std::make_unique<TCaCompSummaryList>());
        // The map holds the same pointer as the member, so code that looks a list up by name and
        // the test see one object.
        Project->FLists.insert(QStringLiteral("CompSummaryList"), Summaries);
        Bills = Project->AddNew(std::make_unique<TCaQDDEItemList>());
        Project->FLists.insert(QStringLiteral("QDDEItemList"), Bills);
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
    TCaComponent* Place(std::unique_ptr<TCaBaseItem> AComp)
    {
        auto* comp = dynamic_cast<TCaComponent*>(AComp.get());
        // The cast is checked before release(): with a null or foreign item AComp still owns it
        // and frees it on return.
        if (!comp)
            return nullptr;
        (void)AComp.release();
        return Components->AddNew(std::unique_ptr<TCaComponent>(comp));
    }

    static QByteArray Written(TObject* AObj)
    {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        // EXPECT and not ASSERT, because a fatal assertion can't return from a function with a
        // result; after a failure the caller still gets the bytes written so far.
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

    // Declared before Project and so destroyed after it, which keeps the folder in place while the
    // project is torn down.
    QTemporaryDir Dir;
    std::unique_ptr<TTestProject> Project;
    // These four point into objects handed over to Project and are valid only as long as it lives.
    TTestItemList* Components = nullptr;
    TTestItemList* Sets = nullptr;
    TCaCompSummaryList* Summaries = nullptr;
    TCaQDDEItemList* Bills = nullptr;
};
