// The lookups every recognition shares: point components placed on a page, the block
// reference under a drawing point and the point lists of picked lines.
#include "Drawing/recognition/unCaImageCADOperLookups.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaDrawingShape.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "Drawing/cad/unCaCADEntitiesManager.h"
#include "Drawing/cad/unCaCadImage.h"
#include <algorithm>
#include <cmath>

namespace {

// Added on all four sides of a block's box, in drawing units: a box from 0 to 50 answers for X
// from -10 to 60.
constexpr double InsertMargin = 10;
constexpr double MaxInsertArea = 1000000;
constexpr double ExactTolerance = 1e-6;
// An item meeting more cells than this is looked at by every query instead.
constexpr double MaxCellsPerItem = 64;

// Null for a null shape, for one that is no drawing shape and for one whose graphic is not a point
// symbol.
const TCaShapePoint* PointGraphicOf(const TCaBaseShape* AShape)
{
    const auto* drawing = dynamic_cast<const TCaDrawingShape*>(AShape);
    return drawing ? dynamic_cast<const TCaShapePoint*>(drawing->ShapeGraphic()) : nullptr;
}

// The first point of a point component; false for another shape or one without points.
bool FirstPointOf(const TCaBaseShape* AShape, double& X, double& Y, const TCaShapePoint** AGraphic = nullptr)
{
    const TCaShapePoint* graphic = PointGraphicOf(AShape);
    // AShape is touched only when a graphic was found, which also proves that it is not null.
    const TCaPointList* points = graphic ? AShape->GetPointList() : nullptr;
    const TCaPoint* first = points && points->Count() > 0 ? points->GetPoint(0) : nullptr;
    if (!first)
        return false;
    X = first->GetX();
    Y = first->GetY();
    if (AGraphic)
        *AGraphic = graphic;
    return true;
}

} // namespace

// --- The grid ----------------------------------------------------------------------------

void TCaLookupGrid::Reset(double ALeft, double ABottom, double ARight, double ATop, size_t AItems)
{
    // A grid left with zero columns is the valid empty state: File and Finish return at once and
    // Visit finds nothing.
    FPending.clear();
    FStart.clear();
    FItems.clear();
    FWide.clear();
    FColumns = FRows = 0;
    // Written as negated comparisons so that NaN bounds are refused too, along with the inverted
    // bounds callers start from when they find no items.
    if (AItems == 0 || !(ARight >= ALeft) || !(ATop >= ABottom))
        return;
    // The minimum extent keeps the cell size above zero when all items share one position or one
    // line.
    const double w = std::max(ARight - ALeft, 1e-9), h = std::max(ATop - ABottom, 1e-9);
    // Aims at about one cell per item. A 100 by 50 area with 50 items gives sqrt(5000 / 50) = 10,
    // thus 11 columns and 6 rows. The second term stops a long thin area from needing far more
    // than 2048 cells in one direction.
    FCell = std::max(std::sqrt(w * h / double(AItems)), std::max(w, h) / 2048);
    FLeft = ALeft;
    FBottom = ABottom;
    // The extra column takes items lying exactly on the right edge: in a width of 100 with cells
    // of 10, X = 100 falls into column 10.
    FColumns = int(std::min(2048.0, std::floor(w / FCell) + 1));
    FRows = int(std::min(2048.0, std::floor(h / FCell) + 1));
}

// Positions outside the grid go to the border column. File and Visit clamp the same way, so a
// query beyond the edge still meets the items filed there, and callers must test the real distance
// themselves. The clamping is done on the double because converting an out-of-range double to int
// is undefined.
int TCaLookupGrid::Column(double X) const
{
    const double c = std::floor((X - FLeft) / FCell);
    return c < 0 ? 0 : c >= FColumns ? FColumns - 1 : int(c);
}

int TCaLookupGrid::Row(double Y) const
{
    const double r = std::floor((Y - FBottom) / FCell);
    return r < 0 ? 0 : r >= FRows ? FRows - 1 : int(r);
}

