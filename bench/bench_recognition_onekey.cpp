// The one-key identification on a DXF page of 50,000 device blocks of 40 names, shown in the
// drawing view with each name bound to a point set of its own: the collection of the groups
// against a bare pass reading each entity's class, box and block name; the placing of the
// 50,000 components (overwrite on, one undo step) against a bare creation of the same
// components through the sets and the controller; and the whole run (collection, placing,
// undo record, recalculation), on an empty page and on a page that already holds them. The
// ratios and the CPU steal are printed at the end.
#include "BenchCpuSteal.h"
#include "BenchRecognitionScene.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaHashTable.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/recognition/unCaCADMainEquipmentMsg.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmImage.h"
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times the collection of block groups, the placing of their components and the whole run on one
// shared scene, with a bare pass for each of the first two. The benchmarks hand that scene on to
// each other, so those that make components take them away again with the clock stopped, and the
// next iteration finds an empty page. Each checks its counts and reports an error instead of a
// time when the work was not complete. Collected groups hold pointers into the scene's drawing,
// which stays alive throughout.
constexpr int kNames = 40;
constexpr int kColumns = 250;
constexpr int kRows = 200;
// 250 by 200 gives 50,000 inserts, 1,250 for each of the 40 names.
constexpr int kInserts = kColumns * kRows;

// Padded to two digits, DEV07 for 7, so for these 40 names text order and number order are the
// same.
QString NameOf(int AIndex) { return QStringLiteral("DEV%1").arg(AIndex, 2, 10, QLatin1Char('0')); }

std::unique_ptr<TsgCADImage> MakeDrawing()
{
    auto image = std::make_unique<TsgCADImage>();
    TsgDXFConverter& conv = *image->Converter();
    TsgDXFLayer* layer = conv.LayerByName(QStringLiteral("电气-照明"));
    std::vector<TsgDXFBlock*> blocks;
    for (int k = 0; k < kNames; ++k) {
        auto block = std::make_unique<TsgDXFBlock>();
        block->Name = NameOf(k);
        TsgDXFBlock* b = conv.AddBlock(std::move(block));
        auto side = std::make_unique<TsgDXFLine>();
        side->Point1 = {40, 40, 0};
        side->SetLayer(layer);
        side->Loads(&conv);
        conv.AddEntity(std::move(side), b);
        blocks.push_back(b);
    }
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            // Names go round along the rows: row 1, column 5 is insert 255, and 255 % 40 gives
            // DEV15. The first 40 inserts carry the names 0 to 39 in order.
            TsgDXFBlock* b = blocks[size_t((r * kColumns + c) % kNames)];
            auto insert = std::make_unique<TsgDXFInsert>();
            insert->SetBlock(b);
            insert->BlockName = b->Name;
            // The 100 unit spacing exceeds the block line's reach of 40, so each insert stands
            // apart from its neighbours.
            insert->Point = {100.0 * c, 100.0 * r, 0};
            insert->SetLayer(layer);
            insert->Loads(&conv);
            conv.AddEntity(std::move(insert));
        }
    return image;
}

// The base is given the finished drawing first; the constructor then makes one point set per block
// name and binds the two. Sets keeps the order of the names, so Sets[7] belongs to DEV07, which
// BM_BareCreation relies on.
struct TScene : benchview::TRecognitionScene {
    std::vector<TCaComponentSet*> Sets;

    TScene() : TRecognitionScene(MakeDrawing(), QStringLiteral("设备平面"))
    {
        auto* sets = dynamic_cast<TCaComponentSetList*>(Project->GetComponentSetList());
        for (int k = 0; k < kNames; ++k) {
            Sets.push_back(AddPointSet(QStringLiteral("设备") + NameOf(k)));
            // Binds the block name itself, without the prefix that the set's own name carries,
            // because the block name is what the drawing's inserts have.
            sets->GetMainEquipHashTableList()->Add(NameOf(k), Sets.back());
        }
    }
    TsgDXFConverter* Conv() { return Oper().GetCADImage()->Converter(); }
    int Components() const { return Project->GetCaComponentList()->Count(); }
    // Takes every component of the page away through one undo step of them all.
    bool Clear()
    {
        // The history is emptied first, so the steps of the last run do not pile up from one
        // iteration to the next.
        TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
        history.Clear();
        if (Components() == 0)
            return true;
        // Undoing an addition removes what was added, so all present components are listed in one
        // add command that is then undone. It is never put into the history.
        auto command = std::make_unique<TCaAddShapeUndoCommand>();
        command->SetImageMediator(&TCaImageMediator::GetInstance());
        TCaComponentList* comps = Project->GetCaComponentList();
        // Only gathers; the list is not changed until Undo, so walking it by index is sound.
        for (int i = 0; i < comps->Count(); ++i)
            command->AddBeforeDataObject(comps->GetItem(i));
        QString error;
        const bool undone = command->Undo(error);
        // Success needs both the command's own result and an empty list, so a partial removal is
        // reported too.
        return undone && Components() == 0;
    }
};

