// A blueprint page of 100,000 digitised runs at random places on a 20,000 x 20,000 page: the
// page's PickShape and SnapPoint at random points beside a bare loop over the shapes' bounding
// boxes, once with the whole page in the last redraw and once with a 1920 x 1080 view at
// magnification 1 (picks in the view), and on a page of 1,000,000 runs drawn whole (where
// long runs fill the coarse levels of the index); and the page's DrawToBuffer of 200,000 runs into a
// 1920 x 1080 buffer, the whole page in view, beside a bare QPainter loop drawing the same
// lines. The times and the ratios are printed at the end.
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>

namespace {

constexpr double kPageSize = 20000;
constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
// Points are drawn before timing and reused in a circle, so the random generator costs the
// measured loops nothing.
constexpr int kPicks = 1024;
// Applies to SnapPoint and to the bare box loop; the PickShape calls pass no tolerance.
constexpr double kTolerance = 20;
// 1080 / 20000 = 0.054 pixels per page unit. Height is the tighter side (1920 / 20000 would be
// 0.096), so the whole page covers 1080 x 1080 pixels of the view.
const double kFitZoom = kViewHeight / kPageSize;

struct TBox {
    double Left, Top, Right, Bottom;
};

// Boxes holds one entry per run in the order the runs were added to Page, so the bare loops work
// on the same number of shapes as the page does.
struct TPage {
    TCaBluePrint Page;
    std::vector<TBox> Boxes;
    std::vector<QPointF> Picks;

    // The fixed seed makes a build produce the same runs and points each time, which keeps results
    // comparable between runs. The shape classes must be registered first; the page functions
    // below see to that.
    explicit TPage(int AShapes, bool APicksInView = false)
    {
        std::mt19937 rng(2025);
        std::uniform_real_distribution<double> at(0, kPageSize), len(30, 300), turn(0, 2 * M_PI);
        for (int i = 0; i < AShapes; ++i) {
            const QPointF a(at(rng), at(rng));
            const double l = len(rng), t = turn(rng);
            // Only the start is bound to the page: with a length of up to 300 the end may lie that
            // far outside its edge.
            const QPointF b = a + QPointF(l * std::cos(t), l * std::sin(t));
            TCaBaseShape* shape = Page.NewDigitizerShape(TCaShapeLine::StaticClass());
            shape->GetPointList()->AddPoint(a.x(), a.y(), nullptr);
            shape->GetPointList()->AddPoint(b.x(), b.y(), nullptr);
            // Sorts the ends per axis, as the box test needs Left <= Right and Top <= Bottom: ends
            // (100, 50) and (40, 90) give 40, 50, 100, 90.
            Boxes.push_back({std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())});
        }
        // Leaves no run as the page's current shape before it is drawn or picked from.
        Page.SetCurBaseShape(nullptr);
        std::uniform_real_distribution<double> viewX(0, kViewWidth), viewY(0, kViewHeight);
        // In-view points fall within 1920 x 1080 page units at the corner, the part that ViewPage
        // draws at magnification 1; the others spread over the full 20,000 x 20,000.
        for (int i = 0; i < kPicks; ++i)
            Picks.emplace_back(APicksInView ? QPointF(viewX(rng), viewY(rng)) : QPointF(at(rng), at(rng)));
    }
    // The whole page in view, so that the last redraw holds every shape.
    void DrawAll(TBitmap32& ABuffer)
    {
        ABuffer.Clear(0xFFFFFFFF);
        Page.DrawToBuffer(TRect{0, 0, kViewWidth, kViewHeight}, ABuffer, 0, 0, 0, 0, kFitZoom, 1, 1, false);
    }
};

// Each page function calls this first, but the static initialiser runs the registrations only once
// per process.
void Register()
{
    static const bool once = [] {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        return true;
    }();
    (void)once;
}

