#include "Drawing/controller/unCaFloydAlgorithm.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include <cmath>
#include <unordered_map>
#include <algorithm>
#include <queue>

using namespace traygraph;

namespace {

bool Adjacent(double AWeight)
{
    const double w = std::trunc(AWeight);
    return w != Infinity && w != 0;
}

// Single-source shortest distances over the rows of the matrix; among equal distances the
// vertex reached first, vertices being settled by distance and then by index.
void ShortestFrom(const TAdjacencyMatrix& AMatrix, int ASource, std::vector<double>& ADist, std::vector<int>& APred)
{
    const int side = AMatrix.Side();
    ADist.assign(size_t(side), Infinity);
    APred.assign(size_t(side), 0);
    std::vector<char> done(size_t(side), 0);
    using TItem = std::pair<double, int>;
    std::priority_queue<TItem, std::vector<TItem>, std::greater<>> heap;
    ADist[size_t(ASource)] = 0;
    heap.emplace(0.0, ASource);
    while (!heap.empty()) {
        const auto [d, v] = heap.top();
        heap.pop();
        if (done[size_t(v)])
            continue;
        done[size_t(v)] = 1;
        for (const auto& [w, weight] : AMatrix.Row(v)) {
            if (w == v || done[size_t(w)] || weight >= Infinity)
                continue;
            const double sum = d + weight;
            if (ADist[size_t(w)] > sum) {
                ADist[size_t(w)] = sum;
                APred[size_t(w)] = v;
                heap.emplace(sum, w);
            }
        }
    }
}

// The inner vertices of the route in the order the all-pairs pass would collect them: the
// highest vertex between the two ends, then those after it, then those before it.
std::vector<int> CollectOrder(const std::vector<int>& AInner)
{
    const int n = int(AInner.size());
    std::vector<int> left(size_t(n), -1), right(size_t(n), -1), stack;
    for (int i = 0; i < n; ++i) {
        int last = -1;
        while (!stack.empty() && AInner[size_t(stack.back())] < AInner[size_t(i)]) {
            last = stack.back();
            stack.pop_back();
        }
        left[size_t(i)] = last;
        if (!stack.empty())
            right[size_t(stack.back())] = i;
        stack.push_back(i);
    }
    std::vector<int> order;
    order.reserve(size_t(n));
    std::vector<int> todo;
    if (n > 0)
        todo.push_back(stack.front());
    while (!todo.empty()) {
        const int node = todo.back();
        todo.pop_back();
        order.push_back(AInner[size_t(node)]);
        if (left[size_t(node)] >= 0)
            todo.push_back(left[size_t(node)]);
        if (right[size_t(node)] >= 0)
            todo.push_back(right[size_t(node)]);
    }
    return order;
}

// The collected vertices as a chain of adjacent vertices; empty, after the message, when no
// vertex of the list has exactly one neighbour in it.
std::vector<int> OrderAsChain(const TAdjacencyMatrix& AOrigin, const std::vector<int>& AList)
{
    std::unordered_map<int, int> position;
    position.reserve(AList.size());
    for (int i = 0; i < int(AList.size()); ++i)
        position.emplace(AList[size_t(i)], i);
    std::vector<char> left(AList.size(), 1);
    const auto neighboursInList = [&](int v, auto&& visit) {
        for (const auto& [w, weight] : AOrigin.Row(v)) {
            if (w == v || !Adjacent(weight))
                continue;
            const auto found = position.find(w);
            if (found != position.end() && left[size_t(found->second)])
                visit(found->second);
        }
    };
    int start = -1;
    for (int i = 0; i < int(AList.size()) && start < 0; ++i) {
        int count = 0;
        neighboursInList(AList[size_t(i)], [&](int) { ++count; });
        if (count == 1)
            start = i;
    }
    if (start < 0) {
        (void)MessageDlg(QStringLiteral("取得的最短路径点列异常！"), mtInformation, MsgDlgButtons({mbOK}));
        return {};
    }
    std::vector<int> chain{AList[size_t(start)]};
    left[size_t(start)] = 0;
    int remaining = int(AList.size()) - 1;
    while (remaining > 0) {
        int next = -1;
        if (remaining == 1) {
            for (int i = 0; i < int(AList.size()); ++i)
                if (left[size_t(i)])
                    next = i;
        } else {
            neighboursInList(chain.back(), [&](int pos) {
                if (next < 0 || pos < next)
                    next = pos;
            });
        }
        if (next < 0)
            break;
        chain.push_back(AList[size_t(next)]);
        left[size_t(next)] = 0;
        --remaining;
    }
    return chain;
}

} // namespace

void TCaFloyd::GenData(double X1, double Y1, double X2, double Y2)
{
    Fx1 = X1;
    Fy1 = Y1;
    Fx2 = X2;
    Fy2 = Y2;
    FAdjacencyMatrix = std::make_unique<TCaAdjacencyMatrixGenerator>();
    FAdjacencyMatrix->GenData(FCompSet, X1, Y1, X2, Y2);
}

std::unique_ptr<TCaDigitizerPointList> TCaFloyd::GetShortestPath()
{
    FArcPointList.clear();
    FRouteDistance = Infinity;
    if (!FAdjacencyMatrix || FAdjacencyMatrix->Matrix().IsEmpty())
        return nullptr;
    const TPointIndexTable& table = FAdjacencyMatrix->PointTable();
    const int si = table.IndexOf(Fx1, Fy1);
    const int ti = table.IndexOf(Fx2, Fy2);
    if (si < 0 || ti < 0)
        return nullptr;
    const int s = si + 1;
    const int t = ti + 1;

    std::vector<double> dist;
    std::vector<int> pred;
    ShortestFrom(FAdjacencyMatrix->Matrix(), s, dist, pred);
    FRouteDistance = dist[size_t(t)];

    std::vector<int> list;
    if (s != t && dist[size_t(t)] < Infinity) {
        std::vector<int> inner;
        for (int v = pred[size_t(t)]; v != s; v = pred[size_t(v)])
            inner.push_back(v);
        std::reverse(inner.begin(), inner.end());
        list = CollectOrder(inner);
    }
    if (list.size() > 1)
        list = OrderAsChain(FAdjacencyMatrix->OriginMatrix(), list);
    if (list.empty()) {
        if (dist[size_t(t)] < Infinity)
            list = {s, t};
    } else if (dist[size_t(list.back())] > dist[size_t(list.front())]) {
        list.insert(list.begin(), s);
        list.push_back(t);
    } else {
        list.insert(list.begin(), t);
        list.push_back(s);
    }

    auto route = std::make_unique<TCaDigitizerPointList>();
    for (int v : list) {
        double x = 0;
        double y = 0;
        table.GetPointByIndex(v - 1, x, y);
        // No point class: the list makes its own digitiser point without the lookup by name.
        const int index = route->AddPoint(x, y, nullptr);
        if (FAdjacencyMatrix->IsArcPoint(x, y))
            FArcPointList << QString::number(index);
    }
    return route;
}
