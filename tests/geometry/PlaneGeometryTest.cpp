/*
 * Pins down the results of the plane geometry functions with small figures whose answers can be
 * worked out by hand. Y grows downwards as on a screen, so kSquare runs clockwise and has a
 * positive area, and several tests run it reversed to show which results depend on orientation.
 * Many functions take a tolerance, where 0 selects a default, and return a point through a
 * reference parameter. Tests therefore preset such a point with an unlikely value when it matters
 * whether it is written.
 */
#include "BusiModel/geometry/unCaBufferDraw.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// Corners in clockwise screen order from the top left. Tests of orientation and of grown polygons
// rely on this order, so changing it changes their expected signs and indexes.
const TArrayGPointF kSquare { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };

// Works on its own copy, so the shared square stays as it is. The first corner of the result is
// the last one of the input, here (0, 10).
TArrayGPointF Reversed(TArrayGPointF p)
{
    std::reverse(p.begin(), p.end());
    return p;
}

void ExpectPoint(const TGPointF& actual, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, x, tol);
    EXPECT_NEAR(actual.y, y, tol);
}

} // namespace

TEST(PlaneGeometry, ToleranceBandsAreExclusiveAndZeroMeansDefault)
{
    // The default band is 1e-6 and its edge is outside: 1e-6 itself survives while 5e-7 becomes 0.
    // The same holds for a given tolerance, where -0.1 survives 0.1.
    EXPECT_EQ(SnapToZero(1e-6, 0), 1e-6);
    EXPECT_EQ(SnapToZero(-5e-7, 0), 0);
    EXPECT_EQ(SnapToZero(5e-7, 0), 0);
    EXPECT_EQ(SnapToZero(0.05, 0.1), 0);
    EXPECT_EQ(SnapToZero(-0.1, 0.1), -0.1);

    // Each axis is compared by itself. These points are about 1.27e-6 apart, more than the
    // tolerance, yet count as the same because neither axis differs by 1e-6.
    EXPECT_TRUE(IsSameGPoint({ 0, 0 }, { 9e-7, 9e-7 }, 0));
    EXPECT_FALSE(IsSameGPoint({ 0, 0 }, { 1e-6, 0 }, 0));
    EXPECT_FALSE(IsSameGPoint({ 0, 0 }, { 0, 1e-6 }, 0));
    EXPECT_TRUE(IsSameGPoint({ 0, 0 }, { 0.4, -0.4 }, 0.5));

    // A zero tolerance scales with the values compared.
    EXPECT_TRUE(SameValueTol(1e9, 1e9 + 5e-3, 0));
    // A difference of 2e-5 already separates values near 1, while near 1e9 a much larger 5e-3
    // doesn't.
    EXPECT_FALSE(SameValueTol(1, 1 + 2e-5, 0));
    EXPECT_TRUE(SameValueTol(1, 1 + 5e-6, 0));
    // The result is the sign of first minus second, with 0 inside the tolerance: 2 and 2.05 are
    // equal at 0.1.
    EXPECT_EQ(CompareValueTol(1, 2, 0), -1);
    EXPECT_EQ(CompareValueTol(2, 1, 0), 1);
    EXPECT_EQ(CompareValueTol(2, 2.05, 0.1), 0);
}

TEST(PlaneGeometry, CrossAndDotProductsAndRotation)
{
    // The third point is the common origin of both vectors: 10 * 10 - 0 * 0 = 100. Swapping the
    // first two arguments flips the sign, which orientation tests depend on.
    EXPECT_DOUBLE_EQ(CrossProductAt({ 10, 0 }, { 0, 10 }, { 0, 0 }, 0), 100);
    EXPECT_DOUBLE_EQ(CrossProductAt({ 0, 10 }, { 10, 0 }, { 0, 0 }, 0), -100);
    // Differences below the tolerance are dropped before multiplying.
    EXPECT_EQ(CrossProductAt({ 10, 5e-7 }, { 20, 0 }, { 0, 0 }, 0), 0);
    // Seen from (1, 1) the vectors are (2, 0) and (0, 4), which are perpendicular, so the product
    // is 0.
    EXPECT_DOUBLE_EQ(DotProductAt({ 3, 1 }, { 1, 5 }, { 1, 1 }), 0);
    // Positive angles turn clockwise on screen: right becomes down.
    ExpectPoint(RotateGPoint({ 0, 0 }, kPi / 2, { 1, 0 }), 0, 1);
    // Relative to the centre (5, 5) the point is (1, 0); half a turn makes it (-1, 0), hence (4,
    // 5).
    ExpectPoint(RotateGPoint({ 5, 5 }, kPi, { 6, 5 }), 4, 5);
}

