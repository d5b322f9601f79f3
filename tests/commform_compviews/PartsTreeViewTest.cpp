// The component-store parts tree over the shipped system library: the classification skeleton
// pruned to the branches that hold sets, "其它" for what the classification lacks, the search
// filter opening the first branch, excluded nodes whose children stay, and the row of a node
// found by its name path after a move.
#include "CommForm/compviews/unCaPartsTreeView.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "CompViewsTestSupport.h"

using namespace compviewstest;

namespace {

// Each test starts with the library handed over but nothing bound, so it must call DataViewBind
// itself before it looks for rows or nodes. Edits made to the library before that call show up in
// the tree.
class PartsTreeViewTest : public LibraryProjectTest {
protected:
    void SetUp() override
    {
        LibraryProjectTest::SetUp();
        FView.SetDataObject(Library());
    }

    // Gives null for a null object and for an object of another class. The depth count in Rows
    // relies on this to stop above the root.
    static TCaPartsBaseViewItem* NodeOf(TObject* AObj) { return dynamic_cast<TCaPartsBaseViewItem*>(AObj); }
    // The names of the rows, each indented by its depth below the root.
    QStringList Rows() const
    {
        return RowTexts(FView, [](TObject* AObj) {
            // For a component right under its set the loop meets the component, set, subclass,
            // category, speciality and root. That is six steps from -2, which gives 4 blanks. A
            // speciality meets itself and the root and gives 0.
            int depth = -2;   // the node and the root do not count
            for (auto* node = NodeOf(AObj); node; node = NodeOf(node->GetOwner()))
                ++depth;
            return QString(depth, QLatin1Char(' ')) + NodeOf(AObj)->GetName();
        });
    }
    // Reads the tree and not the rows, so children under a closed node are listed too. Rows()
    // would leave them out.
    static QStringList ChildNames(const TCaPartsBaseViewItem& ANode)
    {
        QStringList names;
        for (int i = 0; i < ANode.Count(); ++i)
            names << ANode.GetNode(i)->GetName();
        return names;
    }
    // The node of the name path; none when none.
    TCaPartsBaseViewItem* Node(std::initializer_list<const char*> APath) const
    {
        // An empty path gives the root. Once a name is not found the pointer stays null for the
        // rest of the path, so a test can compare a missing branch with nullptr.
        TCaPartsBaseViewItem* node = FView.GetTreeData();
        for (const char* name : APath)
            node = node ? node->GetItemByName(U(name)) : nullptr;
        return node;
    }
    static void CollapseAll(TCaPartsBaseViewItem& ARoot)
    {
        for (int i = 0; i < ARoot.Count(); ++i)
            ARoot.GetNode(i)->Collapse(true);
    }

    // The test framework makes a new fixture object for each test, so a search text, a callback or
    // a closed node never carries over to the next test.
    TCaPartsTreeView FView;
};

} // namespace

TEST_F(PartsTreeViewTest, AnythingButAComponentStoreGivesNoRows)
{
    ASSERT_EQ(FView.DataViewBind(), 0);
    // Rows must exist here, or the zero counts in the loop would also pass for a view that never
    // showed anything.
    ASSERT_GT(FView.Count(), 0);
    // Both entries are cast to TObject* because a braced list needs one element type. Null stands
    // for no object, the project for an object of the wrong class.
    for (TObject* other : {static_cast<TObject*>(nullptr), static_cast<TObject*>(FPrj.get())}) {
        FView.SetDataObject(other);
        EXPECT_EQ(FView.DataViewBind(), 0);
        EXPECT_EQ(FView.Count(), 0);
        // The root is still there when nothing can be shown. It has just lost its children.
        EXPECT_EQ(FView.GetTreeData()->Count(), 0);
    }
}

