// Saving and opening a project of 50 pages and 100,000 components (each drawn as one run on a
// page) through the project document, beside a bare expat pass over the files the save wrote
// (callbacks that do nothing). Opening should stay within 3x the bare pass, and saving should
// be at least as fast as opening. The times and ratios are printed at the end.
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "Platform/unFileLocker.h"
#include "BenchProjectFiles.h"
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

// Fill builds one project in memory and Data saves it once into a temporary folder, and both
// benchmarks work on that shared fixture. The opening benchmark loads the saved folder into a new
// document each time, while the saving benchmark writes the fixture's own document to the same
// folder again. Each leaves its mean seconds per iteration in the fixture, and main reads them
// after the runs for the closing report.
constexpr int kPages = 50;
constexpr int kComps = 100000;
using Clock = std::chrono::steady_clock;


void Fill(TCaProject& APrj)
{
    APrj.SetName(QStringLiteral("办公楼"));
    const std::vector<TCaBluePrint*> made = bench::AddPages(APrj, kPages);
    TCaComponentList* comps = APrj.GetCaComponentList();
    for (int i = 0; i < kComps; ++i) {
        auto comp = std::make_unique<TCaComponent>();
        comp->GetParamList()->InitCompParam();
        comp->GetParamList()->SetParamExpr(QStringLiteral("数字化类型"), QStringLiteral("线"));
        comp->SetName(QStringLiteral("配管%1").arg(i % 50));
        TCaSectionShape* rawSection = bench::AddWithSection(comps, std::move(comp));
        auto* shape = static_cast<TCaDigitizerShape*>(made[size_t(i % kPages)]->NewDigitizerShape(TCaShapeLine::StaticClass()));
        // Component i lies on page i % 50 at slot i / 50, with 1,000 slots to a row, so each page
        // gets 2,000 runs in two rows. For i = 75,123 the page is 23 and the slot 1,502, which
        // gives x = 502 * 20 = 10,040 and y = 20. A run is 15 long on a pitch of 20, so neighbours
        // never touch.
        const double x = (i / kPages) % 1000 * 20.0, y = (i / kPages) / 1000 * 20.0;
        shape->GetPointList()->AddPoint(x, y, nullptr);
        shape->GetPointList()->AddPoint(x + 15, y, nullptr);
        rawSection->SetRelation(shape);
    }
}

// Members are destroyed in reverse order, so the document goes before QTemporaryDir removes the
// folder it was saved in. The times and the byte count stay 0 until a benchmark fills them.
struct TFixture {
    QTemporaryDir Dir;
    QString Folder;
    std::unique_ptr<TCaDocument> Doc;
    double BareSeconds = 0, OpenSeconds = 0, SaveSeconds = 0;
    qint64 Bytes = 0;
};

// The first call builds and saves the whole project, so the benchmarks call this ahead of their
// timed loops.
TFixture& Data()
{
    static TFixture f = [] {
        bench::RegisterProjectClassesOnce();
        TFixture d;
        d.Folder = d.Dir.path() + QStringLiteral("/工程");
        d.Doc = std::make_unique<TCaDocument>();
        Fill(*d.Doc->GetDataObj());
        d.Doc->SetSavePath(d.Folder);
        // Starts as a failure, so that only a save that sets it to 0 counts as done.
        int code = -1;
        d.Doc->Save(code);
        if (code != 0)
            std::fprintf(stderr, "the first save failed\n");
        // This document stays alive for the save benchmark, so its file lock is given up here for
        // the other documents that open the same folder.
        d.Doc->GetDataObjFileLocker()->UnLockFile();
        return d;
    }();
    return f;
}

double Seconds(Clock::duration ADuration) { return std::chrono::duration<double>(ADuration).count(); }

// A bare pass right before each opening (outside the timing), so the ratio compares the two
// under the same load of the machine.
void BM_OpenProject(benchmark::State& state)
{
    TFixture& f = Data();
    Clock::duration bare{}, open{};
    for (auto _ : state) {
        state.PauseTiming();
        const Clock::time_point b0 = Clock::now();
        f.Bytes = bench::BareExpatPass(f.Folder);
        bare += Clock::now() - b0;
        // Made while the timer is paused, so that only the loading is measured.
        auto doc = std::make_unique<TCaDocument>();
        state.ResumeTiming();
        // The opening is also clocked by hand, because its mean is needed in the fixture for the
        // ratio to the bare pass.
        const Clock::time_point o0 = Clock::now();
        QString message;
        const auto result = OpenProjectDocument(*doc, f.Folder + QStringLiteral("/") + TCaDocument::MainFileName,
                                                QString(), nullptr, message);
        open += Clock::now() - o0;
        state.PauseTiming();
        // Checked with the timer stopped: an opening that lost components would otherwise pass as
        // a fast one.
        if (result != orOpened || doc->GetDataObj()->GetCaComponentList()->Count() != kComps)
            state.SkipWithError("the project did not open whole");
        doc->GetDataObjFileLocker()->UnLockFile();
        // Freeing 100,000 components is kept out of the timing too.
        doc.reset();
        state.ResumeTiming();
    }
    f.BareSeconds = Seconds(bare) / double(state.iterations());
    f.OpenSeconds = Seconds(open) / double(state.iterations());
    state.counters["x_bare"] = f.OpenSeconds / f.BareSeconds;
    state.SetItemsProcessed(state.iterations() * kComps);
}
// Benchmarks run in the order they are registered by default, so the opening reads the files of
// the fixture's first save.
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_SaveProject(benchmark::State& state)
{
    TFixture& f = Data();
    Clock::duration save{};
    for (auto _ : state) {
        const Clock::time_point s0 = Clock::now();
        int code = -1;
        f.Doc->Save(code);
        save += Clock::now() - s0;
        if (code != 0)
            state.SkipWithError("the save failed");
    }
    f.SaveSeconds = Seconds(save) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * kComps);
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const TFixture& f = Data();
    std::printf("\n%d pages, %d components, %.1f MB of XML\n", kPages, kComps, double(f.Bytes) / 1e6);
    std::printf("bare expat pass: %8.1f ms\n", f.BareSeconds * 1e3);
    std::printf("open project:    %8.1f ms  (%.2fx the bare pass; target <= 3x)\n", f.OpenSeconds * 1e3,
                f.OpenSeconds / f.BareSeconds);
    std::printf("save project:    %8.1f ms  (%.2fx the opening; target <= 1x)\n", f.SaveSeconds * 1e3,
                f.SaveSeconds / f.OpenSeconds);
    return 0;
}
