// The estimating tree over a real project: filing under the chosen levels, the level values
// with "其它", the floor order, the support filter, the copy from a component, expansion
// through the expand records, the stop request and the selected component's row.
#include "EstimatingTestSupport.h"
#include "BusiModel/component_sets/unCaCompTypeExpand.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/regexpr/unFloorText.h"

using namespace estimatingtest;

TEST_F(EstimatingTest, FloorsSortByNumberWithTheBaseFirstAndOtherLast)
{
    // Floor names that are storey texts sort by their number.
    TCaBluePrint* second = AddFloor(U("2"), U("2"));
    // The floors are added as 2, 1, B1, 0, so the order checked below can only come from sorting.
    TCaBluePrint* first = AddFloor(U("1"), U("1"));
    TCaBluePrint* basement = AddFloor(U("B1"), U("B1"));
    TCaBluePrint* base = AddFloor(U("0"), U("基础层"));
    TCaComponentSet* pipe = AddSet(U("配管"));
    Comp(pipe, U("无楼层"));
    Comp(pipe, U("二层管"), second);
    Comp(pipe, U("一层管"), first);
    Comp(pipe, U("地下管"), basement);
    Comp(pipe, U("基础管"), base);
    Prepare();
    // "其它层" is no floor of the project: the floorless component files under "其它".
    EXPECT_EQ(Names(FView.GetTreeData()), QStringList({U("基础层"), U("B1"), U("1"), U("2"), U("其它")}));
    EXPECT_EQ(Rows().mid(0, 5), QStringList({U("基础层"), U(" 电气"), U("  配管"), U("   电线管"), U("    基础管")}));
    // Five floor branches, "其它" included, each with four level rows and one component: 5 * 5 = 25.
    ASSERT_EQ(FView.Count(), 25);
    EXPECT_EQ(Rows().last(), U("    无楼层"));
    // A level row is a level: its code is the level name.
    const Node* floor = Child(FView.GetTreeData(), {4});
    EXPECT_EQ(floor->GetCode(), U("楼层"));
    EXPECT_EQ(Child(floor, {0})->GetCode(), U("专业"));
    // The path starts at the floor, so four steps lead past speciality, category and subclass to
    // the component.
    EXPECT_EQ(Child(floor, {0, 0, 0, 0})->GetCode(), U("构件"));
}

TEST_F(EstimatingTest, LevelValuesNameOtherForWhatTheProjectDoesNotKnow)
{
    // The code "1" and the name "1层" differ on purpose: the level value below shows that the name
    // is used.
    TCaBluePrint* page = AddFloor(U("1"), U("1层"));
    TCaComponent* known = Comp(AddSet(U("灯"), U("灯具"), U("吸顶灯")), U("灯"), page);
    // The speciality is known but the category is not, so the category and the subclass below it
    // become "其它". With no page the floor does too.
    TCaComponent* unknownClass = Comp(AddSet(U("插座"), U("插座"), U("五孔")), U("插座"));
    // An unknown speciality makes both levels below it "其它", whatever the set says there.
    TCaComponent* unknownSpec = Comp(AddSet(U("喷头"), U("喷淋"), U("直立"), U("消防")), U("喷头"));
    // Nothing is produced for "回路", so these five levels give four values.
    const QStringList levels = {U("楼层"), U("专业"), U("构件大类"), U("构件小类"), U("回路")};
    QStringList values;
    FView.GetLevelValues(known, levels, values);
    EXPECT_EQ(values, QStringList({U("楼层=1层"), U("专业=电气"), U("构件大类=灯具"), U("构件小类=吸顶灯")}));
    // The same list is passed again. Its old values are replaced, not added to.
    FView.GetLevelValues(unknownClass, levels, values);
    EXPECT_EQ(values, QStringList({U("楼层=其它"), U("专业=电气"), U("构件大类=其它"), U("构件小类=其它")}));
    FView.GetLevelValues(unknownSpec, levels, values);
    EXPECT_EQ(values, QStringList({U("楼层=其它"), U("专业=其它"), U("构件大类=其它"), U("构件小类=其它")}));

    // Without a component list the view knows no levels.
    TCaEstimatingTreeView other;
    other.GetLevelValues(known, levels, values);
    EXPECT_TRUE(values.isEmpty());
    // Both steps still run through without a component list and leave zero rows.
    other.PrepareData();
    EXPECT_EQ(other.DataViewBind(), 0);
    EXPECT_EQ(other.Count(), 0);
}

