// Binding many summaries to one bill number: every summary with conditions of its own gets a
// bill item of that number, added to the project's bill/quota list, which gives it the lowest
// free sub-code. 2,000 and 20,000 items against a bare pass over the same items in the same
// run (appended to a plain vector and given their sub-codes by counting). The items are made
// and freed outside the timing in both. CPU and wall time; the steal over the run is printed.
#include "BenchCpuSteal.h"
#include "BenchProject.h"
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/bills/unCaListing.h"
#include <QCoreApplication>
#include <memory>
#include <vector>

namespace {

const QString BillNo = QStringLiteral("030411001");

std::vector<std::unique_ptr<TCaListing>> MakeItems(TObject* AOwner, int ACount)
{
    std::vector<std::unique_ptr<TCaListing>> items;
    items.reserve(size_t(ACount));
    for (int i = 0; i < ACount; ++i) {
        auto item = std::make_unique<TCaListing>();
        item->SetOwner(AOwner);
        item->SetCode(BillNo);
        item->SetName(QStringLiteral("配管"));
        items.push_back(std::move(item));
    }
    return items;
}

// A project of its own for every pass, so that no pass finds the entries of the ones before in
// the project's index of ID paths.
struct TPass {
    bench::TBenchProject Project;
    TCaQDDEItemList* List = nullptr;
    std::vector<std::unique_ptr<TCaListing>> Items;

    explicit TPass(int ACount)
    {
        auto list = std::make_unique<TCaQDDEItemList>();
        List = list.get();
        list->SetOwner(&Project);
        Project.IOwningList::Insert(0, std::move(list));
        Items = MakeItems(List, ACount);
    }
};

void BM_AddToBillList(benchmark::State& AState)
{
    const int count = int(AState.range(0));
    bool ordered = true;
    for (auto _ : AState) {
        AState.PauseTiming();
        auto pass = std::make_unique<TPass>(count);
        AState.ResumeTiming();
        for (auto& item : pass->Items)
            if (pass->List->AddListing(item.get()) >= 0)
                (void)item.release();
        AState.PauseTiming();
        auto* last = dynamic_cast<TCaListing*>(pass->List->GetItem(pass->List->Count() - 1));
        ordered = ordered && pass->List->Count() == count && last && last->GetSubCode() == FormatSubCode(count);
        pass.reset();
        AState.ResumeTiming();
    }
    if (!ordered)
        AState.SkipWithError("the items did not take the sub-codes one after another");
    AState.SetItemsProcessed(AState.iterations() * count);
}

// The same items appended to a vector, each sub-code the next number.
void BM_BareAppend(benchmark::State& AState)
{
    const int count = int(AState.range(0));
    for (auto _ : AState) {
        AState.PauseTiming();
        auto pass = std::make_unique<TPass>(count);
        std::vector<std::unique_ptr<TCaListing>> appended;
        AState.ResumeTiming();
        for (int i = 0; i < count; ++i) {
            pass->Items[size_t(i)]->SetSubCode(FormatSubCode(i + 1));
            appended.push_back(std::move(pass->Items[size_t(i)]));
        }
        benchmark::DoNotOptimize(appended.back().get());
        AState.PauseTiming();
        appended.clear();
        pass.reset();
        AState.ResumeTiming();
    }
    AState.SetItemsProcessed(AState.iterations() * count);
}

BENCHMARK(BM_BareAppend)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_AddToBillList)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RegisterBillsClasses();
    benchmark::Initialize(&argc, argv);
    return benchsteal::RunAndPrintSteal();
}
