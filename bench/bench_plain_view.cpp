// The plain summary report's rows over 5,000 summaries of a real project, each with two
// results, beside a bare pass that reads every condition's result. Target: a bind within 3x
// the bare pass and under 200 ms.
#include "BenchCpuSteal.h"
#include "BenchPlainSummaryProject.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "Forms/reports/unCaSummaryPlainView.h"
#include <benchmark/benchmark.h>
#include <optional>

namespace {

using benchplain::Project;

void BM_PlainViewBind(benchmark::State& state)
{
    TCaSummaryPlainView view;
    (void)view.SetDataObject(Project().GetCompSummaryListObj());
    for (auto _ : state)
        benchmark::DoNotOptimize(view.DataViewBind());
    state.counters["rows"] = view.Count();
}
BENCHMARK(BM_PlainViewBind)->Unit(benchmark::kMillisecond);

// A new view's first bind, as a report that makes its view for one printing does it (the
// freeing of the view is not timed).
void BM_PlainViewFirstBind(benchmark::State& state)
{
    TCaCompSummaryList* summaries = Project().GetCompSummaryListObj();
    std::optional<TCaSummaryPlainView> view;
    for (auto _ : state) {
        view.emplace();
        (void)view->SetDataObject(summaries);
        benchmark::DoNotOptimize(view->DataViewBind());
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlainViewFirstBind)->Unit(benchmark::kMillisecond);

// The bind followed by what a report reads next: the printed texts of every listed row.
void BM_PlainViewBindAndReadRows(benchmark::State& state)
{
    TCaSummaryPlainView view;
    (void)view.SetDataObject(Project().GetCompSummaryListObj());
    qsizetype chars = 0;
    for (auto _ : state) {
        (void)view.DataViewBind();
        chars = 0;
        for (int i = 0; i < view.Count(); ++i) {
            const auto* row = static_cast<const TCaSummaryPlainViewItem*>(view.GetItem(i));
            chars += row->GetSno().size() + row->GetName().size() + row->GetCalcExpr().size() +
                     row->GetUnits().size() + row->GetTotalQty().size();
        }
        benchmark::DoNotOptimize(chars);
    }
    state.counters["chars"] = double(chars);
}
BENCHMARK(BM_PlainViewBindAndReadRows)->Unit(benchmark::kMillisecond);

void BM_Bare_ReadEveryConditionsResult(benchmark::State& state)
{
    TCaCompSummaryList* summaries = Project().GetCompSummaryListObj();
    qsizetype chars = 0;
    for (auto _ : state) {
        chars = 0;
        for (int s = 0; s < summaries->Count(); ++s) {
            TCaCompSumCondList* conds = summaries->GetSummary(s)->GetCompSumCondList();
            for (int c = 0; c < conds->Count(); ++c)
                chars += static_cast<TCaCompSumCond*>(conds->GetItem(c))->GetCalResult().size();
        }
        benchmark::DoNotOptimize(chars);
    }
    state.counters["result_chars"] = double(chars);
}
BENCHMARK(BM_Bare_ReadEveryConditionsResult)->Unit(benchmark::kMillisecond);

// The same with the texts every row also takes from the model: the quantity expression and
// the summary's display name.
void BM_Bare_ReadResultsExpressionsAndNames(benchmark::State& state)
{
    TCaCompSummaryList* summaries = Project().GetCompSummaryListObj();
    for (auto _ : state) {
        qsizetype chars = 0;
        for (int s = 0; s < summaries->Count(); ++s) {
            TCaCompSummary* summary = summaries->GetSummary(s);
            chars += summary->GetDisplayName().size();
            TCaCompSumCondList* conds = summary->GetCompSumCondList();
            for (int c = 0; c < conds->Count(); ++c) {
                auto* cond = static_cast<TCaCompSumCond*>(conds->GetItem(c));
                chars += cond->GetCalResult().size() + cond->GetQtyExpr().size();
            }
        }
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_Bare_ReadResultsExpressionsAndNames)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const auto before = benchsteal::CpuJiffies();
    benchmark::RunSpecifiedBenchmarks();
    const auto after = benchsteal::CpuJiffies();
    std::printf("CPU steal during the run: %.2f%%\n", benchsteal::StealPercent(before, after));
    benchmark::Shutdown();
    SetDocProject(nullptr);
    return 0;
}