// Allocated and never deleted: as a plain static object it would be destroyed after main returns,
// when main's QApplication is already gone.
TScene& Scene()
{
    static TScene* scene = new TScene;
    return *scene;
}

// The floor of the collection: each entity's class, box and block name.
void BM_BareClassBoxNamePass(benchmark::State& state)
{
    TsgDXFConverter* conv = Scene().Conv();
    for (auto _ : state) {
        int inserts = 0;
        double sum = 0;
        qsizetype names = 0;
        const int n = conv->GetCount(csEntities);
        for (int i = 0; i < n; ++i) {
            const TsgDXFEntity* e = conv->GetEntity(csEntities, i);
            // This test also guards the static_cast below, which is valid only for inserts.
            if (e->EntType() != ceInsert)
                continue;
            ++inserts;
            const TFRect& b = e->FBoxRect();
            sum += (b.Right - b.Left) + (b.Top - b.Bottom);
            names += static_cast<const TsgDXFInsert*>(e)->BlockName.size();
        }
        // The three results are used so that the compiler cannot drop the reads that are being
        // measured.
        benchmark::DoNotOptimize(inserts);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(names);
    }
}

void BM_CollectFitInsert(benchmark::State& state)
{
    TScene& s = Scene();
    QStringList names;
    TCaCADMainEquipmentMsg groups;
    // names and groups are reused by all iterations, yet the check below expects exactly 40 names
    // and 50,000 inserts, so a call has to replace the earlier content rather than add to it.
    for (auto _ : state)
        s.Oper().CollectFitInsert(names, groups);
    qsizetype inserts = 0;
    for (const QList<TObject*>& g : groups.FInsertList)
        inserts += g.size();
    // Checked once on the last result, outside the timed loop.
    if (names.size() != kNames || inserts != kInserts)
        state.SkipWithError("not every insert was collected in its group");
    state.counters["groups"] = double(names.size());
}

// The same components made through their sets and the controller, at the same places, with
// nothing else: no overwrite check, no undo record, no notification.
void BM_BareCreation(benchmark::State& state)
{
    TScene& s = Scene();
    TCaImageMediator& m = TCaImageMediator::GetInstance();
    QStringList names;
    TCaCADMainEquipmentMsg groups;
    // Groups and canvas positions are worked out before the loop, so neither collecting nor
    // converting coordinates counts towards the creation.
    s.Oper().CollectFitInsert(names, groups);
    std::vector<std::pair<TCaComponentSet*, QPointF>> places;
    for (qsizetype g = 0; g < groups.FInsertList.size(); ++g)
        for (TObject* o : groups.FInsertList[g]) {
            const TFRect& b = static_cast<TsgDXFEntity*>(o)->FBoxRect();
            // The set is picked by the group's position, which requires the groups to come in the
            // order of the names. The point is the middle of the insert's box: a box from 100 to
            // 140 gives 120.
            places.emplace_back(s.Sets[size_t(g)],
                                s.Oper().CADToCanvasCoords(b.Left + (b.Right - b.Left) / 2, b.Top + (b.Bottom - b.Top) / 2));
        }
    TCaComponentList* comps = s.Project->GetCaComponentList();
    for (auto _ : state) {
        for (const auto& [set, p] : places) {
            std::unique_ptr<TCaBaseItem> made = set->CreateComponent();
            // The set returns a base pointer, so ownership is released and taken up again at once
            // under the component type that the list is given.
            auto* comp = static_cast<TCaComponent*>(made.release());
            std::unique_ptr<TCaComponent> owned(comp);
            comp->SetOwner(comps);
            TCaSectionShape* section = m.CreateSectionShape(comp);
            TCaDigitizerShape* shape = m.CreateDigitizerShape(s.Page, comp->GetDigitizerType());
            m.SetRelationShapeWithSection(section, shape);
            comp->AddBluePrintIDPath(s.Page->GetIDPath());
            // From here the list owns the component, and the moved-from pointer must not be used;
            // the shape pointer is still needed for the point below.
            comps->IOwningList::Add(std::move(owned));
            shape->AddPoint(p.x(), p.y(), TCaDigitizerPoint::StaticClass());
        }
        // Removal is not part of creation. The count is tested first, so a wrong number is
        // reported without trying to clear.
        state.PauseTiming();
        if (s.Components() != kInserts || !s.Clear())
            state.SkipWithError("the made components did not go again");
        state.ResumeTiming();
    }
}

