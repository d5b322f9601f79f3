// The summary panel's tree: groups by speciality and space type, the first listing's expansion,
// the cancel requests and the progress a build reports, over a real project.
#include "BusiModel/foundation/unCaPanelProgress.h"
#include "BusiModel/quantities/unCaCompSummaryRead.h"
#include "Forms/reports/unCaSummaryListTreeView.h"
#include "ReportTestSupport.h"
#include <QCoreApplication>

using namespace summarytreetest;

namespace {

// Receives the main window's progress events as the relay does and keeps the percentages.
class TProgressRecorder : public QObject {
public:
    QList<int> Percents;

protected:
    bool event(QEvent* AEvent) override
    {
        if (AEvent->type() == PanelSetProgressEventType)
            Percents << static_cast<TCaPanelProgressEvent*>(AEvent)->LParam;
        return RelayPanelProgress(AEvent, [this](int AKind) { return AKind == SummaryListProgressPanel ? this : nullptr; })
               || QObject::event(AEvent);
    }
};

class SummaryListTreeTest : public reporttest::ReportProjectTest {
protected:
    void SetUp() override
    {
        ReportProjectTest::SetUp();
        FView.SetBindFlags(&FFlags);
    }
    void TearDown() override
    {
        FView.SetDataObject(nullptr);
        ReportProjectTest::TearDown();
    }
    // The tree as the grid would list it once every group is expanded: "group>child,child".
    std::string Tree()
    {
        FView.Expand(true);
        (void)FView.DataViewBind();
        QStringList lines;
        for (int g = 0; g < FView.GroupCount(); ++g) {
            TCaSummaryListViewItem* group = FView.Group(g);
            QStringList children;
            for (int i = 0; i < group->Count(); ++i) {
                TCaSummaryListViewItem* child = group->Child(i);
                QStringList leaves;
                for (int j = 0; j < child->Count(); ++j)
                    leaves << child->Child(j)->GetDisplayName();
                children << child->GetDisplayName() + (leaves.isEmpty() ? QString() : U("(") + leaves.join(U(",")) + U(")"));
            }
            if (!children.isEmpty())
                lines << group->GetDisplayName() + U(">") + children.join(U(","));
        }
        return lines.join(U(";")).toStdString();
    }
    TCaSummaryBindFlags FFlags;
    TCaSummaryListTreeView FView;
};

} // namespace

TEST_F(SummaryListTreeTest, GroupsAreTheFiveSpecialitiesThenTheClassificationsAndOthersAreLeftOut)
{
    TCaBluePrint* page = AddFloor(U("1"));
    Comp(AddSet(U("水管"), U("给排水")), U("2"), page);
    Comp(AddSet(U("灯具"), U("电气")), U("1"), page);
    Comp(AddSet(U("探头"), U("无此专业")), U("4"), page);
    FView.SetDataObject(Summaries());
    ASSERT_GE(FView.GroupCount(), 5);
    QStringList first;
    for (int g = 0; g < 5; ++g)
        first << FView.Group(g)->GetDisplayName();
    EXPECT_EQ(first, (QStringList{U("电气"), U("弱电"), U("消防"), U("给排水"), U("通风空调")}));
    EXPECT_TRUE(FView.InitCompSummaryData());
    EXPECT_EQ(Tree(), "电气>灯具;给排水>水管") << "a speciality the project does not know has no group";
}

TEST_F(SummaryListTreeTest, BudgetGroupsListTheSpaceTypesInTheirOrderWhateverTheSummariesOrder)
{
    MakeBudget();
    TCaBluePrint* page = AddFloor(U("1"));
    // The space types in the list's order, as a floor code gives them.
    const char* const floors[] = {"其它层", "1", "B1"};
    for (const char* floor : floors) {
        Comp(AddSet(U("管") + U(floor)), U("1"), page);
        Summaries()->GetSummary(Summaries()->Count() - 1)->SetSpaceType(U(floor));
    }
    FView.SetDataObject(Summaries());
    ASSERT_TRUE(FView.InitCompSummaryData());
    EXPECT_EQ(Tree(), "电气>地下工程(管B1),地上工程(管1),其它工程(管其它层)");
}

