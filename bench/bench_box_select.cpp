// Box selection and a recorded drag through the controller on a page of 100,000 digitised runs
// (two to five points, at random on a 20,000 x 20,000 page), each of a component of its own. A window box and a crossing box
// over a tenth of the page (MutiSelectObjects, the selection cleared outside the timing) beside
// two bare passes in the same run: over the shapes' extents as the shapes answer them, and
// over an array of the boxes kept at creation. Then 10,000 selected point shapes dragged by
// one move through the undo buffer (MoveShapePoint, then StopDragPoint into the history), the
// undo and the redo of that step, beside a bare loop moving the same shapes by pointer. Per
// step times, the ratios and the CPU steal during the run are printed at the end.
#include "BenchCpuSteal.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/controller/unControllerRegistry.h"
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>

namespace {

// Two scenes are built on first use, one of line runs for the box benchmarks and one of single
// points for the drag benchmarks. The document and the mediator's image proxy are global and
// follow the scene fetched last, so a benchmark has to call Lines or Devices before it uses the
// mediator. The box benchmarks share RunBoxes, the recorded drags share SelectAllDevices and Drag,
// and these clear the undo history when they end. The reporter gathers the times as runs finish
// and prints the ratios once all are done.
constexpr int kShapes = 100000;
constexpr int kDragged = 10000;
constexpr double kPageSize = 20000;
// A tenth of the page's area.
const double kBoxSide = kPageSize * std::sqrt(0.1);
constexpr int kBoxes = 64;

// A base class of TScene, because bases are constructed before members: the classes are registered
// by the time the Project member is built.
struct TRegistered {
    TRegistered()
    {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterProjectClasses();
        RegisterControllerClasses();
    }
};

// Page coordinates, with Left <= Right and Top <= Bottom in both vectors of TScene. The crossing
// benchmark swaps the sides only when it passes them on.
struct TBox {
    double Left, Top, Right, Bottom;
};

// A project with one current page, opened as the document.
struct TScene : TRegistered {
    TCaProject Project;
    TCaImageProxy Proxy;
    // Borrowed: the page list inside Project takes the page over in the constructor.
    TCaBluePrint* Page = nullptr;

    explicit TScene(bool APoints)
    {
        auto* pages = dynamic_cast<TCaBluePrintList*>(Project.GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        page->SetOwner(pages);
        // Taken before the move below, which leaves the unique_ptr empty.
        Page = page.get();
        (void)pages->IOwningList::Add(std::move(page));
        pages->SetCurrentID(Page->GetID());
        auto* sets = dynamic_cast<TCaComponentSetList*>(Project.GetComponentSetList());
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(QStringLiteral("管线"));
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(QStringLiteral("管线"));
        temp->SetCompDirect(cdHorizontal);
        temp->SetDigitizerType(tdtLines);
        set->AddTemplateComponent(std::move(temp));
        // Kept for creating the components further down, since the list receives the set itself
        // through release.
        TCaComponentSet* compSet = set.get();
        set->SetOwner(sets);
        sets->Add(set.release());
        // The fixed seed gives the same shapes and the same boxes on every run, so results can be
        // compared between runs.
        std::mt19937 rng(2027);
        // Only the first point of a run is sure to lie on the page. Up to four further steps of at
        // most 300 can carry a run as far as 1200 units past an edge.
        std::uniform_real_distribution<double> at(0, kPageSize), len(30, 300), turn(0, 2 * M_PI);
        std::uniform_int_distribution<int> count(2, 5);
        const int shapes = APoints ? kDragged : kShapes;
        for (int i = 0; i < shapes; ++i) {
            TCaBaseShape* shape =
                Page->NewDigitizerShape(APoints ? TCaShapePoint::StaticClass() : TCaShapeLine::StaticClass());
            double x = at(rng), y = at(rng);
            // Starts as an empty box on the first point and grows with each point, so a device
            // keeps a box of zero width and height.
            TBox box{x, y, x, y};
            const int n = APoints ? 1 : count(rng);
            for (int k = 0; k < n; ++k) {
                if (k > 0) {
                    const double l = len(rng), t = turn(rng);
                    x += l * std::cos(t);
                    y += l * std::sin(t);
                }
                shape->GetPointList()->AddPoint(x, y, nullptr);
                box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x), std::max(box.Bottom, y)};
            }
            Boxes.push_back(box);
            // Every shape drawn belongs to a component through its section, as on a real page.
            auto* comp = dynamic_cast<TCaComponent*>(compSet->CreateComponent(cdHorizontal, true).release());
            comp->SetOwner(Project.GetCaComponentList());
            (void)Project.GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp));
            TCaSectionShapeList* sections = comp->GetSectionShapeList();
            auto section = std::make_unique<TCaSectionShape>();
            section->SetOwner(sections);
            TCaSectionShape* raw = section.get();
            (void)sections->IOwningList::Add(std::move(section));
            // The list owns the section by now, and the raw pointer taken before the move still
            // reaches it.
            raw->SetRelation(shape);
        }
        Page->SetCurBaseShape(nullptr);
        // The corner is scaled by 1 - 0.316, so it is at most about 13675. With a side of about
        // 6325 the far edge stays within 20000, and every box covers its full tenth of the page.
        for (int i = 0; i < kBoxes; ++i) {
            const double x = at(rng) * (1 - std::sqrt(0.1)), y = at(rng) * (1 - std::sqrt(0.1));
            Drags.push_back({x, y, x + kBoxSide, y + kBoxSide});
        }
    }
    // Makes this scene the one the mediator works on. It is called at every fetch and not just at
    // construction, because the other scene may have been opened in between.
    void Open()
    {
        SetDocProject(&Project);
        TCaImageMediator::GetInstance().SetImageProxy(&Proxy);
    }
    // One entry per shape in creation order. The benchmarks move only the other scene's shapes, so
    // for the line scene these boxes stay true.
    std::vector<TBox> Boxes;
    std::vector<TBox> Drags;
};

