// A mouse move over a page of 100,000 digitised runs on a 20,000 x 20,000 page: the
// controller's AdjustBluePrintPoint for the next point of a run (snap within 15 screen pixels,
// else the orthogonal constraint and the grid step) beside the page's bare SnapPoint at the
// same radius, in the same run. Per move times, their ratio and the CPU steal during the run
// are printed at the end.
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unControllerRegistry.h"
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

namespace {

// Bounds the starts of the runs and the mouse points. A run may end up to 300 units outside, since
// only its start is drawn from this range.
constexpr double kPageSize = 20000;
// Mouse points per benchmark iteration. The reporter divides by the same number to get the time of
// one move.
constexpr int kMoves = 1024;
constexpr double kRadius = 15;  // 15 screen pixels at view scale 1

// Before the project: it makes its lists through the registries.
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

// A base class is constructed before the members, so the registrations are done when Project's
// constructor runs. Calls in this constructor's body would come too late for it.
struct TScene : TRegistered {
    TCaProject Project;
    TCaImageProxy Proxy;
    TCaBluePrint* Page = nullptr;
    TCaBaseShape* Drawing = nullptr;
    std::vector<TGPointF> Moves;

    TScene()
    {
        auto* pages = dynamic_cast<TCaBluePrintList*>(Project.GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        page->SetOwner(pages);
        // Taken before the move below, which leaves the unique_ptr empty.
        Page = page.get();
        (void)pages->IOwningList::Add(std::move(page));
        pages->SetCurrentID(Page->GetID());
        Page->SetHorizontalScale(1);
        // The fixed seed gives the same runs and mouse points every time, so times of different
        // runs can be compared.
        std::mt19937 rng(2026);
        std::uniform_real_distribution<double> at(0, kPageSize), len(30, 300), turn(0, 2 * M_PI);
        for (int i = 0; i < 100000; ++i) {
            // Declarators are evaluated in order, so the generator is always read as x, y, length,
            // angle. With x = 100, y = 200, l = 50 and t = pi/2 the run ends at (100, 250).
            const double x = at(rng), y = at(rng), l = len(rng), t = turn(rng);
            TCaBaseShape* shape = Page->NewDigitizerShape(TCaShapeLine::StaticClass());
            shape->GetPointList()->AddPoint(x, y, nullptr);
            shape->GetPointList()->AddPoint(x + l * std::cos(t), y + l * std::sin(t), nullptr);
        }
        // The run being drawn has its first point only. BM_AdjustBluePrintPoint passes the same
        // 10000, 10000 as the point to continue from.
        Drawing = Page->NewDigitizerShape(TCaShapeLine::StaticClass());
        Drawing->GetPointList()->AddPoint(10000, 10000, nullptr);
        Page->SetCurBaseShape(nullptr);
        // The whole page in the last redraw, as after the view showed it.
        TBitmap32 buffer(1920, 1080);
        buffer.Clear(0xFFFFFFFF);
        // The scale is 1080 / 20000 = 0.054, so the page's full height fits the buffer, and its
        // width takes 1080 of the 1920 pixels.
        Page->DrawToBuffer(TRect{0, 0, 1920, 1080}, buffer, 0, 0, 0, 0, 1080 / kPageSize, 1, 1, false);
        SetDocProject(&Project);
        TCaImageMediator& m = TCaImageMediator::GetInstance();
        m.SetImageProxy(&Proxy);
        TCaDrawSetting& s = TCaDrawSetting::GetInstance();
        s.SetSnapPoint(true);
        s.SetOrthoLine(true);
        s.SetGridLine(true);
        // A braced list is evaluated left to right, so x is drawn before y; function arguments
        // would not guarantee that.
        for (int i = 0; i < kMoves; ++i)
            Moves.push_back({at(rng), at(rng)});
    }
};

TScene& Scene()
{
    // Built on the first call, which the benchmarks make ahead of their timed loops, and shared by
    // both. It is destroyed after main returns.
    static TScene scene;
    return scene;
}

void BM_PageSnapPoint(benchmark::State& state)
{
    TScene& s = Scene();
    for (auto _ : state)
        for (const TGPointF& p : s.Moves) {
            double x = 0, y = 0;
            benchmark::DoNotOptimize(s.Page->SnapPoint(p.x, p.y, kRadius, x, y));
        }
    state.SetItemsProcessed(state.iterations() * kMoves);
}

void BM_AdjustBluePrintPoint(benchmark::State& state)
{
    // Must come before the loop even apart from timing: building the scene gives the mediator its
    // image proxy and turns on snap, ortho and grid.
    TScene& s = Scene();
    TCaImageMediator& m = TCaImageMediator::GetInstance();
    for (auto _ : state)
        for (const TGPointF& p : s.Moves)
            benchmark::DoNotOptimize(m.AdjustBluePrintPoint(s.Drawing, 10000, 10000, p.x, p.y, 0));
    state.SetItemsProcessed(state.iterations() * kMoves);
}

// Steal jiffies of all CPUs so far.
long long StealTicks()
{
    // The first line of /proc/stat is "cpu" followed by user, nice, system, idle, iowait, irq,
    // softirq and steal, so steal is v[7]. If the file cannot be opened, the zeros stay and the
    // result is 0.
    std::ifstream stat("/proc/stat");
    std::string cpu;
    long long v[8] = {};
    stat >> cpu >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5] >> v[6] >> v[7];
    return v[7];
}

// Prints the usual console table and keeps the per move times from it, so that Finalize can set
// the two benchmarks against each other.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    TRatioReporter() : FSteal(StealTicks()) {}
    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& r : reports)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                // The adjusted time is per iteration and in the benchmark's own unit: 2048 us for
                // an iteration is 2 us per move. With repetitions the last one overwrites the
                // earlier ones; aggregates such as the mean are left out by the run type.
                FWall[r.run_name.function_name] = r.GetAdjustedRealTime() / kMoves;
                FCpu[r.run_name.function_name] = r.GetAdjustedCPUTime() / kMoves;
            }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // A filter on the command line can leave a benchmark out. The count check keeps operator[]
        // from inserting a zero time for it.
        for (const char* name : {"BM_PageSnapPoint", "BM_AdjustBluePrintPoint"})
            if (FWall.count(name))
                std::printf("%-26s per move: wall %8.2f us, cpu %8.2f us\n", name, FWall[name], FCpu[name]);
        if (FWall.count("BM_PageSnapPoint") && FWall.count("BM_AdjustBluePrintPoint") && FWall["BM_PageSnapPoint"] > 0)
            std::printf("AdjustBluePrintPoint / bare SnapPoint: %.2f x (wall)\n",
                        FWall["BM_AdjustBluePrintPoint"] / FWall["BM_PageSnapPoint"]);
        std::printf("CPU steal during the run: %lld jiffies\n", StealTicks() - FSteal);
    }

private:
    std::map<std::string, double> FWall, FCpu;
    // The count when the reporter was made. The scene is built later, so the printed difference
    // includes steal during that build.
    long long FSteal;
};

} // namespace

// Finalize prints "us" as fixed text, so both benchmarks must keep this unit.
BENCHMARK(BM_PageSnapPoint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AdjustBluePrintPoint)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Set before the application object, whose constructor picks the platform plugin; no display
    // is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The scene is a static and outlives main, so the global pointers to its project and proxy are
    // cleared before it is destroyed.
    SetDocProject(nullptr);
    TCaImageMediator::GetInstance().SetImageProxy(nullptr);
    return 0;
}
