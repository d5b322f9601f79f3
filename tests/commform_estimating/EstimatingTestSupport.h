/*
 * Builds a small project in memory and reads back the tree that the view makes of it. A test works
 * from the outside in: AddFloor gives a page, AddSet gives a set, Comp joins the two into a
 * component and Sub hangs children under it. Ownership goes to the lists of the project, and the
 * plain pointers returned stay usable as long as those lists keep the objects. Prepare then runs
 * PrepareData and DataViewBind in that order. Rows depends on the bind, while Names and Child walk
 * the nodes of the tree, closed ones included.
 */
#pragma once
// A real project for the estimating tree: floors with a page each, the electric speciality's
// classification, component sets and their components, sub-components.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaPanelProgress.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "CommForm/estimating/unCaEstimatingTreeView.h"
#include "TestSupport.h"
#include <gtest/gtest.h>

namespace estimatingtest {

// The bytes are decoded as UTF-8, so the Chinese literals need source files that are read and
// compiled as UTF-8.
inline QString U(const char* AText) { return QString::fromUtf8(AText); }
using Node = unCaEstimatingTreeView::TCaBaseViewItem;

class EstimatingTest : public ::testing::Test {
protected:
    // Runs once for the suite, before the first project is made, since registration belongs to the
    // process and not to a single test.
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
    }
    void SetUp() override
    {
        FPrj = std::make_unique<TCaProject>();
        TCaCompBusiType* types = FPrj->GetCompBusiType();
        // These names, in this order, are the levels of the tree. A test may set another list,
        // which counts from its next build.
        types->SetHiberarchyList({U("楼层"), U("专业"), U("构件大类"), U("构件小类")});
        // Each entry names its parents, so the speciality comes before its categories and a
        // category before its subclass. Whatever is not listed here is filed under "其它".
        types->AddCompSpec(U("电气"));
        types->AddCompCategory(U("电气"), U("配管"));
        types->AddCompSubClass(U("电气"), U("配管"), U("电线管"));
        types->AddCompCategory(U("电气"), U("灯具"));
        types->AddCompSubClass(U("电气"), U("灯具"), U("吸顶灯"));
        FView.SetDataObject(FPrj->GetCaComponentList());
    }
    // The counter is shared by the whole process. A test that ends with the gate held would
    // otherwise keep the next test's progress from being posted.
    void TearDown() override { SubTotalProgressCounter.store(-1); }

    TCaFloorList& Floors() const { return *static_cast<TCaFloorList*>(FPrj->GetCompBusiType()->GetFloorList()); }
    TCaComponentSetList* Sets() const { return dynamic_cast<TCaComponentSetList*>(FPrj->GetComponentSetList()); }

