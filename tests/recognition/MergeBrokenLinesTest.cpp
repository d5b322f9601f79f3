// Joining broken line runs: the cases of a drawing's broken wires, and the grid walk against
// the plain walk over every later run.
#include "MergeWalkReference.h"
#include <gtest/gtest.h>
#include <unordered_map>

namespace {

using TRun = std::vector<TGPointF>;
using TRuns = std::vector<TRun>;

// Takes the runs by value because the join rewrites them in place; the caller's table stays intact
// for the reference walk. Runs flagged as joined into another are left out, and the rest keep
// their input order, so a merged run stands at the index of the run that absorbed the others.
TRuns Merge(TRuns ARuns, double ADistance, const std::function<bool(const TGPointF&)>& AHasBlockAt = {})
{
    // The pointers lead into ARuns, which must not be resized until the result is copied out.
    std::vector<TRun*> runs;
    for (TRun& r : ARuns)
        runs.push_back(&r);
    const std::vector<char> joined = MergeBrokenRunPoints(runs, ADistance, AHasBlockAt);
    TRuns out;
    for (size_t r = 0; r < ARuns.size(); ++r)
        if (!joined[r])
            out.push_back(ARuns[r]);
    return out;
}

// Prints six decimals, so runs that differ by less can look alike in a failure message although
// Same tells them apart.
std::string Text(const TRuns& ARuns)
{
    std::string out;
    for (const TRun& r : ARuns) {
        out += "[";
        for (const TGPointF& p : r)
            out += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
        out += "]";
    }
    return out;
}

// Compares exactly, without tolerance, because joining only reorders the given points and computes
// no new ones. The order of runs and the direction of each count too: a reversed run is a
// different one.
bool Same(const TRuns& A, const TRuns& B)
{
    if (A.size() != B.size())
        return false;
    for (size_t r = 0; r < A.size(); ++r) {
        if (A[r].size() != B[r].size())
            return false;
        for (size_t p = 0; p < A[r].size(); ++p)
            if (A[r][p].x != B[r][p].x || A[r][p].y != B[r][p].y)
                return false;
    }
    return true;
}

TEST(MergeBrokenLines, TheCasesOfBrokenWires)
{
    // Distance alone does not decide. The side step of 0.5 along and 0.5 across is about 0.71
    // long, within the distance of 1, yet stays apart; the overlap of 1 stays apart at distance 5.
    // Distance 0 still bridges a gap of 0.4 but not one of 0.6.
    const struct {
        const char* Name;
        TRuns Runs;
        double Distance;
        TRuns Expected;
    } cases[] = {
        {"0.4 apart with distance 0 join", {{{0, 0}, {10, 0}}, {{10.4, 0}, {20, 0}}}, 0,
         {{{0, 0}, {10, 0}, {10.4, 0}, {20, 0}}}},
        {"0.6 apart with distance 0 stay apart", {{{0, 0}, {10, 0}}, {{10.6, 0}, {20, 0}}}, 0,
         {{{0, 0}, {10, 0}}, {{10.6, 0}, {20, 0}}}},
        {"overlapping ends do not join", {{{0, 0}, {10, 0}}, {{9, 0}, {20, 0}}}, 5,
         {{{0, 0}, {10, 0}}, {{9, 0}, {20, 0}}}},
        {"middle, left, right give one run left to right",
         {{{11, 0}, {20, 0}}, {{0, 0}, {10, 0}}, {{21, 0}, {30, 0}}}, 1,
         {{{0, 0}, {10, 0}, {11, 0}, {20, 0}, {21, 0}, {30, 0}}}},
        {"a start meets a start: the later run comes first, reversed", {{{10, 0}, {20, 0}}, {{9, 0}, {0, 0}}}, 1,
         {{{0, 0}, {9, 0}, {10, 0}, {20, 0}}}},
        {"an end meets an end: appended reversed", {{{0, 0}, {10, 0}}, {{20, 0}, {11, 0}}}, 1,
         {{{0, 0}, {10, 0}, {11, 0}, {20, 0}}}},
        {"a side step across the gap does not join", {{{0, 0}, {10, 0}}, {{10.5, 0.5}, {20, 0.5}}}, 1,
         {{{0, 0}, {10, 0}}, {{10.5, 0.5}, {20, 0.5}}}},
        {"crossing directions do not join", {{{0, 0}, {10, 0}}, {{10.3, 0}, {10.3, 10}}}, 1,
         {{{0, 0}, {10, 0}}, {{10.3, 0}, {10.3, 10}}}},
        {"a polyline joins at its last segment", {{{0, 10}, {0, 0}, {10, 0}}, {{10.4, 0}, {20, 0}}}, 0,
         {{{0, 10}, {0, 0}, {10, 0}, {10.4, 0}, {20, 0}}}},
        {"a single point joins nothing", {{{0, 0}, {10, 0}}, {{10.2, 0}}}, 1, {{{0, 0}, {10, 0}}, {{10.2, 0}}}},
    };
    for (const auto& c : cases) {
        const TRuns merged = Merge(c.Runs, c.Distance);
        EXPECT_TRUE(Same(merged, c.Expected)) << c.Name << ": " << Text(merged);
        // The reference walk is held to the same hand-written results, so the random comparison
        // further down rests on a checked yardstick.
        EXPECT_TRUE(Same(merged, mergeref::QuadraticWalk(c.Runs, c.Distance, {}))) << c.Name;
    }
}

TEST(MergeBrokenLines, PiecesMeetingAtABlockStayApart)
{
    // Both gaps are 0.4 wide, so only the block can make the difference. Its test holds for x
    // between 19.9 and 20.5, which covers both ends and the middle of the second gap, and is false
    // around 10.2.
    const TRuns runs{{{0, 0}, {10, 0}}, {{10.4, 0}, {20, 0}}, {{20.4, 0}, {30, 0}}};
    // A block at the second gap: the first two join, the third stays.
    const auto block = [](const TGPointF& P) { return std::abs(P.x - 20.2) < 0.3 && std::abs(P.y) < 0.3; };
    const TRuns merged = Merge(runs, 0, block);
    EXPECT_TRUE(Same(merged, {{{0, 0}, {10, 0}, {10.4, 0}, {20, 0}}, {{20.4, 0}, {30, 0}}})) << Text(merged);
}

TEST(MergeBrokenLines, ProgressIsReportedEveryHundredRounds)
{
    TRuns runs;
    // Parallel runs 10 apart never join at distance 0, so all 250 remain to be walked and the
    // callback comes twice, not a third time for the last 50.
    for (int i = 0; i < 250; ++i)
        runs.push_back({{0, i * 10.0}, {5, i * 10.0}});
    std::vector<TRun*> pointers;
    for (TRun& r : runs)
        pointers.push_back(&r);
    int calls = 0;
    (void)MergeBrokenRunPoints(pointers, 0, {}, [&calls] { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST(MergeBrokenLines, TheGridWalkJoinsExactlyAsThePlainWalk)
{
    // Fixed seeds name the data set in a failure message, so a mismatch can be traced to its seed
    // and distance.
    for (unsigned seed : {1u, 2u, 3u}) {
        const mergeref::TBrokenRuns data = mergeref::MakeBrokenRuns(200, 10, 100, seed);
        ASSERT_EQ(data.Pieces.size(), 2000u);
        // One block lookup serves both walks, so a difference between them can come only from the
        // joining.
        const mergeref::TBlockGrid blocks(data.Blocks);
        for (double distance : {0.0, 0.5, 1.0}) {
            const TRuns expected = mergeref::QuadraticWalk(data.Pieces, distance, blocks);
            const TRuns merged = Merge(data.Pieces, distance, blocks);
            EXPECT_TRUE(Same(merged, expected)) << "seed " << seed << " distance " << distance << ": " << merged.size()
                                                << " runs, " << expected.size() << " expected";
            // Guards against both walks agreeing because neither joins anything: fewer than 1000
            // of the 2000 pieces may remain. Distance 0 is left out, as its reach falls short of
            // the wider gaps.
            if (distance > 0) {
                EXPECT_LT(merged.size(), data.Pieces.size() / 2) << "gaps up to 0.9 join from distance 0.5 on";
            }
        }
    }
}

} // namespace
