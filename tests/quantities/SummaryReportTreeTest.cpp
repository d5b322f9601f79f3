// The report tree of the system-number summary over the components of a real project: its
// grouping, ordering, leaf totals and texts, expand states, filters and failures.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentExpandItem.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/ui/unFoundationUi.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaSummaryReportTreeView.h"
#include "BusiModel/quantities/unCaSummaryTreeView.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/unCaLoop.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/quantities/unCaCompRemarkExpr.h"
#include "BusyProgressRecorder.h"
#include <QApplication>
#include <QScopeGuard>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The source holds the Chinese texts as UTF-8 bytes; decoding them explicitly keeps them
// independent of the platform's local encoding.
QString U(const char* AText) { return QString::fromUtf8(AText); }

// Each test gets a real project with two specialities and a view bound to its component list. The
// helpers return plain pointers to objects the project owns. ReportSumCode, ReportSpec and the key
// and expand lists are shared beyond the fixture: SetUp renews the sum code and the lists, but a
// test that sets ReportSpec has to clear it itself.
class SummaryReportTreeTest : public ::testing::Test {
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
        // The key and expand lists must exist before NewView, the last step of SetUp, takes its
        // entries from them.
        InitSummarySortKeyLists();
        ReportSumCode = U("工程量");
        FPrj = std::make_unique<TCaProject>();
        // A new project is a budget project; most cases here are about the others.
        FPrj->GetPrjSurvey()->SetPrjType(PrjTypeBefore270);
        // The order of these two calls fixes the positions 0 and 1. They become the first part of
        // a system number's serial, such as 0/001 for electric and 1/003 for water.
        Tree()->AddCompSpec(U("电气"));
        Tree()->AddCompSpec(U("给排水"));
        FPrj->InitLoopList();
        FView = NewView();
    }
    void TearDown() override
    {
        // The view goes first, since it refers to the project's component list and to the shared
        // lists; the project follows and the lists come last.
        FView.reset();
        FPrj.reset();
        FreeSummarySortKeyLists();
    }

    TCaCompBusiType* Tree() const { return dynamic_cast<TCaCompBusiType*>(FPrj->GetCompTypeList()); }
    TCaFloorList* Floors() const { return static_cast<TCaFloorList*>(Tree()->GetFloorList()); }
    TCaComponentList* Comps() const { return FPrj->GetCaComponentList(); }
    int SpecPosition(const QString& ASpec) const { return Tree()->GetCompSpecListObj()->IndexofCode(ASpec); }

    // A view set up as the report module sets it up: keys and expand states of list 4.
    std::unique_ptr<TCaSummaryReportTreeView> NewView(int AList = 4)
    {
        // One index picks both the keys and the expand states, so the two always belong together.
        // The expand states are not the view's own: a second view made with the same index shares
        // them.
        auto view = std::make_unique<TCaSummaryReportTreeView>();
        view->InitExpandList(SummaryExpandLists[size_t(AList)].get());
        view->InitSortTypeList(SummarySortKeyLists[size_t(AList)].get());
        view->SetDataObject(Comps());
        return view;
    }

    // A floor of the code with a page on it.
    TCaBluePrint* FloorPage(const QString& ACode)
    {
        auto floor = std::make_unique<TCaFloor>();
        floor->SetFloor(ACode);
        floor->SetFloorName(ACode + U("层"));
        floor->SetHeight(3);
        TCaFloor* rawFloor = floor.get();
        EXPECT_GE(Floors()->Add(std::move(floor)), 0);
        // The page list is reached through its general type. The call to Add below names
        // IOwningList to choose the version that takes a unique_ptr, which hands the page over to
        // the list.
        auto* pages = dynamic_cast<TCaBluePrintList*>(FPrj->GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        TCaBluePrint* raw = page.get();
        raw->SetOwner(pages);
        EXPECT_GE(pages->IOwningList::Add(std::move(page)), 0);
        raw->SetName(ACode + U("层平面"));
        // Floor and page are linked from both sides: the floor keeps the page's ID path, the page
        // keeps the floor's code. The path is read only after the page has its owner and its place
        // in the list.
        rawFloor->AddBluePrint(raw->GetIDPath());
        raw->AddFloor(ACode);
        return raw;
    }

    // With a parent the loop is always added, so its code must be new there. Without one, a loop
    // that already stands under the code is returned as it is, and several components can ask for
    // the same system number.
    TCaLoop* Loop(const QString& ASpec, const QString& ACode, TCaLoop* AParent = nullptr)
    {
        if (AParent) {
            EXPECT_GE(AParent->AddLoop(ACode), 0);
            return AParent->GetLoopByCode(ACode);
        }
        // The default loops of a speciality stand already.
        auto* loops = dynamic_cast<TCaLoopList*>(FPrj->GetLoopList(ASpec));
        EXPECT_NE(loops, nullptr);
        if (!loops->GetLoopByCode(ACode)) {
            EXPECT_GE(loops->AddLoop(ACode), 0);
        }
        return loops->GetLoopByCode(ACode);
    }

    // Looks for a set with this name and speciality before making one, so two components created
    // under the same name come from one set. A new set gets a template component, from which
    // CreateComponent can then work.
    TCaComponentSet* SetOf(const QString& AName, const QString& ASpec)
    {
        auto* sets = dynamic_cast<TCaComponentSetList*>(FPrj->GetComponentSetList());
        for (int i = 0; i < sets->Count(); ++i)
            if (auto* set = dynamic_cast<TCaComponentSet*>(sets->GetItem(i)))
                if (set->GetName() == AName && set->GetCompSpec() == ASpec)
                    return set;
        auto set = std::make_unique<TCaComponentSet>();
        set->SetOwner(sets);
        TCaComponentSet* raw = set.get();
        EXPECT_GE(sets->IOwningList::Add(std::move(set)), 0);
        raw->SetName(AName);
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(AName);
        raw->AddTemplateComponent(std::move(temp));
        raw->SetCompSpec(ASpec);
        return raw;
    }

    // A component of the speciality's set of that name, in the project's list or under AOwner,
    // with a ticked number result "工程量" of the expression (none for an empty one), on the
    // page's floor and in the loop when given, filed into the project's summaries.
    TCaComponent* Comp(const QString& AName, const QString& AQty, TCaBluePrint* APage = nullptr,
                       TCaLoop* ALoop = nullptr, const QString& ASpec = U("电气"), TCaComponent* AOwner = nullptr)
    {
        // CreateComponent returns the general item type. The cast gives the component, made lets
        // go of it, and the list takes it over in a new unique_ptr; from then on comp is only a
        // reference to it.
        std::unique_ptr<TCaBaseItem> made = SetOf(AName, ASpec)->CreateComponent(cdHorizontal, true);
        auto* comp = dynamic_cast<TCaComponent*>(made.get());
        EXPECT_NE(comp, nullptr);
        // The casts give both branches of the condition one common type, as a component and the
        // component list have none the compiler would pick by itself.
        TObject* owner = AOwner ? static_cast<TObject*>(AOwner) : Comps();
        comp->SetOwner(owner);
        (void)made.release();
        auto* list = AOwner ? static_cast<IOwningList*>(AOwner) : static_cast<IOwningList*>(Comps());
        EXPECT_GE(list->Add(std::unique_ptr<TCaComponent>(comp)), 0);
        comp->SetName(AName);
        // An empty expression leaves the component without a 工程量 result. It is then not filed into
        // the summaries below either, which lets a caller add another result first and file it
        // afterwards.
        if (!AQty.isEmpty()) {
            TCaCompParamList* params = comp->GetParamList();
            const int index = params->AddTestParam(ParamCodeQuantity, AQty, U("m"), ParamGroupCalcResult, ptNumber,
                                                   pitCommon, etEditBox);
            EXPECT_GE(index, 0);
            params->GetParam(index)->SetName(ParamCodeQuantity);
            params->GetParam(index)->SetIsChecked(true);
        }
        // Page, loop and result are in place before the component is calculated and filed, so the
        // summary is found from its final state.
        if (APage)
            comp->AddBluePrintIDPath(APage->GetIDPath());
        if (ALoop)
            comp->SetLoopIDPath(ALoop->GetIDPath());
        (void)comp->Calc();
        if (!AQty.isEmpty())
            FPrj->GetCompSummaryListObj()->UpdateData(comp, true);
        return comp;
    }

    // "name" per row, indented by two blanks per level below the first.
    QStringList Rows() const
    {
        // Lists the visible rows, so the children of a collapsed node are missing. The first level
        // has layer 1 and no blanks; a leaf in layer 2 gives 2 * (2 - 1) = 2 blanks, as in "  灯".
        QStringList rows;
        for (int i = 0; i < FView->Count(); ++i) {
            auto* node = dynamic_cast<TCaSummaryReportViewItem*>(FView->GetItem(i));
            rows << QString(2 * (node->GetLayer() - 1), QLatin1Char(' ')) + node->GetName();
        }
        return rows;
    }
    // Counts visible rows across all levels, so the number of a node changes when something above
    // it is collapsed.
    TCaSummaryReportViewItem* Node(int ARow) const
    {
        return dynamic_cast<TCaSummaryReportViewItem*>(FView->GetItem(ARow));
    }
    // Takes the node from the tree itself, by its position on the first level, and so does not
    // depend on which rows are visible.
    TCaSummaryReportViewItem* Top(int AIndex) const { return FView->GetTreeData()->GetNode(AIndex); }

    std::unique_ptr<TCaProject> FPrj;
    std::unique_ptr<TCaSummaryReportTreeView> FView;
};

} // namespace

