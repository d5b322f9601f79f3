// The report's rows written into a workbook as the user works it: the save dialog answered by
// the test, the questions and notices recorded, and every written workbook read back with
// openpyxl.
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/quantities/unCaSummaryReportTreeView.h"
#include "Forms/reports/unCaLoopReportView.h"
#include "Forms/reports/unCaQDDEReportView.h"
#include "Forms/reports/unCaSummaryPlainView.h"
#include "Forms/reports/unReportExport.h"
#include "Platform/unFileLocker.h"
#include "ReportTestSupport.h"
#include "TestSupport.h"
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace reporttest;
using summarytreetest::U;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

// Prints the first sheet as one JSON object, with cells keyed by coordinate such as "F3". "t" is
// the Python type name, which tells a number ("int", "float") from text ("str") and from a cell
// without a value ("NoneType"). Row heights are listed only where the file sets one, so a missing
// key means no fixed height.
const char* const ReadBackScript = R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
cells = {}
for row in ws.iter_rows():
    for c in row:
        cells[c.coordinate] = {"v": c.value, "t": type(c.value).__name__, "fmt": c.number_format,
                               "bold": bool(c.font.b), "size": c.font.sz, "font": c.font.name,
                               "h": c.alignment.horizontal, "vc": c.alignment.vertical,
                               "border": c.border.left.style, "wrap": bool(c.alignment.wrap_text)}
out = {"sheets": wb.sheetnames, "merged": [str(r) for r in ws.merged_cells.ranges], "cells": cells,
       "heights": {str(k): v.height for k, v in ws.row_dimensions.items() if v.height is not None},
       "widths": {k: v.width for k, v in ws.column_dimensions.items()},
       "printTitles": str(ws.print_title_rows), "header": ws.oddHeader.right.text,
       "grid": ws.sheet_view.showGridLines, "printGrid": ws.print_options.gridLines}
print(json.dumps(out, ensure_ascii=False))
)PY";

QJsonObject ReadBack(const QString& AFile)
{
    // With -c the file name reaches the script as sys.argv[1]. If Python or openpyxl fails, the
    // expectations here report it and the returned object is empty, so the caller's checks fail as
    // well instead of crashing.
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(ReadBackScript), AFile});
    EXPECT_TRUE(py.waitForFinished(60000));
    const QByteArray out = py.readAllStandardOutput();
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(out).object();
}

// A column width as the sheet file stores it: the width in characters of 7 pixels plus the
// 5 pixels of cell padding, to 1/256 of a character.
double StoredWidth(double AWidth) { return std::floor((int(AWidth * 7 + 0.5) + 5) / 7.0 * 256) / 256; }

// The progress window, as calls; a test may act when it shows.
class TBusyLog : public IBusyProgressUi {
public:
    // Holds the text of each busy window shown and "hide" for each HideMsgForm. The step calls are
    // not recorded, so tests can compare the whole list.
    QStringList Calls;
    std::function<void()> OnShow;
    void ShowMsgWithProgress(const QString&, int, int) override { }
    void ShowMsgText(const QString&, int, bool) override { }
    void HideMsgForm(bool) override { Calls << QStringLiteral("hide"); }
    void ShowBusyProgress(const QString& text, bool, bool) override
    {
        // Logged before OnShow runs, so the text is in the list whatever the test does to the
        // files at that moment.
        Calls << text;
        if (OnShow)
            OnShow();
    }
    void StepBusyProgress(const QString&, int) override { }
    void SetBusyProgressMax(int) override { }
    void StepBusyProgressBy(int) override { }
};

