/*
 * Finds which edge lines run parallel at a given spacing and so form the two sides of a duct, and
 * derives the centre line of such a pair and a text's position against it. The index files each
 * edge once by direction and offset; for one edge and a width it then returns a loose superset of
 * partners, which Pairs puts through the exact test CheckIsDuctSides. The index may therefore
 * offer too many edges but must not miss one, so its margins err on the wide side.
 * PairDuctEdgesByWalk reaches the same pairs with that test alone.
 */
#include "Drawing/recognition/unCaDuctSides.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace duct_sides {

namespace {

// Wider than the parallel tolerance, so that a parallel edge lies in the bucket of the edge or
// in one of its two neighbours.
constexpr double BucketDegrees = 0.0625;
// 0.0625 is a power of two, so the division gives exactly 2880 and the truncation loses nothing.
constexpr int BucketCount = int(180 / BucketDegrees);
static_assert(BucketDegrees > ParallelTolerance);

double SegLength(const TGLineSeg& S) { return GPointDistance(S.s, S.e); }

bool IsFiniteSeg(const TGLineSeg& S)
{
    return std::isfinite(S.s.x) && std::isfinite(S.s.y) && std::isfinite(S.e.x) && std::isfinite(S.e.y);
}

bool FootOnSeg(const TGPointF& P, const TGLineSeg& ALong)
{
    return IsPointOnLineSeg(ALong, PerpendicularFoot(P, ALong), 0, 0);
}

} // namespace

// Testing only the short edge's ends is enough: when parallel edges overlap, the longer one cannot
// lie strictly inside the shorter, so an end of the short one projects onto it. The spacing is
// measured from S1's start, so for edges that lean slightly the argument order changes the result.
double CheckIsDuctSides(const TGLineSeg& S1, const TGLineSeg& S2, bool ASameLayer)
{
    const bool firstLonger = SegLength(S1) > SegLength(S2);
    const TGLineSeg& shortSeg = firstLonger ? S2 : S1;
    const TGLineSeg& longSeg = firstLonger ? S1 : S2;
    const bool overlap = FootOnSeg(shortSeg.s, longSeg) || FootOnSeg(shortSeg.e, longSeg);
    if (!overlap || !IsLineSegParallelByAngle(S1, S2, ParallelTolerance) || !ASameLayer)
        return -1;
    return PointToLineDistance(S1.s, S2, 0);
}

// A counting sort: the first pass measures the edges and counts them per bucket, the running sums
// become bucket starts, and the second pass places the entries.
TCaDuctEdgeIndex::TCaDuctEdgeIndex(std::vector<TDuctEdge> AEdges) : FEdges(std::move(AEdges))
{
    FBuckets.resize(BucketCount);
    for (int k = 0; k < BucketCount; ++k) {
        // The angles run counter-clockwise on screen, with y downward: the direction of the
        // bucket's middle angle is (cos, -sin), its normal (sin, cos).
        const double centre = (k + 0.5) * BucketDegrees * std::numbers::pi / 180;
        FBuckets[size_t(k)].Nx = std::sin(centre);
        FBuckets[size_t(k)].Ny = std::cos(centre);
    }
    FBucketOf.assign(FEdges.size(), -1);
    FLength.resize(FEdges.size());
    FAngle.resize(FEdges.size());
    std::vector<size_t> counts(BucketCount + 1, 0);
    for (size_t i = 0; i < FEdges.size(); ++i) {
        const TGLineSeg& s = FEdges[i].Seg;
        FLength[i] = SegLength(s);
        const double angle = FAngle[i] = LineSegAngleDegree(s);
        // Of no length the distance to it is the distance to its start, in any direction.
        if (!IsFiniteSeg(s) || !(FLength[i] > 1e-9) || !std::isfinite(angle)) {
            FLoose.push_back(int(i));
            continue;
        }
        // An angle of 90.03 gives 1440.48 and so bucket 1440; the clamp keeps an angle of exactly
        // 180 in the last bucket.
        const int k = std::clamp(int(angle / BucketDegrees), 0, BucketCount - 1);
        FBucketOf[i] = k;
        ++counts[size_t(k) + 1];
    }
    // Counts of 2, 0 and 3 give the starts 0, 2 and 2. End begins equal to Begin and serves as the
    // write position until the bucket is full.
    for (int k = 0; k < BucketCount; ++k) {
        counts[size_t(k) + 1] += counts[size_t(k)];
        FBuckets[size_t(k)].Begin = FBuckets[size_t(k)].End = counts[size_t(k)];
    }
    FEntries.resize(counts[BucketCount]);
    for (size_t i = 0; i < FEdges.size(); ++i) {
        const int k = FBucketOf[i];
        if (k < 0)
            continue;
        TBucket& b = FBuckets[size_t(k)];
        const TGLineSeg& s = FEdges[i].Seg;
        // Along the bucket's direction (Ny, -Nx).
        const double ts = b.Ny * s.s.x - b.Nx * s.s.y, te = b.Ny * s.e.x - b.Nx * s.e.y;
        const double nx = -(s.e.y - s.s.y) / FLength[i], ny = (s.e.x - s.s.x) / FLength[i];
        FEntries[b.End++] = {b.Nx * s.s.x + b.Ny * s.s.y, std::min(ts, te), std::max(ts, te), FLength[i],
                             nx, ny, s.s.x, s.s.y, int(i)};
        // The longest edge sets how wide the offset window over the whole bucket must be.
        b.MaxLength = std::max(b.MaxLength, FLength[i]);
    }
    for (const TBucket& b : FBuckets)
        std::sort(FEntries.begin() + std::ptrdiff_t(b.Begin), FEntries.begin() + std::ptrdiff_t(b.End),
                  [](const TEntry& A, const TEntry& B) { return A.Offset < B.Offset || (A.Offset == B.Offset && A.Index < B.Index); });
}

