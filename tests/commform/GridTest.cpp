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
        FView.SetProvider(&FProvider);
        FProvider.SetDataView(&FView);
        FProvider.AddField(QStringLiteral("Name"));
        FProvider.AddField(QStringLiteral("数值"), QStringLiteral("Value"), zdpFloat);
    }
    void TearDown() override { FGrid.reset(); }

    static TTestItemList* AddList(TTestItemList* AOwner, const QString& AName)
    {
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
            FGrid->AddColumn(QStringLiteral("Name"), QStringLiteral("名称"), 200);
            FGrid->AddColumn(QStringLiteral("数值"), QStringLiteral("数值"), 80);
            FGrid->SetProvider(&FProvider);
            FGrid->resize(320, 240);
            FProvider.DataBind();
        }
        return *FGrid;
    }
    QStringList Shown()
    {
        QStringList rows;
        for (int i = 0; i < Grid().model()->rowCount(); ++i)
            rows << Grid().model()->index(i, 0).data().toString();
        return rows;
    }

    TTestItemList FRoot;
    TTestItemList* FLight = nullptr;
    TTestItemList* FWater = nullptr;
    // The provider outlives the view linked to it.
    TZephraDataProvider FProvider{QStringLiteral("zdp1"), QStringLiteral("frmX")};
    TCompDataView FView;
    std::unique_ptr<TZephraGrid> FGrid;
};

} // namespace

TEST_F(GridTest, AViewLinkedToAnotherProviderIsRefusedWithTheProvidersNames)
{
    TZephraDataProvider other(QStringLiteral("zdp2"), QStringLiteral("frmY"));
    try {
        other.SetDataView(&FView);
        FAIL() << "no exception";
    } catch (const ECaException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Provider控件[frmYzdp2]报告:Provider和DataView的双向链接设置有问题"));
    }
    EXPECT_EQ(other.GetDataView(), nullptr) << "nothing is stored";
    EXPECT_EQ(FProvider.GetDataView(), &FView);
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
    EXPECT_EQ(FProvider.DataBind(), 0);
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
    EXPECT_EQ(dynamic_cast<TTestItem*>(FProvider.GetRowDataObj(2))->GetValue(), 2.5);
    EXPECT_EQ(FProvider.SetEditText(2, QStringLiteral("Name"), QStringLiteral("筒灯")), 0);
    EXPECT_EQ(FProvider.SetEditText(9, QStringLiteral("Name"), QStringLiteral("x")), -1);
    EXPECT_EQ(FProvider.SetEditText(2, QStringLiteral("Nope"), QStringLiteral("x")), -2);
    QString text;
    FProvider.GetText(2, QStringLiteral("Name"), text);
    EXPECT_EQ(text, QStringLiteral("筒灯"));
    // The row-object event may stand another object in.
    FProvider.OnGetProviderRowDataObj = [this](TObject*, int ARow, TObject*& AObj) {
        if (ARow == 0)
            AObj = FWater;
    };
    FProvider.GetText(0, QStringLiteral("Name"), text);
    EXPECT_EQ(text, QStringLiteral("给排水"));
}

TEST_F(GridTest, TreeRowsOpenAndCloseThroughTheirItems)
{
    EXPECT_EQ(Shown(), (QStringList{"全部", "照明", "灯具", "开关", "给排水", "管道"}));
    EXPECT_EQ(Grid().model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("数值"));
    EXPECT_EQ(Grid().GetRowCount(), 7) << "the title row counts";
    EXPECT_EQ(Grid().RawToProviderRow(0), -1);
    EXPECT_EQ(Grid().RawToProviderRow(3), 2);
    EXPECT_EQ(FProvider.GetRowDataObjLayer(2), 2);
    EXPECT_EQ(FProvider.GetExpanded(1), 1);
    EXPECT_EQ(FProvider.GetExpanded(2), 0) << "a row without children has no open state";

    // A click on the box of "照明" closes it.
    Grid().show();
    QApplication::processEvents();
    const QRect box = Grid().ExpandBoxRect(2);
    ASSERT_FALSE(box.isEmpty());
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    EXPECT_FALSE(FLight->GetExpanded());
    EXPECT_EQ(Shown(), (QStringList{"全部", "照明", "给排水", "管道"}));
    // "+" on the current row opens it again; "-" on an open row closes it.
    Grid().SetRow(2);
    QTest::keyClick(&Grid(), Qt::Key_Plus);
    EXPECT_TRUE(FLight->GetExpanded());
    EXPECT_EQ(Shown().size(), 6);
    Grid().SetRow(5);
    QTest::keyClick(&Grid(), Qt::Key_Minus);
    EXPECT_FALSE(FWater->GetExpanded());
    EXPECT_EQ(Shown(), (QStringList{"全部", "照明", "灯具", "开关", "给排水"}));
    Grid().ToggleExpanded(5);
    const QString dir = QDir::currentPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(Grid().grab().save(dir + QStringLiteral("/ZephraGrid.png")));
}

TEST_F(GridTest, TheMultipleSelectionIsKeptInTheRowsSelectedFlags)
{
    Grid();
    int selectedRow = -1;
    QObject::connect(&Grid(), &TZephraGrid::SelectCell, [&](int, int ARow) { selectedRow = ARow; });
    Grid().SetRow(3);
    EXPECT_EQ(selectedRow, 3);
    EXPECT_EQ(Grid().Row(), 3);
    auto* selection = Grid().selectionModel();
    selection->select(Grid().model()->index(5, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_TRUE(FProvider.GetSelected(2));
    EXPECT_TRUE(FProvider.GetSelected(5));
    EXPECT_FALSE(FProvider.GetSelected(1));
    // A rebind shows the same rows selected, read back from the items.
    FProvider.DataBind();
    EXPECT_TRUE(selection->isRowSelected(2, QModelIndex()));
    EXPECT_TRUE(selection->isRowSelected(5, QModelIndex()));
    EXPECT_FALSE(selection->isRowSelected(0, QModelIndex()));
    EXPECT_EQ(Grid().Row(), 3) << "the current row stays";
    selection->clearSelection();
    EXPECT_FALSE(dynamic_cast<TTestItem*>(FProvider.GetRowDataObj(5))->GetSelected());
    // Out of the rows there is no current row.
    Grid().SetRow(0);
    EXPECT_EQ(Grid().Row(), 0);
}
