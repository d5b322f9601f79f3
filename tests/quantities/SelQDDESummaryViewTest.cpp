// The summary tree of the bill/quota workbench on a real project's summaries, and the
// component list of the per-component generator.
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/quantities/unCaCompQDDEGen.h"
#include "BusiModel/quantities/unCaSelQDDESummaryView.h"
#include "SummaryTreeTestSupport.h"

using namespace summarytreetest;

namespace {
using TNode = TCaSelQDDESummaryViewItem;

// Fixture for the summary tree. AddSummary fills the project's summary list, SetDataObject builds
// a view's tree from it, and DataViewBind flattens the expanded part of the tree into rows. Rows
// and Names turn the two stages into plain texts, so a test can tell an error in the tree from one
// in the binding.
class SelQDDESummaryViewTest : public SummaryTreeTest {
protected:
    // A new project groups by space type; most cases here want the plain tree.
    void SetUp() override
    {
        SummaryTreeTest::SetUp();
        SetBudget(false);
    }
    // One summary per set name, in the speciality, on the page given (none: no floor).
    void AddSummary(const QString& AName, const QString& ASpec, TCaBluePrint* APage = nullptr)
    {
        Comp(AddSet(AName, ASpec), QStringLiteral("1"), APage);
    }
    // On selects the project type under which the view groups by space type, off the one with the
    // plain tree. A view takes the change over at its next SetDataObject.
    void SetBudget(bool AOn) { FPrj->GetPrjSurvey()->SetPrjType(AOn ? PrjTypeFrom270 : PrjTypeBefore270); }

