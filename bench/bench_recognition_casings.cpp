// Wall crossings of a floor: 2,000 walls and 5,000 pipe runs, against a bare pass of one grid
// query per pipe segment over the same walls. Before timing, the crossings of 200 runs are
// checked against the walk over every wall segment.
#include "BenchCpuSteal.h"
#include "Drawing/recognition/unCaIdentifyCasingCommand.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>

namespace {

// Makes random floors of walls and pipe runs, finds where runs cross walls through
// TCaWallCrossingFinder, and times that beside the finder's bare queries. Refs holds plain
// pointers to the walls that Walls owns, under the same indices, so a floor must outlive any
// finder made from it. A flag chooses between walls given as point lists and walls given as boxes,
// and the two take different paths through the finder and the plain walk. The program first
// compares both on small floors and goes on to the timing only if they agree.
struct TFloor {
    std::vector<std::unique_ptr<TCaWall>> Walls;
    std::vector<const TCaWall*> Refs;
    std::vector<std::vector<TGPointF>> Pipes;
};

// Walls of 3 m on a 200 x 100 m floor (one in four a three-point polyline, one in five a
// block), and runs of three points with legs of up to 12 m.
std::unique_ptr<TFloor> MakeFloor(int AWalls, int APipes, bool ABlocks, unsigned ASeed)
{
    auto f = std::make_unique<TFloor>();
    std::mt19937 rnd(ASeed);
    std::uniform_real_distribution<double> x(0, 200000), y(0, 100000), leg(-12000, 12000);
    for (int i = 0; i < AWalls; ++i) {
        auto w = std::make_unique<TCaWall>();
        // Braces fix the order of evaluation, so x is drawn before y and a seed gives the same
        // floor on every run with the same standard library.
        const TGPointF a{x(rnd), y(rnd)};
        // With ABlocks every wall is a 400 x 400 box with its centre 200 in from the corner;
        // otherwise walls alternate between vertical and horizontal lines.
        if (ABlocks) {
            w->FBox = {{a.x, a.y}, {a.x + 400, a.y}, {a.x + 400, a.y + 400}, {a.x, a.y + 400}};
            w->FCenterPoint = {a.x + 200, a.y + 200};
        } else if (i % 2 == 0) {
            w->FPointList = {a, {a.x, a.y + 3000}};
        } else {
            w->FPointList = {a, {a.x + 3000, a.y}};
        }
        // i % 4 == 1 is odd, so the wall is already horizontal and the third point turns it up at
        // its far end into an L. Of walls 0 to 3, only wall 1 gets two segments.
        if (!ABlocks && i % 4 == 1)
            w->FPointList.push_back({a.x + 3000, a.y + 3000});
        // The pointer is taken before the move, which leaves w empty.
        f->Refs.push_back(w.get());
        f->Walls.push_back(std::move(w));
    }
    for (int i = 0; i < APipes; ++i) {
        TGPointF p{x(rnd), y(rnd)};
        std::vector<TGPointF> run{p};
        for (int k = 0; k < 2; ++k) {
            // The first leg is horizontal and the second vertical, so each run has two segments.
            // Only the chosen arm draws a number, and a leg may end outside the floor.
            p = k == 0 ? TGPointF{p.x + leg(rnd), p.y} : TGPointF{p.x, p.y + leg(rnd)};
            run.push_back(p);
        }
        f->Pipes.push_back(std::move(run));
    }
    return f;
}

using TCrossings = std::vector<TCaWallCrossingFinder::TCrossing>;

TCrossings FindAll(const TFloor& F, bool ABlocks)
{
    // The finder is made anew on each call, so its construction counts in the timed crossings as
    // it does in the bare queries.
    const TCaWallCrossingFinder finder(F.Refs);
    if (ABlocks)
        return finder.BlockCrossings(F.Pipes);
    TCrossings out;
    for (int p = 0; p < int(F.Pipes.size()); ++p) {
        const TCrossings c = finder.LineCrossings(p, F.Pipes[size_t(p)]);
        out.insert(out.end(), c.begin(), c.end());
    }
    return out;
}

// Every wall against every pipe, in the walk's order.
TCrossings Walk(const TFloor& F, bool ABlocks)
{
    TCrossings out;
    const auto seg = [](const std::vector<TGPointF>& P, size_t I) { return TGLineSeg{P[I - 1], P[I]}; };
    if (ABlocks) {
        // Blocks are walked wall by wall and line walls pipe by pipe. The results are compared
        // index by index without sorting, so this order matters as much as the crossings.
        for (int w = 0; w < int(F.Refs.size()); ++w)
            for (int p = 0; p < int(F.Pipes.size()); ++p)
                for (size_t i = 1; i < F.Pipes[size_t(p)].size(); ++i)
                    if (IsLineSegCrossPolygon(seg(F.Pipes[size_t(p)], i), F.Refs[size_t(w)]->FBox, 0, 0)) {
                        out.push_back({p, w, F.Refs[size_t(w)]->FCenterPoint});
                        // A pair of run and block counts once, at the block's centre, however many
                        // segments of the run cross it.
                        break;
                    }
        return out;
    }
    for (int p = 0; p < int(F.Pipes.size()); ++p)
        for (int w = 0; w < int(F.Refs.size()); ++w) {
            const std::vector<TGPointF>& wall = F.Refs[size_t(w)]->FPointList;
            bool found = false;
            // The flag ends both loops at the first hit, taken in order of pipe segment and then
            // wall segment, so a pair gives at most one point.
            for (size_t i = 1; i < F.Pipes[size_t(p)].size() && !found; ++i)
                for (size_t j = 1; j < wall.size() && !found; ++j) {
                    TGPointF hit{};
                    if (LineSegIntersectPointEx(seg(F.Pipes[size_t(p)], i), seg(wall, j), hit, 0, 0)) {
                        out.push_back({p, w, hit});
                        found = true;
                    }
                }
        }
    return out;
}

void CheckAgainstWalk()
{
    for (bool blocks : {false, true}) {
        // 200 runs keep the walk cheap: 400 pipe segments against 2,500 wall segments is at most
        // 1,000,000 tests for the line walls, where 5,000 runs would need 25 times as many.
        const auto floor = MakeFloor(2000, 200, blocks, 5);
        const TCrossings got = FindAll(*floor, blocks), want = Walk(*floor, blocks);
        // Sizes are compared first, so the loop never reads past the shorter list. Points must
        // match exactly, with no tolerance.
        bool same = got.size() == want.size();
        for (size_t i = 0; same && i < got.size(); ++i)
            same = got[i].Pipe == want[i].Pipe && got[i].Wall == want[i].Wall && got[i].Point.x == want[i].Point.x &&
                   got[i].Point.y == want[i].Point.y;
        std::printf("%s walls, 200 runs: %zu crossings, the plain walk %zu: %s\n", blocks ? "block" : "line", got.size(),
                    want.size(), same ? "equal" : "DIFFERENT");
        if (!same)
            std::exit(1);
    }
}

const TFloor& Floor(bool ABlocks)
{
    // Both floors are made on the first call, whichever is asked for. They share a seed and draw
    // the same numbers, so they have the same wall corners and the same runs and differ only in
    // the shape of the walls.
    static const auto lines = MakeFloor(2000, 5000, false, 3);
    static const auto blocks = MakeFloor(2000, 5000, true, 3);
    return ABlocks ? *blocks : *lines;
}

void BM_WallCrossings(benchmark::State& state)
{
    const bool blocks = state.range(0) != 0;
    size_t n = 0;
    for (auto _ : state) {
        n = FindAll(Floor(blocks), blocks).size();
        benchmark::DoNotOptimize(n);
    }
    state.counters["crossings"] = double(n);
}

// The floor: the grid built and one query per pipe segment, nothing intersected.
void BM_BareSegmentQueries(benchmark::State& state)
{
    const bool blocks = state.range(0) != 0;
    const TFloor& f = Floor(blocks);
    size_t n = 0;
    for (auto _ : state) {
        const TCaWallCrossingFinder finder(f.Refs);
        // Reset on every pass, so the counter shows one pass of 10,000 queries and not a running
        // total.
        n = 0;
        for (const auto& run : f.Pipes)
            for (size_t i = 1; i < run.size(); ++i)
                n += size_t(finder.QueryCount(run[i - 1], run[i]));
        benchmark::DoNotOptimize(n);
    }
    state.counters["near"] = double(n);
}

BENCHMARK(BM_WallCrossings)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareSegmentQueries)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints each crossing pass against its bare pass, CPU and wall time.
class TCasingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        // Aggregates such as means are left out. The accumulated times are in seconds for all
        // iterations, so 2 s over 50 iterations is stored as 40 ms; CPU time comes first in the
        // pair, then wall time.
        for (const Run& r : reports)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                FTimes[r.benchmark_name()] = {r.cpu_accumulated_time * 1e3 / double(r.iterations),
                                              r.real_accumulated_time * 1e3 / double(r.iterations)};
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char* arg : {"0", "1"}) {
            // These must equal the library's run names: the argument follows the function name,
            // and UseRealTime adds the last part. A change to the registrations that alters the
            // names has to be made here too.
            const std::string op = std::string("BM_WallCrossings/") + arg + "/real_time";
            const std::string bare = std::string("BM_BareSegmentQueries/") + arg + "/real_time";
            // Either run may be missing, for example when a filter left it out, and then there is
            // no ratio to print.
            if (!FTimes.count(op) || !FTimes.count(bare))
                continue;
            const auto [oc, ow] = FTimes[op];
            const auto [bc, bw] = FTimes[bare];
            std::printf("%s walls: crossings %.1f ms CPU / %.1f ms wall, bare queries %.1f / %.1f, ratio %.2f / %.2f\n",
                        arg[0] == '1' ? "block" : "line", oc, ow, bc, bw, oc / bc, ow / bw);
        }
    }

private:
    std::map<std::string, std::pair<double, double>> FTimes;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Runs before any timing and ends the program with status 1 if the finder and the walk differ.
    CheckAgainstWalk();
    TCasingReporter reporter;
    return benchsteal::RunAndPrintSteal(&reporter);
}