TEST_F(PartsTreeViewTest, TheShippedLibraryStandsUnderTheBranchesOfItsClassification)
{
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_EQ(FView.GetASortTypeList(), U({"专业", "构件大类", "构件小类"}));
    // The view gives out the library's own classification list and not a copy, which is why the
    // data objects of level nodes can be compared by pointer below.
    ASSERT_EQ(FView.GetPartsTypeList(), Library()->GetCompTypeList());
    // The speciality "其它" and the categories and subclasses "其它" hold no set.
    EXPECT_EQ(ChildNames(*FView.GetTreeData()), U({"电气", "弱电", "给排水", "消防", "通风空调"}));
    EXPECT_EQ(ChildNames(*Node({"电气"})), U({"配电箱柜", "灯具", "开关插座", "配管、配线", "桥架", "防雷接地"}));
    EXPECT_EQ(ChildNames(*Node({"电气", "配管、配线"})), U({"配管", "配线"}));
    // The set stands at three blanks and its component at four. In this library the component
    // bears the name of its set, so the same text comes twice in a row.
    EXPECT_EQ(Rows().mid(0, 9), U({"电气", " 配电箱柜", "  配电箱", "   照明配电箱", "    照明配电箱", " 灯具", "  荧光灯",
                                   "   单管荧光灯", "    单管荧光灯"}));

    TCaPartsBaseViewItem* spec = Node({"电气"});
    EXPECT_EQ(spec->GetDataObject(), Library()->GetCompTypeList()->GetSameCompSpec(U("电气")));
    // The code tells what kind of node this is: "专业" for a speciality, "构件分类" for a set and "构件"
    // for a component.
    EXPECT_EQ(spec->GetCode(), U("专业"));
    EXPECT_FALSE(spec->GetDelFlag());
    TCaPartsBaseViewItem* set = Node({"电气", "配电箱柜", "配电箱", "照明配电箱"});
    EXPECT_EQ(set->GetCode(), U("构件分类"));
    EXPECT_EQ(set->GetDataObject(), LibrarySet("照明配电箱"));
    // The path joins the names from the speciality down to the node without a separator: "电气" +
    // "配电箱柜" + "配电箱" + "照明配电箱". SetMoveRootToItemCode takes the same form.
    EXPECT_EQ(set->GetRootToItemNameStr(), U("电气配电箱柜配电箱照明配电箱"));
    TCaPartsBaseViewItem* comp = set->GetNode(0);
    EXPECT_EQ(comp->GetCode(), U("构件"));
    EXPECT_EQ(comp->GetDataObject(), LibrarySet("照明配电箱")->GetSysComp(0));
    EXPECT_EQ(comp->GetDescription(), LibrarySet("照明配电箱")->GetSysComp(0)->GetDescription());
    EXPECT_EQ(comp->GetDigitizerTypeText(), U("点"));
    EXPECT_EQ(Node({"电气", "配管、配线", "配管", "JDG20"})->GetNode(0)->GetDigitizerTypeText(), U("线"));
    EXPECT_EQ(Node({"电气", "防雷接地", "等电位", "局部等电位区域"})->GetNode(0)->GetDigitizerTypeText(), U("面积"));

    // The expected number is worked out from the library, so the test holds no fixed row count
    // that a change to the shipped sets would break.
    int components = 0;
    for (int i = 0; i < Library()->Count(); ++i)
        components += Library()->GetSet(i)->Count();
    int classification = 0;
    for (int i = 0; i < FView.Count(); ++i) {
        EXPECT_FALSE(NodeOf(FView.GetItem(i))->GetDelFlag()) << Rows()[i].toStdString();
        // Every row that is not a component counts here, the set rows included.
        classification += NodeOf(FView.GetItem(i))->GetCode() == U("构件") ? 0 : 1;
    }
    // As the other rows are counted from the view itself, this comes down to one demand: there are
    // exactly as many component rows as the sets have components.
    EXPECT_EQ(FView.Count(), classification + components);
}

