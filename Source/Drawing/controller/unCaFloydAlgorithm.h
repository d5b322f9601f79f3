#pragma once
// The route along the tray graph between two points on tray vertices, as a polyline. One
// search per object: GenData, then GetShortestPath.
#include "Drawing/controller/unCaAdjacencyMatrix.h"
#include <QStringList>
#include <memory>
#include <vector>

class TCaDigitizerPointList;

class TCaFloyd {
public:
    // The components or shapes of the graph (not owned).
    explicit TCaFloyd(std::vector<TObject*> ACompSet) : FCompSet(std::move(ACompSet)) {}
    void GenData(double X1, double Y1, double X2, double Y2);
    // The route from start to end, or from end to start (see the chain rule); none when the
    // graph is empty or an end is off its vertices, empty when the ends are not connected.
    std::unique_ptr<TCaDigitizerPointList> GetShortestPath();
    // Indices in the last route of the points that are arc points of a tray, as decimal text.
    const QStringList& ArcPointList() const { return FArcPointList; }
    // The length of the last search's shortest route; Infinity without one.
    double GetRouteDistance() const { return FRouteDistance; }
    TCaAdjacencyMatrixGenerator* Generator() const { return FAdjacencyMatrix.get(); }

private:
    std::unique_ptr<TCaAdjacencyMatrixGenerator> FAdjacencyMatrix;
    double Fx1 = 0, Fy1 = 0, Fx2 = 0, Fy2 = 0;
    std::vector<TObject*> FCompSet;
    QStringList FArcPointList;
    double FRouteDistance = traygraph::Infinity;
};
