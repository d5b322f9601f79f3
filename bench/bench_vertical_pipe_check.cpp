// "未生成立管的点构件检查" opened over a page of 100,000 components: 50,000 wire runs that can feed
// risers and 50,000 sockets, half of them on a run, through the check window's InitData (the
// listing, the filter and the tree), beside a bare pass that queries the page's shape index once
// per socket. CPU steal is printed.
#include "BenchCpuSteal.h"
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "BusiModel/systems/vertical_pipes/unVerticalPipesRegistry.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Forms/checks/unFrmCheckNonVerticalPipe.h"
#include <QApplication>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// Builds one scene of wire runs and sockets and times two readings of it. The scene is constructed
// on first use and then shared, so both benchmarks see the same shapes and neither may change
// them. Each drawn item is a component in the project, a section inside it and a shape on the
// page, linked together. One benchmark hands the page's whole shape list to the check window; the
// other walks only the sockets and queries the page directly, which gives a cost to compare with.
constexpr double kPageSize = 20000;

// A base class rather than a call in the TScene constructor body: bases are constructed before
// members, so registration has finished by the time the Project member is built.
struct TRegistered {
    TRegistered()
    {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterBillsClasses();
        RegisterQuantitiesClasses();
        RegisterProjectClasses();
        RegisterSystemsClasses();
        RegisterVerticalPipesClasses();
    }
};

struct TScene : TRegistered {
    TCaProject Project;
    TCaBluePrint* Page = nullptr;
    // Every shape in the page's list, runs and sockets alike, as input for InitData. Devices holds
    // the sockets only. Both are plain pointers that are used for as long as the scene lives.
    QList<TObject*> Shapes;
    std::vector<TCaBaseShape*> Devices;

    static std::unique_ptr<TCaTemplateComponent> Template(const QString& AName, TCaCompDirection ADirect,
                                                          TDigitizerType AType, const QStringList& ACodes)
    {
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(AName);
        temp->SetCompDirect(ADirect);
        temp->SetDigitizerType(AType);
        // Each code serves as both of the first two arguments of AddParam, and every parameter
        // gets the same "1".
        for (const QString& code : ACodes)
            temp->GetParamList()->AddParam(code, code, QStringLiteral("1"), false, QStringLiteral("属性"), ptNumber,
                                           pitDispose, etEditBox);
        return temp;
    }
    TCaComponentSet* AddSet(const QString& AName, const QString& ACategory, const QString& ASubClass, bool AWire)
    {
        auto* sets = dynamic_cast<TCaComponentSetList*>(Project.GetComponentSetList());
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(AName);
        set->SetCompSpec(QStringLiteral("电气"));
        set->SetCompCategory(ACategory);
        set->SetCompSubClass(ASubClass);
        // A wire set gets two templates, a horizontal one drawn as lines and a vertical one with
        // no drawing type (tdtNone). A socket set gets a single horizontal point template.
        if (AWire) {
            set->AddTemplateComponent(Template(AName, cdHorizontal, tdtLines, {QStringLiteral("安装高度")}));
            set->AddTemplateComponent(Template(AName, cdVertical, tdtNone, {QStringLiteral("管线长度")}));
        } else {
            set->AddTemplateComponent(Template(AName, cdHorizontal, tdtPoint, {QStringLiteral("安装高度")}));
        }
        // The plain pointer is taken before release() empties the unique_ptr, since the caller
        // needs it to create components from the set.
        TCaComponentSet* raw = set.get();
        set->SetOwner(sets);
        sets->Add(set.release());
        return raw;
    }
    TCaBaseShape* Draw(TCaComponentSet* ASet, TCaShapeGraphicClass AClass, const std::vector<TGPointF>& APoints)
    {
        // release() leaves the component without an owner until it is wrapped again and added to
        // the project's list below; the cast is needed because SetOwner and the later calls go
        // through TCaComponent.
        auto* comp = dynamic_cast<TCaComponent*>(ASet->CreateComponent(cdHorizontal, true).release());
        comp->SetOwner(Project.GetCaComponentList());
        (void)Project.GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp));
        comp->SetDigitizerType(AClass == TCaShapePoint::StaticClass() ? tdtPoint : tdtLines);
        TCaSectionShapeList* sections = comp->GetSectionShapeList();
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(sections);
        // Kept because the move on the next line empties section, while the link to the shape is
        // made only after the shape has its points.
        TCaSectionShape* raw = section.get();
        (void)sections->IOwningList::Add(std::move(section));
        auto* shape = static_cast<TCaBaseShape*>(Page->NewDigitizerShape(AClass));
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        raw->SetRelation(shape);
        return shape;
    }

    TScene()
    {
        // Makes this project the document project before any page, set or component is created.
        SetDocProject(&Project);
        auto* pages = dynamic_cast<TCaBluePrintList*>(Project.GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        page->SetOwner(pages);
        Page = page.get();
        (void)pages->IOwningList::Add(std::move(page));
        pages->SetCurrentID(Page->GetID());
        // With 100 here, the tolerance in the bare pass comes to 100 / 100 * 12 = 12.
        Page->SetHorizontalScale(100);
        TCaComponentSet* wires = AddSet(QStringLiteral("WL"), QStringLiteral("配管、配线"), QStringLiteral("电气配线"), true);
        TCaComponentSet* sockets = AddSet(QStringLiteral("插座"), QStringLiteral("插座"), QStringLiteral("插座"), false);
        // The fixed seed repeats the same layout on each run of a given build, so timings stay
        // comparable. Adding or reordering draws from rng changes everything placed after them.
        std::mt19937 rng(184);
        std::uniform_real_distribution<double> at(0, kPageSize), len(30, 300), part(0, 1);
        std::vector<std::pair<TGPointF, TGPointF>> runs;
        for (int i = 0; i < 50000; ++i) {
            const TGPointF a{at(rng), at(rng)};
            // Odd runs are horizontal and even ones vertical, 30 to 300 long. From (100, 200) with
            // length 50, an odd run ends at (150, 200) and an even one at (100, 250). Ends may
            // pass kPageSize.
            const TGPointF b = i % 2 ? TGPointF{a.x + len(rng), a.y} : TGPointF{a.x, a.y + len(rng)};
            runs.emplace_back(a, b);
            Draw(wires, TCaShapeLine::StaticClass(), {a, b});
        }
        std::uniform_int_distribution<size_t> run(0, runs.size() - 1);
        for (int i = 0; i < 50000; ++i) {
            TGPointF p{at(rng), at(rng)};
            // Odd sockets replace their random position with a point on a randomly chosen run;
            // even ones keep it and may still land near a run by chance.
            if (i % 2) {
                const auto& [a, b] = runs[run(rng)];
                const double t = part(rng);
                // Linear interpolation: for a run from (100, 200) to (150, 200), t = 0.5 gives
                // (125, 200).
                p = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            }
            Devices.push_back(Draw(sockets, TCaShapePoint::StaticClass(), {p}));
        }
        TCaDigitizerShapeList* list = Page->GetDigitizerShapeList();
        for (int i = 0; i < list->Count(); ++i)
            Shapes << list->GetShape(i);
    }
};