TEST_F(SummaryReportTreeTest, SystemNumbersStandBySpecialityPositionThenIndexPath)
{
    ASSERT_EQ(SpecPosition(U("电气")), 0);
    ASSERT_EQ(SpecPosition(U("给排水")), 1);
    TCaLoop* water = Loop(U("给排水"), U("JL1"));
    TCaLoop* wl1 = Loop(U("电气"), U("WL1"));
    TCaLoop* wl2 = Loop(U("电气"), U("WL2"));
    TCaLoop* wl1a = Loop(U("电气"), U("WL1-1"), wl1);
    // The components arrive nearly in reverse of the expected order: water first, WL2 before WL1,
    // and the one without a system number last. An order taken over from the arrival would fail.
    Comp(U("给水管"), U("2"), nullptr, water, U("给排水"));
    Comp(U("配线"), U("3"), nullptr, wl2);
    Comp(U("配管"), U("4"), nullptr, wl1a);
    Comp(U("灯"), U("1"), nullptr, wl1);
    Comp(U("插座"), U("1"));
    ASSERT_EQ(FView->DataViewBind(), 0);

    QStringList loopSNs;
    for (int i = 0; i < FView->GetTreeData()->Count(); ++i)
        loopSNs << Top(i)->GetLoopSN();
    // As texts the serials put a parent before its sub-loops and these before the next loop:
    // 0/001, then 0/001/001/000, then 0/002. The empty serial sorts before all of them.
    EXPECT_EQ(loopSNs, (QStringList{QString(), U("0/") + wl1->GetIndexPath(), U("0/") + wl1a->GetIndexPath(),
                                    U("0/") + wl2->GetIndexPath(), U("1/") + water->GetIndexPath()}))
        << "no system number first, then electric by index path, then water";
    EXPECT_EQ(Top(0)->GetName(), QString()) << "a component without system number gives a node of its own";
    EXPECT_EQ(Top(4)->GetName(), water->GetSpec() + U("/JL1"));
    EXPECT_EQ(Top(1)->GetCode(), U("回路"));
    EXPECT_EQ(Rows(), (QStringList{QString(), U("  插座"), U("电气/WL1"), U("  灯"), U("电气/WL1/WL1-1"), U("  配管"),
                                   U("电气/WL2"), U("  配线"), U("给排水/JL1"), U("  给水管")}));
}

TEST_F(SummaryReportTreeTest, LoopSerialsCompareAsTextsAndEqualOnesKeepTheirArrival)
{
    TCaSummaryReportViewItem root;
    const char* const serials[] = {"2/001", "10/000", "", "2/000", "2/000"};
    std::vector<TCaSummaryReportViewItem*> nodes;
    for (const char* serial : serials) {
        auto node = std::make_unique<TCaSummaryReportViewItem>();
        node->SetCode(U("回路"));
        // The arrival index is appended to the serial, so nodes with equal serials can still be
        // told apart: the fifth node, serial 2/000 and index 4, is named 2/0004.
        node->SetName(U(serial) + QString::number(nodes.size()));
        node->SetLoopSN(U(serial));
        nodes.push_back(node.get());
        (void)root.Add(node.release());
    }
    QStringList order;
    for (int i = 0; i < root.Count(); ++i)
        order << root.GetNode(i)->GetName();
    // Compared as texts, 10/000 comes before 2/000 because "1" is less than "2"; numbers would
    // stand the other way round. The two nodes with 2/000 keep indexes 3 and 4 in that order.
    EXPECT_EQ(order, (QStringList{U("2"), U("10/0001"), U("2/0003"), U("2/0004"), U("2/0010")}));
    EXPECT_EQ(root.GetItemByName(U("2/0004")), nodes[4]) << "the lookup follows the insertions";
}

TEST_F(SummaryReportTreeTest, BudgetProjectsPutSpaceTypesInTheirOrderWhateverTheArrival)
{
    // The type is changed after the view was made. The view still has to find out that this is a
    // budget project, so it must be asked when binding and not when created.
    FPrj->GetPrjSurvey()->SetPrjType(U("V2.7.0版本及以后"));
    ASSERT_TRUE(FPrj->PrjIsBudget());
    TCaLoop* wl1 = Loop(U("电气"), U("WL1"));
    TCaBluePrint* up = FloorPage(U("3"));
    TCaBluePrint* down = FloorPage(U("B1"));
    // The arrival is the reverse of part of the expected order: no floor, then floor 3, then
    // basement B1. They fall into 其它工程, 地上工程 and 地下工程, and the rows must show the basement first.
    Comp(U("配管"), U("1"), nullptr, wl1);
    Comp(U("灯"), U("1"), up, wl1);
    Comp(U("开关"), U("1"), down, wl1);
    ASSERT_EQ(FView->DataViewBind(), 0);
    EXPECT_TRUE(FView->GetIsBudget());
    EXPECT_EQ(Rows(), (QStringList{U("电气/WL1"), U("  地下工程"), U("    开关"), U("  地上工程"), U("    灯"),
                                   U("  其它工程"), U("    配管")}));
    EXPECT_EQ(Node(1)->GetCode(), U("SPACE"));
    EXPECT_EQ(Node(1)->GetExpandObject(), nullptr);

    // The node's own rule over every arrival order of the three types.
    const QStringList types = {U("地下工程"), U("地上工程"), U("其它工程")};
    // next_permutation runs through all six orders only when it starts from the sorted one, which
    // 0, 1, 2 is.
    std::vector<int> order = {0, 1, 2};
    do {
        TCaSummaryReportViewItem node;
        for (int i : order)
            ASSERT_NE(node.GenSpaceTypeItem(types[i]), nullptr);
        // Asking again for a type that is already there must return the existing node; the count
        // of 3 that follows would show a duplicate.
        EXPECT_EQ(node.GenSpaceTypeItem(types[order[0]]), node.GetItemByName(types[order[0]])) << "reused";
        ASSERT_EQ(node.Count(), 3);
        QStringList names;
        for (int i = 0; i < 3; ++i)
            names << node.GetNode(i)->GetName();
        EXPECT_EQ(names, types) << order[0] << order[1] << order[2];
    } while (std::next_permutation(order.begin(), order.end()));
    TCaSummaryReportViewItem node;
    // An empty space type is answered with null and leaves the node without children, so no
    // nameless level comes into being.
    EXPECT_EQ(node.GenSpaceTypeItem(QString()), nullptr);
    EXPECT_EQ(node.Count(), 0);
}

