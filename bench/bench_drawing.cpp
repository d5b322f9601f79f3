// Drawing into a full-HD drawing buffer: 100,000 lines, dashes and bands, and a mixed page of
// 200,000 primitives. Every figure has its QPainter baseline on the same premultiplied buffer
// in the same run (the *_QPainter rows).
#include "BusiModel/geometry/unBandDraw.h"
#include "BusiModel/geometry/unBitmapText.h"
#include "BusiModel/geometry/unCaBufferDraw.h"
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

// With CA_BENCH_CHECKSUM set, a benchmark prints a hash of the pixels it drew to stderr, so that
// a change meant to be faster can be checked to leave every pixel as it was.
void PrintChecksum(const char* AWhat, const QImage& Image)
{
    if (!qEnvironmentVariableIsSet("CA_BENCH_CHECKSUM"))
        return;
    const size_t h = qHashBits(Image.constBits(), size_t(Image.sizeInBytes()), 0);
    std::fprintf(stderr, "checksum %s %016zx\n", AWhat, h);
}

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSegments = 100000;
constexpr TColor32 kOutline = 0xFF0000FF;
constexpr TColor32 kFill = 0x800000FF;

struct Segment {
    double x1, y1, x2, y2;
};

// Segments of up to 200 pixels on each axis, some reaching past the buffer's edges; the same
// set every run.
const std::vector<Segment>& Segments()
{
    static const std::vector<Segment> segs = [] {
        std::mt19937 rng(12345);
        std::uniform_real_distribution<double> x(-100, kWidth + 100), y(-100, kHeight + 100), d(-200, 200);
        std::vector<Segment> v;
        v.reserve(kSegments);
        for (int i = 0; i < kSegments; ++i) {
            const double sx = x(rng), sy = y(rng);
            v.push_back({ sx, sy, sx + d(rng), sy + d(rng) });
        }
        return v;
    }();
    return segs;
}

// Pipe runs: segments 20 to 200 pixels long in any direction.
Segment RandomRun(std::mt19937& rng)
{
    std::uniform_real_distribution<double> x(0, kWidth), y(0, kHeight), len(20, 200), turn(0, 2 * M_PI);
    const double sx = x(rng), sy = y(rng), l = len(rng), a = turn(rng);
    return { sx, sy, sx + l * std::cos(a), sy + l * std::sin(a) };
}

const std::vector<Segment>& Runs()
{
    static const std::vector<Segment> runs = [] {
        std::mt19937 rng(4711);
        std::vector<Segment> v;
        v.reserve(kSegments);
        for (int i = 0; i < kSegments; ++i)
            v.push_back(RandomRun(rng));
        return v;
    }();
    return runs;
}

void DrawSegments(benchmark::State& state, const std::vector<Segment>& segs, double width,
    TColor32 outline = kOutline, TColor32 fill = kFill)
{
    TBitmap32 buffer(kWidth, kHeight);
    TCaBufferDraw draw;
    draw.SetOverFlowUsedGdiPlusDraw(true);
    for (auto _ : state) {
        buffer.Clear(0xFFFFFFFF);
        for (const Segment& s : segs)
            draw.DrawLine(buffer, s.x1, s.y1, s.x2, s.y2, outline, fill, width);
        benchmark::DoNotOptimize(buffer.Image().constBits());
    }
    PrintChecksum(qPrintable(QStringLiteral("lines width %1 colours %2 %3").arg(width).arg(outline, 0, 16).arg(fill, 0, 16)), buffer.Image());
    state.SetItemsProcessed(state.iterations() * qint64(segs.size()));
}

// The same segments through QPainter: width 0 is its aliased one-pixel line, other widths are
// anti-aliased lines of that width with flat caps in the fill colour.
void DrawSegmentsQPainter(
    benchmark::State& state, const std::vector<Segment>& segs, double width, TColor32 fill = kFill)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(0xFFFFFFFF);
        QPainter p(&image);
        if (width > 0) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(ToQColor(fill), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        } else {
            p.setPen(QPen(ToQColor(kOutline), 1));
        }
        for (const Segment& s : segs)
            p.drawLine(QPointF(s.x1, s.y1), QPointF(s.x2, s.y2));
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * qint64(segs.size()));
}

void BM_ThinLines(benchmark::State& state)
{
    DrawSegments(state, Segments(), 0);
}
void BM_ThinLines_QPainter(benchmark::State& state)
{
    DrawSegmentsQPainter(state, Segments(), 0);
}

