#include "Drawing/cad/kit/unsgHairLine.h"
#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int CapBegin = 1, CapEnd = 2;
// The way a run goes along its axis.
enum : quint8 { Down = 1, Up = 2, Right = 4, Left = 8, VerticalWays = Down | Up, HorizontalWays = Right | Left };

// Pixels in 26.6 fixed point, cut towards zero as the painter converts.
int Fixed(double AValue) { return static_cast<int>(AValue * 64.); }

// Whether every point lies within AMin..AMax on both axes, which leaves out those not finite.
bool AllWithin(const QPointF* P, qsizetype ACount, const QPointF& AMin, const QPointF& AMax)
{
#if defined(__SSE2__)
    static_assert(sizeof(QPointF) == 2 * sizeof(double));
    // A point's x and y side by side; "not greater or equal" and "not less or equal" are also
    // true for a coordinate that is not a number.
    const __m128d low = _mm_set_pd(AMin.y(), AMin.x()), high = _mm_set_pd(AMax.y(), AMax.x());
    const double* c = reinterpret_cast<const double*>(P);
    __m128d out = _mm_setzero_pd();
    for (qsizetype i = 0; i < ACount; ++i) {
        const __m128d p = _mm_loadu_pd(c + 2 * i);
        out = _mm_or_pd(out, _mm_or_pd(_mm_cmpnge_pd(p, low), _mm_cmpnle_pd(p, high)));
    }
    return _mm_movemask_pd(out) == 0;
#else
    bool within = true;
    for (qsizetype i = 0; i < ACount; ++i)
        within &= (P[i].x() >= AMin.x()) & (P[i].x() <= AMax.x()) & (P[i].y() >= AMin.y()) & (P[i].y() <= AMax.y());
    return within;
#endif
}

} // namespace

TsgHairLines::TsgHairLines(quint32* ABits, qsizetype AStride, int AWidth, int AHeight, const QRect& AClip)
    : FBits(ABits), FStride(AStride), FClip(AClip.intersected(QRect(0, 0, AWidth, AHeight))),
      // A pixel's width beyond the image on each side: a line reaching past it ends the same
      // way whatever part of the image is drawn.
      FMinX(-1), FMaxX(AWidth + 1), FMinY(-1), FMaxY(AHeight + 1),
      FClipWidth(unsigned(std::max(FClip.width(), 0))), FClipHeight(unsigned(std::max(FClip.height(), 0)))
{
}

void TsgHairLines::Line(const QPointF& A, const QPointF& B, quint32 AColor)
{
    FColor = AColor;
    if (A == B) {
        // A line of no length is the pixel its point rounds to.
        if (std::abs(A.x()) < 1e9 && std::abs(A.y()) < 1e9)
            Plot(qRound(A.x()), qRound(A.y()));
        return;
    }
    FLast = {-1, -1};
    // Most lines lie within the image, so are finite too: nothing to cut.
    if (Inside(A.x(), A.y()) && Inside(B.x(), B.y())) [[likely]] {
        Pixels(A.x(), A.y(), B.x(), B.y(), CapBegin | CapEnd);
        return;
    }
    if (!std::isfinite(A.x()) || !std::isfinite(A.y()) || !std::isfinite(B.x()) || !std::isfinite(B.y()))
        return;
    CutSegment(A.x(), A.y(), B.x(), B.y(), CapBegin | CapEnd);
}