TEST_F(SummaryReportTreeTest, OtherProjectsHaveNoSpaceLevel)
{
    TCaLoop* wl1 = Loop(U("电气"), U("WL1"));
    // This component is on a basement page, which in a budget project would put a space node above
    // it. Here the leaf stands directly under the system number.
    Comp(U("灯"), U("1"), FloorPage(U("B1")), wl1);
    Comp(U("配管"), U("1"), nullptr, wl1);
    ASSERT_EQ(FView->DataViewBind(), 0);
    EXPECT_FALSE(FView->GetIsBudget());
    EXPECT_EQ(Rows(), (QStringList{U("电气/WL1"), U("  灯"), U("  配管")}));
}

TEST_F(SummaryReportTreeTest, ALeafMergesTheComponentsOfOneSummary)
{
    TCaLoop* wl1 = Loop(U("电气"), U("WL1"));
    // The values are chosen for the rounding: 1.25 + 2.1234567 = 3.3734567, which the leaf's text
    // shows as 3.373457.
    TCaComponent* first = Comp(U("配管"), U("1.25"), nullptr, wl1);
    TCaComponent* second = Comp(U("配管"), U("2.1234567"), nullptr, wl1);
    // Both conditions are needed for the merging tested here. If the two pipes differed in summary
    // or name they would rightly give two leaves, and the later checks would fail for the wrong
    // reason.
    ASSERT_EQ(first->GetCompSummaryIDPath(), second->GetCompSummaryIDPath());
    ASSERT_EQ(first->GetSpecialName(), second->GetSpecialName());
    ASSERT_EQ(FView->DataViewBind(), 0);
    ASSERT_EQ(Rows(), (QStringList{U("电气/WL1"), U("  配管")}));
    TCaSummaryReportViewItem* leaf = Node(1);
    EXPECT_EQ(leaf->GetDataObject(), first);
    EXPECT_EQ(leaf->GetCompSumIdPath(), first->GetCompSummaryIDPath());
    const double expected = first->GetTotalCalcResult(U("工程量")).toDouble() +
                            second->GetTotalQuotaCalcResult(U("工程量")).toDouble();
    EXPECT_DOUBLE_EQ(leaf->GetTotalQtyValue(), expected) << "the first's total, the second's quota total";
    EXPECT_EQ(leaf->GetTotalQty(), U("3.373457")) << "rounded to 6 decimals";
    EXPECT_EQ(leaf->GetUnits(), U("m"));
    EXPECT_TRUE(leaf->GetCalcCorrect());
    // Group nodes show nothing of the leaves.
    TCaSummaryReportViewItem* loop = Node(0);
    EXPECT_EQ(loop->GetTotalQty(), QString());
    EXPECT_EQ(loop->GetUnits(), QString());
    EXPECT_EQ(loop->GetCalcExpr(), QString());
    EXPECT_TRUE(loop->GetCalcCorrect());
    EXPECT_EQ(loop->GetEachFloorQty(), QString());
    EXPECT_EQ(leaf->GetEachFloorQty(), QString());
    EXPECT_EQ(leaf->GetQty(), 0);

    // A component of another summary under the same name is a leaf of its own.
    TCaComponent* other = Comp(U("配管"), U("5"), nullptr, wl1);
    // A changed key takes effect only when the component is filed again, so UpdateData follows
    // before the ID paths are compared. Name and system number stay equal, which leaves the
    // summary as the one difference between the two leaves.
    other->SetSummaryUniqueKey(U("另一种"));
    FPrj->GetCompSummaryListObj()->UpdateData(other, true);
    ASSERT_NE(other->GetCompSummaryIDPath(), first->GetCompSummaryIDPath());
    ASSERT_EQ(FView->DataViewBind(), 0);
    EXPECT_EQ(Rows(), (QStringList{U("电气/WL1"), U("  配管"), U("  配管")}));
}

TEST_F(SummaryReportTreeTest, LeafTextsAreTheRemarkOrForFittingsTheTotal)
{
    TCaLoop* wl1 = Loop(U("电气"), U("WL1"));
    TCaComponent* pipe = Comp(U("配管"), U("1.5"), nullptr, wl1);
    ASSERT_EQ(FView->DataViewBind(), 0);
    TCaSummaryReportViewItem* leaf = Node(1);
    // The expected text comes from a remark built separately over the one component, so the check
    // covers the two leading blanks and that the leaf uses the same expression, not its exact
    // wording.
    TCaCompRemarkExpr remark;
    remark.AddComponent(pipe, U("工程量"));
    EXPECT_EQ(leaf->GetCalcExpr(), U("  ") + remark.GetRemarkExpr());

    // A fitting's sum code shows the leaf's unrounded total.
    TCaComponent* bend = Comp(U("弯头"), QString(), nullptr, wl1);
    const int index = bend->GetParamList()->AddTestParam(U("弯头"), U("2.0000004"), U("个"), ParamGroupCalcResult, ptNumber,
                                                         pitCommon, etEditBox);
    bend->GetParamList()->GetParam(index)->SetName(U("弯头"));
    (void)bend->Calc();
    // The sum code is read at each bind, so changing it now is enough. The pipe has no result
    // named 弯头 and drops out, which leaves the bend as the only leaf under WL1.
    ReportSumCode = U("弯头");
    ASSERT_EQ(FView->DataViewBind(), 0);
    ASSERT_EQ(Rows(), (QStringList{U("电气/WL1"), U("  弯头")}));
    EXPECT_EQ(Node(1)->GetCalcExpr(), U("  ") + FloatToStr(Node(1)->GetTotalQtyValue()));
    EXPECT_EQ(Node(1)->GetTotalQty(), U("2"));
    EXPECT_EQ(FView->GetCurCode(), U("弯头"));
}

TEST_F(SummaryReportTreeTest, ComponentsTakePartByTheirResultForTheSumCode)
{
    TCaLoop* wl1 = Loop(U("电气"), U("WL1"));
    // The parent has no result of the code; its sub-component has.
    TCaComponent* box = Comp(U("配电箱"), QString(), nullptr, wl1);
    Comp(U("端子"), U("2"), nullptr, wl1, U("电气"), box);
    // A result of 0 counts as nothing to report, so this component gives no row.
    Comp(U("灯"), U("0"), nullptr, wl1);
    // A text result of the name does not count.
    TCaComponent* text = Comp(U("标注"), QString(), nullptr, wl1);
    (void)text->GetParamList()->AddTestParam(ParamCodeQuantity, U("abc"), QString(), ParamGroupCalcResult, ptText,
                                             pitCommon, etEditBox);
    // The text result has the right code and name and is a calculation result; only its type
    // ptText keeps it out of the tree.
    text->GetParamList()->GetItemByCode(ParamCodeQuantity)->SetName(ParamCodeQuantity);
    ASSERT_EQ(FView->DataViewBind(), 0);
    EXPECT_EQ(Rows(), (QStringList{U("电气/WL1"), U("  端子")}));

    ReportSumCode.clear();
    ASSERT_EQ(FView->DataViewBind(), 0);
    EXPECT_EQ(FView->Count(), 0) << "an empty sum code finds no total";
    EXPECT_EQ(FView->GetCurCode(), QString());
    // With the report's code empty, the view's own sum code still reads 工程量, while the current
    // code stays empty. The two are different values and must not be mixed up.
    EXPECT_EQ(FView->GetSumCode(), U("工程量"));
    EXPECT_EQ(ReportSumCode, QString()) << "the view's sum code does not change the report's";
}

TEST_F(SummaryReportTreeTest, FloorKeysGiveFloorCodes)
{
    TCaBluePrint* second = FloorPage(U("2"));
    TCaBluePrint* first = FloorPage(U("1"));
    Comp(U("灯"), U("1"), second);
    Comp(U("灯"), U("1"), first);
    Comp(U("插座"), U("1"));
    // The view from SetUp is freed and replaced by one with the keys of list 3, which groups by
    // floor and then by component name.
    FView = NewView(3);
    ASSERT_EQ(FView->DataViewBind(), 0);
    // Floor 2 stands before floor 1 because its component came first; floor nodes are not sorted
    // by code. The component without a page goes under 其他层.
    EXPECT_EQ(Rows(), (QStringList{U("2"), U("  灯"), U("1"), U("  灯"), U("其他层"), U("  插座")}))
        << "floor nodes in order of arrival, named by code";
    const QStringList keys = {U("楼层"), U("构件名称"), U("回路"), U("位置"), U("清单"), U("其它")};
    TCaComponent* lamp = Comp(U("灯"), U("1"), first, Loop(U("电气"), U("WL3")));
    lamp->SetLocation(U("大厅"));
    // Every key gives one line, in the order asked for, even when there is no value: 清单 and 其它 end
    // at the equals sign. The lamp was made after the last bind, so the lines come from the
    // component and not from the tree.
    EXPECT_EQ(ReportKeyLines(lamp, keys),
              (QStringList{U("楼层=1"), U("构件名称=灯"), U("回路=电气/WL3"), U("位置=大厅"), U("清单="), U("其它=")}));
}

