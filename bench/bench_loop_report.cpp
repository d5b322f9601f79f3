// The six system-number report views bound over 100,000 components of a real project in
// 5,000 summaries and 500 loops, beside a bare pass that reads each component's total of
// "工程量". Every loop holds 200 components of 200 summaries, so every summary stands in 20
// loops. The six views share one read of the components per iteration, as they do in the
// report data module. Target: the six binds within 3x the bare pass and under 1 s.
#include "BenchCpuSteal.h"
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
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
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/unCaLoop.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "Forms/reports/unCaLoopReportView.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// The counts must divide evenly, because a component's loop is found by integer division. 100,000
// / 500 gives 200 components per loop, so component 99,999 lands on loop 499, the last one; with a
// remainder the index would run past the end of the loop vector.
constexpr int kComponents = 100000;
constexpr int kSummaries = 5000;
constexpr int kLoops = 500;

// The codes serve twice: as specialities added to the tree and as the keys by which the loop lists
// are looked up. Loop l takes entry l % 6, so 500 loops give the first two codes 84 loops each and
// the other four 83.
const char* const kSpecs[] = {"电气", "弱电", "给排水", "消防", "通风空调", "采暖"};

// The project is built on the first call, by the initializer of the static pointer, and shared by
// the benchmarks. They reach it ahead of their timed loops, so the building is not measured.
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
        auto* tree = dynamic_cast<TCaCompBusiType*>(p->GetCompTypeList());
        for (const char* spec : kSpecs)
            tree->AddCompSpec(QString::fromUtf8(spec));
        tree->AddCompSpec(QStringLiteral("其它"));
        std::vector<TCaLoop*> loops;
        for (int l = 0; l < kLoops; ++l) {
            const QString spec = QString::fromUtf8(kSpecs[l % std::size(kSpecs)]);
            auto* list = dynamic_cast<TCaLoopList*>(tree->GetCompSpecListObj()->GetItemByCode(spec)->Looplist());
            // The number is padded to three digits, so loop 7 becomes L007 and the last one L499.
            const QString code = QStringLiteral("L%1").arg(l, 3, 10, QLatin1Char('0'));
            (void)list->AddLoop(code);
            loops.push_back(list->GetLoopByCode(code));
        }
        TCaComponentList* comps = p->GetCaComponentList();
        TCaCompSummaryList* summaries = p->GetCompSummaryListObj();
        for (int i = 0; i < kComponents; ++i) {
            auto comp = std::make_unique<TCaComponent>();
            comp->SetOwner(comps);
            TCaCompParamList* params = comp->GetParamList();
            // Quantities run from 1 to 7 and repeat. The returned index is needed to name and
            // check the same parameter below.
            const int at = params->AddTestParam(ParamCodeQuantity, QString::number(1 + i % 7), QStringLiteral("个"),
                                                ParamGroupCalcResult, ptNumber, pitCommon, etEditBox);
            params->GetParam(at)->SetName(ParamCodeQuantity);
            params->GetParam(at)->SetIsChecked(true);
            // With the key constant, the name is what sets the summaries apart: components 0,
            // 5,000, 10,000 and so on share one name, 20 components to a name.
            comp->SetName(QStringLiteral("构件%1").arg(i % kSummaries, 4, 10, QLatin1Char('0')));
            comp->SetSummaryUniqueKey(QStringLiteral("key"));
            // Runs of 200 consecutive components share a loop: 0 to 199 go to loop 0, 200 to 399
            // to loop 1. Names do not repeat within a run, because 5,000 is a multiple of 200.
            TCaLoop* loop = loops[size_t(i / (kComponents / kLoops))];
            comp->SetLoopIDPath(loop->GetIDPath());
            (void)comp->Calc();
            // The plain pointer is taken before the move, which leaves comp empty. The list then
            // owns the component, while the loop and the summaries are given the pointer.
            TCaComponent* raw = comp.get();
            (void)comps->IOwningList::Add(std::move(comp));
            loop->AddComp(raw);
            summaries->UpdateData(raw, false);
        }
        return p;
    }();
    return *prj;
}

TCaCompSpecList* Specs()
{
    return dynamic_cast<TCaCompBusiType*>(Project().GetCompTypeList())->GetCompSpecListObj();
}

void BM_SixLoopViewsBind(benchmark::State& state)
{
    std::vector<std::unique_ptr<TCaBaseLoopReportView>> views;
    views.push_back(std::make_unique<TCaElecticLoopView>());
    views.push_back(std::make_unique<TCaWeakElectricView>());
    views.push_back(std::make_unique<TCaWaterView>());
    views.push_back(std::make_unique<TCaFireProtectionView>());
    views.push_back(std::make_unique<TCaAirConditionView>());
    views.push_back(std::make_unique<TCaOtherSpecView>());
    // The views are created and given their data once, outside the timing, so the loop measures
    // the shared read and the binds.
    for (auto& view : views)
        (void)view->SetDataObject(Specs());
    int rows = 0;
    for (auto _ : state) {
        // As the report data module does for each set of data: one read of the components for all six.
        const auto read = std::make_shared<TCaLoopReportRead>();
        for (auto& view : views)
            view->SetSharedRead(read);
        // Reset per iteration, so the counter shows the rows of one pass and not a sum.
        rows = 0;
        for (auto& view : views) {
            benchmark::DoNotOptimize(view->DataViewBind());
            rows += view->Count();
        }
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_SixLoopViewsBind)->Unit(benchmark::kMillisecond);

void BM_Bare_ReadEveryComponentsTotal(benchmark::State& state)
{
    TCaComponentList* comps = Project().GetCaComponentList();
    qsizetype chars = 0;
    for (auto _ : state) {
        chars = 0;
        // The static_cast relies on Project() having filled this list with TCaComponent objects
        // and nothing else. Adding up the text lengths gives the results a use, so that the calls
        // cannot be dropped as dead code.
        for (int i = 0; i < comps->Count(); ++i)
            chars += static_cast<TCaComponent*>(comps->GetItem(i))->GetTotalCalcResultErr(ParamCodeQuantity).size();
        benchmark::DoNotOptimize(chars);
    }
    state.counters["result_chars"] = double(chars);
}
BENCHMARK(BM_Bare_ReadEveryComponentsTotal)->Unit(benchmark::kMillisecond);

// The same with the other texts the rows' rule reads of every component: its Loop text and
// its summary path.
void BM_Bare_ReadEveryComponentsTotalLoopAndPath(benchmark::State& state)
{
    TCaComponentList* comps = Project().GetCaComponentList();
    for (auto _ : state) {
        qsizetype chars = 0;
        for (int i = 0; i < comps->Count(); ++i) {
            auto* comp = static_cast<TCaComponent*>(comps->GetItem(i));
            chars += comp->GetTotalCalcResultErr(ParamCodeQuantity).size() + comp->GetLoop().size()
                     + comp->GetCompSummaryIDPath().size();
        }
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_Bare_ReadEveryComponentsTotalLoopAndPath)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The project is built inside the run, by whichever benchmark comes first, so the steal figure
    // covers that set-up as well.
    const auto before = benchsteal::CpuJiffies();
    benchmark::RunSpecifiedBenchmarks();
    const auto after = benchsteal::CpuJiffies();
    std::printf("CPU steal during the run: %.2f%%\n", benchsteal::StealPercent(before, after));
    benchmark::Shutdown();
    SetDocProject(nullptr);
    return 0;
}
