// The isolated checks of a page. Isolated points: a page of 100,000 components (60,000 devices
// and 40,000 runs of two to five points, half the devices on a run's vertex) through the page's
// GetIsolatedPointList, beside a bare pass reading every device point and run vertex. Isolated
// lines: 50,000 runs and 50,000 devices through CheckIsolatedLinesOf, beside a bare pass that
// builds the segments and their index and queries it once per run end. CPU steal is printed.
#include "BenchCpuSteal.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "Forms/checks/unFrmCheckIsolatedLine.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>

namespace {

// Side of the square in which runs start and free devices are placed. Later vertices of a run are
// not clamped and may lie outside it.
constexpr double kPageSize = 20000;

struct TRegistered {
    TRegistered()
    {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterProjectClasses();
    }
};

// Registration comes in through the base class so that it is finished before the member Project is
// constructed.
struct TScene : TRegistered {
    TCaProject Project;
    // Owned by the project's page list; set in the constructor ahead of the first Draw, which
    // needs it.
    TCaBluePrint* Page = nullptr;

    // Makes a set with a single horizontal template of the given digitizer type and returns a
    // plain pointer, which stays usable because the list takes the set over.
    TCaComponentSet* AddSet(const QString& AName, TDigitizerType AType)
    {
        auto* sets = dynamic_cast<TCaComponentSetList*>(Project.GetComponentSetList());
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(AName);
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(AName);
        temp->SetCompDirect(cdHorizontal);
        temp->SetDigitizerType(AType);
        set->AddTemplateComponent(std::move(temp));
        TCaComponentSet* raw = set.get();
        set->SetOwner(sets);
        // This Add takes a raw pointer, unlike the IOwningList::Add calls elsewhere that take a
        // unique_ptr, hence the release.
        sets->Add(set.release());
        return raw;
    }
    // A component of the set drawn through the points as a shape of AClass.
    void Draw(TCaComponentSet* ASet, TCaShapeGraphicClass AClass, const std::vector<TGPointF>& APoints)
    {
        // The shape is made by the page and the component by the set. They are joined at the end,
        // when the component's new section is related to the shape.
        TCaBaseShape* shape = Page->NewDigitizerShape(AClass);
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        auto* comp = dynamic_cast<TCaComponent*>(ASet->CreateComponent(cdHorizontal, true).release());
        comp->SetOwner(Project.GetCaComponentList());
        (void)Project.GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp));
        TCaSectionShapeList* sections = comp->GetSectionShapeList();
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(sections);
        // Taken before the move, which leaves section null.
        TCaSectionShape* raw = section.get();
        (void)sections->IOwningList::Add(std::move(section));
        raw->SetRelation(shape);
    }

    TScene(int ALines, int APoints)
    {
        auto* pages = dynamic_cast<TCaBluePrintList*>(Project.GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        page->SetOwner(pages);
        Page = page.get();
        (void)pages->IOwningList::Add(std::move(page));
        TCaComponentSet* pipes = AddSet(QStringLiteral("管线"), tdtLines);
        TCaComponentSet* lamps = AddSet(QStringLiteral("灯"), tdtPoint);
        // A fixed seed, so repeated runs of the same build time the same page.
        std::mt19937 rng(180);
        std::uniform_real_distribution<double> at(0, kPageSize), len(30, 300), turn(0, 2 * M_PI);
        std::uniform_int_distribution<int> count(2, 5);
        std::vector<TGPointF> vertices;
        for (int i = 0; i < ALines; ++i) {
            std::vector<TGPointF> pts{{at(rng), at(rng)}};
            // n is drawn once, when the loop starts, and counts the vertex already placed: n = 3
            // adds two more points. Each new point lies 30 to 300 from the previous one in any
            // direction; from (500, 500), a length of 100 and a quarter turn lead to (500, 600).
            for (int k = 1, n = count(rng); k < n; ++k) {
                const double l = len(rng), t = turn(rng);
                pts.push_back({pts.back().x + l * std::cos(t), pts.back().y + l * std::sin(t)});
            }
            // Collected over all runs before the first device is placed, so a device can land on
            // any run of the page.
            vertices.insert(vertices.end(), pts.begin(), pts.end());
            Draw(pipes, TCaShapeLine::StaticClass(), pts);
        }
        // The upper bound is inclusive, hence size() - 1. ALines must be at least 1: with no
        // vertices the unsigned subtraction would wrap round.
        std::uniform_int_distribution<size_t> vertex(0, vertices.size() - 1);
        // Odd devices copy a vertex's coordinates exactly and even ones get a random place, so
        // 60,000 devices put 30,000 on vertices. Vertices are drawn with replacement, and several
        // devices may share one.
        for (int i = 0; i < APoints; ++i)
            Draw(lamps, TCaShapePoint::StaticClass(), {i % 2 ? vertices[vertex(rng)] : TGPointF{at(rng), at(rng)}});
    }
};

