// The tray graph and its routes on real tray components and line shapes, and the route search
// checked against a plain all-pairs pass on random networks.
#include "ControllerTestSupport.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "Drawing/controller/unCaFloydAlgorithm.h"
#include <QRandomGenerator>
#include <functional>

using namespace controllertest;
using traygraph::Infinity;

namespace {

// Tests the tray graph in two ways: on small trays with the routes written out as coordinates, and
// on 500 random networks against a separate calculation. Tray draws a line component, and Route
// hands components and two end points to a TCaFloyd and returns the path as texts; some tests use
// the matrix generator directly to see the weights. Vertices count from 1 in the matrices but from
// 0 in the point table, so a table index needs 1 added to serve as a matrix index. The random test
// takes its weights from the graph under test, so it checks the search and the order of the route,
// not how the weights are built.
class TrayGraphTest : public ControllerFixture {
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        FPage = AddPage();
        FTrays = AddSet(QStringLiteral("桥架"));
        FTrays->SetCompSubClass(QStringLiteral("电缆桥架"));
    }
    TCaComponent* Tray(std::initializer_list<TGPointF> APoints, TCaComponentSet* ASet = nullptr)
    {
        TCaComponent* comp = Place(ASet ? ASet : FTrays);
        Draw(comp, TCaShapeLine::StaticClass(), APoints);
        return comp;
    }
    static QStringList Points(const TCaPointList* AList)
    {
        // A null list gives an empty result, because the loop condition tests the pointer first.
        QStringList out;
        for (int i = 0; AList && i < AList->Count(); ++i)
            out << QStringLiteral("%1,%2").arg(AList->GetPoint(i)->GetX()).arg(AList->GetPoint(i)->GetY());
        return out;
    }
    // The route between two points over the components, as "x,y" texts.
    QStringList Route(const std::vector<TObject*>& AComps, TGPointF A, TGPointF B, TCaFloyd** AFloyd = nullptr)
    {
        // Kept in the fixture so that a test can read the distance or the arc points afterwards.
        // The next call replaces the object, and a pointer handed out through AFloyd is then no
        // longer valid.
        FFloyd = std::make_unique<TCaFloyd>(AComps);
        FFloyd->GenData(A.x, A.y, B.x, B.y);
        std::unique_ptr<TCaDigitizerPointList> route = FFloyd->GetShortestPath();
        if (AFloyd)
            *AFloyd = FFloyd.get();
        // No list and an empty list mean different things. "none" stands for an end that is no
        // vertex or for an empty graph, the empty list for two known ends without a connection.
        return route ? Points(route.get()) : QStringList{QStringLiteral("none")};
    }

    TCaBluePrint* FPage = nullptr;
    TCaComponentSet* FTrays = nullptr;
    std::unique_ptr<TCaFloyd> FFloyd;
};

TEST_F(TrayGraphTest, RoutesRunStartToEndOrBackByTheChainRule)
{
    TCaComponent* straight = Tray({{0, 0}, {100, 0}});
    EXPECT_EQ(Route({straight}, {0, 0}, {100, 0}), (QStringList{"0,0", "100,0"})) << "two ends of one segment";

    TCaComponent* corner = Tray({{0, 200}, {100, 200}, {100, 300}});
    EXPECT_EQ(Route({corner}, {0, 200}, {100, 300}), (QStringList{"100,300", "100,200", "0,200"}))
        << "one inner vertex: end, vertex, start";

    TCaComponent* bend = Tray({{0, 500}, {100, 500}, {200, 500}, {200, 600}});
    // The inner vertices are collected highest first; the chain starting there lies no nearer
    // the start at its far end, so the route runs from the end.
    EXPECT_EQ(Route({bend}, {0, 500}, {200, 600}), (QStringList{"200,600", "200,500", "100,500", "0,500"}));

    EXPECT_EQ(Route({straight}, {0, 0}, {50, 0}), QStringList{"none"}) << "an end off the vertices";
    EXPECT_EQ(Route({straight, corner}, {0, 0}, {0, 200}), QStringList{}) << "not connected";
    EXPECT_EQ(Route({}, {0, 0}, {100, 0}), QStringList{"none"}) << "empty graph";
}

