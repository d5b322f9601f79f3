// The floor summary over 100,000 components of 5,000 summaries on 20 floors of a real project:
// a bind, and the bind followed by reading every row's total, beside a bare pass that reads
// every component's total. Target: a bind under 1 s; reading the totals adds no more than
// a pass over the rows.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaSummaryTreeView.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include <benchmark/benchmark.h>

namespace {

// There are as many components per kind as floors, 20, which lets Data() put one component of each
// kind on each floor.
constexpr int kComponents = 100000;
constexpr int kKinds = 5000;
constexpr int kFloors = 20;

// The project is a direct member, so it is constructed by new TData. That is why the registration
// calls in Data() have to come before that line.
struct TData {
    TCaProject Prj;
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
        RegisterBillsClasses();
        RegisterQuantitiesClasses();
        RegisterProjectClasses();
        auto* data = new TData;
        TCaProject& prj = data->Prj;
        // The project is made the document's project before floors, pages and components are
        // added. The pointer stays good for the whole run because the static TData is never freed.
        SetDocProject(&prj);
        InitSummarySortKeyLists();
        auto* floors = static_cast<TCaFloorList*>(prj.GetCompBusiType()->GetFloorList());
        auto* pages = dynamic_cast<TCaBluePrintList*>(prj.GetBluePrintList());
        std::vector<QString> pagePaths;
        // Floors arrive from the top down, so that every floor is placed among the others.
        for (int f = kFloors; f >= 1; --f) {
            auto floor = std::make_unique<TCaFloor>();
            floor->SetFloor(QString::number(f));
            floor->SetFloorName(QString::number(f) + QStringLiteral("层"));
            TCaFloor* rawFloor = floor.get();
            (void)floors->Add(std::move(floor));
            auto page = std::make_unique<TCaBluePrint>();
            page->SetName(QString::number(f) + QStringLiteral("层平面"));
            page->SetOwner(pages);
            TCaBluePrint* raw = page.get();
            (void)pages->IOwningList::Add(std::move(page));
            // The page is tied to its floor when both already stand in their lists, and its path
            // is taken after that.
            raw->SetFloor(rawFloor);
            // The paths follow the order of creation, so entry 0 belongs to floor 20 and entry 19
            // to floor 1.
            pagePaths.push_back(raw->GetIDPath());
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
            comp->SetName(QStringLiteral("构件%1").arg(i % kKinds));
            comp->SetSummaryUniqueKey(QStringLiteral("key"));
            // The page changes after each full round of kinds, which spreads every kind over all
            // floors. Component 12345 is of kind 2345, and 12345 / 5000 = 2 picks entry 2, floor
            // 18; component 2345 of the same kind is on floor 20. The floor view therefore meets
            // 100,000 different pairs of summary and floor.
            comp->AddBluePrintIDPath(pagePaths[size_t((i / kKinds) % kFloors)]);
            (void)comp->Calc();
            TCaComponent* raw = comp.get();
            (void)list->IOwningList::Add(std::move(comp));
            data->Comps.push_back(raw);
            // The component is filed after it has its name, key, page and result, so the summary
            // sees it complete.
            summaries->UpdateData(raw, false);
        }
        auto* bills = dynamic_cast<TCaQDDEItemList*>(prj.GetQDDEItemList());
        // Each summary gets its own bill and a quantity line created from it. The steps depend on
        // each other: the bill goes into the bill list, the line is created from it, the line gets
        // its sum code, and then the summary's lines are updated.
        for (int s = 0; s < summaries->Count(); ++s) {
            auto bill = std::make_unique<TCaListing>();
            bill->SetCode(QStringLiteral("0304%1").arg(s, 5, 10, QLatin1Char('0')));
            bill->SetUnits(QStringLiteral("m"));
            // Once bill.release() has run, bill is null, so the line is created through this
            // pointer.
            TCaListing* raw = bill.get();
            (void)bills->AddListing(bill.release());
            TCaCompSummary* summary = summaries->GetSummary(s);
            if (TCaCompQtyStat* line = summary->GetCompQtyStatList()->CreateNewCompQtyStatByListing(raw))
                line->AssignSumCode(ParamCodeQuantity);
            // The lines are calculated, as in a project the user works on.
            (void)summary->UpdateQtyStat();
        }
        ReportSumCode = QStringLiteral("工程量");
        return data;
    }();
    return *d;
}

