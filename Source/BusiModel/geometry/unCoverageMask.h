#pragma once
// Anti-aliased coverage of polygons over a rectangle of buffer pixels, by accumulating the
// signed area that each edge leaves in each pixel and summing it along the rows. Pixel (x, y)
// covers [x, x+1] x [y, y+1].
#include <algorithm>
#include <climits>
#include <cstddef>
#include <vector>

struct TRect;

class TCoverageMask {
public:
    // The mask covers the pixels [Left, Left+Width) x [Top, Top+Height); it starts empty.
    // Only the buffer rows [FirstY, EndY) receive coverage: a band of a redraw computes its own
    // rows exactly as a mask of the whole shape would.
    void Begin(int Left, int Top, int Width, int Height, int FirstY = INT_MIN, int EndY = INT_MAX);
    // Begins a mask over a shape's bounds (buffer pixels) as far as Clip reaches, computing
    // only Clip's rows; false, leaving the mask as it was, when no pixel of it can show.
    bool BeginWithin(double MinX, double MinY, double MaxX, double MaxY, const TRect& Clip, int BufferHeight);
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool IsEmpty() const { return FWidth <= 0 || FHeight <= 0; }

    // One edge of a closed outline, in buffer pixels; its direction gives the winding sign.
    void AddEdge(double X0, double Y0, double X1, double Y1);
    // False when an edge between these buffer rows adds nothing, lying wholly above or below
    // the rows computed (a pixel's margin against rounding): a band of a redraw passes over
    // most edges of a shape that reaches into other bands.
    bool MeetsRows(double Y0, double Y1) const
    {
        const double lo = std::min(Y0, Y1) - FTop, hi = std::max(Y0, Y1) - FTop;
        return hi > FRowFirst - 1 && lo < FRowEnd + 1;
    }
    // A closed polygon (x, y pairs), turned so that it adds positive winding.
    void AddPositivePolygon(const double* XY, int Count);

    // Turns the accumulated edges into coverage 0..1: the even-odd rule folds the winding
    // number, the nonzero rule clamps it (a union of the shapes added).
    void Resolve(bool EvenOdd);
    // Coverage of a pixel of the mask after Resolve (mask coordinates, not buffer ones).
    float At(int X, int Y) const;
    // After Resolve: the pixels From..To of row Y have their own coverage (Cells, indexed by
    // mask x); every pixel right of To has the coverage Tail. False for an untouched row.
    bool RowSpan(int Y, int& From, int& To, float& Tail, const float*& Cells) const;

private:
    void AddClippedEdge(double X0, double Y0, double X1, double Y1);

    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    // Rows that receive coverage, in mask rows.
    int FRowFirst = 0;
    int FRowEnd = 0;
    size_t FStride = 0;
    // Kept zero outside the rows' touched ranges, so that a new mask clears only those.
    std::vector<float> FCells;
    std::vector<int> FRowMin;
    std::vector<int> FRowMax;
    std::vector<float> FRowTail;
};