TEST(PlaneGeometry, ProjectionsAndDistancesIncludingZeroLengthSegments)
{
    const TGLineSeg seg { { 0, 0 }, { 10, 0 } };
    const TGLineSeg zero { { 3, 4 }, { 3, 4 } };
    EXPECT_DOUBLE_EQ(ProjectionRatio({ 5, 7 }, seg), 0.5);
    // The ratio isn't clamped to the segment: below 0 lies before the start, above 1 beyond the
    // end. Callers can use it to tell whether the foot is inside.
    EXPECT_DOUBLE_EQ(ProjectionRatio({ -5, 7 }, seg), -0.5);
    // A segment without length has no direction to project on, so DBL_MAX marks the missing ratio,
    // while PerpendicularFoot falls back to the segment's point.
    EXPECT_EQ(ProjectionRatio({ 1, 1 }, zero), DBL_MAX);
    ExpectPoint(PerpendicularFoot({ 4, -3 }, seg), 4, 0);
    ExpectPoint(PerpendicularFoot({ 9, 9 }, zero), 3, 4);

    struct Case {
        TGPointF p;
        double dist;
        TGPointF nearest;
    };
    const Case cases[] = {
        { { 5, 3 }, 3, { 5, 0 } }, // foot inside
        { { -3, 4 }, 5, { 0, 0 } }, // before the start
        { { 13, -4 }, 5, { 10, 0 } }, // beyond the end
        { { 10, 0 }, 0, { 10, 0 } },
    };
    for (const Case& c : cases) {
        // The preset makes a call that forgets to write the nearest point fail, even where the
        // expected point is (0, 0).
        TGPointF nearest { -99, -99 };
        EXPECT_DOUBLE_EQ(PointToLineSegDistance(c.p, seg, nearest), c.dist);
        ExpectPoint(nearest, c.nearest.x, c.nearest.y);
    }
    TGPointF nearest;
    // (6, 8) is 3 and 4 away from (3, 4), so the distance is 5, measured to the single point that
    // the segment consists of.
    EXPECT_DOUBLE_EQ(PointToLineSegDistance({ 6, 8 }, zero, nearest), 5);
    ExpectPoint(nearest, 3, 4);

    // The infinite line, not the segment; a zero-length segment measures to its start.
    EXPECT_DOUBLE_EQ(PointToLineDistance({ 20, -3 }, seg, 0), 3);
    EXPECT_DOUBLE_EQ(PointToLineDistance({ 6, 8 }, zero, 0), 5);
    EXPECT_DOUBLE_EQ(GPointDistance({ 0, 0 }, { 3, 4 }), 5);
    EXPECT_DOUBLE_EQ(PointDistanceXY(1, 1, 4, 5), 5);
}

