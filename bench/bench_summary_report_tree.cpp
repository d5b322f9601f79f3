// The system-number report tree over 100,000 components in 5,000 summaries on 20 floors of a
// budget project (system numbers and space types), beside a bare pass that reads every
// component's total; and reading the columns of every row of the bound tree. Target: a bind
// under 1 s, reading the rows linear in their number.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/ui/unFoundationUi.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaSummaryReportTreeView.h"
#include "BusiModel/quantities/unCaSummaryTreeView.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/unCaLoop.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// These numbers fit together: 20 components per kind and 250 kinds per floor. Since 5,000 is a
// multiple of both 20 and 40, every component of a kind gets the same floor and the same loop.
constexpr int kComponents = 100000;
constexpr int kKinds = 5000;
constexpr int kFloors = 20;
constexpr int kLoops = 40;

// Prj starts out null and is filled in Data() after the classes are registered. Comps points at
// components that the project's component list owns.
struct TData {
    std::unique_ptr<TCaProject> Prj;
    std::vector<TCaComponent*> Comps;
};

TData& Data()
{
    static TData* d = [] {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterSystemsClasses();
        RegisterQuantitiesClasses();
        RegisterBillsClasses();
        RegisterProjectClasses();
        InitSummarySortKeyLists();
        ReportSumCode = QStringLiteral("工程量");
        auto* data = new TData;
        data->Prj = std::make_unique<TCaProject>();
        TCaProject& prj = *data->Prj;
        auto* tree = dynamic_cast<TCaCompBusiType*>(prj.GetCompTypeList());
        // The same name is used three times in order: it is added to the type tree, the loop lists
        // are set up, and the loop list is fetched by that name. The strings have to match.
        tree->AddCompSpec(QStringLiteral("电气"));
        prj.InitLoopList();
        auto* loops = dynamic_cast<TCaLoopList*>(prj.GetLoopList(QStringLiteral("电气")));
        std::vector<TCaLoop*> loopOf;
        for (int i = 0; i < kLoops; ++i) {
            const QString code = QStringLiteral("N%1").arg(i);
            (void)loops->AddLoop(code);
            // AddLoop's result isn't used, so the loop is looked up again by the code it was just
            // given. The codes N0 to N39 are distinct, and entry i of loopOf is the loop N
            // followed by i.
            loopOf.push_back(loops->GetLoopByCode(code));
        }
        auto* floors = static_cast<TCaFloorList*>(tree->GetFloorList());
        auto* pages = dynamic_cast<TCaBluePrintList*>(prj.GetBluePrintList());
        std::vector<QString> pageOf;
        // Index 0 gives B1, index 1 gives B2, index 2 gives floor 1 and index 19 gives floor 18.
        // Each floor gets one page.
        for (int i = 0; i < kFloors; ++i) {
            // Two basement floors, so that every space type appears.
            const QString code = i < 2 ? QStringLiteral("B%1").arg(i + 1) : QString::number(i - 1);
            auto floor = std::make_unique<TCaFloor>();
            floor->SetFloor(code);
            floor->SetFloorName(code + QStringLiteral("层"));
            TCaFloor* rawFloor = floor.get();
            (void)floors->Add(std::move(floor));
            auto page = std::make_unique<TCaBluePrint>();
            TCaBluePrint* rawPage = page.get();
            // The page gets its owner and its place in the list before its ID path is read below.
            // The call names IOwningList::Add explicitly, so it is exactly that class's Add that
            // runs.
            rawPage->SetOwner(pages);
            (void)pages->IOwningList::Add(std::move(page));
            rawPage->SetName(code + QStringLiteral("平面"));
            // Floor and page are linked from both sides: the page is given the floor's code, and
            // the floor is given the page's path.
            rawPage->AddFloor(code);
            rawFloor->AddBluePrint(rawPage->GetIDPath());
            pageOf.push_back(rawPage->GetIDPath());
        }
        TCaComponentList* list = prj.GetCaComponentList();
        TCaCompSummaryList* summaries = prj.GetCompSummaryListObj();
        for (int i = 0; i < kComponents; ++i) {
            auto comp = std::make_unique<TCaComponent>();
            comp->SetOwner(list);
            TCaCompParamList* params = comp->GetParamList();
            const int index = params->AddTestParam(ParamCodeQuantity, QString::number(1 + i % 7), QStringLiteral("m"),
                                                   ParamGroupCalcResult, ptNumber, pitCommon, etEditBox);
            params->GetParam(index)->SetName(ParamCodeQuantity);
            params->GetParam(index)->SetIsChecked(true);
            // A kind lies on one floor, so that 5,000 kinds give 5,000 summaries.
            const int kind = i % kKinds;
            comp->SetName(QStringLiteral("构件%1").arg(kind));
            // Component 5027 is of kind 27, which puts it on page 7, floor 6, and into loop N27.
            // Component 27 gets the same three, and so do the other 18 of that kind. Each floor
            // thus sees two loops; page 7 has N7 and N27.
            comp->AddBluePrintIDPath(pageOf[size_t(kind % kFloors)]);
            comp->SetLoopIDPath(loopOf[size_t(i % kLoops)]->GetIDPath());
            (void)comp->Calc();
            TCaComponent* raw = comp.get();
            (void)list->IOwningList::Add(std::move(comp));
            // Filing comes last, when the component has its name, page, loop and calculated result
            // and already stands in the project's list.
            summaries->UpdateData(raw, true);
            data->Comps.push_back(raw);
        }
        return data;
    }();
    return *d;
}

