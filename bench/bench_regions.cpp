// The location of a point on a page of named regions: PickRegionShape over a page of
// 20 x 20 regions (eight vertices each, one of them an arc) at random points, hidden regions
// included, and the full redraw of the page's regions with their labels.
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/geometry/unCaComplexPoint.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShapeDefineRegion.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int kSide = 20;
constexpr double kCell = 1000;
constexpr int kPicks = 1024;

struct TRegionPage {
    TCaRegionShapeList Regions;
    std::vector<QPointF> Picks;

    TRegionPage()
    {
        for (int row = 0; row < kSide; ++row)
            for (int col = 0; col < kSide; ++col) {
                TCaRegionShape* region = NewRegionShape(Regions);
                static_cast<TCaShapeDefineRegion*>(region->ShapeGraphic())
                    ->SetName(QStringLiteral("区域%1").arg(row * kSide + col));
                const double x = col * kCell, y = row * kCell, h = kCell / 2;
                const QPointF octagon[] = {{x + h / 2, y}, {x + 3 * h / 2, y}, {x + 2 * h, y + h / 2},
                                           {x + 2 * h, y + 3 * h / 2}, {x + 3 * h / 2, y + 2 * h},
                                           {x + h / 2, y + 2 * h}, {x, y + 3 * h / 2}, {x, y + h / 2}};
                for (const QPointF& p : octagon)
                    (void)region->AddPoint(p.x(), p.y(), nullptr);
                dynamic_cast<TCaComplexPoint*>(region->GetPointList()->GetPoint(2))->SetIsArcPoint(true);
                if ((row + col) % 3 == 0)
                    region->SetVisible(false);
            }
        std::mt19937 rng(2026);
        std::uniform_real_distribution<double> at(0, kSide * kCell);
        for (int i = 0; i < kPicks; ++i)
            Picks.emplace_back(at(rng), at(rng));
    }
};

TRegionPage& Page()
{
    static TRegionPage page;
    return page;
}

void BM_PickRegionShape(benchmark::State& state)
{
    TRegionPage& page = Page();
    int i = 0, found = 0;
    for (auto _ : state) {
        const QPointF& p = page.Picks[size_t(i++ % kPicks)];
        found += page.Regions.PickRegionShape(float(p.x()), float(p.y()), 1) ? 1 : 0;
    }
    benchmark::DoNotOptimize(found);
    state.counters["regions"] = kSide * kSide;
}
BENCHMARK(BM_PickRegionShape);

void BM_DrawRegions(benchmark::State& state)
{
    TRegionPage& page = Page();
    TBitmap32 buffer(1920, 1080);
    // The whole page in view.
    const double magnification = 1080.0 / (kSide * kCell);
    for (auto _ : state) {
        buffer.Clear(0xFFFFFFFF);
        page.Regions.DrawToBuffer(buffer.BoundsRect(), buffer, 0, 0, 0, 0, magnification, 1, 1, nullptr, false);
    }
    state.counters["regions"] = kSide * kSide;
}
BENCHMARK(BM_DrawRegions)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The region picture when the shipped data lie beside the program.
    SetAppPath(ShippedDataPath());
    RegisterGeometryClasses();
    RegisterShapeClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
