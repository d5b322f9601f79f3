// The flat, the depth-first and the form panel's data views over real item trees: filtering,
// opening and closing, rejected items with their children, and creator rows.
#include "BusiModel/foundation/unCaExceptions.h"
#include "CommForm/data/unCaPlCompDataView.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephdFormDataView.h"
#include "CommFormTestItems.h"
#include "TestSupport.h"
#include <gtest/gtest.h>

namespace {

// Builds a fresh three-level tree for each test. FRoot owns it; FLight and FLamps merely point
// into it and are valid as long as FRoot lives. Items start out expanded, so a test that wants a
// closed list has to collapse it first.
class DataViewsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 照明 (灯具 (吸顶灯), 开关), 管道
        FRoot.Creator().SetName(QStringLiteral("新建构件"));
        FLight = AddNamed<TCreatorTestList>(&FRoot, QStringLiteral("照明"));
        FLight->Creator().SetName(QStringLiteral("新建照明"));
        FLamps = AddNamed<TTestItemList>(FLight, QStringLiteral("灯具"));
        AddNamed<TTestItem>(FLamps, QStringLiteral("吸顶灯"));
        AddNamed<TTestItem>(FLight, QStringLiteral("开关"));
        AddNamed<TTestItem>(&FRoot, QStringLiteral("管道"));
    }
    // Makes a filter that refuses the items with this name and leaves CanBind as it came for
    // others, including an empty creator entry, for which the cast gives null. The name is
    // captured by value because the filter outlives the call.
    static TBeforeDataItemBindEvent Reject(const QString& AName)
    {
        return [AName](TObject* AItem, bool& CanBind) {
            if (auto* item = dynamic_cast<TCaBaseItem*>(AItem); item && item->GetName() == AName)
                CanBind = false;
        };
    }

    TCreatorTestList FRoot;
    TCreatorTestList* FLight = nullptr;
    TTestItemList* FLamps = nullptr;
};

} // namespace

TEST_F(DataViewsTest, ThePlainViewNeedsAListAndListsTheItemsItsFilterAccepts)
{
    TPlainDataView view;
    EXPECT_EQ(view.GetDataViewName(), QStringLiteral("TPlainDataView"));
    EXPECT_EQ(view.DataViewBind(), -1) << "no data object";
    view.SetDataObject(&FRoot);
    EXPECT_EQ(view.DataViewBind(), 0);
    EXPECT_EQ(RowNames(view), (QStringList{"照明", "管道"})) << "direct items only";
    TTestItem single;
    view.SetDataObject(&single);
    // A lone item fails just like a missing data object, and the two rows of the bind before must
    // not survive the failure.
    EXPECT_EQ(view.DataViewBind(), -1) << "no list";
    EXPECT_EQ(view.Count(), 0);
    view.SetDataObject(nullptr);
    EXPECT_EQ(view.DataViewBind(), -1);

    view.SetDataObject(&FRoot);
    view.OnBeforeDataItemBind = [](TObject*, bool& CanBind) { CanBind = false; };
    // A filter that refuses everything still makes a successful bind: 0 with no rows, as opposed
    // to -1 when there is no list to read.
    EXPECT_EQ(view.DataViewBind(), 0);
    EXPECT_EQ(view.Count(), 0);
    EXPECT_EQ(view.GetViewDataString(), QString());
    EXPECT_EQ(view.SetViewDataString(QStringLiteral("x")), 0);
}

TEST_F(DataViewsTest, WithShowCreatorTheListsCreatorFollowsItsItems)
{
    TPlainDataView view;
    view.SetDataObject(&FRoot);
    view.SetShowCreator(true);
    QList<bool> flags;
    view.OnBeforeDataItemBind = [&flags](TObject* AItem, bool& CanBind) {
        // Noted before the filter changes it, so flags holds the value with which each entry
        // arrived. The creator passes through the filter too, after the items.
        flags << CanBind;
        if (!AItem)
            CanBind = true;   // an empty entry never becomes a row, whatever the filter says
    };
    EXPECT_EQ(view.DataViewBind(), 0);
    EXPECT_EQ(RowNames(view), (QStringList{"照明", "管道", "新建构件"}));
    EXPECT_EQ(flags, (QList<bool>{true, true, true}));
    FRoot.FNoCreator = true;
    flags.clear();
    EXPECT_EQ(view.DataViewBind(), 0);
    EXPECT_EQ(RowNames(view), (QStringList{"照明", "管道"}));
    EXPECT_EQ(flags, (QList<bool>{true, true, false})) << "the filter starts false for an empty entry";
}

TEST_F(DataViewsTest, AFilterThatRaisesLeavesThePlainViewEmpty)
{
    TPlainDataView view;
    view.SetDataObject(&FRoot);
    view.OnBeforeDataItemBind = [](TObject* AItem, bool&) {
        // 照明 has already been accepted when 管道 raises. The count of 0 below thus shows that rows
        // gathered before the failure are dropped, and the -1 that the exception does not leave
        // DataViewBind.
        if (dynamic_cast<TCaBaseItem*>(AItem)->GetName() == QStringLiteral("管道"))
            throw ECaException(QStringLiteral("坏"));
    };
    EXPECT_EQ(view.DataViewBind(), -1);
    EXPECT_EQ(view.Count(), 0);
}