// Appends to AOut without clearing it. Each later edge that has no bucket is offered whatever the
// width, since no offset is stored for it.
void TCaDuctEdgeIndex::Candidates(int AIndex, double AWidth, double ATolerance, std::vector<int>& AOut) const
{
    const TDuctEdge& a = FEdges[size_t(AIndex)];
    for (int j : FLoose)
        if (j > AIndex)
            AOut.push_back(j);
    const double angle = FBucketOf[size_t(AIndex)] >= 0 ? FAngle[size_t(AIndex)] : LineSegAngleDegree(a.Seg);
    if (!IsFiniteSeg(a.Seg) || !std::isfinite(angle)) {
        // Without a usable direction nothing can be ruled out; with the unbucketed edges added
        // above, this offers every later edge.
        for (int j = AIndex + 1; j < Count(); ++j)
            if (FBucketOf[size_t(j)] >= 0)
                AOut.push_back(j);
        return;
    }
    const int home = FBucketOf[size_t(AIndex)] >= 0 ? FBucketOf[size_t(AIndex)]
                                                    : std::clamp(int(angle / BucketDegrees), 0, BucketCount - 1);
    // An edge of bucket k leans at most half a bucket from its normal; over the distance of two
    // overlapping edges' starts (below twice their lengths plus the spacing) that bounds the
    // offset's error.
    const double lean = BucketDegrees / 2 * std::numbers::pi / 180 * 1.001;
    // A parallel edge of a neighbouring bucket lies within the tolerance of the edge's angle.
    const double below = angle - home * BucketDegrees, above = (home + 1) * BucketDegrees - angle;
    for (int dk = -1; dk <= 1; ++dk) {
        // For an angle of 10.01 the home bucket 160 starts at 10.0: the lower border is 0.01 away,
        // so that neighbour is searched, while the upper one is 0.0525 away, just over the
        // tolerance, and is skipped.
        if ((dk < 0 && below > ParallelTolerance + 1e-9) || (dk > 0 && above > ParallelTolerance + 1e-9))
            continue;
        // Wraps round because lines at 179.99 and 0.01 degrees are nearly parallel although their
        // buckets are the first and the last.
        const int k = (home + dk + BucketCount) % BucketCount;
        const TBucket& b = FBuckets[size_t(k)];
        if (b.Begin == b.End)
            continue;
        // Projected on the searched bucket's normal, not the home bucket's, as the stored offsets
        // are; across the wrap the two normals point almost opposite ways.
        const double o = b.Nx * a.Seg.s.x + b.Ny * a.Seg.s.y;
        const double lenA = FLength[size_t(AIndex)];
        const double fixed = std::fabs(AWidth) + ATolerance + 1;
        const double round = 1e-9 * (std::fabs(o) + std::fabs(AWidth) + 1);
        const double slack = ATolerance + lean * (2 * (lenA + b.MaxLength) + fixed) + round;
        // The short edge's end and its foot on the long one lie across the long one's
        // direction, which leans at most one and a half buckets from this bucket's.
        const double ts = b.Ny * a.Seg.s.x - b.Nx * a.Seg.s.y, te = b.Ny * a.Seg.e.x - b.Nx * a.Seg.e.y;
        const double lo = std::min(ts, te), hi = std::max(ts, te);
        const double along = 3 * lean * fixed + 1e-6 + 1e-9 * (std::fabs(lo) + std::fabs(hi));
        // Binary search finds the window's first entry, then cheap tests thin it out: later edges
        // only, extents that can overlap, and an offset margin from the entry's own length,
        // tighter than the bucket-wide slack. A target that is not a number, unequal to itself,
        // turns that margin test off.
        const auto collect = [&](double ALow, double AHigh, double ATarget) {
            const auto first = FEntries.begin() + std::ptrdiff_t(b.Begin), last = FEntries.begin() + std::ptrdiff_t(b.End);
            auto it = std::lower_bound(first, last, ALow, [](const TEntry& E, double V) { return E.Offset < V; });
            for (; it != last && it->Offset <= AHigh; ++it) {
                if (it->Index <= AIndex || it->Lo > hi + along || lo > it->Hi + along)
                    continue;
                const double own = ATolerance + lean * (2 * (lenA + it->Length) + fixed) + round;
                if (ATarget == ATarget && std::fabs(it->Offset - ATarget) > own)
                    continue;
                // The spacing measured from the edge's start to this edge's line, widened by a hair
                // for the rounding of the exact test.
                const double dx = a.Seg.s.x - it->Sx, dy = a.Seg.s.y - it->Sy;
                const double spacing = std::fabs(it->Nx * dx + it->Ny * dy);
                const double hair = 1e-9 * (std::fabs(dx) + std::fabs(dy) + std::fabs(AWidth) + 1);
                if (std::fabs(spacing - std::fabs(AWidth)) > ATolerance + hair && AWidth >= 0)
                    continue;
                AOut.push_back(it->Index);
            }
        };
        const double w = std::fabs(AWidth);
        // A partner may lie on either side. With offset 500, width 200 and slack 1 the windows are
        // 299 to 301 and 699 to 701; when the slack reaches the width they would meet, so one
        // window covers both.
        if (w - slack <= 0) {
            collect(o - w - slack, o + w + slack, std::numeric_limits<double>::quiet_NaN());
        } else {
            collect(o - w - slack, o - w + slack, o - w);
            collect(o + w - slack, o + w + slack, o + w);
        }
    }
}

