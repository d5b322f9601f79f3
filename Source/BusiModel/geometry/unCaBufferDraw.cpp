#include "BusiModel/geometry/unCaBufferDraw.h"
#include "BusiModel/geometry/unCoverageMask.h"
#include <QPainter>
#include <QPainterPath>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double kOverflowLimit = 32768;

int EffectiveCount(const TArrayGPointF& Points, int Count)
{
    return std::clamp(Count, 0, int(Points.size()));
}

// The buffer bounds enlarged by m on every side, corners in the order the reach tests use.
TArrayGPointF ReachRect(const TBitmap32& Buffer, double m)
{
    const TRect b = Buffer.BoundsRect();
    return { { b.Left - m, b.Top - m }, { b.Left - m, b.Bottom + m }, { b.Right + m, b.Bottom + m },
        { b.Right + m, b.Top - m } };
}

bool IsOutside(const TArrayGPointF& Polygon, const TGPointF& P)
{
    return PointInPolygon(Polygon, 4, P, 0, 0) == 2;
}

// Quick answers of the reach tests where the exact ones cannot differ (they allow 1e-6): a
// point well inside the buffer enlarged by m, or points all well beyond one of its sides.
struct TReachBox {
    double L, T, R, B;
    TReachBox(const TBitmap32& Buffer, double m)
        : L(-m + kReachSlack)
        , T(-m + kReachSlack)
        , R(Buffer.Width() + m - kReachSlack)
        , B(Buffer.Height() + m - kReachSlack)
    {
    }
    static constexpr double kReachSlack = 1e-3;
    bool WellInside(double x, double y) const { return x > L && x < R && y > T && y < B; }
    // True when every point lies beyond one same side by more than twice the slack.
    bool AllBeyondOneSide(const TGPointF* P, int n) const
    {
        if (n == 0)
            return false;
        int common = 15;
        for (int i = 0; i < n && common; ++i) {
            const double x = P[i].x, y = P[i].y;
            constexpr double s = 2 * kReachSlack;
            common &= (x < L - s ? 1 : 0) | (x > R + s ? 2 : 0) | (y < T - s ? 4 : 0) | (y > B + s ? 8 : 0);
        }
        return common != 0;
    }
};

bool MeetsRectEdges(const TGLineSeg& Seg, const TArrayGPointF& Rect)
{
    TGPointF p;
    for (int i = 0; i < 4; ++i)
        if (LineSegIntersectPointEx(Seg, { Rect[i], Rect[(i + 1) % 4] }, p, 0, 0))
            return true;
    return false;
}

// Points go to the painter in single precision.
QPolygonF ToQPolygon(const TArrayGPointF& Points, int Count)
{
    QPolygonF poly;
    poly.reserve(Count);
    for (int i = 0; i < Count; ++i)
        poly << QPointF(float(Points[i].x), float(Points[i].y));
    return poly;
}

bool PixelLine(double& X1, double& Y1, double& X2, double& Y2, int& x1, int& y1, int& x2, int& y2)
{
    if (!ClipLineToPixelRange(X1, Y1, X2, Y2))
        return false;
    x1 = TruncPixel(X1);
    y1 = TruncPixel(Y1);
    x2 = TruncPixel(X2);
    y2 = TruncPixel(Y2);
    return true;
}

} // namespace

// --- TCaBaseDraw -------------------------------------------------------------------------

void TCaBaseDraw::DrawBand(TBitmap32& Buffer, double X1, double Y1, double X2, double Y2, double AWidth,
    const TArrayGPointF& ABand, TColor32 OutlineColor, TColor32 FillColor)
{
    Q_UNUSED(X1);
    Q_UNUSED(Y1);
    Q_UNUSED(X2);
    Q_UNUSED(Y2);
    Q_UNUSED(AWidth);
    DrawArea(Buffer, ABand, int(ABand.size()), OutlineColor, FillColor);
}

TCaBaseDraw::TPathCanvas TCaBaseDraw::CreatePathCanvas(
    TColor32 OutlineColor, TColor32 FillColor, int FillAlpha, int StrokeAlpha)
{
    return { SetAlpha(FillColor, FillAlpha), SetAlpha(OutlineColor, StrokeAlpha) };
}

// --- TCaGr32Draw -------------------------------------------------------------------------

namespace {

// One outline of a path: x, y pairs in single precision; an open one is not stroked from its
// last point back to its first (its fill is closed all the same).
struct TPathRing {
    std::vector<double> XY;
    bool Closed = true;
};

TPathRing MakeRing(const TArrayGPointF& Points, int Count, bool Closed)
{
    TPathRing ring;
    ring.Closed = Closed;
    ring.XY.reserve(size_t(Count) * 2);
    for (int i = 0; i < Count; ++i) {
        const double x = float(Points[i].x), y = float(Points[i].y);
        const size_t n = ring.XY.size();
        if (n >= 2 && ring.XY[n - 2] == x && ring.XY[n - 1] == y)
            continue; // a repeated point has no direction to stroke
        ring.XY.push_back(x);
        ring.XY.push_back(y);
    }
    return ring;
}

// The one-pixel stroke of a closed convex outline without sharp corners, as the ring between
// the outline moved half a pixel out and half a pixel in (mitred corners): far fewer edges
// than a band per side. False, adding nothing, for other outlines.
bool AddConvexStroke(TCoverageMask& Mask, const double* P, size_t N)
{
    if (N < 3)
        return false;
    std::vector<double> dx(N), dy(N);
    for (size_t e = 0; e < N; ++e) {
        const size_t b = (e + 1) % N;
        const double ex = P[2 * b] - P[2 * e], ey = P[2 * b + 1] - P[2 * e + 1];
        const double len = std::sqrt(ex * ex + ey * ey);
        if (len == 0)
            return false;
        dx[e] = ex / len;
        dy[e] = ey / len;
    }
    std::vector<double> outer(2 * N), inner(2 * N);
    int turn = 0;
    for (size_t v = 0; v < N; ++v) {
        const size_t prev = (v + N - 1) % N;
        const double cross = dx[prev] * dy[v] - dy[prev] * dx[v];
        const int sign = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        if (sign != 0) {
            if (turn != 0 && sign != turn)
                return false;
            turn = sign;
        }
        const double dot = dx[prev] * dx[v] + dy[prev] * dy[v];
        if (1 + dot < 0.5) // the mitre would reach more than a pixel out
            return false;
        // Sum of the two edges' normals, scaled so that each edge moves by half a pixel.
        const double mx = (-dy[prev] - dy[v]) / (1 + dot) * 0.5, my = (dx[prev] + dx[v]) / (1 + dot) * 0.5;
        outer[2 * v] = P[2 * v] + mx;
        outer[2 * v + 1] = P[2 * v + 1] + my;
        inner[2 * v] = P[2 * v] - mx;
        inner[2 * v + 1] = P[2 * v + 1] - my;
    }
    for (size_t v = 0; v < N; ++v) {
        const size_t w = (v + 1) % N;
        Mask.AddEdge(outer[2 * v], outer[2 * v + 1], outer[2 * w], outer[2 * w + 1]);
        Mask.AddEdge(inner[2 * w], inner[2 * w + 1], inner[2 * v], inner[2 * v + 1]);
    }
    return true;
}

// Fills the rings by the alternate rule and strokes them one pixel wide, anti-aliased; a
// colour with alpha 0 leaves its part out.
void RenderPath(TBitmap32& Buffer, const std::vector<TPathRing>& Rings, TColor32 Fill, TColor32 Stroke)
{
    if (Buffer.Empty())
        return;
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    for (const TPathRing& ring : Rings)
        for (size_t i = 0; i + 1 < ring.XY.size(); i += 2) {
            minX = std::min(minX, ring.XY[i]);
            maxX = std::max(maxX, ring.XY[i]);
            minY = std::min(minY, ring.XY[i + 1]);
            maxY = std::max(maxY, ring.XY[i + 1]);
        }
    thread_local TCoverageMask fillMask, strokeMask;
    const bool hasFill = AlphaComponent(Fill) > 0, hasStroke = AlphaComponent(Stroke) > 0;
    if (hasFill) {
        TCoverageMask& mask = fillMask;
        if (!mask.BeginWithin(minX, minY, maxX, maxY, Buffer.ClipRect(), Buffer.Height()))
            return;
        for (const TPathRing& ring : Rings) {
            const size_t n = ring.XY.size() / 2;
            for (size_t i = 0; i < n; ++i) {
                const size_t j = (i + 1) % n;
                mask.AddEdge(ring.XY[2 * i], ring.XY[2 * i + 1], ring.XY[2 * j], ring.XY[2 * j + 1]);
            }
        }
        mask.Resolve(true);
    }
    if (hasStroke) {
        TCoverageMask& mask = strokeMask;
        if (!mask.BeginWithin(minX, minY, maxX, maxY, Buffer.ClipRect(), Buffer.Height()))
            return;
        for (const TPathRing& ring : Rings) {
            size_t n = ring.XY.size() / 2;
            const double* p = ring.XY.data();
            if (ring.Closed && n > 1 && p[0] == p[2 * n - 2] && p[1] == p[2 * n - 1])
                --n;
            if (ring.Closed && AddConvexStroke(mask, p, n))
                continue;
            const size_t edges = ring.Closed ? (n > 1 ? n : 0) : (n > 0 ? n - 1 : 0);
            // Half normals of the edges: each edge is a band one pixel wide, and the bands meet
            // in bevels.
            std::vector<double> nx(edges), ny(edges);
            for (size_t e = 0; e < edges; ++e) {
                const size_t a = e, b = (e + 1) % n;
                const double dx = p[2 * b] - p[2 * a], dy = p[2 * b + 1] - p[2 * a + 1];
                const double len = std::sqrt(dx * dx + dy * dy);
                nx[e] = -dy / len * 0.5;
                ny[e] = dx / len * 0.5;
                const double band[8]
                    = { p[2 * a] + nx[e], p[2 * a + 1] + ny[e], p[2 * b] + nx[e], p[2 * b + 1] + ny[e],
                          p[2 * b] - nx[e], p[2 * b + 1] - ny[e], p[2 * a] - nx[e], p[2 * a + 1] - ny[e] };
                mask.AddPositivePolygon(band, 4);
            }
            for (size_t e = 0; e < edges; ++e) {
                if (!ring.Closed && e + 1 >= edges)
                    break;
                const size_t next = (e + 1) % edges;
                const size_t v = (e + 1) % n;
                const double vx = p[2 * v], vy = p[2 * v + 1];
                for (double side : { 1.0, -1.0 }) {
                    const double bevel[6] = { vx, vy, vx + side * nx[e], vy + side * ny[e],
                        vx + side * nx[next], vy + side * ny[next] };
                    mask.AddPositivePolygon(bevel, 3);
                }
            }
        }
        mask.Resolve(false);
    }
    // One pass over the pixels: the fill, then the stroke over it.
    Buffer.BlendMasks(hasFill ? &fillMask : nullptr, Fill, hasStroke ? &strokeMask : nullptr, Stroke);
}

} // namespace

