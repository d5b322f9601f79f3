#include "BusiModel/geometry/unCaShapeIndex.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaPointSettings.h"
#include <algorithm>
#include <cmath>
#include <exception>
#include <thread>

namespace {
// A shape that covers more cells than this is looked at on every query instead.
constexpr qint64 kMaxCellsPerShape = 64;
constexpr int kMaxSide = 4096;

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

void ShareOut(size_t ACount, size_t APerThread, const std::function<void(size_t, size_t)>& AWork)
{
    const size_t threads = std::min(
        {ACount / std::max<size_t>(APerThread, 1), size_t(std::max(1u, std::thread::hardware_concurrency())), size_t(8)});
    if (threads <= 1) {
        AWork(0, ACount);
        return;
    }
    const size_t chunk = (ACount + threads - 1) / threads;
    std::vector<std::exception_ptr> errors(threads);
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t)
        pool.emplace_back([&, t] {
            try {
                AWork(std::min(ACount, t * chunk), std::min(ACount, (t + 1) * chunk));
            } catch (...) {
                errors[t] = std::current_exception();
            }
        });
    try {
        AWork(0, std::min(ACount, chunk));
    } catch (...) {
        errors[0] = std::current_exception();
    }
    for (std::thread& thread : pool)
        thread.join();
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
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
    FAlways.clear();
    FLarge.clear();
    FCellStart.clear();
    FCellItems.clear();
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
        FBoxes.push_back(TBox {int(i), true, e.Left - slack, e.Top - slack, e.Right + slack, e.Bottom + slack, e.Pixels});
        FMaxPixels = std::max(FMaxPixels, e.Pixels);
        if (right < left) {
            left = e.Left, top = e.Top, right = e.Right, bottom = e.Bottom;
        } else {
            left = std::min(left, e.Left), top = std::min(top, e.Top);
            right = std::max(right, e.Right), bottom = std::max(bottom, e.Bottom);
        }
    }
    FColumns = FRows = 0;
    if (!FBoxes.empty()) {
        // About one cell per shape, square in drawing units.
        const double w = std::max(right - left, 1e-9), h = std::max(bottom - top, 1e-9);
        const double cell = std::sqrt(w * h / double(FBoxes.size()));
        FColumns = int(std::clamp(std::ceil(w / cell), 1.0, double(kMaxSide)));
        FRows = int(std::clamp(std::ceil(h / cell), 1.0, double(kMaxSide)));
        FLeft = left;
        FTop = top;
        FCellWidth = w / FColumns;
        FCellHeight = h / FRows;
        auto cellRange = [&](const TBox& B, int& c0, int& c1, int& r0, int& r1) {
            c0 = std::clamp(int((B.Left - FLeft) / FCellWidth), 0, FColumns - 1);
            c1 = std::clamp(int((B.Right - FLeft) / FCellWidth), 0, FColumns - 1);
            r0 = std::clamp(int((B.Top - FTop) / FCellHeight), 0, FRows - 1);
            r1 = std::clamp(int((B.Bottom - FTop) / FCellHeight), 0, FRows - 1);
        };
        FCellStart.assign(size_t(FColumns) * size_t(FRows) + 1, 0);
        std::vector<char> large(FBoxes.size(), 0);
        FBoxCells.resize(FBoxes.size());
        for (size_t k = 0; k < FBoxes.size(); ++k) {
            int c0, c1, r0, r1;
            cellRange(FBoxes[k], c0, c1, r0, r1);
            if (qint64(c1 - c0 + 1) * qint64(r1 - r0 + 1) > kMaxCellsPerShape) {
                large[k] = 1;
                FLarge.push_back(int(k));
                continue;
            }
            FBoxCells[k] = TCells {c0, c1, r0, r1};
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c)
                    ++FCellStart[size_t(r) * size_t(FColumns) + size_t(c) + 1];
        }
        for (size_t c = 1; c < FCellStart.size(); ++c)
            FCellStart[c] += FCellStart[c - 1];
        FCellItems.resize(size_t(FCellStart.back()));
        std::vector<int> fill(FCellStart.begin(), FCellStart.end() - 1);
        for (size_t k = 0; k < FBoxes.size(); ++k) {
            if (large[k])
                continue;
            int c0, c1, r0, r1;
            cellRange(FBoxes[k], c0, c1, r0, r1);
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c)
                    FCellItems[size_t(fill[size_t(r) * size_t(FColumns) + size_t(c)]++)] = int(k);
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
        const double l = (ALeft - gx - FLeft) / FCellWidth, r = (ARight + gx - FLeft) / FCellWidth;
        const double t = (ATop - gy - FTop) / FCellHeight, b = (ABottom + gy - FTop) / FCellHeight;
        const bool onGrid = FColumns > 0 && r >= 0 && l < FColumns && b >= 0 && t < FRows;
        auto cellOf = [](double V, int ACount) { return int(std::clamp(std::floor(V), 0.0, double(ACount - 1))); };
        const int c0 = onGrid ? cellOf(l, FColumns) : 0, c1 = onGrid ? cellOf(r, FColumns) : -1;
        const int r0 = onGrid ? cellOf(t, FRows) : 0, r1 = onGrid ? cellOf(b, FRows) : -1;
        if (onGrid && qint64(c1 - c0 + 1) * qint64(r1 - r0 + 1) * 4 > qint64(FColumns) * qint64(FRows)) {
            // A query over much of the grid walks the boxes in order, taking the large ones and
            // those filed in a cell it covers: the same boxes, without the cells' repeats.
            for (size_t k = 0; k < FBoxes.size(); ++k) {
                const TCells& cells = FBoxCells[k];
                const bool large = cells.C1 < cells.C0;
                const bool filed = cells.C1 >= c0 && cells.C0 <= c1 && cells.R1 >= r0 && cells.R0 <= r1;
                if ((large || filed) && Meets(FBoxes[k], ALeft, ATop, ARight, ABottom, ux, uy))
                    found.push_back(int(k));
            }
            ordered = true;
        } else {
            for (int k : FLarge)
                if (Meets(FBoxes[size_t(k)], ALeft, ATop, ARight, ABottom, ux, uy))
                    found.push_back(k);
            for (int row = r0; row <= r1; ++row)
                for (int col = c0; col <= c1; ++col) {
                    const size_t cell = size_t(row) * size_t(FColumns) + size_t(col);
                    for (int at = FCellStart[cell]; at < FCellStart[cell + 1]; ++at) {
                        const int k = FCellItems[size_t(at)];
                        // A box filed in several cells is taken at the first of them visited.
                        const TCells& cells = FBoxCells[size_t(k)];
                        if ((col != c0 && col != cells.C0) || (row != r0 && row != cells.R0))
                            continue;
                        if (Meets(FBoxes[size_t(k)], ALeft, ATop, ARight, ABottom, ux, uy))
                            found.push_back(k);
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
