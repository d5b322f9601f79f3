// The comparison of the open project's summaries with a second project's: the tree, the
// deviation texts, the refresh against the open project and the show modes.
#include "Forms/reports/unCaComparisonOutcome.h"
#include "ReportTestSupport.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/reports/unReportForms.h"
#include <QAction>
#include <QComboBox>

using namespace summarytreetest;

namespace {

// Keeps two projects side by side: FPrj of the base fixture is the open project, the source of the
// comparison, and FTarget the one it is compared with, in a temporary folder of its own. Build()
// compares them into FList, whose rows the tests read as text through Rows() and Joined().
class ComparisonOutcomeTest : public reporttest::ReportProjectTest {
protected:
    void SetUp() override
    {
        ReportProjectTest::SetUp();
        FTarget = std::make_unique<TCaProject>();
        FTarget->SetLoadSavePath(FTargetDir.path());
    }
    void TearDown() override
    {
        FTarget.reset();
        ReportProjectTest::TearDown();
    }
    // Runs AMake with the helpers working on the target project.
    template <class F> void InTarget(F&& AMake)
    {
        // The inherited helpers build into whatever FPrj points to, so swapping the two pointers
        // lets the same calls fill the target. The second swap makes the open project the source
        // again before Build() runs.
        std::swap(FPrj, FTarget);
        AMake();
        std::swap(FPrj, FTarget);
    }
    // A summary of a set of that name and speciality with one component of the quantity,
    // on floor 1 ("地上工程") or on no page ("其它工程").
    TCaCompSummary* Summary(const char* AName, const char* AQty, const char* ASpec = "电气", bool AAbove = true)
    {
        TCaBluePrint* page = nullptr;
        if (AAbove) {
            // The first call in a project adds floor 1 and later calls reuse it, so all these
            // summaries lie on one floor and their rows in one space-type group.
            auto* pages = dynamic_cast<TCaBluePrintList*>(FPrj->GetBluePrintList());
            page = pages->Count() > 0 ? pages->GetBluePrint(0) : AddFloor(QStringLiteral("1"));
        }
        return SummaryOf(Comp(AddSet(U(AName), U(ASpec)), U(AQty), page));
    }
    void Build() { FList.BuildData(FPrj.get(), FTarget.get()); }
    // One std::string is easier to read in a failed comparison, where it is printed as plain text.
    static std::string Joined(const QStringList& ARows) { return ARows.join(QLatin1Char(';')).toStdString(); }
    // A summary's total "工程量:200m " as "200".
    static QString Short(QString ATotal)
    {
        // From "工程量:200m " the label goes first, then the outer spaces, then the unit, which
        // leaves 200. A side without a summary has an empty total and stays empty.
        ATotal.remove(U("工程量:"));
        return ATotal.trimmed().remove(QLatin1Char('m'));
    }
    // The rows of the speciality's space-type group as "name|source|target|deviation".
    QStringList Rows(const char* ASpec, const char* ASpace = "地上工程") const
    {
        QStringList rows;
        for (int g = 0; g < FList.Count(); ++g) {
            TCaComparisonOutcomeItem* group = FList.Group(g);
            if (group->GetName() != U(ASpec))
                continue;
            // A speciality without that space type gives no item and so an empty list, which lets
            // a test tell missing rows from wrong ones without a null check.
            TCaComparisonOutcomeItem* space = group->GetItemByName(U(ASpace));
            for (int i = 0; space && i < space->Count(); ++i) {
                TCaComparisonOutcomeItem* row = space->Child(i);
                rows << row->GetName() + U("|") + Short(row->GetSrcTotalQty()) + U("|")
                            + Short(row->GetDstTotalQty()) + U("|") + row->GetDeviationRate();
            }
        }
        return rows;
    }

    QTemporaryDir FTargetDir;
    std::unique_ptr<TCaProject> FTarget;
    TCaComparisonOutcomeList FList;
};

} // namespace

