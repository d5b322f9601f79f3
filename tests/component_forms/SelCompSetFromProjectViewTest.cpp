// The picker of the project's component sets: one node per classification path, the sets of
// the clicked node, and the search by name typed into its box.
#include "SetPickerSupport.h"
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "Forms/component_forms/unFrmSelCompSetFromProjectView.h"

using namespace setpickers;

namespace {

// Drives the project set picker over six sets that are added to the project before each test.
// InitData builds the class tree, the current node decides which sets the list shows, and a click
// on a row decides what GetSelectCompSet returns. A test that needs further sets adds them before
// InitData, and the view is shown before clicks or keys are sent to it.
class SelCompSetFromProjectViewTest : public SetPickerTest {
protected:
    void SetUp() override
    {
        SetPickerTest::SetUp();
        // A failed ASSERT in the base set-up returns from that function alone, so without this
        // check the sets would be added to a project that may not be there.
        if (HasFatalFailure())
            return;
        // Four sets fall under 弱电 and two under 给排水, spread over five subclasses. 信息插座 gets two of
        // them, which shows that sets with one path share a node.
        for (const char* name : {"网络插座", "电话插座", "超五类双绞线", "SC20", "PPR给水管DN25", "PVC排水管DN100"})
            AddSet(name);
    }
    TCaComponentSet* SetNamed(const char* AName) const
    {
        // Names are compared exactly and the first match wins; a name not in the project gives
        // null.
        for (int i = 0; i < Sets()->Count(); ++i)
            if (Sets()->GetSet(i)->GetName() == U(AName))
                return Sets()->GetSet(i);
        return nullptr;
    }
    void Show(TfrmSelCompSetFromProjectView& AView)
    {
        AView.resize(520, 380);
        AView.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&AView));
    }
    static fmSelCompSetFromProjectView::TTreeViewItem* ItemOf(const QTreeWidgetItem* ANode)
    {
        return dynamic_cast<fmSelCompSetFromProjectView::TTreeViewItem*>(unClassTree::ClassTreeNodeItem(ANode));
    }
};

} // namespace

TEST_F(SelCompSetFromProjectViewTest, EachClassificationPathIsOneNodeAndANodeListsTheSetsUnderIt)
{
    TfrmSelCompSetFromProjectView view;
    EXPECT_FALSE(view.InitData(nullptr, nullptr, FPrj.get()));
    ASSERT_TRUE(view.InitData(Sets(), nullptr, FPrj.get()));
    Show(view);
    testsupport::SaveWidgetScreenshot(view, U("sel_comp_set_from_project_view.png"));
    EXPECT_EQ(TreeTexts(view.tvStoreView), U({"弱电", "  综合布线", "    信息插座", "    双绞线", "  配管、配线", "    配管", "给排水",
                                              "  给排水、采暖管道", "    给水管", "    排水管"}));
    QTreeWidgetItem* socket = Node(view.tvStoreView, U({"弱电", "综合布线", "信息插座"}));
    ASSERT_NE(socket, nullptr);
    EXPECT_TRUE(socket->parent()->isExpanded());
    const struct {
        QStringList Path;
        const char* Code;
        fmSelCompSetFromProjectView::TNodeType Type;
        QStringList Listed;
    } cases[] = {
        {U({"弱电"}), "专业", fmSelCompSetFromProjectView::ntSpec, U({"网络插座", "电话插座", "超五类双绞线", "SC20"})},
        {U({"弱电", "综合布线"}), "构件大类", fmSelCompSetFromProjectView::ntCategory, U({"网络插座", "电话插座", "超五类双绞线"})},
        {U({"弱电", "综合布线", "信息插座"}), "构件小类", fmSelCompSetFromProjectView::ntSubClass, U({"网络插座", "电话插座"})},
        {U({"给排水", "给排水、采暖管道", "排水管"}), "构件小类", fmSelCompSetFromProjectView::ntSubClass, U({"PVC排水管DN100"})},
    };
    // The first node starts selected.
    EXPECT_EQ(view.tvStoreView->currentItem(), view.tvStoreView->topLevelItem(0));
    // The list already holds the first node's four sets although nothing has been clicked.
    EXPECT_EQ(Rows(view.lvCompSet), cases[0].Listed);
    // Each level narrows the list: 弱电 gives four sets, 综合布线 three because SC20 is under 配管、配线, and
    // 信息插座 two.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path.join(QLatin1Char('/')).toStdString());
        QTreeWidgetItem* node = Node(view.tvStoreView, c.Path);
        ClickNode(view.tvStoreView, node);
        EXPECT_EQ(Rows(view.lvCompSet), c.Listed);
        EXPECT_EQ(ItemOf(node)->GetCode(), U(c.Code));
        EXPECT_EQ(ItemOf(node)->GetNodeType(), c.Type);
    }
    // Node clicks fill the list without choosing a row, so no set is selected until the row click
    // below. The loop ends on 排水管, which is why that row is there to click.
    EXPECT_EQ(view.GetSelectCompSet(), nullptr);
    ClickRow(view.lvCompSet, U("PVC排水管DN100"));
    EXPECT_EQ(view.GetSelectCompSet(), SetNamed("PVC排水管DN100"));
    EXPECT_FALSE(view.pnlParam->isVisible());
}

