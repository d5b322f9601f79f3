// Opening a project as the user does, through the main window: 50 pages and 100,000 components
// (one digitised run each) read from a saved folder up to the bound state (panels attached,
// first page shown, not modified), beside a bare expat pass over the same files in the same
// run. The window's close of the project between two opens is not timed. Saving it through the
// window's save command, on the main thread alone and with its files made on the cores, beside
// a bare write and read back of the same files' bytes.
#include "BenchCpuSteal.h"
#include "BenchProjectFiles.h"
#include "App/unCaAppGlobals.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaProjectSave.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "Shell/unMainForm.h"
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPages = 50;
constexpr int kComponents = 100000;

struct TSavedProject {
    QTemporaryDir Dir;
    QString Folder;
    TSavedProject()
    {
        Folder = Dir.path() + QStringLiteral("/综合楼/");
        TCaDocument doc;
        TCaProject& prj = *doc.GetDataObj();
        const std::vector<TCaBluePrint*> pages = bench::AddPages(prj, kPages);
        TCaComponentList* comps = prj.GetCaComponentList();
        for (int i = 0; i < kComponents; ++i) {
            auto comp = std::make_unique<TCaComponent>();
            comp->GetParamList()->InitCompParam();
            comp->GetParamList()->SetParamExpr(QStringLiteral("数字化类型"), QStringLiteral("线"));
            comp->SetName(QStringLiteral("配管%1").arg(i % 50));
            TCaSectionShape* section = bench::AddWithSection(comps, std::move(comp));
            auto* shape = static_cast<TCaDigitizerShape*>(
                pages[size_t(i % kPages)]->NewDigitizerShape(TCaShapeLine::StaticClass()));
            const double x = (i / kPages) % 100 * 200.0, y = (i / kPages) / 100 * 200.0;
            shape->GetPointList()->AddPoint(x, y, nullptr);
            shape->GetPointList()->AddPoint(x + 150, y, nullptr);
            section->SetRelation(shape);
        }
        doc.SetSavePath(Folder);
        int code = -1;
        doc.Save(code);
        if (code != 0)
            std::fprintf(stderr, "the project could not be saved\n");
        SetDocProject(nullptr);
    }
};

TSavedProject& Saved()
{
    static TSavedProject saved;
    return saved;
}

void BM_OpenProjectFolderBound(benchmark::State& state)
{
    TSavedProject& saved = Saved();
    TfrmMain win;
    for (auto _ : state) {
        win.OpenProjectFolder(saved.Folder, QStringLiteral("综合楼"), false);
        state.PauseTiming();
        if (!win.GetCurProject() || win.GetCurProject()->GetPrjStatus() != psRunning
            || win.GetCurProject()->GetCaComponentList()->Count() != kComponents)
            state.SkipWithError("the project did not open bound");
        else
            state.counters["read_in_pieces"] = win.GetCurProject()->GetCaComponentList()->LastReadInPieces() ? 1 : 0;
        win.CloseProjectViews();
        state.ResumeTiming();
    }
}

void BM_BareExpatPass(benchmark::State& state)
{
    TSavedProject& saved = Saved();
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = bench::BareExpatPass(saved.Folder);
    state.SetBytesProcessed(int64_t(bytes) * state.iterations());
}

// The bytes of every file of the saved folder, by path below it.
std::map<QString, QByteArray> FolderBytes(const QString& AFolder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(AFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            files[QDir(AFolder).relativeFilePath(file)] = f.readAll();
    }
    return files;
}

// Arg: the threads the save prepares its files on (0: the cores, 1: the main thread alone).
void BM_SaveProjectCommand(benchmark::State& state)
{
    TSavedProject& saved = Saved();
    SetProjectSaveThreads(int(state.range(0)));
    state.counters["threads"] = ProjectSaveThreads();
    TfrmMain win;
    win.OpenProjectFolder(saved.Folder, QStringLiteral("综合楼"), false);
    if (!win.GetCurProject()) {
        state.SkipWithError("the project did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        win.GetCurProject()->SetDirty(true);
        state.ResumeTiming();
        if (win.SaveProject(false) != 0)
            state.SkipWithError("the save failed");
    }
    win.CloseProjectViews();
    SetProjectSaveThreads(0);
}

// What the save writes, written as plain files into a scratch folder and read back.
void BM_BareWriteAndRead(benchmark::State& state)
{
    TSavedProject& saved = Saved();
    const std::map<QString, QByteArray> files = FolderBytes(saved.Folder);
    QTemporaryDir scratch;
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const auto& [name, content] : files) {
            const QString path = scratch.path() + QLatin1Char('/') + name;
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile out(path);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(content) != content.size())
                state.SkipWithError("write failed");
            out.close();
            QFile in(path);
            if (!in.open(QIODevice::ReadOnly))
                state.SkipWithError("read failed");
            bytes += in.readAll().size();
        }
    }
    state.SetBytesProcessed(int64_t(bytes) * state.iterations());
}

} // namespace

BENCHMARK(BM_BareWriteAndRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
// CPU time of the whole process: the save's threads count.
BENCHMARK(BM_SaveProjectCommand)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);
BENCHMARK(BM_BareExpatPass)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_OpenProjectFolderBound)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir appDir;
    SetAppPath(appDir.path());
    (void)SeedAppData(ShippedDataPath(), AppPath());
    RegisterAllClasses();
    // Questions are answered no, notices go unseen: the run measures the reading only.
    SetMessageDlgHook([](const QString&, TMsgDlgType, TMsgDlgButtons) { return qint32(mrNo); });
    benchmark::Initialize(&argc, argv);
    return benchsteal::RunAndPrintSteal();
}