TEST_F(SummaryReportTreeTest, SerialNumbersFollowThePositions)
{
    Comp(U("灯"), U("1"), nullptr, Loop(U("电气"), U("WL1")));
    Comp(U("配管"), U("1"), nullptr, Loop(U("电气"), U("WL2")));
    Comp(U("开关"), U("1"), nullptr, Loop(U("电气"), U("WL2")));
    ASSERT_EQ(FView->DataViewBind(), 0);
    // 开关 was added after 配管 but stands before it, so leaves under one system number are ordered by
    // name and not by arrival.
    ASSERT_EQ(Rows(), (QStringList{U("电气/WL1"), U("  灯"), U("电气/WL2"), U("  开关"), U("  配管")}));
    QStringList snos;
    for (int i = 0; i < FView->Count(); ++i)
        snos << Node(i)->GetSno();
    // A serial number joins the positions from the first level down, counted from 1: the second
    // leaf of the second system number is 2.2.
    EXPECT_EQ(snos, (QStringList{U("1"), U("1.1"), U("2"), U("2.1"), U("2.2")}));
    EXPECT_EQ(FView->GetTreeData()->GetSno(), QString());
    // Only the root: its owner is the view, which has no owner of its own.
    EXPECT_TRUE(FView->GetTreeData()->IsFirstLay());
    EXPECT_FALSE(Node(0)->IsFirstLay());
    EXPECT_FALSE(Node(1)->IsFirstLay());
    QVariant value;
    // The property is asked for by its name as a text; 0 stands for found, and the value must
    // agree with the getter's.
    ASSERT_EQ(Node(3)->GetProp(U("Sno"), value), 0);
    EXPECT_EQ(value.toString(), U("2.1"));
    ASSERT_EQ(Node(3)->GetProp(U("CompSumIdPath"), value), 0);
    EXPECT_EQ(value.toString(), Node(3)->GetCompSumIdPath());
    EXPECT_TRUE(Node(3)->InheritsFromName(QStringLiteral("TCaSummaryReportViewItem")));
    // The cast starts from TObject on purpose: code that knows a node only as a TObject must still
    // be able to reach the ICaCalcCorrect interface.
    EXPECT_NE(dynamic_cast<ICaCalcCorrect*>(static_cast<TObject*>(Node(3))), nullptr);
    EXPECT_EQ(FView->GetDataViewName(), U("TCaSummaryReportTreeView"));
}

TEST_F(SummaryReportTreeTest, ACollapsedNodeStaysCollapsedThroughBindsAndNewViews)
{
    Comp(U("灯"), U("1"), nullptr, Loop(U("电气"), U("WL1")));
    Comp(U("配管"), U("1"), nullptr, Loop(U("电气"), U("WL2")));
    ASSERT_EQ(FView->DataViewBind(), 0);
    ASSERT_EQ(FView->Count(), 4);
    // Collapsing records the state in the shared expand list. The bind that follows builds the
    // tree anew, so the node can only be collapsed afterwards if it finds its state there again.
    Top(0)->Collapse(false);
    ASSERT_EQ(FView->DataViewBind(), 0);
    EXPECT_EQ(Rows(), (QStringList{U("电气/WL1"), U("电气/WL2"), U("  配管")}));
    EXPECT_FALSE(Top(0)->GetExpanded());

    auto other = NewView();
    ASSERT_EQ(other->DataViewBind(), 0);
    EXPECT_EQ(other->Count(), 3) << "the state lives in the shared list";
    // FView changes the shared states, but the other view's rows follow only when it is bound
    // again, from 3 rows back to 4.
    FView->Expand(true);
    ASSERT_EQ(other->DataViewBind(), 0);
    EXPECT_EQ(other->Count(), 4);
    FView->Collapse(true);
    ASSERT_EQ(FView->DataViewBind(), 0);
    EXPECT_EQ(Rows(), (QStringList{U("电气/WL1"), U("电气/WL2")}));
}

TEST_F(SummaryReportTreeTest, TheReportSpecialityLeavesOutComponentsWithTheirSubComponents)
{
    // The pump belongs to water and its motor to electric, so the two disagree about the
    // speciality and show which of them is asked.
    TCaComponent* pump = Comp(U("水泵"), U("1"), nullptr, nullptr, U("给排水"));
    Comp(U("电机"), U("1"), nullptr, nullptr, U("电气"), pump);
    Comp(U("灯"), U("1"));
    // Under the electric filter the motor is missing although it is electric itself, as its parent
    // is left out and takes it along. Under the water filter it appears because the pump does.
    ReportSpec = U("电气");
    ASSERT_EQ(FView->DataViewBind(), 0);
    EXPECT_EQ(Rows(), (QStringList{QString(), U("  灯")}));
    ReportSpec = U("给排水");
    ASSERT_EQ(FView->DataViewBind(), 0);
    EXPECT_EQ(Rows(), (QStringList{QString(), U("  水泵"), U("  电机")})) << "sub-components are not filtered";
    // An empty speciality lifts the filter. It also has to be cleared for the tests that follow,
    // because SetUp does not reset it.
    ReportSpec.clear();
    ASSERT_EQ(FView->DataViewBind(), 0);
    // One node without a system number and the three components below it.
    EXPECT_EQ(FView->Count(), 4);
}

TEST_F(SummaryReportTreeTest, MissingListsRaiseBeforeAnythingIsCleared)
{
    Comp(U("灯"), U("1"));
    ASSERT_EQ(FView->DataViewBind(), 0);
    ASSERT_EQ(FView->Count(), 2);
    // A list without any key is treated like no list at all and raises the same message.
    const QStringList none;
    FView->InitSortTypeList(&none);
    // The exception is caught by hand because its message is compared; EXPECT_THROW would check
    // the type only.
    try {
        FView->DataViewBind();
        FAIL() << "no keys";
    } catch (const ECaException& e) {
        EXPECT_EQ(e.Message(), U("FSortTypeList为nil，请先InitSortTypeList"));
    }
    // The rows and the tree are still those of the successful bind before, so the check for the
    // lists has to come ahead of any clearing.
    EXPECT_EQ(FView->Count(), 2);
    EXPECT_EQ(FView->GetTreeData()->Count(), 1);

    // This view has keys and a data object but no expand states, so the second check is the one
    // that answers.
    TCaSummaryReportTreeView bare;
    bare.InitSortTypeList(SummarySortKeyLists[4].get());
    bare.SetDataObject(Comps());
    try {
        bare.DataViewBind();
        FAIL() << "no expand states";
    } catch (const ECaException& e) {
        EXPECT_EQ(e.Message(), U("FExpandItemList为nil，请先InitExpandList"));
    }
    bare.InitExpandList(nullptr);
    // Null does not take back the keys set earlier. That is why setting the expand states alone is
    // enough for the bind further down to succeed.
    bare.InitSortTypeList(nullptr);
    EXPECT_THROW(bare.DataViewBind(), ECaException) << "nil changes nothing";
    bare.InitExpandList(SummaryExpandLists[4].get());
    EXPECT_EQ(SummaryExpandLists[4]->CodeList(), (QStringList{U("楼层"), U("构件名称"), U("回路"), U("位置")}));
    EXPECT_EQ(bare.DataViewBind(), 0);
    EXPECT_EQ(bare.Count(), 2);
}