// Expects left not above right and bottom not above top. Items are collected as pairs and can be
// visited only after Finish, except the wide ones.
void TCaLookupGrid::File(int AIndex, double ALeft, double ABottom, double ARight, double ATop)
{
    if (FColumns == 0)
        return;
    const int c0 = Column(ALeft), c1 = Column(ARight), r0 = Row(ABottom), r1 = Row(ATop);
    // An item over 8 by 8 cells is still filed; one over 9 by 8 would need 72 entries and goes to
    // the wide list.
    if (double(c1 - c0 + 1) * double(r1 - r0 + 1) > MaxCellsPerItem) {
        FWide.push_back(AIndex);
        return;
    }
    // The cell number runs row by row and must match the formula in Visit.
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            FPending.emplace_back(r * FColumns + c, AIndex);
}

// Sorts the pending pairs by cell with a counting sort, so that the items of cell c stand in
// FItems from FStart[c] up to, not including, FStart[c + 1].
void TCaLookupGrid::Finish()
{
    if (FColumns == 0)
        return;
    // The one extra entry gives the last cell an end.
    FStart.assign(size_t(FColumns) * size_t(FRows) + 1, 0);
    for (const auto& p : FPending)
        ++FStart[size_t(p.first) + 1];
    // Turns counts into start positions. For three cells holding 1, 0 and 2 items, 0, 1, 0, 2
    // becomes 0, 1, 1, 3, so the last cell owns FItems[1] and FItems[2].
    for (size_t i = 1; i < FStart.size(); ++i)
        FStart[i] += FStart[i - 1];
    FItems.resize(FPending.size());
    // A copy serves as write positions, because FStart itself must stay intact for Visit.
    std::vector<int> next(FStart.begin(), FStart.end() - 1);
    for (const auto& p : FPending)
        FItems[size_t(next[size_t(p.first)]++)] = p.second;
    FPending.clear();
    FPending.shrink_to_fit();
}

// --- Block references ----------------------------------------------------------------------

void TCaImageCADOper::TLookupIndexes::UpdateInserts(const TCaCADEntitiesManager& ARegistry)
{
    // The registry's generation number stands for its content; the separate flag forces the first
    // build whatever that number is.
    if (InsertBuilt && InsertGeneration == ARegistry.Generation())
        return;
    InsertBuilt = true;
    InsertGeneration = ARegistry.Generation();
    Inserts.clear();
    // Starts inside out, so the first box sets all four bounds; with no box it stays inverted and
    // Reset leaves the grid empty.
    double l = 1e300, b = 1e300, r = -1e300, t = -1e300;
    for (int g = 0; g < ARegistry.Count(); ++g) {
        const TCaCADEntityType* type = ARegistry.Item(g);
        if (!type->TypeName().contains(QStringLiteral("Insert")))
            continue;
        for (int i = 0; i < type->Count(); ++i) {
            const TCaCADEntityElement* element = type->Item(i);
            auto* entity = dynamic_cast<TsgDXFEntity*>(element->Element());
            const QRectF box = element->Box();
            // The top of a QRectF is its smaller y, which in the drawing is the lower edge, so
            // top() fills Bottom and bottom() fills Top. The area is that of the plain box,
            // without the margin.
            const TInsertBox item{entity, box.left(), box.top(), box.right(), box.bottom(), box.width() * box.height()};
            // One larger than the limit can never be the answer: a smaller one holding the
            // point wins over it, and without one the answer is none either way.
            if (!entity || !(item.Area <= MaxInsertArea))
                continue;
            Inserts.push_back(item);
            l = std::min(l, item.Left - InsertMargin);
            b = std::min(b, item.Bottom - InsertMargin);
            r = std::max(r, item.Right + InsertMargin);
            t = std::max(t, item.Top + InsertMargin);
        }
    }
    // Needs the final bounds and item count, which is why the boxes are filed in a second pass.
    InsertGrid.Reset(l, b, r, t, Inserts.size());
    for (size_t i = 0; i < Inserts.size(); ++i) {
        const TInsertBox& item = Inserts[i];
        InsertGrid.File(int(i), item.Left - InsertMargin, item.Bottom - InsertMargin, item.Right + InsertMargin,
                        item.Top + InsertMargin);
    }
    InsertGrid.Finish();
}

