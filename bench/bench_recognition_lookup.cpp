// The recognition lookups on a page of 50,000 block references and 50,000 point components
// (a 100,000 x 100,000 drawing): 100,000 FindInsertAtPoint and 100,000 FindPointShapeAt calls
// beside bare passes of the same index queries, in the same run. Before timing, 1,000 sample
// points are answered by the linear walks the lookups replace, and any difference stops the
// run. Per call times, the ratios and the CPU steal during the run are printed at the end.
#include "BenchCpuSteal.h"
#include "BenchProjectFiles.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/unCaCADEntitiesManager.h"
#include "Drawing/recognition/unCaImageCADOperLookups.h"
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>

namespace {

// Builds one scene of block references and point components on first use, and both the correctness
// check and the timed loops read it. The check goes first and ends the process with code 1 at the
// first differing answer, so no times are printed after a mismatch. Each lookup is paired with a
// bare loop that sends the same call points straight to the operator's own indexes. The reporter
// collects the per-call times of all four loops and divides lookup by bare only once the last run
// is over.
constexpr double kPage = 100000;
constexpr int kItems = 50000;
constexpr int kCalls = 100000;
// Must divide both kCalls and kItems: the check takes every 100th call point and every 50th point
// component, so the last sample, 999, reads positions 99,900 and 49,950, both in range.
constexpr int kSamples = 1000;

// A base class rather than a member, because bases are constructed before members: the project
// classes are registered by the time TScene's Project member is constructed.
struct TRegistered {
    TRegistered() { bench::RegisterProjectClassesOnce(); }
};

struct TScene : TRegistered {
    std::unique_ptr<TsgCADImage> Image = std::make_unique<TsgCADImage>();
    TCaProject Project;
    TCaBluePrint* Page = nullptr;
    TCaImageCADOper Oper{nullptr, nullptr};
    std::vector<TFPoint> Calls;

