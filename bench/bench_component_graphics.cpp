// Redraws of pipes through the line graphic: 20,000 five-point pipes with their remark labels,
// all in view, on a full-HD buffer (in bands and on one thread), and a page of 100,000 pipes
// of which about 1,000 lie in view, found through the list's index (with and without labels). QPainter draws the same polylines in the same run
// (the *_QPainter rows); the ratios are printed at the end.
#include "../tests/support/ComponentStandIn.h"
#include "BusiModel/expressions/unCaRemarkRule.h"
#include "BusiModel/geometry/unBandDraw.h"
#include "BusiModel/geometry/unCaBufferDraw.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include <QGuiApplication>
#include <QMap>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <random>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kViewPipes = 20000;
constexpr int kPagePipes = 100000;
// The page is 10 x 10 views; one of them is drawn.
constexpr int kPageTiles = 10;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

class TBenchParams : public ICaParamExprList {
public:
    QString GetParamExprByCode(const QString& ACode) const override { return Exprs.value(ACode); }
    QMap<QString, QString> Exprs;
};

// A water pipe with a colour and its remark label on.
class TBenchPipeComponent : public TCaBaseItem, public TComponentStandIn {
    Q_GADGET
    CA_CLASS(TBenchPipeComponent, TCaBaseItem)
public:
    TBenchPipeComponent() { Params.Exprs = { { U("公称管径D_0"), U("100") } }; }
    TColor GetDigitizerColor() const override { return 0xC05000; }
    bool GetIsShowLineHint() override { return ShowLabels; }
    QString GetCompSpec() const override { return U("给排水"); }
    QString GetCompCategory() const override { return U("管道"); }
    ICaParamExprList* FetchParamList() override { return &Params; }
    TBenchParams Params;
    bool ShowLabels = true;
};

// The page: the root the pipes find their component through.
class TBenchPage : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TBenchPage, TCaBaseItem)
public:
    TBenchPage() { Shapes.SetOwner(this); }
    TObject* FindItemByIDPath(const QString& vIDPath) override
    {
        return vIDPath == QLatin1String("1") ? &Component : nullptr;
    }
    TBenchPipeComponent Component;
    TCaShapeList Shapes;
};

// Rule 给排水 / 管道 labels each segment with the nominal diameter and its length.
void FillRemarkRules()
{
    RemarkRuleList = std::make_unique<TCaRemarkRuleList>();
    TRule* water = RemarkRuleList->AddItem(U("给排水"), U("给排水专业"));
    IRuleBranch* pipes = water->AddBranch(U("构件大类"), U("管道"));
    for (const char* item : { "公称管径D_0", "分段长度" })
        dynamic_cast<TRuleBranch*>(pipes->AddBranch(U("参数项目"), U(item)))->SetValue(U("T"));
}

using TPolyline = std::vector<QPointF>;

// Five points from a start inside [X0, X0 + kWidth) x [Y0, Y0 + kHeight), segments 30 to 150
// units long in any direction.
TPolyline RandomPipe(std::mt19937& rng, double X0, double Y0)
{
    std::uniform_real_distribution<double> x(0, kWidth), y(0, kHeight), len(30, 150), turn(0, 2 * M_PI);
    TPolyline p { QPointF(X0 + x(rng), Y0 + y(rng)) };
    for (int k = 1; k < 5; ++k) {
        const double l = len(rng), a = turn(rng);
        p.push_back(p.back() + QPointF(l * std::cos(a), l * std::sin(a)));
    }
    return p;
}

struct TPipes {
    TBenchPage Page;
    std::vector<TPolyline> Lines;

    explicit TPipes(const std::vector<TPolyline>& ALines, bool ALabels = true) : Lines(ALines)
    {
        Page.Component.ShowLabels = ALabels;
        for (size_t i = 0; i < Lines.size(); ++i) {
            auto shape = std::make_unique<TCaDigitizerShape>();
            shape->SetOwner(&Page.Shapes);
            shape->SetID(quint32(i + 10));
            shape->SetName(U("给水管"));
            shape->SetSectionShapeIdPath(QStringLiteral("1\\2\\3"));
            shape->SetGraphicClassType(TCaShapeLine::StaticClass());
            for (const QPointF& p : Lines[i])
                shape->GetPointList()->AddPoint(p.x(), p.y(), nullptr);
            (void)Page.Shapes.Add(std::move(shape));
        }
    }
};

void Prepare()
{
    static const bool once = [] {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        FillRemarkRules();
        return true;
    }();
    (void)once;
}

TPipes& ViewPipes()
{
    Prepare();
    static TPipes pipes([] {
        std::mt19937 rng(4242);
        std::vector<TPolyline> v;
        for (int i = 0; i < kViewPipes; ++i)
            v.push_back(RandomPipe(rng, 0, 0));
        return v;
    }());
    return pipes;
}

