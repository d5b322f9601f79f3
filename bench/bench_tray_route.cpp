// The route search along trays on grid networks of about 1,000, 10,000 and 100,000 vertices
// (one tray per grid row and column, vertices jittered so that routes are unique) beside a
// bare heap Dijkstra over the same adjacency, and the splitting of 1,000 trays of 10 segments
// at their crossings beside a bare all-pairs count of segment intersections, in the same run.
// The ratios are printed at the end.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "Drawing/controller/unCaFloydAlgorithm.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unControllerRegistry.h"
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <queue>
#include <random>

namespace {

// This is a base class because C++ constructs bases before members: the classes are registered
// before the Project member of the derived struct comes into being. The calls run again for each
// scene, up to four times in a run, for three networks and the crossings.
struct TRegistered {
    TRegistered()
    {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterProjectClasses();
        RegisterControllerClasses();
    }
};

// A project with one page and a tray set; trays are drawn on the page.
struct TTrayProject : TRegistered {
    TCaProject Project;
    TCaImageProxy Proxy;
    // Page and Trays point at objects the project's lists have taken over, so they are valid as
    // long as Project is.
    TCaBluePrint* Page = nullptr;
    TCaComponentSet* Trays = nullptr;

    TTrayProject()
    {
        auto* pages = dynamic_cast<TCaBluePrintList*>(Project.GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        page->SetOwner(pages);
        Page = page.get();
        (void)pages->IOwningList::Add(std::move(page));
        // The page can be made the current one by its ID only after it has been added to the list.
        pages->SetCurrentID(Page->GetID());
        Page->SetHorizontalScale(1);
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(QStringLiteral("桥架"));
        set->SetCompSubClass(QStringLiteral("电缆桥架"));
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(QStringLiteral("桥架"));
        // Tray() asks the set for a component with this same direction, so the two values belong
        // together.
        temp->SetCompDirect(cdHorizontal);
        set->AddTemplateComponent(std::move(temp));
        Trays = set.get();
        auto* sets = dynamic_cast<TCaComponentSetList*>(Project.GetComponentSetList());
        set->SetOwner(sets);
        sets->Add(set.release());
    }
    // A tray is built in three linked parts: a component created from the tray set and added to
    // the project, one section in that component, and a line shape on the page carrying the
    // points. The project owns the result; the caller gets a plain pointer to it.
    TCaComponent* Tray(const std::vector<TGPointF>& APoints)
    {
        std::unique_ptr<TCaBaseItem> item = Trays->CreateComponent(cdHorizontal, true);
        // Ownership passes through a plain pointer here, from the base type to the unique_ptr of
        // the real type that the component list takes below.
        auto* comp = dynamic_cast<TCaComponent*>(item.release());
        comp->SetOwner(Project.GetCaComponentList());
        (void)Project.GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp));
        TCaSectionShapeList* sections = comp->GetSectionShapeList();
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(sections);
        TCaSectionShape* raw = section.get();
        (void)sections->IOwningList::Add(std::move(section));
        auto* shape = static_cast<TCaDigitizerShape*>(Page->NewDigitizerShape(TCaShapeLine::StaticClass()));
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        // The section is tied to the shape after all points are in, so it never refers to a
        // half-drawn line.
        raw->SetRelation(shape);
        return comp;
    }
};

// A grid of side x side jittered vertices, one tray per row and per column.
struct TNetwork : TTrayProject {
    // The rows come first and the columns after them: with side 32, entries 0 to 31 are rows and
    // 32 to 63 are columns.
    std::vector<TObject*> Comps;
    TGPointF From, To;
    std::unique_ptr<TCaFloyd> Floyd;
    // The same adjacency, bare: rows of (vertex, weight).
    std::vector<std::vector<std::pair<int, double>>> Rows;
    int Source = 0, Target = 0;

    explicit TNetwork(int ASide)
    {
        // The seed is the side itself, so a given size yields the same grid, and the same route,
        // in every run.
        std::mt19937 rng(ASide);
        // With a spacing of 1,000, a shift of up to 30 keeps neighbours between 940 and 1,060
        // apart along their axis, so vertices can't meet or change order.
        std::uniform_real_distribution<double> jitter(-30, 30);
        std::vector<std::vector<TGPointF>> grid(static_cast<size_t>(ASide), std::vector<TGPointF>(static_cast<size_t>(ASide)));
        for (int r = 0; r < ASide; ++r)
            for (int c = 0; c < ASide; ++c)
                grid[size_t(r)][size_t(c)] = {c * 1000.0 + jitter(rng), r * 1000.0 + jitter(rng)};
        for (int r = 0; r < ASide; ++r)
            Comps.push_back(Tray(grid[size_t(r)]));
        // The columns reuse the very points of the rows, so row r and column c share the vertex
        // grid[r][c] exactly and no crossing has to be calculated.
        for (int c = 0; c < ASide; ++c) {
            std::vector<TGPointF> column;
            for (int r = 0; r < ASide; ++r)
                column.push_back(grid[size_t(r)][size_t(c)]);
            Comps.push_back(Tray(column));
        }
        // The route runs between opposite corners, which is the longest way through the grid: at
        // least 62 edges for side 32.
        From = grid[0][0];
        To = grid[size_t(ASide - 1)][size_t(ASide - 1)];
        Floyd = std::make_unique<TCaFloyd>(Comps);
        // The matrix and the point table are read below, so GenData has to come first.
        Floyd->GenData(From.x, From.y, To.x, To.y);
        const traygraph::TAdjacencyMatrix& m = Floyd->Generator()->Matrix();
        for (int v = 0; v < m.Side(); ++v)
            Rows.push_back(m.Row(v));
        const traygraph::TPointIndexTable& table = Floyd->Generator()->PointTable();
        // IndexOf counts from 0 and the rows from 1, hence the added one.
        Source = table.IndexOf(From.x, From.y) + 1;
        Target = table.IndexOf(To.x, To.y) + 1;
    }
};

