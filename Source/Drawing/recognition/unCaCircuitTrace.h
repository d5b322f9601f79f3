#pragma once
// The tracing core the circuit recognitions share: the page mapping between drawing units,
// page points and real lengths; the working list of candidate lines with grids of their ends
// and segments; and the searches for the line that continues a run at a point (direct joints,
// a point on a line's body, collinear pieces across a gap). The commands differ only by the
// options they pass.
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class TBitmap32;
class TCaAddShapeUndoCommand;
class TCaBaseCADCommand;
class TCaBaseShape;
class TCaBluePrint;
class TCaComponent;
class TCaComponentSet;
class TCaImageCADOper;
class TCaImageMediator;
class TCaLoopList;
class TCaProject;
class TCaDigitizerShape;
class TsgCADImage;

namespace circuittrace {

inline TGPointF G(const TFPoint& P) { return TGPointF{P.X, P.Y}; }
// The points of a line or polyline in drawing units; empty for anything else.
std::vector<TFPoint> EntityPoints(const TsgDXFEntity* AEntity);
bool InPlainBox(const TFPoint& P, const TFRect& B);
bool SegCrossesBox(const TGLineSeg& ASeg, const TFRect& ABox);
bool EntityCrossesBox(const TsgDXFEntity* AEntity, const TFRect& ABox);
inline TGPointF BoxCentre(const TFRect& B) { return TGPointF{(B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2}; }
inline double LargerSide(const TFRect& B) { return std::max(B.Right - B.Left, B.Top - B.Bottom); }
// The first point of the shape's point list, page coordinates.
TGPointF ShapePoint(const TCaBaseShape* AShape);
// Lines, polylines, arcs and ellipses.
bool IsLineLike(const TsgDXFEntity* AEntity);
// A line's segment, or a polyline's segments in turn, holds the point (tolerances 0.001 and
// 0.0001); false for anything else or a polyline of fewer than two points.
bool IsPointOnEntity(const TFPoint& P, const TsgDXFEntity* AEntity);

// The page's mapping as it stands at the start of a recognition.
class TCaTraceCoords {
public:
    TCaTraceCoords() = default;
    TCaTraceCoords(TCaImageCADOper* AOper, TCaBluePrint* ABluePrint) : FOper(AOper), FBluePrint(ABluePrint) { }
    void Bind(TCaImageCADOper* AOper, TCaBluePrint* ABluePrint)
    {
        FOper = AOper;
        FBluePrint = ABluePrint;
    }
    TGPointF ToCanvas(const TFPoint& P) const;
    TGPointF ToCanvas(double X, double Y) const { return ToCanvas(TFPoint{X, Y, 0}); }
    TFPoint ToCAD(const TGPointF& P) const;
    // The distance of two drawing points in page coordinates scaled by the page's scales.
    double RealDistance(const TFPoint& A, const TFPoint& B) const;
    // A radius in drawing units that holds every point within the real length.
    double DrawingRadius(double ARealLength) const;

private:
    TCaImageCADOper* FOper = nullptr;
    TCaBluePrint* FBluePrint = nullptr;
};

// The candidate lines of one recognition. They keep their list order and leave the list by a
// flag; a grid of their end points and one of their segments answer which of them can meet a
// rectangle, so the searches visit exactly the candidates the plain walks would accept, in the
// same order.
class TCaTraceCandidates {
public:
    std::vector<TsgDXFEntity*> Candidates;

    // With ABodies also the grid of segments that QueryBody reads.
    void Build(bool ABodies = false);
    void Remove(int AIndex) { FAlive[size_t(AIndex)] = 0; }
    bool IsAlive(int AIndex) const { return FAlive[size_t(AIndex)] != 0; }
    // The candidates still in the list with an end in the cells over the rectangle, in list
    // order; false when the rectangle covers too many cells to be worth it.
    bool Query(double X0, double Y0, double X1, double Y1, std::vector<int>& AOut);
    // The candidates still in the list whose segments may hold the point, in list order.
    void QueryBody(const TFPoint& P, std::vector<int>& AOut);
    // Every candidate still in the list, in list order.
    void All(std::vector<int>& AOut) const;
    // Query, or All when the grid cannot answer.
    void Near(double X0, double Y0, double X1, double Y1, std::vector<int>& AOut)
    {
        if (!Query(X0, Y0, X1, Y1, AOut))
            All(AOut);
    }

private:
    static qint64 Key(qint64 X, qint64 Y) { return (X << 32) ^ (Y & 0xffffffffLL); }
    qint64 CellOf(double V) const { return qint64(std::floor(V / FCell)); }
    void Collect(const std::vector<int>& ACell, std::vector<int>& AOut);

    std::vector<char> FAlive;
    double FCell = 0;
    std::unordered_map<qint64, std::vector<int>> FGrid;
    std::unordered_map<qint64, std::vector<int>> FBodyGrid;
    // Segments over too many cells: looked at for every body query.
    std::vector<int> FLongBodies;
    std::vector<int> FMark;
    int FStamp = 0;
};

// What a direct joint accepts.
struct TJointOptions {
    // Only candidates on this layer; none for any layer.
    const TsgDXFLayer* Layer = nullptr;
    // A candidate whose body holds the point joins with start index 2.
    bool PointOnBody = false;
};

// Candidates from last to first: the first whose first end (start index 0), else last end (1),
// lies within AJoint real length of P, else (with PointOnBody) whose body holds P (2). -1 for
// none; the candidate stays in the list.
int FindDirectJoint(TCaTraceCandidates& W, const TCaTraceCoords& C, const TFPoint& P, double AJoint,
                    const TJointOptions& AOptions, int& AStartIndex);
// The collinear piece across a gap from the end P (end index AIndex) of ALine: a candidate on
// ALine's layer whose first or last segment lies on the line through ALine's end segment
// (tolerance ACollinearity), whose offered end is nearer to P than to the end segment's inner
// point; the nearest wins, the earlier on a tie, refused beyond AGap real length. -1 for none.
int FindMergeJoint(TCaTraceCandidates& W, const TCaTraceCoords& C, const TsgDXFEntity* ALine, const TFPoint& P,
                   int AIndex, double AGap, double ACollinearity, int& AStartIndex);

// --- What both commands do around the trace ------------------------------------------------------

// What a recognition reads at its start: the project, its loop list with a current loop, the
// shown page and its CAD drawing.
struct TTraceStart {
    TCaProject* Project = nullptr;
    TCaLoopList* Loops = nullptr;
    TCaBluePrint* Page = nullptr;
    TsgCADImage* Image = nullptr;
};
// False when one is missing; a missing loop is told with the speciality's system number caption.
bool BeginTrace(TCaImageMediator* AMediator, TCaImageCADOper* AOper, TTraceStart& AStart);
// The loop made current and the undo step of a placement, added to the history with undo
// forced on; none when the history takes no step.
TCaAddShapeUndoCommand* BeginPlacing(TCaProject* AProject, TCaImageMediator* AMediator, TObject* ALoop);
// After a placement: the project notified and calculated, the region lists and the helper told.
void EndPlacing(TCaProject* AProject, TCaImageMediator* AMediator, TCaImageCADOper* AOper);
// The component takes the loop, recorded before and after in the undo step; AAlso changes what
// goes with it. Nothing when it is there already.
void MoveIntoLoop(TCaComponent* AComp, const QString& ALoopIDPath, TCaAddShapeUndoCommand* AUndo,
                  const std::function<void(TCaComponent*)>& AAlso = {});
// The component owning the shape, when it is a digitizer shape.
TCaComponent* OwnerComponent(TCaBaseShape* AShape);
// A new component of the set on the page along the points, owned by the project's component
// list and recorded in the undo step; none when the set makes no component.
TCaComponent* AddRunComponent(TCaProject* AProject, TCaBluePrint* APage, TCaImageMediator* AMediator,
                              TCaComponentSet* ASet, const std::vector<TGPointF>& APoints,
                              TCaAddShapeUndoCommand* AUndo, TCaDigitizerShape** AShape = nullptr);
// Draws the segments of a line-like entity as the helper draws a traced line.
void DrawEntitySegments(TCaImageCADOper& AOper, TBitmap32& ABuffer, const TsgDXFEntity* AEntity);
// An insert or a plain circle whose box is below the device area, with the point shape found
// in its box; none for anything else.
TCaBaseShape* DeviceShapeOf(const TsgDXFEntity* AEntity, const TCaTraceCoords& C, TCaBluePrint* APage, double& AArea);

// The lines of traced trees (FLineEntity, FIsBreak, SonCount, Son), parents before sons, depth
// first; with ASkipExcluded an excluded line and everything beyond it are left out.
template <class TLine, class F>
void WalkTraced(TLine* ARoot, bool ASkipExcluded, const F& AVisit)
{
    std::vector<TLine*> stack{ARoot};
    while (!stack.empty()) {
        TLine* l = stack.back();
        stack.pop_back();
        if (ASkipExcluded && l->FIsBreak)
            continue;
        AVisit(l);
        for (int i = l->SonCount() - 1; i >= 0; --i)
            stack.push_back(l->Son(i));
    }
}

// The first line of the trees, depth first, for the entity; none when it was not traced.
template <class TLine>
TLine* FindTracedLine(const std::vector<std::unique_ptr<TLine>>& ARoots, const TsgDXFEntity* AEntity)
{
    for (const auto& root : ARoots)
        if (TLine* l = root->FindLineByEntity(AEntity))
            return l;
    return nullptr;
}

// The picked lines and the traced trees without what the user excluded.
template <class TLine>
void DrawTraced(TCaImageCADOper& AOper, TBitmap32& ABuffer, const std::vector<TsgDXFEntity*>& APicked,
                const std::vector<std::unique_ptr<TLine>>& ARoots)
{
    for (const TsgDXFEntity* e : APicked)
        DrawEntitySegments(AOper, ABuffer, e);
    for (const auto& root : ARoots)
        WalkTraced(root.get(), true, [&](TLine* l) {
            if (l->FLineEntity)
                DrawEntitySegments(AOper, ABuffer, l->FLineEntity);
        });
}

// The devices of a drawing, one block per point shape: the smallest entity box over a shape
// wins, equal areas keep the first.
template <class TBlock>
class TCaDeviceCollector {
public:
    TCaDeviceCollector(std::vector<TBlock*>& AWork, std::vector<std::unique_ptr<TBlock>>& AOwned)
        : FWork(AWork), FOwned(AOwned)
    {
    }
    void Offer(TsgDXFEntity* AEntity, TCaBaseShape* AShape, double AArea)
    {
        const auto it = FByShape.find(AShape);
        if (it == FByShape.end()) {
            auto block = std::make_unique<TBlock>();
            block->FEntity = AEntity;
            block->FShape = AShape;
            block->FArea = AArea;
            FByShape.emplace(AShape, block.get());
            FWork.push_back(block.get());
            FOwned.push_back(std::move(block));
        } else if (it->second->FArea > AArea) {
            it->second->FEntity = AEntity;
            it->second->FArea = AArea;
        }
    }

private:
    std::vector<TBlock*>& FWork;
    std::vector<std::unique_ptr<TBlock>>& FOwned;
    std::unordered_map<const TCaBaseShape*, TBlock*> FByShape;
};

// The block list from last to first: a block whose widened box holds both ends S and E of the
// line leaves the list; the first whose widened box holds P is the device there.
template <class TBlock, class TCommand>
TBlock* FindDeviceAt(std::vector<TBlock*>& ABlocks, const TCommand& ACommand, const TFPoint& S, const TFPoint& E,
                     const TFPoint& P)
{
    for (int b = int(ABlocks.size()) - 1; b >= 0; --b) {
        TBlock* block = ABlocks[size_t(b)];
        const TFRect& box = block->FEntity->FBoxRect();
        if (ACommand.IsPointInBox(S.X, S.Y, box) && ACommand.IsPointInBox(E.X, E.Y, box)) {
            ABlocks.erase(ABlocks.begin() + b);
            continue;
        }
        if (ACommand.IsPointInBox(P.X, P.Y, box))
            return block;
    }
    return nullptr;
}

// Cuts the piece at the points (in order); the new pieces follow it, copies of it over their
// stretch made fresh by AFresh. The shortened piece and the new ones, in list order.
template <class TSeg, class F>
std::vector<TSeg*> BreakSegAt(std::vector<std::unique_ptr<TSeg>>& AList, int AIndex, const std::vector<TGPointF>& APoints,
                              const F& AFresh)
{
    std::vector<TSeg*> out;
    if (AIndex < 0 || AIndex >= int(AList.size()))
        return out;
    TSeg* piece = AList[size_t(AIndex)].get();
    out.push_back(piece);
    if (APoints.empty())
        return out;
    std::vector<std::unique_ptr<TSeg>> added;
    for (size_t i = 0; i < APoints.size(); ++i) {
        auto seg = std::make_unique<TSeg>(*piece);
        seg->Point0 = APoints[i];
        seg->Point1 = i + 1 < APoints.size() ? APoints[i + 1] : piece->Point1;
        AFresh(*seg);
        added.push_back(std::move(seg));
    }
    piece->Point1 = APoints.front();
    for (const auto& a : added)
        out.push_back(a.get());
    AList.insert(AList.begin() + AIndex + 1, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    return out;
}

} // namespace circuittrace