TScene& PointScene()
{
    // Arguments are lines first, then points. The scene is built on the first call, which comes
    // before the timed loop, and a run filtered to the line checks never builds it.
    static TScene scene(40000, 60000);
    return scene;
}

TScene& LineScene()
{
    static TScene scene(50000, 50000);
    return scene;
}

void BM_IsolatedPointList(benchmark::State& state)
{
    TScene& s = PointScene();
    for (auto _ : state) {
        // A new vector per pass, so the results of one pass do not pile up on those of the last.
        std::vector<TObject*> comps;
        s.Page->GetIsolatedPointList(comps);
        benchmark::DoNotOptimize(comps.size());
    }
}

void BM_BareReadPointsAndVertices(benchmark::State& state)
{
    TScene& s = PointScene();
    TCaDigitizerShapeList* shapes = s.Page->GetDigitizerShapeList();
    for (auto _ : state) {
        // Adding up the coordinates and handing the sum to DoNotOptimize keeps the compiler from
        // dropping the reads.
        double sum = 0;
        for (int i = 0; i < shapes->Count(); ++i) {
            TCaPointList* points = shapes->GetShape(i)->GetPointList();
            for (int p = 0; p < points->Count(); ++p)
                sum += points->GetPoint(p)->GetX() + points->GetPoint(p)->GetY();
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_CheckIsolatedLines(benchmark::State& state)
{
    // The bare pass below uses this same scene, so both timings are for identical shapes.
    TScene& s = LineScene();
    TCaIsoLatedLineList single(true);
    TCaIsoLatedLineList twice(true);
    for (auto _ : state) {
        CheckIsolatedLinesOf(s.Page->GetDigitizerShapeList(), single, twice);
        benchmark::DoNotOptimize(single.Count() + twice.Count());
    }
}

void BM_BareSegmentIndexOneQueryPerEnd(benchmark::State& state)
{
    TScene& s = LineScene();
    for (auto _ : state) {
        // Built inside the loop on purpose: the cost of making the index belongs to this floor,
        // along with the queries.
        const TCaIsolatedLineIndex index(s.Page->GetDigitizerShapeList());
        const std::vector<TCaIsolatedLineSeg>& segs = index.Segs();
        int connected = 0;
        // Index of the segment that opened the current run. It is set at a start flag and still
        // holds when the run's end flag is reached.
        int first = 0;
        for (int i = 0; i < int(segs.size()); ++i) {
            // If segments 4 and 5 form one run, 4 carries the start flag and asks with the range 4
            // to 4, then 5 carries the end flag and asks with 4 to 5. A run of a single segment
            // has both flags and asks twice, once for each end. Segments in the middle of a run
            // ask nothing.
            if (segs[size_t(i)].FIsLineStart) {
                first = i;
                connected += index.EndOnOtherSegment(segs[size_t(i)].FLineSeg.s, segs[size_t(i)], i, i);
            }
            if (segs[size_t(i)].FIsLineEnd)
                connected += index.EndOnOtherSegment(segs[size_t(i)].FLineSeg.e, segs[size_t(i)], first, i);
        }
        benchmark::DoNotOptimize(connected);
    }
}

// Wall time decides how many passes are made, while the CPU column covers the whole process and
// not just the main thread.
BENCHMARK(BM_IsolatedPointList)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_BareReadPointsAndVertices)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_CheckIsolatedLines)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_BareSegmentIndexOneQueryPerEnd)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Has to precede the QApplication, which chooses its platform plugin as it is constructed. It
    // replaces any value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return benchsteal::RunAndPrintSteal();
}