// Gives the smallest block whose widened box holds the point: of two with areas 400 and 25 the one
// with 25 wins. UpdateInserts must have run before.
TsgDXFEntity* TCaImageCADOper::TLookupIndexes::FindInsert(double X, double Y) const
{
    int best = -1;
    // A single point meets one cell, which suffices because the boxes were filed with their
    // margin. The cell may also hold boxes that miss the point, hence the test inside.
    InsertGrid.Visit(X, Y, X, Y, [&](int i) {
        const TInsertBox& item = Inserts[size_t(i)];
        if (X < item.Left - InsertMargin || X > item.Right + InsertMargin || Y < item.Bottom - InsertMargin
            || Y > item.Top + InsertMargin)
            return;
        // Strictly smaller wins; of equal ones the first in the registry's order.
        if (best < 0 || item.Area < Inserts[size_t(best)].Area || (item.Area == Inserts[size_t(best)].Area && i < best))
            best = i;
    });
    return best < 0 ? nullptr : Inserts[size_t(best)].Entity;
}

TCaImageCADOper::TLookupIndexes& TCaImageCADOper::LookupIndexes()
{
    if (!FLookup)
        FLookup = std::make_unique<TLookupIndexes>();
    return *FLookup;
}

TsgDXFEntity* TCaImageCADOper::FindInsertAtPoint(const TFPoint& P)
{
    TCaCadImage* page = CadPage();
    return page ? FindInsertInDrawing(page, P) : nullptr;
}

// ADrawing is read only to fill an empty registry; otherwise the search runs on what the registry
// already holds.
TsgDXFEntity* TCaImageCADOper::FindInsertInDrawing(ICaCadDrawing* ADrawing, const TFPoint& P)
{
    TCaCADEntitiesManager& registry = TCaCADEntitiesManager::GetInstance();
    if (registry.Count() == 0)
        registry.UpdateEntity(ADrawing);
    TLookupIndexes& lookup = LookupIndexes();
    // Must precede the search, as FindInsert itself does not check whether the index is current.
    lookup.UpdateInserts(registry);
    return lookup.FindInsert(P.X, P.Y);
}

// --- Point components ------------------------------------------------------------------------

TCaImageCADOper::TLookupIndexes::TSymbolContext TCaImageCADOper::TLookupIndexes::SymbolContext(double AZoom)
{
    const TCaDrawSetting& settings = TCaDrawSetting::GetInstance();
    const TGraphicSetting& g = *settings.GetGraphicsSetting();
    return {AZoom, double(g.GetPointSize()), double(settings.GetZoom()), double(g.GetIconZoomIn()),
            double(g.GetIconZoomOut())};
}

// Rebuilds the point index when the list, the geometry generation, the zoom or a setting that
// affects symbol size has changed. Points holds only the shapes that qualify, so each entry
// carries its position in the list.
void TCaImageCADOper::TLookupIndexes::UpdatePoints(const TCaShapeList& AList, double AZoom)
{
    const TSymbolContext context = SymbolContext(AZoom);
    if (PointList == &AList && PointGeneration == GeometryGeneration() && PointZoom == AZoom && PointContext == context)
        return;
    PointList = &AList;
    PointGeneration = GeometryGeneration();
    PointZoom = AZoom;
    PointContext = context;
    Points.clear();
    // Grows to the largest tolerance of all entries and decides how far FindPoint must look.
    MaxTol = ExactTolerance;
    double l = 1e300, b = 1e300, r = -1e300, t = -1e300;
    for (int i = 0; i < AList.Count(); ++i) {
        double x = 0, y = 0;
        const TCaShapePoint* graphic = nullptr;
        // A NaN coordinate has no grid cell and would break the conversion to a cell number.
        if (!FirstPointOf(AList.GetShape(i), x, y, &graphic) || std::isnan(x) || std::isnan(y))
            continue;
        const double tol = graphic->GetSideLength(AZoom);
        Points.push_back({i, x, y, tol});
        MaxTol = std::max(MaxTol, tol);
        l = std::min(l, x);
        b = std::min(b, y);
        r = std::max(r, x);
        t = std::max(t, y);
    }
    PointGrid.Reset(l, b, r, t, Points.size());
    // Filed without their tolerance, so a point sits in one cell and the query box is widened
    // instead.
    for (size_t i = 0; i < Points.size(); ++i)
        PointGrid.File(int(i), Points[i].X, Points[i].Y, Points[i].X, Points[i].Y);
    PointGrid.Finish();
}

