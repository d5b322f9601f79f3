// Numbering items: the project's ID bit set hands out 1,000,000 numbers and its file bytes are
// written and read back, beside a bare counter handing out as many in the same run.
#include "BusiModel/project/unCaIDGenerator.h"
#include "BusiModel/project/unIdBitSet.h"
#include <QBuffer>
#include <benchmark/benchmark.h>

namespace {

constexpr int IDCount = 1'000'000;

void BM_IdBitSet(benchmark::State& state)
{
    for (auto _ : state) {
        TIdBitSet set;
        for (int i = 0; i < IDCount; ++i)
            benchmark::DoNotOptimize(set.GetID());
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        SaveBitsToStream(set.BitSet(), &buffer);
        buffer.seek(0);
        TBits back;
        LoadBitsFromStream(back, &buffer);
        benchmark::DoNotOptimize(back.OpenBit());
    }
    state.SetItemsProcessed(state.iterations() * IDCount);
}
BENCHMARK(BM_IdBitSet)->Unit(benchmark::kMillisecond);

void BM_BareCounter(benchmark::State& state)
{
    for (auto _ : state) {
        quint32 counter = 0;
        for (int i = 0; i < IDCount; ++i)
            benchmark::DoNotOptimize(++counter);
    }
    state.SetItemsProcessed(state.iterations() * IDCount);
}
BENCHMARK(BM_BareCounter)->Unit(benchmark::kMillisecond);

// The project's older counter, for comparison.
void BM_IDGenerator(benchmark::State& state)
{
    for (auto _ : state) {
        TCaIDGenerator generator;
        for (int i = 0; i < IDCount; ++i)
            benchmark::DoNotOptimize(generator.GetNewID());
    }
    state.SetItemsProcessed(state.iterations() * IDCount);
}
BENCHMARK(BM_IDGenerator)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
