/*
 * Turns a list of components or shapes into a weighted graph that can be searched for wire routes.
 * GenData empties the old graph and passes the items to AddShape, which numbers the positions in
 * the point table and then enters the segments as edges. Trays become connected only by sharing a
 * rounded position, since they then share a vertex. The point lists are held as plain pointers, so
 * the shapes must outlive the use of the graph.
 */
#include "Drawing/controller/unCaAdjacencyMatrix.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaComplexPoint.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "Drawing/controller/unCaTrayKinds.h"
#include <cmath>
#include <unordered_map>

namespace traygraph {

// Positions that round to the same two decimals are one vertex: 12.341 and 12.343 both give 12.34.
QString TPointIndexTable::KeyOf(double X, double Y)
{
    return QString::number(RoundFloat(X, -2), 'f', 2) + QLatin1Char(',') + QString::number(RoundFloat(Y, -2), 'f', 2);
}

// Does not look for an existing key, so callers test IndexOf first; adding a position again would
// append another vertex and move the key to it. The coordinates are stored unrounded.
int TPointIndexTable::Add(double X, double Y)
{
    const QString key = KeyOf(X, Y);
    FStrLst << key;
    FIndex.insert(key, int(FObjLst.size()));
    FObjLst.push_back(TFPoint{X, Y});
    return int(FObjLst.size()) - 1;
}

int TPointIndexTable::IndexOf(double X, double Y) const { return FIndex.value(KeyOf(X, Y), -1); }

void TPointIndexTable::GetPointByIndex(int AIndex, double& X, double& Y) const
{
    if (AIndex < 0 || AIndex >= int(FObjLst.size())) {
        X = 0;
        Y = 0;
        (void)MessageDlg(QStringLiteral("TPointIndexTable.FObjLst错误！"), mtError, MsgDlgButtons({mbOK}));
        return;
    }
    X = FObjLst[size_t(AIndex)].FX;
    Y = FObjLst[size_t(AIndex)].FY;
}

void TAdjacencyMatrix::Grow(int ASide)
{
    if (ASide <= FSide)
        return;
    FSide = ASide;
    FRows.resize(size_t(ASide));
}

void TAdjacencyMatrix::Clear()
{
    FSide = 0;
    FRows.clear();
}

double TAdjacencyMatrix::Get(int ARow, int ACol) const
{
    // Row and column 0 belong to no vertex, and their common cell answers 0 instead of Infinity.
    if (ARow == 0 && ACol == 0)
        return 0;
    if (ARow < 0 || ARow >= FSide)
        return Infinity;
    for (const auto& [col, weight] : FRows[size_t(ARow)])
        if (col == ACol)
            return weight;
    return Infinity;
}

// ARow must lie below Side(), so Grow has to come first. A pair that is set again keeps the last
// weight.
void TAdjacencyMatrix::Set(int ARow, int ACol, double AValue)
{
    auto& row = FRows[size_t(ARow)];
    for (auto& cell : row)
        if (cell.first == ACol) {
            cell.second = AValue;
            return;
        }
    row.emplace_back(ACol, AValue);
}

} // namespace traygraph

using namespace traygraph;

namespace {

// The points of the list that no later point lies within 0.01 of (in X and in Y), in order.
std::vector<TCaPoint*> ReducedPoints(TCaPointList* APoints)
{
    constexpr double near = 0.01;
    const int n = APoints->Count();
    std::vector<TCaPoint*> kept;
    // Later points by cell of 0.01: a point within 0.01 lies in a neighbouring cell.
    std::unordered_map<qint64, std::vector<TCaPoint*>> later;
    // Floor keeps the cells equally wide across zero: 0.005 falls in cell 0 and -0.005 in cell -1,
    // where truncation would put both in 0.
    const auto cellOf = [](double v) { return qint64(std::floor(v / near)); };
    // Different cells may share a key. That costs only extra comparisons, as the distance test
    // below decides.
    const auto keyOf = [](qint64 cx, qint64 cy) { return cx * 73856093LL ^ cy * 19349663LL; };
    for (int k = n - 1; k >= 0; --k) {
        TCaPoint* p = APoints->GetPoint(k);
        const qint64 cx = cellOf(p->GetX());
        const qint64 cy = cellOf(p->GetY());
        bool covered = false;
        for (qint64 dx = -1; dx <= 1 && !covered; ++dx)
            for (qint64 dy = -1; dy <= 1 && !covered; ++dy) {
                const auto it = later.find(keyOf(cx + dx, cy + dy));
                if (it == later.end())
                    continue;
                for (TCaPoint* q : it->second)
                    if (std::abs(q->GetX() - p->GetX()) <= near && std::abs(q->GetY() - p->GetY()) <= near) {
                        covered = true;
                        break;
                    }
            }
        if (!covered)
            kept.push_back(p);
        // Covered points are entered too, since any later point counts: of x = 0, 0.008 and 0.016
        // with equal y only the last is kept, although 0 lies more than 0.01 from it.
        later[keyOf(cx, cy)].push_back(p);
    }
    return {kept.rbegin(), kept.rend()};
}

} // namespace

