/*
 * Answers questions about points, segments, polygons and angles in double coordinates, with free
 * functions that keep no state. Two families of comparison carry the rest: the Eps functions read
 * a tolerance of 0 as 1e-12, which SameValueEps scales up for large values, while SnapToZero and
 * the Tol functions read it as 1e-6 or more. Segment intersections go through line equations to a
 * solved point, which is then tested against both segments. PointInPolygon combines a test against
 * the outline with a ray cast. Some failing paths leave their reference results unwritten.
 */
#include "BusiModel/geometry/unPlaneGeometry.h"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

namespace {

constexpr double kDefaultTol = 1e-6;
constexpr double kResolution = 1e-12;
constexpr double kSnapSinCos = 1e-8;

double TolOrDefault(double Tol)
{
    return Tol == 0 ? kDefaultTol : Tol;
}

// Bounds a caller's Count to the points present: a negative one means none, and one that is too
// large cannot index past the end.
int EffectiveCount(const TArrayGPointF& Points, int Count)
{
    return std::clamp(Count, 0, int(Points.size()));
}

TGPointF Sub(const TGPointF& a, const TGPointF& b)
{
    return { a.x - b.x, a.y - b.y };
}
TGPointF Add(const TGPointF& a, const TGPointF& b)
{
    return { a.x + b.x, a.y + b.y };
}

// Forces a near-zero sine or cosine to 0 and the other one to +-1.
void SnapSinCos(double& S, double& C)
{
    // The computed sine of pi is about 1e-16 rather than 0; snapping it and setting the cosine to
    // -1 keeps directions along the axes exact.
    if (SameValueEps(S, 0, kSnapSinCos)) {
        S = 0;
        C = C < 0 ? -1 : 1;
    } else if (SameValueEps(C, 0, kSnapSinCos)) {
        C = 0;
        S = S < 0 ? -1 : 1;
    }
}

// One edge of the ray cast towards -x: 1 when crossed, 0 when not, -1 when P lies on it.
int EvaluateEdge(const TGPointF& p1, const TGPointF& p2, const TGPointF& P, double Tol)
{
    const double minY = std::min(p1.y, p2.y), maxY = std::max(p1.y, p2.y);
    const double minX = std::min(p1.x, p2.x), maxX = std::max(p1.x, p2.x);
    if (CompareValueTol(minY, P.y, Tol) == 1 || CompareValueTol(P.y, maxY, Tol) == 1)
        return 0;
    if (CompareValueTol(minX, P.x, Tol) == 1)
        return 0;
    // Level edges are settled here, which also keeps the division by p2.y - p1.y below away from
    // zero.
    if (SameValueTol(minY, maxY, Tol)) {
        if (CompareValueEps(minX, P.x, Tol) == 1 || CompareValueEps(P.x, maxX, Tol) == 1)
            return 0;
        return -1;
    }
    if ((SameValueEps(P.x, p1.x, Tol) && SameValueEps(P.y, p1.y, Tol))
        || (SameValueEps(P.x, p2.x, Tol) && SameValueEps(P.y, p2.y, Tol)))
        return -1;
    const double xi = p1.x + (P.y - p1.y) * (p2.x - p1.x) / (p2.y - p1.y);
    if (SameValueEps(xi, P.x, Tol))
        return -1;
    if (CompareValueEps(xi, P.x, Tol) == 1)
        return 0;
    // An edge counts at its upper end but not at its lower one, so a ray through a shared corner
    // counts once: from (5, 2), the edge (0, 0)-(0, 2) gives 1 and (0, 2)-(0, 4) gives 0.
    if (SameValueTol(P.y, minY, Tol))
        return 0;
    return 1;
}

// SnapToZero(SnapToZero(v - a) * SnapToZero(v - b), ProductTol) <= 0: v lies between a and b.
bool InRange(double v, double a, double b, double Tol, double ProductTol)
{
    // The product is negative between the ends, 0 at an end and positive outside: for the ends 0
    // and 5, v = 2 gives -6 and v = 6 gives 6.
    return SnapToZero(SnapToZero(v - a, Tol) * SnapToZero(v - b, Tol), ProductTol) <= 0;
}

} // namespace

// --- Tolerances ----------------------------------------------------------------------

