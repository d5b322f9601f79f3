// Export of a grid to a workbook as the user works it: the save dialog answered by typing the
// file name, the overwrite question and the in-use message answered by the test, and every
// written workbook read back with openpyxl.
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraGridExport.h"
#include "CommFormTestSupport.h"
#include "Platform/unFileLocker.h"
#include "TestSupport.h"
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

// Exports a small grid to workbooks in a temporary directory and checks both the dialogs on the
// way and the file that results. A test fills Grid and calls Export, which arranges the answers to
// the modal save dialog before it enters ExportGridToExcel; ReadBack then has a Python process
// turn the workbook into JSON to compare with. Messages, questions and progress calls reach Shown,
// Asked and Progress through hooks that SetUp installs and TearDown takes out again. Answers has
// to be filled before Export, because the overwrite question is asked while that call is still
// running.
QString U(const char* AText) { return QString::fromUtf8(AText); }

// A grid over a table of rows: each row a layer and one text per column.
class TTableGrid : public TZephraGrid {
public:
    // Texts may be shorter than the number of columns; GetCellText answers an empty string for the
    // columns it does not reach.
    struct TRow {
        int Layer;
        QStringList Texts;
    };
    std::vector<TRow> Rows;
    // Title rows are part of the count, so three entries in Rows under one title row give 4.
    int GetRowCount() const override { return TitleRows() + int(Rows.size()); }
    QString GetCellText(int ACol, int ARow) const override
    {
        // A title row maps to a negative index, hence the lower bound below; without it the vector
        // would be read in front of its start.
        const int r = RawToProviderRow(ARow);
        // Only the upper bound of ACol is checked, so callers have to pass a column of 0 or more.
        return r >= 0 && r < int(Rows.size()) && ACol < Rows[r].Texts.size() ? Rows[r].Texts[ACol] : QString();
    }
    int GetGridRowLayer(int ARow) const override
    {
        const int r = RawToProviderRow(ARow);
        // Layer 0 also means a top row, so a title row or a row past the end reads like one.
        return r >= 0 && r < int(Rows.size()) ? Rows[r].Layer : 0;
    }
};

// The progress window, as calls.
class TProgressLog : public IBusyProgressUi {
public:
    // Holds show, step and hide in the order they came. The other calls are dropped, so a test can
    // compare the whole list.
    QStringList Calls;
    void ShowMsgWithProgress(const QString&, int, int) override { }
    void ShowMsgText(const QString&, int, bool) override { }
    void HideMsgForm(bool) override { Calls << QStringLiteral("hide"); }
    void ShowBusyProgress(const QString& text, bool showCancel, bool) override
    {
        // The flag is written as 0 or 1. The text must hold no marker such as %1, because the
        // second arg would fill that one instead of its own.
        Calls << QStringLiteral("show %1 %2").arg(text).arg(showCancel);
    }
    void StepBusyProgress(const QString& text, int delta) override { Calls << QStringLiteral("step %1 %2").arg(text).arg(delta); }
    void SetBusyProgressMax(int) override { }
    void StepBusyProgressBy(int) override { }
};

// Prints one JSON object about the first sheet. A cell without a value is listed only if it is
// bold, and heights lists only rows that have a stored height, so a missing key is a result in
// itself. The type name under "t" tells a whole number from a fraction or a text, which JSON
// numbers alone would not. Chinese text is printed unescaped, so Python's standard output has to
// be UTF-8 for Qt to parse it.
const char* const ReadBackScript = R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
cells = {}
for row in ws.iter_rows():
    for c in row:
        if c.value is None and not c.font.b:
            continue
        cells[c.coordinate] = {"v": c.value, "t": type(c.value).__name__, "fmt": c.number_format,
                               "bold": bool(c.font.b), "size": c.font.sz, "font": c.font.name,
                               "border": c.border.left.style, "wrap": bool(c.alignment.wrap_text)}
out = {"title": ws.title, "merged": [str(r) for r in ws.merged_cells.ranges], "cells": cells,
       "orientation": ws.page_setup.orientation,
       "heights": {str(k): v.height for k, v in ws.row_dimensions.items() if v.height is not None},
       "widths": {k: v.width for k, v in ws.column_dimensions.items()}, "max_col": ws.max_column}
print(json.dumps(out, ensure_ascii=False))
)PY";

class GridExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // The box procedure that was set before is kept, so that TearDown can put it back for
        // later tests.
        FPrevBox = SetMessageBoxProc([this](const QString& text, const QString&, TMsgBoxIcon) { Shown.append(text); });
        // Each question takes one entry from Answers, and No is the answer once the list is empty.
        // With {mrYes} the first question gets Yes and a second one No, so a repeated question
        // cannot overwrite a file unnoticed.
        SetMessageDlgHook([this](const QString& text, TMsgDlgType, TMsgDlgButtons) {
            Asked.append(text);
            return Answers.isEmpty() ? qint32(mrNo) : Answers.takeFirst();
        });
        FForm.resize(500, 300);
        // The form becomes the parent in the next line and deletes the grid with itself, so the
        // fixture must not delete it.
        Grid = new TTableGrid;
        Grid->setParent(&FForm);
        Grid->setObjectName(U("zqgExport"));
        FForm.show();
        SetBusyProgressUi(&Progress);
    }
    void TearDown() override
    {
        // Progress is a member and dies with the fixture; a pointer left registered would dangle.
        SetBusyProgressUi(nullptr);
        SetMessageDlgHook(nullptr);
        SetMessageBoxProc(FPrevBox);
    }
    QString Path(const QString& AName) const { return FDir.path() + QLatin1Char('/') + AName; }

    // Runs the export with the save dialog answered by each name in turn (an empty name
    // cancels), checking the proposed name on the first showing.
    int Export(const QStringList& ANames, const QString& ATitle, bool AIndent = true, bool AWrap = false,
               bool ANumbers = true, const QStringList* AFilter = nullptr)
    {
        // A copy, because each showing of the dialog takes one name off the front.
        QStringList names = ANames;
        Proposed.clear();
        // Replaced from a zero timer and not inside respond, since the assignment destroys the
        // previous answer object, which may still be running that very function.
        std::unique_ptr<TModalAnswer> answer;
        // Ends the re-arming below with this call.
        QObject guard;
        // A named std::function, so that it can hand itself to the next answer. It returns void,
        // as ASSERT_NE requires; a failed check leaves this function only, not the export around
        // it.
        std::function<void(QWidget*)> respond = [&](QWidget* AModal) {
            auto* dialog = qobject_cast<QFileDialog*>(AModal);
            ASSERT_NE(dialog, nullptr);
            // This is the object name of the edit inside Qt's own file dialog. A native system
            // dialog has no such child, and the check below would fail.
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            // Read before anything is typed. One entry is added per showing, so the size of the
            // list tells how often the dialog came up.
            Proposed << edit->text();
            // When the names run out the dialog is cancelled, which keeps an export that asks
            // again from waiting forever.
            const QString name = names.isEmpty() ? QString() : names.takeFirst();
            // The next showing of the dialog is answered again.
            QTimer::singleShot(0, &guard, [&] { answer = std::make_unique<TModalAnswer>(respond); });
            if (name.isEmpty()) {
                dialog->reject();
                return;
            }
            // Typed over the proposal (pasted: QTest types ASCII keys only).
            edit->selectAll();
            // Inserting replaces the selected proposal, so the full path stands alone in the edit.
            edit->insert(name);
            QTest::keyClick(edit, Qt::Key_Return);
        };
        // Has to be in place before the export starts, because that call does not return while the
        // dialog is open.
        answer = std::make_unique<TModalAnswer>(respond);
        // The tests see 0 for a written workbook and -1 for an export that was cancelled or could
        // not be made.
        return ExportGridToExcel(Grid, ATitle, false, AIndent, AWrap, ANumbers, AFilter);
    }
    QJsonObject ReadBack(const QString& AFile)
    {
        // The script lands in the same directory as the workbooks, so after a ReadBack that
        // directory holds one file more than was exported.
        const QString script = Path(U("readback.py"));
        WriteFileBytes(script, ReadBackScript);
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {script, AFile});
        // False if Python cannot be started or needs more than a minute. The check does not stop
        // the test, and the exit code and error output are still reported below.
        EXPECT_TRUE(p.waitForFinished(60000));
        const QByteArray out = p.readAllStandardOutput();
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
        // Output that is not a JSON object gives an empty one here, so later comparisons fail on
        // missing keys instead of crashing.
        return QJsonDocument::fromJson(out).object();
    }
    // The columns become A, B and C, and their widths add up to 650 pixels. No row has layer 0, so
    // the smallest layer, 1, is the one exported without blanks.
    void FillTree()
    {
        Grid->AddColumn(U("Name"), U("名称"), 300);
        Grid->AddColumn(U("Qty"), U("工程量"), 200);
        Grid->AddColumn(U("Memo"), U("备注"), 150);
        Grid->Rows = {{1, {U("照明"), U("12.50"), U("a")}},
                      {2, {U("灯具"), U("12"), U("b")}},
                      {2, {U("开关"), U("多个"), U("")}}};
    }

    QTemporaryDir FDir;
    TMessageBoxProc FPrevBox;
    QWidget FForm;
    TTableGrid* Grid = nullptr;
    QStringList Shown;
    QStringList Asked;
    QList<qint32> Answers;
    // Emptied by each Export, whereas Shown, Asked and Progress.Calls keep growing until a test
    // clears them.
    QStringList Proposed;
    TProgressLog Progress;
};

