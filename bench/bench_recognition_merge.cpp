// Joining broken runs on a large pick: 100,000 pieces (10,000 broken runs, 5,000 blocks at
// gaps), against a bare pass of one grid query per piece end over the same pieces. Before
// timing, the join of 2,000 pieces is checked against the walk over every later run.
#include "BenchCpuSteal.h"
#include "../tests/recognition/MergeWalkReference.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_map>

namespace {

// Times the joining of broken runs beside a plain grid pass over the ends of the same pieces, and
// prints the ratio of the two. The join rewrites its input, so the check and the timed loop hand
// it copies and leave the generated pieces untouched. The check runs first on a smaller set and
// ends the process on any difference from the quadratic walk. This distance is shared by the join,
// the walk and the cell size of the grid pass, so all three must keep using it.
constexpr double kDistance = 0.5;

// Made once and then only read: 10,000 runs of 10 pieces each give the 100,000 pieces.
const mergeref::TBrokenRuns& Pieces()
{
    static const mergeref::TBrokenRuns data = mergeref::MakeBrokenRuns(10000, 10, 5000, 7);
    return data;
}

// Takes the runs by value because the join works through pointers into them. ARuns must not grow
// or shrink after the pointers are collected, or they would dangle.
size_t MergeOnce(std::vector<std::vector<TGPointF>> ARuns, const mergeref::TBlockGrid& ABlocks)
{
    std::vector<std::vector<TGPointF>*> runs;
    runs.reserve(ARuns.size());
    for (auto& r : ARuns)
        runs.push_back(&r);
    // std::cref hands the block grid over by reference, so the grid itself is not copied. In the
    // result, a set flag marks a run that was absorbed into another one; the runs without it are
    // what remains.
    const std::vector<char> joined = MergeBrokenRunPoints(runs, kDistance, std::cref(ABlocks));
    size_t kept = 0;
    for (char j : joined)
        kept += !j;
    return kept;
}

void CheckAgainstWalk()
{
    const mergeref::TBrokenRuns data = mergeref::MakeBrokenRuns(200, 10, 100, 11);
    const mergeref::TBlockGrid blocks(data.Blocks);
    const auto expected = mergeref::QuadraticWalk(data.Pieces, kDistance, blocks);
    // A second copy, since the join changes the points in place; the walk has had the unchanged
    // pieces above.
    std::vector<std::vector<TGPointF>> runs = data.Pieces;
    std::vector<std::vector<TGPointF>*> pointers;
    for (auto& r : runs)
        pointers.push_back(&r);
    const std::vector<char> joined = MergeBrokenRunPoints(pointers, kDistance, std::cref(blocks));
    std::vector<std::vector<TGPointF>> merged;
    for (size_t r = 0; r < runs.size(); ++r)
        if (!joined[r])
            merged.push_back(runs[r]);
    bool same = merged.size() == expected.size();
    // Order, point counts and coordinates must all agree, the coordinates exactly and without a
    // tolerance. The sizes are compared before the points are indexed, and same in both loop
    // conditions ends the comparison at the first difference.
    for (size_t r = 0; same && r < merged.size(); ++r) {
        same = merged[r].size() == expected[r].size();
        for (size_t p = 0; same && p < merged[r].size(); ++p)
            same = merged[r][p].x == expected[r][p].x && merged[r][p].y == expected[r][p].y;
    }
    std::printf("2,000 pieces: %zu runs, the walk over every later run %zu: %s\n", merged.size(), expected.size(),
                same ? "equal" : "DIFFERENT");
    if (!same)
        std::exit(1);
}

void BM_MergeBrokenRuns(benchmark::State& state)
{
    const mergeref::TBlockGrid blocks(Pieces().Blocks);
    size_t kept = 0;
    for (auto _ : state) {
        // Each iteration needs unjoined pieces, so a fresh copy is made with the clock stopped;
        // the move below then avoids a second copy inside the timed part.
        state.PauseTiming();
        std::vector<std::vector<TGPointF>> runs = Pieces().Pieces;
        state.ResumeTiming();
        kept = MergeOnce(std::move(runs), blocks);
        benchmark::DoNotOptimize(kept);
    }
    state.counters["runs"] = double(kept);
}

// The floor: the ends put into a grid of the same cells and each end looked up once.
void BM_BareEndQueries(benchmark::State& state)
{
    // A cell is 1.0 wide, more than the joining distance, so any end within that distance lies in
    // the same cell or a neighbour: 0.8 and 1.2 are 0.4 apart and fall in cells 0 and 1.
    const double cell = kDistance + 0.5;
    // Unsigned arithmetic wraps, so negative cells give valid keys too. Two cells that share a key
    // would only raise the count.
    const auto key = [](long long X, long long Y) { return (unsigned long long)X * 0x9E3779B97F4A7C15ull ^ (unsigned long long)Y; };
    size_t found = 0;
    for (auto _ : state) {
        std::unordered_map<unsigned long long, std::vector<int>> grid;
        const auto& pieces = Pieces().Pieces;
        for (int r = 0; r < int(pieces.size()); ++r)
            for (const TGPointF& p : {pieces[size_t(r)].front(), pieces[size_t(r)].back()})
                grid[key((long long)std::floor(p.x / cell), (long long)std::floor(p.y / cell))].push_back(r);
        found = 0;
        for (const auto& piece : pieces)
            for (const TGPointF& p : {piece.front(), piece.back()}) {
                // floor rather than a plain cast, which rounds towards zero: -0.3 belongs to cell
                // -1, while a cast would put it in cell 0.
                const long long cx = (long long)std::floor(p.x / cell), cy = (long long)std::floor(p.y / cell);
                for (long long dx = -1; dx <= 1; ++dx)
                    for (long long dy = -1; dy <= 1; ++dy)
                        if (auto it = grid.find(key(cx + dx, cy + dy)); it != grid.end())
                            found += it->second.size();
            }
        // Every end also meets its own entry, so the count is at least two per piece; using it
        // keeps the queries from being optimized away.
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
}

BENCHMARK(BM_MergeBrokenRuns)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareEndQueries)->Unit(benchmark::kMillisecond)->UseRealTime();

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& r : reports)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                // Seconds over all iterations become milliseconds per iteration: 0.2 s over 4
                // iterations is 50 ms. The function name carries no real_time suffix, so Finalize
                // can look it up by the plain name.
                FWall[r.run_name.function_name] = r.real_accumulated_time * 1e3 / double(r.iterations);
                FCpu[r.run_name.function_name] = r.cpu_accumulated_time * 1e3 / double(r.iterations);
            }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const char* op = "BM_MergeBrokenRuns";
        const char* bare = "BM_BareEndQueries";
        if (FCpu.count(op) && FCpu.count(bare))
            std::printf("merge of 100,000 pieces: %.1f ms CPU / %.1f ms wall; bare pass %.1f / %.1f; ratio CPU %.2f, "
                        "wall %.2f\n",
                        FCpu[op], FWall[op], FCpu[bare], FWall[bare], FCpu[op] / FCpu[bare], FWall[op] / FWall[bare]);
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