bool SameValueEps(double a, double b, double eps)
{
    // The default is relative to the smaller magnitude with a floor: around 1e6 it allows 1e-6,
    // but against 0 it allows just 1e-12.
    if (eps == 0)
        eps = std::max(std::min(std::fabs(a), std::fabs(b)) * kResolution, kResolution);
    return std::fabs(a - b) <= eps;
}

bool IsZeroEps(double a, double eps)
{
    if (eps == 0)
        eps = kResolution;
    return std::fabs(a) <= eps;
}

int CompareValueEps(double a, double b, double eps)
{
    if (SameValueEps(a, b, eps))
        return 0;
    return a < b ? -1 : 1;
}

double SnapToZero(double V, double Tol)
{
    Tol = TolOrDefault(Tol);
    // The bounds are strict, so a value exactly Tol away from 0 is kept.
    if ((V > 0 && V < Tol) || (V < 0 && V > -Tol))
        return 0;
    return V;
}

bool SameValueTol(double A, double B, double Tol)
{
    // The 1e-6 floor rules until both magnitudes pass 1e6: ordinary coordinates may differ by
    // 1e-5, values around 2e6 by 2e-5.
    if (Tol == 0)
        Tol = 10 * std::max(std::min(std::fabs(A), std::fabs(B)) * kResolution, kDefaultTol);
    return std::fabs(A - B) <= Tol;
}

int CompareValueTol(double A, double B, double Tol)
{
    if (SameValueTol(A, B, Tol))
        return 0;
    return A < B ? -1 : 1;
}

// --- Points and distances --------------------------------------------------------------

double GPointDistance(const TGPointF& P, const TGPointF& Q)
{
    return PointDistanceXY(P.x, P.y, Q.x, Q.y);
}

double PointDistanceXY(double X1, double Y1, double X2, double Y2)
{
    const double dx = X1 - X2, dy = Y1 - Y2;
    return std::sqrt(dx * dx + dy * dy);
}

// Each axis is tested on its own, so the tolerance is a square around the point, and a difference
// of exactly Tol already fails.
bool IsSameGPoint(const TGPointF& P, const TGPointF& Q, double Tol)
{
    Tol = TolOrDefault(Tol);
    return std::fabs(P.x - Q.x) < Tol && std::fabs(P.y - Q.y) < Tol;
}

// Positive when the turn from P1 to P2 about O runs from +x towards +y. The offsets and the
// product are both snapped, so short vectors can give 0 without being parallel: (5e-4, 0) and (0,
// 5e-4) give 2.5e-7, which the default tolerance turns into 0.
double CrossProductAt(const TGPointF& P1, const TGPointF& P2, const TGPointF& O, double Tol)
{
    const double ax = SnapToZero(P1.x - O.x, Tol), ay = SnapToZero(P1.y - O.y, Tol);
    const double bx = SnapToZero(P2.x - O.x, Tol), by = SnapToZero(P2.y - O.y, Tol);
    return SnapToZero(ax * by - bx * ay, Tol);
}

double DotProductAt(const TGPointF& P1, const TGPointF& P2, const TGPointF& O)
{
    return (P1.x - O.x) * (P2.x - O.x) + (P1.y - O.y) * (P2.y - O.y);
}

TGPointF RotateGPoint(const TGPointF& Centre, double Angle, const TGPointF& P)
{
    const double c = std::cos(Angle), s = std::sin(Angle);
    const double dx = P.x - Centre.x, dy = P.y - Centre.y;
    return { Centre.x + dx * c - dy * s, Centre.y + dy * c + dx * s };
}

// The size comes from the law of cosines over the three side lengths, the sign from the cross
// product. With V at the origin, A = (1, 0) and B = (0, 1) give +pi/2, and swapping A and B gives
// -pi/2. If two of the points coincide, the angle is 0.
double AngleAtVertex(const TGPointF& V, const TGPointF& A, const TGPointF& B, double Tol)
{
    Tol = TolOrDefault(Tol);
    const double a = GPointDistance(A, V), b = GPointDistance(B, V), c = GPointDistance(A, B);
    if (a == 0 || b == 0 || c == 0)
        return 0;
    const double cosTheta = (a * a + b * b - c * c) / (2 * a * b);
    // Rounding can push the cosine past 1 or -1, where acos returns NaN, so both ends are settled
    // before the call.
    if (cosTheta > 1 || SameValueEps(cosTheta, 1, Tol))
        return 0;
    if (cosTheta < -1 || SameValueEps(cosTheta, -1, Tol))
        return std::numbers::pi;
    const double theta = std::acos(cosTheta);
    const TGPointF va = Sub(A, V), vb = Sub(B, V);
    const double cross = va.x * vb.y - va.y * vb.x;
    return (cross > 0 || SameValueEps(cross, 0)) ? theta : -theta;
}

