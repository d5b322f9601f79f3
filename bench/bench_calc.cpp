// Evaluation speed of parameter expressions: one typical expression with three bracketed
// names, a full recalculation of 100,000 components with 20 parameters each, and texts
// that are new every time.
#include "BenchComponents.h"
#include "BusiModel/expressions/unCaUserFunctions.h"
#include "BusiModel/expressions/unCalcObj.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace bench;

// An evaluator cutting names at "!" and a component with its parent.
struct TOneComponent {
    TCalcObj Calc;
    TBenchComponent Parent, Comp;
    TOneComponent()
    {
        Calc.SetObjectPropSeparator(QStringLiteral("!"));
        FillValues(Parent, 1);
        FillValues(Comp, 2);
        Comp.Parent = &Parent;
    }
};

void BM_CalcTypical(benchmark::State& state)
{
    TOneComponent one;
    TCalcObj& calc = one.Calc;
    TBenchComponent& comp = one.Comp;
    const QString expr = QStringLiteral("[长度]*2+[父构件!管径]/1000-[数量]");
    double res = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc.Calc(&comp, expr, res));
        benchmark::DoNotOptimize(res);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["evaluations_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CalcTypical);

// 100,000 components with 20 parameters each, every parameter evaluated once.
void BM_FullRecalc(benchmark::State& state)
{
    constexpr int Components = 100000;
    TCalcObj calc;
    calc.SetObjectPropSeparator(QStringLiteral("!"));
    InstallCalcUserFunctions(calc);
    std::vector<TBenchComponent> parents(100);
    std::vector<TBenchComponent> comps(Components);
    for (int i = 0; i < int(parents.size()); ++i)
        FillValues(parents[size_t(i)], i);
    for (int i = 0; i < Components; ++i) {
        FillValues(comps[size_t(i)], i + 1000);
        comps[size_t(i)].Parent = &parents[size_t(i % 100)];
    }
    double sum = 0;
    for (auto _ : state) {
        for (TBenchComponent& c : comps) {
            for (const QString& e : RecalcExprs) {
                double res = 0;
                calc.Calc(&c, e, res);
                sum += res;
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    const double evals = double(state.iterations()) * Components * double(RecalcExprs.size());
    state.SetItemsProcessed(int64_t(evals));
    state.counters["evaluations_per_second"] = benchmark::Counter(evals, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullRecalc)->Unit(benchmark::kMillisecond);

// A text never seen before on every call: the conversion cost.
void BM_CalcNewText(benchmark::State& state)
{
    TOneComponent one;
    TCalcObj& calc = one.Calc;
    TBenchComponent& comp = one.Comp;
    const QString head = QStringLiteral("[长度]*2+[父构件!管径]/1000-[数量]+");
    qint64 n = 0;
    double res = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc.Calc(&comp, head + QString::number(n++), res));
        benchmark::DoNotOptimize(res);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["evaluations_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CalcNewText);

// The same for an expression object holding its text: a text it has not converted before on
// every call (conversion and one evaluation), against the same object evaluating its text
// again (the evaluation alone).
void CalcObjectText(benchmark::State& state, bool newText)
{
    TOneComponent one;
    TCalcObj& calc = one.Calc;
    TBenchComponent& comp = one.Comp;
    std::vector<QString> texts(4096);
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = QStringLiteral("[长度]*2+[父构件!管径]/%1-[数量]").arg(1000 + i);
    TCaCompiledExpr kept;
    size_t n = 0;
    double res = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc.Calc(&comp, texts[newText ? n++ % texts.size() : 0], kept, res));
        benchmark::DoNotOptimize(res);
    }
    state.SetItemsProcessed(state.iterations());
}
void BM_ObjectNewText(benchmark::State& state) { CalcObjectText(state, true); }
void BM_ObjectSameText(benchmark::State& state) { CalcObjectText(state, false); }
BENCHMARK(BM_ObjectNewText);
BENCHMARK(BM_ObjectSameText);

} // namespace

BENCHMARK_MAIN();
