/*
 * Breaks entities into straight and circular pieces in layout coordinates and finds snap points on
 * them. sgSnapPieces walks one entity, going down through nested inserts, and appends the pieces
 * whose box meets the area; sgPieceTargets takes the gathered pieces and appends nearest points,
 * feet of perpendiculars, parallels and crossings. A piece of Radius 0 is the segment from A to B;
 * any other is an arc given by centre, start angle and signed sweep in radians. Both append to
 * their output without clearing it.
 */
#include "Drawing/cad/kit/unsgSnapPieces.h"
#include "Drawing/cad/kit/unsgSnapSelect.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double DegToRad = Pi / 180;
// Crossings and feet count a little past the ends, so that a crossing at an end is found.
constexpr double Slack = 1e-9;

double Dot(const QPointF& a, const QPointF& b) { return a.x() * b.x() + a.y() * b.y(); }
double Cross(const QPointF& a, const QPointF& b) { return a.x() * b.y() - a.y() * b.x(); }

QRectF PieceBox(const TsgSnapPiece& P)
{
    // B may lie left of or above A, and Meets needs ordered edges.
    if (P.Radius == 0)
        return QRectF(P.A, P.B).normalized();
    // The whole circle's box even for a short arc: too large a box loses no piece, it only lets
    // more through to the exact tests.
    return QRectF(P.Centre.x() - P.Radius, P.Centre.y() - P.Radius, 2 * P.Radius, 2 * P.Radius);
}

