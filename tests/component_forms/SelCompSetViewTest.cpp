// The library set picker over the shipped system library and a custom library: the tree from
// the classification and the sets, the filter, the speciality box, the search, the list and
// its painting, worked with clicks and keys.
#include "SetPickerSupport.h"
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "Forms/component_forms/unFrmSelCompSetView.h"
#include "Forms/component_forms/unFrmSysCompSetProperties.h"
#include <QComboBox>

using namespace setpickers;

namespace {

// Checks the library set picker over the shipped sets plus custom sets that a test adds before it
// builds the view. InitData reads both libraries, the project's speciality and an optional start
// item, and fills the speciality box, the tree and the list. From there the box and the search
// text decide which nodes stand in the tree, the current node decides the rows, and a clicked row
// becomes the selected set. A filter is set before InitData. Sets without components, refused sets
// and sets no longer listed follow rules of their own and have their own cases.
class SelCompSetViewTest : public SetPickerTest {
protected:
    // The frame shown at a size a dialog gives it.
    void Show(TfrmSelCompSetView& AView)
    {
        AView.resize(640, 420);
        AView.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&AView));
    }
    static fmSelCompSetView::TTreeViewItem* ItemOf(const QTreeWidgetItem* ANode)
    {
        return dynamic_cast<fmSelCompSetView::TTreeViewItem*>(unClassTree::ClassTreeNodeItem(ANode));
    }
    static QStringList Names(std::initializer_list<const char*> ANames) { return U(ANames); }
};

} // namespace

TEST_F(SelCompSetViewTest, TheTreeFollowsTheClassificationAndTheSetsThatHoldComponents)
{
    // Four situations: a filled set on a known path, an empty set on a known path, an empty set
    // with a new subclass, and a filled set with a speciality outside the classification. The last
    // argument of AddCustomSet lists the components, so {} makes a set without any.
    AddCustomSet("吸顶灯", "电气", "灯具", "荧光灯", {{"点"}});
    AddCustomSet("空箱", "电气", "配电箱柜", "配电箱", {});
    AddCustomSet("空柜", "电气", "配电箱柜", "新小类", {});
    AddCustomSet("门禁读卡器", "智能化", "门禁", "读卡器", {{"点"}});
    TfrmSelCompSetView view;
    ASSERT_TRUE(view.InitData(Sys(), Custom(), nullptr, FPrj.get(), false));
    Show(view);
    testsupport::SaveWidgetScreenshot(view, U("sel_comp_set_view.png"));

    EXPECT_EQ(view.cbbSpec->currentText(), U("全部专业"));
    QStringList specs;
    for (int i = 0; i < view.cbbSpec->count(); ++i)
        specs << view.cbbSpec->itemText(i);
    // The box and the tree are ordered differently: the box has 消防 before 给排水, the tree the other
    // way round.
    EXPECT_EQ(specs, Names({"全部专业", "电气", "弱电", "消防", "给排水", "通风空调", "智能化"}));
    // The classification's order, its empty "其它" entries gone; a speciality it lacks comes last.
    EXPECT_EQ(TopTexts(view.tvStoreView), Names({"电气", "弱电", "给排水", "消防", "通风空调", "智能化"}));
    QTreeWidgetItem* electric = Node(view.tvStoreView, Names({"电气"}));
    ASSERT_NE(electric, nullptr);
    EXPECT_TRUE(electric->isExpanded());
    EXPECT_FALSE(electric->child(0)->isExpanded()) << "one level open";
    QStringList categories;
    for (int i = 0; i < electric->childCount(); ++i)
        categories << electric->child(i)->text(0);
    EXPECT_EQ(categories, Names({"配电箱柜", "灯具", "开关插座", "配管、配线", "桥架", "防雷接地"}));
    // A set without components makes no node of its own but is listed under one of others.
    EXPECT_EQ(Node(view.tvStoreView, Names({"电气", "配电箱柜", "新小类"})), nullptr);
    QTreeWidgetItem* box = Node(view.tvStoreView, Names({"电气", "配电箱柜", "配电箱"}));
    ASSERT_NE(box, nullptr);
    // 空柜 has no component, so its subclass 新小类 adds no second child.
    EXPECT_EQ(box->parent()->childCount(), 1);
    const fmSelCompSetView::TTreeViewItem* item = ItemOf(box);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetCode(), U("构件小类"));
    EXPECT_EQ(item->GetNodeType(), fmSelCompSetView::ntSubClass);
    EXPECT_EQ(ItemOf(box->parent())->GetCode(), U("构件大类"));
    EXPECT_EQ(ItemOf(electric)->GetCode(), U("专业"));
    EXPECT_EQ(ItemOf(electric)->GetNodeType(), fmSelCompSetView::ntSpec);

    // Without a selection item the project's speciality is chosen, and its sets are listed.
    EXPECT_EQ(view.tvStoreView->currentItem(), electric);
    // Library sets come first, then the custom ones with a suffix. The two empty sets are listed
    // although neither makes a node, and 门禁读卡器 is left out as it belongs to 智能化.
    EXPECT_EQ(Rows(view.lvCompSet), Names({"照明配电箱", "单管荧光灯", "单联单控开关", "JDG20", "BV2.5", "桥架200*100",
                                           "局部等电位区域", "吸顶灯[自定义]", "空箱[自定义]", "空柜[自定义]"}));
    ClickNode(view.tvStoreView, box);
    EXPECT_EQ(Rows(view.lvCompSet), Names({"照明配电箱", "空箱[自定义]"}));
    EXPECT_FALSE(view.pnlParam->isVisible()) << "the parameters stay hidden unless a caller shows them";
}

