// Each view bound to a provider and shown in the provider-bound grid, worked as a user works it:
// the tree rows' boxes clicked, the shown rows and the model checked after each step.
#include "CommForm/compviews/unCaCompParamTreeView.h"
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "CommForm/compviews/unCaPartsTreeView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/component_sets/unCaCompTypeExpand.h"
#include "CompViewsTestSupport.h"
#include <QApplication>
#include <QTest>

using namespace compviewstest;

namespace {

// Chains model, view, provider and grid. A click goes from the grid through the provider to the
// view's row and on to the model, and the changed rows come back the same way.
class GridViewsTest : public LibraryProjectTest {
protected:
    void Show(TBaseDataView& AView, std::initializer_list<std::pair<const char*, const char*>> AColumns)
    {
        // Each field is declared twice under one name, in the provider and as a grid column.
        // Calling this twice in a test would add the columns again.
        for (const auto& [field, title] : AColumns) {
            FProvider.AddField(U(field));
            FGrid.AddColumn(U(field), U(title), 160);
        }
        FGrid.SetGridViewState(gvTreeGrid);
        // The link has to exist before DataBind, which fills the grid from the view.
        LinkGridToView(&FGrid, &FProvider, &AView);
        ASSERT_EQ(FProvider.DataBind(), 0);
        FGrid.resize(560, 420);
        FGrid.show();
        // Lets the pending show and layout events run, so the box positions asked for later belong
        // to a grid that is on screen.
        QApplication::processEvents();
    }
    QStringList Shown(int AColumn = 0) const
    {
        // Skips the title rows, so index 0 of the result is the first data row. Adding TitleRows()
        // to an index gives the grid row again.
        QStringList rows;
        for (int row = FGrid.TitleRows(); row < FGrid.GetRowCount(); ++row)
            rows << FGrid.GetCellText(AColumn, row);
        return rows;
    }
    // The open/close box of a grid row's first cell; empty without one.
    QRect BoxOf(int ARow) const
    {
        QRect box;
        return FGrid.GetExpandBoxRect(0, ARow, box) == 0 ? box : QRect();
    }
    // Clicks the open/close box of the grid row showing AText in the first column.
    void ClickBox(const QString& AText)
    {
        // A missing text gives -1, which lands just below TitleRows() and is caught by the
        // assertion. If a text occurs more than once, the topmost row is clicked.
        const int row = int(Shown().indexOf(AText)) + FGrid.TitleRows();
        ASSERT_GE(row, FGrid.TitleRows()) << AText.toStdString();
        const QRect box = BoxOf(row);
        ASSERT_FALSE(box.isEmpty()) << AText.toStdString();
        // The click goes to the viewport, whose coordinates the box is given in.
        QTest::mouseClick(FGrid.viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    }

    // Views made by the tests unlink themselves from the provider when they go.
    TZephraDataProvider FProvider{QStringLiteral("zdpView"), QStringLiteral("frmTest")};
    // Declared after the provider and so destroyed before it.
    TZephraGrid FGrid;
};

} // namespace

TEST_F(GridViewsTest, TheComponentSetPageShowsAsATreeWhoseBoxesOpenAndCloseTheModel)
{
    TCaComponentSet* lamp = AddSet("单管荧光灯");
    TCaComponent* comp = Place(lamp, U("A区"));
    AddSet("JDG20");
    TCaCompSetPageView view;
    view.SetDataObject(FPrj.get());
    Show(view, {{"Name", "名称"}, {"Level", "层级"}, {"Visible", "显示"}});
    // Makes the column a yes/no field, so its cells read 是 and 否 and an edit text of 否 is taken as
    // false.
    FProvider.GetFieldByName(U("Visible"))->SetDataType(zdpBoolean);
    const QStringList all{U("灯具"), U("荧光灯"), U("单管荧光灯"), comp->GetDispName(), U("配管、配线"), U("配管"),
                          U("JDG20")};
    EXPECT_EQ(Shown(), all);
    EXPECT_EQ(Shown(1), U({"0", "1", "2", "3", "0", "1", "2"}));
    EXPECT_GT(BoxOf(3).left(), BoxOf(2).left()) << "deeper rows are indented";

    // No bind follows in the test: the click itself has to store the state and refresh the rows,
    // from 7 down to 4.
    ClickBox(U("灯具"));
    EXPECT_EQ(Shown(), U({"灯具", "配管、配线", "配管", "JDG20"}));
    EXPECT_FALSE(Sets()->GetCompTypeExpandList()->GetItemByCompID(lamp->GetID())->GetCompCategoryExpand());
    ASSERT_EQ(FProvider.DataBind(), 0);
    EXPECT_EQ(Shown().size(), 4) << "a rebind keeps the category closed";
    // Reopening the category brings back all 7 rows. Closing the set then hides just its
    // component, which leaves 6.
    ClickBox(U("灯具"));
    ClickBox(U("单管荧光灯"));
    EXPECT_FALSE(lamp->GetExpanded());
    EXPECT_EQ(Shown(), U({"灯具", "荧光灯", "单管荧光灯", "配管、配线", "配管", "JDG20"}));

    // Hiding the category through its cell hides its set and the set's component.
    ASSERT_EQ(FProvider.SetEditText(0, U("Visible"), U("否")), 0);
    EXPECT_FALSE(lamp->GetVisible());
    EXPECT_FALSE(comp->GetVisible());
    ASSERT_EQ(FProvider.DataBind(), 0);
    EXPECT_EQ(Shown(2), U({"否", "否", "否", "是", "是", "是"}));
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(FGrid, QStringLiteral("CompSetPageView.png")).isEmpty());
}