TEST_F(SummaryReportTreeTest, AnotherDataObjectGivesAnEmptyTreeAndKeepsTheCurrentCode)
{
    Comp(U("灯"), U("1"));
    ASSERT_EQ(FView->DataViewBind(), 0);
    ASSERT_EQ(FView->GetCurCode(), U("工程量"));
    ASSERT_EQ(FView->GetPrjObject(), FPrj.get());
    // The summary list is not a component list. The bind still returns 0 and empties the tree, but
    // it does not take over the new sum code: the current one stays 工程量 although the report's is
    // now 长度.
    FView->SetDataObject(FPrj->GetCompSummaryListObj());
    ReportSumCode = U("长度");
    EXPECT_EQ(FView->DataViewBind(), 0);
    EXPECT_EQ(FView->Count(), 0);
    EXPECT_EQ(FView->GetTreeData()->Count(), 0);
    EXPECT_EQ(FView->GetCurCode(), U("工程量"));
}

TEST_F(SummaryReportTreeTest, AClickOnAnotherWindowDuringABindDoesNothing)
{
    InstallFoundationUi();
    // The guard removes the user interface parts again however the test is left, also when an
    // ASSERT returns early.
    auto uninstall = qScopeGuard([] { RemoveFoundationUi(); });
    QPushButton button(U("别处"));
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
    Comp(U("灯"), U("1"));
    Comp(U("开关"), U("1"));
    // The probe is added last, so two components have been bound before the state of the button is
    // looked at.
    TCaComponent* probe = Comp(U("插座"), U("1"));
    // The click waits in the queue until the bind lets pending events run.
    const QPointF at(5, 5);
    QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonPress, at, button.mapToGlobal(at),
                                                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonRelease, at, button.mapToGlobal(at),
                                                         Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    // Starts as true, so the test also fails if the handler never meets the probe.
    bool enabledDuringBind = true;
    // This handler takes the place of the one the view calls before binding an item, so it passes
    // the item on to FilterComponentBySpec itself to keep the filter by speciality working.
    FView->OnBeforeDataItemBind = [&](TObject* AItem, bool& CanBind) {
        if (AItem == probe)
            enabledDuringBind = button.isEnabled();
        FView->FilterComponentBySpec(AItem, CanBind);
    };
    ASSERT_EQ(FView->DataViewBind(), 0);
    EXPECT_FALSE(enabledDuringBind);
    // The press and release waiting in the queue must have been dropped while the windows took no
    // input. Had they been delivered to an enabled button, the count would be 1.
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button.isEnabled()) << "the windows take input again after the bind";
    EXPECT_EQ(FView->Count(), 4);
}

TEST_F(SummaryReportTreeTest, ABindHidesTheProgressWindowOnlyWhenItShowedIt)
{
    QPushButton button(U("别处"));
    button.show();
    Comp(U("灯"), U("1"));
    // The helper runs the bind passed to it and watches the progress window around it. The ASSERT
    // inside the lambda leaves only the lambda, not the whole test.
    ExpectTheWindowLeftToWhoShowedIt(button, [this] {
        ASSERT_EQ(FView->DataViewBind(), 0);
        EXPECT_EQ(FView->Count(), 2);
    });
}

TEST_F(SummaryReportTreeTest, TheProgressWindowIsSteppedAtMostOncePerIntervalAndEveryStepArrives)
{
    constexpr int comps = 40;
    // Every component gets a name of its own, 灯0 to 灯39, so none are merged. The 40 leaves and
    // their common node make 41 rows.
    for (int i = 0; i < comps; ++i)
        Comp(U("灯%1").arg(i), U("1"));
    ASSERT_EQ(Comps()->Count(), comps);
    ExpectEveryStepShownAtMostOncePerInterval(comps, [this] {
        ASSERT_EQ(FView->DataViewBind(), 0);
        EXPECT_EQ(FView->Count(), 1 + comps) << "the loop node and a leaf per component";
    });
}

TEST_F(SummaryReportTreeTest, TheFirstChildOfANameIsFoundThroughEveryChangeOfTheChildren)
{
    TCaSummaryReportViewItem root;
    // Adds a child at the end, or at a given position, and returns it; the root owns it in both
    // cases. Names repeat on purpose while the summary paths tell the namesakes apart.
    auto add = [&root](const char* AName, const char* APath, int AAt = -1) {
        auto node = std::make_unique<TCaSummaryReportViewItem>();
        node->SetName(U(AName));
        node->SetCompSumIdPath(U(APath));
        TCaSummaryReportViewItem* raw = node.release();
        if (AAt < 0)
            EXPECT_GE(root.Add(raw), 0);
        else
            root.Insert(AAt, raw);
        return raw;
    };
    TCaSummaryReportViewItem* a1 = add("a", "1");
    TCaSummaryReportViewItem* b1 = add("b", "1");
    TCaSummaryReportViewItem* a2 = add("a", "2");
    EXPECT_EQ(root.GetItemByName(U("a")), a1);
    EXPECT_EQ(root.GetItemByNameAndIDPath(U("a"), U("2")), a2);
    EXPECT_EQ(root.GetItemByNameAndIDPath(U("b"), U("2")), nullptr);

    // The children are now a0, a1, b1, a2. Each position behind the new node has moved by one, so
    // a lookup that remembers positions must be brought up to date: b1 is at index 2 and has
    // serial number 3.
    TCaSummaryReportViewItem* a0 = add("a", "1", 0);
    EXPECT_EQ(root.GetItemByName(U("a")), a0) << "inserted before the first of its name";
    EXPECT_EQ(root.GetItemByNameAndIDPath(U("a"), U("1")), a0);
    EXPECT_EQ(root.IndexOf(b1), 2);
    EXPECT_EQ(b1->GetSno(), U("3"));

    root.Delete(0);
    EXPECT_EQ(root.GetItemByName(U("a")), a1);
    // After a0 was deleted the order was a1, b1, a2; moving the first to index 2 gives b1, a2, a1.
    // The first "a" is therefore a2, and a1 has serial number 3.
    root.Move(0, 2);
    EXPECT_EQ(root.GetItemByName(U("a")), a2) << "moved behind its namesake";
    EXPECT_EQ(a1->GetSno(), U("3"));
    // The child is changed directly and not through the root, yet the root's lookup must notice
    // it. As b1 stands first, it becomes the answer for "a", and "b" has none left.
    b1->SetName(U("a"));
    EXPECT_EQ(root.GetItemByName(U("a")), b1) << "renamed";
    EXPECT_EQ(root.GetItemByName(U("b")), nullptr);
    a2->SetCompSumIdPath(U("9"));
    EXPECT_EQ(root.GetItemByNameAndIDPath(U("a"), U("9")), a2);

    // Extract gives the node back without freeing it, so the unique_ptr has to take it over. What
    // remains is a2, a1.
    std::unique_ptr<TObject> taken(root.Extract(b1));
    EXPECT_EQ(taken.get(), b1);
    EXPECT_EQ(root.GetItemByName(U("a")), a2);
    // Remove answers with the index the node had and frees it, so a2 must not be used after this
    // line.
    EXPECT_EQ(root.Remove(a2), 0);
    EXPECT_EQ(root.GetItemByName(U("a")), a1);
    // With one child left, the cases out of range differ: reading gives null, adding null gives
    // -1, and deleting raises an exception.
    EXPECT_EQ(root.GetItem(1), nullptr);
    EXPECT_EQ(root.Add(nullptr), -1);
    EXPECT_THROW(root.Delete(3), ECaException);
    root.Clear();
    EXPECT_EQ(root.GetItemByName(U("a")), nullptr);
    EXPECT_EQ(root.Count(), 0);
}

TEST_F(SummaryReportTreeTest, ALeafWhoseCalculationFailsAnswersItIsNotCorrect)
{
    TCaLoop* wl1 = Loop(U("电气"), U("WL1"));
    // The expression is incomplete, so it cannot be calculated and its result reads 错误. Unlike a
    // result of 0, this does not keep the component out of the tree.
    TCaComponent* bad = Comp(U("配管"), U("1/0+"), nullptr, wl1);
    ASSERT_EQ(bad->GetTotalCalcResult(ParamCodeQuantity), U("错误"));
    Comp(U("灯"), U("2"), nullptr, wl1);
    ASSERT_EQ(FView->DataViewBind(), 0);
    ASSERT_EQ(Rows(), (QStringList{U("电气/WL1"), U("  灯"), U("  配管")}));
    TCaSummaryReportViewItem* wrong = Node(2);
    EXPECT_TRUE(wrong->GetCalcExpr().contains(U("错误"))) << wrong->GetCalcExpr().toStdString();
    EXPECT_FALSE(wrong->GetCalcCorrect());
    EXPECT_TRUE(Node(1)->GetCalcCorrect());
    // A group node answers that it is correct even though one of its leaves is not; the mistake is
    // shown on the leaf alone.
    EXPECT_TRUE(Node(0)->GetCalcCorrect()) << "a node with children";
}