void TCaGr32Draw::DrawArea(TBitmap32& Buffer, const TArrayGPointF& ADrawPolygon, int ADrawPointCount,
    TColor32 OutlineColor, TColor32 FillColor)
{
    const int n = EffectiveCount(ADrawPolygon, ADrawPointCount);
    if (n == 0)
        return;
    const int alpha = AlphaComponent(FillColor);
    const TPathCanvas canvas = CreatePathCanvas(OutlineColor, FillColor, alpha, alpha);
    RenderPath(Buffer, { MakeRing(ADrawPolygon, n, true) }, canvas.Fill, canvas.Stroke);
}

void TCaGr32Draw::DrawAreaEdge(
    TBitmap32& Buffer, const TArrayGPointF& ADrawPolygon, int ADrawPointCount, TColor32 OutlineColor)
{
    const int n = EffectiveCount(ADrawPolygon, ADrawPointCount);
    if (n == 0)
        return;
    const TPathCanvas canvas = CreatePathCanvas(OutlineColor, 0xFFADD8E6, 0, 128);
    RenderPath(Buffer, { MakeRing(ADrawPolygon, n, true) }, canvas.Fill, canvas.Stroke);
}

void TCaGr32Draw::DrawAreaFill(
    TBitmap32& Buffer, const TArrayGPointF& ADrawPolygon, int ADrawPointCount, TColor32 FillColor)
{
    const int n = EffectiveCount(ADrawPolygon, ADrawPointCount);
    if (n == 0)
        return;
    RenderPath(Buffer, { MakeRing(ADrawPolygon, n, true) }, FillColor, 0);
}

void TCaGr32Draw::DrawLine(TBitmap32& Buffer, double X1, double Y1, double X2, double Y2, TColor32 ALineColor)
{
    int x1, y1, x2, y2;
    if (PixelLine(X1, Y1, X2, Y2, x1, y1, x2, y2))
        Buffer.LineTS(x1, y1, x2, y2, ALineColor);
}

void TCaGr32Draw::DrawPolyArea(TBitmap32& Buffer, const TGPolyPolygonF& ADrawPolygon, int ADrawPointCount,
    TColor32 OutlineColor, TColor32 FillColor)
{
    if (ADrawPointCount == 0)
        return;
    // One path of all rings, closed once after the last: the earlier outlines stay open.
    std::vector<TPathRing> rings;
    for (qsizetype i = 0; i < ADrawPolygon.size(); ++i)
        if (!ADrawPolygon[i].isEmpty())
            rings.push_back(
                MakeRing(ADrawPolygon[i], int(ADrawPolygon[i].size()), i + 1 == ADrawPolygon.size()));
    const TPathCanvas canvas = CreatePathCanvas(OutlineColor, FillColor, 255, 128);
    RenderPath(Buffer, rings, canvas.Fill, canvas.Stroke);
}

namespace {

// Coverage of a pixel by the slab lo <= t <= hi across an axis, where t is the position of the
// pixel's centre along that axis. Every axis of one band is turned by the same angle, so the
// pixel square projects onto each as the same trapezoid: G is the part of the square at or
// below an offset from its centre.
struct TSlabCoverage {
    double S0, S1, InvA, Inv2AB;
    explicit TSlabCoverage(double Ux, double Uy)
    {
        const double a = std::max(std::fabs(Ux), std::fabs(Uy)), b = std::min(std::fabs(Ux), std::fabs(Uy));
        S0 = (a + b) / 2;
        S1 = (a - b) / 2;
        InvA = 1 / a;
        Inv2AB = b > 0 ? 1 / (2 * a * b) : 0;
    }
    double G(double s) const
    {
        if (s <= -S0)
            return 0;
        if (s >= S0)
            return 1;
        if (s < -S1) {
            const double d = s + S0;
            return d * d * Inv2AB;
        }
        if (s > S1) {
            const double d = S0 - s;
            return 1 - d * d * Inv2AB;
        }
        return 0.5 + s * InvA;
    }
    // The slab -k <= t <= k, for Q = |t|: the square is symmetric, so the far side of the slab
    // counts only when it comes within reach of the pixel.
    double Slab(double Q, double k) const
    {
        const double near = G(k - Q);
        return k + Q >= S0 ? near : near + G(k + Q) - 1;
    }
};

// Narrows the x range [From, To) of a row to the pixels whose centres satisfy
// lo < t0 + (x + 0.5) * dt < hi; InvDt is 1 / dt (unused when dt is 0).
inline void NarrowRow(double t0, double dt, double InvDt, double lo, double hi, int& From, int& To)
{
    if (!(lo < hi)) { // no centre lies in an empty slab (a band shorter than a pixel's reach)
        To = From;
        return;
    }
    if (dt == 0) {
        if (!(lo < t0 && t0 < hi))
            To = From;
        return;
    }
    double a = (lo - t0) * InvDt - 0.5, b = (hi - t0) * InvDt - 0.5;
    if (a > b)
        std::swap(a, b);
    // Within [From - 1, To + 1] truncation towards zero needs no floor call.
    a = std::clamp(a, From - 1.0, To + 1.0);
    b = std::clamp(b, From - 1.0, To + 1.0);
    int first = int(a);
    first += (first <= a) ? 1 : 0; // the first whole x above a
    int last = int(b);
    last -= (last >= b) ? 1 : 0; // the last whole x below b
    From = std::max(From, first);
    To = std::max(From, std::min(To, last + 1));
}

// What the pixels of one band's row need: its direction, sizes and colours (see DrawBand).
struct TBandPixels {
    double Nx, Ux, H, HalfLen, Alpha, InnerReach;
    bool Inner;
    // Whether a slab of the band is thinner than a pixel's reach, so that its far side counts.
    bool FarAcross, FarAlong;
    TSlabCoverage Cov;
    TPixel32 Fill, Stroke;
};

#if defined(__x86_64__) || defined(__i386__)
#define CA_BAND_AVX2 1
// Four pixels at once where the processor has AVX2 (asked once at run time). Every lane takes
// the scalar form's operations in the same order and nothing is fused, so the coverages and
// the pixels are the same to the last bit.
#define CA_AVX2 __attribute__((target("avx2"), always_inline)) inline

struct TSlabCoverage4 {
    __m256d S0, NegS0, S1, NegS1, InvA, Inv2AB;
};

CA_AVX2 __m256d BandG4(const TSlabCoverage4& C, __m256d s)
{
    // Both curved ends from |s|: S0 - |s| is s + S0 below 0 and S0 - s above, to the bit.
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d u = _mm256_andnot_pd(_mm256_set1_pd(-0.0), s);
    const __m256d d = _mm256_sub_pd(C.S0, u);
    const __m256d q = _mm256_mul_pd(_mm256_mul_pd(d, d), C.Inv2AB);
    const __m256d above = _mm256_cmp_pd(s, _mm256_setzero_pd(), _CMP_GT_OQ);
    __m256d r = _mm256_add_pd(_mm256_set1_pd(0.5), _mm256_mul_pd(s, C.InvA));
    r = _mm256_blendv_pd(r, _mm256_blendv_pd(q, _mm256_sub_pd(one, q), above), _mm256_cmp_pd(u, C.S1, _CMP_GT_OQ));
    return _mm256_blendv_pd(r, _mm256_and_pd(above, one), _mm256_cmp_pd(u, C.S0, _CMP_GE_OQ));
}

CA_AVX2 __m256d BandSlab4(const TSlabCoverage4& C, __m256d Q, __m256d k, bool Far)
{
    const __m256d nearSide = BandG4(C, _mm256_sub_pd(k, Q));
    if (!Far)
        return nearSide; // k >= S0: k + Q >= S0 for every Q >= 0
    const __m256d kq = _mm256_add_pd(k, Q);
    const __m256d both = _mm256_sub_pd(_mm256_add_pd(nearSide, BandG4(C, kq)), _mm256_set1_pd(1.0));
    return _mm256_blendv_pd(both, nearSide, _mm256_cmp_pd(kq, C.S0, _CMP_GE_OQ));
}

// Up to four pixels of a row from X on (Count of them), each with its coverage across and
// along: a pixel well inside along the band, or inside the band altogether, comes out the same
// as the scalar form's shortcuts give it, since every factor it would skip is then exactly 1.
// A pixel the band does not reach gets both alphas 0 and keeps its colour.
// The blend of the pixels works on their channels spread to 16 bits, four pixels to a
// register: MulPixel's steps channel by channel. A channel of the fill over the buffer (and of
// the stroke over that) never passes 255, as round(f * a / 255) <= a and round(d * (255 - a) /
// 255) <= 255 - a, so adding channels apart gives what adding whole pixels gives.
struct TBandConsts4 {
    TSlabCoverage4 C;
    __m256d Alpha, Nx, Ux, HalfLen, Kf, Ks, Km, Ksa, Kma, InnerReach, AlongInside;
    __m256i Fill, Stroke;
};

// Each channel (16 bits) times its alpha / 255, rounded as MulPixel rounds.
CA_AVX2 __m256i MulWords16(__m256i P, __m256i A)
{
    const __m256i t = _mm256_mullo_epi16(P, A);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), _mm256_set1_epi16(0x80)), 8);
}

