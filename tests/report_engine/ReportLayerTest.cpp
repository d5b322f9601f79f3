/*
 * Runs the report engine from template bytes to finished pages and checks what comes out: texts,
 * rectangles, preview pixels, PDF and printer output. The usual test makes a TCaReport, binds a
 * TRowFeed to it, sets the feed's rows, loads the listing template and prepares. PrepareReport
 * then pulls rows through the feed's two callbacks, and the pages it leaves are read, painted or
 * exported. The feed logs requests as it answers them, so a test can tell when data was asked for
 * as well as what was printed. Checks that read a PDF back depend on the poppler command line
 * tools and are skipped where those are absent.
 */
#include "Forms/reports/engine/unReport.h"
#include "TestSupport.h"
#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// A plain listing: title, header, one stretching row band, summary, footer with page numbers.
QByteArray ListingTemplate(const char* AMasterExtra = "")
{
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<Report Version="1">
  <Page PaperSize="9" Orientation="Portrait" LeftMargin="10" TopMargin="10" RightMargin="10" BottomMargin="10" FontName="宋体" FontSize="10">
    <Band Kind="ReportTitle" Name="ReportTitle1" Height="20">
      <Text Name="Title" Left="0" Top="0" Width="190" Height="10" FontSize="16" FontBold="1" Align="Center" VCenter="1">汇总表</Text>
      <Text Name="Spec" Left="0" Top="10" Width="190" Height="8" Align="Center">[行_专业]</Text>
    </Band>
    <Band Kind="PageHeader" Name="PageHeader1" Height="8">
      <Text Name="H1" Left="0" Top="0" Width="20" Height="8" Frame="LTRB" Align="Center" VCenter="1">序号</Text>
      <Text Name="H2" Left="20" Top="0" Width="120" Height="8" Frame="LTRB" Align="Center" VCenter="1">名称</Text>
      <Text Name="H3" Left="140" Top="0" Width="50" Height="8" Frame="LTRB" Align="Center" VCenter="1">工程量</Text>
    </Band>
    <Band Kind="MasterData" Name="MasterData1" DataSet="dstRows" Height="7" Stretch="1")" ) +
           AMasterExtra + R"(>
      <Text Name="C1" Left="0" Top="0" Width="20" Height="7" Frame="LTRB" Align="Center">[行_序号]</Text>
      <Text Name="C2" Left="20" Top="0" Width="120" Height="7" Frame="LTRB" WordWrap="1">[行_名称]</Text>
      <Text Name="C3" Left="140" Top="0" Width="50" Height="7" Frame="LTRB" Align="Right">[行_工程量]</Text>
    </Band>
    <Band Kind="ReportSummary" Name="ReportSummary1" Height="8">
      <Text Name="End" Left="0" Top="0" Width="190" Height="8">合计 [行_合计] 项</Text>
    </Band>
    <Band Kind="PageFooter" Name="PageFooter1" Height="8">
      <Text Name="PageNo" Left="0" Top="0" Width="190" Height="8" Align="Center">第[Page#]页，共[TotalPages#]页</Text>
    </Band>
  </Page>
</Report>
)";
}

