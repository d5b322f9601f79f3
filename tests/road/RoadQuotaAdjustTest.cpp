// A quota adjusted as a user adjusts it: the sample project's workbench opened on a summary, a
// bill item bound, the quota number "4-1201" of the shipped library typed under it, "定额设置"
// answered with an input, and the project saved.
#include "RoadSupport.h"
#include "BusiModel/bills/unCaAdjust.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompQtyStat.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "Forms/bills/unFrmQuotaAdjust.h"
#include "Forms/bills/unFrmSelQDDE.h"
#include "CommForm/unZephraGrid.h"
#include "Shell/docking/fmNavigator.h"
#include "Forms/reports/unReportForms.h"
#include "Shell/unShellForms.h"
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QToolBox>
#include <QTreeWidget>

namespace road {
namespace {

using Col = TfrmSelQDDE::TCalcQtyColumn;

// The helpers return null instead of asserting, so the test decides what a failure means. Both
// accessors ask Main() at each call and keep no pointer, which lets FirstSummary run a second time
// after the program has been restarted.
class RoadQuotaAdjust : public TRoad {
protected:
    TCaProject* Project() const { return Main()->GetCurProject(); }
    TfrmCompSummaryList* Summaries() const { return Main()->FCompSummaryListForm; }

    // "工程结果" ▸ "构件汇总" in the navigator, and the first summary row clicked.
    TCaCompSummary* FirstSummary()
    {
        // Everything below needs an open project, and opening one takes time after a start or a
        // restart, hence the wait of up to a minute.
        if (!WaitUntil([this] { return Project() != nullptr; }, 60000))
            return nullptr;
        if (Main()->NavigatorDock->isHidden() && !ClickRibbon("actNavigate"))
            return nullptr;
        TfrmNavigator* navigator = Main()->FNavigatorForm;
        if (!WaitUntil([navigator] { return navigator->isVisible(); }, 5000))
            return nullptr;
        // The group is clicked only when another page of the box is current. A button that is not
        // found is no failure here: the item is still looked up below, and that lookup decides.
        if (navigator->RzGroupBar1->currentIndex() != 3)
            if (QAbstractButton* group = FindButton(navigator, U("工程结果")))
                QTest::mouseClick(group, Qt::LeftButton);
        // Exactly one hit is required, so neither a missing nor a doubled entry leads to a click
        // on the wrong item.
        const QList<QListWidgetItem*> found = navigator->rzgrpGCJG->findItems(U("构件汇总"), Qt::MatchExactly);
        if (found.size() != 1)
            return nullptr;
        // Item views take their mouse events on the viewport, and visualItemRect is in the
        // viewport's coordinates, so the click is sent there and not to the list itself.
        QTest::mouseClick(navigator->rzgrpGCJG->viewport(), Qt::LeftButton, {},
                          navigator->rzgrpGCJG->visualItemRect(found[0]).center());
        TZephraGrid* grid = Summaries()->zqgCompSummaryList;
        // The order of the tests matters: the provider is empty until the list is set up, and the
        // row count may be asked only once it is there.
        if (!WaitUntil([grid] { return grid->isVisible() && grid->GetProvider() && grid->GetProvider()->GetRowCount() >= 2; },
                       30000))
            return nullptr;
        // Title rows are skipped, and so are rows that carry no summary. The first row with one
        // decides the result: it is clicked and returned only if the form then reports the same
        // summary as selected; no later row is tried.
        for (int row = grid->TitleRows(); row < grid->RowCount(); ++row)
            if (TCaCompSummary* summary = Summaries()->GetSummaryOfRow(row)) {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, row).center());
                return Summaries()->SelectedSummary() == summary ? summary : nullptr;
            }
        return nullptr;
    }
    // The quota lines of the summary with the number, and their quotas.
    static TCaQuota* QuotaOf(TCaCompSummary* ASummary, const QString& ACode)
    {
        // A null summary leaves lines null, which the loop condition tests first, so the answer is
        // null. That makes the method fit for polling in a wait. The search goes two levels deep,
        // line and then sub-line, the cast passes over items that are not quotas, and the first
        // quota with the code wins.
        TCaCompQtyStatList* lines = ASummary ? ASummary->GetCompQtyStatList() : nullptr;
        for (int i = 0; lines && i < lines->Count(); ++i)
            for (int j = 0; j < lines->GetStat(i)->Count(); ++j)
                if (auto* q = dynamic_cast<TCaQuota*>(lines->GetStat(i)->GetSubStat(j)->GetStatItem()); q && q->GetCode() == ACode)
                    return q;
        return nullptr;
    }
};

} // namespace

