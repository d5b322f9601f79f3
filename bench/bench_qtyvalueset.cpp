// Setting, reading and deleting 100,000 statistic flags in a quantity value set, spread as a
// project spreads them (one summary list, 10,000 summaries, ten quantity lines each), beside
// a QHash of the same flags. The set is to take all 100,000 in well under 200 ms.
#include "BusiModel/bills/unCaQtyValueSet.h"
#include <QHash>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

// Builds 100,000 distinct ID paths once and puts the value set and a QHash through the same work
// on them: filling, looking up and removing by path. The benchmarks come in pairs that share the
// keys, their order and the values i * 0.5, so the two times of a pair can be compared directly.
// What is not being measured, such as filling before a removal, is done before the loop or with
// the timer paused.
constexpr int kSummaries = 10000;
constexpr int kLinesPerSummary = 10;
constexpr int kFlags = kSummaries * kLinesPerSummary;

// The ID paths of the lines: the project (1), its summary list, then each summary followed by
// its lines, numbered as the project's generator hands the IDs out.
const QStringList& Flags()
{
    static const QStringList flags = [] {
        QStringList list;
        list.reserve(kFlags);
        quint32 next = 40;
        const QString summaryList = QStringLiteral("1\\") + QString::number(next++);
        for (int s = 0; s < kSummaries; ++s) {
            const QString summary = summaryList + QLatin1Char('\\') + QString::number(next++);
            for (int l = 0; l < kLinesPerSummary; ++l)
                list.append(summary + QLatin1Char('\\') + QString::number(next++));
        }
        return list;
    }();
    return flags;
}

void FillSet(TCaQtyValueSet& ASet)
{
    const QStringList& flags = Flags();
    for (int i = 0; i < kFlags; ++i)
        ASet.SetValue(flags[i], i * 0.5);
}

// The hash is not reserved beforehand, so its growth is part of the time. Its keys share their
// text with the static list, as QString copies do.
void FillHash(QHash<QString, double>& AHash)
{
    const QStringList& flags = Flags();
    for (int i = 0; i < kFlags; ++i)
        AHash.insert(flags[i], i * 0.5);
}

void BM_ValueSet_Set(benchmark::State& state)
{
    // Makes the static list now, so that building the strings does not fall into the first timed
    // iteration.
    Flags();
    for (auto _ : state) {
        TCaQtyValueSet set;
        FillSet(set);
        benchmark::DoNotOptimize(set.Count());
        state.PauseTiming();   // freeing is not setting
        set.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFlags);
}
BENCHMARK(BM_ValueSet_Set)->Unit(benchmark::kMillisecond);

void BM_QHash_Set(benchmark::State& state)
{
    Flags();
    for (auto _ : state) {
        QHash<QString, double> hash;
        FillHash(hash);
        benchmark::DoNotOptimize(hash.size());
        state.PauseTiming();
        // Emptied while paused, because the destructor runs at the end of the iteration with the
        // timer on again.
        hash.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFlags);
}
BENCHMARK(BM_QHash_Set)->Unit(benchmark::kMillisecond);

void BM_ValueSet_GetByFlag(benchmark::State& state)
{
    TCaQtyValueSet set;
    FillSet(set);
    const QStringList& flags = Flags();
    for (auto _ : state) {
        double sum = 0;
        for (const QString& flag : flags)
            sum += set.GetValue(flag);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kFlags);
}
BENCHMARK(BM_ValueSet_GetByFlag)->Unit(benchmark::kMillisecond);

void BM_QHash_Get(benchmark::State& state)
{
    QHash<QString, double> hash;
    FillHash(hash);
    const QStringList& flags = Flags();
    for (auto _ : state) {
        // The sum keeps the lookups from being optimised away. With every key found it is 0.5 * (0
        // + 1 + ... + 99,999) = 2,499,975,000; QHash would add 0 for a missing key.
        double sum = 0;
        for (const QString& flag : flags)
            sum += hash.value(flag);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kFlags);
}
BENCHMARK(BM_QHash_Get)->Unit(benchmark::kMillisecond);

void BM_ValueSet_Delete(benchmark::State& state)
{
    const QStringList& flags = Flags();
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration needs a full set again, since the timed part removes every flag; the
        // refill is done with the timer paused.
        auto set = std::make_unique<TCaQtyValueSet>();
        FillSet(*set);
        state.ResumeTiming();
        for (const QString& flag : flags)
            set->Delete(flag);
        benchmark::DoNotOptimize(set->Count());
    }
    state.SetItemsProcessed(state.iterations() * kFlags);
}
BENCHMARK(BM_ValueSet_Delete)->Unit(benchmark::kMillisecond);

void BM_QHash_Remove(benchmark::State& state)
{
    const QStringList& flags = Flags();
    for (auto _ : state) {
        state.PauseTiming();
        QHash<QString, double> hash;
        FillHash(hash);
        state.ResumeTiming();
        for (const QString& flag : flags)
            hash.remove(flag);
        benchmark::DoNotOptimize(hash.size());
    }
    state.SetItemsProcessed(state.iterations() * kFlags);
}
BENCHMARK(BM_QHash_Remove)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