// Position of P's projection along the segment: 0 at s, 1 at e, and outside 0..1 beyond the ends.
// DBL_MAX marks a segment without length; PerpendicularFoot tests for exactly that value.
double ProjectionRatio(const TGPointF& P, const TGLineSeg& Seg)
{
    const TGPointF d = Sub(Seg.e, Seg.s);
    const double len2 = d.x * d.x + d.y * d.y;
    if (len2 == 0)
        return DBL_MAX;
    return ((P.x - Seg.s.x) * d.x + (P.y - Seg.s.y) * d.y) / len2;
}

TGPointF PerpendicularFoot(const TGPointF& P, const TGLineSeg& Seg)
{
    const double t = ProjectionRatio(P, Seg);
    if (t == DBL_MAX)
        return Seg.s;
    return { Seg.s.x + t * (Seg.e.x - Seg.s.x), Seg.s.y + t * (Seg.e.y - Seg.s.y) };
}

// For the segment (0, 0)-(10, 0), P = (4, 3) has ratio 0.4, foot (4, 0) and distance 3; P = (13,
// 4) has ratio 1.3, so the end (10, 0) is nearest at distance 5. A segment without length yields
// its single point through the branch for t > 1.
double PointToLineSegDistance(const TGPointF& P, const TGLineSeg& Seg, TGPointF& Nearest)
{
    const double t = ProjectionRatio(P, Seg);
    if (t < 0)
        Nearest = Seg.s;
    else if (t > 1)
        Nearest = Seg.e;
    else
        Nearest = PerpendicularFoot(P, Seg);
    return GPointDistance(P, Nearest);
}

double PointToLineDistance(const TGPointF& P, const TGLineSeg& Seg, double Tol)
{
    const double len = GPointDistance(Seg.e, Seg.s);
    if (SameValueEps(len, 0, Tol))
        return GPointDistance(Seg.s, P);
    // The cross product is the area of a parallelogram on the segment, so dividing by the base
    // leaves the height. The 0 selects the default snap, and an area below 1e-6 counts as distance
    // 0.
    return std::fabs(CrossProductAt(P, Seg.e, Seg.s, 0)) / len;
}

// The polyline is taken as open: no segment joins the last point to the first. With fewer than two
// points the result is 0 and Nearest keeps its old value, so a caller cannot read 0 as a hit
// without checking the count. On a tie the earlier segment wins.
double PointToPolylineDistance(const TArrayGPointF& Points, int Count, const TGPointF& P, TGPointF& Nearest)
{
    Count = EffectiveCount(Points, Count);
    if (Count < 2)
        return 0;
    double best = 1e200;
    for (int i = 1; i < Count; ++i) {
        TGPointF near;
        const double d = PointToLineSegDistance(P, { Points[i - 1], Points[i] }, near);
        if (d < best) {
            best = d;
            Nearest = near;
        }
    }
    return best;
}

// --- Points on segments and lines ------------------------------------------------------

bool IsPointOnLineSeg(const TGLineSeg& Seg, const TGPointF& P, double Tol, double EndTol)
{
    // The ends are matched first with their own tolerance; a point that fails here but lies within
    // Tol of Seg.s is rejected below, where its direction would be meaningless.
    if (IsSameGPoint(Seg.s, P, EndTol) || IsSameGPoint(Seg.e, P, EndTol))
        return true;
    const double len = SnapToZero(GPointDistance(Seg.e, Seg.s), Tol);
    const double d = SnapToZero(GPointDistance(P, Seg.s), Tol);
    if (len == 0 || d == 0)
        return false;
    // The cross product over both lengths is the sine of the angle at Seg.s. It is also 0 for a
    // point on the line behind s or beyond e, which the range test at the end rejects.
    const double sine = SnapToZero(CrossProductAt(Seg.e, P, Seg.s, kDefaultTol) / (len * d), Tol);
    if (sine != 0)
        return false;
    // InRange compares a product of two differences, so its limit follows the square of Tol: a Tol
    // of 1e-3 gives 0.01.
    const double productTol = Tol == 0 ? kDefaultTol : Tol * Tol * 10000;
    return InRange(P.x, Seg.s.x, Seg.e.x, Tol, productTol) && InRange(P.y, Seg.s.y, Seg.e.y, Tol, productTol);
}

