// The plain summary report's rows over 5,000 summaries of a real project, each with two
// results, beside a bare pass that reads every condition's result. Target: a bind within 3x
// the bare pass and under 200 ms.
#include "BenchCpuSteal.h"
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "Forms/reports/unCaSummaryPlainView.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kSummaries = 5000;

TCaProject& Project()
{
    static TCaProject* prj = [] {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterSystemsClasses();
        RegisterBillsClasses();
        RegisterQuantitiesClasses();
        RegisterProjectClasses();
        auto* p = new TCaProject;
        SetDocProject(p);
        TCaComponentList* list = p->GetCaComponentList();
        TCaCompSummaryList* summaries = p->GetCompSummaryListObj();
        for (int i = 0; i < kSummaries; ++i) {
            auto comp = std::make_unique<TCaComponent>();
            comp->SetOwner(list);
            TCaCompParamList* params = comp->GetParamList();
            for (const QString& name : {QStringLiteral("长度"), QStringLiteral("根数")}) {
                const int at = params->AddTestParam(name, QString::number(1 + i % 7), QStringLiteral("m"),
                                                    ParamGroupCalcResult, ptNumber, pitCommon, etEditBox);
                params->GetParam(at)->SetName(name);
                params->GetParam(at)->SetIsChecked(true);
            }
            // Names arrive in no order, so that every row is placed among the others.
            comp->SetName(QStringLiteral("构件%1").arg((i * 7919) % kSummaries, 4, 10, QLatin1Char('0')));
            comp->SetSummaryUniqueKey(QStringLiteral("key"));
            (void)comp->Calc();
            TCaComponent* raw = comp.get();
            (void)list->IOwningList::Add(std::move(comp));
            summaries->UpdateData(raw, false);
        }
        return p;
    }();
    return *prj;
}

void BM_PlainViewBind(benchmark::State& state)
{
    TCaSummaryPlainView view;
    (void)view.SetDataObject(Project().GetCompSummaryListObj());
    for (auto _ : state)
        benchmark::DoNotOptimize(view.DataViewBind());
    state.counters["rows"] = view.Count();
}
BENCHMARK(BM_PlainViewBind)->Unit(benchmark::kMillisecond);

void BM_Bare_ReadEveryConditionsResult(benchmark::State& state)
{
    TCaCompSummaryList* summaries = Project().GetCompSummaryListObj();
    qsizetype chars = 0;
    for (auto _ : state) {
        chars = 0;
        for (int s = 0; s < summaries->Count(); ++s) {
            TCaCompSumCondList* conds = summaries->GetSummary(s)->GetCompSumCondList();
            for (int c = 0; c < conds->Count(); ++c)
                chars += static_cast<TCaCompSumCond*>(conds->GetItem(c))->GetCalResult().size();
        }
        benchmark::DoNotOptimize(chars);
    }
    state.counters["result_chars"] = double(chars);
}
BENCHMARK(BM_Bare_ReadEveryConditionsResult)->Unit(benchmark::kMillisecond);

// The same with the texts every row also takes from the model: the quantity expression and
// the summary's display name.
void BM_Bare_ReadResultsExpressionsAndNames(benchmark::State& state)
{
    TCaCompSummaryList* summaries = Project().GetCompSummaryListObj();
    for (auto _ : state) {
        qsizetype chars = 0;
        for (int s = 0; s < summaries->Count(); ++s) {
            TCaCompSummary* summary = summaries->GetSummary(s);
            chars += summary->GetDisplayName().size();
            TCaCompSumCondList* conds = summary->GetCompSumCondList();
            for (int c = 0; c < conds->Count(); ++c) {
                auto* cond = static_cast<TCaCompSumCond*>(conds->GetItem(c));
                chars += cond->GetCalResult().size() + cond->GetQtyExpr().size();
            }
        }
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_Bare_ReadResultsExpressionsAndNames)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const auto before = benchsteal::CpuJiffies();
    benchmark::RunSpecifiedBenchmarks();
    const auto after = benchsteal::CpuJiffies();
    std::printf("CPU steal during the run: %.2f%%\n", benchsteal::StealPercent(before, after));
    benchmark::Shutdown();
    SetDocProject(nullptr);
    return 0;
}
