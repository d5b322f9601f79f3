// The overlap search on a page of 100,000 components (70,000 point devices, 20,000 runs of two
// to five vertices, 10,000 closed rectangular areas at random on a 20,000 x 20,000 page, 5 %
// of them drawn a second time at the same place, some of those backwards): the grouping of the
// whole page (GenRepeatCompListOfBluePrint), and the quick test over the same page without the
// second drawings (CheckRepeatInBluePrint, which then makes its full pass). Beside each, in the
// same run, a bare pass that collects the same records and files them in a plain hash grid,
// querying it once per record. Per step times, the ratios and the CPU steal during the run are
// printed at the end.
#include "BenchCpuSteal.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/shapes/unCaShapeArea.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "Forms/checks/unCaCheckRepeatCompSet.h"
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <unordered_map>

namespace {

constexpr int kPoints = 70000;
constexpr int kLines = 20000;
constexpr int kAreas = 10000;
constexpr double kPageSize = 20000;

// A base class is constructed before the members of the class derived from it, so the
// registrations are done by the time TScene's Project member is created. Moving the calls into
// TScene's own constructor body would run them after it.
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

struct TScene : TRegistered {
    TCaProject Project;
    TCaBluePrint* Twice = nullptr;
    TCaBluePrint* Once = nullptr;
    std::vector<TCaComponentSet*> Sets;

    TScene()
    {
        SetDocProject(&Project);
        Twice = AddPage(QStringLiteral("重叠"));
        Once = AddPage(QStringLiteral("无重叠"));
        for (const char16_t* name : {u"灯具", u"插座", u"开关", u"给水管", u"风管"}) {
            auto set = std::make_unique<TCaComponentSet>();
            set->SetName(QString::fromUtf16(name));
            set->SetCompSpec(QStringLiteral("电气"));
            auto temp = std::make_unique<TCaTemplateComponent>();
            temp->SetName(QString::fromUtf16(name));
            temp->SetCompDirect(cdHorizontal);
            temp->SetDigitizerType(tdtLines);
            set->AddTemplateComponent(std::move(temp));
            Sets.push_back(set.get());
            auto* sets = dynamic_cast<TCaComponentSetList*>(Project.GetComponentSetList());
            set->SetOwner(sets);
            sets->Add(set.release());
        }
        // The fixed seed repeats the same random numbers in each run, so timings of different runs
        // with one standard library compare the same scene.
        std::mt19937 rng(178);
        std::uniform_real_distribution<double> at(0, kPageSize), len(30, 300), turn(0, 2 * M_PI), side(50, 400);
        // Both ends are included: 2 to 5 vertices, and 20 values for twice, one of which (0) means
        // a repeat, hence 5 %.
        std::uniform_int_distribution<int> count(2, 5), pickSet(0, 4), twice(0, 19);
        const int total = kPoints + kLines + kAreas;
        for (int i = 0; i < total; ++i) {
            const double x0 = at(rng), y0 = at(rng);
            std::vector<TGPointF> points{{x0, y0}};
            TCaShapeGraphicClass graphic = TCaShapePoint::StaticClass();
            if (i >= kPoints + kLines) {
                graphic = TCaShapeArea::StaticClass();
                const double w = side(rng), h = side(rng);
                points = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}, {x0, y0}};
            } else if (i >= kPoints) {
                graphic = TCaShapeLine::StaticClass();
                double x = x0, y = y0;
                // The first vertex is already in points, so k starts at 1; a count of 2 adds one
                // vertex. The count is drawn once, in the loop's initializer, not on each test.
                for (int k = 1, n = count(rng); k < n; ++k) {
                    const double l = len(rng), t = turn(rng);
                    x += l * std::cos(t);
                    y += l * std::sin(t);
                    points.push_back({x, y});
                }
            }
            TCaComponentSet* set = Sets[size_t(pickSet(rng))];
            Draw(Once, set, graphic, points);
            // A page of 100,000 components of which 5 % stand a second time on the first.
            if (twice(rng) == 0) {
                // A repeat adds two components to the page, so Count runs ahead of i. Once it
                // reaches total, the last branch adds no more single ones, while repeats still
                // come in pairs; Count, not total, is the page's true size.
                Draw(Twice, set, graphic, points);
                // Reversed for runs alone: a point has one vertex, and an area keeps its order.
                // The page Once has had its drawing by now, so the change does not reach it.
                if (graphic == TCaShapeLine::StaticClass())
                    std::reverse(points.begin(), points.end());
                Draw(Twice, set, graphic, points);
            } else if (Count < total)
                Draw(Twice, set, graphic, points);
        }
    }
    TCaBluePrint* AddPage(const QString& AName)
    {
        auto* pages = dynamic_cast<TCaBluePrintList*>(Project.GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        page->SetName(AName);
        page->SetOwner(pages);
        TCaBluePrint* raw = page.get();
        (void)pages->IOwningList::Add(std::move(page));
        return raw;
    }
    // Builds one component in three linked parts: the shape on the page, the component in the
    // project's list, and a section in the component that relates to the shape. The components of
    // both pages share that one list.
    void Draw(TCaBluePrint* APage, TCaComponentSet* ASet, TCaShapeGraphicClass AGraphic, const std::vector<TGPointF>& APoints)
    {
        if (APage == Twice)
            ++Count;
        TCaBaseShape* shape = APage->NewDigitizerShape(AGraphic);
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        auto* comp = dynamic_cast<TCaComponent*>(ASet->CreateComponent(cdHorizontal, true).release());
        comp->SetOwner(Project.GetCaComponentList());
        (void)Project.GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp));
        TCaSectionShapeList* sections = comp->GetSectionShapeList();
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(sections);
        TCaSectionShape* raw = section.get();
        (void)sections->IOwningList::Add(std::move(section));
        raw->SetRelation(shape);
        APage->SetCurBaseShape(nullptr);
    }
    int Count = 0;
};

