// Evaluation speed of parameter expressions: one typical expression with three bracketed
// names, a full recalculation of 100,000 components with 20 parameters each, and texts
// that are new every time.
#include "BusiModel/expressions/unCaUserFunctions.h"
#include "BusiModel/expressions/unCalcObj.h"
#include <QHash>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Parameter names shared by all components of a kind; each component holds its values.
const QStringList ParamNames = {
    QStringLiteral("长度"), QStringLiteral("管径"), QStringLiteral("数量"), QStringLiteral("高度"),
    QStringLiteral("宽度"), QStringLiteral("厚度"), QStringLiteral("间距"), QStringLiteral("标高"),
    QStringLiteral("回路数"), QStringLiteral("功率"), QStringLiteral("系数"), QStringLiteral("损耗"),
    QStringLiteral("附加长度"), QStringLiteral("预留长度"), QStringLiteral("根数"), QStringLiteral("层高"),
    QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
};

const QHash<QString, int>& ParamIndex()
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < ParamNames.size(); ++i)
            h.insert(ParamNames[i], i);
        return h;
    }();
    return index;
}

class TBenchComponent : public TObject, public IScript {
public:
    double Values[20] = {};
    TBenchComponent* Parent = nullptr;
    TObject* GetObject() override { return this; }
    bool GetValueByName(const QString& Name, double& Value) override
    {
        const auto it = ParamIndex().constFind(Name);
        if (it == ParamIndex().constEnd())
            return false;
        Value = Values[it.value()];
        return true;
    }
    IScript* GetObjectByName(const QString& Name) override
    {
        return Name == QLatin1String("父构件") ? Parent : nullptr;
    }
};

// One expression for each of the 20 parameters of a component kind.
const QStringList RecalcExprs = {
    QStringLiteral("[长度]*2+[父构件!管径]/1000-[数量]"),
    QStringLiteral("1500"),
    QStringLiteral("[长度]/1000"),
    QStringLiteral("[高度]-[标高]"),
    QStringLiteral("([宽度]+[厚度]*2)*[长度]/1000000"),
    QStringLiteral("_IIF([长度]-1000,[长度],1000)"),
    QStringLiteral("_ROUNDTO([数量]/2)"),
    QStringLiteral("[回路数]*[功率]*[系数]"),
    QStringLiteral("[长度]*(1+[损耗]%)"),
    QStringLiteral("[附加长度]+[预留长度]"),
    QStringLiteral("[根数]*([层高]+0.5)"),
    QStringLiteral("[A]+[B]*[C]-[D]"),
    QStringLiteral("_MAX([A],[B])"),
    QStringLiteral("[父构件!长度]*0.5"),
    QStringLiteral("2^3+[A]"),
    QStringLiteral("{说明}[间距]*3"),
    QStringLiteral("[PI]*[管径]^2/4"),
    QStringLiteral("[数量]"),
    QStringLiteral("0"),
    QStringLiteral("[长度]*[宽度]/1000000"),
};

void FillValues(TBenchComponent& c, int seed)
{
    for (int i = 0; i < 20; ++i)
        c.Values[i] = 1 + (seed * 31 + i * 7) % 2000;
}

void BM_CalcTypical(benchmark::State& state)
{
    TCalcObj calc;
    calc.SetObjectPropSeparator(QStringLiteral("!"));
    TBenchComponent parent, comp;
    FillValues(parent, 1);
    FillValues(comp, 2);
    comp.Parent = &parent;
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
    TCalcObj calc;
    calc.SetObjectPropSeparator(QStringLiteral("!"));
    TBenchComponent parent, comp;
    FillValues(parent, 1);
    FillValues(comp, 2);
    comp.Parent = &parent;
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

} // namespace

BENCHMARK_MAIN();