TEST_F(PartsTreeViewTest, WhatTheClassificationLacksStandsUnderOther)
{
    // Only the subclass is unknown, so the set keeps its speciality and category and falls to "其它"
    // on the third level alone.
    LibrarySet("JDG20")->SetCompSubClass(U("不在分类中"));
    // An unknown speciality sends all three levels to "其它", even though the set's category and
    // subclass texts are left as they were.
    LibrarySet("网络插座")->SetCompSpec(U("未知专业"));
    // The speciality stays "给排水". With the category unknown, the subclass below it becomes "其它" as
    // well.
    LibrarySet("洗脸盆")->SetCompCategory(U("未知大类"));
    ASSERT_EQ(FView.DataViewBind(), 0);
    TCaCompBusiType* types = Library()->GetCompTypeList();
    TCaPartsBaseViewItem* pipe = Node({"电气", "配管、配线", "其它", "JDG20"});
    ASSERT_NE(pipe, nullptr);
    EXPECT_EQ(pipe->GetRootToItemNameStr(), U("电气配管、配线其它JDG20"));
    EXPECT_EQ(pipe->GetOwner(), Node({"电气", "配管、配线", "其它"}));
    EXPECT_EQ(Node({"电气", "配管、配线", "其它"})->GetDataObject(),
              types->GetSameCompSubClass(U("电气"), U("配管、配线"), U("其它")));
    ASSERT_NE(Node({"给排水", "其它", "其它", "洗脸盆"}), nullptr);
    // The speciality "其它" of the classification now holds a set: it stays, last.
    EXPECT_EQ(ChildNames(*FView.GetTreeData()).last(), U("其它"));
    EXPECT_EQ(Node({"其它"})->GetDataObject(), types->GetSameCompSpec(U("其它")));
    ASSERT_NE(Node({"其它", "其它", "其它", "网络插座"}), nullptr);
    // A branch the classification does not have is still made, but its node has no data object.
    // Code that reads the data object of a level node has to allow for null.
    EXPECT_EQ(Node({"其它", "其它"})->GetDataObject(), nullptr) << "the classification has no such category";
    // The set was refiled and not doubled. The subclass "信息插座" must keep another set for this line
    // to work, since an emptied branch would make Node return null.
    EXPECT_FALSE(Node({"弱电", "综合布线", "信息插座"})->GetItemByName(U("网络插座")));
}

