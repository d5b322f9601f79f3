/*
 * Turns the report view on display into rows of text and writes them to an xlsx workbook that the
 * user names. ExportCurrentReport has CollectReportRows choose the title, headings and quantity
 * column from the view's class, then passes the result to ExportToExcel. The first collected row
 * is the header and carries the column widths, which WriteSheet relies on. The workbook is built
 * in a temporary folder and its bytes replace the chosen file at the very end. Library errors
 * travel as exceptions up to ExportToExcel, which hides the progress display and reports them.
 */
#include "Forms/reports/unReportExport.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/bills/unCaStatItem.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/quantities/unCaSummaryReportTreeView.h"
#include "BusiModel/quantities/unCaSummaryTreeView.h"
#include "CommForm/unZephraGridExport.h"
#include "Forms/reports/unCaLoopReportView.h"
#include "Forms/reports/unCaQDDEReportView.h"
#include "Forms/reports/unCaSummaryPlainView.h"
#include "Forms/reports/unDmPrint.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <map>
#include <xlsxwriter.h>

// Text and width are appended together so that both lists share one index. The width is kept as
// text and parsed again by GetColumnWidth.
void TReportData::AddWithColumnWidth(const QString& AText, double AWidth)
{
    FDataList.append(AText);
    FColumnWidthList.append(FloatToStr(AWidth));
}

double TReportData::GetColumnWidth(int AIndex) const
{
    // An index past the stored widths yields an empty string and so a width of 0, not an error.
    return StrToFloatDef(FColumnWidthList.value(AIndex), 0);
}

// Keeps the decimals that the text shows: "12.50" has two characters after the point and gives
// "0.00". Text without a point gives an empty result, which TSheetFormats::Get turns into
// "General".
QString NumberFormatOf(const QString& AValue)
{
    const qsizetype dot = AValue.indexOf(u'.');
    if (dot < 0)
        return QString();
    return QStringLiteral("0.") + QString(AValue.size() - dot - 1, u'0');
}

// --- Collecting the rows ------------------------------------------------------------------------

