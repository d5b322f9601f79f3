#include "Drawing/cad/kit/unsgCADRender.h"
#include "Drawing/cad/kit/unsgHairLine.h"
#include "BusiModel/geometry/unBandDraw.h"
#include "BusiModel/geometry/unCaDrawAbort.h"
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

const char* const sgCJKFontFamily = "WenQuanYi Micro Hei";

std::atomic<bool>& sgAbortableRender()
{
    static std::atomic<bool> flag{false};
    return flag;
}

namespace {

constexpr double DegToRad = std::numbers::pi / 180;

// A background round that was overtaken stops between entities; every other drawing runs on.
bool RenderAborted()
{
    return sgAbortableRender().load(std::memory_order_relaxed) && ThreadDrawingFlag().load(std::memory_order_relaxed)
           && DrawAbortFlag().load(std::memory_order_relaxed);
}

// How a matrix maps a point: an affine one (all but perspective) inline, with the sums in
// QTransform's order, so the pixels are those of QTransform::map.
enum TMapKind : quint8 { mkScale, mkAffine, mkPerspective };

TMapKind MapKindOf(const QTransform& m)
{
    if (m.m13() != 0 || m.m23() != 0 || m.m33() != 1)
        return mkPerspective;
    return m.m12() == 0 && m.m21() == 0 ? mkScale : mkAffine;
}

[[gnu::always_inline]] inline QPointF MapAs(TMapKind AKind, const QTransform& m, double X, double Y)
{
    switch (AKind) {
    case mkScale: return {m.m11() * X + m.dx(), m.m22() * Y + m.dy()};
    case mkAffine: return {m.m11() * X + m.m21() * Y + m.dx(), m.m12() * X + m.m22() * Y + m.dy()};
    case mkPerspective: break;
    }
    return m.map(QPointF(X, Y));
}

// Every point drawn passes here.
QPointF Map(const TsgCADDrawContext& C, double X, double Y) { return MapAs(MapKindOf(C.Matrix), C.Matrix, X, Y); }
QPointF Map(const TsgCADDrawContext& C, const TFPoint& P) { return Map(C, P.X, P.Y); }

// The tests of entries on their bits, without a branch each: a zero of either sign, the one 1.
inline bool BothZero(double A, double B)
{
    return ((std::bit_cast<quint64>(A) | std::bit_cast<quint64>(B)) << 1) == 0;
}

inline bool NoPerspective(const QTransform& m)
{
    return BothZero(m.m13(), m.m23()) && std::bit_cast<quint64>(m.m33()) == std::bit_cast<quint64>(1.0);
}

// What QTransform finds a turn or a shear (no perspective, and a shear factor not within its
// fuzzy zero): the four corners and their bounds in its own steps, inline (the far corner is the
// near one plus the size, the minimum and maximum taken in its order).
inline QRectF TurnedBox(const QTransform& m, const TFRect& R)
{
    const double x0 = R.Left, y0 = R.Bottom, x1 = x0 + (R.Right - x0), y1 = y0 + (R.Top - y0);
#if defined(__SSE2__)
    // A corner's x and y side by side, in the same products and sums; minpd and maxpd take the
    // second operand when the two are unordered or equal, as qMin(low, p) and qMax(high, p) do
    // with (low, p) and (p, high).
    const __m128d across = _mm_set_pd(m.m12(), m.m11()), up = _mm_set_pd(m.m22(), m.m21()),
                  shift = _mm_set_pd(m.dy(), m.dx());
    const auto corner = [&](double X, double Y) {
        return _mm_add_pd(_mm_add_pd(_mm_mul_pd(across, _mm_set1_pd(X)), _mm_mul_pd(up, _mm_set1_pd(Y))), shift);
    };
    __m128d low = corner(x0, y0), high = low;
    for (const __m128d p : {corner(x1, y0), corner(x1, y1), corner(x0, y1)}) {
        low = _mm_min_pd(low, p);
        high = _mm_max_pd(p, high);
    }
    double lo[2], hi[2];
    _mm_storeu_pd(lo, low);
    _mm_storeu_pd(hi, high);
    return QRectF(lo[0], lo[1], hi[0] - lo[0], hi[1] - lo[1]);
#else
    double x = m.m11() * x0 + m.m21() * y0 + m.dx(), y = m.m12() * x0 + m.m22() * y0 + m.dy();
    double xMin = x, yMin = y, xMax = x, yMax = y;
    const auto extend = [&](double X, double Y) {
        x = m.m11() * X + m.m21() * Y + m.dx();
        y = m.m12() * X + m.m22() * Y + m.dy();
        xMin = qMin(xMin, x);
        yMin = qMin(yMin, y);
        xMax = qMax(xMax, x);
        yMax = qMax(yMax, y);
    };
    extend(x1, y0);
    extend(x1, y1);
    extend(x0, y1);
    return QRectF(xMin, yMin, xMax - xMin, yMax - yMin);
#endif
}

// sgMapBox inline.
inline QRectF MapBox(const QTransform& m, const TFRect& R)
{
    if (m.m13() != 0 || m.m23() != 0 || m.m33() != 1 || (qFuzzyIsNull(m.m12()) && qFuzzyIsNull(m.m21())))
        return m.mapRect(QRectF(QPointF(R.Left, R.Bottom), QPointF(R.Right, R.Top)));
    return TurnedBox(m, R);
}

QRectF PixelBox(const TsgCADDrawContext& C, const TFRect& R)
{
    const QTransform& m = C.Matrix;
    if (NoPerspective(m)) {
        // A scale and a shift map the corners as QTransform::mapRect does.
        if (BothZero(m.m12(), m.m21())) {
            double x1 = m.m11() * R.Left + m.dx(), x2 = m.m11() * R.Right + m.dx();
            double y1 = m.m22() * R.Bottom + m.dy(), y2 = m.m22() * R.Top + m.dy();
            if (x1 > x2)
                std::swap(x1, x2);
            if (y1 > y2)
                std::swap(y1, y2);
            return QRectF(x1, y1, x2 - x1, y2 - y1);
        }
        // Every insert's entities turned with it.
        if (!qFuzzyIsNull(m.m12()) || !qFuzzyIsNull(m.m21()))
            return TurnedBox(m, R);
    }
    return MapBox(m, R);
}

// Lines waiting for one call of the painter: drawn before the pen changes and before anything
// else is drawn, so the order of the drawing is kept.
Q_NEVER_INLINE void DrawQueuedLines(TsgCADDrawContext& C)
{
    C.Painter->drawLines(C.Pen->Lines.data(), int(C.Pen->Lines.size()));
    C.Pen->Lines.clear();
}

// Asked before every entity but a line: the test inline.
inline void FlushLines(TsgCADDrawContext& C)
{
    if (C.Pen && !C.Pen->Lines.empty())
        DrawQueuedLines(C);
}

void SetPen(TsgCADDrawContext& C, double AWidth = 0)
{
    if (AWidth < 1.5)
        AWidth = 0;
    if (C.Pen) {
        if (C.Pen->Width == AWidth && C.Pen->Color == C.Color)
            return;
        FlushLines(C);
        C.Pen->Width = AWidth;
        C.Pen->Color = C.Color;
        // Hair-line pens of the colours met lately, made once each.
        if (AWidth == 0) {
            TsgCADPenState& state = *C.Pen;
            for (size_t i = 0; i < state.RecentCount; ++i)
                if (state.Recent[i].first == C.Color) {
                    C.Painter->setPen(state.Recent[i].second);
                    return;
                }
            QPen pen(ToQColor(C.Color));
            pen.setWidthF(0);
            size_t slot = state.RecentCount;
            if (slot < state.Recent.size()) {
                ++state.RecentCount;
            } else {
                slot = state.NextRecent;
                state.NextRecent = (state.NextRecent + 1) % state.Recent.size();
            }
            state.Recent[slot] = {C.Color, pen};
            C.Painter->setPen(pen);
            return;
        }
    }
    QPen pen(ToQColor(C.Color));
    pen.setWidthF(AWidth);
    if (AWidth >= 1.5) {
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
    }
    C.Painter->setPen(pen);
}

// A hair line in the pen set last.
void QueueLine(TsgCADDrawContext& C, const QPointF& A, const QPointF& B)
{
    if (!C.Pen) {
        C.Painter->drawLine(A, B);
        return;
    }
    C.Pen->Lines.emplace_back(A, B);
    if (C.Pen->Lines.size() >= 1024)
        FlushLines(C);
}

void ForgetPen(TsgCADDrawContext& C)
{
    if (C.Pen)
        C.Pen->Width = -1;
}

void Dot(TsgCADDrawContext& C, const QPointF& P)
{
    FlushLines(C);
    // An opaque dot is the pixel's new value: set at once, as the painter would fill it.
    if (C.DirectDots && C.Target && (C.Color >> 24) == 0xFF) {
        const TRect& clip = C.Target->ClipRect();
        const double x = std::floor(P.x()), y = std::floor(P.y());
        if (x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom)
            C.Target->PixelRow(int(y))[int(x)] = C.Color;
        return;
    }
    C.Painter->fillRect(QRectF(std::floor(P.x()), std::floor(P.y()), 1, 1), ToQColor(C.Color));
}

// Drops the inner points of a hair line that the rasteriser passes over: a step that stays in
// one pixel, is shorter than a pixel and does not turn back draws nothing, and the rasteriser
// goes on from the point before it. The first step and the last point stay. The count kept.
// ANear: every point is known to lie within 2^31 pixels of the origin.
template <bool ANear = false>
[[gnu::always_inline]] inline qsizetype MergeInPixels(QPointF* p, qsizetype n)
{
    if (n < 4)
        return n;
    // The way the last step that crossed pixels went: its longer axis and its sign.
    int way = -1;
    const auto wayOf = [](double dx, double dy) {
        return std::abs(dx) < std::abs(dy) ? (dy < 0 ? 1 : 0) : (dx < 0 ? 3 : 2);
    };
    // The pixel a point lies in, as the rasteriser rounds (half up), at X > 0; none (X < 0) far
    // off the screen.
    struct TCell {
        std::int64_t X, Y;
    };
    const auto cellOf = [](const QPointF& A) {
        if (ANear || (std::abs(A.x()) < 0x1p31 && std::abs(A.y()) < 0x1p31))
            return TCell{std::int64_t(A.x() + (0x1p32 + 0.5)), std::int64_t(A.y() + (0x1p32 + 0.5))};
        return TCell{-1, -1};
    };
    // A step draws pixels when it crosses pixels along its longer axis.
    const auto crosses = [](const TCell& A, const TCell& B, double dx, double dy) {
        return (!ANear && (A.X | B.X) < 0) || (std::abs(dx) < std::abs(dy) ? A.Y != B.Y : A.X != B.X);
    };
    // The pixel of the point kept last.
    TCell last = cellOf(p[1]);
    const double sx = p[1].x() - p[0].x(), sy = p[1].y() - p[0].y();
    if (crosses(cellOf(p[0]), last, sx, sy))
        way = wayOf(sx, sy);
    qsizetype kept = 2;
    for (qsizetype i = 2; i + 1 < n; ++i) {
        const QPointF& from = p[kept - 1];
        const double dx = p[i].x() - from.x(), dy = p[i].y() - from.y();
        const TCell c = cellOf(p[i]);
        if (c.X == last.X && c.Y == last.Y && (ANear || c.X >= 0) && std::abs(dx) + std::abs(dy) < 1
            && (way < 0 || (wayOf(dx, dy) ^ 1) != way))
            continue;
        if (crosses(last, c, dx, dy))
            way = wayOf(dx, dy);
        last = c;
        p[kept++] = p[i];
    }
    p[kept++] = p[n - 1];
    return kept;
}

// A line through the N points, merged in pixels already when it is a hair line.
void DrawMerged(TsgCADDrawContext& C, const QPointF* P, qsizetype N, double AWidthPx = 0)
{
    if (N < 2) {
        if (N == 1)
            Dot(C, P[0]);
        return;
    }
    // Opaque: straight into the band's pixels, as the painter would draw it.
    if (AWidthPx < 1.5 && C.HairLines && C.DirectDots && (C.Color >> 24) == 0xFF) {
        FlushLines(C);
        if (C.HairLines->Polyline(P, N, C.Color))
            return;
    }
    SetPen(C, AWidthPx);
    C.Painter->drawPolyline(P, int(N));
}

// How far, in pixels, a chord drawn for a curve large on the screen may stray from it.
constexpr double ChordTolerance = 0.1;

// Segments for a curve of that radius in pixels: one every 3 pixels along it, 8 a turn at least,
// or fewer where every chord still lies within ChordTolerance of the curve (from about 11 pixels
// of radius on: a circle of 100 pixels takes 71 instead of 210, one of 1000 pixels 223).
int Segments(double ARadiusPx, double ASweep)
{
    const double turns = ASweep / (2 * std::numbers::pi);
    const double full = std::clamp(2 * std::numbers::pi * ARadiusPx / 3, 8.0, 1440.0);
    double n = std::ceil(full * ASweep / (2 * std::numbers::pi));
    // Up to 11 pixels of radius the tolerance asks for more than one every 3 pixels.
    if (ARadiusPx > 11) {
        // The step whose chord's middle lies ChordTolerance inside the curve: 2 acos(1 - t / r).
        const double step = 4 * std::asin(std::sqrt(ChordTolerance / (2 * ARadiusPx)));
        n = std::min(n, std::max(std::ceil(8 * turns), std::ceil(ASweep / step)));
    }
    if (!(n >= 2))
        return 2;
    return int(std::min(n, 1e7));
}

// Segments, kept from the band's last curve when it asked the same.
int SegmentsOf(const TsgCADDrawContext& C, double ARadiusPx, double ASweep)
{
    if (!C.Arc)
        return Segments(ARadiusPx, ASweep);
    TsgCADArcStep& last = *C.Arc;
    if (ARadiusPx != last.SegRadius || ASweep != last.SegSweep) {
        last.SegRadius = ARadiusPx;
        last.SegSweep = ASweep;
        last.SegCount = Segments(ARadiusPx, ASweep);
    }
    return last.SegCount;
}

// Whether the slot was worked out for the matrix's linear part (equal entries give equal
// lengths, whatever the signs of zeros).
template <typename TSlot>
bool SameLinear(const TSlot& S, const QTransform& m)
{
    return m.m11() == S.M11 && m.m12() == S.M12 && m.m21() == S.M21 && m.m22() == S.M22;
}

// The band's slot of the two for the matrix's linear part, first: the one found, else the older
// one's place with the linear part noted (AWorkOut fills the rest).
template <typename TSlot, typename TWorkOut>
const TSlot& RecentSlot(TSlot (&ASlots)[2], const QTransform& m, TWorkOut AWorkOut)
{
    if (!SameLinear(ASlots[0], m)) {
        if (SameLinear(ASlots[1], m)) {
            std::swap(ASlots[0], ASlots[1]);
        } else {
            ASlots[1] = ASlots[0];
            ASlots[0].M11 = m.m11();
            ASlots[0].M12 = m.m12();
            ASlots[0].M21 = m.m21();
            ASlots[0].M22 = m.m22();
            AWorkOut(ASlots[0]);
        }
    }
    return ASlots[0];
}

// The larger of the drawing scales, and the vertical one, kept for the band's last two linear parts.
struct TScales {
    double Vertical, Largest;
};

[[gnu::noinline]] TScales ScalesWorkedOut(const TsgCADDrawContext& C)
{
    if (!C.Arc)
        return {C.VerticalScale(), std::max(C.VerticalScale(), C.HorizontalScale())};
    const TsgCADArcStep::TScales& s = RecentSlot(C.Arc->Scales, C.Matrix, [&C](TsgCADArcStep::TScales& S) {
        S.Vertical = C.VerticalScale();
        S.Horizontal = C.HorizontalScale();
    });
    return {s.Vertical, std::max(s.Vertical, s.Horizontal)};
}

// The later slot found inline: curves ask for every one.
inline TScales ScalesOf(const TsgCADDrawContext& C)
{
    if (C.Arc && SameLinear(C.Arc->Scales[0], C.Matrix)) {
        const TsgCADArcStep::TScales& s = C.Arc->Scales[0];
        return {s.Vertical, std::max(s.Vertical, s.Horizontal)};
    }
    return ScalesWorkedOut(C);
}

// A step's two places in the band's table of turns, by its bits.
static_assert(TsgCADArcStep::TurnCount == 64);
std::pair<size_t, size_t> TurnPlaces(quint64 ABits)
{
    const quint64 h = ABits * 0x9E3779B97F4A7C15ull;
    return {h >> 58, (h >> 52) & (TsgCADArcStep::TurnCount - 1)};
}

// The step's turn worked out, in its first place; the one there moves to its own second place.
[[gnu::noinline]] std::pair<double, double> NewStepTurn(TsgCADArcStep::TTurn* ATurns, quint64 ABits, size_t AFirst,
                                                        double AStep)
{
    const TsgCADArcStep::TTurn moved = ATurns[AFirst];
    ATurns[TurnPlaces(moved.Bits).second] = moved;
    ATurns[AFirst] = {ABits, std::cos(AStep), std::sin(AStep)};
    return {ATurns[AFirst].Cos, ATurns[AFirst].Sin};
}

// The cosine and sine of a curve's step, kept from the band's earlier curves with a step of the
// same bits: each step has two places in the table, so that two steps met in turn that share
// one both stay. Inline: every curve and bulge asks, and nearly all find it.
[[gnu::always_inline]] inline std::pair<double, double> StepTurn(const TsgCADDrawContext& C, double AStep)
{
    if (!C.Arc)
        return {std::cos(AStep), std::sin(AStep)};
    const quint64 bits = std::bit_cast<quint64>(AStep);
    TsgCADArcStep::TTurn* turns = C.Arc->Turns;
    const auto [first, second] = TurnPlaces(bits);
    if (turns[first].Bits == bits)
        return {turns[first].Cos, turns[first].Sin};
    if (turns[second].Bits == bits)
        return {turns[second].Cos, turns[second].Sin};
    return NewStepTurn(turns, bits, first, AStep);
}

// The cosine and sine of an arc's or ellipse's start: those its load found while the start is
// still the one they belong to.
std::pair<double, double> StartTurnOf(const TsgDXFArc& A, double AStart)
{
    const TsgDXFArc::TStartTurn& kept = A.StartTurn();
    if (std::bit_cast<quint64>(kept.Start) == std::bit_cast<quint64>(AStart))
        return {kept.Cos, kept.Sin};
    const TsgDXFArc::TStartTurn t = TsgDXFArc::TurnOf(AStart);
    return {t.Cos, t.Sin};
}

// A curve's centre, radii, axis turn, start and step turns.
struct TArcWalk {
    double X, Y, RX, RY, AxisCos, AxisSin, Cos, Sin, StepCos, StepSin;
};

// The N + 1 points of a curve into AOut through a matrix of kind K: the matrix and the curve
// copied, so that nothing is read again after each point is written.
// An axis not turned (cos 1, sin 0: circles and arcs) adds nothing but the radii.
template <TMapKind K, bool Turned>
void WalkArc(const QTransform& AMatrix, const TArcWalk& AWalk, int N, QPointF* AOut)
{
    const QTransform m = AMatrix;
    const TArcWalk w = AWalk;
#if defined(__SSE2__)
    if constexpr (!Turned && K != mkPerspective) {
        static_assert(sizeof(QPointF) == 2 * sizeof(double));
        // The cosine and sine side by side, through the same products and sums: c s' - s s' is
        // c s' + (s (-s')), bit for bit.
        const __m128d radii = _mm_set_pd(w.RY, w.RX), centre = _mm_set_pd(w.Y, w.X),
                      stepCos = _mm_set1_pd(w.StepCos), stepSin = _mm_set_pd(w.StepSin, -w.StepSin),
                      across = _mm_set_pd(m.m12(), m.m11()), up = _mm_set_pd(m.m22(), m.m21()),
                      shift = _mm_set_pd(m.dy(), m.dx());
        __m128d cs = _mm_set_pd(w.Sin, w.Cos);
        double* out = reinterpret_cast<double*>(AOut);
        for (int i = 0; i <= N; ++i) {
            const __m128d p = _mm_add_pd(centre, _mm_mul_pd(radii, cs));
            __m128d q;
            if constexpr (K == mkScale)
                q = _mm_add_pd(_mm_mul_pd(_mm_set_pd(m.m22(), m.m11()), p), shift);
            else
                q = _mm_add_pd(_mm_add_pd(_mm_mul_pd(across, _mm_unpacklo_pd(p, p)),
                                          _mm_mul_pd(up, _mm_unpackhi_pd(p, p))),
                               shift);
            _mm_storeu_pd(out + 2 * i, q);
            cs = _mm_add_pd(_mm_mul_pd(cs, stepCos), _mm_mul_pd(_mm_shuffle_pd(cs, cs, 1), stepSin));
        }
        return;
    }
#endif
    double c = w.Cos, s = w.Sin;
    for (int i = 0; i <= N; ++i) {
        const double x = w.RX * c, y = w.RY * s;
        if constexpr (Turned)
            AOut[i] = MapAs(K, m, w.X + x * w.AxisCos - y * w.AxisSin, w.Y + x * w.AxisSin + y * w.AxisCos);
        else
            AOut[i] = MapAs(K, m, w.X + x, w.Y + y);
        const double nc = c * w.StepCos - s * w.StepSin;
        s = s * w.StepCos + c * w.StepSin;
        c = nc;
    }
}

// An ellipse's major axis and its turn: those its load found while the axis is still the one
// they belong to.
TsgDXFEllipse::TAxisTurn AxisTurnOf(const TsgDXFEllipse& E)
{
    const TsgDXFEllipse::TAxisTurn& kept = E.AxisTurn();
    if (std::bit_cast<quint64>(kept.X) == std::bit_cast<quint64>(E.RadPt.X)
        && std::bit_cast<quint64>(kept.Y) == std::bit_cast<quint64>(E.RadPt.Y))
        return kept;
    return TsgDXFEllipse::AxisOf(E.RadPt.X, E.RadPt.Y);
}

// The points of the entity drawn now: the band's own list, so that its room is kept from one
// entity to the next.
QPolygonF& Scratch(TsgCADDrawContext& C, QPolygonF& ALocal)
{
    QPolygonF& poly = C.Scratch ? *C.Scratch : ALocal;
    poly.clear();
    return poly;
}

// Room for the points of the entity drawn now, written in place: on the stack while they are few
// (most entities), in the band's list when more are asked for.
class TPointRoom {
public:
    explicit TPointRoom(TsgCADDrawContext& C) : FC(C) {}
    TPointRoom(const TPointRoom&) = delete;
    TPointRoom& operator=(const TPointRoom&) = delete;