TEST_F(SelCompSetFromProjectViewTest, ASelectionItemIsLocatedByItsExactTexts)
{
    // Empty texts end the path early, so 给排水 alone finds the top node. A subclass that does not
    // exist selects nothing; there is no falling back to its parent 综合布线.
    const struct {
        const char* Spec;
        const char* Category;
        const char* SubClass;
        const char* Selected;
    } cases[] = {
        {"弱电", "综合布线", "双绞线", "双绞线"},
        {"给排水", "", "", "给排水"},
        {"弱电", "综合布线", "没有的小类", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.SubClass);
        unCaCompSetPageView::TCaBasePageViewItem item;
        item.SetSpec(U(c.Spec));
        item.SetCategory(U(c.Category));
        item.SetSubClass(U(c.SubClass));
        TfrmSelCompSetFromProjectView view;
        ASSERT_TRUE(view.InitData(Sets(), &item, FPrj.get()));
        if (c.Selected) {
            ASSERT_NE(view.tvStoreView->currentItem(), nullptr);
            EXPECT_EQ(view.tvStoreView->currentItem()->text(0), U(c.Selected));
            EXPECT_GT(view.lvCompSet->count(), 0);
        } else {
            EXPECT_EQ(view.tvStoreView->currentItem(), nullptr);
            EXPECT_EQ(view.lvCompSet->count(), 0);
        }
    }
}

TEST_F(SelCompSetFromProjectViewTest, ATypedTextNarrowsToTheSetsWhoseNameHoldsIt)
{
    TfrmSelCompSetFromProjectView view;
    ASSERT_TRUE(view.InitData(Sets(), nullptr, FPrj.get()));
    Show(view);
    // Taken before anything is typed, to compare with the tree once the box is empty again.
    const QStringList full = TreeTexts(view.tvStoreView);

    // "配管" holds the text, SC20 does not: nodes are not searched.
    Type(view.actSearchWords, U("管"));
    EXPECT_EQ(view.GetSearchStr(), U("管"));
    EXPECT_EQ(TreeTexts(view.tvStoreView), U({"给排水", "  给排水、采暖管道", "    给水管", "    排水管"}));
    EXPECT_EQ(view.tvStoreView->currentItem()->text(0), U("给水管")) << "the node of the first match";
    EXPECT_EQ(Rows(view.lvCompSet), U({"PPR给水管DN25"}));
    EXPECT_EQ(view.GetSelectCompSet(), SetNamed("PPR给水管DN25")) << "the first row is selected";
    testsupport::SaveWidgetScreenshot(view, U("sel_comp_set_from_project_view_search.png"));
    // The search stays in force while nodes are clicked: the parent lists both matches, not one.
    ClickNode(view.tvStoreView, Node(view.tvStoreView, U({"给排水"})));
    EXPECT_EQ(Rows(view.lvCompSet), U({"PPR给水管DN25", "PVC排水管DN100"}));

    // Latin letters match whatever their case.
    Erase(view.actSearchWords);
    EXPECT_EQ(TreeTexts(view.tvStoreView), full);
    Type(view.actSearchWords, U(" sc"));
    EXPECT_EQ(view.GetSearchStr(), U("sc")) << "trimmed";
    EXPECT_EQ(TreeTexts(view.tvStoreView), U({"弱电", "  配管、配线", "    配管"}));
    EXPECT_EQ(Rows(view.lvCompSet), U({"SC20"}));

    // Type adds to what the box holds, so the search text is now scx and no name holds it.
    Type(view.actSearchWords, U("x"));
    EXPECT_EQ(view.tvStoreView->topLevelItemCount(), 0);
    EXPECT_EQ(view.lvCompSet->count(), 0);
    EXPECT_EQ(view.GetSelectCompSet(), nullptr);
}

TEST_F(SelCompSetFromProjectViewTest, NodesCompareTheirTextsExactly)
{
    // Two subclasses that differ only in the case of a letter are two nodes.
    TCaComponentSet* upper = AddSet("JDG20");
    TCaComponentSet* lower = AddSet("BV2.5");
    upper->SetCompSubClass(U("Pipe"));
    lower->SetCompSubClass(U("pipe"));
    // With one category the two nodes are siblings, so nothing but the case of one letter keeps
    // them apart.
    upper->SetCompCategory(U("配管、配线"));
    lower->SetCompCategory(U("配管、配线"));
    TfrmSelCompSetFromProjectView view;
    ASSERT_TRUE(view.InitData(Sets(), nullptr, FPrj.get()));
    Show(view);
    // Node compares with case as well; had the two merged, one of the lookups would return null
    // and ClickNode would fail.
    ClickNode(view.tvStoreView, Node(view.tvStoreView, U({"电气", "配管、配线", "Pipe"})));
    EXPECT_EQ(Rows(view.lvCompSet), U({"JDG20"}));
    ClickNode(view.tvStoreView, Node(view.tvStoreView, U({"电气", "配管、配线", "pipe"})));
    EXPECT_EQ(Rows(view.lvCompSet), U({"BV2.5"}));
}
