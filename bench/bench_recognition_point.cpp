// Point components from like samples on a DXF page of 20,000 like blocks, each with a label
// "L1" above it, shown in the drawing view: collecting and matching the block's and the
// label's like entities over the whole drawing, against a bare pass reading each entity's name
// and box centre in the same run; and the whole run with the placing of the 20,000 components
// (overwrite on), undone between iterations. The ratio and the CPU steal are printed at the end.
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
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmImage.h"
#include <QApplication>
#include <QTemporaryDir>
#include <vector>
#include <benchmark/benchmark.h>

namespace {

constexpr int kColumns = 200;
constexpr int kRows = 100;
constexpr int kBlocks = kColumns * kRows;

std::unique_ptr<TsgCADImage> MakeDrawing()
{
    auto image = std::make_unique<TsgCADImage>();
    TsgDXFConverter& conv = *image->Converter();
    TsgDXFLayer* layer = conv.LayerByName(QStringLiteral("电气-照明"));
    auto block = std::make_unique<TsgDXFBlock>();
    block->Name = QStringLiteral("照明");
    TsgDXFBlock* b = conv.AddBlock(std::move(block));
    auto side = std::make_unique<TsgDXFLine>();
    side->Point1 = {40, 40, 0};
    side->SetLayer(layer);
    side->Loads(&conv);
    conv.AddEntity(std::move(side), b);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            auto insert = std::make_unique<TsgDXFInsert>();
            insert->SetBlock(b);
            insert->BlockName = b->Name;
            insert->Point = {200.0 * c, 300.0 * r, 0};
            insert->SetLayer(layer);
            insert->Loads(&conv);
            conv.AddEntity(std::move(insert));
            auto text = std::make_unique<TsgDXFText>();
            text->Text = QStringLiteral("L1");
            text->Point = {200.0 * c + 5, 300.0 * r + 60, 0};
            text->Height = 20;
            text->SetLayer(layer);
            text->Loads(&conv);
            conv.AddEntity(std::move(text));
        }
    return image;
}

struct TScene : benchview::TRecognitionScene {
    TsgDXFEntity* Block = nullptr;
    TsgDXFEntity* Label = nullptr;

    TScene() : TRecognitionScene(MakeDrawing(), QStringLiteral("照明平面"))
    {
        TCaImageMediator::GetInstance().SetCurComponentSet(AddPointSet(QStringLiteral("灯具")));
        TsgCADImage* cad = Oper().GetCADImage();
        TsgDXFConverter* conv = cad ? cad->Converter() : nullptr;
        for (int i = 0; conv && i < conv->GetCount(csEntities) && !Label; ++i) {
            TsgDXFEntity* e = conv->GetEntity(csEntities, i);
            if (!Block && TCaImageCADOper::IsInsert(e))
                Block = e;
            else if (Block && TCaImageCADOper::IsText(e))
                Label = e;
        }
    }
    void PickSamples()
    {
        Oper().SelectedEntities() = {Block, Label};
        Oper().ClearAssistantList();
        Oper().ResultList().clear();
        Oper().PickedEntityList().clear();
    }
};

TScene& Scene()
{
    static TScene* scene = new TScene;
    return *scene;
}

// The floor: each entity's name and box centre, as every matching needs them at least once.
void BM_BareNameAndCentrePass(benchmark::State& state)
{
    TScene& s = Scene();
    TsgDXFConverter* conv = s.Oper().GetCADImage()->Converter();
    const QString name = QStringLiteral("照明");
    for (auto _ : state) {
        int same = 0;
        double sum = 0;
        const int n = conv->GetCount(csEntities);
        for (int i = 0; i < n; ++i) {
            const TsgDXFEntity* e = conv->GetEntity(csEntities, i);
            const auto* insert = dynamic_cast<const TsgDXFInsert*>(e);
            same += (insert ? insert->BlockName : e->EntName()) == name;
            const TFRect& b = e->FBoxRect();
            sum += b.Left + (b.Right - b.Left) / 2 + b.Top + (b.Bottom - b.Top) / 2;
        }
        benchmark::DoNotOptimize(same);
        benchmark::DoNotOptimize(sum);
    }
}

void BM_CollectAndMatch(benchmark::State& state)
{
    TScene& s = Scene();
    size_t found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.PickSamples();
        state.ResumeTiming();
        s.Oper().CollectLikeEntities();
        found = s.Oper().ResultList().size();
    }
    if (found != size_t(kBlocks))
        state.SkipWithError("not every labelled block was matched");
    state.counters["matched"] = double(found);
    // The label's distance in real units: the range is this plus ten times the drawing setting.
    state.counters["distance"] = s.Oper().Distance();
}

// Matching, placing 20,000 components with overwrite on, notifying and recalculating the
// project; the placing is undone outside the timing.
void BM_WholeRunWithPlacing(benchmark::State& state)
{
    TScene& s = Scene();
    TCaUndoCommandList& undo = TCaUndoCommandList::GetInstance();
    int placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        undo.Clear();
        s.PickSamples();
        s.Oper().SetIsDuplicate(true);
        state.ResumeTiming();
        s.Oper().CollectLikeEntities();
        s.Oper().DisposeAllToMainEntityList();
        state.PauseTiming();
        placed = s.Project->GetCaComponentList()->Count();
        QString error;
        if (!undo.Undo(error))
            state.SkipWithError("the run could not be undone");
        undo.Clear();
        state.ResumeTiming();
    }
    if (placed != kBlocks)
        state.SkipWithError("not every block got its component");
    state.counters["placed"] = double(placed);
}

} // namespace

// The bare pass and the matching are memory bound and their times move with what else the
// machine runs: by default they are repeated, interleaved, and compared by their medians.
BENCHMARK(BM_BareNameAndCentrePass)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_CollectAndMatch)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_WholeRunWithPlacing)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3)->Repetitions(1);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchview::RegisterViewClasses([] { RegisterCadDrawClasses(); });
    // Given first, so that the command line's own settings win.
    std::vector<char*> args{argv[0], const_cast<char*>("--benchmark_repetitions=9"),
                            const_cast<char*>("--benchmark_enable_random_interleaving=true")};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    benchview::TRatioReporter reporter("BM_CollectAndMatch", "collecting and matching", "BM_BareNameAndCentrePass",
                                       "the bare pass");
    return benchsteal::RunAndPrintSteal(&reporter);
}
