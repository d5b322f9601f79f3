/*
 * Packs item boxes into a tree of nodes and finds the items whose boxes meet a rectangle. Build
 * orders the items so that each node covers one unbroken run of positions, with FNumbers leading
 * from a position back to the caller's item number. Each node carries outer bounds, which rule out
 * everything below it, and inner bounds, which prove that everything below it meets the rectangle,
 * so that Query can copy the whole run. Items with a tight box stand at the end in leaves of their
 * own, and Query picks the tight or the wide box by its stretch arguments. The numbers come out in
 * ascending order.
 */
#include "Drawing/cad/kit/unsgSpatialIndex.h"
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace {

bool Meets(double X1, double Y1, double X2, double Y2, const QRectF& R)
{
    // Touching edges count as meeting. The first box may be inside out, as inner bounds often are,
    // but the rectangle must be normalized.
    return X1 <= R.right() && X2 >= R.left() && Y1 <= R.bottom() && Y2 >= R.top();
}

} // namespace

void TsgSpatialIndex::Grow(TNode& ANode, double X1, double Y1, double X2, double Y2, double AInX1, double AInY1,
                           double AInX2, double AInY2)
{
    ANode.X1 = std::min(ANode.X1, X1);
    ANode.Y1 = std::min(ANode.Y1, Y1);
    ANode.X2 = std::max(ANode.X2, X2);
    ANode.Y2 = std::max(ANode.Y2, Y2);
    // The inner bounds hold the greatest lower edge and the least upper edge. For x ranges 0..2
    // and 5..7 they are 5 and 2: a query of 1..6 passes Meets, as 5 <= 6 and 2 >= 1, so both items
    // meet it, while 3..4 fails.
    ANode.InX1 = std::max(ANode.InX1, AInX1);
    ANode.InY1 = std::max(ANode.InY1, AInY1);
    ANode.InX2 = std::min(ANode.InX2, AInX2);
    ANode.InY2 = std::min(ANode.InY2, AInY2);
}

