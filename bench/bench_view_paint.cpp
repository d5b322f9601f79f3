// The drawing view's repaint of a raster page with 200,000 runs in a 1920 x 1080 view: a full
// redraw (page image, shapes in bands, overlays) beside the page's bare banded DrawToBuffer into
// a buffer of that size, a 10-pixel pan step across and along the rows (the kept page layer is
// shifted and only the uncovered strip drawn), a mouse move over the kept layer with the
// magnifier on, and one without it. The ratio of the full redraw to the bare drawing and the
// CPU steal of the run are printed at the end.
#include "BenchCpuSteal.h"
#include "BenchViewSupport.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>

namespace {

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
constexpr int kShapes = 200000;
constexpr int kImageWidth = 3840;
constexpr int kImageHeight = 2160;

struct TView {
    QTemporaryDir Dir;
    std::unique_ptr<TCaProject> Project;
    std::unique_ptr<TfrmImage> View;
    TCaBluePrint* Page = nullptr;

    TView()
    {
        Project = std::make_unique<TCaProject>();
        SetDocProject(Project.get());
        View = benchview::MakeView(kViewWidth, kViewHeight);
        QImage picture(kImageWidth, kImageHeight, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter p(&picture);
        p.setPen(QPen(Qt::black, 3));
        for (int x = 0; x < kImageWidth; x += 200)
            p.drawLine(x, 0, x, kImageHeight);
        p.end();
        const QString file = Dir.filePath(QStringLiteral("page.png"));
        picture.save(file, "PNG");
        auto* pages = dynamic_cast<TCaBluePrintList*>(Project->GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        Page = page.get();
        Page->SetName(QStringLiteral("一层"));
        Page->SetImageFile(file);
        Page->SetOwner(pages);
        pages->IOwningList::Add(std::move(page));
        pages->SetCurrentID(Page->GetID());
        View->LoadBluePrint(Page);
        QApplication::processEvents();
        std::mt19937 rng(2026);
        std::uniform_real_distribution<double> x(0, kImageWidth), y(0, kImageHeight), len(10, 120), turn(0, 2 * M_PI);
        for (int i = 0; i < kShapes; ++i) {
            const double ax = x(rng), ay = y(rng), l = len(rng), t = turn(rng);
            TCaBaseShape* shape = Page->NewDigitizerShape(TCaShapeLine::StaticClass());
            shape->GetPointList()->AddPoint(ax, ay, nullptr);
            shape->GetPointList()->AddPoint(ax + l * std::cos(t), ay + l * std::sin(t), nullptr);
        }
        Page->SetCurBaseShape(nullptr);
        // The whole page in view.
        View->ZoomToFit();
    }
    TCaImageProxy& Proxy() { return *View->CaImageProxy(); }
    void Paint(TBitmap32& ABuffer) { benchview::PaintView(*View, ABuffer); }
};

TView& Shared()
{
    static TView* view = new TView;
    return *view;
}

void BM_FullRedraw(benchmark::State& state)
{
    TView& v = Shared();
    const QPoint cursor(kViewWidth / 2, kViewHeight / 2);
    v.View->SetCursorOverride(&cursor);
    TBitmap32 buffer(kViewWidth, kViewHeight);
    for (auto _ : state) {
        v.View->RefreshView();
        v.Paint(buffer);
    }
    v.View->SetCursorOverride(nullptr);
}

void BM_BarePageDrawToBuffer(benchmark::State& state)
{
    TView& v = Shared();
    TCaImageProxy& proxy = v.Proxy();
    TBitmap32 buffer(kViewWidth, kViewHeight);
    const TRect viewport{0, 0, kViewWidth, kViewHeight};
    for (auto _ : state)
        v.Page->DrawToBuffer(viewport, buffer, proxy.GetOriOffsetX(), proxy.GetOriOffsetY(), -proxy.GetOffsetHorz(),
                             -proxy.GetOffsetVert(), proxy.GetScale(), 1, 1, false);
}

// Pans by 10 pixels back and forth: state.range(0) 0 across the rows (a strip of columns),
// 1 along them (a strip of rows).
void BM_PanStep(benchmark::State& state)
{
    TView& v = Shared();
    TBitmap32 buffer(kViewWidth, kViewHeight);
    v.Proxy().SetScale(v.Proxy().GetScale() * 2);
    v.Proxy().ScrollTo(float(-v.Proxy().GetOriOffsetX() * v.Proxy().GetScale() - kViewWidth / 2.0),
                       float(-v.Proxy().GetOriOffsetY() * v.Proxy().GetScale() - kViewHeight / 2.0));
    const QPoint cursor(kViewWidth / 2, kViewHeight / 2);
    v.View->SetCursorOverride(&cursor);
    v.View->RefreshView();
    v.Paint(buffer);
    const int shifts = v.View->PageLayerShifts();
    int sign = 1;
    for (auto _ : state) {
        if (state.range(0) == 0)
            v.Proxy().Scroll(10 * sign, 0);
        else
            v.Proxy().Scroll(0, 10 * sign);
        sign = -sign;
        v.Paint(buffer);
    }
    state.counters["shifted"] = double(v.View->PageLayerShifts() - shifts) / double(state.iterations());
    v.View->SetCursorOverride(nullptr);
    v.View->ZoomToFit();
}

// A mouse move of one pixel over the kept page layer; state.range(0) 1 with the magnifier.
void BM_MouseMove(benchmark::State& state)
{
    TView& v = Shared();
    TBitmap32 buffer(kViewWidth, kViewHeight);
    QPoint cursor(kViewWidth / 2, kViewHeight / 2);
    v.View->SetCursorOverride(&cursor);
    if (state.range(0))
        v.View->ShowMagGlass();
    v.View->RefreshView();
    v.Paint(buffer);
    int step = 1;
    for (auto _ : state) {
        cursor.rx() += step;
        step = -step;
        v.View->SetCursorOverride(&cursor);
        v.Paint(buffer);
    }
    if (state.range(0))
        v.View->HideMagGlass();
    v.View->SetCursorOverride(nullptr);
}

} // namespace

BENCHMARK(BM_BarePageDrawToBuffer)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_PanStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_MouseMove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchview::RegisterViewClasses();
    benchmark::Initialize(&argc, argv);
    benchview::TRatioReporter reporter("BM_FullRedraw", "full redraw", "BM_BarePageDrawToBuffer",
                                       "the bare banded page drawing");
    return benchsteal::RunAndPrintSteal(&reporter);
}
