// The component subtotal tree built by a threaded panel's worker on a real project and shown in
// a tree grid: the wait panel while it builds, progress relayed by the main window's path, the
// filled tree afterwards, and the project's stop notice joining a running build before the
// model changes.
#include "../SubTotalTestSupport.h"
#include "ThreadedTreePanel.h"

using namespace subtotaltest;

namespace {

class ThreadedSubTotalPanelTest : public SubTotalTest {
protected:
    // The subtotal panel over the project's summaries: floors, system numbers, components.
    std::unique_ptr<TThreadedTreePanel> MakePanel()
    {
        TCaCompSummaryList* list = Summaries();
        return std::make_unique<TThreadedTreePanel>(
            QList<QPair<QString, QString>>{{QStringLiteral("Name"), U("名称")}, {QStringLiteral("Units"), U("单位")},
                                           {QStringLiteral("TotalQty"), U("工程量")}},
            [list]() -> std::unique_ptr<TBaseDataView> {
                auto view = std::make_unique<TCaSubTotalTreeView>();
                const QStringList levels{U("楼层"), U("回路"), U("构件")};
                view->SetCaclResule(U("长度"));
                view->InitSortTypeList(&levels);
                if (view->SetDataObject(list) == 0) {
                    view->Expand(true);
                    view->DataViewBind();
                }
                return view;
            });
    }
    void SetUp() override
    {
        SubTotalTest::SetUp();
        AddFloor(U("1"), U("1层"));
        AddFloor(U("2"), U("2层"));
        TCaBluePrint* first = AddPage(U("1层"));
        TCaBluePrint* second = AddPage(U("2层"));
        WL1 = AddLoop(U("WL1"));
        TCaLoop* wl2 = AddLoop(U("WL2"));
        AddComp(U("灯"), first, WL1, U("2"));
        AddComp(U("管"), first, wl2, U("5"));
        AddComp(U("灯"), second, WL1, U("3"));
        Second = second;
    }
    TCaLoop* WL1 = nullptr;
    TCaBluePrint* Second = nullptr;
};

} // namespace

TEST_F(ThreadedSubTotalPanelTest, TreeBuiltInTheWorkerShowsInTheTreeGrid)
{
    auto owned = MakePanel();
    TThreadedTreePanel& panel = *owned;
    TProgressRelay relay;
    relay.Panel = &panel;
    relay.Kind = SubTotalProgressPanel;
    SetSubTotalProgressTarget([&relay](bool) -> QObject* { return &relay; });
    panel.show();

    panel.HoldBuild(true);
    panel.BeginShowData();
    panel.WaitEntered();
    EXPECT_TRUE(panel.IsWaiting());
    EXPECT_TRUE(panel.Grid->isHidden());
    TCaPanelProgressEvent progress(PanelProgressEventType, SubTotalProgressPanel, 37);
    ASSERT_TRUE(TryTakeProgressGate());
    QCoreApplication::sendEvent(&relay, &progress);
    EXPECT_EQ(panel.CircleProgress()->Progress(), 37);
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(panel, U("subtotal_panel_wait.png")).isEmpty());

    panel.HoldBuild(false);
    panel.WaitForCompletion();
    EXPECT_FALSE(panel.IsWaiting());
    EXPECT_FALSE(panel.Grid->isHidden());
    EXPECT_EQ(panel.Builds.load(), 1);
    EXPECT_EQ(SubTotalProgressCounter.load(), -1) << "every progress event was relayed";
    ASSERT_NE(panel.View(), nullptr);
    EXPECT_EQ(panel.GridColumn(),
              (QStringList{U("1层"), U("电气/WL1"), U("灯"), U("电气/WL2"), U("管"), U("2层"), U("电气/WL1"), U("灯")}));
    EXPECT_EQ(panel.Grid->GetCellText(2, panel.Grid->TitleRows() + 2), U("2"));
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(panel, U("subtotal_panel_filled.png")).isEmpty());
}

TEST_F(ThreadedSubTotalPanelTest, StopNoticeJoinsTheBuildBeforeTheModelChanges)
{
    auto owned = MakePanel();
    TThreadedTreePanel& panel = *owned;
    panel.show();
    Project->Attach(&panel);
    panel.HoldBuild(true);
    panel.BeginShowData();
    panel.WaitEntered();

    // The project's path before a deletion: every threaded observer stops and joins.
    Project->NotifyStopUpdateFrm();
    EXPECT_EQ(panel.Flags().Busy.load(), 0);
    EXPECT_EQ(panel.Flags().Aborted.load(), 1);
    EXPECT_FALSE(panel.IsWaiting());
    EXPECT_EQ(panel.Builds.load(), 0);

    // The model changes with no build running; the refresh afterwards sees the change.
    panel.HoldBuild(false);
    AddComp(U("管"), Second, WL1, U("4"));
    Project->NotifyObservers(nullptr);
    panel.WaitForCompletion();
    Project->Detach(&panel);
    EXPECT_EQ(panel.Builds.load(), 1);
    EXPECT_TRUE(panel.GridColumn().contains(U("管")));
    EXPECT_EQ(panel.GridColumn().count(U("管")), 2);
}
