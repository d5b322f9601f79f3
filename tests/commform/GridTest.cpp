// The data provider and the provider-bound grid over a real item tree: the two-way link,
// cell texts and edits by field, tree rows that open and close, and the multiple selection
// kept in the rows' selected flags.
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "TestProject.h"
#include <QDir>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs a provider between a tree of items and a grid, and follows the data both ways. Texts go
// from FRoot through FView and FProvider to the grid, while edits and clicks come back as values
// and as expanded or selected flags in the items. SetUp links the view and the provider to each
// other but creates no grid; the first call of Grid() builds and binds it, so a test that never
// calls it sees the provider alone. Grid rows count the title row and provider rows do not, so
// grid row 3 is provider row 2.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // root: 照明 (灯具, 开关), 给排水 (管道)
        FRoot.SetName(QStringLiteral("全部"));
        FLight = AddList(&FRoot, QStringLiteral("照明"));
        AddItem(FLight, QStringLiteral("灯具"));
        AddItem(FLight, QStringLiteral("开关"));
        FWater = AddList(&FRoot, QStringLiteral("给排水"));
        AddItem(FWater, QStringLiteral("管道"));
        FView.SetDataObject(&FRoot);
        // The view has to point to the provider first, because SetDataView throws when the view is
        // linked to a different one.
        FView.SetProvider(&FProvider);
        FProvider.SetDataView(&FView);
        FProvider.AddField(QStringLiteral("Name"));
        // The field is called 数值 but reads and writes the property Value as a number. For Name
        // above, field and property share one name.
        FProvider.AddField(QStringLiteral("数值"), QStringLiteral("Value"), zdpFloat);
    }
    // Removes the grid while the provider and the items it draws from still exist.
    void TearDown() override { FGrid.reset(); }

    static TTestItemList* AddList(TTestItemList* AOwner, const QString& AName)
    {
        // The list owns the new object and hands back a plain pointer, which stays valid as long
        // as the owner keeps the item. FLight and FWater rely on that.
        auto* list = AOwner->AddNew(std::make_unique<TTestItemList>());
        list->SetName(AName);
        return list;
    }
    static TTestItem* AddItem(TTestItemList* AOwner, const QString& AName)
    {
        auto* item = AOwner->AddNew(std::make_unique<TTestItem>());
        item->SetName(AName);
        return item;
    }
    TZephraGrid& Grid()
    {
        if (!FGrid) {
            FGrid = std::make_unique<TZephraGrid>();
            FGrid->SetFixedCols(0);
            FGrid->SetGridViewState(gvTreeGrid);
            FGrid->AddColumn(QStringLiteral("Name"), QStringLiteral("名称"), 200);
            FGrid->AddColumn(QStringLiteral("数值"), QStringLiteral("数值"), 80);
            FGrid->SetProvider(&FProvider);
            FGrid->resize(320, 240);
            // Comes last, when the columns and the provider are set, so that the grid fills with
            // all six rows.
            FProvider.DataBind();
        }
        return *FGrid;
    }
    QStringList Shown()
    {
        QStringList rows;
        // Starts after the title rows, so the list holds data rows only.
        for (int i = Grid().TitleRows(); i < Grid().RowCount(); ++i)
            rows << Grid().GetCellText(0, i);
        return rows;
    }
    // The middle of the open/close box of a grid row.
    QPoint BoxCentre(int ARow)
    {
        // Asked anew for each click, because closing a row moves the ones below it.
        QRect box;
        EXPECT_EQ(Grid().GetExpandBoxRect(0, ARow, box), 0);
        return box.center();
    }

    TTestItemList FRoot;
    TTestItemList* FLight = nullptr;
    TTestItemList* FWater = nullptr;
    // The provider outlives the view linked to it.
    TZephraDataProvider FProvider{QStringLiteral("zdp1"), QStringLiteral("frmX")};
    TCompDataView FView;
    // Declared last and so destroyed first, before the provider and the view it depends on.
    std::unique_ptr<TZephraGrid> FGrid;
};

} // namespace

