#include "BenchComponents.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/expressions/unCaCalcPool.h"
#include "BusiModel/expressions/unCaUserFunctions.h"
#include <benchmark/benchmark.h>
#include <array>
#include <memory>
#include <vector>

namespace {

// Calculated once its input (if any) is calculated.
class TBenchItem : public TObject, public ICaSummary {
public:
    const TBenchItem* Input = nullptr;
    bool Done = false;
    int Calc() override
    {
        Done = !Input || Input->Done;
        return Done ? 0 : -1;
    }
    bool Calced() const override { return Done; }
};

std::vector<std::unique_ptr<TBenchItem>> MakeItems(int n, int stride)
{
    std::vector<std::unique_ptr<TBenchItem>> items(static_cast<size_t>(n));
    for (auto& it : items)
        it = std::make_unique<TBenchItem>();
    // Every stride-th item waits for the one before it: that one is visited later in the
    // same pass, so the waiting items settle in a second pass.
    for (int i = 1; i < n; i += stride)
        items[size_t(i)]->Input = items[size_t(i - 1)].get();
    return items;
}

} // namespace

// Two passes; the first drops the items that do not wait, scattered through the pool.
static void BM_CalcPool_TwoPasses(benchmark::State& state)
{
    const int n = int(state.range(0));
    auto items = MakeItems(n, int(state.range(1)));
    TCaCompCalcPool pool;
    for (auto _ : state) {
        state.PauseTiming();
        pool.Clear();
        for (auto& it : items) {
            it->Done = false;
            pool.Add(it.get());
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(pool.Calc());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CalcPool_TwoPasses)->Args({10000, 2})->Args({100000, 2})->Args({100000, 1000})->Unit(benchmark::kMillisecond);

// What a component list does with the calculated pool on every full calculation.
static void BM_CalcedPool_FillAndClear(benchmark::State& state)
{
    const int n = int(state.range(0));
    auto items = MakeItems(n, n);
    TCaCompCalcedPool pool;
    for (auto _ : state) {
        pool.Clear();
        for (auto& it : items)
            pool.Add(it.get());
        benchmark::DoNotOptimize(pool.Count());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CalcedPool_FillAndClear)->Arg(100000)->Unit(benchmark::kMillisecond);

// A full recalculation of 100,000 components with 20 parameters each, every parameter text
// different from every other, calculated through the pool. Each parameter is an expression
// object holding its text (and, once calculated, its converted text).
namespace {

constexpr int ExprComponents = 100000;

class TExprComponent : public bench::TBenchComponent, public ICaSummary {
public:
    std::array<TCaExpr, 20> Params;
    // Baseline: the texts evaluated without an object, through the evaluator's shared cache.
    bool WithoutObject = false;
    double Sum = 0;
    int Calc() override
    {
        for (TCaExpr& p : Params) {
            if (WithoutObject) {
                double res = 0;
                GlobalCalcObj()->Calc(this, p.GetExpr(), res);
                Sum += res;
            } else {
                p.Calc(this);
                Sum += p.GetValue();
            }
        }
        return 0;
    }
    bool Calced() const override { return true; }
};

// Edition 0 and 1 give two different texts for every parameter of every component.
QString DistinctText(int component, int param, int edition)
{
    return bench::RecalcExprs[param] + (edition == 0 ? QStringLiteral("+") : QStringLiteral("-"))
           + QString::number(component);
}

struct TExprModel {
    std::vector<bench::TBenchComponent> Parents = std::vector<bench::TBenchComponent>(100);
    std::vector<std::unique_ptr<TExprComponent>> Comps;

    TExprModel()
    {
        TCalcObj* calc = GlobalCalcObj();
        calc->SetObjectPropSeparator(QStringLiteral("!"));
        InstallCalcUserFunctions(*calc);
        for (int i = 0; i < int(Parents.size()); ++i)
            bench::FillValues(Parents[size_t(i)], i);
        Comps.resize(ExprComponents);
        for (int i = 0; i < ExprComponents; ++i) {
            auto c = std::make_unique<TExprComponent>();
            bench::FillValues(*c, i + 1000);
            c->Parent = &Parents[size_t(i % 100)];
            Comps[size_t(i)] = std::move(c);
        }
        Edit(0);
    }
    void Edit(int edition)
    {
        for (int i = 0; i < ExprComponents; ++i)
            for (int k = 0; k < 20; ++k)
                Comps[size_t(i)]->Params[size_t(k)].SetExpr(DistinctText(i, k, edition));
    }
    double Recalc(bool withoutObject)
    {
        TCaCompCalcPool pool;
        for (auto& c : Comps) {
            c->WithoutObject = withoutObject;
            c->Sum = 0;
            pool.Add(c.get());
        }
        pool.Calc();
        double sum = 0;
        for (auto& c : Comps)
            sum += c->Sum;
        return sum;
    }
};

TExprModel& ExprModel()
{
    static TExprModel model;
    return model;
}

} // namespace

static void BM_RecalcDistinctTexts_WithoutObject(benchmark::State& state)
{
    TExprModel& model = ExprModel();
    for (auto _ : state)
        benchmark::DoNotOptimize(model.Recalc(true));
    state.SetItemsProcessed(state.iterations() * ExprComponents * 20);
}
BENCHMARK(BM_RecalcDistinctTexts_WithoutObject)->Unit(benchmark::kMillisecond)->Iterations(2);

// Every text edited before each calculation: every text is converted.
static void BM_RecalcDistinctTexts_FirstCalc(benchmark::State& state)
{
    TExprModel& model = ExprModel();
    int edition = 0;
    for (auto _ : state) {
        state.PauseTiming();
        edition = 1 - edition;
        model.Edit(edition);
        state.ResumeTiming();
        benchmark::DoNotOptimize(model.Recalc(false));
    }
    state.SetItemsProcessed(state.iterations() * ExprComponents * 20);
}
BENCHMARK(BM_RecalcDistinctTexts_FirstCalc)->Unit(benchmark::kMillisecond)->Iterations(3);

// Calculated before: the texts are unchanged.
static void BM_RecalcDistinctTexts_Again(benchmark::State& state)
{
    TExprModel& model = ExprModel();
    model.Recalc(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(model.Recalc(false));
    state.SetItemsProcessed(state.iterations() * ExprComponents * 20);
}
BENCHMARK(BM_RecalcDistinctTexts_Again)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
