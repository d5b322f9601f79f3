// The collision check on a page of 100,000 components at random on a 20,000 x 20,000 page:
// 50,000 horizontal devices, 10,000 risers from 0 to 3, 40,000 runs of two to five vertices of
// pipes, cables and ducts at a few heights, under rules that let most pairs be tested. The whole
// run (records, index, every candidate pair through the rules and the tests) beside, in the same
// run, a bare pass that builds the records and the index and queries it once per record. Per
// step times, the ratio and the CPU steal during the run are printed at the end.
#include "BenchCpuSteal.h"
#include "BenchRatioReporter.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/expressions/unCaCrashRuleList.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "Forms/checks/unFrmCheckCrash.h"
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

// One static scene holds the project, the page, the rules and the drawn components, and both
// benchmarks only collect from it. Each iteration makes its records anew with CollectCompShapes(),
// so that cost is part of both times. BM_CrashCheck then passes them to FindCrashes() with the
// rules, while the bare benchmark builds the pair index itself and only counts the candidates. The
// scene is built in main() before the runs, and the document project is cleared before main()
// returns, ahead of the scene's destruction.
constexpr int kDevices = 50000;
constexpr int kRisers = 10000;
constexpr int kRuns = 40000;
constexpr double kPageSize = 20000;

// The four SubClass codes are the same texts that the scene gives its sets as name and subclass.
// Change them in both places together, or the rules no longer speak of the drawn components.
const char* const Rules =
    "<CrashRule><Spec Code=\"给排水\"><Category Code=\"管道\">"
    "<SubClass Code=\"给水管\" CrashWithOther=\"T\" Self-Crash=\"T\" Especial=\"\"></SubClass>"
    "<SubClass Code=\"阀门\" CrashWithOther=\"T\" Self-Crash=\"F\" Especial=\"\"></SubClass>"
    "<SubClass Code=\"电缆\" CrashWithOther=\"T\" Self-Crash=\"T\" Especial=\"\"></SubClass>"
    "<SubClass Code=\"风管\" CrashWithOther=\"T\" Self-Crash=\"T\" Especial=\"阀门\"></SubClass>"
    "</Category></Spec></CrashRule>";

// The classes registered before the project is made.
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

// Registration sits in a base class because bases are constructed before members. In the body of
// TScene's own constructor it would come too late, after Project had been made.
struct TScene : TRegistered {
    TCaProject Project;
    TCaBluePrint* Page = nullptr;
    std::unique_ptr<TCaCrashRuleList> RuleList;
    // These pointers do not own the sets, which are handed to the project's set list. They are
    // kept so that a set can be picked by its index, 0 to 3.
    std::vector<TCaComponentSet*> Sets;
    QTemporaryDir Dir;