TEST(PlaneGeometry, PolylineDistanceKeepsTheFirstOfEqualCandidates)
{
    const TArrayGPointF line { { 0, 0 }, { 10, 0 }, { 10, 10 } };
    TGPointF nearest;
    // (5, 5) is 5 away from both segments. The first one wins, so the nearest point is (5, 0) and
    // not (10, 5).
    EXPECT_DOUBLE_EQ(PointToPolylineDistance(line, 3, { 5, 5 }, nearest), 5);
    ExpectPoint(nearest, 5, 0);
    // The second segment is 2 away at (10, 7), while the first one comes no closer than its end
    // (10, 0).
    EXPECT_DOUBLE_EQ(PointToPolylineDistance(line, 3, { 12, 7 }, nearest), 2);
    ExpectPoint(nearest, 10, 7);
    // Only the first Count points are used.
    EXPECT_DOUBLE_EQ(PointToPolylineDistance(line, 2, { 12, 7 }, nearest), std::sqrt(4.0 + 49.0));

    // Fewer than two points form no segment. The distance is then 0 and the output point is left
    // alone, so a caller must check the count before reading 0 as a hit.
    TGPointF untouched { 42, 43 };
    EXPECT_EQ(PointToPolylineDistance(line, 1, { 5, 5 }, untouched), 0);
    ExpectPoint(untouched, 42, 43);
    EXPECT_EQ(PointToPolylineDistance({}, 0, { 5, 5 }, untouched), 0);
}

TEST(PlaneGeometry, PointOnSegmentAndOnLine)
{
    // onSeg and onLine differ where the point lies in line with the segment but past an end, such
    // as (11, 0) for the segment from 0 to 10.
    struct Case {
        TGLineSeg seg;
        TGPointF p;
        double tol;
        bool onSeg;
        bool onLine;
    };
    const TGLineSeg h { { 0, 0 }, { 10, 0 } };
    const TGLineSeg d { { 0, 0 }, { 10, 10 } };
    const TGLineSeg zero { { 3, 3 }, { 3, 3 } };
    const Case cases[] = {
        { h, { 5, 0 }, 0, true, true }, { h, { 10, 0 }, 0, true, true }, // end test
        { h, { 0, 0 }, 0, true, true }, { h, { 11, 0 }, 0, false, true }, // range test only on the segment
        { h, { -0.5, 0 }, 0, false, true }, { h, { 5, 1e-9 }, 0, true, true },
        { h, { 5, 0.1 }, 0, false, false }, { h, { 5, 0.05 }, 0.1, true, true },
        { d, { 5, 5 }, 0, true, true }, { d, { 5, 5.1 }, 0, false, false }, { d, { 11, 11 }, 0, false, true },
        { zero, { 3, 3 }, 0, true, true }, // coincides with the ends
        { zero, { 4, 3 }, 0, false, false }, // no direction
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.p.x << ", " << c.p.y << ") on (" << c.seg.s.x << ", "
                                        << c.seg.s.y << ")-(" << c.seg.e.x << ", " << c.seg.e.y << ")");
        // The form taking a segment and the form taking its two ends must agree on every case, so
        // both are held to the same expectation.
        EXPECT_EQ(IsPointOnLineSeg(c.seg, c.p, c.tol, c.tol), c.onSeg);
        EXPECT_EQ(IsPointOnLineSegPts(c.seg.s, c.seg.e, c.p, c.tol, c.tol), c.onSeg);
        EXPECT_EQ(IsPointOnLine(c.seg, c.p, c.tol), c.onLine);
    }
}