    // The points, with room for ACount more after the first ASize (those kept).
    QPointF* Make(qsizetype ASize, qsizetype ACount)
    {
        if (ASize + ACount > FRoom) [[unlikely]]
            Grow(ASize, ASize + ACount);
        return FData;
    }

private:
    static constexpr qsizetype StackPoints = 64;

    [[gnu::noinline]] void Grow(qsizetype ASize, qsizetype ANeed)
    {
        if (!FList) {
            FList = &Scratch(FC, FLocal);
            FList->resize(std::max(ANeed, 2 * StackPoints));
            std::copy_n(FData, ASize, FList->data());
        } else {
            FList->resize(std::max(ANeed, 2 * FList->size()));
        }
        FData = FList->data();
        FRoom = FList->size();
    }

    TsgCADDrawContext& FC;
    alignas(QPointF) std::byte FStack[StackPoints * sizeof(QPointF)];
    QPointF* FData = reinterpret_cast<QPointF*>(FStack);
    qsizetype FRoom = StackPoints;
    QPolygonF* FList = nullptr;
    QPolygonF FLocal;
};

// A curve from AStart to AEnd (radians), its axis turned by (AAxisCos, AAxisSin), starting at the
// unit vector (AStartCos, AStartSin) of AStart, drawn as a hair line.
void DrawArc(TsgCADDrawContext& C, const TFPoint& Ctr, double RX, double RY, double AAxisCos, double AAxisSin,
             double AStart, double AEnd, double AStartCos, double AStartSin)
{
    if (AEnd < AStart)
        AEnd += 2 * std::numbers::pi;
    const double sweep = AEnd - AStart;
    const int n = SegmentsOf(C, std::max(RX, RY) * ScalesOf(C).Largest, sweep);
    // The angle steps by a turn of the unit vector: two sines for the whole curve, and none
    // when the step is the last curve's.
    const double step = sweep / n;
    const auto [cs, ss] = StepTurn(C, step);
    // The points written in place, the matrix's kind found once.
    TPointRoom room(C);
    QPointF* out = room.Make(0, qsizetype(n) + 1);
    const TArcWalk walk{Ctr.X, Ctr.Y, RX, RY, AAxisCos, AAxisSin, AStartCos, AStartSin, cs, ss};
    const bool turned = AAxisCos != 1 || AAxisSin != 0;
    const TMapKind kind = MapKindOf(C.Matrix);
    switch (kind) {
    case mkScale:
        turned ? WalkArc<mkScale, true>(C.Matrix, walk, n, out) : WalkArc<mkScale, false>(C.Matrix, walk, n, out);
        break;
    case mkAffine:
        turned ? WalkArc<mkAffine, true>(C.Matrix, walk, n, out) : WalkArc<mkAffine, false>(C.Matrix, walk, n, out);
        break;
    case mkPerspective: WalkArc<mkPerspective, true>(C.Matrix, walk, n, out); break;
    }
    // No point's pixel to be checked for when the curve lies well within reach: an affine matrix
    // moves a point the curve's radius from its centre by the radius times a row's sizes at most.
    bool near = false;
    QPointF ctr, reach;
    if (kind != mkPerspective) {
        const QTransform& m = C.Matrix;
        ctr = MapAs(kind, m, Ctr.X, Ctr.Y);
        const double r = std::max(std::abs(RX), std::abs(RY));
        reach = {r * (std::abs(m.m11()) + std::abs(m.m21())), r * (std::abs(m.m12()) + std::abs(m.m22()))};
        near = std::abs(ctr.x()) + reach.x() < 0x1p30 && std::abs(ctr.y()) + reach.y() < 0x1p30;
    }
    const qsizetype count = qsizetype(n) + 1;
    const qsizetype kept = near ? MergeInPixels<true>(out, count) : MergeInPixels(out, count);
    // The hair line is told the curve's reach (a sixteenth of a pixel more for the rounding of
    // its points), so that most curves' points need not be looked over again.
    if (near && kept > 1 && C.HairLines && C.DirectDots && (C.Color >> 24) == 0xFF) {
        FlushLines(C);
        const QPointF margin = reach + QPointF(0.0625, 0.0625);
        if (C.HairLines->Polyline(out, kept, C.Color, ctr - margin, ctr + margin))
            return;
    }
    DrawMerged(C, out, kept);
}

// The ACount points of a bulge's arc from the unit vector (ACos, ASin) on, into AOut through a
// matrix of kind K (copied: nothing is read again after each point is written).
template <TMapKind K>
void WalkBulge(const QTransform& AMatrix, double AX, double AY, double ARadius, double ACos, double ASin,
               double AStepCos, double AStepSin, int ACount, QPointF* AOut)
{
    const QTransform m = AMatrix;
    double co = ACos, si = ASin;
    for (int k = 0; k < ACount; ++k) {
        AOut[k] = MapAs(K, m, AX + ARadius * co, AY + ARadius * si);
        const double nc = co * AStepCos - si * AStepSin;
        si = si * AStepCos + co * AStepSin;
        co = nc;
    }
}

// Whether a polyline goes back from its last vertex to its first. Two vertices closed by a bulge
// are a round or a lens (other programs write circles so); without one the way back lies on the
// first segment and is left out.
inline bool DrawnClosed(const TsgDXFPolyline& P)
{
    const qsizetype n = P.PolyPoints.size();
    if (!P.Closed() || n < 2)
        return false;
    return n > 2 || (P.Bulges.size() > 1 && (P.Bulges[0] != 0 || P.Bulges[1] != 0));
}

// The vertices of a polyline with its bulged segments as arcs, in pixels, into ARoom; AScale: the
// larger of the drawing scales. The count of the points.
qsizetype PolylinePoints(const TsgCADDrawContext& C, const TsgDXFPolyline& E, TPointRoom& ARoom, double AScale)
{
    const qsizetype n = E.PolyPoints.size();
    const bool closed = DrawnClosed(E);
    TsgCADArcStep::TBulge local;
    TsgCADArcStep::TBulge& memo = C.Arc ? C.Arc->Bulge : local;
    // The matrix's kind found once; the points written in place, room for the vertices made at
    // once.
    const QTransform& m = C.Matrix;
    const TMapKind kind = MapKindOf(m);
    const TFPoint* pts = E.PolyPoints.constData();
    const double* bulges = E.Bulges.constData();
    const qsizetype bulgeCount = E.Bulges.size();
    QPointF* out = ARoom.Make(0, n + 1);
    qsizetype size = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const TFPoint& a = pts[i];
        const double b = i < bulgeCount ? bulges[i] : 0;
        const bool last = i + 1 == n;
        if (b == 0 || (last && !closed)) {
            out[size++] = MapAs(kind, m, a.X, a.Y);
            continue;
        }
        const TFPoint& c = pts[(i + 1) % n];
        const double dx = c.X - a.X, dy = c.Y - a.Y, chord = std::hypot(dx, dy);
        if (chord == 0) {
            out[size++] = MapAs(kind, m, a.X, a.Y);
            continue;
        }
        // Included angle 4 atan(b); the centre lies off the chord's middle. Polylines mostly
        // repeat a bulge: its angle is kept from the last one.
        if (b != memo.Bulge) {
            memo.Bulge = b;
            memo.Angle = 4 * std::atan(b);
            memo.HalfSin = std::sin(memo.Angle / 2);
            memo.HalfCos = std::cos(memo.Angle / 2);
            memo.StartCos = memo.HalfSin < 0 ? -memo.HalfCos : memo.HalfCos;
            memo.StartSin = std::abs(memo.HalfSin);
        }
        const double theta = memo.Angle;
        const double r = chord / (2 * memo.HalfSin);
        const double h = r * memo.HalfCos;   // centre's distance from the chord (signed)
        const double mx = (a.X + c.X) / 2, my = (a.Y + c.Y) / 2;
        const double ux = dx / chord, uy = dy / chord;
        const TFPoint ctr{mx - uy * h, my + ux * h, 0};
        const int segs = SegmentsOf(C, std::abs(r) * AScale, std::abs(theta));
        const double radius = std::abs(r);
        const auto [cs, ss] = StepTurn(C, theta / segs);
        // The start's cosine and sine: the way from the centre to the vertex, from the chord's
        // way alone (no angle, and nothing waits for the centre).
        const double co = uy * memo.StartCos - ux * memo.StartSin, si = -ux * memo.StartCos - uy * memo.StartSin;
        // Room for the arc and for the vertices after it.
        out = ARoom.Make(size, segs + (n - i));
        QPointF* at = out + size;
        size += segs;
        switch (kind) {
        case mkScale: WalkBulge<mkScale>(m, ctr.X, ctr.Y, radius, co, si, cs, ss, segs, at); break;
        case mkAffine: WalkBulge<mkAffine>(m, ctr.X, ctr.Y, radius, co, si, cs, ss, segs, at); break;
        case mkPerspective: WalkBulge<mkPerspective>(m, ctr.X, ctr.Y, radius, co, si, cs, ss, segs, at); break;
        }
    }
    if (closed && size > 0)
        out[size++] = out[0];
    return size;
}

