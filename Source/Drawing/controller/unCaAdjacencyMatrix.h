#pragma once
// The graph of the horizontal trays, trunking and virtual pipes a wire can run along: one
// vertex per distinct vertex position (two decimals), one edge per polyline segment weighed
// by its length rounded to an integer. A vertex of table index i is matrix index i + 1.
#include "BusiModel/foundation/unObject.h"
#include <QHash>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class TCaPointList;

namespace traygraph {

// The value of a pair of vertices without an edge.
constexpr double Infinity = 1e10;

struct TFPoint {
    double FX = 0;
    double FY = 0;
};

// The vertices in the order they were added, by their key of two decimals.
class TPointIndexTable {
public:
    int Add(double X, double Y);
    int IndexOf(double X, double Y) const;
    // The coordinates stored for the index; 0, 0 and an error box for an index without a vertex.
    void GetPointByIndex(int AIndex, double& X, double& Y) const;
    int Count() const { return int(FObjLst.size()); }
    static QString KeyOf(double X, double Y);

private:
    QStringList FStrLst;
    QHash<QString, int> FIndex;
    std::vector<TFPoint> FObjLst;
};

// A square matrix of weights held by rows of edges: a cell without an entry is Infinity.
class TAdjacencyMatrix {
public:
    int Side() const { return FSide; }
    // Grows to the side; new cells are Infinity.
    void Grow(int ASide);
    void Clear();
    bool IsEmpty() const { return FSide == 0; }
    double Get(int ARow, int ACol) const;
    void Set(int ARow, int ACol, double AValue);
    const std::vector<std::pair<int, double>>& Row(int ARow) const { return FRows[size_t(ARow)]; }

private:
    int FSide = 0;
    std::vector<std::vector<std::pair<int, double>>> FRows;
};

} // namespace traygraph

class TCaAdjacencyMatrixGenerator {
public:
    // Builds the graph from the list: components (their first section shape) or digitizer
    // shapes, each entering when its component is horizontal and the shape a line. The four
    // coordinates are not used.
    void GenData(const std::vector<TObject*>& AObjList, double X1, double Y1, double X2, double Y2);
    // True when a point of the entered point lists in the pick square around (X, Y) at
    // magnification 1 is an arc point.
    bool IsArcPoint(double X, double Y) const;

    traygraph::TAdjacencyMatrix& Matrix() { return FAdjacencyMatrix; }
    const traygraph::TAdjacencyMatrix& OriginMatrix() const { return FOriginMatrix; }
    const traygraph::TPointIndexTable& PointTable() const { return *FPointTable; }
    const std::vector<TCaPointList*>& PointLists() const { return FPtLstObj; }

private:
    void AddShape(TObject* AShape);

    traygraph::TAdjacencyMatrix FAdjacencyMatrix;
    std::unique_ptr<traygraph::TPointIndexTable> FPointTable = std::make_unique<traygraph::TPointIndexTable>();
    std::vector<TCaPointList*> FPtLstObj;
    // The entered digitiser point lists holding an arc point: only they can answer IsArcPoint.
    std::vector<TCaPointList*> FArcLists;
    traygraph::TAdjacencyMatrix FOriginMatrix;
};
