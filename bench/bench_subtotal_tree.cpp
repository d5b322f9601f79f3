// The component subtotal of a large project: 100,000 components in 5,000 summaries on 20
// floors and 500 system numbers, grouped by floor, system number and component. Timed: the
// tree build, and the build with every cell of every row read, beside a bare pass over the
// components that reads what the build reads of each (floor, system number, result). Target:
// the build under 1 s.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unPropUtils.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaSubTotalTreeView.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/unCaLoop.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include <benchmark/benchmark.h>

namespace {

// 100,000 components over 5,000 kinds make 20 of each kind, one for each floor.
constexpr int kComponents = 100000;
constexpr int kSummaries = 5000;
constexpr int kFloors = 20;
constexpr int kLoops = 500;

// The name under which each component's result is stored, and by which the bare pass and both
// views ask for it; these must agree.
const QString Result = QStringLiteral("长度");

struct TData {
    std::unique_ptr<TCaProject> Prj;
    TCaCompSummaryList* Summaries = nullptr;
};

// Builds the project on the first call and returns the same one afterwards. It is never deleted,
// so no project destructor runs at exit.
TData& Data()
{
    static TData* d = [] {
        // All registrations come before the project is constructed, because it makes its lists
        // through the registries.
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterBillsClasses();
        RegisterQuantitiesClasses();
        RegisterProjectClasses();
        RegisterSystemsClasses();
        auto* data = new TData;
        data->Prj = std::make_unique<TCaProject>();
        TCaProject* prj = data->Prj.get();
        // The speciality is added before it is made current, and the loop list below is fetched by
        // the same name.
        prj->GetCompBusiType()->AddCompSpec(QStringLiteral("电气"));
        prj->SetCurPrjSepc(QStringLiteral("电气"));
        auto* floors = static_cast<TCaFloorList*>(prj->GetCompBusiType()->GetFloorList());
        auto* pages = static_cast<TCaBluePrintList*>(prj->GetBluePrintList());
        std::vector<QString> pagePaths;
        // Each floor gets one page, tied to it by the floor's name: f = 0 gives floor "1" named
        // "1层" and a page with "1层" added.
        for (int f = 0; f < kFloors; ++f) {
            auto floor = std::make_unique<TCaFloor>();
            floor->SetFloor(QString::number(f + 1));
            floor->SetFloorName(QStringLiteral("%1层").arg(f + 1));
            (void)floors->Add(std::move(floor));
            auto page = std::make_unique<TCaBluePrint>();
            TCaBluePrint* raw = page.get();
            raw->SetOwner(pages);
            (void)pages->IOwningList::Add(std::move(page));
            raw->AddFloor(QStringLiteral("%1层").arg(f + 1));
            pagePaths.push_back(raw->GetIDPath());
        }
        auto* loops = static_cast<TCaLoopList*>(prj->GetLoopList(QStringLiteral("电气")));
        std::vector<QString> loopPaths;
        for (int l = 0; l < kLoops; ++l)
            loopPaths.push_back(loops->GetLoop(loops->AddLoop(QStringLiteral("WL%1").arg(l + 1)))->GetIDPath());
        data->Summaries = static_cast<TCaCompSummaryList*>(prj->GetCompSummaryList());
        for (int i = 0; i < kComponents; ++i) {
            // For i = 12345 the kind is 2345 and i / kSummaries is 2. That gives floor index 2
            // ("3层"), loop index (2345 * 7 + 2) % 500 = 417 ("WL418") and the value 1 + 12345 % 7
            // = 5.
            const int kind = i % kSummaries;
            auto comp = std::make_unique<TCaComponent>();
            comp->SetName(QStringLiteral("构件%1").arg(kind));
            comp->SetOwner(prj->GetCaComponentList());
            TCaComponent* raw = comp.get();
            (void)prj->GetCaComponentList()->IOwningList::Add(std::move(comp));
            TCaCompParamList* params = raw->GetParamList();
            // The values run from 1 to 7 and are passed as text. The returned index is needed to
            // name the parameter and check it.
            const int index = params->AddTestParam(Result, QString::number(1 + i % 7), QStringLiteral("m"),
                                                   ParamGroupCalcResult, ptNumber, pitCommon, etEditBox);
            params->GetParam(index)->SetName(Result);
            params->GetParam(index)->SetIsChecked(true);
            // i / kSummaries runs from 0 to 19, so the 20 components of a kind lie on 20 different
            // floors.
            raw->AddBluePrintIDPath(pagePaths[size_t((i / kSummaries) % kFloors)]);
            // 7 and 500 have no common factor, so the 5,000 components of a floor spread evenly:
            // 10 on each of the 500 loops. The tree thus has 10,000 pairs of floor and loop, and
            // none is empty.
            raw->SetLoopIDPath(loopPaths[size_t((kind * 7 + i / kSummaries) % kLoops)]);
            (void)raw->Calc();
            // Comes last, so that the component already has its floor, loop and calculated result
            // when the summaries take it in.
            data->Summaries->UpdateData(raw, true);
        }
        return data;
    }();
    return *d;
}

// Grouping levels from the outermost inwards. The views are given a pointer to this list, so it
// lives at namespace scope and outlasts them.
const QStringList Levels{QStringLiteral("楼层"), QStringLiteral("回路"), QStringLiteral("构件")};

void BM_Bare_PassOverComponents(benchmark::State& state)
{
    // Fetched outside the loop, so that building the project is not timed.
    TCaCompSummaryList* list = Data().Summaries;
    for (auto _ : state) {
        qint64 length = 0;
        for (int s = 0; s < list->Count(); ++s) {
            TCaCompSummary* summary = list->GetSummary(s);
            for (int c = 0; c < summary->CompCount(); ++c) {
                // The cast is unchecked; it holds because Data() adds nothing but TCaComponent
                // objects.
                auto* comp = static_cast<TCaComponent*>(summary->GetComp(c));
                // Summing the text lengths uses every string read, so the reads cannot be
                // optimised away.
                length += comp->GetFloor().size() + comp->GetLoop().size() + comp->GetTotalCalcResult(Result).size();
            }
        }
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_Bare_PassOverComponents)->Unit(benchmark::kMillisecond);

void BM_BuildTree(benchmark::State& state)
{
    TCaCompSummaryList* list = Data().Summaries;
    qint64 nodes = 0;
    for (auto _ : state) {
        // A new view in each iteration, so nothing is left from the tree before. Its destructor
        // runs after timing has resumed and therefore counts in the time.
        TCaSubTotalTreeView view;
        view.SetCaclResule(Result);
        view.InitSortTypeList(&Levels);
        (void)view.SetDataObject(list);
        // Expanding and binding serve only to count the rows here, so they are kept out of the
        // build time.
        state.PauseTiming();
        view.Expand(true);
        (void)view.DataViewBind();
        nodes = view.Count();
        state.ResumeTiming();
    }
    // The row count of the last iteration; each iteration builds from the same data.
    state.counters["rows"] = double(nodes);
}
BENCHMARK(BM_BuildTree)->Unit(benchmark::kMillisecond);

// Every cell the page's grid shows, of every row: each node value is computed once.
void BM_BuildAndReadEveryCell(benchmark::State& state)
{
    TCaCompSummaryList* list = Data().Summaries;
    // Property names, looked up by text in GetPropValue for each row.
    const QStringList cells{QStringLiteral("Sno"),      QStringLiteral("Name"),     QStringLiteral("CalcExpr"),
                            QStringLiteral("Units"),    QStringLiteral("Qty"),      QStringLiteral("TotalQty"),
                            QStringLiteral("CalcCorrect"), QStringLiteral("CompSpec"), QStringLiteral("SpaceType")};
    for (auto _ : state) {
        TCaSubTotalTreeView view;
        view.SetCaclResule(Result);
        view.InitSortTypeList(&Levels);
        (void)view.SetDataObject(list);
        // Timed here, unlike in BM_BuildTree, since the rows have to be expanded and bound before
        // they are read.
        view.Expand(true);
        (void)view.DataViewBind();
        qint64 length = 0;
        // The second round repeats the first cell for cell, so a row costs 2 * 9 = 18 property
        // reads.
        for (int round = 0; round < 2; ++round)
            for (int r = 0; r < view.Count(); ++r)
                for (const QString& cell : cells) {
                    // Declared anew for each cell, so that no value carries over from the one
                    // before. An invalid QVariant converts to an empty string and adds 0.
                    QVariant value;
                    (void)GetPropValue(view.GetItem(r), cell, value);
                    length += value.toString().size();
                }
        benchmark::DoNotOptimize(length);
    }
}
// The count is fixed at two passes instead of being left to the library, which would otherwise
// repeat until its minimum time is reached.
BENCHMARK(BM_BuildAndReadEveryCell)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

// The generated main makes no Qt application object; the project is built when the first benchmark
// calls Data().
BENCHMARK_MAIN();
