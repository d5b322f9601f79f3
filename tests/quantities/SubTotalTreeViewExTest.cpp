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

// The helpers build a small model step by step: NewSetOf turns TTemp trees into template
// components of a set, NewComp creates project components from that set, and Place or Fill gives
// them lengths and files them with the summaries. The tests then build a view and compare its
// nodes with the lengths they put in. Filing has a fixed order: parameters first, then Calc, then
// UpdateData, with sub-components before their owner. Lengths within a test mostly differ, so a
// quantity counted in the wrong node shows as a wrong total. Sets go to the project's list unless
// a test passes a list of its own.
class SubTotalTreeViewExTest : public SubTotalTest {
protected:
    // The cast is unchecked, so it holds only while the project's list really is a
    // TCaComponentSetList.
    TCaComponentSetList* Sets() const { return static_cast<TCaComponentSetList*>(Project->GetComponentSetList()); }

    // A template component and the sub-templates below it, by name.
    struct TTemp {
        QString Name;
        // The struct may hold a vector of itself, as std::vector accepts an incomplete element
        // type. An empty Subs marks a leaf and ends the recursion in MakeTemplate.
        std::vector<TTemp> Subs;
    };
    // Works depth first: a sub-template is complete, with its own subs, before its parent takes it
    // over. The direction is handed down unchanged, so one tree has one direction throughout. The
    // caller owns the result.
    static std::unique_ptr<TCaTemplateComponent> MakeTemplate(const TTemp& ATemp, TCaCompDirection ADirect)
    {
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(ATemp.Name);
        temp->SetCompDirect(ADirect);
        temp->SetDigitizerType(tdtLines);
        for (const TTemp& sub : ATemp.Subs) {
            std::unique_ptr<TCaTemplateComponent> made = MakeTemplate(sub, ADirect);
            // The owner is set before the Add because std::move leaves made empty afterwards. A
            // negative index fails the test, but the building goes on.
            made->SetOwner(temp.get());
            EXPECT_GE(temp->IOwningList::Add(std::move(made)), 0);
        }
        return temp;
    }
    // A set of the electric speciality with a template per direction, the first one current, in
    // the list (none: the project's).
    TCaComponentSet* NewSetOf(const QString& AName, const std::vector<std::pair<TCaCompDirection, TTemp>>& ATemplates,
                              TCaComponentSetList* AList = nullptr)
    {
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(AName);
        set->SetCompSpec(U("电气"));
        for (const auto& [direct, temp] : ATemplates)
            set->AddTemplateComponent(MakeTemplate(temp, direct));
        // The plain pointer has to be taken before release() empties the unique_ptr. Callers only
        // borrow it, since the list has been handed the set by then.
        TCaComponentSet* raw = set.get();
        TCaComponentSetList* list = AList ? AList : Sets();
        set->SetOwner(list);
        list->Add(set.release());
        return raw;
    }
    // A set of the electric speciality whose horizontal template has sub-templates of the names.
    TCaComponentSet* NewSet(const QString& AName, const QStringList& ASubNames)
    {
        // The template bears the name of its set, so the same name finds the top component in Fill
        // and its node in the view. With no sub-names the template is a leaf and the set is a
        // plain one, as for "管".
        TTemp temp{AName, {}};
        for (const QString& subName : ASubNames)
            temp.Subs.push_back({subName, {}});
        return NewSetOf(AName, {{cdHorizontal, temp}});
    }
    // A project component of the set in the direction, on the page and loop (none: none).
    TCaComponent* NewComp(TCaComponentSet* ASet, TCaBluePrint* APage, TCaCompDirection ADirect = cdHorizontal,
                          TCaLoop* ALoop = nullptr)
    {
        // The strip test makes this call with false instead of true, and its component is then not
        // found in the set by IndexOf.
        std::unique_ptr<TCaBaseItem> item = ASet->CreateComponent(ADirect, true);
        // The cast comes before the release, so an object of another type is still destroyed by
        // item when the function returns null.
        auto* comp = dynamic_cast<TCaComponent*>(item.get());
        EXPECT_NE(comp, nullptr);
        if (!comp)
            return nullptr;
        (void)item.release();
        comp->SetOwner(Project->GetCaComponentList());
        // The pointer is wrapped again as the component type because the Add takes a unique_ptr.
        // The object stays the same, so comp remains usable while the list holds it.
        EXPECT_GE(Project->GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp)), 0);
        if (APage)
            comp->AddBluePrintIDPath(APage->GetIDPath());
        if (ALoop)
            comp->SetLoopIDPath(ALoop->GetIDPath());
        // Nothing is filed yet. The caller can still add parameters that affect the summary, such
        // as a wiring form, and must then run Calc and UpdateData itself or through Fill.
        return comp;
    }
    // A component of the set on the page with a ticked length, its sub-components with theirs;
    // everything filed.
    TCaComponent* Place(TCaComponentSet* ASet, TCaBluePrint* APage, const QString& ALength,
                        const QStringList& ASubLengths = {})
    {
        TCaComponent* comp = NewComp(ASet, APage);
        if (!comp)
            return nullptr;
        // The last argument is the tick. The all-results test passes false there for a result that
        // is not ticked.
        AddParam(comp, U("长度"), ALength, U("m"), ParamGroupCalcResult, ptNumber, true);
        // The lengths match the sub-components by position, so both counts should agree. A
        // mismatch fails the test without ending it, which is why the loop is bounded by both.
        EXPECT_EQ(comp->Count(), ASubLengths.size());
        for (int i = 0; i < comp->Count() && i < ASubLengths.size(); ++i) {
            auto* sub = dynamic_cast<TCaComponent*>(comp->GetSubComp(i));
            AddParam(sub, U("长度"), ASubLengths.at(i), U("m"), ParamGroupCalcResult, ptNumber, true);
            (void)sub->Calc();
            // Sub-components are filed before the component that holds them, each after its own
            // Calc so that UpdateData sees the calculated state.
            Summaries()->UpdateData(sub, true);
        }
        (void)comp->Calc();
        Summaries()->UpdateData(comp, true);
        return comp;
    }
    // Gives every component of the tree whose name is listed a ticked length ("" none), then
    // files the tree deepest first.
    void Fill(TCaComponent* AComp, const QMap<QString, QString>& ALengths)
    {
        // A name missing from the map yields an empty string, just like an explicit "". Both leave
        // the component without a length, so an empty map makes a whole tree without results.
        if (const QString length = ALengths.value(AComp->GetName()); !length.isEmpty())
            AddParam(AComp, U("长度"), length, U("m"), ParamGroupCalcResult, ptNumber, true);
        // The recursion runs before this component's own Calc and UpdateData, which gives the
        // deepest-first order. The same map serves all levels, so equal names at different depths
        // get equal lengths.
        for (int i = 0; i < AComp->Count(); ++i)
            Fill(dynamic_cast<TCaComponent*>(AComp->GetSubComp(i)), ALengths);
        (void)AComp->Calc();
        Summaries()->UpdateData(AComp, true);
    }
    TCaComponent* PlaceTree(TCaComponentSet* ASet, TCaBluePrint* APage, const QMap<QString, QString>& ALengths,
                            TCaCompDirection ADirect = cdHorizontal, TCaLoop* ALoop = nullptr)
    {
        TCaComponent* comp = NewComp(ASet, APage, ADirect, ALoop);
        // The null check keeps Fill from dereferencing a component that NewComp could not make.
        // That failure has already been recorded there.
        if (comp)
            Fill(comp, ALengths);
        return comp;
    }
    static TCaSubTotalViewItemEx* ExNode(TCaSubTotalViewItem* ANode) { return dynamic_cast<TCaSubTotalViewItemEx*>(ANode); }
    // Keys the top nodes by space type, for tests that do not rely on the nodes' order.
    // QMap::insert replaces an equal key, so two nodes of one type would collapse into one entry;
    // callers therefore check the size or the keys as well.
    static QMap<QString, TCaSubTotalViewItem*> BySpaceType(TCaSubTotalViewItem* ARoot)
    {
        QMap<QString, TCaSubTotalViewItem*> nodes;
        for (int i = 0; i < ARoot->Count(); ++i)
            nodes.insert(ARoot->GetNode(i)->GetSpaceType(), ARoot->GetNode(i));
        return nodes;
    }
    // Lists direct children only, in view order and without the indentation that the expected
    // texts of Rows carry.
    static QStringList Names(TCaSubTotalViewItem* ANode)
    {
        QStringList names;
        for (int i = 0; i < ANode->Count(); ++i)
            names << ANode->GetNode(i)->GetName();
        return names;
    }
};

} // namespace