TEST_F(TrayGraphTest, VerticesJoinWithinTheRoundingAndNotAtCrossings)
{
    TCaComponent* a = Tray({{0, 0}, {100, 0}});
    // Rounded to two decimals this end is 100,0, the end of the first tray. 100.02 further down
    // stays a vertex of its own, so that route is empty.
    TCaComponent* b = Tray({{100.004, 0.003}, {100, 100}});
    EXPECT_EQ(Route({a, b}, {0, 0}, {100, 100}).size(), 3) << "joined at 100,0 within two decimals";
    TCaComponent* far = Tray({{100.02, 0}, {100, 100}});
    EXPECT_EQ(Route({a, far}, {0, 0}, {100, 100}), QStringList{});

    TCaComponent* h = Tray({{0, 300}, {200, 300}});
    // The two trays cross at 100,300, which is a vertex of neither, so they share nothing in the
    // graph.
    TCaComponent* v = Tray({{100, 200}, {100, 400}});
    EXPECT_EQ(Route({h, v}, {0, 300}, {100, 400}), QStringList{}) << "crossing between vertices";

    // Points within 0.01 of a later one count once: two points, one vertex more than one.
    TCaComponent* doubled = Tray({{0, 600}, {0.005, 600.004}, {100, 600}});
    TCaAdjacencyMatrixGenerator gen;
    gen.GenData({doubled}, 0, 0, 0, 0);
    // The first two points differ by 0.005 and 0.004, so the earlier one is dropped and 100,600
    // makes the second vertex. The matrix has side 3 because row and column 0 belong to no vertex.
    EXPECT_EQ(gen.PointTable().Count(), 2);
    EXPECT_EQ(gen.Matrix().Side(), 3);
}

TEST_F(TrayGraphTest, WeightsAreRoundedLengthsAndZeroIsNoAdjacency)
{
    // The segments measure 10.5, 0.4, 10.5 and 11.5, between vertices 1 to 5. Ties go to the even
    // number, so the weights are 10, 0, 10 and 12.
    TCaComponent* comp = Tray({{0, 0}, {10.5, 0}, {10.5, 0.4}, {21, 0.4}, {21, 11.9}});
    TCaAdjacencyMatrixGenerator gen;
    gen.GenData({comp}, 0, 0, 0, 0);
    const auto& m = gen.OriginMatrix();
    EXPECT_EQ(m.Get(1, 2), 10) << "10.5: half to even";
    EXPECT_EQ(m.Get(2, 1), 10);
    EXPECT_EQ(m.Get(2, 3), 0) << "below 0.5";
    EXPECT_EQ(m.Get(4, 5), 12) << "11.5: half to even";
    // Vertices without a segment between them get Infinity, which differs from the 0 of a segment
    // that was rounded away.
    EXPECT_EQ(m.Get(1, 3), Infinity);
    EXPECT_EQ(m.Get(0, 0), 0);

    // The zero segment carries the route but is no adjacency: of the inner vertices only the
    // last has one neighbour among them; the vertex left over is appended without a link.
    TMessages messages;
    EXPECT_EQ(Route({comp}, {0, 0}, {21, 11.9}), (QStringList{"21,11.9", "21,0.4", "10.5,0.4", "10.5,0", "0,0"}));
    // The distance adds up the rounded weights: 32, where the drawn lengths make 32.9.
    EXPECT_EQ(FFloyd->GetRouteDistance(), 10 + 0 + 10 + 12);
    EXPECT_TRUE(messages.Texts.isEmpty());
}

TEST_F(TrayGraphTest, AFailedChainShowsItsMessageAndFallsBackToTheEnds)
{
    // Two inner vertices joined only by a segment below 0.5: neither has one neighbour.
    TCaComponent* comp = Tray({{0, 0}, {10, 0}, {10.3, 0}, {20, 0}});
    TMessages messages;
    // The inner vertices lie 0.3 apart, which rounds to 0. No chain can start, so only the two
    // ends are left, here in the order start, end.
    EXPECT_EQ(Route({comp}, {0, 0}, {20, 0}), (QStringList{"0,0", "20,0"}));
    EXPECT_EQ(messages.Texts, QStringList{QStringLiteral("取得的最短路径点列异常！")});
}

