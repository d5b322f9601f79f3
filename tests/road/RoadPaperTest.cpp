// The summary report as a user sets its page up: "汇总报表" from the main window, "页面设置..."
// with A3 across, and the report printed into a PDF file whose pages are A3 across and hold the
// rows laid out again on them.
#include "RoadSupport.h"
#include "BusiModel/project/unCaProject.h"
#include "Forms/reports/engine/unReport.h"
#include "Forms/reports/unReportForms.h"
#include "Forms/reports/unReportPreviewControl.h"
#include "Shell/unShellForms.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolBar>

namespace {

using road::U;

// Drives the summary report's preview through page setup and printing, then reads the PDF back
// with the command-line programs pdfinfo and pdftotext and compares it with what the preview held.
// The window handlers are queued on Answers ahead of the clicks that bring their windows up, and
// they leave previewSeen, pages and pageEnds behind in locals of the test body. The file is looked
// at only after the preview has been seen and no modal window is left. Both programs have to be
// installed where the test runs.
QString ToolOutput(const QString& AProgram, const QStringList& AArguments)
{
    QProcess process;
    process.start(AProgram, AArguments);
    // waitForFinished also returns false when the program could not be started, so a missing tool
    // gives an empty string just as a run of over 60 seconds does.
    if (!process.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The last text of a prepared page above its footer: the page's last row.
QString LastRowText(const TCaReport& AReport, int APage)
{
    // Each fitting text overwrites the one before, so the last in the order of PageTexts remains.
    // A text holding "页" counts as the footer, and a page without a fitting text gives an empty
    // string.
    QString last;
    for (const QString& text : AReport.PageTexts(APage))
        if (!text.trimmed().isEmpty() && !text.contains(U("页")))
            last = text.trimmed();
    return last;
}

} // namespace

class RoadPaper : public road::TRoad {
protected:
    // Asked of the main window anew on each call, because the test polls it until the project has
    // been opened.
    TCaProject* Project() { return Main()->GetCurProject(); }
};

TEST_F(RoadPaper, PageSetUpOnA3AcrossPrintsA3PagesWithTheRowsLaidOutAgain)
{
    ASSERT_TRUE(road::WaitUntil([this] { return Project() != nullptr; }, 60000)) << "the sample project opens";
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("a3-report.pdf"));
    bool previewSeen = false;
    int pages = 0;
    QStringList pageEnds;
    // An ASSERT in here leaves only this handler, not the test. With a window of another type
    // previewSeen stays false, and the wait at the end of the test fails.
    Answers.Then([&](QWidget* AWindow) {
        auto* preview = qobject_cast<TfrmReportPreview*>(AWindow);
        ASSERT_NE(preview, nullptr) << road::WindowText(AWindow).toStdString();
        previewSeen = true;
        const QList<QListWidgetItem*> table = preview->clbPrnList->findItems(U("汇总表"), Qt::MatchExactly);
        ASSERT_EQ(table.size(), 1);
        // visualItemRect answers in coordinates of the list's viewport, so the mouse events go to
        // the viewport and not to the list itself.
        const QPoint at = preview->clbPrnList->visualItemRect(table[0]).center();
        QTest::mouseClick(preview->clbPrnList->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(preview->clbPrnList->viewport(), Qt::LeftButton, {}, at);
        ASSERT_EQ(preview->CurrentReport(), U("汇总表"));
        const QSize upright = preview->Preview->PageLabel()->pixmap().size();
        EXPECT_LT(upright.width(), upright.height()) << "A4 upright at first";
        Shot(QStringLiteral("01-preview-a4"), preview);

        // "页面设置": the paper A3, across.
        Answers.Then([&](QWidget* ADialog) {
            // The platform's dialog over an installed printer, the program's own over a PDF file.
            const bool platform = qobject_cast<QPageSetupDialog*>(ADialog) != nullptr;
            // Either dialog will do. The flag then picks the object names to search for, since the
            // two name their paper box and their landscape button differently.
            ASSERT_TRUE(platform || qobject_cast<TfrmPaperSetup*>(ADialog)) << road::WindowText(ADialog).toStdString();
            auto* paper = ADialog->findChild<QComboBox*>(platform ? QStringLiteral("pageSizeCombo") : QStringLiteral("cbbPaper"));
            ASSERT_NE(paper, nullptr);
            int a3 = -1;
            // The condition on a3 ends the loop at the first match. Only the start of the entry is
            // compared, so text after the paper's name does not matter.
            for (int i = 0; i < paper->count() && a3 < 0; ++i)
                if (paper->itemText(i).startsWith(QLatin1String("A3")))
                    a3 = i;
            ASSERT_GE(a3, 0) << "A3 is offered";
            paper->setCurrentIndex(a3);
            auto* across = ADialog->findChild<QRadioButton*>(platform ? QStringLiteral("landscape") : QStringLiteral("rbLandscape"));
            ASSERT_NE(across, nullptr);
            QTest::mouseClick(across, Qt::LeftButton);
            Shot(QStringLiteral("02-page-setup"), ADialog);
            // The caption depends on the language the dialog is shown in, so both forms are tried.
            QAbstractButton* ok = road::FindButton(ADialog, U("确定"));
            if (!ok)
                ok = road::FindButton(ADialog, U("OK"));
            ASSERT_NE(ok, nullptr);
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        // "打印" ▸ "打印当前预览的报表", the print dialog sent into a PDF file.
        Answers.ThenClick(U("确定"));
        Answers.Then([&](QWidget* ADialog) {
            ASSERT_NE(qobject_cast<QPrintDialog*>(ADialog), nullptr) << road::WindowText(ADialog).toStdString();
            auto* printers = ADialog->findChild<QComboBox*>(QStringLiteral("printers"));
            ASSERT_NE(printers, nullptr);
            // The platform dialog lists printing into a PDF file after the installed printers, so
            // the last entry is taken whatever their number.
            printers->setCurrentIndex(printers->count() - 1);
            QTest::qWait(20);
            auto* file = ADialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(file, nullptr);
            // Any file name the dialog proposes has to go first, or the typed path would be mixed
            // with it.
            file->clear();
            QTest::keyClicks(file, pdf);
            QAbstractButton* print = road::FindButton(ADialog, U("Print"));
            if (!print)
                print = road::FindButton(ADialog, U("打印"));
            ASSERT_NE(print, nullptr);
            QTest::mouseClick(print, Qt::LeftButton);
        });
        // The zero timer runs once this handler has returned to the event loop, with the answers
        // for the coming dialogs already queued. preview is captured by value because it is a
        // local of the handler, which is over by then; the test body's locals are still alive.
        QTimer::singleShot(0, preview, [&, preview] {
            QTest::mouseClick(preview->tlbCommon->widgetForAction(preview->actPage), Qt::LeftButton);
            const QSize across = preview->Preview->PageLabel()->pixmap().size();
            // 420 / 297 is about 1.414, while an upright page would give about 0.707, far outside
            // the tolerance of 0.01.
            EXPECT_NEAR(double(across.width()) / across.height(), 420.0 / 297, 0.01) << "A3 across in the preview";
            Shot(QStringLiteral("03-preview-a3-across"), preview);
            if (const TCaReport* report = preview->Preview->GetReport()) {
                // Page count and last rows are copied out now, while the preview still holds its
                // report; the exit click below closes it.
                pages = report->PageCount();
                for (int p = 0; p < pages; ++p)
                    pageEnds << LastRowText(*report, p);
            }
            QTest::mouseClick(preview->tlbCommon->widgetForAction(preview->actPrint), Qt::LeftButton);
            QTest::mouseClick(preview->tlbCommon->widgetForAction(preview->actExit), Qt::LeftButton);
        });
    });
    ASSERT_TRUE(ClickRibbon("actSummaryReport")) << "首页 ▸ 工程数据 ▸ 汇总报表";
    ASSERT_TRUE(road::WaitUntil([&] { return previewSeen && !QApplication::activeModalWidget(); }, 30000));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(QFileInfo::exists(pdf)) << "the report is printed into the file";

    const QString info = ToolOutput(QStringLiteral("pdfinfo"), {pdf});
    // A3 across is 420 x 297 mm, at 72 points to 25.4 mm about 1190.55 x 841.89 points. The
    // pattern takes the decimals as well as the rounded 1191 x 842.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+(1190\\.\\d+|1191) x (841\\.\\d+|842) pts \\(A3\\)"))))
        << info.toStdString();
    ASSERT_GT(pages, 0);
    // The line break closes the number, so that a count of 1 does not match a file of 1x pages
    // such as 12.
    EXPECT_TRUE(info.contains(U("Pages:           %1\n").arg(pages))) << info.toStdString();
    // Each page of the file ends with the row the preview laid out last on it.
    for (int p = 0; p < pages; ++p) {
        // The preview counts its pages from 0 and pdftotext from 1. The same number as first and
        // last page limits the text to that page, and "-" sends it to standard output.
        const QString page = QString::number(p + 1);
        const QString text = ToolOutput(QStringLiteral("pdftotext"),
                                        {QStringLiteral("-f"), page, QStringLiteral("-l"), page, pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(pageEnds.value(p))) << pageEnds.value(p).toStdString() << " on page " << page.toStdString()
                                                     << ": " << text.toStdString();
        if (p == 0) {
            EXPECT_TRUE(text.contains(U("汇总表"))) << text.toStdString();
        }
    }
}