    TScene()
    {
        SetDocProject(&Project);
        const QString file = Dir.filePath(QStringLiteral("rules.xml"));
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(Rules);
        // Closing writes out what is still buffered, so the rule list made next reads the whole
        // text.
        out.close();
        RuleList = std::make_unique<TCaCrashRuleList>(file);
        auto* pages = dynamic_cast<TCaBluePrintList*>(Project.GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        page->SetOwner(pages);
        // The plain pointer is taken before the page is moved into the list, which owns it from
        // then on.
        Page = page.get();
        (void)pages->IOwningList::Add(std::move(page));
        for (const char16_t* sub : {u"给水管", u"阀门", u"电缆", u"风管"}) {
            auto set = std::make_unique<TCaComponentSet>();
            set->SetName(QString::fromUtf16(sub));
            set->SetCompSpec(QStringLiteral("给排水"));
            set->SetCompSubClass(QString::fromUtf16(sub));
            auto temp = std::make_unique<TCaTemplateComponent>();
            temp->SetName(QString::fromUtf16(sub));
            temp->SetCompDirect(cdHorizontal);
            set->AddTemplateComponent(std::move(temp));
            // The pointer is stored while the unique_ptr still holds the set; release() below
            // empties it.
            Sets.push_back(set.get());
            auto* sets = dynamic_cast<TCaComponentSetList*>(Project.GetComponentSetList());
            set->SetOwner(sets);
            sets->Add(set.release());
        }
        // The fixed seed gives the same page on each run with the same standard library, so crash
        // and candidate counts can be compared between runs. Adding, removing or reordering a draw
        // from rng changes everything placed after it.
        std::mt19937 rng(181);
        std::uniform_real_distribution<double> at(0, kPageSize), len(30, 300), turn(0, 2 * M_PI);
        // Both ends of these integer ranges are included: 2 to 5 vertices, set 0 to 3 and height 0
        // to 2.
        std::uniform_int_distribution<int> count(2, 5), pick(0, 3), level(0, 2);
        const QString heights[] = {QStringLiteral("3"), QStringLiteral("2.8"), QStringLiteral("3.2")};
        // The index decides the kind: 0 to 49,999 are devices, 50,000 to 59,999 are risers and
        // 60,000 to 99,999 are runs.
        for (int i = 0; i < kDevices + kRisers + kRuns; ++i) {
            const double x0 = at(rng), y0 = at(rng);
            std::vector<TGPointF> points{{x0, y0}};
            TCaComponentSet* set = Sets[size_t(pick(rng))];
            if (i < kDevices) {
                Draw(set, TCaShapePoint::StaticClass(), points, tdtPoint, cdHorizontal,
                     {{QStringLiteral("安装高度"), heights[level(rng)]}});
            } else if (i < kDevices + kRisers) {
                // A riser is drawn as a single point; its extent from 0 to 3 comes only from the
                // two height parameters and not from the shape.
                Draw(set, TCaShapePoint::StaticClass(), points, tdtPoint, cdVertical,
                     {{QStringLiteral("起点标高"), QStringLiteral("0")}, {QStringLiteral("终点标高"), QStringLiteral("3")}});
            } else {
                double x = x0, y = y0;
                // The first vertex already exists, so n vertices take n - 1 steps, and n is drawn
                // once per run. Each step is 30 to 300 long in any direction and is not held to
                // the page, so a run of five vertices can end up to 1,200 beyond its start.
                for (int k = 1, n = count(rng); k < n; ++k) {
                    const double l = len(rng), t = turn(rng);
                    x += l * std::cos(t);
                    y += l * std::sin(t);
                    points.push_back({x, y});
                }
                Draw(set, TCaShapeLine::StaticClass(), points, tdtLines, cdHorizontal,
                     {{QStringLiteral("安装高度"), heights[level(rng)]}});
            }
        }
    }
    void Draw(TCaComponentSet* ASet, TCaShapeGraphicClass AGraphic, const std::vector<TGPointF>& APoints,
              TDigitizerType AType, TCaCompDirection ADirect, std::initializer_list<std::pair<QString, QString>> AParams)
    {
        TCaBaseShape* shape = Page->NewDigitizerShape(AGraphic);
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        // The component is released from its smart pointer to be cast to TCaComponent, and is
        // owned again as soon as it is added to the component list two lines below.
        auto* comp = dynamic_cast<TCaComponent*>(ASet->CreateComponent(cdHorizontal, true).release());
        comp->SetOwner(Project.GetCaComponentList());
        (void)Project.GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp));
        comp->SetDigitizerType(AType);
        // Replaces the cdHorizontal passed to CreateComponent(), which matters for the risers,
        // drawn as cdVertical.
        comp->SetCompDirect(ADirect);
        for (const auto& [code, text] : AParams)
            comp->GetParamList()->AddParam(code, code, text, false, QStringLiteral("属性"), ptText, pitInput, etEditBox);
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(comp->GetSectionShapeList());
        // Kept because the section is moved into the component's list before it is related to the
        // shape.
        TCaSectionShape* raw = section.get();
        (void)comp->GetSectionShapeList()->IOwningList::Add(std::move(section));
        // This relation ties the component to the shape on the page. Without it the two would be
        // separate objects, one in the component list and one on the page.
        raw->SetRelation(shape);
        // Leaves the page without a current shape, so the next Draw() does not begin with this one
        // still set.
        Page->SetCurBaseShape(nullptr);
    }
};

TScene& Scene()
{
    static TScene scene;
    return scene;
}

void BM_CrashCheck(benchmark::State& state)
{
    TScene& s = Scene();
    int crashes = 0;
    for (auto _ : state) {
        // Reset in each iteration, so the counter shows the crashes of one check and not the sum
        // over all iterations.
        crashes = 0;
        TCaCompShapeList records;
        CollectCompShapes(s.Page, records);
        // The 1.0 is the same value the bare benchmark gives its index. Keep the two equal, or the
        // ratio compares different amounts of work.
        FindCrashes(records, *s.RuleList, 1.0, false, [&](int, int, const TGPointF&) { ++crashes; }, {});
    }
    state.counters["crashes"] = crashes;
}

// The records and the index made, and the index asked once per record.
void BM_BareRecordsAndIndex(benchmark::State& state)
{
    TScene& s = Scene();
    size_t candidates = 0;
    for (auto _ : state) {
        candidates = 0;
        TCaCompShapeList records;
        CollectCompShapes(s.Page, records);
        const TCaCrashPairIndex index(records, 1.0);
        // Declared outside the loop, so its storage can be used again from one record to the next.
        std::vector<int> out;
        for (int i = 0; i < int(records.size()); ++i) {
            index.Candidates(i, out);
            // Counts per query, so a pair that is returned for both of its records is counted
            // twice.
            candidates += out.size();
        }
        benchmark::DoNotOptimize(candidates);
    }
    state.counters["candidates"] = double(candidates);
}

} // namespace

BENCHMARK(BM_BareRecordsAndIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrashCheck)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Set before the application object exists, because the platform is chosen in its constructor.
    // Unlike a default, this replaces a value that is already set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    (void)Scene();
    // The reporter finds its two results by these names, so they must follow any renaming of the
    // benchmark functions.
    benchratio::TRatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_CrashCheck", "BM_BareRecordsAndIndex"}});
    const int rc = benchsteal::RunAndPrintSteal(&reporter);
    // The scene is a static object and is destroyed only after main() returns. Clearing the
    // document project here keeps the global from pointing at a project that is being destroyed,
    // and the exit code is held in rc until then.
    SetDocProject(nullptr);
    return rc;
}