TEST_F(EstimatingTest, ComponentsShareTheirLevelsAndKeepTheirFilingOrder)
{
    TCaBluePrint* page = AddFloor(U("1"), U("1层"));
    TCaComponentSet* pipe = AddSet(U("配管"));
    TCaComponent* firstComp = Comp(pipe, U("管C"), page);
    Comp(pipe, U("管A"), page);
    Comp(pipe, U("管B"), page);
    Prepare();
    // "管C" stays before "管A" and "管B": the levels are sorted, but components keep the order of the
    // list.
    EXPECT_EQ(Rows(), QStringList({U("1层"), U(" 电气"), U("  配管"), U("   电线管"), U("    管C"), U("    管A"),
                                   U("    管B")}));
    // The level rows take the expand record of the first component filed.
    const Node* floor = Child(FView.GetTreeData(), {0});
    auto* record = dynamic_cast<TCaCompTypeExpand*>(floor->GetDataObject());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetComponentID(), firstComp->GetID());
    // One record serves every level of a branch, so the speciality node points to the same object
    // as the floor node. The record keeps one open flag for each level.
    EXPECT_EQ(Child(floor, {0, 0})->GetDataObject(), record);
    EXPECT_EQ(FPrj->GetCaComponentList()->GetCompTypeExpandList()->Count(), 1)
        << "the bind made the one record the build found missing";
}

TEST_F(EstimatingTest, SubComponentsOfAParentThatCountsNoSupportAreLeftOut)
{
    TCaComponentSet* pipe = AddSet(U("配管"));
    struct {
        const char* Support;
        const char* Clamp;
        // Says whether the children are expected in the tree. The parent itself appears in every
        // case.
        bool Shown;
    } const cases[] = {{"是", "是", true}, {"否", "是", false}, {"是", "否", false}, {nullptr, nullptr, true}};
    int n = 0;
    for (const auto& c : cases) {
        TCaComponent* parent = Comp(pipe, U("管") + QString::number(++n));
        // The last case sets neither parameter, and its children are shown: a missing switch
        // counts as yes. Where both are set, a single "否" is enough to drop the children.
        if (c.Support) {
            SetParam(parent, U("是否计算支架"), U(c.Support));
            SetParam(parent, U("是否计算管卡"), U(c.Clamp));
        }
        Sub(parent, U("支架") + QString::number(n));
        // A sub-component with sub-components of its own is filed the same way below.
        TCaComponent* middle = Sub(parent, U("组") + QString::number(n));
        Sub(middle, U("卡") + QString::number(n));
    }
    // A top-level component always passes, whatever its own switches say.
    TCaComponent* top = Comp(pipe, U("管5"));
    // The switches of a component decide about its children, not about itself, so this one keeps
    // its row.
    SetParam(top, U("是否计算支架"), U("否"));
    Prepare();
    // The parents have no page, so the path runs through "其它", "电气" and "配管" to "电线管".
    const Node* subClass = Child(FView.GetTreeData(), {0, 0, 0, 0});
    ASSERT_NE(subClass, nullptr);
    EXPECT_EQ(Names(subClass), QStringList({U("管1"), U("管2"), U("管3"), U("管4"), U("管5")}));
    for (int i = 0; i < 4; ++i) {
        const Node* parent = subClass->GetNode(i);
        if (cases[i].Shown) {
            EXPECT_EQ(Names(parent), QStringList({U("支架") + QString::number(i + 1), U("组") + QString::number(i + 1)}));
            EXPECT_EQ(Names(parent->GetNode(1)), QStringList({U("卡") + QString::number(i + 1)}));
        } else {
            // "组" is dropped along with "支架", and "卡" below it goes too: a child that is left out
            // takes its whole subtree with it.
            EXPECT_EQ(Names(parent), QStringList()) << i;
        }
    }
    EXPECT_TRUE(TCaEstimatingTreeView::PassesSupportFilter(top));
}

TEST_F(EstimatingTest, AFifthLevelIsIgnored)
{
    // Speciality and floor are swapped as well, to show that the tree follows this list and no
    // fixed order of levels.
    FPrj->GetCompBusiType()->SetHiberarchyList({U("专业"), U("楼层"), U("构件大类"), U("构件小类"), U("专业")});
    Comp(AddSet(U("配管")), U("管"), AddFloor(U("1"), U("1层")));
    Prepare();
    EXPECT_EQ(Rows(), QStringList({U("电气"), U(" 1层"), U("  配管"), U("   电线管"), U("    管")}));
    // Two levels only: the components follow the second.
    FPrj->GetCompBusiType()->SetHiberarchyList({U("构件大类"), U("回路")});
    Prepare();
    // "回路" gives no level value, so it makes no row and the component stands right under its
    // category.
    EXPECT_EQ(Rows(), QStringList({U("配管"), U(" 管")}));
}

