// Reading and writing DXF drawings against the floors of the same run: a bare code/value
// tokenising pass over the same bytes (reading), a bare atomic write of the same bytes
// (writing), and ezdxf reading the file (timed once). The drawing is written once by ezdxf
// into the build tree (make_bench_dxf.py). CPU steal over the run is printed at the end.
#include "BenchCpuSteal.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "Drawing/cad/kit/unsgCADdxfImage.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

// Times reading and writing of one DXF drawing next to simpler work on the same data. Bytes()
// holds the file in memory and makes it first if it is missing; ReadImage() holds the drawing
// parsed from those bytes for the two write benchmarks. Both are filled once, on first use, and
// main calls Bytes() before the run so that creating the file is in no figure.
const QString Dir = QStringLiteral(CA_BENCH_DATA_DIR);
// Must stay below Dir: constants of one source file are initialised in the order they stand.
const QString Drawing = Dir + QStringLiteral("/bench_dxf_drawing.dxf");

const QByteArray& Bytes()
{
    // If the drawing can't be made or opened the array stays empty, which main takes as the sign
    // to stop.
    static const QByteArray bytes = [] {
        if (!QFileInfo::exists(Drawing)) {
            std::fprintf(stderr, "writing %s with ezdxf (once)...\n", qPrintable(Drawing));
            QProcess p;
            // The script writes to a ".part" name and the file is renamed only after success, so
            // an interrupted run leaves nothing under the final name that the exists check would
            // accept next time.
            p.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(CA_BENCH_SOURCE_DIR "/make_bench_dxf.py"), Drawing + QStringLiteral(".part")});
            if (!p.waitForFinished(-1) || p.exitCode() != 0 ||
                !QFile::rename(Drawing + QStringLiteral(".part"), Drawing))
                std::fprintf(stderr, "could not write the drawing: %s\n", p.readAllStandardError().constData());
        }
        QFile f(Drawing);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    return bytes;
}

// The floor: every code parsed, every value line found, nothing kept.
qint64 BareTokenize(const QByteArray& AData)
{
    // Works on pairs of lines, a code and its value. "0\nSECTION\n" adds 0 + 7, and a following "
    // 8\nWall\n" adds 8 + 4, giving 19. With CRLF line ends the '\r' counts towards the value's
    // length.
    const char* p = AData.constData();
    const char* end = p + AData.size();
    qint64 sum = 0;
    while (p < end) {
        while (p < end && (*p == ' ' || *p == '\r' || *p == '\n'))
            ++p;
        int code = 0;
        while (p < end && *p >= '0' && *p <= '9')
            code = code * 10 + (*p++ - '0');
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        // A last code line without a line end has no value after it, so the pass stops there.
        if (!nl)
            break;
        p = nl + 1;
        nl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        // The last value may lack a line end and then reaches to the end of the data.
        const char* valueEnd = nl ? nl : end;
        sum += code + (valueEnd - p);
        p = nl ? nl + 1 : end;
    }
    return sum;
}

void SetBytes(benchmark::State& AState, qint64 ABytes)
{
    // Called after the loop, when the iteration count is complete; the library turns the total
    // into bytes per second.
    AState.SetBytesProcessed(AState.iterations() * ABytes);
}

void BM_BareTokenize(benchmark::State& state)
{
    const QByteArray& data = Bytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(BareTokenize(data));
    SetBytes(state, data.size());
}

// Argument 1: the entity section in pieces on threads (as the program reads); 0: in one go.
void BM_ReadDxf(benchmark::State& state)
{
    const QByteArray& data = Bytes();
    qint64 entities = 0;
    for (auto _ : state) {
        auto image = std::make_unique<TsgCADdxfImage>();
        // No drawing reaches this threshold, so the read stays in one piece; with argument 1 the
        // image keeps its own default.
        if (state.range(0) == 0)
            image->ParallelFrom = std::numeric_limits<qint64>::max();
        image->LoadFromBytes(data);
        entities = image->EntityCount();
        // Freeing the drawing is not reading it.
        state.PauseTiming();
        image.reset();
        state.ResumeTiming();
    }
    state.counters["entities"] = double(entities);
    SetBytes(state, data.size());
}

void BM_EzdxfReadfile(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import sys,time,ezdxf\nt=time.perf_counter()\nezdxf.readfile(sys.argv[1])\n"
                                "print(time.perf_counter()-t)"),
                 Drawing});
        p.waitForFinished(-1);
        // The script takes the time around readfile alone and prints seconds, the unit expected
        // here, so starting Python and importing ezdxf are left out.
        state.SetIterationTime(p.readAllStandardOutput().trimmed().toDouble());
    }
    SetBytes(state, Bytes().size());
}

TsgCADdxfImage& ReadImage()
{
    static TsgCADdxfImage image;
    // The comma expression loads the image as part of initialising a static, hence just once,
    // after the image above it has been constructed.
    static const bool loaded = (image.LoadFromBytes(Bytes()), true);
    (void)loaded;
    return image;
}

void BM_WriteDxf(benchmark::State& state)
{
    TsgCADdxfImage& image = ReadImage();
    const QString out = Dir + QStringLiteral("/bench_dxf_written.dxf");
    // Each iteration makes a new writer, so both producing the DXF and putting it on disk are
    // timed.
    for (auto _ : state)
        TsgCADtoDXF(&image).SaveToFile(out);
    SetBytes(state, QFileInfo(out).size());
}

void BM_BareWrite(benchmark::State& state)
{
    // The bytes are produced before the loop, which leaves only the file write in the figure.
    const QByteArray bytes = TsgCADtoDXF(&ReadImage()).SaveToBytes();
    const QString out = Dir + QStringLiteral("/bench_dxf_bare.dxf");
    for (auto _ : state)
        if (!AtomicWriteFile(out, bytes))
            state.SkipWithError("write failed");
    SetBytes(state, bytes.size());
}

BENCHMARK(BM_BareTokenize)->Unit(benchmark::kMillisecond)->MinTime(2);
// The CPU time is that of the whole process, so the work of the reading threads is counted too.
BENCHMARK(BM_ReadDxf)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_EzdxfReadfile)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_BareWrite)->Unit(benchmark::kMillisecond)->MinTime(2)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_WriteDxf)->Unit(benchmark::kMillisecond)->MinTime(2)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Loads the drawing now, and ends with an error code if there is nothing to measure.
    if (Bytes().isEmpty())
        return 1;
    std::printf("drawing: %s, %.1f MB\n", qPrintable(Drawing), Bytes().size() / 1e6);
    return benchsteal::RunAndPrintSteal();
}