namespace {

struct THeaderCell {
    // Points at a string literal, so it stays valid however long the table lives.
    const char16_t* Text;
    double Width;
};

using THeader = std::vector<THeaderCell>;

// The column order must match what AddQDDECells adds without features; the quantity is at index 4.
const THeader& QuotaHeader()
{
    static const THeader h{{u"序号", 4.896}, {u"定额编号", 11.016}, {u"定额名称", 20.16},
                           {u"单位", 7.344}, {u"工程量", 10.584},   {u"计算式", 23.76}};
    return h;
}

// Has one column more than the quota table, the features at index 3, which moves the quantity to
// index 5. It matches AddQDDECells with features.
const THeader& BillHeader()
{
    static const THeader h{{u"序号", 4.896},     {u"项目编号", 10.8}, {u"项目名称", 15.912}, {u"项目特征描述", 13.104},
                           {u"计量单位", 8.64}, {u"工程量", 10.584}, {u"计算式", 16.56}};
    return h;
}

// The five columns follow the five values AddSummaryRows takes from a plain view item, with the
// quantity at index 3.
const THeader& PlainHeader()
{
    static const THeader h{{u"序号", 6.12}, {u"构件信息", 19.944}, {u"单位", 7.344}, {u"工程量", 10.584}, {u"计算式", 35.28}};
    return h;
}

// Three columns, matching the three values a TCaLoopReportItem supplies.
const THeader& SystemHeader()
{
    static const THeader h{{u"序号", 6.12}, {u"项目名称", 31.68}, {u"汇总工程量", 40.752}};
    return h;
}

void AddHeader(TReportData& ARow, const THeader& AHeader)
{
    for (const THeaderCell& c : AHeader)
        ARow.AddWithColumnWidth(QString::fromUtf16(c.Text), c.Width);
}

QString WithSpec(const QString& ATitle)
{
    return ReportSpec.isEmpty() ? ATitle : ATitle + u'(' + ReportSpec + u')';
}

// The cells are positional: their order and number have to agree with QuotaHeader or, with
// features, BillHeader. A change here needs the same change there and in the quantity column set
// by CollectReportRows.
void AddQDDECells(TReportData& ARow, const QString& AIndex, const TCaQDDEItem& AItem, bool AWithFeatures)
{
    ARow.Add(AIndex);
    ARow.Add(AItem.GetDispCode());
    ARow.Add(AItem.GetDisplayName());
    if (AWithFeatures)
        ARow.Add(AItem.GetListingCharText());
    ARow.Add(AItem.GetUnits());
    // An item without a unit gets an empty quantity instead of a number, and WriteSheet then
    // writes a blank cell.
    ARow.Add(AItem.GetUnits().isEmpty() ? QString() : FloatToStr(AItem.GetQty()));
    ARow.Add(AItem.GetTotalQtyExpr());
}

// The bill and quota rows. Outside budget projects the views list the bill and quota items
// themselves; they get the cells of a report row and the numbers the printed report gives them.
void AddQDDERows(const TCaQDDEReportBaseView& AView, TReportDataList& ARows)
{
    // Decides between six and seven cells per row from the display type, while CollectReportRows
    // picks the header from the view's class. The two must agree or the cells shift against their
    // headings.
    const bool features = AView.GetDisplayType() != dtQuota;
    int bills = 0;
    int quotas = 0;
    for (int i = 0; i < AView.Count(); ++i) {
        TObject* obj = AView.GetItem(i);
        auto row = std::make_unique<TReportData>();
        if (auto* item = dynamic_cast<TCaQDDEItem*>(obj)) {
            AddQDDECells(*row, item->GetItemIndex(), *item, features);
        } else if (auto* stat = dynamic_cast<TCaStatItem*>(obj)) {
            QString index;
            if (AView.GetDisplayType() != dtAll) {
                // Numbers by position in the view, so an object skipped below would leave a gap.
                index = IntToStr(i + 1);
            } else if (dynamic_cast<TCaListing*>(stat)) {
                // A bill starts a new group and resets the quota count. Bill, quota, quota, bill,
                // quota become 1, 1.1, 1.2, 2, 2.1; a quota ahead of the first bill would get 0.1.
                ++bills;
                quotas = 0;
                index = IntToStr(bills);
            } else {
                ++quotas;
                index = IntToStr(bills) + u'.' + IntToStr(quotas);
            }
            TCaQDDEItem values;
            values.AssignFromStatItem(stat);
            AddQDDECells(*row, index, values, features);
        } else {
            // Reached for an object of another class and also for a null one, since dynamic_cast
            // of null gives null.
            continue;
        }
        ARows.push_back(std::move(row));
    }
}

void AddSummaryRows(const TBaseDataView& AView, TReportDataList& ARows)
{
    // The item's class decides which getters are read, not the view's class. The first three kinds
    // give five cells and the loop item three, and anything else is left out.
    for (int i = 0; i < AView.Count(); ++i) {
        TObject* obj = AView.GetItem(i);
        auto row = std::make_unique<TReportData>();
        if (auto* r = dynamic_cast<TCaSummaryReportViewItem*>(obj)) {
            for (const QString& t : {r->GetSno(), r->GetName(), r->GetUnits(), r->GetTotalQty(), r->GetCalcExpr()})
                row->Add(t);
        } else if (auto* s = dynamic_cast<TCaSummaryViewItem*>(obj)) {
            for (const QString& t : {s->GetSno(), s->GetName(), s->GetUnits(), s->GetTotalQty(), s->GetCalcExpr()})
                row->Add(t);
        } else if (auto* p = dynamic_cast<TCaSummaryPlainViewItem*>(obj)) {
            for (const QString& t : {p->GetSno(), p->GetName(), p->GetUnits(), p->GetTotalQty(), p->GetCalcExpr()})
                row->Add(t);
        } else if (auto* l = dynamic_cast<TCaLoopReportItem*>(obj)) {
            for (const QString& t : {l->GetItemIndex(), l->GetName(), l->GetTotalQty()})
                row->Add(t);
        } else {
            continue;
        }
        ARows.push_back(std::move(row));
    }
}

// The fixed title of a system-number view; empty for any other view.
QString SystemTitle(const TBaseDataView* AView)
{
    // An empty result has two uses in CollectReportRows: it rejects unknown views, and it marks
    // the titles that WithSpec extends.
    if (dynamic_cast<const TCaElecticLoopView*>(AView))
        return QStringLiteral("电气系统工程量汇总表");
    if (dynamic_cast<const TCaWeakElectricView*>(AView))
        return QStringLiteral("弱电系统工程量汇总表");
    if (dynamic_cast<const TCaWaterView*>(AView))
        return QStringLiteral("给排水系统工程量汇总表");
    if (dynamic_cast<const TCaFireProtectionView*>(AView))
        return QStringLiteral("消防系统工程量汇总表");
    if (dynamic_cast<const TCaAirConditionView*>(AView))
        return QStringLiteral("通风空调系统工程量汇总表");
    if (dynamic_cast<const TCaOtherSpecView*>(AView))
        return QStringLiteral("其它系统工程量汇总表");
    return QString();
}

} // namespace