TEST(ComparisonDeviation, TheRateOfTheSourceSum)
{
    // The rate is the size of the difference over the source, without a sign: |200 - 150| / 200 =
    // 25%, |3 - 4| / 3 = 33.33%. It is rounded to two places, so 2 against 2.0000001 gives 0%. A
    // source that is zero, negative, empty or no number can't be divided by and gives "-%", as
    // does a target that is empty or no number.
    const struct {
        const char* Src;
        const char* Dst;
        const char* Rate;
    } cases[] = {{"200", "150", "25%"}, {"3", "4", "33.33%"},  {"7.5", "7.5", "0%"}, {"0", "3", "-%"},
                 {"", "3", "-%"},       {"长", "3", "-%"},       {"3", "错误", "-%"},  {"-4", "2", "-%"},
                 {"3", "", "-%"},       {"2", "2.0000001", "0%"}};
    for (const auto& c : cases)
        EXPECT_EQ(TCaComparisonOutcomeItem::DeviationOf(U(c.Src), U(c.Dst)), U(c.Rate)) << c.Src << " / " << c.Dst;
}

TEST(ComparisonGroups, SpaceTypesLieAboveBelowOthersWhateverTheOrderMade)
{
    // Each order puts at least one type in after another that must end up below it, so a group
    // that merely appended its children would fail.
    const char* orders[][3] = {{"其它工程", "地下工程", "地上工程"},
                               {"地下工程", "其它工程", "地上工程"},
                               {"地上工程", "其它工程", "地下工程"}};
    for (const auto& order : orders) {
        TCaComparisonOutcomeItem group(U("电气"));
        for (const char* name : order)
            ASSERT_TRUE(group.GenSpaceTypeItem(U(name)));
        ASSERT_EQ(group.Count(), 3);
        EXPECT_EQ(group.Child(0)->GetName(), U("地上工程"));
        EXPECT_EQ(group.Child(1)->GetName(), U("地下工程"));
        EXPECT_EQ(group.Child(2)->GetName(), U("其它工程"));
        EXPECT_EQ(group.GenSpaceTypeItem(U("地下工程")), group.Child(1)) << "an existing group is reused";
        // A name outside the three types, or an empty one, gives null and adds no child; the count
        // below is still 3.
        EXPECT_EQ(group.GenSpaceTypeItem(U("屋面")), nullptr);
        EXPECT_EQ(group.GenSpaceTypeItem(QString()), nullptr);
        EXPECT_EQ(group.Count(), 3);
    }
}

TEST_F(ComparisonOutcomeTest, MatchedSourceOnlyAndTargetOnlyRowsUnderTheSixGroups)
{
    Summary("配管", "200");
    Summary("灯具", "3", "电气", false);
    Summary("喷头", "5", "消防");
    Summary("探测器", "9", "智能化");
    // The target has 配管 and 灯具 with other quantities, lacks 喷头 and has 水泵 as an extra, so matched,
    // source-only and target-only rows all occur.
    InTarget([this] {
        Summary("配管", "150");
        Summary("灯具", "4", "电气", false);
        Summary("水泵", "2", "给排水");
        Summary("探测器", "9", "智能化");
    });
    Build();
    // The six groups are made in a fixed order whether or not they have rows. 弱电 has none here and
    // is hidden through GetCanBind() instead of being left out.
    ASSERT_EQ(FList.Count(), 6);
    QStringList groups;
    for (int i = 0; i < FList.Count(); ++i)
        groups << FList.Group(i)->GetName();
    EXPECT_EQ(groups, QStringList({U("电气"), U("弱电"), U("消防"), U("给排水"), U("通风空调"), U("其它")}));
    EXPECT_EQ(Joined(Rows("电气")), Joined({U("配管|200|150|25%")}));
    EXPECT_EQ(Joined(Rows("电气", "其它工程")), Joined({U("灯具|3|4|33.33%")}));
    // A row with one side only leaves the other total empty and has no rate, whichever side is
    // missing.
    EXPECT_EQ(Joined(Rows("消防")), Joined({U("喷头|5||-%")}));
    EXPECT_EQ(Joined(Rows("给排水")), Joined({U("水泵||2|-%")}));
    // A speciality outside the six is not compared, on either side.
    EXPECT_EQ(FList.FindRow(TCaComparisonOutcomeItem::KeyOf(U("智能化"), U("地上工程"), U("探测器"))), nullptr);
    EXPECT_FALSE(FList.Group(1)->GetCanBind()) << "an empty group shows nothing";
    EXPECT_TRUE(FList.Group(0)->GetExpanded() && FList.Group(0)->Child(0)->GetExpanded());
    // Only the source summary is kept, by its path.
    TCaComparisonOutcomeItem* pipe = FList.FindRow(TCaComparisonOutcomeItem::KeyOf(U("电气"), U("地上工程"), U("配管")));
    ASSERT_TRUE(pipe);
    // The row holds an ID path, not a pointer, so a summary deleted later is simply not found. Of
    // the target only the figures are kept, here the quantity text 150.
    EXPECT_EQ(FPrj->FindItemByIDPath(pipe->GetSrcSummaryIdPath()), Summaries()->GetSummary(0));
    EXPECT_EQ(pipe->GetDstSummaryQty(), U("150"));
}

