#pragma once
// A real project for the summary trees: floors of the project's floor list, components of
// component sets filed into the project's summaries, bill and quota items bound to them by
// quantity lines, and the twelve key and expand-state lists made afresh for every test.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaSummaryTreeView.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace summarytreetest {

inline QString U(const char* AText) { return QString::fromUtf8(AText); }

class SummaryTreeTest : public ::testing::Test {
protected:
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
    }
    void SetUp() override
    {
        FPrj = std::make_unique<TCaProject>();
        FPrj->SetLoadSavePath(FDir.path());
        SetDocProject(FPrj.get());
        InitSummarySortKeyLists();
    }
    void TearDown() override
    {
        FreeSummarySortKeyLists();
        SetDocProject(nullptr);
    }

    TCaFloorList& Floors() const
    {
        return *static_cast<TCaFloorList*>(FPrj->GetCompBusiType()->GetFloorList());
    }
    TCaCompSummaryList* Summaries() const { return FPrj->GetCompSummaryListObj(); }
    TCaQDDEItemList* Bills() const { return dynamic_cast<TCaQDDEItemList*>(FPrj->GetQDDEItemList()); }
    TCaComponentSetList* Sets() const { return dynamic_cast<TCaComponentSetList*>(FPrj->GetComponentSetList()); }

    // A floor of the project with a page on it.
    TCaBluePrint* AddFloor(const QString& ACode)
    {
        auto floor = std::make_unique<TCaFloor>();
        floor->SetFloor(ACode);
        floor->SetHeight(3);
        floor->SetFloorName(ACode + U("层"));
        TCaFloor* rawFloor = floor.get();
        EXPECT_GE(Floors().Add(std::move(floor)), 0);
        auto* pages = dynamic_cast<TCaBluePrintList*>(FPrj->GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        page->SetName(ACode + U("层平面"));
        page->SetOwner(pages);
        TCaBluePrint* raw = page.get();
        EXPECT_GE(pages->IOwningList::Add(std::move(page)), 0);
        raw->SetFloor(rawFloor);
        return raw;
    }

    // A set of the speciality whose components are named after it.
    TCaComponentSet* AddSet(const QString& AName, const QString& ASpec = U("电气"))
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
        raw->SetCompCategory(U("配管"));
        raw->SetCompSubClass(U("电线管"));
        return raw;
    }

    // A component of the set with the quantity result, on the page (none: no floor), filed.
    TCaComponent* Comp(TCaComponentSet* ASet, const QString& AQty, TCaBluePrint* APage = nullptr)
    {
        std::unique_ptr<TCaBaseItem> made = ASet->CreateComponent(cdHorizontal, true);
        auto* comp = dynamic_cast<TCaComponent*>(made.get());
        EXPECT_NE(comp, nullptr);
        TCaComponentList* list = FPrj->GetCaComponentList();
        comp->SetOwner(list);
        (void)made.release();
        EXPECT_GE(list->IOwningList::Add(std::unique_ptr<TCaComponent>(comp)), 0);
        TCaCompParamList* params = comp->GetParamList();
        if (!params->GetItemByCode(ParamCodeQuantity)) {
            const int at = params->AddTestParam(ParamCodeQuantity, AQty, U("m"), ParamGroupCalcResult, ptNumber,
                                                pitCommon, etEditBox);
            EXPECT_GE(at, 0);
            params->GetParam(at)->SetName(ParamCodeQuantity);
        }
        params->GetItemByCode(ParamCodeQuantity)->SetIsChecked(true);
        params->SetParamExpr(ParamCodeQuantity, AQty);
        if (APage)
            comp->AddBluePrintIDPath(APage->GetIDPath());
        (void)comp->Calc();
        Summaries()->UpdateData(comp, true);
        return comp;
    }

    // A bill item of the project with quotas named as given, bound to the summary.
    TCaListing* Bind(TCaCompSummary* ASummary, const QString& ACode, const QStringList& AQuotaNames = {})
    {
        auto bill = std::make_unique<TCaListing>();
        bill->SetCode(ACode);
        bill->SetName(U("配管") + ACode);
        bill->SetUnits(U("m"));
        TCaListing* raw = bill.get();
        EXPECT_GE(Bills()->AddListing(bill.release()), 0);
        for (int i = 0; i < AQuotaNames.size(); ++i) {
            auto quota = std::make_unique<TCaQuota>();
            quota->SetCode(ACode.right(1) + U("-%1").arg(i + 1));
            quota->SetName(AQuotaNames[i]);
            quota->SetUnits(U("m"));
            quota->SetOwner(raw);
            EXPECT_GE(raw->IOwningList::Add(std::move(quota)), 0);
        }
        BindAgain(ASummary, raw);
        return raw;
    }

    // Binds the summary to a bill item made earlier.
    static void BindAgain(TCaCompSummary* ASummary, TCaListing* ABill)
    {
        TCaCompQtyStat* line = ASummary->GetCompQtyStatList()->CreateNewCompQtyStatByListing(ABill);
        ASSERT_NE(line, nullptr);
        QList<TObject*> all;
        line->GetAllQtyStatItems(all);
        for (TObject* obj : all)
            static_cast<TCaCompQtyStat*>(obj)->AssignSumCode(ParamCodeQuantity);
        EXPECT_EQ(ASummary->UpdateQtyStat(), 0);
    }

    TCaCompSummary* SummaryOf(TCaComponent* AComp) const { return Summaries()->SummaryOf(AComp); }

    // A view of the class on key list and expand-state list AIndex, bound to the summaries.
    template <class TView> std::unique_ptr<TView> Bound(int AIndex)
    {
        auto view = std::make_unique<TView>();
        BindFloorView(view.get(), SummarySortKeyLists[size_t(AIndex)].get(), AIndex);
        return view;
    }
    // Binds the view to the summaries on the keys and expand-state list AIndex (the floor
    // view's by default), with the records given, if any.
    void BindFloorView(TCaSummaryTreeView* AView, const QStringList* AKeys, int AIndex = 3,
                       QList<TCaCompViewItem*>* AGiven = nullptr)
    {
        AView->InitExpandList(SummaryExpandLists[size_t(AIndex)].get());
        AView->InitSortTypeList(AKeys);
        AView->SetDataObject(Summaries());
        if (AGiven)
            AView->SetCompViewItemList(AGiven);
        EXPECT_EQ(AView->DataViewBind(), 0);
    }

    struct TPipesAndCables {
        TCaBluePrint* One;
        TCaBluePrint* Two;
        TCaComponentSet* Pipe;
        TCaComponentSet* Cable;
    };
    // Floors "1" and "2"; pipes of 0.1 and 0.2 on floor 2 and of 3 on floor 1, a cable of 4
    // on floor 1.
    TPipesAndCables AddPipesAndCables()
    {
        TPipesAndCables made{AddFloor(QStringLiteral("1")), AddFloor(QStringLiteral("2")),
                             AddSet(QStringLiteral("电线管")), AddSet(QStringLiteral("电缆"))};
        Comp(made.Pipe, QStringLiteral("0.1"), made.Two);
        Comp(made.Pipe, QStringLiteral("0.2"), made.Two);
        Comp(made.Pipe, QStringLiteral("3"), made.One);
        Comp(made.Cable, QStringLiteral("4"), made.One);
        return made;
    }

    static TCaSummaryViewItem* Row(const TBaseDataView& AView, int AIndex)
    {
        return dynamic_cast<TCaSummaryViewItem*>(AView.GetItem(AIndex));
    }
    // "name|TotalQty" of every row, children indented by a blank per level.
    static QStringList Rows(const TBaseDataView& AView)
    {
        QStringList rows;
        for (int i = 0; i < AView.Count(); ++i) {
            TCaSummaryViewItem* node = Row(AView, i);
            rows << QString(node->IsFirstLay() ? 0 : 1, QLatin1Char(' ')) + node->GetName() + U("|") + node->GetTotalQty();
        }
        return rows;
    }

    QTemporaryDir FDir;
    std::unique_ptr<TCaProject> FPrj;
};

} // namespace summarytreetest