TEST_F(PartsTreeViewTest, ASearchKeepsTheMatchingBranchesAndCanOpenTheFirstToItsLeaves)
{
    ASSERT_EQ(FView.DataViewBind(), 0);
    // The nodes exist only after a bind, so the closing has to follow the first one. The next bind
    // then shows its effect in the rows.
    CollapseAll(*FView.GetTreeData());
    FView.SetSearchStr(U("荧光"));
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_EQ(Rows(), U({"电气"})) << "the classification keeps its closed state";

    // The flag asks the next bind to open the first branch. That bind also clears it, so it has to
    // be set again for each search that should open something.
    FView.SetSearchChange(true);
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_EQ(Rows(), U({"电气", " 灯具", "  荧光灯", "   单管荧光灯", "    单管荧光灯"}));
    EXPECT_FALSE(FView.GetSearchChange());

    // Names are searched ignoring the case of A to Z, the classification texts in exact case.
    const struct {
        // The pair "Pipe" and "pipe" shows the exact case of classification texts, while "jdg"
        // still finds the name "JDG20". The empty text lifts the filter and brings all five
        // specialities back.
        const char* search;
        QStringList specs;
    } cases[] = {
        {"jdg", U({"电气"})},
        {"配管", U({"电气", "弱电"})},
        {"Pipe", U({"电气"})},
        {"pipe", {}},
        {"", U({"电气", "弱电", "给排水", "消防", "通风空调"})},
    };
    // "Pipe" is no subclass of the classification, so the set is filed under "其它". The search
    // finds it all the same, by the text of the set and not by the name of the branch.
    LibrarySet("JDG20")->SetCompSubClass(U("Pipe"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        FView.SetSearchStr(U(c.search));
        ASSERT_EQ(FView.DataViewBind(), 0);
        // The specialities are read from the tree, so it does not matter which branches the
        // earlier steps left open or closed.
        EXPECT_EQ(ChildNames(*FView.GetTreeData()), c.specs);
    }
}

TEST_F(PartsTreeViewTest, OpeningTheFirstBranchOpensItsWholeSubtree)
{
    ASSERT_EQ(FView.DataViewBind(), 0);
    // Taken while everything is open, as the number to reach again at the end.
    const int all = FView.Count();
    CollapseAll(*FView.GetTreeData());
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_EQ(Rows(), U({"电气", "弱电", "给排水", "消防", "通风空调"}));
    // No search text is set in this test, so the flag opens the first branch by itself.
    FView.SetSearchChange(true);
    ASSERT_EQ(FView.DataViewBind(), 0);
    QStringList rows = Rows();
    // The first branch may have any number of rows, so only the last four are checked. They are
    // the other specialities, each still closed to a single row.
    EXPECT_EQ(rows.mid(rows.size() - 4), U({"弱电", "给排水", "消防", "通风空调"}));
    EXPECT_TRUE(Node({"电气", "桥架", "桥架"})->GetExpanded());
    // Opening the others one by one gives every row again.
    for (const char* spec : {"弱电", "给排水", "消防", "通风空调"})
        Node({spec})->Expand(true);
    // Expand changes the state of the nodes only. The rows follow with this bind.
    ASSERT_EQ(FView.DataViewBind(), 0);
    EXPECT_EQ(FView.Count(), all);
}

TEST_F(PartsTreeViewTest, AnExcludedNodesChildrenCanStillBeRows)
{
    int asked = 0;
    FView.OnBeforeDataItemBind = [&](TObject* AItem, bool& AExclude) {
        ++asked;
        EXPECT_FALSE(AExclude) << "the flag starts false";
        // Leaves out the speciality and the set, so the category, the subclass and the components
        // remain as rows.
        AExclude = NodeOf(AItem)->GetCode() == U("专业") || NodeOf(AItem)->GetCode() == U("构件分类");
    };
    FView.SetSearchStr(U("JDG20"));
    ASSERT_EQ(FView.DataViewBind(), 0);
    // The line type has a library component per direction, all of the set's name.
    ASSERT_EQ(LibrarySet("JDG20")->Count(), 3);
    // The callback is asked once per node, excluded or not: speciality, category, subclass and set
    // make 4, and the three components make 7.
    EXPECT_EQ(asked, 7);
    // The indent comes from the owners in the tree, so it jumps from two blanks to four where the
    // set row is missing.
    EXPECT_EQ(Rows(), U({" 配管、配线", "  配管", "    JDG20", "    JDG20", "    JDG20"}));
    // An excluded node is never the node found by its path.
    FView.SetMoveRootToItemCode(U("电气配管、配线配管JDG20"));
    ASSERT_EQ(FView.DataViewBind(), 0);
    // This path names the set, which the callback excludes, so there is no row to give and the
    // result is -1.
    EXPECT_EQ(FView.GetAfterMoveIndex(), -1);
    // Nodes of one name path: the last row of them is given.
    FView.SetMoveRootToItemCode(U("电气配管、配线配管JDG20JDG20"));
    ASSERT_EQ(FView.DataViewBind(), 0);
    // The component rows are 2, 3 and 4 and all have this path. A later match replaces an earlier
    // one, which leaves 4.
    EXPECT_EQ(FView.GetAfterMoveIndex(), 4);
}

TEST_F(PartsTreeViewTest, AfterAMoveTheNamePathGivesTheItemsRow)
{
    TCaSysComponentSet* lamp = LibrarySet("单管荧光灯");
    lamp->SetCompCategory(U("开关插座"));
    lamp->SetCompSubClass(U("开关"));
    // Moving the set to the front of the library is what puts it before "单联单控开关" among the
    // children checked below. Sets in one subclass follow the order of the library.
    Library()->Move(Library()->IndexOf(lamp), 0);
    // The path must be set before the bind, because the row is looked for while the rows are made.
    FView.SetMoveRootToItemCode(U("电气开关插座开关单管荧光灯"));
    ASSERT_EQ(FView.DataViewBind(), 0);
    const int row = FView.GetAfterMoveIndex();
    ASSERT_GE(row, 0);
    EXPECT_EQ(NodeOf(FView.GetItem(row))->GetDataObject(), lamp);
    EXPECT_EQ(ChildNames(*NodeOf(NodeOf(FView.GetItem(row))->GetOwner())), U({"单管荧光灯", "单联单控开关"}));
    EXPECT_EQ(Node({"电气", "灯具"}), nullptr) << "the category lost its only set";

    FView.SetMoveRootToItemCode(U("电气开关插座开关没有这个构件"));
    ASSERT_EQ(FView.DataViewBind(), 0);
    // The row found by the earlier bind does not linger: a path without a match puts the index
    // back to -1.
    EXPECT_EQ(FView.GetAfterMoveIndex(), -1);
}

TEST_F(PartsTreeViewTest, SubComponentsHangUnderTheirComponents)
{
    TCaSysComponent* box = LibrarySet("照明配电箱")->GetSysComp(0);
    const auto addSub = [](TCaSysComponent& AParent, const char* AName) {
        auto sub = std::make_unique<TCaSysComponent>();
        sub->SetOwner(&AParent);
        sub->SetFName(U(AName));
        // The plain pointer is taken before the move, since the unique_ptr is empty afterwards.
        // From then on the parent's list owns the sub-component.
        TCaSysComponent* raw = sub.get();
        EXPECT_GE(AParent.IOwningList::Add(std::move(sub)), 0);
        return raw;
    };
    TCaSysComponent* junction = addSub(*box, "接线盒");
    // Hung under the junction box and not under the component, to give the tree a second level of
    // sub-components.
    addSub(*junction, "端子");
    addSub(*box, "标牌");
    FView.SetSearchStr(U("照明配电箱"));
    ASSERT_EQ(FView.DataViewBind(), 0);
    // The names of the sub-components do not contain the search text, yet they have rows: they
    // come along with the component that is kept. "端子" stands before "标牌" because a node's subtree
    // is finished before its next sibling.
    EXPECT_EQ(Rows(), U({"电气", " 配电箱柜", "  配电箱", "   照明配电箱", "    照明配电箱", "     接线盒", "      端子",
                         "     标牌"}));
    TCaPartsBaseViewItem* leaf = NodeOf(FView.GetItem(6));
    EXPECT_EQ(leaf->GetCode(), U("构件"));
    EXPECT_EQ(leaf->Count(), 0);
    // "照明配电箱" appears twice in the path, once for the set and once for its component.
    EXPECT_EQ(leaf->GetRootToItemNameStr(), U("电气配电箱柜配电箱照明配电箱照明配电箱接线盒端子"));
}

TEST_F(PartsTreeViewTest, TheDigitizerTypeTextOfAComponentNode)
{
    TCaSysComponent* comp = LibrarySet("照明配电箱")->GetSysComp(0);
    const struct {
        TDigitizerType type;
        const char* text;
    } cases[] = {{tdtNone, ""},     {tdtPoint, "点"}, {tdtLines, "线"},      {tdtSegment, "线段"},
                 {tdtArea, "面积"}, {tdtNote, ""},    {tdtUnDefine, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        comp->SetDigitizerType(c.type);
        // The node stands outside any tree. The text needs nothing but the component set as its
        // data object.
        TCaPartsBaseViewItem node;
        node.SetDataObject(comp);
        EXPECT_EQ(node.GetDigitizerTypeText(), U(c.text));
        QVariant value;
        // A result of 0 means that the property was found and read. The text read by name must
        // match the getter for every type, the empty ones included.
        ASSERT_EQ(node.GetProp(QStringLiteral("DigitizerType"), value), 0);
        EXPECT_EQ(value.toString(), U(c.text));
        (void)node.SetProp(QStringLiteral("DigitizerType"), U("面积"));
        EXPECT_EQ(node.GetDigitizerTypeText(), U(c.text)) << "writing the text changes nothing";
    }
    // A node without a component keeps its own name and counts as expanded.
    TCaPartsBaseViewItem node;
    node.SetName(U("专业"));
    // The name is set before the null object on purpose, to show that taking no component does not
    // wipe it.
    node.SetDataObject(nullptr);
    EXPECT_EQ(node.GetName(), U("专业"));
    EXPECT_TRUE(node.GetExpanded());
    node.Collapse(true);
    EXPECT_TRUE(node.GetExpanded());
    // Without an owner the path is just the node's own name.
    EXPECT_EQ(node.GetRootToItemNameStr(), U("专业"));
}

TEST_F(PartsTreeViewTest, NamesAndTextForm)
{
    // Nothing is bound in this test, so the values below are those of a new view: no row found
    // after a move, and no search change pending.
    EXPECT_EQ(FView.GetDataViewName(), U("TCaPartsTreeView"));
    EXPECT_TRUE(FView.GetViewDataString().isEmpty());
    EXPECT_EQ(FView.SetViewDataString(U("电气")), 0);
    EXPECT_EQ(FView.GetAfterMoveIndex(), -1);
    EXPECT_FALSE(FView.GetSearchChange());
}