TEST_F(ComparisonOutcomeTest, TwoLikeSourcesAndOneTargetMatchTheLaterSource)
{
    // A second summary of the same name: the component moved out of the first into it.
    TCaComponentSet* set = AddSet(U("配管"));
    TCaBluePrint* page = AddFloor(U("1"));
    TCaCompSummary* earlier = SummaryOf(Comp(set, U("10"), page));
    TCaComponent* moved = Comp(set, U("20"), page);
    // Two components of one set fall into the same summary by themselves, so a second summary of
    // the same name has to be built by hand and one component moved over.
    ASSERT_EQ(SummaryOf(moved), earlier);
    earlier->RemoveRelatedComp(moved);
    auto made = std::make_unique<TCaCompSummary>();
    made->SetName(U("配管"));
    made->SetSpaceType(U("1"));
    made->SetUniqueKey(moved->GetSummaryUniqueKey());
    made->SetOwner(Summaries());
    // The plain pointer is taken before the move, which empties made; from then on the list owns
    // the summary.
    TCaCompSummary* later = made.get();
    // The qualified name calls the Add of IOwningList itself, without virtual dispatch to an
    // override in the summary list.
    ASSERT_GE(Summaries()->IOwningList::Add(std::move(made)), 0);
    later->AddRelatedCompSimple(moved);
    // Both summaries now hold other components than before, so both are marked for recalculation:
    // 10 is left in the earlier one and 20 is in the later.
    earlier->SetNeedReCalc(true);
    later->SetNeedReCalc(true);
    ASSERT_EQ(later->GetDisplayName(), U("配管"));
    ASSERT_EQ(later->CompCount(), 1);
    ASSERT_EQ(Summaries()->GetSummary(1), later);
    InTarget([this] { Summary("配管", "20"); });
    Build();
    // The target's 20 is paired with the later source, 20 against 20 or 0%, and the earlier
    // source's 10 is left without a partner.
    EXPECT_EQ(Joined(Rows("电气")), Joined({U("配管||20|0%"), U("配管|10||-%")}))
        << "the matched row first (the summary made by hand has no total text), the earlier source alone after it";
    TCaComparisonOutcomeItem* kept = FList.FindRow(TCaComparisonOutcomeItem::KeyOf(U("电气"), U("地上工程"), U("配管")));
    ASSERT_TRUE(kept);
    // Both rows have the same key, and the matched one is put in first, so FindRow() returns it
    // and not the source-only row.
    EXPECT_EQ(kept->GetSrcSummaryIdPath(), later->GetIDPath()) << "the row registered first keeps the key";
}

