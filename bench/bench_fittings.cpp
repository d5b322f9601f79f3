// The fitting generator on one page of 5,000 pipe runs with 20,000 crossings: 100 long
// horizontal and 200 long vertical pipes crossing one another, and 4,700 short runs between
// them. The crossing search through the grid of line boxes is timed beside the plain pairwise
// search; both must give the same records in the same order.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/fittings/unCaImageIntelligentce.h"
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <benchmark/benchmark.h>

namespace {

constexpr int kHorizontal = 100;
constexpr int kVertical = 200;
// 4,700 runs, which brings the page to 5,000.
constexpr int kShort = 5000 - kHorizontal - kVertical;
constexpr double kStep = 5000;   // between neighbouring long pipes: no joints between crossings

// The classes are registered before the project is made: it makes its lists by class name.
struct TRegistered {
    TRegistered()
    {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterSystemsClasses();
        RegisterQuantitiesClasses();
        RegisterBillsClasses();
        RegisterProjectClasses();
    }
};

// Registration is a base class because bases are constructed before members: by the time Prj is
// made the classes are known. Calling it from the body of this constructor would be too late.
struct TPage : TRegistered {
    TCaProject Prj;
    // Page and Set are plain pointers; the lists inside Prj own the objects. AddPipe uses both, so
    // they are set before the first pipe.
    TCaBluePrint* Page = nullptr;
    TCaComponentSet* Set = nullptr;

    TPage()
    {
        auto* pages = dynamic_cast<TCaBluePrintList*>(Prj.GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        page->SetOwner(pages);
        Page = page.get();
        (void)pages->IOwningList::Add(std::move(page));
        auto* sets = dynamic_cast<TCaComponentSetList*>(Prj.GetComponentSetList());
        auto set = std::make_unique<TCaComponentSet>();
        set->SetOwner(sets);
        Set = set.get();
        (void)sets->IOwningList::Add(std::move(set));
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetCompDirect(cdHorizontal);
        // AddPipe later overwrites the first two parameters, height and nominal diameter; the
        // remaining ones are counts of fittings and start at "0".
        for (const char* code : {"安装高度", "公称管径D_0", "弯头个数", "大小头个数", "三通个数", "四通个数", "接头个数", "卡箍个数"})
            (void)temp->GetParamList()->AddTestParam(QString::fromUtf8(code), QStringLiteral("0"), QString(),
                                                     QStringLiteral("属性"), ptText, pitInput, etEditBox);
        Set->AddTemplateComponent(std::move(temp));
        Set->SetCompSpec(QStringLiteral("给排水"));
        // Long pipes run one step past the last pipe they cross: width is 5000 * 201 = 1,005,000
        // and height 5000 * 101 = 505,000. Each horizontal therefore meets all 200 verticals away
        // from its ends, which gives 100 * 200 = 20,000 crossings.
        const double width = kStep * (kVertical + 1), height = kStep * (kHorizontal + 1);
        for (int i = 1; i <= kHorizontal; ++i)
            AddPipe(100, {0, kStep * i}, {width, kStep * i});
        for (int i = 1; i <= kVertical; ++i)
            AddPipe(80, {kStep * i, 0}, {kStep * i, height});
        for (int i = 0; i < kShort; ++i) {
            // One short run per grid cell, 200 cells to a row. The last, i = 4699, starts at x =
            // 5000 * 99 + 1000 = 496,000 and y = 5000 * 23 + 1000 = 116,000. A run spans 1000 to
            // 3000 across its cell and 1000 to 2500 up it, so it touches neither the long pipes on
            // the multiples of 5000 nor another short run. These runs load the search without
            // adding crossings.
            const double x = kStep * (i % kVertical) + 1000, y = kStep * (i / kVertical % kHorizontal) + 1000;
            AddPipe(50, {x, y}, {x + 2000, y + 1500});
        }
        SetDocProject(&Prj);
    }
    ~TPage()
    {
        // The mediator is a single shared instance that outlives this page. It is cleared and the
        // document project reset here, in the body, while Prj still exists; members are destroyed
        // after the body ends.
        TCaImageMediator::GetInstance().Clear();
        SetDocProject(nullptr);
    }

    // Makes one pipe in three linked parts: a component in the project's list, a section inside
    // the component, and a two-point line on the page that the section refers to.
    void AddPipe(double ADiameter, TGPointF AFrom, TGPointF ATo)
    {
        std::unique_ptr<TCaBaseItem> made = Set->CreateComponent(cdHorizontal, true);
        auto* comp = dynamic_cast<TCaComponent*>(made.release());
        // Without a component there is no page to measure, so the whole run ends with exit code 1
        // instead of timing a partial page.
        if (!comp) {
            std::fprintf(stderr, "the pipe set made no component\n");
            std::exit(1);
        }
        comp->SetOwner(Prj.GetCaComponentList());
        (void)Prj.GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp));
        // Both expressions are set before Calc, so the calculation sees this pipe's values and not
        // the template's "0".
        comp->GetParamList()->SetParamExpr(QStringLiteral("公称管径D_0"), QString::number(ADiameter));
        comp->GetParamList()->SetParamExpr(QStringLiteral("安装高度"), QStringLiteral("3"));
        (void)comp->Calc();
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(comp->GetSectionShapeList());
        TCaSectionShape* raw = section.get();
        (void)comp->GetSectionShapeList()->IOwningList::Add(std::move(section));
        // The cast is unchecked and relies on the class passed here, the line shape.
        auto* shape = static_cast<TCaDigitizerShape*>(Page->NewDigitizerShape(TCaShapeLine::StaticClass()));
        shape->GetPointList()->AddPoint(AFrom.x, AFrom.y, nullptr);
        shape->GetPointList()->AddPoint(ATo.x, ATo.y, nullptr);
        raw->SetRelation(shape);
    }
};