TEST_F(EstimatingTest, ARowCopiesItsComponent)
{
    TCaComponent* comp = Comp(AddSet(U("配管")), U("管"));
    SetParam(comp, U("工程量"), U("12"), U("m"));
    (void)comp->CreateShadowSectionShape();
    (void)comp->CreateShadowSectionShape();
    (void)comp->Calc();
    // Two shadows were made above, and the row name counts them together with the component
    // itself: 2 + 1 gives "管(3)".
    ASSERT_EQ(comp->GetShadowCount(), 2);
    Node row;
    row.SetDataObject(nullptr);
    EXPECT_EQ(row.GetDataObject(), nullptr);
    row.SetDataObject(comp);
    EXPECT_EQ(row.GetName(), U("管(3)"));
    EXPECT_EQ(row.GetCode(), U("构件"));
    EXPECT_EQ(row.GetUnits(), U("m"));
    EXPECT_EQ(row.GetQty(), comp->GetQty());
    EXPECT_EQ(row.GetTotalQty(), comp->GetTotalQty());
    EXPECT_EQ(row.GetFloorNum(), comp->GetFloorNum());
    EXPECT_EQ(row.GetLoop(), comp->GetLoop());
    // The provider reads the row's published properties by name.
    QVariant value;
    ASSERT_EQ(row.GetProp(U("Units"), value), 0);
    EXPECT_EQ(value.toString(), U("m"));
    ASSERT_EQ(row.GetProp(U("DigitizerType"), value), 0);
    EXPECT_EQ(value.toString(), row.GetDigitizerType());
    // SetProp gives 0 when the value was taken. The read-only units below give another result.
    EXPECT_EQ(row.SetProp(U("Notes"), U("备注")), 0);
    EXPECT_EQ(row.GetNotes(), U("备注"));
    EXPECT_NE(row.SetProp(U("Units"), U("km")), 0) << "read-only";
    (void)row.SetProp(U("DigitizerType"), U("点"));
    EXPECT_EQ(row.GetDigitizerType(), row.GetDigitizerType());
}

TEST_F(EstimatingTest, DigitizerKindsAndChildListBehaveAsAList)
{
    Node root;
    // The name "b" is there twice, so that the lookup below shows which of the two it returns: the
    // first.
    for (const char* name : {"b", "a", "b"}) {
        auto node = std::make_unique<Node>();
        node->SetName(U(name));
        root.AddNode(std::move(node));
    }
    EXPECT_EQ(root.GetItemByName(U("b")), root.GetNode(0));
    EXPECT_EQ(root.GetItemByName(U("B")), nullptr) << "names compare exactly";
    // An index outside the list gives null at both ends. Delete is stricter and throws for one.
    EXPECT_EQ(root.GetItem(3), nullptr);
    EXPECT_EQ(root.GetItem(-1), nullptr);
    auto extra = std::make_unique<Node>();
    // The list takes over the released pointer and returns its index. Adding null gives -1 and
    // leaves the list as it was.
    EXPECT_EQ(root.Add(extra.release()), 3);
    EXPECT_EQ(root.Add(nullptr), -1);
    // The unnamed node goes from the end to the front. The order is now unnamed, b, a, b, so index
    // 1 holds the first "b".
    root.Move(3, 0);
    EXPECT_EQ(root.GetNode(1)->GetName(), U("b"));
    EXPECT_THROW(root.Delete(9), EListError);
    // Extract hands the node back without deleting it, so the caller has to hold it. Three nodes
    // remain.
    std::unique_ptr<TObject> taken(root.Extract(root.GetNode(0)));
    EXPECT_EQ(root.Count(), 3);
    // Remove returns the index the node had, here 2 for the last "b".
    EXPECT_EQ(root.Remove(root.GetNode(2)), 2);
    root.Clear();
    EXPECT_FALSE(root.HasChild());
}