TEST_F(SelCompSetViewTest, WithoutASelectionItemTheNodeOfTheProjectsSpecialityIsChosen)
{
    // Set before InitData, which reads it. 给排水 is not the first node, so a choice by position
    // would fail here.
    FPrj->SetCurPrjSepc(U("给排水"));
    TfrmSelCompSetView view;
    view.InitData(Sys(), Custom(), nullptr, FPrj.get(), false);
    ASSERT_NE(view.tvStoreView->currentItem(), nullptr);
    EXPECT_EQ(view.tvStoreView->currentItem()->text(0), U("给排水"));
    EXPECT_EQ(Rows(view.lvCompSet), Names({"洗脸盆", "地漏DN50", "PPR给水管DN25", "PVC排水管DN100", "管井区域"}));
    // A selection item is located by its three texts.
    unCaCompSetPageView::TCaBasePageViewItem pipes;
    pipes.SetSpec(U("给排水"));
    pipes.SetCategory(U("给排水、采暖管道"));
    pipes.SetSubClass(U("排水管"));
    view.InitData(Sys(), Custom(), &pipes, FPrj.get(), false);
    EXPECT_EQ(view.tvStoreView->currentItem(), Node(view.tvStoreView, Names({"给排水", "给排水、采暖管道", "排水管"})));
    EXPECT_EQ(Rows(view.lvCompSet), Names({"PVC排水管DN100"}));
}

TEST_F(SelCompSetViewTest, TheFilterKeepsTheClassificationOfAcceptedSetsAndTheListOnlyTheDigitizerTest)
{
    // JDG25 shares JDG20's subclass, so once JDG20 is refused it is the accepted set that keeps 配管
    // in the tree.
    AddCustomSet("JDG25", "电气", "配管、配线", "配管", {{"线"}});
    QStringList asked;
    TfrmSelCompSetView view;
    view.SetFilter(Sys(), Custom(), true, [&asked](TCaSysComponentSet* ASet, bool& Accept) {
        asked << ASet->GetName();
        Accept = ASet->GetName() != QStringLiteral("JDG20");
    });
    // The questions are asked inside SetFilter, before InitData has run.
    EXPECT_EQ(asked.size(), Sys()->Count() + Custom()->Count()) << "every set of both libraries is asked";
    view.InitData(Sys(), Custom(), nullptr, FPrj.get(), false);
    Show(view);
    // Line sets only: no devices, no areas.
    EXPECT_EQ(TreeTexts(view.tvStoreView).filter(QStringLiteral("配电箱")), QStringList());
    EXPECT_EQ(TreeTexts(view.tvStoreView).filter(QStringLiteral("区域")), QStringList());
    // JDG20 was refused, yet its classification came from other line sets and it stands there.
    QTreeWidgetItem* conduit = Node(view.tvStoreView, Names({"电气", "配管、配线", "配管"}));
    ASSERT_NE(conduit, nullptr);
    ClickNode(view.tvStoreView, conduit);
    EXPECT_EQ(Rows(view.lvCompSet), Names({"JDG20", "JDG25[自定义]"}));
    ClickNode(view.tvStoreView, Node(view.tvStoreView, Names({"电气"})));
    EXPECT_EQ(Rows(view.lvCompSet), Names({"JDG20", "BV2.5", "桥架200*100", "JDG25[自定义]"}));
}

