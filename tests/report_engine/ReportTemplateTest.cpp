/*
 * Checks how report templates are read, written and refused. TCaReportTemplate is tested through
 * its bytes: what it saves must load again and save to the same bytes, whether built in code, read
 * from a file, mutated or given a chosen paper. TCaReport is used where the outcome for a user
 * matters: a bad template raises an EReportError naming file, cause and line, and leaves no bands
 * or pages behind.
 */
#include "Forms/reports/engine/unReport.h"
#include "TestSupport.h"
#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Lines 1-4 of every case; the case's own element starts on line 5.
QByteArray Wrap(const char* ABody)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Report Version=\"1\">\n"
                      "  <Page PaperSize=\"9\">\n    <Band Kind=\"PageHeader\" Name=\"PageHeader1\" Height=\"8\"/>\n") +
           ABody + "\n  </Page>\n</Report>\n";
}

} // namespace

TEST(ReportTemplate, WriteReadWriteGivesEqualBytes)
{
    TCaReportTemplate t;
    // PaperSize is left at its default here; the width of 297 checked below is that default A4
    // sheet turned on its side.
    t.Landscape = true;
    t.LeftMargin = 12.5;
    t.Font = {U("黑体"), 10.5, true};
    auto band = std::make_unique<TCaReportBand>();
    band->Kind = bkMasterData;
    band->Name = U("MasterData1");
    band->DataSet = U("dstSummaryPlain");
    band->Height = 6.25;
    band->Stretch = true;
    auto text = std::make_unique<TCaReportTextObject>();
    text->Name = U("Memo1");
    text->Left = 0.1;
    // 0.1 and a repeating third have no exact binary form, so they show whether writing numbers
    // settles after one pass instead of drifting with each save.
    text->Width = 33.3333333333333;
    text->Height = 6.25;
    // Leading and trailing blanks, markup characters, quotes and a line break are what XML
    // handling tends to trim or alter; the text must come back unchanged.
    text->Text = U("  前导空白 <&> \"引号\"\n第二行 [汇总表_序号] ");
    text->Font = {U("宋体"), 9, false};
    text->Align = txaRight;
    text->VCenter = true;
    text->Frame = flLeft | flBottom;
    text->WordWrap = true;
    // The move leaves the local pointer empty, so the original text is later reached through
    // t.Bands.
    band->Objects.push_back(std::move(text));
    t.Bands.push_back(std::move(band));
    auto footer = std::make_unique<TCaReportBand>();
    footer->Kind = bkPageFooter;
    footer->Name = U("PageFooter1");
    footer->Height = 5;
    t.Bands.push_back(std::move(footer));

    const QByteArray first = t.SaveToBytes();
    TCaReportTemplate back;
    back.LoadFromBytes(first, U("t.fr3"));
    EXPECT_EQ(back.SaveToBytes(), first);
    ASSERT_EQ(back.Bands.size(), size_t(2));
    const TCaReportTextObject& o = *back.Bands[0]->Objects[0];
    // Equal bytes alone would not show something lost in the very first save, so text, frame and
    // orientation are compared with the original values as well.
    EXPECT_EQ(o.Text, t.Bands[0]->Objects[0]->Text);
    EXPECT_EQ(o.Frame, flLeft | flBottom);
    EXPECT_TRUE(back.Landscape);
    EXPECT_EQ(back.PaperWidth(), 297);

    QTemporaryDir dir;
    const QString file = dir.filePath(U("汇总表.fr3"));
    ASSERT_TRUE(back.SaveToFile(file));
    TCaReportTemplate fromFile;
    fromFile.LoadFromFile(file);
    EXPECT_EQ(fromFile.SaveToBytes(), first);
}