TEST_F(GridTest, AViewLinkedToAnotherProviderIsRefusedWithTheProvidersNames)
{
    TZephraDataProvider other(QStringLiteral("zdp2"), QStringLiteral("frmY"));
    try {
        other.SetDataView(&FView);
        // Reached only if nothing was thrown; it ends the test as failed.
        FAIL() << "no exception";
    } catch (const ECaException& e) {
        // The brackets hold the form name and the provider name run together, frmY and zdp2.
        EXPECT_EQ(e.Message(), QStringLiteral("Provider控件[frmYzdp2]报告:Provider和DataView的双向链接设置有问题"));
    }
    EXPECT_EQ(other.GetDataView(), nullptr) << "nothing is stored";
    EXPECT_EQ(FProvider.GetDataView(), &FView);
    // Null is accepted and takes the view off again.
    EXPECT_EQ(FProvider.SetDataView(nullptr), 0);
    EXPECT_EQ(FProvider.GetDataView(), nullptr);
}

TEST_F(GridTest, WithoutViewOrGridTheProviderAnswersFailure)
{
    TZephraDataProvider lone;
    EXPECT_EQ(lone.DataBind(), -1);
    EXPECT_EQ(lone.RefreshView(), -1);
    EXPECT_EQ(lone.GetRowCount(), 0);
    EXPECT_EQ(lone.GetRowDataObj(0), nullptr);
    EXPECT_EQ(FProvider.RefreshView(), -1) << "no grid is bound yet";
    // Binding needs only the view, whereas refreshing also needs a grid.
    EXPECT_EQ(FProvider.DataBind(), 0);
    // All rows are open: the root, two lists and three items make 6.
    EXPECT_EQ(FProvider.GetRowCount(), 6);
}

TEST_F(GridTest, CellsAreReadAndWrittenThroughTheFieldsProperties)
{
    ASSERT_EQ(FProvider.DataBind(), 0);
    struct Case {
        int row;
        const char* field;
        int status;
        const char* text;
    };
    // A row outside 0 to 5 answers -1, a field that was never added -2, and row 1 answers -4
    // because it is a list, which has no such value. The text stays empty in each of these cases.
    const Case cases[] = {
        {0, "Name", 0, "全部"}, {2, "Name", 0, "灯具"}, {2, "数值", 0, "0"}, {1, "数值", -4, ""},
        {2, "Code", -2, ""},    {6, "Name", -1, ""},   {-1, "Name", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        QString text;
        EXPECT_EQ(FProvider.GetText(c.row, QString::fromUtf8(c.field), text), c.status);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
    EXPECT_EQ(FProvider.SetEditText(2, QStringLiteral("数值"), QStringLiteral("2.5")), 0);
    // Read from the item itself, which shows that the text was converted and stored there and not
    // kept in the provider.
    EXPECT_EQ(dynamic_cast<TTestItem*>(FProvider.GetRowDataObj(2))->GetValue(), 2.5);
    EXPECT_EQ(FProvider.SetEditText(2, QStringLiteral("Name"), QStringLiteral("筒灯")), 0);
    // Writing refuses a wrong row and an unknown field with the same codes as reading.
    EXPECT_EQ(FProvider.SetEditText(9, QStringLiteral("Name"), QStringLiteral("x")), -1);
    EXPECT_EQ(FProvider.SetEditText(2, QStringLiteral("Nope"), QStringLiteral("x")), -2);
    QString text;
    FProvider.GetText(2, QStringLiteral("Name"), text);
    EXPECT_EQ(text, QStringLiteral("筒灯"));
    // The row-object event may stand another object in.
    FProvider.OnGetProviderRowDataObj = [this](TObject*, int ARow, TObject*& AObj) {
        // The object is passed by reference, so assigning it redirects this row; the other rows
        // keep their own.
        if (ARow == 0)
            AObj = FWater;
    };
    FProvider.GetText(0, QStringLiteral("Name"), text);
    EXPECT_EQ(text, QStringLiteral("给排水"));
}

TEST_F(GridTest, TreeRowsOpenAndCloseThroughTheirItems)
{
    EXPECT_EQ(Shown(), (QStringList{"全部", "照明", "灯具", "开关", "给排水", "管道"}));
    EXPECT_EQ(Grid().GetTitleText(1, 0), QStringLiteral("数值"));
    EXPECT_EQ(Grid().GetRowCount(), 7) << "the title row counts";
    EXPECT_EQ(Grid().RawToProviderRow(0), -1);
    EXPECT_EQ(Grid().RawToProviderRow(3), 2);
    // The root is layer 0, the lists are layer 1 and their items layer 2.
    EXPECT_EQ(FProvider.GetRowDataObjLayer(2), 2);
    EXPECT_EQ(FProvider.GetExpanded(1), 1);
    EXPECT_EQ(FProvider.GetExpanded(2), 0) << "a row without children has no open state";

    // A click on the box of "照明" closes it; a second click opens it again.
    Grid().show();
    // Lets the pending show and layout events run, so that the box positions match the viewport
    // that gets the clicks.
    QApplication::processEvents();
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, BoxCentre(2));
    EXPECT_FALSE(FLight->GetExpanded());
    EXPECT_EQ(Shown(), (QStringList{"全部", "照明", "给排水", "管道"}));
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, BoxCentre(2));
    EXPECT_TRUE(FLight->GetExpanded());
    EXPECT_EQ(Shown().size(), 6);
    // Everything is open again, so with the title as row 0 the list 给排水 is grid row 5.
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, BoxCentre(5));
    EXPECT_FALSE(FWater->GetExpanded());
    EXPECT_EQ(Shown(), (QStringList{"全部", "照明", "灯具", "开关", "给排水"}));
    // Opens the list again, so that the saved picture shows the full tree.
    Grid().ToggleExpanded(5);
    const QString dir = QDir::currentPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(Grid().grab().save(dir + QStringLiteral("/ZephraGrid.png")));
}