template <class TPoints>
void DrawPoints(TsgCADDrawContext& C, const TPoints& APoints, bool AClosed = false)
{
    TPointRoom room(C);
    QPointF* out = room.Make(0, qsizetype(APoints.size()) + 1);
    qsizetype n = 0;
    for (const TFPoint& p : APoints)
        out[n++] = Map(C, p);
    if (AClosed && n > 2)
        out[n++] = out[0];
    DrawMerged(C, out, MergeInPixels(out, n));
}

// A hatch's pattern lines (groups 53, 43 to 46 and the dashes 49 of each line, after group 78) as
// kept from the file. A dash above 0 is drawn, below 0 a gap, 0 a dot; none: continuous.
struct TPatternLine {
    double Angle = 45, X = 0, Y = 0, DX = 0, DY = 1;
    QList<double> Dashes;
};

QList<TPatternLine> PatternLines(const TsgCADHatch& H)
{
    QList<TPatternLine> lines;
    bool inLines = false;
    for (const TsgDXFGroupRec& g : H.FExtra) {
        if (g.Code == 78) {
            inLines = true;
            continue;
        }
        if (!inLines)
            continue;
        const double v = g.Value.trimmed().toDouble();
        switch (g.Code) {
        case 53: lines.append({v, 0, 0, 0, 1, {}}); break;
        case 43: if (!lines.isEmpty()) lines.last().X = v; break;
        case 44: if (!lines.isEmpty()) lines.last().Y = v; break;
        case 45: if (!lines.isEmpty()) lines.last().DX = v; break;
        case 46: if (!lines.isEmpty()) lines.last().DY = v; break;
        case 49: if (!lines.isEmpty()) lines.last().Dashes.append(v); break;
        case 98: inLines = false; break;
        default: break;
        }
    }
    return lines;
}