bool IsPointOnLineSegPts(const TGPointF& A, const TGPointF& B, const TGPointF& P, double Tol, double EndTol)
{
    return IsPointOnLineSeg({ A, B }, P, Tol, EndTol);
}

// The same sine test as in IsPointOnLineSeg but without the range test, so points beyond the ends
// count too. A segment without length matches just its own ends.
bool IsPointOnLine(const TGLineSeg& Seg, const TGPointF& P, double Tol)
{
    if (IsSameGPoint(Seg.s, P, Tol) || IsSameGPoint(Seg.e, P, Tol))
        return true;
    const double len = SnapToZero(GPointDistance(Seg.e, Seg.s), Tol);
    const double d = SnapToZero(GPointDistance(P, Seg.s), Tol);
    if (len == 0 || d == 0)
        return false;
    return SnapToZero(CrossProductAt(Seg.e, P, Seg.s, Tol) / (len * d), Tol) == 0;
}

// --- Segments --------------------------------------------------------------------------

bool IsLineSegIntersect(const TGLineSeg& Seg1, const TGLineSeg& Seg2, double Tol)
{
    const TGLineSeg& a = Seg1;
    const TGLineSeg& b = Seg2;
    // The bounding boxes must overlap first: for separate segments on one line the cross products
    // below are all 0 and would pass.
    if (!(std::max(a.s.x, a.e.x) >= std::min(b.s.x, b.e.x) && std::max(b.s.x, b.e.x) >= std::min(a.s.x, a.e.x)
            && std::max(a.s.y, a.e.y) >= std::min(b.s.y, b.e.y)
            && std::max(b.s.y, b.e.y) >= std::min(a.s.y, a.e.y)))
        return false;
    // The two factors take a.e in opposite argument positions, so a product of 0 or more means
    // that b's ends lie on different sides of a, or that one touches its line. For (0, 0)-(4, 4)
    // and (0, 4)-(4, 0) both factors are -16.
    if (CrossProductAt(b.s, a.e, a.s, Tol) * CrossProductAt(a.e, b.e, a.s, Tol) < 0)
        return false;
    return CrossProductAt(a.s, b.e, b.s, Tol) * CrossProductAt(b.e, a.e, b.s, Tol) >= 0;
}

// Segments that merely touch, with an end of one lying on the other, do not count as crossing.
bool IsLineSegCrossProperly(const TGLineSeg& Seg1, const TGLineSeg& Seg2, double Tol, double EndTol)
{
    if (!IsLineSegIntersect(Seg1, Seg2, Tol))
        return false;
    if (IsPointOnLineSeg(Seg1, Seg2.s, Tol, EndTol) || IsPointOnLineSeg(Seg1, Seg2.e, Tol, EndTol)
        || IsPointOnLineSeg(Seg2, Seg1.e, Tol, EndTol) || IsPointOnLineSeg(Seg2, Seg1.s, Tol, EndTol))
        return false;
    return true;
}

bool IsLineSegCrossPolygon(const TGLineSeg& Seg, const TArrayGPointF& Polygon, double Tol, double EndTol)
{
    const int n = int(Polygon.size());
    // PointInPolygon returns 0 for a point inside, so one inner end is enough, even if the segment
    // crosses no edge. An end on the outline does not decide by itself.
    if (PointInPolygon(Polygon, n, Seg.s, Tol, 0) == 0 || PointInPolygon(Polygon, n, Seg.e, Tol, 0) == 0)
        return true;
    if (n < 2)
        return false;
    for (int i = 0; i < n - 1; ++i)
        if (IsLineSegCrossProperly(Seg, { Polygon[i], Polygon[i + 1] }, Tol, EndTol))
            return true;
    return IsLineSegCrossProperly(Seg, { Polygon[n - 1], Polygon[0] }, Tol, EndTol);
}