// Returns false for a null or unsupported view before touching ARows, so the caller's data is then
// unchanged. True does not promise any data: a view without items still gives the header row.
bool CollectReportRows(const TBaseDataView* AView, TReportExportRows& ARows)
{
    if (!AView)
        return false;
    auto header = std::make_unique<TReportData>();
    QString title;
    int qtyColumn = -1;
    bool qdde = false;
    if (dynamic_cast<const TCaDEReportView*>(AView)) {
        title = QStringLiteral("定额项目汇总表");
        AddHeader(*header, QuotaHeader());
        qtyColumn = 4;
        qdde = true;
    } else if (dynamic_cast<const TCaQDDEReportView*>(AView) || dynamic_cast<const TCaQDReportView*>(AView)) {
        title = dynamic_cast<const TCaQDDEReportView*>(AView) ? QStringLiteral("清单定额项目汇总表")
                                                                : QStringLiteral("清单项目汇总表");
        AddHeader(*header, BillHeader());
        qtyColumn = 5;
        qdde = true;
    } else if (dynamic_cast<const TCaSummaryReportTreeView*>(AView) || dynamic_cast<const TCaSummaryTreeView*>(AView)) {
        title = dynamic_cast<const TCaSummaryReportTreeView*>(AView) ? QStringLiteral("系统回路汇总表")
                                                                      : QStringLiteral("楼层汇总表");
        // This header is built on each call because its fourth heading, ReportSumCode, is read at
        // run time.
        AddHeader(*header, THeader{{u"序号", 11.102}, {u"构件信息", 31.11}, {u"单位", 6.222}});
        header->AddWithColumnWidth(ReportSumCode, 8.967);
        header->AddWithColumnWidth(QStringLiteral("计算式"), 22.448);
        qtyColumn = 3;
    } else if (dynamic_cast<const TCaSummaryPlainView*>(AView)) {
        title = QStringLiteral("汇总表");
        AddHeader(*header, PlainHeader());
        qtyColumn = 3;
    } else {
        title = SystemTitle(AView);
        if (title.isEmpty())
            return false;
        AddHeader(*header, SystemHeader());
        qtyColumn = 2;
    }
    // The six system titles are fixed; the others name the speciality chosen.
    if (SystemTitle(AView).isEmpty())
        title = WithSpec(title);

    // ARows is filled from here on, once the view is known to be supported.
    ARows.Title = title;
    ARows.ColumnCount = header->Count();
    ARows.QtyColumn = qtyColumn;
    ARows.Rows.clear();
    // The header has to go in first: WriteSheet takes row 0 for headings and widths.
    ARows.Rows.push_back(std::move(header));
    // The unchecked cast relies on qdde being set only in the branches for quota, bill and
    // combined views. A new view class that sets it must derive from TCaQDDEReportBaseView.
    if (qdde)
        AddQDDERows(*static_cast<const TCaQDDEReportBaseView*>(AView), ARows.Rows);
    else
        AddSummaryRows(*AView, ARows.Rows);
    return true;
}