TEST_F(ComparisonOutcomeTest, RefreshKeepsTargetFiguresAndFollowsTheOpenProject)
{
    TCaCompSummary* matched = Summary("配管", "200");
    TCaCompSummary* alone = Summary("线槽", "7");
    Summary("桥架", "8");
    InTarget([this] {
        Summary("配管", "150");
        Summary("桥架", "8");
    });
    Build();
    ASSERT_EQ(Rows("电气"), QStringList({U("配管|200|150|25%"), U("桥架|8|8|0%"), U("线槽|7||-%")}));
    EXPECT_EQ(Summaries()->Remove(matched), 0);
    EXPECT_GE(Summaries()->Remove(alone), 0);
    // The refresh is given the open project only. The target side of each row has to come from the
    // list as it stands, which is why a row with target figures can't be dropped when its source
    // goes.
    FList.RefreshData(FPrj.get());
    // The open project's matched rows first, then the rows left: the deleted source kept for
    // its target figures; the deleted source-only row is gone.
    EXPECT_EQ(Joined(Rows("电气")), Joined({U("桥架|8|8|0%"), U("配管||150|-%")}));
    EXPECT_EQ(FList.FindRow(TCaComparisonOutcomeItem::KeyOf(U("电气"), U("地上工程"), U("线槽"))), nullptr);
    // A second refresh finds the rows as they are.
    FList.RefreshData(FPrj.get());
    EXPECT_EQ(Joined(Rows("电气")), Joined({U("桥架|8|8|0%"), U("配管||150|-%")}));
    // A summary the comparison has not seen becomes a source-only row.
    Summary("线管", "3");
    FList.RefreshData(FPrj.get());
    // The rows that have a source come first, in the open project's order, matched or not. 配管,
    // whose source is gone, follows them even though it was compared earlier.
    EXPECT_EQ(Joined(Rows("电气")), Joined({U("桥架|8|8|0%"), U("线管|3||-%"), U("配管||150|-%")}));
}

TEST_F(ComparisonOutcomeTest, ShowModesHideRowsAndTheGroupsLeftEmpty)
{
    Summary("配管", "5");
    Summary("线槽", "6");
    Summary("喷头", "2", "消防");
    InTarget([this] {
        Summary("配管", "5");
        Summary("线槽", "3");
        Summary("喷头", "1", "消防");
    });
    Build();
    // Looks at the flags of the lowest level only; whether a group is hidden along with its rows
    // is checked separately below.
    const auto shown = [this] {
        QStringList names;
        for (int g = 0; g < FList.Count(); ++g)
            for (int s = 0; s < FList.Group(g)->Count(); ++s)
                for (int r = 0; r < FList.Group(g)->Child(s)->Count(); ++r)
                    if (TCaComparisonOutcomeItem* row = FList.Group(g)->Child(s)->Child(r); row->GetCanBind())
                        names << row->GetName();
        return names;
    };
    EXPECT_EQ(shown(), QStringList({U("配管"), U("线槽"), U("喷头")}));
    // Only 配管 has equal figures, 5 and 5. 线槽 with 6 and 3 and 喷头 with 2 and 1 make up the other
    // mode.
    FList.SetCanBind(somSame);
    EXPECT_EQ(shown(), QStringList({U("配管")}));
    EXPECT_TRUE(FList.Group(0)->GetCanBind());
    EXPECT_FALSE(FList.Group(2)->GetCanBind()) << "the fire group has no equal row";
    FList.SetCanBind(somDifferent);
    EXPECT_EQ(shown(), QStringList({U("线槽"), U("喷头")}));
    // Hiding only sets flags, so the full list comes back without another comparison.
    FList.SetCanBind(somAll);
    EXPECT_EQ(shown(), QStringList({U("配管"), U("线槽"), U("喷头")}));
    // Clearing must empty the key lookup along with the groups, or FindRow() would hand out a row
    // that no longer exists.
    FList.Clear();
    EXPECT_EQ(FList.Count(), 0);
    EXPECT_EQ(FList.FindRow(TCaComparisonOutcomeItem::KeyOf(U("电气"), U("地上工程"), U("配管"))), nullptr);
}