bool TsgHairLines::Draw(const QPointF* P, qsizetype ACount, quint32 AColor, bool AWithin)
{
    // Most lines lie within the image, so are finite too: one pass tells, and their steps need
    // no cut.
    const bool within = AWithin || AllWithin(P, ACount, QPointF(FMinX, FMinY), QPointF(FMaxX, FMaxY));
    if (!within) {
        // A coordinate's exponent bits all set (infinite or not a number) carry into the top bit;
        // one pass of plain integer steps, with no branch a point.
        constexpr quint64 exponent = 0x7FF0000000000000u, carry = 0x0010000000000000u;
        quint64 notFinite = 0;
        for (qsizetype i = 0; i < ACount; ++i)
            notFinite |= ((std::bit_cast<quint64>(P[i].x()) & exponent) + carry)
                         | ((std::bit_cast<quint64>(P[i].y()) & exponent) + carry);
        if (notFinite >> 63)
            return false;
    }
    if (ACount < 2)
        return true;
    FColor = AColor;
    FLast = {-1, -1};
    FLastWay = 0;
    FLastStraight = false;
    // A closed line has no caps, and its first run joins its last.
    const bool closed = P[0].x() == P[ACount - 1].x() && P[0].y() == P[ACount - 1].y();
    if (closed && ACount > 2) {
        FDry = true;
        const QPointF &a = P[ACount - 2], &b = P[ACount - 1];
        if (within)
            Pixels(a.x(), a.y(), b.x(), b.y(), 0);
        else
            OneSegment(a.x(), a.y(), b.x(), b.y(), 0);
        FDry = false;
    }
    int caps = closed ? 0 : CapBegin;
    QPointF from = P[0];
    if (within) {
        // Each point turned to 26.6 once, as the end of one step and the start of the next.
        int fromX = Fixed(from.x()), fromY = Fixed(from.y());
        for (qsizetype i = 1; i < ACount; ++i) {
            if (!closed && i + 1 == ACount)
                caps |= CapEnd;
            const double x = P[i].x(), y = P[i].y();
            const int toX = Fixed(x), toY = Fixed(y);
            const bool moved = Pixels(fromX, fromY, toX, toY, caps)
                               || std::abs(x - from.x()) + std::abs(y - from.y()) >= 1.0;
            // A step that lit nothing and was under a pixel long is joined to the next one, so
            // that many tiny steps still make a line.
            if (moved || i == 1 || i + 1 == ACount) {
                from = P[i];
                fromX = toX;
                fromY = toY;
            }
            caps = 0;
        }
        return true;
    }
    // Each point tested against the image once, as the end of one step and the start of the next.
    bool fromInside = Inside(from.x(), from.y());
    for (qsizetype i = 1; i < ACount; ++i) {
        if (!closed && i + 1 == ACount)
            caps |= CapEnd;
        const double x = P[i].x(), y = P[i].y();
        const bool inside = Inside(x, y);
        const bool moved = fromInside && inside ? Pixels(from.x(), from.y(), x, y, caps)
                                                      || std::abs(x - from.x()) + std::abs(y - from.y()) >= 1.0
                                                : CutSegment(from.x(), from.y(), x, y, caps);
        if (moved || i == 1 || i + 1 == ACount) {
            from = P[i];
            fromInside = inside;
        }
        caps = 0;
    }
    return true;
}

// Cuts the line to AMin..AMax along axis A, B moving along; false when nothing is left. In this
// order and in floating point, as the painter cuts before it turns to pixels.
// A line cut at its end mends no joint.
bool TsgHairLines::ClipAxis(double& A1, double& B1, double& A2, double& B2, double AMin, double AMax, TPixel& ALast)
{
    if (A1 < AMin) {
        if (A2 <= AMin) {
            ALast.X = -1;
            return false;
        }
        B1 += (B2 - B1) / (A2 - A1) * (AMin - A1);
        A1 = AMin;
    } else if (A1 > AMax) {
        if (A2 >= AMax) {
            ALast.X = -1;
            return false;
        }
        B1 += (B2 - B1) / (A2 - A1) * (AMax - A1);
        A1 = AMax;
    }
    if (A2 < AMin) {
        ALast.X = -1;
        B2 += (B2 - B1) / (A2 - A1) * (AMin - A2);
        A2 = AMin;
    } else if (A2 > AMax) {
        ALast.X = -1;
        B2 += (B2 - B1) / (A2 - A1) * (AMax - A2);
        A2 = AMax;
    }
    return true;
}

