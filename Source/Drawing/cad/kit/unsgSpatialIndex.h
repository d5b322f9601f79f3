#pragma once
// A packed R-tree over item boxes, built once and then only read (queries from several threads
// at once are safe). Items are numbered by their place in the list it was built from.
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include <QRectF>
#include <limits>
#include <vector>

class TsgSpatialIndex {
public:
    // Empty boxes are left out of the index (no query finds them). Items marked in AApart (boxes
    // widened far past what they draw, as texts' by their glyphs' reach) are packed into leaves
    // of their own, so that they widen no leaf of the others; queries find the same items.
    // An item apart may also have a tight box (texts': their own, without the glyphs' reach),
    // which holds in place of its box for a query whose stretch times the item's Scale stays
    // below the query's limit.
    struct TTight {
        TFRect Box;
        double Scale = std::numeric_limits<double>::infinity();
    };
    // ATight: by item number, or empty.
    void Build(const std::vector<TFRect>& ABoxes, const std::vector<bool>& AApart = {},
               const std::vector<TTight>& ATight = {});
    // The numbers of the items whose boxes meet ARect, in ascending order; items apart with
    // Scale * AStretch < ABelow by their tight boxes (none with a NaN stretch).
    void Query(const QRectF& ARect, std::vector<int>& AItems,
               double AStretch = std::numeric_limits<double>::quiet_NaN(), double ABelow = 0) const;
    int Count() const { return FCount; }
    // The box of all indexed items.
    QRectF Bounds() const;

private:
    struct TNode {
        double X1, Y1, X2, Y2;
        // The largest left and bottom and the smallest right and top of the items below: a
        // rectangle meets every one of them when it meets this "box" as it does an item's.
        double InX1, InY1, InX2, InY2;
        int First, Last;           // children: nodes of the level below, or items on the lowest level
        int ItemFirst, ItemLast;   // the run of items below it, in leaf order
    };
    static constexpr int NodeSize = 16;
    // An item's box, in the order of the leaves beside its number: a leaf's items are read
    // from one run of memory, and the numbers of a run that meets a query whole from one
    // shorter run.
    struct TItemBox {
        double X1, Y1, X2, Y2;
    };
    static void Grow(TNode& ANode, double X1, double Y1, double X2, double Y2, double AInX1, double AInY1,
                     double AInX2, double AInY2);
    template <typename T>
    using TPages = std::vector<T, sgEntityHeap::TPageAllocator<T>>;
    // Levels from the leaves up; the last holds the root.
    std::vector<TPages<TNode>> FLevels;
    TPages<TItemBox> FBoxes;
    TPages<int> FNumbers;
    // The items apart with a tight box (a finite Scale), packed last from FFirstTight on in
    // leaf order; their tight boxes in that order.
    struct TTightBox {
        double X1, Y1, X2, Y2, Scale;
    };
    TPages<TTightBox> FTight;
    // Their leaves', from FFirstTightLeaf on: the inner bounds of the tight boxes and the
    // largest Scale.
    TPages<TTightBox> FTightLeaves;
    int FFirstTight = 0, FFirstTightLeaf = 0;
    size_t FItemRange = 0;   // the items' numbers lie below this
    int FCount = 0;
};