TEST_F(TrayGraphTest, OnlyHorizontalLineComponentsEnter)
{
    TCaComponentSet* risers = AddSet(QStringLiteral("立管"));
    TCaComponent* riser = Place(risers);
    riser->SetCompDirect(cdVertical);
    // The riser has a proper line, so a missing shape cannot be what keeps it out. The second
    // component has no shape at all, and the third has a point instead of a line.
    Draw(riser, TCaShapeLine::StaticClass(), {{0, 0}, {100, 0}});
    TCaComponent* bare = Place(FTrays);
    TCaComponent* point = Place(FTrays);
    Draw(point, TCaShapePoint::StaticClass(), {{0, 0}});
    TCaAdjacencyMatrixGenerator gen;
    gen.GenData({riser, bare, point}, 0, 0, 0, 0);
    EXPECT_EQ(gen.PointTable().Count(), 0);
    // Without vertices the matrix has no row 0 either.
    EXPECT_TRUE(gen.Matrix().IsEmpty());
    EXPECT_EQ(Route({riser, bare, point}, {0, 0}, {100, 0}), QStringList{"none"});
}

TEST_F(TrayGraphTest, ArcVerticesAreReported)
{
    TCaComponent* comp = Tray({{0, 0}, {50, 20}, {100, 0}, {100, 100}});
    TCaPointList* points = comp->GetSectionShapeList()->GetSection(0)->GetDigitizerShape()->GetPointList();
    // Index 1 in the point list is vertex 2 of the graph, the number reported below as a text.
    dynamic_cast<TCaDigitizerPoint*>(points->GetPoint(1))->SetIsArcPoint(true);
    TCaFloyd* floyd = nullptr;
    const QStringList route = Route({comp}, {0, 0}, {100, 100}, &floyd);
    ASSERT_EQ(route.size(), 4);
    EXPECT_EQ(route, (QStringList{"100,100", "100,0", "50,20", "0,0"}));
    EXPECT_EQ(floyd->ArcPointList(), QStringList{QStringLiteral("2")});
    TCaAdjacencyMatrixGenerator gen;
    gen.GenData({comp}, 0, 0, 0, 0);
    // The straight distance to 50,20 is the root of 2900, about 53.85, which would round to 54.
    // Anything larger must have followed the arc.
    EXPECT_GT(gen.OriginMatrix().Get(1, 2), 54) << "measured along the arc";
}

