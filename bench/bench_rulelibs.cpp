// Precisions and cell colours are asked for every parameter value and every drawn cell.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include "BusiModel/expressions/unCaColorList.h"
#include "BusiModel/expressions/unCaPrecisionList.h"
#include "BusiModel/expressions/unCaRule.h"
#include <benchmark/benchmark.h>

// A component parameter as the precision rules see it: its class name and its unit.
class TCaCompParam : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TCaCompParam, TCaBaseItem)
    Q_PROPERTY(QString Units READ GetUnits)
public:
    QString GetUnits() const { return FUnits; }
    QString FUnits = QStringLiteral("m");
};

namespace {

void FillPrecisions(TCaPrecisionList& list)
{
    for (const char* code : {"Area", "Length", "Qty", "ParamValue"}) {
        auto item = std::make_unique<TCaPrecisionItem>();
        item->SetCode(QString::fromLatin1(code));
        TRuleBranch* param = item->GetPreRule()->AddBranch(QStringLiteral("ClassName"), QStringLiteral("TCaCompParam"));
        for (int u = 0; u < 12; ++u)
            param->AddBranch(QStringLiteral("UnitName"), QStringLiteral("u%1").arg(u))->SetValue(QStringLiteral("-3"));
        param->AddBranch(QStringLiteral("UnitName"), QStringLiteral("m"))->SetValue(QStringLiteral("-2"));
        item->GetPreRule()->AddBranch(QStringLiteral("ClassName"), ElseCondVal)->SetValue(QStringLiteral("-2"));
        list.AddItem(std::move(item));
    }
}

class TBenchGrid : public IZephraGrid {
public:
    int RawToProviderRow(int ARow) const override { return ARow - 1; }
    bool GetCellCanEdit(int, int) const override { return true; }
    int Col() const override { return 0; }
    int Row() const override { return 0; }
    IZephraDataProvider* GetProvider() const override { return nullptr; }
};

} // namespace

// A parameter's value precision, answered from the cache after the first question.
static void BM_Precision_Cached(benchmark::State& state)
{
    TCaPrecisionList list;
    FillPrecisions(list);
    TCaCompParam param;
    for (auto _ : state)
        benchmark::DoNotOptimize(list.GetPrecisionFromHashTable(&param, QStringLiteral("ParamValue")));
}
BENCHMARK(BM_Precision_Cached);

// The same question of an object that is no parameter: the rule is walked every time.
static void BM_Precision_ByRule(benchmark::State& state)
{
    TCaPrecisionList list;
    FillPrecisions(list);
    TCaBaseItem item;
    for (auto _ : state)
        benchmark::DoNotOptimize(list.GetPrecisionFromHashTable(&item, QStringLiteral("ParamValue")));
}
BENCHMARK(BM_Precision_ByRule);

// One drawn cell of a row without object among twenty-two definitions.
static void BM_Color_SetColor(benchmark::State& state)
{
    TCaColorList list;
    for (int i = 0; i < 22; ++i) {
        auto item = std::make_unique<TCaColorItem>();
        item->SetCode(i == 21 ? QStringLiteral("Default") : QStringLiteral("Code%1").arg(i));
        item->GetPreRule()->SetValue(QStringLiteral("BGC=16777215;FGC=0;FtStyle=fsBold;FtName=Sans;FtSize=9"));
        list.Add(std::move(item));
    }
    TBenchGrid grid;
    TCaCellFont font;
    qint32 background = 0;
    for (auto _ : state) {
        list.SetColor(&grid, 2, 3, QStringLiteral("ParamExpr"), font, background);
        benchmark::DoNotOptimize(background);
    }
}
BENCHMARK(BM_Color_SetColor);

BENCHMARK_MAIN();

#include "bench_rulelibs.moc"