TEST_F(SummaryListTreeTest, SpaceTypeGroupsTakeTheirPlaceInAnyOrderOfArrival)
{
    const QStringList names{U("地下工程"), U("地上工程"), U("其它工程")};
    QList<int> order{0, 1, 2};
    do {
        TCaSummaryListViewItem group(U("电气"));
        for (int at : order)
            ASSERT_NE(group.GenSpaceTypeItem(names[at]), nullptr);
        QStringList got;
        for (int i = 0; i < group.Count(); ++i)
            got << group.Child(i)->GetName();
        EXPECT_EQ(got, names) << order[0] << order[1] << order[2];
        EXPECT_EQ(group.GenSpaceTypeItem(names[1]), group.Child(1)) << "an existing group is given back";
        EXPECT_EQ(group.GenSpaceTypeItem(QString()), nullptr);
        EXPECT_EQ(group.GenSpaceTypeItem(U("其他工程")), nullptr);
        EXPECT_EQ(group.Count(), 3);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(SummaryListTreeTest, TheFirstListingExpandsTheSelectedComponentsGroupOnly)
{
    TCaBluePrint* page = AddFloor(U("1"));
    Comp(AddSet(U("灯具"), U("电气")), U("1"), page);
    TCaComponent* pipe = Comp(AddSet(U("水管"), U("给排水")), U("2"), page);
    // A component of a speciality no summary has, never filed.
    std::unique_ptr<TCaBaseItem> made = AddSet(U("探头"), U("消防"))->CreateComponent(cdHorizontal, true);
    auto* alarm = dynamic_cast<TCaComponent*>(made.get());
    ASSERT_NE(alarm, nullptr);
    alarm->SetOwner(FPrj->GetCaComponentList());
    ASSERT_EQ(alarm->GetCompSpec(), U("消防"));
    ASSERT_EQ(Summaries()->Count(), 2);
    const struct {
        const char* Name;
        TCaComponent* Selected;
        int Listed;
        int Row;
    } cases[] = {
        {"no component: the first group with rows", nullptr, 3, 0},
        {"the component's group, its row found", pipe, 3, 3},
        {"a speciality without summaries: nothing expanded", alarm, 2, 0},
    };
    for (const auto& c : cases) {
        FView.SetDataObject(Summaries());
        FView.SetSelectedComp(c.Selected);
        FView.Collapse(true);
        FView.SetIsFirst(true);
        ASSERT_TRUE(FView.InitCompSummaryData());
        (void)FView.DataViewBind();
        EXPECT_EQ(FView.Count(), c.Listed) << c.Name;
        EXPECT_EQ(FView.GetRowForSelectedComponent(), c.Row) << c.Name;
    }
}

TEST_F(SummaryListTreeTest, ACancelBeforeTheBuildIsDroppedOneDuringItAbortsAtTheNextCheck)
{
    TCaBluePrint* page = AddFloor(U("1"));
    for (const char* name : {"甲", "乙", "丙", "丁"})
        Comp(AddSet(U(name)), U("1"), page);
    FView.SetDataObject(Summaries());
    FFlags.Cancel.store(1);
    EXPECT_TRUE(FView.InitCompSummaryData()) << "an older request is dropped";
    EXPECT_FALSE(FFlags.Aborted.load());
    EXPECT_EQ(Tree(), "电气>甲,乙,丙,丁");

    // Raised while the second summary is asked for: its group lookup gives up and nothing follows.
    int asked = 0;
    FView.OnBeforeDataItemBind = [&](TObject* AItem, bool&) {
        if (dynamic_cast<TCaCompSummary*>(AItem) && ++asked == 2)
            FFlags.Cancel.store(1);
    };
    EXPECT_FALSE(FView.InitCompSummaryData());
    EXPECT_TRUE(FFlags.Aborted.load());
    EXPECT_EQ(FFlags.Cancel.load(), 0) << "the request was taken";
    EXPECT_EQ(asked, 2);
    FView.OnBeforeDataItemBind = nullptr;
    EXPECT_EQ(Tree(), "电气>甲");
}

TEST_F(SummaryListTreeTest, ProgressStaysBelowAHundredThenEndsWithNinetyNineAndAHundred)
{
    TCaBluePrint* page = AddFloor(U("1"));
    for (const char* name : {"甲", "乙", "丙"})
        Comp(AddSet(U(name)), U("1"), page);
    TProgressRecorder recorder;
    FView.SetProgressTarget(&recorder);
    FView.SetDataObject(Summaries());
    ASSERT_EQ(SubTotalProgressCounter.load(), -1);
    ASSERT_TRUE(FView.InitCompSummaryData());
    QCoreApplication::sendPostedEvents(&recorder);
    ASSERT_GE(recorder.Percents.size(), 2);
    EXPECT_EQ(recorder.Percents.last(), 99);
    for (qsizetype i = 0; i + 1 < recorder.Percents.size(); ++i)
        EXPECT_LT(recorder.Percents[i], 99);
    EXPECT_EQ(SubTotalProgressCounter.load(), -1) << "the relay sets the gate back";
    (void)FView.DataViewBind();
    QCoreApplication::sendPostedEvents(&recorder);
    EXPECT_EQ(recorder.Percents.last(), 100);
}

TEST_F(SummaryListTreeTest, RowsCopyTheTotalsWithoutFillingTheSummariesCache)
{
    TCaBluePrint* page = AddFloor(U("1"));
    Comp(AddSet(U("配管")), U("2.5"), page);
    TCaCompSummary* summary = Summaries()->GetSummary(0);
    summary->SetNeedReCalc(true);
    FView.SetDataObject(Summaries());
    ASSERT_TRUE(FView.InitCompSummaryData());
    EXPECT_TRUE(summary->GetNeedReCalc()) << "the build leaves the summary as it was";
    FView.Expand(true);
    (void)FView.DataViewBind();
    ASSERT_EQ(FView.Count(), 2);
    auto* row = dynamic_cast<TCaSummaryListViewItem*>(FView.GetItem(1));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetTotalQty(), summary->TotalQty());
    EXPECT_TRUE(row->GetTotalQty().contains(U("2.5")));
    EXPECT_EQ(ReadSummaryTotalQty(*summary), summary->TotalQty()) << "the stored text once it is current";
    EXPECT_EQ(row->GetCompSpec(), U("电气"));
    EXPECT_TRUE(FView.Group(0)->GetCompSpec().isEmpty());
}
