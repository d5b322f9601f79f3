// The summary panel's title sorting: the marks of the clicked title in turn, the other titles
// cleaned, the project's summaries and the tree in the new order.
#include "CommForm/unZephraGrid.h"
#include "Forms/reports/unReportForms.h"
#include "ReportTestSupport.h"
#include <QTest>

using namespace summarytreetest;

namespace {

// The helpers read the order in two places: Order takes it from the project's summaries, Rows from
// what the panel's tree displays. A sort has to change both, so the test compares them with the
// same comma-joined text.
class SummaryPanelSortTest : public reporttest::ReportProjectTest {
protected:
    static int Column(TZephraGrid* AGrid, const char* AField)
    {
        for (int i = 0; i < AGrid->Columns()->Count(); ++i)
            if (AGrid->GetColumn(i)->FieldName() == QLatin1String(AField))
                return i;
        return -1;
    }
    std::string Order() const
    {
        QStringList names;
        for (int i = 0; i < Summaries()->Count(); ++i)
            names << Summaries()->GetSummary(i)->GetDisplayName();
        return names.join(QLatin1Char(',')).toStdString();
    }
    static std::string Rows(TfrmCompSummaryList& APanel)
    {
        QStringList names;
        TZephraGrid* grid = APanel.zqgCompSummaryList;
        // Rows that stand for no summary, such as groups, are passed over, so the text holds
        // summary names only.
        for (int row = grid->TitleRows(); row < grid->RowCount(); ++row)
            if (TCaCompSummary* summary = APanel.GetSummaryOfRow(row))
                names << summary->GetDisplayName();
        return names.join(QLatin1Char(',')).toStdString();
    }
    static std::string Caption(TZephraGrid* AGrid, int ACol) { return AGrid->GetColumn(ACol)->Title()->Caption().toStdString(); }
};

} // namespace

TEST_F(SummaryPanelSortTest, ATitleSortsDescendingThenAscendingAndCleansTheOthers)
{
    TCaBluePrint* page = AddFloor(U("1"));
    Comp(AddSet(U("配管")), U("3"), page);
    Comp(AddSet(U("灯具")), U("5"), page);
    Comp(AddSet(U("线槽")), U("1"), page);
    TfrmCompSummaryList panel;
    panel.resize(600, 400);
    panel.show();
    panel.initData(FPrj.get());
    TZephraGrid* grid = panel.zqgCompSummaryList;
    // The build ends in its own time: wait until no pass is busy and rows are there, for at most
    // 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.Flags().Busy.load() && Rows(panel).size() > 0; }, 20000));
    const int name = Column(grid, "DisplayName");
    const int check = Column(grid, "CheckList");
    // Above 0 rejects a missing column, which Column reports as -1, and also column 0, which does
    // not sort.
    ASSERT_GT(name, 0);
    ASSERT_GT(check, 0);
    panel.TitleSort(name);
    EXPECT_EQ(Caption(grid, name), "名称▼");
    // Descending matches the first characters' code points here: 配 U+914D, 线 U+7EBF, 灯 U+706F. The
    // sets were added as 配管, 灯具, 线槽, so the sort must have moved a summary.
    EXPECT_EQ(Order(), "配管,线槽,灯具");
    EXPECT_EQ(Rows(panel), "配管,线槽,灯具") << "the tree follows at once";
    panel.TitleSort(name);
    EXPECT_EQ(Caption(grid, name), "名称▲");
    EXPECT_EQ(Order(), "灯具,线槽,配管");
    panel.TitleSort(name);
    EXPECT_EQ(Caption(grid, name), "名称▼") << "the third click sorts descending again";
    EXPECT_EQ(Order(), "配管,线槽,灯具");
    panel.TitleSort(check);
    EXPECT_EQ(Caption(grid, check), "已套▼");
    EXPECT_EQ(Caption(grid, name), "名称") << "another column cleans the marks";
    // The quantity and number columns do not sort.
    const std::string before = Order();
    // The order was kept after the sort by CheckList, so these two calls must leave that one
    // alone.
    panel.TitleSort(Column(grid, "TotalQty"));
    panel.TitleSort(0);
    EXPECT_EQ(Order(), before);
    EXPECT_EQ(Caption(grid, Column(grid, "TotalQty")), "汇总工程量");
    // Cleared while the project still exists; the local panel is destroyed before the fixture's
    // TearDown.
    panel.clear();
}