TEST_F(ComparisonOutcomeTest, TheWindowShowsBindableRowsAndTellsOfADeletedSource)
{
    Summary("配管", "5");
    TCaCompSummary* gone = Summary("线槽", "6");
    Summary("喷头", "2", "消防");
    InTarget([this] {
        Summary("配管", "5");
        Summary("线槽", "3");
        Summary("喷头", "1", "消防");
    });
    TfrmComparisonOutcome window;
    // The window's own list is filled directly, as no project is chosen through the window here;
    // ApplyShowMode() then brings the rows into the grid.
    window.OutcomeList()->BuildData(FPrj.get(), FTarget.get());
    window.ApplyShowMode();
    TZephraGrid* grid = window.zqgComparisonOutcome;
    IZephraDataProvider* provider = grid->GetProvider();
    const auto names = [provider] {
        QStringList shown;
        // The provider counts group and space-type rows too: row 0 is 电气, row 1 地上工程, and row 2
        // the first summary.
        for (int r = 0; r < provider->GetRowCount(); ++r)
            shown << dynamic_cast<TCaComparisonOutcomeItem*>(provider->GetRowDataObj(r))->GetName();
        return shown.join(QLatin1Char(',')).toStdString();
    };
    EXPECT_EQ(names(), "电气,地上工程,配管,线槽,消防,地上工程,喷头") << "groups without rows are not shown";
    QString index;
    (void)provider->GetText(0, U("Index"), index);
    EXPECT_EQ(index, U("1"));
    // Index 1 of the box shows the equal rows, index 2 the differing ones and index 0 all of them.
    window.cbbShowModel->setCurrentIndex(1);
    EXPECT_EQ(names(), "电气,地上工程,配管");
    window.cbbShowModel->setCurrentIndex(2);
    EXPECT_EQ(names(), "电气,地上工程,线槽,消防,地上工程,喷头");

    // The source of a row deleted since: the user is told, nothing starts.
    QStringList told;
    // The hook refers to the local told, so it is taken out again right after the one call it is
    // meant for.
    SetMessageDlgHook([&told](const QString& AText, TMsgDlgType, TMsgDlgButtons) {
        told << AText;
        return qint32(mrOk);
    });
    EXPECT_EQ(Summaries()->Remove(gone), 1);
    // With the differing rows shown, provider row 2 is 线槽, the summary just removed. LocateRow()
    // takes the grid's own row number, hence the conversion.
    window.LocateRow(grid->ProviderToRawRow(2));
    SetMessageDlgHook({});
    EXPECT_EQ(told, QStringList({U("没有找到相关构件，可能已被删除，请刷新列表！")}));
    EXPECT_FALSE(window.IsLocateSummary());
    // "刷新" keeps the row for its target figures, without a source.
    window.actRefresh->trigger();
    // The show mode outlives the refresh, and a row whose rate is "-%" still counts as different,
    // so 线槽 stays in view.
    EXPECT_EQ(names(), "电气,地上工程,线槽,消防,地上工程,喷头");
    auto* row = dynamic_cast<TCaComparisonOutcomeItem*>(provider->GetRowDataObj(2));
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->GetSrcSummaryIdPath().isEmpty());
    EXPECT_EQ(row->GetDeviationRate(), U("-%"));

    window.Clear();
    EXPECT_EQ(provider->GetRowCount(), 0);
    // Clearing the window also sets the box back to its first entry, so the next comparison starts
    // with all rows shown.
    EXPECT_EQ(window.cbbShowModel->currentIndex(), 0);
    EXPECT_EQ(window.OutcomeList()->Count(), 0);
}
