// A mouse move while a pipe is drawn on a raster page of 200,000 runs in a 1920 x 1080 view:
// the view's whole move handling (snap, rubber band, repaint) beside its baseline, the bare
// snap of the same point plus one blit of a view-sized layer, in the same run. The ratio and
// the CPU steal of the run are printed at the end.
#include "BenchCpuSteal.h"
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/unCaLoop.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unControllerRegistry.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <map>
#include <random>

namespace {

// Measures the form's mouse move handling in mid-draw against a bare snap and blit. Both
// benchmarks work on one fixture, which Shared() builds on its first call and which is left with a
// pipe half drawn, so the state one of them leaves behind is what the next one starts from. Main
// must therefore create the application and register the classes before the run starts.
// TRatioReporter picks the two times out of the results as they are reported and prints their
// ratio once the runs are over.
constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
constexpr int kShapes = 200000;
constexpr int kImageWidth = 3840;
constexpr int kImageHeight = 2160;

// The constructor's order matters: the project is in place before the form, the form is shown
// before the page is loaded, and the clicks come last, when page, loop, component set and snap
// setting are ready.
struct TDrawingView {
    QTemporaryDir Dir;
    std::unique_ptr<TCaProject> Project;
    std::unique_ptr<TfrmImage> View;
    // Borrowed: the page belongs to the project's blueprint list once the constructor has moved it
    // there.
    TCaBluePrint* Page = nullptr;