// One lamp of length 5 with a body of 2 and a bracket of 3 is shown three times: with no bracket
// parameter, with "否" and with "是". The sub-component nodes are there in the first and the last
// case.
TEST_F(SubTotalTreeViewExTest, ACombinedComponentShowsItsSubComponentsUnlessBracketsAreNotCounted)
{
    TCaBluePrint* page = AddPage(QString());
    TCaComponentSet* set = NewSet(U("组合灯"), {U("灯体"), U("支架")});
    ASSERT_TRUE(set->GetIsCombinedComp());
    TCaComponent* lamp = Place(set, page, U("5"), {U("2"), U("3")});

    {
        // The inner scope ends this view, and with it the use of its node pointers, before the
        // lamp gets another parameter.
        TCaSubTotalTreeViewEx view;
        Build(view, Summaries(), {U("构件")});
        EXPECT_EQ(Names(view.GetTreeData()), QStringList{U("组合灯")});
        auto* node = dynamic_cast<TCaSubTotalViewItemEx*>(view.GetTreeData()->GetNode(0));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetViewType(), vtComposition);
        EXPECT_EQ(node->GetComponentSet(), set);
        EXPECT_EQ(node->GetCompSpec(), U("电气"));
        EXPECT_EQ(node->GetCompSum(), Summaries()->SummaryOf(lamp));
        // The view does not keep the template's order: "灯体" was made first but stands second. The
        // extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(Names(node), (QStringList{U("支架"), U("灯体")}));
        // The combined node shows the lamp's own length, 5, and not the sum with its parts, which
        // would be 5 + 2 + 3 = 10.
        EXPECT_EQ(node->GetTotalQty(), U("5"));
        EXPECT_EQ(node->GetUnits(), U("m"));
        // This value is not the floor's code: the page here has no floor, and the strip test gets
        // "1" as well for a lamp on floor "3".
        EXPECT_EQ(node->GetFloorNum(), U("1"));
        EXPECT_TRUE(node->HasComponent(lamp));
        auto* body = dynamic_cast<TCaSubTotalViewItemEx*>(node->GetItemByName(U("灯体")));
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetTotalQty(), U("2"));
        EXPECT_EQ(dynamic_cast<TCaSubTotalViewItemEx*>(node->GetItemByName(U("支架")))->GetTotalQty(), U("3"));
        // The first sub-component is the body, as sub-components follow the order of the template.
        // The node is matched to it by identity and by summary, not just by name.
        EXPECT_EQ(body->GetFirstComponent(), lamp->GetSubComp(0));
        EXPECT_EQ(body->GetCompSum(), Summaries()->SummaryOf(lamp->GetSubComp(0)));
    }

    // "否" for brackets: one node, no sub-component nodes.
    AddParam(lamp, U("是否计算支架"), U("否"), QString(), U("属性"), ptText, false);
    TCaSubTotalTreeViewEx view;
    // The parameter is read when the tree is built: the test calls neither Calc nor UpdateData
    // between the change and the Build.
    Build(view, Summaries(), {U("构件")});
    ASSERT_EQ(view.GetTreeData()->Count(), 1);
    EXPECT_EQ(view.GetTreeData()->GetNode(0)->Count(), 0);
    // The same view is built a second time, so this also checks that a rebuild brings back the
    // nodes that "否" had left out.
    lamp->GetParamList()->SetParamExpr(U("是否计算支架"), U("是"));
    Build(view, Summaries(), {U("构件")});
    EXPECT_EQ(view.GetTreeData()->GetNode(0)->Count(), 2);
}

