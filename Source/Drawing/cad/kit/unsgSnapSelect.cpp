/*
 * Gathers the snap targets that fall in a block of pixel cells, and answers which entity was drawn
 * last at a pixel. Both depend on RenderDone, which records the matrix and area of a finished
 * render, and on the render cache's spatial index for the current layout. The index gives
 * candidates by their boxes, in ascending order, so a later number means drawn later.
 * CollectSnapData then merges the entities' own points with the targets computed from their
 * pieces, one per cell, while Element tests candidates from the last one back.
 */
#include "Drawing/cad/kit/unsgSnapSelect.h"
#include "Drawing/cad/kit/unsgCADRender.h"
#include "Drawing/cad/kit/unsgSnapPieces.h"
#include <cmath>
#include <numbers>

namespace {

constexpr double DegToRad = std::numbers::pi / 180;

// The snap targets of one entity in drawing units through AToLayout (block contents to the
// layout), handed to AAdd with their mode.
template <class TAdd>
void EntitySnaps(const TsgDXFEntity* E, const QTransform& AToLayout, quint32 AMask, int ADepth, TAdd&& AAdd)
{
    // Asked again for each entity inside a block, so a hidden insert drops all its contents but a
    // hidden entity only itself.
    if (!sgSnapShown(E))
        return;
    const auto add = [&](double X, double Y, quint32 AMode) {
        if (AMask & AMode) {
            const QPointF p = AToLayout.map(QPointF(X, Y));
            AAdd(TFPoint{p.x(), p.y(), 0}, AMode);
        }
    };
    // The casts are unchecked: the type number alone vouches for the class, so a new label must go
    // with a class it can be cast to.
    switch (E->EntType()) {
    case cePoint: {
        const TFPoint& p = static_cast<const TsgDXFPoint*>(E)->Point;
        add(p.X, p.Y, osNode);
        break;
    }
    case ceLine: {
        auto* l = static_cast<const TsgDXFLine*>(E);
        add(l->Point.X, l->Point.Y, osEnd);
        add(l->Point1.X, l->Point1.Y, osEnd);
        add((l->Point.X + l->Point1.X) / 2, (l->Point.Y + l->Point1.Y) / 2, osMiddle);
        break;
    }
    case ceSolid:
    case ceTrace: {
        auto* s = static_cast<const TsgDXFSolid*>(E);
        for (const TFPoint* p : {&s->Point, &s->Point1, &s->Point2, &s->Point3})
            add(p->X, p->Y, osEnd);
        break;
    }
    case ceCircle:
    case ceEllipse: {
        auto* c = static_cast<const TsgDXFCircle*>(E);
        add(c->Point.X, c->Point.Y, osCenter);
        break;
    }
    case ceArc: {
        auto* a = static_cast<const TsgDXFArc*>(E);
        add(a->Point.X, a->Point.Y, osCenter);
        double end = a->EndAngle;
        // Keeps the middle on the arc when it passes through zero degrees: from 350 to 10 the end
        // becomes 370 and the middle 360, where the plain average of 180 would lie on the opposite
        // side.
        if (end < a->StartAngle)
            end += 360;
        for (const double angle : {a->StartAngle, end})
            add(a->Point.X + a->Radius * std::cos(angle * DegToRad), a->Point.Y + a->Radius * std::sin(angle * DegToRad),
                osEnd);
        const double mid = (a->StartAngle + end) / 2 * DegToRad;
        add(a->Point.X + a->Radius * std::cos(mid), a->Point.Y + a->Radius * std::sin(mid), osMiddle);
        break;
    }
    case cePolyline:
    case ceLWPolyline:
    case cePenLine: {
        auto* p = static_cast<const TsgDXFPolyline*>(E);
        const qsizetype n = p->PolyPoints.size();
        for (qsizetype i = 0; i < n; ++i) {
            const TFPoint& a = p->PolyPoints[i];
            add(a.X, a.Y, osEnd);
            const bool closing = i + 1 == n;
            // The last point starts a segment only in a closed polyline, where the modulo below
            // leads back to the first point. A bulged segment gets no middle, since the midpoint
            // of its chord is not on the curve.
            if ((closing && !p->Closed()) || n < 2 || (i < p->Bulges.size() && p->Bulges[i] != 0))
                continue;
            const TFPoint& b = p->PolyPoints[(i + 1) % n];
            add((a.X + b.X) / 2, (a.Y + b.Y) / 2, osMiddle);
        }
        break;
    }
    case ceSpline:
    case ceLeader:
    case ceMLine: {
        const auto& pts = static_cast<const TsgCADBasePolyline*>(E)->PolyPoints;
        if (!pts.isEmpty()) {
            add(pts.first().X, pts.first().Y, osEnd);
            add(pts.last().X, pts.last().Y, osEnd);
        }
        break;
    }
    case ceText:
    case ceAttdef:
    case ceAttrib: {
        const TFPoint& p = static_cast<const TsgDXFText*>(E)->Point;
        add(p.X, p.Y, osInsert);
        break;
    }
    case ceMText:
    case ceInsert: {
        auto* ins = static_cast<const TsgDXFInsert*>(E);
        add(ins->Point.X, ins->Point.Y, osInsert);
        const TsgDXFBlock* block = ins->Block();
        // An MText has no block to enter. The depth limit also ends the recursion when a block
        // contains itself; the insert at the limit still gives its own point.
        if (E->EntType() == ceMText || !block || ADepth >= TsgDXFConverter::MaxInsertDepth)
            break;
        // Qt applies the left factor first: from the block to the insert's parent, then from there
        // to the layout.
        const QTransform toLayout = sgSnapInsertMatrix(*ins, *block) * AToLayout;
        for (int i = 0; i < block->Count(); ++i)
            if (block->Entities(i)->EntType() != ceAttdef)
                EntitySnaps(block->Entities(i), toLayout, AMask, ADepth + 1, AAdd);
        break;
    }
    default: break;
    }
}

QPoint Cell(const QTransform& AMatrix, double X, double Y)
{
    // Floor, not a plain cast, which rounds towards zero and would put -0.5 and 0.5 both in cell
    // 0; here they are cells -1 and 0.
    const QPointF p = AMatrix.map(QPointF(X, Y));
    return QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
}

} // namespace