TEST(ReportTemplate, TextSplitsIntoLiteralsVariablesAndPageNumbers)
{
    TCaReportTextObject t;
    t.Text = U("第[Page#]页，共[TotalPages#]页 [汇总表_序号][ 未闭合");
    const std::vector<TCaTextPiece> p = t.Pieces();
    // The pieces are 第, page, 页，共, total pages, 页 with its blank, the variable and the unclosed
    // rest. A bracket with no closing partner is kept as literal text and is not an error.
    ASSERT_EQ(p.size(), size_t(7));
    EXPECT_EQ(p[0].Kind, tpLiteral);
    EXPECT_EQ(p[0].Text, U("第"));
    EXPECT_EQ(p[1].Kind, tpPage);
    EXPECT_EQ(p[3].Kind, tpTotalPages);
    EXPECT_EQ(p[4].Text, U("页 "));
    EXPECT_EQ(p[5].Kind, tpVariable);
    // A variable piece holds the bare name without brackets, while a literal keeps its blanks.
    EXPECT_EQ(p[5].Text, U("汇总表_序号"));
    EXPECT_EQ(p[6].Kind, tpLiteral);
    t.Text = U("[汇总表_序号][ 未闭合");
    EXPECT_EQ(t.Pieces().back().Text, U("[ 未闭合"));
}

TEST(ReportTemplate, RefusesWhatItCannotRenderNamingFileCauseAndLine)
{
    struct TCase {
        const char* Label;
        QByteArray Bytes;
        const char* Cause;
    };
    const TCase cases[] = {
        {"not xml", "PK\x03\x04 binary", "不是有效的 XML（第 1 行）"},
        {"empty", "", "不是有效的 XML（第 1 行）"},
        {"other root", "<?xml version=\"1.0\"?>\n<TfrxReport Version=\"6\"/>", "不是报表模板（第 2 行）"},
        {"cut short", "<?xml version=\"1.0\"?>\n<Report Version=\"1\">\n<Page>", "不是有效的 XML（第 3 行）"},
        {"version", "<Report Version=\"2\"/>", "不支持的模板版本（第 1 行）"},
        {"group band element", Wrap("    <GroupHeader Name=\"GroupHeader1\"/>"), "未知的元素 GroupHeader（第 5 行）"},
        {"band kind", Wrap("    <Band Kind=\"Child\" Name=\"Child1\" Height=\"5\"/>"), "未知的带区类型 Child（第 5 行）"},
        {"script", Wrap("    <Script>begin end.</Script>"), "模板含有脚本，无法执行（第 5 行）"},
        {"script in a text", Wrap("    <Band Kind=\"PageFooter\" Height=\"5\">\n<Text><Script/></Text></Band>"),
         "模板含有脚本，无法执行（第 6 行）"},
        {"attribute", Wrap("    <Band Kind=\"PageFooter\" Height=\"5\" OnBeforePrint=\"x\"/>"), "未知的属性 OnBeforePrint（第 5 行）"},
        {"dataset", Wrap("    <Band Kind=\"MasterData\" Name=\"MasterData1\" DataSet=\"frxDBDataset1\" Height=\"5\"/>"),
         "主数据带区 MasterData1 的数据集 frxDBDataset1 不存在（第 5 行）"},
        {"no dataset", Wrap("    <Band Kind=\"MasterData\" Name=\"MasterData1\" Height=\"5\"/>"),
         "主数据带区 MasterData1 的数据集  不存在（第 5 行）"},
        {"too tall", Wrap("    <Band Kind=\"MasterData\" Name=\"MasterData1\" DataSet=\"dstRows\" Height=\"278\"/>"),
         "带区 MasterData1 高于页面（第 5 行）"},
        {"number", Wrap("    <Band Kind=\"PageFooter\" Name=\"F\" Height=\"-1\"/>"), "属性 Height 的值“-1”无效（第 5 行）"},
        {"frame", Wrap("    <Band Kind=\"PageFooter\" Height=\"5\"><Text Frame=\"LL\"/></Band>"),
         "属性 Frame 的值“LL”无效（第 5 行）"},
        {"paper", "<Report Version=\"1\"><Page PaperSize=\"999\"/></Report>", "不支持的纸张 999（第 1 行）"},
        {"paper number", "<Report Version=\"1\"><Page PaperSize=\"A3\"/></Report>", "不支持的纸张 A3（第 1 行）"},
        {"own paper without size", "<Report Version=\"1\"><Page PaperSize=\"256\" PaperWidth=\"100\"/></Report>",
         "自定义纸张缺少属性 PaperHeight（第 1 行）"},
        {"size of a known paper", "<Report Version=\"1\"><Page PaperSize=\"9\" PaperHeight=\"100\"/></Report>",
         "属性 PaperHeight 只用于自定义纸张（第 1 行）"},
        {"own paper too small",
         "<Report Version=\"1\"><Page PaperSize=\"256\" PaperWidth=\"5\" PaperHeight=\"100\"/></Report>",
         "属性 PaperWidth 的值“5”无效（第 1 行）"},
        {"margins of a small paper",
         "<Report Version=\"1\"><Page PaperSize=\"256\" PaperWidth=\"15\" PaperHeight=\"100\"/></Report>",
         "页边距大于纸张（第 1 行）"},
        {"two pages", "<Report Version=\"1\"><Page/>\n<Page/></Report>", "只能有一个页面（第 2 行）"},
        {"entity", "<!DOCTYPE Report [<!ENTITY a \"x\">]>\n<Report Version=\"1\"/>", "不是报表模板（第 1 行）"},
    };
    for (const TCase& c : cases) {
        TCaReport report;
        // dstRows is registered so that a band naming it passes the data set check; the band that
        // is too tall needs this to reach the height check. Other names, or none, are refused
        // while loading.
        TCaReportDataSet rows(U("dstRows"));
        report.AddDataSet(&rows);
        try {
            // A full path goes in, but the message is expected to show the file name alone.
            report.LoadFromBytes(c.Bytes, U("/报表/汇总表.fr3"));
            // Unlike FAIL, this records the failure and goes on, so one template that loads by
            // mistake does not hide the remaining cases.
            ADD_FAILURE() << c.Label << ": loaded";
        } catch (const EReportError& e) {
            EXPECT_EQ(e.Message(), U("报表模板“汇总表.fr3”无法显示：") + U(c.Cause)) << c.Label;
        }
        // Bands read before the faulty element must be gone as well, for instance the page header
        // that Wrap puts ahead of it.
        EXPECT_TRUE(report.Template().Bands.empty()) << c.Label;
        EXPECT_EQ(report.PageCount(), 0) << c.Label;
    }
}

