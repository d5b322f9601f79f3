// Results, bills and reports as a user reaches them in the window the program starts with the
// sample project: the result panels on the drawing board, a bill item and a quota bound to a
// summary through the selection workbench, the summary report printed into a PDF file and a
// panel exported to a workbook.
#include "RoadSupport.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/forms/unFilterFrames.h"
#include "BusiModel/quantities/forms/unFrmCompSubtotal.h"
#include "BusiModel/quantities/forms/unFrmFilterCond.h"
#include "BusiModel/quantities/unCaCompQtyStat.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "CommForm/CircleBar.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include "Forms/bills/unFrameSearch.h"
#include "Forms/bills/unFrmPrjQDDE.h"
#include "Forms/bills/unFrmSelQDDE.h"
#include "Forms/bills/unFrmSettingQDDE.h"
#include "Forms/bills/unFrmZFSetting.h"
#include "BusiModel/bills/unCaAutoQDDEList.h"
#include "BusiModel/bills/unCaQDDEConfig.h"
#include "Forms/reports/unReportExport.h"
#include "Forms/reports/unReportForms.h"
#include "Shell/docking/fmNavigator.h"
#include "Shell/unShellForms.h"
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolBox>
#include <QTreeWidget>
#include <QGroupBox>
#include <QToolButton>

namespace {

using road::U;

// The texts of a grid's visible column titles.
QStringList Titles(TZephraGrid* AGrid)
{
    // The texts keep the grid's column order and leave out hidden columns, so a test can compare
    // the whole list with QStringList equality or just look for one title in it.
    QStringList titles;
    for (const TZephraColumn* column : AGrid->VisibleColumns())
        titles << column->Title()->Caption();
    return titles;
}

// The rows the grid's provider holds (the grid itself keeps at least one empty row).
int DataRows(TZephraGrid* AGrid) { return AGrid->GetProvider() ? AGrid->GetProvider()->GetRowCount() : 0; }

// The text a process prints, or empty when it cannot run.
QString RunProcess(const QString& AProgram, const QStringList& AArguments)
{
    QProcess process;
    process.start(AProgram, AArguments);
    // waitForFinished also returns false when the program could not be started, so a missing
    // program and one still running after 60 seconds both give the empty string.
    if (!process.waitForFinished(60000))
        return QString();
    // Standard error follows standard output in the result, so a Python traceback, for example,
    // turns up in the message of the expectation that then fails. The exit code is not looked at.
    return QString::fromUtf8(process.readAllStandardOutput()) + QString::fromUtf8(process.readAllStandardError());
}

// The first number of the summary's total quantity text ("工程量:12.5" and the like).
QString FirstNumber(const QString& AText)
{
    // Digits with an optional decimal part: "工程量:12.5" gives "12.5" and "3 m" gives "3". A sign is
    // not part of the match, and a text without digits gives an empty string, which callers test
    // with isEmpty(). The expression is static, so it is built once.
    static const QRegularExpression number(QStringLiteral("[0-9]+(\\.[0-9]+)?"));
    const QRegularExpressionMatch match = number.match(AText);
    return match.hasMatch() ? match.captured(0) : QString();
}

} // namespace

// Fixture of the walks below. The ASSERT macros return from the function they stand in and need it
// to return void, so the helpers that assert are void, while those with a result report failure
// through nullptr, false or an empty string that the test then asserts on.
class RoadBills : public road::TRoad {
protected:
    // Asked anew at each use and not kept in a field, because it is null until the project has
    // opened; WaitForProject comes first in each test for that reason.
    TCaProject* Project() { return Main()->GetCurProject(); }

    void WaitForProject()
    {
        ASSERT_TRUE(road::WaitUntil([this] { return Project() != nullptr; }, 60000)) << "the sample project opens";
    }

    // A click on the navigator's group "工程结果", then on its item.
    void OpenResult(const QString& AItem)
    {
        // Brings a result panel up the way a user would: show the navigator if it is hidden, open
        // the group if another one is open, then click the item. Each stage is asserted before the
        // next, because a click on something not yet shown would reach nothing.
        TfrmNavigator* navigator = Main()->FNavigatorForm;
        ASSERT_NE(navigator, nullptr);
        QDockWidget* dock = Main()->NavigatorDock;
        if (dock->isHidden()) {
            ASSERT_TRUE(ClickRibbon("actNavigate")) << "the ribbon shows the navigator";
        }
        ASSERT_TRUE(road::WaitUntil([navigator] { return navigator->isVisible(); }, 5000)) << "the navigator shows";
        // Page 3 of the tool box is the one the group button has to open. The button is clicked
        // only when another page is current, and the assertion after it checks the result in both
        // cases.
        if (navigator->RzGroupBar1->currentIndex() != 3) {
            QAbstractButton* group = road::FindButton(navigator, U("工程结果"));
            ASSERT_NE(group, nullptr);
            QTest::mouseClick(group, Qt::LeftButton);
        }
        ASSERT_EQ(navigator->RzGroupBar1->currentIndex(), 3);
        QListWidget* items = navigator->rzgrpGCJG;
        // An exact match that must be unique keeps a caption such as "构件小计" from selecting an item
        // that merely contains it.
        const QList<QListWidgetItem*> found = items->findItems(AItem, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << AItem.toStdString();
        // visualItemRect is in viewport coordinates and the viewport is the widget that takes an
        // item view's mouse events, so the click goes there and not to the list widget itself.
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, items->visualItemRect(found[0]).center());
        // Runs the event loop briefly so that work queued by the click can start before the caller
        // looks at the panel.
        QTest::qWait(50);
    }

