#pragma once
// The plain walk of joining broken runs, run against every later run in turn and the list
// shrunk at each join: what the grid walk must answer exactly. Shared by the tests and the
// benchmark.
#include "Drawing/recognition/unCaMergeBrokenLines.h"
#include <random>

namespace mergeref {

inline std::vector<std::vector<TGPointF>> QuadraticWalk(std::vector<std::vector<TGPointF>> ARuns, double ADistance,
                                                        const std::function<bool(const TGPointF&)>& AHasBlockAt)
{
    size_t i = 0;
    while (i < ARuns.size()) {
        bool joined = false;
        if (ARuns[i].size() >= 2)
            for (size_t j = i + 1; j < ARuns.size(); ++j) {
                const TCaRunEndPair pair = FindRunJoin(ARuns[i], ARuns[j], ADistance, AHasBlockAt);
                if (pair == rpNone)
                    continue;
                JoinRunPoints(ARuns[i], ARuns[j], pair);
                ARuns.erase(ARuns.begin() + std::ptrdiff_t(j));
                joined = true;
                break;
            }
        if (!joined)
            ++i;
    }
    return ARuns;
}

// Broken runs: straight runs of APieces pieces each (gaps 0.2 to 0.9, some runs with a bend),
// a few pieces reversed, all shuffled; the block points are placed at some gaps.
struct TBrokenRuns {
    std::vector<std::vector<TGPointF>> Pieces;
    std::vector<TGPointF> Blocks;
};

inline TBrokenRuns MakeBrokenRuns(int ARuns, int APieces, int ABlocks, unsigned ASeed)
{
    std::mt19937 random(ASeed);
    std::uniform_real_distribution<double> unit(0, 1);
    TBrokenRuns out;
    const int side = int(std::ceil(std::sqrt(double(ARuns))));
    for (int r = 0; r < ARuns; ++r) {
        double x = (r % side) * 2000.0 + unit(random) * 100;
        double y = (r / side) * 2000.0 + unit(random) * 100;
        const bool vertical = r % 3 == 1;
        for (int p = 0; p < APieces; ++p) {
            const double length = 50 + unit(random) * 100;
            const double gap = 0.2 + unit(random) * 0.7;
            // Halfway along, one run in four turns.
            const bool turn = r % 4 == 0 && p >= APieces / 2;
            const bool alongY = vertical != turn;
            TGPointF a{x, y};
            TGPointF b = alongY ? TGPointF{x, y + length} : TGPointF{x + length, y};
            std::vector<TGPointF> piece{a, b};
            if (unit(random) < 0.3)
                std::swap(piece[0], piece[1]);
            out.Pieces.push_back(piece);
            x = alongY ? b.x : b.x + gap;
            y = alongY ? b.y + gap : b.y;
            if (int(out.Blocks.size()) < ABlocks && unit(random) < double(ABlocks) / (ARuns * APieces) * 1.5)
                out.Blocks.push_back(b);
        }
    }
    std::shuffle(out.Pieces.begin(), out.Pieces.end(), random);
    return out;
}

// Whether a block lies within 0.1 of the point, through a grid of the block points.
class TBlockGrid {
public:
    explicit TBlockGrid(const std::vector<TGPointF>& ABlocks)
    {
        for (const TGPointF& b : ABlocks)
            FCells[Key(b)].push_back(b);
    }
    bool operator()(const TGPointF& P) const
    {
        const long long cx = (long long)std::floor(P.x), cy = (long long)std::floor(P.y);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy)
                if (auto it = FCells.find(Key(cx + dx, cy + dy)); it != FCells.end())
                    for (const TGPointF& b : it->second)
                        if (GPointDistance(b, P) <= 0.1)
                            return true;
        return false;
    }

private:
    static unsigned long long Key(long long X, long long Y) { return (unsigned long long)(X) * 1000003ull ^ (unsigned long long)(Y); }
    static unsigned long long Key(const TGPointF& P) { return Key((long long)std::floor(P.x), (long long)std::floor(P.y)); }
    std::unordered_map<unsigned long long, std::vector<TGPointF>> FCells;
};

} // namespace mergeref