    // A floor of the project (code, name) with a page on it.
    TCaBluePrint* AddFloor(const QString& ACode, const QString& AName)
    {
        auto floor = std::make_unique<TCaFloor>();
        floor->SetFloor(ACode);
        floor->SetHeight(3);
        floor->SetFloorName(AName);
        // Kept for the page below, as the unique_ptr gives up the floor when it is added to the
        // list.
        TCaFloor* rawFloor = floor.get();
        EXPECT_GE(Floors().Add(std::move(floor)), 0);
        auto* pages = dynamic_cast<TCaBluePrintList*>(FPrj->GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        page->SetName(AName + U("平面"));
        page->SetOwner(pages);
        TCaBluePrint* raw = page.get();
        EXPECT_GE(pages->IOwningList::Add(std::move(page)), 0);
        // The page is the link between floor and component: Comp stores only the ID path of the
        // page, and the floor is found through it.
        raw->SetFloor(rawFloor);
        return raw;
    }
    // The defaults name a speciality, category and subclass that SetUp has put into the
    // classification, so a set made with a name alone never falls under "其它".
    TCaComponentSet* AddSet(const QString& AName, const QString& ACategory = U("配管"),
                            const QString& ASubClass = U("电线管"), const QString& ASpec = U("电气"))
    {
        auto set = std::make_unique<TCaComponentSet>();
        set->SetOwner(Sets());
        TCaComponentSet* raw = set.get();
        EXPECT_GE(Sets()->IOwningList::Add(std::move(set)), 0);
        raw->SetName(AName);
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(AName);
        raw->AddTemplateComponent(std::move(temp));
        raw->SetCompSpec(ASpec);
        raw->SetCompCategory(ACategory);
        raw->SetCompSubClass(ASubClass);
        return raw;
    }
    // A component of the set named AName, on the page (none: no floor).
    TCaComponent* Comp(TCaComponentSet* ASet, const QString& AName, TCaBluePrint* APage = nullptr)
    {
        std::unique_ptr<TCaBaseItem> made = ASet->CreateComponent(cdHorizontal, true);
        // The set returns a base pointer, while the list takes a TCaComponent, and a unique_ptr
        // cannot be converted downwards by itself. So the object is cast here, released from the
        // first pointer and wrapped again for the list.
        auto* comp = dynamic_cast<TCaComponent*>(made.get());
        EXPECT_NE(comp, nullptr);
        TCaComponentList* list = FPrj->GetCaComponentList();
        comp->SetOwner(list);
        (void)made.release();
        EXPECT_GE(list->IOwningList::Add(std::unique_ptr<TCaComponent>(comp)), 0);
        comp->SetName(AName);
        // Without a page the component has no floor and is filed under the floor level's "其它".
        if (APage)
            comp->AddBluePrintIDPath(APage->GetIDPath());
        return comp;
    }
    // The owner may itself be a sub-component, so nested calls give any depth.
    static TCaComponent* Sub(TCaComponent* AOwner, const QString& AName)
    {
        auto sub = std::make_unique<TCaComponent>();
        sub->SetName(AName);
        sub->SetOwner(AOwner);
        TCaComponent* raw = sub.get();
        EXPECT_GE(AOwner->IOwningList::Add(std::move(sub)), 0);
        return raw;
    }
    static void SetParam(TCaComponent* AComp, const QString& ACode, const QString& AExpr, const QString& AUnits = QString())
    {
        TCaCompParamList* params = AComp->GetParamList();
        // The parameter is made on the first call for a code. A second call changes only the
        // expression, and its units are not used.
        if (!params->GetItemByCode(ACode)) {
            const int at = params->AddTestParam(ACode, AExpr, AUnits, ParamGroupCalcResult, ptText, pitCommon, etEditBox);
            ASSERT_GE(at, 0);
            params->GetParam(at)->SetName(ACode);
        }
        params->SetParamExpr(ACode, AExpr);
    }

    // Builds in this thread as the panel's worker does, then binds.
    void Prepare()
    {
        FView.PrepareData();
        // A failed ASSERT leaves this helper and not the test that called it, so the test goes on
        // with its own checks.
        ASSERT_EQ(FView.DataViewBind(), 0);
    }
    // The rows as indent (one blank per layer) + name.
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < FView.Count(); ++i) {
            auto* node = dynamic_cast<Node*>(FView.GetItem(i));
            // The layer of a top row is 0, so a component under four levels gets four blanks.
            rows << QString(node->GetLayer(), QLatin1Char(' ')) + node->GetName();
        }
        return rows;
    }
    // The names of a node's children.
    static QStringList Names(const Node* ANode)
    {
        QStringList names;
        // A null node gives an empty list, so the result of Child can be passed on unchecked.
        for (int i = 0; ANode && i < ANode->Count(); ++i)
            names << ANode->GetNode(i)->GetName();
        return names;
    }
    static const Node* Child(const Node* ANode, std::initializer_list<int> APath)
    {
        // Each index picks a child one level further down: {0, 0, 0, 0} goes through floor,
        // speciality and category to the subclass. A null on the way stays null.
        for (int index : APath)
            ANode = ANode ? ANode->GetNode(index) : nullptr;
        return ANode;
    }

    // Declared before the view and so destroyed after it. The view never outlives the component
    // list it was given.
    std::unique_ptr<TCaProject> FPrj;
    TCaEstimatingTreeView FView;
};

} // namespace estimatingtest
