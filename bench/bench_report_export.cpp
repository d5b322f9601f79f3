// The plain summary report "汇总表" of 5,000 summaries (about 10,000 rows) exported to a
// workbook: the rows collected from the data module's current view and written with the
// sheet's formats, beside a bare libxlsxwriter write of the same cells without formats.
// Target: within 3x the bare write and under 2 s.
#include "BenchCpuSteal.h"
#include "BenchPlainSummaryProject.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "Forms/reports/unDmPrint.h"
#include "Forms/reports/unReportExport.h"
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <xlsxwriter.h>

namespace {

using benchplain::Project;

// The data module is built at the first call and kept until the process ends, so both benchmarks
// work on one loaded template and one view. ReportPath is set before TemplateLibraryPath is asked
// and the template loaded.
TdmPrint& Print()
{
    static TdmPrint* print = [] {
        ReportPath() = QStringLiteral(CA_BENCH_SOURCE_DIR "/data/报表/");
        auto* p = new TdmPrint;
        p->SetData(&Project());
        if (!p->LoadReport(TdmPrint::TemplateLibraryPath() + QStringLiteral("汇总报表/汇总表.fr3")))
            std::fprintf(stderr, "the plain summary template did not load\n");
        return p;
    }();
    return *print;
}

QTemporaryDir& Folder()
{
    // Shared by both benchmarks, which write different file names into it. The folder and the
    // workbooks go when the static is destroyed at exit.
    static QTemporaryDir dir;
    return dir;
}

void BM_ExportPlainSummaryToWorkbook(benchmark::State& state)
{
    TdmPrint& print = Print();
    const QString file = Folder().filePath(QStringLiteral("export.xlsx"));
    // Stands in for the file dialog, so the export gets its name without a user. The lambda holds
    // the local file by reference and must not outlive this function.
    SetReportExportFileDialog([&](QWidget*, const QString&, const QString&, QString& AFile) {
        AFile = file;
        return true;
    });
    SetMessageDlgHook([](const QString&, TMsgDlgType, TMsgDlgButtons) { return qint32(mrYes); });
    size_t rows = 0;
    for (auto _ : state) {
        // A fresh collection in each pass, so gathering the rows is timed together with writing
        // them.
        TReportExportRows collected;
        if (!CollectReportRows(print.GetCurDataView(), collected) || !ExportToExcel(collected.Title, collected.ColumnCount,
                                                                                 collected.QtyColumn, collected.Rows)) {
            state.SkipWithError("the export failed");
            break;
        }
        rows = collected.Rows.size() - 1;
    }
    state.counters["rows"] = double(rows);
    // A failed export reaches these resets too, because break leaves only the loop.
    SetMessageDlgHook(nullptr);
    SetReportExportFileDialog(nullptr);
}
BENCHMARK(BM_ExportPlainSummaryToWorkbook)->Unit(benchmark::kMillisecond)->UseRealTime();

// The rows are collected once, before the loop, so only the library's work is timed here.
void BM_Bare_LibxlsxwriterSameCells(benchmark::State& state)
{
    TReportExportRows collected;
    if (!CollectReportRows(Print().GetCurDataView(), collected)) {
        state.SkipWithError("no rows");
        return;
    }
    const QByteArray file = QFile::encodeName(Folder().filePath(QStringLiteral("bare.xlsx")));
    for (auto _ : state) {
        lxw_workbook* book = workbook_new(file.constData());
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
        for (size_t r = 0; r < collected.Rows.size(); ++r) {
            const TReportData& row = *collected.Rows[r];
            for (int c = 0; c < row.Count(); ++c) {
                const QString text = row.GetItem(c);
                double number = 0;
                // A cell becomes a number only in the quantity column and only if its text parses:
                // "12.5" there is numeric, while the same text in another column stays a string.
                // Empty cells are not written.
                if (c == collected.QtyColumn && TryStrToFloat(text, number))
                    worksheet_write_number(sheet, lxw_row_t(r + 1), lxw_col_t(c), number, nullptr);
                else if (!text.isEmpty())
                    worksheet_write_string(sheet, lxw_row_t(r + 1), lxw_col_t(c), text.toUtf8().constData(), nullptr);
            }
        }
        // The library assembles and writes the file in workbook_close and frees the workbook
        // there, so the call belongs inside the timed loop.
        if (workbook_close(book) != LXW_NO_ERROR) {
            state.SkipWithError("the bare write failed");
            break;
        }
    }
}
BENCHMARK(BM_Bare_LibxlsxwriterSameCells)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. A platform
    // already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return benchsteal::RunAndPrintSteal();
}
