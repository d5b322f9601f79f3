// "编辑属性" on 10,000 selected pipes of two names over fifty system numbers: the dialog's
// InitData beside a bare loop reading the same components' names and system-number texts, and
// the drawing view's application of "?" for the name with a new system number beside a bare
// loop setting the same system numbers (the recalculation after both left out), in the same
// run; then the dialog opened as the view opens it. Ratios and the run's CPU steal are printed.
#include "BenchCpuSteal.h"
#include "BenchViewSupport.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Forms/component_forms/unFrmDrawingDialogs.h"
#include <QComboBox>

namespace {

// All benchmarks work on one shared selection, built on first use and changed in place. They form
// two pairs, reading and setting, and the bare side of each reaches a component from its shape
// through Of. Registration order matters: the reading pair comes before the setting pair, so in a
// full run it still sees the fifty system numbers given at construction. The dialog opened last
// sees what the setting pair left behind.
constexpr int kPipes = 10000;
constexpr int kLoops = 50;

// The project, the view and the selected shapes, built in one go: system numbers first, then the
// page and the two sets, then the pipes, and the view last, once the document is complete.
struct TSelection {
    std::unique_ptr<TCaProject> Project;
    std::unique_ptr<TfrmImage> View;
    TCaShapeRefList Shapes;
    // ID paths of two system numbers that no pipe has at the start. The setting benchmarks switch
    // between them.
    QString NewLoops[2];