TEST_F(GridExportTest, ATreeWithTitlesNumbersAndALandscapePage)
{
    FillTree();
    const QString file = Path(U("工程量.xlsx"));
    ASSERT_EQ(Export({file}, U("工程量表")), 0);
    EXPECT_EQ(Proposed, QStringList{U("工程量表.xlsx")});
    const QString busy = U("正在导出到EXCEl,请等待！");
    // Three data rows give three steps, whose number climbs from 1 to 3. The title row has no step
    // of its own.
    EXPECT_EQ(Progress.Calls, (QStringList{U("show ") + busy + U(" 0"), U("step ") + busy + U(" 1"),
                                           U("step ") + busy + U(" 2"), U("step ") + busy + U(" 3"), U("hide")}));
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(U("|")).toStdString();
    const QJsonObject book = ReadBack(file);
    EXPECT_EQ(book[U("title")].toString(), U("工程量表"));
    // The title is one merged cell across all exported columns, here three.
    EXPECT_EQ(book[U("merged")].toArray(), QJsonArray{U("A1:C1")});
    const QJsonObject cells = book[U("cells")].toObject();
    const QJsonObject a1 = cells[U("A1")].toObject();
    EXPECT_EQ(a1[U("v")].toString(), U("工程量表"));
    EXPECT_EQ(a1[U("font")].toString(), U("宋体"));
    EXPECT_EQ(a1[U("size")].toDouble(), 20);
    EXPECT_TRUE(a1[U("bold")].toBool());
    // Titles in row 2, bold; data from row 3, not bold.
    EXPECT_EQ(cells[U("B2")].toObject()[U("v")].toString(), U("工程量"));
    EXPECT_TRUE(cells[U("B2")].toObject()[U("bold")].toBool());
    EXPECT_EQ(cells[U("B2")].toObject()[U("size")].toDouble(), 9);
    EXPECT_FALSE(cells[U("A3")].toObject()[U("bold")].toBool());
    // Layer-1 tops without blanks, their children with two.
    EXPECT_EQ(cells[U("A3")].toObject()[U("v")].toString(), U("照明"));
    EXPECT_EQ(cells[U("A4")].toObject()[U("v")].toString(), U("  灯具"));
    EXPECT_EQ(cells[U("A5")].toObject()[U("v")].toString(), U("  开关"));
    // "12.50" as 12.5 in "0.00", "12" as 12 in "General", a word as text.
    EXPECT_EQ(cells[U("B3")].toObject()[U("v")].toDouble(), 12.5);
    EXPECT_EQ(cells[U("B3")].toObject()[U("fmt")].toString(), U("0.00"));
    EXPECT_EQ(cells[U("B4")].toObject()[U("v")].toDouble(), 12);
    EXPECT_EQ(cells[U("B4")].toObject()[U("t")].toString(), U("int"));
    EXPECT_EQ(cells[U("B4")].toObject()[U("fmt")].toString(), U("General"));
    EXPECT_EQ(cells[U("B5")].toObject()[U("v")].toString(), U("多个"));
    EXPECT_EQ(cells[U("B5")].toObject()[U("border")].toString(), U("thin"));
    // Rows 14.25 high; 650 pixels is landscape; widths 300 x 1.145 / 8.
    const QJsonObject heights = book[U("heights")].toObject();
    for (const char* row : {"2", "3", "4", "5"})
        EXPECT_DOUBLE_EQ(heights[U(row)].toDouble(), 14.25) << row;
    EXPECT_EQ(book[U("orientation")].toString(), U("landscape"));
    // The stored width carries the few hundredths of padding the format adds.
    EXPECT_NEAR(book[U("widths")].toObject()[U("A")].toDouble(), 300 * 1.145 / 8, 1.0);
    // 200 x 1.145 / 8 is 28.625.
    EXPECT_NEAR(book[U("widths")].toObject()[U("B")].toDouble(), 200 * 1.145 / 8, 1.0);
}

