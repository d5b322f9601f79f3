// The component summary panel over a real project: the zero-result setting, the filter, moves
// within a speciality, the components' page order, a clear or a stop notice during a slow build,
// and its grid layout file.
#include "BusiModel/foundation/unCaPrjSetting.h"
#include "BusiModel/quantities/forms/unFilterFrames.h"
#include "BusiModel/quantities/forms/unFrmFilterCond.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/reports/unFrmCompSummaryListState.h"
#include "Forms/reports/unReportForms.h"
#include "ReportTestSupport.h"
#include "TestSupport.h"
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <thread>

using namespace summarytreetest;

namespace {

const QString ShowZeroSection = QStringLiteral("构件小计\\构件汇总界面展示");
const QString ShowZeroKey = QStringLiteral("显示计算结果为0的项目");

// Holds one panel at a time over the fixture's project. Most tests get it from Open, which returns
// after the first build; tests that must catch a build halfway make FPanel themselves, so that
// MakeSlow can come before initData.
class SummaryPanelTest : public reporttest::ReportProjectTest {
protected:
    // The panel was given a plain pointer to the project, so it is cleared and destroyed before
    // the base class takes the project down. Tests that reset FPanel themselves leave it null
    // here.
    void TearDown() override
    {
        if (FPanel) {
            FPanel->clear();
            FPanel.reset();
        }
        ReportProjectTest::TearDown();
    }
    TfrmCompSummaryList& Open()
    {
        // The new panel is made before the assignment deletes the old one, so a test that opens
        // again clears the old panel first.
        FPanel = std::make_unique<TfrmCompSummaryList>();
        FPanel->resize(700, 500);
        FPanel->show();
        FPanel->initData(FPrj.get());
        WaitBound();
        return *FPanel;
    }
    // A function of its own because ASSERT_TRUE needs a void return, which Open does not have. A
    // timeout leaves only this function: the test goes on with the failure recorded.
    void WaitBound() const
    {
        // qWaitFor keeps handling events, so a completion delivered through the event loop can
        // still arrive. Both the wait state and the busy flag must be over.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !FPanel->IsWaiting() && FPanel->Flags().Busy.load() == 0; }, 30000));
    }
    // Every listed row, groups too, once all are expanded: "电气,灯具,给排水,水管".
    std::string Listed() const
    {
        // The groups stay expanded after the call; the move test calls Listed for this effect
        // alone and drops the text.
        FPanel->actExpandAll->trigger();
        QStringList names;
        TCaSummaryListTreeView* view = FPanel->TreeView();
        for (int i = 0; i < view->Count(); ++i)
            names << static_cast<TCaSummaryListViewItem*>(view->GetItem(i))->GetDisplayName();
        return names.join(QLatin1Char(',')).toStdString();
    }
    // The order in the project itself, without groups, whatever the panel displays.
    std::string Order() const
    {
        QStringList names;
        for (int i = 0; i < Summaries()->Count(); ++i)
            names << Summaries()->GetSummary(i)->GetDisplayName();
        return names.join(QLatin1Char(',')).toStdString();
    }
    // The grid row of the first summary with this name, title rows counted in, or -1 when it is
    // not listed. Group rows give no summary and are skipped.
    int RowOf(const QString& AName) const
    {
        TZephraGrid* grid = FPanel->zqgCompSummaryList;
        for (int row = grid->TitleRows(); row < grid->RowCount(); ++row)
            if (TCaCompSummary* summary = FPanel->GetSummaryOfRow(row); summary && summary->GetDisplayName() == AName)
                return row;
        return -1;
    }
    // Each summary's filter asks the model once and sleeps, so that a build takes a while.
    void MakeSlow(int AMilliseconds) const
    {
        TCaSummaryListTreeView* view = FPanel->TreeView();
        // A copy of the panel's own filter, since the member is replaced next. The wrapper calls
        // it unchecked, so it must already be set.
        auto filter = view->OnBeforeDataItemBind;
        view->OnBeforeDataItemBind = [filter, AMilliseconds](TObject* AItem, bool& CanBind) {
            // Only summaries cost time: 12 of them at 100 ms stretch a full pass to at least 1.2
            // seconds. Other items go straight to the filter.
            if (dynamic_cast<TCaCompSummary*>(AItem))
                std::this_thread::sleep_for(std::chrono::milliseconds(AMilliseconds));
            filter(AItem, CanBind);
        };
    }
    void ManySummaries(int ACount)
    {
        TCaBluePrint* page = AddFloor(U("1"));
        for (int i = 0; i < ACount; ++i)
            Comp(AddSet(U("管%1").arg(i)), U("1"), page);
    }
    // Owned here; null before a test opens a panel and after it resets one.
    std::unique_ptr<TfrmCompSummaryList> FPanel;
};

} // namespace

