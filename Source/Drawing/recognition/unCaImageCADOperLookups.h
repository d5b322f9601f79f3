#pragma once
// The indexes behind the helper's lookups: a grid of the block references' boxes of the CAD
// entity registry and a grid of the point components' positions of a page. Each gives exactly
// the answer (and the tie) of walking its source in order; each is rebuilt when its source
// moved on.
#include "BusiModel/geometry/unCaShapeIndex.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <array>
#include <vector>

class TCaCADEntitiesManager;
class TCaShapeList;

// Cells of a uniform grid over a rectangle; items too wide for it are kept apart and always
// looked at.
class TCaLookupGrid {
public:
    void Reset(double ALeft, double ABottom, double ARight, double ATop, size_t AItems);
    // Files item AIndex under every cell its box meets.
    void File(int AIndex, double ALeft, double ABottom, double ARight, double ATop);
    void Finish();
    // Calls AVisit with each item index filed under a cell meeting the box (an item may be met
    // more than once) and each wide item.
    template <class F> void Visit(double ALeft, double ABottom, double ARight, double ATop, F&& AVisit) const
    {
        for (int i : FWide)
            AVisit(i);
        if (FColumns == 0)
            return;
        const int c0 = Column(ALeft), c1 = Column(ARight), r0 = Row(ABottom), r1 = Row(ATop);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const size_t cell = size_t(r) * size_t(FColumns) + size_t(c);
                for (int k = FStart[cell]; k < FStart[cell + 1]; ++k)
                    AVisit(FItems[size_t(k)]);
            }
    }

private:
    int Column(double X) const;
    int Row(double Y) const;
    double FLeft = 0, FBottom = 0, FCell = 1;
    int FColumns = 0, FRows = 0;
    std::vector<std::pair<int, int>> FPending;   // (cell, item) before Finish
    std::vector<int> FStart, FItems, FWide;
};

struct TCaImageCADOper::TLookupIndexes {
    // --- Block references of the registry ---
    struct TInsertBox {
        TsgDXFEntity* Entity;
        double Left, Bottom, Right, Top, Area;
    };
    quint64 InsertGeneration = 0;
    bool InsertBuilt = false;
    std::vector<TInsertBox> Inserts;   // in the registry's walk order
    TCaLookupGrid InsertGrid;
    void UpdateInserts(const TCaCADEntitiesManager& ARegistry);
    TsgDXFEntity* FindInsert(double X, double Y) const;

    // --- Point components of a page ---
    struct TPointEntry {
        int Position;
        double X, Y, Tol;
    };
    const TCaShapeList* PointList = nullptr;
    quint64 PointGeneration = 0;
    double PointZoom = 0;
    // What a symbol's size reads beside the shapes: the zoom, the point size and the icon zooms.
    using TSymbolContext = std::array<double, 5>;
    static TSymbolContext SymbolContext(double AZoom);
    TSymbolContext PointContext{};
    std::vector<TPointEntry> Points;
    double MaxTol = 0;
    TCaLookupGrid PointGrid;
    void UpdatePoints(const TCaShapeList& AList, double AZoom);
    // The smallest list position within the tolerance, -1 for none.
    int FindPoint(double X, double Y, bool AExact) const;
};