TEST_F(GridTest, TheMultipleSelectionIsKeptInTheRowsSelectedFlags)
{
    Grid().show();
    QApplication::processEvents();
    int selectedRow = -1;
    Grid().OnAfterSelectCell = [&](TZephraGrid*, int, int, int, int ARow) { selectedRow = ARow; };
    Grid().SetRow(3);
    EXPECT_EQ(selectedRow, 3);
    EXPECT_EQ(Grid().Row(), 3);
    // Ctrl+click inverts a row's flag; the current cell stays.
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::ControlModifier, Grid().CellRect(1, 6).center());
    // The clicks go to column 1, away from the open/close boxes in column 0. Grid rows 6 and 3 are
    // provider rows 5 and 2 in the checks below.
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::ControlModifier, Grid().CellRect(1, 3).center());
    EXPECT_TRUE(FProvider.GetSelected(2));
    EXPECT_TRUE(FProvider.GetSelected(5));
    EXPECT_FALSE(FProvider.GetSelected(1));
    EXPECT_EQ(Grid().Row(), 3);
    // A rebind shows the same rows selected, read back from the items.
    FProvider.DataBind();
    // These calls take grid rows, so 3 and 6 are the same items as 2 and 5 above.
    EXPECT_TRUE(Grid().GetGridRowSelected(3));
    EXPECT_TRUE(Grid().GetGridRowSelected(6));
    EXPECT_FALSE(Grid().GetGridRowSelected(1));
    EXPECT_EQ(Grid().Row(), 3) << "the current row stays";
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::ControlModifier, Grid().CellRect(1, 6).center());
    // The second Ctrl+click on this row clears its flag, and the item itself is asked.
    EXPECT_FALSE(dynamic_cast<TTestItem*>(FProvider.GetRowDataObj(5))->GetSelected());
    // A plain click moves the current cell and leaves the flags alone.
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, Grid().CellRect(1, 5).center());
    EXPECT_EQ(Grid().Row(), 5);
    EXPECT_TRUE(FProvider.GetSelected(2));
    // Provider row 4 is the row just clicked: it is current now but not selected.
    EXPECT_FALSE(FProvider.GetSelected(4));
}