// A network is built once per size and then shared by the route search, the bare search and the
// graph build, so all three work on the same trays. The lookup creates an empty entry for a new
// size, which is filled at once.
TNetwork& Network(int ASide)
{
    static std::map<int, std::unique_ptr<TNetwork>> networks;
    auto& net = networks[ASide];
    if (!net)
        net = std::make_unique<TNetwork>(ASide);
    return *net;
}

// A heap Dijkstra over the rows, settling every reachable vertex, with the route walked back.
double BareDijkstra(const std::vector<std::vector<std::pair<int, double>>>& ARows, int s, int t, std::vector<int>& ARoute)
{
    // 1e10 stands for "not reached" and is what the function returns if no way leads to t. It must
    // exceed every real distance; on the largest grid a route is well under a million long.
    std::vector<double> dist(ARows.size(), 1e10);
    std::vector<int> pred(ARows.size(), 0);
    std::vector<char> done(ARows.size(), 0);
    using TItem = std::pair<double, int>;
    // std::greater turns the queue into one that yields the smallest distance first. Equal
    // distances come out by lower vertex number.
    std::priority_queue<TItem, std::vector<TItem>, std::greater<>> heap;
    dist[size_t(s)] = 0;
    heap.emplace(0.0, s);
    while (!heap.empty()) {
        const auto [d, v] = heap.top();
        heap.pop();
        // Entries aren't updated in the heap; a shorter way adds another one. If a vertex was
        // entered with 2,100 and later with 1,900, the 1,900 comes out first and settles it, and
        // the 2,100 is skipped here.
        if (done[size_t(v)])
            continue;
        done[size_t(v)] = 1;
        // A settled vertex is never improved again, which is right as long as no weight is
        // negative. Here the weights are lengths.
        for (const auto& [w, weight] : ARows[size_t(v)])
            if (!done[size_t(w)] && dist[size_t(w)] > d + weight) {
                dist[size_t(w)] = d + weight;
                pred[size_t(w)] = v;
                heap.emplace(d + weight, w);
            }
    }
    ARoute.clear();
    // The route is collected from the target back to the source. An unreached target has
    // predecessor 0, which ends the walk after one step.
    for (int v = t; v != s && v != 0; v = pred[size_t(v)])
        ARoute.push_back(v);
    ARoute.push_back(s);
    return dist[size_t(t)];
}

