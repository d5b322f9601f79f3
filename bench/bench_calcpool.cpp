#include "BusiModel/expressions/unCaCalcPool.h"
#include <benchmark/benchmark.h>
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

BENCHMARK_MAIN();