// This prepares a floor view over the summary list without binding it, which leaves the bind to be
// timed by the caller. Both lists come from entry 3 and have to be exchanged together. Data() is
// called first because it sets up those arrays.
std::unique_ptr<TCaSummaryTreeViewFloor> FloorView()
{
    TData& d = Data();
    auto view = std::make_unique<TCaSummaryTreeViewFloor>();
    view->InitExpandList(SummaryExpandLists[3].get());
    view->InitSortTypeList(SummarySortKeyLists[3].get());
    view->SetDataObject(d.Prj.GetCompSummaryListObj());
    return view;
}

// Each pass binds the same view again, so from the second pass on the time includes replacing the
// earlier rows. The two counters tell the rows of the tree from the source records behind them,
// which helps to explain a change in time.
void BM_FloorViewBind(benchmark::State& state)
{
    auto view = FloorView();
    for (auto _ : state)
        benchmark::DoNotOptimize(view->DataViewBind());
    state.counters["rows"] = view->Count();
    state.counters["records"] = double(view->GetSourceData().size());
}
BENCHMARK(BM_FloorViewBind)->Unit(benchmark::kMillisecond)->Iterations(3);

// Set beside BM_FloorViewBind, the difference is the price of reading three columns of every row.
// The bind is repeated in each pass, so the columns are read from new rows every time.
void BM_FloorViewBindAndReadTotals(benchmark::State& state)
{
    auto view = FloorView();
    qsizetype chars = 0;
    for (auto _ : state) {
        (void)view->DataViewBind();
        // Starting again at zero makes the counter show the text of one pass, not the sum of
        // three.
        chars = 0;
        for (int i = 0; i < view->Count(); ++i) {
            auto* node = static_cast<TCaSummaryViewItem*>(view->GetItem(i));
            chars += node->GetTotalQty().size() + node->GetSno().size() + node->GetCalcExpr().size();
        }
        benchmark::DoNotOptimize(chars);
    }
    state.counters["rows"] = view->Count();
    state.counters["text_chars"] = double(chars);
}
BENCHMARK(BM_FloorViewBindAndReadTotals)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the records alone ask of the model: each summary's bill/quota view list and each
// component's data, with no tree.
void BM_RecordsOnly(benchmark::State& state)
{
    TData& d = Data();
    TCaCompSummaryList* summaries = d.Prj.GetCompSummaryListObj();
    for (auto _ : state) {
        double sum = 0;
        for (int s = 0; s < summaries->Count(); ++s) {
            TCaCompSummary* summary = summaries->GetSummary(s);
            // A new view list is made for each summary, so creating, filling and freeing it are
            // all in the measured time, although its contents aren't used further.
            TCaListingQuotaViewList view;
            summary->GenQDEViewList(&view);
            for (int c = 0; c < summary->CompCount(); ++c) {
                // The record is new for every component, so no value carries over from the one
                // before. Adding up FQty gives the loop a result that the compiler can't discard.
                TCaCompViewItemFloor record;
                record.AssignFromComp(dynamic_cast<TCaComponent*>(summary->GetComp(c)));
                sum += record.FQty;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RecordsOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

// This is the lower bound for the views: the same totals, read straight from the components with
// no summaries or rows in between.
void BM_Bare_ReadEveryComponentsTotal(benchmark::State& state)
{
    TData& d = Data();
    for (auto _ : state) {
        double sum = 0;
        for (TCaComponent* comp : d.Comps)
            sum += comp->GetTotalCalcResult(ParamCodeQuantity).toDouble();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Bare_ReadEveryComponentsTotal)->Unit(benchmark::kMillisecond);

} // namespace

// No application object is created here, so the library's own main is enough.
BENCHMARK_MAIN();