// Rows fed as the data module feeds them: the end asked before each row, values by name.
class TRowFeed {
public:
    // The report gets a pointer to FDataSet and lambdas that capture this, so the feed must stay
    // at its address and outlive any PrepareReport call on that report. Rows may be filled after
    // construction, because the lambdas read it when they are called.
    explicit TRowFeed(TCaReport& AReport) : FDataSet(QStringLiteral("dstRows"))
    {
        // RecNo is the zero-based index of the row about to be printed, so the end is reached once
        // it equals the row count. With no rows the first question already ends the band.
        FDataSet.OnCheckEOF = [this](TCaReportDataSet* ds, bool& eof) {
            EofAsked << ds->RecNo;
            eof = ds->RecNo >= int(Rows.size());
        };
        AReport.AddDataSet(&FDataSet);
        // A name that matches no branch leaves the value as it came. The row columns test RecNo
        // against Rows first, since the title and summary also ask for values and RecNo may then
        // stand past the last row; the two names used there do not depend on the record.
        AReport.OnGetValue = [this](const QString& name, QVariant& value) {
            Asked << name;
            const int rec = FDataSet.RecNo;
            if (name == U("行_专业"))
                value = U("———— 电气");
            else if (name == U("行_合计"))
                value = int(Rows.size());
            else if (rec < int(Rows.size()) && name == U("行_序号"))
                value = rec + 1;
            else if (rec < int(Rows.size()) && name == U("行_名称"))
                value = Rows[size_t(rec)].first;
            else if (rec < int(Rows.size()) && name == U("行_工程量"))
                value = Rows[size_t(rec)].second;
        };
        // Declaring the names is a separate step from answering them: a template variable that was
        // not added here makes PrepareReport throw, even if OnGetValue could supply it.
        for (const char* v : {"行_专业", "行_序号", "行_名称", "行_工程量", "行_合计"})
            AReport.AddVariable(U(v), QString());
    }
    std::vector<std::pair<QString, double>> Rows;
    QList<int> EofAsked;
    QStringList Asked;

private:
    TCaReportDataSet FDataSet;
};

QString ScreenshotDir()
{
    // The environment variable wins over a folder below the working directory. The folder is
    // created with its missing parents, so callers can write into it at once.
    const QString dir = qEnvironmentVariableIsSet("CA_SCREENSHOT_DIR") ? qEnvironmentVariable("CA_SCREENSHOT_DIR")
                                                                       : QDir::currentPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir;
}

// Rows that need three pages: 40 rows of 7 mm fit on a page of 277 mm less title and bands.
std::vector<std::pair<QString, double>> ManyRows(int ACount)
{
    std::vector<std::pair<QString, double>> rows;
    // Name and quantity both follow from the index, which lets a test recognise a row by either:
    // row 1 has 10.5 and row 90 has 10.5 + 89 = 99.5.
    for (int i = 0; i < ACount; ++i)
        rows.emplace_back(U("照明配管 SC20 第%1行").arg(i + 1), 10.5 + i);
    return rows;
}

} // namespace

TEST(ReportLayer, FeedsRowsByAskingTheEndBeforeEachRow)
{
    TCaReport report;
    TRowFeed feed(report);
    feed.Rows = {{U("配管"), 12.5}, {U("配线"), 3}};
    report.LoadFromBytes(ListingTemplate(), U("汇总表.fr3"));
    report.PrepareReport();
    // Two rows cost three questions: records 0 and 1 are there, record 2 ends the band. The exact
    // list also shows that the total page count in the footer is not obtained by running through
    // the data a second time.
    EXPECT_EQ(feed.EofAsked, (QList<int>{0, 1, 2}));
    ASSERT_EQ(report.PageCount(), 1);
    // Texts come in print order, band by band, with the footer last. Quantities are doubles, and 3
    // must print without a decimal part.
    EXPECT_EQ(report.PageTexts(0),
              (QStringList{U("汇总表"), U("———— 电气"), U("序号"), U("名称"), U("工程量"), U("1"), U("配管"), U("12.5"),
                           U("2"), U("配线"), U("3"), U("合计 2 项"), U("第1页，共1页")}));
}

