#include "BusiModel/geometry/unCaShapeIndex.h"
#include "BusiModel/geometry/unBandDraw.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaPointSettings.h"
#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <thread>

namespace {
// A shape that covers more cells than this is looked at on every query instead.
constexpr qint64 kMaxCellsPerShape = 64;
constexpr int kMaxSide = 4096;
// The side of a coarser level's cell in cells of the level below.
constexpr int kLevelFactor = 8;

// The extents of all the shapes (ABounded: whether each has one). A large list is shared out
// among threads: an extent reads the model only, as the drawing bands do, and each shape is
// asked by one thread.
void ComputeExtents(const TGeometryItems<TCaBaseShape>& AShapes, double AMagnification,
                    std::vector<TCaShapeExtent>& AExtents, std::vector<char>& ABounded)
{
    const size_t n = AShapes.size();
    AExtents.assign(n, TCaShapeExtent());
    ABounded.assign(n, 0);
    ShareOut(n, 8192, [&](size_t AFrom, size_t ATo) {
        for (size_t i = AFrom; i < ATo; ++i)
            ABounded[i] = AShapes[i]->GetExtent(AMagnification, AExtents[i]) ? 1 : 0;
    });
}
} // namespace

namespace {
// Set while the thread shares work out: a share-out from within one of its slices does its
// items on the thread that asks.
thread_local bool GSharingOut = false;
} // namespace

void ShareOut(size_t ACount, size_t APerThread, const std::function<void(size_t, size_t)>& AWork)
{
    const size_t threads = std::min(
        {ACount / std::max<size_t>(APerThread, 1), size_t(std::max(1u, std::thread::hardware_concurrency())), size_t(8)});
    if (threads <= 1 || GSharingOut) {
        AWork(0, ACount);
        return;
    }
    // The drawing's threads are kept between calls: a thread started per call costs more than
    // the share of a selection or a pick it would do.
    GSharingOut = true;
    const auto done = qScopeGuard([] { GSharingOut = false; });
    const size_t chunk = (ACount + threads - 1) / threads;
    RunInBandPool(int(threads), [&](int ASlice) {
        const size_t from = std::min(ACount, size_t(ASlice) * chunk);
        AWork(from, std::min(ACount, from + chunk));
    });
}

TCaShapeIndex::TContext TCaShapeIndex::CurrentContext(const TObject* AList, double AMagnification)
{
    const TCaDrawSetting& settings = TCaDrawSetting::GetInstance();
    const TGraphicSetting& g = *settings.GetGraphicsSetting();
    const ICaBluePrint* bp = FindBluePrintFrom(AList);
    // Picks give the magnification as a float, redraws as a double: the same view keeps one
    // index (the extents' two pixels of room cover the difference).
    return TContext {double(float(AMagnification)),
                     double(GetSettingNodeSize()),
                     double(g.GetLineWidth()),
                     double(g.GetPointSize()),
                     double(settings.GetZoom()),
                     double(g.GetIconZoomIn()),
                     double(g.GetIconZoomOut()),
                     bp ? bp->GetHorizontalScale() : 1.0,
                     bp ? bp->GetVerticalScale() : 1.0};
}