TEST_F(SelCompSetViewTest, TheSpecialityBoxChoosesWhatTheTreeShows)
{
    // The last argument of InitData decides how the start speciality is used. With true the box
    // takes it and the tree shows that branch alone; with false the box stays on 全部专业 and all five
    // branches stand. An unknown speciality with true leaves box, tree and list empty.
    struct {
        const char* Start;
        bool HasFilter;
        const char* Box;
        QStringList Top;
    } cases[] = {
        {"消防", true, "消防", {U("消防")}},
        {"消防", false, "全部专业", {U("电气"), U("弱电"), U("给排水"), U("消防"), U("通风空调")}},
        {"没有的专业", true, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Start) + (c.HasFilter ? " filtered" : ""));
        unCaCompSetPageView::TCaBasePageViewItem start;
        start.SetSpec(U(c.Start));
        TfrmSelCompSetView view;
        view.InitData(Sys(), Custom(), &start, FPrj.get(), c.HasFilter);
        EXPECT_EQ(view.cbbSpec->currentText(), U(c.Box));
        EXPECT_EQ(TopTexts(view.tvStoreView), c.Top);
        if (c.Top.isEmpty()) {
            EXPECT_EQ(view.lvCompSet->count(), 0);
        }
    }
    // A change of the box shows that speciality and lists the sets of its first node.
    TfrmSelCompSetView view;
    view.InitData(Sys(), Custom(), nullptr, FPrj.get(), false);
    Show(view);
    view.cbbSpec->setFocus();
    QTest::keyClick(view.cbbSpec, Qt::Key_Down);
    EXPECT_EQ(view.cbbSpec->currentText(), U("电气"));
    // The box runs 全部专业, 电气, 弱电, 消防, 给排水, 通风空调, so four steps from 电气 end on the last.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(view.cbbSpec, Qt::Key_Down);
    EXPECT_EQ(view.cbbSpec->currentText(), U("通风空调"));
    EXPECT_EQ(TopTexts(view.tvStoreView), Names({"通风空调"}));
    EXPECT_EQ(view.tvStoreView->currentItem(), view.tvStoreView->topLevelItem(0));
    EXPECT_EQ(Rows(view.lvCompSet), Names({"矩形风管500*320", "圆形风管φ300", "方形散流器", "风机盘管", "空调区域"}));
}

TEST_F(SelCompSetViewTest, ASearchNarrowsTreeAndListAndClearingItRestoresTheTree)
{
    // The custom name is in small letters and BV2.5 in capitals, so Bv finds both only if case is
    // ignored.
    AddCustomSet("bv4", "电气", "配管、配线", "配线", {{"线"}});
    TfrmSelCompSetView view;
    view.InitData(Sys(), Custom(), nullptr, FPrj.get(), false);
    Show(view);
    const QStringList full = TreeTexts(view.tvStoreView);

    Type(view.actSearchWords, U("Bv"));
    EXPECT_EQ(view.GetSearchStr(), U("Bv"));
    EXPECT_TRUE(view.SearchChange());
    EXPECT_EQ(TreeTexts(view.tvStoreView), Names({"电气", "  配管、配线", "    配线"}));
    EXPECT_TRUE(Node(view.tvStoreView, Names({"电气", "配管、配线"}))->isExpanded()) << "expanded fully while searching";
    // The current node is the deepest one that holds the first match, not the top of the branch.
    EXPECT_EQ(view.tvStoreView->currentItem()->text(0), U("配线"));
    EXPECT_EQ(Rows(view.lvCompSet), Names({"BV2.5", "bv4[自定义]"}));
    ASSERT_NE(view.GetSelectCompSet(), nullptr);
    EXPECT_EQ(view.GetSelectCompSet()->GetName(), U("BV2.5")) << "the first row is selected while searching";
    testsupport::SaveWidgetScreenshot(view, U("sel_comp_set_view_search.png"));

    // The speciality and classification texts are searched too.
    Erase(view.actSearchWords);
    Type(view.actSearchWords, U("散流"));
    EXPECT_EQ(TreeTexts(view.tvStoreView), Names({"通风空调", "  风口", "    散流器"}));
    EXPECT_EQ(Rows(view.lvCompSet), Names({"方形散流器"}));

    // The box is not emptied first, so the search text is 散流xyz.
    Type(view.actSearchWords, U("xyz"));
    EXPECT_EQ(view.tvStoreView->topLevelItemCount(), 0);
    EXPECT_EQ(view.lvCompSet->count(), 0);

    Erase(view.actSearchWords);
    EXPECT_FALSE(view.SearchChange());
    // full was taken before the first search; afterwards the tree must equal it and be folded back
    // to one open level, with the first node current.
    EXPECT_EQ(TreeTexts(view.tvStoreView), full);
    EXPECT_EQ(view.tvStoreView->currentItem(), view.tvStoreView->topLevelItem(0));
    EXPECT_FALSE(view.tvStoreView->topLevelItem(0)->child(0)->isExpanded());
}