TEST(PlaneGeometry, SegmentIntersectionCases)
{
    // meet includes touching and overlapping, crossProperly demands that the segments pass through
    // each other's inside. The two point flags need one definite point, which a collinear overlap
    // doesn't have although it meets.
    struct Case {
        const char* name;
        TGLineSeg a, b;
        bool meet;
        bool crossProperly;
        bool hasPoint; // LineSegIntersectPoint
        bool hasPointEx; // LineSegIntersectPointEx
        TGPointF point;
    };
    // In the case named lines meet beyond ends, y = x and y = -3(x - 5) cross at (3.75, 3.75),
    // outside both segments. It guards against treating the segments as infinite lines.
    const Case cases[] = {
        { "crossing", { { 0, 0 }, { 10, 10 } }, { { 0, 10 }, { 10, 0 } }, true, true, true, true, { 5, 5 } },
        { "shared end", { { 0, 0 }, { 5, 5 } }, { { 5, 5 }, { 10, 0 } }, true, false, true, true, { 5, 5 } },
        { "shared start", { { 0, 0 }, { 10, 0 } }, { { 0, 0 }, { 0, 10 } }, true, false, true, true,
            { 0, 0 } },
        { "T touch", { { 0, 0 }, { 10, 0 } }, { { 5, 0 }, { 5, 5 } }, true, false, true, true, { 5, 0 } },
        { "collinear overlap", { { 0, 0 }, { 10, 0 } }, { { 5, 0 }, { 15, 0 } }, true, false, false, false,
            {} },
        { "parallel apart", { { 0, 0 }, { 10, 0 } }, { { 0, 5 }, { 10, 5 } }, false, false, false, false,
            {} },
        { "lines meet beyond ends", { { 0, 0 }, { 1, 1 } }, { { 5, 0 }, { 6, -3 } }, false, false, false,
            false, {} },
        { "zero-length on segment", { { 0, 0 }, { 10, 0 } }, { { 5, 0 }, { 5, 0 } }, true, false, false,
            false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsLineSegIntersect(c.a, c.b, 0), c.meet);
        EXPECT_EQ(IsLineSegCrossProperly(c.a, c.b, 0, 0), c.crossProperly);
        TGPointF p;
        EXPECT_EQ(LineSegIntersectPoint(c.a, c.b, p, 0, 0), c.hasPoint);
        // The coordinates are compared only where a point is expected, since the other cases
        // define none.
        if (c.hasPoint)
            ExpectPoint(p, c.point.x, c.point.y);
        TGPointF q;
        EXPECT_EQ(LineSegIntersectPointEx(c.a, c.b, q, 0, 0), c.hasPointEx);
        if (c.hasPointEx)
            ExpectPoint(q, c.point.x, c.point.y);
    }
}

TEST(PlaneGeometry, IntersectionIsComputedNearTheFirstSegmentStart)
{
    // Far from the origin the move to the first start keeps the digits.
    const TGLineSeg a { { 1e7 + 0, 1e7 + 0 }, { 1e7 + 10, 1e7 + 10 } };
    // Products of coordinates near 1e7 reach 1e14, where neighbouring doubles are about 0.016
    // apart. Measured from the first segment's start, the numbers stay at 10 or below, and the
    // crossing meets the 1e-6 demanded here.
    const TGLineSeg b { { 1e7 + 0, 1e7 + 10 }, { 1e7 + 10, 1e7 + 0 } };
    TGPointF p;
    ASSERT_TRUE(LineSegIntersectPointEx(a, b, p, 0, 0));
    ExpectPoint(p, 1e7 + 5, 1e7 + 5, 1e-6);
    ASSERT_TRUE(LineSegIntersectPoint(a, b, p, 0, 0));
    ExpectPoint(p, 1e7 + 5, 1e7 + 5, 1e-6);
    // The flag picks the direction: true adds the segment's start to a relative point, false
    // subtracts it. The two calls undo each other.
    ExpectPoint(OffsetToSegStart(a, { 3, 4 }, true), 1e7 + 3, 1e7 + 4);
    ExpectPoint(OffsetToSegStart(a, { 1e7 + 3, 1e7 + 4 }, false), 3, 4);
}

TEST(PlaneGeometry, LineCoefficientsAndLineIntersection)
{
    // The line is A * x + B * y + C = 0. For this one, x + y = 0 scaled by 10, the sign is chosen
    // so that A isn't negative.
    const TGLineCoef l1 = LineEquationXY(0, 0, 10, -10);
    EXPECT_GE(l1.A, 0);
    EXPECT_DOUBLE_EQ(l1.A, 10);
    EXPECT_DOUBLE_EQ(l1.B, 10);
    EXPECT_DOUBLE_EQ(l1.C, 0);
    const TGLineCoef horiz = LineEquationXY(0, 5, 10, 5 + 1e-13);
    // The y difference of 1e-13 is treated as none, so A is exactly 0. The sign rule for A then
    // has nothing to act on, and B stays at -10.
    EXPECT_EQ(horiz.A, 0.0); // equal y within the default epsilon
    EXPECT_DOUBLE_EQ(horiz.B, -10);
    // The line runs from the segment's start to the separate second point. The segment's own end
    // (99, 99) plays no part, so the result equals l1.
    const TGLineCoef viaSeg = LineEquationOfSeg({ { 0, 0 }, { 99, 99 } }, { 10, -10 });
    EXPECT_DOUBLE_EQ(viaSeg.A, l1.A);
    EXPECT_DOUBLE_EQ(viaSeg.B, l1.B);

    TGPointF p { 7, 7 };
    ASSERT_TRUE(LineEquationIntersect(l1, horiz, p, 0));
    // The second line is y = 5, and x + y = 0 then gives x = -5.
    ExpectPoint(p, -5, 5, 1e-9);
    p = { 7, 7 };
    EXPECT_FALSE(LineEquationIntersect(horiz, LineEquationXY(0, 9, 3, 9), p, 0));
    ExpectPoint(p, 7, 7); // not written for parallel lines
}