    TSelection()
    {
        Project = std::make_unique<TCaProject>();
        SetDocProject(Project.get());
        // AddSet puts these same three names on each set, so they have to be changed together.
        Project->GetCompBusiType()->AddCompSubClass(QStringLiteral("电气"), QStringLiteral("照明"), QStringLiteral("配管"));
        Project->SetCurPrjSepc(QStringLiteral("电气"));
        auto* loops = dynamic_cast<TCaLoopList*>(Project->CurLoopList());
        QStringList paths;
        // Gives WL1 to WL50. AddLoop answers an ID, which GetLoop turns into the object whose path
        // is stored.
        for (int i = 0; i < kLoops; ++i)
            paths << loops->GetLoop(loops->AddLoop(QStringLiteral("WL%1").arg(i + 1)))->GetIDPath();
        NewLoops[0] = loops->GetLoop(loops->AddLoop(QStringLiteral("WL100")))->GetIDPath();
        NewLoops[1] = loops->GetLoop(loops->AddLoop(QStringLiteral("WL101")))->GetIDPath();
        auto* pages = dynamic_cast<TCaBluePrintList*>(Project->GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        TCaBluePrint* raw = page.get();
        raw->SetName(QStringLiteral("一层"));
        raw->SetOwner(pages);
        pages->IOwningList::Add(std::move(page));
        pages->SetCurrentID(raw->GetID());
        TCaComponentSet* sets[] = {AddSet(QStringLiteral("SC20")), AddSet(QStringLiteral("SC25"))};
        TCaComponentList* comps = Project->GetCaComponentList();
        for (int i = 0; i < kPipes; ++i) {
            // The name alternates and the system number cycles through fifty, so each system
            // number gets 200 pipes. As fifty is even, those 200 share one name: pipes 0, 50 and
            // 100 are all SC20 on WL1.
            std::unique_ptr<TCaBaseItem> item = sets[i % 2]->CreateComponent(cdHorizontal, true);
            auto* comp = dynamic_cast<TCaComponent*>(item.release());
            comp->SetOwner(comps);
            comps->IOwningList::Add(std::unique_ptr<TCaComponent>(comp));
            comp->SetLoopIDPath(paths[i % kLoops]);
            auto section = std::make_unique<TCaSectionShape>();
            section->SetOwner(comp->GetSectionShapeList());
            TCaSectionShape* s = section.get();
            comp->GetSectionShapeList()->IOwningList::Add(std::move(section));
            auto* shape = static_cast<TCaDigitizerShape*>(raw->NewDigitizerShape(TCaShapeLine::StaticClass()));
            // Each pipe is a segment 100 long at its own x, so no two coincide.
            shape->GetPointList()->AddPoint(i, 0, nullptr);
            shape->GetPointList()->AddPoint(i, 100, nullptr);
            // Ties the shape to the component through its section. Of goes the other way, from the
            // shape to the component.
            s->SetRelation(shape);
            Shapes.push_back(shape);
        }
        View = std::make_unique<TfrmImage>();
    }
    // Adds a set whose only template has the set's own name. The list takes the set over through
    // release, and the pointer returned is borrowed.
    TCaComponentSet* AddSet(const QString& AName)
    {
        auto* list = dynamic_cast<TCaComponentSetList*>(Project->GetComponentSetList());
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(AName);
        set->SetCompSpec(QStringLiteral("电气"));
        set->SetCompCategory(QStringLiteral("照明"));
        set->SetCompSubClass(QStringLiteral("配管"));
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->GetParamList()->InitCompParam();
        temp->SetName(AName);
        temp->SetDigitizerType(tdtLines);
        set->AddTemplateComponent(std::move(temp));
        set->SetDigitizerType(tdtLines);
        TCaComponentSet* raw = set.get();
        set->SetOwner(list);
        list->Add(set.release());
        return raw;
    }
    // Null when the path finds nothing or finds an item of another type, which is why the callers
    // test the result. The static_cast relies on the list holding only the digitizer shapes pushed
    // by the constructor.
    TCaComponent* Of(TCaBaseShape* AShape) const
    {
        return dynamic_cast<TCaComponent*>(
            Project->FindItemByIDPath(static_cast<TCaDigitizerShape*>(AShape)->GetComponentIdPath()));
    }
};

// Never deleted, on purpose of lifetime: the view is a widget, and a static object would be
// destroyed after main's QApplication is gone. For the same reason the first call has to come
// after the application exists.
TSelection& Shared()
{
    static TSelection* selection = new TSelection;
    return *selection;
}

void BM_BareReadNamesAndLoops(benchmark::State& state)
{
    TSelection& s = Shared();
    for (auto _ : state) {
        // The sum of the text lengths gives the loop a result that depends on every text read, so
        // the reads cannot be dropped.
        qsizetype chars = 0;
        for (TCaBaseShape* shape : s.Shapes)
            if (TCaComponent* comp = s.Of(shape))
                chars += comp->GetName().size() + comp->GetLoop().size();
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_BareReadNamesAndLoops)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_EditeCompsInitData(benchmark::State& state)
{
    TSelection& s = Shared();
    // One dialog serves all iterations, so its construction is not timed and InitData refills a
    // dialog already filled.
    TfrmEditeComps dialog;
    for (auto _ : state)
        benchmark::DoNotOptimize(dialog.InitData(s.Project.get(), s.Shapes));
    // Reads 0 when the name box shows "?" after the last fill and 1 for any other text.
    state.counters["names"] = dialog.cbbCompName->currentText() == QStringLiteral("?") ? 0 : 1;
}
BENCHMARK(BM_EditeCompsInitData)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BareSetLoops(benchmark::State& state)
{
    TSelection& s = Shared();
    int turn = 0;
    for (auto _ : state) {
        // Alternating the two paths means that, within a run, no pass sets the value the pass
        // before it has just set.
        const QString& path = s.NewLoops[turn++ % 2];
        for (TCaBaseShape* shape : s.Shapes)
            if (TCaComponent* comp = s.Of(shape))
                comp->SetLoopIDPath(path);
    }
}
BENCHMARK(BM_BareSetLoops)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ViewAppliesNewLoop(benchmark::State& state)
{
    TSelection& s = Shared();
    int turn = 0;
    for (auto _ : state) {
        // The same alternation as in the bare loop, so both sides of the ratio assign changing
        // values.
        const QString& path = s.NewLoops[turn++ % 2];
        for (TCaBaseShape* shape : s.Shapes)
            s.View->ApplyBulkEdit(shape, false, true, QStringLiteral("?"), path);
    }
}
BENCHMARK(BM_ViewAppliesNewLoop)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Made, filled and shown, as the view opens it.
void BM_EditeCompsOpens(benchmark::State& state)
{
    TSelection& s = Shared();
    // Construction and destruction both fall inside the timing. The events are processed before
    // the dialog goes, so the work queued by show is counted too. After the setting benchmarks the
    // components found share one system number instead of fifty.
    for (auto _ : state) {
        TfrmEditeComps dialog;
        dialog.InitData(s.Project.get(), s.Shapes);
        dialog.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_EditeCompsOpens)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The view and the dialogs are widgets, so this needs QApplication, where the other benchmarks
    // make do with QGuiApplication.
    QApplication app(argc, argv);
    benchview::RegisterViewClasses();
    benchmark::Initialize(&argc, argv);
    // The pairs are matched by benchmark name as text, so a renamed function has to be renamed
    // here too.
    benchview::TRatioReporter reporter("BM_EditeCompsInitData", "InitData", "BM_BareReadNamesAndLoops", "bare read");
    reporter.AddRatio("BM_ViewAppliesNewLoop", "view's application", "BM_BareSetLoops", "bare set");
    return benchsteal::RunAndPrintSteal(&reporter);
}