void DrawHatch(TsgCADDrawContext& C, const TsgCADHatch& H)
{
    FlushLines(C);
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const auto& loop : H.Boundaries) {
        if (loop.size() < 2)
            continue;
        path.moveTo(Map(C, loop.first()));
        for (qsizetype i = 1; i < loop.size(); ++i)
            path.lineTo(Map(C, loop[i]));
        path.closeSubpath();
    }
    if (path.isEmpty())
        return;
    if (H.Solid) {
        C.Painter->fillPath(path, ToQColor(C.Color));
        return;
    }
    // Pattern lines clipped to the boundary, no closer than 2 pixels apart.
    const QTransform inverse = C.Matrix.inverted();
    const QRectF area = path.boundingRect().intersected(C.PixelClip);
    if (area.isEmpty())
        return;
    const QRectF world = inverse.mapRect(area);
    // Which lines are drawn follows the band; where each starts and ends, and where its dashes
    // lie, is the whole hatch's, so that every band draws the same line the same way.
    const QRectF whole = inverse.mapRect(path.boundingRect());
    C.Painter->save();
    C.Painter->setClipPath(path, Qt::IntersectClip);
    SetPen(C);
    QList<TPatternLine> lines = PatternLines(H);
    if (lines.isEmpty())
        lines.append({45, 0, 0, 0, whole.width() / 40 + whole.height() / 40, {}});
    const double stretch = ScalesOf(C).Largest;
    for (const TPatternLine& l : lines) {
        const double a = l.Angle * DegToRad, ux = std::cos(a), uy = std::sin(a);
        // The offset from one line to the next, across the lines' direction and along it.
        const double across = -l.DX * uy + l.DY * ux, along = l.DX * ux + l.DY * uy;
        if (!std::isfinite(across) || across == 0 || !std::isfinite(along))
            continue;
        // Lines closer than 2 pixels: every k-th of them only.
        const double k = std::max(1.0, std::ceil(2 / std::max(std::abs(across) * stretch, 1e-9)));
        const double step = across * k, shift = along * k;
        // Distances of the area's corners across the direction, from the line's base point.
        double lo = 1e300, hi = -1e300, along0 = 1e300, along1 = -1e300;
        for (const QPointF& p : {world.topLeft(), world.topRight(), world.bottomLeft(), world.bottomRight()}) {
            const double d = -(p.x() - l.X) * uy + (p.y() - l.Y) * ux;
            lo = std::min(lo, d), hi = std::max(hi, d);
        }
        for (const QPointF& p : {whole.topLeft(), whole.topRight(), whole.bottomLeft(), whole.bottomRight()}) {
            const double s = (p.x() - l.X) * ux + (p.y() - l.Y) * uy;
            along0 = std::min(along0, s), along1 = std::max(along1, s);
        }
        if ((hi - lo) / std::abs(step) > 20000)
            continue;
        // The dashes, when they repeat at 2 pixels or more and no more than 100000 times a line.
        double period = 0;
        for (double d : l.Dashes)
            period += std::abs(d);
        const bool dashed = std::isfinite(period) && period * stretch >= 2 && (along1 - along0) / period <= 100000;
        const double first = std::floor(std::min(lo / step, hi / step)), last = std::max(lo / step, hi / step);
        for (double i = first; i <= last; ++i) {
            const double d = i * step;
            const double bx = l.X - uy * d, by = l.Y + ux * d;
            if (!dashed) {
                C.Painter->drawLine(Map(C, bx + ux * along0, by + uy * along0), Map(C, bx + ux * along1, by + uy * along1));
                continue;
            }
            // Measured along the line from its own base point, which the offset moves along too.
            const double origin = i * shift;
            for (double at = origin + std::floor((along0 - origin) / period) * period; at < along1; at += period) {
                double s = at;
                for (double dash : l.Dashes) {
                    const double from = s, to = s + std::abs(dash);
                    s = to;
                    if (dash < 0 || to < along0 || from > along1)
                        continue;
                    const double f = std::max(from, along0), t = dash == 0 ? f : std::min(to, along1);
                    const QPointF p0 = Map(C, bx + ux * f, by + uy * f);
                    if (dash == 0)
                        C.Painter->drawPoint(p0);
                    else
                        C.Painter->drawLine(p0, Map(C, bx + ux * t, by + uy * t));
                }
            }
        }
    }
    C.Painter->restore();
    ForgetPen(C);
}

// The largest singular value from the half square norm s and the determinant d as
// sqrt(s + sqrt(s^2 - d^2)), of the entries divided by their sum (nothing underflows), the inner
// root widened past what its cancellation can lose.
double MatrixStretch(const QTransform& m)
{
    if (m.m13() != 0 || m.m23() != 0 || m.m33() != 1)
        return std::numeric_limits<double>::infinity();
    const double k = std::abs(m.m11()) + std::abs(m.m12()) + std::abs(m.m21()) + std::abs(m.m22());
    if (!(k > 0) || !std::isfinite(k))
        return k;
    const double a = m.m11() / k, b = m.m12() / k, c = m.m21() / k, e = m.m22() / k;
    const double s = (a * a + b * b + c * c + e * e) / 2, d = a * e - b * c;
    return k * std::sqrt(s + std::sqrt(std::max(0.0, s * s - d * d)) + 1e-6 * s);
}

} // namespace

double sgMatrixStretch(const QTransform& AMatrix) { return MatrixStretch(AMatrix); }

namespace {

// How far the context's matrix stretches a length: at most (MatrixStretch) and a looser bound
// (the Frobenius norm, which texts' glyph reach is widened by). Kept for the band's last two
// linear parts asked: the layout's texts and inserts ask of one matrix, the texts inside an
// insert of its own between them.
struct TStretch {
    double Largest, Bound;
};

[[gnu::noinline]] TStretch StretchWorkedOut(const TsgCADDrawContext& C)
{
    const QTransform& m = C.Matrix;
    const auto bound = [&m] {
        if (m.m13() != 0 || m.m23() != 0 || m.m33() != 1)
            return std::numeric_limits<double>::infinity();
        return std::sqrt(m.m11() * m.m11() + m.m12() * m.m12() + m.m21() * m.m21() + m.m22() * m.m22());
    };
    if (!C.Arc || m.m13() != 0 || m.m23() != 0 || m.m33() != 1)
        return {MatrixStretch(m), bound()};
    const TsgCADArcStep::TStretch& s = RecentSlot(C.Arc->Stretches, m, [&](TsgCADArcStep::TStretch& S) {
        S.Stretch = MatrixStretch(m);
        S.Bound = bound();
    });
    return {s.Stretch, s.Bound};
}

// The later slot found inline (it is kept for affine matrices only).
inline TStretch StretchOf(const TsgCADDrawContext& C)
{
    const QTransform& m = C.Matrix;
    if (C.Arc && SameLinear(C.Arc->Stretches[0], m) && m.m13() == 0 && m.m23() == 0 && m.m33() == 1)
        return {C.Arc->Stretches[0].Stretch, C.Arc->Stretches[0].Bound};
    return StretchWorkedOut(C);
}

void DrawTextLine(TsgCADDrawContext& C, const TsgDXFText& T, const QString& AText)
{
    if (AText.isEmpty() || T.Height <= 0)
        return;
    FlushLines(C);
    // Far below half a pixel whichever way it turns: nothing drawn, as the exact height below
    // would find.
    if (T.Height * StretchOf(C).Largest < 0.5 * (1 - 1e-6))
        return;
    const bool aligned = (T.HAlign || T.VAlign) && T.HasPoint1 && T.HAlign != 3 && T.HAlign != 5;
    const TFPoint base = aligned ? T.Point1 : T.Point;
    const double a = T.Rotation * DegToRad;
    const QPointF p0 = Map(C, base);
    const QPointF dirX = Map(C, base.X + std::cos(a), base.Y + std::sin(a)) - p0;
    const QPointF dirY = Map(C, base.X - std::sin(a) * T.Height, base.Y + std::cos(a) * T.Height) - p0;
    const double hPx = std::hypot(dirY.x(), dirY.y());
    if (hPx < 0.5)
        return;
    const TsgCADFontInfo& fi = C.Cache ? C.Cache->FontOf(T.Style) : TsgCADFontInfo{};
    const double em = hPx / fi.CapRatio;
    QFont font(fi.Family);
    // Large sizes through the painter's scale: the glyph cache of huge sizes is slow.
    const double fontPx = std::clamp(std::round(em), 1.0, 256.0);
    font.setPixelSize(int(fontPx));
    const double k = em / fontPx;
    QFontMetricsF fm(font);
    const double w = fm.horizontalAdvance(AText) * k;
    const double width = T.Scale > 0 ? T.Scale : 1;
    double x = 0, y = 0;   // the text's baseline start from the point, unscaled pixels, y down
    if (aligned) {
        if (T.HAlign == 1 || T.HAlign == 4)
            x = -w * width / 2;
        else if (T.HAlign == 2)
            x = -w * width;
        if (T.VAlign == 2 || T.HAlign == 4)
            y = hPx / 2;
        else if (T.VAlign == 3)
            y = hPx;
        else if (T.VAlign == 1)
            y = -fm.descent() * k;
    }
    QPainter& p = *C.Painter;
    const QTransform saved = p.transform();
    QTransform t;
    t.translate(p0.x(), p0.y());
    t.rotateRadians(std::atan2(dirX.y(), dirX.x()));
    // A mirrored matrix (y of the drawing kept downwards) keeps the glyphs upright.
    const double cross = dirX.x() * dirY.y() - dirX.y() * dirY.x();
    if (cross > 0)
        t.scale(1, -1);
    if (T.ObliqueAngle != 0)
        t.shear(-std::tan(T.ObliqueAngle * DegToRad), 0);
    t.scale(width * k, k);
    p.setTransform(t, false);
    p.setFont(font);
    p.setPen(ToQColor(C.Color));
    ForgetPen(C);
    p.drawText(QPointF(x / (width * k), y / k), AText);
    p.setTransform(saved, false);
}

bool LayerShown(const TsgDXFEntity* E)
{
    const TsgDXFLayer* layer = E->Layer();
    return !layer || (!layer->IsOff && !layer->Frozen);
}

void DrawGroupEntities(TsgCADDrawContext& C, const TsgDXFGroup* G, bool AInBlock);

// How far a text's glyphs may lie outside its box, in its units. The box counts no glyph
// metrics, but it holds the point the text is drawn from: along the line the glyphs lie within
// the alignment's shift and their advances (each at most the whole width) and a size's bearing
// at either end, across it within the shift and the line's height, slanted by the obliquing.
// None for a text far below half a pixel through a matrix of AStretch (DrawTextLine draws no glyph).
double TextReach(const TsgCADRenderCache& ACache, const TsgDXFText& T, const QString& AText, double AStretch)
{
    if (AText.isEmpty() || !(T.Height > 0) || T.Height * AStretch < 0.5 * (1 - 1e-6))
        return 0;
    const auto [advance, depth, em] = ACache.TextReach;
    const double h = T.Height, width = std::max(T.Scale > 0 ? T.Scale : 1, 1.0);
    const double along = width * h * (2 * double(AText.size()) * advance + 2 * em);
    const double slant = T.ObliqueAngle == 0 ? 0 : std::abs(std::tan(T.ObliqueAngle * DegToRad));
    const double across = (1 + slant) * h * (1 + depth);
    const double reach = along + across;
    return std::isfinite(reach) ? reach : 1e300;
}

double BlockReachOf(const TsgCADRenderCache& ACache, const TsgDXFGroup* B)
{
    if (!B)
        return 0;
    auto it = ACache.BlockReach.find(B);
    return it == ACache.BlockReach.end() ? 0 : it->second;
}

// How far a polyline's bulged arcs lie outside its box, in its units. The box holds the
// vertices and each arc's middle, but an arc turning past a quarter from its middle (more than a
// half circle, or a chord at a slant) reaches further, to where it runs along an axis.
double ArcReach(const TsgDXFPolyline& P)
{
    const qsizetype n = std::min(P.PolyPoints.size(), P.Bulges.size());
    const TFRect& box = P.FBoxRect();
    if (box.IsEmpty())
        return 0;
    const bool closed = DrawnClosed(P);
    double reach = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const double b = P.Bulges[i];
        if (b == 0 || (i + 1 == P.PolyPoints.size() && !closed))
            continue;
        const TFPoint& a = P.PolyPoints[i];
        const TFPoint& c = P.PolyPoints[(i + 1) % P.PolyPoints.size()];
        const double dx = c.X - a.X, dy = c.Y - a.Y;
        // The centre off the chord's middle by (1 - b^2) / 4b of the chord, to its left; the
        // radius (1 + b^2) / 4|b| of it.
        const double k = (1 - b * b) / (4 * b);
        const double r = std::sqrt(dx * dx + dy * dy) * (1 + b * b) / (4 * std::abs(b));
        const double cx = (a.X + c.X) / 2 - dy * k, cy = (a.Y + c.Y) / 2 + dx * k;
        // A point of the circle is on the arc where it lies on the chord's side the arc bows to
        // (the right for a bulge above 0).
        const auto onArc = [&](double X, double Y) { return (dx * (Y - a.Y) - dy * (X - a.X)) * b <= 0; };
        if (onArc(cx + r, cy))
            reach = std::max(reach, cx + r - box.Right);
        if (onArc(cx - r, cy))
            reach = std::max(reach, box.Left - (cx - r));
        if (onArc(cx, cy + r))
            reach = std::max(reach, cy + r - box.Top);
        if (onArc(cx, cy - r))
            reach = std::max(reach, box.Bottom - (cy - r));
    }
    return std::isfinite(reach) ? reach : 1e300;
}