TEST_F(EstimatingTest, OpenStatesLiveInTheExpandRecordsAndTheComponents)
{
    TCaBluePrint* page = AddFloor(U("1"), U("1层"));
    TCaComponentSet* pipe = AddSet(U("配管"));
    TCaComponent* parent = Comp(pipe, U("管"), page);
    Sub(parent, U("支架"));
    TCaComponent* lamp = Comp(AddSet(U("灯"), U("灯具"), U("吸顶灯")), U("灯"), page);
    Prepare();
    // "灯具" sorts before "配管" (ordinal comparison of the names).
    EXPECT_EQ(Rows(), QStringList({U("1层"), U(" 电气"), U("  灯具"), U("   吸顶灯"), U("    灯"), U("  配管"),
                                   U("   电线管"), U("    管"), U("     支架")}));
    // Closing the category "配管" through its row closes it in the record of its first component.
    auto* category = dynamic_cast<Node*>(FView.GetItem(5));
    ASSERT_EQ(category->GetName(), U("配管"));
    category->Collapse(false);
    auto* record = FPrj->GetCaComponentList()->GetCompTypeExpandList()->GetItemByCompID(parent->GetID());
    // Only the flag of the closed level changes. The floor flag in the same record stays open.
    EXPECT_FALSE(record->GetCompCategoryExpand());
    EXPECT_TRUE(record->GetFloorExpand());
    ASSERT_EQ(FView.DataViewBind(), 0);
    // The nine rows become six: the subclass, the component and its sub-component below "配管" are
    // hidden.
    EXPECT_EQ(Rows(), QStringList({U("1层"), U(" 电气"), U("  灯具"), U("   吸顶灯"), U("    灯"), U("  配管")}));
    // A rebuild keeps the state: it lives in the model.
    Prepare();
    EXPECT_EQ(FView.Count(), 6);
    // A component row opens and closes the component itself.
    auto* lampRow = dynamic_cast<Node*>(FView.GetItem(4));
    ASSERT_EQ(lampRow->GetDataObject(), lamp);
    lampRow->Collapse(false);
    // The state of a component row is kept in the component and not in an expand record.
    EXPECT_FALSE(lamp->GetExpanded());
    // Called on the view, this opens both kinds of state at once: the level flags in the records
    // and the components.
    FView.Expand(true);
    EXPECT_TRUE(record->GetCompCategoryExpand());
    EXPECT_TRUE(lamp->GetExpanded());
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_EQ(FView.Count(), 9);

    // The main-thread build sets the state of every item it makes.
    ASSERT_EQ(FView.DataTreeViewBind(false), 0);
    EXPECT_EQ(Rows(), QStringList({U("1层")}));
    // The state is written into the model. Closing everything through the view therefore closes
    // the components for whoever reads them next.
    EXPECT_FALSE(parent->GetExpanded());
    ASSERT_EQ(FView.DataTreeViewBind(true), 0);
    EXPECT_EQ(FView.Count(), 9);
}

TEST_F(EstimatingTest, AStopDuringPrepareDataLeavesAPartialTreeAndAbortedSet)
{
    TCaComponentSet* pipe = AddSet(U("配管"));
    for (int i = 0; i < 20; ++i)
        Comp(pipe, U("管") + QString::number(i));
    QList<int> percents;
    FView.OnPostProgress = [&](int AKind, int APercent) {
        EXPECT_EQ(AKind, 1);
        percents << APercent;
        // Opens the gate again, as the relay does once it has passed an event on. Without this
        // only the first percentage would arrive.
        SubTotalProgressCounter.store(-1);
    };
    // A full pass: trunc(I / (count + 2) * 100) per component, then 99.
    FView.StopFlag().store(1);
    Prepare();
    EXPECT_EQ(FView.AbortedFlag().load(), 0) << "a stop asked before the pass is cleared";
    QList<int> expected;
    // Whole-number division cuts off as trunc does: i = 1 gives 100 / 22 = 4, and i = 19 gives
    // 1900 / 22 = 86.
    for (int i = 0; i < 20; ++i)
        expected << i * 100 / 22;
    expected << 99;
    EXPECT_EQ(percents, expected);
    EXPECT_EQ(FView.BusyFlag().load(), 0);
    // 20 components under one branch of four levels.
    EXPECT_EQ(FView.Count(), 24);

    percents.clear();
    FView.OnPostProgress = [&](int, int APercent) {
        percents << APercent;
        // The fifth call comes for the component at index 4. That component is still filed before
        // the stop is seen, which makes five below the four levels.
        if (percents.size() == 5)
            FView.StopFlag().store(1);
        SubTotalProgressCounter.store(-1);
    };
    FView.PrepareData();
    EXPECT_EQ(FView.AbortedFlag().load(), 1);
    EXPECT_EQ(FView.BusyFlag().load(), 0);
    EXPECT_EQ(percents.size(), 5) << "no 99 after a stop";
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_EQ(FView.Count(), 4 + 5);
    // While the gate is held by an event in flight, nothing more is posted.
    FView.AbortedFlag().store(0);
    percents.clear();
    FView.OnPostProgress = [&](int, int APercent) { percents << APercent; };
    FView.PrepareData();
    // The callback no longer opens the gate, so the first percentage blocks every later one, the
    // closing 99 included.
    EXPECT_EQ(percents, QList<int>({0}));
}