void TCaShapeIndex::Update(const TGeometryItems<TCaBaseShape>& AShapes, const TContext& AContext)
{
    const quint64 generation = GeometryGeneration();
    if (FBuilt && generation == FGeneration && AContext == FContext)
        return;
    FBoxes.clear();
    FBoxAt.assign(AShapes.size(), -1);
    FAlways.clear();
    FLarge.clear();
    FLevels.clear();
    FBoxCells.clear();
    FMaxPixels = 0;
    std::vector<TCaShapeExtent> extents;
    std::vector<char> bounded;
    ComputeExtents(AShapes, AContext[0], extents, bounded);
    double left = 0, top = 0, right = -1, bottom = -1;
    for (size_t i = 0; i < AShapes.size(); ++i) {
        const TCaShapeExtent& e = extents[i];
        if (!bounded[i]) {
            FAlways.push_back(int(i));
            continue;
        }
        // Positions reach the hit tests as floats: a little room for their rounding.
        const double slack = 1e-6 * (1 + std::max({std::fabs(e.Left), std::fabs(e.Top), std::fabs(e.Right),
                                                   std::fabs(e.Bottom)}));
        FBoxAt[i] = int(FBoxes.size());
        FBoxes.push_back(TBox {int(i), true, e.Left - slack, e.Top - slack, e.Right + slack, e.Bottom + slack, e.Pixels});
        FMaxPixels = std::max(FMaxPixels, e.Pixels);
        if (right < left) {
            left = e.Left, top = e.Top, right = e.Right, bottom = e.Bottom;
        } else {
            left = std::min(left, e.Left), top = std::min(top, e.Top);
            right = std::max(right, e.Right), bottom = std::max(bottom, e.Bottom);
        }
    }
    if (!FBoxes.empty()) {
        // About one cell per shape, square in drawing units, at the finest level.
        const double w = std::max(right - left, 1e-9), h = std::max(bottom - top, 1e-9);
        const double cell = std::sqrt(w * h / double(FBoxes.size()));
        TLevel finest;
        finest.Columns = int(std::clamp(std::ceil(w / cell), 1.0, double(kMaxSide)));
        finest.Rows = int(std::clamp(std::ceil(h / cell), 1.0, double(kMaxSide)));
        finest.CellWidth = w / finest.Columns;
        finest.CellHeight = h / finest.Rows;
        FLeft = left;
        FTop = top;
        FLevels.push_back(std::move(finest));
        while (FLevels.back().Columns > 1 || FLevels.back().Rows > 1) {
            const TLevel& below = FLevels.back();
            TLevel coarser;
            coarser.Columns = (below.Columns + kLevelFactor - 1) / kLevelFactor;
            coarser.Rows = (below.Rows + kLevelFactor - 1) / kLevelFactor;
            coarser.CellWidth = below.CellWidth * kLevelFactor;
            coarser.CellHeight = below.CellHeight * kLevelFactor;
            FLevels.push_back(std::move(coarser));
        }
        for (TLevel& level : FLevels)
            level.CellStart.assign(size_t(level.Columns) * size_t(level.Rows) + 1, 0);
        FBoxCells.resize(FBoxes.size());
        for (size_t k = 0; k < FBoxes.size(); ++k) {
            const TBox& box = FBoxes[k];
            TCells& cells = FBoxCells[k];
            for (int l = 0; l < int(FLevels.size()); ++l) {
                const TLevel& level = FLevels[size_t(l)];
                const int c0 = std::clamp(int((box.Left - FLeft) / level.CellWidth), 0, level.Columns - 1);
                const int c1 = std::clamp(int((box.Right - FLeft) / level.CellWidth), 0, level.Columns - 1);
                const int r0 = std::clamp(int((box.Top - FTop) / level.CellHeight), 0, level.Rows - 1);
                const int r1 = std::clamp(int((box.Bottom - FTop) / level.CellHeight), 0, level.Rows - 1);
                if (qint64(c1 - c0 + 1) * qint64(r1 - r0 + 1) <= kMaxCellsPerShape) {
                    cells = TCells {l, c0, c1, r0, r1};
                    break;
                }
            }
            if (cells.C1 < cells.C0) {
                FLarge.push_back(int(k));
                continue;
            }
            TLevel& level = FLevels[size_t(cells.Level)];
            for (int r = cells.R0; r <= cells.R1; ++r)
                for (int c = cells.C0; c <= cells.C1; ++c)
                    ++level.CellStart[size_t(r) * size_t(level.Columns) + size_t(c) + 1];
        }
        std::vector<std::vector<int>> fill(FLevels.size());
        for (size_t l = 0; l < FLevels.size(); ++l) {
            TLevel& level = FLevels[l];
            for (size_t c = 1; c < level.CellStart.size(); ++c)
                level.CellStart[c] += level.CellStart[c - 1];
            level.CellItems.resize(size_t(level.CellStart.back()));
            fill[l].assign(level.CellStart.begin(), level.CellStart.end() - 1);
        }
        for (size_t k = 0; k < FBoxes.size(); ++k) {
            const TCells& cells = FBoxCells[k];
            if (cells.C1 < cells.C0)
                continue;
            TLevel& level = FLevels[size_t(cells.Level)];
            std::vector<int>& at = fill[size_t(cells.Level)];
            for (int r = cells.R0; r <= cells.R1; ++r)
                for (int c = cells.C0; c <= cells.C1; ++c)
                    level.CellItems[size_t(at[size_t(r) * size_t(level.Columns) + size_t(c)]++)] = int(k);
        }
    }
    FGeneration = generation;
    FContext = AContext;
    FBuilt = true;
}

bool TCaShapeIndex::Meets(const TBox& B, double ALeft, double ATop, double ARight, double ABottom, double AUnitsX,
                          double AUnitsY) const
{
    const double gx = B.Pixels * AUnitsX, gy = B.Pixels * AUnitsY;
    return B.Left - gx <= ARight && ALeft <= B.Right + gx && B.Top - gy <= ABottom && ATop <= B.Bottom + gy;
}

bool TCaShapeIndex::MayMeet(int APosition, double ALeft, double ATop, double ARight, double ABottom,
                            double AUnitsPerPixelX, double AUnitsPerPixelY) const
{
    const int at = APosition >= 0 && size_t(APosition) < FBoxAt.size() ? FBoxAt[size_t(APosition)] : -1;
    return at < 0 || Meets(FBoxes[size_t(at)], ALeft, ATop, ARight, ABottom, std::fabs(AUnitsPerPixelX),
                           std::fabs(AUnitsPerPixelY));
}