// The static is destroyed after main returns, so main clears the document pointer while the
// project still exists.
TScene& Scene()
{
    static TScene scene;
    return scene;
}

void BM_GenRepeatCompList(benchmark::State& state)
{
    TScene& s = Scene();
    TCaCheckRepeatCompSet checker;
    TCaRepeatCompView view;
    view.SetName(s.Twice->GetName());
    for (auto _ : state) {
        checker.ResetItemIndex();
        GenRepeatCompListOfBluePrint(checker, s.Twice, &view);
    }
    state.counters["groups"] = view.Count();
    state.counters["components"] = s.Count;
}

void BM_CheckRepeatFullPass(benchmark::State& state)
{
    TScene& s = Scene();
    TCaCheckRepeatCompSet checker;
    // Starts as true, so a counter of 0 can come from the check alone and shows that no overlap
    // cut the pass short.
    bool any = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(any = CheckRepeatInBluePrint(checker, s.Once));
    state.counters["overlap"] = any;
}

// The standard library has no hash for pairs. The first number is multiplied before the xor, so
// pairs of equal numbers such as (1, 1) and (2, 2) do not all fall on 0; the arithmetic is
// unsigned, where overflow wraps.
struct TKeyHash {
    size_t operator()(const std::pair<qint64, qint64>& K) const noexcept
    {
        return size_t(quint64(K.first) * 0x9E3779B97F4A7C15ull ^ quint64(K.second));
    }
};

// The records collected and filed in a plain grid, one query per record.
void BarePass(benchmark::State& state, TCaBluePrint* APage)
{
    size_t hits = 0;
    for (auto _ : state) {
        TCaLineShapeItemList areas, lines;
        TCaPointShapeItemList points;
        GetShapeItemsOfBluePrint(APage, &areas, &lines, &points);
        std::unordered_map<std::pair<qint64, qint64>, std::vector<int>, TKeyHash> grid;
        // Room for one cell per record, the most there can be, keeps the map from rehashing while
        // it fills.
        grid.reserve(points.size() + lines.size() + areas.size());
        // Cells are 0.001 wide: 12.3456 goes to 12345. floor is needed because runs can leave the
        // page on the low side; truncation would put -0.0005 and 0.0005 both in cell 0.
        const auto key = [](double x, double y) { return std::make_pair(qint64(std::floor(x / 1e-3)), qint64(std::floor(y / 1e-3))); };
        int n = 0;
        for (const auto& p : points)
            grid[key(p->FX, p->FY)].push_back(n++);
        for (const auto* list : {&lines, &areas})
            for (const auto& l : *list)
                if (l->Count() > 0)
                    grid[key(l->GetPoint(0)->X, l->GetPoint(0)->Y)].push_back(n++);
        for (const auto& p : points)
            hits += grid.count(key(p->FX, p->FY));
        // Lines and areas were filed by their first point and are queried by their last, so a
        // query can meet a different shape's cell. count gives 0 or 1 per query here, not the
        // number of records in the cell.
        for (const auto* list : {&lines, &areas})
            for (const auto& l : *list)
                if (l->Count() > 0)
                    hits += grid.count(key(l->GetPoint(l->Count() - 1)->X, l->GetPoint(l->Count() - 1)->Y));
        benchmark::DoNotOptimize(hits);
    }
}

void BM_BareGenPage(benchmark::State& state) { BarePass(state, Scene().Twice); }
void BM_BareCheckPage(benchmark::State& state) { BarePass(state, Scene().Once); }

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        // Aggregates such as mean and median are left out; with repetitions the last run
        // overwrites the earlier ones under the same name.
        for (const Run& r : reports)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                // Adjusted times come in the benchmark's own unit; the "ms" printed later holds
                // because all four are registered with kMillisecond.
                FWall[r.run_name.function_name] = r.GetAdjustedRealTime();
                FCpu[r.run_name.function_name] = r.GetAdjustedCPUTime();
            }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [name, wall] : FWall)
            std::printf("%-24s per step: wall %8.3f ms, cpu %8.3f ms\n", name.c_str(), wall, FCpu[name]);
        Ratio("BM_GenRepeatCompList", "BM_BareGenPage");
        Ratio("BM_CheckRepeatFullPass", "BM_BareCheckPage");
    }

private:
    // Prints nothing if a filter left out either benchmark. The names are tested with count first,
    // because operator[] would insert a zero entry. 30 ms over 20 ms prints as 1.50 x.
    void Ratio(const char* AName, const char* ABase)
    {
        if (FWall.count(AName) && FWall.count(ABase) && FWall[ABase] > 0)
            std::printf("%s / %s: %.2f x (wall), %.2f x (cpu)\n", AName, ABase, FWall[AName] / FWall[ABase],
                        FCpu[AName] / FCpu[ABase]);
    }
    std::map<std::string, double> FWall, FCpu;
};

} // namespace

// Benchmarks run in the order of registration, which puts each bare pass right before the one it
// is compared with.
BENCHMARK(BM_BareGenPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenRepeatCompList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCheckPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckRepeatFullPass)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Must precede QGuiApplication, whose constructor chooses the platform plugin; offscreen needs
    // no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    (void)Scene();
    TRatioReporter reporter;
    const int rc = benchsteal::RunAndPrintSteal(&reporter);
    SetDocProject(nullptr);
    return rc;
}
