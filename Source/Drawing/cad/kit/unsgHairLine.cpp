#include "Drawing/cad/kit/unsgHairLine.h"
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// Pixels in 26.6 fixed point, cut towards zero as the painter converts.
int Fixed(double AValue) { return static_cast<int>(AValue * 64.); }

} // namespace

TsgHairLines::TsgHairLines(quint32* ABits, qsizetype AStride, int AWidth, int AHeight, const QRect& AClip)
    : FBits(ABits), FStride(AStride), FClip(AClip.intersected(QRect(0, 0, AWidth, AHeight))),
      // A pixel's width beyond the image on each side: a line reaching past it ends the same
      // way whatever part of the image is drawn.
      FMinX(-1), FMaxX(AWidth + 1), FMinY(-1), FMaxY(AHeight + 1)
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
    if (!std::isfinite(A.x()) || !std::isfinite(A.y()) || !std::isfinite(B.x()) || !std::isfinite(B.y()))
        return;
    Segment(A.x(), A.y(), B.x(), B.y());
}

// Cuts the line to AMin..AMax along axis A, B moving along; false when nothing is left. In this
// order and in floating point, as the painter cuts before it turns to pixels.
bool TsgHairLines::ClipAxis(double& A1, double& B1, double& A2, double& B2, double AMin, double AMax)
{
    if (A1 < AMin) {
        if (A2 <= AMin)
            return false;
        B1 += (B2 - B1) / (A2 - A1) * (AMin - A1);
        A1 = AMin;
    } else if (A1 > AMax) {
        if (A2 >= AMax)
            return false;
        B1 += (B2 - B1) / (A2 - A1) * (AMax - A1);
        A1 = AMax;
    }
    if (A2 < AMin) {
        B2 += (B2 - B1) / (A2 - A1) * (AMin - A2);
        A2 = AMin;
    } else if (A2 > AMax) {
        B2 += (B2 - B1) / (A2 - A1) * (AMax - A2);
        A2 = AMax;
    }
    return true;
}

void TsgHairLines::Segment(double X1, double Y1, double X2, double Y2)
{
    if (!ClipAxis(X1, Y1, X2, Y2, FMinX, FMaxX) || !ClipAxis(Y1, X1, Y2, X2, FMinY, FMaxY))
        return;
    const int x1 = Fixed(X1), y1 = Fixed(Y1), x2 = Fixed(X2), y2 = Fixed(Y2);
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    if (dx < dy)
        Run<true>(y1, x1, y2, x2);
    else if (dx != 0)
        Run<false>(x1, y1, x2, y2);
}

// One pixel for each pixel centre the line crosses along its longer axis M (N: the other one),
// half a pixel added at both ends.
template <bool Vertical>
void TsgHairLines::Run(int M1, int N1, int M2, int N2)
{
    if (M1 > M2) {
        std::swap(M1, M2);
        std::swap(N1, N2);
    }
    // N in 16.16 per pixel of M.
    const qint64 inc = qint64(N2 - N1) * 65536 / (M2 - M1);
    qint64 n = qint64(N1) * 1024 - (inc >> 1);
    M1 -= 32;
    M2 += 32;
    int m = (M1 + 32) >> 6;
    const int ms = (M2 + 32) >> 6;
    if (m == ms)
        return;
    n += ((qint64(m) * 64 + (inc > 0 ? 32 : 0) - M1) * inc) >> 6;
    do {
        if constexpr (Vertical)
            Plot(int(n >> 16), m);
        else
            Plot(m, int(n >> 16));
        n += inc;
    } while (++m < ms);
}
