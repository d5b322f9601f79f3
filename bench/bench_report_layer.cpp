// The plain summary report "汇总表" of 5,000 summaries (about 10,000 rows) prepared by the
// report layer through the data module, beside a bare pass that reads the same rows' five
// printed properties through GetProp. Targets: preparing within 3x the bare pass and under
// 1 s; one page painted into a preview image under 50 ms.
#include "BenchCpuSteal.h"
#include "BenchPlainSummaryProject.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "Forms/reports/unCaSummaryPlainView.h"
#include "Forms/reports/unDmPrint.h"
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using benchplain::Project;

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

void BM_PreparePlainSummaryReport(benchmark::State& state)
{
    TdmPrint& print = Print();
    for (auto _ : state)
        benchmark::DoNotOptimize(print.PrepareReport());
    state.counters["rows"] = print.GetSummaryPlainView()->Count();
    state.counters["pages"] = print.GetReport()->PageCount();
}
BENCHMARK(BM_PreparePlainSummaryReport)->Unit(benchmark::kMillisecond);

void BM_Bare_GetPropOfFivePrintedProperties(benchmark::State& state)
{
    TCaSummaryPlainView* view = Print().GetSummaryPlainView();
    const QString props[] = {QStringLiteral("Sno"), QStringLiteral("Name"), QStringLiteral("CalcExpr"),
                             QStringLiteral("Units"), QStringLiteral("TotalQty")};
    for (auto _ : state) {
        qsizetype chars = 0;
        for (int i = 0; i < view->Count(); ++i) {
            auto* row = static_cast<TCaBaseItem*>(view->GetItem(i));
            for (const QString& p : props) {
                QVariant v;
                (void)row->GetProp(p, v);
                chars += v.toString().size();
            }
        }
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_Bare_GetPropOfFivePrintedProperties)->Unit(benchmark::kMillisecond);

void BM_PaintOnePageIntoPreviewImage(benchmark::State& state)
{
    TdmPrint& print = Print();
    if (print.GetReport()->PageCount() == 0)
        print.PrepareReport();
    for (auto _ : state)
        benchmark::DoNotOptimize(print.GetReport()->PageImage(0, double(state.range(0))));
}
BENCHMARK(BM_PaintOnePageIntoPreviewImage)->Arg(96)->Arg(150)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return benchsteal::RunAndPrintSteal();
}