    // The panel's grid filled by its worker.
    static bool WaitRows(TZephraGrid* AGrid, int AAtLeast = 1)
    {
        // Rows arrive after the panel shows, so both conditions are polled together. DataRows is
        // used and not the grid's own row count, whose ever-present empty row would satisfy
        // AAtLeast = 1 at once; a grid still without a provider counts as 0 rows and the wait goes
        // on.
        return road::WaitUntil([AGrid, AAtLeast] { return AGrid->isVisible() && DataRows(AGrid) >= AAtLeast; }, 30000);
    }

    TfrmCompSummaryList* Summaries() { return Main()->FCompSummaryListForm; }

    // The summary panel on the board, its first summary row chosen by a click.
    TCaCompSummary* ChooseFirstSummary()
    {
        // Gives the chosen summary, or nullptr when the rows don't arrive, when no row holds a
        // summary, or when the panel did not take the click.
        OpenResult(U("构件汇总"));
        TZephraGrid* grid = Summaries()->zqgCompSummaryList;
        // Two rows are the least that can hold a speciality and a summary beneath it.
        if (!WaitRows(grid, 2))
            return nullptr;
        // Grid rows are numbered with the title rows first, so the search starts behind them. Rows
        // for which GetSummaryOfRow gives null, such as the speciality rows, are passed over.
        for (int row = grid->TitleRows(); row < grid->RowCount(); ++row)
            if (TCaCompSummary* summary = Summaries()->GetSummaryOfRow(row)) {
                const QRect cell = grid->CellRect(1, row);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                // The panel's own selection is compared with the clicked row's summary, so a
                // caller never works on a summary the panel does not hold as selected. Only the
                // first summary row is tried.
                return Summaries()->SelectedSummary() == summary ? summary : nullptr;
            }
        return nullptr;
    }

