/*
 * Follows lines through a drawing and places what was found as components. Build sorts the
 * candidate entities into grids of cells; the two joint searches ask those grids for a few
 * candidates near a point and then test each one exactly, in real lengths through the page
 * mapping. Candidates are named by their index throughout, so the grids hold only for the list
 * they were built from. Around a trace, BeginTrace checks the preconditions, BeginPlacing opens an
 * undo step, AddRunComponent and MoveIntoLoop record their changes in it, and EndPlacing
 * recalculates the project.
 */
#include "Drawing/recognition/unCaCircuitTrace.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/geometry/unCaBaseShape.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/recognition/unCaBaseCADCommand.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <limits>
#include <numeric>

namespace circuittrace {

namespace {

const double PointTol = 0.001;
const double PointEndTol = 0.0001;

TArrayGPointF BoxPolygon(const TFRect& B)
{
    // The corners go round the box, so each pair of neighbours is a side; another order would give
    // crossing edges.
    return TArrayGPointF{{B.Left, B.Top}, {B.Right, B.Top}, {B.Right, B.Bottom}, {B.Left, B.Bottom}};
}

} // namespace

// The vertices in drawing order, and an empty list for an entity that is neither a line nor a
// polyline. Callers that walk segments start at index 1, so an empty list or a single vertex
// simply gives them no segment.
std::vector<TFPoint> EntityPoints(const TsgDXFEntity* AEntity)
{
    std::vector<TFPoint> out;
    if (const auto* line = dynamic_cast<const TsgDXFLine*>(AEntity)) {
        out = {line->Point, line->Point1};
    } else if (const auto* poly = dynamic_cast<const TsgCADBasePolyline*>(AEntity)) {
        out.reserve(size_t(poly->PolyPointCount()));
        for (int i = 0; i < poly->PolyPointCount(); ++i)
            out.push_back(poly->GetPolyPoint(i));
    }
    return out;
}

// Borders count as inside. Unlike TCaBaseCADCommand::IsPointInBox, the box is not widened.
bool InPlainBox(const TFPoint& P, const TFRect& B)
{
    return B.Left <= P.X && P.X <= B.Right && B.Bottom <= P.Y && P.Y <= B.Top;
}

bool SegCrossesBox(const TGLineSeg& ASeg, const TFRect& ABox)
{
    return IsLineSegCrossPolygon(ASeg, BoxPolygon(ABox), 0, 0);
}

bool EntityCrossesBox(const TsgDXFEntity* AEntity, const TFRect& ABox)
{
    const std::vector<TFPoint> pts = EntityPoints(AEntity);
    for (size_t i = 1; i < pts.size(); ++i)
        if (SegCrossesBox(TGLineSeg{G(pts[i - 1]), G(pts[i])}, ABox))
            return true;
    return false;
}

TGPointF ShapePoint(const TCaBaseShape* AShape)
{
    const TCaPointList* points = AShape ? AShape->GetPointList() : nullptr;
    // No shape, no list and an empty list all give the default point rather than an error.
    if (!points || points->Count() == 0)
        return {};
    return TGPointF{points->GetPoint(0)->GetX(), points->GetPoint(0)->GetY()};
}

bool IsLineLike(const TsgDXFEntity* AEntity)
{
    return dynamic_cast<const TsgDXFLine*>(AEntity) || dynamic_cast<const TsgDXFPolyline*>(AEntity) ||
           dynamic_cast<const TsgDXFArc*>(AEntity);
}

bool IsPointOnEntity(const TFPoint& P, const TsgDXFEntity* AEntity)
{
    // A null entity fails both casts and so gives false.
    if (const auto* line = dynamic_cast<const TsgDXFLine*>(AEntity))
        return IsPointOnLineSeg(TGLineSeg{G(line->Point), G(line->Point1)}, G(P), PointTol, PointEndTol);
    const auto* poly = dynamic_cast<const TsgDXFPolyline*>(AEntity);
    if (!poly || poly->PolyPointCount() < 2)
        return false;
    for (int i = 1; i < poly->PolyPointCount(); ++i)
        if (IsPointOnLineSeg(TGLineSeg{G(poly->GetPolyPoint(i - 1)), G(poly->GetPolyPoint(i))}, G(P), PointTol,
                             PointEndTol))
            return true;
    return false;
}

// --- The page mapping --------------------------------------------------------------------------

TGPointF TCaTraceCoords::ToCanvas(const TFPoint& P) const
{
    // Without a helper the page mapping is the identity, here and in ToCAD.
    const QPointF q = FOper ? FOper->CADToCanvasCoords(P.X, P.Y) : QPointF(P.X, P.Y);
    return TGPointF{q.x(), q.y()};
}

TFPoint TCaTraceCoords::ToCAD(const TGPointF& P) const
{
    return FOper ? FOper->CanvasToCADCoords(P.x, P.y) : TFPoint{P.x, P.y, 0};
}

double TCaTraceCoords::RealDistance(const TFPoint& A, const TFPoint& B) const
{
    const TGPointF a = ToCanvas(A), b = ToCanvas(B);
    const double sx = FBluePrint ? FBluePrint->GetHorizontalScale() : 1;
    const double sy = FBluePrint ? FBluePrint->GetVerticalScale() : 1;
    // Each axis has its own scale, so the scaling has to come before the hypotenuse. A canvas
    // offset of 30 by 20 with scales 0.1 and 0.2 becomes 3 by 4, a distance of 5.
    return std::hypot((a.x - b.x) * sx, (a.y - b.y) * sy);
}

double TCaTraceCoords::DrawingRadius(double ARealLength) const
{
    // The smallest stretch of the page's map from drawing units to real lengths: no point
    // farther than the result lies within the real length.
    const TGPointF o = ToCanvas(0, 0), ex = ToCanvas(1, 0), ey = ToCanvas(0, 1);
    const double sx = FBluePrint ? FBluePrint->GetHorizontalScale() : 1;
    const double sy = FBluePrint ? FBluePrint->GetVerticalScale() : 1;
    // Subtracting the mapped origin removes the map's offset and leaves its linear part, the
    // matrix with rows (a, b) and (c, d).
    const double a = (ex.x - o.x) * sx, b = (ey.x - o.x) * sx, c = (ex.y - o.y) * sy, d = (ey.y - o.y) * sy;
    const double sum = a * a + b * b + c * c + d * d, det = a * d - b * c;
    // The square of the matrix's smaller singular value. With a = 2, d = 3 and b = c = 0, sum is
    // 13 and det 6, the root is 5 and the result 4, a smallest stretch of 2. The max keeps
    // rounding from putting a negative number under the root.
    const double smin2 = (sum - std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2;
    // Written as a negation so that NaN ends here too. The infinite radius makes Query refuse its
    // box instead of searching one that is too small.
    if (!(smin2 > 1e-24))
        return std::numeric_limits<double>::infinity();
    // Slightly too large on purpose, so that rounding loses no candidate; the searches test the
    // real distance afterwards. With a stretch of 2, a length of 10 gives about 5.05.
    return ARealLength / std::sqrt(smin2) * 1.01 + 1e-9;
}

// --- The candidates ----------------------------------------------------------------------------

void TCaTraceCandidates::Build(bool ABodies)
{
    // Both arrays run parallel to Candidates, and everything a former build left is dropped, so a
    // change of the list needs a new Build before the next query.
    FAlive.assign(Candidates.size(), 1);
    FMark.assign(Candidates.size(), 0);
    FGrid.clear();
    FBodyGrid.clear();
    FLongBodies.clear();
    // Zero stands for no grid: Query then returns false and QueryBody falls back to All.
    FCell = 0;
    if (Candidates.empty())
        return;
    // Starts inside out, so the first point sets all four sides.
    TFRect extent{std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                  -std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    std::vector<std::pair<TFPoint, TFPoint>> ends(Candidates.size());
    for (size_t i = 0; i < Candidates.size(); ++i) {
        TCaBaseCADCommand::GetLineEndPoints(Candidates[i], ends[i].first, ends[i].second);
        for (const TFPoint& p : {ends[i].first, ends[i].second}) {
            extent.Left = std::min(extent.Left, p.X);
            extent.Right = std::max(extent.Right, p.X);
            extent.Bottom = std::min(extent.Bottom, p.Y);
            extent.Top = std::max(extent.Top, p.Y);
        }
    }
    const double area = std::max(extent.Right - extent.Left, 1.0) * std::max(extent.Top - extent.Bottom, 1.0);
    // The cell's side is twice the mean spacing of the candidates. For 400 of them over 1000 by
    // 1000 that is sqrt(2500) * 2 = 100, a grid of about 10 by 10. The lower bounds keep the side
    // above zero when all points coincide.
    FCell = std::max(std::sqrt(area / double(Candidates.size())) * 2, 1e-6);
    for (size_t i = 0; i < Candidates.size(); ++i) {
        const qint64 a = Key(CellOf(ends[i].first.X), CellOf(ends[i].first.Y));
        const qint64 b = Key(CellOf(ends[i].second.X), CellOf(ends[i].second.Y));
        // FGrid knows a candidate by its two ends only; a line passing through a cell without
        // ending there is not listed in it.
        FGrid[a].push_back(int(i));
        if (b != a)
            FGrid[b].push_back(int(i));
    }
    if (!ABodies) {
        // Without a body grid every candidate counts as a long one, so QueryBody still works and
        // returns all that are alive.
        FLongBodies.resize(Candidates.size());
        std::iota(FLongBodies.begin(), FLongBodies.end(), 0);
        return;
    }
    // A segment's box, widened beyond what the point-on-segment test accepts, in every cell
    // it covers; a candidate is listed once per cell.
    FBodyGrid.reserve(Candidates.size() * 2);
    std::vector<qint64> keys;
    for (size_t i = 0; i < Candidates.size(); ++i) {
        const std::vector<TFPoint> pts = EntityPoints(Candidates[i]);
        keys.clear();
        bool tooLong = false;
        for (size_t k = 1; k < pts.size() && !tooLong; ++k) {
            const TFPoint &a = pts[k - 1], &b = pts[k];
            // The margin grows with the segment: a length of 100 gives 0.21 on each side.
            const double w = std::hypot(b.X - a.X, b.Y - a.Y) * 0.002 + 0.01;
            const qint64 x0 = CellOf(std::min(a.X, b.X) - w), x1 = CellOf(std::max(a.X, b.X) + w);
            const qint64 y0 = CellOf(std::min(a.Y, b.Y) - w), y1 = CellOf(std::max(a.Y, b.Y) + w);
            // A segment whose box covers more than 64 cells would flood the grid. Its whole
            // candidate goes to FLongBodies, which each QueryBody reads, and the keys gathered so
            // far are discarded.
            if (!std::isfinite(w) || (x1 - x0 + 1) * (y1 - y0 + 1) > 64) {
                tooLong = true;
                break;
            }
            for (qint64 x = x0; x <= x1; ++x)
                for (qint64 y = y0; y <= y1; ++y)
                    keys.push_back(Key(x, y));
        }
        if (tooLong) {
            FLongBodies.push_back(int(i));
            continue;
        }
        // The cells of a single segment are distinct already; only neighbouring segments of a
        // polyline can repeat one.
        if (pts.size() > 2) {
            std::sort(keys.begin(), keys.end());
            keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        }
        for (const qint64 key : keys)
            FBodyGrid[key].push_back(int(i));
    }
}

// Adds the living candidates of a cell that the current query has not met yet. Comparing marks
// with FStamp spares clearing the array for each query, but the caller must raise FStamp first, or
// candidates of the previous query would be missing.
void TCaTraceCandidates::Collect(const std::vector<int>& ACell, std::vector<int>& AOut)
{
    for (int i : ACell)
        if (FAlive[size_t(i)] && FMark[size_t(i)] != FStamp) {
            FMark[size_t(i)] = FStamp;
            AOut.push_back(i);
        }
}

// Lists the living candidates with an end in the cells the box touches, so some may lie outside
// the box itself. False means that the grid was not used and AOut is empty, not that nothing is
// there.
bool TCaTraceCandidates::Query(double X0, double Y0, double X1, double Y1, std::vector<int>& AOut)
{
    AOut.clear();
    if (FCell <= 0 || !std::isfinite(X0) || !std::isfinite(Y0) || !std::isfinite(X1) || !std::isfinite(Y1))
        return false;
    const qint64 cx0 = CellOf(X0), cx1 = CellOf(X1), cy0 = CellOf(Y0), cy1 = CellOf(Y1);
    // Beyond this many cells, looking them up costs more than going through the list: with 100
    // candidates the limit is 116.
    if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > qint64(Candidates.size()) + 16)
        return false;
    ++FStamp;
    for (qint64 x = cx0; x <= cx1; ++x)
        for (qint64 y = cy0; y <= cy1; ++y)
            if (const auto it = FGrid.find(Key(x, y)); it != FGrid.end())
                Collect(it->second, AOut);
    // Cells are visited by position, so the indices come mixed; FindDirectJoint relies on
    // ascending order.
    std::sort(AOut.begin(), AOut.end());
    return true;
}

void TCaTraceCandidates::QueryBody(const TFPoint& P, std::vector<int>& AOut)
{
    AOut.clear();
    if (FCell <= 0 || !std::isfinite(P.X) || !std::isfinite(P.Y)) {
        All(AOut);
        return;
    }
    ++FStamp;
    // One cell is enough, because Build entered each segment with its margin in all the cells its
    // box covers.
    if (const auto it = FBodyGrid.find(Key(CellOf(P.X), CellOf(P.Y))); it != FBodyGrid.end())
        Collect(it->second, AOut);
    Collect(FLongBodies, AOut);
    std::sort(AOut.begin(), AOut.end());
}

void TCaTraceCandidates::All(std::vector<int>& AOut) const
{
    AOut.clear();
    // Ascending by construction, like the sorted results of the queries.
    for (size_t i = 0; i < Candidates.size(); ++i)
        if (FAlive[i])
            AOut.push_back(int(i));
}

// --- The searches ------------------------------------------------------------------------------

int FindDirectJoint(TCaTraceCandidates& W, const TCaTraceCoords& C, const TFPoint& P, double AJoint,
                    const TJointOptions& AOptions, int& AStartIndex)
{
    std::vector<int> near;
    const double r = C.DrawingRadius(AJoint);
    W.Near(P.X - r, P.Y - r, P.X + r, P.Y + r, near);
    // The end grid misses a candidate that P touches halfway along its length, so those come from
    // the body query.
    if (AOptions.PointOnBody) {
        std::vector<int> body;
        W.QueryBody(P, body);
        std::vector<int> both;
        // The union needs both inputs sorted, and keeps a candidate found both ways only once.
        std::set_union(near.begin(), near.end(), body.begin(), body.end(), std::back_inserter(both));
        near.swap(both);
    }
    // Goes from the highest index down and takes the first that fits: of several joints the last
    // in the list wins, not the nearest.
    for (auto it = near.rbegin(); it != near.rend(); ++it) {
        TsgDXFEntity* cand = W.Candidates[size_t(*it)];
        if (AOptions.Layer && cand->Layer() != AOptions.Layer)
            continue;
        TFPoint S2{}, E2{};
        TCaBaseCADCommand::GetLineEndPoints(cand, S2, E2);
        // AStartIndex tells where P meets the candidate: 0 at its start, 1 at its end, 2 on its
        // body. The start is tested first, so a candidate short enough to have both ends in reach
        // reports 0.
        if (C.RealDistance(P, S2) <= AJoint)
            AStartIndex = 0;
        else if (C.RealDistance(P, E2) <= AJoint)
            AStartIndex = 1;
        else if (AOptions.PointOnBody && IsPointOnEntity(P, cand))
            AStartIndex = 2;
        else
            continue;
        return *it;
    }
    return -1;
}

int FindMergeJoint(TCaTraceCandidates& W, const TCaTraceCoords& C, const TsgDXFEntity* ALine, const TFPoint& P,
                   int AIndex, double AGap, double ACollinearity, int& AStartIndex)
{
    const std::vector<TFPoint> pts = EntityPoints(ALine);
    if (pts.size() < 2)
        return -1;
    const bool isLine = dynamic_cast<const TsgDXFLine*>(ALine) != nullptr;
    TGLineSeg endSeg;
    TFPoint Q;
    // endSeg gives the direction to continue in, and Q is the vertex before P on it. For a
    // polyline A, B, C, D left at its end, that is the segment CD with Q = C; left at its start
    // (AIndex 0), AB with Q = B.
    if (isLine || AIndex == 0) {
        endSeg = isLine ? TGLineSeg{G(pts.front()), G(pts.back())} : TGLineSeg{G(pts[0]), G(pts[1])};
        Q = AIndex == 0 ? (isLine ? pts.back() : pts[1]) : pts.front();
    } else {
        endSeg = TGLineSeg{G(pts[pts.size() - 2]), G(pts.back())};
        Q = pts[pts.size() - 2];
    }
    int best = -1, bestIndex = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    TFPoint bestEnd{};
    // An offer farther than the gap is refused whichever it is, so only nearer ones count.
    std::vector<int> near;
    const double gap = C.DrawingRadius(AGap);
    W.Near(P.X - gap, P.Y - gap, P.X + gap, P.Y + gap, near);
    for (const int c : near) {
        TsgDXFEntity* cand = W.Candidates[size_t(c)];
        if (cand->Layer() != ALine->Layer())
            continue;
        const std::vector<TFPoint> cp = EntityPoints(cand);
        if (cp.size() < 2)
            continue;
        const TFPoint S2 = cp.front(), E2 = cp.back();
        // Two neighbouring vertices have to lie on the line, so the candidate's segment at that
        // end runs along it and does not merely touch it.
        const bool startOK =
            IsPointOnLine(endSeg, G(cp[0]), ACollinearity) && IsPointOnLine(endSeg, G(cp[1]), ACollinearity);
        const bool endOK = IsPointOnLine(endSeg, G(cp[cp.size() - 2]), ACollinearity) &&
                           IsPointOnLine(endSeg, G(cp.back()), ACollinearity);
        const double dS = GPointDistance(G(P), G(S2)), dE = GPointDistance(G(P), G(E2));
        int offer = -1;
        double d = 0;
        // When both ends qualify the nearer one is offered, and the start on a tie.
        if (startOK && (!endOK || dS <= dE)) {
            // The offered end must be nearer to P than to Q, or the candidate would lie back along
            // the line. With Q at 0 and P at 10, an end at 12 passes (2 against 12) and one at 3
            // does not (7 against 3).
            if (dS < GPointDistance(G(S2), G(Q))) {
                offer = 0;
                d = dS;
            }
        } else if (endOK && dE < GPointDistance(G(E2), G(Q))) {
            offer = 1;
            d = dE;
        }
        // Strictly nearer, so of equal offers the one met first stays.
        if (offer >= 0 && d < bestDistance) {
            best = c;
            bestIndex = offer;
            bestDistance = d;
            bestEnd = offer == 0 ? S2 : E2;
        }
    }
    // The offers were compared in drawing units, while the gap is a real length, so the winner is
    // measured again through the page.
    if (best < 0 || C.RealDistance(P, bestEnd) > AGap)
        return -1;
    AStartIndex = bestIndex;
    return best;
}

// --- Around the trace --------------------------------------------------------------------------

bool BeginTrace(TCaImageMediator* AMediator, TCaImageCADOper* AOper, TTraceStart& AStart)
{
    // AStart is filled step by step and may be half filled on failure; use it only when the result
    // is true.
    AStart.Project = AMediator ? AMediator->GetDataObj() : nullptr;
    if (!AStart.Project || !AOper)
        return false;
    AStart.Loops = dynamic_cast<TCaLoopList*>(AStart.Project->CurLoopList());
    if (!AStart.Loops || !AStart.Loops->GetCurLoop()) {
        const QString caption = TCaLoop::GetCaptionBySpec(AStart.Project->GetCurPrjSpec());
        MessageDlg(QStringLiteral("没有选择或设置%1，请先选择或设置%2！").arg(caption, caption), mtInformation,
                   MsgDlgButtons({mbOK}));
        return false;
    }
    AStart.Page = AMediator->GetCurBluePrint();
    AStart.Image = AOper->GetCADImage();
    return AStart.Page && AStart.Image;
}

TCaAddShapeUndoCommand* BeginPlacing(TCaProject* AProject, TCaImageMediator* AMediator, TObject* ALoop)
{
    // The loop is switched only when it differs from the current one.
    if (auto* loops = dynamic_cast<TCaLoopList*>(AProject->CurLoopList()); loops && ALoop && loops->GetCurLoop() != ALoop)
        loops->SetCurLoop(ALoop);
    auto undo = std::make_unique<TCaAddShapeUndoCommand>();
    undo->SetImageMediator(AMediator);
    undo->SetCanUndo(true);
    // Taken before the move empties undo. The command list owns the step, and the pointer is
    // returned only if the list accepted it.
    TCaAddShapeUndoCommand* step = undo.get();
    return TCaUndoCommandList::GetInstance().AddCommand(std::move(undo)) < 0 ? nullptr : step;
}

void EndPlacing(TCaProject* AProject, TCaImageMediator* AMediator, TCaImageCADOper* AOper)
{
    AProject->Notify(nullptr, downMsg);
    AMediator->CalcProject();
    AMediator->UpdateAllCompRegionShapeIDPathList();
    // Comes last, so the handler meets a project that is already recalculated.
    if (AOper && AOper->AfterDistiguishEvent)
        AOper->AfterDistiguishEvent();
}

void MoveIntoLoop(TCaComponent* AComp, const QString& ALoopIDPath, TCaAddShapeUndoCommand* AUndo,
                  const std::function<void(TCaComponent*)>& AAlso)
{
    if (!AComp || AComp->GetLoopIDPath() == ALoopIDPath)
        return;
    // The undo step needs the component's state from both sides of the change: this call precedes
    // SetLoopIDPath, and its counterpart follows AAlso, so that further changes made there fall
    // between the two. A component already in the loop leaves no record.
    if (AUndo)
        AUndo->AddBeforeCompLoopList(AComp);
    AComp->SetLoopIDPath(ALoopIDPath);
    if (AAlso)
        AAlso(AComp);
    if (AUndo)
        AUndo->AddAfterCompLoopList(AComp);
}

TCaComponent* OwnerComponent(TCaBaseShape* AShape)
{
    auto* shape = dynamic_cast<TCaDigitizerShape*>(AShape);
    // Null for a shape of another class, for no shape and for an owner that is not a component.
    return shape ? dynamic_cast<TCaComponent*>(shape->GetOwnerComponent()) : nullptr;
}

TCaComponent* AddRunComponent(TCaProject* AProject, TCaBluePrint* APage, TCaImageMediator* AMediator,
                              TCaComponentSet* ASet, const std::vector<TGPointF>& APoints,
                              TCaAddShapeUndoCommand* AUndo, TCaDigitizerShape** AShape)
{
    TCaComponent* comp = nullptr;
    TCaDigitizerShape* shape = TCaBaseCADCommand::NewComponentShape(AMediator, AProject, APage, ASet, comp);
    if (!shape)
        return nullptr;
    // The points go in as given, in order, so the caller's sequence becomes the run's course.
    for (const TGPointF& p : APoints)
        shape->AddPoint(p.x, p.y, TCaDigitizerPoint::StaticClass());
    // Recorded once the points are in. Without an undo step the component is still created.
    if (AUndo) {
        AUndo->AddBeforeDataObject(comp);
        AUndo->AddFinishDataObject(comp);
    }
    if (AShape)
        *AShape = shape;
    return comp;
}

void DrawEntitySegments(TCaImageCADOper& AOper, TBitmap32& ABuffer, const TsgDXFEntity* AEntity)
{
    // Entities without segments draw nothing.
    const std::vector<TFPoint> pts = EntityPoints(AEntity);
    for (size_t i = 1; i < pts.size(); ++i)
        AOper.DrawLineRect(ABuffer, pts[i - 1], pts[i]);
}

TCaBaseShape* DeviceShapeOf(const TsgDXFEntity* AEntity, const TCaTraceCoords& C, TCaBluePrint* APage, double& AArea)
{
    // Inserts are taken by type, circles by their exact class name. Other entities give null and
    // leave AArea as it was; AEntity itself must not be null.
    if (!dynamic_cast<const TsgDXFInsert*>(AEntity) && AEntity->ClassName() != QLatin1String("TsgDXFCircle"))
        return nullptr;
    const TFRect& b = AEntity->FBoxRect();
    AArea = (b.Right - b.Left) * (b.Top - b.Bottom);
    // The area is in drawing units and stays in AArea even when it is too large. The negated test
    // refuses NaN as well.
    if (!(AArea < 2000000))
        return nullptr;
    // Only two opposite corners are mapped to the canvas, and the pick shape is spanned between
    // them.
    const TGPointF lt = C.ToCanvas(b.Left, b.Top), rb = C.ToCanvas(b.Right, b.Bottom);
    return TCaImageCADOper::NewPickShape(QPointF(lt.x, lt.y), QPointF(rb.x, rb.y), APage);
}

} // namespace circuittrace
