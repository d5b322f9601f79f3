// Cutting the 200,000-entity drawing down to a quarter and saving it as a marked piece, against
// writing a drawing of the same entities alone in the same run. Each cut starts from a fresh
// copy, made outside the timing; the entities cut away are freed with the copy, outside it too.
#include "BenchCadDrawing.h"
#include "BenchCpuSteal.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/cad/unCaSplitPiece.h"
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int Entities = 200000;

struct TScene {
    QTemporaryDir Dir;
    TCaCadImage Splitter;
    TCaSplitPiece Piece;
    std::unique_ptr<TsgCADImage> QuarterAlone;
    TScene()
    {
        Splitter.LoadFromCadImage(benchcad::Generate(Entities));
        // The left half of the lower half, in the splitter's pixels.
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        Splitter.CADToCanvasCoords(0, 2800, x1, y1);
        Splitter.CADToCanvasCoords(5000, 0, x2, y2);
        Piece.FStartX = std::trunc(x1), Piece.FStartY = std::trunc(y1);
        Piece.FEndX = std::trunc(x2), Piece.FEndY = std::trunc(y2);
        Piece.NormalizeRect();
        QuarterAlone = benchcad::Generate(Entities);
        CutDrawingToPiece(QuarterAlone.get(), &Splitter, Piece, false);
    }
};

TScene& Scene()
{
    static TScene scene;
    return scene;
}

void BM_CutAndSaveQuarter(benchmark::State& AState)
{
    TScene& s = Scene();
    const QString file = s.Dir.filePath(QStringLiteral("piece.dxf"));
    for (auto _ : AState) {
        AState.PauseTiming();
        std::unique_ptr<TsgCADImage> copy = benchcad::Generate(Entities);
        AState.ResumeTiming();
        auto cutAway = CutDrawingToPiece(copy.get(), &s.Splitter, s.Piece, false);
        RemoveLayoutsOutsideRegion(&s.Splitter, copy.get(), SplitPieceRegion(s.Piece, false));
        SaveSplitDrawing(copy.get(), file);
        AState.PauseTiming();
        cutAway.clear();
        copy.reset();
        AState.ResumeTiming();
    }
    AState.counters["entities"] = double(s.QuarterAlone->Converter()->GetCount(csEntities));
}

// The cut alone, for where the time goes.
void BM_CutQuarter(benchmark::State& AState)
{
    TScene& s = Scene();
    for (auto _ : AState) {
        AState.PauseTiming();
        std::unique_ptr<TsgCADImage> copy = benchcad::Generate(Entities);
        AState.ResumeTiming();
        auto cutAway = CutDrawingToPiece(copy.get(), &s.Splitter, s.Piece, false);
        AState.PauseTiming();
        cutAway.clear();
        copy.reset();
        AState.ResumeTiming();
    }
}

void BM_WriteQuarterAlone(benchmark::State& AState)
{
    TScene& s = Scene();
    const QString file = s.Dir.filePath(QStringLiteral("alone.dxf"));
    for (auto _ : AState)
        TsgCADtoDXF(s.QuarterAlone.get()).SaveToFile(file);
    AState.counters["entities"] = double(s.QuarterAlone->Converter()->GetCount(csEntities));
}

} // namespace

BENCHMARK(BM_WriteQuarterAlone)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_CutQuarter)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_CutAndSaveQuarter)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return benchsteal::RunAndPrintSteal();
}
