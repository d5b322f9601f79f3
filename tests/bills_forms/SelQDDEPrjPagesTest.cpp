// The workbench's project bill page "工程清单定额" and the unique-bill indicator, worked with
// clicks on the real window over a real project.
#include "SelQDDEWindowTest.h"
#include "BusiModel/expressions/unCondSet.h"
#include <QCheckBox>
#include <QTabBar>
#include <QTabWidget>

using namespace summarytreetest;

namespace {

class SelQDDEPrjPagesTest : public SelQDDEWindowTest {
protected:
    void SetUp() override
    {
        SelQDDEWindowTest::SetUp();
        FSavedOptions = std::move(SysOptionList);
        SysOptionList = std::make_unique<TOptionList>();
    }
    void TearDown() override
    {
        SelQDDEWindowTest::TearDown();
        SysOptionList = std::move(FSavedOptions);
    }
    static void ClickRow(TZephraGrid* AGrid, int ARow)
    {
        ClickCell(AGrid, 1, ARow);
        ASSERT_EQ(AGrid->Row(), ARow);
    }
    // Two bill items of two summaries; the first has two quotas.
    void TwoBills(const QString& AFirstCode = U("030411001001"))
    {
        (void)Bind(SummaryOf(Comp(AddSet(U("电线管")), U("3"))), AFirstCode, {U("配管一"), U("配管二")});
        (void)Bind(SummaryOf(Comp(AddSet(U("电缆")), U("4"))), U("030408001001"));
    }
    void ShowPrjPage()
    {
        ClickSummary(U("电线管"));
        form->pgcSel->setCurrentWidget(form->tsPrjQD);
        if (form->pgcSel->currentWidget() != form->tsPrjQD)
            form->BindPrjListings(); // the page's tab is hidden: the window can't switch to it
        QCoreApplication::processEvents();
    }

    std::unique_ptr<TOptionList> FSavedOptions;
};

TEST_F(SelQDDEPrjPagesTest, TheProjectBillPageListsTheItemsAndTheQuotasOfTheChosenOne)
{
    TwoBills();
    Open();
    // Hidden as the window is designed.
    EXPECT_FALSE(form->pgcSel->isTabVisible(form->pgcSel->indexOf(form->tsPrjQD)));
    EXPECT_FALSE(form->pgcSel->isTabVisible(form->pgcSel->indexOf(form->tsAllQuato)));
    ShowPrjPage();
    // The code column shows the display code, the bill number with its sub-code.
    EXPECT_EQ(Rows(form->zqgPrjQuotaListing, 3),
              (QStringList{U("030411001001001|配管030411001001|m"), U("030408001001001|配管030408001001|m")}));

    form->tsPrjQD->resize(900, 400);
    ClickRow(form->zqgPrjQuotaListing, 1);
    EXPECT_EQ(Rows(form->zqgQuota, 3), (QStringList{U("1-1|配管一|m"), U("1-2|配管二|m")}));
    testsupport::SaveWidgetScreenshot(*form->tsPrjQD, U("selqdde-prjpage.png"));
    ClickRow(form->zqgPrjQuotaListing, 2);
    EXPECT_TRUE(Rows(form->zqgQuota, 3).isEmpty());

    // Both tabs show the whole list.
    form->tbcPrjListing->setCurrentIndex(1);
    EXPECT_EQ(Rows(form->zqgPrjQuotaListing, 1), (QStringList{U("030411001001001"), U("030408001001001")}));

    // Closing the project leaves the page without data.
    form->Clear();
    EXPECT_TRUE(Rows(form->zqgPrjQuotaListing, 3).isEmpty());
    EXPECT_TRUE(Rows(form->zqgQuota, 3).isEmpty());
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(U("|")).toStdString();
}

TEST_F(SelQDDEPrjPagesTest, WithoutACurrentSummaryThePageIsEmpty)
{
    TwoBills();
    Open();
    form->BindPrjListings();
    EXPECT_TRUE(Rows(form->zqgPrjQuotaListing, 3).isEmpty());
}

TEST_F(SelQDDEPrjPagesTest, TheUniqueBillIndicatorLooksUpTheLowerCasedNumber)
{
    TwoBills(U("03B001001001"));
    TOption* unique = SysOptionList->AddItem(U("工程唯一性清单"));
    ASSERT_NE(unique, nullptr);
    ASSERT_GE(unique->AddItem(U("03b001001001"), U("清单编码")), 0);
    Open();
    ShowPrjPage();

    // A bill chosen in the project's list.
    ClickRow(form->zqgPrjQuotaListing, 1);
    EXPECT_TRUE(form->chkUniqueList->isChecked());
    ClickRow(form->zqgPrjQuotaListing, 2);
    EXPECT_FALSE(form->chkUniqueList->isChecked());

    // The guide of a bill number.
    const struct {
        const char* No;
        bool Ticked;
    } cases[] = {{"03B001001001", true}, {"03b001001001", true}, {"03B001001002", false}, {"", false}};
    for (const auto& c : cases) {
        form->ShowListingGuide(QString::fromLatin1(c.No), false);
        EXPECT_EQ(form->chkUniqueList->isChecked(), c.Ticked) << c.No;
    }

    // Without the option list nothing is unique.
    SysOptionList->DelItem(U("工程唯一性清单"));
    form->ShowListingGuide(U("03B001001001"), false);
    EXPECT_FALSE(form->chkUniqueList->isChecked());
}

} // namespace