TEST_F(GridExportTest, HiddenAndFilteredColumnsAreLeftOutAndWithoutTitlesDataStartInRowTwo)
{
    FillTree();
    // This row moves the smallest layer from 1 to 0, which pushes every other row two blanks
    // further in than in the test before.
    Grid->Rows.insert(Grid->Rows.begin(), {0, {U("全部"), U("1"), U("c")}});
    // Without Qty the widths left are 300 + 150 = 450, and Memo moves from column C to B.
    Grid->Columns()->GetColumn(1)->SetVisible(false);
    for (int i = 0; i < 3; ++i)
        Grid->Columns()->GetColumn(i)->Title()->SetCaption(QString());
    const QString file = Path(U("b.xlsx"));
    ASSERT_EQ(Export({file}, U("表")), 0);
    QJsonObject book = ReadBack(file);
    QJsonObject cells = book[U("cells")].toObject();
    EXPECT_EQ(book[U("merged")].toArray(), QJsonArray{U("A1:B1")});
    EXPECT_EQ(book[U("max_col")].toInt(), 2);
    // Row 2 holds the first data row, bold; the memo column closed up to B.
    EXPECT_EQ(cells[U("A2")].toObject()[U("v")].toString(), U("全部"));
    EXPECT_TRUE(cells[U("A2")].toObject()[U("bold")].toBool());
    EXPECT_EQ(cells[U("B2")].toObject()[U("v")].toString(), U("c"));
    // After a layer-0 row every row counts from 0: layer 1 gets two blanks, layer 2 four.
    EXPECT_EQ(cells[U("A3")].toObject()[U("v")].toString(), U("  照明"));
    EXPECT_EQ(cells[U("A4")].toObject()[U("v")].toString(), U("    灯具"));
    EXPECT_FALSE(cells[U("A3")].toObject()[U("bold")].toBool());
    // 450 pixels is portrait.
    EXPECT_EQ(book[U("orientation")].toString(), U("portrait"));

    // A field filter skips a showing column: only Memo is left, in column A.
    const QStringList filter{U("Memo"), U("Qty")};
    // Name shows but is not in the filter, and Qty is in the filter but hidden. A column has to
    // pass both tests, so one remains.
    EXPECT_EQ(CountExportColumns(Grid, &filter), 1);
    const QString file2 = Path(U("c.xlsx"));
    ASSERT_EQ(Export({file2}, U("表"), true, false, true, &filter), 0);
    cells = ReadBack(file2)[U("cells")].toObject();
    EXPECT_EQ(cells[U("A2")].toObject()[U("v")].toString(), U("c"));
    EXPECT_FALSE(cells.contains(U("B2")));
}