// The view gets its expand list and its sort list from the same entry, 4, of two global arrays
// that InitSummarySortKeyLists has to prepare first, as Data() does. The arrays keep ownership;
// the view is handed plain pointers. Nothing is bound yet: the callers do that, so they decide
// whether it is timed.
std::unique_ptr<TCaSummaryReportTreeView> NewView()
{
    TData& data = Data();
    auto view = std::make_unique<TCaSummaryReportTreeView>();
    view->InitExpandList(SummaryExpandLists[4].get());
    view->InitSortTypeList(SummarySortKeyLists[4].get());
    view->SetDataObject(data.Prj->GetCaComponentList());
    return view;
}

// This reads the same components the tree is built from, without grouping, and shows what the
// totals alone cost. The counter lets a reader check that the scene really came out at 5,000
// summaries.
void BM_BarePassOverTotals(benchmark::State& state)
{
    TData& data = Data();
    for (auto _ : state) {
        double sum = 0;
        for (TCaComponent* comp : data.Comps)
            sum += comp->GetTotalCalcResult(ReportSumCode).toDouble();
        benchmark::DoNotOptimize(sum);
    }
    state.counters["summaries"] = data.Prj->GetCompSummaryListObj()->Count();
}
BENCHMARK(BM_BarePassOverTotals)->Unit(benchmark::kMillisecond);

void BM_ReportTreeBind(benchmark::State& state)
{
    // One view serves all passes, so from the second pass on a bind replaces the rows of the one
    // before. Creating the view isn't timed.
    auto view = NewView();
    for (auto _ : state)
        benchmark::DoNotOptimize(view->DataViewBind());
    state.counters["rows"] = view->Count();
}
BENCHMARK(BM_ReportTreeBind)->Unit(benchmark::kMillisecond);

void BM_ReportTreeReadRows(benchmark::State& state)
{
    // The tree is bound once before the loop, so the measured time is reading the four columns
    // alone.
    auto view = NewView();
    (void)view->DataViewBind();
    for (auto _ : state) {
        qsizetype length = 0;
        for (int i = 0; i < view->Count(); ++i) {
            // The cast isn't checked at run time. It relies on every row of this view being a
            // TCaSummaryReportViewItem.
            auto* node = static_cast<TCaSummaryReportViewItem*>(view->GetItem(i));
            length += node->GetSno().size() + node->GetTotalQty().size() + node->GetCalcExpr().size() +
                      node->GetUnits().size();
        }
        // Using the summed text lengths keeps the compiler from dropping the column calls as
        // unused work.
        benchmark::DoNotOptimize(length);
    }
    state.counters["rows"] = view->Count();
}
BENCHMARK(BM_ReportTreeReadRows)->Unit(benchmark::kMillisecond);

} // namespace

// BENCHMARK_MAIN would leave no room for the application object, which has to exist before the
// views are made and until the last benchmark is done.
int main(int argc, char** argv)
{
    // The platform has to be chosen before QApplication is constructed, since that is when Qt
    // reads it. A value already set in the environment wins, so the run can also be made on a real
    // display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program's own progress window behind the busy routines, as a bind meets it.
    InstallFoundationUi();
    // QApplication has already taken its own options out of argc and argv, and the library now
    // takes those meant for it.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