// The result is 0 inside, -1 on the boundary within the tolerance, and 2 outside, so it can't be
// used as a plain true or false.
TEST(PlaneGeometry, PointInPolygonBoundaryInsideOutside)
{
    struct Case {
        TGPointF p;
        int expected;
    };
    const Case square[] = {
        { { 5, 5 }, 0 },
        { { 15, 5 }, 2 },
        { { -5, 5 }, 2 },
        { { 10, 5 }, -1 },
        { { 0, 0 }, -1 },
        { { 5, 10 }, -1 },
        { { 15, 10 }, 2 }, // level with the top edge
        { { 15, 0 }, 2 }, // level with the bottom edge
        { { 5, -1e-9 }, -1 },
    };
    // Both orientations must give the same answers, because being inside doesn't depend on the
    // order of the corners.
    for (const TArrayGPointF& poly : { kSquare, Reversed(kSquare) })
        for (const Case& c : square)
            EXPECT_EQ(PointInPolygon(poly, 4, c.p, 0, 0), c.expected) << c.p.x << ", " << c.p.y;

    // A ray through a vertex counts the two edges there once.
    const TArrayGPointF triangle { { 0, 0 }, { 10, 5 }, { 0, 10 } };
    // (15, 5) and (5, 5) are level with the vertex (10, 5). Counting its two edges separately, or
    // not at all, could swap inside and outside.
    EXPECT_EQ(PointInPolygon(triangle, 3, { 15, 5 }, 0, 0), 2);
    EXPECT_EQ(PointInPolygon(triangle, 3, { 5, 5 }, 0, 0), 0);
    EXPECT_EQ(PointInPolygon(triangle, 3, { 10, 5 }, 0, 0), -1);

    // Concave: the notch is outside.
    const TArrayGPointF ell { { 0, 0 }, { 10, 0 }, { 10, 4 }, { 4, 4 }, { 4, 10 }, { 0, 10 } };
    EXPECT_EQ(PointInPolygon(ell, 6, { 7, 7 }, 0, 0), 2);
    EXPECT_EQ(PointInPolygon(ell, 6, { 2, 7 }, 0, 0), 0);
    EXPECT_EQ(PointInPolygon(ell, 6, { 7, 2 }, 0, 0), 0);
    // (4, 7) lies on the inner edge from (4, 4) to (4, 10), so the notch has a boundary of its
    // own.
    EXPECT_EQ(PointInPolygon(ell, 6, { 4, 7 }, 0, 0), -1);

    // Tolerances widen the boundary; only the first Count points count.
    EXPECT_EQ(PointInPolygon(kSquare, 4, { 10.05, 5 }, 0.1, 0.1), -1);
    EXPECT_EQ(PointInPolygon(kSquare, 4, { 10.05, 5 }, 0, 0), 2);
    // With three points the polygon is the triangle below the diagonal y = x, and (2, 8) falls
    // outside although the full square contains it. With no points everything is outside.
    EXPECT_EQ(PointInPolygon(kSquare, 3, { 2, 8 }, 0, 0), 2);
    EXPECT_EQ(PointInPolygon(kSquare, 0, { 5, 5 }, 0, 0), 2);
}