// Four alphas (32-bit lanes) to the four channels of their pixels.
CA_AVX2 __m256i SpreadAlpha4(__m128i A)
{
    const __m256i words = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 8, 9, 8, 9, 8, 9, 8, 9, 0, 1, 0, 1, 0, 1, 0, 1, 8, 9,
        8, 9, 8, 9, 8, 9);
    return _mm256_shuffle_epi8(_mm256_cvtepu32_epi64(A), words);
}

CA_AVX2 TBandConsts4 BandConsts4(const TBandPixels& B)
{
    return { { _mm256_set1_pd(B.Cov.S0), _mm256_set1_pd(-B.Cov.S0), _mm256_set1_pd(B.Cov.S1),
                 _mm256_set1_pd(-B.Cov.S1), _mm256_set1_pd(B.Cov.InvA), _mm256_set1_pd(B.Cov.Inv2AB) },
        _mm256_set1_pd(B.Alpha), _mm256_set1_pd(B.Nx), _mm256_set1_pd(B.Ux), _mm256_set1_pd(B.HalfLen),
        _mm256_set1_pd(B.H), _mm256_set1_pd(B.H + 0.5), _mm256_set1_pd(B.H - 0.5), _mm256_set1_pd(B.HalfLen + 0.5),
        _mm256_set1_pd(B.HalfLen - 0.5), _mm256_set1_pd(B.InnerReach),
        // G(k - Q) is 1 for k - Q >= S0, for each k along (the least is HalfLen - 0.5); the
        // margin keeps rounding on the safe side.
        _mm256_set1_pd(B.FarAlong ? -1.0 : B.HalfLen - 0.5 - B.Cov.S0 - 1e-6),
        _mm256_cvtepu8_epi16(_mm_set1_epi32(int(B.Fill))), _mm256_cvtepu8_epi16(_mm_set1_epi32(int(B.Stroke))) };
}

CA_AVX2 void BandChunk4(const TBandConsts4& K, bool Inner, bool FarAcross, bool FarAlong, TPixel32* Row, double Tc,
    double Ta, int X, int Count)
{
    const __m256d signBit = _mm256_set1_pd(-0.0), zero = _mm256_setzero_pd(), one = _mm256_set1_pd(1.0);
    const __m256d half = _mm256_set1_pd(0.5);
    const __m256d xs = _mm256_add_pd(_mm256_set1_pd(double(X)), _mm256_set_pd(3, 2, 1, 0));
    const __m256d qc = _mm256_andnot_pd(signBit, _mm256_add_pd(_mm256_set1_pd(Tc), _mm256_mul_pd(xs, K.Nx)));
    const __m256d qa = _mm256_andnot_pd(
        signBit, _mm256_sub_pd(_mm256_add_pd(_mm256_set1_pd(Ta), _mm256_mul_pd(xs, K.Ux)), K.HalfLen));
    __m256d cf = BandSlab4(K.C, qc, K.Kf, FarAcross);
    __m256d cs = BandSlab4(K.C, qc, K.Ks, FarAcross);
    __m256d cm = Inner ? _mm256_and_pd(_mm256_cmp_pd(qc, K.InnerReach, _CMP_LT_OQ), BandSlab4(K.C, qc, K.Km, FarAcross))
                       : zero;
    // Well inside along the band every factor along is exactly 1.
    if (_mm256_movemask_pd(_mm256_cmp_pd(qa, K.AlongInside, _CMP_LE_OQ)) != 0xF) {
        cf = _mm256_mul_pd(cf, BandSlab4(K.C, qa, K.HalfLen, FarAlong));
        cs = _mm256_mul_pd(cs, BandSlab4(K.C, qa, K.Ksa, FarAlong));
        if (Inner)
            cm = _mm256_mul_pd(cm, BandSlab4(K.C, qa, K.Kma, FarAlong));
    }
    cs = _mm256_sub_pd(cs, cm);
    cs = _mm256_min_pd(_mm256_max_pd(cs, zero), one);
    const __m128i af = _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(K.Alpha, cf), half));
    const __m128i as = _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(K.Alpha, cs), half));
    int* px = reinterpret_cast<int*>(Row + X);
    const __m128i mask = _mm_cmpgt_epi32(_mm_set1_epi32(Count), _mm_set_epi32(3, 2, 1, 0));
    const __m256i w255 = _mm256_set1_epi16(255);
    const __m256i wf = SpreadAlpha4(af), ws = SpreadAlpha4(as);
    const __m256i dst = _mm256_cvtepu8_epi16(_mm_maskload_epi32(px, mask));
    const __m256i p = _mm256_add_epi16(MulWords16(K.Fill, wf), MulWords16(dst, _mm256_sub_epi16(w255, wf)));
    const __m256i out = _mm256_add_epi16(MulWords16(K.Stroke, ws), MulWords16(p, _mm256_sub_epi16(w255, ws)));
    _mm_maskstore_epi32(
        px, mask, _mm_packus_epi16(_mm256_castsi256_si128(out), _mm256_extracti128_si256(out, 1)));
}

// The rows of a band (see DrawBand): where each row's pixels lie and where they are stored.
struct TBandRows {
    int YFirst, YEnd;
    double X1, Y1, Uy, Ny, InvUx, InvNx, AcrossOut, AlongOut, Len;
    TRect Clip;
    TPixel32* FirstRow;
    qsizetype RowStride;
};