// How far a polyline's wide pen may lie outside its box, in its units: a mitred join reaches up
// to 1.5 widths from its vertex (the pen's miter limit), so two widths with room to spare.
// Without it a band that only the pen reaches would leave the polyline out.
inline double WidthReach(const TsgDXFPolyline& P) { return P.ConstWidth > 0 ? 2 * P.ConstWidth : 0; }

// Both, out of line: the texts and inserts asked for in the cull keep a lean call.
Q_NEVER_INLINE double PolylineReach(const TsgDXFPolyline& P)
{
    const double reach = ArcReach(P) + WidthReach(P);
    return std::isfinite(reach) ? reach : 1e300;
}

// How far what the entity draws may lie outside its box, in its units: the glyphs of its
// texts, those of an insert's block scaled as it is drawn, a polyline's arcs and pen; AStretch
// as for TextReach.
double GlyphReach(const TsgCADRenderCache& ACache, const TsgDXFEntity* E, TsgCADEntities AKind,
                  double AStretch = std::numeric_limits<double>::infinity())
{
    switch (AKind) {
    case cePolyline:
    case ceLWPolyline:
    case cePenLine: return PolylineReach(*static_cast<const TsgDXFPolyline*>(E));
    case ceText:
    case ceAttrib: {
        auto* t = static_cast<const TsgDXFText*>(E);
        return TextReach(ACache, *t, t->Text, AStretch);
    }
    case ceAttdef: {
        auto* t = static_cast<const TsgDXFAttdef*>(E);
        return TextReach(ACache, *t, t->Tag, AStretch);
    }
    case ceMText: return BlockReachOf(ACache, static_cast<const TsgDXFMText*>(E)->Block());
    case ceInsert:
    case ceDimension:
    case ceACADTable: {
        auto* insert = static_cast<const TsgDXFInsert*>(E);
        double reach = BlockReachOf(ACache, insert->Block())
                       * std::max(std::abs(insert->Scale.X), std::abs(insert->Scale.Y));
        for (const auto& attrib : insert->Attribs)
            reach = std::max(reach, TextReach(ACache, *attrib, attrib->Text, AStretch));
        return std::isfinite(reach) ? reach : 1e300;
    }
    default: return 0;
    }
}

// The same, for an entity whose kind is not known yet.
double GlyphReach(const TsgCADRenderCache& ACache, const TsgDXFEntity* E)
{
    return GlyphReach(ACache, E, E->EntType());
}

static_assert(ceText < ceAttdef && ceAttdef < ceAttrib && ceAttrib < ceMText && ceMText < ceInsert
              && ceInsert < ceDimension && ceDimension < ceACADTable);

// Whether the pixel box APx, widened by AMargin, misses the clip.
bool Outside(const TsgCADDrawContext& C, const QRectF& APx, double AMargin)
{
    return APx.right() + AMargin < C.PixelClip.left() || APx.left() - AMargin > C.PixelClip.right()
           || APx.bottom() + AMargin < C.PixelClip.top() || APx.top() - AMargin > C.PixelClip.bottom();
}

// Whether a polyline whose box APx (widened by AMargin) misses the clip meets it with its arcs:
// worked out only for such a one, out of line.
Q_NEVER_INLINE bool ArcsMeet(const TsgCADDrawContext& C, const TsgDXFEntity* E, TsgCADEntities AKind,
                             const QRectF& APx, double AMargin)
{
    if (AKind != cePolyline && AKind != ceLWPolyline && AKind != cePenLine)
        return false;
    const double reach = ArcReach(*static_cast<const TsgDXFPolyline*>(E));
    return reach > 0 && !Outside(C, APx, AMargin + reach * StretchOf(C).Bound);
}

// sgDrawColor with its usual case (the normal draw mode, a colour apart from the background's) inline.
inline quint32 DrawColorOf(const TsgCADImage& AImage, quint32 AColor)
{
    const quint32 c = AColor | 0xFF000000u;
    if (AImage.DrawMode == dmNormal && ((c ^ AImage.BackgroundColor) & 0xFFFFFFu) != 0)
        return c;
    return sgDrawColor(AImage, AColor);
}

// Culls, resolves the colour and hands the entity (of AKind) to the image's drawing.
void DrawOne(TsgCADDrawContext& C, const TsgDXFEntity* E, TsgCADEntities AKind)
{
    if (!E->Visible() || !LayerShown(E))
        return;
    const TFRect& box = E->FBoxRect();
    if (box.IsEmpty())
        return;
    const QRectF px = PixelBox(C, box);
    const TsgCADEntities kind = AKind;
    const bool polyline = kind == cePolyline || kind == ceLWPolyline || kind == cePenLine;
    // The margin is 1 widened by what cannot be below 0 (or is no number) but a polyline's width
    // below 0: a box within it of the clip is drawn whatever the rest of the margin is.
    if (Outside(C, px, 1) || (polyline && static_cast<const TsgDXFPolyline*>(E)->ConstWidth < 0)) {
        double margin = 1;
        // A width above 0 reaches twice as far (WidthReach).
        if (polyline) {
            const double width = static_cast<const TsgDXFPolyline*>(E)->ConstWidth;
            margin += (width + std::max(width, 0.0)) * ScalesOf(C).Largest;
        }
        // Texts, multi-line texts and inserts of every kind, in a row in the enumeration.
        if (C.Cache && kind >= ceText && kind <= ceACADTable) {
            // Multi-line texts and inserts without attributes reach as their blocks do at any
            // stretch: it is asked for only when they reach.
            const bool anyStretch = kind == ceMText
                || (kind >= ceInsert && static_cast<const TsgDXFInsert*>(E)->Attribs.empty());
            const double largest
                = anyStretch ? std::numeric_limits<double>::infinity() : StretchOf(C).Largest;
            if (const double reach = GlyphReach(*C.Cache, E, kind, largest); reach > 0)
                margin += reach * StretchOf(C).Bound;
        }
        if (Outside(C, px, margin) && !ArcsMeet(C, E, kind, px, margin))
            return;
    }
    const quint32 saved = C.Color;
    C.Color = DrawColorOf(*C.Image, E->GetColor(C.BlockColor));
    // Smaller than a pixel: a dot where it lies (nothing for texts of no characters).
    if (px.width() < 1 && px.height() < 1 && kind != ceInsert && kind != ceDimension && kind != ceACADTable) {
        const bool text = kind == ceText || kind == ceAttdef || kind == ceAttrib;
        if (!text || !static_cast<const TsgDXFText*>(E)->Text.isEmpty())
            Dot(C, px.center());
    } else {
        // Lines of one pen in a row are drawn at once; any other kind draws on its own.
        if (kind != ceLine)
            FlushLines(C);
        C.KindEntity = E;
        C.Kind = kind;
        C.Image->DrawEntity(C, E);
    }
    C.Color = saved;
}

void DrawOne(TsgCADDrawContext& C, const TsgDXFEntity* E) { DrawOne(C, E, E->EntType()); }

// An affine QTransform as its own calls leave it: the entries, the type last found and the
// highest kind of change since, so that translate, rotate (by a turn worked out before), scale
// and the product take the steps its calls take for that type, in their order: the same bits,
// and the same type found from them.
struct TAffineSteps {
    double M11 = 1, M12 = 0, M21 = 0, M22 = 1, Dx = 0, Dy = 0;
    quint8 Type = QTransform::TxNone, Dirty = QTransform::TxNone;