void BM_DashLines(benchmark::State& state)
{
    TBitmap32 buffer(kWidth, kHeight);
    TCaBufferDraw draw;
    const auto& segs = Segments();
    for (auto _ : state) {
        buffer.Clear(0xFFFFFFFF);
        for (const Segment& s : segs)
            draw.DrawDashLine(buffer, s.x1, s.y1, s.x2, s.y2, 0xFFFF0000, 0xFF0000FF);
        benchmark::DoNotOptimize(buffer.Image().constBits());
    }
    PrintChecksum("dashed lines", buffer.Image());
    state.SetItemsProcessed(state.iterations() * kSegments);
}

void BM_ThickLines(benchmark::State& state)
{
    DrawSegments(state, Segments(), 3);
}
void BM_ThickLines_QPainter(benchmark::State& state)
{
    DrawSegmentsQPainter(state, Segments(), 3);
}

// Argument 0: opaque pipes (outline and fill); 1: translucent ones.
constexpr TColor32 kPipeOutline[] = { 0xFF0050C0, kOutline };
constexpr TColor32 kPipeFill[] = { 0xFF3080FF, kFill };

void BM_Bands(benchmark::State& state)
{
    DrawSegments(state, Runs(), 4, kPipeOutline[state.range(0)], kPipeFill[state.range(0)]);
}
void BM_Bands_QPainter(benchmark::State& state)
{
    DrawSegmentsQPainter(state, Runs(), 4, kPipeFill[state.range(0)]);
}

// --- A mixed page ---------------------------------------------------------------------------

constexpr int kMixedItems = 200000;

enum TItemKind : quint8 { ikLine, ikBand, ikArea, ikText };

struct TItem {
    TItemKind Kind;
    TArrayGPointF Points;
    QRectF Bounds;
    QString Text;
};

// 55% one-pixel lines, 30% 4-px bands, 10% polygons of 4 to 6 points (devices, 10 to 50
// pixels across), 5% labels.
const std::vector<TItem>& MixedItems()
{
    static const std::vector<TItem> items = [] {
        std::mt19937 rng(2024);
        std::uniform_int_distribution<int> pick(0, 99), corners(4, 6), num(15, 300);
        std::uniform_real_distribution<double> x(0, kWidth), y(0, kHeight), radius(5, 25);
        std::vector<TItem> v;
        v.reserve(kMixedItems);
        for (int i = 0; i < kMixedItems; ++i) {
            TItem item;
            const int k = pick(rng);
            item.Kind = k < 55 ? ikLine : k < 85 ? ikBand : k < 95 ? ikArea : ikText;
            if (item.Kind == ikArea) {
                const double cx = x(rng), cy = y(rng), r = radius(rng);
                const int n = corners(rng);
                for (int c = 0; c < n; ++c)
                    item.Points << TGPointF { cx + r * std::cos(2 * M_PI * c / n), cy + r * std::sin(2 * M_PI * c / n) };
            } else {
                const Segment s = RandomRun(rng);
                item.Points << TGPointF { s.x1, s.y1 } << TGPointF { s.x2, s.y2 };
                if (item.Kind == ikText)
                    item.Text = QStringLiteral("DN%1").arg(num(rng));
            }
            double l = HUGE_VAL, t = HUGE_VAL, r = -HUGE_VAL, b = -HUGE_VAL;
            for (const TGPointF& p : item.Points) {
                l = std::min(l, p.x);
                t = std::min(t, p.y);
                r = std::max(r, p.x);
                b = std::max(b, p.y);
            }
            // Labels reach a text height around their line.
            const double m = item.Kind == ikText ? 24 : 3;
            item.Bounds = QRectF(QPointF(l - m, t - m), QPointF(r + m, b + m));
            v.push_back(std::move(item));
        }
        return v;
    }();
    return items;
}

// The items by rows of the page: each stripe of kStripeRows rows lists, in drawing order, the
// items whose bounds meet it, so that a band looks only at the items near its rows rather than
// at the whole page.
constexpr int kStripeRows = 16;

const std::vector<std::vector<int>>& Stripes()
{
    static const std::vector<std::vector<int>> stripes = [] {
        std::vector<std::vector<int>> v((kHeight + kStripeRows - 1) / kStripeRows);
        const std::vector<TItem>& items = MixedItems();
        for (int i = 0; i < int(items.size()); ++i) {
            const QRectF& b = items[size_t(i)].Bounds;
            const int first = std::max(0, int(std::floor(b.top())) / kStripeRows);
            const int last = std::min(int(v.size()) - 1, int(std::floor(b.bottom())) / kStripeRows);
            for (int s = first; s <= last; ++s)
                v[size_t(s)].push_back(i);
        }
        return v;
    }();
    return stripes;
}

