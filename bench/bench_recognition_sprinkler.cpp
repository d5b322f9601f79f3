// The sprinkler network recognition on a CAD page shown in the drawing view: a trunk with 2,000
// branches, each with a head in its middle (4,000 branch pieces), among 100,000 short lines
// elsewhere on the page, every line a candidate (recognition by layer is off). The recognition
// (collecting the heads, joining the trunk, tracing, attaching, cutting) is measured against a
// bare pass that builds a grid of every line's ends and queries it once per branch piece end, in
// the same run. The generation (4,000 pipes sized by their heads and 2,000 heads in one undo
// step) is measured against a bare creation of the same components through their sets and the
// controller. The ratio of the tracing and the CPU steal are printed at the end.
#include "BenchCpuSteal.h"
#include "BenchRecognitionScene.h"
#include "BusiModel/project/unCaPipeSizeList.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/recognition/unCaSplashLine.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/recognition/unRecognitionRegistry.h"
#include "Drawing/view/fmSpecSetting.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <unordered_map>

namespace {

constexpr int kBranches = 2000;
constexpr int kNoise = 100000;
// Branch i stands at x = 500 + 1500 * i, so the last one is at 2,999,000. The bare pass works out
// the same places from this constant, so the two have to change together.
constexpr double kPitch = 1500;

// The ends and the layer are filled in before Loads, and only then is the line moved into the
// converter; the local pointer is empty after that.
void AddLine(TsgDXFConverter& AConv, TsgDXFLayer* ALayer, double X0, double Y0, double X1, double Y1)
{
    auto line = std::make_unique<TsgDXFLine>();
    line->Point = {X0, Y0, 0};
    line->Point1 = {X1, Y1, 0};
    line->SetLayer(ALayer);
    line->Loads(&AConv);
    AConv.AddEntity(std::move(line));
}

std::unique_ptr<TsgCADImage> MakeDrawing()
{
    auto image = std::make_unique<TsgCADImage>();
    TsgDXFConverter& conv = *image->Converter();
    TsgDXFLayer* layer = conv.LayerByName(QStringLiteral("喷淋"));
    auto block = std::make_unique<TsgDXFBlock>();
    block->Name = QStringLiteral("喷头");
    TsgDXFBlock* b = conv.AddBlock(std::move(block));
    auto side = std::make_unique<TsgDXFLine>();
    // The diagonal runs from -50 to 50 both ways, so a head's box is 100 wide and centred on its
    // insertion point, halfway up a branch that runs from y = 0 to 2000.
    side->Point = {-50, -50, 0};
    side->Point1 = {50, 50, 0};
    side->SetLayer(layer);
    side->Loads(&conv);
    conv.AddEntity(std::move(side), b);
    const double length = kPitch * kBranches + 1000;
    // The trunk has to be added before the page's other lines, because TScene takes the first line
    // entity it meets as the trunk.
    AddLine(conv, layer, 0, 0, length, 0);
    AddLine(conv, layer, length, 0, length, -500);
    for (int i = 0; i < kBranches; ++i) {
        const double x = 500 + kPitch * i;
        AddLine(conv, layer, x, 0, x, 2000);
        auto insert = std::make_unique<TsgDXFInsert>();
        insert->SetBlock(b);
        insert->BlockName = b->Name;
        insert->Point = {x, 1000, 0};
        insert->SetLayer(layer);
        insert->Loads(&conv);
        conv.AddEntity(std::move(insert));
    }
    // The fixed seed gives the same noise on each run of one build. The lines start at y = 10,000
    // or higher and are 300 long, so none comes below 9,700, while the branches end at 2,000: the
    // noise fills the search but cannot join the network.
    std::mt19937 random(166);
    std::uniform_real_distribution<double> x(-5000, length + 5000), y(10000, 400000), angle(0, 6.283185307179586);
    for (int i = 0; i < kNoise; ++i) {
        // Declarators in one statement are initialised from left to right, so the three draws keep
        // their order; as arguments of one call their order would be open.
        const double px = x(random), py = y(random), a = angle(random);
        AddLine(conv, layer, px, py, px + 300 * std::cos(a), py + 300 * std::sin(a));
    }
    return image;
}

struct TScene : benchview::TRecognitionScene {
    TsgDXFEntity* Trunk = nullptr;
    TsgDXFEntity* Head = nullptr;

