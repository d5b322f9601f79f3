#include "BusiModel/geometry/unCoverageMask.h"
#include "BusiModel/geometry/unBitmap32.h"
#include <algorithm>
#include <climits>
#include <cmath>

void TCoverageMask::Begin(int Left, int Top, int Width, int Height, int FirstY, int EndY)
{
    for (int y = 0; y < FHeight; ++y)
        if (FRowMax[y] >= 0) {
            float* row = FCells.data() + size_t(y) * FStride;
            std::fill(row + FRowMin[y], row + std::min<size_t>(FRowMax[y] + 2, FStride), 0.0f);
        }
    FLeft = Left;
    FTop = Top;
    FWidth = std::max(Width, 0);
    FHeight = std::max(Height, 0);
    FRowFirst = int(std::clamp<long long>((long long)(FirstY) - Top, 0, FHeight));
    FRowEnd = int(std::clamp<long long>((long long)(EndY) - Top, FRowFirst, FHeight));
    FStride = size_t(FWidth) + 2;
    if (FCells.size() < FStride * size_t(FHeight))
        FCells.resize(FStride * size_t(FHeight), 0.0f);
    FRowMin.assign(FHeight, INT_MAX);
    FRowMax.assign(FHeight, -1);
    FRowTail.assign(FHeight, 0.0f);
}

bool TCoverageMask::BeginWithin(
    double MinX, double MinY, double MaxX, double MaxY, const TRect& Clip, int BufferHeight)
{
    // The mask spans the buffer's height but computes only the clip's rows, so that a band of a
    // redraw gets exactly the pixels that a redraw in one piece gives.
    const double left = std::max(std::floor(MinX) - 1, double(Clip.Left)), top = std::max(std::floor(MinY) - 1, 0.0);
    const double right = std::min(std::ceil(MaxX) + 2, double(Clip.Right));
    const double bottom = std::min(std::ceil(MaxY) + 2, double(BufferHeight));
    if (!(left < right && top < bottom) || bottom <= Clip.Top || top >= Clip.Bottom)
        return false;
    Begin(int(left), int(top), int(right - left), int(bottom - top), Clip.Top, Clip.Bottom);
    return true;
}

float TCoverageMask::At(int X, int Y) const
{
    if (X < FRowMin[Y])
        return 0;
    if (X > FRowMax[Y])
        return FRowTail[Y];
    return FCells[size_t(Y) * FStride + size_t(X)];
}

bool TCoverageMask::RowSpan(int Y, int& From, int& To, float& Tail, const float*& Cells) const
{
    if (FRowMax[Y] < 0)
        return false;
    From = FRowMin[Y];
    To = std::min(FRowMax[Y], FWidth - 1);
    Tail = FRowMax[Y] >= FWidth - 1 ? 0.0f : FRowTail[Y];
    Cells = FCells.data() + size_t(Y) * FStride;
    return true;
}

void TCoverageMask::AddEdge(double X0, double Y0, double X1, double Y1)
{
    if (IsEmpty())
        return;
    X0 -= FLeft;
    X1 -= FLeft;
    Y0 -= FTop;
    Y1 -= FTop;
    if (Y0 == Y1 || std::isnan(X0) || std::isnan(X1) || std::isnan(Y0) || std::isnan(Y1))
        return;
    const double w = FWidth;
    if (X0 >= 0 && X1 >= 0 && X0 <= w && X1 <= w) {
        // Within the sides (the edges of text and areas nearly always are): the one piece
        // below, with the same arithmetic, without looking for cuts.
        const double xb = X0 + (X1 - X0), yb = Y0 + (Y1 - Y0);
        const double mid = (X0 + xb) / 2;
        if (mid <= 0)
            AddClippedEdge(0, Y0, 0, yb);
        else if (mid < w)
            AddClippedEdge(X0, Y0, std::min(xb, w), yb);
        return;
    }
    // Cut the edge where it crosses the mask's left and right sides: a piece on the left
    // still covers every pixel to its right, so it stands as a vertical edge at x = 0; a piece
    // on the right covers nothing of the mask.
    double ts[4] = { 0, 0, 0, 1 };
    int n = 1;
    if (X0 != X1) {
        for (double side : { 0.0, w }) {
            const double t = (side - X0) / (X1 - X0);
            if (t > 0 && t < 1)
                ts[n++] = t;
        }
    }
    ts[n++] = 1;
    if (n == 4 && ts[1] > ts[2])   // at most two cuts between the ends
        std::swap(ts[1], ts[2]);
    for (int i = 0; i + 1 < n; ++i) {
        const double ta = ts[i], tb = ts[i + 1];
        if (tb <= ta)
            continue;
        const double xa = X0 + (X1 - X0) * ta, ya = Y0 + (Y1 - Y0) * ta;
        const double xb = X0 + (X1 - X0) * tb, yb = Y0 + (Y1 - Y0) * tb;
        const double mid = (xa + xb) / 2;
        if (mid <= 0)
            AddClippedEdge(0, ya, 0, yb);
        else if (mid < w)
            AddClippedEdge(std::clamp(xa, 0.0, w), ya, std::clamp(xb, 0.0, w), yb);
    }
}