// Two pipes of one set on one floor share a summary and hence a node, whose total is 4 + 6 = 10.
// That node is reached by the path {0, 0}: first floor node, then its first child.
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
    // The type must change before the two lamps are placed, because the summary is settled at
    // filing time. In a budget project the lamps would get a summary each, and the split would not
    // have to come from the view.
    Project->GetPrjSurvey()->SetPrjType(U("V2.6"));
    ASSERT_FALSE(Project->PrjIsBudget());
    TCaComponent* below = Place(set, AddPage(U("地下一层")), U("1"), {U("10")});
    TCaComponent* above = Place(set, AddPage(U("1层")), U("2"), {U("20")});
    // Precondition for the rest: with two summaries, two nodes would prove nothing about splitting
    // by space type.
    ASSERT_EQ(below->GetCompSummaryIDPath(), above->GetCompSummaryIDPath());

    TCaSubTotalTreeViewEx plain;
    Build(plain, Summaries(), {U("构件")});
    ASSERT_EQ(plain.GetTreeData()->Count(), 1);
    // Outside a budget project both lamps count in one node: 1 + 2 = 3.
    EXPECT_EQ(plain.GetTreeData()->GetNode(0)->GetTotalQty(), U("3"));

    // Only the project type goes back to the saved value. The components are not filed again, so
    // the two nodes below come from a single summary.
    Project->GetPrjSurvey()->SetPrjType(budgetType);
    ASSERT_TRUE(Project->PrjIsBudget());
    TCaSubTotalTreeViewEx budget;
    Build(budget, Summaries(), {U("构件")});
    ASSERT_EQ(budget.GetTreeData()->Count(), 2);
    QStringList types{budget.GetTreeData()->GetNode(0)->GetSpaceType(), budget.GetTreeData()->GetNode(1)->GetSpaceType()};
    // Sorting makes the comparison independent of which space type the view puts first.
    types.sort();
    EXPECT_EQ(types, (QStringList{U("地上工程"), U("地下工程")}));
    // Each counts the components of its own space type only, its sub-component nodes too.
    const QMap<QString, TCaSubTotalViewItem*> bySpace = BySpaceType(budget.GetTreeData());
    // Two entries prove that the space types differ, since equal ones would share a key. It also
    // means the value() calls below do not yield null for these names.
    ASSERT_EQ(bySpace.size(), 2);
    EXPECT_EQ(bySpace.value(U("地下工程"))->GetTotalQty(), U("1"));
    EXPECT_EQ(bySpace.value(U("地上工程"))->GetTotalQty(), U("2"));
    EXPECT_EQ(bySpace.value(U("地下工程"))->GetNode(0)->GetTotalQty(), U("10"));
    EXPECT_EQ(bySpace.value(U("地上工程"))->GetNode(0)->GetTotalQty(), U("20"));
    EXPECT_EQ(bySpace.value(U("地上工程"))->GetNode(0)->GetSpaceType(), U("地上工程"));
}

TEST_F(SubTotalTreeViewExTest, AnErrorInTheCalculationTextMakesTheTotalAnError)
{
    TCaComponentSet* set = NewSet(U("组合灯"), {U("灯体")});
    // The text divides by zero and ends in an operator without a right-hand side, so it has no
    // valid result. The body's "2" is well formed, and the error comes from the lamp's own length.
    Place(set, AddPage(QString()), U("1/0+"), {U("2")});
    TCaSubTotalTreeViewEx view;
    Build(view, Summaries(), {U("构件")});
    ASSERT_EQ(view.GetTreeData()->Count(), 1);
    TCaSubTotalViewItem* node = view.GetTreeData()->GetNode(0);
    EXPECT_TRUE(node->GetCalcExpr().contains(U("错误"))) << node->GetCalcExpr().toStdString();
    // The error text takes the place of the number in both quantities, so code that reads them
    // cannot count on a numeric string.
    EXPECT_EQ(node->GetTotalQty(), U("错误"));
    EXPECT_EQ(node->GetQty(), U("错误"));
    EXPECT_FALSE(node->GetCalcCorrect());
    // A node whose calculation is not correct refuses selection: the setter is called with true
    // and the node stays unselected.
    node->SetSelected(true);
    EXPECT_FALSE(node->GetSelected());
}