TEST(ReportTemplate, RefusalKeepsNothingOfTheEarlierTemplate)
{
    TCaReport report;
    report.LoadFromBytes(Wrap(""), U("a.fr3"));
    // A template without data bands still prepares to one page, which gives the refusal below
    // something to clear.
    report.PrepareReport();
    EXPECT_EQ(report.PageCount(), 1);
    EXPECT_THROW(report.LoadFromBytes(Wrap("<Band Kind=\"X\"/>"), U("b.fr3")), EReportError);
    EXPECT_EQ(report.PageCount(), 0);
    // The lookup by name must forget the old template too, or a caller could go on using an object
    // of a report that is no longer loaded.
    EXPECT_EQ(report.FindObject(U("PageHeader1")), nullptr);
}

TEST(ReportTemplate, MissingFileRaisesTheFileOpenError)
{
    TCaReport report;
    QTemporaryDir dir;
    // A file that cannot be opened raises a different type from a template that cannot be read, so
    // callers can tell the two apart.
    EXPECT_THROW(report.LoadFromFile(dir.filePath(U("无.fr3"))), EFOpenError);
}

// The fuzz target's property over mutations of a real template: whatever reads writes bytes
// that read back and write again unchanged.
TEST(ReportTemplate, MutatedTemplatesThatReadRoundTrip)
{
    TCaReportTemplate seed;
    seed.LoadFromBytes(Wrap("    <Band Kind=\"PageFooter\" Name=\"F\" Height=\"5\">\n"
                            "      <Text Name=\"T\" Left=\"1\" Width=\"20\" Frame=\"LT\" Align=\"Center\">第[Page#]页&#13;\t&amp;</Text>\n"
                            "    </Band>"),
                       U("seed.fr3"));
    // Mutations start from saved bytes rather than the hand-written text, so they begin in the
    // form the writer itself produces.
    const QByteArray base = seed.SaveToBytes();
    // Mostly markup, quotes, entity characters, digits and attribute letters, which hit the syntax
    // more often than random bytes would.
    const char alphabet[] = "<>/=\"&;#x13 \r\n\tLTRB01.-e9[]a";
    quint32 state = 12345;
    // A linear congruential generator that wraps at 32 bits. The fixed start value makes each run
    // try the same mutations, so a failure can be repeated.
    auto next = [&state]() { return state = state * 1103515245u + 12345u; };
    int read = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = base;
        const int edits = 1 + int(next() % 4);
        for (int e = 0; e < edits; ++e) {
            // The size is read again for each edit because inserts and removals change it.
            // Position, character and kind are drawn in turn even when a removal ignores the
            // character.
            const int at = int(next() % quint32(bytes.size()));
            const char c = alphabet[next() % (sizeof(alphabet) - 1)];
            switch (next() % 3) {
            case 0: bytes[at] = c; break;
            case 1: bytes.insert(at, c); break;
            default: bytes.remove(at, 1); break;
            }
        }
        TCaReportTemplate t;
        try {
            t.LoadFromBytes(bytes, U("m.fr3"));
        } catch (const EReportError&) {
            continue;
        }
        ++read;
        const QByteArray first = t.SaveToBytes();
        TCaReportTemplate again;
        ASSERT_NO_THROW(again.LoadFromBytes(first, U("m.fr3"))) << bytes.toStdString();
        ASSERT_EQ(again.SaveToBytes(), first) << bytes.toStdString();
    }
    // Guards against an empty success: if nearly all mutations were refused, the round trip above
    // would hardly have been tried.
    EXPECT_GT(read, 100);
}