// Runs exports without a user: questions are answered from Answers, file names come from Names,
// and what was shown, asked or proposed is collected in lists. A test fills the queues before it
// calls Export.
class ReportExportTest : public ReportProjectTest {
protected:
    void SetUp() override
    {
        ReportProjectTest::SetUp();
        ASSERT_TRUE(FDir.isValid());
        // The hooks below capture this fixture, so TearDown has to take every one of them out
        // again.
        FPrevBox = SetMessageBoxProc([this](const QString& text, const QString&, TMsgBoxIcon) { Shown << text; });
        SetMessageDlgHook([this](const QString& text, TMsgDlgType, TMsgDlgButtons) {
            Asked << text;
            // Answers are used up in order. A question no test has prepared counts as No, so
            // nothing is overwritten by accident.
            return Answers.isEmpty() ? qint32(mrNo) : Answers.takeFirst();
        });
        FPrevDialog = SetReportExportFileDialog([this](QWidget*, const QString& AFilter, const QString& AProposed,
                                                       QString& AFile) {
            // Recorded before the outcome is known, so the size of Proposed is the number of times
            // the dialog was shown, cancelled ones included.
            Filters << AFilter;
            Proposed << AProposed;
            // An empty queue plays the user cancelling the dialog. This also ends the export's
            // loop of asking again.
            if (Names.isEmpty())
                return false;
            AFile = Names.takeFirst();
            return true;
        });
        SetBusyProgressUi(&Busy);
    }
    void TearDown() override
    {
        // The hooks go before the base fixture is taken down, so no call can reach this object or
        // Busy afterwards.
        SetBusyProgressUi(nullptr);
        SetReportExportFileDialog(FPrevDialog);
        SetMessageDlgHook(nullptr);
        SetMessageBoxProc(FPrevBox);
        ReportProjectTest::TearDown();
    }
    QString Path(const QString& AName) const { return FDir.filePath(AName); }
    // An electrical bill item "配管<code>" in metres over a component of the quantity.
    TCaListing* BillOf(const QString& AQty, TCaBluePrint* APage, const QString& ACode)
    {
        // The code is part of the set's name, so every bill gets a set of its own, such as "灯具A".
        return Bind(SummaryOf(Comp(AddSet(U("灯具") + ACode), AQty, APage)), ACode);
    }

    // A six-column report whose quantity column (4) holds the texts.
    static TReportExportRows SixColumns(const QStringList& AQuantities)
    {
        // Columns count from 0, so 4 is the fifth, "工程量", column E of the sheet. Rows[0] is the
        // header; the sheet puts the title above it, so quantity i ends up in sheet row i + 3.
        TReportExportRows rows;
        rows.Title = U("定额项目汇总表");
        rows.ColumnCount = 6;
        rows.QtyColumn = 4;
        auto header = std::make_unique<TReportData>();
        const QStringList names{U("序号"), U("定额编号"), U("定额名称"), U("单位"), U("工程量"), U("计算式")};
        // Widths run from 5.5 to 10.5, each different, so a width written to the wrong column is
        // noticed.
        for (int i = 0; i < names.size(); ++i)
            header->AddWithColumnWidth(names[i], 5.5 + i);
        rows.Rows.push_back(std::move(header));
        for (int i = 0; i < AQuantities.size(); ++i) {
            auto row = std::make_unique<TReportData>();
            for (const QString& t : {QString::number(i + 1), U("1-1"), U("配管"), U("m"), AQuantities[i], U("2*3")})
                row->Add(t);
            rows.Rows.push_back(std::move(row));
        }
        return rows;
    }
    bool Export(const TReportExportRows& ARows)
    {
        return ExportToExcel(ARows.Title, ARows.ColumnCount, ARows.QtyColumn, ARows.Rows);
    }

    // A new folder for each test, deleted with its files when the fixture is destroyed.
    QTemporaryDir FDir;
    TMessageBoxProc FPrevBox;
    TReportExportFileDialog FPrevDialog;
    TBusyLog Busy;
    QStringList Shown;
    QStringList Asked;
    QList<qint32> Answers;
    QStringList Names;
    QStringList Proposed;
    QStringList Filters;
};

const QString SInterrupted = QStringLiteral("对不起，导出EXCEl过程被意外中断！请重试");
const QString SDone = QStringLiteral("报表已成功导出到指定目录！");

} // namespace

TEST(ReportExportRules, NumberFormatOfCountsTheDigitsAfterTheFirstDot)
{
    // Everything after the first dot counts, even another dot: "1.2.3" leaves "2.3", three
    // characters, hence "0.000". "1." keeps the bare dot, and a text without a dot gives no
    // format.
    const std::pair<const char*, const char*> cases[] = {
        {"7", ""}, {"", ""}, {"12.345", "0.000"}, {"1.", "0."}, {"0.5", "0.0"}, {"1.2.3", "0.000"}, {"abc", ""},
    };
    for (const auto& [value, format] : cases)
        EXPECT_EQ(NumberFormatOf(U(value)), U(format)) << value;
}