TEST_F(SubTotalTreeViewExTest, AllResultsViewListsEveryResultAndHidesZerosOnRequest)
{
    TCaBluePrint* page = AddPage(QString());
    TCaComponent* lamp = AddComp(U("灯"), page, nullptr, U("2"));
    // The count is zero and not ticked, so one entry serves two checks: results are listed without
    // a tick, and a zero result can be hidden.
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
    // The steps are spelled out here because no result is selected for the view: levels first,
    // then the data, then the expansion, then the binding that fills the tree.
    view.InitSortTypeList(&levels);
    ASSERT_EQ(view.SetDataObject(Summaries()), 0);
    view.Expand(true);
    ASSERT_EQ(view.DataViewBind(), 0);
    EXPECT_EQ(Rows(view), (QStringList{U("灯"), U(" 长度"), U(" 数量")}));
    TCaSubTotalViewItem* node = view.GetTreeData()->GetNode(0);
    // The component node carries no result name of its own. The results stand one level below, one
    // node each, with their own units and totals.
    EXPECT_EQ(node->GetCaclResule(), QString());
    EXPECT_EQ(node->GetNode(0)->GetCode(), U("计算结果"));
    EXPECT_EQ(node->GetNode(0)->GetTotalQty(), U("2"));
    EXPECT_EQ(node->GetNode(1)->GetTotalQty(), U("0"));
    EXPECT_EQ(node->GetNode(1)->GetUnits(), U("个"));
    EXPECT_TRUE(node->GetNode(0)->IsCondition(lamp));

    WriteShowZero(false);
    // The setting takes effect with a new binding. The levels are not given again, as the view
    // keeps them from the first round. "数量" has the total 0 and drops out, while "长度" with 2
    // stays.
    ASSERT_EQ(view.SetDataObject(Summaries()), 0);
    view.Expand(true);
    ASSERT_EQ(view.DataViewBind(), 0);
    EXPECT_EQ(Rows(view), (QStringList{U("灯"), U(" 长度")}));
}

TEST_F(SubTotalTreeViewExTest, FloorAndLoopLevelsStandAboveTheCombinedNodesAndLimitWhatTheyCount)
{
    AddFloor(U("1"), U("1层"));
    AddFloor(U("2"), U("2层"));
    TCaLoop* wl1 = AddLoop(U("WL1"));
    TCaLoop* wl2 = AddLoop(U("WL2"));
    TCaComponentSet* set = NewSet(U("组合灯"), {U("灯体"), U("支架")});
    // The arguments are the lengths of lamp, body and bracket, in that order, whereas the view
    // lists the bracket before the body.
    const auto lengths = [](const char* ALamp, const char* ABody, const char* ABracket) {
        return QMap<QString, QString>{{U("组合灯"), U(ALamp)}, {U("灯体"), U(ABody)}, {U("支架"), U(ABracket)}};
    };
    // The floorless lamp comes first: "其它层" still goes after the floors.
    PlaceTree(set, AddPage(QString()), lengths("11", "6", "5"), cdHorizontal, wl1);
    PlaceTree(set, AddPage(U("2层")), lengths("7", "4", "3"), cdHorizontal, wl1);
    PlaceTree(set, AddPage(U("1层")), lengths("5", "2", "3"), cdHorizontal, wl1);
    PlaceTree(set, AddPage(U("1层")), lengths("1", "1", "0"), cdHorizontal, wl2);

    TCaSubTotalTreeViewEx view;
    Build(view, Summaries(), {U("楼层"), U("回路"), U("构件")});
    const QString l1 = U(" 电气/WL1"), l2 = U(" 电气/WL2");
    // The leading spaces show the depth: floor, loop, lamp, part. Each floor lists only the loops
    // that have lamps on it, so "WL2" appears under "1层" alone.
    EXPECT_EQ(Rows(view), (QStringList{U("1层"), l1, U("  组合灯"), U("   支架"), U("   灯体"), l2, U("  组合灯"),
                                       U("   支架"), U("   灯体"), U("2层"), l1, U("  组合灯"), U("   支架"), U("   灯体"),
                                       U("其它层"), l1, U("  组合灯"), U("   支架"), U("   灯体")}));
    TCaSubTotalViewItem* root = view.GetTreeData();
    for (const std::initializer_list<int>& path : {std::initializer_list<int>{0}, {0, 0}, {0, 1}, {1}, {2, 0}})
        EXPECT_EQ(Child(root, path)->GetViewType(), vtComposition);
    EXPECT_NE(dynamic_cast<TCaFloorViewItem*>(Child(root, {0})), nullptr);
    EXPECT_NE(dynamic_cast<TCaLoopViewItem*>(Child(root, {0, 0})), nullptr);
    // The serial number is compared with the view's own answer for the speciality and loop. The
    // check for a non-empty value matters because two empty strings would be equal too.
    EXPECT_EQ(Child(root, {0, 0})->GetLoopSN(), view.GetLoopSN(U("电气"), wl1));
    EXPECT_FALSE(Child(root, {0, 0})->GetLoopSN().isEmpty());
    EXPECT_TRUE(Child(root, {2})->IsOtherFloor);

    // Each combined node and each sub-component node counts its own floor and loop only.
    struct TCase {
        std::initializer_list<int> Path;
        const char* Total;
    };
    // Without the limits each lamp node would show 11 + 7 + 5 + 1 = 24. With them {0, 0, 0} counts
    // just the lamp on floor 1 and loop WL1, which is 5. Its child 0 is the bracket with 3 and its
    // child 1 the body with 2.
    const TCase cases[] = {
        {{0, 0, 0}, "5"}, {{0, 0, 0, 0}, "3"}, {{0, 0, 0, 1}, "2"}, {{0, 1, 0}, "1"}, {{0, 1, 0, 1}, "1"},
        {{1, 0, 0}, "7"}, {{1, 0, 0, 1}, "4"}, {{2, 0, 0}, "11"}, {{2, 0, 0, 1}, "6"},
    };
    for (const TCase& c : cases) {
        TCaSubTotalViewItem* node = Child(root, c.Path);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetTotalQty(), U(c.Total)) << node->GetSno().toStdString();
    }
    auto* lampFirst = ExNode(Child(root, {0, 0, 0}));
    ASSERT_NE(lampFirst, nullptr);
    // The node keeps the floor's code "1", not its name "1层", and the loop's name with the
    // speciality in front.
    EXPECT_EQ(lampFirst->GetCaFloorCode(), U("1"));
    EXPECT_EQ(lampFirst->GetCaLoopName(), U("电气/WL1"));
    EXPECT_EQ(ExNode(Child(root, {0, 0, 0, 1}))->GetCaFloorCode(), U("1")) << "sub-component nodes keep the context";
}

