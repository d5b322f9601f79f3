// The project bill/quota panel over a large bill: 10,000 bill items with 30,000 quotas. Timed:
// the threaded refresh of the panel (sort, orphan check, binding through the filter on the
// worker, the grid refreshed after), on a list in order and on one out of order, beside a bare walk over the same items that reads what the
// filter reads of each (quantity, quota quantities) and collects the rows. Target: the refresh
// under 1 s and within 3x of the bare walk.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/bills/unCaPrjQDDEView.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BenchCpuSteal.h"
#include "Forms/bills/unFrmPrjQDDE.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kBills = 10000;
constexpr int kQuotasPerBill = 3;

struct TData {
    std::unique_ptr<TCaProject> Prj;
    TCaQDDEItemList* List = nullptr;
};

TData& Data()
{
    static TData* d = [] {
        RegisterBillsClasses();
        RegisterProjectClasses();
        auto* data = new TData;
        data->Prj = std::make_unique<TCaProject>();
        dynamic_cast<TCaPrjSurvey*>(data->Prj->GetCaPrjSurvey())->SetPrjType(QString());
        data->List = dynamic_cast<TCaQDDEItemList*>(data->Prj->GetQDDEItemList());
        // Met in an order the refresh sorts.
        for (int i = 0; i < kBills; ++i) {
            auto bill = std::make_unique<TCaListing>();
            bill->SetCode(QStringLiteral("0304%1").arg((i * 7919) % kBills, 5, 10, QLatin1Char('0')));
            bill->SetName(QStringLiteral("配管%1").arg(i));
            bill->SetUnits(QStringLiteral("m"));
            bill->SetCalcExpr(QString::number(1 + i % 9));
            TCaListing* raw = bill.get();
            (void)data->List->AddListing(bill.release());
            for (int q = 0; q < kQuotasPerBill; ++q) {
                auto quota = std::make_unique<TCaQuota>();
                quota->SetCode(QStringLiteral("2-%1").arg(q + 1));
                quota->SetName(QStringLiteral("定额%1").arg(q + 1));
                quota->SetUnits(QStringLiteral("m"));
                quota->SetCalcExpr(QString::number(q));
                quota->SetOwner(raw);
                (void)raw->IOwningList::Add(std::move(quota));
            }
        }
        return data;
    }();
    return *d;
}

void WaitBound(TfrmPrjQDDE& APanel)
{
    while (APanel.IsWaiting())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Refreshes the panel bound to the large bill once per iteration; AOutOfOrder first reverses
// the bill items (not timed), so that the refresh sorts them.
void RunRefresh(benchmark::State& state, bool AOutOfOrder)
{
    TData& data = Data();
    TfrmPrjQDDE panel;
    panel.resize(1200, 700);
    panel.show();
    panel.InitData(data.Prj.get());
    WaitBound(panel);
    for (auto _ : state) {
        if (AOutOfOrder) {
            state.PauseTiming();
            data.List->Sort({QStringLiteral("DispCode")}, {1u});
            state.ResumeTiming();
        }
        panel.RefreshPrjQDDEView();
        WaitBound(panel);
    }
    state.counters["rows"] = panel.View()->Count();
    panel.Clear();
}

void BM_ThreadedRefresh(benchmark::State& state) { RunRefresh(state, false); }
BENCHMARK(BM_ThreadedRefresh)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_ThreadedRefreshUnsorted(benchmark::State& state) { RunRefresh(state, true); }
BENCHMARK(BM_ThreadedRefreshUnsorted)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_BareWalk(benchmark::State& state)
{
    TData& data = Data();
    std::vector<TObject*> rows;
    for (auto _ : state) {
        rows.clear();
        for (int i = 0; i < data.List->Count(); ++i) {
            auto* bill = static_cast<TCaListing*>(data.List->GetItem(i));
            const bool shown = bill->GetQty() != 0;
            bill->SetPrintSelect(shown);
            if (shown)
                rows.push_back(bill);
            for (int q = 0; q < bill->Count(); ++q) {
                auto* quota = static_cast<TCaQuota*>(bill->GetItem(q));
                // Under "清单定额" a quota shows by its bill item's quantity.
                const bool quotaShown = bill->GetQty() != 0;
                quota->SetPrintSelect(quotaShown);
                if (quotaShown)
                    rows.push_back(quota);
            }
        }
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_BareWalk)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return benchsteal::RunAndPrintSteal();
}