TScene& Scene()
{
    // Built by whichever benchmark asks first. Both ask before their timing loop, so construction
    // is not measured.
    static TScene scene;
    return scene;
}

void BM_OpenCheckNonVerticalPipe(benchmark::State& state)
{
    TScene& s = Scene();
    for (auto _ : state) {
        // A new window in every iteration, so its construction and destruction are timed along
        // with InitData.
        TfrmCheckNonVerticalPipe check;
        check.SetImageMediator(&TCaImageMediator::GetInstance());
        benchmark::DoNotOptimize(check.InitData(&s.Project, s.Shapes));
        // Overwritten each time, so the reported figure is that of the last iteration.
        state.counters["listed"] = double(check.ShapeList().size());
    }
}

void BM_BareOneIndexQueryPerDevice(benchmark::State& state)
{
    TScene& s = Scene();
    const float tolerance = float(s.Page->GetHorizontalScale() / 100.0 * 12.0);
    for (auto _ : state) {
        size_t hits = 0;
        for (TCaBaseShape* device : s.Devices) {
            // Point 0 is the socket's only point, as Draw was given a single one.
            const TCaPoint* p = device->GetPointList()->GetPoint(0);
            // Summing the result sizes gives DoNotOptimize a value that depends on every query.
            hits += s.Page->PickAllShape(device, float(p->GetX()), float(p->GetY()), tolerance).size();
        }
        benchmark::DoNotOptimize(hits);
    }
}

// CPU time is counted for the whole process, including worker threads, while wall time decides how
// many iterations run.
BENCHMARK(BM_OpenCheckNonVerticalPipe)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_BareOneIndexQueryPerDevice)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Must precede QApplication, which picks its platform plugin on construction; offscreen lets
    // the window be created without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return benchsteal::RunAndPrintSteal();
}