TEST_F(SubTotalTreeViewExTest, RootLoopLevelGathersTheSubLoopsOfOneRootLoop)
{
    TCaLoop* wl1 = AddLoop(U("WL1"));
    TCaLoop* wl11 = AddLoop(U("WL1-1"), wl1);
    TCaLoop* wl2 = AddLoop(U("WL2"));
    TCaComponentSet* set = NewSet(U("组合灯"), {U("灯体")});
    TCaBluePrint* page = AddPage(QString());
    PlaceTree(set, page, {{U("组合灯"), U("5")}, {U("灯体"), U("2")}}, cdHorizontal, wl1);
    // This lamp hangs on "WL1-1", a child of "WL1", so it belongs to the root loop "WL1" and gets
    // no loop node of its own.
    PlaceTree(set, page, {{U("组合灯"), U("7")}, {U("灯体"), U("4")}}, cdHorizontal, wl11);
    PlaceTree(set, page, {{U("组合灯"), U("1")}, {U("灯体"), U("1")}}, cdHorizontal, wl2);

    TCaSubTotalTreeViewEx view;
    Build(view, Summaries(), {U("按回路根节点统计"), U("构件")});
    EXPECT_EQ(Rows(view), (QStringList{U("WL1"), U(" 组合灯"), U("  灯体"), U("WL2"), U(" 组合灯"), U("  灯体")}));
    TCaSubTotalViewItem* root = view.GetTreeData();
    EXPECT_EQ(Child(root, {0})->GetCode(), U("根回路"));
    EXPECT_EQ(Child(root, {0, 0})->GetRootLoop(), wl1);
    // The lamps on "WL1" and "WL1-1" add up to 5 + 7 = 12, and their bodies to 2 + 4 = 6. The lamp
    // on "WL2" stays in its own branch with 1.
    EXPECT_EQ(Child(root, {0, 0})->GetTotalQty(), U("12"));
    EXPECT_EQ(Child(root, {0, 0, 0})->GetTotalQty(), U("6"));
    EXPECT_EQ(Child(root, {1, 0})->GetTotalQty(), U("1"));
}

TEST_F(SubTotalTreeViewExTest, ACombinedComponentInsideAPlainOneCountsThroughTheNodesOtherComponents)
{
    AddFloor(U("3"), U("3层"));
    TCaBluePrint* page = AddPage(U("3层"));
    TCaComponentSet* lamps = NewSet(U("组合灯"), {U("灯体"), U("支架")});
    TCaComponentSet* strips = NewSet(U("灯带"), {});
    // A lamp fitted into a strip afterwards: a sub-component of a plain component, and no
    // component of the lamp set.
    TCaComponent* strip = NewComp(strips, page);
    // The lamp is created with false and added to the strip instead of the project's list, so it
    // can be reached through its owner but not through its set. The raw pointer inner stays valid
    // after the move, as the strip then holds the object.
    std::unique_ptr<TCaBaseItem> made = lamps->CreateComponent(cdHorizontal, false);
    auto* inner = dynamic_cast<TCaComponent*>(made.get());
    ASSERT_NE(inner, nullptr);
    inner->SetOwner(strip);
    ASSERT_GE(strip->IOwningList::Add(std::move(made)), 0);
    // One call files the whole tree: first the lamp's parts, then the lamp, then the strip. That
    // gives the inner lamp the summary checked below.
    Fill(strip, {{U("灯带"), U("20")}, {U("组合灯"), U("5")}, {U("灯体"), U("2")}, {U("支架"), U("3")}});
    ASSERT_EQ(inner->Count(), 2);
    // Both conditions are needed for the case: the set does not know the lamp, yet the lamp has a
    // summary, so the view must find it another way.
    ASSERT_EQ(lamps->IndexOf(inner), -1);
    ASSERT_FALSE(inner->GetCompSummaryIDPath().isEmpty());

    TCaSubTotalTreeViewEx view;
    Build(view, Summaries(), {U("楼层"), U("构件")});
    // The lamp's node stands beside the strip's node and not below it, although the lamp is a
    // sub-component of the strip. The strip's set is a plain one, and its node shows no parts.
    EXPECT_EQ(Rows(view), (QStringList{U("3层"), U(" 灯带"), U(" 组合灯"), U("  支架"), U("  灯体")}));
    TCaSubTotalViewItem* root = view.GetTreeData();
    EXPECT_EQ(Child(root, {0, 0})->GetTotalQty(), U("20"));
    EXPECT_EQ(Child(root, {0, 0})->GetCompSum(), Summaries()->SummaryOf(strip));
    auto* node = ExNode(Child(root, {0, 1}));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetComponentSet(), lamps);
    EXPECT_EQ(node->GetOtherObjects(), (std::vector<TObject*>{inner}));
    EXPECT_EQ(node->GetCompSumIDPath(), inner->GetCompSummaryIDPath());
    EXPECT_TRUE(node->HasComponent(inner));
    EXPECT_FALSE(node->HasComponent(strip));
    // The lamp set holds no component: the figures come from the node's other components, and
    // its sub-component nodes' from their owner's.
    EXPECT_EQ(node->GetTotalQty(), U("5"));
    EXPECT_EQ(node->GetUnits(), U("m"));
    EXPECT_EQ(node->GetFloorNum(), U("1"));
    EXPECT_EQ(Child(root, {0, 1, 0})->GetTotalQty(), U("3"));
    EXPECT_EQ(Child(root, {0, 1, 1})->GetTotalQty(), U("2"));
    EXPECT_EQ(Child(root, {0, 1, 1})->GetUnits(), U("m"));
    EXPECT_FALSE(Child(root, {0, 1, 1})->GetCalcExpr().isEmpty());

    // A second lamp of the same summary standing on its own adds to the same node.
    TCaComponent* alone = PlaceTree(lamps, page, {{U("组合灯"), U("7")}, {U("灯体"), U("4")}, {U("支架"), U("1")}});
    // The shared summary is what lets the two lamps meet in one node.
    ASSERT_EQ(alone->GetCompSummaryIDPath(), inner->GetCompSummaryIDPath());
    Build(view, Summaries(), {U("楼层"), U("构件")});
    EXPECT_EQ(Rows(view), (QStringList{U("3层"), U(" 灯带"), U(" 组合灯"), U("  支架"), U("  灯体")}));
    // The rebuild replaces the tree, so root is fetched again before the other paths are read from
    // it. The node now joins the lamp in the strip with the one on its own: 5 + 7 = 12, with
    // brackets 3 + 1 = 4 and bodies 2 + 4 = 6.
    EXPECT_EQ(Child(root = view.GetTreeData(), {0, 1})->GetTotalQty(), U("12"));
    EXPECT_EQ(Child(root, {0, 1, 0})->GetTotalQty(), U("4"));
    EXPECT_EQ(Child(root, {0, 1, 1})->GetTotalQty(), U("6"));
}