TEST(ReportExportRules, HeaderWidthsAreKeptAsNumberTexts)
{
    TReportData row;
    row.AddWithColumnWidth(U("序号"), 4.896);
    row.Add(U("x"));
    EXPECT_EQ(row.Count(), 2);
    EXPECT_EQ(row.GetItem(0), U("序号"));
    EXPECT_DOUBLE_EQ(row.GetColumnWidth(0), 4.896);
    // A cell added without a width reads as 0, and an index past the end gives an empty text
    // instead of failing.
    EXPECT_EQ(row.GetColumnWidth(1), 0);
    EXPECT_EQ(row.GetItem(5), QString());
}

TEST_F(ReportExportTest, EveryViewKindGivesItsTitleHeaderAndQuantityColumn)
{
    // The tree reports use this name as the heading of their quantity column. The plain summary
    // report keeps "工程量".
    ReportSumCode = U("长度");
    struct Case {
        std::unique_ptr<TBaseDataView> view;
        const char* title;
        QStringList header;
        int qty;
    };
    const QStringList bill{U("序号"), U("项目编号"), U("项目名称"), U("项目特征描述"), U("计量单位"), U("工程量"), U("计算式")};
    const QStringList tree{U("序号"), U("构件信息"), U("单位"), U("长度"), U("计算式")};
    const QStringList system{U("序号"), U("项目名称"), U("汇总工程量")};
    // Filled by push_back because a case owns its view through a unique_ptr, which can't be moved
    // out of an initializer list.
    std::vector<Case> cases;
    cases.push_back({std::make_unique<TCaDEReportView>(), "定额项目汇总表(电气)",
                     {U("序号"), U("定额编号"), U("定额名称"), U("单位"), U("工程量"), U("计算式")}, 4});
    cases.push_back({std::make_unique<TCaQDDEReportView>(), "清单定额项目汇总表(电气)", bill, 5});
    cases.push_back({std::make_unique<TCaQDReportView>(), "清单项目汇总表(电气)", bill, 5});
    cases.push_back({std::make_unique<TCaSummaryReportTreeView>(), "系统回路汇总表(电气)", tree, 3});
    cases.push_back({std::make_unique<TCaSummaryTreeViewFloor>(), "楼层汇总表(电气)", tree, 3});
    cases.push_back({std::make_unique<TCaSummaryPlainView>(), "汇总表(电气)",
                     {U("序号"), U("构件信息"), U("单位"), U("工程量"), U("计算式")}, 3});
    cases.push_back({std::make_unique<TCaElecticLoopView>(), "电气系统工程量汇总表", system, 2});
    cases.push_back({std::make_unique<TCaWeakElectricView>(), "弱电系统工程量汇总表", system, 2});
    cases.push_back({std::make_unique<TCaWaterView>(), "给排水系统工程量汇总表", system, 2});
    cases.push_back({std::make_unique<TCaFireProtectionView>(), "消防系统工程量汇总表", system, 2});
    cases.push_back({std::make_unique<TCaAirConditionView>(), "通风空调系统工程量汇总表", system, 2});
    cases.push_back({std::make_unique<TCaOtherSpecView>(), "其它系统工程量汇总表", system, 2});
    // Only the bill and summary reports add the speciality to their title. The system reports keep
    // theirs, as the last six cases show.
    ReportSpec = U("电气");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        TReportExportRows rows;
        ASSERT_TRUE(CollectReportRows(k.view.get(), rows));
        EXPECT_EQ(rows.Title, U(k.title));
        EXPECT_EQ(rows.ColumnCount, k.header.size());
        EXPECT_EQ(rows.QtyColumn, k.qty);
        // The views were never bound, so collecting gives the header row and no items.
        ASSERT_EQ(rows.Rows.size(), 1u);
        QStringList header;
        for (int i = 0; i < rows.Rows[0]->Count(); ++i)
            header << rows.Rows[0]->GetItem(i);
        EXPECT_EQ(header, k.header);
    }
    ReportSpec.clear();
    TReportExportRows rows;
    // The index relies on the order of the cases above: 0 is the quota report, and 3 further down
    // is the tree report. Without a speciality the brackets go from the title as well.
    ASSERT_TRUE(CollectReportRows(cases[0].view.get(), rows));
    EXPECT_EQ(rows.Title, U("定额项目汇总表"));
    EXPECT_DOUBLE_EQ(rows.Rows[0]->GetColumnWidth(2), 20.16);
    ASSERT_TRUE(CollectReportRows(cases[3].view.get(), rows));
    EXPECT_DOUBLE_EQ(rows.Rows[0]->GetColumnWidth(3), 8.967);
    EXPECT_FALSE(CollectReportRows(nullptr, rows));
    ReportSumCode.clear();
}