// A paper chosen in a page set-up keeps the printers' number when it has one and its own size
// otherwise, and reads back as the same paper.
TEST(ReportTemplate, APaperChosenIsKeptByNumberOrBySize)
{
    // Width and Height are for the upright sheet. ISO B5 at 176 by 250 must not be taken for the
    // numbered JIS B5 at 182 by 257. ExactMatch keeps Qt from snapping the last size to a similar
    // standard one, and as it is given 300 wide by 120 high, it must be stored upright as 120 by
    // 300.
    const struct {
        const char* Label;
        QPageSize Chosen;
        int PaperSize;
        double Width, Height;
    } cases[] = {
        {"A3", QPageSize(QPageSize::A3), 8, 297, 420},
        {"A4", QPageSize(QPageSize::A4), 9, 210, 297},
        {"B5", QPageSize(QPageSize::JisB5), 13, 182, 257},
        {"Letter", QPageSize(QPageSize::Letter), 1, 215.9, 279.4},
        {"ISO B5, no number", QPageSize(QPageSize::B5), TCaReportTemplate::UserPaperSize, 176, 250},
        {"a size of its own, given across",
         QPageSize(QSizeF(300, 120), QPageSize::Millimeter, QString(), QPageSize::ExactMatch), TCaReportTemplate::UserPaperSize,
         120, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        TCaReportTemplate t;
        t.SetPageSize(c.Chosen);
        EXPECT_EQ(t.PaperSize, c.PaperSize);
        EXPECT_NEAR(t.PaperWidth(), c.Width, 0.05);
        EXPECT_NEAR(t.PaperHeight(), c.Height, 0.05);
        t.Landscape = true;
        // Landscape swaps what PaperWidth and PaperHeight return. The copy read back is still
        // landscape, so its height is compared with the case's width.
        EXPECT_NEAR(t.PaperWidth(), c.Height, 0.05);
        const QByteArray first = t.SaveToBytes();
        TCaReportTemplate back;
        back.LoadFromBytes(first, U("t.fr3"));
        EXPECT_EQ(back.SaveToBytes(), first);
        EXPECT_EQ(back.PaperSize, c.PaperSize);
        EXPECT_NEAR(back.PaperHeight(), c.Width, 0.05);
    }
}