TEST_F(SubTotalTreeViewExTest, ComponentsWhoseStructureDiffersFromTheTemplateGetANodePerDirection)
{
    // One set has two templates of different structure: the horizontal one has a body and a
    // bracket, the vertical one a body only. The horizontal one comes first and is therefore the
    // current template.
    TCaComponentSet* set = NewSetOf(U("组合灯"), {{cdHorizontal, {U("组合灯"), {{U("灯体"), {}}, {U("支架"), {}}}}},
                                                 {cdVertical, {U("组合灯"), {{U("灯体"), {}}}}}});
    TCaBluePrint* page = AddPage(QString());
    TCaComponent* flat = PlaceTree(set, page, {{U("组合灯"), U("5")}, {U("灯体"), U("2")}, {U("支架"), U("3")}});
    TCaComponent* upright = PlaceTree(set, page, {{U("组合灯"), U("7")}, {U("灯体"), U("4")}}, cdVertical);
    ASSERT_EQ(upright->Count(), 1);

    TCaSubTotalTreeViewEx view;
    Build(view, Summaries(), {U("构件")});
    TCaSubTotalViewItem* root = view.GetTreeData();
    ASSERT_EQ(root->Count(), 2) << Rows(view).join(U("|")).toStdString();
    auto* first = ExNode(root->GetNode(0));
    auto* second = ExNode(root->GetNode(1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The order of the two nodes is not part of the check, so they are swapped if the vertical one
    // comes first. Both pointers have been checked for null before this.
    if (first->GetCompDirect() != cdHorizontal)
        std::swap(first, second);
    EXPECT_EQ(first->GetCompDirect(), cdHorizontal);
    EXPECT_EQ(second->GetCompDirect(), cdVertical);
    // Both count only the components of their own direction.
    EXPECT_TRUE(first->GetCalcByCompDirect());
    EXPECT_TRUE(second->GetCalcByCompDirect());
    // If the nodes did not separate the directions, each would show 5 + 7 = 12.
    EXPECT_EQ(first->GetTotalQty(), U("5"));
    EXPECT_EQ(second->GetTotalQty(), U("7"));
    EXPECT_TRUE(first->IsMemberComp(flat));
    EXPECT_FALSE(first->IsMemberComp(upright));
    EXPECT_EQ(first->Count(), 2);
    EXPECT_EQ(second->Count(), 1);

    EXPECT_TRUE(TCaSubTotalTreeViewEx::TemplatesMatch(set->GetTemplateComponentByDirect(cdHorizontal), flat->GetTempComp()));
    // The vertical template lacks the bracket, so the structures differ and there is no match. A
    // null template is accepted as an argument and counts as no match.
    EXPECT_FALSE(TCaSubTotalTreeViewEx::TemplatesMatch(set->GetTemplateComponentByDirect(cdHorizontal),
                                                       upright->GetTempComp()));
    EXPECT_FALSE(TCaSubTotalTreeViewEx::TemplatesMatch(nullptr, flat->GetTempComp()));
}

TEST_F(SubTotalTreeViewExTest, TheResultFilterEndsACombinedSetsWalkButSkipsSinglePlainComponents)
{
    TCaBluePrint* page = AddPage(QString());
    TCaComponentSet* lamps = NewSet(U("组合灯"), {U("灯体")});
    TCaComponentSet* pipes = NewSet(U("管"), {});
    // A combined lamp without a length anywhere, then one with: the walk ends at the first.
    PlaceTree(lamps, page, {});
    PlaceTree(lamps, page, {{U("组合灯"), U("5")}, {U("灯体"), U("2")}});
    // A plain pipe without a length does not stop the next pipe.
    PlaceTree(pipes, page, {{U("管"), U("")}});
    TCaComponent* pipe = PlaceTree(pipes, page, {{U("管"), U("4")}});

    TCaSubTotalTreeViewEx all;
    Build(all, Summaries(), {U("构件")});
    // The three top nodes are one for the pipe with a length and one for each lamp. The pipe
    // without a length has none, which shows that a plain component needs results to appear even
    // without the filter.
    EXPECT_EQ(Rows(all), (QStringList{U("管"), U("组合灯"), U(" 灯体"), U("组合灯"), U(" 灯体")}))
        << "a lamp without results has no summary and a node of its own";

    TCaSubTotalTreeViewEx filtered;
    // The filter is set before the Build, as it decides which components are taken up while the
    // tree is made.
    filtered.SetFilterComponentByCalcRes(true);
    Build(filtered, Summaries(), {U("构件")});
    // The second lamp has a length of 5 and is still absent, because its set's walk ended at the
    // first lamp. The pipe set went on past its empty pipe to the one with 4.
    EXPECT_EQ(Rows(filtered), (QStringList{U("管")}));
    EXPECT_EQ(filtered.GetTreeData()->GetNode(0)->GetCompSum(), Summaries()->SummaryOf(pipe));
}

TEST_F(SubTotalTreeViewExTest, CustomDataNamesTheSetsAndWithoutAHandlerThereAreNoComponentNodes)
{
    TCaBluePrint* page = AddPage(QString());
    TCaComponentSet* lamps = NewSet(U("组合灯"), {U("灯体")});
    TCaComponentSet* pipes = NewSet(U("管"), {});
    PlaceTree(lamps, page, {{U("组合灯"), U("5")}, {U("灯体"), U("2")}});
    PlaceTree(pipes, page, {{U("管"), U("4")}});

    TCaSubTotalTreeViewEx view;
    view.SetUseCustomData(true);
    Build(view, Summaries(), {U("构件")});
    EXPECT_EQ(view.GetTreeData()->Count(), 0);
    // The "构件" level alone adds two entries, one for the summaries and one for the component sets.
    // The second has a null source because no handler supplied a list.
    ASSERT_EQ(view.GetTypeObjectList().size(), 2u);
    EXPECT_EQ(view.GetTypeObjectList().back().Source, nullptr);

    // The custom list holds a set of its own.
    TCaComponentSetList custom;
    // The set goes into the custom list, but its component is still added to the project's
    // component list, as NewComp does for every set.
    TCaComponentSet* tubes = NewSetOf(U("软管"), {{cdHorizontal, {U("软管"), {}}}}, &custom);
    PlaceTree(tubes, page, {{U("软管"), U("6")}});
    int asked = 0;
    // The handler answers through its reference parameter. The counter is checked with "at least
    // one", so the test does not fix how often the view asks during a Build.
    view.OnGetCustomData = [&](TObject*& AData) {
        ++asked;
        AData = &custom;
    };
    Build(view, Summaries(), {U("楼层"), U("构件")});
    EXPECT_GE(asked, 1);
    const auto& markers = view.GetTypeObjectList();
    // The floor level adds one entry in front of the two for "构件", which makes three.
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(markers[0].Kind, TCaSubTotalTreeView::lkFloorList);
    EXPECT_EQ(markers[1].Kind, TCaSubTotalTreeView::lkSummaryList);
    EXPECT_EQ(markers[1].Source, Summaries());
    EXPECT_EQ(markers[2].Kind, TCaSubTotalTreeView::lkCompSetList);
    EXPECT_EQ(markers[2].Source, &custom);
    EXPECT_EQ(Rows(view), (QStringList{U("其它层"), U(" 软管")})) << "only the sets of the custom list";
    EXPECT_EQ(Child(view.GetTreeData(), {0, 0})->GetTotalQty(), U("6"));
}

TEST_F(SubTotalTreeViewExTest, BudgetSpaceTypeNodesCountOnlyTheComponentsOfTheirSpaceType)
{
    AddFloor(U("B1"), U("地下一层"));
    AddFloor(U("B2"), U("地下二层"));
    AddFloor(U("1"), U("1层"));
    // The opposite of the earlier budget test: the project is a budget project before the filing,
    // so the summaries are already split by space type.
    ASSERT_TRUE(Project->PrjIsBudget());
    TCaComponentSet* set = NewSet(U("组合灯"), {U("灯体")});
    const auto lengths = [](const char* ALamp, const char* ABody) {
        return QMap<QString, QString>{{U("组合灯"), U(ALamp)}, {U("灯体"), U(ABody)}};
    };
    TCaComponent* b1 = PlaceTree(set, AddPage(U("地下一层")), lengths("1", "10"));
    TCaComponent* b2 = PlaceTree(set, AddPage(U("地下二层")), lengths("2", "20"));
    TCaComponent* above = PlaceTree(set, AddPage(U("1层")), lengths("4", "40"));
    PlaceTree(set, AddPage(QString()), lengths("8", "80"));
    // Filed in a budget project: a summary per space type.
    ASSERT_EQ(b1->GetCompSummaryIDPath(), b2->GetCompSummaryIDPath());
    ASSERT_NE(b1->GetCompSummaryIDPath(), above->GetCompSummaryIDPath());

    TCaSubTotalTreeViewEx view;
    Build(view, Summaries(), {U("构件")});
    TCaSubTotalViewItem* root = view.GetTreeData();
    ASSERT_EQ(root->Count(), 3) << Rows(view).join(U("|")).toStdString();
    const QMap<QString, TCaSubTotalViewItem*> bySpace = BySpaceType(root);
    // QMap returns its keys sorted, so the expected list follows the order of the strings and not
    // that of the nodes in the view. The lamp on the page without a floor accounts for "其它工程".
    ASSERT_EQ(bySpace.keys(), (QStringList{U("其它工程"), U("地上工程"), U("地下工程")}));
    // Two basement storeys share one node; each node counts its own space type only.
    EXPECT_EQ(bySpace.value(U("地下工程"))->GetTotalQty(), U("3"));
    EXPECT_EQ(bySpace.value(U("地上工程"))->GetTotalQty(), U("4"));
    EXPECT_EQ(bySpace.value(U("其它工程"))->GetTotalQty(), U("8"));
    // The parts follow the same split. The bodies of the two basement lamps add up to 10 + 20 =
    // 30, while the other two nodes have a single lamp each.
    for (const auto& [space, body] :
         {std::pair{U("地下工程"), "30"}, std::pair{U("地上工程"), "40"}, std::pair{U("其它工程"), "80"}}) {
        TCaSubTotalViewItem* node = bySpace.value(space)->GetItemByName(U("灯体"));
        ASSERT_NE(node, nullptr) << space.toStdString();
        EXPECT_EQ(node->GetTotalQty(), U(body)) << space.toStdString();
    }
}

TEST_F(SubTotalTreeViewExTest, SubComponentNodesCountThePartsOfTheirOwnSummarysComponents)
{
    TCaComponentSet* set = NewSet(U("组合灯"), {U("灯体")});
    TCaBluePrint* page = AddPage(QString());
    // Two lamps of two summaries whose bodies share one summary.
    TCaComponent* first = NewComp(set, page);
    Fill(first, {{U("组合灯"), U("5")}, {U("灯体"), U("2")}});
    // The key is set after Fill, so the lamp is filed a second time to move it to the summary of
    // that key. The body is not filed again and keeps the summary it shares with the other lamp's
    // body.
    first->SetSummaryUniqueKey(U("A"));
    Summaries()->UpdateData(first, true);
    TCaComponent* second = NewComp(set, page);
    Fill(second, {{U("组合灯"), U("7")}, {U("灯体"), U("4")}});
    second->SetSummaryUniqueKey(U("B"));
    Summaries()->UpdateData(second, true);
    ASSERT_NE(first->GetCompSummaryIDPath(), second->GetCompSummaryIDPath());
    auto* firstBody = dynamic_cast<TCaComponent*>(first->GetSubComp(0));
    ASSERT_EQ(firstBody->GetCompSummaryIDPath(), dynamic_cast<TCaComponent*>(second->GetSubComp(0))->GetCompSummaryIDPath());

    TCaSubTotalTreeViewEx view;
    Build(view, Summaries(), {U("构件")});
    EXPECT_EQ(Rows(view), (QStringList{U("组合灯"), U(" 灯体"), U("组合灯"), U(" 灯体")}));
    TCaSubTotalViewItem* root = view.GetTreeData();
    struct TCase {
        std::initializer_list<int> Path;
        const char* Total;
    };
    // Counting by the body's summary alone would give 2 + 4 = 6 in both places. The expected 2 and
    // 4 show that a part also depends on the summary of the lamp it belongs to.
    for (const TCase& c : {TCase{{0}, "5"}, TCase{{0, 0}, "2"}, TCase{{1}, "7"}, TCase{{1, 0}, "4"}}) {
        TCaSubTotalViewItem* node = Child(root, c.Path);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetTotalQty(), U(c.Total)) << node->GetSno().toStdString();
    }
    auto* body = ExNode(Child(root, {0, 0}));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetCalcExpr(), U("(2)[水平:2]")) << "the other lamp's body stays out";

    // The component a leaf stands for: a component of its name, never a combined one.
    EXPECT_TRUE(body->HasComponent(firstBody));
    EXPECT_FALSE(body->HasComponent(first));
    EXPECT_FALSE(body->HasComponent(nullptr));
    EXPECT_EQ(body->GetFirstComponent(), firstBody);
    // The lamp asked for belongs to the other summary, so a true result here does not mean that
    // the node counts it: the node's total is 5, without the other lamp's 7.
    EXPECT_TRUE(ExNode(root->GetNode(0))->HasComponent(second)) << "a combined node covers its set";
}