    // The names of the rows, each indented by its depth.
    static QStringList Rows(const TCaSelQDDESummaryView& AView)
    {
        QStringList rows;
        for (int i = 0; i < AView.Count(); ++i) {
            auto* node = static_cast<TCaSelQDDESummaryViewItem*>(AView.GetItem(i));
            // Depth follows the kind of node: a speciality gets no blank, a space type one, a leaf
            // two. A leaf is therefore indented by two even in the plain tree, where no space row
            // stands above it.
            rows << QString(int(node->NodeType()) - 1, QLatin1Char(' ')) + node->GetName();
        }
        return rows;
    }
    static QStringList Names(const TCaSelQDDESummaryViewItem* ANode)
    {
        QStringList names;
        for (int i = 0; i < ANode->Count(); ++i)
            names << ANode->Child(i)->GetName();
        return names;
    }
};

TEST_F(SelQDDESummaryViewTest, SpecialitiesOrderElectricFirstAndOthersLast)
{
    AddSummary(U("水管"), U("给排水"));
    AddSummary(U("电线"), U("电气"));
    AddSummary(U("杂项"), U("其它"));
    AddSummary(U("喷头"), U("消防"));
    TCaSelQDDESummaryView view;
    EXPECT_EQ(view.SetDataObject(Summaries()), 0);
    EXPECT_FALSE(view.GroupBySpace());
    // The order already holds before DataViewBind, since the tree is sorted while it is built.
    EXPECT_EQ(Names(view.RootItem()), (QStringList{U("电气"), U("消防"), U("给排水"), U("其它")}));
    EXPECT_EQ(view.DataViewBind(), 0);
    EXPECT_EQ(Rows(view), (QStringList{U("电气"), U("  电线"), U("消防"), U("  喷头"), U("给排水"), U("  水管"),
                                       U("其它"), U("  杂项")}));
    auto* leaf = static_cast<TCaSelQDDESummaryViewItem*>(view.GetItem(1));
    EXPECT_EQ(leaf->NodeType(), TNode::ntLeaf);
    // Row 1 is 电线, the second summary added: the tree is reordered while the summary list keeps
    // its own order.
    EXPECT_EQ(leaf->GetDataObj(), Summaries()->GetSummary(1));
    EXPECT_EQ(leaf->GetTotalQty(), Summaries()->GetSummary(1)->TotalQty());
}

TEST_F(SelQDDESummaryViewTest, LeavesSortByNameIgnoringCaseWithOthersLast)
{
    for (const char* name : {"其它线", "b线", "A线", "其他管", "a管"})
        AddSummary(U(name), U("电气"));
    TCaSelQDDESummaryView view;
    (void)view.SetDataObject(Summaries());
    // a/A fold together; 管 sorts before 线; 其他 before 其它 by code, both behind the rest.
    EXPECT_EQ(Names(view.RootItem()->Child(0)),
              (QStringList{U("a管"), U("A线"), U("b线"), U("其他管"), U("其它线")}));
}

TEST_F(SelQDDESummaryViewTest, SearchTextIgnoresCase)
{
    for (const char* name : {"AB管", "Ab线", "ab缆", "A-B"})
        AddSummary(U(name), U("电气"));
    TCaSelQDDESummaryView view;
    // The filter works while the tree is built, so a new search text shows up only after another
    // SetDataObject. "A-B" drops out because its letters are not adjacent.
    view.SearchStr = QStringLiteral("ab");
    (void)view.SetDataObject(Summaries());
    QStringList kept = Names(view.RootItem()->Child(0));
    // Sorted here because the order of the leaves is not the subject of this test.
    kept.sort();
    EXPECT_EQ(kept, (QStringList{U("AB管"), U("Ab线"), U("ab缆")}));
    view.SearchStr = QStringLiteral("xyz");
    (void)view.SetDataObject(Summaries());
    // A speciality left without leaves is not kept, and binding the empty tree still answers 0.
    EXPECT_EQ(view.RootItem()->Count(), 0);
    EXPECT_EQ(view.DataViewBind(), 0);
    EXPECT_EQ(view.Count(), 0);
}

TEST_F(SelQDDESummaryViewTest, GroupingPlacesSpaceTypesInFixedOrder)
{
    SetBudget(true);
    TCaBluePrint* one = AddFloor(QStringLiteral("1"));
    AddSummary(U("电线"), U("电气"), one);
    TCaSelQDDESummaryView view;
    (void)view.SetDataObject(Summaries());
    EXPECT_TRUE(view.GroupBySpace());
    // The space level appears even when there is a single space type.
    EXPECT_EQ(Names(view.RootItem()->Child(0)), QStringList{U("地上工程")});

    TCaBluePrint* basement = AddFloor(QStringLiteral("B1"));
    AddSummary(U("电缆"), U("电气"), basement);
    (void)view.SetDataObject(Summaries());
    // SetDataObject has rebuilt the tree, so the node is fetched anew.
    TCaSelQDDESummaryViewItem* spec = view.RootItem()->Child(0);
    // Sorting is off for this node because its children keep a fixed order, underground before
    // above ground, and not one by name.
    EXPECT_FALSE(spec->CanSort());
    EXPECT_EQ(Names(spec), (QStringList{U("地下工程"), U("地上工程")}));
    EXPECT_EQ(spec->Child(0)->NodeType(), TNode::ntSpace);
    EXPECT_EQ(Names(spec->Child(0)), QStringList{U("电缆")});
    (void)view.DataViewBind();
    EXPECT_EQ(Rows(view), (QStringList{U("电气"), U(" 地下工程"), U("  电缆"), U(" 地上工程"), U("  电线")}));

    // Without grouping the same summaries hang under the speciality directly.
    SetBudget(false);
    (void)view.SetDataObject(Summaries());
    EXPECT_FALSE(view.GroupBySpace());
    EXPECT_EQ(Names(view.RootItem()->Child(0)), (QStringList{U("电线"), U("电缆")})); // 线 < 缆 by code
}

TEST_F(SelQDDESummaryViewTest, GenSpaceTypeItemPlacesEachKind)
{
    bool grouping = true;
    // The node is given the flag's address, so the variable is declared first and outlives it.
    TCaSelQDDESummaryViewItem spec(TNode::ntSpec, &grouping);
    struct Case {
        QStringList adds;
        QStringList expected;
    };
    // The first three cases vary the order of arrival; the last adds one name twice and expects a
    // single child, so the second call must find the existing node.
    const std::vector<Case> cases{
        {{U("地上工程"), U("地下工程"), U("其它工程")}, {U("地下工程"), U("地上工程"), U("其它工程")}},
        {{U("其它工程"), U("地上工程"), U("地下工程")}, {U("地下工程"), U("地上工程"), U("其它工程")}},
        {{U("其它工程"), U("地下工程"), U("地上工程")}, {U("地下工程"), U("地上工程"), U("其它工程")}},
        {{U("地下工程"), U("地上工程"), U("地上工程")}, {U("地下工程"), U("地上工程")}},
    };
    for (const Case& c : cases) {
        spec.Clear();
        for (const QString& name : c.adds)
            EXPECT_NE(spec.GenSpaceTypeItem(name), nullptr);
        EXPECT_EQ(Names(&spec), c.expected) << c.adds.join(QLatin1Char(',')).toStdString();
    }
    EXPECT_EQ(spec.GenSpaceTypeItem(QString()), nullptr);
    // The children are still those of the last case, underground at 0 and above ground at 1. The
    // next check shows that a part of a name does not match.
    EXPECT_EQ(spec.GetItemByName(U("地上工程")), spec.Child(1));
    EXPECT_EQ(spec.GetItemByName(U("地上")), nullptr);
}

TEST_F(SelQDDESummaryViewTest, VetoedSpecialityAndCollapsedNodes)
{
    AddSummary(U("电线"), U("电气"));
    AddSummary(U("水管"), U("给排水"));
    TCaSelQDDESummaryView view;
    (void)view.SetDataObject(Summaries());
    // Every leaf of 给排水 is vetoed: its speciality row goes too.
    view.OnBeforeDataItemBind = [](TObject* AItem, bool& CanBind) {
        auto* node = static_cast<TCaSelQDDESummaryViewItem*>(AItem);
        CanBind = node->GetName() != U("水管");
    };
    (void)view.DataViewBind();
    EXPECT_EQ(Rows(view), (QStringList{U("电气"), U("  电线")}));

    view.OnBeforeDataItemBind = nullptr;
    // The argument false folds this node alone. Its own row stays and its leaves lose theirs.
    view.RootItem()->Child(0)->Collapse(false);
    (void)view.DataViewBind();
    EXPECT_EQ(Rows(view), (QStringList{U("电气"), U("给排水"), U("  水管")}));
    view.Collapse(true);
    (void)view.DataViewBind();
    // Binding expands the root itself, never its children.
    EXPECT_EQ(Rows(view), (QStringList{U("电气"), U("给排水")}));
    view.Expand(true);
    (void)view.DataViewBind();
    // Two specialities with one leaf each.
    EXPECT_EQ(view.Count(), 4);
    EXPECT_EQ(view.SetViewDataString(QString()), -1);
    EXPECT_EQ(view.GetDataViewName(), QStringLiteral("TCaSelQDDESummaryView"));
}

TEST_F(SelQDDESummaryViewTest, OtherObjectsBuildNoTree)
{
    AddSummary(U("电线"), U("电气"));
    TCaSelQDDESummaryView view;
    (void)view.SetDataObject(Summaries());
    EXPECT_EQ(view.RootItem()->Count(), 1);
    (void)view.SetDataObject(Bills());
    // The earlier tree is removed, yet the view keeps the object it was given.
    EXPECT_EQ(view.RootItem()->Count(), 0);
    EXPECT_EQ(view.GetDataObject(), Bills());
}

TEST_F(SelQDDESummaryViewTest, GeneratorListsEachComponentOnce)
{
    TCaComponentSet* set = AddSet(U("电线"));
    TCaComponent* a = Comp(set, QStringLiteral("1"));
    TCaComponent* b = Comp(set, QStringLiteral("2"));
    TCaCompQDDEGen gen;
    gen.Init(FPrj->GetCaComponentList(), Bills(), true);
    EXPECT_EQ(gen.Add(a), 0);
    // A component already listed, an object of another type and null are each refused with -1.
    EXPECT_EQ(gen.Add(a), -1);
    EXPECT_EQ(gen.Add(Summaries()), -1);
    EXPECT_EQ(gen.Add(nullptr), -1);
    gen.Insert(1, b); // index 1 is outside 0..Count-1
    EXPECT_EQ(gen.Count(), 1);
    gen.Insert(0, b);
    EXPECT_EQ(gen.IndexOf(b), 0);
    EXPECT_EQ(gen.GetItem(5), nullptr);
    EXPECT_FALSE(gen.CheckCompCurChar());

    // The message starts with the component's ID path, followed by an equals sign; GetErrorComp
    // uses that path to find the component again.
    gen.OutPutInfo << a->GetIDPath() + QStringLiteral("=没有清单");
    EXPECT_EQ(gen.GetErrorComp(0), a);
    EXPECT_EQ(gen.GetErrorComp(1), nullptr);
    gen.Generate();
    // A run does not keep the messages of an earlier one.
    EXPECT_TRUE(gen.OutPutInfo.isEmpty());
    EXPECT_EQ(gen.Extract(b), b);
    // Extract has already taken the component out, so there is nothing left to remove.
    EXPECT_EQ(gen.Remove(b), -1);
    gen.Clear();
    EXPECT_EQ(gen.Count(), 0);
}

} // namespace