TEST_F(GridViewsTest, TheParameterTreeOfAShippedTemplateShowsCollapsibleGroups)
{
    TCaCompParamList* params = AddSet("照明配电箱")->GetTemplateComponent(0)->GetParamList();
    TCaCompParamTreeView view;
    view.SetDataObject(params);
    // A parameter's own layer is its depth in the project; the dialogs indent it under its group.
    FProvider.OnGetProviderRowDataObjLayer = [&view](TObject*, int ARow, int& ALayer) {
        // Parameters go one level in and all other rows, the groups, stay at the left edge.
        ALayer = dynamic_cast<TCaCompParam*>(view.GetItem(ARow)) ? 1 : 0;
    };
    Show(view, {{"Name", "名称"}, {"Code", "代号"}, {"ParamExpr", "值"}});
    const QStringList groups = U({"描述", "计算结果", "计算参数", "图形信息", "其它"});
    QStringList shownGroups;
    // GetExpanded gives 0 for a row without an open/close box, so the first test finds the groups
    // that have parameters and the second lets in the empty one by its title. The + 1 steps over
    // the grid's title row.
    for (int row = 0; row < FProvider.GetRowCount(); ++row)
        if (FProvider.GetExpanded(row) != 0 || groups.contains(FGrid.GetCellText(0, row + 1)))
            shownGroups << FGrid.GetCellText(0, row + 1);
    EXPECT_EQ(shownGroups, groups) << "the empty group \"其它\" has no box but is shown";
    // Five group rows and eleven parameters.
    EXPECT_EQ(Shown().size(), 16);
    const int result = int(Shown(1).indexOf(U("工程量"))) + FGrid.TitleRows();
    EXPECT_EQ(FGrid.GetCellText(2, result), U("[顶点数]"));
    FGrid.resize(560, 540);
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(FGrid, QStringLiteral("CompParamTreeView.png")).isEmpty());

    ClickBox(U("计算结果"));
    EXPECT_FALSE(view.GetGroupByTitle(U("计算结果"))->GetExpanded());
    // The group holds a single parameter, 工程量, so closing it takes one row away. Closing 描述 next
    // takes its six, from 15 to 9.
    EXPECT_EQ(Shown().size(), 15);
    EXPECT_FALSE(Shown(1).contains(U("工程量")));
    ClickBox(U("描述"));
    EXPECT_EQ(Shown().size(), 9);
    ASSERT_EQ(FProvider.DataBind(), 0);
    EXPECT_EQ(Shown().size(), 9) << "the groups keep their state";
    ClickBox(U("计算结果"));
    EXPECT_TRUE(Shown(1).contains(U("工程量")));
}

TEST_F(GridViewsTest, TheLibraryPartsTreeShowsAsATreeAndFollowsTheSearch)
{
    TCaPartsTreeView view;
    view.SetDataObject(Library());
    Show(view, {{"Name", "名称"}, {"DigitizerType", "类型"}});
    const int all = int(Shown().size());
    // The name comes twice at the end because the set and the template under it share it. Only the
    // second, the leaf, has a digitizer type in the next column.
    EXPECT_EQ(Shown().mid(0, 5), U({"电气", "配电箱柜", "配电箱", "照明配电箱", "照明配电箱"}));
    EXPECT_EQ(Shown(1).mid(0, 5), U({"", "", "", "", "点"}));

    ClickBox(U("电气"));
    EXPECT_FALSE(view.GetTreeData()->GetItemByName(U("电气"))->GetExpanded());
    EXPECT_EQ(Shown().mid(0, 2), U({"电气", "弱电"}));
    const int closed = int(Shown().size());
    EXPECT_LT(closed, all);

    // The library window's search box: the matching branch, opened down to its leaves.
    view.SetSearchStr(U("bv"));
    view.SetSearchChange(true);
    ASSERT_EQ(FProvider.DataBind(), 0);
    // The first BV2.5 is the set and the other three are its leaves. 电气, closed by the click
    // above, is open again.
    EXPECT_EQ(Shown(), U({"电气", "配管、配线", "配线", "BV2.5", "BV2.5", "BV2.5", "BV2.5"}));
    EXPECT_EQ(Shown(1).last(), U("线"));
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(FGrid, QStringLiteral("PartsTreeView.png")).isEmpty());
    // Clearing the text brings back the full tree at the next bind. The count equals the one from
    // before the click, so 电气 has stayed open.
    view.SetSearchStr(QString());
    ASSERT_EQ(FProvider.DataBind(), 0);
    EXPECT_EQ(int(Shown().size()), all) << "the search opened the first branch for good";
}