// Touching edges count. QRectF::intersects would not do, since it answers false for a box of no
// width or height, which a vertical or horizontal segment has.
bool Meets(const QRectF& a, const QRectF& b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

// The part of the arc's sweep at angle AAngle: 0 at its start, 1 at its end, outside 0..1 off it.
double ArcPart(const TsgSnapPiece& P, double AAngle)
{
    double turn = P.Sweep >= 0 ? AAngle - P.Start : P.Start - AAngle;
    // fmod keeps the sign of its argument, so a negative turn needs a full one added. In degrees,
    // start 170, sweep 20 and angle -175 give -345, then 15, so the part is 0.75.
    turn = std::fmod(turn, 2 * Pi);
    if (turn < 0)
        turn += 2 * Pi;
    const double sweep = std::abs(P.Sweep);
    // Just before the start counts as at it.
    if (turn > sweep && 2 * Pi - turn < Slack * 2 * Pi)
        return 0;
    return turn / sweep;
}

bool OnArc(const TsgSnapPiece& P, const QPointF& APoint)
{
    const QPointF d = APoint - P.Centre;
    return ArcPart(P, std::atan2(d.y(), d.x())) <= 1 + Slack;
}

QPointF ArcPoint(const QPointF& C, double R, double AAngle)
{
    return {C.x() + R * std::cos(AAngle), C.y() + R * std::sin(AAngle)};
}

QPointF Nearest(const TsgSnapPiece& P, const QPointF& Q)
{
    if (P.Radius == 0) {
        const QPointF d = P.B - P.A;
        const double len2 = Dot(d, d);
        // Clamping keeps the point on the segment; a segment of no length answers A.
        const double t = len2 > 0 ? std::clamp(Dot(Q - P.A, d) / len2, 0.0, 1.0) : 0;
        return P.A + d * t;
    }
    const QPointF d = Q - P.Centre;
    // From the centre all points of the arc are equally far and no direction is defined, so the
    // start is taken.
    if (d.x() == 0 && d.y() == 0)
        return P.A;
    const double angle = std::atan2(d.y(), d.x());
    if (ArcPart(P, angle) <= 1)
        return ArcPoint(P.Centre, P.Radius, angle);
    // Off the sweep the distance grows away from the arc's ends, so the nearer end is the answer.
    const QPointF a = P.A - Q, b = P.B - Q;
    return Dot(a, a) <= Dot(b, b) ? P.A : P.B;
}

// The points where the line through A along D meets the circle (C, R), as parts t of D.
int LineCircle(const QPointF& A, const QPointF& D, const QPointF& C, double R, double t[2])
{
    const QPointF f = A - C;
    const double a = Dot(D, D), b = 2 * Dot(f, D), c = Dot(f, f) - R * R;
    if (a == 0)
        return 0;
    // Solves |f + t D| = R for t. With A (-5, 0), D (10, 0), C (0, 0) and R 3: a = 100, b = -100,
    // c = 16, the root is 60 and t is 0.2 and 0.8, the points (-3, 0) and (3, 0).
    const double disc = b * b - 4 * a * c;
    if (disc < 0)
        return 0;
    const double root = std::sqrt(disc);
    t[0] = (-b - root) / (2 * a);
    t[1] = (-b + root) / (2 * a);
    return disc == 0 ? 1 : 2;
}

template <class TAdd>
void Crossings(const TsgSnapPiece& P, const TsgSnapPiece& Q, TAdd&& AAdd)
{
    if (P.Radius == 0 && Q.Radius == 0) {
        const QPointF r = P.B - P.A, s = Q.B - Q.A;
        const double den = Cross(r, s);
        // Parallel segments have no single crossing, so overlapping ones give nothing.
        if (den == 0)
            return;
        const QPointF w = Q.A - P.A;
        // From P.A + r t = Q.A + s u, where a cross product with s or r removes one unknown. For
        // (0,0)-(4,0) and (1,-1)-(1,1): den = 8, t = 2/8, u = 4/8, and the point is (1, 0).
        const double t = Cross(w, s) / den, u = Cross(w, r) / den;
        if (t >= -Slack && t <= 1 + Slack && u >= -Slack && u <= 1 + Slack)
            AAdd(P.A + r * t);
        return;
    }
    if (P.Radius == 0 || Q.Radius == 0) {
        const TsgSnapPiece& seg = P.Radius == 0 ? P : Q;
        const TsgSnapPiece& arc = P.Radius == 0 ? Q : P;
        const QPointF d = seg.B - seg.A;
        double t[2];
        const int n = LineCircle(seg.A, d, arc.Centre, arc.Radius, t);
        for (int i = 0; i < n; ++i)
            if (t[i] >= -Slack && t[i] <= 1 + Slack) {
                const QPointF x = seg.A + d * t[i];
                if (OnArc(arc, x))
                    AAdd(x);
            }
        return;
    }
    const QPointF d = Q.Centre - P.Centre;
    const double dist = std::sqrt(Dot(d, d));
    // Concentric circles, circles too far apart and one inside the other do not cross; leaving
    // here also keeps dist from dividing by zero below.
    if (dist == 0 || dist > P.Radius + Q.Radius || dist < std::abs(P.Radius - Q.Radius))
        return;
    // a runs from P's centre to the line joining the crossings, h from there to each crossing:
    // radii 5 and 5 at distance 6 give a = 3, h = 4. For circles that just touch, rounding can
    // make the square slightly negative, hence the max.
    const double a = (P.Radius * P.Radius - Q.Radius * Q.Radius + dist * dist) / (2 * dist);
    const double h = std::sqrt(std::max(0.0, P.Radius * P.Radius - a * a));
    const QPointF m = P.Centre + d * (a / dist);
    const QPointF n(-d.y() / dist, d.x() / dist);
    for (const QPointF& x : {m + n * h, m - n * h}) {
        if (OnArc(P, x) && OnArc(Q, x))
            AAdd(x);
        // Touching circles have both points in one place; it is reported once.
        if (h == 0)
            break;
    }
}

// Neighbours along one entity share their vertex, which is an end already.
bool Adjacent(const TsgSnapPiece& P, const TsgSnapPiece& Q)
{
    // Indices start again in each part, so they can be compared only within the same one.
    if (P.Entity != Q.Entity || P.Part != Q.Part)
        return false;
    const int gap = std::abs(P.Index - Q.Index);
    // In a closed run the last piece also meets the first: with Count 4, pieces 0 and 3 have a gap
    // of 3.
    return gap == 1 || (P.Closed && gap == P.Count - 1);
}

// Collects the pieces of one top-level entity. Pieces from inside a block carry that entity too,
// so a snap point names the outermost insert and not the block's own entity.
struct TPieceMaker {
    const TsgDXFEntity* Entity;
    QRectF Area;
    double Tolerance;
    std::vector<TsgSnapPiece>& Out;
    int Part = 0;
    // Chords of an arc are an entity part of their own.
    int ChordPart = 1 << 30;

    void Keep(TsgSnapPiece P, int APart)
    {
        P.Entity = Entity;
        P.Part = APart;
        if (Meets(PieceBox(P), Area))
            Out.push_back(P);
    }

    // An arc about C of radius R from angle AStart by ASweep (radians) through M; round when M
    // keeps circles round, else chords.
    void Arc(const QTransform& M, const QPointF& C, double R, double AStart, double ASweep, int AIndex, int ACount,
             bool AClosed)
    {
        // Written as a negation so that a NaN radius is turned away as well.
        if (!(R > 0) || ASweep == 0)
            return;
        const QPointF ex(M.m11(), M.m12()), ey(M.m21(), M.m22());
        const double sx = std::sqrt(Dot(ex, ex)), sy = std::sqrt(Dot(ey, ey));
        const bool round = M.type() <= QTransform::TxRotate
                           || (std::abs(sx - sy) <= 1e-12 * (sx + sy) && std::abs(Dot(ex, ey)) <= 1e-12 * sx * sy);
        if (round) {
            TsgSnapPiece p;
            p.Centre = M.map(C);
            const QPointF s = M.map(ArcPoint(C, R, AStart)) - p.Centre;
            p.Radius = R * sx;
            p.Start = std::atan2(s.y(), s.x());
            // A negative determinant means a mirroring, which turns counter-clockwise into
            // clockwise. Start needs no such care, being taken from the mapped point.
            const double det = M.m11() * M.m22() - M.m12() * M.m21();
            p.Sweep = det < 0 ? -ASweep : ASweep;
            p.A = M.map(ArcPoint(C, R, AStart));
            p.B = M.map(ArcPoint(C, R, AStart + ASweep));
            p.Index = AIndex;
            p.Count = ACount;
            p.Closed = AClosed;
            Keep(p, Part);
            return;
        }
        // Chords within the tolerance: a chord of angle a strays R (1 - cos(a / 2)) from the curve.
        const double r = R * std::max(sx, sy);
        // With r 100 and tolerance 0.1 the step is about 0.0894 radians, so a full circle takes 71
        // chords. A radius within the tolerance gets quarter turns, as the argument of acos could
        // otherwise fall below -1.
        const double step = r > Tolerance ? 2 * std::acos(1 - Tolerance / r) : Pi / 2;
        const int n = std::clamp(int(std::ceil(std::abs(ASweep) / step)), 1, 4096);
        // Numbered from 2^30 up to keep clear of Part, because the chords carry indices of their
        // own.
        const int part = ChordPart++;
        QPointF from = M.map(ArcPoint(C, R, AStart));
        for (int i = 1; i <= n; ++i) {
            // Worked out from i and not by adding steps, so no error builds up along the arc.
            const QPointF to = M.map(ArcPoint(C, R, AStart + ASweep * i / n));
            TsgSnapPiece p;
            p.A = from;
            p.B = to;
            p.Index = i;
            // Indices run from 1 to n, so a gap of Count - 1 = n + 1 never occurs and the first
            // and last chords are not taken for neighbours.
            p.Count = n + 2;
            Keep(p, part);
            from = to;
        }
    }

    void Segment(const QTransform& M, const TFPoint& A, const TFPoint& B, int AIndex, int ACount, bool AClosed)
    {
        TsgSnapPiece p;
        p.A = M.map(QPointF(A.X, A.Y));
        p.B = M.map(QPointF(B.X, B.Y));
        p.Index = AIndex;
        p.Count = ACount;
        p.Closed = AClosed;
        Keep(p, Part);
    }

    // M takes the entity's own coordinates to the layout. A hidden insert ends the walk here, and
    // with it everything inside its block.
    void Walk(const TsgDXFEntity* E, const QTransform& M, int ADepth)
    {
        if (!sgSnapShown(E))
            return;
        switch (E->EntType()) {
        case ceLine: {
            auto* l = static_cast<const TsgDXFLine*>(E);
            Segment(M, l->Point, l->Point1, 0, 1, false);
            break;
        }
        case ceCircle: {
            auto* c = static_cast<const TsgDXFCircle*>(E);
            Arc(M, QPointF(c->Point.X, c->Point.Y), c->Radius, 0, 2 * Pi, 0, 1, false);
            break;
        }
        case ceArc: {
            auto* a = static_cast<const TsgDXFArc*>(E);
            double end = a->EndAngle;
            // An end at or before the start lies a turn further on: 350 to 10 becomes 350 to 370,
            // a sweep of 20. Equal angles give a full circle.
            while (end <= a->StartAngle)
                end += 360;
            Arc(M, QPointF(a->Point.X, a->Point.Y), a->Radius, a->StartAngle * DegToRad,
                (end - a->StartAngle) * DegToRad, 0, 1, false);
            break;
        }
        case cePolyline:
        case ceLWPolyline:
        case cePenLine: {
            auto* p = static_cast<const TsgDXFPolyline*>(E);
            const qsizetype n = p->PolyPoints.size();
            if (n < 2)
                break;
            // Bulges may be shorter than the vertex list; a missing one means a straight segment.
            const auto bulge = [p](qsizetype i) { return i < p->Bulges.size() ? p->Bulges[i] : 0.0; };
            // A closed polyline of two straight vertices would only go back along its segment.
            const bool closes = p->Closed() && (n > 2 || bulge(0) != 0 || bulge(1) != 0);
            const int count = int(closes ? n : n - 1);
            for (int i = 0; i < count; ++i) {
                const TFPoint& a = p->PolyPoints[i];
                const TFPoint& b = p->PolyPoints[(i + 1) % n];
                const double k = bulge(i);
                if (k == 0) {
                    Segment(M, a, b, i, count, closes);
                    continue;
                }
                // The bulge is the tangent of a quarter of the arc's angle; the centre lies left of
                // the chord for a counter-clockwise arc under half a turn.
                const double angle = 4 * std::atan(k);
                const QPointF pa(a.X, a.Y), pb(b.X, b.Y), chord = pb - pa;
                const double len = std::sqrt(Dot(chord, chord));
                // Coinciding vertices give the chord no direction to place a centre from.
                if (len == 0)
                    continue;
                const QPointF left(-chord.y() / len, chord.x() / len);
                // Chord (0,0)-(2,0) with an angle of 90 degrees: left is (0, 1), the centre (1, 1)
                // and the radius 1.414. A negative bulge makes the tangent negative, which moves
                // the centre to the right, and the sweep stays negative.
                const QPointF centre = (pa + pb) / 2 + left * (len / 2 / std::tan(angle / 2));
                const double radius = std::abs(len / 2 / std::sin(angle / 2));
                const QPointF s = pa - centre;
                Arc(M, centre, radius, std::atan2(s.y(), s.x()), angle, i, count, closes);
            }
            break;
        }
        case ceInsert: {
            auto* ins = static_cast<const TsgDXFInsert*>(E);
            const TsgDXFBlock* block = ins->Block();
            // The depth limit ends the walk for a block that inserts itself, directly or through
            // others.
            if (!block || ADepth >= TsgDXFConverter::MaxInsertDepth)
                break;
            // QTransform products apply the left factor first: block to insert, then on through
            // the outer inserts.
            const QTransform toLayout = sgSnapInsertMatrix(*ins, *block) * M;
            for (int i = 0; i < block->Count(); ++i)
                if (block->Entities(i)->EntType() != ceAttdef) {
                    Walk(block->Entities(i), toLayout, ADepth + 1);
                    // Each block entity gets a new part, or the first pieces of two neighbouring
                    // entities could pass for adjacent and lose their crossing.
                    ++Part;
                }
            break;
        }
        default: break;
        }
    }
};

} // namespace