TEST_F(ReportExportTest, BillReportWithSpecialityIsProposedAndReadsBack)
{
    TCaBluePrint* page = AddFloor(U("1"));
    // Bill quantities keep two decimals.
    BillOf(U("12.25"), page, U("A"));
    TCaListing* unitless = BillOf(U("3"), page, U("B"));
    // A bill without a unit is exported with an empty quantity, although its quantity is 3: the
    // collected text is empty and the cell F4 has no value.
    unitless->SetUnits(QString());
    ReportSpec = U("电气");
    TCaQDReportView view;
    ASSERT_EQ(view.SetDataObject(Bills()), 0);
    ASSERT_EQ(view.DataViewBind(), 0);
    TReportExportRows rows;
    ASSERT_TRUE(CollectReportRows(&view, rows));
    ASSERT_EQ(rows.Rows.size(), 3u);
    EXPECT_EQ(rows.Rows[1]->GetItem(0), U("1"));
    EXPECT_EQ(rows.Rows[2]->GetItem(0), U("2"));
    EXPECT_EQ(rows.Rows[2]->GetItem(5), QString());

    Names << Path(U("bills.xlsx"));
    ASSERT_TRUE(Export(rows));
    // The proposed name is the report's title with ".xlsx" added. The same title names the sheet.
    EXPECT_EQ(Proposed, QStringList{U("清单项目汇总表(电气).xlsx")});
    EXPECT_EQ(Filters, QStringList{U("Excel Files|*.xlsx")});
    EXPECT_EQ(Shown, QStringList{SDone});
    EXPECT_EQ(Busy.Calls, (QStringList{U("正在导出到EXCEl,请等待！"), U("hide")}));

    const QJsonObject book = ReadBack(Path(U("bills.xlsx")));
    EXPECT_EQ(book[U("sheets")].toVariant().toStringList(), QStringList{U("清单项目汇总表(电气)")});
    EXPECT_EQ(book[U("merged")].toVariant().toStringList(), QStringList{U("A1:G1")});
    const QJsonObject cells = book[U("cells")].toObject();
    // Row 1 is the title and row 2 the header, so the first bill is in row 3. Quantity column 5,
    // counted from 0, is F.
    const QJsonObject qty = cells[U("F3")].toObject();
    EXPECT_EQ(qty[U("t")].toString(), U("float"));
    EXPECT_DOUBLE_EQ(qty[U("v")].toDouble(), 12.25);
    EXPECT_EQ(qty[U("fmt")].toString(), U("0.00"));
    EXPECT_EQ(cells[U("F4")].toObject()[U("t")].toString(), U("NoneType"));
    EXPECT_EQ(cells[U("E3")].toObject()[U("v")].toString(), U("m"));
    EXPECT_EQ(cells[U("C3")].toObject()[U("v")].toString(), U("配管A"));
    // The item number is text, as every cell outside the quantity column.
    EXPECT_EQ(cells[U("A3")].toObject()[U("t")].toString(), U("str"));
    // 13.104 characters are 92 pixels, 97 with the padding; 97 / 7 cut to 1/256 is 13.85546875.
    EXPECT_DOUBLE_EQ(book[U("widths")].toObject()[U("D")].toDouble(), StoredWidth(13.104));
}

