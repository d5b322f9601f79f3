// Pairing duct edges on a large floor: 20,000 edges (2,000 ducts of 8 widths and 16,000 other
// lines), at one width (the duct pick) and at all 8 (the identification command), against a
// bare pass of one bucket query per edge and width over the same edges. Before timing, the
// pairs of 2,000 edges are checked against the walk over every later edge.
#include "BenchCpuSteal.h"
#include "Drawing/recognition/unCaDuctSides.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numbers>
#include <random>

namespace {

using namespace duct_sides;

constexpr double kWidths[] = {250, 320, 400, 500, 630, 800, 1000, 1250};
int GLayers[2];

// Ducts along both axes and at random angles, each edge a little shorter or shifted; the
// other lines of every direction and length, on the ducts' layer or another.
std::vector<TDuctEdge> MakeFloor(int ADucts, int AOthers, unsigned ASeed)
{
    std::mt19937 random(ASeed);
    std::uniform_real_distribution<double> place(0, 200000), unit(0, 1), length(500, 12000);
    std::vector<TDuctEdge> edges;
    const auto direction = [&](double& AAngle) {
        const double roll = unit(random);
        AAngle = roll < 0.4 ? 0 : roll < 0.8 ? 90 : unit(random) * 180;
    };
    for (int d = 0; d < ADucts; ++d) {
        double a = 0;
        direction(a);
        const double rad = a * std::numbers::pi / 180, ux = std::cos(rad), uy = std::sin(rad);
        const double w = kWidths[d % 8], len = length(random), shift = (unit(random) - 0.5) * 200;
        const TGPointF s{place(random), place(random)};
        const TGPointF s2{s.x - uy * w + ux * shift, s.y + ux * w + uy * shift};
        edges.push_back({{s, {s.x + ux * len, s.y + uy * len}}, &GLayers[0]});
        edges.push_back({{s2, {s2.x + ux * len, s2.y + uy * len}}, &GLayers[0]});
    }
    for (int o = 0; o < AOthers; ++o) {
        double a = 0;
        direction(a);
        const double rad = a * std::numbers::pi / 180, len = length(random);
        const TGPointF s{place(random), place(random)};
        edges.push_back({{s, {s.x + std::cos(rad) * len, s.y + std::sin(rad) * len}}, &GLayers[unit(random) < 0.7 ? 0 : 1]});
    }
    std::shuffle(edges.begin(), edges.end(), random);
    return edges;
}

const std::vector<TDuctEdge>& Floor()
{
    static const std::vector<TDuctEdge> edges = MakeFloor(2000, 16000, 5);
    return edges;
}

void CheckAgainstWalk()
{
    const std::vector<TDuctEdge> edges = MakeFloor(200, 1600, 9);
    const TCaDuctEdgeIndex index(edges);
    bool same = true;
    size_t pairs = 0;
    for (double w : kWidths) {
        const TDuctPairs walk = PairDuctEdgesByWalk(edges, w);
        same = same && index.Pairs(w) == walk;
        pairs += walk.size();
    }
    std::printf("2,000 edges, 8 widths: %zu pairs, the walk over every later edge: %s\n", pairs,
                same ? "equal" : "DIFFERENT");
    if (!same)
        std::exit(1);
}

// The pairing as a duct pick runs it: the index made and one width paired.
void BM_PairDuctEdges(benchmark::State& state)
{
    size_t pairs = 0;
    for (auto _ : state) {
        const TCaDuctEdgeIndex index(Floor());
        pairs = index.Pairs(1000).size();
        benchmark::DoNotOptimize(pairs);
    }
    state.counters["pairs"] = double(pairs);
}

// The identification's pairing: the index made once and every labelled width paired.
void BM_PairEightWidths(benchmark::State& state)
{
    size_t pairs = 0;
    for (auto _ : state) {
        const TCaDuctEdgeIndex index(Floor());
        pairs = 0;
        for (double w : kWidths)
            pairs += index.Pairs(w).size();
        benchmark::DoNotOptimize(pairs);
    }
    state.counters["pairs"] = double(pairs);
}

// The floor: the edges sorted into buckets of their angle by their offset, and one lookup of
// each edge's offset in its own bucket per width (state.range(0) widths).
void BM_BareBucketQueries(benchmark::State& state)
{
    constexpr double h = 0.0625;
    constexpr int n = int(180 / h);
    size_t found = 0;
    for (auto _ : state) {
        std::vector<std::vector<double>> buckets(n);
        std::vector<std::pair<int, double>> keys;
        keys.reserve(Floor().size());
        for (const TDuctEdge& e : Floor()) {
            const int k = std::clamp(int(LineSegAngleDegree(e.Seg) / h), 0, n - 1);
            const double c = (k + 0.5) * h * std::numbers::pi / 180;
            const double o = std::sin(c) * e.Seg.s.x + std::cos(c) * e.Seg.s.y;
            buckets[size_t(k)].push_back(o);
            keys.emplace_back(k, o);
        }
        for (auto& b : buckets)
            std::sort(b.begin(), b.end());
        found = 0;
        for (int w = 0; w < state.range(0); ++w)
            for (const auto& [k, o] : keys) {
                const std::vector<double>& b = buckets[size_t(k)];
                found += size_t(std::lower_bound(b.begin(), b.end(), o + kWidths[w]) - b.begin());
            }
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
}

BENCHMARK(BM_PairDuctEdges)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareBucketQueries)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PairEightWidths)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareBucketQueries)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& r : reports)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                FWall[r.benchmark_name()] = r.real_accumulated_time * 1e3 / double(r.iterations);
                FCpu[r.benchmark_name()] = r.cpu_accumulated_time * 1e3 / double(r.iterations);
            }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        Print("pairing of 20,000 edges", "BM_PairDuctEdges/real_time", "BM_BareBucketQueries/1/real_time");
        Print("pairing at 8 labelled widths", "BM_PairEightWidths/real_time", "BM_BareBucketQueries/8/real_time");
    }
    void Print(const char* ALabel, const std::string& AOp, const std::string& ABare)
    {
        if (FCpu.count(AOp) && FCpu.count(ABare))
            std::printf("%s: %.1f ms CPU / %.1f ms wall; bare pass %.1f / %.1f; ratio CPU %.2f, wall %.2f\n", ALabel,
                        FCpu[AOp], FWall[AOp], FCpu[ABare], FWall[ABare], FCpu[AOp] / FCpu[ABare], FWall[AOp] / FWall[ABare]);
    }

private:
    std::map<std::string, double> FWall, FCpu;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    CheckAgainstWalk();
    TRatioReporter reporter;
    return benchsteal::RunAndPrintSteal(&reporter);
}
