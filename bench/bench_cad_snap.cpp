// One snap on a CAD page of 200,000 entities (lines, bulged polylines, circles, texts) within 15
// cells of the last render, a view of 1920 x 1080 at half scale: every kind of the default set
// (the nearest point, the perpendicular's foot and the parallel from a base, crossings) against
// the points of their own only (insert, end, centre, node, middle), in the same run. Per snap
// wall and CPU times, their ratio and the CPU steal during the run are printed at the end.
#include "BenchCadDrawing.h"
#include "BenchCpuSteal.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "Drawing/cad/kit/unsgSnapSelect.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/cad/unCaCadImage.h"
#include <QGuiApplication>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int Entities = 200000, ViewW = 1920, ViewH = 1080, Moves = 1024;
constexpr double Scale = 0.5, Radius = 15;
constexpr quint32 PointKinds = osInsert | osEnd | osCenter | osNode | osMiddle;

struct TPage {
    TCaCadImage Image;
    std::vector<QPointF> Points;   // bitmap, inside the view
    TPage()
    {
        RegisterCadDrawClasses();
        Image.LoadFromCadImage(benchcad::Generate(Entities));
        TBitmap32 view(ViewW, ViewH);
        Image.CadGraphic()->DrawCadToBuffer(view, Scale, 0, 0);
        QRandomGenerator rng(5);
        for (int i = 0; i < Moves; ++i)
            Points.emplace_back(rng.bounded(ViewW / Scale), rng.bounded(ViewH / Scale));
    }
};

TPage& Page()
{
    static TPage page;
    return page;
}

void Snaps(benchmark::State& AState, quint32 AMask, bool ABase)
{
    TPage& page = Page();
    TCaCadGraphic* g = page.Image.CadGraphic();
    g->SetSnapMask(AMask);
    if (ABase)
        g->SetSnapBase(ViewW / Scale / 2, ViewH / Scale / 2);
    else
        g->ClearSnapBase();
    size_t i = 0, found = 0;
    for (auto _ : AState) {
        const QPointF& p = page.Points[i++ % page.Points.size()];
        double radius = Radius, x = 0, y = 0;
        found += g->SnapPoint(p.x(), p.y(), radius, x, y);
        benchmark::DoNotOptimize(x);
    }
    g->SetSnapMask(TCaCadGraphic::DefaultSnapMask);
    AState.counters["found"] = double(found) / double(std::max<size_t>(i, 1));
}

void BM_SnapPointKinds(benchmark::State& AState) { Snaps(AState, PointKinds, false); }
void BM_SnapAllKinds(benchmark::State& AState) { Snaps(AState, TCaCadGraphic::DefaultSnapMask, true); }

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& AReports) override
    {
        ConsoleReporter::ReportRuns(AReports);
        for (const Run& r : AReports)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                FWall[r.run_name.function_name] = r.GetAdjustedRealTime();
                FCpu[r.run_name.function_name] = r.GetAdjustedCPUTime();
            }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char* name : {"BM_SnapPointKinds", "BM_SnapAllKinds"})
            if (FWall.count(name))
                std::printf("%-18s per snap: wall %8.2f us, cpu %8.2f us\n", name, FWall[name], FCpu[name]);
        if (FWall.count("BM_SnapPointKinds") && FWall.count("BM_SnapAllKinds") && FWall["BM_SnapPointKinds"] > 0)
            std::printf("all kinds / points of their own: %.2f x (wall), %.2f x (cpu)\n",
                        FWall["BM_SnapAllKinds"] / FWall["BM_SnapPointKinds"],
                        FCpu["BM_SnapAllKinds"] / std::max(FCpu["BM_SnapPointKinds"], 1e-12));
    }

private:
    std::map<std::string, double> FWall, FCpu;
};

} // namespace

BENCHMARK(BM_SnapPointKinds)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SnapAllKinds)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    return benchsteal::RunAndPrintSteal(&reporter);
}