namespace {

// Every node of the tree, depth first, one line each: its code, name, serial number, system
// number, units, total, correctness and calculation text, the name of its first component and
// its summary by order of first appearance (ID paths differ between runs).
QStringList DumpTree(TCaSummaryReportViewItem* ARoot)
{
    // The walk goes over the tree and not over the visible rows, so the expand states have no
    // influence on the text.
    QStringList lines;
    QStringList paths;
    // The function is held in a std::function captured by reference so that it can call itself for
    // the children of each node.
    std::function<void(TCaSummaryReportViewItem*, int)> walk = [&](TCaSummaryReportViewItem* ANode, int ADepth) {
        for (int i = 0; i < ANode->Count(); ++i) {
            TCaSummaryReportViewItem* node = ANode->GetNode(i);
            // Paths are replaced by numbers in the order they are met, and -1 stands for a node
            // without one. Leaves of the same summary get the same number: both 配管 leaves under
            // system numbers end in 6.
            int path = -1;
            if (!node->GetCompSumIdPath().isEmpty()) {
                path = int(paths.indexOf(node->GetCompSumIdPath()));
                if (path < 0) {
                    path = int(paths.size());
                    paths << node->GetCompSumIdPath();
                }
            }
            const bool correct = node->GetCalcCorrect();
            const QString first = node->GetDataObject() ? node->GetDataObject()->GetName() : U("-");
            lines << QString(2 * ADepth, QLatin1Char(' ')) +
                         QStringList{node->GetCode(), node->GetName(), node->GetSno(), node->GetLoopSN(),
                                     node->GetUnits(), node->GetTotalQty(), correct ? U("ok") : U("wrong"),
                                     node->GetCalcExpr(), first, QString::number(path)}
                             .join(QLatin1Char('|'));
            walk(node, ADepth + 1);
        }
    };
    walk(ARoot, 0);
    return lines;
}

} // namespace

