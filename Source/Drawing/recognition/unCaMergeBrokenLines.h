#pragma once
// Joining broken line runs: a run is continued by a later run whose end faces one of its ends
// across a gap of at most the merge distance + 0.5, both end segments and the gap running the
// same way, no block at either end. The walk takes runs in list order and, for each, the first
// later run that joins (ends tried start/start, start/end, end/start, end/end), again and
// again; candidates are found through a grid of run ends, so that a large pick stays fast.
#include "BusiModel/geometry/unPlaneGeometry.h"
#include <functional>
#include <vector>

// The angle tolerances of the end segments and of the gap.
constexpr double MergeParallelTol = 0.08726646259971647;
constexpr double MergeGapParallelTol = 0.05235987755982988;

// The pairs of ends, in the order they are tried.
enum TCaRunEndPair : int { rpStartStart, rpStartEnd, rpEndStart, rpEndEnd, rpNone };

// The end segment of a run of at least two points, from its inner point to its end point.
TGLineSeg RunStartSegment(const std::vector<TGPointF>& APoints);
TGLineSeg RunEndSegment(const std::vector<TGPointF>& APoints);
// The geometric conditions of a join of two end segments (blocks aside).
bool CanJoinRunEnds(const TGLineSeg& SA, const TGLineSeg& SB, double ADistance);
// The first pair of ends of A and B that joins, rpNone when none (either with fewer than two points).
TCaRunEndPair FindRunJoin(const std::vector<TGPointF>& A, const std::vector<TGPointF>& B, double ADistance,
                          const std::function<bool(const TGPointF&)>& AHasBlockAt);
// A takes B's points at the joined end, B's points leading away from A.
void JoinRunPoints(std::vector<TGPointF>& A, const std::vector<TGPointF>& B, TCaRunEndPair APair);

// Joins the runs in place. The answer flags the runs that were joined into an earlier one
// (they are to be dropped; what remains keeps its order). AOnRounds is called every 100 rounds
// of the walk.
std::vector<char> MergeBrokenRunPoints(const std::vector<std::vector<TGPointF>*>& ARuns, double ADistance,
                                       const std::function<bool(const TGPointF&)>& AHasBlockAt,
                                       const std::function<void()>& AOnRounds = {});