void TCaAdjacencyMatrixGenerator::GenData(const std::vector<TObject*>& AObjList, double, double, double, double)
{
    FAdjacencyMatrix.Clear();
    FOriginMatrix.Clear();
    // References obtained from PointTable() before this call end here, as the old table is
    // destroyed.
    FPointTable = std::make_unique<TPointIndexTable>();
    FPtLstObj.clear();
    FArcLists.clear();
    for (TObject* item : AObjList) {
        if (auto* comp = dynamic_cast<TCaComponent*>(item)) {
            TCaSectionShapeList* sections = comp->GetSectionShapeList();
            if (sections && sections->Count() > 0)
                AddShape(sections->GetSection(0)->GetDigitizerShape());
        } else {
            AddShape(item);
        }
    }
    // Copied once all shapes are in, so changes made through Matrix() leave this state untouched.
    FOriginMatrix = FAdjacencyMatrix;
}

void TCaAdjacencyMatrixGenerator::AddShape(TObject* AShape)
{
    auto* shape = dynamic_cast<TCaDigitizerShape*>(AShape);
    auto* comp = shape ? dynamic_cast<TCaComponent*>(shape->GetOwnerComponent()) : nullptr;
    if (!comp || comp->GetCompDirect() != cdHorizontal)
        return;
    auto* line = dynamic_cast<TCaShapeLine*>(shape->ShapeGraphic());
    TCaPointList* points = shape->GetPointList();
    if (!line || !points)
        return;
    const std::vector<TCaPoint*> reduced = ReducedPoints(points);
    FPtLstObj.push_back(points);
    if (dynamic_cast<TCaDigitizerPointList*>(points))
        for (int k = 0; k < points->Count(); ++k)
            if (traykinds::IsArcVertex(points->GetPoint(k))) {
                FArcLists.push_back(points);
                break;
            }

    // An empty matrix counts as side 1 because index 0 is not used by a vertex. A first tray of 3
    // points grows it to 1 + 3 = 4; a second of 2 points, one of them shared, to 4 + 2 - 1 = 5.
    const int oldSide = FAdjacencyMatrix.IsEmpty() ? 1 : FAdjacencyMatrix.Side();
    int known = 0;
    for (TCaPoint* p : reduced)
        if (FPointTable->IndexOf(p->GetX(), p->GetY()) >= 0)
            ++known;
    FAdjacencyMatrix.Grow(oldSide + int(reduced.size()) - known);
    for (size_t k = 0; k + 1 < reduced.size(); ++k)
        for (TCaPoint* p : {reduced[k], reduced[k + 1]})
            if (FPointTable->IndexOf(p->GetX(), p->GetY()) < 0)
                (void)FPointTable->Add(p->GetX(), p->GetY());

    for (int k = 0; k + 1 < points->Count(); ++k) {
        TCaPoint* p = points->GetPoint(k);
        TCaPoint* q = points->GetPoint(k + 1);
        const int a = FPointTable->IndexOf(p->GetX(), p->GetY());
        const int b = FPointTable->IndexOf(q->GetX(), q->GetY());
        if (a < 0 || b < 0)
            continue;
        // Halves to even: the default rounding mode.
        const double weight = std::nearbyint(line->GetDistance(p, q));
        FAdjacencyMatrix.Set(a + 1, b + 1, weight);
        FAdjacencyMatrix.Set(b + 1, a + 1, weight);
    }
}

bool TCaAdjacencyMatrixGenerator::IsArcPoint(double X, double Y) const
{
    // A list whose matching point is not an arc vertex does not end the search, as another tray
    // may have an arc at the same place.
    for (TCaPointList* points : FArcLists)
        if (TCaPoint* p = points->CheckSamePoint(float(X), float(Y), 1.0f); p && traykinds::IsArcVertex(p))
            return true;
    return false;
}