// A project with a bit of everything a bind meets: floors, two specialities, nested system
// numbers, merged leaves, point, vertical and slant components, failed calculations and
// sub-components, bound as budget and as other project, under each key list, limited to a
// speciality and for a fitting's sum code. The texts are those the tree has always given.
TEST_F(SummaryReportTreeTest, AVariedProjectBindsToTheSameTexts)
{
    TCaBluePrint* b1 = FloorPage(U("B1"));
    TCaBluePrint* f1 = FloorPage(U("1"));
    TCaBluePrint* f2 = FloorPage(U("2"));
    TCaLoop* wl1 = Loop(U("电气"), U("WL1"));
    TCaLoop* wl1a = Loop(U("电气"), U("WL1-1"), wl1);
    TCaLoop* wl2 = Loop(U("电气"), U("WL2"));
    TCaLoop* jl1 = Loop(U("给排水"), U("JL1"));
    // Comp is called with an empty quantity so that it does not file the component yet. Direction,
    // result, point type and key are set first, and the filing comes last, when everything the
    // summary may depend on is there.
    const auto directed = [this](const QString& AName, const QString& AQty, TCaCompDirection ADirect,
                                 TCaBluePrint* APage, TCaLoop* ALoop, const QString& AUnits = U("m"),
                                 bool APoint = false, const QString& AKey = QString()) {
        TCaComponent* comp = Comp(AName, QString(), APage, ALoop);
        comp->SetCompDirect(ADirect);
        TCaCompParamList* params = comp->GetParamList();
        const int index =
            params->AddTestParam(ParamCodeQuantity, AQty, AUnits, ParamGroupCalcResult, ptNumber, pitCommon, etEditBox);
        params->GetParam(index)->SetName(ParamCodeQuantity);
        params->GetParam(index)->SetIsChecked(true);
        if (APoint)
            comp->SetDigitizerType(tdtPoint);
        (void)comp->Calc();
        if (!AKey.isEmpty())
            comp->SetSummaryUniqueKey(AKey);
        FPrj->GetCompSummaryListObj()->UpdateData(comp, true);
        return comp;
    };
    // Merged runs, one of them failing, on several floors.
    Comp(U("配管"), U("1.25"), f1, wl1);
    // Under WL1 the runs add up to 1.25 + 2.1234567 = 3.373457 after rounding. The failing third
    // one adds nothing to the total but makes the merged leaf wrong.
    Comp(U("配管"), U("2.1234567"), f2, wl1);
    Comp(U("配管"), U("1/0+"), f1, wl1);
    Comp(U("配管"), U("3"), b1, wl1a);
    Comp(U("配线"), U("4.5"), f1, wl2);
    directed(U("配线"), U("2.75"), cdVertical, f1, wl2);
    directed(U("配线"), U("1.005"), cdSlant, f2, wl2);
    // Point components counted by value and floors.
    directed(U("灯"), U("1"), cdHorizontal, f1, wl1, U("个"), true);
    // On floor 2 the lamps have the values 1 and 2 and the text is 2×1＋1×1, each value times its
    // number. Over all floors the value 1 occurs twice, giving 2×1＋1×2 with the total 4.
    directed(U("灯"), U("1"), cdHorizontal, f2, wl1, U("个"), true);
    directed(U("灯"), U("2"), cdHorizontal, f2, wl1, U("个"), true);
    directed(U("插座"), U("1"), cdVertical, b1, wl1a, U("个"), true);
    // One leaf of every kind of part: a failing run, a vertical count, a real point and a
    // vertical run, in that order.
    directed(U("混合件"), U("1/0+"), cdHorizontal, f1, wl2, U("m"), false, U("混合"));
    directed(U("混合件"), U("2"), cdVertical, f1, wl2, U("个"), false, U("混合"));
    directed(U("混合件"), U("3"), cdHorizontal, f1, wl2, U("个"), true, U("混合"));
    directed(U("混合件"), U("1.5"), cdVertical, f1, wl2, U("m"), false, U("混合"));
    // A failing component alone.
    Comp(U("桥架"), U("2*"), f2, wl2);
    // Sub-components: under a parent with a result and under one without.
    TCaComponent* box = Comp(U("配电箱"), U("1"), f1, wl1);
    // The sub-components have neither page nor loop of their own. In the floor lists they stand
    // under the parent's floor, but in the system number lists they go to the node without a name.
    // Their values give 2 + 3 = 5.
    Comp(U("端子"), U("2"), nullptr, nullptr, U("电气"), box);
    Comp(U("端子"), U("3"), nullptr, nullptr, U("电气"), box);
    // The frame has no result and gives no leaf itself, yet its bolt is still reported, under the
    // frame's floor 2.
    TCaComponent* frame = Comp(U("支架"), QString(), f2, wl2);
    Comp(U("螺栓"), U("8"), nullptr, nullptr, U("电气"), frame);
    // Nothing to report, and no system number or floor.
    Comp(U("开关"), U("0"), f1, wl1);
    Comp(U("插座"), U("1"));
    // The other speciality.
    Comp(U("给水管"), U("6.4"), b1, jl1, U("给排水"));
    Comp(U("给水管"), U("1.6"), f1, jl1, U("给排水"));
    Comp(U("给水管"), U("2"), f1, nullptr, U("给排水"));
    // A fitting of its own sum code.
    TCaComponent* bend = Comp(U("弯头"), QString(), f1, wl1);
    const int index = bend->GetParamList()->AddTestParam(U("弯头"), U("2.0000004"), U("个"), ParamGroupCalcResult,
                                                         ptNumber, pitCommon, etEditBox);
    bend->GetParamList()->GetParam(index)->SetName(U("弯头"));
    bend->GetParamList()->GetParam(index)->SetIsChecked(true);
    (void)bend->Calc();

    // Every call makes a new view, so nothing is left over from the keys of the last one; the
    // report's filter, sum code and project type are taken as they stand at the call.
    const auto bind = [this](int AList) {
        FView = NewView(AList);
        EXPECT_EQ(FView->DataViewBind(), 0);
        return DumpTree(FView->GetTreeData());
    };
    // A line reads code, name, serial number, system number serial, units, total, correctness,
    // calculation text, first component and summary number. Group nodes leave units, total and
    // text empty and end in -1.
    EXPECT_EQ(bind(4), (QStringList{
        U("回路||1||||ok||-|-1"),
        U("  构件名称|插座|1.1||m|1|ok|  [水平:1]|插座|0"),
        U("  构件名称|端子|1.2||m|5|ok|  [水平:5]|端子|1"),
        U("  构件名称|给水管|1.3||m|2|ok|  [水平:2]|给水管|2"),
        U("  构件名称|螺栓|1.4||m|8|ok|  [水平:8]|螺栓|3"),
        U("回路|电气/WL1|2|0/001|||ok||-|-1"),
        U("  构件名称|灯|2.1||个|4|ok|  2×1＋1×2|灯|4"),
        U("  构件名称|配电箱|2.2||m|1|ok|  [水平:1]|配电箱|5"),
        U("  构件名称|配管|2.3||m|3.373457|wrong|  (错误)[水平:3.37]|配管|6"),
        U("回路|电气/WL1/WL1-1|3|0/001/001/000|||ok||-|-1"),
        U("  构件名称|插座|3.1||个|1|ok|  (1)[垂直:1]|插座|7"),
        U("  构件名称|配管|3.2||m|3|ok|  [水平:3]|配管|6"),
        U("回路|电气/WL2|4|0/002|||ok||-|-1"),
        U("  构件名称|桥架|4.1||m|0|wrong|  (错误)[水平:0]|桥架|8"),
        U("  构件名称|混合件|4.2||m|6.5|ok|  [水平:3]＋[垂直:3.5]|混合件|9"),
        U("  构件名称|配线|4.3||m|8.255|ok|  [水平:4.5]＋[垂直:2.75]＋[倾斜:1.01]|配线|10"),
        U("回路|给排水/JL1|5|1/003|||ok||-|-1"),
        U("  构件名称|给水管|5.1||m|8|ok|  [水平:8]|给水管|2"),
    })) << "other project, system numbers";
    // A component that is first on its leaf counts with its total of two decimals: 2.1234567 shows
    // as 2.12 and 1.005 as 1.01. Added behind another one it keeps its further decimals, which is
    // why the list before has 3.373457 for 配管 and 8.255 for 配线.
    EXPECT_EQ(bind(3), (QStringList{
        U("楼层|1|1|0/001|||ok||-|-1"),
        U("  构件名称|混合件|1.1||m|6.5|ok|  [水平:3]＋[垂直:3.5]|混合件|0"),
        U("  构件名称|灯|1.2||个|1|ok|  1×1|灯|1"),
        U("  构件名称|端子|1.3||m|5|ok|  [水平:5]|端子|2"),
        U("  构件名称|给水管|1.4||m|3.6|ok|  [水平:3.6]|给水管|3"),
        U("  构件名称|配电箱|1.5||m|1|ok|  [水平:1]|配电箱|4"),
        U("  构件名称|配管|1.6||m|1.25|wrong|  (错误)[水平:1.25]|配管|5"),
        U("  构件名称|配线|1.7||m|7.25|ok|  [水平:4.5]＋[垂直:2.75]|配线|6"),
        U("楼层|2|2|0/001|||ok||-|-1"),
        U("  构件名称|桥架|2.1||m|0|wrong|  (错误)[水平:0]|桥架|7"),
        U("  构件名称|灯|2.2||个|3|ok|  2×1＋1×1|灯|1"),
        U("  构件名称|螺栓|2.3||m|8|ok|  [水平:8]|螺栓|8"),
        U("  构件名称|配管|2.4||m|2.12|ok|  [水平:2.12]|配管|5"),
        U("  构件名称|配线|2.5||m|1.01|ok|  [倾斜:1.01]|配线|6"),
        U("楼层|B1|3|0/001/001/000|||ok||-|-1"),
        U("  构件名称|插座|3.1||个|1|ok|  (1)[垂直:1]|插座|9"),
        U("  构件名称|给水管|3.2||m|6.4|ok|  [水平:6.4]|给水管|3"),
        U("  构件名称|配管|3.3||m|3|ok|  [水平:3]|配管|5"),
        U("楼层|其他层|4||||ok||-|-1"),
        U("  构件名称|插座|4.1||m|1|ok|  [水平:1]|插座|10"),
    })) << "other project, floors";
    // With six keys only the last level carries units and totals. Location and the two keys after
    // it are empty for all components, so each gives a single node without a name. Group nodes
    // take over the serial of the first component that reached them: 配管 has 0/001 although one of
    // its floors belongs to 0/001/001/000.
    EXPECT_EQ(bind(5), (QStringList{
        U("位置||1|0/001|||ok||-|-1"),
        U("  清单||1.1|0/001|||ok||-|-1"),
        U("    定额||1.1.1|0/001|||ok||-|-1"),
        U("      构件名称|插座|1.1.1.1|0/001/001/000|||ok||-|-1"),
        U("        楼层|B1|1.1.1.1.1|0/001/001/000|||ok||-|-1"),
        U("          回路|电气/WL1/WL1-1|1.1.1.1.1.1||个|1|ok|  (1)[垂直:1]|插座|0"),
        U("        楼层|其他层|1.1.1.1.2||||ok||-|-1"),
        U("          回路||1.1.1.1.2.1||m|1|ok|  [水平:1]|插座|1"),
        U("      构件名称|桥架|1.1.1.2|0/002|||ok||-|-1"),
        U("        楼层|2|1.1.1.2.1|0/002|||ok||-|-1"),
        U("          回路|电气/WL2|1.1.1.2.1.1||m|0|wrong|  (错误)[水平:0]|桥架|2"),
        U("      构件名称|混合件|1.1.1.3|0/002|||ok||-|-1"),
        U("        楼层|1|1.1.1.3.1|0/002|||ok||-|-1"),
        U("          回路|电气/WL2|1.1.1.3.1.1||m|6.5|ok|  [水平:3]＋[垂直:3.5]|混合件|3"),
        U("      构件名称|灯|1.1.1.4|0/001|||ok||-|-1"),
        U("        楼层|1|1.1.1.4.1|0/001|||ok||-|-1"),
        U("          回路|电气/WL1|1.1.1.4.1.1||个|1|ok|  1×1|灯|4"),
        U("        楼层|2|1.1.1.4.2|0/001|||ok||-|-1"),
        U("          回路|电气/WL1|1.1.1.4.2.1||个|3|ok|  2×1＋1×1|灯|4"),
        U("      构件名称|端子|1.1.1.5||||ok||-|-1"),
        U("        楼层|1|1.1.1.5.1||||ok||-|-1"),
        U("          回路||1.1.1.5.1.1||m|5|ok|  [水平:5]|端子|5"),
        U("      构件名称|给水管|1.1.1.6|1/003|||ok||-|-1"),
        U("        楼层|B1|1.1.1.6.1|1/003|||ok||-|-1"),
        U("          回路|给排水/JL1|1.1.1.6.1.1||m|6.4|ok|  [水平:6.4]|给水管|6"),
        U("        楼层|1|1.1.1.6.2|1/003|||ok||-|-1"),
        U("          回路|给排水/JL1|1.1.1.6.2.1||m|1.6|ok|  [水平:1.6]|给水管|6"),
        U("          回路||1.1.1.6.2.2||m|2|ok|  [水平:2]|给水管|6"),
        U("      构件名称|螺栓|1.1.1.7||||ok||-|-1"),
        U("        楼层|2|1.1.1.7.1||||ok||-|-1"),
        U("          回路||1.1.1.7.1.1||m|8|ok|  [水平:8]|螺栓|7"),
        U("      构件名称|配电箱|1.1.1.8|0/001|||ok||-|-1"),
        U("        楼层|1|1.1.1.8.1|0/001|||ok||-|-1"),
        U("          回路|电气/WL1|1.1.1.8.1.1||m|1|ok|  [水平:1]|配电箱|8"),
        U("      构件名称|配管|1.1.1.9|0/001|||ok||-|-1"),
        U("        楼层|1|1.1.1.9.1|0/001|||ok||-|-1"),
        U("          回路|电气/WL1|1.1.1.9.1.1||m|1.25|wrong|  (错误)[水平:1.25]|配管|9"),
        U("        楼层|2|1.1.1.9.2|0/001|||ok||-|-1"),
        U("          回路|电气/WL1|1.1.1.9.2.1||m|2.12|ok|  [水平:2.12]|配管|9"),
        U("        楼层|B1|1.1.1.9.3|0/001/001/000|||ok||-|-1"),
        U("          回路|电气/WL1/WL1-1|1.1.1.9.3.1||m|3|ok|  [水平:3]|配管|9"),
        U("      构件名称|配线|1.1.1.10|0/002|||ok||-|-1"),
        U("        楼层|1|1.1.1.10.1|0/002|||ok||-|-1"),
        U("          回路|电气/WL2|1.1.1.10.1.1||m|7.25|ok|  [水平:4.5]＋[垂直:2.75]|配线|10"),
        U("        楼层|2|1.1.1.10.2|0/002|||ok||-|-1"),
        U("          回路|电气/WL2|1.1.1.10.2.1||m|1.01|ok|  [倾斜:1.01]|配线|10"),
    })) << "other project, six keys";
    // The filter is read at the bind. Both leaves now end in 0, because the summary numbers start
    // anew with each dump.
    ReportSpec = U("给排水");
    EXPECT_EQ(bind(4), (QStringList{
        U("回路||1||||ok||-|-1"),
        U("  构件名称|给水管|1.1||m|2|ok|  [水平:2]|给水管|0"),
        U("回路|给排水/JL1|2|1/003|||ok||-|-1"),
        U("  构件名称|给水管|2.1||m|8|ok|  [水平:8]|给水管|0"),
    })) << "other project, one speciality";
    // The speciality must be lifted before the sum code is changed, as the bend is electric and
    // would be left out.
    ReportSpec.clear();
    ReportSumCode = U("弯头");
    EXPECT_EQ(bind(4), (QStringList{
        U("回路|电气/WL1|1|0/001|||ok||-|-1"),
        U("  构件名称|弯头|1.1||个|2|ok|  2|弯头|0"),
    })) << "a fitting's sum code";
    // Sum code and project type are set back and changed together, so the last two lists differ
    // from the first two in the space level alone.
    ReportSumCode = U("工程量");
    FPrj->GetPrjSurvey()->SetPrjType(U("V2.7.0版本及以后"));
    ASSERT_TRUE(FPrj->PrjIsBudget());
    // Each summary stands under one space type wherever it appears: 配管 is under 地下工程 in both of
    // its system numbers, although two of its runs under WL1 are on floors 1 and 2.
    EXPECT_EQ(bind(4), (QStringList{
        U("回路||1||||ok||-|-1"),
        U("  SPACE|地上工程|1.1||||ok||-|-1"),
        U("    构件名称|端子|1.1.1||m|5|ok|  [水平:5]|端子|0"),
        U("    构件名称|给水管|1.1.2||m|2|ok|  [水平:2]|给水管|1"),
        U("    构件名称|螺栓|1.1.3||m|8|ok|  [水平:8]|螺栓|2"),
        U("  SPACE|其它工程|1.2||||ok||-|-1"),
        U("    构件名称|插座|1.2.1||m|1|ok|  [水平:1]|插座|3"),
        U("回路|电气/WL1|2|0/001|||ok||-|-1"),
        U("  SPACE|地下工程|2.1||||ok||-|-1"),
        U("    构件名称|配管|2.1.1||m|3.373457|wrong|  (错误)[水平:3.37]|配管|4"),
        U("  SPACE|地上工程|2.2||||ok||-|-1"),
        U("    构件名称|灯|2.2.1||个|4|ok|  2×1＋1×2|灯|5"),
        U("    构件名称|配电箱|2.2.2||m|1|ok|  [水平:1]|配电箱|6"),
        U("回路|电气/WL1/WL1-1|3|0/001/001/000|||ok||-|-1"),
        U("  SPACE|地下工程|3.1||||ok||-|-1"),
        U("    构件名称|插座|3.1.1||个|1|ok|  (1)[垂直:1]|插座|7"),
        U("    构件名称|配管|3.1.2||m|3|ok|  [水平:3]|配管|4"),
        U("回路|电气/WL2|4|0/002|||ok||-|-1"),
        U("  SPACE|地上工程|4.1||||ok||-|-1"),
        U("    构件名称|桥架|4.1.1||m|0|wrong|  (错误)[水平:0]|桥架|8"),
        U("    构件名称|混合件|4.1.2||m|6.5|ok|  [水平:3]＋[垂直:3.5]|混合件|9"),
        U("    构件名称|配线|4.1.3||m|8.255|ok|  [水平:4.5]＋[垂直:2.75]＋[倾斜:1.01]|配线|10"),
        U("回路|给排水/JL1|5|1/003|||ok||-|-1"),
        U("  SPACE|地上工程|5.1||||ok||-|-1"),
        U("    构件名称|给水管|5.1.1||m|8|ok|  [水平:8]|给水管|1"),
    })) << "budget project, system numbers";
    // The same holds by floor: 配管 keeps 地下工程 on floors 1 and 2, and 给水管 keeps 地上工程 on B1. The
    // space node is therefore not simply read from the floor node above it.
    EXPECT_EQ(bind(3), (QStringList{
        U("楼层|1|1|0/001|||ok||-|-1"),
        U("  SPACE|地下工程|1.1||||ok||-|-1"),
        U("    构件名称|配管|1.1.1||m|1.25|wrong|  (错误)[水平:1.25]|配管|0"),
        U("  SPACE|地上工程|1.2||||ok||-|-1"),
        U("    构件名称|混合件|1.2.1||m|6.5|ok|  [水平:3]＋[垂直:3.5]|混合件|1"),
        U("    构件名称|灯|1.2.2||个|1|ok|  1×1|灯|2"),
        U("    构件名称|端子|1.2.3||m|5|ok|  [水平:5]|端子|3"),
        U("    构件名称|给水管|1.2.4||m|3.6|ok|  [水平:3.6]|给水管|4"),
        U("    构件名称|配电箱|1.2.5||m|1|ok|  [水平:1]|配电箱|5"),
        U("    构件名称|配线|1.2.6||m|7.25|ok|  [水平:4.5]＋[垂直:2.75]|配线|6"),
        U("楼层|2|2|0/001|||ok||-|-1"),
        U("  SPACE|地下工程|2.1||||ok||-|-1"),
        U("    构件名称|配管|2.1.1||m|2.12|ok|  [水平:2.12]|配管|0"),
        U("  SPACE|地上工程|2.2||||ok||-|-1"),
        U("    构件名称|桥架|2.2.1||m|0|wrong|  (错误)[水平:0]|桥架|7"),
        U("    构件名称|灯|2.2.2||个|3|ok|  2×1＋1×1|灯|2"),
        U("    构件名称|螺栓|2.2.3||m|8|ok|  [水平:8]|螺栓|8"),
        U("    构件名称|配线|2.2.4||m|1.01|ok|  [倾斜:1.01]|配线|6"),
        U("楼层|B1|3|0/001/001/000|||ok||-|-1"),
        U("  SPACE|地下工程|3.1||||ok||-|-1"),
        U("    构件名称|插座|3.1.1||个|1|ok|  (1)[垂直:1]|插座|9"),
        U("    构件名称|配管|3.1.2||m|3|ok|  [水平:3]|配管|0"),
        U("  SPACE|地上工程|3.2||||ok||-|-1"),
        U("    构件名称|给水管|3.2.1||m|6.4|ok|  [水平:6.4]|给水管|4"),
        U("楼层|其他层|4||||ok||-|-1"),
        U("  SPACE|其它工程|4.1||||ok||-|-1"),
        U("    构件名称|插座|4.1.1||m|1|ok|  [水平:1]|插座|10"),
    })) << "budget project, floors";
}
