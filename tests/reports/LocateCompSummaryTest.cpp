// The reverse lookup of a summary on its pages: the page list, the header, the shapes shown
// page by page and given back as they were, the drawing view's colours and the close steps.
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/quantities/unCaFilterCond.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "Forms/reports/unCaCompSummaryOnBP.h"
#include "Forms/reports/unFrmLocateCompSummary.h"
#include "ReportTestSupport.h"
#include <QGroupBox>

using namespace summarytreetest;

namespace {

// Fixture for the lookup command and its window. The services are replaced by recorders: the page,
// colour, tool and comparison callbacks append to FCalls, so a test can check which calls were
// made and in what order, while view updates are only counted in FUpdates.
class LocateCompSummaryTest : public reporttest::ReportProjectTest {
protected:
    static void SetUpTestSuite()
    {
        ReportProjectTest::SetUpTestSuite();
        RegisterReportsClasses();
    }
    void SetUp() override
    {
        ReportProjectTest::SetUp();
        // Returning true reports the page as loaded; the entry carries the page name, so the order
        // in which pages are opened can be checked.
        FServices->OnLoadBluePrint = [this](TObject* APage) {
            FCalls << U("load ") + dynamic_cast<TCaBluePrint*>(APage)->GetName();
            return true;
        };
        FServices->OnUpdateView = [this] { ++FUpdates; };
        FServices->OnGetBlackOrWhite = [this] { return FBlackOrWhite; };
        // The flag is stored as well as logged, so a later OnGetBlackOrWhite answers with what was
        // last set, as a real view would.
        FServices->OnSetBlackOrWhite = [this](bool AOn) {
            FBlackOrWhite = AOn;
            FCalls << (AOn ? U("black and white") : U("colours"));
        };
        FServices->OnOpenActionEnabled = [this] { return FOpenEnabled; };
        FServices->OnSetActionsEnable = [this](bool AOn) { FCalls << U("actions %1").arg(AOn); };
        FServices->OnSetNavigateVisible = [this](bool AOn) { FCalls << U("navigator %1").arg(AOn); };
        FServices->OnSetCanOperComp = [this](bool AOn) { FCalls << U("operations %1").arg(AOn); };
        FServices->OnComparisonAppear = [this] { FCalls << U("comparison"); };
        FCommand = LocateCompSummaryCommand();
        // A fatal assertion, because the lines after it dereference the command.
        ASSERT_TRUE(FCommand) << "registered by class name";
        FCommand->SetServices(FServices);
        (void)FCommand->Reset();
        (void)FCommand->Start();
    }
    // Stop runs while the recorders are still in place. The services are then emptied, since their
    // lambdas capture this fixture and must not be reached through the command once it is gone.
    void TearDown() override
    {
        (void)FCommand->Stop();
        FCommand->SetServices({});
        ReportProjectTest::TearDown();
    }
    // A line shape of the component on the page.
    static TCaDigitizerShape* Draw(TCaComponent* AComp, TCaBluePrint* APage)
    {
        TCaSectionShapeList* sections = AComp->GetSectionShapeList();
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(sections);
        // Kept because the unique_ptr is empty once the list has taken the section over.
        TCaSectionShape* raw = section.get();
        EXPECT_GE(sections->IOwningList::Add(std::move(section)), 0);
        auto* shape = static_cast<TCaDigitizerShape*>(APage->NewDigitizerShape(TCaShapeLine::StaticClass()));
        shape->GetPointList()->AddPoint(0, 0, nullptr);
        shape->GetPointList()->AddPoint(100, 0, nullptr);
        // Ties the component's section to the drawn line; without it nothing here would connect
        // the shape with the component.
        raw->SetRelation(shape);
        return shape;
    }
    TfrmLocateCompSummary* Form() const { return FCommand->Form(); }
    // One "page name|total" text per row, in list order, so a comparison covers order and sums
    // together.
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < Form()->DataList()->Count(); ++i) {
            TCaCompSummaryOnBPItem* item = Form()->DataList()->Item(i);
            rows << item->GetBluePrintName() + U("|") + item->GetTotalQty();
        }
        return rows;
    }

    std::shared_ptr<TCaLocateSummaryServices> FServices = std::make_shared<TCaLocateSummaryServices>();
    TCaLocateCompSummaryCommand* FCommand = nullptr;
    QStringList FCalls;
    int FUpdates = 0;
    bool FBlackOrWhite = false;
    // Read through OnOpenActionEnabled. The tests that end a lookup expect the tool calls
    // (actions, navigator, operations) only when this is false.
    bool FOpenEnabled = true;
};

} // namespace

