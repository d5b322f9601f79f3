// The drawing splitter's view on a DXF drawing of 200,000 entities in a 1920 x 1080 view: one
// wheel zoom step (in and out by turns) with the repaint of both paint stages, as the user gets
// it (the progressive drawer's temporary image) and with the drawing rendered whole, against a
// bare render of the drawing at the same view (the baseline of the same run); and a cursor move
// over the view. The ratio of the whole step to the bare render and the CPU steal of the run
// are printed at the end.
#include "BenchCadDrawing.h"
#include "BenchCpuSteal.h"
#include "BenchViewSupport.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/cad/unCaCadLoad.h"
#include "Drawing/splitter/fmSpliter.h"
#include "Drawing/view/unCaGoogleViewCAD.h"
#include "Drawing/view/unImgView32.h"
#include <QApplication>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
constexpr int kEntities = 200000;

struct TSplitterView {
    QTemporaryDir Dir;
    QString CadFile;
    std::unique_ptr<TfrmSpliter> Window;

    TSplitterView()
    {
        CadFile = Dir.filePath(QStringLiteral("合并图.dxf"));
        {
            std::unique_ptr<TsgCADImage> drawing = benchcad::Generate(kEntities);
            TsgCADtoDXF(drawing.get()).SaveToFile(CadFile);
        }
        Window = std::make_unique<TfrmSpliter>();
        Window->show();
        QApplication::processEvents();
        // The view gets 1920 x 1080 pixels besides its scroll bars.
        const QSize extra = Window->size() - Window->Image->size();
        Window->resize(QSize(kViewWidth, kViewHeight) + QSize(17, 17) + extra);
        QApplication::processEvents();
        TCaBluePrint page;
        page.SetImageFile(CadFile);
        page.SetLayout(QStringLiteral("Model"));
        Window->LoadBluePrint(&page);
        QApplication::processEvents();
    }
    TCaImageProxy& Proxy() { return *Window->CaImageProxy(); }
    void Paint(TBitmap32& ABuffer)
    {
        Window->Image->OnPaintStage(ABuffer, 1);
        Window->Image->OnPaintStage(ABuffer, 2);
    }
    void Wheel(int ADelta)
    {
        const QPointF at(kViewWidth / 3.0, kViewHeight / 2.0);
        QWheelEvent e(at, Window->Image->mapToGlobal(at), QPoint(), QPoint(0, ADelta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(Window->Image, &e);
    }
};

TSplitterView& Shared()
{
    static TSplitterView* view = new TSplitterView;
    return *view;
}

bool Ready(benchmark::State& state, TSplitterView& v)
{
    if (v.Window->IsLoaded() && v.Window->CadImage() && v.Window->Image->ViewportWidth() == kViewWidth)
        return true;
    state.SkipWithError("the drawing was not loaded into a 1920 x 1080 view");
    return false;
}

// The drawing rendered at the view's scale and offset, straight through its image.
void BM_BareRender(benchmark::State& state)
{
    TSplitterView& v = Shared();
    if (!Ready(state, v))
        return;
    TCaImageProxy& proxy = v.Proxy();
    QImage buffer(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        buffer.fill(0xFF9E958B);
        v.Window->CadImage()->GetBitmap32(proxy.GetScale(), std::trunc(proxy.GetOffsetX()), std::trunc(proxy.GetOffsetY()),
                                          buffer);
        benchmark::DoNotOptimize(buffer.constBits());
    }
}

// One wheel step about a point of the view, in and out by turns, and the repaint it asks for.
void BM_WheelZoomStep(benchmark::State& state)
{
    TSplitterView& v = Shared();
    if (!Ready(state, v))
        return;
    TBitmap32 buffer(kViewWidth, kViewHeight);
    v.Paint(buffer);
    const int draws = v.Window->DrawingLayerDraws();
    auto* load = dynamic_cast<TCaCadLoad*>(v.Proxy().GetCaBaseImageLoad());
    int sign = 1, temporary = 0;
    for (auto _ : state) {
        v.Wheel(120 * sign);
        sign = -sign;
        v.Paint(buffer);
        temporary += load && load->GetIsTemporaryImage();
    }
    // The share of steps that showed the progressive drawer's temporary image.
    state.counters["temporary"] = double(temporary) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    if (v.Window->DrawingLayerDraws() - draws < int(state.iterations()))
        state.SkipWithError("a wheel step did not draw the drawing again");
}

// The same step with progressive drawing off: every repaint renders the drawing whole.
void BM_WheelZoomStepFullRender(benchmark::State& state)
{
    TSplitterView& v = Shared();
    if (!Ready(state, v))
        return;
    TBitmap32 buffer(kViewWidth, kViewHeight);
    auto* load = dynamic_cast<TCaCadLoad*>(v.Proxy().GetCaBaseImageLoad());
    int sign = 1, temporary = 0;
    for (auto _ : state) {
        v.Window->GoogleViewCad()->ResetGoogleMode(0);
        if (load)
            load->SetAllowTemporaryImage(false);
        v.Wheel(120 * sign);
        sign = -sign;
        v.Paint(buffer);
        temporary += load && load->GetIsTemporaryImage();
    }
    state.counters["temporary"] = double(temporary) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// A cursor move (the cross-hair and the prompt follow it): the drawing is not drawn again.
void BM_CursorMoveRepaint(benchmark::State& state)
{
    TSplitterView& v = Shared();
    if (!Ready(state, v))
        return;
    TBitmap32 buffer(kViewWidth, kViewHeight);
    v.Window->actSplitExecute();
    int x = 300;
    for (auto _ : state) {
        const QPointF at(x, 400);
        QMouseEvent e(QEvent::MouseMove, at, v.Window->Image->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(v.Window->Image, &e);
        x = x == 300 ? 310 : 300;
        v.Paint(buffer);
    }
}

} // namespace

BENCHMARK(BM_BareRender)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_WheelZoomStep)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_WheelZoomStepFullRender)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_CursorMoveRepaint)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchview::RegisterViewClasses([] { RegisterCadDrawClasses(); });
    benchmark::Initialize(&argc, argv);
    benchview::TRatioReporter reporter("BM_WheelZoomStepFullRender", "a wheel zoom step rendering the drawing whole",
                                       "BM_BareRender", "a bare render of the view");
    return benchsteal::RunAndPrintSteal(&reporter);
}
