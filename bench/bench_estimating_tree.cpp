// The estimating tree of a large project: 100,000 components on 20 floors in two classes of
// the electric speciality. Timed: the build and bind in a threaded panel (worker build, bind
// and first paint of the tree grid), each page step of the grid down to the end, and beside
// them a bare fill of the same rows and texts into a QStandardItemModel shown in a QTreeView.
// Counted: the cells the provider was asked for against the cells ever on view.
#include "BenchCpuSteal.h"
#include "BenchEstimatingProject.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/estimating/unCaEstimatingTreeView.h"
#include "CommForm/fmThreadedShow.h"
#include "CommForm/unZephraGrid.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

using benchest::kComponents;
using benchest::kFloors;
using benchest::Project;

const QStringList Fields = {QStringLiteral("Name"), QStringLiteral("DigitizerType"), QStringLiteral("Units"),
                            QStringLiteral("FloorNum")};

// The component table panel: the worker builds, the end of the pass binds the grid.
class TBenchPanel : public TfrmThreadedShow {
public:
    TBenchPanel()
    {
        Grid = new TZephraGrid(this);
        (new QVBoxLayout(this))->addWidget(Grid);
        Grid->SetGridViewState(gvTreeGrid);
        for (const QString& field : Fields) {
            Provider.AddField(field);
            Grid->AddColumn(field, field, field == Fields.first() ? 200 : 80);
        }
        Provider.OnGetProviderText = [this](TObject*, int ARow, const QString&, QString&, int&) {
            ++CellsAsked;
            MaxRowAsked = std::max(MaxRowAsked, ARow);
        };
        View.SetDataObject(Project().GetCaComponentList());
        View.SetThreadFlags(&Flags().Stop, &Flags().Busy, &Flags().Aborted);
        LinkGridToView(Grid, &Provider, &View);
        resize(800, 600);
    }
    ~TBenchPanel() override
    {
        EndWorker();
        UnlinkGridFromView(Grid, &Provider, &View);
    }
    void ThreadDataBind() override
    {
        View.PrepareData();
        TfrmThreadedShow::ThreadDataBind();
    }
    void AfterDataBind() override
    {
        Provider.DataBind();
        TfrmThreadedShow::AfterDataBind();
        Grid->viewport()->repaint();
        if (Loop)
            Loop->quit();
    }
    void BindAndPaint()
    {
        QEventLoop loop;
        Loop = &loop;
        BeginShowData();
        if (IsWaiting())
            loop.exec();
        Loop = nullptr;
    }

    TZephraGrid* Grid;
    TZephraDataProvider Provider;
    TCaEstimatingTreeView View;
    QEventLoop* Loop = nullptr;
    qint64 CellsAsked = 0;
    int MaxRowAsked = -1;
};

void BM_PanelBindAndFirstPaint(benchmark::State& state)
{
    Project();
    TBenchPanel panel;
    panel.show();
    QApplication::processEvents();
    for (auto _ : state)
        panel.BindAndPaint();
    state.counters["rows"] = panel.View.Count();
}
BENCHMARK(BM_PanelBindAndFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_PanelPageToEnd(benchmark::State& state)
{
    Project();
    TBenchPanel panel;
    panel.show();
    QApplication::processEvents();
    panel.BindAndPaint();
    double worstMs = 0;
    qint64 steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        panel.Grid->MoveColRow(0, panel.Grid->TitleRows(), true, true);
        panel.Grid->setFocus();
        panel.CellsAsked = 0;
        panel.MaxRowAsked = -1;
        state.ResumeTiming();
        const int last = panel.Grid->RowCount() - 1;
        QElapsedTimer timer;
        while (panel.Grid->Row() < last) {
            timer.start();
            QKeyEvent key(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
            QApplication::sendEvent(panel.Grid, &key);
            panel.Grid->viewport()->repaint();
            worstMs = std::max(worstMs, timer.nsecsElapsed() / 1e6);
            ++steps;
        }
    }
    const int visibleRows = panel.Grid->VisibleRowCount();
    state.counters["steps"] = double(steps) / double(state.iterations());
    state.counters["worst_step_ms"] = worstMs;
    state.counters["cells_asked_per_step"] = double(panel.CellsAsked) / std::max<double>(1, double(steps) / double(state.iterations()));
    state.counters["cells_on_view_per_step"] = double((visibleRows + 2) * Fields.size());
}
BENCHMARK(BM_PanelPageToEnd)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The two halves of a pass: the worker's build, and the bind that sorts and lists the rows.
void BM_PrepareData(benchmark::State& state)
{
    TCaEstimatingTreeView view;
    view.SetDataObject(Project().GetCaComponentList());
    for (auto _ : state) {
        view.PrepareData();
        state.PauseTiming();
        (void)view.DataViewBind();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrepareData)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DataViewBind(benchmark::State& state)
{
    TCaEstimatingTreeView view;
    view.SetDataObject(Project().GetCaComponentList());
    view.PrepareData();
    for (auto _ : state)
        (void)view.DataViewBind();
    state.counters["rows"] = view.Count();
}
BENCHMARK(BM_DataViewBind)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same rows and texts into a bare item model shown in a tree view.
void BM_BareStandardModelFill(benchmark::State& state)
{
    Project();
    TCaEstimatingTreeView view;
    view.SetDataObject(Project().GetCaComponentList());
    view.PrepareData();
    (void)view.DataViewBind();
    QTreeView tree;
    tree.resize(800, 600);
    tree.show();
    QApplication::processEvents();
    for (auto _ : state) {
        auto model = std::make_unique<QStandardItemModel>(0, int(Fields.size()));
        std::function<void(QStandardItem*, const TCaEstimatingTreeView::TCaBaseViewItem*)> fill =
            [&](QStandardItem* AParent, const TCaEstimatingTreeView::TCaBaseViewItem* ANode) {
                for (int i = 0; i < ANode->Count(); ++i) {
                    const auto* child = ANode->GetNode(i);
                    QList<QStandardItem*> row;
                    for (const QString& field : Fields) {
                        QVariant value;
                        child->GetProp(field, value);
                        row << new QStandardItem(value.toString());
                    }
                    AParent->appendRow(row);
                    fill(row.first(), child);
                }
            };
        fill(model->invisibleRootItem(), view.GetTreeData());
        tree.setModel(model.get());
        tree.expandAll();
        tree.viewport()->repaint();
        tree.setModel(nullptr);
    }
}
BENCHMARK(BM_BareStandardModelFill)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return benchsteal::RunAndPrintSteal();
}