// The line runs through Seg.s and P; Seg.e plays no part, so callers that want the segment's own
// line pass its end as P.
TGLineCoef LineEquationOfSeg(const TGLineSeg& Seg, const TGPointF& P)
{
    return LineEquationXY(Seg.s.x, Seg.s.y, P.x, P.y);
}

TGLineCoef LineEquationXY(double X1, double Y1, double X2, double Y2)
{
    TGLineCoef L;
    L.A = SameValueEps(Y2, Y1) ? 0 : Y2 - Y1;
    L.B = X1 - X2;
    L.C = Y1 * X2 - X1 * Y2;
    // Flipping all three signs leaves the line unchanged and makes A non-negative, so a sloping
    // line has the same coefficients from either direction: (1, 0)-(3, 4) and its reverse both
    // give 4, -2, -4.
    if (L.A < 0) {
        L.A = -L.A;
        L.B = -L.B;
        L.C = -L.C;
    }
    return L;
}

bool LineEquationIntersect(const TGLineCoef& L1, const TGLineCoef& L2, TGPointF& P, double Tol)
{
    const double a1 = SnapToZero(L1.A, Tol), b1 = SnapToZero(L1.B, Tol);
    const double a2 = SnapToZero(L2.A, Tol), b2 = SnapToZero(L2.B, Tol);
    const double det = a1 * b2 - a2 * b1;
    // The determinant is not divided by the lengths of the normals, so this limit depends on the
    // scale of the coefficients as well as on the angle. P stays unwritten here.
    if (std::fabs(det) < TolOrDefault(Tol))
        return false;
    P.x = (L2.C * b1 - L1.C * b2) / det;
    P.y = (a2 * L1.C - a1 * L2.C) / det;
    return true;
}

bool LineSegIntersectPoint(
    const TGLineSeg& Seg1, const TGLineSeg& Seg2, TGPointF& P, double Tol, double EndTol)
{
    // Both segments are moved so that Seg1 starts at the origin, which keeps the C terms, products
    // of coordinates, from losing digits when the segments lie far out.
    const TGLineSeg m1 { OffsetToSegStart(Seg1, Seg1.s, false), OffsetToSegStart(Seg1, Seg1.e, false) };
    const TGLineSeg m2 { OffsetToSegStart(Seg1, Seg2.s, false), OffsetToSegStart(Seg1, Seg2.e, false) };
    TGPointF q;
    if (!LineEquationIntersect(LineEquationOfSeg(m1, m1.e), LineEquationOfSeg(m2, m2.e), q, Tol))
        return false;
    const bool onBoth = IsPointOnLineSeg(m2, q, Tol, EndTol) && IsPointOnLineSeg(m1, q, Tol, EndTol);
    // Written even when the result is false: P is then where the extended lines meet. For parallel
    // lines the earlier return leaves it unchanged.
    P = OffsetToSegStart(Seg1, q, true);
    return onBoth;
}