TEST_F(ReportExportTest, SixColumnSheetHasThePartsLayout)
{
    Names << Path(U("six.xlsx"));
    // The four quantities fill E3 to E6: a decimal number, a whole number, a text that is no
    // number, and an empty one.
    ASSERT_TRUE(Export(SixColumns({U("12.345"), U("7"), U("abc"), QString()})));
    const QJsonObject book = ReadBack(Path(U("six.xlsx")));
    EXPECT_EQ(book[U("merged")].toVariant().toStringList(), QStringList{U("A1:F1")});
    // The header row, not the title, is repeated at the top of each printed page.
    EXPECT_EQ(book[U("printTitles")].toString(), U("$2:$2"));
    EXPECT_EQ(book[U("header")].toString(), U("第 &P 页，共 &N 页"));
    EXPECT_FALSE(book[U("grid")].toBool());
    EXPECT_EQ(book[U("heights")].toObject()[U("2")].toDouble(), 14.25);
    // Item rows keep no fixed height, so the spreadsheet program fits their wrapped text.
    EXPECT_FALSE(book[U("heights")].toObject().contains(U("3")));
    const QJsonObject w = book[U("widths")].toObject();
    // For the first column, 5.5 characters are 39 pixels, 44 with the padding, stored as
    // 6.28515625.
    for (int c = 0; c < 6; ++c)
        EXPECT_DOUBLE_EQ(w[QString(QChar(u'A' + c))].toDouble(), StoredWidth(5.5 + c)) << c;

    const QJsonObject cells = book[U("cells")].toObject();
    const QJsonObject title = cells[U("A1")].toObject();
    EXPECT_EQ(title[U("v")].toString(), U("定额项目汇总表"));
    EXPECT_TRUE(title[U("bold")].toBool());
    EXPECT_EQ(title[U("size")].toDouble(), 20);
    EXPECT_EQ(title[U("h")].toString(), U("center"));
    EXPECT_EQ(title[U("border")].toString(), U("thin"));
    const QJsonObject head = cells[U("E2")].toObject();
    EXPECT_EQ(head[U("v")].toString(), U("工程量"));
    EXPECT_TRUE(head[U("bold")].toBool());
    EXPECT_EQ(head[U("size")].toDouble(), 9);
    EXPECT_EQ(head[U("h")].toString(), U("center"));

    struct Cell {
        const char* at;
        const char* type;
        const char* format;
    };
    // "12.345" becomes a number showing three decimals, while "7" has no dot and keeps the General
    // format. "abc" stays text, and the empty quantity leaves a cell without a value. D3 stands
    // for the columns outside the quantity.
    const Cell expected[] = {{"E3", "float", "0.000"}, {"E4", "int", "General"}, {"E5", "str", "General"},
                             {"E6", "NoneType", "General"}, {"D3", "str", "General"}};
    // The style is the same for numbers, texts and the empty cell; numbers are aligned left too.
    for (const Cell& k : expected) {
        SCOPED_TRACE(k.at);
        const QJsonObject c = cells[U(k.at)].toObject();
        EXPECT_EQ(c[U("t")].toString(), U(k.type));
        EXPECT_EQ(c[U("fmt")].toString(), U(k.format));
        EXPECT_EQ(c[U("h")].toString(), U("left"));
        EXPECT_EQ(c[U("size")].toDouble(), 9);
        EXPECT_EQ(c[U("font")].toString(), U("宋体"));
        EXPECT_EQ(c[U("vc")].toString(), U("center"));
        EXPECT_EQ(c[U("border")].toString(), U("thin"));
        EXPECT_TRUE(c[U("wrap")].toBool());
    }
    EXPECT_DOUBLE_EQ(cells[U("E3")].toObject()[U("v")].toDouble(), 12.345);
    EXPECT_EQ(cells[U("E4")].toObject()[U("v")].toInt(), 7);
    EXPECT_EQ(cells[U("E5")].toObject()[U("v")].toString(), U("abc"));
}

TEST_F(ReportExportTest, SystemReportSpansThreeColumns)
{
    TCaElecticLoopView view;
    TReportExportRows rows;
    // A speciality other than the view's own, to show that the proposed name of a system report
    // doesn't follow it.
    ReportSpec = U("给排水");
    ASSERT_TRUE(CollectReportRows(&view, rows));
    Names << Path(U("system.xlsx"));
    ASSERT_TRUE(Export(rows));
    EXPECT_EQ(Proposed, QStringList{U("电气系统工程量汇总表.xlsx")});
    EXPECT_EQ(ReadBack(Path(U("system.xlsx")))[U("merged")].toVariant().toStringList(), QStringList{U("A1:C1")});
}