// An entity without a layer is judged by its own visibility alone.
bool sgSnapShown(const TsgDXFEntity* E)
{
    const TsgDXFLayer* layer = E->Layer();
    return E->Visible() && (!layer || (!layer->IsOff && !layer->Frozen));
}

// Qt puts each call in front of the earlier ones, so a point meets them in reverse: offset, scale,
// rotation, insertion point. With offset (1, 0), scale 2, angle 90 degrees and insertion point
// (10, 0), block point (3, 0) goes to (2, 0), (4, 0), (0, 4) and (10, 4).
QTransform sgSnapInsertMatrix(const TsgDXFInsert& AInsert, const TsgDXFBlock& ABlock)
{
    QTransform local;
    local.translate(AInsert.Point.X, AInsert.Point.Y);
    local.rotate(AInsert.Angle);
    local.scale(AInsert.Scale.X, AInsert.Scale.Y);
    local.translate(-ABlock.Offset.X, -ABlock.Offset.Y);
    return local;
}

void sgSnapPieces(const TsgDXFEntity* AEntity, const QRectF& AArea, double ATolerance, std::vector<TsgSnapPiece>& AOut)
{
    TPieceMaker maker{AEntity, AArea, ATolerance, AOut};
    maker.Walk(AEntity, QTransform(), 0);
}

