// The workbench's project bill page "工程清单定额" and the unique-bill indicator, worked with
// clicks on the real window over a real project.
#include "../quantities/SummaryTreeTestSupport.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/bills/unFrmSelQDDE.h"
#include "TestQDDELibs.h"
#include "TestSupport.h"
#include <QCheckBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace summarytreetest;

namespace {

class SelQDDEPrjPagesTest : public SummaryTreeTest {
protected:
    void SetUp() override
    {
        SummaryTreeTest::SetUp();
        FLibs.MakeListLib(U("2013版建设工程工程量清单"), {});
        FLibs.MakeQuotaLib(U("福建版安装2017定额库"), U("AZ17"));
        FPrj->SetListLib(U("2013版建设工程工程量清单"));
        FPrj->SetResvLenLib(U("福建版安装2017定额库"));
        dynamic_cast<TCaPrjSurvey*>(FPrj->GetCaPrjSurvey())->SetPrjType(QString());
        SetMessageDlgHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons) {
            Asked << AText;
            return qint32(mrOk);
        });
        FSavedOptions = std::move(SysOptionList);
        SysOptionList = std::make_unique<TOptionList>();
    }
    void TearDown() override
    {
        form.reset();
        SysOptionList = std::move(FSavedOptions);
        SetMessageDlgHook({});
        ClearCurLibNames();
        SummaryTreeTest::TearDown();
    }
    void Open()
    {
        form = std::make_unique<TfrmSelQDDE>();
        form->resize(1000, 640);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->InitDBConnect(FPrj.get());
        form->InitData(nullptr, FPrj.get());
    }
    void ClickSummary(const QString& AName)
    {
        for (QTreeWidgetItemIterator it(form->zqgCompSummary); *it; ++it)
            if ((*it)->text(0) == AName) {
                QTest::mouseClick(form->zqgCompSummary->viewport(), Qt::LeftButton, {},
                                  form->zqgCompSummary->visualItemRect(*it).center());
                return;
            }
        ADD_FAILURE() << "no summary row " << AName.toStdString();
    }
    static void ClickCell(TZephraGrid* AGrid, int ACol, int ARow)
    {
        QTest::mouseClick(AGrid->viewport(), Qt::LeftButton, {}, AGrid->CellRect(ACol, ARow).center());
        ASSERT_EQ(AGrid->Row(), ARow);
    }
    static QStringList Rows(TZephraGrid* AGrid, int AColumns)
    {
        QStringList rows;
        for (int r = 1; r < AGrid->RowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < AColumns; ++c)
                cells << AGrid->GetCellText(c, r);
            if (!cells.join(QString()).isEmpty())
                rows << cells.join(U("|"));
        }
        return rows;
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

    testsupport::TTestQDDELibs FLibs;
    std::unique_ptr<TfrmSelQDDE> form;
    std::unique_ptr<TOptionList> FSavedOptions;
    QStringList Asked;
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
    ClickCell(form->zqgPrjQuotaListing, 1, 1);
    EXPECT_EQ(Rows(form->zqgQuota, 3), (QStringList{U("1-1|配管一|m"), U("1-2|配管二|m")}));
    testsupport::SaveWidgetScreenshot(*form->tsPrjQD, U("selqdde-prjpage.png"));
    ClickCell(form->zqgPrjQuotaListing, 1, 2);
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
    ClickCell(form->zqgPrjQuotaListing, 1, 1);
    EXPECT_TRUE(form->chkUniqueList->isChecked());
    ClickCell(form->zqgPrjQuotaListing, 1, 2);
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