TEST_F(ReportExportTest, OverwriteAnsweredNoShowsTheDialogAgain)
{
    const QString file = Path(U("old.xlsx"));
    WriteFileBytes(file, "old");
    // The same file is picked twice: No brings the dialog back, and Yes the second time lets the
    // export overwrite it.
    Names << file << file;
    Answers << mrNo << mrYes;
    ASSERT_TRUE(Export(SixColumns({U("1")})));
    EXPECT_EQ(Proposed.size(), 2);
    EXPECT_EQ(Asked, (QStringList{U("当前文件已存在，是否覆盖？"), U("当前文件已存在，是否覆盖？")}));
    // An xlsx file is a zip archive, which starts with "PK", so the old content has been replaced.
    EXPECT_TRUE(ReadFileBytes(file).startsWith("PK"));

    // No, then a cancelled dialog: nothing written, nothing told.
    WriteFileBytes(file, "old");
    // One name only: after the No, the second dialog finds the queue empty and counts as
    // cancelled.
    Names = QStringList{file};
    Proposed.clear();
    Shown.clear();
    Answers << mrNo;
    EXPECT_FALSE(Export(SixColumns({U("1")})));
    EXPECT_EQ(Proposed.size(), 2);
    EXPECT_EQ(ReadFileBytes(file), "old");
    EXPECT_TRUE(Shown.isEmpty());
    // Busy.Calls was not cleared, so it may still hold the window and the hide of the first
    // export. More entries would mean the cancelled export had shown the window again.
    EXPECT_TRUE(Busy.Calls.isEmpty() || Busy.Calls.size() == 2);
}

TEST_F(ReportExportTest, FileInUseIsRefusedBeforeAndAfterTheSheetIsBuilt)
{
    const QString file = Path(U("busy.xlsx"));
    // The notice names the file with the platform's separators and breaks the line with "\r\n";
    // the comparison is exact.
    const QString inUse = QDir::toNativeSeparators(file) + U("\r\n已经被打开，无法被覆盖。");
    WriteFileBytes(file, "old");
    {
        TCaFileLocker other;
        // LockedFile returning false means this locker got the file. It holds the file until the
        // end of the block, so the second half of the test starts with it free.
        ASSERT_FALSE(other.LockedFile(file));
        Names << file;
        Answers << mrYes;
        EXPECT_FALSE(Export(SixColumns({U("1")})));
        EXPECT_EQ(Shown, QStringList{inUse});
        // After the refusal the dialog comes back, and the empty queue cancels it. The busy window
        // must not have been shown by then.
        EXPECT_EQ(Proposed.size(), 2);
        EXPECT_TRUE(Busy.Calls.isEmpty());
    }
    EXPECT_EQ(ReadFileBytes(file), "old");

    // Taken by another program while the sheet is built: the busy window goes too.
    Shown.clear();
    Names << file;
    Answers << mrYes;
    TCaFileLocker late;
    // The window shows after the first check has passed, so only a second check, made once the
    // sheet is built, can notice this lock. The locker is declared outside the hook so that it
    // still holds the file at that point.
    Busy.OnShow = [&] { ASSERT_FALSE(late.LockedFile(file)); };
    EXPECT_FALSE(Export(SixColumns({U("1")})));
    EXPECT_EQ(Shown, QStringList{inUse});
    // The first half left this list empty, so both entries belong to this export: the window is
    // hidden even though the export failed.
    EXPECT_EQ(Busy.Calls, (QStringList{U("正在导出到EXCEl,请等待！"), U("hide")}));
    EXPECT_EQ(ReadFileBytes(file), "old");
}

TEST_F(ReportExportTest, FailingWriteIsReportedAndLeavesNoFile)
{
    const QString folder = Path(U("gone"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + U("/report.xlsx");
    Names << file;
    // Removing the folder once the name has been accepted makes the write itself fail. The file
    // never existed, so no overwrite question comes first.
    Busy.OnShow = [&] { ASSERT_TRUE(QDir(folder).removeRecursively()); };
    EXPECT_FALSE(Export(SixColumns({U("1")})));
    EXPECT_EQ(Shown, QStringList{SInterrupted});
    EXPECT_EQ(Busy.Calls, (QStringList{U("正在导出到EXCEl,请等待！"), U("hide")}));
    // The failed export must leave no partial file and must not create the folder again.
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(ReportExportTest, NoDataViewTellsTheUserAndAsksNothing)
{
    // Takes no view from the caller. With no report open it stops at the notice, before any dialog
    // is shown.
    EXPECT_FALSE(ExportCurrentReport());
    EXPECT_EQ(Shown, QStringList{U("当前报表没有可导出的数据！")});
    EXPECT_TRUE(Proposed.isEmpty());
}
