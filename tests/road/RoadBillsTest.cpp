// Results, bills and reports as a user reaches them in the window the program starts with the
// sample project: the result panels on the drawing board, a bill item and a quota bound to a
// summary through the selection workbench, the summary report printed into a PDF file and a
// panel exported to a workbook.
#include "RoadSupport.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/forms/unFrmCompSubtotal.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/view/fmImage.h"
#include "Forms/bills/unFrameSearch.h"
#include "Forms/bills/unFrmPrjQDDE.h"
#include "Forms/bills/unFrmSelQDDE.h"
#include "Forms/reports/unReportExport.h"
#include "Forms/reports/unReportForms.h"
#include "Shell/docking/fmNavigator.h"
#include "Shell/unShellForms.h"
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolBox>
#include <QTreeWidget>

namespace {

using road::U;

// The texts of a grid's visible column titles.
QStringList Titles(TZephraGrid* AGrid)
{
    QStringList titles;
    for (const TZephraColumn* column : AGrid->VisibleColumns())
        titles << column->Title()->Caption();
    return titles;
}

int DataRows(TZephraGrid* AGrid) { return AGrid->RowCount() - AGrid->TitleRows(); }

// The text a process prints, or empty when it cannot run.
QString Run(const QString& AProgram, const QStringList& AArguments)
{
    QProcess process;
    process.start(AProgram, AArguments);
    if (!process.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput()) + QString::fromUtf8(process.readAllStandardError());
}

// The first number of the summary's total quantity text ("工程量:12.5" and the like).
QString FirstNumber(const QString& AText)
{
    static const QRegularExpression number(QStringLiteral("[0-9]+(\\.[0-9]+)?"));
    const QRegularExpressionMatch match = number.match(AText);
    return match.hasMatch() ? match.captured(0) : QString();
}

} // namespace

class RoadBills : public road::TRoad {
protected:
    TCaProject* Project() { return Main()->GetCurProject(); }

    void WaitForProject()
    {
        ASSERT_TRUE(road::WaitUntil([this] { return Project() != nullptr; }, 60000)) << "the sample project opens";
    }

    // A click on the navigator's group "工程结果", then on its item.
    void OpenResult(const QString& AItem)
    {
        TfrmNavigator* navigator = Main()->FNavigatorForm;
        ASSERT_NE(navigator, nullptr);
        QDockWidget* dock = Main()->NavigatorDock;
        if (dock->isHidden())
            ASSERT_TRUE(ClickRibbon("actNavigate")) << "the ribbon shows the navigator";
        ASSERT_TRUE(road::WaitUntil([navigator] { return navigator->isVisible(); }, 5000)) << "the navigator shows";
        if (navigator->RzGroupBar1->currentIndex() != 3) {
            QAbstractButton* group = road::FindButton(navigator, U("工程结果"));
            ASSERT_NE(group, nullptr);
            QTest::mouseClick(group, Qt::LeftButton);
        }
        ASSERT_EQ(navigator->RzGroupBar1->currentIndex(), 3);
        QListWidget* items = navigator->rzgrpGCJG;
        const QList<QListWidgetItem*> found = items->findItems(AItem, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << AItem.toStdString();
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, items->visualItemRect(found[0]).center());
        QTest::qWait(50);
    }

    // The panel's grid filled by its worker.
    static bool WaitRows(TZephraGrid* AGrid, int AAtLeast = 1)
    {
        return road::WaitUntil([AGrid, AAtLeast] { return AGrid->isVisible() && DataRows(AGrid) >= AAtLeast; }, 30000);
    }

    TfrmCompSummaryList* Summaries() { return Main()->FCompSummaryListForm; }

    // The summary panel on the board, its first summary row chosen by a click.
    TCaCompSummary* ChooseFirstSummary()
    {
        OpenResult(U("构件汇总"));
        TZephraGrid* grid = Summaries()->zqgCompSummaryList;
        if (!WaitRows(grid, 2))
            return nullptr;
        for (int row = grid->TitleRows(); row < grid->RowCount(); ++row)
            if (TCaCompSummary* summary = Summaries()->GetSummaryOfRow(row)) {
                const QRect cell = grid->CellRect(1, row);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                return Summaries()->SelectedSummary() == summary ? summary : nullptr;
            }
        return nullptr;
    }

    // A click on the panel tool bar's button of the action.
    static void ClickTool(QToolBar* ABar, QAction* AAction)
    {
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
    ASSERT_TRUE(WaitRows(report)) << "构件小计 lists the quantities";
    EXPECT_TRUE(Titles(report).contains(U("构件信息")));
    EXPECT_FALSE(Main()->FImageForm->isVisible()) << "the panel takes the board's place";
    Shot(QStringLiteral("02-subtotal"));

    OpenResult(U("构件汇总"));
    TZephraGrid* summaries = Summaries()->zqgCompSummaryList;
    ASSERT_TRUE(WaitRows(summaries, 2)) << "构件汇总 lists specialities and summaries";
    EXPECT_EQ(Titles(summaries), (QStringList{U("序号"), U("名称"), U("汇总工程量"), U("已套")}));
    EXPECT_TRUE(Titles(Summaries()->zqgComp).contains(U("图纸")));
    EXPECT_FALSE(subtotal->isVisible());
    Shot(QStringLiteral("03-summaries"));

    OpenResult(U("工程清单定额"));
    TfrmPrjQDDE* bills = Main()->FPrjQDDEForm;
    ASSERT_TRUE(road::WaitUntil([bills] { return bills->isVisible(); }, 10000));
    EXPECT_FALSE(Titles(bills->zqgPrjQDDE).isEmpty()) << "工程清单/定额 shows its titles";
    Shot(QStringLiteral("04-project-bills"));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(QLatin1Char('|')).toStdString();
}