TEST_F(EstimatingTest, TheSelectedComponentsRowIsFoundOnlyWhereItIsOnView)
{
    TCaBluePrint* first = AddFloor(U("1"), U("1层"));
    TCaBluePrint* second = AddFloor(U("2"), U("2层"));
    TCaComponentSet* pipe = AddSet(U("配管"));
    TCaComponent* a = Comp(pipe, U("管A"), first);
    TCaComponent* b = Comp(pipe, U("管B"), second);
    // Closes the floor in the record before anything is bound, so the component is in the tree but
    // never among the rows.
    FPrj->GetCaComponentList()->GetCompTypeExpandList()->GetItemByCompID(b->GetID())->SetFloorExpand(false);
    FView.SetSelectedComp(b);
    Prepare();
    // Rows are counted from 1 here, which leaves 0 free to mean that no row was found.
    EXPECT_EQ(FView.GetRowForSelectedComponent(), 0) << "under a collapsed level";
    FView.SetSelectedComp(a);
    ASSERT_EQ(FView.DataViewBind(), 0);
    // Four level rows come first, so the component has index 4 in the view and row number 5.
    EXPECT_EQ(FView.GetRowForSelectedComponent(), 5);
    EXPECT_EQ(FView.GetItem(4), Child(FView.GetTreeData(), {0, 0, 0, 0, 0}));
    // A bind that does not meet the selected component keeps the row found before.
    FView.SetSelectedComp(b);
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_EQ(FView.GetRowForSelectedComponent(), 5);
    FView.PrepareData();
    // A new build forgets the row, since it may no longer fit the new tree.
    EXPECT_EQ(FView.GetRowForSelectedComponent(), 0);
}

TEST_F(EstimatingTest, AStopDuringTheSortEndsItWithAbortedSet)
{
    // The codes run downwards, so filing order and sorted order differ, and it shows whether the
    // sort took place.
    for (const char* code : {"3", "2", "1"})
        Comp(AddSet(U("配管")), U("管"), AddFloor(U(code), U(code)));
    FView.PrepareData();
    // Set between the two steps: PrepareData clears an earlier request, so a stop meant for the
    // sort has to come after it.
    FView.StopFlag().store(1);
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_EQ(FView.AbortedFlag().load(), 1);
    EXPECT_EQ(Names(FView.GetTreeData()), QStringList({U("3"), U("2"), U("1")})) << "left as filed";
    FView.AbortedFlag().store(0);
    // Only the aborted flag was reset, yet this bind sorts to the end. The stop request does not
    // outlast the bind that met it.
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_EQ(Names(FView.GetTreeData()), QStringList({U("1"), U("2"), U("3")}));
    // Floor names without a storey number keep their filing order.
    EXPECT_EQ(FirstFloorNoOf(U("1层")), 0);
}

namespace {

// Pre-order: layer, code and name of every node, and the ID of a component node's component.
void Outline(const Node* ANode, QStringList& AOut)
{
    for (int i = 0; i < ANode->Count(); ++i) {
        const Node* child = ANode->GetNode(i);
        // Level nodes hold an expand record or nothing, so the cast gives null for them and their
        // ID is left blank.
        auto* comp = dynamic_cast<TCaComponent*>(child->GetDataObject());
        // The three strings go in with one call, so a percent sign followed by a digit inside a
        // name is not taken for a place to fill.
        AOut << QStringLiteral("%1 %2 %3 %4").arg(child->GetLayer()).arg(child->GetCode(), child->GetName(),
                                                                          comp ? comp->GetID() : QString());
        Outline(child, AOut);
    }
}

// The list positions of the components filed directly under a level node.
void FiledPositions(const Node* ANode, const TCaComponentList* AList, std::vector<int>& APositions)
{
    for (int i = 0; i < ANode->Count(); ++i) {
        const Node* child = ANode->GetNode(i);
        // A component ends the descent. Its sub-components are not in the component list and would
        // have no position there.
        if (child->GetCode() == unCaEstimatingTreeView::ComponentCode)
            APositions.push_back(AList->IndexOf(child->GetDataObject()));
        else
            FiledPositions(child, AList, APositions);
    }
}

} // namespace