// --- Writing the workbook -----------------------------------------------------------------------

namespace {

const QString SInUse = QStringLiteral("已经被打开，无法被覆盖。");
const QString SBusy = QStringLiteral("正在导出到EXCEl,请等待！");
const QString SInterrupted = QStringLiteral("对不起，导出EXCEl过程被意外中断！请重试");
const QString SDone = QStringLiteral("报表已成功导出到指定目录！");
const QString SNoData = QStringLiteral("当前报表没有可导出的数据！");
const QString SFilter = QStringLiteral("Excel Files|*.xlsx");

// One hook shared by ChooseTarget and SetReportExportFileDialog, created on first use. While it is
// empty, ProgramSaveDialog does the asking.
TReportExportFileDialog& FileDialogHook()
{
    static TReportExportFileDialog hook;
    return hook;
}

bool ProgramSaveDialog(QWidget* AParent, const QString& AFilter, const QString& AProposed, QString& AFileName)
{
    QFileDialog dialog(AParent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // ChooseTarget asks about overwriting itself, so leaving this on would ask the user twice.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const qsizetype bar = AFilter.indexOf(u'|');
    // Rewrites the filter into Qt's form: "Excel Files|*.xlsx" becomes "Excel Files (*.xlsx)".
    dialog.setNameFilter(AFilter.left(bar) + QStringLiteral(" (") + AFilter.mid(bar + 1) + u')');
    // A name typed without an extension, such as "a", comes back as "a.xlsx".
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    dialog.selectFile(AProposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    AFileName = dialog.selectedFiles().constFirst();
    return true;
}

void ShowInUse(const QString& AFile)
{
    ShowMessageBox(QDir::toNativeSeparators(AFile) + QStringLiteral("\r\n") + SInUse, QString(), mbiInformation);
}

// Asks until a file is settled; empty when the user cancels.
QString ChooseTarget(QWidget* AParent, const QString& ATitle)
{
    const TReportExportFileDialog& hook = FileDialogHook();
    for (;;) {
        QString file;
        const bool chosen = hook ? hook(AParent, SFilter, ATitle + QStringLiteral(".xlsx"), file)
                                 : ProgramSaveDialog(AParent, SFilter, ATitle + QStringLiteral(".xlsx"), file);
        if (!chosen || file.isEmpty())
            return QString();
        // Any answer but yes returns to the file dialog; it does not cancel the export.
        if (QFileInfo::exists(file)
            && MessageDlg(QStringLiteral("当前文件已存在，是否覆盖？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
            continue;
        // Catches an open file before any work is done. ExportToExcel tests again, because the
        // file can be opened while the workbook is being built.
        if (IsFileInUse(file)) {
            ShowInUse(file);
            continue;
        }
        return file;
    }
}

// Turns a library error code into an exception, so a failed call ends the writing at once.
void Check(lxw_error AError)
{
    if (AError != LXW_NO_ERROR)
        throw EWriteError(QString::fromUtf8(lxw_strerror(AError)));
}

// The returned array lives until the end of the calling expression, so constData() on it may be
// passed to a library call but not kept.
QByteArray Utf8(const QString& AText) { return AText.toUtf8(); }

// The sheet's formats: every cell in "宋体", centred vertically; one format per look.
class TSheetFormats {
public:
    enum TPart : quint8 { fpTitle, fpHeader, fpCell };
    explicit TSheetFormats(lxw_workbook* ABook) : FBook(ABook) { }
    // Makes each combination of part and number format once and reuses it for later cells. The
    // formats belong to the workbook, so the pointers are valid only until it is closed.
    lxw_format* Get(TPart APart, const QString& ANumFormat = QString())
    {
        const auto key = std::make_pair(APart, ANumFormat);
        if (auto it = FMade.find(key); it != FMade.end())
            return it->second;
        lxw_format* f = workbook_add_format(FBook);
        if (!f)
            throw EWriteError(SInterrupted);
        format_set_font_name(f, "宋体");
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        format_set_border(f, LXW_BORDER_THIN);
        switch (APart) {
        case fpTitle:
            format_set_align(f, LXW_ALIGN_CENTER);
            format_set_bold(f);
            format_set_font_size(f, 20);
            break;
        case fpHeader:
            format_set_align(f, LXW_ALIGN_CENTER);
            format_set_bold(f);
            format_set_font_size(f, 9);
            format_set_text_wrap(f);
            break;
        case fpCell:
            format_set_align(f, LXW_ALIGN_LEFT);
            format_set_font_size(f, 9);
            format_set_text_wrap(f);
            // The converted bytes are a temporary that lasts just for this call; the library
            // copies the text.
            format_set_num_format(f, ANumFormat.isEmpty() ? "General" : ANumFormat.toUtf8().constData());
            break;
        }
        FMade.emplace(key, f);
        return f;
    }

private:
    lxw_workbook* FBook;
    std::map<std::pair<TPart, QString>, lxw_format*> FMade;
};

// workbook_close both writes the file and frees the book, so this runs when the export stops
// early. The result is dropped because the unfinished file lies in the temporary folder.
struct TBookCloser {
    void operator()(lxw_workbook* B) const
    {
        if (B)
            (void)workbook_close(B);
    }
};

// Lays out the title in sheet row 0, the headings in row 1 and the data from row 2. ABusyShown
// tells the caller that the progress display needs hiding, even when an exception leaves this
// method.
void WriteSheet(lxw_workbook* ABook, const QString& ATitle, int AColCount, int AQtyColumn, const TReportDataList& ARows,
                bool& ABusyShown)
{
    // A sheet name holds at most 31 characters.
    lxw_worksheet* sheet = workbook_add_worksheet(ABook, Utf8(ATitle.left(31)).constData());
    // The library also returns null for a sheet name it rejects, for example one containing a
    // slash, and the whole export then fails.
    if (!sheet)
        throw EWriteError(SInterrupted);
    // Rows count from 0, so this repeats the heading row on each printed page, without the title.
    Check(worksheet_repeat_rows(sheet, 1, 1));
    Check(worksheet_set_header(sheet, "&R第 &P 页，共 &N 页"));
    worksheet_gridlines(sheet, LXW_HIDE_ALL_GRIDLINES);

    ShowBusyProgress(SBusy, false, true);
    ABusyShown = true;

    TSheetFormats formats(ABook);
    // The title spans all columns: six columns give a last index of 5. A count of 0 is treated as
    // one column.
    const lxw_col_t last = lxw_col_t(qMax(AColCount, 1) - 1);
    // The library refuses to merge a single cell, hence the plain write for one column.
    if (last > 0)
        Check(worksheet_merge_range(sheet, 0, 0, 0, last, Utf8(ATitle).constData(), formats.Get(TSheetFormats::fpTitle)));
    else
        Check(worksheet_write_string(sheet, 0, 0, Utf8(ATitle).constData(), formats.Get(TSheetFormats::fpTitle)));

    if (ARows.empty())
        return;
    Check(worksheet_set_row(sheet, 1, 14.25, nullptr));
    const TReportData& header = *ARows.front();
    for (int c = 0; c < AColCount; ++c) {
        Check(worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), header.GetColumnWidth(c), nullptr));
        Check(worksheet_write_string(sheet, 1, lxw_col_t(c), Utf8(header.GetItem(c)).constData(),
                                     formats.Get(TSheetFormats::fpHeader)));
    }
    for (size_t r = 1; r < ARows.size(); ++r) {
        const TReportData& row = *ARows[r];
        // The title takes a row of its own, so the first data row, r = 1, lands in sheet row 2.
        const lxw_row_t at = lxw_row_t(r + 1);
        for (int c = 0; c < AColCount; ++c) {
            const QString text = row.GetItem(c);
            double number = 0;
            // A quantity that parses is stored as a number and keeps its visible decimals: "12.50"
            // is stored as 12.5 and shown as 12.50. One that does not parse is written as text
            // below.
            if (c == AQtyColumn && TryStrToFloat(text, number)) {
                Check(worksheet_write_number(sheet, at, lxw_col_t(c), number,
                                             formats.Get(TSheetFormats::fpCell, NumberFormatOf(text))));
            } else if (text.isEmpty()) {
                // A blank cell with a format still shows its border, so the grid has no holes.
                Check(worksheet_write_blank(sheet, at, lxw_col_t(c), formats.Get(TSheetFormats::fpCell)));
            } else {
                Check(worksheet_write_string(sheet, at, lxw_col_t(c), Utf8(text).constData(),
                                             formats.Get(TSheetFormats::fpCell)));
            }
        }
        // Reports progress in blocks: 600 data rows give two steps, at 256 and 512.
        if (r % 256 == 0)
            StepBusyProgress(SBusy, 256);
    }
    worksheet_activate(sheet);
}

} // namespace

// Hands back the former hook so that a caller can restore it later. Passing an empty one brings
// back the program's own dialog.
TReportExportFileDialog SetReportExportFileDialog(TReportExportFileDialog ADialog)
{
    TReportExportFileDialog previous = std::move(FileDialogHook());
    FileDialogHook() = std::move(ADialog);
    return previous;
}

// True only after the chosen file has been replaced. False covers cancelling, a target in use and
// a failure; the last two have already been reported to the user.
bool ExportToExcel(const QString& ATitle, int AColCount, int AQtyColumn, const TReportDataList& ARows, QWidget* AParent)
{
    const QString file = ChooseTarget(AParent, ATitle);
    if (file.isEmpty())
        return false;

    // The dialog closes before the work starts.
    QThread::msleep(10);
    QCoreApplication::processEvents();

    bool busyShown = false;
    // Does nothing unless the progress display is up, so every exit path may call it before its
    // message.
    const auto hideBusy = [&busyShown] {
        if (busyShown)
            HideBusyProgress(true);
        busyShown = false;
    };
    try {
        // libxlsxwriter writes to a file name; the workbook is built in a folder of its own and
        // replaces the chosen file only when complete.
        QTemporaryDir work(QDir::tempPath() + QStringLiteral("/report-export-XXXXXX"));
        if (!work.isValid())
            throw EWriteError(work.errorString());
        const QString built = work.filePath(QStringLiteral("book.xlsx"));
        std::unique_ptr<lxw_workbook, TBookCloser> book(workbook_new(QFile::encodeName(built).constData()));
        if (!book)
            throw EWriteError(SInterrupted);
        WriteSheet(book.get(), ATitle, AColCount, AQtyColumn, ARows, busyShown);

        // Returning here leaves the target as it was; the book's deleter closes the workbook and
        // the temporary folder goes with it.
        if (IsFileInUse(file)) {
            hideBusy();
            ShowInUse(file);
            return false;
        }
        // release() comes first because workbook_close frees the book even when it fails; the
        // deleter would otherwise free it again. Unlike in the deleter, the error counts here, as
        // this call writes the file.
        Check(workbook_close(book.release()));
        QFile written(built);
        if (!written.open(QIODevice::ReadOnly))
            throw EWriteError(written.errorString());
        QString error;
        if (!AtomicWriteFile(file, written.readAll(), &error))
            throw EWriteError(error);
    } catch (const std::exception&) {
        hideBusy();
        ShowMessageBox(SInterrupted, QString(), mbiInformation);
        return false;
    }
    hideBusy();
    ShowMessageBox(SDone, QString(), mbiInformation);
    return true;
}

bool ExportCurrentReport(QWidget* AParent)
{
    TReportExportRows rows;
    // CollectReportRows also handles a null view, so no print module, no view and an unsupported
    // view all end in the same message.
    if (!dmPrint || !CollectReportRows(dmPrint->GetCurDataView(), rows)) {
        ShowMessageBox(SNoData, QString(), mbiInformation);
        return false;
    }
    return ExportToExcel(rows.Title, rows.ColumnCount, rows.QtyColumn, rows.Rows, AParent);
}