void TCoverageMask::AddClippedEdge(double X0, double Y0, double X1, double Y1)
{
    if (Y0 == Y1)
        return;
    double dir = 1;
    if (Y0 > Y1) {
        std::swap(X0, X1);
        std::swap(Y0, Y1);
        dir = -1;
    }
    const double yStart = std::max(Y0, double(FRowFirst)), yEnd = std::min(Y1, double(FRowEnd));
    if (yStart >= yEnd)
        return;
    const double dxdy = (X1 - X0) / (Y1 - Y0);
    // 1 / the run of the edge across one full row, for the pixels it crosses in that row.
    const double invRun = dxdy != 0 ? 1 / std::fabs(dxdy) : 0;
    const double w = FWidth;
    // Coordinates here are never negative, so truncation is the floor. Each row's ends are
    // computed from the edge itself, so a row comes out the same whatever rows are computed.
    for (int y = int(yStart); y < FRowEnd && y < yEnd; ++y) {
        const double top = std::max(double(y), yStart), bottom = std::min(double(y + 1), yEnd);
        const double dy = bottom - top;
        const double x = X0 + (top - Y0) * dxdy;
        const double xNext = X0 + (bottom - Y0) * dxdy;
        const double d = dy * dir;
        const double lo = std::min(x, xNext), hi = std::max(x, xNext);
        const bool clamped = lo < 0 || hi > w;
        const double xa = std::clamp(lo, 0.0, w);
        const double xb = std::clamp(hi, 0.0, w);
        float* row = FCells.data() + size_t(y) * FStride;
        const int x0i = int(xa);
        const int xbTrunc = int(xb);
        const int x1i = xbTrunc < xb ? xbTrunc + 1 : xbTrunc;
        FRowMin[y] = std::min(FRowMin[y], x0i);
        FRowMax[y] = std::max(FRowMax[y], std::max(x1i, x0i + 1));
        if (x1i <= x0i + 1) {
            // Within one pixel: the part right of the edge's mean x goes to the next pixel.
            const double xmf = 0.5 * (xa + xb) - x0i;
            row[x0i] += float(d - d * xmf);
            row[x0i + 1] += float(d * xmf);
        } else {
            const double s = (dy == 1 && !clamped) ? invRun : 1 / (xb - xa);
            const double x0f = xa - x0i;
            const double a0 = 0.5 * s * (1 - x0f) * (1 - x0f);
            const double x1f = xb - x1i + 1;
            const double am = 0.5 * s * x1f * x1f;
            row[x0i] += float(d * a0);
            if (x1i == x0i + 2) {
                row[x0i + 1] += float(d * (1 - a0 - am));
            } else {
                const double a1 = s * (1.5 - x0f);
                row[x0i + 1] += float(d * (a1 - a0));
                const float ds = float(d * s);
                for (int xi = x0i + 2; xi < x1i - 1; ++xi)
                    row[xi] += ds;
                const double a2 = a1 + (x1i - x0i - 3) * s;
                row[x1i - 1] += float(d * (1 - a2 - am));
            }
            row[x1i] += float(d * am);
        }
    }
}

void TCoverageMask::AddPositivePolygon(const double* XY, int Count)
{
    if (Count < 3)
        return;
    double area = 0;
    for (int i = 0; i < Count; ++i) {
        const int j = (i + 1) % Count;
        area += XY[2 * i] * XY[2 * j + 1] - XY[2 * j] * XY[2 * i + 1];
    }
    for (int i = 0; i < Count; ++i) {
        const int j = (i + 1) % Count;
        if (area >= 0)
            AddEdge(XY[2 * i], XY[2 * i + 1], XY[2 * j], XY[2 * j + 1]);
        else
            AddEdge(XY[2 * j], XY[2 * j + 1], XY[2 * i], XY[2 * i + 1]);
    }
}

void TCoverageMask::Resolve(bool EvenOdd)
{
    auto fold = [EvenOdd](double acc) {
        double c = std::fabs(acc);
        if (c > 1) {
            if (EvenOdd) {
                c -= 2 * std::floor(c / 2);
                if (c > 1)
                    c = 2 - c;
            } else {
                c = 1;
            }
        }
        // Rounding leaves crumbs where the edges cancel out.
        return c < 1e-5 ? 0.0f : float(c);
    };
    for (int y = 0; y < FHeight; ++y) {
        if (FRowMax[y] < 0)
            continue;
        float* row = FCells.data() + size_t(y) * FStride;
        double acc = 0;
        float folded = fold(acc);
        const int last = std::min(FRowMax[y], FWidth - 1);
        for (int x = FRowMin[y]; x <= last; ++x) {
            // Most cells of a shape's inside add nothing: the sum and its coverage stand.
            const float v = row[x];
            if (v != 0.0f) {
                acc += v;
                folded = fold(acc);
            }
            row[x] = folded;
        }
        FRowTail[y] = fold(acc);
    }
}
