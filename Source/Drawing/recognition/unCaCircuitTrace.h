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
#include <unordered_map>
#include <vector>

class TCaBaseShape;
class TCaBluePrint;
class TCaImageCADOper;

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

    void Build();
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

} // namespace circuittrace