void TsgSpatialIndex::Build(const std::vector<TFRect>& ABoxes, const std::vector<bool>& AApart,
                            const std::vector<TTight>& ATight)
{
    FLevels.clear();
    FBoxes.clear();
    FNumbers.clear();
    FTight.clear();
    FTightLeaves.clear();
    FFirstTight = FFirstTightLeaf = 0;
    // Counts the boxes left out below as well, because the bits in Query are addressed by item
    // number.
    FItemRange = ABoxes.size();
    struct TItem {
        double X1, Y1, X2, Y2;
        int Item;
    };
    std::vector<TItem> items;
    items.reserve(ABoxes.size());
    // The items apart after the others, those of them with a tight box last, each part in
    // leaves of its own.
    const auto partOf = [&](size_t AItem) {
        // Both lists may be shorter than the boxes: an item past the end of AApart is an ordinary
        // one, and one past the end of ATight has no tight box.
        if (AItem >= AApart.size() || !AApart[AItem])
            return 0;
        return AItem < ATight.size() && ATight[AItem].Scale < std::numeric_limits<double>::infinity() ? 2 : 1;
    };
    std::array<int, 4> parts{};
    for (int part = 0; part < 3; ++part) {
        parts[size_t(part)] = int(items.size());
        for (int i = 0; i < int(ABoxes.size()); ++i) {
            const TFRect& b = ABoxes[size_t(i)];
            // Empty and non-finite boxes are left out, so no query finds them; a NaN among the
            // sort keys would also break the ordering that std::sort requires.
            if (partOf(size_t(i)) == part && !b.IsEmpty() && std::isfinite(b.Left) && std::isfinite(b.Right)
                && std::isfinite(b.Bottom) && std::isfinite(b.Top))
                items.push_back({b.Left, b.Bottom, b.Right, b.Top, i});
        }
    }
    parts[3] = int(items.size());
    FCount = int(items.size());
    if (items.empty())
        return;
    // Sort-tile-recursive packing of each part: slices by x, each slice by y, runs of NodeSize
    // per leaf (a part's last leaf may be short).
    auto cx = [](const TItem& i) { return i.X1 + i.X2; };
    auto cy = [](const TItem& i) { return i.Y1 + i.Y2; };
    const int n = FCount;
    std::vector<int> leafStarts;
    for (size_t part = 0; part < 3; ++part) {
        const int first = parts[part], count = parts[part + 1] - first;
        if (count == 0)
            continue;
        const auto from = items.begin() + first, to = from + count;
        // If NodeSize were 16, 1000 items would need 63 leaves, giving 8 slices of 128 items. The
        // sort keys are sums of opposite edges, twice the centre, which order the same as the
        // centre.
        const int slices = std::max(1, int(std::ceil(std::sqrt(double((count + NodeSize - 1) / NodeSize)))));
        const int perSlice = slices * NodeSize;
        std::sort(from, to, [&](const TItem& a, const TItem& b) { return cx(a) < cx(b); });
        for (int s = 0; s < count; s += perSlice)
            std::sort(from + s, from + std::min(count, s + perSlice),
                      [&](const TItem& a, const TItem& b) { return cy(a) < cy(b); });
        for (int s = 0; s < count; s += NodeSize)
            leafStarts.push_back(first + s);
    }
    const int leaves = int(leafStarts.size());
    FBoxes.reserve(items.size());
    FNumbers.reserve(items.size());
    for (const TItem& i : items) {
        FBoxes.push_back({i.X1, i.Y1, i.X2, i.Y2});
        FNumbers.push_back(i.Item);
    }
    // From this position on every item has a tight box, stored at its position less FFirstTight.
    // With no such items this equals the item count and FTight stays empty.
    FFirstTight = parts[2];
    FTight.reserve(size_t(n - FFirstTight));
    for (int k = FFirstTight; k < n; ++k) {
        const TTight& t = ATight[size_t(items[size_t(k)].Item)];
        FTight.push_back({t.Box.Left, t.Box.Bottom, t.Box.Right, t.Box.Top, t.Scale});
    }
    constexpr double Far = 1e300;
    TPages<TNode> level;
    level.reserve(size_t(leaves));
    for (int l = 0; l < leaves; ++l) {
        // Leaves may be short at the end of a part, so a leaf ends where the next one starts, not
        // after NodeSize items.
        const int s = leafStarts[size_t(l)], last = l + 1 < leaves ? leafStarts[size_t(l) + 1] : n;
        TNode node{Far, Far, -Far, -Far, -Far, -Far, Far, Far, s, last, s, last};
        for (int k = node.First; k < node.Last; ++k) {
            const TItemBox& b = FBoxes[size_t(k)];
            Grow(node, b.X1, b.Y1, b.X2, b.Y2, b.X1, b.Y1, b.X2, b.Y2);
        }
        if (s >= FFirstTight) {
            // The leaf's bounds hold the tight boxes as well.
            if (FTightLeaves.empty())
                FFirstTightLeaf = l;
            TTightBox in{-Far, -Far, Far, Far, 0};
            for (int k = s; k < last; ++k) {
                const TTightBox& t = FTight[size_t(k - FFirstTight)];
                // The infinite-like inner values leave the node's inner bounds as they are, those
                // of the wide boxes; the tight ones are gathered separately in the next step.
                Grow(node, t.X1, t.Y1, t.X2, t.Y2, -Far, -Far, Far, Far);
                in = {std::max(in.X1, t.X1), std::max(in.Y1, t.Y1), std::min(in.X2, t.X2), std::min(in.Y2, t.Y2),
                      std::max(in.Scale, t.Scale)};
            }
            // Holds the largest scale of the leaf: if that one passes the test in Query, with a
            // stretch that is not negative, all the others do.
            FTightLeaves.push_back(in);
        }
        level.push_back(node);
    }
    FLevels.push_back(std::move(level));
    while (FLevels.back().size() > 1) {
        // Refers into FLevels, so it must not be used after the push_back at the end of the round,
        // which may move the levels. The loop ends with a single root; a lone leaf is its own
        // root.
        const TPages<TNode>& below = FLevels.back();
        TPages<TNode> up;
        up.reserve((below.size() + NodeSize - 1) / NodeSize);
        for (int s = 0; s < int(below.size()); s += NodeSize) {
            const int last = std::min(int(below.size()), s + NodeSize);
            TNode node{Far, Far, -Far, -Far, -Far, -Far, Far, Far, s, last, below[size_t(s)].ItemFirst,
                       below[size_t(last - 1)].ItemLast};
            for (int k = node.First; k < node.Last; ++k) {
                const TNode& b = below[size_t(k)];
                Grow(node, b.X1, b.Y1, b.X2, b.Y2, b.InX1, b.InY1, b.InX2, b.InY2);
            }
            up.push_back(node);
        }
        FLevels.push_back(std::move(up));
    }
}