// Rounds as the keys of CollectSnapData do, so a cell from here can be looked up in its result.
QPoint TsgCADImage::PixelCell(double X, double Y) const { return Cell(FLastMatrix, X, Y); }

QRect TsgCADImage::LastRenderArea() const { return FLastArea; }

void TsgCADImage::RenderDone(const QTransform& AMatrix, const QRect& AArea)
{
    FLastMatrix = AMatrix;
    FLastArea = AArea;
    // With the mode off, a selection matrix keeps the fill of an earlier render.
    if (SelectionMatrixMode && FSelectionMatrix)
        FSelectionMatrix->Fill(AMatrix, AArea);
}

void TsgCADImage::SetSelectionMatrix(std::unique_ptr<TsgSelectionMatrix> AMatrix)
{
    // The image takes ownership and the matrix held before is destroyed. A new one that is not
    // filled answers no element until a render ends with the mode on.
    FSelectionMatrix = std::move(AMatrix);
}

void TsgCADImage::CollectSnapData(const QRect& ACells, QHash<QPoint, TsgSnapData>& AData,
                                  const std::optional<QPointF>& ANear) const
{
    AData.clear();
    const QRect cells = ACells.intersected(FLastArea);
    if (cells.isEmpty() || !FRenderCache)
        return;
    auto it = FRenderCache->Indexes.find(FCurrentLayout);
    bool invertible = false;
    const QTransform inverse = FLastMatrix.inverted(&invertible);
    if (it == FRenderCache->Indexes.end() || !invertible)
        return;
    const auto keep = [&](const TFPoint& P, const TsgDXFEntity* E, quint32 AMode) {
        // An entity near the cells can have targets outside them, so each point is checked by
        // itself. On equal rank the later one replaces the earlier: a second osEnd takes the cell,
        // an osMiddle after an osEnd does not.
        const QPoint c = Cell(FLastMatrix, P.X, P.Y);
        if (!cells.contains(c))
            return;
        auto at = AData.find(c);
        if (at == AData.end())
            AData.insert(c, TsgSnapData{P, E, AMode});
        else if (sgSnapRank(AMode) <= sgSnapRank(at->Mode))
            *at = TsgSnapData{P, E, AMode};
    };
    // Entities whose targets may lie in the cells: their boxes meet the cells (inserts' boxes
    // hold their contents).
    const QRectF area = inverse.mapRect(QRectF(cells).adjusted(-1, -1, 1, 1));
    std::vector<int> items;
    it->second.Index.Query(area, items);
    constexpr quint32 pieceModes = osNormal | osNearest | osIntersection | osParallel;
    const bool pieces = (SnapMask & pieceModes) != 0;
    std::vector<TsgSnapPiece> found;
    // Curves an insert does not keep round are cut into chords within a twentieth of a cell.
    const double tolerance = 0.05 * std::max(inverse.mapRect(QRectF(0, 0, 1, 1)).width(), 1e-300);
    for (int i : items) {
        // The index holds numbers rather than entities, so one past the layout's present count is
        // passed over.
        if (i >= FCurrentLayout->Count())
            continue;
        const TsgDXFEntity* e = FCurrentLayout->Entities(i);
        // Targets inside an insert are recorded under e, the layout's own entity, at any depth.
        EntitySnaps(e, QTransform(), SnapMask, 0,
                    [&](const TFPoint& P, quint32 AMode) { keep(P, e, AMode); });
        if (pieces)
            sgSnapPieces(e, area, tolerance, found);
    }
    if (found.empty())
        return;
    const QPointF near = ANear ? *ANear : inverse.map(QRectF(cells).center());
    std::vector<TsgPieceTarget> targets;
    // Runs over the pieces of all entities together, as a crossing needs two of them. These modes
    // rank after the points kept above and so never displace one.
    sgPieceTargets(found, near, SnapBase, SnapMask & pieceModes, targets);
    for (const TsgPieceTarget& t : targets)
        keep(TFPoint{t.Point.x(), t.Point.y(), 0}, t.Entity, t.Mode);
}