// The page is built and drawn once, on the first call. The buffer is thrown away: the drawing is
// there for the state the redraw leaves in the page, which the picks work from.
TPage& PickPage()
{
    Register();
    static TPage page(100000);
    static const bool drawn = [] {
        TBitmap32 buffer(kViewWidth, kViewHeight);
        page.DrawAll(buffer);
        return true;
    }();
    (void)drawn;
    return page;
}

// The view of 1920 x 1080 drawing units at the page's corner, at magnification 1.
TPage& ViewPage()
{
    Register();
    static TPage page(100000, true);
    static const bool drawn = [] {
        TBitmap32 buffer(kViewWidth, kViewHeight);
        buffer.Clear(0xFFFFFFFF);
        page.Page.DrawToBuffer(TRect{0, 0, kViewWidth, kViewHeight}, buffer, 0, 0, 0, 0, 1.0, 1, 1, false);
        return true;
    }();
    (void)drawn;
    return page;
}

// Ten times the runs of PickPage on the same area, so the runs lie ten times as dense.
TPage& HugePage()
{
    Register();
    static TPage page(1000000);
    static const bool drawn = [] {
        TBitmap32 buffer(kViewWidth, kViewHeight);
        page.DrawAll(buffer);
        // The index for picks at magnification 1, built once outside the timing (a timed first
        // build would be the one iteration of a pick).
        (void)page.Page.PickShape(0, 0, 1.0f, ssLeft);
        return true;
    }();
    (void)drawn;
    return page;
}

// Not drawn in advance, unlike the other pages, because drawing is what its benchmark times.
TPage& DrawPage()
{
    Register();
    static TPage page(200000);
    return page;
}

// The default page is evaluated at the call, before the loop, so building and drawing it is not
// timed. The operation comes in as a callable that returns whether it hit, which lets the page's
// functions and the bare loop share the same points and the same overhead.
template <class F> void RunPicks(benchmark::State& state, F&& APick, TPage& page = PickPage())
{
    size_t next = 0;
    qint64 hits = 0;
    for (auto _ : state) {
        // Wraps around after 1,024 points: iteration 1024 uses point 0 again.
        const QPointF& p = page.Picks[next++ % page.Picks.size()];
        const bool hit = APick(page, p.x(), p.y());
        hits += hit;
        benchmark::DoNotOptimize(hit);
    }
    // Shows how many picks found something. A share near zero would mean that the time is mainly
    // that of misses.
    state.counters["hit share"] = double(hits) / double(state.iterations());
}

void BM_PagePickShape(benchmark::State& state)
{
    RunPicks(state, [](TPage& page, double x, double y) {
        return page.Page.PickShape(float(x), float(y), 1.0f, ssLeft) != nullptr;
    });
}

void BM_PageSnapPoint(benchmark::State& state)
{
    RunPicks(state, [](TPage& page, double x, double y) {
        // The snapped position is required by the call but not used; only hit or miss counts.
        double nx = 0, ny = 0;
        return page.Page.SnapPoint(x, y, kTolerance, nx, ny);
    });
}

void BM_PagePickShapeInView(benchmark::State& state)
{
    RunPicks(
        state,
        [](TPage& page, double x, double y) { return page.Page.PickShape(float(x), float(y), 1.0f, ssLeft) != nullptr; },
        ViewPage());
}

void BM_PageSnapPointInView(benchmark::State& state)
{
    RunPicks(
        state,
        [](TPage& page, double x, double y) {
            double nx = 0, ny = 0;
            return page.Page.SnapPoint(x, y, kTolerance, nx, ny);
        },
        ViewPage());
}

void BM_PagePickShapeHuge(benchmark::State& state)
{
    RunPicks(
        state,
        [](TPage& page, double x, double y) { return page.Page.PickShape(float(x), float(y), 1.0f, ssLeft) != nullptr; },
        HugePage());
}

void BM_PageSnapPointHuge(benchmark::State& state)
{
    RunPicks(
        state,
        [](TPage& page, double x, double y) {
            double nx = 0, ny = 0;
            return page.Page.SnapPoint(x, y, kTolerance, nx, ny);
        },
        HugePage());
}

