// A CAD page of 200,000 entities (lines, bulged polylines, circles, texts) as the view works it:
// picking the entity under a point from the last render against a bare loop over the entity
// boxes; painting the main view from a filled hold against a bare drawImage of the same pixels;
// and rendering a 2000 x 2000 hold in bands over every core. CPU steal is printed at the end.
#include "BenchCadDrawing.h"
#include "BenchCpuSteal.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/cad/unCaCadLoad.h"
#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

constexpr int Entities = 200000, ViewW = 1920, ViewH = 1080;

// The page: image and load strategy, the main view at 0.5 with a zoom factor of 2, so that the
// hold is rendered at the view's own scale and painted 1:1.
struct TPage {
    TCaCadImage Image;
    TCaCadLoad Load;
    QImage View{ViewW, ViewH, QImage::Format_ARGB32_Premultiplied};
    double Scale = 0.5;
    TPage()
    {
        RegisterCadDrawClasses();
        Image.LoadFromCadImage(benchcad::Generate(Entities));
        Load.SetCaBaseImage(&Image);
        Load.SetZoomFactor(2);
        Load.DrawToView(View, Scale, 0, 0);
    }
};

TPage& Page()
{
    static TPage page;
    return page;
}

std::vector<QPointF> Points(int ACount, double AWidth, double AHeight)
{
    QRandomGenerator rng(3);
    std::vector<QPointF> points(static_cast<size_t>(ACount));
    for (QPointF& p : points)
        p = QPointF(rng.bounded(AWidth), rng.bounded(AHeight));
    return points;
}

void BM_PickFromSelectionMatrix(benchmark::State& AState)
{
    TPage& page = Page();
    TCaCadGraphic* g = page.Image.CadGraphic();
    g->StartSelection();
    page.Load.UnLoadViewData();
    page.Load.DrawToView(page.View, page.Scale, 0, 0);
    // Bitmap points inside the held part of the drawing.
    const TFloatRect2D& held = page.Load.OriginData()->HoldCADRect();
    const std::vector<QPointF> points = Points(1024, held.Right - held.Left, held.Bottom - held.Top);
    size_t i = 0, found = 0;
    for (auto _ : AState) {
        const QPointF& p = points[i++ % points.size()];
        found += g->FindEntityBitmapCoord(held.Left + p.x(), held.Top + p.y()) != nullptr;
    }
    g->StopSelection();
    AState.counters["found"] = double(found) / double(std::max<size_t>(i, 1));
}

void BM_PickBareBoxLoop(benchmark::State& AState)
{
    TPage& page = Page();
    TsgCADImage* kit = page.Image.CadGraphic()->GetCadImg();
    const TsgDXFLayout* layout = kit->CurrentLayout();
    const std::vector<QPointF> points = Points(1024, 10000, 5600);
    size_t i = 0, found = 0;
    for (auto _ : AState) {
        const QPointF& p = points[i++ % points.size()];
        const TsgDXFEntity* hit = nullptr;
        for (int k = 0; k < layout->Count(); ++k) {
            const TFRect& b = layout->Entities(k)->FBoxRect();
            if (p.x() >= b.Left && p.x() <= b.Right && p.y() >= b.Bottom && p.y() <= b.Top)
                hit = layout->Entities(k);
        }
        found += hit != nullptr;
        benchmark::DoNotOptimize(hit);
    }
    AState.counters["found"] = double(found) / double(std::max<size_t>(i, 1));
}

void BM_ViewFromFilledHold(benchmark::State& AState)
{
    TPage& page = Page();
    page.Load.DrawToView(page.View, page.Scale, 0, 0);
    for (auto _ : AState) {
        // A pan of a few pixels inside the hold: painted from memory.
        page.Load.DrawToView(page.View, page.Scale, double(AState.iterations() % 8), 0);
        benchmark::DoNotOptimize(page.View.constBits());
    }
}

void BM_BareDrawImage(benchmark::State& AState)
{
    TPage& page = Page();
    const QImage& held = page.Load.OriginData()->HoldCADBitmap();
    for (auto _ : AState) {
        QPainter p(&page.View);
        p.drawImage(QPoint(-int(AState.iterations() % 8), 0), held);
        p.end();
        benchmark::DoNotOptimize(page.View.constBits());
    }
}

void BM_HoldRender2000(benchmark::State& AState)
{
    TPage& page = Page();
    QImage hold(2000, 2000, QImage::Format_ARGB32_Premultiplied);
    // At 0.2 the 2000 pixels hold all 10000 units of width: every entity lies in the render.
    for (auto _ : AState) {
        page.Image.GetBitmap32(0.2, 0, 0, hold);
        benchmark::DoNotOptimize(hold.constBits());
    }
}

// The floor of the hold render: the kit drawing the same 2000 x 2000 pixels straight into a
// buffer of its own, on one thread and in one band per core (0).
void BM_BareKitRender2000(benchmark::State& AState)
{
    TPage& page = Page();
    TsgCADImage* kit = page.Image.CadGraphic()->GetCadImg();
    TBitmap32 buffer(2000, 2000);
    const QTransform saved = kit->DrawMatrix;
    kit->DrawMatrix = kit->StretchMatrix(QRectF(0, 0, page.Image.Width() * 0.2, page.Image.Height() * 0.2));
    // Small texts as boxes, as in the graphic's render.
    auto* target = dynamic_cast<ICaCadDrawBuffer*>(kit);
    target->SetBufferDrawParam(&buffer, 0.2, 0, 0, nullptr);
    for (auto _ : AState) {
        kit->DrawToBuffer(buffer, int(AState.range(0)));
        benchmark::DoNotOptimize(buffer.PixelRow(0));
    }
    target->SetBufferDrawParam(nullptr, 0.2, 0, 0, nullptr);
    kit->DrawMatrix = saved;
}

} // namespace

BENCHMARK(BM_PickFromSelectionMatrix)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_PickBareBoxLoop)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_ViewFromFilledHold)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_BareDrawImage)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_HoldRender2000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_BareKitRender2000)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return benchsteal::RunAndPrintSteal();
}
