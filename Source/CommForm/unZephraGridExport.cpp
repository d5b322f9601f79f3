/*
 * Exports a grid to an .xlsx workbook through libxlsxwriter. Two adapters present a TZephraGrid
 * and a QTableWidget as the same IGridExportSource, and the two widget overloads hand these to the
 * overload that does the work. That one asks for a target file, fills a workbook backed by a
 * temporary file in the same folder, closes it, and only then passes the finished bytes to
 * AtomicWriteFile. The result is 0 once the target is written and -1 for a null grid, a cancelled
 * dialog, nothing to export or a failure.
 */
#include "CommForm/unZephraGridExport.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/unZephraGrid.h"
#include "Platform/unFileLocker.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QScopeGuard>
#include <QComboBox>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QThread>
#include <map>
#include <memory>
#include <tuple>
#include <vector>
#include <xlsxwriter.h>

namespace {

const QString SInUse = QStringLiteral("已经被打开，无法被覆盖。");
const QString SBusy = QStringLiteral("正在导出到EXCEl,请等待！");
const QString SInterrupted = QStringLiteral("对不起，导出EXCEl过程被意外中断！请重试");
const char* const SheetFont = "宋体";
// In points, the unit worksheet_set_row takes.
constexpr double RowHeight = 14.25;

// Returns source column indexes in source order; a position in the result becomes the sheet
// column. A null filter admits every visible column, an empty one admits none, and a hidden column
// stays out even if the filter names it.
std::vector<int> ExportColumns(const IGridExportSource& Source, const QStringList* FieldFilter)
{
    std::vector<int> cols;
    for (int i = 0; i < Source.ColumnCount(); ++i)
        if (Source.ColumnVisible(i) && (!FieldFilter || FieldFilter->contains(Source.ColumnField(i))))
            cols.push_back(i);
    return cols;
}

// Holds a plain pointer, so the grid must outlive the adapter, and callers reject null first. Row
// numbers pass through unchanged; since the export loop starts at 1, the grid's row 0 is never
// written as data.
class TZephraGridSource final : public IGridExportSource {
public:
    explicit TZephraGridSource(const TZephraGrid* AGrid) : FGrid(AGrid) { }
    QWidget* Window() const override { return FGrid->window(); }
    int ColumnCount() const override { return FGrid->Columns()->Count(); }
    bool ColumnVisible(int ACol) const override { return FGrid->Columns()->GetColumn(ACol)->Visible(); }
    QString ColumnField(int ACol) const override { return FGrid->Columns()->GetColumn(ACol)->FieldName(); }
    double ColumnWidth(int ACol) const override { return FGrid->Columns()->GetColumn(ACol)->Width(); }
    QString ColumnCaption(int ACol) const override { return FGrid->Columns()->GetColumn(ACol)->Title()->Caption(); }
    int RowCount() const override { return FGrid->RowCount(); }
    QString CellText(int ACol, int ARow) const override { return FGrid->GetCellText(ACol, ARow); }
    int TreeColumn() const override { return FGrid->DrawExpandCellCol(); }
    int RowLayer(int ARow) const override { return FGrid->GetGridRowLayer(ARow); }

private:
    const TZephraGrid* FGrid;
};

// Row 0 of the source is the header; the widget's rows follow it.
class TTableWidgetSource final : public IGridExportSource {
public:
    explicit TTableWidgetSource(const QTableWidget* ATable) : FTable(ATable) { }
    QWidget* Window() const override { return FTable->window(); }
    int ColumnCount() const override { return FTable->columnCount(); }
    bool ColumnVisible(int ACol) const override { return !FTable->isColumnHidden(ACol); }
    QString ColumnField(int ACol) const override
    {
        // Qt returns null for a column whose header was never set; it then has an empty caption.
        // The same text serves as field name, so a filter would match on captions here.
        const QTableWidgetItem* item = FTable->horizontalHeaderItem(ACol);
        return item ? item->text() : QString();
    }
    double ColumnWidth(int ACol) const override { return FTable->columnWidth(ACol); }
    QString ColumnCaption(int ACol) const override { return ColumnField(ACol); }
    // Counts the header as a row: a table of 3 rows reports 4, the export visits 1 to 3, and
    // CellText subtracts 1 to read table rows 0 to 2.
    int RowCount() const override { return FTable->rowCount() + 1; }
    // A cell showing a drop-down (a role picked) exports the text picked.
    QString CellText(int ACol, int ARow) const override
    {
        // An item wins over a cell widget, so a combo box is consulted only where the cell has no
        // item at all.
        if (const QTableWidgetItem* item = FTable->item(ARow - 1, ACol))
            return item->text();
        const auto* box = qobject_cast<const QComboBox*>(FTable->cellWidget(ARow - 1, ACol));
        return box ? box->currentText() : QString();
    }

private:
    const QTableWidget* FTable;
};

// The look of one cell; the sheet's formats are made once per look.
struct TCellLook {
    bool Bold = false;
    double Size = 9;
    quint8 Align = LXW_ALIGN_NONE;
    bool Wrap = false;
    bool Border = true;
    QByteArray NumFormat;
    // Must include every field above: a field left out would let two different looks share
    // whichever format was made first.
    auto Key() const { return std::make_tuple(Bold, Size, Align, Wrap, Border, NumFormat); }
};

// Caches formats for one workbook. The workbook owns the lxw_format objects, so the pointers are
// valid only until it is closed and a cache must not be reused for another book.
class TFormats {
public:
    explicit TFormats(lxw_workbook* ABook) : FBook(ABook) { }
    lxw_format* Get(const TCellLook& L)
    {
        auto it = FFormats.find(L.Key());
        if (it != FFormats.end())
            return it->second;
        lxw_format* f = workbook_add_format(FBook);
        if (!f)
            throw EWriteError(SInterrupted);
        format_set_font_name(f, SheetFont);
        format_set_font_size(f, L.Size);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        // Vertical and horizontal alignment are stored separately by the library, so this second
        // call keeps the vertical centring.
        if (L.Align != LXW_ALIGN_NONE)
            format_set_align(f, L.Align);
        if (L.Bold)
            format_set_bold(f);
        if (L.Wrap)
            format_set_text_wrap(f);
        if (L.Border)
            format_set_border(f, LXW_BORDER_THIN);
        if (!L.NumFormat.isEmpty())
            format_set_num_format(f, L.NumFormat.constData());
        FFormats.emplace(L.Key(), f);
        return f;
    }

private:
    lxw_workbook* FBook;
    std::map<decltype(TCellLook().Key()), lxw_format*> FFormats;
};

// Turns a library status into an exception, so a failed write leaves the export through its catch
// block instead of going unnoticed.
void Check(lxw_error AError)
{
    if (AError != LXW_NO_ERROR)
        throw EWriteError(QString::fromUtf8(lxw_strerror(AError)));
}

// Sheet names may not hold []:*?/\ and are at most 31 characters long.
QString SheetName(const QString& ATitle)
{
    QString name = ATitle;
    for (QChar& c : name)
        if (QStringView(u"[]:*?/\\").contains(c))
            c = u'_';
    // Cut before the apostrophe tests, because cutting can leave an apostrophe as the last
    // character, and a sheet name may neither begin nor end with one.
    name = name.left(31);
    if (name.startsWith(u'\''))
        name[0] = u'_';
    if (name.endsWith(u'\''))
        name[name.size() - 1] = u'_';
    return name.trimmed().isEmpty() ? QStringLiteral("Sheet1") : name;
}

// Asks for the file until one is taken; empty when the user cancels.
QString ChooseFile(QWidget* AParent, const QString& ATitle)
{
    for (;;) {
        QFileDialog dialog(AParent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // The dialog's own overwrite prompt is off because the question is asked below. Answering
        // no, or picking a file in use, starts over with a new dialog.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setNameFilter(QStringLiteral("Excel Files (*.xlsx)"));
        dialog.setDefaultSuffix(QStringLiteral("xlsx"));
        dialog.selectFile(ATitle + QStringLiteral(".xlsx"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        const QString file = dialog.selectedFiles().constFirst();
        if (!QFileInfo::exists(file))
            return file;
        if (MessageDlg(QStringLiteral("当前文件已存在，是否覆盖？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
            continue;
        if (IsFileInUse(file)) {
            ShowMessageBox(QDir::toNativeSeparators(file) + QLatin1Char('\n') + SInUse, QString(), mbiInformation);
            continue;
        }
        return file;
    }
}

// Closes the book on early exits and exceptions. The status is dropped because a deleter may run
// during unwinding, where throwing would end the program.
struct TBookCloser {
    void operator()(lxw_workbook* B) const
    {
        if (B)
            (void)workbook_close(B);
    }
};

// Codes such as "030411001001" read as numbers but would lose their leading zero, and more
// than 15 digits do not survive a double: such texts are written as texts.
bool LosesDigitsAsNumber(const QString& AText)
{
    qsizetype at = 0;
    if (at < AText.size() && (AText[at] == QLatin1Char('+') || AText[at] == QLatin1Char('-')))
        ++at;
    // "007" and "-012" count as codes, while "0" and "0.5" do not, because no digit follows their
    // leading zero.
    if (at + 1 < AText.size() && AText[at] == QLatin1Char('0') && AText[at + 1].isDigit())
        return true;
    // Digits on both sides of the decimal point count, so "12345678.12345678" has 16 and stays
    // text.
    int digits = 0;
    for (QChar c : AText)
        digits += c.isDigit();
    return digits > 15;
}

} // namespace

// Uses the same selection as the export, so a caller can compare the count with the export's limit
// of 26 columns beforehand. A null grid counts as 0.
int CountExportColumns(const TZephraGrid* Grid, const QStringList* FieldFilter)
{
    return Grid ? int(ExportColumns(TZephraGridSource(Grid), FieldFilter).size()) : 0;
}

bool IsFileInUse(const QString& FileName)
{
    // Tested first because opening for ReadWrite would create a missing file.
    if (!QFileInfo::exists(FileName))
        return false;
    {
        // ReadWrite does not truncate, so the probe leaves the content alone. Any failure to open
        // counts as in use, a write-protected file included. The inner scope closes this handle
        // before the locker examines the file.
        QFile file(FileName);
        if (!file.open(QIODevice::ReadWrite))
            return true;
    }
    TCaFileLocker locker;
    return locker.LockedFile(FileName);
}

int ExportGridToExcel(TZephraGrid* Grid, const QString& Title, bool OpenAfterwards, bool IndentTree, bool WrapText,
                      bool NumbersAsNumbers, const QStringList* FieldFilter)
{
    if (!Grid)
        return -1;
    // The temporary adapter lives until this call returns, which covers the whole export.
    return ExportGridToExcel(TZephraGridSource(Grid), Title, OpenAfterwards, IndentTree, WrapText, NumbersAsNumbers,
                             FieldFilter);
}

int ExportTableToExcel(QTableWidget* ATable, const QString& Title, bool OpenAfterwards)
{
    if (!ATable)
        return -1;
    return ExportGridToExcel(TTableWidgetSource(ATable), Title, OpenAfterwards, false, false, true);
}

int ExportGridToExcel(const IGridExportSource& Grid, const QString& Title, bool OpenAfterwards, bool IndentTree,
                      bool WrapText, bool NumbersAsNumbers, const QStringList* FieldFilter)
{
    const QString file = ChooseFile(Grid.Window(), Title);
    if (file.isEmpty())
        return -1;

    // The workbook is written beside the file and replaces it only when complete.
    QTemporaryFile temp(QFileInfo(file).absolutePath() + QStringLiteral("/.export-XXXXXX.xlsx"));
    bool progressShown = false;
    // Covers exits that do not hide the progress themselves, such as the returns inside the try
    // block. Paths that do hide it clear the flag, so it is not hidden twice.
    const auto hideProgress = qScopeGuard([&progressShown] {
        if (progressShown)
            HideBusyProgress(true);
    });
    try {
        if (!temp.open())
            throw EWriteError(temp.errorString());
        // Opening is what creates the unique name. The file remains until temp is destroyed, and
        // the library writes to it by name.
        temp.close();
        std::unique_ptr<lxw_workbook, TBookCloser> book(workbook_new(QFile::encodeName(temp.fileName()).constData()));
        if (!book)
            throw EWriteError(SInterrupted);
        lxw_worksheet* sheet = workbook_add_worksheet(book.get(), SheetName(Title).toUtf8().constData());
        if (!sheet)
            throw EWriteError(SInterrupted);
        worksheet_gridlines(sheet, LXW_HIDE_ALL_GRIDLINES);

        QThread::msleep(10);
        QCoreApplication::processEvents();
        ShowBusyProgress(SBusy, false, true);
        progressShown = true;

        const std::vector<int> cols = ExportColumns(Grid, FieldFilter);
        double total = 0;
        for (int c : cols)
            total += Grid.ColumnWidth(c);
        // No matching column leaves the sum at 0, which ends the export without a message. Past
        // this point there is at least one column.
        if (total <= 0) {
            book.reset();
            return -1;
        }
        if (total > 589)
            worksheet_set_landscape(sheet);
        else
            worksheet_set_portrait(sheet);
        // Keeps wide grids from growing the sheet: up to 850 the divisor is 8, and at 1700 it is
        // 16. A column of width 80 becomes 80 * 1.145 / 8 = 11.45 in the first case and 5.725 in
        // the second.
        const double divisor = total > 850 ? total / 850 * 8 : 8;
        // Sheet columns are addressed by one letter.
        const int n = int(cols.size());
        if (n > 26)
            throw ERangeError();

        TFormats formats(book.get());
        TCellLook titleLook;
        titleLook.Bold = true;
        titleLook.Size = 20;
        titleLook.Align = LXW_ALIGN_CENTER;
        // The library refuses to merge a single cell, so a one-column sheet gets a plain title
        // cell.
        if (n > 1)
            Check(worksheet_merge_range(sheet, 0, 0, 0, lxw_col_t(n - 1), Title.toUtf8().constData(), formats.Get(titleLook)));
        else
            Check(worksheet_write_string(sheet, 0, 0, Title.toUtf8().constData(), formats.Get(titleLook)));

        // Counts the rows above the data: 1 for the title alone, 2 when at least one column has a
        // caption.
        int headerRows = 1;
        Check(worksheet_set_row(sheet, 1, RowHeight, nullptr));
        std::vector<TCellLook> headLooks(cols.size());
        for (int k = 0; k < n; ++k) {
            headLooks[k].Bold = true;
            if (!Grid.ColumnCaption(cols[k]).isEmpty()) {
                headLooks[k].Align = LXW_ALIGN_CENTER;
                headerRows = 2;
            }
            Check(worksheet_set_column(sheet, lxw_col_t(k), lxw_col_t(k), Grid.ColumnWidth(cols[k]) * 1.145 / divisor, nullptr));
        }
        // Needs its own pass, since only after all columns are looked at is it known whether a
        // caption row exists. Columns without a caption still get a bordered cell in it.
        if (headerRows == 2)
            for (int k = 0; k < n; ++k)
                Check(worksheet_write_string(sheet, 1, lxw_col_t(k),
                                             Grid.ColumnCaption(cols[k]).toUtf8().constData(),
                                             formats.Get(headLooks[k])));

        // Set once a row of layer 0 appears, which shows that layers count from 0 rather than 1.
        // Layers 1, 2, 3 give indents 0, 1, 2; layers 0, 1, 2 give the same, because the flag adds
        // one.
        bool seen0 = false;
        const int rowCount = Grid.RowCount();
        for (int r = 1; r < rowCount; ++r) {
            StepBusyProgress(SBusy, r);
            // With captions, source row 1 lands on sheet row 2, counted from zero; without them it
            // lands on sheet row 1, directly below the title.
            const lxw_row_t s = lxw_row_t(r + headerRows - 1);
            // Wrapped rows get no fixed height here, which leaves the spreadsheet program free to
            // fit them to their text.
            if (!WrapText)
                Check(worksheet_set_row(sheet, s, RowHeight, nullptr));
            for (int k = 0; k < n; ++k) {
                const int c = cols[k];
                // Without a title row the first data row keeps the bold of the header row.
                TCellLook look;
                look.Bold = headerRows == 1 && r == 1;
                look.Align = LXW_ALIGN_LEFT;
                look.Wrap = WrapText;
                QString prefix;
                if (IndentTree && c == Grid.TreeColumn()) {
                    const int layer = Grid.RowLayer(r);
                    int indent = layer - 1;
                    if (layer == 0)
                        seen0 = true;
                    if (seen0)
                        ++indent;
                    if (indent > 0)
                        prefix = QString(2 * indent, QLatin1Char(' '));
                }
                const QString text = Grid.CellText(c, r);
                double number = 0;
                // An indented cell must stay text, because a number cannot carry leading spaces.
                if (prefix.isEmpty() && NumbersAsNumbers && !LosesDigitsAsNumber(text) && TryStrToFloat(text, number)) {
                    // Keeps the decimals as displayed: "12.50" has its dot at 2 and a size of 5,
                    // giving two zeros and the format "0.00". A text without a dot uses General.
                    const qsizetype dot = text.indexOf(QLatin1Char('.'));
                    look.NumFormat = dot < 0 ? QByteArray("General")
                                             : QByteArray("0.") + QByteArray(text.size() - dot - 1, '0');
                    Check(worksheet_write_number(sheet, s, lxw_col_t(k), number, formats.Get(look)));
                } else {
                    look.NumFormat = "General";
                    const QString value = prefix + text;
                    // A blank cell is still written so that it carries the border.
                    if (value.isEmpty())
                        Check(worksheet_write_blank(sheet, s, lxw_col_t(k), formats.Get(look)));
                    else
                        Check(worksheet_write_string(sheet, s, lxw_col_t(k), value.toUtf8().constData(), formats.Get(look)));
                }
            }
        }
        worksheet_activate(sheet);

        // Checked again because the target may have been opened while the rows were written.
        // Returning here leaves the target untouched, and the book and temporary file are cleaned
        // up by their owners.
        if (IsFileInUse(file)) {
            ShowMessageBox(QDir::toNativeSeparators(file) + QLatin1Char('\n') + SInUse, QString(), mbiInformation);
            return -1;
        }
        // workbook_close frees the book even when it reports an error, so ownership is given up
        // first; otherwise the throw from Check would close it a second time.
        lxw_workbook* raw = book.release();
        Check(workbook_close(raw));
        // Must follow the close, since that is when the library writes out the finished file.
        QFile written(temp.fileName());
        if (!written.open(QIODevice::ReadOnly))
            throw EWriteError(written.errorString());
        const QByteArray bytes = written.readAll();
        written.close();
        if (!AtomicWriteFile(file, bytes))
            throw EWriteError(SInterrupted);
    } catch (const std::exception&) {
        // Hidden before the message box appears. Whatever the exception said, the user sees the
        // one general text.
        if (progressShown) {
            HideBusyProgress(true);
            progressShown = false;
        }
        ShowMessageBox(SInterrupted, QString(), mbiInformation);
        return -1;
    }
    if (progressShown) {
        HideBusyProgress(true);
        progressShown = false;
    }
    // Reached only after the target has been replaced; the outcome of opening it does not affect
    // the result.
    if (OpenAfterwards)
        OpenInSpreadsheet(file);
    return 0;
}
