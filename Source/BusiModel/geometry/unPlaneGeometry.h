#pragma once
// Plane geometry on points held as pairs of doubles. Coordinates are drawing units with x to
// the right and y downward on screen. A tolerance of 0 means 1e-6 unless stated otherwise.
#include <QList>

struct TGPointF {
    double x = 0;
    double y = 0;
};

struct TGLineSeg {
    TGPointF s;
    TGPointF e;
};

// A polygon is its points in order, closed implicitly from the last point to the first.
using TArrayGPointF = QList<TGPointF>;
// Several rings drawn as one area (outer ring and holes).
using TGPolyPolygonF = QList<TArrayGPointF>;

// Line A*x + B*y + C = 0 with A >= 0.
struct TGLineCoef {
    double A = 0;
    double B = 0;
    double C = 0;
};

// --- Tolerances ----------------------------------------------------------------------
// |a - b| <= eps; eps 0 means max(min(|a|, |b|) * 1e-12, 1e-12).
bool SameValueEps(double a, double b, double eps = 0);
// |a| <= eps; eps 0 means 1e-12.
bool IsZeroEps(double a, double eps = 0);
// 0 when SameValueEps, -1 when a < b, else 1.
int CompareValueEps(double a, double b, double eps = 0);
// 0 when 0 < |V| < Tol (strictly), else V.
double SnapToZero(double V, double Tol);
// A and B equal within Tol; Tol 0 means 10 * max(min(|A|, |B|) * 1e-12, 1e-6).
bool SameValueTol(double A, double B, double Tol);
int CompareValueTol(double A, double B, double Tol);

// --- Points and distances --------------------------------------------------------------
double GPointDistance(const TGPointF& P, const TGPointF& Q);
double PointDistanceXY(double X1, double Y1, double X2, double Y2);
bool IsSameGPoint(const TGPointF& P, const TGPointF& Q, double Tol);
double CrossProductAt(const TGPointF& P1, const TGPointF& P2, const TGPointF& O, double Tol);
double DotProductAt(const TGPointF& P1, const TGPointF& P2, const TGPointF& O);
// Clockwise on screen for a positive angle (radians).
TGPointF RotateGPoint(const TGPointF& Centre, double Angle, const TGPointF& P);
// Signed angle at V from VA to VB; positive when B lies clockwise from A on screen.
double AngleAtVertex(const TGPointF& V, const TGPointF& A, const TGPointF& B, double Tol);
// The largest double for a segment of length exactly 0.
double ProjectionRatio(const TGPointF& P, const TGLineSeg& Seg);
TGPointF PerpendicularFoot(const TGPointF& P, const TGLineSeg& Seg);
double PointToLineSegDistance(const TGPointF& P, const TGLineSeg& Seg, TGPointF& Nearest);
double PointToLineDistance(const TGPointF& P, const TGLineSeg& Seg, double Tol);
// 0 with Nearest untouched for fewer than 2 points.
double PointToPolylineDistance(const TArrayGPointF& Points, int Count, const TGPointF& P, TGPointF& Nearest);

// --- Points on segments and lines ------------------------------------------------------
bool IsPointOnLineSeg(const TGLineSeg& Seg, const TGPointF& P, double Tol, double EndTol);
bool IsPointOnLineSegPts(const TGPointF& A, const TGPointF& B, const TGPointF& P, double Tol, double EndTol);
bool IsPointOnLine(const TGLineSeg& Seg, const TGPointF& P, double Tol);

// --- Segments --------------------------------------------------------------------------
// Touching and collinear overlapping segments meet.
bool IsLineSegIntersect(const TGLineSeg& Seg1, const TGLineSeg& Seg2, double Tol);
// The segments cross at an inner point of both.
bool IsLineSegCrossProperly(const TGLineSeg& Seg1, const TGLineSeg& Seg2, double Tol, double EndTol);
// The segment enters the polygon; lying along an edge or touching a vertex does not count.
bool IsLineSegCrossPolygon(const TGLineSeg& Seg, const TArrayGPointF& Polygon, double Tol, double EndTol);
TGLineCoef LineEquationOfSeg(const TGLineSeg& Seg, const TGPointF& P);
TGLineCoef LineEquationXY(double X1, double Y1, double X2, double Y2);
// False, P untouched, for parallel lines.
bool LineEquationIntersect(const TGLineCoef& L1, const TGLineCoef& L2, TGPointF& P, double Tol);
// P is meaningful only when the result is true.
bool LineSegIntersectPoint(
    const TGLineSeg& Seg1, const TGLineSeg& Seg2, TGPointF& P, double Tol, double EndTol);
bool LineSegIntersectPointEx(
    const TGLineSeg& Seg1, const TGLineSeg& Seg2, TGPointF& P, double Tol, double EndTol);
double LineSegAngleDegree(const TGLineSeg& Seg);
bool IsLineSegParallelByAngle(const TGLineSeg& Seg1, const TGLineSeg& Seg2, double Tol);
bool IsLineSegParallel(const TGLineSeg& Seg1, const TGLineSeg& Seg2, double Tol);
TGPointF OffsetToSegStart(const TGLineSeg& Seg, const TGPointF& P, bool Back);

// --- Polygons --------------------------------------------------------------------------
// Positive for points running clockwise on screen; 0 for fewer than 3 points.
double PolygonSignedArea(const TArrayGPointF& Points, int Count);
bool IsPolygonAreaPositive(const TArrayGPointF& Points, int Count);
// -1 on the boundary, 0 inside, 2 outside.
int PointInPolygon(const TArrayGPointF& Points, int Count, const TGPointF& P, double Tol, double EndTol);

// --- Angles and directions -------------------------------------------------------------
// Angle from vector 1 to vector 2 in [0, 2*pi), counter-clockwise on screen; 0 for a zero vector.
double VectorAngle(double X1, double Y1, double X2, double Y2);
// 1 and the centre, or 0 for collinear points.
int CircleCentreBy3Points(
    double X1, double Y1, double X2, double Y2, double X3, double Y3, double& CX, double& CY);
// Unit direction from point 2 to point 1; (S, C) = (0, 1) for equal points.
void LineDirectionSinCos(double X1, double Y1, double X2, double Y2, double& S, double& C);
void SinCosSnapped(double Angle, double& S, double& C);
// The four corners of the band of that width around the line; corners 0-3 and 1-2 are the long sides.
TArrayGPointF LineToRectPoints(double X1, double Y1, double X2, double Y2, double Width);