TEST(ReportLayer, BreaksPagesAboveTheFooterAndRepeatsTheHeader)
{
    TCaReport report;
    TRowFeed feed(report);
    feed.Rows = ManyRows(90);
    report.LoadFromBytes(ListingTemplate(), U("汇总表.fr3"));
    report.PrepareReport();
    // Page one holds 34 rows. Later pages have no title, so 277 - 8 - 8 = 261 mm gives 37 rows,
    // and the remaining 90 - 34 - 37 = 19 rows and the summary go on page three.
    ASSERT_EQ(report.PageCount(), 3);
    const double footerTop = 297 - 10 - 8;
    int rowsSeen = 0;
    for (int p = 0; p < report.PageCount(); ++p) {
        const QStringList texts = report.PageTexts(p);
        EXPECT_EQ(texts.contains(U("汇总表")), p == 0) << p;
        EXPECT_TRUE(texts.contains(U("序号"))) << p;
        EXPECT_EQ(texts.last(), U("第%1页，共3页").arg(p + 1));
        for (const TCaPreparedText& t : report.Page(p).Texts) {
            // The footer's own text starts exactly at footerTop, 279 mm, and must not be measured
            // against that limit. The small tolerance absorbs rounding from adding up band
            // heights.
            if (t.Rect.top() < footerTop - 1e-6) {
                EXPECT_LE(t.Rect.bottom(), footerTop + 1e-6) << p;
            }
        }
        for (const QString& s : texts) {
            if (s.startsWith(U("照明配管"))) {
                // The counter runs across pages, so a row lost, repeated or swapped at a page
                // break fails here, and the total after the loop catches rows missing at the end.
                EXPECT_EQ(s, U("照明配管 SC20 第%1行").arg(++rowsSeen));
            }
        }
    }
    EXPECT_EQ(rowsSeen, 90);
    EXPECT_TRUE(report.PageTexts(2).contains(U("合计 90 项")));
}

TEST(ReportLayer, StretchingBandTakesTheTallestWrappedTextForAllItsFrames)
{
    TCaReport report;
    TRowFeed feed(report);
    QString longName;
    for (int i = 0; i < 12; ++i)
        longName += U("镀锌钢管 DN25 沿墙暗敷 ");
    feed.Rows = {{longName, 1}, {U("短"), 2}};
    report.LoadFromBytes(ListingTemplate(), U("汇总表.fr3"));
    report.PrepareReport();
    const auto& texts = report.Page(0).Texts;
    // Title 2, header 3, then the first row's three cells, the second row's three.
    ASSERT_GE(texts.size(), size_t(11));
    // Two title texts and three header texts come first, so the first row's cells are 5 to 7 and
    // the second row's 8 to 10. Adding a text to either band of the template shifts these indexes.
    const QRectF no = texts[5].Rect, name = texts[6].Rect, qty = texts[7].Rect;
    EXPECT_GT(name.height(), 7 * 2);
    // The cells beside the long name hold one line each, yet their frames must reach as low as the
    // wrapped one, or the grid would have gaps.
    EXPECT_DOUBLE_EQ(no.height(), name.height());
    EXPECT_DOUBLE_EQ(qty.height(), name.height());
    // The next row starts where the stretched one ends and is back at 7 mm, so the growth belongs
    // to one row and is not carried over.
    EXPECT_DOUBLE_EQ(texts[8].Rect.top(), name.bottom());
    EXPECT_DOUBLE_EQ(texts[8].Rect.height(), 7);
}

TEST(ReportLayer, UnknownVariableIsRefusedBeforeAnyPage)
{
    TCaReport report;
    TRowFeed feed(report);
    feed.Rows = {{U("配管"), 1}};
    report.LoadFromBytes(ListingTemplate(), U("汇总表.fr3"));
    // The first run succeeds on purpose: it leaves one page behind, so the count of 0 after the
    // refusal proves that old pages are dropped rather than merely never made.
    report.PrepareReport();
    ASSERT_EQ(report.PageCount(), 1);
    report.ClearVariables();
    report.AddVariable(U("行_序号"), QString());
    try {
        report.PrepareReport();
        FAIL() << "prepared";
    } catch (const EReportError& e) {
        EXPECT_EQ(e.Message(), U("报表模板“汇总表.fr3”无法显示：未知的变量 [行_专业]（第 6 行）"));
    }
    EXPECT_EQ(report.PageCount(), 0);
    // The single row was asked about twice in the first run, for records 0 and 1. A size still at
    // 2 means the variables are checked before the data set is touched.
    EXPECT_TRUE(feed.EofAsked.size() == 2) << "no row was asked for again";
}

TEST(ReportLayer, ChineseFontsFallBackToAnInstalledFamily)
{
    const QString family = TCaReport::FontFamily(U("宋体"));
    ASSERT_FALSE(family.isEmpty());
    // Being installed is not enough: the family must also be listed for Simplified Chinese, or
    // reports would print empty boxes. The machine running the test therefore needs such a font.
    EXPECT_TRUE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).contains(family)) << family.toStdString();
    EXPECT_TRUE(QFontDatabase::hasFamily(family));
}

