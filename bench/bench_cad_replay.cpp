// Replaying recorded CAD edits: 1,000 move commands, each restoring its target by handle and
// moving it, on a drawing of 200,000 entities, against the bare 1,000 handle lookups on the
// same drawing. Both start from a dropped handle index, as after a fresh load. CPU steal over
// the run is printed at the end.
#include "BenchCpuSteal.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/unCaCADEditBaseCommand.h"
#include "Drawing/cad/unCaCADEntityEditOper.h"
#include "Drawing/cad/unCaCadGraphic.h"
#include "Drawing/cad/unCaCadImage.h"
#include <QGuiApplication>
#include <cmath>

namespace {

// 200,000 is 500 columns by 400 rows in the grid laid out below. It is also the modulus that picks
// the move targets, so a new value must still share no factor with 7919.
constexpr int EntityCount = 200000;
constexpr int MoveCount = 1000;

// Holds only a handle and two points, so each redo has to find its entity again. ResetImage must
// have been called before CADEditRedo, because the command is built without an image.
class TBenchMoveCommand : public TCaCADEditBaseCommand {
    CA_CLASS(TBenchMoveCommand, TCaCADEditBaseCommand)
public:
    bool CADEditRedo() override
    {
        RestoreTargetEntitys();
        // Takes points 0 and 1 in the order the constructor added them, so both must be present.
        CADEditOper()->MoveSelectedEntities(OperPointList()->GetItem(0), OperPointList()->GetItem(1));
        return true;
    }
};

// Handles[i] is the target of command i: the two lists are filled in one loop and must stay in
// step.
struct TReplayBench {
    TCaCadImage Image;
    TCaCADCommandList Commands;
    QStringList Handles;

    TReplayBench()
    {
        auto drawing = std::make_unique<TsgCADImage>();
        TsgDXFConverter* c = drawing->Converter();
        TsgDXFLayer* layer = c->LayerByName(QStringLiteral("0"));
        for (int i = 0; i < EntityCount; ++i) {
            // Integer division gives the row: i = 1234 lands in column 234, row 2, so x = 2340 and
            // y = 20.
            const double x = (i % 500) * 10.0, y = (i / 500) * 10.0;
            std::unique_ptr<TsgDXFEntity> e;
            // One entity in four is a circle, which makes 50,000 circles and 150,000 lines.
            if (i % 4 == 0) {
                auto circle = std::make_unique<TsgDXFCircle>();
                circle->Point = {x, y, 0};
                circle->Radius = 3;
                e = std::move(circle);
            } else {
                auto line = std::make_unique<TsgDXFLine>();
                line->Point = {x, y, 0};
                line->Point1 = {x + 8, y + 5, 0};
                e = std::move(line);
            }
            e->SetLayer(layer);
            c->AddEntity(std::move(e));
        }
        c->LoadsAll();
        // The drawing is handed over here, so from now on the converter is reached through Image.
        Image.LoadFromCadImage(std::move(drawing));
        TsgDXFConverter* conv = Conv();
        // 7919 shares no factor with 200,000, so the 1,000 picks are all different entities. For
        // example, i = 26 gives 205,894 and wraps to 5,894.
        for (int i = 0; i < MoveCount; ++i) {
            // Spread over the whole drawing.
            const QString handle = QString::number(conv->GetEntity(csEntities, int((i * 7919LL) % EntityCount))->Handle());
            Handles << handle;
            auto command = std::make_unique<TBenchMoveCommand>();
            command->RedoEntitylist()->Add(handle);
            command->OperPointList()->AddCommandPoint(0, 0, TGPointF{10, 10});
            command->OperPointList()->AddCommandPoint(0, 0, TGPointF{11, 10});
            Commands.Add(std::move(command));
        }
    }
    TsgDXFConverter* Conv() { return Image.CadGraphic()->GetCadImg()->Converter(); }
};

// Built on the first call, which each benchmark makes before its timed loop, so the construction
// is not measured. Moves made by one benchmark stay in the drawing for the next.
TReplayBench& Bench()
{
    static TReplayBench bench;
    return bench;
}

void BM_ReplayMoves(benchmark::State& state)
{
    TReplayBench& b = Bench();
    for (auto _ : state) {
        b.Conv()->NotifyFreeing();   // as after a fresh load: the index is built again
        for (int i = 0; i < b.Commands.Count(); ++i) {
            TCaCADEditBaseCommand* command = b.Commands.Command(i);
            command->ResetImage(&b.Image);
            command->CADEditRedo();
        }
    }
    state.counters["moves"] = MoveCount;
}

// The index is dropped inside the timed loop here too, so both benchmarks pay for rebuilding it
// and the difference between them is the cost of the commands and moves.
void BM_BareHandleLookups(benchmark::State& state)
{
    TReplayBench& b = Bench();
    for (auto _ : state) {
        b.Conv()->NotifyFreeing();
        const TsgDXFEntity* last = nullptr;
        for (const QString& h : b.Handles)
            last = b.Conv()->FindEntityByHandleText(h);
        benchmark::DoNotOptimize(last);
    }
}

// The lookups as a scan over the top-level entities, formatting each handle, for scale.
void BM_ScanHandleLookups(benchmark::State& state)
{
    TReplayBench& b = Bench();
    TsgDXFConverter* c = b.Conv();
    for (auto _ : state) {
        const TsgDXFEntity* last = nullptr;
        // Ten lookups instead of 1,000: target k sits at index k * 7919, so with unique handles
        // one iteration formats about 356,000 of them. Multiply the time by 100 to compare it with
        // the other two.
        for (int k = 0; k < 10; ++k)
            for (int i = 0; i < c->GetCount(csEntities); ++i)
                if (QString::number(c->GetEntity(csEntities, i)->Handle()) == b.Handles[k]) {
                    last = c->GetEntity(csEntities, i);
                    break;
                }
        benchmark::DoNotOptimize(last);
    }
    state.counters["lookups"] = 10;
}

} // namespace

BENCHMARK(BM_ReplayMoves)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_BareHandleLookups)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_ScanHandleLookups)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is constructed, so this has to come first.
    // It replaces any value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return benchsteal::RunAndPrintSteal();
}
