// The component summary panel's tree of 5,000 summaries over 100,000 components of a real
// project, built on the panel's worker behind its wait panel, beside a bare pass that reads each
// summary's total the way the tree does. Targets: the threaded bind under 1 s and within 2x of
// the bare pass; a cancel ends a running build within 50 ms (the "cancel" benchmark's time per
// step is the time from the request to the build's end).
#include "BenchCpuSteal.h"
#include "BenchRatioReporter.h"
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
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaCompSummaryRead.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "Forms/reports/unReportForms.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

namespace {

constexpr int kComponents = 100000;
constexpr int kSummaries = 5000;
const char* const kSpecs[] = {"电气", "弱电", "消防", "给排水", "通风空调"};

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
        auto* project = new TCaProject;
        SetDocProject(project);
        TCaComponentList* list = project->GetCaComponentList();
        TCaCompSummaryList* summaries = project->GetCompSummaryListObj();
        for (int i = 0; i < kComponents; ++i) {
            auto comp = std::make_unique<TCaComponent>();
            comp->SetOwner(list);
            TCaCompParamList* params = comp->GetParamList();
            const int index = params->AddTestParam(ParamCodeQuantity, QString::number(1 + i % 7), QStringLiteral("m"),
                                                   ParamGroupCalcResult, ptNumber, pitCommon, etEditBox);
            params->GetParam(index)->SetName(ParamCodeQuantity);
            params->GetParam(index)->SetIsChecked(true);
            const int kind = i % kSummaries;
            comp->SetName(QStringLiteral("构件%1").arg(kind));
            comp->SetCompSpec(QString::fromUtf8(kSpecs[kind % 5]));
            comp->SetSummaryUniqueKey(QStringLiteral("key"));
            (void)comp->Calc();
            TCaComponent* raw = comp.get();
            (void)list->IOwningList::Add(std::move(comp));
            summaries->UpdateData(raw, false);
        }
        return project;
    }();
    return *prj;
}

void WaitBound(TfrmCompSummaryList& APanel)
{
    while (APanel.IsWaiting())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void BM_ThreadedTreeBuild(benchmark::State& state)
{
    TCaProject& prj = Project();
    TfrmCompSummaryList panel;
    panel.resize(1000, 700);
    panel.show();
    panel.initData(&prj);
    WaitBound(panel);
    for (auto _ : state) {
        panel.ShowSummaryData();
        WaitBound(panel);
    }
    state.counters["summaries"] = prj.GetCompSummaryListObj()->Count();
    state.counters["listed"] = panel.TreeView()->Count();
    panel.clear();
}
BENCHMARK(BM_ThreadedTreeBuild)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// Each summary's speciality and total, as the tree reads them, with no rows.
void BM_Bare_ReadEachTotal(benchmark::State& state)
{
    TCaCompSummaryList* summaries = Project().GetCompSummaryListObj();
    for (auto _ : state) {
        qsizetype chars = 0;
        for (int i = 0; i < summaries->Count(); ++i) {
            TCaCompSummary* summary = summaries->GetSummary(i);
            chars += summary->GetCompSpec().size() + ReadSummaryTotalQty(*summary).size();
        }
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_Bare_ReadEachTotal)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// From a cancel request to the end of the running build.
void BM_CancelRunningBuild(benchmark::State& state)
{
    TCaProject& prj = Project();
    TfrmCompSummaryList panel;
    panel.resize(1000, 700);
    panel.show();
    panel.initData(&prj);
    WaitBound(panel);
    int aborted = 0;
    for (auto _ : state) {
        panel.ShowSummaryData();
        while (panel.BindFlags().Binding.load() == 0)
            std::this_thread::yield();
        // Well into the build, past its first take of the flag.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto start = std::chrono::steady_clock::now();
        panel.BindFlags().Cancel.exchange(1);
        while (panel.BindFlags().Binding.load() == 1)
            std::this_thread::yield();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        aborted += panel.BindFlags().Aborted.load() ? 1 : 0;
        // The aborted pass posts nothing: a new one ends the wait.
        panel.ShowSummaryData();
        WaitBound(panel);
    }
    state.counters["aborted"] = aborted;
    panel.clear();
}
BENCHMARK(BM_CancelRunningBuild)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchratio::TRatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_ThreadedTreeBuild", "BM_Bare_ReadEachTotal"}});
    return benchsteal::RunAndPrintSteal(&reporter);
}