bool LineSegIntersectPointEx(
    const TGLineSeg& Seg1, const TGLineSeg& Seg2, TGPointF& P, double Tol, double EndTol)
{
    // A shared end is answered at once with Seg1's own point, so no rounding from the line
    // equations enters it.
    if (IsSameGPoint(Seg1.s, Seg2.s, Tol) || IsSameGPoint(Seg1.s, Seg2.e, Tol)) {
        P = Seg1.s;
        return true;
    }
    if (IsSameGPoint(Seg1.e, Seg2.s, Tol) || IsSameGPoint(Seg1.e, Seg2.e, Tol)) {
        P = Seg1.e;
        return true;
    }
    const TGLineSeg m1 { OffsetToSegStart(Seg1, Seg1.s, false), OffsetToSegStart(Seg1, Seg1.e, false) };
    const TGLineSeg m2 { OffsetToSegStart(Seg1, Seg2.s, false), OffsetToSegStart(Seg1, Seg2.e, false) };
    const double productTol = Tol * 100;
    TGPointF q;
    bool result = false;
    // Here EndTol limits the determinant, while Tol serves the range and angle tests. P is written
    // just on success.
    if (LineEquationIntersect(LineEquationOfSeg(m1, m1.e), LineEquationOfSeg(m2, m2.e), q, EndTol)) {
        result = InRange(q.x, m1.s.x, m1.e.x, Tol, productTol)
            && InRange(q.y, m1.s.y, m1.e.y, Tol, productTol) && InRange(q.x, m2.s.x, m2.e.x, Tol, productTol)
            && InRange(q.y, m2.s.y, m2.e.y, Tol, productTol);
    } else if (IsLineSegParallelByAngle(m1, m2, Tol)) {
        // Parallel segments meet here only if an end of Seg1 lies near an end of Seg2; an overlap
        // without such ends gives false.
        auto nearEnd = [&](const TGPointF& p) {
            return SnapToZero(GPointDistance(p, m2.s), Tol) == 0
                || SnapToZero(GPointDistance(p, m2.e), Tol) == 0;
        };
        if (nearEnd(m1.s)) {
            q = m1.s;
            result = true;
        } else if (nearEnd(m1.e)) {
            q = m1.e;
            result = true;
        }
    }
    if (result)
        P = OffsetToSegStart(Seg1, q, true);
    return result;
}

double LineSegAngleDegree(const TGLineSeg& Seg)
{
    double deg = VectorAngle(1, 0, Seg.e.x - Seg.s.x, Seg.e.y - Seg.s.y) * 180 / std::numbers::pi;
    // Opposite directions fold together: (1, 1) gives 315, then 135, and (-1, -1) gives 135
    // directly. Exactly 180 stays, so a level segment may give 0 or 180.
    if (deg > 180)
        deg -= 180;
    return deg;
}

bool IsLineSegParallelByAngle(const TGLineSeg& Seg1, const TGLineSeg& Seg2, double Tol)
{
    Tol = TolOrDefault(Tol);
    const double a1 = LineSegAngleDegree(Seg1), a2 = LineSegAngleDegree(Seg2);
    // A difference of 180 also means parallel, because nearly level segments can fall at either
    // end of the angle range.
    return SameValueEps(a1, a2, Tol) || SameValueEps(std::fabs(a1 - a2), 180, Tol);
}

// Compares the slopes cross-multiplied, so vertical segments need no special case. The tolerance
// applies to products of lengths, and a segment without length is parallel to every other.
bool IsLineSegParallel(const TGLineSeg& Seg1, const TGLineSeg& Seg2, double Tol)
{
    const double lhs = (Seg1.e.x - Seg1.s.x) * (Seg2.e.y - Seg2.s.y);
    const double rhs = (Seg2.e.x - Seg2.s.x) * (Seg1.e.y - Seg1.s.y);
    return SameValueEps(lhs, rhs, TolOrDefault(Tol));
}

TGPointF OffsetToSegStart(const TGLineSeg& Seg, const TGPointF& P, bool Back)
{
    return Back ? Add(P, Seg.s) : Sub(P, Seg.s);
}

// --- Polygons --------------------------------------------------------------------------

double PolygonSignedArea(const TArrayGPointF& Points, int Count)
{
    Count = EffectiveCount(Points, Count);
    if (Count < 3)
        return 0;
    // Shoelace sum, with the index wrapping to close the outline. The square (0, 0), (1, 0), (1,
    // 1), (0, 1) sums to 2 and has area 1; in reverse order it has -1.
    double sum = 0;
    for (int i = 0; i < Count; ++i) {
        const TGPointF& prev = Points[(i + Count - 1) % Count];
        const TGPointF& next = Points[(i + 1) % Count];
        sum += Points[i].y * (prev.x - next.x);
    }
    return sum / 2;
}

bool IsPolygonAreaPositive(const TArrayGPointF& Points, int Count)
{
    return PolygonSignedArea(Points, Count) > 0;
}

// Returns -1 on the outline, 0 inside and 2 outside, so the result must not be read as a boolean.
// The last point is joined to the first, and an empty polygon gives 2. An odd number of crossings
// means inside.
int PointInPolygon(const TArrayGPointF& Points, int Count, const TGPointF& P, double Tol, double EndTol)
{
    Count = EffectiveCount(Points, Count);
    int crossings = 0;
    for (int i = 0; i < Count; ++i) {
        const int j = (i + 1) % Count;
        if (IsPointOnLineSegPts(Points[i], Points[j], P, Tol, EndTol))
            return -1;
        const int r = EvaluateEdge(Points[i], Points[j], P, Tol);
        if (r == -1)
            return -1;
        crossings += r;
    }
    return (crossings % 2) ? 0 : 2;
}