    // QTransform::type: the entries judged by qFuzzyIsNull from the highest change down.
    quint8 Kind()
    {
        if (Dirty == QTransform::TxNone || Dirty < Type)
            return Type;
        switch (Dirty) {
        case QTransform::TxShear:
        case QTransform::TxRotate:
            if (!qFuzzyIsNull(M12) || !qFuzzyIsNull(M21)) {
                Type = qFuzzyIsNull(M11 * M21 + M12 * M22) ? QTransform::TxRotate : QTransform::TxShear;
                break;
            }
            [[fallthrough]];
        case QTransform::TxScale:
            if (!qFuzzyIsNull(M11 - 1) || !qFuzzyIsNull(M22 - 1)) {
                Type = QTransform::TxScale;
                break;
            }
            [[fallthrough]];
        case QTransform::TxTranslate:
            if (!qFuzzyIsNull(Dx) || !qFuzzyIsNull(Dy)) {
                Type = QTransform::TxTranslate;
                break;
            }
            [[fallthrough]];
        default: Type = QTransform::TxNone; break;
        }
        Dirty = QTransform::TxNone;
        return Type;
    }
    void Changed(quint8 AKind) { Dirty = std::max(Dirty, AKind); }
    void Translate(double X, double Y)
    {
        if (X == 0 && Y == 0)
            return;
        switch (Kind()) {
        case QTransform::TxNone: Dx = X, Dy = Y; break;
        case QTransform::TxTranslate: Dx += X, Dy += Y; break;
        case QTransform::TxScale: Dx += X * M11, Dy += Y * M22; break;
        default: Dx += X * M11 + Y * M21, Dy += Y * M22 + X * M12; break;
        }
        Changed(QTransform::TxTranslate);
    }
    void Rotate(double ADegrees, const TsgTurn& T)
    {
        if (ADegrees == 0)
            return;
        switch (Kind()) {
        case QTransform::TxNone:
        case QTransform::TxTranslate: M11 = T.Cos, M12 = T.Sin, M21 = -T.Sin, M22 = T.Cos; break;
        case QTransform::TxScale: {
            const double m11 = T.Cos * M11, m12 = T.Sin * M22, m21 = -T.Sin * M11, m22 = T.Cos * M22;
            M11 = m11, M12 = m12, M21 = m21, M22 = m22;
            break;
        }
        default: {
            const double m11 = T.Cos * M11 + T.Sin * M21, m12 = T.Cos * M12 + T.Sin * M22;
            const double m21 = -T.Sin * M11 + T.Cos * M21, m22 = -T.Sin * M12 + T.Cos * M22;
            M11 = m11, M12 = m12, M21 = m21, M22 = m22;
            break;
        }
        }
        Changed(QTransform::TxRotate);
    }
    void Scale(double X, double Y)
    {
        if (X == 1 && Y == 1)
            return;
        switch (Kind()) {
        case QTransform::TxNone:
        case QTransform::TxTranslate: M11 = X, M22 = Y; break;
        case QTransform::TxScale: M11 *= X, M22 *= Y; break;
        default: M12 *= X, M21 *= Y, M11 *= X, M22 *= Y; break;
        }
        Changed(QTransform::TxScale);
    }
    // AOut = this times an affine M of type AType (neither TxNone nor TxProject).
    void Times(const QTransform& M, quint8 AType, QTransform& AOut)
    {
        const quint8 own = Kind();
        if (own == QTransform::TxNone) {
            AOut = M;
            return;
        }
        switch (std::max(own, AType)) {
        case QTransform::TxTranslate: AOut = QTransform(1, 0, 0, 1, Dx + M.dx(), Dy + M.dy()); break;
        case QTransform::TxScale:
            AOut = QTransform(M11 * M.m11(), 0, 0, M22 * M.m22(), Dx * M.m11() + M.dx(), Dy * M.m22() + M.dy());
            break;
        default:
            AOut = QTransform(M11 * M.m11() + M12 * M.m21(), M11 * M.m12() + M12 * M.m22(),
                              M21 * M.m11() + M22 * M.m21(), M21 * M.m12() + M22 * M.m22(),
                              Dx * M.m11() + Dy * M.m21() + M.dx(), Dx * M.m12() + Dy * M.m22() + M.dy());
            break;
        }
    }
};

// The insert's translation to its point and turn, the steps every cell of its array starts from.
TAffineSteps InsertTurn(const TsgDXFInsert& I, const TsgTurn& ATurn)
{
    TAffineSteps t;
    t.Translate(I.Point.X, I.Point.Y);
    t.Rotate(I.Angle, ATurn);
    return t;
}

// Whether the insert's matrices may be made by TAffineSteps inside a parent of AType: an affine
// parent that is no identity, and finite fields (QTransform may refuse what is not a number).
bool StepsFit(const TsgDXFInsert& I, const TsgDXFBlock& B, quint8 AType)
{
    if (AType == QTransform::TxNone || AType == QTransform::TxProject)
        return false;
    const double sum = I.Point.X + I.Point.Y + I.Angle + I.ColSpacing + I.RowSpacing + I.Scale.X + I.Scale.Y
                       + B.Offset.X + B.Offset.Y;
    return std::isfinite(sum);
}

inline void CellMatrix(const TsgDXFInsert& I, const TsgDXFBlock& B, TAffineSteps ATurned, int ACol, int ARow,
                       const QTransform& AParent, quint8 AType, QTransform& AOut)
{
    ATurned.Translate(ACol * I.ColSpacing, ARow * I.RowSpacing);
    ATurned.Scale(I.Scale.X, I.Scale.Y);
    ATurned.Translate(-B.Offset.X, -B.Offset.Y);
    ATurned.Times(AParent, AType, AOut);
}

QTransform CellMatrixByCalls(const TsgDXFInsert& I, const TsgDXFBlock& B, int ACol, int ARow, const QTransform& AParent)
{
    QTransform local;
    local.translate(I.Point.X, I.Point.Y);
    local.rotate(I.Angle);
    local.translate(ACol * I.ColSpacing, ARow * I.RowSpacing);
    local.scale(I.Scale.X, I.Scale.Y);
    local.translate(-B.Offset.X, -B.Offset.Y);
    return local * AParent;
}

void DrawInsert(TsgCADDrawContext& C, const TsgDXFInsert* I)
{
    const TsgDXFBlock* block = I->Block();
    if (block && C.Depth < TsgDXFConverter::MaxInsertDepth) {
        TsgCADDrawContext child = C;
        child.Depth = C.Depth + 1;
        child.BlockColor = I->GetColor(C.BlockColor);
        const int cols = std::max<int>(1, I->ColCount), rows = std::max<int>(1, I->RowCount);
        const quint8 type = C.Matrix.type();
        const bool steps = StepsFit(*I, *block, type);
        const TAffineSteps turned = steps ? InsertTurn(*I, I->Turn()) : TAffineSteps{};
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                if (steps)
                    CellMatrix(*I, *block, turned, c, r, C.Matrix, type, child.Matrix);
                else
                    child.Matrix = CellMatrixByCalls(*I, *block, c, r, C.Matrix);
                DrawGroupEntities(child, block, true);
            }
    }
    for (const auto& attrib : I->Attribs)
        if (!(attrib->Flags & 1))
            DrawOne(C, attrib.get());
}

void DrawGroupEntities(TsgCADDrawContext& C, const TsgDXFGroup* G, bool AInBlock)
{
    for (int i = 0; i < G->Count() && !RenderAborted(); ++i) {
        const TsgDXFEntity* e = G->Entities(i);
        const TsgCADEntities kind = e->EntType();
        // Attribute definitions of a block show through the inserts' attributes.
        if (AInBlock && kind == ceAttdef)
            continue;
        DrawOne(C, e, kind);
    }
}

// Whether the index was built from the group as it is: the same entities with the same boxes
// (compared bit for bit). Pieces of a large layout are compared at once.
bool IndexCurrent(const TsgCADRenderCache::TGroupIndex& AIndex, const TsgDXFGroup* G)
{
    const int count = G->Count();
    if (size_t(count) != AIndex.Entities.size())
        return false;
    const int pieces = count < 50000 ? 1 : 16;
    std::atomic<bool> same{true};
    const auto piece = [&](int APiece) {
        const int to = int(qint64(count) * (APiece + 1) / pieces);
        for (int i = int(qint64(count) * APiece / pieces); i < to; ++i) {
            const TsgDXFEntity* e = G->Entities(i);
            if (e != AIndex.Entities[size_t(i)]
                || std::memcmp(&e->FBoxRect(), &AIndex.Boxes[size_t(i)], sizeof(TFRect)) != 0) {
                same.store(false, std::memory_order_relaxed);
                return;
            }
            if ((i & 1023) == 0 && !same.load(std::memory_order_relaxed))
                return;
        }
    };
    if (pieces == 1)
        piece(0);
    else
        RunInBandPool(pieces, piece);
    return same.load();
}

// The reach of the blocks the entity draws, worked out once per box stamp.
void NoteBlockReach(TsgCADRenderCache& ACache, const TsgDXFEntity* E, int ADepth)
{
    const TsgCADEntities kind = E->EntType();
    if (kind != ceInsert && kind != ceDimension && kind != ceACADTable && kind != ceMText)
        return;
    const TsgDXFBlock* block = static_cast<const TsgDXFInsert*>(E)->Block();
    // A block met before (or inserted into itself) keeps what it has.
    if (!block || !ACache.BlockReach.try_emplace(block, 0.0).second || ADepth >= TsgDXFConverter::MaxInsertDepth)
        return;
    double reach = 0;
    for (int i = 0; i < block->Count(); ++i) {
        const TsgDXFEntity* e = block->Entities(i);
        NoteBlockReach(ACache, e, ADepth + 1);
        reach = std::max(reach, GlyphReach(ACache, e));
    }
    ACache.BlockReach[block] = reach;
}

// Height times stretch below which a text gets no glyph reach (TextReach).
constexpr double TextDrawnFrom = 0.5 * (1 - 1e-6);

void PrepareIndex(TsgCADRenderCache& ACache, const TsgDXFGroup* G, quint32 AStamp)
{
    // Read first: a change made while the index is checked or built moves it past this.
    const quint64 changes = TsgDXFEntity::ChangeStamp();
    auto it = ACache.Indexes.find(G);
    if (it != ACache.Indexes.end() && it->second.TextReach == ACache.TextReach && it->second.BoxStamp == AStamp) {
        // No box written and no list changed since the index was last found current.
        if (it->second.Changes == changes && it->second.Entities.size() == size_t(G->Count()))
            return;
        if (IndexCurrent(it->second, G)) {
            it->second.Changes = changes;
            return;
        }
    }
    auto& slot = ACache.Indexes[G];
    const size_t count = size_t(G->Count());
    slot.Entities.resize(count);
    slot.Boxes.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const TsgDXFEntity* e = G->Entities(int(i));
        slot.Entities[i] = e;
        slot.Boxes[i] = e->FBoxRect();
    }
    // Texts and inserts are found where their glyphs may reach, from leaves of their own; a
    // text by its own box where it gets no reach (TextReach: height times the stretch far
    // below half a pixel).
    std::vector<TFRect> reached = slot.Boxes;
    std::vector<bool> widened(count, false);
    std::vector<TsgSpatialIndex::TTight> tight;
    for (size_t i = 0; i < count; ++i) {
        const TsgDXFEntity* e = slot.Entities[i];
        NoteBlockReach(ACache, e, 0);
        TFRect& box = reached[i];
        if (const double reach = GlyphReach(ACache, e); reach > 0 && !box.IsEmpty()) {
            box = {box.Left - reach, box.Top + reach, box.Right + reach, box.Bottom - reach};
            widened[i] = true;
            if (const TsgCADEntities kind = e->EntType(); kind == ceText || kind == ceAttdef || kind == ceAttrib) {
                tight.resize(count);
                tight[i] = {slot.Boxes[i], static_cast<const TsgDXFText*>(e)->Height};
            }
        }
    }
    slot.Index.Build(reached, widened, tight);
    slot.TextReach = ACache.TextReach;
    slot.BoxStamp = AStamp;
    slot.Changes = changes;
}

// Asks for the memory an entity's own fields that its drawing reads, once its kind can be read
// without waiting; gives the kind.
TsgCADEntities PrefetchEntity(const TsgDXFEntity* E)
{
    // By kind, how far its fields that the drawing reads go (six lines at most).
    static constexpr auto Reach = [] {
        std::array<quint16, ceLayer + 1> reach{};
        for (size_t k = 0; k < reach.size(); ++k) {
            size_t size = 192;
            switch (TsgCADEntities(k)) {
            case cePoint: size = sizeof(TsgDXFPoint); break;
            case ceLine: size = sizeof(TsgDXFLine); break;
            case ceSolid:
            case ceTrace: size = sizeof(TsgDXFSolid); break;
            case ceCircle: size = sizeof(TsgDXFCircle); break;
            case ceArc: size = sizeof(TsgDXFArc); break;
            case ceEllipse: size = sizeof(TsgDXFEllipse); break;
            case cePolyline:
            case ceLWPolyline:
            case cePenLine: size = sizeof(TsgDXFPolyline); break;
            case ceText:
            case ceAttrib:
            case ceAttdef: size = sizeof(TsgDXFText); break;
            case ceInsert:
            case ceDimension:
            case ceACADTable: size = sizeof(TsgDXFInsert); break;
            default: break;
            }
            reach[k] = quint16(std::min<size_t>(size, 6 * 64));
        }
        return reach;
    }();
    const TsgCADEntities kind = E->EntType();
    const size_t reach = size_t(kind) < Reach.size() ? Reach[kind] : 192;
    const char* at = reinterpret_cast<const char*>(E);
    for (size_t off = 64; off < reach; off += 64)
        __builtin_prefetch(at + off);
    return kind;
}