// The argument is the side of the grid: 32, 100 and 316 give 1,024, 10,000 and 99,856 grid points.
void BM_RouteSearch(benchmark::State& state)
{
    TNetwork& net = Network(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(net.Floyd->GetShortestPath());
    state.counters["vertices"] = double(net.Floyd->Generator()->PointTable().Count());
}

void BM_BareDijkstra(benchmark::State& state)
{
    TNetwork& net = Network(int(state.range(0)));
    std::vector<int> route;
    for (auto _ : state)
        benchmark::DoNotOptimize(BareDijkstra(net.Rows, net.Source, net.Target, route));
    // One is taken off for row 0, which no vertex uses.
    state.counters["vertices"] = double(net.Rows.size() - 1);
}

// Each pass makes a new TCaFloyd from the trays already drawn, so the time covers building and
// freeing the graph but not creating the project.
void BM_GraphBuild(benchmark::State& state)
{
    TNetwork& net = Network(int(state.range(0)));
    for (auto _ : state) {
        TCaFloyd floyd(net.Comps);
        floyd.GenData(net.From.x, net.From.y, net.To.x, net.To.y);
        benchmark::DoNotOptimize(floyd.Generator());
    }
}

// 1,000 trays of 10 segments over a 100,000 square page, split once before timing: a run then
// finds the crossings as vertices already and times the pair walk.
struct TCrossings : TTrayProject {
    std::vector<std::vector<TGPointF>> Lines;
    TCaShapeRefList Picked;

    TCrossings()
    {
        std::mt19937 rng(1000);
        std::uniform_real_distribution<double> at(0, 100000), step(-3000, 3000);
        for (int i = 0; i < 1000; ++i) {
            // A tray starts anywhere in the square and makes ten steps of at most 3,000 in each
            // direction, so it may run past the edge. The braces fix the order of evaluation, so x
            // is drawn before y and the seed gives the same trays each time.
            std::vector<TGPointF> line{{at(rng), at(rng)}};
            for (int k = 0; k < 10; ++k)
                line.push_back({line.back().x + step(rng), line.back().y + step(rng)});
            TCaComponent* comp = Tray(line);
            // The shape of the first tray alone is picked; BreakBridges is called with this list
            // both here and in the timed loop.
            if (Picked.empty())
                Picked.push_back(comp->GetSectionShapeList()->GetSection(0)->GetDigitizerShape());
        }
        SetDocProject(&Project);
        TCaImageMediator& m = TCaImageMediator::GetInstance();
        m.SetImageProxy(&Proxy);
        m.BreakBridges(Picked);
        // The lines are read back from the page after the split, so the bare count works on the
        // same points that the timed BreakBridges meets.
        TCaDigitizerShapeList* shapes = Page->GetDigitizerShapeList();
        for (int i = 0; i < shapes->Count(); ++i) {
            std::vector<TGPointF> line;
            TCaPointList* points = shapes->GetShape(i)->GetPointList();
            for (int k = 0; k < points->Count(); ++k)
                line.push_back({points->GetPoint(k)->GetX(), points->GetPoint(k)->GetY()});
            Lines.push_back(std::move(line));
        }
    }
};

TCrossings& Crossings()
{
    static TCrossings scene;
    return scene;
}

void BM_BreakBridges(benchmark::State& state)
{
    // This call also matters for its effect: building the scene sets the document's project and
    // the mediator's image proxy, which BreakBridges needs.
    TCrossings& s = Crossings();
    TCaImageMediator& m = TCaImageMediator::GetInstance();
    for (auto _ : state)
        m.BreakBridges(s.Picked);
}

void BM_BareCrossingCount(benchmark::State& state)
{
    TCrossings& s = Crossings();
    for (auto _ : state) {
        int count = 0;
        // Each pair of lines is taken once, and lines aren't tested against themselves. For 1,000
        // lines of 10 segments that makes 499,500 pairs and 49,950,000 tests. Writing a + 1 <
        // size() avoids subtracting from an unsigned size, which would wrap round for an empty
        // line.
        for (size_t i = 0; i < s.Lines.size(); ++i)
            for (size_t j = i + 1; j < s.Lines.size(); ++j)
                for (size_t a = 0; a + 1 < s.Lines[i].size(); ++a)
                    for (size_t b = 0; b + 1 < s.Lines[j].size(); ++b) {
                        TGPointF x{0, 0};
                        count += LineSegIntersectPointEx(TGLineSeg{s.Lines[i][a], s.Lines[i][a + 1]},
                                                         TGLineSeg{s.Lines[j][b], s.Lines[j][b + 1]}, x, 1e-6, 1e-6);
                    }
        benchmark::DoNotOptimize(count);
    }
}

// This prints the usual console table and notes the time of each run on the way, so that Finalize
// can set the pairs against each other.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        // Aggregates such as mean or median are left out, as are runs without iterations. If a
        // benchmark is repeated, its last run counts.
        for (const Run& r : reports)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                FTimes[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // The sides have to match the arguments registered below, because they form the names
        // looked up, such as BM_RouteSearch/32. A name that wasn't run, for instance because of a
        // filter, reads as 0, and a missing baseline suppresses its ratio.
        for (int side : {32, 100, 316}) {
            const std::string arg = "/" + std::to_string(side);
            const double route = FTimes["BM_RouteSearch" + arg], bare = FTimes["BM_BareDijkstra" + arg];
            if (bare > 0)
                std::printf("route search / bare Dijkstra, %d x %d grid: %.2f x\n", side, side, route / bare);
        }
        if (FTimes["BM_BareCrossingCount"] > 0)
            std::printf("BreakBridges / bare crossing count: %.2f x\n",
                        FTimes["BM_BreakBridges"] / FTimes["BM_BareCrossingCount"]);
    }

private:
    // The times are in the unit each benchmark was registered with. The ratios are right because
    // both sides of each pair use milliseconds.
    std::map<std::string, double> FTimes;
};

} // namespace

BENCHMARK(BM_RouteSearch)->Arg(32)->Arg(100)->Arg(316)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDijkstra)->Arg(32)->Arg(100)->Arg(316)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphBuild)->Arg(32)->Arg(100)->Arg(316)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BreakBridges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCrossingCount)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The platform is set before the application object is constructed, which is when Qt reads it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The document's project and the proxy belong to the static scene in Crossings(), which is
    // destroyed after main returns. Both pointers are dropped while the scene still exists.
    SetDocProject(nullptr);
    TCaImageMediator::GetInstance().SetImageProxy(nullptr);
    return 0;
}
