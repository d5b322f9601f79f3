// Rendering CAD drawings into a 1920 x 1080 page buffer: a generated drawing of 200,000
// entities (lines, bulged polylines, arcs, circles, texts, inserts) on one thread and in 16
// bands, against QPainter drawing as many plain lines as the render draws segments into the same
// bands in the same run; and
// a real sample drawing on one thread and in 16 bands.
// CPU steal over the run is printed at the end.
#include "BenchCpuSteal.h"
#include "BusiModel/geometry/unBandDraw.h"
#include "Drawing/cad/kit/unsgCADRender.h"
#include "Drawing/cad/kit/unsgCADdxfImage.h"
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int W = 1920, H = 1080, Entities = 200000;

void FitToBuffer(TsgCADImage& AImage)
{
    const TFRect e = AImage.GetExtents();
    const double s = std::min((W - 20) / (e.Right - e.Left), (H - 20) / (e.Top - e.Bottom));
    QTransform m;
    m.translate(W / 2.0, H / 2.0);
    m.scale(s, -s);
    m.translate(-(e.Left + e.Right) / 2, -(e.Bottom + e.Top) / 2);
    AImage.DrawMatrix = m;
}

// Six kinds in turn over a 10000 x 5600 sheet; inserts of a block of a circle and two lines.
TsgCADImage& Generated()
{
    static const std::unique_ptr<TsgCADImage> image = [] {
        auto owned = std::make_unique<TsgCADImage>();
        TsgCADImage& img = *owned;
        TsgDXFConverter* conv = img.Converter();
        auto block = std::make_unique<TsgDXFBlock>();
        block->Name = QStringLiteral("B");
        for (int i = 0; i < 2; ++i) {
            auto l = std::make_unique<TsgDXFLine>();
            l->Point = {0, double(i) * 4, 0};
            l->Point1 = {8, 4 - double(i) * 4, 0};
            l->SetColor(TsgColorCAD::Index(3));
            block->AddEntity(std::move(l));
        }
        auto bc = std::make_unique<TsgDXFCircle>();
        bc->Point = {4, 2, 0};
        bc->Radius = 2;
        block->AddEntity(std::move(bc));
        TsgDXFBlock* b = conv->AddBlock(std::move(block));
        for (int i = 0; i < b->Count(); ++i)
            conv->Loads(b->Entities(i));
        QRandomGenerator rng(11);
        auto at = [&] { return TFPoint{rng.bounded(10000.0), rng.bounded(5600.0), 0}; };
        for (int i = 0; i < Entities; ++i) {
            std::unique_ptr<TsgDXFEntity> e;
            const TFPoint p = at();
            switch (i % 6) {
            case 0: {
                auto l = std::make_unique<TsgDXFLine>();
                l->Point = p;
                l->Point1 = {p.X + rng.bounded(40.0) - 20, p.Y + rng.bounded(40.0) - 20, 0};
                e = std::move(l);
                break;
            }
            case 1: {
                auto pl = std::make_unique<TsgDXFLWPolyline>();
                for (int k = 0; k < 4; ++k) {
                    pl->PolyPoints.append({p.X + k * 6, p.Y + (k % 2) * 5, 0});
                    pl->Bulges.append(k % 2 ? 0.5 : 0);
                }
                e = std::move(pl);
                break;
            }
            case 2: {
                auto a = std::make_unique<TsgDXFArc>();
                a->Point = p;
                a->Radius = 2 + rng.bounded(10.0);
                a->StartAngle = rng.bounded(360.0);
                a->EndAngle = a->StartAngle + 120;
                e = std::move(a);
                break;
            }
            case 3: {
                auto c = std::make_unique<TsgDXFCircle>();
                c->Point = p;
                c->Radius = 1 + rng.bounded(8.0);
                e = std::move(c);
                break;
            }
            case 4: {
                auto t = std::make_unique<TsgDXFText>();
                t->Point = p;
                t->Height = 2.5;
                t->Text = QStringLiteral("W%1").arg(i);
                e = std::move(t);
                break;
            }
            case 5: {
                auto ins = std::make_unique<TsgDXFInsert>();
                ins->Point = p;
                ins->BlockName = QStringLiteral("B");
                ins->SetBlock(b);
                ins->Angle = rng.bounded(360.0);
                e = std::move(ins);
                break;
            }
            }
            e->SetColor(TsgColorCAD::Index(1 + i % 7));
            conv->Loads(conv->AddEntity(std::move(e)));
        }
        FitToBuffer(img);
        return owned;
    }();
    return *image;
}

