#pragma once
// A packed R-tree over item boxes, built once and then only read (queries from several threads
// at once are safe). Items are numbered by their place in the list it was built from.
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include <QRectF>
#include <vector>

class TsgSpatialIndex {
public:
    // Empty boxes are left out of the index (no query finds them).
    void Build(const std::vector<TFRect>& ABoxes);
    // The numbers of the items whose boxes meet ARect, in ascending order.
    void Query(const QRectF& ARect, std::vector<int>& AItems) const;
    int Count() const { return FCount; }
    // The box of all indexed items.
    QRectF Bounds() const;

private:
    struct TNode {
        double X1, Y1, X2, Y2;
        int First, Last;   // children: nodes of the level below, or items on the lowest level
    };
    static constexpr int NodeSize = 16;
    // An item's box beside its number, in the order of the leaves: a leaf's items are read
    // from one run of memory.
    struct TLeafItem {
        double X1, Y1, X2, Y2;
        int Item;
    };
    static void Grow(TNode& ANode, double X1, double Y1, double X2, double Y2);
    template <typename T>
    using TPages = std::vector<T, sgEntityHeap::TPageAllocator<T>>;
    // Levels from the leaves up; the last holds the root.
    std::vector<TPages<TNode>> FLevels;
    TPages<TLeafItem> FItems;
    size_t FItemRange = 0;   // the items' numbers lie below this
    int FCount = 0;
};
