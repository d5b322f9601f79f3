// The drawing view on a DXF page of 200,000 entities in a 1920 x 1080 view: reading the page's
// file (the baseline), coming back to the page from its buffer and painting it, and a 10-pixel
// pan step in progressive mode, which shows the temporary image (the last rendering shifted and
// stretched) instead of rendering. The ratio of the return to the read and the CPU steal of the
// run are printed at the end.
#include "BenchCadDrawing.h"
#include "BenchCpuSteal.h"
#include "BenchViewSupport.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/cad/unCaCadLoad.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unCaGoogleViewCAD.h"
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
constexpr int kEntities = 200000;

struct TView {
    QTemporaryDir Dir;
    QString CadFile;
    std::unique_ptr<TCaProject> Project;
    std::unique_ptr<TfrmImage> View;
    TCaBluePrint* Cad = nullptr;
    TCaBluePrint* Raster = nullptr;

    TView()
    {
        CadFile = Dir.filePath(QStringLiteral("一层.dxf"));
        {
            std::unique_ptr<TsgCADImage> drawing = benchcad::Generate(kEntities);
            TsgCADtoDXF(drawing.get()).SaveToFile(CadFile);
        }
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::white);
        const QString png = Dir.filePath(QStringLiteral("other.png"));
        picture.save(png, "PNG");
        Project = std::make_unique<TCaProject>();
        SetDocProject(Project.get());
        View = benchview::MakeView(kViewWidth, kViewHeight);
        Cad = AddPage(CadFile, QStringLiteral("一层"));
        Raster = AddPage(png, QStringLiteral("二层"));
        Proxy().SetIsBufferChangeCAD(true);
        Show(Cad);
        TBitmap32 buffer(kViewWidth, kViewHeight);
        Paint(buffer);
    }
    TCaBluePrint* AddPage(const QString& AFile, const QString& AName)
    {
        auto* pages = dynamic_cast<TCaBluePrintList*>(Project->GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        TCaBluePrint* raw = page.get();
        raw->SetName(AName);
        raw->SetImageFile(AFile);
        raw->SetOwner(pages);
        pages->IOwningList::Add(std::move(page));
        return raw;
    }
    bool Show(TCaBluePrint* APage)
    {
        dynamic_cast<TCaBluePrintList*>(Project->GetBluePrintList())->SetCurrentID(APage->GetID());
        const bool shown = View->LoadBluePrint(APage);
        QApplication::processEvents();
        return shown;
    }
    TCaImageProxy& Proxy() { return *View->CaImageProxy(); }
    void Paint(TBitmap32& ABuffer) { benchview::PaintView(*View, ABuffer); }
};

TView& Shared()
{
    static TView* view = new TView;
    return *view;
}

void BM_ReadDxfFile(benchmark::State& state)
{
    TView& v = Shared();
    for (auto _ : state) {
        TCaCadImage image;
        image.LoadFromFile(v.CadFile, QString());
        benchmark::DoNotOptimize(image.Width());
    }
}

// Another page, then back to the DXF page: the page from its buffer, painted.
void BM_ReturnToBufferedDxfPage(benchmark::State& state)
{
    TView& v = Shared();
    TBitmap32 buffer(kViewWidth, kViewHeight);
    for (auto _ : state) {
        state.PauseTiming();
        v.Show(v.Raster);
        v.Paint(buffer);
        state.ResumeTiming();
        if (!v.Show(v.Cad)) {
            state.SkipWithError("the DXF page did not come back");
            break;
        }
        v.Paint(buffer);
    }
    if (!v.View->GetIsCadBuffer())
        state.SkipWithError("the page was read from its file, not its buffer");
}

// Pans by 10 pixels back and forth in progressive mode at a scale the last rendering was not
// made at: every step shows the temporary image.
void BM_PanStepTemporaryImage(benchmark::State& state)
{
    TView& v = Shared();
    TBitmap32 buffer(kViewWidth, kViewHeight);
    v.Show(v.Cad);
    TCaImageProxy& proxy = v.Proxy();
    auto* load = dynamic_cast<TCaCadLoad*>(proxy.GetCaBaseImageLoad());
    if (!load) {
        state.SkipWithError("no CAD load strategy");
        return;
    }
    v.View->SetImageGoogleMode(true);
    proxy.SetScale(proxy.GetScale() * 2);
    v.View->RefreshView();
    v.Paint(buffer);
    proxy.SetScale(proxy.GetScale() * 1.05);
    const QPoint cursor(kViewWidth / 2, kViewHeight / 2);
    v.View->SetCursorOverride(&cursor);
    load->SetAllowTemporaryImage(true);
    v.View->RefreshView();
    v.Paint(buffer);
    int sign = 1, temporary = 0;
    for (auto _ : state) {
        // A round would render the page; these steps come faster than one starts.
        load->SetAllowTemporaryImage(true);
        proxy.Scroll(10 * sign, 0);
        sign = -sign;
        v.Paint(buffer);
        temporary += load->GetIsTemporaryImage();
    }
    state.counters["temporary"] = double(temporary) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    v.View->SetCursorOverride(nullptr);
    load->SetAllowTemporaryImage(false);
    v.View->SetImageGoogleMode(false);
}

} // namespace

BENCHMARK(BM_ReadDxfFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_ReturnToBufferedDxfPage)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_PanStepTemporaryImage)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchview::RegisterViewClasses([] { RegisterCadDrawClasses(); });
    benchmark::Initialize(&argc, argv);
    benchview::TRatioReporter reporter("BM_ReturnToBufferedDxfPage", "return to the buffered page",
                                       "BM_ReadDxfFile", "reading its file");
    return benchsteal::RunAndPrintSteal(&reporter);
}