// Whether the next step of a line starts at this one's end: it lit pixels, was a pixel long or
// more, or lies outside the image.
Q_ALWAYS_INLINE bool TsgHairLines::Segment(double X1, double Y1, double X2, double Y2, int ACaps)
{
    // Most lines lie within the image: nothing to cut.
    if (std::min(X1, X2) >= FMinX && std::max(X1, X2) <= FMaxX && std::min(Y1, Y2) >= FMinY
        && std::max(Y1, Y2) <= FMaxY) [[likely]]
        return Pixels(X1, Y1, X2, Y2, ACaps) || std::abs(X2 - X1) + std::abs(Y2 - Y1) >= 1.0;
    return CutSegment(X1, Y1, X2, Y2, ACaps);
}

// A segment drawn on its own, out of line: the polyline's loop keeps its own copy inline.
Q_NEVER_INLINE bool TsgHairLines::OneSegment(double X1, double Y1, double X2, double Y2, int ACaps)
{
    return Segment(X1, Y1, X2, Y2, ACaps);
}

// Apart, so that the cut's ends in memory do not cost the lines within the image.
Q_NEVER_INLINE bool TsgHairLines::CutSegment(double X1, double Y1, double X2, double Y2, int ACaps)
{
    const bool long_ = std::abs(X2 - X1) + std::abs(Y2 - Y1) >= 1.0;
    if (!ClipAxis(X1, Y1, X2, Y2, FMinX, FMaxX, FLast) || !ClipAxis(Y1, X1, Y2, X2, FMinY, FMaxY, FLast))
        return true;
    return Pixels(X1, Y1, X2, Y2, ACaps) || long_;
}

// Whether the step lit pixels (or has none to light). Inlined, so that its ends stay in
// registers for the callers' length test after it.
Q_ALWAYS_INLINE bool TsgHairLines::Pixels(double X1, double Y1, double X2, double Y2, int ACaps)
{
    return Pixels(Fixed(X1), Fixed(Y1), Fixed(X2), Fixed(Y2), ACaps);
}

// The same with the ends in 26.6.
Q_ALWAYS_INLINE bool TsgHairLines::Pixels(int X1, int Y1, int X2, int Y2, int ACaps)
{
    const int dx = std::abs(X2 - X1), dy = std::abs(Y2 - Y1);
    if (dx < dy)
        return Run<true>(Y1, X1, Y2, X2, ACaps);
    if (dx == 0)
        return true;
    return Run<false>(X1, Y1, X2, Y2, ACaps);
}