TEST_F(SummaryPanelTest, TheZeroResultSettingHidesSummariesWhoseTotalIsZero)
{
    TCaBluePrint* page = AddFloor(U("1"));
    Comp(AddSet(U("灯具")), U("0"), page);
    Comp(AddSet(U("配管")), U("3"), page);
    // A project saved in a folder reads its settings from "工程设置.ini" there.
    testsupport::WriteFileBytes(FDir.path() + U("/工程设置.ini"), "");
    FPrj->SetSaveDirName(U("示例"));
    TCaPrjSetting* setting = FPrj->GetPrjSetting();
    ASSERT_NE(setting, nullptr);
    const struct {
        const char* Name;
        QVariant Value;
        const char* Listed;
    } cases[] = {
        {"absent", QVariant(), "电气,灯具,配管"},
        {"false", QVariant(false), "电气,配管"},
        {"true", QVariant(true), "电气,灯具,配管"},
    };
    // The order of the cases matters: a written value stays in the setting, so "absent" has to run
    // first. Each case opens a new panel after the write.
    for (const auto& c : cases) {
        // An invalid QVariant stands for "write nothing".
        if (c.Value.isValid())
            setting->WriteValue(ShowZeroSection, ShowZeroKey, c.Value);
        Open();
        EXPECT_EQ(Listed(), c.Listed) << c.Name;
        FPanel->clear();
    }
}

TEST_F(SummaryPanelTest, AFilterNoComponentPassesLeavesNoSummaryRowsNorGroups)
{
    TCaBluePrint* page = AddFloor(U("1"));
    // A second floor that carries no component.
    AddFloor(U("2"));
    Comp(AddSet(U("灯具")), U("1"), page);
    Comp(AddSet(U("水管"), U("给排水")), U("2"), page);
    Open();
    ASSERT_EQ(Listed(), "电气,灯具,给排水,水管");
    // The user checks a floor none of the components lies on and answers OK.
    bool answered = false;
    // Queued before the action is triggered, because the modal dialog holds up trigger() until it
    // is answered; the dialog's own event loop then runs this answer.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFrmFilterCond*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only the lambda, so the test body learns the outcome from
        // answered.
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), U("过滤条件"));
        QTreeWidget* floors = dialog->frmFloorFilter1->CTVFloor();
        const QList<QTreeWidgetItem*> found = floors->findItems(U("其它层"), Qt::MatchExactly | Qt::MatchRecursive);
        if (!found.isEmpty())
            found.first()->setCheckState(0, Qt::Checked);
        answered = !found.isEmpty();
        // OK is clicked even when the floor was not found; otherwise the dialog would stay open
        // and trigger() would not return.
        dialog->btnOK->click();
    });
    FPanel->actFilter->trigger();
    ASSERT_TRUE(answered) << "the floor tree offers 其它层";
    WaitBound();
    EXPECT_EQ(Listed(), "") << "no summary row and no empty group";
    // While a filter is on, the FilterQty column takes the place of TotalQty; clearing the filter
    // swaps them back.
    EXPECT_FALSE(FindGridColumn(FPanel->zqgCompSummaryList, U("TotalQty"))->Visible());
    EXPECT_TRUE(FindGridColumn(FPanel->zqgCompSummaryList, U("FilterQty"))->Visible());
    FPanel->actClearFilter->trigger();
    WaitBound();
    EXPECT_EQ(Listed(), "电气,灯具,给排水,水管");
    EXPECT_TRUE(FindGridColumn(FPanel->zqgCompSummaryList, U("TotalQty"))->Visible());
}