TEST(ReportLayer, PreviewImageShowsTextAndFrames)
{
    TCaReport report;
    TRowFeed feed(report);
    feed.Rows = ManyRows(5);
    report.LoadFromBytes(ListingTemplate(), U("汇总表.fr3"));
    report.PrepareReport();
    const QImage img = report.PageImage(0, 96);
    EXPECT_EQ(img.format(), QImage::Format_ARGB32_Premultiplied);
    // Size in pixels is millimetres / 25.4 * dpi, so A4 at 96 dpi is about 794 by 1123.
    EXPECT_NEAR(img.width(), 210 / 25.4 * 96, 1);
    EXPECT_NEAR(img.height(), 297 / 25.4 * 96, 1);
    // The header's top frame line runs across the page at 30 mm (title 20 mm below the margin).
    const int y = int(30 / 25.4 * 96 + 0.5);
    int dark = 0;
    // Columns 56 to 736 are scanned, 681 in all, and more than 661 must be dark. Each column may
    // find the line one pixel above or below the computed y, since rounding and smoothing can move
    // it, and the break keeps a column from counting twice.
    for (int x = int(15 / 25.4 * 96); x < int(195 / 25.4 * 96); ++x)
        for (int dy = -1; dy <= 1; ++dy)
            if (qGray(img.pixel(x, y + dy)) < 128) {
                ++dark;
                break;
            }
    EXPECT_GT(dark, int(175 / 25.4 * 96));
    // Text ink in the title area, none in the empty lower half.
    auto inkIn = [&img](double x0, double y0, double x1, double y1) {
        int n = 0;
        for (int y = int(y0 / 25.4 * 96); y < int(y1 / 25.4 * 96); ++y)
            for (int x = int(x0 / 25.4 * 96); x < int(x1 / 25.4 * 96); ++x)
                n += qGray(img.pixel(x, y)) < 160;
        return n;
    };
    EXPECT_GT(inkIn(80, 10, 130, 20), 50);
    // Five rows end at 10 + 20 + 8 + 35 = 73 mm and the summary at 81, while the footer starts at
    // 279, so nothing may be painted between 150 and 270.
    EXPECT_EQ(inkIn(10, 150, 200, 270), 0);
    EXPECT_TRUE(img.save(ScreenshotDir() + U("/report_layer_preview.png")));
}

TEST(ReportLayer, PdfHoldsTheRowsAndPageTextsInOrder)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing (scripts/install-deps.sh installs it)";
    TCaReport report;
    TRowFeed feed(report);
    feed.Rows = ManyRows(90);
    report.LoadFromBytes(ListingTemplate(), U("汇总表.fr3"));
    report.PrepareReport();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("汇总表.pdf"));
    ASSERT_TRUE(report.ExportToPdf(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext ends each page with a form feed; skipping empty parts drops the piece after the
    // last one, so the list has one entry per page.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3) << text.toStdString();
    EXPECT_TRUE(pages[0].contains(U("汇总表")));
    EXPECT_TRUE(pages[0].contains(U("———— 电气")));
    EXPECT_TRUE(pages[1].contains(U("第2页，共3页")));
    EXPECT_TRUE(pages[2].contains(U("合计 90 项")));
    qsizetype at = 0;
    for (int i = 1; i <= 90; ++i) {
        // Each search starts at the previous hit, so the rows must appear in ascending order over
        // the whole document. The leading 第 keeps row 1 from matching inside row 11.
        const qsizetype found = text.indexOf(U("第%1行").arg(i), at);
        ASSERT_GE(found, 0) << i;
        at = found;
    }
    EXPECT_GE(text.indexOf(U("99.5")), 0);

    QProcess ppm;
    // Also renders the pages as PNG files for viewing. The last argument is a file name prefix to
    // which pdftoppm adds the page number.
    ppm.start(QStringLiteral("pdftoppm"),
              {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), pdf,
               ScreenshotDir() + QStringLiteral("/report_layer_pdf")});
    ASSERT_TRUE(ppm.waitForFinished(60000));
    EXPECT_EQ(ppm.exitCode(), 0);
}

