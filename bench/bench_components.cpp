// Parameter lists: the lookup by code through the hashed index beside a linear scan of the
// same list, and the calculation of a chained list beside the bare evaluator on the same texts.
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include <QHash>
#include "BenchTableEnv.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kLookupParams = 60;
constexpr int kChainParams = 20;

QString CodeOf(int i) { return QStringLiteral("参数代号%1").arg(i); }

void FillList(TCaCompParamList& AList, int ACount)
{
    for (int i = 0; i < ACount; ++i)
        AList.AddParam(CodeOf(i), CodeOf(i), QStringLiteral("1"), false, QStringLiteral("计算参数"), ptNumber,
                       pitCommon, etEditBox);
}

// Every code once per pass, in a scattered order.
QStringList LookupKeys()
{
    QStringList keys;
    for (int i = 0; i < kLookupParams; ++i)
        keys.append(CodeOf((i * 7) % kLookupParams));
    return keys;
}

template <class TLookup> void RunLookups(benchmark::State& state, TLookup ALookup)
{
    TCaCompParamList list;
    FillList(list, kLookupParams);
    const QStringList keys = LookupKeys();
    for (auto _ : state)
        for (const QString& key : keys)
            benchmark::DoNotOptimize(ALookup(list, key));
    state.SetItemsProcessed(state.iterations() * keys.size());
}

void BM_GetItemByCode(benchmark::State& state)
{
    RunLookups(state, [](const TCaCompParamList& l, const QString& key) { return l.GetItemByCode(key); });
}
BENCHMARK(BM_GetItemByCode);

void BM_LinearScanByCode(benchmark::State& state)
{
    RunLookups(state, [](const TCaCompParamList& l, const QString& key) { return l.GetParam(l.IndexOfCode(key)); });
}
BENCHMARK(BM_LinearScanByCode);

// P0 = 1.5, Pi = [P(i-1)]*1.01+2: each parameter needs the one before it.
QString ChainExpr(int i)
{
    return i == 0 ? QStringLiteral("1.5") : QLatin1Char('[') + CodeOf(i - 1) + QStringLiteral("]*1.01+2");
}

void BM_ParamListCalc(benchmark::State& state)
{
    TCaCompParamList list;
    // Listed last to first, so that the calculation order matters.
    for (int i = kChainParams - 1; i >= 0; --i)
        list.AddParam(CodeOf(i), CodeOf(i), ChainExpr(i), false, QStringLiteral("计算参数"), ptNumber, pitCommon,
                      etEditBox);
    for (auto _ : state) {
        list.Notify(nullptr, downMsg);
        list.Calc();
        benchmark::DoNotOptimize(list.GetParam(0)->GetExprValue());
    }
    if (!list.GetParam(0)->Calced())
        state.SkipWithError("the chain did not settle");
    state.SetItemsProcessed(state.iterations() * kChainParams);
}
BENCHMARK(BM_ParamListCalc);

void BM_BareEvaluatorChain(benchmark::State& state)
{
    bench::TTableEnv env;
    QStringList exprs;
    for (int i = 0; i < kChainParams; ++i)
        exprs.append(ChainExpr(i));
    TCalcObj* calc = GlobalCalcObj();
    for (auto _ : state) {
        env.Values.clear();
        for (int i = 0; i < kChainParams; ++i) {
            double v = 0;
            calc->Calc(&env, exprs[i], v);
            env.Values.insert(CodeOf(i), v);
        }
        benchmark::DoNotOptimize(env.Values);
    }
    state.SetItemsProcessed(state.iterations() * kChainParams);
}
BENCHMARK(BM_BareEvaluatorChain);

} // namespace

int main(int argc, char** argv)
{
    RegisterComponentClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