    TDrawingView()
    {
        Project = std::make_unique<TCaProject>();
        SetDocProject(Project.get());
        Project->GetCompBusiType()->AddCompSubClass(QStringLiteral("给排水"), QStringLiteral("给水"), QStringLiteral("管道"));
        Project->SetCurPrjSepc(QStringLiteral("给排水"));
        auto* loops = dynamic_cast<TCaLoopList*>(Project->CurLoopList());
        loops->SetCurLoop(loops->GetLoop(loops->AddLoop(QStringLiteral("JL1"))));
        View = std::make_unique<TfrmImage>();
        View->rzStatusRoolbar->show();
        // The status bar's height is added on top, so that the bar does not take its rows from the
        // 1080 meant for the drawing.
        View->resize(kViewWidth, kViewHeight + View->rzStatusRoolbar->sizeHint().height());
        View->show();
        // Lets the pending show and resize events be handled before a page is loaded into the
        // form.
        QApplication::processEvents();
        QImage picture(kImageWidth, kImageHeight, QImage::Format_RGB32);
        // A new QImage has undefined pixels until it is filled.
        picture.fill(Qt::white);
        const QString file = Dir.filePath(QStringLiteral("page.png"));
        picture.save(file, "PNG");
        auto* pages = dynamic_cast<TCaBluePrintList*>(Project->GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        // Taken before the move below, which leaves the unique_ptr null.
        Page = page.get();
        Page->SetName(QStringLiteral("一层"));
        Page->SetImageFile(file);
        Page->SetOwner(pages);
        pages->IOwningList::Add(std::move(page));
        pages->SetCurrentID(Page->GetID());
        View->LoadBluePrint(Page);
        QApplication::processEvents();
        Page->SetHorizontalScale(1);
        Page->SetVerticalScale(1);
        // The fixed seed gives the same runs at every start, so that figures of different runs can
        // be compared.
        std::mt19937 rng(2026);
        std::uniform_real_distribution<double> x(0, kImageWidth), y(0, kImageHeight), len(10, 120), turn(0, 2 * M_PI);
        for (int i = 0; i < kShapes; ++i) {
            // Start, length and direction are drawn in this order for each run. With ax = 100, ay
            // = 50, l = 20 and t = 0 the line goes from (100, 50) to (120, 50); a run that starts
            // near the edge may end up to 120 outside the picture.
            const double ax = x(rng), ay = y(rng), l = len(rng), t = turn(rng);
            TCaBaseShape* shape = Page->NewDigitizerShape(TCaShapeLine::StaticClass());
            shape->GetPointList()->AddPoint(ax, ay, nullptr);
            shape->GetPointList()->AddPoint(ax + l * std::cos(t), ay + l * std::sin(t), nullptr);
        }
        Page->SetCurBaseShape(nullptr);
        View->ZoomToFit();
        TCaImageMediator& m = TCaImageMediator::GetInstance();
        m.SetCurrentLoop(QStringLiteral("JL1"));
        m.SetCurComponentSet(PipeSet());
        TCaDrawSetting::GetInstance().SetSnapPoint(true);
        // A pipe with two points; the cursor then moves its free end.
        View->CreateNewComponent(true);
        // The clicks are in view coordinates, so they come after ZoomToFit has settled the view.
        // Nothing ends the drawing after the second click; the "drawing" counter shows whether
        // that still holds after the timed moves.
        View->ImageMouseDown(mbLeft, ssLeft, 600, 500);
        View->ImageMouseUp(mbLeft, 0, 600, 500);
        View->ImageMouseDown(mbLeft, ssLeft, 900, 500);
        View->ImageMouseUp(mbLeft, 0, 900, 500);
    }
    // Builds a component set with a single template whose digitizer type is the line one, and
    // hands it to the project's list. Its speciality is the same text the constructor made current
    // in the project.
    TCaComponentSet* PipeSet()
    {
        auto* sets = dynamic_cast<TCaComponentSetList*>(Project->GetComponentSetList());
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(QStringLiteral("给水管"));
        set->SetCompSpec(QStringLiteral("给排水"));
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(QStringLiteral("给水管"));
        temp->GetParamList()->AddParam(ParamCodeDigitizerType, ParamCodeDigitizerType,
                                       TCaCompParam::ChsDigitizerTypeList().value(int(tdtLines)), false,
                                       QStringLiteral("属性"), ptText, pitInput, etEditBox);
        temp->GetParamList()->AddParam(QStringLiteral("安装高度"), QStringLiteral("安装高度"), QStringLiteral("3"), false,
                                       QStringLiteral("属性"), ptNumber, pitInput, etEditBox);
        // Runs once both parameters are in, and before the template is moved into the set.
        temp->Calc();
        set->AddTemplateComponent(std::move(temp));
        TCaComponentSet* raw = set.get();
        set->SetOwner(sets);
        // After release() the unique_ptr no longer frees the set, and the raw pointer kept above
        // is what the caller gets.
        sets->Add(set.release());
        return raw;
    }
    // Calls the two paint stages directly, in order, so that painting falls inside the timed loop
    // and lands in the caller's buffer instead of waiting for a paint event.
    void Paint(TBitmap32& ABuffer)
    {
        View->ImagePaintStage(ABuffer, 1);
        View->ImagePaintStage(ABuffer, 2);
    }
};

TDrawingView& Shared()
{
    // Built on first use, hence after main's set-up, and outside the timed loops. It is never
    // deleted, so no widget is destroyed after the QApplication has gone.
    static TDrawingView* view = new TDrawingView;
    return *view;
}

// One pixel to and fro, the move handled and the view painted as the event loop would.
void BM_MoveWhileDrawing(benchmark::State& state)
{
    TDrawingView& v = Shared();
    TBitmap32 buffer(kViewWidth, kViewHeight);
    QPoint cursor(1000, 620);
    // The override points at a local variable, so it has to be cleared before this function
    // returns.
    v.View->SetCursorOverride(&cursor);
    v.Paint(buffer);
    // Read after the first paint, so that a full draw made there does not count as one caused by
    // the moves.
    const int fullDraws = v.View->PageLayerFullDraws();
    int step = 1;
    double snapped = 0;
    for (auto _ : state) {
        // The sign flips each time: x goes 1000, 1001, 1000, 1001. Every iteration is thus a real
        // change of position, yet the cursor stays in the same spot however many iterations run.
        cursor.rx() += step;
        step = -step;
        v.View->SetCursorOverride(&cursor);
        v.View->ImageMouseMove(0, cursor.x(), cursor.y());
        v.Paint(buffer);
        snapped += v.Page->GetIsDrawSnapPoint() ? 1 : 0;
    }
    state.counters["snapped"] = benchmark::Counter(snapped, benchmark::Counter::kAvgIterations);
    state.counters["drawing"] = TCaImageMediator::GetInstance().GetInDrawing() ? 1 : 0;
    // Whole redraws of the kept page layer during the moves: none while it holds.
    state.counters["layer_redraws"] = v.View->PageLayerFullDraws() - fullDraws;
    v.View->SetCursorOverride(nullptr);
}

// The baseline: the controller's snap at the same points and one blit of a view-sized layer.
// "snapped" in both: the share of moves whose snap found a point, the same when both snap alike.
void BM_SnapAndBlit(benchmark::State& state)
{
    TDrawingView& v = Shared();
    TBitmap32 layer(kViewWidth, kViewHeight);
    layer.Clear(clWhite32);
    TBitmap32 buffer(kViewWidth, kViewHeight);
    TCaImageMediator& m = TCaImageMediator::GetInstance();
    QPoint cursor(1000, 620);
    // The snap asks the shapes the view drew last, as on a move after the page was painted.
    v.View->SetCursorOverride(&cursor);
    v.Paint(buffer);
    // The loop passes its points to the snap itself, so the override is needed only for the paint
    // above.
    v.View->SetCursorOverride(nullptr);
    int step = 1;
    double snapped = 0;
    for (auto _ : state) {
        cursor.rx() += step;
        step = -step;
        // SnapPoint is given drawing coordinates, so the conversion from view pixels is part of
        // the timed baseline.
        const TGPointF p = v.View->ScreenToDrawing(cursor.x(), cursor.y());
        double x = 0, y = 0;
        const bool hit = m.SnapPoint(p.x, p.y, x, y);
        snapped += hit ? 1 : 0;
        QPainter painter(&buffer.Image());
        // Source mode replaces the pixels without blending, which keeps the baseline a plain copy.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, layer.Image());
    }
    state.counters["snapped"] = benchmark::Counter(snapped, benchmark::Counter::kAvgIterations);
}

// Keeps the usual console table and notes the time of each benchmark on the way, for the ratio
// line at the end.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        // Aggregates such as mean or median are passed over. The key is the bare function name,
        // without the suffixes that the timing options add to the printed name; with repetitions
        // the last one stays.
        for (const Run& r : reports)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                FTimes[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto move = FTimes.find("BM_MoveWhileDrawing");
        const auto base = FTimes.find("BM_SnapAndBlit");
        // The line appears only if both benchmarks ran, so a filter that leaves one out prints no
        // ratio. Times of 3.00 and 1.50 ms give "2.00 x".
        if (move != FTimes.end() && base != FTimes.end() && base->second > 0)
            std::printf("move while drawing %.2f ms = %.2f x the bare snap and blit (%.2f ms)\n", move->second,
                        move->second / base->second, base->second);
    }

private:
    std::map<std::string, double> FTimes;
};

} // namespace

// Both rows use the same unit and wall time, which the ratio relies on; the CPU column covers all
// threads of the process.
BENCHMARK(BM_SnapAndBlit)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_MoveWhileDrawing)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    // Has to come before the QApplication, which picks its platform plugin when constructed. It
    // replaces any value already set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterGeometryClasses();
    RegisterShapeClasses();
    RegisterComponentClasses();
    RegisterComponentSetsClasses();
    RegisterSystemsClasses();
    RegisterQuantitiesClasses();
    RegisterBillsClasses();
    RegisterProjectClasses();
    RegisterControllerClasses();
    RegisterPictureFormats();
    TCaDrawSetting::GetInstance().GetImageLoadTctic()->InitHandleClass();
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    // The two readings enclose the whole run, including the building of the fixture.
    const auto before = benchsteal::CpuJiffies();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto after = benchsteal::CpuJiffies();
    std::printf("CPU steal during the run: %.2f%%\n", benchsteal::StealPercent(before, after));
    benchmark::Shutdown();
    return 0;
}