// --- Angles and directions -------------------------------------------------------------

double VectorAngle(double X1, double Y1, double X2, double Y2)
{
    const double l1 = std::sqrt(X1 * X1 + Y1 * Y1), l2 = std::sqrt(X2 * X2 + Y2 * Y2);
    if (l1 == 0 || l2 == 0)
        return 0;
    // The minus sign sets the turning sense: from (1, 0) to (0, 1) gives 3 * pi / 2, and the
    // reverse gives pi / 2.
    const double s = -(X1 * Y2 - X2 * Y1) / (l1 * l2);
    const double c = (X1 * X2 + Y1 * Y2) / (l1 * l2);
    double h;
    if (s >= 1)
        h = std::numbers::pi / 2;
    else if (s <= -1)
        h = -std::numbers::pi / 2;
    else
        h = std::asin(s);
    // The arcsine covers just -pi/2..pi/2; a negative cosine mirrors it into the other half and a
    // negative angle gains a full turn, so results lie from 0 up to 2 * pi.
    if (c < 0)
        return std::numbers::pi - h;
    if (h < 0)
        return h + 2 * std::numbers::pi;
    return h;
}

int CircleCentreBy3Points(
    double X1, double Y1, double X2, double Y2, double X3, double Y3, double& CX, double& CY)
{
    auto snap = [](double d) { return std::fabs(d) < 1e-6 ? 0.0 : d; };
    // q is the cross product of the two chords that meet at point 2. Near 0 the points lie on one
    // line or coincide, and the function returns 0 without writing the centre.
    const double q = snap(X1 - X2) * snap(Y3 - Y2) - snap(X3 - X2) * snap(Y1 - Y2);
    if (SameValueEps(q, 0, 1e-6))
        return 0;
    // Equal distances to points 1 and 2, and to 2 and 3, give two linear equations in the centre,
    // solved by determinants. For (0, 0), (2, 0), (2, 2): r = -16, t = k = 4, and the centre is
    // (1, 1).
    const double m = 2 * (Y2 - Y1), o = 2 * (X2 - X1), u = 2 * (X3 - X2), w = 2 * (Y3 - Y2);
    const double r = m * u - w * o;
    if (IsZeroEps(r, 1e-6))
        return 0;
    const double t = X3 * X3 + Y3 * Y3 - X2 * X2 - Y2 * Y2;
    const double k = X2 * X2 + Y2 * Y2 - X1 * X1 - Y1 * Y1;
    CX = (m * t - w * k) / r;
    CY = (u * k - o * t) / r;
    return 1;
}

// The direction runs from point 2 towards point 1. Coinciding points get the direction of the x
// axis, which avoids a division by zero.
void LineDirectionSinCos(double X1, double Y1, double X2, double Y2, double& S, double& C)
{
    const double l = PointDistanceXY(X1, Y1, X2, Y2);
    if (l == 0) {
        S = 0;
        C = 1;
        return;
    }
    S = (Y1 - Y2) / l;
    C = (X1 - X2) / l;
    SnapSinCos(S, C);
}

void SinCosSnapped(double Angle, double& S, double& C)
{
    S = std::sin(Angle);
    C = std::cos(Angle);
    SnapSinCos(S, C);
}

TArrayGPointF LineToRectPoints(double X1, double Y1, double X2, double Y2, double Width)
{
    double s, c;
    LineDirectionSinCos(X1, Y1, X2, Y2, s, c);
    const double h = Width / 2;
    // Steps half the width to each side, at right angles to the line, and lists the corners around
    // the outline. For (0, 0)-(10, 0) and width 2, s = 0 and c = -1 give (0, 1), (0, -1), (10,
    // -1), (10, 1); the ends are not extended.
    return { { X1 + h * s, Y1 - h * c }, { X1 - h * s, Y1 + h * c }, { X2 - h * s, Y2 + h * c },
        { X2 + h * s, Y2 - h * c } };
}