// The largest DXF of the shared samples converted from DWG (CA_SHARED_FIXTURES or
// /work/shared/fixtures/cad): the richest in kinds.
TsgCADdxfImage* Sample()
{
    static std::unique_ptr<TsgCADdxfImage> image = []() -> std::unique_ptr<TsgCADdxfImage> {
        const QByteArray env = qgetenv("CA_SHARED_FIXTURES");
        const QString root = env.isEmpty() ? QStringLiteral("/work/shared/fixtures/cad") : QString::fromLocal8Bit(env);
        QFileInfo best;
        for (const QString& dir : {root + QStringLiteral("/dwg/2000"), root + QStringLiteral("/dwg/2004")})
            for (const QFileInfo& f : QDir(dir).entryInfoList({QStringLiteral("*.dxf")}, QDir::Files))
                if (f.size() > best.size())
                    best = f;
        if (!best.exists())
            return nullptr;
        auto img = std::make_unique<TsgCADdxfImage>();
        img->LoadFromFile(best.filePath());
        std::printf("sample drawing: %s, %d entities\n", qPrintable(best.filePath()), img->EntityCount());
        FitToBuffer(*img);
        return img;
    }();
    return image.get();
}

void BM_RenderGenerated(benchmark::State& AState)
{
    TsgCADImage& image = Generated();
    TBitmap32 buffer(W, H);
    image.DrawToBuffer(buffer, int(AState.range(0)));   // the index and fonts made once
    for (auto _ : AState) {
        image.DrawToBuffer(buffer, int(AState.range(0)));
        benchmark::DoNotOptimize(buffer.PixelRow(0));
    }
    AState.counters["entities"] = Entities;
}

// The baseline: QPainter drawing plain hair lines, as many as the generated drawing's render
// draws segments at this view (counted once: 560,880 segments in 33k lines and 103k curves and
// polylines, besides 33k dots; 676,904 before the points of a hair line inside one pixel were
// merged) and about 1 pixel long, into the same bands.
// Lines are sorted by their top so that each band finds its own without a pass over all.
constexpr int PlainSegments = 560880;

void BM_PlainLines(benchmark::State& AState)
{
    QRandomGenerator rng(5);
    std::vector<QLineF> lines(size_t(AState.range(1)));
    const double reach = double(AState.range(2)) / 100;   // |dx|, |dy| up to this many pixels
    for (QLineF& l : lines) {
        const double x = rng.bounded(double(W)), y = rng.bounded(double(H));
        l = QLineF(x, y, x + rng.bounded(2 * reach) - reach, y + rng.bounded(2 * reach) - reach);
    }
    const auto top = [](const QLineF& l) { return std::min(l.y1(), l.y2()); };
    std::sort(lines.begin(), lines.end(), [&](const QLineF& a, const QLineF& b) { return top(a) < top(b); });
    TBitmap32 buffer(W, H);
    for (auto _ : AState) {
        DrawInBands(buffer, int(AState.range(0)), [&](TBitmap32& view, const QRect& band) {
            QPainter& p = view.Painter();
            p.fillRect(band, Qt::black);
            p.setPen(QPen(Qt::white, 0));
            const QRectF clip = QRectF(band).adjusted(-1, -1, 1, 1);
            auto it = std::lower_bound(lines.begin(), lines.end(), clip.top() - 2 * reach - 1,
                                       [&](const QLineF& l, double y) { return top(l) < y; });
            for (; it != lines.end() && top(*it) <= clip.bottom(); ++it)
                if (std::max(it->y1(), it->y2()) >= clip.top())
                    p.drawLine(*it);
            view.EndPaint();
        });
        benchmark::DoNotOptimize(buffer.PixelRow(0));
    }
    AState.counters["lines"] = double(lines.size());
}

void BM_RenderSample(benchmark::State& AState)
{
    TsgCADdxfImage* image = Sample();
    if (!image) {
        AState.SkipWithError("no sample drawings");
        return;
    }
    TBitmap32 buffer(W, H);
    image->DrawToBuffer(buffer, int(AState.range(0)));
    for (auto _ : AState) {
        image->DrawToBuffer(buffer, int(AState.range(0)));
        benchmark::DoNotOptimize(buffer.PixelRow(0));
    }
}

} // namespace

BENCHMARK(BM_RenderGenerated)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
// {bands, lines, reach in hundredths of a pixel}: the fair baseline, then the earlier one
// (200,000 lines up to 4 pixels across in x and y).
BENCHMARK(BM_PlainLines)
    ->Args({1, PlainSegments, 125})
    ->Args({16, PlainSegments, 125})
    ->Args({1, Entities, 400})
    ->Args({16, Entities, 400})
    ->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_RenderSample)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return benchsteal::RunAndPrintSteal();
}