void TsgSpatialIndex::Query(const QRectF& ARect, std::vector<int>& AItems, double AStretch, double ABelow) const
{
    AItems.clear();
    if (FLevels.empty())
        return;
    // Meets needs left <= right and top <= bottom, which a rectangle dragged backwards does not
    // have.
    const QRectF r = ARect.normalized();
    // Nodes over items with tight boxes take no run whole when those may hold: the inner
    // bounds are of the wide ones.
    const int wholeBelow = FTight.empty() || std::isnan(AStretch) ? std::numeric_limits<int>::max() : FFirstTight;
    const auto meetsItem = [&](int K) {
        if (K >= wholeBelow) {
            const TTightBox& t = FTight[size_t(K - FFirstTight)];
            // With scale 2 and stretch 3 the product is 6: the tight box decides for a limit of
            // 10, the wide one for a limit of 5.
            if (t.Scale * AStretch < ABelow)
                return Meets(t.X1, t.Y1, t.X2, t.Y2, r);
        }
        const TItemBox& b = FBoxes[size_t(K)];
        return Meets(b.X1, b.Y1, b.X2, b.Y2, r);
    };
    // Whether every item of a leaf of tight boxes meets the rectangle by its tight box.
    const auto tightWhole = [&](int ALeaf) {
        const TTightBox& in = FTightLeaves[size_t(ALeaf - FFirstTightLeaf)];
        return in.Scale * AStretch < ABelow && Meets(in.X1, in.Y1, in.X2, in.Y2, r);
    };
    // Depth-first over (level, node) pairs; a level's nodes wait at most NodeSize at a time.
    constexpr int MaxLevels = 32;
    std::pair<int, int> stack[MaxLevels * NodeSize];
    int top = 0;
    stack[top++] = {int(FLevels.size()) - 1, 0};
    while (top > 0) {
        const auto [lv, idx] = stack[--top];
        const TNode& node = FLevels[size_t(lv)][size_t(idx)];
        if (!Meets(node.X1, node.Y1, node.X2, node.Y2, r))
            continue;
        // Every item below meets the rectangle: their numbers, without their boxes.
        if (node.ItemLast <= wholeBelow && Meets(node.InX1, node.InY1, node.InX2, node.InY2, r)) {
            AItems.insert(AItems.end(), FNumbers.begin() + node.ItemFirst, FNumbers.begin() + node.ItemLast);
            continue;
        }
        if (lv == 0) {
            // Parts never share a leaf, so a leaf that reaches past wholeBelow has tight boxes
            // throughout. If the test fails, each item is judged by itself.
            if (node.ItemLast > wholeBelow && tightWhole(idx)) {
                AItems.insert(AItems.end(), FNumbers.begin() + node.ItemFirst, FNumbers.begin() + node.ItemLast);
                continue;
            }
            for (int k = node.First; k < node.Last; ++k)
                if (meetsItem(k))
                    AItems.push_back(FNumbers[size_t(k)]);
        } else {
            for (int k = node.First; k < node.Last; ++k) {
                // A leaf on the rectangle's edge reads its boxes: asked for while the others are done.
                if (lv == 1) {
                    const TNode& leaf = FLevels[0][size_t(k)];
                    if (!Meets(leaf.X1, leaf.Y1, leaf.X2, leaf.Y2, r))
                        continue;
                    const bool tight = leaf.ItemLast > wholeBelow;
                    // A leaf that will be taken whole needs no boxes, so nothing is fetched for
                    // it. The prefetch is only a hint and does not change the result.
                    if (tight ? !tightWhole(k) : !Meets(leaf.InX1, leaf.InY1, leaf.InX2, leaf.InY2, r)) {
                        const auto ask = [](const void* AFrom, const void* ATo) {
                            for (auto at = static_cast<const char*>(AFrom); at < ATo; at += 64)
                                __builtin_prefetch(at);
                        };
                        ask(FBoxes.data() + leaf.First, FBoxes.data() + leaf.Last);
                        if (tight)
                            ask(FTight.data() + (leaf.First - FFirstTight), FTight.data() + (leaf.Last - FFirstTight));
                    }
                }
                stack[top++] = {lv - 1, k};
            }
        }
    }
    // Many items come in order faster through a bit per item than by sorting them.
    if (AItems.size() < 256 || AItems.size() * 8 < FItemRange / 64) {
        std::sort(AItems.begin(), AItems.end());
        return;
    }
    std::vector<quint64> bits((FItemRange + 63) / 64, 0);
    for (const int item : AItems)
        bits[size_t(item) / 64] |= quint64(1) << (size_t(item) % 64);
    // No more numbers than were found: written over them.
    int* out = AItems.data();
    // Clearing the lowest set bit each time yields the numbers in order: item 130 is bit 2 of word
    // 2 and comes back as 2 * 64 + 2.
    for (size_t w = 0; w < bits.size(); ++w)
        for (quint64 word = bits[w]; word != 0; word &= word - 1)
            *out++ = int(w * 64) + std::countr_zero(word);
    AItems.resize(size_t(out - AItems.data()));
}

QRectF TsgSpatialIndex::Bounds() const
{
    if (FLevels.empty())
        return {};
    // The root's outer bounds take in the tight boxes too, so they can be larger than the union of
    // the wide ones.
    const TNode& root = FLevels.back().front();
    return QRectF(QPointF(root.X1, root.Y1), QPointF(root.X2, root.Y2));
}