// Searches as far as the largest tolerance but accepts an entry only within its own. With MaxTol
// 8, an entry with tolerance 3 at a distance of 5 is visited and refused. The tolerance applies to
// each axis separately, so the accepted area is a square, with its edge excluded.
int TCaImageCADOper::TLookupIndexes::FindPoint(double X, double Y, bool AExact) const
{
    const double reach = AExact ? ExactTolerance : MaxTol;
    int best = -1;
    PointGrid.Visit(X - reach, Y - reach, X + reach, Y + reach, [&](int i) {
        const TPointEntry& e = Points[size_t(i)];
        const double tol = AExact ? ExactTolerance : e.Tol;
        if (std::abs(e.X - X) < tol && std::abs(e.Y - Y) < tol && (best < 0 || e.Position < best))
            best = e.Position;
    });
    return best;
}

// Finds the point component at a canvas position, the earliest in the page's list if several
// match. AExact replaces the symbol size by a tiny fixed tolerance.
TCaBaseShape* TCaImageCADOper::FindPointShapeAt(double X, double Y, TCaBluePrint* APage, bool AExact)
{
    const TCaShapeList* list = APage ? APage->GetDigitizerShapeList() : nullptr;
    if (!list)
        return nullptr;
    double zoom = 1;
    // The event, when set, takes precedence over the image proxy as the source of the zoom.
    if (ImageZoomEvent)
        zoom = ImageZoomEvent();
    else if (const TCaImageProxy* proxy = CaImageProxy())
        zoom = proxy->GetScale();
    // Zooms below 1 count as 1, and the negated test catches NaN as well.
    if (!(zoom > 1))
        zoom = 1;
    TLookupIndexes& lookup = LookupIndexes();
    lookup.UpdatePoints(*list, zoom);
    return list->GetShape(lookup.FindPoint(X, Y, AExact));
}

// Creates nothing despite its name: it walks the list and returns the first point component whose
// first point lies in the rectangle, edges included. The corners are not put in order, so a
// reversed pair matches nothing.
TCaBaseShape* TCaImageCADOper::NewPickShape(const QPointF& ATopLeft, const QPointF& ABottomRight, TCaBluePrint* ABluePrint)
{
    const TCaShapeList* list = ABluePrint ? ABluePrint->GetDigitizerShapeList() : nullptr;
    if (!list)
        return nullptr;
    for (int i = 0; i < list->Count(); ++i) {
        double x = 0, y = 0;
        if (FirstPointOf(list->GetShape(i), x, y) && ATopLeft.x() <= x && x <= ABottomRight.x() && ATopLeft.y() <= y
            && y <= ABottomRight.y())
            return list->GetShape(i);
    }
    return nullptr;
}

// --- Point lists of picked lines ---------------------------------------------------------------

bool TCaImageCADOper::AddEntityRunPoints(const TObject* AEntity, TCaEntityPointLists& ARun)
{
    // The height is dropped and the points keep the order in which the entity stores them.
    if (const auto* line = dynamic_cast<const TsgDXFLine*>(AEntity)) {
        ARun.Add({line->Point.X, line->Point.Y});
        ARun.Add({line->Point1.X, line->Point1.Y});
        return true;
    }
    if (const auto* poly = dynamic_cast<const TsgDXFPolyline*>(AEntity)) {
        for (int i = 0; i < poly->PolyPointCount(); ++i) {
            const TFPoint p = poly->GetPolyPoint(i);
            ARun.Add({p.X, p.Y});
        }
        return true;
    }
    // For another kind of entity ARun is left as it was.
    return false;
}

// Appends one run per picked entity, in the same order, without emptying ATarget first. An entity
// that is neither line nor polyline gives an empty run, which GenRunComps later skips.
int TCaImageCADOper::BuildLinePointLists(std::vector<std::unique_ptr<TCaEntityPointLists>>& ATarget) const
{
    for (TObject* object : FLineEntities) {
        auto points = std::make_unique<TCaEntityPointLists>();
        (void)AddEntityRunPoints(object, *points);
        ATarget.push_back(std::move(points));
    }
    return int(FLineEntities.size());
}