// Asks for a polyline's vertex lists, once the entity's fields are at hand.
void PrefetchVertices(const TsgDXFEntity* E, TsgCADEntities kind)
{
    if (kind != cePolyline && kind != ceLWPolyline && kind != cePenLine)
        return;
    auto* p = static_cast<const TsgDXFPolyline*>(E);
    const qsizetype n = p->PolyPoints.size();
    if (n > 0) {
        // The first and last line of the points: a few vertices span two.
        __builtin_prefetch(p->PolyPoints.constData());
        __builtin_prefetch(p->PolyPoints.constData() + (n - 1));
    }
    if (!p->Bulges.isEmpty())
        __builtin_prefetch(p->Bulges.constData());
}

void DrawLayoutEntitiesQueued(TsgCADDrawContext& C, const TsgDXFGroup* G);

// A layout's entities that meet the band, through its index when it has one; every line drawn
// when it returns.
void DrawLayoutEntities(TsgCADDrawContext& C, const TsgDXFGroup* G)
{
    DrawLayoutEntitiesQueued(C, G);
    FlushLines(C);
}

void DrawLayoutEntitiesQueued(TsgCADDrawContext& C, const TsgDXFGroup* G)
{
    auto it = C.Cache->Indexes.find(G);
    bool invertible = false;
    const QTransform inverse = C.Matrix.inverted(&invertible);
    if (it == C.Cache->Indexes.end() || !invertible) {
        DrawGroupEntities(C, G, false);
        return;
    }
    std::vector<int> items;
    it->second.Index.Query(inverse.mapRect(C.PixelClip), items, StretchOf(C).Largest, TextDrawnFrom);
    // Checked against the group before this render: the list is the group's.
    const TsgDXFEntity* const* entities = it->second.Entities.data();
    // The entities lie all over the heap: each is asked for ahead of its turn in four steps,
    // its place in the group's list, its first line (the kind), what its kind reads, then its
    // vertex lists: each step reads only what an earlier one asked for.
    constexpr size_t ListAhead = 32, Ahead = 16, KindAhead = 8, VertexAhead = 3;
    // Items come in ascending order: those past the list, if any, are last.
    const int count = int(it->second.Entities.size());
    if (!items.empty() && items.back() >= count)
        items.erase(std::lower_bound(items.begin(), items.end(), count), items.end());
    const int* item = items.data();
    const size_t n = items.size();
    // The kinds from KindAhead on, each asked for once (a virtual call) and kept until drawn.
    std::array<TsgCADEntities, 16> kinds{};
    static_assert(KindAhead < kinds.size() && VertexAhead < KindAhead && KindAhead < Ahead && Ahead < ListAhead);
    for (size_t k = 0; k < std::min(n, KindAhead); ++k)
        kinds[k] = entities[item[k]]->EntType();
    // While every step has its item, then the last ones; an abort is looked for every few.
    constexpr size_t AbortEvery = 8;
    size_t k = 0;
    for (; k + ListAhead < n; ++k) {
        if (k % AbortEvery == 0 && RenderAborted())
            return;
        __builtin_prefetch(entities + item[k + ListAhead]);
        __builtin_prefetch(entities[item[k + Ahead]]);
        kinds[(k + KindAhead) % kinds.size()] = PrefetchEntity(entities[item[k + KindAhead]]);
        PrefetchVertices(entities[item[k + VertexAhead]], kinds[(k + VertexAhead) % kinds.size()]);
        DrawOne(C, entities[item[k]], kinds[k % kinds.size()]);
    }
    for (; k < n; ++k) {
        if (k % AbortEvery == 0 && RenderAborted())
            return;
        if (k + Ahead < n)
            __builtin_prefetch(entities[item[k + Ahead]]);
        if (k + KindAhead < n)
            kinds[(k + KindAhead) % kinds.size()] = PrefetchEntity(entities[item[k + KindAhead]]);
        if (k + VertexAhead < n)
            PrefetchVertices(entities[item[k + VertexAhead]], kinds[(k + VertexAhead) % kinds.size()]);
        DrawOne(C, entities[item[k]], kinds[k % kinds.size()]);
    }
}

TsgCADFontInfo FontInfo(const QString& AFamily)
{
    QFont font(AFamily);
    font.setPixelSize(100);
    const QFontMetricsF fm(font);
    const double cap = fm.capHeight();
    return {AFamily, cap > 10 ? cap / 100 : 0.7, std::max(fm.maxWidth() / 100, 2.0),
            std::max((fm.ascent() + fm.descent()) / 100, 2.0)};
}

void PrepareFonts(const TsgCADImage& AImage, TsgCADRenderCache& ACache)
{
    if (ACache.DefaultFont.Family.isEmpty())
        ACache.DefaultFont = FontInfo(QString::fromLatin1(sgCJKFontFamily));
    const QStringList families = QFontDatabase::families();
    for (const TsgDXFStyle& style : AImage.Converter()->Styles) {
        const QString key = style.Name.toUpper();
        if (ACache.Fonts.contains(key))
            continue;
        // "simhei.ttf" -> a family "SimHei" when installed; shape fonts have none.
        QString base = style.PrimaryFont.section(u'/', -1).section(u'\\', -1);
        if (base.contains(u'.'))
            base = base.left(base.lastIndexOf(u'.'));
        QString found;
        if (!style.PrimaryFont.endsWith(QLatin1String(".shx"), Qt::CaseInsensitive) && !base.isEmpty())
            for (const QString& f : families)
                if (f.compare(base, Qt::CaseInsensitive) == 0)
                    found = f;
        ACache.Fonts.insert(key, found.isEmpty() ? ACache.DefaultFont : FontInfo(found));
    }
    std::array<double, 3> reach{};
    const auto note = [&reach](const TsgCADFontInfo& AFont) {
        reach = {std::max(reach[0], AFont.Advance / AFont.CapRatio), std::max(reach[1], AFont.Depth / AFont.CapRatio),
                 std::max(reach[2], 1 / AFont.CapRatio)};
    };
    note(ACache.DefaultFont);
    for (const TsgCADFontInfo& f : std::as_const(ACache.Fonts))
        note(f);
    const quint32 stamp = AImage.Converter()->BoxStamp();
    if (reach != ACache.TextReach || stamp != ACache.ReachStamp) {
        ACache.TextReach = reach;
        ACache.ReachStamp = stamp;
        ACache.BlockReach.clear();
    }
}

// The state of a drawing through AMatrix into the pixels of AClip (a little widened).
TsgCADDrawContext NewContext(const TsgCADImage& AImage, const TsgCADRenderCache& ACache, QPainter& APainter,
                             TsgCADPenState& APen, const QTransform& AMatrix, const QRectF& AClip)
{
    TsgCADDrawContext c;
    c.Pen = &APen;
    c.Image = &AImage;
    c.Cache = &ACache;
    c.Painter = &APainter;
    c.Matrix = AMatrix;
    c.PixelClip = AClip.adjusted(-1, -1, 1, 1);
    c.BlockColor = AImage.DefaultColor;
    return c;
}

} // namespace

QTransform sgInsertMatrix(const TsgDXFInsert& AInsert, const TsgDXFBlock& ABlock, int ACol, int ARow,
                          const QTransform& AParent)
{
    const quint8 type = AParent.type();
    if (!StepsFit(AInsert, ABlock, type))
        return CellMatrixByCalls(AInsert, ABlock, ACol, ARow, AParent);
    QTransform m;
    CellMatrix(AInsert, ABlock, InsertTurn(AInsert, AInsert.Turn()), ACol, ARow, AParent, type, m);
    return m;
}

QRectF sgMapBox(const QTransform& m, const TFRect& R) { return MapBox(m, R); }

const TsgCADFontInfo& TsgCADRenderCache::FontOf(const QString& AStyle) const
{
    auto it = Fonts.constFind(AStyle.toUpper());
    return it == Fonts.constEnd() ? DefaultFont : *it;
}

quint32 sgDrawColor(const TsgCADImage& AImage, quint32 AColor)
{
    quint32 c = AColor | 0xFF000000u;
    switch (AImage.DrawMode) {
    case dmBlack: return AImage.DefaultColor | 0xFF000000u;
    case dmGray: {
        const int g = (RedComponent(c) * 30 + GreenComponent(c) * 59 + BlueComponent(c) * 11) / 100;
        c = 0xFF000000u | quint32(g) << 16 | quint32(g) << 8 | quint32(g);
        break;
    }
    case dmNormal: break;
    }
    if ((c & 0xFFFFFFu) == (AImage.BackgroundColor & 0xFFFFFFu))
        return AImage.DefaultColor | 0xFF000000u;
    return c;
}

void sgDrawEntityDefault(TsgCADDrawContext& C, const TsgDXFEntity* E)
{
    switch (C.KindEntity == E ? C.Kind : E->EntType()) {
    case ceLine: {
        auto* l = static_cast<const TsgDXFLine*>(E);
        // An opaque hair line straight into the band's pixels: no pen to set, nothing queued
        // before it (a line is never queued while lines are set directly).
        if (C.HairLines && C.DirectDots && (C.Color >> 24) == 0xFF) {
            FlushLines(C);
            const TMapKind mk = MapKindOf(C.Matrix);
            C.HairLines->Line(MapAs(mk, C.Matrix, l->Point.X, l->Point.Y),
                MapAs(mk, C.Matrix, l->Point1.X, l->Point1.Y), C.Color);
            break;
        }
        SetPen(C);
        QueueLine(C, Map(C, l->Point), Map(C, l->Point1));
        break;
    }
    case cePoint: Dot(C, Map(C, static_cast<const TsgDXFPoint*>(E)->Point)); break;
    case ceSolid:
    case ceTrace: {
        auto* s = static_cast<const TsgDXFSolid*>(E);
        // The third and fourth corners are stored crosswise.
        const QPointF pts[4] = {Map(C, s->Point), Map(C, s->Point1), Map(C, s->Point3), Map(C, s->Point2)};
        FlushLines(C);
        C.Painter->setPen(Qt::NoPen);
        ForgetPen(C);
        C.Painter->setBrush(ToQColor(C.Color));
        C.Painter->drawPolygon(pts, 4);
        C.Painter->setBrush(Qt::NoBrush);
        break;
    }
    case ceCircle: {
        auto* c = static_cast<const TsgDXFCircle*>(E);
        DrawArc(C, c->Point, c->Radius, c->Radius, 1, 0, 0, 2 * std::numbers::pi, 1, 0);
        break;
    }
    case ceArc: {
        auto* a = static_cast<const TsgDXFArc*>(E);
        const double start = a->StartAngle * DegToRad;
        const auto [startCos, startSin] = StartTurnOf(*a, start);
        DrawArc(C, a->Point, a->Radius, a->Radius, 1, 0, start, a->EndAngle * DegToRad, startCos, startSin);
        break;
    }
    case ceEllipse: {
        auto* e = static_cast<const TsgDXFEllipse*>(E);
        const TsgDXFEllipse::TAxisTurn axis = AxisTurnOf(*e);
        const auto [startCos, startSin] = StartTurnOf(*e, e->StartAngle);
        DrawArc(C, e->Point, axis.Major, axis.Major * e->Ratio, axis.Cos, axis.Sin, e->StartAngle, e->EndAngle,
                startCos, startSin);
        break;
    }
    case cePolyline:
    case ceLWPolyline:
    case cePenLine: {
        auto* p = static_cast<const TsgDXFPolyline*>(E);
        const TScales scales = ScalesOf(C);
        TPointRoom room(C);
        const qsizetype count = PolylinePoints(C, *p, room, scales.Largest);
        QPointF* points = room.Make(count, 0);
        const double width = p->ConstWidth * scales.Vertical;
        DrawMerged(C, points, width < 1.5 ? MergeInPixels(points, count) : count, width);
        break;
    }
    case ceSpline: {
        auto* s = static_cast<const TsgDXFSpline*>(E);
        if (s->Curve.isEmpty())
            DrawPoints(C, s->PolyPoints);
        else
            DrawPoints(C, s->Curve);
        break;
    }
    case ceLeader:
    case ceMLine: DrawPoints(C, static_cast<const TsgCADBasePolyline*>(E)->PolyPoints); break;
    case ceHatch: DrawHatch(C, *static_cast<const TsgCADHatch*>(E)); break;
    case ceText:
    case ceAttrib: {
        auto* t = static_cast<const TsgDXFText*>(E);
        DrawTextLine(C, *t, t->Text);
        break;
    }
    case ceAttdef: {
        auto* t = static_cast<const TsgDXFAttdef*>(E);
        DrawTextLine(C, *t, t->Tag);
        break;
    }
    case ceMText: {
        // Its lines as plain texts, never through the image's own drawing of texts.
        if (const TsgDXFBlock* block = static_cast<const TsgDXFMText*>(E)->Block())
            for (int i = 0; i < block->Count(); ++i)
                if (auto* t = dynamic_cast<const TsgDXFText*>(block->Entities(i)))
                    DrawTextLine(C, *t, t->Text);
        break;
    }
    case ceInsert:
    case ceDimension:
    case ceACADTable: DrawInsert(C, static_cast<const TsgDXFInsert*>(E)); break;
    default: break;
    }
}