// Up to a vector's width of pixels of a row that the band may cover, from X on, and the
// positions of the centre of pixel x of the row: Ta + x * Ux along, Tc + x * Nx across.
struct TBandChunk {
    TPixel32* Row;
    double Tc, Ta;
    int X, Count;
};

// NarrowRow for four rows at once, t0 of each in its lane, where dt is not 0 and lo < hi: the
// same operations lane by lane, with the whole numbers kept as doubles (which hold them exactly)
// and the swap of the ends as their least and greatest.
CA_AVX2 void NarrowRows4(__m256d t0, double InvDt, double lo, double hi, __m256d& From, __m256d& To)
{
    const __m256d one = _mm256_set1_pd(1.0), half = _mm256_set1_pd(0.5), inv = _mm256_set1_pd(InvDt);
    const __m256d a0 = _mm256_sub_pd(_mm256_mul_pd(_mm256_sub_pd(_mm256_set1_pd(lo), t0), inv), half);
    const __m256d b0 = _mm256_sub_pd(_mm256_mul_pd(_mm256_sub_pd(_mm256_set1_pd(hi), t0), inv), half);
    const __m256d lower = _mm256_sub_pd(From, one), upper = _mm256_add_pd(To, one);
    const __m256d a = _mm256_max_pd(lower, _mm256_min_pd(_mm256_min_pd(a0, b0), upper));
    const __m256d b = _mm256_max_pd(lower, _mm256_min_pd(_mm256_max_pd(a0, b0), upper));
    __m256d first = _mm256_cvtepi32_pd(_mm256_cvttpd_epi32(a));
    first = _mm256_add_pd(first, _mm256_and_pd(_mm256_cmp_pd(first, a, _CMP_LE_OQ), one));
    __m256d last = _mm256_cvtepi32_pd(_mm256_cvttpd_epi32(b));
    last = _mm256_sub_pd(last, _mm256_and_pd(_mm256_cmp_pd(last, b, _CMP_GE_OQ), one));
    From = _mm256_max_pd(From, first);
    To = _mm256_max_pd(From, _mm256_min_pd(To, _mm256_add_pd(last, one)));
}

// The pixels of the band's rows in pieces of at most ALanes pixels, row by row: one flat list,
// so that the kernels run through it without a branch per row that the processor would guess
// wrong, and work on several rows at once. The rows' spans are found four at a time where the
// band is neither level nor upright (there NarrowRow takes its shortcuts). Answers the number
// of pieces; AChunks only grows, so that its room is not cleared anew for every band.
__attribute__((target("avx2"))) size_t BandChunks(
    const TBandPixels& B, const TBandRows& R, int ALanes, std::vector<TBandChunk>& AChunks)
{
    const TRect& clip = R.Clip;
    // Room for two pieces a row: a row of a band at most as wide as two vectors is written
    // without a branch on its width (which follows the band's slope and is guessed wrong often).
    size_t count = 0, room = std::max<size_t>(AChunks.size(), size_t(R.YEnd - R.YFirst) * 2 + 2);
    if (room > AChunks.size())
        AChunks.resize(room);
    // Held apart from R and AChunks, which the pieces written could otherwise be taken to change.
    TBandChunk* out = AChunks.data();
    TPixel32* const firstRow = R.FirstRow;
    const qsizetype rowStride = R.RowStride;
    const int lanes = ALanes;
    auto grow = [&] {
        room *= 2;
        AChunks.resize(room);
        out = AChunks.data();
    };
    auto addRow = [&](int y, double tc, double ta, int from, int to) __attribute__((always_inline)) {
        TPixel32* const row = firstRow + y * rowStride;
        const int n = to - from;
        if (count + 2 > room) [[unlikely]]
            grow();
        out[count] = { row, tc, ta, from, std::min(lanes, n) };
        out[count + 1] = { row, tc, ta, from + lanes, std::min(lanes, n - lanes) };
        count += size_t(n > 0) + size_t(n > lanes);
        for (int x = from + 2 * lanes; x < to; x += lanes) {
            if (count == room)
                grow();
            out[count++] = { row, tc, ta, x, std::min(lanes, to - x) };
        }
    };
    const double ta0 = (0.5 - R.X1) * B.Ux, tc0 = (0.5 - R.X1) * B.Nx;
    const double halfUx = 0.5 * B.Ux, halfNx = 0.5 * B.Nx;
    int y = R.YFirst;
    if (B.Nx != 0 && B.Ux != 0 && -R.AcrossOut < R.AcrossOut && -R.AlongOut < R.Len + R.AlongOut) {
        const __m256d lanes = _mm256_set_pd(3, 2, 1, 0), half = _mm256_set1_pd(0.5), y1 = _mm256_set1_pd(R.Y1);
        const __m256d left = _mm256_set1_pd(clip.Left), right = _mm256_set1_pd(clip.Right);
        alignas(32) double tcs[4], tas[4];
        alignas(16) int froms[4], tos[4];
        for (; y + 4 <= R.YEnd; y += 4) {
            const __m256d cy = _mm256_sub_pd(_mm256_add_pd(_mm256_add_pd(_mm256_set1_pd(y), lanes), half), y1);
            const __m256d ta = _mm256_add_pd(_mm256_set1_pd(ta0), _mm256_mul_pd(cy, _mm256_set1_pd(R.Uy)));
            const __m256d tc = _mm256_add_pd(_mm256_set1_pd(tc0), _mm256_mul_pd(cy, _mm256_set1_pd(R.Ny)));
            __m256d from = left, to = right;
            NarrowRows4(_mm256_sub_pd(tc, _mm256_set1_pd(halfNx)), R.InvNx, -R.AcrossOut, R.AcrossOut, from, to);
            NarrowRows4(_mm256_sub_pd(ta, _mm256_set1_pd(halfUx)), R.InvUx, -R.AlongOut, R.Len + R.AlongOut, from, to);
            _mm256_store_pd(tcs, tc);
            _mm256_store_pd(tas, ta);
            _mm_store_si128(reinterpret_cast<__m128i*>(froms), _mm256_cvttpd_epi32(from));
            _mm_store_si128(reinterpret_cast<__m128i*>(tos), _mm256_cvttpd_epi32(to));
            for (int k = 0; k < 4; ++k)
                addRow(y + k, tcs[k], tas[k], froms[k], tos[k]);
        }
    }
    for (; y < R.YEnd; ++y) {
        const double cy = y + 0.5 - R.Y1;
        const double ta = ta0 + cy * R.Uy, tc = tc0 + cy * R.Ny;
        int from = clip.Left, to = clip.Right;
        NarrowRow(tc - halfNx, B.Nx, R.InvNx, -R.AcrossOut, R.AcrossOut, from, to);
        NarrowRow(ta - halfUx, B.Ux, R.InvUx, -R.AlongOut, R.Len + R.AlongOut, from, to);
        addRow(y, tc, ta, from, to);
    }
    return count;
}

// The rows a few pieces ahead are fetched while this one is computed: a steep band meets a new
// row every pixel or two, and waiting for each in turn costs more than the arithmetic.
__attribute__((always_inline)) inline void FetchChunkAhead(const TBandChunk* AChunks, size_t K, size_t ACount)
{
    constexpr size_t kAhead = 6;
    if (K + kAhead < ACount) {
        const TBandChunk& c = AChunks[K + kAhead];
        __builtin_prefetch(c.Row + c.X, 1);
        __builtin_prefetch(c.Row + c.X + c.Count - 1, 1);
    }
}

// Every piece of the band four pixels at a time, the band's constants set up once.
__attribute__((target("avx2"))) void BandRows4(const TBandPixels& B, const TBandChunk* AChunks, size_t ACount)
{
    const TBandConsts4 k = BandConsts4(B);
    const bool inner = B.Inner, farAcross = B.FarAcross, farAlong = B.FarAlong;
    for (size_t i = 0; i < ACount; ++i) {
        FetchChunkAhead(AChunks, i, ACount);
        const TBandChunk& c = AChunks[i];
        BandChunk4(k, inner, farAcross, farAlong, c.Row, c.Tc, c.Ta, c.X, c.Count);
    }
}
#undef CA_AVX2

// Eight pixels at once where the processor has AVX-512: the four-pixel form lane for lane. The
// file is compiled without contraction, so no multiply and add are fused here either.
#define CA_AVX512 __attribute__((target("avx512f,avx512dq,avx512vl,avx512bw"), always_inline)) inline

struct TSlabCoverage8 {
    __m512d S0, S1, InvA, Inv2AB;
};