TEST_F(LocateCompSummaryTest, PagesInOrderOfFirstMeetingWithTheirSumsAndTheHeader)
{
    TCaBluePrint* one = AddFloor(U("1"));
    TCaBluePrint* two = AddFloor(U("2"));
    TCaComponentSet* pipe = AddSet(U("配管"));
    // The second floor is used first, so it must lead the list although it was added later. Its
    // two components make one row, 4 + 5.5 = 9.5, and the header adds the other page: 9.5 + 3 =
    // 12.5.
    Comp(pipe, U("4"), two);
    Comp(pipe, U("3"), one);
    TCaComponent* third = Comp(pipe, U("5.5"), two);
    TCaCompSummary* summary = SummaryOf(third);
    ASSERT_EQ(summary->CompCount(), 3);
    EXPECT_TRUE(FCommand->Form()->isVisible()) << "the start shows the window";
    FCommand->InitData(summary, nullptr, false);
    EXPECT_EQ(Rows(), QStringList({U("2层平面|9.5"), U("1层平面|3")}));
    EXPECT_EQ(Form()->HeaderText(), U("配管:12.5m"));
    EXPECT_EQ(Form()->DataList()->Item(0)->GetCalcExpr().isEmpty(), false);
    EXPECT_EQ(FCalls, QStringList({U("load 2层平面")})) << "the first page is opened";
    // Opening the page also makes it the project's current one.
    EXPECT_EQ(dynamic_cast<TCaBluePrintList*>(FPrj->GetBluePrintList())->GetCurrentID(), two->GetID());
    EXPECT_GE(FUpdates, 1);
    EXPECT_FALSE(FCommand->Execute()) << "the command does nothing of its own";
}

TEST_F(LocateCompSummaryTest, ASummaryOnNoPageGivesAnEmptyListAndZero)
{
    // No page is passed for this component, so its quantity of 7 reaches no row and the header
    // shows 0 instead of 7.
    TCaComponent* comp = Comp(AddSet(U("灯具")), U("7"));
    FCommand->InitData(SummaryOf(comp), nullptr, false);
    EXPECT_EQ(Form()->DataList()->Count(), 0);
    EXPECT_EQ(Form()->HeaderText(), U("灯具:0m"));
    EXPECT_TRUE(FCalls.isEmpty()) << "no page is opened";
}

TEST_F(LocateCompSummaryTest, AFilteredLookupListsOnlyTheFilteredComponents)
{
    TCaBluePrint* one = AddFloor(U("1"));
    TCaBluePrint* two = AddFloor(U("2"));
    TCaComponentSet* pipe = AddSet(U("配管"));
    Comp(pipe, U("4"), one);
    TCaComponent* last = Comp(pipe, U("6"), two);
    TCaCompSummary* summary = SummaryOf(last);
    TFilterCondList filter;
    auto cond = std::make_unique<TFilterCond>();
    cond->SetCondType(ctFloor);
    auto entry = std::make_unique<TTreeViewItem>();
    entry->SetOwner(cond.get());
    entry->SetName(U("2层"));
    cond->IOwningList::Add(std::move(entry));
    // The owner is set before the move, as cond is null afterwards.
    cond->SetOwner(&filter);
    filter.IOwningList::Add(std::move(cond));
    summary->UpdateFilterCompListByCond(&filter);
    // Only the component on the second floor passes the condition, which leaves the quantity 6.
    ASSERT_EQ(summary->GetFilterComList().size(), 1u);
    FCommand->InitData(summary, nullptr, true);
    EXPECT_EQ(Rows(), QStringList({U("2层平面|6")}));
    EXPECT_EQ(Form()->HeaderText(), U("配管:6m"));
    // The filter result is still held by the summary; the last argument alone decides whether it
    // is used, so the same summary now lists both pages.
    FCommand->InitData(summary, nullptr, false);
    EXPECT_EQ(Rows(), QStringList({U("1层平面|4"), U("2层平面|6")}));
}