TScene& Lines()
{
    static TScene scene(false);
    scene.Open();
    return scene;
}

TScene& Devices()
{
    static TScene scene(true);
    scene.Open();
    return scene;
}

// Runs ASelect once per iteration with the next box. The scene is fetched before the loop, so
// building it is not timed.
template <class F> void RunBoxes(benchmark::State& state, F&& ASelect)
{
    TScene& s = Lines();
    size_t next = 0;
    for (auto _ : state) {
        // The previous iteration's selection is dropped with the clock stopped, so each box starts
        // from an unselected page.
        state.PauseTiming();
        s.Page->ClearSelectState();
        state.ResumeTiming();
        // The index starts at 0 in each run and wraps, so iteration 64 takes box 0 again. All four
        // box benchmarks thus go through the same boxes in the same order.
        const TBox& b = s.Drags[next++ % s.Drags.size()];
        ASelect(s, b);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_WindowBox(benchmark::State& state)
{
    RunBoxes(state, [](TScene&, const TBox& b) {
        benchmark::DoNotOptimize(TCaImageMediator::GetInstance().MutiSelectObjects(b.Left, b.Top, b.Right, b.Bottom, 0));
    });
}

// Left and Right are passed swapped, the box as dragged from right to left. That order is the only
// difference from the window call.
void BM_CrossingBox(benchmark::State& state)
{
    RunBoxes(state, [](TScene&, const TBox& b) {
        benchmark::DoNotOptimize(TCaImageMediator::GetInstance().MutiSelectObjects(b.Right, b.Top, b.Left, b.Bottom, 0));
    });
}

// Every shape's extent as the shape answers it, tested against the box.
void BM_BareShapeExtents(benchmark::State& state)
{
    RunBoxes(state, [](TScene& s, const TBox& b) {
        TCaDigitizerShapeList* shapes = s.Page->GetDigitizerShapeList();
        int inside = 0;
        for (int i = 0; i < shapes->Count(); ++i) {
            // A shape that answers no extent is not counted. The test is full containment, and the
            // crossing box is measured against this same pass.
            TCaShapeExtent e;
            if (shapes->GetShape(i)->GetExtent(1, e))
                inside += e.Left >= b.Left && e.Right <= b.Right && e.Top >= b.Top && e.Bottom <= b.Bottom;
        }
        benchmark::DoNotOptimize(inside);
    });
}

// The boxes kept at creation, tested against the box.
void BM_BareBoxArray(benchmark::State& state)
{
    RunBoxes(state, [](TScene& s, const TBox& b) {
        int inside = 0;
        for (const TBox& e : s.Boxes)
            inside += e.Left >= b.Left && e.Right <= b.Right && e.Top >= b.Top && e.Bottom <= b.Bottom;
        benchmark::DoNotOptimize(inside);
    });
}

// Every device selected with its point, as a box over them leaves them.
void SelectAllDevices(TScene& s)
{
    TCaDigitizerShapeList* shapes = s.Page->GetDigitizerShapeList();
    for (int i = 0; i < shapes->Count(); ++i) {
        TCaBaseShape* shape = shapes->GetShape(i);
        // The shape and its point carry separate selection flags, and both are set. A device has
        // the single point 0.
        shape->SetSelected(true);
        shape->GetPointList()->GetPoint(0)->SetSelected(true);
    }
}

// One complete gesture, D to the right and D up or down the other axis by sign. The three calls
// belong together in this order, and the stop is what puts the step into the history.
void Drag(double D)
{
    TCaImageMediator& m = TCaImageMediator::GetInstance();
    m.StartDragPoint();
    m.MoveShapePoint(D, -D);
    m.StopDragPoint();
}

void BM_DragRecorded(benchmark::State& state)
{
    TScene& s = Devices();
    SelectAllDevices(s);
    double d = 1;
    for (auto _ : state) {
        Drag(d);
        // The sign flips on every pass, so two passes bring the shapes back and the coordinates do
        // not drift however many iterations are run.
        d = -d;
    }
    // Every iteration added a step, so the history is emptied here, after the timing, and the next
    // benchmark does not start with these steps.
    TCaUndoCommandList::GetInstance().Clear();
    state.SetItemsProcessed(state.iterations() * kDragged);
}

void BM_UndoDrag(benchmark::State& state)
{
    TScene& s = Devices();
    SelectAllDevices(s);
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    QString msg;
    for (auto _ : state) {
        // The drag that gives Undo something to take back is not timed. Since the undo reverses
        // it, each iteration starts from the same positions.
        state.PauseTiming();
        Drag(1);
        state.ResumeTiming();
        if (!history.Undo(msg))
            state.SkipWithError("undo failed");
    }
    history.Clear();
    state.SetItemsProcessed(state.iterations() * kDragged);
}

void BM_RedoDrag(benchmark::State& state)
{
    TScene& s = Devices();
    SelectAllDevices(s);
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    QString msg;
    for (auto _ : state) {
        // Both the drag and its undo are left out, so only the redo is timed. The redo leaves the
        // shapes moved, so they advance by (1, -1) with every iteration.
        state.PauseTiming();
        Drag(1);
        (void)history.Undo(msg);
        state.ResumeTiming();
        if (!history.Redo(msg))
            state.SkipWithError("redo failed");
    }
    history.Clear();
    state.SetItemsProcessed(state.iterations() * kDragged);
}

// The same shapes moved by pointer, nothing recorded.
void BM_BareMove(benchmark::State& state)
{
    TScene& s = Devices();
    TCaDigitizerShapeList* shapes = s.Page->GetDigitizerShapeList();
    double d = 1;
    for (auto _ : state) {
        // Goes straight to point 0 of every device, whatever is selected, and so gives the floor
        // for the three recorded steps.
        for (int i = 0; i < shapes->Count(); ++i)
            benchmark::DoNotOptimize(shapes->GetShape(i)->MovePoint(0, d, -d));
        d = -d;
    }
    state.SetItemsProcessed(state.iterations() * kDragged);
}

// Prints the usual console table and also keeps each benchmark's time under its function name, for
// the summary in Finalize.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        // Aggregate rows are passed over, and a later run of the same function replaces the
        // earlier one. The adjusted times are per iteration in the benchmark's own unit, so the
        // "ms" printed below holds only while every benchmark is registered in milliseconds.
        for (const Run& r : reports)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                FWall[r.run_name.function_name] = r.GetAdjustedRealTime();
                FCpu[r.run_name.function_name] = r.GetAdjustedCPUTime();
            }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // The map is sorted by name, so these lines come in alphabetical order, not in the order
        // run. Both maps are filled together, so the lookup in FCpu finds its entry.
        for (const auto& [name, wall] : FWall)
            std::printf("%-22s per step: wall %8.3f ms, cpu %8.3f ms\n", name.c_str(), wall, FCpu[name]);
        Ratio("BM_WindowBox", "BM_BareShapeExtents");
        Ratio("BM_CrossingBox", "BM_BareShapeExtents");
        Ratio("BM_WindowBox", "BM_BareBoxArray");
        Ratio("BM_CrossingBox", "BM_BareBoxArray");
        Ratio("BM_DragRecorded", "BM_BareMove");
        Ratio("BM_UndoDrag", "BM_BareMove");
        Ratio("BM_RedoDrag", "BM_BareMove");
    }

