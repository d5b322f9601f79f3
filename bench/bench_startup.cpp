// Start-up: the program started as a child process until its main window is up (it reads the
// settings, rule and library files and makes, docks and wires every panel), beside a bare
// expat pass over the same data files in the same run. The child quits as soon as its window
// is shown; its CPU time comes from the children's usage. CPU steal over the run is printed
// at the end.
#include "BenchCpuSteal.h"
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <expat.h>
#include <sys/resource.h>

namespace {

QString ProgramFile() { return QString::fromUtf8(CA_BENCH_PROGRAM); }

// The shipped data the program reads at start-up: every XML file below data/, as UTF-8 (the
// GB2312 ones decoded first, as the program's reader does).
QList<QByteArray> DataFiles()
{
    QList<QByteArray> files;
    QDirIterator it(QFileInfo(ProgramFile()).dir().filePath(QStringLiteral("data")), QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = f.readAll();
        if (!bytes.startsWith('<') && !bytes.startsWith("\xEF\xBB\xBF<"))
            continue;
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8(bytes);
        if (utf8.hasError())
            text = QStringDecoder("GBK")(bytes);
        files << text.toUtf8();
    }
    return files;
}

double ChildCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One folder of user data for every start, seeded by the first start (not timed).
QProcessEnvironment ChildEnvironment(const QTemporaryDir& AHome)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QRTE_QUIT_AFTER_SHOW"), QStringLiteral("1"));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME"}) {
        const QString sub = QDir(AHome.path()).filePath(QString::fromLatin1(name));
        QDir().mkpath(sub);
        QFile::setPermissions(sub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QString::fromLatin1(name), sub);
    }
    return env;
}

bool RunOnce(const QProcessEnvironment& AEnv)
{
    QProcess child;
    child.setProcessEnvironment(AEnv);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(ProgramFile(), {});
    return child.waitForFinished(60000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

void BM_StartToMainWindowShown(benchmark::State& state)
{
    QTemporaryDir home;
    const QProcessEnvironment env = ChildEnvironment(home);
    if (!RunOnce(env)) {
        state.SkipWithError("the program did not start");
        return;
    }
    double cpu = 0;
    for (auto _ : state) {
        const double cpuBefore = ChildCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        if (!RunOnce(env)) {
            state.SkipWithError("the program did not start");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        cpu += ChildCpuSeconds() - cpuBefore;
    }
    state.counters["child_cpu_ms"] = benchmark::Counter(1000.0 * cpu / double(state.iterations()));
}

void BM_BareExpatReadOfTheDataFiles(benchmark::State& state)
{
    const QList<QByteArray> files = DataFiles();
    qint64 bytes = 0;
    int failed = 0;
    for (auto _ : state) {
        failed = 0;
        for (const QByteArray& file : files) {
            // The bytes are UTF-8 whatever the declaration says.
            XML_Parser parser = XML_ParserCreate("UTF-8");
            int elements = 0;
            XML_SetUserData(parser, &elements);
            XML_SetStartElementHandler(parser, [](void* AData, const XML_Char*, const XML_Char**) {
                ++*static_cast<int*>(AData);
            });
            if (XML_Parse(parser, file.constData(), int(file.size()), 1) != XML_STATUS_OK)
                ++failed;
            XML_ParserFree(parser);
            benchmark::DoNotOptimize(elements);
            bytes += file.size();
        }
    }
    state.SetBytesProcessed(bytes);
    state.counters["files"] = double(files.size());
    state.counters["failed"] = double(failed);
}

}

BENCHMARK(BM_StartToMainWindowShown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_BareExpatReadOfTheDataFiles)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return benchsteal::RunAndPrintSteal();
}
