// The combined subtotal view (component sets, combined components with a node per
// sub-component) and the view of every calculation result, on a real project.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/quantities/unCaSubTotalTreeViewEx.h"
#include "SubTotalTestSupport.h"

using namespace subtotaltest;

namespace {

class SubTotalTreeViewExTest : public SubTotalTest {
protected:
    TCaComponentSetList* Sets() const { return static_cast<TCaComponentSetList*>(Project->GetComponentSetList()); }

    // A set of the electric speciality whose horizontal template has sub-templates of the names.
    TCaComponentSet* NewSet(const QString& AName, const QStringList& ASubNames)
    {
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(AName);
        set->SetCompSpec(U("电气"));
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(AName);
        temp->SetCompDirect(cdHorizontal);
        temp->SetDigitizerType(tdtLines);
        for (const QString& subName : ASubNames) {
            auto sub = std::make_unique<TCaTemplateComponent>();
            sub->SetName(subName);
            sub->SetOwner(temp.get());
            EXPECT_GE(temp->IOwningList::Add(std::move(sub)), 0);
        }
        set->AddTemplateComponent(std::move(temp));
        TCaComponentSet* raw = set.get();
        set->SetOwner(Sets());
        Sets()->Add(set.release());
        return raw;
    }
    // A component of the set on the page with a ticked length, its sub-components with theirs;
    // everything filed.
    TCaComponent* Place(TCaComponentSet* ASet, TCaBluePrint* APage, const QString& ALength,
                        const QStringList& ASubLengths = {})
    {
        std::unique_ptr<TCaBaseItem> item = ASet->CreateComponent(cdHorizontal, true);
        auto* comp = dynamic_cast<TCaComponent*>(item.get());
        EXPECT_NE(comp, nullptr);
        if (!comp)
            return nullptr;
        (void)item.release();
        comp->SetOwner(Project->GetCaComponentList());
        EXPECT_GE(Project->GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp)), 0);
        if (APage)
            comp->AddBluePrintIDPath(APage->GetIDPath());
        AddParam(comp, U("长度"), ALength, U("m"), ParamGroupCalcResult, ptNumber, true);
        EXPECT_EQ(comp->Count(), ASubLengths.size());
        for (int i = 0; i < comp->Count() && i < ASubLengths.size(); ++i) {
            auto* sub = dynamic_cast<TCaComponent*>(comp->GetSubComp(i));
            AddParam(sub, U("长度"), ASubLengths.at(i), U("m"), ParamGroupCalcResult, ptNumber, true);
            (void)sub->Calc();
            Summaries()->UpdateData(sub, true);
        }
        (void)comp->Calc();
        Summaries()->UpdateData(comp, true);
        return comp;
    }
    static QStringList Names(TCaSubTotalViewItem* ANode)
    {
        QStringList names;
        for (int i = 0; i < ANode->Count(); ++i)
            names << ANode->GetNode(i)->GetName();
        return names;
    }
};

} // namespace

TEST_F(SubTotalTreeViewExTest, ACombinedComponentShowsItsSubComponentsUnlessBracketsAreNotCounted)
{
    TCaBluePrint* page = AddPage(QString());
    TCaComponentSet* set = NewSet(U("组合灯"), {U("灯体"), U("支架")});
    ASSERT_TRUE(set->GetIsCombinedComp());
    TCaComponent* lamp = Place(set, page, U("5"), {U("2"), U("3")});

    {
        TCaSubTotalTreeViewEx view;
        Build(view, Summaries(), {U("构件")});
        EXPECT_EQ(Names(view.GetTreeData()), QStringList{U("组合灯")});
        auto* node = dynamic_cast<TCaSubTotalViewItemEx*>(view.GetTreeData()->GetNode(0));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetViewType(), vtComposition);
        EXPECT_EQ(node->GetComponentSet(), set);
        EXPECT_EQ(node->GetCompSpec(), U("电气"));
        EXPECT_EQ(node->GetCompSum(), Summaries()->SummaryOf(lamp));
        EXPECT_EQ(Names(node), (QStringList{U("支架"), U("灯体")}));
        EXPECT_EQ(node->GetTotalQty(), U("5"));
        EXPECT_EQ(node->GetUnits(), U("m"));
        EXPECT_EQ(node->GetFloorNum(), U("1"));
        EXPECT_TRUE(node->HasComponent(lamp));
        auto* body = dynamic_cast<TCaSubTotalViewItemEx*>(node->GetItemByName(U("灯体")));
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetTotalQty(), U("2"));
        EXPECT_EQ(dynamic_cast<TCaSubTotalViewItemEx*>(node->GetItemByName(U("支架")))->GetTotalQty(), U("3"));
        EXPECT_EQ(body->GetFirstComponent(), lamp->GetSubComp(0));
        EXPECT_EQ(body->GetCompSum(), Summaries()->SummaryOf(lamp->GetSubComp(0)));
    }

    // "否" for brackets: one node, no sub-component nodes.
    AddParam(lamp, U("是否计算支架"), U("否"), QString(), U("属性"), ptText, false);
    TCaSubTotalTreeViewEx view;
    Build(view, Summaries(), {U("构件")});
    ASSERT_EQ(view.GetTreeData()->Count(), 1);
    EXPECT_EQ(view.GetTreeData()->GetNode(0)->Count(), 0);
    lamp->GetParamList()->SetParamExpr(U("是否计算支架"), U("是"));
    Build(view, Summaries(), {U("构件")});
    EXPECT_EQ(view.GetTreeData()->GetNode(0)->Count(), 2);
}

