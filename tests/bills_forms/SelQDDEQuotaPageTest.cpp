// The workbench's page "工程定额" and the linked components of "工程清单定额", worked with clicks
// on the real window over a real project whose quotas are used by summary and component lines.
#include "SelQDDEWindowTest.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/quantities/unCaCompQtyStat.h"
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>

using namespace summarytreetest;

namespace {

class SelQDDEQuotaPageTest : public SelQDDEWindowTest {
protected:
    // "电线管" bound to "030411001" (quotas "1-1", "1-2"); one of its components has its own line
    // of the same bill item.
    void MakeProject()
    {
        TCaComponentSet* set = AddSet(U("电线管"));
        TCaComponent* comp = Comp(set, U("3"));
        FPipe = SummaryOf(comp);
        FBill = Bind(FPipe, U("030411001"), {U("配管一"), U("配管二")});
        FComp = Comp(set, U("5"));
        FComp->SetCode(U("DXG-2"));
        auto* own = dynamic_cast<TCaCompQtyStatList*>(FComp->GetCompQtyStatList());
        ASSERT_NE(own, nullptr);
        ASSERT_NE(own->CreateNewCompQtyStatByListing(FBill), nullptr);
    }
    // The window keeps the page's tab hidden; the test shows it to work on its grids.
    void ShowPage(QWidget* APage)
    {
        form->resize(1000, 1000);
        form->pgcSel->setTabVisible(form->pgcSel->indexOf(APage), true);
        form->pgcSel->setCurrentWidget(APage);
        ASSERT_EQ(form->pgcSel->currentWidget(), APage);
        QCoreApplication::processEvents();
    }
    void ShowQuotaPage()
    {
        ClickSummary(U("电线管"));
        EXPECT_FALSE(form->pgcSel->isTabVisible(form->pgcSel->indexOf(form->tsAllQuato)));
        ShowPage(form->tsAllQuato);
    }
    static QStringList ListRows(const QTableWidget* AList)
    {
        QStringList rows;
        for (int r = 0; r < AList->rowCount(); ++r) {
            QStringList cells;
            for (int c = 1; c < AList->columnCount(); ++c)
                cells << (AList->item(r, c) ? AList->item(r, c)->text() : QString());
            rows << cells.join(U("|"));
        }
        return rows;
    }
    QString QuotaCode(int ARow) const { return form->zqgAllQ->GetCellText(0, ARow); }
    TCaCompSummary* FPipe = nullptr;
    TCaListing* FBill = nullptr;
    TCaComponent* FComp = nullptr;
};

TEST_F(SelQDDEQuotaPageTest, AChosenProjectQuotaShowsItsLinesAndComponents)
{
    MakeProject();
    Open();
    ShowQuotaPage();
    // In the bill pattern each bill item comes with its quotas below it.
    EXPECT_EQ(Rows(form->zqgAllQ, 3),
              (QStringList{U("030411001001|配管030411001|m"), U("1-1|配管一|m"), U("1-2|配管二|m")}));

    ClickCell(form->zqgAllQ, 1, 2);
    ASSERT_EQ(QuotaCode(form->zqgAllQ->Row()), U("1-1"));
    // Two flags: the summary's line (no component) and the component's own line.
    ASSERT_EQ(form->sgrdQComp->rowCount(), 2);
    EXPECT_EQ(form->FlstIDPath.size(), 2);
    const QString compRow = ListRows(form->sgrdQComp).filter(FComp->GetCode()).value(0);
    EXPECT_TRUE(compRow.startsWith(FComp->GetCode() + U("|") + FComp->GetName() + U("|"))) << compRow.toStdString();
    EXPECT_EQ(Rows(form->zqgCompQ, 1), (QStringList{U("1-1"), U("1-1")}));
    testsupport::SaveWidgetScreenshot(*form, U("selqdde-quotapage.png"));

    // The bill row is no quota: both lists empty, the component list keeps its one row.
    ClickCell(form->zqgAllQ, 1, 1);
    EXPECT_EQ(form->sgrdQComp->rowCount(), 1);
    EXPECT_EQ(ListRows(form->sgrdQComp), QStringList{U("||||")});
    EXPECT_TRUE(Rows(form->zqgCompQ, 1).isEmpty());
    EXPECT_TRUE(form->FlstIDPath.isEmpty());

    form->Clear();
    EXPECT_TRUE(Rows(form->zqgAllQ, 1).isEmpty());
}

TEST_F(SelQDDEQuotaPageTest, ADoubleClickAddsTheProjectQuotaInTheQuotaPatternOnly)
{
    MakeProject();
    Open();
    ShowQuotaPage();
    TCaCompQtyStat* bill = FPipe->GetCompQtyStatList()->GetStat(0);
    ASSERT_EQ(bill->Count(), 2);

    // The bill pattern takes no project quota.
    ClickCell(form->zqgAllQ, 1, 2, true);
    EXPECT_EQ(bill->Count(), 2);

    form->SwitchCostPattern(U("定额"));
    form->BindAllQuotas();
    EXPECT_EQ(Rows(form->zqgAllQ, 1), (QStringList{U("1-1"), U("1-2")})) << "only quotas";
    ClickLine(form->zqgCalcQty->topLevelItem(0));
    FPrj->SetDirty(false);
    ClickCell(form->zqgAllQ, 1, 2, true);
    ASSERT_EQ(bill->Count(), 3);
    EXPECT_EQ(bill->GetSubStat(2)->GetCode(), U("1-2"));
    EXPECT_TRUE(FPrj->GetDirty());
    EXPECT_EQ(form->zqgCalcQty->topLevelItem(0)->childCount(), 4) << "the quantity grid is rebound (and its creator row)";

    // A line row of the chosen quota adds the same quota.
    form->BindAllQuotas();
    ClickCell(form->zqgAllQ, 1, 1);
    ASSERT_FALSE(Rows(form->zqgCompQ, 1).isEmpty());
    ClickLine(form->zqgCalcQty->topLevelItem(0));
    ClickCell(form->zqgCompQ, 1, 1, true);
    ASSERT_EQ(bill->Count(), 4);
    EXPECT_EQ(bill->GetSubStat(3)->GetCode(), U("1-1"));
}

TEST_F(SelQDDEQuotaPageTest, TheChosenBillQuotasComponentsLeadToTheirLines)
{
    MakeProject();
    Open();
    ClickSummary(U("电线管"));
    ShowPage(form->tsPrjQD);
    ClickCell(form->zqgPrjQuotaListing, 1, 1);
    ClickCell(form->zqgQuota, 1, 2);
    ASSERT_EQ(form->zqgQuota->GetCellText(0, form->zqgQuota->Row()), U("1-2"));
    ASSERT_EQ(form->sGrdComp->rowCount(), 2);
    ASSERT_EQ(form->FlstCompIDPath.size(), 2);
    const int compRow = ListRows(form->sGrdComp).indexOf(ListRows(form->sGrdComp).filter(FComp->GetCode()).value(0));
    ASSERT_GE(compRow, 0);
    EXPECT_TRUE(Rows(form->zqgStatItems, 1).isEmpty()) << "no component chosen yet";

    form->sGrdComp->scrollToItem(form->sGrdComp->item(compRow, 1));
    QTest::mouseClick(form->sGrdComp->viewport(), Qt::LeftButton, {},
                      form->sGrdComp->visualItemRect(form->sGrdComp->item(compRow, 1)).center());
    EXPECT_EQ(Rows(form->zqgStatItems, 3).size(), 1);
    EXPECT_TRUE(Rows(form->zqgStatItems, 3).value(0).startsWith(U("1-2|配管二|"))) << Rows(form->zqgStatItems, 3).value(0).toStdString();
    testsupport::SaveWidgetScreenshot(*form, U("selqdde-prjcomps.png"));

    // Another bill row empties the component list.
    form->sGrdCompClick(5);
    EXPECT_TRUE(Rows(form->zqgStatItems, 1).isEmpty());
    form->ShowPrjQuotaComponents(nullptr);
    EXPECT_EQ(form->sGrdComp->rowCount(), 1);
    EXPECT_TRUE(form->FlstCompIDPath.isEmpty());
}

TEST_F(SelQDDEQuotaPageTest, TheHeadersCharacteristicGridStaysEmpty)
{
    MakeProject();
    Open();
    ClickSummary(U("电线管"));
    ClickLine(form->zqgCalcQty->topLevelItem(0));
    ASSERT_NE(form->zqgHeadCharactor, nullptr);
    EXPECT_TRUE(form->zqgHeadCharactor->isVisible());
    EXPECT_EQ(form->zqgHeadCharactor->GetColumn(0)->Title()->Caption(), U("特征名"));
    EXPECT_EQ(form->zqgHeadCharactor->GetColumn(1)->Title()->Caption(), U("特征值"));
    EXPECT_TRUE(Rows(form->zqgHeadCharactor, 2).isEmpty()) << "given no data object";
    // Between the header's labels and the quantity grid.
    const int top = form->zqgHeadCharactor->mapTo(form.get(), QPoint()).y();
    EXPECT_GT(top, form->lblListCode->mapTo(form.get(), QPoint()).y());
    EXPECT_LT(top, form->zqgCalcQty->mapTo(form.get(), QPoint()).y());
    // The check after a stored value reports nothing, so nothing is shown.
    EXPECT_TRUE(form->zdpCharAfterSetProviderEidtText().isEmpty());
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(U("|")).toStdString();
}

} // namespace
