#pragma once
// The spatial index of a shape list: a uniform grid over the shapes' extents in drawing units,
// so that a redraw and a pick look only at the shapes that can be in view or hit. It only
// pre-filters: every candidate is still asked itself, in the list's order. It is rebuilt when
// the geometry generation moved (every write of what an extent reads, the list's membership and
// order included), for another magnification, and when what the extents read beside the shapes
// changed (drawing settings, the blueprint's scales), which is compared on every use.
#include "BusiModel/geometry/unCaBaseShape.h"
#include "BusiModel/geometry/unCaGeometryGeneration.h"
#include <array>
#include <functional>
#include <vector>

// AWork(From, To) over [0, ACount) in slices of at least APerThread items on up to eight
// threads of the drawing's pool (the calling one among them; the calling one alone while the
// pool serves another call or from within a slice), for work that reads the model only; the
// first exception of a slice is rethrown after all ended.
void ShareOut(size_t ACount, size_t APerThread, const std::function<void(size_t, size_t)>& AWork);

class TCaShapeIndex {
public:
    // What the extents read beside the shapes and the magnification they were built for.
    using TContext = std::array<double, 9>;
    static TContext CurrentContext(const TObject* AList, double AMagnification);

    // A shape that may be in view or hit: its position in the list and its extent (none for a
    // shape without one).
    struct TCandidate {
        int Position;
        bool Bounded;
        double Left, Top, Right, Bottom, Pixels;
    };

    // Rebuilds the index unless it was built for the same generation and context.
    void Update(const TGeometryItems<TCaBaseShape>& AShapes, const TContext& AContext);
    // The positions in the list, ascending, of the shapes whose extent meets the rectangle
    // [ALeft, ARight] x [ATop, ABottom] in drawing units (a pixel of an extent counting
    // AUnitsPerPixelX, AUnitsPerPixelY units), and of every shape without an extent.
    void Query(double ALeft, double ATop, double ARight, double ABottom, double AUnitsPerPixelX,
               double AUnitsPerPixelY, std::vector<TCandidate>& ACandidates) const;
    // Whether the shape at APosition may meet the rectangle as Query finds it (always for one
    // without an extent).
    bool MayMeet(int APosition, double ALeft, double ATop, double ARight, double ABottom, double AUnitsPerPixelX,
                 double AUnitsPerPixelY) const;
    // Forgets everything, so that the next Update rebuilds.
    void Invalidate() { FBuilt = false; }

private:
    using TBox = TCandidate;
    bool Meets(const TBox& B, double ALeft, double ATop, double ARight, double ABottom, double AUnitsX,
               double AUnitsY) const;

    bool FBuilt = false;
    quint64 FGeneration = 0;
    TContext FContext {};
    std::vector<TBox> FBoxes;
    // Per position in the list, its box in FBoxes (-1: none).
    std::vector<int> FBoxAt;
    // Shapes without an extent, and shapes too large for every level.
    std::vector<int> FAlways;
    std::vector<int> FLarge;
    // Grids over the same area, each of cells eight times the side of the one before: a box is
    // filed in the finest level where it covers few cells, so that long shapes need not be
    // walked by every query. In a level, CellStart[c] .. CellStart[c + 1] index CellItems
    // (indices of FBoxes).
    struct TLevel {
        double CellWidth = 1, CellHeight = 1;
        int Columns = 0, Rows = 0;
        std::vector<int> CellStart;
        std::vector<int> CellItems;
    };
    std::vector<TLevel> FLevels;
    double FLeft = 0, FTop = 0;
    double FMaxPixels = 0;
    // The level and cells each box is filed in (FBoxes' order; none for a large box), so that a
    // query takes a box once, from the first of its cells it visits, or walks the boxes in order.
    struct TCells {
        int Level = 0, C0 = 0, C1 = -1, R0 = 0, R1 = -1;
    };
    std::vector<TCells> FBoxCells;
};