// The items whose bounds meet Rect, in drawing order.
std::vector<int> ItemsMeeting(const QRect& Rect)
{
    const std::vector<std::vector<int>>& stripes = Stripes();
    const std::vector<TItem>& items = MixedItems();
    const int first = std::max(0, Rect.top() / kStripeRows);
    const int last = std::min(int(stripes.size()) - 1, Rect.bottom() / kStripeRows);
    const QRectF r(Rect);
    std::vector<int> found;
    if (first == 0 && last == int(stripes.size()) - 1) { // the whole page: no need of the stripes
        for (int i = 0; i < int(items.size()); ++i)
            if (items[size_t(i)].Bounds.intersects(r))
                found.push_back(i);
        return found;
    }
    auto firstStripe = [&](int i) { return std::max(0, int(std::floor(items[size_t(i)].Bounds.top())) / kStripeRows); };
    for (int s = first; s <= last; ++s)
        for (const int i : stripes[size_t(s)])
            // An item listed in several stripes of the rectangle is taken from the first.
            if (std::max(firstStripe(i), first) == s && items[size_t(i)].Bounds.intersects(r))
                found.push_back(i);
    if (first < last)
        std::sort(found.begin(), found.end());
    return found;
}

// Draws the items whose bounds meet Rect.
void DrawMixed(TBitmap32& Buffer, const QRect& Rect)
{
    TCaBufferDraw draw;
    draw.SetOverFlowUsedGdiPlusDraw(true);
    const std::vector<TItem>& items = MixedItems();
    for (const int i : ItemsMeeting(Rect)) {
        const TItem& item = items[size_t(i)];
        const TGPointF& a = item.Points[0];
        const TGPointF& b = item.Points.back();
        switch (item.Kind) {
        case ikLine:
            draw.DrawLine(Buffer, a.x, a.y, b.x, b.y, 0xFF303030, 0, 0);
            break;
        case ikBand:
            draw.DrawLine(Buffer, a.x, a.y, b.x, b.y, 0xFF0050C0, 0xFF3080FF, 4);
            break;
        case ikArea:
            draw.DrawArea(Buffer, item.Points, int(item.Points.size()), 0xFF008000, 0x6040C040);
            break;
        case ikText:
            DrawTextAlongLine(Buffer, 0, 0, 0, 0, 1, a, b, item.Text, 9, clBlack, QStringLiteral("DejaVu Sans"), 2, 0, 2);
            break;
        }
    }
}

void BM_Mixed_OneThread(benchmark::State& state)
{
    TBitmap32 buffer(kWidth, kHeight);
    Stripes();
    for (auto _ : state) {
        buffer.Clear(0xFFFFFFFF);
        DrawMixed(buffer, QRect(0, 0, kWidth, kHeight));
        benchmark::DoNotOptimize(buffer.Image().constBits());
    }
    PrintChecksum("mixed page", buffer.Image());
    state.SetItemsProcessed(state.iterations() * kMixedItems);
}

// The page in horizontal bands at once (argument: the number of bands).
void BM_Mixed_Bands(benchmark::State& state)
{
    TBitmap32 buffer(kWidth, kHeight);
    Stripes();
    for (auto _ : state) {
        buffer.Clear(0xFFFFFFFF);
        DrawInBands(buffer, int(state.range(0)), DrawMixed);
        benchmark::DoNotOptimize(buffer.Image().constBits());
    }
    PrintChecksum("mixed page", buffer.Image()); // the same pixels in bands
    state.SetItemsProcessed(state.iterations() * kMixedItems);
}

// Baseline: plain QPainter lines of the page's segments, each band its own painter over its
// rows (argument 0: bands, 1: anti-aliased).
void BM_Mixed_QPainterLinesInBands(benchmark::State& state)
{
    TBitmap32 buffer(kWidth, kHeight);
    const bool aa = state.range(1) != 0;
    Stripes();
    for (auto _ : state) {
        buffer.Clear(0xFFFFFFFF);
        DrawInBands(buffer, int(state.range(0)), [aa](TBitmap32& view, const QRect& rect) {
            QPainter& p = view.Painter();
            p.setRenderHint(QPainter::Antialiasing, aa);
            p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
            for (const int i : ItemsMeeting(rect)) {
                const TItem& item = MixedItems()[size_t(i)];
                p.drawLine(QPointF(item.Points[0].x, item.Points[0].y),
                    QPointF(item.Points.back().x, item.Points.back().y));
            }
        });
        benchmark::DoNotOptimize(buffer.Image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * kMixedItems);
}

} // namespace

BENCHMARK(BM_ThinLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThinLines_QPainter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DashLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThickLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThickLines_QPainter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bands)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bands_QPainter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mixed_OneThread)->Unit(benchmark::kMillisecond);
// The CPU column of the band rows is that of every thread of the process.
BENCHMARK(BM_Mixed_Bands)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_Mixed_QPainterLinesInBands)
    ->Args({ 8, 0 })
    ->Args({ 8, 1 })
    ->Args({ 16, 1 })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