TEST(ReportLayer, PdfOfAnUnpreparedReportIsNotWritten)
{
    TCaReport report;
    QTemporaryDir dir;
    // With no prepared pages the export must return false and leave no file, so a caller cannot
    // mistake an empty document for a result.
    EXPECT_FALSE(report.ExportToPdf(dir.filePath(QStringLiteral("x.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("x.pdf"))));
}

// The printer takes the same painting path; its PDF output lets the test read the pages back.
TEST(ReportLayer, PrinterGetsEveryPage)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing (scripts/install-deps.sh installs it)";
    TCaReport report;
    TRowFeed feed(report);
    feed.Rows = ManyRows(40);
    report.LoadFromBytes(ListingTemplate(), U("汇总表.fr3"));
    report.PrepareReport();
    // 34 rows fill the first page and 6 go to the second, which is why row 40 is looked for there.
    ASSERT_EQ(report.PageCount(), 2);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    ASSERT_TRUE(report.Print(printer));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {dir.filePath(QStringLiteral("printed.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(U("第1页，共2页")));
    EXPECT_TRUE(pages[1].contains(U("第40行")));
    EXPECT_TRUE(pages[1].contains(U("第2页，共2页")));
}

namespace {

QString ToolOutput(const QString& AProgram, const QStringList& AArguments)
{
    QProcess p;
    p.start(AProgram, AArguments);
    // Gives an empty string if the program cannot start or does not end within a minute, so the
    // caller's check on the output fails instead of the test hanging.
    if (!p.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The listing on another paper: its Page element with the paper's attributes in place of A4's.
QByteArray ListingOn(const QByteArray& APaper, bool ALandscape)
{
    QByteArray bytes = ListingTemplate();
    // Matches the template's Page attributes letter for letter. If their text or spacing there
    // changes, nothing is replaced and the listing stays on A4 portrait.
    bytes.replace("PaperSize=\"9\" Orientation=\"Portrait\"",
                  APaper + " Orientation=\"" + (ALandscape ? "Landscape" : "Portrait") + "\"");
    return bytes;
}

// The number of the last listing row a page holds; 0 for none.
int LastRowOn(const QStringList& ATexts)
{
    int last = 0;
    for (const QString& s : ATexts)
        if (s.startsWith(U("照明配管 SC20 第")))
            last = s.mid(11).chopped(1).toInt();
    return last;
}

} // namespace

// Every paper a printer offers lays the rows out to its own bottom, and the PDF and the printer
// get pages of that paper.
TEST(ReportLayer, RowsAreLaidOutOnThePaperAndItsOrientation)
{
    const bool tools = !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
                       !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    // Width and Height are those after turning, so a landscape case has them swapped against its
    // paper. The last case uses a fractional height to show that sizes are not rounded to whole
    // millimetres.
    const struct {
        const char* Label;
        QByteArray Paper;
        bool Landscape;
        double Width, Height; // mm, as laid out
        const char* PdfName;  // as pdfinfo names the page size; "" for none
    } papers[] = {
        {"A4 portrait", "PaperSize=\"9\"", false, 210, 297, "(A4)"},
        {"A4 landscape", "PaperSize=\"9\"", true, 297, 210, "(A4)"},
        {"A3 landscape", "PaperSize=\"8\"", true, 420, 297, "(A3)"},
        {"A3 portrait", "PaperSize=\"8\"", false, 297, 420, "(A3)"},
        {"B5 portrait", "PaperSize=\"13\"", false, 182, 257, ""},
        {"B5 landscape", "PaperSize=\"13\"", true, 257, 182, ""},
        {"a paper of its own", "PaperSize=\"256\" PaperWidth=\"200\" PaperHeight=\"250.5\"", false, 200, 250.5, ""},
    };
    for (const auto& c : papers) {
        SCOPED_TRACE(c.Label);
        TCaReport report;
        TRowFeed feed(report);
        feed.Rows = ManyRows(150);
        const QByteArray bytes = ListingOn(c.Paper, c.Landscape);
        report.LoadFromBytes(bytes, U("汇总表.fr3"));
        // Loading what was saved and saving it again must give the same bytes, so each paper's
        // attributes survive a round trip.
        EXPECT_EQ(report.Template().SaveToBytes(), [&] {
            TCaReportTemplate again;
            again.LoadFromBytes(report.Template().SaveToBytes(), U("汇总表.fr3"));
            return again.SaveToBytes();
        }());
        EXPECT_NEAR(report.Template().PaperWidth(), c.Width, 0.01);
        EXPECT_NEAR(report.Template().PaperHeight(), c.Height, 0.01);
        report.PrepareReport();
        ASSERT_GE(report.PageCount(), 2);
        // Every row above the footer, and no room left under the first page's last row.
        const double footerTop = c.Height - 10 - 8;
        double lowest = 0;
        for (const TCaPreparedText& t : report.Page(0).Texts)
            if (t.Rect.top() < footerTop - 1e-6) {
                EXPECT_LE(t.Rect.bottom(), footerTop + 1e-6);
                lowest = std::max(lowest, t.Rect.bottom());
            }
        // A4 landscape is the tight case: 210 - 20 - 36 = 154 mm takes exactly 22 rows, whose
        // bottom at 192 mm meets the footer. Breaking a row too early would leave 7 mm free and
        // fail here.
        EXPECT_GT(lowest + 7, footerTop) << "a further row would have fitted";
        const int lastOnFirst = LastRowOn(report.PageTexts(0));
        EXPECT_EQ(LastRowOn(report.PageTexts(1)) - lastOnFirst > 0, true);
        // At 25.4 dpi one pixel is one millimetre, so the image size can be compared with the
        // paper directly.
        const QImage image = report.PageImage(0, 25.4);
        EXPECT_NEAR(image.width(), c.Width, 1);
        EXPECT_NEAR(image.height(), c.Height, 1);
        // Without the tools only the PDF part is left out; the layout checks above have run for
        // this paper already.
        if (!tools)
            continue;

        QTemporaryDir dir;
        const QString exported = dir.filePath(QStringLiteral("exported.pdf"));
        ASSERT_TRUE(report.ExportToPdf(exported));
        const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        ASSERT_TRUE(report.Print(printer));
        for (const QString& pdf : {exported, printed}) {
            SCOPED_TRACE(pdf.toStdString());
            const QString info = ToolOutput(QStringLiteral("pdfinfo"), {pdf});
            // Captures width, height and, if pdfinfo prints one, the paper name in brackets. Sizes
            // are in points, 72 to the inch, so 210 mm should read about 595.3.
            const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts\\s*(\\S*)"));
            const QRegularExpressionMatch m = size.match(info);
            ASSERT_TRUE(m.hasMatch()) << info.toStdString();
            EXPECT_NEAR(m.captured(1).toDouble(), c.Width * 72 / 25.4, 1.5) << info.toStdString();
            EXPECT_NEAR(m.captured(2).toDouble(), c.Height * 72 / 25.4, 1.5) << info.toStdString();
            if (*c.PdfName) {
                EXPECT_EQ(m.captured(3), U(c.PdfName));
            }
            // The run of spaces is pdfinfo's own column padding and is part of the match.
            EXPECT_TRUE(info.contains(U("Pages:           %1\n").arg(report.PageCount()))) << info.toStdString();
            const QString first = ToolOutput(QStringLiteral("pdftotext"),
                                             {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                              pdf, QStringLiteral("-")});
            EXPECT_TRUE(first.contains(U("第%1行").arg(lastOnFirst))) << first.toStdString();
            // The page break in the file must be the one laid out: the row after the last one on
            // page one may not show up in that page's text.
            EXPECT_FALSE(first.contains(U("第%1行").arg(lastOnFirst + 1))) << first.toStdString();
        }
    }
}