TEST_F(RoadQuotaAdjust, AQuotaTypedUnderABillIsAdjustedSavedAndOpenedAgain)
{
    TCaCompSummary* summary = FirstSummary();
    ASSERT_NE(summary, nullptr) << "a summary row is chosen";
    QToolBar* tools = Summaries()->tbTools;
    // widgetForAction gives null when the action is not on the toolbar, so the pointer is tested
    // together with the enabled state before the click.
    QWidget* open = tools->widgetForAction(Summaries()->actSelQDDE);
    ASSERT_TRUE(open && open->isEnabled());
    QTest::mouseClick(open, Qt::LeftButton);
    TfrmSelQDDE* workbench = frmSelQDDE;
    ASSERT_TRUE(WaitUntil([workbench] { return workbench->isVisible(); }, 10000)) << "选择清单/定额 opens";
    workbench->resize(1280, 860);
    ASSERT_TRUE(workbench->GetHasAdjustData()) << "the shipped quota library has adjustment data";

    // A bill item bound by a double click on "选择清单".
    TCaCompQtyStatList* lines = summary->GetCompQtyStatList();
    // The count serves twice: as the base of the wait for one more line, and as the index of the
    // new bill row in the tree. With 3 lines before, the wait is for 4 and the new row is
    // topLevelItem(3). This relies on the new line coming last.
    const int before = lines->Count();
    QTabBar* tabs = workbench->pgcSel->tabBar();
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == U("选择清单"))
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    QTableView* bills = workbench->dbgAllQuotaListing;
    ASSERT_TRUE(WaitUntil([bills] { return bills->isVisible() && bills->model()->rowCount() > 0; }, 5000));
    const QPoint first = bills->visualRect(bills->model()->index(0, 1)).center();
    QTest::mouseClick(bills->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(bills->viewport(), Qt::LeftButton, {}, first);
    ASSERT_TRUE(WaitUntil([&] { return lines->Count() == before + 1; }, 5000)) << "the bill item is bound";

    // "4-1201" typed into the creator row below the bill line: "定额设置" opens with its
    // automatic adjustment; 4 applied, "主材" chosen, OK.
    QTreeWidget* grid = workbench->zqgCalcQty;
    QTreeWidgetItem* creator = nullptr;
    QTreeWidgetItem* billRow = grid->topLevelItem(before);
    ASSERT_NE(billRow, nullptr);
    // The creator row is a child of the bill row, not a row of the top level. Should several
    // children qualify, the last one is used.
    for (int i = 0; i < billRow->childCount(); ++i)
        if (TfrmSelQDDE::IsCalcQtyCreatorRow(billRow->child(i)))
            creator = billRow->child(i);
    ASSERT_NE(creator, nullptr);
    QStringList entries;
    QString original;
    // Queued before the number is typed, because the window comes up in the course of that input.
    // The lambda writes to entries by reference, so the list is declared outside and read after
    // the wait. A failed ASSERT in here leaves only the lambda, not the test.
    Answers.Then([&](QWidget* AWindow) {
        auto* dialog = qobject_cast<TFrmQuotaAdjust*>(AWindow);
        ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
        original = dialog->lblQuotaName->text();
        ASSERT_EQ(dialog->AutoEdits.size(), 1u);
        // The size check above makes index 0 valid. Selecting the text first lets the typed 4
        // replace whatever the box holds instead of being added to it.
        dialog->AutoEdits[0]->selectAll();
        QTest::keyClicks(dialog->AutoEdits[0], U("4"));
        QTest::mouseClick(dialog->btnAdd, Qt::LeftButton);
        // The entries are copied as texts while the dialog is still open, so the check after OK
        // does not depend on its widgets.
        for (int i = 0; i < dialog->RzListBox1->count(); ++i)
            entries << dialog->RzListBox1->item(i)->text();
        dialog->MainEquipItems[0]->click();
        Shot(QStringLiteral("1-quota-adjust"), dialog);
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    });
    grid->scrollToItem(creator);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(creator).center());
    // The click lands in the middle of the whole row, whichever column that is. F2 edits the
    // current cell, so the number column is made current explicitly.
    grid->setCurrentItem(creator, Col::cqcDispCode);
    QTest::keyClick(grid, Qt::Key_F2);
    auto* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "the number column opens an editor";
    editor->selectAll();
    QTest::keyClicks(editor, U("4-1201"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Both conditions are needed: the quota must be in the summary, and the queued answer must
    // have been used. Either one alone could hold while the other is still open.
    ASSERT_TRUE(WaitUntil([&] { return QuotaOf(summary, U("4-1201")) && Answers.Pending() == 0; }, 10000))
        << "windows " << Answers.Seen.join(QLatin1Char('|')).toStdString();
    QTest::qWait(100);
    // Comparing whole lists checks the count as well as the text: an input of 4 must give this one
    // entry and no other.
    EXPECT_EQ(entries, QStringList{U("自动换算：+4-1202*1")});
    TCaQuota* quota = QuotaOf(summary, U("4-1201"));
    ASSERT_NE(quota, nullptr);
    ASSERT_EQ(quota->AdjustList()->Count(), 1);
    EXPECT_TRUE(quota->GetHasDoAdjust());
    EXPECT_EQ(quota->GetMainEquipCode(), U("ZC"));
    // The expected name is worked out from the original name and the adjustment list, so the check
    // ties the stored name to the stored adjustments. It is a string of its own and can still be
    // compared after the restart, when the quota is another object.
    const QString name = TFrmQuotaAdjust::AdjustedName(quota->GetOrigName(), quota->AdjustList());
    EXPECT_EQ(quota->GetName(), name);
    QString shownName, shownAdjust;
    // The iterator visits the rows of all levels, which it must, since the quota sits below the
    // bill. If no row shows the number, both texts stay empty and the adjustment check below
    // fails.
    for (QTreeWidgetItemIterator it(grid); *it; ++it)
        if ((*it)->text(Col::cqcDispCode).contains(U("4-1201"))) {
            shownName = (*it)->text(Col::cqcName);
            shownAdjust = (*it)->text(Col::cqcAdjustInfo);
        }
    EXPECT_EQ(shownName, name);
    EXPECT_FALSE(shownAdjust.isEmpty());
    Shot(QStringLiteral("2-grid-adjusted"), workbench);
    QTest::mouseClick(FindButton(workbench, U("退出")), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([workbench] { return !workbench->isVisible(); }, 5000));

    // Saved with Ctrl+S, its box answered.
    Answers.Then([](QWidget* AWindow) {
        QAbstractButton* ok = FindButton(AWindow, U("确定")) ? FindButton(AWindow, U("确定")) : FindButton(AWindow, U("OK"));
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    QApplication::setActiveWindow(Main());
    Key(Qt::Key_S, Qt::ControlModifier);
    // The answer can be used up while its box is still closing, so the wait also asks that no
    // modal window is left.
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    // value() gives an empty string for an index out of range, so the check fails cleanly even if
    // no window was seen at all.
    EXPECT_EQ(Answers.Seen.value(Answers.Seen.size() - 1), U("工程保存完毕!"));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(QLatin1Char('|')).toStdString();

    // The program started again opens the saved project, and the quota keeps its adjustment.
    Restart();
    // Summary and quota are looked up again from the new main window; the pointers obtained before
    // the restart belong to the earlier run and must not be used from here on.
    TCaCompSummary* again = FirstSummary();
    ASSERT_NE(again, nullptr) << "the saved project opens again; windows " << Answers.Unexpected.join(QLatin1Char('|')).toStdString();
    TCaQuota* back = QuotaOf(again, U("4-1201"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->AdjustList()->Count(), 1);
    EXPECT_TRUE(back->GetHasDoAdjust());
    EXPECT_EQ(back->GetMainEquipCode(), U("ZC"));
    EXPECT_EQ(back->GetName(), name);
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(QLatin1Char('|')).toStdString();
}

} // namespace road