    TScene()
    {
        // The fixed seed repeats the same drawing and call points in each run of one build, so
        // times of different runs compare the same work.
        std::mt19937 rng(2026);
        std::uniform_real_distribution<double> at(0, kPage), size(20, 1200), near(-40, 40);
        TsgDXFConverter& conv = *Image->Converter();
        TsgDXFLayer* l = conv.LayerByName(QStringLiteral("电气-照明"));
        // Blocks of a few sizes; some references nest inside others.
        std::vector<TsgDXFBlock*> blocks;
        for (int k = 0; k < 8; ++k) {
            auto block = std::make_unique<TsgDXFBlock>();
            block->Name = QStringLiteral("B%1").arg(k);
            // AddBlock takes the ownership; the returned pointer is what the line below and the
            // later inserts refer to.
            TsgDXFBlock* b = conv.AddBlock(std::move(block));
            auto line = std::make_unique<TsgDXFLine>();
            line->Point = {-50, -50, 0};
            line->Point1 = {50, 50, 0};
            line->SetLayer(l);
            line->Loads(&conv);
            conv.AddEntity(std::move(line), b);
            blocks.push_back(b);
        }
        std::vector<TFPoint> centres;
        for (int i = 0; i < kItems; ++i) {
            auto insert = std::make_unique<TsgDXFInsert>();
            TsgDXFBlock* b = blocks[size_t(i) % blocks.size()];
            insert->SetBlock(b);
            insert->BlockName = b->Name;
            // Each tenth insert reuses an earlier centre: insert 19 takes centre 9, which was
            // itself taken from centre 4, so three boxes lie around one point. Such stacks
            // exercise the rule that the smallest box wins. Half of i is below i, so the centre
            // read is already stored.
            const bool nested = i % 10 == 9 && !centres.empty();
            const TFPoint c = nested ? centres[size_t(i) / 2] : TFPoint{at(rng), at(rng), 0};
            insert->Point = c;
            // The block's line spans 100 units each way, so size is the width of the scaled line:
            // 300 gives scale 3 and a span of 300 by 300.
            const double s = size(rng) / 100;
            insert->Scale = {s, s, 1};
            insert->SetLayer(l);
            // Handles run from 1, so no insert has handle 0 and no two share one.
            insert->SetHandle(quint64(i + 1));
            insert->Loads(&conv);
            conv.AddEntity(std::move(insert));
            centres.push_back(c);
        }
        auto* pages = dynamic_cast<TCaBluePrintList*>(Project.GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        page->SetOwner(pages);
        // The plain pointer is taken before the page is moved into the project's list, which owns
        // it from then on.
        Page = page.get();
        (void)pages->IOwningList::Add(std::move(page));
        for (int i = 0; i < kItems; ++i) {
            TCaBaseShape* shape = Page->NewDigitizerShape(TCaShapePoint::StaticClass());
            shape->GetPointList()->AddPoint(at(rng), at(rng), nullptr);
        }
        // Half the calls near an insert's centre, half anywhere.
        for (int i = 0; i < kCalls; ++i)
            Calls.push_back(i % 2 ? TFPoint{at(rng), at(rng), 0}
                                  : TFPoint{centres[size_t(i) % centres.size()].X + near(rng),
                                            centres[size_t(i) % centres.size()].Y + near(rng), 0});
        // The zoom is held at 1, the value WalkPoints passes to GetSideLength, so lookup and walk
        // are compared at one zoom. The two lookups after it discard their answers; they run here
        // so that the first use of each lookup falls outside the timed loops, two of which read
        // LookupIndexes() directly.
        Oper.ImageZoomEvent = [] { return 1.0; };
        (void)Oper.FindInsertInDrawing(Image.get(), Calls.front());
        (void)Oper.FindPointShapeAt(0, 0, Page, false);
    }
};

// Built on the first call, which main makes through the check, so the cost of making the scene
// stays out of the measured times.
TScene& Scene()
{
    static TScene scene;
    return scene;
}

// The walks the lookups stand for.
TsgDXFEntity* WalkInserts(const TFPoint& P)
{
    // The walk is given no drawing: it reads the one shared registry, whereas the lookup is handed
    // the scene's image. Their answers can agree only while the registry's inserts are those of
    // that image.
    const TCaCADEntitiesManager& registry = TCaCADEntitiesManager::GetInstance();
    TsgDXFEntity* best = nullptr;
    double bestArea = -1;
    for (int g = 0; g < registry.Count(); ++g) {
        const TCaCADEntityType* type = registry.Item(g);
        if (!type->TypeName().contains(QStringLiteral("Insert")))
            continue;
        for (int i = 0; i < type->Count(); ++i) {
            const QRectF b = type->Item(i)->Box();
            // The box is widened by 10 units on each side, borders included: a box from 100 to 160
            // takes an X from 90 to 170.
            if (P.X >= b.left() - 10 && P.X <= b.right() + 10 && P.Y >= b.top() - 10 && P.Y <= b.bottom() + 10) {
                const double area = b.width() * b.height();
                // -1 marks that nothing is found yet. The comparison is strict, so of equal areas
                // the first one walked stays; a 120 by 120 box (14,400) replaces one of 300 by 300
                // (90,000).
                if (bestArea == -1 || area < bestArea) {
                    bestArea = area;
                    best = dynamic_cast<TsgDXFEntity*>(type->Item(i)->Element());
                }
            }
        }
    }
    // The limit is put to the smallest hit alone, after the walk: a 1,200 by 1,200 box (1,440,000)
    // as the only hit gives null. With no hit the area is still -1 and passes the test, but best
    // is null anyway.
    return bestArea <= 1000000 ? best : nullptr;
}

// The first match in list order is the answer, not the nearest one, so an index standing in for
// this walk has to keep the list order.
TCaBaseShape* WalkPoints(const TCaBluePrint* APage, double X, double Y, bool AExact)
{
    const TCaShapeList* list = APage->GetDigitizerShapeList();
    for (int i = 0; i < list->Count(); ++i) {
        auto* shape = dynamic_cast<TCaDrawingShape*>(list->GetShape(i));
        auto* graphic = shape ? dynamic_cast<TCaShapePoint*>(shape->ShapeGraphic()) : nullptr;
        // Shapes without a point graphic, and those without points, are passed over before
        // GetPoint(0) is read.
        if (!graphic || shape->GetPointList()->Count() == 0)
            continue;
        const double tol = AExact ? 1e-6 : graphic->GetSideLength(1);
        const TCaPoint* p = shape->GetPointList()->GetPoint(0);
        // Each axis is compared on its own, so the area hit is a square: with a tolerance of 4.5,
        // offsets of 3 and 4 match although the distance is 5. An offset equal to the tolerance
        // does not.
        if (std::abs(p->GetX() - X) < tol && std::abs(p->GetY() - Y) < tol)
            return shape;
    }
    return nullptr;
}

void CheckAgainstWalks()
{
    TScene& s = Scene();
    int found = 0, points = 0;
    const TCaShapeList* list = s.Page->GetDigitizerShapeList();
    for (int i = 0; i < kSamples; ++i) {
        const TFPoint& p = s.Calls[size_t(i) * (kCalls / kSamples)];
        TsgDXFEntity* fast = s.Oper.FindInsertInDrawing(s.Image.get(), p);
        // Pointers are compared, so the same entity must come back, not merely one of equal size;
        // null on both sides counts as equal.
        if (fast != WalkInserts(p)) {
            std::fprintf(stderr, "FindInsertAtPoint differs from the walk at (%g, %g)\n", p.X, p.Y);
            std::exit(1);
        }
        found += fast != nullptr;
        // A point component's own position, and the call point, exact and not.
        const TCaPoint* own = list->GetShape(i * (kItems / kSamples))->GetPointList()->GetPoint(0);
        // Four questions per sample: the component's own position and the call point, each exact
        // and with the tolerance. The points total can therefore reach 4,000, while found ends at
        // 1,000 at most.
        for (const auto& q : {std::pair{own->GetX(), own->GetY()}, std::pair{p.X, p.Y}})
            for (bool exact : {true, false}) {
                TCaBaseShape* a = s.Oper.FindPointShapeAt(q.first, q.second, s.Page, exact);
                if (a != WalkPoints(s.Page, q.first, q.second, exact)) {
                    std::fprintf(stderr, "FindPointShapeAt differs from the walk at (%g, %g)\n", q.first, q.second);
                    std::exit(1);
                }
                points += a != nullptr;
            }
    }
    std::printf("%d sample points answered as the linear walks (%d inserts found, %d point components found)\n",
                kSamples, found, points);
}

void BM_FindInsertAtPoint(benchmark::State& state)
{
    TScene& s = Scene();
    for (auto _ : state)
        for (const TFPoint& p : s.Calls)
            benchmark::DoNotOptimize(s.Oper.FindInsertInDrawing(s.Image.get(), p));
    // One iteration is a full pass over the 100,000 calls, so the items are iterations times
    // kCalls.
    state.SetItemsProcessed(state.iterations() * kCalls);
}

// Asks the index alone; what FindInsertInDrawing costs beyond this is the work it does around the
// query.
void BM_BareInsertQueries(benchmark::State& state)
{
    TScene& s = Scene();
    const TCaImageCADOper::TLookupIndexes& index = s.Oper.LookupIndexes();
    for (auto _ : state)
        for (const TFPoint& p : s.Calls)
            benchmark::DoNotOptimize(index.FindInsert(p.X, p.Y));
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_FindPointShapeAt(benchmark::State& state)
{
    TScene& s = Scene();
    for (auto _ : state)
        for (const TFPoint& p : s.Calls)
            benchmark::DoNotOptimize(s.Oper.FindPointShapeAt(p.X, p.Y, s.Page, false));
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_BarePointQueries(benchmark::State& state)
{
    TScene& s = Scene();
    const TCaImageCADOper::TLookupIndexes& index = s.Oper.LookupIndexes();
    const TCaShapeList* list = s.Page->GetDigitizerShapeList();
    // FindPoint yields a position in the page's shape list, so the bare pass also fetches the
    // shape, to end with the same kind of result as the lookup.
    for (auto _ : state)
        for (const TFPoint& p : s.Calls)
            benchmark::DoNotOptimize(list->GetShape(index.FindPoint(p.X, p.Y, false)));
    state.SetItemsProcessed(state.iterations() * kCalls);
}

BENCHMARK(BM_BareInsertQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindInsertAtPoint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePointQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindPointShapeAt)->Unit(benchmark::kMillisecond);

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& r : reports)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                // The accumulated times are seconds over all iterations: 0.5 s over 10 iterations
                // is 1,000,000 calls, or 0.5 us per call. Aggregate rows and runs without
                // iterations are left out above.
                const double n = double(r.iterations) * kCalls;
                // The key is the bare function name; with repetitions the last one overwrites
                // those before it.
                FWall[r.run_name.function_name] = r.real_accumulated_time * 1e6 / n;
                FCpu[r.run_name.function_name] = r.cpu_accumulated_time * 1e6 / n;
            }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // A pair is printed only if both halves ran, so a filter that leaves one out drops the
        // line instead of dividing by a missing time.
        for (const auto& [op, bare] : {std::pair{"BM_FindInsertAtPoint", "BM_BareInsertQueries"},
                                       std::pair{"BM_FindPointShapeAt", "BM_BarePointQueries"}})
            if (FCpu.count(op) && FCpu.count(bare))
                std::printf("%s: %.3f us CPU / %.3f us wall per call; bare %.3f / %.3f; ratio CPU %.2f, wall %.2f\n", op,
                            FCpu[op], FWall[op], FCpu[bare], FWall[bare], FCpu[op] / FCpu[bare], FWall[op] / FWall[bare]);
    }

private:
    // Both maps are filled together under the same key, so finding a name in FCpu is enough to
    // read FWall.
    std::map<std::string, double> FWall, FCpu;
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Comes before the reporter and the runs: it builds the scene and stops the process if an
    // answer differs.
    CheckAgainstWalks();
    TRatioReporter reporter;
    return benchsteal::RunAndPrintSteal(&reporter);
}
