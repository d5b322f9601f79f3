// Recalculating a project's components: 100,000 components of 20 chained parameters with two
// sub-components each (their lengths taken from "父构件"), all notified and calculated through
// the component list, beside the bare evaluator on the same texts with the values in tables.
#include "BusiModel/components/unCaBaseComponentList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include <QHash>
#include "BenchTableEnv.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kComponents = 100000;
constexpr int kParams = 20;
constexpr int kSubs = 2;
constexpr int kSubParams = 3;

QString CodeOf(int i) { return QStringLiteral("参数%1").arg(i); }

// P0 = 1.5, Pi = [P(i-1)]*1.01+2.
QString ChainExpr(int i) { return i == 0 ? QStringLiteral("1.5") : QLatin1Char('[') + CodeOf(i - 1) + QStringLiteral("]*1.01+2"); }

QString SubExpr(int i)
{
    return i == 0 ? QStringLiteral("[父构件!") + CodeOf(kParams - 1) + QStringLiteral("]*0.5") : QLatin1Char('[') + CodeOf(i - 1) + QStringLiteral("]+1");
}

void AddParams(TCaComponent* AComp, int ACount, QString (*AExpr)(int))
{
    for (int i = 0; i < ACount; ++i)
        AComp->GetParamList()->AddParam(CodeOf(i), CodeOf(i), AExpr(i), false, QStringLiteral("计算参数"), ptNumber, pitCommon,
                                        etEditBox);
}

struct TCalcFixture {
    TCaBaseComponentList List;
    TCalcFixture()
    {
        for (int c = 0; c < kComponents; ++c) {
            auto comp = std::make_unique<TCaComponent>();
            AddParams(comp.get(), kParams, ChainExpr);
            for (int s = 0; s < kSubs; ++s) {
                auto sub = std::make_unique<TCaComponent>();
                AddParams(sub.get(), kSubParams, SubExpr);
                sub->SetOwner(comp.get());
                if (comp->Add(sub.get()) >= 0)
                    (void)sub.release();
            }
            comp->SetOwner(&List);
            (void)List.IOwningList::Add(std::move(comp));
        }
    }
};

TCalcFixture& Fixture()
{
    static TCalcFixture fixture;
    return fixture;
}

void BM_RecalcComponentList(benchmark::State& state)
{
    TCalcFixture& f = Fixture();
    for (auto _ : state) {
        for (int i = 0; i < f.List.Count(); ++i)
            if (auto* comp = dynamic_cast<TCaComponent*>(f.List.GetItem(i)))
                comp->Notify(comp, downMsg);
        f.List.SetCalced(false);
        (void)f.List.Calc();
    }
    auto* last = dynamic_cast<TCaComponent*>(f.List.GetItem(f.List.Count() - 1));
    auto* sub = last ? dynamic_cast<TCaComponent*>(last->GetItem(kSubs - 1)) : nullptr;
    if (!sub || !sub->Calced() || sub->GetParamList()->GetParam(kSubParams - 1)->GetExprValue() <= 2)
        state.SkipWithError("the components did not settle");
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_RecalcComponentList)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareEvaluatorSameTexts(benchmark::State& state)
{
    QStringList exprs;
    QStringList subExprs;
    for (int i = 0; i < kParams; ++i)
        exprs.append(ChainExpr(i));
    for (int i = 0; i < kSubParams; ++i)
        subExprs.append(SubExpr(i));
    TCalcObj* calc = GlobalCalcObj();
    bench::TTableEnv env;
    bench::TTableEnv subEnv;
    subEnv.Parent = &env;
    double last = 0;
    for (auto _ : state) {
        for (int c = 0; c < kComponents; ++c) {
            env.Values.clear();
            for (int i = 0; i < kParams; ++i) {
                double v = 0;
                calc->Calc(&env, exprs[i], v);
                env.Values.insert(CodeOf(i), v);
            }
            for (int s = 0; s < kSubs; ++s) {
                subEnv.Values.clear();
                for (int i = 0; i < kSubParams; ++i) {
                    double v = 0;
                    calc->Calc(&subEnv, subExprs[i], v);
                    subEnv.Values.insert(CodeOf(i), v);
                    last = v;
                }
            }
        }
        benchmark::DoNotOptimize(last);
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_BareEvaluatorSameTexts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    RegisterComponentClasses();
    GlobalCalcObj()->SetObjectPropSeparator(QStringLiteral("!"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