TEST_F(SubTotalTreeViewExTest, AWiringFormNamesTheNodeWhoseSubComponentNodesCountItsParts)
{
    TCaComponentSet* set = NewSet(U("组合灯"), {U("灯体")});
    TCaBluePrint* page = AddPage(QString());
    const auto place = [&](const char* AForm, const char* ALamp, const char* ABody) {
        TCaComponent* comp = NewComp(set, page);
        // The wiring form has to be there before Fill, which files the component. Added later, it
        // would come too late for that filing.
        AddParam(comp, U("配线形式"), U(AForm), QString(), U("属性"), ptText, false);
        Fill(comp, {{U("组合灯"), U(ALamp)}, {U("灯体"), U(ABody)}});
        return comp;
    };
    TCaComponent* piped = place("穿管", "5", "2");
    place("明敷", "7", "4");
    ASSERT_EQ(piped->GetSpecialName(), U("组合灯(穿管)"));

    TCaSubTotalTreeViewEx view;
    Build(view, Summaries(), {U("构件")});
    // The lamp with "穿管" was placed first but stands second, so the paths below use 1 for it and 0
    // for the one with "明敷".
    EXPECT_EQ(Rows(view), (QStringList{U("组合灯(明敷)"), U(" 灯体"), U("组合灯(穿管)"), U(" 灯体")}));
    TCaSubTotalViewItem* root = view.GetTreeData();
    auto* node = ExNode(Child(root, {1}));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetWiringType(), U("穿管"));
    EXPECT_EQ(ExNode(Child(root, {1, 0}))->GetWiringType(), U("穿管"));
    // A node with a wiring form and sub-component nodes leaves the counting to them, and each
    // of those counts the parts of components of its own form.
    EXPECT_EQ(node->GetTotalQty(), U("0"));
    EXPECT_EQ(Child(root, {1, 0})->GetTotalQty(), U("2"));
    EXPECT_EQ(Child(root, {0, 0})->GetTotalQty(), U("4"));
}