TEST_F(TrayGraphTest, TheTableComplainsOfAnIndexWithoutVertex)
{
    traygraph::TPointIndexTable table;
    EXPECT_EQ(table.Add(1.004, 2), 0);
    // 1.004 and 2.001 round to the stored 1.00 and 2.00, while 1.01 is a different key.
    EXPECT_EQ(table.IndexOf(1, 2.001), 0);
    EXPECT_EQ(table.IndexOf(1.01, 2), -1);
    TMessages messages;
    // The values start at 5 so that the reset to 0 can be seen. Index 1 is just past the table's
    // only entry.
    double x = 5, y = 5;
    table.GetPointByIndex(1, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(messages.Texts, QStringList{QStringLiteral("TPointIndexTable.FObjLst错误！")});
}

// The all-pairs pass, its collect recursion, chain and ends as the route rules give them,
// over a dense copy of the built weights.
struct TReference {
    // Distance holds the shortest lengths, Path an intermediate vertex for each pair, and Origin
    // the weights before the search. A Path of 0 can mean "direct" because vertex numbers start at
    // 1.
    std::vector<std::vector<double>> Distance, Path, Origin;
    std::vector<int> Route(int s, int t) const
    {
        std::vector<int> list;
        // Notes the intermediate vertex first, then what lies behind it, then what lies before it,
        // so the list is not in travel order. For a tray with vertices 1 to 4, Path[1][4] is 3 and
        // Path[1][3] is 2, which gives 3, 2.
        std::function<void(int, int)> collect = [&](int r, int c) {
            const int v = int(Path[size_t(r)][size_t(c)]);
            if (v == 0)
                return;
            list.push_back(v);
            collect(v, c);
            collect(r, v);
        };
        collect(s, t);
        // A missing link and a link of weight 0 both count as not adjacent.
        const auto adjacent = [&](int a, int b) {
            const double w = std::trunc(Origin[size_t(a)][size_t(b)]);
            return a != b && w != Infinity && w != 0;
        };
        if (list.size() > 1) {
            std::vector<int> chain;
            // The chain begins with the first collected vertex that has exactly one neighbour in
            // the list, since such a vertex is an end of it. The loop stops once it is found,
            // right after the erase.
            for (size_t i = 0; i < list.size() && chain.empty(); ++i) {
                int count = 0;
                for (int o : list)
                    count += adjacent(list[i], o);
                if (count == 1) {
                    chain.push_back(list[i]);
                    list.erase(list.begin() + long(i));
                }
            }
            while (!chain.empty() && !list.empty()) {
                // The last vertex is added without asking for a link. In the network with the 0.4
                // segment, 4 and 3 are linked and 2 joins the chain only this way.
                if (list.size() == 1) {
                    chain.push_back(list[0]);
                    list.clear();
                    break;
                }
                auto it = std::find_if(list.begin(), list.end(), [&](int o) { return adjacent(chain.back(), o); });
                // Vertices that find no neighbour drop out, because only the chain is kept. If no
                // vertex could start it, the list becomes empty and the ends alone are returned
                // below.
                if (it == list.end())
                    break;
                chain.push_back(*it);
                list.erase(it);
            }
            list = chain;
        }
        if (list.empty())
            return Distance[size_t(s)][size_t(t)] != Infinity ? std::vector<int>{s, t} : std::vector<int>{};
        // s goes next to the end of the chain that lies nearer to it. For the chain 3, 2 of a tray
        // from 1 to 4, vertex 2 is nearer, so the result is 4, 3, 2, 1. With one inner vertex both
        // distances are equal and the route also runs from t to s.
        const int f = list.front(), l = list.back();
        if (Distance[size_t(s)][size_t(l)] > Distance[size_t(s)][size_t(f)]) {
            list.insert(list.begin(), s);
            list.push_back(t);
        } else {
            list.insert(list.begin(), t);
            list.push_back(s);
        }
        return list;
    }
};

TReference AllPairs(const traygraph::TAdjacencyMatrix& AMatrix)
{
    const int n = AMatrix.Side();
    TReference ref;
    ref.Origin.assign(size_t(n), std::vector<double>(size_t(n), Infinity));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            ref.Origin[size_t(r)][size_t(c)] = AMatrix.Get(r, c);
    ref.Distance = ref.Origin;
    ref.Path.assign(size_t(n), std::vector<double>(size_t(n), 0));
    // The intermediate vertex has to be the outermost loop, so that every pair has been tried with
    // the vertices before i when i comes up. The strict comparison keeps the route found first
    // when another one is equally long.
    for (int i = 1; i < n; ++i)
        for (int j = 1; j < n; ++j)
            for (int k = 1; k < n; ++k)
                if (ref.Distance[size_t(j)][size_t(k)] > ref.Distance[size_t(j)][size_t(i)] + ref.Distance[size_t(i)][size_t(k)]) {
                    // Path stores the intermediate vertex, not the predecessor; the splitting in
                    // collect depends on that.
                    ref.Path[size_t(j)][size_t(k)] = i;
                    ref.Distance[size_t(j)][size_t(k)] = ref.Distance[size_t(j)][size_t(i)] + ref.Distance[size_t(i)][size_t(k)];
                }
    return ref;
}

// The number of shortest routes from s to t (capped at 2).
int ShortestCount(const TReference& ARef, int s, int t)
{
    const size_t n = ARef.Origin.size();
    std::vector<int> order;
    for (size_t v = 1; v < n; ++v)
        if (v == size_t(s) || ARef.Distance[size_t(s)][v] < Infinity)
            order.push_back(int(v));
    // The start counts as 0 whatever the diagonal of the matrix holds.
    const auto d = [&](int v) { return v == s ? 0.0 : ARef.Distance[size_t(s)][size_t(v)]; };
    // Counts are passed on in order of distance, so that a vertex's own count is final before it
    // is used. This needs weights above 0, which the random grid provides. The exact comparison in
    // the loop works because the weights are whole numbers.
    std::sort(order.begin(), order.end(), [&](int a, int b) { return d(a) < d(b); });
    std::vector<int> count(n, 0);
    count[size_t(s)] = 1;
    for (int v : order)
        for (int u : order)
            if (u != v && ARef.Origin[size_t(u)][size_t(v)] < Infinity && d(u) + ARef.Origin[size_t(u)][size_t(v)] == d(v))
                count[size_t(v)] = std::min(2, count[size_t(v)] + count[size_t(u)]);
    return count[size_t(t)];
}

TEST_F(TrayGraphTest, RandomNetworksMatchTheAllPairsPass)
{
    // A fixed seed, so a failing round comes up again in the next run.
    QRandomGenerator random(155);
    int unique = 0;
    for (int round = 0; round < 500; ++round) {
        const int n = 5 + int(random.bounded(56));
        std::vector<TGPointF> vertices;
        QSet<QString> keys;
        while (int(vertices.size()) < n) {
            // Different points are at least 10 apart, so no two of them merge in the rounding and
            // no segment gets weight 0.
            const TGPointF p{double(random.bounded(200)) * 10 + 0.25, double(random.bounded(200)) * 10};
            if (!keys.contains(traygraph::TPointIndexTable::KeyOf(p.x, p.y))) {
                keys.insert(traygraph::TPointIndexTable::KeyOf(p.x, p.y));
                vertices.push_back(p);
            }
        }
        std::vector<TObject*> comps;
        // Polylines through every vertex in turn, then random chords.
        const int lines = 1 + int(random.bounded(n));
        for (int l = 0; l < lines; ++l) {
            TCaComponent* comp = Place(FTrays);
            TCaDigitizerShape* shape = Draw(comp, TCaShapeLine::StaticClass(), {});
            const int len = 2 + int(random.bounded(4));
            int last = -1;
            for (int k = 0; k < len; ++k) {
                // The first n / 2 lines begin with fixed pairs, 0 and 1, then 2 and 3 and so on;
                // all else is random. With few lines some vertices stay unused.
                int v = l < n / 2 && k < 2 ? (2 * l + k) % n : int(random.bounded(n));
                // Moves on by one rather than repeating a vertex, which would make a segment
                // without length.
                if (v == last)
                    v = (v + 1) % n;
                shape->GetPointList()->AddPoint(vertices[size_t(v)].x, vertices[size_t(v)].y, nullptr);
                last = v;
            }
            comps.push_back(comp);
        }
        const int a = int(random.bounded(n));
        // Adds between 1 and n - 1 to a, so the two ends are never the same vertex.
        const int b = (a + 1 + int(random.bounded(n - 1))) % n;
        TCaFloyd floyd(comps);
        floyd.GenData(vertices[size_t(a)].x, vertices[size_t(a)].y, vertices[size_t(b)].x, vertices[size_t(b)].y);
        std::unique_ptr<TCaDigitizerPointList> route = floyd.GetShortestPath();
        const traygraph::TPointIndexTable& table = floyd.Generator()->PointTable();
        // IndexOf gives -1 for an unknown point, so the 1 added makes 0 mean "not in the graph"
        // and otherwise gives the matrix number.
        const int s = table.IndexOf(vertices[size_t(a)].x, vertices[size_t(a)].y) + 1;
        const int t = table.IndexOf(vertices[size_t(b)].x, vertices[size_t(b)].y) + 1;
        if (s == 0 || t == 0) {
            EXPECT_EQ(route, nullptr);
            continue;
        }
        const TReference ref = AllPairs(floyd.Generator()->OriginMatrix());
        // Compared before the skip below, so the distance is also checked where several routes are
        // equally short or none exists.
        EXPECT_NEAR(floyd.GetRouteDistance(), ref.Distance[size_t(s)][size_t(t)], 1e-9) << "round " << round;
        // Among equally short routes each search may pick another one, so the points are compared
        // only if the shortest route is unique.
        if (ref.Distance[size_t(s)][size_t(t)] >= Infinity || ShortestCount(ref, s, t) != 1)
            continue;
        ++unique;
        QStringList expected;
        for (int v : ref.Route(s, t)) {
            double x = 0, y = 0;
            table.GetPointByIndex(v - 1, x, y);
            expected << QStringLiteral("%1,%2").arg(x).arg(y);
        }
        EXPECT_EQ(Points(route.get()), expected) << "round " << round;
    }
    // Guards against a test that skips nearly everything: more than 200 of the 500 rounds must
    // have compared their points.
    EXPECT_GT(unique, 200);
}

} // namespace
