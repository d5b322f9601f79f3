#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString Key(const char* prefix, int i) { return QString::fromUtf8(prefix) + QString::number(i); }

// rules x entries x children leaves per speciality, as a project's rule file may hold.
void Fill(TCaSpecResvLenRuleList& spec, int rules, int entries, int children)
{
    for (const QString& code : TCaSpecResvLenRuleList::SpecCodes()) {
        TCaResvLenRuleList* list = spec.GetResvRuleListByCode(code);
        for (int r = 0; r < rules; ++r) {
            TRule* rule = list->AddItem(Key("线", r), Key("线", r));
            for (int e = 0; e < entries; ++e) {
                TRuleBranch* entry = rule->AddBranch(QStringLiteral("构件大类"), Key("大类", e));
                for (int c = 0; c < children; ++c)
                    entry->AddBranch(QStringLiteral("构件小类"), Key("小类", c))->SetValue(QStringLiteral("高+宽"));
            }
        }
    }
}

} // namespace

// A recalculation asks for the same few keys for every device: answered from the cache.
static void BM_ResvLen_CachedLookup(benchmark::State& state)
{
    TCaSpecResvLenRuleList spec;
    Fill(spec, 20, 10, 20);
    TCaResvLenRuleList* list = spec.GetResvRuleListByCode(QStringLiteral("电气"));
    const QString first = Key("线", 19), middle = Key("大类", 9), last = Key("小类", 19);
    for (auto _ : state)
        benchmark::DoNotOptimize(list->GetResvlenRuleHashTableStr(first, middle, last));
}
BENCHMARK(BM_ResvLen_CachedLookup);

// The same lookup with the cache emptied each time: the walk over the rules.
static void BM_ResvLen_UncachedLookup(benchmark::State& state)
{
    TCaSpecResvLenRuleList spec;
    Fill(spec, 20, 10, 20);
    TCaResvLenRuleList* list = spec.GetResvRuleListByCode(QStringLiteral("电气"));
    const QString first = Key("线", 19), middle = Key("大类", 9), last = Key("小类", 19);
    for (auto _ : state) {
        list->ClearResvlenRuleHashTableStr();
        benchmark::DoNotOptimize(list->GetResvlenRuleHashTableStr(first, middle, last));
    }
}
BENCHMARK(BM_ResvLen_UncachedLookup);

// Opening a project reads its rule file (5 x 20 x 10 x 20 = 20,000 leaves).
static void BM_RuleFile_Load(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rules.rul"));
    {
        TCaSpecResvLenRuleList spec;
        Fill(spec, 20, 10, 20);
        spec.SaveToFile(file);
    }
    for (auto _ : state) {
        TCaSpecResvLenRuleList spec;
        benchmark::DoNotOptimize(spec.LoadFromFile(file));
    }
}
BENCHMARK(BM_RuleFile_Load)->Unit(benchmark::kMillisecond);

static void BM_RuleFile_Save(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rules.rul"));
    TCaSpecResvLenRuleList spec;
    Fill(spec, 20, 10, 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(spec.SaveToFile(file));
}
BENCHMARK(BM_RuleFile_Save)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