TEST_F(SummaryPanelTest, MovesStayWithinTheSpecialityAndBudgetProjectsHideThem)
{
    TCaBluePrint* page = AddFloor(U("1"));
    Comp(AddSet(U("网线"), U("弱电")), U("1"), page);
    Comp(AddSet(U("灯具")), U("1"), page);
    Comp(AddSet(U("配管")), U("1"), page);
    Open();
    (void)Listed();
    ASSERT_EQ(Order(), "网线,灯具,配管");
    FPanel->SelectRow(RowOf(U("灯具")));
    EXPECT_FALSE(FPanel->actMoveUp->isEnabled()) << "the row above is a group";
    // Called directly, since triggering a disabled QAction does nothing. The move itself must
    // refuse too, or 灯具 would pass 网线, which belongs to 弱电.
    FPanel->actMoveExecute(true);
    EXPECT_EQ(Order(), "网线,灯具,配管") << "the speciality's first summary stays first";
    FPanel->SelectRow(RowOf(U("配管")));
    ASSERT_TRUE(FPanel->actMoveUp->isEnabled());
    FPanel->actMoveUp->trigger();
    EXPECT_EQ(Order(), "网线,配管,灯具");
    EXPECT_EQ(FPanel->SelectedSummary()->GetDisplayName(), U("配管")) << "the selection goes with the row";
    EXPECT_EQ(RowOf(U("配管")) + 1, RowOf(U("灯具")));
    EXPECT_TRUE(FPanel->actMoveUp->isVisible());

    // The project changes its kind while no panel is bound, and a new panel then shows the effect
    // on the actions.
    FPanel->clear();
    MakeBudget();
    Open();
    EXPECT_FALSE(FPanel->actMoveUp->isVisible());
    EXPECT_FALSE(FPanel->actMoveDown->isVisible());
}

TEST_F(SummaryPanelTest, ASummarysComponentsListInPageNameOrder)
{
    TCaComponentSet* set = AddSet(U("配管"));
    // Neither in text order nor in number order, so an unsorted list would be noticed.
    const char* const floors[] = {"2", "10", "1", "B1"};
    for (const char* floor : floors)
        Comp(set, U("1"), AddFloor(U(floor)));
    ASSERT_EQ(Summaries()->Count(), 1);
    Open();
    FPanel->SelectRow(RowOf(U("配管")));
    TCaCompSummary* summary = Summaries()->GetSummary(0);
    QStringList pages;
    for (int i = 0; i < summary->CompCount(); ++i)
        pages << dynamic_cast<TCaComponent*>(summary->GetComp(i))->GetBluePrintNameStr();
    // Names compare as text, not as numbers: "10层平面" comes before "1层平面" because the second
    // character 0 (U+0030) is below 层 (U+5C42).
    EXPECT_EQ(pages, (QStringList{U("10层平面"), U("1层平面"), U("2层平面"), U("B1层平面")}));
    EXPECT_EQ(FPanel->zqgComp->RowCount() - FPanel->zqgComp->TitleRows(), 4);
    // The result of save is ignored, so the picture cannot fail the test.
    FPanel->grab().save(QStringLiteral("/tmp/h183-summary-panel-unit.png"));
}

TEST_F(SummaryPanelTest, ClearDuringASlowBuildReturnsOnceTheWorkerGaveUpAndTheWaitIsGone)
{
    ManySummaries(12);
    FPanel = std::make_unique<TfrmCompSummaryList>();
    FPanel->resize(700, 500);
    FPanel->show();
    // Set before initData, so that the first build already runs slowly. Open would not do here, as
    // it waits for the build to end.
    MakeSlow(100);
    FPanel->initData(FPrj.get());
    // Clear must meet a pass that is really running, not one still to start.
    ASSERT_TRUE(QTest::qWaitFor([this] { return FPanel->BindFlags().Binding.load() == 1; }, 20000));
    FPanel->clear();
    // No events are handled between clear and this check, so clear itself must have waited for the
    // worker.
    EXPECT_EQ(FPanel->Flags().Busy.load(), 0) << "the worker's pass has ended";
    EXPECT_EQ(FPanel->BindFlags().Binding.load(), 0);
    EXPECT_TRUE(FPanel->BindFlags().Aborted.load()) << "it gave up at the request";
    EXPECT_FALSE(FPanel->IsWaiting());
    EXPECT_TRUE(FPanel->zqgCompSummaryList->isVisibleTo(FPanel.get()));
    // Handles events for 50 ms, time for a completion already queued to come in.
    QTest::qWait(50);
    EXPECT_FALSE(FPanel->IsWaiting()) << "no late completion brings the wait back";
}