// Counts the hits and does not stop at the first, so each call visits all boxes and its cost does
// not depend on where the point lies.
bool BareBoxes(TPage& page, double x, double y)
{
    int inside = 0;
    // The test comes before the decrement takes effect in the body, so the unsigned index runs
    // from size - 1 down to 0, and an empty list gives no pass.
    for (size_t i = page.Boxes.size(); i-- > 0;) {
        const TBox& b = page.Boxes[i];
        // The box is widened by the tolerance on each side: with Left 40 and Right 100, x hits
        // from 20 to 120, both ends included.
        inside += x >= b.Left - kTolerance && x <= b.Right + kTolerance && y >= b.Top - kTolerance &&
                  y <= b.Bottom + kTolerance;
    }
    return inside > 0;
}

void BM_BareBoxLoop(benchmark::State& state) { RunPicks(state, BareBoxes); }
void BM_BareBoxLoopHuge(benchmark::State& state) { RunPicks(state, BareBoxes, HugePage()); }

// Clearing the buffer is part of the timed work, as filling the image is in the bare loop.
void BM_PageDrawToBuffer(benchmark::State& state)
{
    TPage& page = DrawPage();
    TBitmap32 buffer(kViewWidth, kViewHeight);
    for (auto _ : state)
        page.DrawAll(buffer);
}

void BM_BareLineLoop(benchmark::State& state)
{
    TPage& page = DrawPage();
    QImage image(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(0xFFFFFFFF);
        // Created anew in each iteration and destroyed at its end, so setting up and finishing the
        // painter are timed too.
        QPainter painter(&image);
        painter.setPen(QPen(QColor(0, 128, 0, 200), 1));
        for (const TBox& b : page.Boxes)
            painter.drawLine(QLineF(b.Left * kFitZoom, b.Top * kFitZoom, b.Right * kFitZoom, b.Bottom * kFitZoom));
    }
}

// Microseconds per run of each benchmark, and the page's operations against the bare loops.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    // Keeps plain iteration runs and leaves out aggregates. Times are filed by function name, so
    // with repetitions the last one stays.
    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& r : reports)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                FTimes[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // Prints nothing for a benchmark that did not run, for instance under a filter, and leaves
        // out the ratio if its bare loop is missing or took no time. With 5 us against 100 us it
        // prints 0.05 x.
        auto line = [&](const char* AName, const char* ABare) {
            const auto it = FTimes.find(AName);
            const auto bare = FTimes.find(ABare);
            if (it == FTimes.end())
                return;
            std::printf("%-26s %12.1f us", AName, it->second);
            if (bare != FTimes.end() && bare->second > 0)
                std::printf("  (%.2f x %s, %.1f us)", it->second / bare->second, ABare, bare->second);
            std::printf("\n");
        };
        line("BM_PagePickShape", "BM_BareBoxLoop");
        line("BM_PageSnapPoint", "BM_BareBoxLoop");
        // The in-view picks are set against the loop over PickPage's boxes, which also has 100,000
        // of them and visits each one for any point.
        line("BM_PagePickShapeInView", "BM_BareBoxLoop");
        line("BM_PageSnapPointInView", "BM_BareBoxLoop");
        line("BM_PagePickShapeHuge", "BM_BareBoxLoopHuge");
        line("BM_PageSnapPointHuge", "BM_BareBoxLoopHuge");
        line("BM_PageDrawToBuffer", "BM_BareLineLoop");
    }

private:
    std::map<std::string, double> FTimes;
};

} // namespace

// The unit matters to the final report: the adjusted times come in the unit set here and are
// printed there as us. The function names must also match the texts given to the report's lines.
BENCHMARK(BM_BareBoxLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PagePickShape)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageSnapPoint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PagePickShapeInView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageSnapPointInView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBoxLoopHuge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PagePickShapeHuge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageSnapPointHuge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareLineLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageDrawToBuffer)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Has to be set before the application object is created, since that is when Qt chooses its
    // platform plugin; the benchmark then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
