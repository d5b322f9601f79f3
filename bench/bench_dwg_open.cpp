// Opening a DWG drawing: the converter process alone (node running convert.mjs into a
// temporary folder) against the whole open through TsgDWGImage (the process, the DXF reader,
// the folder made and removed). The drawing: the largest of the shared DWG samples when they
// are there (CA_SHARED_FIXTURES or ../shared/fixtures/cad beside the repository), else the
// largest committed one. Times are wall times; the converter's own CPU time is the
// "child_cpu_ms" counter (the process's CPU time does not include its children).
#include "BenchCpuSteal.h"
#include "Drawing/cad/kit/unsgDWGImage.h"
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

QString LargestDwgUnder(const QString& ARoot)
{
    QString best;
    qint64 size = -1;
    QDirIterator it(ARoot, {QStringLiteral("*.dwg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        if (fi.size() > size) {
            size = fi.size();
            best = fi.absoluteFilePath();
        }
    }
    return best;
}

// Arg 0: the largest sample; arg 1: example_2000.dwg, a mixed drawing with many entities
// (when the shared samples are there).
QString SharedDwgFolder()
{
    const QByteArray env = qgetenv("CA_SHARED_FIXTURES");
    return env.isEmpty() ? QStringLiteral(CA_BENCH_SOURCE_DIR "/../shared/fixtures/cad/dwg")
                         : QString::fromLocal8Bit(env) + QStringLiteral("/dwg");
}

const QString& LargestDrawing()
{
    static const QString file = [] {
        const QString shared = SharedDwgFolder();
        QString found = QFileInfo::exists(shared) ? LargestDwgUnder(shared) : QString();
        // example_2004.dwg is the converter's known crash, not an open.
        if (found.endsWith(QLatin1String("example_2004.dwg")))
            found.clear();
        return found.isEmpty() ? LargestDwgUnder(QStringLiteral(CA_BENCH_SOURCE_DIR "/tests/fixtures/cad/dwg")) : found;
    }();
    return file;
}

QString BenchDrawing(const benchmark::State& AState)
{
    const QString mixed = SharedDwgFolder() + QStringLiteral("/example_2000.dwg");
    return AState.range(0) == 1 && QFileInfo::exists(mixed) ? mixed : LargestDrawing();
}

double ChildCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

bool Ready(benchmark::State& AState)
{
    if (TsgDWGImage::ResolveNodePath().isEmpty() || TsgDWGImage::ResolveConverterPath().isEmpty()) {
        AState.SkipWithError("node or the DWG converter is not installed (scripts/install-deps.sh)");
        return false;
    }
    AState.SetLabel(QFileInfo(BenchDrawing(AState)).fileName().toStdString() + " " +
                    std::to_string(QFileInfo(BenchDrawing(AState)).size() / 1024) + " KB");
    return true;
}

void BM_ConverterProcessAlone(benchmark::State& AState)
{
    if (!Ready(AState))
        return;
    const QString node = TsgDWGImage::ResolveNodePath();
    const QString converter = TsgDWGImage::ResolveConverterPath();
    const double cpu0 = ChildCpuMs();
    for (auto _ : AState) {
        QTemporaryDir folder;
        QProcess process;
        process.start(node, {QStringLiteral("--liftoff-only"), converter, BenchDrawing(AState), folder.filePath(QStringLiteral("out.dxf"))});
        process.waitForFinished(-1);
        if (process.exitCode() > 1) {
            AState.SkipWithError("the converter failed");
            return;
        }
    }
    AState.counters["child_cpu_ms"] =
        benchmark::Counter((ChildCpuMs() - cpu0) / double(AState.iterations()), benchmark::Counter::kDefaults);
}
BENCHMARK(BM_ConverterProcessAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_OpenDwg(benchmark::State& AState)
{
    if (!Ready(AState))
        return;
    const double cpu0 = ChildCpuMs();
    int entities = 0;
    for (auto _ : AState) {
        TsgDWGImage image;
        image.LoadFromFile(BenchDrawing(AState));
        entities = image.EntityCount();
    }
    AState.counters["entities"] = entities;
    AState.counters["child_cpu_ms"] =
        benchmark::Counter((ChildCpuMs() - cpu0) / double(AState.iterations()), benchmark::Counter::kDefaults);
}
BENCHMARK(BM_OpenDwg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return benchsteal::RunAndPrintSteal();
}