// 1,000 pipes start in each view-sized tile of the page; the view is the tile at the origin.
std::vector<TPolyline> PageLines()
{
    std::mt19937 rng(777);
    std::vector<TPolyline> v;
    const int perTile = kPagePipes / (kPageTiles * kPageTiles);
    for (int ty = 0; ty < kPageTiles; ++ty)
        for (int tx = 0; tx < kPageTiles; ++tx)
            for (int i = 0; i < perTile; ++i)
                v.push_back(RandomPipe(rng, tx * kWidth, ty * kHeight));
    return v;
}

TPipes& PagePipes()
{
    Prepare();
    static TPipes pipes(PageLines());
    return pipes;
}

// The same page with the labels off: what the list costs beside the labels' text.
TPipes& UnlabelledPagePipes()
{
    Prepare();
    static TPipes pipes(PageLines(), false);
    return pipes;
}


// The pipes through band-parallel redraw (argument: bands; 1 is the calling thread alone): the
// list finds the shapes that may be in view before the bands start, and each band draws those
// that may meet its rows.
void DrawPipes(benchmark::State& state, TPipes& APipes)
{
    TBitmap32 buffer(kWidth, kHeight);
    const int bands = int(state.range(0));
    TCaShapeList& shapes = APipes.Page.Shapes;
    for (auto _ : state) {
        shapes.BeginRedraw(TRect { 0, 0, kWidth, kHeight }, 0, 0, 0, 0, 1, 1, 1, nullptr);
        // As the blueprint's redraw does it: bands of rows that cost about alike, each drawing
        // with the whole view as the view port the shapes that may meet its rows (a pixel of
        // reach either side), over the background that the band lays first (a white page).
        std::vector<double> costs(size_t(kHeight), 0.0);
        shapes.AddRowCosts(0, costs);
        DrawInBands(buffer, bands, [&shapes](TBitmap32& view, const QRect& rect) {
            view.Clear(0xFFFFFFFF);
            const double beyond = std::numeric_limits<double>::infinity();
            const double top = rect.top() <= 0 ? -beyond : rect.top() - 1.0;
            const double bottom = rect.top() + rect.height() >= kHeight ? beyond : rect.top() + rect.height() + 1.0;
            shapes.DrawBegunInBand(TRect { 0, 0, kWidth, kHeight }, top, bottom, view, false);
        }, costs);
        shapes.EndRedraw();
        benchmark::DoNotOptimize(buffer.Image().constBits());
    }
    // With CA_BENCH_CHECKSUM set, a hash of the pixels drawn goes to stderr, so that a change
    // meant to be faster can be checked to leave every pixel as it was.
    if (qEnvironmentVariableIsSet("CA_BENCH_CHECKSUM"))
        std::fprintf(stderr, "checksum %zu pipes %s %016zx\n", APipes.Lines.size(),
            APipes.Page.Component.ShowLabels ? "labelled" : "unlabelled",
            qHashBits(buffer.Image().constBits(), size_t(buffer.Image().sizeInBytes()), 0));
    // Bands set a shape's flag each for its own rows: the count holds for one band only.
    if (bands == 1)
        state.counters["in view"] = shapes.VisibledCountInBufferRect();
    state.SetItemsProcessed(state.iterations() * qint64(APipes.Lines.size()));
}

