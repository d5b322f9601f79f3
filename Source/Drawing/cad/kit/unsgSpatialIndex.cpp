#include "Drawing/cad/kit/unsgSpatialIndex.h"
#include <algorithm>
#include <bit>
#include <cmath>

namespace {

bool Meets(double X1, double Y1, double X2, double Y2, const QRectF& R)
{
    return X1 <= R.right() && X2 >= R.left() && Y1 <= R.bottom() && Y2 >= R.top();
}

} // namespace

void TsgSpatialIndex::Grow(TNode& ANode, double X1, double Y1, double X2, double Y2)
{
    ANode.X1 = std::min(ANode.X1, X1);
    ANode.Y1 = std::min(ANode.Y1, Y1);
    ANode.X2 = std::max(ANode.X2, X2);
    ANode.Y2 = std::max(ANode.Y2, Y2);
}

void TsgSpatialIndex::Build(const std::vector<TFRect>& ABoxes)
{
    FLevels.clear();
    FItems.clear();
    FItemRange = ABoxes.size();
    FItems.reserve(ABoxes.size());
    for (int i = 0; i < int(ABoxes.size()); ++i) {
        const TFRect& b = ABoxes[size_t(i)];
        if (!b.IsEmpty() && std::isfinite(b.Left) && std::isfinite(b.Right) && std::isfinite(b.Bottom)
            && std::isfinite(b.Top))
            FItems.push_back({b.Left, b.Bottom, b.Right, b.Top, i});
    }
    FCount = int(FItems.size());
    if (FItems.empty())
        return;
    // Sort-tile-recursive packing: slices by x, each slice by y, runs of NodeSize per leaf.
    auto cx = [](const TLeafItem& i) { return i.X1 + i.X2; };
    auto cy = [](const TLeafItem& i) { return i.Y1 + i.Y2; };
    const int n = FCount;
    const int leaves = (n + NodeSize - 1) / NodeSize;
    const int slices = std::max(1, int(std::ceil(std::sqrt(double(leaves)))));
    const int perSlice = slices * NodeSize;
    std::sort(FItems.begin(), FItems.end(), [&](const TLeafItem& a, const TLeafItem& b) { return cx(a) < cx(b); });
    for (int s = 0; s < n; s += perSlice)
        std::sort(FItems.begin() + s, FItems.begin() + std::min(n, s + perSlice),
                  [&](const TLeafItem& a, const TLeafItem& b) { return cy(a) < cy(b); });
    TPages<TNode> level;
    level.reserve(size_t(leaves));
    for (int s = 0; s < n; s += NodeSize) {
        TNode node{1e300, 1e300, -1e300, -1e300, s, std::min(n, s + NodeSize)};
        for (int k = node.First; k < node.Last; ++k) {
            const TLeafItem& b = FItems[size_t(k)];
            Grow(node, b.X1, b.Y1, b.X2, b.Y2);
        }
        level.push_back(node);
    }
    FLevels.push_back(std::move(level));
    while (FLevels.back().size() > 1) {
        const TPages<TNode>& below = FLevels.back();
        TPages<TNode> up;
        up.reserve((below.size() + NodeSize - 1) / NodeSize);
        for (int s = 0; s < int(below.size()); s += NodeSize) {
            TNode node{1e300, 1e300, -1e300, -1e300, s, std::min(int(below.size()), s + NodeSize)};
            for (int k = node.First; k < node.Last; ++k) {
                const TNode& b = below[size_t(k)];
                Grow(node, b.X1, b.Y1, b.X2, b.Y2);
            }
            up.push_back(node);
        }
        FLevels.push_back(std::move(up));
    }
}

void TsgSpatialIndex::Query(const QRectF& ARect, std::vector<int>& AItems) const
{
    AItems.clear();
    if (FLevels.empty())
        return;
    const QRectF r = ARect.normalized();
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
        if (lv == 0) {
            for (int k = node.First; k < node.Last; ++k) {
                const TLeafItem& b = FItems[size_t(k)];
                if (Meets(b.X1, b.Y1, b.X2, b.Y2, r))
                    AItems.push_back(b.Item);
            }
        } else {
            for (int k = node.First; k < node.Last; ++k)
                stack[top++] = {lv - 1, k};
        }
    }
    // Many items come in order faster through a bit per item than by sorting them.
    if (AItems.size() < 256 || AItems.size() * 8 < FItemRange / 64) {
        std::sort(AItems.begin(), AItems.end());
        return;
    }
    std::vector<quint64> bits((FItemRange + 63) / 64, 0);
    for (int item : AItems)
        bits[size_t(item) / 64] |= quint64(1) << (item % 64);
    AItems.clear();
    for (size_t w = 0; w < bits.size(); ++w)
        for (quint64 word = bits[w]; word != 0; word &= word - 1)
            AItems.push_back(int(w * 64) + std::countr_zero(word));
}

QRectF TsgSpatialIndex::Bounds() const
{
    if (FLevels.empty())
        return {};
    const TNode& root = FLevels.back().front();
    return QRectF(QPointF(root.X1, root.Y1), QPointF(root.X2, root.Y2));
}