// Targets are neither sorted nor limited to a distance from ANear, so choosing among them is left
// to the caller. Without ABase there are no perpendicular or parallel ones.
void sgPieceTargets(const std::vector<TsgSnapPiece>& APieces, const QPointF& ANear, const std::optional<QPointF>& ABase,
                    quint32 AMask, std::vector<TsgPieceTarget>& AOut)
{
    for (const TsgSnapPiece& p : APieces) {
        if (AMask & osNearest)
            AOut.push_back({Nearest(p, ANear), p.Entity, osNearest});
        if (ABase && (AMask & osNormal)) {
            const QPointF& b = *ABase;
            if (p.Radius == 0) {
                const QPointF d = p.B - p.A;
                const double len2 = Dot(d, d);
                // Not clamped as in Nearest: a foot beyond the ends is no perpendicular and is
                // dropped. The -1 makes a segment of no length fail the same test.
                const double t = len2 > 0 ? Dot(b - p.A, d) / len2 : -1;
                if (t >= -Slack && t <= 1 + Slack)
                    AOut.push_back({p.A + d * t, p.Entity, osNormal});
            } else {
                const QPointF d = b - p.Centre;
                const double len = std::sqrt(Dot(d, d));
                if (len > 0)
                    for (const double side : {1.0, -1.0}) {
                        // The line from the base through the centre meets the circle on both
                        // sides, and each foot counts if the arc reaches it.
                        const QPointF foot = p.Centre + d * (side * p.Radius / len);
                        if (OnArc(p, foot))
                            AOut.push_back({foot, p.Entity, osNormal});
                    }
            }
        }
        if (ABase && (AMask & osParallel) && p.Radius == 0) {
            const QPointF d = p.B - p.A;
            const double len2 = Dot(d, d);
            if (len2 > 0)
                AOut.push_back({*ABase + d * (Dot(ANear - *ABase, d) / len2), p.Entity, osParallel});
        }
    }
    if (!(AMask & osIntersection))
        return;
    const size_t n = APieces.size();
    // Worked out once per piece, since the loop below compares every pair.
    std::vector<QRectF> boxes(n);
    for (size_t i = 0; i < n; ++i)
        boxes[i] = PieceBox(APieces[i]);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (!Meets(boxes[i], boxes[j]) || Adjacent(APieces[i], APieces[j]))
                continue;
            // The later entity is drawn over the earlier one.
            Crossings(APieces[i], APieces[j],
                      [&](const QPointF& x) { AOut.push_back({x, APieces[j].Entity, osIntersection}); });
        }
}
