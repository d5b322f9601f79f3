#pragma once
// The geometry of ducts drawn as two parallel edge lines, shared by the duct pick and the duct
// commands: the edge test, the pairing of every like pair of edges, where a size text lies
// and the centre line of a pair.
#include "BusiModel/geometry/unPlaneGeometry.h"
#include <utility>
#include <vector>

namespace duct_sides {

// The parallel tolerance of two edges, compared with angles in degrees.
constexpr double ParallelTolerance = 0.05235987755982988;
// How far a spacing may be off the width and still pair.
constexpr double WidthTolerance = 0.1;

// The distance from S1's start to the line through S2 when the two are edges of one duct:
// they overlap (the short one's start or end projects onto the long one, the first one short
// on equal lengths), are parallel and lie on one layer; else -1.
double CheckIsDuctSides(const TGLineSeg& S1, const TGLineSeg& S2, bool ASameLayer);

// A candidate edge: its segment and its layer (compared as the same object).
struct TDuctEdge {
    TGLineSeg Seg;
    const void* Layer = nullptr;
};

using TDuctPairs = std::vector<std::pair<int, int>>;

// The edges sorted into buckets of their folded angle and, within a bucket, by their offset
// along the bucket's normal. Pairs answers exactly the pairs (i, j), i < j, that the walk of
// every later edge for every edge finds, in the walk's order.
class TCaDuctEdgeIndex {
public:
    explicit TCaDuctEdgeIndex(std::vector<TDuctEdge> AEdges);
    int Count() const { return int(FEdges.size()); }
    const TDuctEdge& Edge(int I) const { return FEdges[size_t(I)]; }
    // The pairs at the width: |CheckIsDuctSides(i, j) - AWidth| <= ATolerance.
    TDuctPairs Pairs(double AWidth, double ATolerance = WidthTolerance) const;
    // The edges after AIndex that may pair with it at the width, in no order; a superset of
    // the pairing ones.
    void Candidates(int AIndex, double AWidth, double ATolerance, std::vector<int>& AOut) const;

private:
    struct TEntry {
        double Offset;
        // The extent along the bucket's direction and the length.
        double Lo, Hi, Length;
        // The edge's own unit normal and start: the spacing it would measure.
        double Nx, Ny, Sx, Sy;
        int Index;
    };
    // Its entries are FEntries[Begin, End), by offset.
    struct TBucket {
        size_t Begin = 0, End = 0;
        double Nx = 0, Ny = 0;
        double MaxLength = 0;
    };
    std::vector<TDuctEdge> FEdges;
    std::vector<TEntry> FEntries;
    std::vector<int> FBucketOf;
    std::vector<double> FLength;
    std::vector<double> FAngle;
    std::vector<TBucket> FBuckets;
    // Edges that no bucket bounds (of no length or not finite): tested with every edge.
    std::vector<int> FLoose;
};

// The plain walk the index answers as: every later edge for every edge.
TDuctPairs PairDuctEdgesByWalk(const std::vector<TDuctEdge>& AEdges, double AWidth,
                               double ATolerance = WidthTolerance);

// Where a point (a text's box centre) lies relative to two edges: between them when its
// distances to both segments add up to the spacing w within 0.001, D = w / 4; else false and
// D the nearer distance.
bool SpecTextDistance(const TGPointF& ACentre, const TGLineSeg& A, const TGLineSeg& B, double& D);

// The centre line of a pair in drawing units: each edge oriented by itself (near-vertical
// ones from the top, the rest from the left), each end the midpoint to its foot on the other.
void DuctCentreLine(TGLineSeg A, TGLineSeg B, TGPointF& AStart, TGPointF& AEnd);

} // namespace duct_sides