CA_AVX512 __m512d BandG8(const TSlabCoverage8& C, __m512d s)
{
    const __m512d one = _mm512_set1_pd(1.0);
    const __m512d u = _mm512_andnot_pd(_mm512_set1_pd(-0.0), s);
    const __m512d d = _mm512_sub_pd(C.S0, u);
    const __m512d q = _mm512_mul_pd(_mm512_mul_pd(d, d), C.Inv2AB);
    const __mmask8 above = _mm512_cmp_pd_mask(s, _mm512_setzero_pd(), _CMP_GT_OQ);
    __m512d r = _mm512_add_pd(_mm512_set1_pd(0.5), _mm512_mul_pd(s, C.InvA));
    r = _mm512_mask_blend_pd(_mm512_cmp_pd_mask(u, C.S1, _CMP_GT_OQ), r,
        _mm512_mask_blend_pd(above, q, _mm512_sub_pd(one, q)));
    return _mm512_mask_blend_pd(
        _mm512_cmp_pd_mask(u, C.S0, _CMP_GE_OQ), r, _mm512_maskz_mov_pd(above, one));
}

CA_AVX512 __m512d BandSlab8(const TSlabCoverage8& C, __m512d Q, __m512d k, bool Far)
{
    const __m512d nearSide = BandG8(C, _mm512_sub_pd(k, Q));
    if (!Far)
        return nearSide;
    const __m512d kq = _mm512_add_pd(k, Q);
    const __m512d both = _mm512_sub_pd(_mm512_add_pd(nearSide, BandG8(C, kq)), _mm512_set1_pd(1.0));
    return _mm512_mask_blend_pd(_mm512_cmp_pd_mask(kq, C.S0, _CMP_GE_OQ), both, nearSide);
}

// The blend as the four-pixel kernel's, eight pixels to a register.
struct TBandConsts8 {
    TSlabCoverage8 C;
    __m512d Alpha, Nx, Ux, HalfLen, Kf, Ks, Km, Ksa, Kma, InnerReach, AlongInside;
    __m512i Fill, Stroke;
};

CA_AVX512 __m512i MulWords32(__m512i P, __m512i A)
{
    const __m512i t = _mm512_mullo_epi16(P, A);
    return _mm512_srli_epi16(_mm512_add_epi16(_mm512_add_epi16(t, _mm512_srli_epi16(t, 8)), _mm512_set1_epi16(0x80)), 8);
}

CA_AVX512 __m512i SpreadAlpha8(__m256i A)
{
    const __m512i words = _mm512_set4_epi32(0x09080908, 0x09080908, 0x01000100, 0x01000100);
    return _mm512_shuffle_epi8(_mm512_maskz_cvtepu32_epi64(0xFF, A), words);
}

CA_AVX512 TBandConsts8 BandConsts8(const TBandPixels& B)
{
    return { { _mm512_set1_pd(B.Cov.S0), _mm512_set1_pd(B.Cov.S1), _mm512_set1_pd(B.Cov.InvA),
                 _mm512_set1_pd(B.Cov.Inv2AB) },
        _mm512_set1_pd(B.Alpha), _mm512_set1_pd(B.Nx), _mm512_set1_pd(B.Ux), _mm512_set1_pd(B.HalfLen),
        _mm512_set1_pd(B.H), _mm512_set1_pd(B.H + 0.5), _mm512_set1_pd(B.H - 0.5), _mm512_set1_pd(B.HalfLen + 0.5),
        _mm512_set1_pd(B.HalfLen - 0.5), _mm512_set1_pd(B.InnerReach),
        _mm512_set1_pd(B.FarAlong ? -1.0 : B.HalfLen - 0.5 - B.Cov.S0 - 1e-6),
        _mm512_cvtepu8_epi16(_mm256_set1_epi32(int(B.Fill))), _mm512_cvtepu8_epi16(_mm256_set1_epi32(int(B.Stroke))) };
}

CA_AVX512 void BandChunk8(const TBandConsts8& K, bool Inner, bool FarAcross, bool FarAlong, TPixel32* Row, double Tc,
    double Ta, int X, int Count)
{
    const __m512d signBit = _mm512_set1_pd(-0.0), zero = _mm512_setzero_pd(), one = _mm512_set1_pd(1.0);
    const __m512d half = _mm512_set1_pd(0.5);
    const __m512d xs = _mm512_add_pd(_mm512_set1_pd(double(X)), _mm512_set_pd(7, 6, 5, 4, 3, 2, 1, 0));
    const __m512d qc = _mm512_andnot_pd(signBit, _mm512_add_pd(_mm512_set1_pd(Tc), _mm512_mul_pd(xs, K.Nx)));
    const __m512d qa = _mm512_andnot_pd(
        signBit, _mm512_sub_pd(_mm512_add_pd(_mm512_set1_pd(Ta), _mm512_mul_pd(xs, K.Ux)), K.HalfLen));
    __m512d cf = BandSlab8(K.C, qc, K.Kf, FarAcross);
    __m512d cs = BandSlab8(K.C, qc, K.Ks, FarAcross);
    __m512d cm = Inner
        ? _mm512_maskz_mov_pd(_mm512_cmp_pd_mask(qc, K.InnerReach, _CMP_LT_OQ), BandSlab8(K.C, qc, K.Km, FarAcross))
        : zero;
    if (_mm512_cmp_pd_mask(qa, K.AlongInside, _CMP_LE_OQ) != 0xFF) {
        cf = _mm512_mul_pd(cf, BandSlab8(K.C, qa, K.HalfLen, FarAlong));
        cs = _mm512_mul_pd(cs, BandSlab8(K.C, qa, K.Ksa, FarAlong));
        if (Inner)
            cm = _mm512_mul_pd(cm, BandSlab8(K.C, qa, K.Kma, FarAlong));
    }
    // The masked forms with every lane set: the plain ones leave GCC 12 warning of undefined
    // sources.
    constexpr __mmask8 all = 0xFF;
    cs = _mm512_sub_pd(cs, cm);
    cs = _mm512_mask_min_pd(zero, all, _mm512_mask_max_pd(zero, all, cs, zero), one);
    const __m256i none = _mm256_setzero_si256();
    const __m256i af = _mm512_mask_cvttpd_epi32(none, all, _mm512_add_pd(_mm512_mul_pd(K.Alpha, cf), half));
    const __m256i as = _mm512_mask_cvttpd_epi32(none, all, _mm512_add_pd(_mm512_mul_pd(K.Alpha, cs), half));
    int* px = reinterpret_cast<int*>(Row + X);
    const __mmask8 mask = __mmask8((1u << Count) - 1);
    const __m512i w255 = _mm512_set1_epi16(255);
    const __m512i wf = SpreadAlpha8(af), ws = SpreadAlpha8(as);
    const __m512i dst = _mm512_cvtepu8_epi16(_mm256_maskz_loadu_epi32(mask, px));
    const __m512i p = _mm512_add_epi16(MulWords32(K.Fill, wf), MulWords32(dst, _mm512_sub_epi16(w255, wf)));
    const __m512i out = _mm512_add_epi16(MulWords32(K.Stroke, ws), MulWords32(p, _mm512_sub_epi16(w255, ws)));
    _mm256_mask_storeu_epi32(px, mask, _mm512_mask_cvtepi16_epi8(_mm256_setzero_si256(), ~__mmask32(0), out));
}

__attribute__((target("avx512f,avx512dq,avx512vl,avx512bw"))) void BandRows8(
    const TBandPixels& B, const TBandChunk* AChunks, size_t ACount)
{
    const TBandConsts8 k = BandConsts8(B);
    const bool inner = B.Inner, farAcross = B.FarAcross, farAlong = B.FarAlong;
    for (size_t i = 0; i < ACount; ++i) {
        FetchChunkAhead(AChunks, i, ACount);
        const TBandChunk& c = AChunks[i];
        BandChunk8(k, inner, farAcross, farAlong, c.Row, c.Tc, c.Ta, c.X, c.Count);
    }
}
#undef CA_AVX512

#endif

} // namespace