void TCaShapeIndex::Query(double ALeft, double ATop, double ARight, double ABottom, double AUnitsPerPixelX,
                          double AUnitsPerPixelY, std::vector<TCandidate>& ACandidates) const
{
    ACandidates.clear();
    // Indices into FBoxes, which hold the list's order.
    std::vector<int> found;
    bool ordered = false;
    const double ux = std::fabs(AUnitsPerPixelX), uy = std::fabs(AUnitsPerPixelY);
    const bool finite = std::isfinite(ALeft) && std::isfinite(ATop) && std::isfinite(ARight) && std::isfinite(ABottom)
        && std::isfinite(ux) && std::isfinite(uy);
    if (!finite) {
        // A query the grid cannot answer safely asks every shape.
        found.resize(FBoxes.size());
        for (size_t k = 0; k < FBoxes.size(); ++k)
            found[k] = int(k);
        ordered = true;
    } else {
        // Boxes are filed by their own cells; the query reaches as far as the widest margin.
        const double gx = FMaxPixels * ux, gy = FMaxPixels * uy;
        struct TRange {
            int C0 = 0, C1 = -1, R0 = 0, R1 = -1;
        };
        std::vector<TRange> ranges(FLevels.size());
        for (size_t lv = 0; lv < FLevels.size(); ++lv) {
            const TLevel& level = FLevels[lv];
            const double l = (ALeft - gx - FLeft) / level.CellWidth, r = (ARight + gx - FLeft) / level.CellWidth;
            const double t = (ATop - gy - FTop) / level.CellHeight, b = (ABottom + gy - FTop) / level.CellHeight;
            if (!(r >= 0 && l < level.Columns && b >= 0 && t < level.Rows))
                continue;
            auto cellOf = [](double V, int ACount) { return int(std::clamp(std::floor(V), 0.0, double(ACount - 1))); };
            ranges[lv] = TRange {cellOf(l, level.Columns), cellOf(r, level.Columns), cellOf(t, level.Rows),
                                 cellOf(b, level.Rows)};
        }
        const TRange* finest = ranges.empty() ? nullptr : &ranges[0];
        if (finest && finest->C1 >= finest->C0 &&
            qint64(finest->C1 - finest->C0 + 1) * qint64(finest->R1 - finest->R0 + 1) * 16 >
                qint64(FLevels[0].Columns) * qint64(FLevels[0].Rows)) {
            // A query over more than a few hundredths of the grid walks the boxes in order, taking
            // the large ones and those filed in a cell it covers: the same boxes, without the
            // cells' repeats, and read in a stream rather than each from wherever it lies.
            for (size_t k = 0; k < FBoxes.size(); ++k) {
                const TCells& cells = FBoxCells[k];
                const bool large = cells.C1 < cells.C0;
                const TRange& q = ranges[size_t(cells.Level)];
                const bool filed = cells.C1 >= q.C0 && cells.C0 <= q.C1 && cells.R1 >= q.R0 && cells.R0 <= q.R1;
                if ((large || filed) && Meets(FBoxes[k], ALeft, ATop, ARight, ABottom, ux, uy))
                    found.push_back(int(k));
            }
            ordered = true;
        } else {
            for (int k : FLarge)
                if (Meets(FBoxes[size_t(k)], ALeft, ATop, ARight, ABottom, ux, uy))
                    found.push_back(k);
            for (size_t lv = 0; lv < FLevels.size(); ++lv) {
                const TLevel& level = FLevels[lv];
                const TRange& q = ranges[lv];
                for (int row = q.R0; row <= q.R1; ++row)
                    for (int col = q.C0; col <= q.C1; ++col) {
                        const size_t cell = size_t(row) * size_t(level.Columns) + size_t(col);
                        for (int at = level.CellStart[cell]; at < level.CellStart[cell + 1]; ++at) {
                            const int k = level.CellItems[size_t(at)];
                            // A box filed in several cells is taken at the first of them visited.
                            const TCells& cells = FBoxCells[size_t(k)];
                            if ((col != q.C0 && col != cells.C0) || (row != q.R0 && row != cells.R0))
                                continue;
                            if (Meets(FBoxes[size_t(k)], ALeft, ATop, ARight, ABottom, ux, uy))
                                found.push_back(k);
                        }
                    }
            }
        }
    }
    // The list's order: a sweep over marks when the query took many boxes, else a sort.
    if (!ordered && found.size() > FBoxes.size() / 16) {
        std::vector<char> taken(FBoxes.size(), 0);
        for (int k : found)
            taken[size_t(k)] = 1;
        found.clear();
        for (size_t k = 0; k < taken.size(); ++k)
            if (taken[k])
                found.push_back(int(k));
    } else if (!ordered) {
        std::sort(found.begin(), found.end());
    }
    ACandidates.reserve(FAlways.size() + found.size());
    size_t a = 0;
    for (int k : found) {
        const TBox& box = FBoxes[size_t(k)];
        for (; a < FAlways.size() && FAlways[a] < box.Position; ++a)
            ACandidates.push_back(TCandidate {FAlways[a], false, 0, 0, 0, 0, 0});
        ACandidates.push_back(box);
    }
    for (; a < FAlways.size(); ++a)
        ACandidates.push_back(TCandidate {FAlways[a], false, 0, 0, 0, 0, 0});
}
