// Drawing 100,000 line segments into a full-HD drawing buffer.
#include "BusiModel/geometry/unCaBufferDraw.h"
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSegments = 100000;

struct Segment {
    double x1, y1, x2, y2;
};

// Segments of up to 200 pixels, some reaching past the buffer's edges; the same set every run.
const std::vector<Segment>& Segments()
{
    static const std::vector<Segment> segs = [] {
        std::mt19937 rng(12345);
        std::uniform_real_distribution<double> x(-100, kWidth + 100), y(-100, kHeight + 100), d(-200, 200);
        std::vector<Segment> v;
        v.reserve(kSegments);
        for (int i = 0; i < kSegments; ++i) {
            const double sx = x(rng), sy = y(rng);
            v.push_back({ sx, sy, sx + d(rng), sy + d(rng) });
        }
        return v;
    }();
    return segs;
}

void DrawSegments(benchmark::State& state, double width)
{
    TBitmap32 buffer(kWidth, kHeight);
    TCaBufferDraw draw;
    draw.SetOverFlowUsedGdiPlusDraw(true);
    const auto& segs = Segments();
    for (auto _ : state) {
        buffer.Clear(0xFFFFFFFF);
        for (const Segment& s : segs)
            draw.DrawLine(buffer, s.x1, s.y1, s.x2, s.y2, 0xFF0000FF, 0x800000FF, width);
        benchmark::DoNotOptimize(buffer.Image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * kSegments);
}

void BM_ThinLines(benchmark::State& state)
{
    DrawSegments(state, 0);
}
void BM_ThickLines(benchmark::State& state)
{
    DrawSegments(state, 3);
}

void BM_DashLines(benchmark::State& state)
{
    TBitmap32 buffer(kWidth, kHeight);
    TCaBufferDraw draw;
    const auto& segs = Segments();
    for (auto _ : state) {
        buffer.Clear(0xFFFFFFFF);
        for (const Segment& s : segs)
            draw.DrawDashLine(buffer, s.x1, s.y1, s.x2, s.y2, 0xFFFF0000, 0xFF0000FF);
        benchmark::DoNotOptimize(buffer.Image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * kSegments);
}

} // namespace

BENCHMARK(BM_ThinLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThickLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DashLines)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