TDuctPairs TCaDuctEdgeIndex::Pairs(double AWidth, double ATolerance) const
{
    TDuctPairs pairs;
    std::vector<int> candidates;
    for (int i = 0; i < Count(); ++i) {
        candidates.clear();
        Candidates(i, AWidth, ATolerance, candidates);
        // Candidates arrive bucket by bucket; sorting them restores the order of the plain walk.
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        const TDuctEdge& a = FEdges[size_t(i)];
        for (int j : candidates) {
            const TDuctEdge& b = FEdges[size_t(j)];
            // The lower index goes first, as in the walk, because the distance is measured from
            // the first edge's start.
            const double d = CheckIsDuctSides(a.Seg, b.Seg, a.Layer == b.Layer);
            if (std::fabs(d - AWidth) <= ATolerance)
                pairs.emplace_back(i, j);
        }
    }
    return pairs;
}

// Tests n(n-1)/2 pairs, so 1000 edges cost 499500 tests.
TDuctPairs PairDuctEdgesByWalk(const std::vector<TDuctEdge>& AEdges, double AWidth, double ATolerance)
{
    TDuctPairs pairs;
    for (size_t i = 0; i < AEdges.size(); ++i)
        for (size_t j = i + 1; j < AEdges.size(); ++j) {
            const double d = CheckIsDuctSides(AEdges[i].Seg, AEdges[j].Seg, AEdges[i].Layer == AEdges[j].Layer);
            if (std::fabs(d - AWidth) <= ATolerance)
                pairs.emplace_back(int(i), int(j));
        }
    return pairs;
}

// With a spacing of 400, distances of 150 and 250 add up and D is 100 wherever between the edges
// the centre lies; distances of 450 and 50 do not, and D is 50. A centre past the edges' ends also
// fails, as distances to the segments grow there.
bool SpecTextDistance(const TGPointF& ACentre, const TGLineSeg& A, const TGLineSeg& B, double& D)
{
    TGPointF nearest;
    const double a = PointToLineSegDistance(ACentre, A, nearest);
    const double b = PointToLineSegDistance(ACentre, B, nearest);
    const double w = PointToLineDistance(A.s, B, 0);
    if (std::fabs(w - (a + b)) <= 0.001) {
        D = w / 4;
        return true;
    }
    D = std::min(a, b);
    return false;
}

void DuctCentreLine(TGLineSeg A, TGLineSeg B, TGPointF& AStart, TGPointF& AEnd)
{
    for (TGLineSeg* s : {&A, &B}) {
        const bool upright = std::fabs(LineSegAngleDegree(*s) - 90) <= 1;
        // Gives both edges the same sense, so that start pairs with start below; an upright edge
        // starts at its larger y.
        if (upright ? s->e.y > s->s.y : s->s.x > s->e.x)
            std::swap(s->s, s->e);
    }
    const auto middle = [](const TGPointF& P, const TGPointF& Q) { return TGPointF{(P.x + Q.x) / 2, (P.y + Q.y) / 2}; };
    // Keeps each end within the overlap. For A from (0,0) to (10,0) and B from (2,4) to (12,4),
    // A's start projects to (0,4), off B, so B's start is used and gives (2,2); A's end projects
    // to (10,4), on B, and gives (10,2).
    const auto end = [&](const TGPointF& APointA, const TGPointF& APointB) {
        const TGPointF foot = PerpendicularFoot(APointA, B);
        if (IsPointOnLineSeg(B, foot, 0, 0))
            return middle(APointA, foot);
        return middle(APointB, PerpendicularFoot(APointB, A));
    };
    AStart = end(A.s, B.s);
    AEnd = end(A.e, B.e);
}

} // namespace duct_sides