void TsgCADImage::DrawEntity(TsgCADDrawContext& AContext, const TsgDXFEntity* AEntity) const
{
    sgDrawEntityDefault(AContext, AEntity);
}

QList<TFPoint> sgFlattenSpline(const TsgDXFSpline& S, int ASegmentsPerSpan)
{
    const int n = int(S.Controls.size()), p = S.Degree;
    if (n < 2 || p < 1 || p >= n || S.Knots.size() != n + p + 1)
        return S.Controls.isEmpty() ? S.Fit : S.Controls;
    const QList<double>& U = S.Knots;
    const bool rational = S.Weights.size() == n;
    QList<TFPoint> out;
    std::vector<double> wx(size_t(p + 1)), wy(size_t(p + 1)), ww(size_t(p + 1));
    auto eval = [&](double u) {
        int k = p;
        while (k < n - 1 && u >= U[k + 1])
            ++k;
        for (int j = 0; j <= p; ++j) {
            const TFPoint& c = S.Controls[k - p + j];
            const double w = rational ? S.Weights[k - p + j] : 1;
            wx[size_t(j)] = c.X * w, wy[size_t(j)] = c.Y * w, ww[size_t(j)] = w;
        }
        // de Boor's recursion on homogeneous points.
        for (int r = 1; r <= p; ++r)
            for (int j = p; j >= r; --j) {
                const int i = k - p + j;
                const double d = U[i + p - r + 1] - U[i];
                const double a = d == 0 ? 0 : (u - U[i]) / d;
                wx[size_t(j)] = (1 - a) * wx[size_t(j - 1)] + a * wx[size_t(j)];
                wy[size_t(j)] = (1 - a) * wy[size_t(j - 1)] + a * wy[size_t(j)];
                ww[size_t(j)] = (1 - a) * ww[size_t(j - 1)] + a * ww[size_t(j)];
            }
        const double w = ww[size_t(p)] != 0 ? ww[size_t(p)] : 1;
        out.append({wx[size_t(p)] / w, wy[size_t(p)] / w, 0});
    };
    const double u0 = U[p], u1 = U[n];
    if (!(u1 > u0))
        return S.Controls;
    const int total = std::clamp((n - p) * ASegmentsPerSpan, 2, 4096);
    for (int i = 0; i <= total; ++i)
        eval(u0 + (u1 - u0) * i / total);
    return out;
}

void sgRenderBand(const TsgCADImage& AImage, const TsgCADRenderCache& ACache, TBitmap32& ABandView,
                  const QRect& ABandRect, const QRect* AArea)
{
    QPainter& p = ABandView.Painter();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.resetTransform();
    p.fillRect(AArea ? ABandRect.intersected(*AArea) : ABandRect, ToQColor(AImage.BackgroundColor | 0xFF000000u));
    p.setBrush(Qt::NoBrush);
    TsgCADPenState pen;
    QPolygonF scratch;
    TsgCADArcStep arc;
    TsgCADDrawContext c = NewContext(AImage, ACache, p, pen, AImage.DrawMatrix, QRectF(ABandRect));
    c.Scratch = &scratch;
    c.Arc = &arc;
    c.Target = &ABandView;
    c.DirectDots = true;
    const TRect& clip = ABandView.ClipRect();
    TsgHairLines hairLines(reinterpret_cast<quint32*>(ABandView.PixelRow(0)),
                           std::as_const(ABandView).Image().bytesPerLine() / qsizetype(sizeof(quint32)), ABandView.Width(),
                           ABandView.Height(), QRect(clip.Left, clip.Top, clip.Width(), clip.Height()));
    c.HairLines = &hairLines;
    const TsgDXFLayout* layout = AImage.CurrentLayout();
    DrawLayoutEntities(c, layout);
    if (layout->IsModel())
        return;
    // Paper: model space through each viewport but the sheet's own (ID 1).
    const TsgDXFLayout* model = AImage.Converter()->ModelLayout();
    for (int i = 0; i < layout->Count(); ++i) {
        auto* vp = dynamic_cast<const TsgDXFViewport*>(layout->Entities(i));
        if (!vp || vp->ID == 1 || vp->Status == 0 || vp->MSpaceHeight <= 0 || vp->PSpaceHeight <= 0
            || !vp->Visible() || !LayerShown(vp))
            continue;
        const QRectF sheet(vp->PSpaceCenter.X - vp->PSpaceWidth / 2, vp->PSpaceCenter.Y - vp->PSpaceHeight / 2,
                           vp->PSpaceWidth, vp->PSpaceHeight);
        const QRectF clip = c.Matrix.mapRect(sheet).intersected(c.PixelClip);
        if (clip.isEmpty())
            continue;
        const double k = vp->PSpaceHeight / vp->MSpaceHeight;
        QTransform view;
        view.translate(vp->PSpaceCenter.X, vp->PSpaceCenter.Y);
        view.scale(k, k);
        view.translate(-(vp->ViewTarget.X + vp->MSpaceCenter.X), -(vp->ViewTarget.Y + vp->MSpaceCenter.Y));
        TsgCADDrawContext vc = c;
        vc.Matrix = view * c.Matrix;
        vc.PixelClip = clip;
        vc.DirectDots = false;   // the painter clips to the viewport too
        vc.HairLines = nullptr;
        p.save();
        p.setClipRect(clip, Qt::IntersectClip);
        DrawLayoutEntities(vc, model);
        p.restore();
        pen.Width = -1;
    }
}

void sgRenderImage(const TsgCADImage& AImage, TsgCADRenderCache& ACache, TBitmap32& ABuffer, int ABandCount,
                   const QRect* AArea)
{
    if (ABuffer.Empty())
        return;
    const TsgDXFLayout* layout = AImage.CurrentLayout();
    // The fonts first: the index finds texts where their glyphs may reach.
    PrepareFonts(AImage, ACache);
    PrepareIndex(ACache, layout, ACache.ReachStamp);
    if (!layout->IsModel())
        PrepareIndex(ACache, AImage.Converter()->ModelLayout(), ACache.ReachStamp);
    DrawInBands(ABuffer, ABandCount, [&](TBitmap32& view, const QRect& band) {
        sgRenderBand(AImage, ACache, view, band, AArea);
        view.EndPaint();
    });
}

bool sgEntityCovers(const TsgCADImage& AImage, const TsgCADRenderCache& ACache, const TsgDXFEntity* AEntity,
                    const QTransform& AMatrix, const QRect& APixels)
{
    if (APixels.isEmpty() || !AEntity)
        return false;
    QImage scratch(APixels.size(), QImage::Format_ARGB32_Premultiplied);
    scratch.fill(0);
    {
        QPainter p(&scratch);
        p.setRenderHint(QPainter::Antialiasing, false);
        TsgCADPenState pen;
        TsgCADDrawContext c =
            NewContext(AImage, ACache, p, pen, AMatrix * QTransform::fromTranslate(-APixels.left(), -APixels.top()),
                       QRectF(0, 0, APixels.width(), APixels.height()));
        DrawOne(c, AEntity);
        FlushLines(c);
    }
    for (int y = 0; y < scratch.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x)
            if (qAlpha(row[x]) != 0)
                return true;
    }
    return false;
}

void TsgCADImage::DrawToBuffer(TBitmap32& ABuffer, int ABandCount)
{
    if (!FRenderCache)
        FRenderCache = std::make_unique<TsgCADRenderCache>();
    // Indexes hold entity numbers only; they are checked against the layout's contents
    // whenever the entities' change stamp has moved.
    sgRenderImage(*this, *FRenderCache, ABuffer, ABandCount, nullptr);
    const TRect& clip = ABuffer.ClipRect();
    RenderDone(DrawMatrix, QRect(clip.Left, clip.Top, clip.Width(), clip.Height()));
}

void TsgCADImage::StretchDraw(TBitmap32& ABuffer, const QRect& ARect, int ABandCount, bool ARecord)
{
    const QTransform saved = DrawMatrix;
    DrawMatrix = StretchMatrix(QRectF(ARect));
    if (!FRenderCache)
        FRenderCache = std::make_unique<TsgCADRenderCache>();
    sgRenderImage(*this, *FRenderCache, ABuffer, ABandCount, &ARect);
    if (!ARecord) {
        DrawMatrix = saved;
        return;
    }
    const TRect& clip = ABuffer.ClipRect();
    RenderDone(DrawMatrix, ARect.intersected(QRect(clip.Left, clip.Top, clip.Width(), clip.Height())));
}

void TsgCADImage::StretchDrawRows(TBitmap32& ABuffer, const QRect& ARect, const QRect& ARows, bool ARecord)
{
    TBitmap32 rows = TBitmap32::View(ABuffer, TRect{ARows.left(), ARows.top(), ARows.right() + 1, ARows.bottom() + 1});
    StretchDraw(rows, ARect, 0, false);
    if (!ARecord)
        return;
    DrawMatrix = StretchMatrix(QRectF(ARect));
    const TRect& clip = ABuffer.ClipRect();
    RenderDone(DrawMatrix, ARect.intersected(QRect(clip.Left, clip.Top, clip.Width(), clip.Height())));
}
