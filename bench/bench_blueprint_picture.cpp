// Drawing an 8000 x 6000 raster blueprint page into a full-HD view through its loader, at
// three zooms, beside a bare QPainter::drawImage of the same reduced copy.
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaJpegImage.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Both benchmarks go through Prepare, which sets the load percentage and then loads the one shared
// page into a fresh TCaBitmapLoad. One of them then draws through the loader, the other takes the
// loader's fitted copy and draws it with a plain painter, so the two differ only in the drawing.
// The offsets are view pixels at the current zoom, which keeps the middle of the page in the
// middle of the view.
constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
constexpr int kPageWidth = 8000;
constexpr int kPageHeight = 6000;

// The page, written once as a JPEG file and read as the program reads it.
TCaJpegImage& Page()
{
    // Statics are destroyed in reverse order, so the directory declared first outlives the image
    // read from it.
    static QTemporaryDir dir;
    static TCaJpegImage image;
    static const bool loaded = [] {
        QImage page(kPageWidth, kPageHeight, QImage::Format_RGB32);
        for (int y = 0; y < kPageHeight; ++y) {
            auto* line = reinterpret_cast<QRgb*>(page.scanLine(y));
            // Dark grid lines two pixels wide every 200 pixels over a slow gradient. At the far
            // corner red and blue both reach 255 - 199 = 56, so neither leaves the range 0 to 255.
            for (int x = 0; x < kPageWidth; ++x)
                line[x] = (x % 200 < 2 || y % 200 < 2) ? 0xFF202020 : qRgb(255 - x / 40, 240, 255 - y / 30);
        }
        const QString file = dir.filePath("page.jpg");
        // The writer is a temporary, gone at the end of this statement, so the file is closed
        // before it is loaded.
        QImageWriter(file, "jpeg").write(page);
        image.LoadFromFile(file, QString());
        return true;
    }();
    Q_UNUSED(loaded);
    return image;
}

// The view centred on the page.
double OffsetX(double zoom) { return kPageWidth * zoom / 2 - kViewWidth / 2.0; }
// At zoom 1 the offsets are 3040 and 2460. At zoom 0.1 they are -560 and -240, negative because
// the page is then smaller than the view.
double OffsetY(double zoom) { return kPageHeight * zoom / 2 - kViewHeight / 2.0; }

// Args: zoom in tenths, ImageLoadMemoryPercent.
void Prepare(benchmark::State& state, TCaBitmapLoad& load)
{
    // The setting is shared by the whole process, so each run sets its own value, and does so
    // before Load.
    TCaDrawSetting::GetInstance().GetGraphicsSetting()->SetImageLoadMemoryPercent(qint32(state.range(1)));
    load.SetCaBaseImage(&Page());
    load.Load();
    state.counters["copy_w"] = load.GetFitBitmap().width();
}

void BM_LoaderDrawToView(benchmark::State& state)
{
    const double zoom = state.range(0) / 10.0;
    TCaBitmapLoad load;
    Prepare(state, load);
    QImage view(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.fill(Qt::white);
        load.DrawToView(view, zoom, OffsetX(zoom), OffsetY(zoom));
        benchmark::DoNotOptimize(view.constBits());
    }
}

void BM_BareDrawImage(benchmark::State& state)
{
    const double zoom = state.range(0) / 10.0;
    TCaBitmapLoad load;
    Prepare(state, load);
    const QImage& copy = load.GetFitBitmap();
    // The whole page in view coordinates: (-3040, -2460, 8000, 6000) at zoom 1, (560, 240, 800,
    // 600) at zoom 0.1. The painter clips what falls outside the view.
    const QRect target(int(-OffsetX(zoom)), int(-OffsetY(zoom)), int(kPageWidth * zoom), int(kPageHeight * zoom));
    QImage view(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.fill(Qt::white);
        QPainter painter(&view);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, copy);
        painter.end();
        benchmark::DoNotOptimize(view.constBits());
    }
}

void Zooms(benchmark::internal::Benchmark* b)
{
    for (int percent : {10, 80})
        for (int zoomTenths : {1, 10, 80})
            b->Args({zoomTenths, percent});
    b->ArgNames({"zoom_x10", "percent"})->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_LoaderDrawToView)->Apply(Zooms);
BENCHMARK(BM_BareDrawImage)->Apply(Zooms);

int main(int argc, char** argv)
{
    // A platform already chosen in the environment is kept. The choice has to be made before the
    // application object is constructed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir appDir;
    SetAppPath(appDir.path());
    RegisterGeometryClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TCaDrawSetting::FreeInstance();
    return 0;
}