int sgSnapRank(quint32 AMode)
{
    static constexpr quint32 order[] = {osInsert, osEnd,          osCenter,   osNode,   osMiddle,
                                        osNormal, osIntersection, osParallel, osNearest};
    for (int i = 0; i < int(std::size(order)); ++i)
        if (AMode == order[i])
            return i;
    // An unknown value or a combination of bits ranks after every single mode.
    return int(std::size(order));
}

int sgSnapTier(quint32 AMode)
{
    return AMode == osNearest ? 2 : AMode == osParallel ? 1 : 0;
}

void TsgSelectionMatrix::Fill(const QTransform& AMatrix, const QRect& AArea)
{
    // Nothing is drawn here: the matrix and area are kept, and Element works out the answer when
    // asked.
    FMatrix = AMatrix;
    FArea = AArea;
    FFilled = true;
}

TsgDXFEntity* TsgSelectionMatrix::Element(int X, int Y) const
{
    if (!FFilled || !FArea.contains(X, Y) || !FImage->FRenderCache)
        return nullptr;
    const TsgDXFLayout* layout = FImage->FCurrentLayout;
    auto it = FImage->FRenderCache->Indexes.find(layout);
    bool invertible = false;
    const QTransform inverse = FMatrix.inverted(&invertible);
    if (it == FImage->FRenderCache->Indexes.end() || !invertible)
        return nullptr;
    // Precision 10 gives a reach of 2 and a square of 5 by 5 pixels; below 5 only the pixel itself
    // is tested.
    const int reach = std::max(0, Precision / 5);
    const QRect pixels(X - reach, Y - reach, 2 * reach + 1, 2 * reach + 1);
    std::vector<int> items;
    it->second.Index.Query(inverse.mapRect(QRectF(pixels).adjusted(-1, -1, 1, 1)), items);
    // Later entities are drawn over earlier ones.
    for (auto k = items.rbegin(); k != items.rend(); ++k)
        if (*k < layout->Count()) {
            TsgDXFEntity* e = layout->Entities(*k);
            // The query compared boxes only; this decides, and the first hit from the back ends
            // the search.
            if (sgEntityCovers(*FImage, *FImage->FRenderCache, e, FMatrix, pixels))
                return e;
        }
    return nullptr;
}