TEST_F(SelCompSetViewTest, TheSelectedSetFallsBackToTheSetClickedLast)
{
    TfrmSelCompSetView view;
    view.InitData(Sys(), Custom(), nullptr, FPrj.get(), false);
    Show(view);
    // Rows are listed, but none is current and none has been clicked, so there is nothing to fall
    // back to.
    EXPECT_EQ(view.GetSelectCompSet(), nullptr);
    ClickRow(view.lvCompSet, U("BV2.5"));
    EXPECT_EQ(view.GetSelectCompSet(), LibrarySet("BV2.5"));
    // The clicked set's parameters are shown in the frame's parameter pane.
    EXPECT_EQ(view.SysCmpProp->GetSysComponentSet(), LibrarySet("BV2.5"));
    // Another node refills the list, which clears the current row and the parameter pane. The set
    // clicked last is kept apart from both, so GetSelectCompSet still has an answer.
    ClickNode(view.tvStoreView, Node(view.tvStoreView, Names({"消防"})));
    EXPECT_EQ(view.lvCompSet->currentRow(), -1);
    EXPECT_EQ(view.SysCmpProp->GetSysComponentSet(), nullptr);
    EXPECT_EQ(view.GetSelectCompSet(), LibrarySet("BV2.5")) << "no longer listed, still the last clicked";
    ClickRow(view.lvCompSet, U("闭式喷头"));
    EXPECT_EQ(view.GetSelectCompSet(), LibrarySet("闭式喷头"));
    // A double click hands the set to the embedding window.
    int doubleClicks = 0;
    QObject::connect(&view, &TfrmSelCompSetView::CompSetDoubleClicked, [&doubleClicks] { ++doubleClicks; });
    const QList<QListWidgetItem*> rows = view.lvCompSet->findItems(U("室内消火栓"), Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    // As the window system delivers it: a click, then the double click.
    const QPoint at = view.lvCompSet->visualItemRect(rows.first()).center();
    // The wait is longer than the double-click interval. Without it this press could join the
    // click on 闭式喷头 just before and count as a double click too early.
    QTest::mouseClick(view.lvCompSet->viewport(), Qt::LeftButton, {}, at, QApplication::doubleClickInterval() + 50);
    QTest::mouseDClick(view.lvCompSet->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(view.GetSelectCompSet(), LibrarySet("室内消火栓"));
}

TEST_F(SelCompSetViewTest, EachRowEndsWithTheIconAndItsTextIsCutBeforeIt)
{
    AddCustomSet("一个名字很长很长很长很长很长很长很长很长很长很长很长的配电箱", "电气", "配电箱柜", "配电箱", {{"点"}});
    TfrmSelCompSetView view;
    view.InitData(Sys(), Custom(), nullptr, FPrj.get(), false);
    Show(view);
    ClickNode(view.tvStoreView, Node(view.tvStoreView, Names({"电气", "配电箱柜", "配电箱"})));
    // The shipped 照明配电箱 is row 0 and the long name row 1.
    ASSERT_EQ(view.lvCompSet->count(), 2);
    ASSERT_FALSE(view.ImageList.isEmpty());
    const QPixmap& icon = view.ImageList.first();
    // grab takes the whole widget with its frame. Cut to the viewport's rectangle, the picture has
    // the same origin as visualItemRect, so row positions can be used on it directly.
    const QImage shot = view.lvCompSet->grab().toImage().copy(view.lvCompSet->viewport()->geometry());
    const QRect row = view.lvCompSet->visualItemRect(view.lvCompSet->item(1));
    EXPECT_EQ(row.height(), icon.height() + 4);
    // Four pixels stay free on the right: a row that starts at 0 and is 300 wide, with an icon 16
    // wide, would give 300 - 16 - 4 = 280.
    EXPECT_EQ(view.IconLeft(), row.left() + row.width() - icon.width() - 4);
    // The icon's own pixels stand where it is drawn.
    const QImage drawn = shot.copy(view.IconLeft(), row.top() + 4, icon.width(), icon.height()).convertToFormat(QImage::Format_ARGB32);
    // Counts pixels whose blue is more than 60 above their red. Text and background in black,
    // white or grey have equal values and add nothing, so the count shows that the icon was
    // painted and not covered by the long name.
    int iconPixels = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            iconPixels += qBlue(drawn.pixel(x, y)) > qRed(drawn.pixel(x, y)) + 60 ? 1 : 0;
    EXPECT_GT(iconPixels, 10);
    testsupport::SaveWidgetScreenshot(view, U("sel_comp_set_view_rows.png"));
}