// One pixel for each pixel centre the run crosses along its longer axis M (N: the other one),
// half a pixel more at a capped end; where it joins the run before, its first pixel is not
// that run's last again and no gap is left.
template <bool Vertical>
Q_ALWAYS_INLINE bool TsgHairLines::Run(int M1, int N1, int M2, int N2, int ACaps)
{
    constexpr quint8 ahead = Vertical ? Down : Right, back = Vertical ? Up : Left,
                     ways = Vertical ? VerticalWays : HorizontalWays;
    const auto at = [](int m, qint64 n) { return Vertical ? TPixel{int(n >> 16), m} : TPixel{m, int(n >> 16)}; };
    quint8 way = ahead;
    const bool swapped = M1 > M2;
    if (swapped) {
        std::swap(M1, M2);
        std::swap(N1, N2);
        ACaps = ((ACaps & CapBegin) << 1) | ((ACaps & CapEnd) >> 1);
        way = back;
    }
    const int length = M2 - M1;
    // Turning back along the same axis: the joint gets a cap so that its pixel is not lost.
    if ((FLastWay ^ ways) == way)
        ACaps |= swapped ? CapEnd : CapBegin;
    const bool capBegin = ACaps & CapBegin;
    if (capBegin)
        M1 -= 32;
    if (ACaps & CapEnd)
        M2 += 32;
    int m = (M1 + 32) >> 6, ms = (M2 + 32) >> 6;
    // A cap that reaches back into the last run's pixel starts after it.
    if (capBegin && (Vertical ? FLast.Y : FLast.X) == m + 1)
        ++m;
    if (m == ms)
        return false;
    // N in 16.16 per pixel of M; divided only now, as many of a curve's steps light no pixel.
    const qint64 inc = qint64(N2 - N1) * 65536 / length;
    qint64 n = qint64(N1) * 1024 - (capBegin ? inc >> 1 : 0);
    n += ((qint64(m) * 64 + (inc > 0 ? 32 : 0) - M1) * inc) >> 6;
    TPixel first = at(m, n), last = ms - m == 1 ? first : at(ms - 1, n + qint64(ms - m - 1) * inc);
    if (swapped)
        std::swap(first, last);
    const bool straight = std::abs(inc) < (1 << 14);
    if (FLast.X >= 0) {
        if (first.X == FLast.X && first.Y == FLast.Y) {
            // The joint's pixel is the last run's: not twice.
            if (swapped)
                --ms;
            else {
                ++m;
                n += inc;
            }
        } else if (FLastWay != way
                   && ((straight && FLastStraight && FLast.X != first.X && FLast.Y != first.Y)
                       || std::abs(FLast.X - first.X) > 1 || std::abs(FLast.Y - first.Y) > 1)) {
            // A gap at the joint: one pixel more at this run's start.
            if (swapped)
                ++ms;
            else {
                --m;
                n -= inc;
            }
        }
    }
    FLastWay = way;
    FLastStraight = straight;
    // One pixel at least, even where the joint took the run's only one.
    if (!FDry)
        Fill<Vertical>(m, std::max(ms - m, 1), n, inc);
    FLast = last;
    return true;
}

// ACount pixels from M on along M, N (16.16) stepping by AInc, those within the clip. Along M they
// are one range; across it N goes one way, so its two ends tell whether the whole range is in.
template <bool Vertical>
Q_ALWAYS_INLINE void TsgHairLines::Fill(int M, int ACount, qint64 N, qint64 AInc)
{
    // Most runs are a curve's step of one pixel.
    if (ACount == 1) {
        const int x = Vertical ? int(N >> 16) : M, y = Vertical ? M : int(N >> 16);
        if (unsigned(x - FClip.left()) < FClipWidth && unsigned(y - FClip.top()) < FClipHeight)
            FBits[y * FStride + x] = FColor;
        return;
    }
    int end = M + ACount;
    // Most others are the few pixels of a curve's step, quicker checked one by one.
    if (ACount > 3 && !FCheckEveryPixel) {
        const int low = Vertical ? FClip.top() : FClip.left(), high = (Vertical ? FClip.bottom() : FClip.right()) + 1;
        if (M < low) {
            N += qint64(low - M) * AInc;
            M = low;
        }
        end = std::min(end, high);
        if (M >= end)
            return;
        const int a = int(N >> 16), b = int((N + qint64(end - M - 1) * AInc) >> 16);
        if (std::min(a, b) >= (Vertical ? FClip.left() : FClip.top())
            && std::max(a, b) <= (Vertical ? FClip.right() : FClip.bottom())) {
            if constexpr (Vertical) {
                for (quint32* row = FBits + M * FStride; M < end; ++M, row += FStride, N += AInc)
                    row[N >> 16] = FColor;
            } else {
                for (quint32* column = FBits + M; M < end; ++M, ++column, N += AInc)
                    column[(N >> 16) * FStride] = FColor;
            }
            return;
        }
    }
    // In locals: a pixel's store could be to any of the members as far as the compiler knows.
    quint32* const bits = FBits;
    const qsizetype stride = FStride;
    const quint32 color = FColor;
    const int left = FClip.left(), top = FClip.top();
    const unsigned width = FClipWidth, height = FClipHeight;
    for (; M < end; ++M, N += AInc) {
        const int x = Vertical ? int(N >> 16) : M, y = Vertical ? M : int(N >> 16);
        if (unsigned(x - left) < width && unsigned(y - top) < height)
            bits[y * stride + x] = color;
    }
}