TEST_F(DataViewsTest, TheDepthFirstViewOpensOnlyExpandedItemsAndPutsChildrenAfterTheirItem)
{
    TCaPlCompDataView view;
    EXPECT_EQ(view.GetDataViewName(), QStringLiteral("TCaPlCompDataView"));
    EXPECT_EQ(view.DataViewBind(), -1);
    view.SetDataObject(&FRoot);
    // True closes the lists below as well. That is why 灯具 is still shut after Expand(false) opens
    // 照明 alone, and 吸顶灯 shows up only once FLamps is expanded itself.
    FLight->Collapse(true);
    EXPECT_EQ(view.DataViewBind(), 0);
    EXPECT_EQ(RowNames(view), (QStringList{"照明", "管道"})) << "only the top items";
    FLight->Expand(false);
    view.DataViewBind();
    EXPECT_EQ(RowNames(view), (QStringList{"照明", "灯具", "开关", "管道"}));
    FLamps->Expand(false);
    view.DataViewBind();
    EXPECT_EQ(RowNames(view), (QStringList{"照明", "灯具", "吸顶灯", "开关", "管道"}));

    TTestItem single;
    // Here the depth-first view differs from the plain one, which answers -1 for the same lone
    // item.
    view.SetDataObject(&single);
    EXPECT_EQ(view.DataViewBind(), 0) << "no list: no rows, but no failure";
    EXPECT_EQ(view.Count(), 0);
}

TEST_F(DataViewsTest, RejectedItemsHideTheirSubtreeUnlessShowChildPutsTheChildrenInTheirPlace)
{
    TCaPlCompDataView view;
    view.SetDataObject(&FRoot);
    const struct {
        bool ShowChild;
        bool LightExpanded;
        QStringList Rows;
    } cases[] = {
        {false, true, {"管道"}},
        {true, true, {"灯具", "吸顶灯", "开关", "管道"}},
        {true, false, {"灯具", "吸顶灯", "开关", "管道"}},   // a rejected item's flag does not matter
    };
    view.OnBeforeDataItemBind = Reject(QStringLiteral("照明"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ShowChild);
        view.SetShowChild(c.ShowChild);
        // False touches 照明 alone. 灯具 stays open, which keeps 吸顶灯 among the rows in both cases with
        // ShowChild; Collapse(true) would close 灯具 and lose that row.
        c.LightExpanded ? FLight->Expand(false) : FLight->Collapse(false);
        EXPECT_EQ(view.DataViewBind(), 0);
        EXPECT_EQ(RowNames(view), c.Rows);
    }
    // The children keep their own depth.
    EXPECT_EQ(dynamic_cast<TCaBaseItem*>(view.GetItem(1))->GetLayer(), 3);
}

TEST_F(DataViewsTest, WithShowCreatorEachOpenListsCreatorFollowsItsWholeSubtree)
{
    TCaPlCompDataView view;
    view.SetDataObject(&FRoot);
    view.SetShowCreator(true);
    EXPECT_EQ(view.DataViewBind(), 0);
    // 新建照明 comes after 开关, the last item under 照明, and 新建构件 closes the whole list. 灯具 is a list
    // without creator support and adds no such row.
    EXPECT_EQ(RowNames(view), (QStringList{"照明", "灯具", "吸顶灯", "开关", "新建照明", "管道", "新建构件"}));
    FLight->Collapse(false);
    view.DataViewBind();
    EXPECT_EQ(RowNames(view), (QStringList{"照明", "管道", "新建构件"})) << "a closed list hides its creator";
    // An empty creator entry enters the filter refused and is never a row.
    FRoot.FNoCreator = true;
    int empties = 0;
    view.OnBeforeDataItemBind = [&empties](TObject* AItem, bool& CanBind) {
        if (!AItem) {
            EXPECT_FALSE(CanBind);
            ++empties;
            CanBind = true;
        }
    };
    view.DataViewBind();
    EXPECT_EQ(RowNames(view), (QStringList{"照明", "管道"}));
    // Only FRoot answers an empty creator. 照明 is closed by now, so its own creator is not offered
    // to the filter, and setting CanBind for the empty entry brings no row.
    EXPECT_EQ(empties, 1);
}

TEST(FormDataView, TheEditedObjectIsTheOnlyRow)
{
    TZephdFormDataView view;
    EXPECT_EQ(view.GetDataViewName(), QStringLiteral("TZephdFormDataView"));
    EXPECT_EQ(view.DataViewBind(), -1);
    EXPECT_EQ(view.Count(), 0);
    TTestItemList list;
    AddNamed<TTestItem>(&list, QStringLiteral("甲"));
    view.SetDataObject(&list);
    EXPECT_EQ(view.DataViewBind(), 0);
    ASSERT_EQ(view.Count(), 1);
    // The list holds 甲, so a view that went through the items would also count one row; comparing
    // the pointer tells the two apart.
    EXPECT_EQ(view.GetItem(0), &list) << "the object itself, not its items";
    view.SetDataObject(nullptr);
    EXPECT_EQ(view.DataViewBind(), -1);
    // A failed bind also clears the row of the edited object bound before.
    EXPECT_EQ(view.Count(), 0);
    EXPECT_EQ(view.GetViewDataString(), QString());
    EXPECT_EQ(view.SetViewDataString(QStringLiteral("x")), 0);
}