TEST_F(SummaryPanelTest, AStopNoticeFromAnotherPanelWaitsForASlowBuild)
{
    ManySummaries(6);
    FPanel = std::make_unique<TfrmCompSummaryList>();
    FPanel->resize(700, 500);
    FPanel->show();
    MakeSlow(100);
    // Attached, so that the project's stop notice reaches this panel.
    FPrj->Attach(FPanel.get());
    FPanel->initData(FPrj.get());
    ASSERT_TRUE(QTest::qWaitFor([this] { return FPanel->BindFlags().Binding.load() == 1; }, 20000));
    FPrj->NotifyStopUpdateFrm();
    EXPECT_EQ(FPanel->Flags().Busy.load(), 0) << "no pass reads the model any more";
    // Now the model may change; the panel binds again afterwards.
    Comp(AddSet(U("新管")), U("1"), AddFloor(U("2")));
    FPanel->UpdateFrm();
    WaitBound();
    EXPECT_GT(RowOf(U("新管")), 0);
    // Detached before TearDown destroys the panel, so the project keeps no pointer to it.
    FPrj->Detach(FPanel.get());
}

TEST_F(SummaryPanelTest, TheGridLayoutFileReadsBackAndWritesTheSameText)
{
    Open();
    FindGridColumn(FPanel->zqgCompSummaryList, U("DisplayName"))->SetWidth(333);
    // Closing the panel is what writes the layout: the file is read only after both steps.
    FPanel->clear();
    FPanel.reset();
    const QString file = TfrmCompSummaryList::GridStateFileName();
    EXPECT_TRUE(file.endsWith(U("系统数据/窗体控件数据/frmCompSummaryList.xml")));
    const QByteArray first = testsupport::ReadFileBytes(file);
    ASSERT_TRUE(first.contains("<root>") && first.contains("<汇总构件>") && first.contains("<zqgCompSummaryList>"));
    QString text;
    ASSERT_TRUE(ReadCompSummaryListGridStateFile(file, text));
    EXPECT_EQ(WriteCompSummaryListGridState(text), first) << "write, read, write gives the same bytes";

    Open();
    FPanel->LoadGridState();
    EXPECT_EQ(FindGridColumn(FPanel->zqgCompSummaryList, U("DisplayName"))->Width(), 333);
    FPanel->clear();
    FPanel.reset();
    // Closing a panel whose loaded layout was not changed leaves the file byte for byte the same.
    EXPECT_EQ(testsupport::ReadFileBytes(file), first);

    // 2000 nested elements, none of them closed.
    QByteArray deep;
    for (int i = 0; i < 2000; ++i)
        deep += "<a>";
    const struct {
        const char* Name;
        QByteArray Bytes;
    } damaged[] = {
        {"not XML", "<root><汇总构件><zqgCompSummaryList>@@@"},
        {"another form", "<root><工程清单定额><zqgCompSummaryList>b2JqZWN0</zqgCompSummaryList></工程清单定额></root>"},
        {"too deep", "<root>" + deep},
    };
    for (const auto& c : damaged) {
        // Written anew in each round, before the panel opens, so that each case starts from its
        // own damaged bytes.
        testsupport::WriteFileBytes(file, c.Bytes);
        QString error;
        EXPECT_FALSE(ReadCompSummaryListGridStateFile(file, text, &error)) << c.Name;
        EXPECT_FALSE(error.isEmpty()) << c.Name;
        Open();
        FPanel->LoadGridState();
        // A refused file leaves the new panel at its own width of 241, not the 333 saved earlier.
        EXPECT_EQ(FindGridColumn(FPanel->zqgCompSummaryList, U("DisplayName"))->Width(), 241) << c.Name;
        FPanel->clear();
        FPanel.reset();
    }
    // Removed so that no later test starts from this layout.
    QFile::remove(file);
}