TEST_F(LocateCompSummaryTest, OnlyTheSummaryShapesShowAndClosingGivesEveryShapeItsVisibilityBack)
{
    TCaBluePrint* one = AddFloor(U("1"));
    TCaBluePrint* two = AddFloor(U("2"));
    TCaComponentSet* pipe = AddSet(U("配管"));
    TCaComponent* onOne = Comp(pipe, U("4"), one);
    TCaComponent* onTwo = Comp(pipe, U("6"), two);
    TCaComponent* other = Comp(AddSet(U("线槽")), U("1"), one);
    TCaDigitizerShape* mine1 = Draw(onOne, one);
    TCaDigitizerShape* mine2 = Draw(onTwo, two);
    TCaDigitizerShape* theirs = Draw(other, one);
    TCaDigitizerShape* hidden = Draw(Comp(AddSet(U("桥架")), U("2"), two), two);
    // Hidden before the lookup starts, to show that closing restores the earlier state and does
    // not simply show everything.
    hidden->SetVisible(false);
    FBlackOrWhite = true;
    FOpenEnabled = false;
    FCommand->InitData(SummaryOf(onOne), nullptr, false);
    EXPECT_TRUE(mine1->GetVisible());
    EXPECT_FALSE(theirs->GetVisible());
    // Black and white was on, so the view is switched to colours before the first page is loaded.
    EXPECT_EQ(FCalls, QStringList({U("colours"), U("load 1层平面")}));
    // The second page, opened from its row: the first keeps its shapes hidden.
    Form()->ShowPageOfItem(Form()->DataList()->Item(1));
    EXPECT_TRUE(mine2->GetVisible());
    EXPECT_FALSE(hidden->GetVisible());
    EXPECT_FALSE(theirs->GetVisible());
    FCalls.clear();
    Form()->close();
    EXPECT_TRUE(mine1->GetVisible() && mine2->GetVisible() && theirs->GetVisible());
    EXPECT_FALSE(hidden->GetVisible()) << "a shape hidden before the lookup stays hidden";
    EXPECT_EQ(Form()->DataList()->Count(), 0);
    // The tools come back because the open action is disabled, and black and white because it was
    // on at the start; the comparison call comes last.
    EXPECT_EQ(FCalls, QStringList({U("actions 1"), U("navigator 1"), U("operations 1"), U("black and white"),
                                   U("comparison")}));
    // Closed once: stopping the command afterwards repeats nothing.
    FCalls.clear();
    (void)FCommand->Stop();
    EXPECT_TRUE(FCalls.isEmpty());
}

TEST_F(LocateCompSummaryTest, StoppingTheCommandGivesThePagesBackAndHidesTheWindow)
{
    TCaBluePrint* one = AddFloor(U("1"));
    TCaComponent* comp = Comp(AddSet(U("配管")), U("4"), one);
    TCaDigitizerShape* theirs = Draw(Comp(AddSet(U("线槽")), U("1"), one), one);
    FCommand->InitData(SummaryOf(comp), nullptr, false);
    ASSERT_FALSE(theirs->GetVisible());
    FCalls.clear();
    (void)FCommand->Stop();
    EXPECT_TRUE(theirs->GetVisible());
    EXPECT_FALSE(Form()->isVisible());
    // Black and white was off from the start, so no colour call is expected either.
    EXPECT_EQ(FCalls, QStringList({U("comparison")})) << "the open action was enabled: the tools stay";
}

TEST_F(LocateCompSummaryTest, TheWindowFoldsToItsHeader)
{
    EXPECT_EQ(Form()->windowTitle(), U("对量反查"));
    EXPECT_EQ(Form()->size(), QSize(493, 245));
    Form()->CategoryPanel1->setChecked(false);
    EXPECT_EQ(Form()->height(), 25 + 5);
    Form()->resize(493, 300);
    // A request for 300 is cut back to 25 + 5 = 30, so the folded height holds against resizing
    // too.
    EXPECT_EQ(Form()->height(), 30) << "folded, the window keeps to the header";
    Form()->CategoryPanel1->setChecked(true);
    // Unfolding returns to 245, not to the 300 asked for while folded.
    EXPECT_EQ(Form()->height(), 245);
    Form()->resize(493, 200);
    // Unfolded, the panel follows the window and leaves 5 of its height free: 200 - 5 = 195.
    EXPECT_EQ(Form()->CategoryPanel1->height(), 195);
}