// The run over groups already collected: 50,000 components of 40 sets, overwrite on, one step.
void BM_OneKeyPlacing(benchmark::State& state)
{
    TScene& s = Scene();
    QStringList names;
    TCaCADMainEquipmentMsg groups;
    s.Oper().CollectFitInsert(names, groups);
    int placed = 0;
    for (auto _ : state) {
        // With 1 as the first argument the run waits for OneKeyIdentifyStart; BM_WholeRun passes 0
        // and counts its components right after this call. The groups collected before the loop
        // serve every iteration, because clearing the page removes components, not drawing
        // entities.
        s.Oper().OneKeyIdentifyReady(1, true, &groups);
        s.Oper().OneKeyIdentifyStart(nullptr);
        state.PauseTiming();
        // Read before Clear, which leaves the count at 0.
        placed = s.Components();
        if (!s.Clear())
            state.SkipWithError("the placed components did not go again");
        state.ResumeTiming();
    }
    // Puts the shared mediator back to no pick, so the benchmarks that follow do not start in the
    // state of this one.
    TCaImageMediator::GetInstance().SetPickupMetafileState(pmNone);
    if (placed != kInserts)
        state.SkipWithError("not every insert got its component");
    state.counters["placed"] = double(placed);
}

// Collection and run as the dialog starts it; Arg 1: the page holds the previous run's
// components, which the run overwrites and records for its undo.
void BM_WholeRun(benchmark::State& state)
{
    TScene& s = Scene();
    const bool again = state.range(0) != 0;
    int placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QStringList names;
        TCaCADMainEquipmentMsg groups;
        // The previous run is made with the clock stopped and overwrite off, on a page that is
        // still empty. The history is then cleared, so the timed run starts without the undo step
        // of this preparation.
        if (again) {
            s.Oper().CollectFitInsert(names, groups);
            s.Oper().OneKeyIdentifyReady(0, false, &groups);
            TCaUndoCommandList::GetInstance().Clear();
        }
        state.ResumeTiming();
        s.Oper().CollectFitInsert(names, groups);
        s.Oper().OneKeyIdentifyReady(0, true, &groups);
        state.PauseTiming();
        placed = s.Components();
        if (!s.Clear())
            state.SkipWithError("the placed components did not go again");
        state.ResumeTiming();
    }
    // The same number is expected for both arguments: on a filled page the old components must be
    // replaced, so 50,000 remain and not 100,000.
    if (placed != kInserts)
        state.SkipWithError("not one component per insert");
    state.counters["placed"] = double(placed);
}

} // namespace

// MeasureProcessCPUTime counts the CPU time of all threads of the process, not just the calling
// one, so work handed to other threads is included.
BENCHMARK(BM_BareClassBoxNamePass)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_CollectFitInsert)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
// A fixed three iterations, as here and in the two below, keeps the library from adding more; each
// one also has an untimed removal of 50,000 components.
BENCHMARK(BM_BareCreation)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);
BENCHMARK(BM_OneKeyPlacing)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);
BENCHMARK(BM_WholeRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

int main(int argc, char** argv)
{
    // Must be set before the QApplication is made, which picks its platform plugin then; offscreen
    // lets the view run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Registered ahead of the runs, since the first benchmark to call Scene() builds the project
    // and the view.
    benchview::RegisterViewClasses([] { RegisterCadDrawClasses(); });
    benchmark::Initialize(&argc, argv);
    benchview::TRatioReporter reporter("BM_CollectFitInsert", "collecting the groups", "BM_BareClassBoxNamePass",
                                       "the bare pass");
    // Adds the second ratio; the whole run has no bare counterpart and appears with its own times
    // only.
    reporter.AddRatio("BM_OneKeyPlacing", "placing", "BM_BareCreation", "the bare creation");
    return benchsteal::RunAndPrintSteal(&reporter);
}