TEST(PlaneGeometry, SegmentEntersPolygon)
{
    struct Case {
        const char* name;
        TGLineSeg seg;
        bool enters;
    };
    // A segment enters only if some of it lies in the interior. Running along an edge or ending on
    // a corner doesn't count, even when it extends past the edge on both sides.
    const Case cases[] = {
        { "from inside", { { 5, 5 }, { 20, 5 } }, true },
        { "through", { { -5, 5 }, { 15, 5 } }, true },
        { "along an edge", { { 0, 0 }, { 10, 0 } }, false },
        { "along an edge beyond", { { -5, 0 }, { 15, 0 } }, false },
        { "touching a vertex", { { -5, -5 }, { 0, 0 } }, false },
        { "outside", { { 20, 20 }, { 30, 5 } }, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsLineSegCrossPolygon(c.seg, kSquare, 0, 0), c.enters) << c.name;
    // A single point encloses nothing, so the answer is false.
    EXPECT_FALSE(IsLineSegCrossPolygon({ { 0, 0 }, { 1, 1 } }, { { 5, 5 } }, 0, 0));
}

TEST(PlaneGeometry, SignedAreaFollowsScreenOrientation)
{
    EXPECT_DOUBLE_EQ(PolygonSignedArea(kSquare, 4), 100); // clockwise on screen
    EXPECT_DOUBLE_EQ(PolygonSignedArea(Reversed(kSquare), 4), -100);
    EXPECT_TRUE(IsPolygonAreaPositive(kSquare, 4));
    EXPECT_FALSE(IsPolygonAreaPositive(Reversed(kSquare), 4));
    // Fewer than three points enclose no area, so the result is 0 and not an error.
    EXPECT_EQ(PolygonSignedArea(kSquare, 2), 0);
    EXPECT_EQ(PolygonSignedArea({}, 0), 0);
    // A right triangle with legs 4 and 3 has the area 4 * 3 / 2 = 6, positive as its corners run
    // clockwise on screen.
    EXPECT_DOUBLE_EQ(PolygonSignedArea({ { 0, 0 }, { 4, 0 }, { 0, 3 } }, 3), 6);
    // A count beyond the points is held to the points.
    EXPECT_DOUBLE_EQ(PolygonSignedArea(kSquare, 40), 100);
}

TEST(PlaneGeometry, AnglesBetweenVectorsAndAtVertices)
{
    struct VCase {
        double x1, y1, x2, y2, expected;
    };
    // The angle turns counterclockwise on screen from the first vector to the second and isn't
    // folded to a negative value: from right to down is 3/4 of a turn. A zero vector has no
    // direction and gives 0.
    const VCase vectors[] = {
        { 1, 0, 0, 1, 3 * kPi / 2 }, // down the screen
        { 1, 0, 0, -1, kPi / 2 },
        { 1, 0, -1, 0, kPi },
        { 1, 0, 1, 0, 0 },
        { 1, 0, 1, -1, kPi / 4 },
        { 1, 0, -1, 1, 5 * kPi / 4 },
        { 0, -1, 1, 0, 3 * kPi / 2 },
        { 0, 0, 1, 0, 0 },
        { 1, 0, 0, 0, 0 },
    };
    for (const VCase& c : vectors)
        EXPECT_NEAR(VectorAngle(c.x1, c.y1, c.x2, c.y2), c.expected, 1e-12)
            << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;

    struct ACase {
        TGPointF v, a, b;
        double expected;
    };
    // Unlike VectorAngle, this angle is signed and positive clockwise. In the last case A lies at
    // (1, 0) and B at (-1, 1) from the vertex, giving 3/4 pi where VectorAngle gives 5/4 pi. A
    // straight angle comes out as plus pi.
    const ACase vertices[] = {
        { { 0, 0 }, { -1, 0 }, { 1, 0 }, kPi }, // V between A and B
        { { 0, 0 }, { 0, 0 }, { 1, 0 }, 0 }, // A on V
        { { 0, 0 }, { 1, 0 }, { 0, 0 }, 0 },
        { { 0, 0 }, { 1, 0 }, { 2, 0 }, 0 },
        { { 0, 0 }, { 1, 0 }, { 0, 1 }, kPi / 2 }, // B clockwise from A on screen
        { { 0, 0 }, { 1, 0 }, { 0, -1 }, -kPi / 2 },
        { { 1, 1 }, { 2, 1 }, { 0, 2 }, 3 * kPi / 4 },
    };
    for (const ACase& c : vertices)
        EXPECT_NEAR(AngleAtVertex(c.v, c.a, c.b, 0), c.expected, 1e-9);
}

TEST(PlaneGeometry, SegmentDirectionsAndParallels)
{
    // Exactly left stays at 180 instead of folding to 0, so opposite directions along one line can
    // give two different numbers.
    EXPECT_DOUBLE_EQ(LineSegAngleDegree({ { 0, 0 }, { -10, 0 } }), 180);
    EXPECT_DOUBLE_EQ(LineSegAngleDegree({ { 0, 0 }, { 10, 0 } }), 0);
    EXPECT_NEAR(LineSegAngleDegree({ { 0, 0 }, { 0, 10 } }), 90, 1e-9); // 270 folded
    EXPECT_NEAR(LineSegAngleDegree({ { 0, 0 }, { 10, -10 } }), 45, 1e-9);

    const TGLineSeg right { { 0, 0 }, { 10, 0 } };
    // The two angles here are 0 and 180, so the comparison has to accept a difference of 180 as
    // parallel too.
    EXPECT_TRUE(IsLineSegParallelByAngle(right, { { 5, 5 }, { -5, 5 } }, 0)); // opposite
    EXPECT_TRUE(IsLineSegParallelByAngle(right, { { 0, 3 }, { 7, 3 } }, 0));
    EXPECT_FALSE(IsLineSegParallelByAngle(right, { { 0, 0 }, { 10, 1 } }, 0));
    // The second segment is tilted by about 5.7 degrees: beyond the default tolerance but within 6
    // degrees.
    EXPECT_TRUE(IsLineSegParallelByAngle(right, { { 0, 0 }, { 10, 1 } }, 6));
    EXPECT_TRUE(IsLineSegParallel(right, { { 5, 5 }, { -5, 5 } }, 0));
    EXPECT_FALSE(IsLineSegParallel(right, { { 0, 0 }, { 10, 1 } }, 0));
    EXPECT_TRUE(IsLineSegParallel(right, { { 0, 0 }, { 10, 0.01 } }, 0.5));
}

TEST(PlaneGeometry, CircleThroughThreePoints)
{
    double cx = -1, cy = -1;
    // The return value is 1 when a circle exists. Here (1, 0) is at distance 1 from all three
    // points.
    EXPECT_EQ(CircleCentreBy3Points(0, 0, 2, 0, 1, 1, cx, cy), 1);
    EXPECT_NEAR(cx, 1, 1e-12);
    EXPECT_NEAR(cy, 0, 1e-12);
    // The corner at (0, 0) is a right angle, so the centre is the middle of the longest side, (1,
    // 1).
    EXPECT_EQ(CircleCentreBy3Points(0, 0, 2, 0, 0, 2, cx, cy), 1);
    EXPECT_NEAR(cx, 1, 1e-12);
    EXPECT_NEAR(cy, 1, 1e-12);
    EXPECT_EQ(CircleCentreBy3Points(0, 0, 1, 1, 2, 2, cx, cy), 0);
    // The third point is only 1e-7 off the line through the others. Such a nearly straight triple
    // is refused like an exact one, as its centre would lie extremely far away.
    EXPECT_EQ(CircleCentreBy3Points(0, 0, 5, 0, 9, 1e-7, cx, cy), 0);
    EXPECT_EQ(CircleCentreBy3Points(3, 3, 3, 3, 8, 1, cx, cy), 0);
}

TEST(PlaneGeometry, DirectionsAndBands)
{
    double s = 9, c = 9;
    // The direction runs from (10, 0) back to (0, 0), so the cosine is -1. Swapping the two points
    // flips the sign of both results.
    LineDirectionSinCos(0, 0, 10, 0, s, c); // from point 2 to point 1
    EXPECT_EQ(s, 0);
    EXPECT_EQ(c, -1);
    // Equal points have no direction; the sine 0 and cosine 1 of angle 0 are given, so a caller
    // still gets a usable unit vector.
    LineDirectionSinCos(5, 5, 5, 5, s, c);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(c, 1);
    LineDirectionSinCos(0, 10, 0, 0, s, c);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(c, 0);
    // The plain cosine of kPi / 2 is about 6e-17 because pi is rounded. The exact comparisons hold
    // only because such remainders are snapped to 0.
    SinCosSnapped(kPi / 2, s, c);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(c, 0);
    SinCosSnapped(kPi, s, c);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(c, -1);

    // A width of 2 puts 1 unit on either side of the line. The corners go round the band, two at
    // the start and then two at the end, so they can be used as a polygon as they are.
    const TArrayGPointF band = LineToRectPoints(0, 0, 10, 0, 2);
    ASSERT_EQ(band.size(), 4);
    ExpectPoint(band[0], 0, 1);
    ExpectPoint(band[1], 0, -1);
    ExpectPoint(band[2], 10, -1);
    ExpectPoint(band[3], 10, 1);
}

TEST(PlaneGeometry, OuterPolygonGrowsOutwardInEitherOrientation)
{
    TArrayGPointF grown;
    // Each corner moves to where its two shifted edges meet, and result i belongs to input point
    // i. At (0, 0) the shifted edges are x = -1 and y = -1.
    TCaOuter::OuterPolygon(kSquare, 4, 1, grown);
    ASSERT_EQ(grown.size(), 4);
    ExpectPoint(grown[0], -1, -1);
    ExpectPoint(grown[1], 11, -1);
    ExpectPoint(grown[2], 11, 11);
    ExpectPoint(grown[3], -1, 11);

    const TArrayGPointF reversed = Reversed(kSquare); // (0,10), (10,10), (10,0), (0,0)
    // The same distance must grow the polygon although its area is now negative; a side fixed by
    // the corner order would shrink it.
    TCaBufferDraw::OuterPolygon(reversed, 4, 1, grown);
    ASSERT_EQ(grown.size(), 4);
    ExpectPoint(grown[0], -1, 11);
    ExpectPoint(grown[1], 11, 11);
    ExpectPoint(grown[2], 11, -1);
    ExpectPoint(grown[3], -1, -1);

    // Consecutive collinear edges: the point takes the end of the earlier offset edge.
    const TArrayGPointF withMid { { 0, 0 }, { 5, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
    // At (5, 0) the two shifted edges lie on one line and have no single crossing, so the end of
    // the first one, (5, -2), is taken.
    TCaOuter::OuterPolygon(withMid, 5, 2, grown);
    ASSERT_EQ(grown.size(), 5);
    ExpectPoint(grown[0], -2, -2);
    ExpectPoint(grown[1], 5, -2);
    ExpectPoint(grown[2], 12, -2);

    // Every grown point lies ADis from the nearest original edge, outside it.
    const TArrayGPointF triangle { { 0, 0 }, { 20, 0 }, { 0, 20 } };
    TCaOuter::OuterPolygon(triangle, 3, 1, grown);
    ASSERT_EQ(grown.size(), 3);
    for (const TGPointF& p : grown)
        EXPECT_EQ(PointInPolygon(triangle, 3, p, 0, 0), 2);
    // The distance holds for the edges, not the corner: (-1, -1) is about 1.41 away from (0, 0).
    ExpectPoint(grown[0], -1, -1);

    // The array still holds the three triangle points here, so an empty input must clear it and
    // not just leave it alone.
    TCaOuter::OuterPolygon({}, 0, 1, grown);
    EXPECT_TRUE(grown.isEmpty());
}