TEST_F(GridExportTest, AnExistingFileIsOnlyOverwrittenWhenAnsweredYesAndNotInUse)
{
    FillTree();
    const QString file = Path(U("old.xlsx"));
    // Three bytes that are no workbook, so any write to the file shows up in a plain comparison.
    WriteFileBytes(file, "old");
    // No: the dialog comes back; cancelled then.
    Answers = {mrNo};
    // The first showing names the old file and the second is cancelled, which makes the two
    // proposals counted below.
    EXPECT_EQ(Export({file, QString()}, U("表")), -1);
    EXPECT_EQ(Asked, QStringList{U("当前文件已存在，是否覆盖？")});
    EXPECT_EQ(Proposed.size(), 2);
    EXPECT_EQ(ReadFileBytes(file), QByteArray("old"));

    // Yes while another program holds the file: the message, the dialog again.
    {
        // Holds the file until the end of this block; the check right after the block expects it
        // to be free again.
        TCaFileLocker other;
        ASSERT_FALSE(other.LockedFile(file));
        EXPECT_TRUE(IsFileInUse(file));
        Asked.clear();
        Answers = {mrYes};
        // Yes alone does not write: the file in use is reported once, the dialog returns, and the
        // empty name cancels it.
        EXPECT_EQ(Export({file, QString()}, U("表")), -1);
        EXPECT_EQ(Shown, QStringList{file + U("\n已经被打开，无法被覆盖。")});
        EXPECT_EQ(ReadFileBytes(file), QByteArray("old"));
    }
    EXPECT_FALSE(IsFileInUse(file));
    // A file that does not exist counts as not in use, so a new name can be written to.
    EXPECT_FALSE(IsFileInUse(Path(U("none.xlsx"))));
    Shown.clear();
    Answers = {mrYes};
    EXPECT_EQ(Export({file}, U("表")), 0);
    // An xlsx file is a zip archive and starts with these two letters, so the old bytes are gone.
    EXPECT_TRUE(ReadFileBytes(file).startsWith("PK"));
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(GridExportTest, WideGridsScaleTheWidthsAndWrappedRowsKeepTheirHeight)
{
    Grid->AddColumn(U("Name"), U("名称"), 1000);
    Grid->AddColumn(U("Qty"), U("工程量"), 700);
    Grid->Rows = {{1, {U("很长的一段文字"), U("3.250")}}};
    const QString file = Path(U("wide.xlsx"));
    // Indenting is off and wrapping is on, the reverse of the defaults of Export.
    ASSERT_EQ(Export({file}, U("宽表[1]"), false, true), 0);
    const QJsonObject book = ReadBack(file);
    // A sheet name cannot hold brackets: the title row keeps them.
    EXPECT_EQ(book[U("title")].toString(), U("宽表_1_"));
    EXPECT_EQ(book[U("cells")].toObject()[U("A1")].toObject()[U("v")].toString(), U("宽表[1]"));
    // 1700 pixels: the divisor is 1700 / 850 x 8 = 16.
    EXPECT_NEAR(book[U("widths")].toObject()[U("A")].toDouble(), 1000 * 1.145 / 16, 1.0);
    // 700 x 1.145 / 16 is about 50.1. With the divisor 8 of narrower grids it would be about
    // 100.2, far outside the tolerance of 1.
    EXPECT_NEAR(book[U("widths")].toObject()[U("B")].toDouble(), 700 * 1.145 / 16, 1.0);
    const QJsonObject cells = book[U("cells")].toObject();
    EXPECT_TRUE(cells[U("A3")].toObject()[U("wrap")].toBool());
    // The format keeps the decimals of the cell text: "3.250" has three, so trailing zeros still
    // show although the stored value is 3.25.
    EXPECT_EQ(cells[U("B3")].toObject()[U("fmt")].toString(), U("0.000"));
    const QJsonObject heights = book[U("heights")].toObject();
    EXPECT_DOUBLE_EQ(heights[U("2")].toDouble(), 14.25);
    // A wrapped data row stores no height, which leaves the spreadsheet program to fit it to the
    // text; the title row above stays fixed.
    EXPECT_FALSE(heights.contains(U("3")));
}

TEST_F(GridExportTest, NothingToExportOrTooManyColumnsWritesNoFile)
{
    FillTree();
    const QString file = Path(U("none.xlsx"));
    for (int i = 0; i < 3; ++i)
        Grid->Columns()->GetColumn(i)->SetVisible(false);
    EXPECT_EQ(Export({file}, U("表")), -1);
    EXPECT_TRUE(Shown.isEmpty());
    EXPECT_FALSE(QFile::exists(file));

    // The three hidden columns do not count, so 27 columns are up for export.
    for (int i = 0; i < 27; ++i)
        Grid->AddColumn(U("F%1").arg(i), U("列"), 20);
    EXPECT_EQ(Export({file}, U("表")), -1);
    EXPECT_EQ(Shown, QStringList{U("对不起，导出EXCEl过程被意外中断！请重试")});
    EXPECT_FALSE(QFile::exists(file));
    // Every end hides the progress window it showed.
    EXPECT_EQ(Progress.Calls.filter(U("show")).size(), 2);
    EXPECT_EQ(Progress.Calls.filter(U("hide")).size(), 2);
    // Cancelling the dialog writes nothing either.
    Shown.clear();
    EXPECT_EQ(Export({QString()}, U("表")), -1);
    EXPECT_TRUE(Shown.isEmpty());
    // Taking mid(0, 0) gives an empty list, so the directory must hold no file at all. The script
    // is absent too, because nothing was read back in this test.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList{U("readback.py")}.mid(0, 0));
}

} // namespace
