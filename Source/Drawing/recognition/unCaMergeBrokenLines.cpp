#include "Drawing/recognition/unCaMergeBrokenLines.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

TGLineSeg RunStartSegment(const std::vector<TGPointF>& APoints) { return {APoints[1], APoints[0]}; }

TGLineSeg RunEndSegment(const std::vector<TGPointF>& APoints)
{
    const size_t n = APoints.size();
    return {APoints[n - 2], APoints[n - 1]};
}

bool CanJoinRunEnds(const TGLineSeg& SA, const TGLineSeg& SB, double ADistance)
{
    if (!(GPointDistance(SA.e, SB.e) <= ADistance + 0.5))
        return false;
    if (!IsLineSegParallel(SA, SB, MergeParallelTol) || !IsLineSegParallel(SA, {SA.e, SB.e}, MergeGapParallelTol))
        return false;
    if (IsPointOnLineSeg(SA, SB.s, 0, 0) || IsPointOnLineSeg(SA, SB.e, 0, 0))
        return false;
    const TGPointF m{(SA.e.x + SB.e.x) / 2, (SA.e.y + SB.e.y) / 2};
    return GPointDistance(m, SA.e) < GPointDistance(m, SA.s) && GPointDistance(m, SB.e) < GPointDistance(m, SB.s);
}

TCaRunEndPair FindRunJoin(const std::vector<TGPointF>& A, const std::vector<TGPointF>& B, double ADistance,
                          const std::function<bool(const TGPointF&)>& AHasBlockAt)
{
    if (A.size() < 2 || B.size() < 2)
        return rpNone;
    const TGLineSeg a[2] = {RunStartSegment(A), RunEndSegment(A)};
    const TGLineSeg b[2] = {RunStartSegment(B), RunEndSegment(B)};
    for (int pair = rpStartStart; pair < rpNone; ++pair) {
        const TGLineSeg& sa = a[pair / 2];
        const TGLineSeg& sb = b[pair % 2];
        if (CanJoinRunEnds(sa, sb, ADistance) && !(AHasBlockAt && (AHasBlockAt(sa.e) || AHasBlockAt(sb.e))))
            return TCaRunEndPair(pair);
    }
    return rpNone;
}

void JoinRunPoints(std::vector<TGPointF>& A, const std::vector<TGPointF>& B, TCaRunEndPair APair)
{
    switch (APair) {
    case rpStartStart: A.insert(A.begin(), B.rbegin(), B.rend()); break;
    case rpStartEnd: A.insert(A.begin(), B.begin(), B.end()); break;
    case rpEndStart: A.insert(A.end(), B.begin(), B.end()); break;
    case rpEndEnd: A.insert(A.end(), B.rbegin(), B.rend()); break;
    case rpNone: break;
    }
}

namespace {

// The ends of the runs by grid cell. Only runs not walked yet are looked up, and those are
// never changed before, so their ends stay where they were put.
class TRunEndGrid {
public:
    explicit TRunEndGrid(double ACell) : FCell(ACell) {}
    void Add(const TGPointF& P, int ARun)
    {
        if (std::isfinite(P.x) && std::isfinite(P.y))
            FCells[Key(Cell(P.x), Cell(P.y))].push_back(ARun);
    }
    // Runs with an end in the cells around P (a superset of those within one cell of P).
    template <class F> void Around(const TGPointF& P, F AVisit) const
    {
        if (!std::isfinite(P.x) || !std::isfinite(P.y))
            return;
        const std::int64_t cx = Cell(P.x), cy = Cell(P.y);
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy)
                if (auto it = FCells.find(Key(cx + dx, cy + dy)); it != FCells.end())
                    for (int run : it->second)
                        AVisit(run);
    }

private:
    std::int64_t Cell(double V) const
    {
        const double c = std::floor(V / FCell);
        return std::int64_t(std::clamp(c, -4.0e15, 4.0e15));
    }
    static std::uint64_t Key(std::int64_t X, std::int64_t Y)
    {
        return std::uint64_t(X) * 0x9E3779B97F4A7C15ull ^ (std::uint64_t(Y) + 0x632BE59BD9B4E019ull);
    }
    struct THash {
        size_t operator()(std::uint64_t K) const { return size_t(K ^ (K >> 29)); }
    };
    double FCell;
    std::unordered_map<std::uint64_t, std::vector<int>, THash> FCells;
};

} // namespace

std::vector<char> MergeBrokenRunPoints(const std::vector<std::vector<TGPointF>*>& ARuns, double ADistance,
                                       const std::function<bool(const TGPointF&)>& AHasBlockAt,
                                       const std::function<void()>& AOnRounds)
{
    const int count = int(ARuns.size());
    std::vector<char> joined(size_t(count), 0);
    const double reach = ADistance + 0.5;
    if (!(reach >= 0))
        return joined;
    TRunEndGrid grid(reach > 0 ? reach : 1.0);
    for (int r = 0; r < count; ++r)
        if (ARuns[size_t(r)]->size() >= 2) {
            grid.Add(ARuns[size_t(r)]->front(), r);
            grid.Add(ARuns[size_t(r)]->back(), r);
        }
    std::vector<int> seen(size_t(count), -1);
    std::vector<int> candidates;
    int rounds = 0;
    for (int i = 0; i < count; ++i) {
        if (joined[size_t(i)])
            continue;
        std::vector<TGPointF>& a = *ARuns[size_t(i)];
        for (;;) {
            if (++rounds == 100) {
                rounds = 0;
                if (AOnRounds)
                    AOnRounds();
            }
            if (a.size() < 2)
                break;
            // Later runs with an end near one of A's ends, in list order: the walk takes the
            // first of them that joins, and no other run can.
            candidates.clear();
            const auto visit = [&](int j) {
                if (j > i && !joined[size_t(j)] && seen[size_t(j)] != i) {
                    seen[size_t(j)] = i;
                    candidates.push_back(j);
                }
            };
            grid.Around(a.front(), visit);
            grid.Around(a.back(), visit);
            std::sort(candidates.begin(), candidates.end());
            bool any = false;
            for (int j : candidates) {
                const TCaRunEndPair pair = FindRunJoin(a, *ARuns[size_t(j)], ADistance, AHasBlockAt);
                if (pair == rpNone)
                    continue;
                JoinRunPoints(a, *ARuns[size_t(j)], pair);
                joined[size_t(j)] = 1;
                any = true;
                break;
            }
            if (!any)
                break;
            // A's ends moved: the next lookup must see runs already listed for it again.
            for (int j : candidates)
                seen[size_t(j)] = -1;
        }
    }
    return joined;
}
