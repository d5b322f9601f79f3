// The component summary tree by floor built by a threaded panel's worker on a real project and
// shown in a tree grid.
#include "../SummaryTreeTestSupport.h"
#include "TestSupport.h"
#include "ThreadedTreePanel.h"

using namespace summarytreetest;

namespace {
// Checks that a summary tree built on a worker thread reaches the grid row for row. The panel is
// held before its build so that the waiting state can be looked at, then released; when the pass
// has ended, the names and totals read from the view must equal grid columns 0 and 1.
class ThreadedSummaryPanelTest : public SummaryTreeTest { };
}

TEST_F(ThreadedSummaryPanelTest, FloorSummaryBuiltInTheWorkerShowsInTheTreeGrid)
{
    AddPipesAndCables();
    TThreadedTreePanel panel({{QStringLiteral("Name"), U("名称")}, {QStringLiteral("TotalQty"), U("工程量")}},
                             [this]() -> std::unique_ptr<TBaseDataView> { return Bound<TCaSummaryTreeViewFloor>(3); });
    panel.show();
    // Set before BeginShowData, because the worker tests the flag as its pass starts. It also
    // clears the entered mark, so WaitEntered waits for this pass.
    panel.HoldBuild(true);
    panel.BeginShowData();
    panel.WaitEntered();
    EXPECT_TRUE(panel.IsWaiting());
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(panel, U("summary_panel_wait.png")).isEmpty());
    panel.HoldBuild(false);
    panel.WaitForCompletion();

    ASSERT_NE(panel.View(), nullptr);
    EXPECT_FALSE(panel.IsWaiting());
    QStringList names, totals;
    for (int i = 0; i < panel.View()->Count(); ++i) {
        names << Row(*panel.View(), i)->GetName();
        totals << Row(*panel.View(), i)->GetTotalQty();
    }
    EXPECT_EQ(names, (QStringList{U("1"), U("电线管"), U("电缆"), U("2"), U("电线管")}));
    EXPECT_EQ(panel.GridColumn(0), names);
    EXPECT_EQ(panel.GridColumn(1), totals);
    EXPECT_TRUE(totals.contains(U("0.3"))) << "the two pipes on floor 2 merged";
    EXPECT_TRUE(totals.contains(U("4")));
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(panel, U("summary_panel_filled.png")).isEmpty());
}