TPage& Fixture()
{
    // Built once, on the first call, and used by both searches, so they work on the very same
    // components and their ID paths can be compared.
    static TPage page;
    return page;
}

QStringList RecordsOf(const TCaImageIntelligentce& AGen)
{
    QStringList out;
    // One string per record, in list order, so comparing two lists also checks the order. The
    // first arg call fills %1 to %3 together and the next two fill %4 and %5. Coordinates are
    // written with six significant digits, which keeps the multiples of 5000 on this page apart.
    for (const auto& r : AGen.PipeAccessoryList())
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(r->GetCrossType(), r->GetStandard(), r->GetOwnerComp()->GetIDPath())
                   .arg(r->GetX())
                   .arg(r->GetY());
    return out;
}

QStringList& Reference()
{
    // Empty until a run has stored its records; Run takes an empty list to mean that there is no
    // reference yet.
    static QStringList records;
    return records;
}

void Run(benchmark::State& state, bool APairwise)
{
    // Fetched before the loop, so building the page is not timed.
    TPage& page = Fixture();
    TCaImageIntelligentce gen;
    gen.SetCaImageMediator(&TCaImageMediator::GetInstance());
    gen.SetIsBudget(false);
    gen.UsePairwiseSearch = APairwise;
    for (auto _ : state) {
        // Called before each pass; the counters below are read after the loop and describe the
        // generator as the last pass left it.
        gen.ResetCounts();
        gen.DisposeBluePrint(page.Page);
    }
    state.counters["crossings"] = gen.CrossPointList()->Count();
    state.counters["records"] = double(gen.PipeAccessoryList().size());
    const QStringList records = RecordsOf(gen);
    // The first run to get here stores its records and later ones are compared with them. In the
    // order registered below, the pairwise search is checked against the grid search; if a filter
    // selects just one of them, nothing is compared.
    if (Reference().isEmpty())
        Reference() = records;
    else if (records != Reference())
        state.SkipWithError("the two searches gave different records");
}

void BM_FittingsGridSearch(benchmark::State& state) { Run(state, false); }
void BM_FittingsPairwiseSearch(benchmark::State& state) { Run(state, true); }

// With the iteration count fixed, the library does not call Run repeatedly to find a suitable one.
// The slower pairwise search is given a single pass.
BENCHMARK(BM_FittingsGridSearch)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FittingsPairwiseSearch)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