void TCaGr32Draw::DrawBand(TBitmap32& Buffer, double X1, double Y1, double X2, double Y2, double AWidth,
    const TArrayGPointF& ABand, TColor32 OutlineColor, TColor32 FillColor)
{
    const int alpha = AlphaComponent(FillColor);
    const double len = PointDistanceXY(X1, Y1, X2, Y2);
    if (Buffer.Empty() || alpha == 0)
        return;
    if (len == 0 || !std::isfinite(len)) {
        TCaBaseDraw::DrawBand(Buffer, X1, Y1, X2, Y2, AWidth, ABand, OutlineColor, FillColor);
        return;
    }
    // The fill covers the band; the one-pixel outline is the band moved half a pixel out less
    // the band moved half a pixel in (the mitred ring of a rectangle), at the fill's alpha. A
    // pixel's coverage is the product of its coverage across and along the band, which is
    // exact except where both a side and an end cut the pixel (the four corners). Every pixel
    // is computed from its own position, so a band of a redraw gets the same pixels.
    double s, c;
    LineDirectionSinCos(X1, Y1, X2, Y2, s, c);
    const double ux = -c, uy = -s, nx = s, ny = -c; // along and across
    const double invUx = ux != 0 ? 1 / ux : 0, invNx = nx != 0 ? 1 / nx : 0;
    const double h = AWidth / 2, halfLen = len / 2;
    const bool inner = h > 0.5 && len > 1;
    const TSlabCoverage cov(ux, uy);
    const TPixel32 fill = 0xFF000000u | FillColor, stroke = 0xFF000000u | OutlineColor;
    const double a = alpha;

    double top = HUGE_VAL, bottom = -HUGE_VAL;
    for (const TGPointF& p : ABand) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const TRect& clip = Buffer.ClipRect();
    const double reach = 0.5 + cov.S0;
    const int yFirst = int(std::max(std::floor(top - reach), double(clip.Top)));
    const int yEnd = int(std::min(std::ceil(bottom + reach) + 1, double(clip.Bottom)));
    if (yFirst >= yEnd)
        return;
    // Pixel centres beyond these positions are not covered; within the "in" ones the three
    // slabs along (or across) all cover them whole.
    const double acrossOut = h + 0.5 + cov.S0, alongOut = 0.5 + cov.S0;
    const double acrossIn = h - 0.5 - cov.S0, alongInLo = 0.5 + cov.S0, alongInHi = len - 0.5 - cov.S0;
    constexpr int kRowsAhead = 4;
    const qsizetype rowStride = std::as_const(Buffer).Image().bytesPerLine() / qsizetype(sizeof(TPixel32));
    // Rows from the first one: asking the image for each row checks its sharing every time.
    TPixel32* const firstRow = Buffer.PixelRow(0);
    // How far the band moves along x from one row to the next, in whole pixels.
    const int rowShift = uy == 0 ? 0 : int(std::lround(std::clamp(ux / uy, -64.0, 64.0)));
    const double innerReach = h - 0.5 + cov.S0; // beyond it the inner band covers nothing
#if defined(CA_BAND_AVX2)
    const TPixelKernel kernel = PixelKernel();
    const TBandPixels band { nx, ux, h, halfLen, a, innerReach, inner, h - 0.5 < cov.S0,
        halfLen - 0.5 < cov.S0, cov, fill, stroke };
#endif
    // Pixels [XFrom, XTo) of a row that the sides (and, with Along, the ends) cut.
    auto edges = [&](TPixel32 * row, double tc, double ta, int XFrom, int XTo, bool Along)
        __attribute__((always_inline))
    {
        for (int x = XFrom; x < XTo; ++x) {
            const double qc = std::fabs(tc + x * nx);
            double cf = cov.Slab(qc, h);
            double cs = cov.Slab(qc, h + 0.5);
            double cm = inner && qc < innerReach ? cov.Slab(qc, h - 0.5) : 0;
            if (Along) {
                const double qa = std::fabs(ta + x * ux - halfLen);
                cf *= cov.Slab(qa, halfLen);
                cs *= cov.Slab(qa, halfLen + 0.5);
                if (inner)
                    cm *= cov.Slab(qa, halfLen - 0.5);
            }
            cs = std::clamp(cs - cm, 0.0, 1.0);
            const quint32 af = quint32(a * cf + 0.5), as = quint32(a * cs + 0.5);
            if ((af | as) == 0)
                continue;
            const TPixel32 p = MulPixel(fill, af) + MulPixel(row[x], 255 - af);
            row[x] = MulPixel(stroke, as) + MulPixel(p, 255 - as);
        }
    };
#if defined(CA_BAND_AVX2)
    if (kernel != pkScalar) {
        thread_local std::vector<TBandChunk> chunks;
        const size_t count = BandChunks(band,
            { yFirst, yEnd, X1, Y1, uy, ny, invUx, invNx, acrossOut, alongOut, len, clip, firstRow, rowStride },
            kernel == pkAvx512 ? 8 : 4, chunks);
        if (kernel == pkAvx512)
            BandRows8(band, chunks.data(), count);
        else
            BandRows4(band, chunks.data(), count);
        return;
    }
#endif
    for (int y = yFirst; y < yEnd; ++y) {
        // Positions of the centre of pixel x of this row: ta + x * ux along, tc + x * nx across.
        const double cy = y + 0.5 - Y1;
        const double ta = (0.5 - X1) * ux + cy * uy, tc = (0.5 - X1) * nx + cy * ny;
        int from = clip.Left, to = clip.Right;
        NarrowRow(tc - 0.5 * nx, nx, invNx, -acrossOut, acrossOut, from, to);
        NarrowRow(ta - 0.5 * ux, ux, invUx, -alongOut, len + alongOut, from, to);
        if (from >= to)
            continue;
        TPixel32* row = firstRow + y * rowStride;
        // The rows below are fetched while this one is computed: a steep band meets a new
        // row every pixel or two, and waiting for each in turn costs more than the arithmetic.
        if (y + kRowsAhead < yEnd) {
            const TPixel32* ahead = row + kRowsAhead * rowStride;
            const int shift = kRowsAhead * rowShift;
            __builtin_prefetch(ahead + std::clamp(from + shift, clip.Left, clip.Right - 1), 1);
            __builtin_prefetch(ahead + std::clamp(to - 1 + shift, clip.Left, clip.Right - 1), 1);
        }
        // Pixels whose centres lie inside along the band need no coverage along it; those
        // inside across too take the fill alone.
        int alongFrom = from, alongTo = to;
        NarrowRow(ta - 0.5 * ux, ux, invUx, alongInLo, alongInHi, alongFrom, alongTo);
        int innerFrom = alongFrom, innerTo = alongTo;
        if (inner && acrossIn > 0)
            NarrowRow(tc - 0.5 * nx, nx, invNx, -acrossIn, acrossIn, innerFrom, innerTo);
        else
            innerFrom = innerTo = to;
        // Pixels of a row run: along edge, sides, inner fill, sides, along edge.
        const int aFrom = std::min(alongFrom, to), aTo = std::max(aFrom, std::min(alongTo, to));
        if (innerFrom >= innerTo || innerFrom < aFrom || innerTo > aTo)
            innerFrom = innerTo = aTo;
        edges(row, tc, ta, from, aFrom, true);
        edges(row, tc, ta, aFrom, innerFrom, false);
        if (alpha == 255)
            std::fill(row + innerFrom, row + innerTo, fill);
        else
            for (int i = innerFrom; i < innerTo; ++i)
                row[i] = BlendOpaqueAt(fill, quint32(alpha), row[i]);
        edges(row, tc, ta, innerTo, aTo, false);
        edges(row, tc, ta, aTo, to, true);
    }
}

// --- TCaGdipDraw -------------------------------------------------------------------------

namespace {

// The buffer's painter set for this back end: aliased, plain source-over, no transform.
QPainter& AliasedPainter(TBitmap32& Buffer)
{
    QPainter& p = Buffer.Painter();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.resetTransform();
    return p;
}

} // namespace