private:
    // Prints nothing when a filter left out either benchmark or the base time is zero. Times of 12
    // ms and 4 ms give "3.00 x". The count checks come first because the index operator would add
    // a missing name.
    void Ratio(const char* AName, const char* ABase)
    {
        if (FWall.count(AName) && FWall.count(ABase) && FWall[ABase] > 0)
            std::printf("%s / %s: %.2f x (wall)\n", AName, ABase, FWall[AName] / FWall[ABase]);
    }
    std::map<std::string, double> FWall, FCpu;
};

} // namespace

BENCHMARK(BM_BareBoxArray)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareShapeExtents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowBox)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrossingBox)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragRecorded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoDrag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoDrag)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    // The scenes are built on first use inside the run, so the steal figure covers their
    // construction as well as the timed loops.
    const auto before = benchsteal::CpuJiffies();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto after = benchsteal::CpuJiffies();
    std::printf("CPU steal during the run: %.2f%%\n", benchsteal::StealPercent(before, after));
    benchmark::Shutdown();
    // The scenes are statics, destroyed after main returns. The history, the document and the
    // proxy are therefore released first, so that no global still points into them.
    TCaUndoCommandList::GetInstance().Clear();
    SetDocProject(nullptr);
    TCaImageMediator::GetInstance().SetImageProxy(nullptr);
    return 0;
}
