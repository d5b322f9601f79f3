// The estimating tree built in a threaded panel's worker and shown in a tree grid, with its
// progress relayed to the panel's circle.
#include "EstimatingPanel.h"
#include "EstimatingTestSupport.h"
#include "CommForm/CircleBar.h"
#include <QApplication>
#include <QTest>

using namespace estimatingtest;

TEST_F(EstimatingTest, TheWorkersTreeShowsInTheTreeGridAndItsProgressReachesThePanel)
{
    TCaBluePrint* first = AddFloor(U("1"), U("1"));
    TCaBluePrint* second = AddFloor(U("2"), U("2"));
    TCaComponentSet* pipe = AddSet(U("配管"));
    TCaComponentSet* lamp = AddSet(U("吸顶灯"), U("灯具"), U("吸顶灯"));
    // With i from 0 to 2, only "配管2" goes to the first floor. "配管1" and "配管3" go to the second.
    for (int i = 0; i < 3; ++i) {
        TCaComponent* comp = Comp(pipe, U("配管") + QString::number(i + 1), i % 2 ? first : second);
        SetParam(comp, U("工程量"), U("3"), U("m"));
        Sub(comp, U("支架"));
    }
    Comp(lamp, U("吸顶灯1"), first);
    Comp(pipe, U("未分层管"));
    TProgressRelay relay;
    TEstimatingPanel panel(FPrj->GetCaComponentList(), &relay);
    // The relay must know its panel before the pass starts, or the worker's first events would
    // find no receiver.
    relay.Panel = &panel;
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    panel.BeginShowData();
    EXPECT_TRUE(panel.IsWaiting());
    panel.WaitForCompletion();
    // Handles events that are still queued when the waiting loop ends.
    QApplication::processEvents();
    EXPECT_FALSE(panel.IsWaiting());
    EXPECT_EQ(panel.Passes.load(), 1);
    // 22 rows: 9 for floor "1", 8 for floor "2" and 5 for "其它", which takes the pipe without a
    // page.
    EXPECT_EQ(panel.GridColumn(), QStringList({U("1"), U("电气"), U("灯具"), U("吸顶灯"), U("吸顶灯1"), U("配管"),
                                               U("电线管"), U("配管2"), U("支架"), U("2"), U("电气"), U("配管"),
                                               U("电线管"), U("配管1"), U("支架"), U("配管3"), U("支架"), U("其它"),
                                               U("电气"), U("配管"), U("电线管"), U("未分层管")}));
    // Row 7 is "配管2", and column 2 holds the units given with its parameter.
    EXPECT_EQ(panel.GridColumn(2).at(7), U("m"));
    ASSERT_FALSE(relay.Percents.isEmpty());
    EXPECT_EQ(relay.Percents.first(), 0);
    // The value -1 means that the next progress event may be posted.
    EXPECT_EQ(SubTotalProgressCounter.load(), -1) << "the relay set the gate back";
    EXPECT_EQ(panel.View.BusyFlag().load(), 0);
    testsupport::SaveWidgetScreenshot(panel, QStringLiteral("estimating_tree.png"));

    // Closing a floor through its box hides its rows after the rebind.
    panel.Grid->ToggleExpanded(panel.Grid->ProviderToRawRow(9));
    // Provider row 9 is floor "2". Its own row stays and the 7 rows below it go.
    EXPECT_EQ(panel.GridColumn().size(), 22 - 7);
    panel.BeginShowData();
    panel.WaitForCompletion();
    // The second pass builds new nodes, so a state kept in the nodes would be lost here.
    EXPECT_EQ(panel.GridColumn().size(), 22 - 7) << "the state lives in the expand record";
}