void TCaGdipDraw::DrawArea(TBitmap32& Buffer, const TArrayGPointF& ADrawPolygon, int ADrawPointCount,
    TColor32 OutlineColor, TColor32 FillColor)
{
    const int n = EffectiveCount(ADrawPolygon, ADrawPointCount);
    if (n == 0 || Buffer.Empty())
        return;
    const QPolygonF poly = ToQPolygon(ADrawPolygon, n);
    QPainter& p = AliasedPainter(Buffer);
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(FillColor));
    p.drawPolygon(poly, Qt::OddEvenFill);
    p.setPen(QPen(ToQColor(OutlineColor), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(poly);
}

void TCaGdipDraw::DrawAreaEdge(
    TBitmap32& Buffer, const TArrayGPointF& ADrawPolygon, int ADrawPointCount, TColor32 OutlineColor)
{
    const int n = EffectiveCount(ADrawPolygon, ADrawPointCount);
    if (n == 0 || Buffer.Empty())
        return;
    QPainter& p = AliasedPainter(Buffer);
    p.setPen(QPen(ToQColor(OutlineColor), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(ToQPolygon(ADrawPolygon, n));
}

void TCaGdipDraw::DrawAreaFill(
    TBitmap32& Buffer, const TArrayGPointF& ADrawPolygon, int ADrawPointCount, TColor32 FillColor)
{
    const int n = EffectiveCount(ADrawPolygon, ADrawPointCount);
    if (n == 0 || Buffer.Empty())
        return;
    QPainter& p = AliasedPainter(Buffer);
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(FillColor));
    p.drawPolygon(ToQPolygon(ADrawPolygon, n), Qt::OddEvenFill);
}

void TCaGdipDraw::DrawLine(TBitmap32& Buffer, double X1, double Y1, double X2, double Y2, TColor32 ALineColor)
{
    if (Buffer.Empty() || !ClipLineToPixelRange(X1, Y1, X2, Y2))
        return;
    QPainter& p = AliasedPainter(Buffer);
    p.setPen(QPen(ToQColor(ALineColor), 1.0));
    p.drawLine(QPointF(float(X1), float(Y1)), QPointF(float(X2), float(Y2)));
}

void TCaGdipDraw::DrawPolyArea(TBitmap32& Buffer, const TGPolyPolygonF& ADrawPolygon, int ADrawPointCount,
    TColor32 OutlineColor, TColor32 FillColor)
{
    if (ADrawPointCount == 0 || ADrawPolygon.isEmpty() || Buffer.Empty())
        return;
    if (ADrawPolygon.size() == 1) {
        DrawArea(Buffer, ADrawPolygon[0], int(ADrawPolygon[0].size()), OutlineColor, FillColor);
        return;
    }
    // The rings are painted opaque, aliased, on a transparent layer over their bounds (within
    // the clip), so that the alternate rule cuts the holes; the painted pixels then get the
    // colours' own alphas and the layer is blended onto the buffer.
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const TArrayGPointF& ring : ADrawPolygon) {
        if (ring.isEmpty())
            continue;
        QPolygonF poly;
        for (const TGPointF& pt : ring)
            poly << QPointF(std::nearbyint(pt.x), std::nearbyint(pt.y));
        path.addPolygon(poly);
        path.closeSubpath();
    }
    const TRect& c = Buffer.ClipRect();
    const QRect area = path.controlPointRect().toAlignedRect().adjusted(-2, -2, 2, 2)
        & QRect(c.Left, c.Top, c.Width(), c.Height());
    if (area.isEmpty())
        return;
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(0);
    {
        QPainter p(&layer);
        p.translate(-area.topLeft());
        p.setPen(QPen(ToQColor(SetAlpha(OutlineColor, 255)), 1.0));
        p.setBrush(ToQColor(SetAlpha(FillColor, 255)));
        p.drawPath(path);
    }
    const TColor32 fillRgb = FillColor & 0x00FFFFFF, outlineRgb = OutlineColor & 0x00FFFFFF;
    const TPixel32 fill = PremultiplyColor32(FillColor), outline = PremultiplyColor32(OutlineColor);
    for (int y = 0; y < layer.height(); ++y) {
        TPixel32* row = reinterpret_cast<TPixel32*>(layer.scanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            const TPixel32 px = row[x];
            if ((px >> 24) != 255)
                row[x] = 0;
            else if ((px & 0x00FFFFFF) == fillRgb)
                row[x] = fill;
            else if ((px & 0x00FFFFFF) == outlineRgb)
                row[x] = outline;
            else
                row[x] = 0;
        }
    }
    AliasedPainter(Buffer).drawImage(area.topLeft(), layer);
}

// --- TCaOuter ----------------------------------------------------------------------------

void TCaOuter::OuterPolygon(
    const TArrayGPointF& APolygon, int APointCount, double ADis, TArrayGPointF& ANewPolygon)
{
    const int n = EffectiveCount(APolygon, APointCount);
    ANewPolygon.resize(n);
    if (n == 0)
        return;
    const bool positive = IsPolygonAreaPositive(APolygon, n);
    TGLineSeg first, prev;
    for (int i = 0; i < n; ++i) {
        const TGLineSeg edge = OffsetPolygonEdge(APolygon[i], APolygon[(i + 1) % n], ADis, positive);
        if (i == 0)
            first = edge;
        else
            ANewPolygon[i] = OffsetEdgesIntersection(prev, edge);
        prev = edge;
    }
    ANewPolygon[0] = OffsetEdgesIntersection(prev, first);
}

TGLineSeg TCaOuter::OffsetPolygonEdge(const TGPointF& P1, const TGPointF& P2, double ADis, bool Positive)
{
    const TArrayGPointF band = LineToRectPoints(P1.x, P1.y, P2.x, P2.y, 2 * ADis);
    return Positive ? TGLineSeg { band[1], band[2] } : TGLineSeg { band[0], band[3] };
}

TGPointF TCaOuter::OffsetEdgesIntersection(const TGLineSeg& Edge1, const TGLineSeg& Edge2)
{
    TGPointF p;
    if (LineEquationIntersect(LineEquationOfSeg(Edge1, Edge1.e), LineEquationOfSeg(Edge2, Edge2.e), p, 0))
        return p;
    return Edge1.e;
}

// --- TCaBufferDraw -----------------------------------------------------------------------

TCaBufferDraw::~TCaBufferDraw() = default;

void TCaBufferDraw::SelectBackEnd(bool UseGdiPlus)
{
    // Which one is held is remembered rather than asked of it: this runs for every primitive.
    if (FBaseDraw && FBaseDrawIsGdip == UseGdiPlus)
        return;
    if (UseGdiPlus)
        FBaseDraw = std::make_unique<TCaGdipDraw>();
    else
        FBaseDraw = std::make_unique<TCaGr32Draw>();
    FBaseDrawIsGdip = UseGdiPlus;
}

bool TCaBufferDraw::IsPolygonOverflow(const TArrayGPointF& Points, int Count)
{
    Count = EffectiveCount(Points, Count);
    for (int i = 0; i < Count; ++i) {
        const TGPointF& p = Points[i];
        if (p.x > kOverflowLimit || p.x < -kOverflowLimit || p.y > kOverflowLimit || p.y < -kOverflowLimit)
            return true;
    }
    return false;
}

bool TCaBufferDraw::NeedDrawPoint(const TBitmap32& Buffer, double X1, double Y1, double APointLength)
{
    if (TReachBox(Buffer, APointLength).WellInside(X1, Y1))
        return true;
    return !IsOutside(ReachRect(Buffer, APointLength), { X1, Y1 });
}

bool TCaBufferDraw::MissesClipRows(const TBitmap32& Buffer, double Y1, double Y2, double AHalfWidth)
{
    // Beyond the half width, the outline's half pixel and a pixel's reach on either side, with
    // a pixel to spare for the rounding of the rows.
    const double reach = AHalfWidth + 3;
    const TRect& clip = Buffer.ClipRect();
    return std::max(Y1, Y2) + reach < clip.Top || std::min(Y1, Y2) - reach > clip.Bottom;
}

bool TCaBufferDraw::NeedDrawLine(
    const TBitmap32& Buffer, double X1, double Y1, double X2, double Y2, double AThickness)
{
    const TReachBox box(Buffer, AThickness / 2);
    if (box.WellInside(X1, Y1) || box.WellInside(X2, Y2))
        return true;
    const TGPointF ends[2] = { { X1, Y1 }, { X2, Y2 } };
    if (box.AllBeyondOneSide(ends, 2))
        return false;
    const TArrayGPointF rect = ReachRect(Buffer, AThickness / 2);
    if (!IsOutside(rect, { X1, Y1 }) || !IsOutside(rect, { X2, Y2 }))
        return true;
    return MeetsRectEdges({ { X1, Y1 }, { X2, Y2 } }, rect);
}

bool TCaBufferDraw::NeedDrawArea(
    const TBitmap32& Buffer, const TArrayGPointF& ADrawPolygon, int ADrawPointCount)
{
    const int n = EffectiveCount(ADrawPolygon, ADrawPointCount);
    const TReachBox box(Buffer, 4);
    for (int i = 0; i < n; ++i)
        if (box.WellInside(ADrawPolygon[i].x, ADrawPolygon[i].y))
            return true;
    if (box.AllBeyondOneSide(ADrawPolygon.constData(), n))
        return false;
    const TArrayGPointF rect = ReachRect(Buffer, 4);
    for (int i = 0; i < n; ++i)
        if (!IsOutside(rect, ADrawPolygon[i]))
            return true;
    for (const TGPointF& corner : rect)
        if (PointInPolygon(ADrawPolygon, n, corner, 0, 0) != 2)
            return true;
    for (int i = 0; i < n; ++i)
        if (MeetsRectEdges({ ADrawPolygon[i], ADrawPolygon[(i + 1) % n] }, rect))
            return true;
    return false;
}

void TCaBufferDraw::ClipLineEnds(
    const TBitmap32& Buffer, double& X1, double& Y1, double& X2, double& Y2, double AMargin, int AStep)
{
    if (AStep <= 0)
        return;
    const float f = float(2 * AMargin);
    // Ends well inside stay where they are: most lines of a view end there.
    const TReachBox box(Buffer, f);
    if (box.WellInside(X1, Y1) && box.WellInside(X2, Y2))
        return;
    const TRect b = Buffer.BoundsRect();
    const double left = float(b.Left) - f, top = float(b.Top) - f;
    const double right = float(b.Right) + f, bottom = float(b.Bottom) + f;
    const TArrayGPointF rect { { left, top }, { left, bottom }, { right, bottom }, { right, top } };
    const double len = PointDistanceXY(X1, Y1, X2, Y2);
    const double dx = len == 0 ? 1 : (X2 - X1) / len;
    const double dy = len == 0 ? 0 : (Y2 - Y1) / len;
    auto gap = [](double v, double lo, double hi, double d) {
        double g = (lo <= v && v <= hi) ? 0 : std::min(std::fabs(v - hi), std::fabs(v - lo));
        if (!SameValueEps(d, 0))
            g /= std::fabs(d);
        return g;
    };
    // How far an end may move along the line, in whole multiples of AStep.
    auto pull = [&](double x, double y) {
        if (box.WellInside(x, y) || PointInPolygon(rect, 4, { x, y }, 0, 0) != 2)
            return 0.0;
        double n = std::trunc(std::max(gap(x, left, right, dx), gap(y, top, bottom, dy))) - AStep;
        if (!(AStep < n))
            return 0.0;
        return std::floor(n / AStep) * AStep;
    };
    const double n1 = pull(X1, Y1);
    X1 += n1 * dx;
    Y1 += n1 * dy;
    const double n2 = pull(X2, Y2);
    X2 -= n2 * dx;
    Y2 -= n2 * dy;
}

void TCaBufferDraw::DrawArea(TBitmap32& Buffer, const TArrayGPointF& ADrawPolygon, int ADrawPointCount,
    TColor32 OutlineColor, TColor32 FillColor)
{
    if (FBorderChecked && !NeedDrawArea(Buffer, ADrawPolygon, ADrawPointCount))
        return;
    SelectBackEnd(FOverFlowUsedGdiPlusDraw && IsPolygonOverflow(ADrawPolygon, ADrawPointCount));
    FBaseDraw->DrawArea(Buffer, ADrawPolygon, ADrawPointCount, OutlineColor, FillColor);
}

void TCaBufferDraw::DrawAreaEdge(
    TBitmap32& Buffer, const TArrayGPointF& ADrawPolygon, int ADrawPointCount, TColor32 OutlineColor)
{
    if (FBorderChecked && !NeedDrawArea(Buffer, ADrawPolygon, ADrawPointCount))
        return;
    SelectBackEnd(true);
    FBaseDraw->DrawAreaEdge(Buffer, ADrawPolygon, ADrawPointCount, OutlineColor);
}

void TCaBufferDraw::DrawAreaFill(
    TBitmap32& Buffer, const TArrayGPointF& ADrawPolygon, int ADrawPointCount, TColor32 FillColor)
{
    if (FBorderChecked && !NeedDrawArea(Buffer, ADrawPolygon, ADrawPointCount))
        return;
    SelectBackEnd(true);
    FBaseDraw->DrawAreaFill(Buffer, ADrawPolygon, ADrawPointCount, FillColor);
}

void TCaBufferDraw::DrawPolyArea(TBitmap32& Buffer, const TGPolyPolygonF& ADrawPolygon, int ADrawPointCount,
    TColor32 OutlineColor, TColor32 FillColor)
{
    if (ADrawPolygon.isEmpty())
        return;
    const TArrayGPointF& first = ADrawPolygon[0];
    const int firstCount = int(first.size());
    if (FBorderChecked && !NeedDrawArea(Buffer, first, firstCount))
        return;
    SelectBackEnd(FOverFlowUsedGdiPlusDraw && IsPolygonOverflow(first, firstCount));
    FBaseDraw->DrawPolyArea(Buffer, ADrawPolygon, ADrawPointCount, OutlineColor, FillColor);
}

void TCaBufferDraw::DrawLine(TBitmap32& Buffer, double X1, double Y1, double X2, double Y2,
    TColor32 OutlineColor, TColor32 FillColor, double ALineWidth)
{
    if (ALineWidth <= 0) {
        if (FBorderChecked && !NeedDrawLine(Buffer, X1, Y1, X2, Y2, 1.0))
            return;
        SelectBackEnd(false);
        FBaseDraw->DrawLine(Buffer, X1, Y1, X2, Y2, OutlineColor);
        return;
    }
    if (MissesClipRows(Buffer, Y1, Y2, ALineWidth / 2) || !NeedDrawLine(Buffer, X1, Y1, X2, Y2, 1.0))
        return;
    ClipLineEnds(Buffer, X1, Y1, X2, Y2, ALineWidth, 1);
    const TArrayGPointF band = LineToRectPoints(X1, Y1, X2, Y2, ALineWidth);
    if (FBorderChecked && !NeedDrawArea(Buffer, band, 4))
        return;
    SelectBackEnd(FOverFlowUsedGdiPlusDraw && IsPolygonOverflow(band, 4));
    FBaseDraw->DrawBand(Buffer, X1, Y1, X2, Y2, ALineWidth, band, OutlineColor, FillColor);
}

void TCaBufferDraw::DrawDashLine(
    TBitmap32& Buffer, double X1, double Y1, double X2, double Y2, TColor32 ALineColor, TColor32 ABackColor)
{
    // The pattern is made anew only when its colours change: most dashed lines of a page share
    // their colours, and a list made per line costs as much as drawing a short one.
    thread_local QList<TColor32> pattern;
    if (pattern.size() != 8 || pattern.at(0) != ALineColor || pattern.at(4) != ABackColor)
        pattern = { ALineColor, ALineColor, ALineColor, ALineColor, ABackColor, ABackColor, ABackColor, ABackColor };
    DrawDashLine(Buffer, X1, Y1, X2, Y2, pattern);
}

void TCaBufferDraw::DrawDashLine(
    TBitmap32& Buffer, double X1, double Y1, double X2, double Y2, const QList<TColor32>& ALineColors)
{
    if (MissesClipRows(Buffer, Y1, Y2, 0) || (FBorderChecked && !NeedDrawLine(Buffer, X1, Y1, X2, Y2, 1.0)))
        return;
    const int count = int(ALineColors.size());
    ClipLineEnds(Buffer, X1, Y1, X2, Y2, 1.0, count);
    int x1, y1, x2, y2;
    if (!PixelLine(X1, Y1, X2, Y2, x1, y1, x2, y2))
        return;
    if (count == 0) {
        Buffer.LineTS(x1, y1, x2, y2, clBlack32);
    } else if (count == 1) {
        Buffer.LineTS(x1, y1, x2, y2, ALineColors[0]);
    } else {
        Buffer.SetStipple(ALineColors);
        Buffer.LineFSP(x1, y1, x2, y2);
    }
}

void TCaBufferDraw::DrawLineFrame(
    TBitmap32& Buffer, double X1, double Y1, double X2, double Y2, TColor32 ALineColor, double ALineWidth)
{
    if (FBorderChecked && !NeedDrawLine(Buffer, X1, Y1, X2, Y2, 1.0))
        return;
    const TArrayGPointF c = LineToRectPoints(X1, Y1, X2, Y2, ALineWidth);
    for (const auto& side : { std::pair { 0, 3 }, std::pair { 1, 2 } }) {
        double sx = c[side.first].x, sy = c[side.first].y, ex = c[side.second].x, ey = c[side.second].y;
        ClipLineEnds(Buffer, sx, sy, ex, ey, ALineWidth, 1);
        int x1, y1, x2, y2;
        if (PixelLine(sx, sy, ex, ey, x1, y1, x2, y2))
            Buffer.LineS(x1, y1, x2, y2, ALineColor);
    }
}

void TCaBufferDraw::OuterPolygon(
    const TArrayGPointF& APolygon, int APointCount, double ADis, TArrayGPointF& ANewPolygon)
{
    TCaOuter::OuterPolygon(APolygon, APointCount, ADis, ANewPolygon);
}