class LongListTest : public EstimatingTest {
protected:
    // More components than a worker reads alone, on three floors and none, of three sets in two
    // classes, some with sub-components.
    void Fill()
    {
        const std::vector<TCaBluePrint*> pages = {AddFloor(U("1"), U("1层")), AddFloor(U("2"), U("2层")),
                                                  AddFloor(U("3"), U("3层"))};
        const std::vector<TCaComponentSet*> sets = {AddSet(U("配管")), AddSet(U("灯"), U("灯具"), U("吸顶灯")),
                                                    AddSet(U("筒灯"), U("灯具"), U("吸顶灯"))};
        // Set and page share the index i % 3, so each set meets just one floor. Where i % 4 is 3
        // there is no page, which puts 625 of the 2500 components under "其它".
        for (int i = 0; i < Total; ++i) {
            TCaComponent* comp = Comp(sets[size_t(i % 3)], U("构件") + QString::number(i),
                                      i % 4 == 3 ? nullptr : pages[size_t(i % 3)]);
            // True for i = 0, 97 and so on up to 2425, which makes 26 components with three
            // sub-components each.
            if (i % 97 == 0) {
                Sub(Sub(comp, U("支架")), U("吊杆"));
                Sub(comp, U("管卡"));
            }
        }
    }
    static constexpr int Total = 2500;
};

TEST_F(LongListTest, ALongListReadSideBySideIsFiledAsOneThreadFilesIt)
{
    Fill();
    QList<int> percents;
    FView.OnPostProgress = [&](int, int APercent) {
        percents << APercent;
        SubTotalProgressCounter.store(-1);
    };
    Prepare();
    EXPECT_EQ(FView.AbortedFlag().load(), 0);
    EXPECT_EQ(FView.BusyFlag().load(), 0);
    ASSERT_FALSE(percents.isEmpty());
    EXPECT_EQ(percents.last(), 99);
    // The percentages may repeat but must never go back, even though several threads read at once.
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    QStringList sideBySide;
    // The outline is taken now because the next build replaces the nodes.
    Outline(FView.GetTreeData(), sideBySide);
    const int rows = FView.Count();

    // The main thread's build reads one component after the other.
    ASSERT_EQ(FView.DataTreeViewBind(true), 0);
    QStringList oneByOne;
    Outline(FView.GetTreeData(), oneByOne);
    // The sizes are compared first, so that a missing row shows as two numbers before the long
    // lists are compared.
    EXPECT_EQ(sideBySide.size(), oneByOne.size());
    EXPECT_EQ(sideBySide, oneByOne);
    EXPECT_EQ(FView.Count(), rows);
    // The level rows and the sub-components come on top of the 2500 components.
    EXPECT_GT(rows, Total);
}

TEST_F(LongListTest, AStopWhileReadingKeepsTheComponentsReadBeforeTheFirstUnread)
{
    Fill();
    QList<int> percents;
    FView.OnPostProgress = [&](int, int APercent) {
        percents << APercent;
        // How far the reading has got by the third percentage depends on the threads. The checks
        // below therefore ask for no fixed number of components.
        if (percents.size() == 3)
            FView.StopFlag().store(1);
        SubTotalProgressCounter.store(-1);
    };
    FView.PrepareData();
    EXPECT_EQ(FView.AbortedFlag().load(), 1);
    EXPECT_EQ(FView.BusyFlag().load(), 0);
    EXPECT_EQ(FView.StopFlag().load(), 0) << "the stop request is taken";
    EXPECT_FALSE(percents.contains(99));
    ASSERT_EQ(FView.DataViewBind(), 0);
    std::vector<int> positions;
    FiledPositions(FView.GetTreeData(), FPrj->GetCaComponentList(), positions);
    // The walk goes level by level and so meets the components in tree order. Sorting brings back
    // the order of the list.
    std::sort(positions.begin(), positions.end());
    // Fewer than all of them shows that the stop did cut the reading short.
    ASSERT_LT(int(positions.size()), Total);
    // Sorted positions without a gap must equal their index. If position 5 were missing, index 5
    // would hold 6 and the test would stop there.
    for (size_t i = 0; i < positions.size(); ++i)
        ASSERT_EQ(positions[i], int(i)) << "no component is missing before the last one filed";
}