TEST_F(SubTotalTreeViewExTest, PlainSetsGoByTheirSummariesAndFloors)
{
    AddFloor(U("1"), U("1层"));
    TCaBluePrint* page = AddPage(U("1层"));
    TCaComponentSet* pipes = NewSet(U("管"), {});
    TCaComponent* pipe = Place(pipes, page, U("4"));
    Place(pipes, page, U("6"));

    TCaSubTotalTreeViewEx view;
    Build(view, Summaries(), {U("楼层"), U("构件")});
    EXPECT_EQ(Rows(view), (QStringList{U("1层"), U(" 管")}));
    TCaSubTotalViewItem* node = Child(view.GetTreeData(), {0, 0});
    EXPECT_EQ(node->GetTotalQty(), U("10"));
    EXPECT_EQ(node->GetCompSum(), Summaries()->SummaryOf(pipe));
    EXPECT_EQ(view.GetTreeData()->GetViewType(), vtComposition);
    EXPECT_EQ(Child(view.GetTreeData(), {0})->GetViewType(), vtComposition);
}

TEST_F(SubTotalTreeViewExTest, BudgetProjectsSplitCombinedNodesBySpaceType)
{
    AddFloor(U("B1"), U("地下一层"));
    AddFloor(U("1"), U("1层"));
    TCaComponentSet* set = NewSet(U("组合灯"), {U("灯体")});
    // Filed while the project is of another type: one summary for both space types.
    const QString budgetType = Project->GetPrjType();
    Project->GetPrjSurvey()->SetPrjType(U("V2.6"));
    ASSERT_FALSE(Project->PrjIsBudget());
    TCaComponent* below = Place(set, AddPage(U("地下一层")), U("1"), {U("1")});
    TCaComponent* above = Place(set, AddPage(U("1层")), U("2"), {U("1")});
    ASSERT_EQ(below->GetCompSummaryIDPath(), above->GetCompSummaryIDPath());

    TCaSubTotalTreeViewEx plain;
    Build(plain, Summaries(), {U("构件")});
    ASSERT_EQ(plain.GetTreeData()->Count(), 1);
    EXPECT_EQ(plain.GetTreeData()->GetNode(0)->GetTotalQty(), U("3"));

    Project->GetPrjSurvey()->SetPrjType(budgetType);
    ASSERT_TRUE(Project->PrjIsBudget());
    TCaSubTotalTreeViewEx budget;
    Build(budget, Summaries(), {U("构件")});
    ASSERT_EQ(budget.GetTreeData()->Count(), 2);
    QStringList types{budget.GetTreeData()->GetNode(0)->GetSpaceType(), budget.GetTreeData()->GetNode(1)->GetSpaceType()};
    types.sort();
    EXPECT_EQ(types, (QStringList{U("地上工程"), U("地下工程")}));
}

TEST_F(SubTotalTreeViewExTest, AnErrorInTheCalculationTextMakesTheTotalAnError)
{
    TCaComponentSet* set = NewSet(U("组合灯"), {U("灯体")});
    Place(set, AddPage(QString()), U("1/0+"), {U("2")});
    TCaSubTotalTreeViewEx view;
    Build(view, Summaries(), {U("构件")});
    ASSERT_EQ(view.GetTreeData()->Count(), 1);
    TCaSubTotalViewItem* node = view.GetTreeData()->GetNode(0);
    EXPECT_TRUE(node->GetCalcExpr().contains(U("错误"))) << node->GetCalcExpr().toStdString();
    EXPECT_EQ(node->GetTotalQty(), U("错误"));
    EXPECT_EQ(node->GetQty(), U("错误"));
    EXPECT_FALSE(node->GetCalcCorrect());
    node->SetSelected(true);
    EXPECT_FALSE(node->GetSelected());
}

TEST_F(SubTotalTreeViewExTest, AllResultsViewListsEveryResultAndHidesZerosOnRequest)
{
    TCaBluePrint* page = AddPage(QString());
    TCaComponent* lamp = AddComp(U("灯"), page, nullptr, U("2"));
    AddParam(lamp, U("数量"), U("0"), U("个"), ParamGroupCalcResult, ptNumber, false);
    (void)lamp->Calc();
    // A component without calculation results has no summary and so no node.
    auto bare = std::make_unique<TCaComponent>();
    bare->SetName(U("无结果"));
    bare->SetOwner(Project->GetCaComponentList());
    ASSERT_GE(Project->GetCaComponentList()->IOwningList::Add(std::move(bare)), 0);

    TCaSubtotalTreeView_ShowAllCalcResult view;
    // No result chosen: this view builds all the same.
    const QStringList levels{U("构件")};
    view.InitSortTypeList(&levels);
    ASSERT_EQ(view.SetDataObject(Summaries()), 0);
    view.Expand(true);
    ASSERT_EQ(view.DataViewBind(), 0);
    EXPECT_EQ(Rows(view), (QStringList{U("灯"), U(" 长度"), U(" 数量")}));
    TCaSubTotalViewItem* node = view.GetTreeData()->GetNode(0);
    EXPECT_EQ(node->GetCaclResule(), QString());
    EXPECT_EQ(node->GetNode(0)->GetCode(), U("计算结果"));
    EXPECT_EQ(node->GetNode(0)->GetTotalQty(), U("2"));
    EXPECT_EQ(node->GetNode(1)->GetTotalQty(), U("0"));
    EXPECT_EQ(node->GetNode(1)->GetUnits(), U("个"));
    EXPECT_TRUE(node->GetNode(0)->IsCondition(lamp));

    WriteShowZero(false);
    ASSERT_EQ(view.SetDataObject(Summaries()), 0);
    view.Expand(true);
    ASSERT_EQ(view.DataViewBind(), 0);
    EXPECT_EQ(Rows(view), (QStringList{U("灯"), U(" 长度")}));
}