    // On the workbench's page of that caption: a click on the grid's first row, then a double click.
    static void PickFirstRow(TfrmSelQDDE* AWorkbench, const QString& APage, QTableView* AGrid)
    {
        // The page is found by its caption, so the order of the tabs does not matter. If no tab
        // has that caption nothing is clicked, and the comparison with the current tab's text
        // fails.
        QTabBar* tabs = AWorkbench->pgcSel->tabBar();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == APage)
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        ASSERT_EQ(AWorkbench->pgcSel->tabText(AWorkbench->pgcSel->currentIndex()), APage);
        ASSERT_TRUE(road::WaitUntil([AGrid] { return AGrid->isVisible() && AGrid->model()->rowCount() > 0; }, 5000))
            << APage.toStdString() << " lists items";
        // Row 0, column 1 of the model; visualRect gives viewport coordinates, which is why both
        // clicks go to the viewport.
        const QPoint cell = AGrid->visualRect(AGrid->model()->index(0, 1)).center();
        QTest::mouseClick(AGrid->viewport(), Qt::LeftButton, {}, cell);
        // The double click is what binds the item: the callers count the bound items before and
        // after this function.
        QTest::mouseDClick(AGrid->viewport(), Qt::LeftButton, {}, cell);
        QTest::qWait(50);
    }

    // The next modal window, a save dialog, answered with AFile; its proposed name holds
    // ADefaultName when one is given.
    void AnswerSaveAs(const QString& AFile, const QString& ADefaultName = QString())
    {
        // Only registers the answer, so it has to be called before the click that opens the
        // dialog. Both strings are captured by value because the lambda runs after this function
        // has returned.
        Answers.Then([AFile, ADefaultName](QWidget* ADialog) {
            auto* dialog = qobject_cast<QFileDialog*>(ADialog);
            ASSERT_NE(dialog, nullptr) << road::WindowText(ADialog).toStdString();
            if (!ADefaultName.isEmpty())
                EXPECT_TRUE(dialog->selectedFiles().value(0).contains(ADefaultName)) << "the proposed name";
            // "fileNameEdit" is the object name of the name field in Qt's own file dialog. A
            // native dialog has no such child, so the walk needs the Qt one.
            auto* name = ADialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(AFile);
            auto* buttons = ADialog->findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
            // A dialog that stays open after "Save" is rejected, so the modal loop ends and the
            // test goes on to fail on the missing file instead of waiting.
            if (ADialog->isVisible())
                dialog->reject();
        });
    }

    // The workbook's rows as openpyxl reads them, a line each, the cells joined by "|" and each
    // value written by the Python function AFormat ("repr" or "str").
    static QString WorkbookRows(const QString& AFile, const QString& AFormat)
    {
        // With "-c" the script's first argument is sys.argv[1], here the workbook. The choice of
        // AFormat matters to the caller: for the number 12.5 both functions give 12.5, but for the
        // text 12.5 "repr" gives '12.5' in quotes and "str" gives it without. Empty cells become
        // empty strings, so the bars still mark the columns.
        return RunProcess(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral("-c"),
                           QStringLiteral("import openpyxl,sys\n"
                                          "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                          "for r in ws.iter_rows(values_only=True):\n"
                                          "  print('|'.join('' if v is None else %1(v) for v in r))\n")
                               .arg(AFormat),
                           AFile});
    }

    // A click on the panel tool bar's button of the action.
    static void ClickTool(QToolBar* ABar, QAction* AAction)
    {
        // widgetForAction gives null for an action that is not on this bar. Visibility and enabled
        // state are asserted before the click because a hidden or disabled button would not
        // trigger the action, and the test would only notice much later.
        QWidget* button = ABar->widgetForAction(AAction);
        ASSERT_NE(button, nullptr) << AAction->text().toStdString();
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << AAction->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

TEST_F(RoadBills, ResultPanelsShowOnTheBoardWithTitlesAndRows)
{
    WaitForProject();
    Shot(QStringLiteral("01-opened"));

    OpenResult(U("构件小计"));
    TfrmCompSubtotal* subtotal = Main()->FCompSubtotalForm;
    TZephraGrid* report = subtotal->frmSubTotalReportFrameX->zqgSubTotalReport;
    // The rows come from a worker, so the titles are read only once there are some.
    ASSERT_TRUE(WaitRows(report)) << "构件小计 lists the quantities";
    EXPECT_TRUE(Titles(report).contains(U("构件信息")));
    EXPECT_FALSE(Main()->FImageForm->isVisible()) << "the panel takes the board's place";
    Shot(QStringLiteral("02-subtotal"));

    OpenResult(U("构件汇总"));
    TZephraGrid* summaries = Summaries()->zqgCompSummaryList;
    ASSERT_TRUE(WaitRows(summaries, 2)) << "构件汇总 lists specialities and summaries";
    // Compared as a whole list, so a missing, additional or reordered column fails; the other
    // grids are only asked for one characteristic title.
    EXPECT_EQ(Titles(summaries), (QStringList{U("序号"), U("名称"), U("汇总工程量"), U("已套")}));
    EXPECT_TRUE(Titles(Summaries()->zqgComp).contains(U("图纸")));
    // Opening the second panel must have hidden the first, since the panels share one place on the
    // board.
    EXPECT_FALSE(subtotal->isVisible());
    Shot(QStringLiteral("03-summaries"));

    OpenResult(U("工程清单定额"));
    TfrmPrjQDDE* bills = Main()->FPrjQDDEForm;
    ASSERT_TRUE(road::WaitUntil([bills] { return bills->isVisible(); }, 10000));
    // Only titles are expected here, because this walk binds no bill items. The rows of this panel
    // are checked in the next test.
    EXPECT_FALSE(Titles(bills->zqgPrjQDDE).isEmpty()) << "工程清单/定额 shows its titles";
    Shot(QStringLiteral("04-project-bills"));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(QLatin1Char('|')).toStdString();
}

TEST_F(RoadBills, BillAndQuotaBoundThroughTheWorkbenchAreListed)
{
    WaitForProject();
    TCaCompSummary* summary = ChooseFirstSummary();
    ASSERT_NE(summary, nullptr) << "a summary row is chosen";
    ClickTool(Summaries()->tbTools, Summaries()->actSelQDDE);
    // The global pointer is read only after the click on the tool button, which is the step that
    // opens the workbench.
    TfrmSelQDDE* workbench = frmSelQDDE;
    ASSERT_TRUE(road::WaitUntil([workbench] { return workbench->isVisible(); }, 10000)) << "选择清单/定额 opens";
    EXPECT_EQ(workbench->GetCurSummary(), summary);
    Shot(QStringLiteral("01-workbench"), workbench);
    // The user makes the window larger, picks a bill item on "选择清单" and a quota on "选择定额".
    workbench->resize(1280, 860);
    QTest::qWait(50);
    TCaCompQtyStatList* lines = summary->GetCompQtyStatList();
    ASSERT_NE(lines, nullptr);
    // Counts are compared with what was there before, so the test also holds for a summary that
    // already has bill lines.
    const int linesBefore = lines->Count();
    PickFirstRow(workbench, U("选择清单"), workbench->dbgAllQuotaListing);
    ASSERT_TRUE(road::WaitUntil([&]() -> bool { return lines->Count() == linesBefore + 1; }, 5000)) << "the bill item is bound";
    Shot(QStringLiteral("02-bill-bound"), workbench);
    // The new bill line is taken to be the last one. With no lines before, the count goes from 0
    // to 1, the line is GetStat(0), and the quota picked next has to raise that line's own count
    // by 1.
    const int quotasBefore = lines->GetStat(lines->Count() - 1)->Count();
    PickFirstRow(workbench, U("选择定额"), workbench->dbgrd1);
    // The line is fetched again at each poll instead of being kept, so no pointer to it is held
    // while the workbench handles the double click.
    ASSERT_TRUE(road::WaitUntil([&]() -> bool { return lines->GetStat(lines->Count() - 1)->Count() == quotasBefore + 1; }, 5000))
        << "the quota is bound under the bill item";
    Shot(QStringLiteral("03-quota-bound"), workbench);
    ASSERT_TRUE(road::FindButton(workbench, U("退出")));
    QTest::mouseClick(road::FindButton(workbench, U("退出")), Qt::LeftButton);
    ASSERT_TRUE(road::WaitUntil([workbench] { return !workbench->isVisible(); }, 5000));

    // The project holds the bill item with its quota, and "工程清单定额" lists them; the panel
    // leaves out bill items whose quantity is 0.
    TCaListing* bill = nullptr;
    // The project's list can hold other kinds of items; Supports gives null for those, and the
    // loop stops at the first bill item.
    for (int i = 0; i < Project()->GetCaQDDEItemList()->Count() && !bill; ++i)
        bill = Supports<TCaListing>(Project()->GetCaQDDEItemList()->GetItem(i));
    ASSERT_NE(bill, nullptr) << "the project holds the bill item";
    EXPECT_EQ(bill->Count(), 1) << "its quota";
    OpenResult(U("工程清单定额"));
    TfrmPrjQDDE* bills = Main()->FPrjQDDEForm;
    // IsWaiting has to be false as well: the panel can be visible while its rows are still being
    // prepared.
    ASSERT_TRUE(road::WaitUntil([bills] { return bills->isVisible() && !bills->IsWaiting(); }, 10000));
    Shot(QStringLiteral("04-project-bills"));
    // A precondition of the next check: with a quantity of 0 the panel would leave the bill item
    // out and the two rows could not appear.
    EXPECT_NE(bill->GetQty(), 0.0) << "the bound summary has a quantity";
    EXPECT_TRUE(WaitRows(bills->zqgPrjQDDE, 2)) << "the bill item and the quota are listed";
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(QLatin1Char('|')).toStdString();
}

TEST_F(RoadBills, SummaryReportPrintsIntoAPdfAndAPanelExportsAWorkbook)
{
    WaitForProject();
    // The folder and the files in it are deleted when this object is destroyed, so everything is
    // read back before the test ends.
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("summary-report.pdf"));
    QStringList reportLines;
    // Set by the answer below. Without it the later wait for "no modal window" could be satisfied
    // before the preview has even opened.
    bool previewSeen = false;
    // "打印预览": its report list, then "打印" with "打印当前预览的报表", the print dialog sent into a
    // PDF file, and "退出".
    Answers.Then([&](QWidget* AWindow) {
        auto* preview = qobject_cast<TfrmReportPreview*>(AWindow);
        ASSERT_NE(preview, nullptr) << road::WindowText(AWindow).toStdString();
        previewSeen = true;
        EXPECT_GT(preview->clbPrnList->count(), 0) << "the summary reports are listed";
        EXPECT_FALSE(preview->CurrentReport().isEmpty()) << "the first report is shown";
        // The summary table "汇总表" holds the summaries' quantities.
        const QList<QListWidgetItem*> table = preview->clbPrnList->findItems(U("汇总表"), Qt::MatchExactly);
        // Asserted before the first entry is used, so table[0] exists.
        ASSERT_EQ(table.size(), 1);
        const QPoint at = preview->clbPrnList->visualItemRect(table[0]).center();
        QTest::mouseClick(preview->clbPrnList->viewport(), Qt::LeftButton, {}, at);
        // The double click shows the report, as the check of CurrentReport after it confirms; the
        // print option taken later prints the report on view.
        QTest::mouseDClick(preview->clbPrnList->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(preview->CurrentReport(), U("汇总表"));
        Shot(QStringLiteral("01-preview"), preview);
        // Answers are used in the order they are registered: first the print choice, confirmed
        // with "确定", then the print dialog. Both are registered before the click on "打印" that
        // leads to them.
        Answers.ThenClick(U("确定"));
        Answers.Then([&](QWidget* ADialog) {
            auto* dialog = qobject_cast<QPrintDialog*>(ADialog);
            ASSERT_NE(dialog, nullptr) << road::WindowText(ADialog).toStdString();
            auto* printers = ADialog->findChild<QComboBox*>(QStringLiteral("printers"));
            ASSERT_NE(printers, nullptr);
            // On Unix Qt's print dialog puts its "print to file" entry last in the printer list,
            // so the last index selects the PDF output whatever printers the machine has.
            printers->setCurrentIndex(printers->count() - 1);
            // Lets the dialog react to the new printer before its file name field is used.
            QTest::qWait(20);
            auto* file = ADialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(file, nullptr);
            // The dialog proposes a file name of its own, and the typed path would otherwise be
            // added to it.
            file->clear();
            QTest::keyClicks(file, pdf);
            Shot(QStringLiteral("02-print-dialog"), ADialog);
            QAbstractButton* print = road::FindButton(ADialog, U("Print"));
            // The caption depends on whether Qt's translations are loaded, so the English one is
            // tried first and then the Chinese one.
            if (!print)
                print = road::FindButton(ADialog, U("打印"));
            ASSERT_NE(print, nullptr);
            QTest::mouseClick(print, Qt::LeftButton);
        });
        // Clicked once this answer has returned: the windows the click opens are answered by the
        // same poll, which does not run again inside its own turn.
        QTimer::singleShot(0, preview, [preview] {
            // Printing comes first and leaving second, so the preview is still open while the
            // print windows are answered. As the timer's context object, preview also keeps the
            // lambda from running if the window is gone by then.
            QTest::mouseClick(preview->tlbCommon->widgetForAction(preview->actPrint), Qt::LeftButton);
            QTest::mouseClick(preview->tlbCommon->widgetForAction(preview->actExit), Qt::LeftButton);
        });
    });
    ASSERT_TRUE(ClickRibbon("actSummaryReport")) << "首页 ▸ 工程数据 ▸ 汇总报表";
    // Both conditions are needed: the preview has been met, and neither it nor one of its dialogs
    // is still open.
    ASSERT_TRUE(road::WaitUntil([&] { return previewSeen && !QApplication::activeModalWidget(); }, 30000));
    ASSERT_TRUE(QFileInfo::exists(pdf)) << "the report is printed into the file";
    // The "-" makes pdftotext write to standard output, where RunProcess can read it.
    const QString text = RunProcess(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(U("汇总表"))) << text.toStdString();
    // A quantity of the project: the first number of a summary's non-zero total.
    QString quantity;
    TCaCompSummaryList* summaries = Project()->GetCompSummaryListObj();
    // Stops at the first total whose number is not zero. "0.00" is a number but converts to 0 and
    // is skipped, since a zero would be found in almost any report and prove nothing.
    for (int i = 0; i < summaries->Count() && quantity.isEmpty(); ++i) {
        const QString number = FirstNumber(summaries->GetSummary(i)->TotalQty());
        if (!number.isEmpty() && number.toDouble() != 0)
            quantity = number;
    }
    ASSERT_FALSE(quantity.isEmpty()) << "the sample project has a quantity";
    EXPECT_TRUE(text.contains(quantity)) << quantity.toStdString() << " in " << text.toStdString();

    // "构件小计" ▸ "导出到excel" into a workbook that holds the grid's numbers.
    OpenResult(U("构件小计"));
    TfrmCompSubtotal* subtotal = Main()->FCompSubtotalForm;
    TZephraGrid* report = subtotal->frmSubTotalReportFrameX->zqgSubTotalReport;
    ASSERT_TRUE(WaitRows(report));
    const QString xlsx = out.filePath(QStringLiteral("subtotal.xlsx"));
    // The answer has to be registered before the export button is clicked, because the save dialog
    // opens from that click.
    AnswerSaveAs(xlsx);
    ClickTool(subtotal->tbTools, subtotal->actExportEXCEl);
    ASSERT_TRUE(road::WaitUntil([&] { return QFileInfo::exists(xlsx) && !QApplication::activeModalWidget(); }, 20000));
    // "repr" puts quotes around text and none around numbers, so a failure's output shows how each
    // quantity was stored.
    const QString cells = WorkbookRows(xlsx, QStringLiteral("repr"));
    // Every quantity of the grid's rows is in the workbook, a number written as a number.
    int numbers = 0;
    // The expected values come from the provider, row by row, so the grid's filler row is never
    // looked for in the workbook.
    for (int row = 0; row < DataRows(report); ++row) {
        QString qty;
        int hr = 0;
        report->GetProvider()->GetText(row, QStringLiteral("Sno"), qty);
        EXPECT_TRUE(cells.contains(qty)) << qty.toStdString();
        // The same string is reused: it held the row's "Sno" and now receives its quantity.
        report->GetProvider()->GetText(row, QStringLiteral("TotalQty"), qty);
        (void)hr;
        bool isNumber = false;
        const double value = qty.toDouble(&isNumber);
        // Rows whose quantity is empty or not a number, such as headings, are left out of the
        // comparison.
        if (isNumber) {
            ++numbers;
            // Python may print a whole number in two ways: 12 appears as "12.0" when read as a
            // float and as "12" when read as an int. The two spellings cover both, and 12.5 gives
            // "12.5" in either.
            EXPECT_TRUE(cells.contains(QString::number(value, 'f', 1)) || cells.contains(QString::number(value)))
                << qty.toStdString() << " in " << cells.toStdString();
        }
    }
    // Without this the loop could pass without having compared a single quantity.
    EXPECT_GT(numbers, 0) << cells.toStdString();
    Shot(QStringLiteral("03-exported"));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(QLatin1Char('|')).toStdString();
}

// "构件汇总": the tree exported to a workbook with the summaries indented under their groups, a
// filter no component passes and its clearing, the find dialog, and a component located on its
// page from the locate cell of the lower grid.
TEST_F(RoadBills, SummaryPanelExportsFiltersFindsAndLocates)
{
    WaitForProject();
    OpenResult(U("构件汇总"));
    TfrmCompSummaryList* panel = Summaries();
    TZephraGrid* grid = panel->zqgCompSummaryList;
    ASSERT_TRUE(WaitRows(grid, 2));
    EXPECT_TRUE(road::WaitUntil([panel] { return panel->CircleProgress()->Progress() == 100; }, 5000))
        << "the build's progress comes through the main window";
    // Both move actions follow the project kind, so the test holds for budget and other projects
    // alike.
    EXPECT_EQ(panel->actMoveUp->isVisible(), !Project()->PrjIsBudget()) << "budget projects hide the moves";
    EXPECT_EQ(panel->actMoveDown->isVisible(), !Project()->PrjIsBudget());
    Shot(QStringLiteral("summary-1-panel"), panel);
    panel->grab().save(QStringLiteral("/tmp/h183-summary-panel.png"));

    // "导出到excel" into a workbook: the speciality rows flush left, each level below two spaces
    // further in.
    QTemporaryDir out;
    const QString xlsx = out.filePath(QStringLiteral("summaries.xlsx"));
    // The second argument makes the answer also check that the dialog proposes the project's name
    // followed by "_构件汇总表".
    AnswerSaveAs(xlsx, Project()->GetPrjName() + U("_构件汇总表"));
    ClickTool(panel->tbTools, panel->actExportExcel);
    ASSERT_TRUE(road::WaitUntil([&] { return QFileInfo::exists(xlsx) && !QApplication::activeModalWidget(); }, 20000));
    // "str" writes text without quotes, which the search for a name directly between two bars
    // further down depends on.
    const QString cells = WorkbookRows(xlsx, QStringLiteral("str"));
    QString group, summary;
    // One pass finds the first group name and the first summary name. A row that gives no summary
    // is a group row, and its item is reached through the tree view with the provider's row
    // number, which RawToProviderRow derives from the grid's.
    for (int row = grid->TitleRows(); row < grid->RowCount(); ++row) {
        TCaCompSummary* item = panel->GetSummaryOfRow(row);
        if (!item && group.isEmpty())
            group = static_cast<TCaSummaryListViewItem*>(panel->TreeView()->GetItem(grid->RawToProviderRow(row)))->GetDisplayName();
        if (item && summary.isEmpty())
            summary = item->GetDisplayName();
    }
    ASSERT_FALSE(group.isEmpty());
    ASSERT_FALSE(summary.isEmpty());
    // The bars on both sides make this a match of the whole cell, so a leading space before the
    // group's name would fail it.
    EXPECT_TRUE(cells.contains(U("|") + group + U("|"))) << cells.toStdString();
    // In a budget project the summaries lie two levels below the speciality, otherwise one: 2 × 2
    // = 4 spaces or 1 × 2 = 2. Outside a budget project a summary "A" is therefore looked for as
    // "|  A|".
    const QString indent(Project()->PrjIsBudget() ? 4 : 2, QLatin1Char(' '));
    EXPECT_TRUE(cells.contains(U("|") + indent + summary + U("|"))) << "indented: " << cells.toStdString();

    // "设置过滤条件": only "其它层", where nothing lies, checked; no summary and no group stays.
    bool offered = false;
    Answers.Then([&](QWidget* ADialog) {
        auto* dialog = qobject_cast<TFrmFilterCond*>(ADialog);
        ASSERT_NE(dialog, nullptr) << road::WindowText(ADialog).toStdString();
        QTreeWidget* floors = dialog->frmFloorFilter1->CTVFloor();
        const QList<QTreeWidgetItem*> found = floors->findItems(U("其它层"), Qt::MatchExactly | Qt::MatchRecursive);
        // Remembered and asserted outside, so the dialog is confirmed and closed even when the
        // floor is not in the tree.
        offered = !found.isEmpty();
        if (offered)
            found.first()->setCheckState(0, Qt::Checked);
        QTest::mouseClick(dialog->btnOK, Qt::LeftButton);
    });
    ClickTool(panel->tbTools, panel->actFilter);
    // Read straight after the click, which relies on the dialog having been answered by the time
    // the click returns.
    ASSERT_TRUE(offered) << "the floor tree offers 其它层";
    ASSERT_TRUE(road::WaitUntil([&] { return !panel->IsWaiting() && !QApplication::activeModalWidget(); }, 30000));
    // Counts the provider's rows; the grid itself would still show its one empty row.
    EXPECT_EQ(DataRows(grid), 0) << "nothing passes the filter";
    Shot(QStringLiteral("summary-2-filtered"), panel);
    ClickTool(panel->tbTools, panel->actClearFilter);
    ASSERT_TRUE(WaitRows(grid, 2)) << "清除过滤 brings the rows back";

    // "查找名称": the find dialog of the panel, closed with its cancel button.
    QString findTitle;
    Answers.Then([&](QWidget* ADialog) {
        // The title is taken while the dialog exists. A non-empty findTitle is at the same time
        // the sign, for the wait below, that the dialog has been met.
        findTitle = ADialog->windowTitle();
        ADialog->grab().save(QStringLiteral("/tmp/h183-summary-find.png"));
        qobject_cast<QDialog*>(ADialog)->reject();
    });
    ClickTool(panel->tbTools, panel->actQuery);
    ASSERT_TRUE(road::WaitUntil([&] { return !findTitle.isEmpty() && !QApplication::activeModalWidget(); }, 10000));
    EXPECT_EQ(findTitle, U("构件汇总查询页面"));

    // A summary whose components are drawn, chosen by a click; then the locate cell of its
    // first component.
    // The shapes of a component, drawn through its root component when it has one.
    const auto shapesOf = [](TCaComponent* AComp, TObjectList& AShapes) {
        // A component without a root gives null here and is then asked for its own shapes.
        auto* root = dynamic_cast<TCaComponent*>(AComp->GetRootComp());
        (root ? root : AComp)->GetShapeList(&AShapes);
    };
    TCaCompSummary* chosen = nullptr;
    // Expands the tree first, so that summaries under collapsed groups have grid rows the loop can
    // reach.
    panel->actExpandAll->trigger();
    for (int row = grid->TitleRows(); row < grid->RowCount() && !chosen; ++row) {
        TCaCompSummary* item = panel->GetSummaryOfRow(row);
        auto* comp = item && item->CompCount() > 0 ? dynamic_cast<TCaComponent*>(item->GetComp(0)) : nullptr;
        TObjectList shapes(false);
        if (comp)
            shapesOf(comp, shapes);
        // The summary has to suit the later checks: a first component, at least one shape to be
        // found selected, and at least one drawing page to be loaded.
        if (comp && shapes.Count() > 0 && !comp->GetBluePrintIDPathList().isEmpty()) {
            // Scrolls the row into view before its cell rectangle is taken, with two rows above it
            // where possible: row 10 gives top row 8, while row 2 under one title row gives max(1,
            // 0) = 1.
            grid->SetTopRow(qMax(grid->TitleRows(), row - 2));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, row).center());
            // If the panel did not take the click, chosen stays null and the loop goes on to the
            // next suitable summary.
            chosen = panel->SelectedSummary() == item ? item : nullptr;
        }
    }
    ASSERT_NE(chosen, nullptr) << "a summary with drawn components is chosen";
    TZephraGrid* comps = panel->zqgComp;
    int locate = -1;
    // The locate column is found by its field name, so the check does not depend on where the
    // column stands.
    for (int i = 0; i < comps->Columns()->Count(); ++i)
        if (comps->GetColumn(i)->FieldName() == QLatin1String("ConvLocate"))
            locate = i;
    ASSERT_GT(locate, 0);
    ASSERT_GT(DataRows(comps), 0);
    auto* comp = dynamic_cast<TCaComponent*>(chosen->GetComp(0));
    // CellRect takes column, then row. Row 1 lies directly under a single title row and is taken
    // as the row of GetComp(0), the component the checks below look at.
    QTest::mouseClick(comps->viewport(), Qt::LeftButton, {}, comps->CellRect(locate, 1).center());
    ASSERT_TRUE(road::WaitUntil([this] { return Main()->FImageForm->isVisible(); }, 10000)) << "the drawing shows";
    TCaBluePrint* page = TCaImageMediator::GetInstance().GetCurBluePrint();
    ASSERT_NE(page, nullptr);
    // A component can lie on several pages, so the current page only has to be one of them.
    EXPECT_TRUE(comp->GetBluePrintIDPathList().contains(page->GetIDPath())) << "the component's page is loaded";
    TObjectList shapes(false);
    shapesOf(comp, shapes);
    bool selected = false;
    // One selected shape is enough. Objects that are not TCaBaseItem have no selection to ask for
    // and are skipped.
    for (int i = 0; i < shapes.Count(); ++i)
        if (auto* shape = dynamic_cast<TCaBaseItem*>(shapes.Items(i)); shape && shape->GetSelected())
            selected = true;
    EXPECT_TRUE(selected) << "its shape is selected";
    Shot(QStringLiteral("summary-3-located"));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(QLatin1Char('|')).toStdString();
}

