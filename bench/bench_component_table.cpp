// The component table "构件表" on a large project: 100,000 components on 20 floors. Timed: from
// UpdateFrm of the real panel to its first screen of rows painted (worker build, bind, paint),
// and beside it, in the same run, a bare pass that groups the same components by their four
// level values in hash maps and sorts the groups. Counted: the cells the provider was asked
// for by the paint against the rows on view.
#include "BenchCpuSteal.h"
#include "BenchEstimatingProject.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/estimating/unCaEstimatingTreeView.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/library_forms/unFrmEstimating.h"
#include <QApplication>
#include <QHash>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

using benchest::Project;

void BM_TableUpdateToFirstScreen(benchmark::State& state)
{
    TCaProject& project = Project();
    TfrmEstimating form;
    form.resize(1000, 600);
    form.show();
    (void)QTest::qWaitForWindowExposed(&form);
    form.InitData(&project);
    (void)QTest::qWaitFor([&] { return !form.IsWaiting(); }, 600000);
    qint64 cells = 0;
    int maxRow = -1;
    auto inner = form.zdpEstimating->OnGetProviderText;
    form.zdpEstimating->OnGetProviderText = [&](TObject* ASender, int ARow, const QString& AField, QString& AValue,
                                                int& AResult) {
        ++cells;
        maxRow = std::max(maxRow, ARow);
        inner(ASender, ARow, AField, AValue, AResult);
    };
    for (auto _ : state) {
        cells = 0;
        maxRow = -1;
        form.UpdateFrm();
        while (form.IsWaiting())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        form.zdgEstimating->viewport()->repaint();
    }
    TZephraGrid* grid = form.zdgEstimating;
    const int onView = grid->viewport()->height() / std::max(1, grid->DefaultRowHeight()) + 2;
    state.counters["rows"] = form.View()->Count();
    state.counters["cells_asked"] = double(cells);
    state.counters["max_row_asked"] = maxRow;
    state.counters["rows_on_view"] = onView;
    form.zdpEstimating->OnGetProviderText = inner;
}
BENCHMARK(BM_TableUpdateToFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime()->MeasureProcessCPUTime();

// The least a table must do: every component's four level values, grouped, groups sorted.
void BM_BareGroupAndSort(benchmark::State& state)
{
    TCaComponentList* list = Project().GetCaComponentList();
    for (auto _ : state) {
        QHash<QString, QHash<QString, QHash<QString, QHash<QString, QList<TCaComponent*>>>>> tree;
        for (int i = 0; i < list->Count(); ++i) {
            auto* comp = dynamic_cast<TCaComponent*>(list->GetComp(i));
            tree[comp->GetFloor()][comp->GetCompSpec()][comp->GetCompCategory()][comp->GetCompSubClass()].append(comp);
        }
        qint64 groups = 0;
        QStringList floors = tree.keys();
        std::sort(floors.begin(), floors.end());
        for (const QString& floor : floors) {
            auto& specs = tree[floor];
            QStringList specKeys = specs.keys();
            std::sort(specKeys.begin(), specKeys.end());
            for (const QString& spec : specKeys) {
                auto& categories = specs[spec];
                QStringList categoryKeys = categories.keys();
                std::sort(categoryKeys.begin(), categoryKeys.end());
                for (const QString& category : categoryKeys) {
                    QStringList subKeys = categories[category].keys();
                    std::sort(subKeys.begin(), subKeys.end());
                    groups += subKeys.size();
                }
            }
        }
        benchmark::DoNotOptimize(groups);
    }
}
BENCHMARK(BM_BareGroupAndSort)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime()->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return benchsteal::RunAndPrintSteal();
}