// The same polylines through QPainter (anti-aliased, the line width and colour of the pipes),
// each band with its own painter; QPainter clips what lies outside.
void DrawPipesQPainter(benchmark::State& state, TPipes& APipes)
{
    TBitmap32 buffer(kWidth, kHeight);
    const int bands = int(state.range(0));
    const TGraphicSetting& g = *TCaDrawSetting::GetInstance().GetGraphicsSetting();
    const QColor colour(0x00, 0x50, 0xC0, g.GetLinearTransparency());
    const double width = g.GetLineWidth();
    for (auto _ : state) {
        DrawInBands(buffer, bands, [&](TBitmap32& view, const QRect&) {
            view.Clear(0xFFFFFFFF);
            QPainter& p = view.Painter();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            for (const TPolyline& line : APipes.Lines)
                p.drawPolyline(line.data(), int(line.size()));
        });
        benchmark::DoNotOptimize(buffer.Image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * qint64(APipes.Lines.size()));
}

void BM_ViewPipes(benchmark::State& state) { DrawPipes(state, ViewPipes()); }
void BM_ViewPipes_QPainter(benchmark::State& state) { DrawPipesQPainter(state, ViewPipes()); }
void BM_PagePipes(benchmark::State& state) { DrawPipes(state, PagePipes()); }
void BM_PagePipes_QPainter(benchmark::State& state) { DrawPipesQPainter(state, PagePipes()); }
void BM_PagePipes_Unlabelled(benchmark::State& state) { DrawPipes(state, UnlabelledPagePipes()); }

// The page as the program redraws it today: the shape list, on one thread.
void BM_PagePipes_ShapeList(benchmark::State& state)
{
    TPipes& pipes = PagePipes();
    TBitmap32 buffer(kWidth, kHeight);
    for (auto _ : state) {
        buffer.Clear(0xFFFFFFFF);
        pipes.Page.Shapes.DrawToBuffer(TRect { 0, 0, kWidth, kHeight }, buffer, 0, 0, 0, 0, 1, 1, 1, nullptr, false);
        benchmark::DoNotOptimize(buffer.Image().constBits());
    }
    state.counters["in view"] = pipes.Page.Shapes.VisibledCountInBufferRect();
    state.SetItemsProcessed(state.iterations() * kPagePipes);
}

// The segments of the page's pipes that reach the view, straight through the line drawer on one
// thread, in the pipes' width and colours (argument: the widest pixel kernel allowed): what
// rasterising the page costs without the list and the shapes around it.
void BM_PageSegments(benchmark::State& state)
{
    struct TSegment {
        double X1, Y1, X2, Y2;
    };
    static const std::vector<TSegment> segments = [] {
        std::vector<TSegment> v;
        for (const TPolyline& line : PageLines())
            for (size_t k = 1; k < line.size(); ++k) {
                const QPointF a = line[k - 1], b = line[k];
                if (std::max(a.x(), b.x()) < -4 || std::min(a.x(), b.x()) > kWidth + 4
                    || std::max(a.y(), b.y()) < -4 || std::min(a.y(), b.y()) > kHeight + 4)
                    continue;
                v.push_back({ a.x(), a.y(), b.x(), b.y() });
            }
        return v;
    }();
    const TGraphicSetting& g = *TCaDrawSetting::GetInstance().GetGraphicsSetting();
    const TColor32 colour = 0xFF0050C0, fill = (TColor32(g.GetLinearTransparency()) << 24) | 0x0050C0;
    const TPixelKernel widest = PixelKernel();
    LimitPixelKernel(TPixelKernel(state.range(0)));
    TBitmap32 buffer(kWidth, kHeight);
    for (auto _ : state) {
        buffer.Clear(0xFFFFFFFF);
        TCaBufferDraw draw;
        draw.SetOverFlowUsedGdiPlusDraw(true);
        for (const TSegment& s : segments)
            draw.DrawLine(buffer, s.X1, s.Y1, s.X2, s.Y2, colour, fill, g.GetLineWidth());
        benchmark::DoNotOptimize(buffer.Image().constBits());
    }
    if (qEnvironmentVariableIsSet("CA_BENCH_CHECKSUM"))
        std::fprintf(stderr, "checksum %zu segments kernel %d %016zx\n", segments.size(), int(PixelKernel()),
            qHashBits(buffer.Image().constBits(), size_t(buffer.Image().sizeInBytes()), 0));
    LimitPixelKernel(widest);
    state.SetItemsProcessed(state.iterations() * qint64(segments.size()));
}

// Keeps every row's time to print the ratios after the table.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                Times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void PrintRatio(const char* AWhat, const std::string& A, const std::string& B) const
    {
        const auto a = Times.find(A), b = Times.find(B);
        if (a != Times.end() && b != Times.end() && b->second > 0)
            std::printf("%-48s %8.2f ms / %8.2f ms = %6.2f\n", AWhat, a->second, b->second, a->second / b->second);
    }
    std::map<std::string, double> Times;
};

} // namespace

// The CPU column is that of every thread of the process.
BENCHMARK(BM_ViewPipes)->Arg(16)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_ViewPipes_QPainter)->Arg(16)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_PagePipes)->Arg(16)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_PagePipes_ShapeList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PagePipes_Unlabelled)->Arg(16)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_PageSegments)->Arg(pkAvx512)->Arg(pkAvx2)->Arg(pkScalar)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PagePipes_QPainter)->Arg(16)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

#include "bench_component_graphics.moc"

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nours / QPainter (same polylines, same bands):\n");
    // Rows measured with the process's CPU time are named so.
    const auto row = [](const char* AName) { return std::string(AName) + "/process_time/real_time"; };
    reporter.PrintRatio("20,000 pipes in view, 16 bands", row("BM_ViewPipes/16"), row("BM_ViewPipes_QPainter/16"));
    reporter.PrintRatio("20,000 pipes in view, one thread", row("BM_ViewPipes/1"), row("BM_ViewPipes_QPainter/1"));
    reporter.PrintRatio("100,000-pipe page, 16 bands", row("BM_PagePipes/16"), row("BM_PagePipes_QPainter/16"));
    reporter.PrintRatio("100,000-pipe page, one thread", row("BM_PagePipes/1"), row("BM_PagePipes_QPainter/1"));
    reporter.PrintRatio("100,000-pipe page, shape list / QPainter 1 thread", "BM_PagePipes_ShapeList/real_time",
        row("BM_PagePipes_QPainter/1"));
    reporter.PrintRatio("20,000 pipes in view, one thread / 16 bands", row("BM_ViewPipes/1"), row("BM_ViewPipes/16"));
    benchmark::Shutdown();
    return 0;
}