TEST_F(RoadBills, WorkMethodWindowKeepsANewConfigurationInTheTemplateFile)
{
    WaitForProject();
    ASSERT_NE(ChooseFirstSummary(), nullptr) << "a summary row is chosen";
    ClickTool(Summaries()->tbTools, Summaries()->actSelQDDE);
    TfrmSelQDDE* workbench = frmSelQDDE;
    ASSERT_TRUE(road::WaitUntil([workbench] { return workbench->isVisible(); }, 10000)) << "选择清单/定额 opens";
    ASSERT_EQ(workbench->btnQDDESetting->toolTip(), U("做法配置"));
    const QString file = TCaAutoQDDEList::TemplatePath() + Project()->GetAutoQDDEFileName() + U(".xml");
    QFile shipped(file);
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << file.toStdString();
    // Read before the window can write to the file, and without text mode, so the bytes can be put
    // back exactly.
    const QByteArray original = shipped.readAll();
    shipped.close();

    // Filled inside the answer and used after the window has closed: the three names are the key
    // under which the saved configuration is looked up, and before is its expected index.
    QString caption, spec, category, subClass;
    int before = -1;
    Answers.Then([&](QWidget* AWindow) {
        auto* window = qobject_cast<TfrmZFSetting*>(AWindow);
        ASSERT_NE(window, nullptr) << road::WindowText(AWindow).toStdString();
        // The window is closed also when a step fails, so the walk never hangs on it.
        const std::unique_ptr<QWidget, void (*)(QWidget*)> closer(window, [](QWidget* AOpen) { AOpen->close(); });
        caption = window->windowTitle();
        Shot(QStringLiteral("zf-1-opened"), window);
        // The first subclass that offers a characteristic to set a condition on.
        QTreeWidget* tree = window->RzTVCompList;
        tree->expandAll();
        // Walks the tree from the top and stops at the first subclass that fits, since subClass is
        // then no longer empty.
        for (QTreeWidgetItemIterator it(tree); *it && subClass.isEmpty(); ++it) {
            // Only items with a parent and a grandparent are subclasses; the two upper levels are
            // skipped.
            if (!(*it)->parent() || !(*it)->parent()->parent())
                continue;
            // Without scrolling, an item further down would have its rectangle outside the
            // viewport and the click would miss it.
            tree->scrollToItem(*it);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(*it).center());
            // Checked after the click, because the characteristics and the configuration list
            // belong to the item that is current in the window.
            if (window->RzListBoxCharact->count() > 0 && window->GetCurConfigList()) {
                subClass = (*it)->text(0);
                category = (*it)->parent()->text(0);
                spec = (*it)->parent()->parent()->text(0);
            }
        }
        ASSERT_FALSE(subClass.isEmpty()) << "a subclass with characteristics";
        // Also the index of the configuration about to be added: with 2 present the new one is
        // item 2 and the count becomes 3.
        before = window->GetCurConfigList()->Count();
        QTest::mouseClick(window->RzbtnAdd, Qt::LeftButton);
        QTreeWidget* configs = window->zqgCondition;
        ASSERT_EQ(configs->topLevelItemCount(), before + 1);
        const QPoint row = configs->visualItemRect(configs->topLevelItem(before)).center();
        QTest::mouseClick(configs->viewport(), Qt::LeftButton, {}, row);
        // The double click opens the condition editor, which the next assertion checks before
        // anything is typed.
        QTest::mouseDClick(configs->viewport(), Qt::LeftButton, {}, row);
        ASSERT_TRUE(window->pnlRuleBottom->isVisible()) << "条件编辑 shows";
        // Clears what the field may already hold, so that the value is exactly "DN20".
        window->cbbValue->lineEdit()->clear();
        QTest::keyClicks(window->cbbValue->lineEdit(), QStringLiteral("DN20"));
        QTest::mouseClick(window->btnAdd, Qt::LeftButton);
        EXPECT_EQ(window->RzListBoxValueStr->count(), 1) << "the condition is listed";
        TfrmSettingQDDE* form = window->SettingForm();
        QTest::mouseClick(form->RzBtnpgcSel, Qt::LeftButton);
        ASSERT_TRUE(form->pgcSel->isVisible()) << "选择清单定额 shows the library pages";
        PickFirstRow(form, U("选择清单"), form->dbgAllQuotaListing);
        // GetCurConfig is tested for null first, because the wait may poll it at a moment when no
        // configuration is current.
        ASSERT_TRUE(road::WaitUntil([window] { return window->GetCurConfig() && window->GetCurConfig()->Count() == 1; }, 5000))
            << "the bill item is in the configuration";
        Shot(QStringLiteral("zf-2-configured"), window);
    });
    QTest::mouseClick(workbench->btnQDDESetting, Qt::LeftButton);
    // Waits until the registered answer has been used and the window has closed, so the file is
    // read only after that.
    ASSERT_TRUE(road::WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }, 20000));
    EXPECT_EQ(caption, U("做法配置-[DefaultEmpty13]"));

    // The template file, read again, holds the configuration with its condition and bill item.
    TCaAutoQDDEList again;
    ASSERT_EQ(again.LoadFromFile(file, Project()->GetListLib()), 0);
    TCaQDDEConfigList* list = again.FindConditionList(spec, category, subClass);
    ASSERT_NE(list, nullptr);
    // Exactly one configuration more than before, with the new one at the end, where Item(before)
    // fetches it.
    ASSERT_EQ(list->Count(), before + 1);
    TCaQDDEConfigItem* added = list->Item(before);
    EXPECT_EQ(added->GetConditionList()->Count(), 1);
    EXPECT_EQ(added->GetConditionList()->Item(0)->GetEqualValue(), U("DN20"));
    EXPECT_EQ(added->Count(), 1) << "its bill item";
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(QLatin1Char('|')).toStdString();
    // The shipped template goes back as it was for the walks that follow.
    ASSERT_TRUE(shipped.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The bytes reach the disk at the latest when shipped is destroyed at the end of the test,
    // since QFile's destructor closes and flushes the file.
    shipped.write(original);
}