    TScene() : TRecognitionScene(MakeDrawing(), QStringLiteral("喷淋系统"))
    {
        // One drawing unit is one real unit (millimetres), as on a drawing of a floor.
        const QPointF o = Oper().CADToCanvasCoords(0, 0), x = Oper().CADToCanvasCoords(1000, 0),
                      y = Oper().CADToCanvasCoords(0, 1000);
        // The canvas length of 1,000 drawing units is measured on each axis and divided into
        // 1,000: if they spanned 250 canvas units, the scale would be 4.
        Page->SetHorizontalScale(1000 / std::hypot(x.x() - o.x(), x.y() - o.y()));
        Page->SetVerticalScale(1000 / std::hypot(y.x() - o.x(), y.y() - o.y()));
        // Without an image the loop does not run and both samples stay null, which
        // BM_TraceSprinkler reports as an error.
        TsgDXFConverter* conv = Oper().GetCADImage() ? Oper().GetCADImage()->Converter() : nullptr;
        for (int i = 0; conv && i < conv->GetCount(csEntities); ++i) {
            TsgDXFEntity* e = conv->GetEntity(csEntities, i);
            if (!Trunk && dynamic_cast<TsgDXFLine*>(e))
                Trunk = e;
            if (!Head && dynamic_cast<TsgDXFInsert*>(e))
                Head = e;
        }
    }
    // The pipe sets of every size in "消防" and the head set made current.
    void PrepareGeneration()
    {
        // Both generation benchmarks call this on the one shared scene; the check keeps a second
        // call from adding all the pipe sets again.
        if (HeadSet)
            return;
        TfrmSpecSetting::FillDefaults(Project.get(), QStringLiteral("中危险级"));
        auto* sets = dynamic_cast<TCaComponentSetList*>(Project->GetComponentSetList());
        const TCaSpecList* rows = Project->GetSpecList();
        for (int i = 0; i < rows->Count(); ++i) {
            auto set = std::make_unique<TCaComponentSet>();
            // The name has to come from PipeCompSetName, since BM_BareCreationOfPipesAndHeads
            // looks its set up by the same function and the same "消防".
            set->SetName(TSplashLine::PipeCompSetName(rows->GetSpecItem(i)->GetName()));
            set->SetCompSpec(QStringLiteral("消防"));
            auto temp = std::make_unique<TCaTemplateComponent>();
            temp->SetName(set->GetName());
            temp->GetParamList()->AddParam(ParamCodeDigitizerType, ParamCodeDigitizerType,
                                           TCaCompParam::ChsDigitizerTypeList().value(int(tdtLines)), false,
                                           QStringLiteral("属性"), ptText, pitInput, etEditBox);
            temp->Calc();
            set->AddTemplateComponent(std::move(temp));
            set->SetOwner(sets);
            sets->Add(set.release());
        }
        // Set last, as a non-null HeadSet marks the whole preparation as done.
        HeadSet = AddPointSet(QStringLiteral("喷头"));
        sets->SetCurrentCompSet(HeadSet);
    }
    TCaComponentSet* HeadSet = nullptr;
    int Recognise()
    {
        // The samples are assigned, not appended, so repeated calls start from the same single
        // head and trunk line.
        Oper().SplashHeadList() = {Head};
        Oper().LineEntities() = {Trunk};
        TCaImageMediator::GetInstance().SetPickupMetafileState(pmLinePickWithSplashHead);
        Oper().LinePickWithSplashHead();
        return int(Oper().SplashHeads().size());
    }
};

TScene& Scene()
{
    // Built on the first call, which comes while a benchmark runs and so after main has made the
    // QApplication. It is never deleted, so no view is destroyed after the application is gone at
    // exit.
    static TScene* scene = new TScene;
    return *scene;
}

void BM_BareGridQueryPerPieceEnd(benchmark::State& state)
{
    TScene& s = Scene();
    TsgDXFConverter* conv = s.Oper().GetCADImage()->Converter();
    const double cell = 1000;
    // The cell's column goes into the upper 32 bits and its row into the lower 32. The mask stops
    // a negative row, such as -1 for y = -500, from spreading its sign bits over the column.
    const auto key = [cell](double X, double Y) {
        return (qint64(std::floor(X / cell)) << 32) ^ (qint64(std::floor(Y / cell)) & 0xffffffffLL);
    };
    for (auto _ : state) {
        std::unordered_map<qint64, std::vector<int>> grid;
        std::vector<const TsgDXFLine*> lines;
        const int n = conv->GetCount(csEntities);
        for (int i = 0; i < n; ++i) {
            const auto* e = dynamic_cast<const TsgDXFLine*>(conv->GetEntity(csEntities, i));
            if (!e)
                continue;
            // A line is entered under both its ends by the index it is about to get in lines, so
            // the push into lines has to come after these two.
            grid[key(e->Point.X, e->Point.Y)].push_back(int(lines.size()));
            grid[key(e->Point1.X, e->Point1.Y)].push_back(int(lines.size()));
            lines.push_back(e);
        }
        double sum = 0;
        // The ends of a branch's two pieces are 0 to 1000 and 1000 to 2000, so y = 1000 is asked
        // for twice, making 8,000 queries. For b = 1, x is 2000 and the cells are column 2, rows
        // 0, 1, 1 and 2.
        for (int b = 0; b < kBranches; ++b)
            for (double y : {0.0, 1000.0, 1000.0, 2000.0})
                if (const auto it = grid.find(key(500 + kPitch * b, y)); it != grid.end())
                    for (int i : it->second)
                        sum += lines[size_t(i)]->Point.X + lines[size_t(i)]->Point1.Y;
        benchmark::DoNotOptimize(sum);
    }
}

void BM_TraceSprinkler(benchmark::State& state)
{
    TScene& s = Scene();
    if (!s.Trunk || !s.Head) {
        state.SkipWithError("no trunk or no head");
        return;
    }
    int heads = 0;
    for (auto _ : state)
        heads = s.Recognise();
    int pieces = 0;
    for (const TSplashLine* l : s.Oper().SplashLineItems())
        pieces += l->FsgEntity != nullptr;
    // Two pieces for each branch and one more make 4,001. Only the last iteration is checked,
    // because each one overwrites the result before it.
    if (heads != kBranches || pieces != 2 * kBranches + 1)
        state.SkipWithError(("the network was not traced whole: " + std::to_string(heads) + " heads, "
                             + std::to_string(pieces) + " pieces")
                                .c_str());
    state.counters["heads"] = double(heads);
    state.counters["pieces"] = double(pieces);
}

// The pipes and heads of the recognised network: each piece that feeds heads and each head.
void GenerationInput(TScene& s, std::vector<std::pair<TGPointF, TGPointF>>& APipes, std::vector<QPointF>& AHeads)
{
    // The first item of the list is left out even if it has heads. Calling front() here is fine
    // for an empty list, as the body is then never reached.
    for (const TSplashLine* l : s.Oper().AllSplashLineList())
        if (!l->IsRemoved() && l->HasSplashHead() && l != s.Oper().AllSplashLineList().front())
            APipes.push_back({l->Start(), l->End()});
    // Head positions are in drawing units and are converted here, because DrawToGraphic32 is given
    // canvas points.
    for (const TSplashHead* h : s.Oper().SplashHeads())
        AHeads.push_back(s.Oper().CADToCanvasCoords(h->FX, h->FY));
}

void Undo(benchmark::State& state)
{
    QString error;
    if (!TCaUndoCommandList::GetInstance().Undo(error))
        state.SkipWithError("the step could not be undone");
}

void BM_BareCreationOfPipesAndHeads(benchmark::State& state)
{
    TScene& s = Scene();
    s.PrepareGeneration();
    auto* sets = dynamic_cast<TCaComponentSetList*>(s.Project->GetComponentSetList());
    // All pipes are created in the DN25 set here, so this floor contains no choice of size. The
    // set exists only after PrepareGeneration.
    TCaComponentSet* pipes = sets->FindItemByNameAndSpec(TSplashLine::PipeCompSetName(QStringLiteral("DN25")), QStringLiteral("消防"));
    s.Recognise();
    std::vector<std::pair<TGPointF, TGPointF>> runs;
    std::vector<QPointF> heads;
    GenerationInput(s, runs, heads);
    for (auto _ : state) {
        auto undo = std::make_unique<TCaAddShapeUndoCommand>();
        undo->SetImageMediator(&TCaImageMediator::GetInstance());
        undo->SetCanUndo(true);
        // The raw pointer is taken before the command moves into the undo list. Pipes and heads
        // are both recorded in this one step, so a single Undo per iteration is enough.
        TCaAddShapeUndoCommand* step = undo.get();
        TCaUndoCommandList::GetInstance().AddCommand(std::move(undo));
        for (const auto& r : runs) {
            std::vector<std::vector<TGPointF>> list{{r.first, r.second}};
            s.Oper().GenSplashLineComps(false, list, step, s.Page, pipes);
        }
        int ignored = 0;
        s.Oper().DrawToGraphic32(heads, ignored, step);
        step->SetCanUndo(false);
        state.PauseTiming();
        Undo(state);
        state.ResumeTiming();
    }
    state.counters["pipes"] = double(runs.size());
    state.counters["heads"] = double(heads.size());
}

void BM_GenerateSprinkler(benchmark::State& state)
{
    TScene& s = Scene();
    s.PrepareGeneration();
    int made = 0;
    for (auto _ : state) {
        // The network is recognised afresh before each generation and the result undone after it,
        // both with the clock stopped, so only FixUpSplashHeadandLine is timed.
        state.PauseTiming();
        s.Recognise();
        state.ResumeTiming();
        made = s.Oper().FixUpSplashHeadandLine();
        state.PauseTiming();
        Undo(state);
        state.ResumeTiming();
    }
    // 3 * 2000 stands for 4,000 pipes and 2,000 heads. It is a lower bound, so further components
    // do not fail the run.
    if (made < 3 * kBranches)
        state.SkipWithError(("generation made " + std::to_string(made) + " components").c_str());
    state.counters["made"] = double(made);
}

} // namespace

// Real time decides how many iterations are run, and the CPU time covers the whole process, so
// work done on other threads is counted too.
BENCHMARK(BM_BareCreationOfPipesAndHeads)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_GenerateSprinkler)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_BareGridQueryPerPieceEnd)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_TraceSprinkler)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is constructed, so this has to come first;
    // with it no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchview::RegisterViewClasses([] {
        RegisterCadDrawClasses();
        RegisterRecognitionClasses();
    });
    benchmark::Initialize(&argc, argv);
    // The benchmarks are named here by text, so renaming one of the functions means changing these
    // strings as well.
    benchview::TRatioReporter reporter("BM_TraceSprinkler", "tracing the sprinkler network", "BM_BareGridQueryPerPieceEnd",
                                       "the bare pass");
    return benchsteal::RunAndPrintSteal(&reporter);
}
