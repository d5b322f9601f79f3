// Writing and reading a page of 100,000 five-point pipe runs (digitised shapes with the line
// graphic), beside a bare expat pass over the same bytes.
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include <QBuffer>
#include <QStringBuilder>
#include <benchmark/benchmark.h>
#include <expat.h>

namespace {

constexpr int kShapes = 100000;

// A page's list of digitised shapes.
class TBenchShapeList : public TCaShapeList {
    Q_GADGET
    CA_CLASS(TBenchShapeList, TCaShapeList)
public:
    // Writes the element names that StartElement and EndElement compare against, so a renamed tag
    // has to change in all three methods.
    int WriteToStream(QIODevice* Stream) override
    {
        WriteText(Stream, QString(QLatin1String("<ShapeList ID=\"") % Int64ToXMLStr(FID) % QLatin1String("\">")));
        for (const auto& item : FItems)
            WriteChild(Stream, item.get(), QStringLiteral("Shape"));
        WriteText(Stream, u"</ShapeList>");
        return 0;
    }
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override
    {
        // Other elements are passed over with result 0, and Child stays as the caller set it.
        if (!SameText(Name, QStringLiteral("Shape")))
            return 0;
        auto shape = std::make_unique<TCaDigitizerShape>();
        shape->SetOwner(this);
        TObject* none = nullptr;
        // The marker in place of an element name hands the shape the attributes of its own tag. No
        // nested child is expected from this call, so none is discarded.
        const int result = shape->StartElement(SelfAttrMarker, Attrs, none);
        // The raw pointer is taken before the move, since shape is null afterwards. The list owns
        // the object from then on.
        Child = shape.get();
        (void)Add(std::move(shape));
        return result;
    }
    int EndElement(const QString& Name, int& PopAction) override
    {
        if (SameText(Name, QStringLiteral("ShapeList")))
            PopAction = 1;
        return 0;
    }
};

// Holds the shapes and their XML: the write benchmark uses the list, the two reading ones use the
// bytes.
struct Fixture {
    TBenchShapeList list;
    QByteArray bytes;
    Fixture()
    {
        // The classes are registered here, before the first shape is made, because the stock
        // benchmark main does no setup of its own.
        RegisterGeometryClasses();
        RegisterShapeClasses();
        for (int i = 0; i < kShapes; ++i) {
            auto shape = std::make_unique<TCaDigitizerShape>();
            shape->SetOwner(&list);
            shape->SetID(quint32(i + 1));
            shape->SetName(QStringLiteral("给水管道"));
            // Each shape gets its own path: i = 5 gives 1\15\2\25.
            shape->SetSectionShapeIdPath(QStringLiteral("1\\%1\\2\\%2").arg(i + 10).arg(i + 20));
            shape->SetGraphicClassType(TCaShapeLine::StaticClass());
            // The points form a zigzag with fractional coordinates. For i = 2 they start (3, 2),
            // (1003.25, 735.125), (2003.5, 2).
            for (int k = 0; k < 5; ++k)
                shape->GetPointList()->AddPoint(i * 1.5 + k * 1000.25, k % 2 * 733.125 + i, nullptr);
            (void)list.Add(std::move(shape));
        }
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (SaveToXMLStream(&list, &buffer) != 0)
            qFatal("write failed");
    }
};

Fixture& Data()
{
    // Built at the first call. The benchmarks call it ahead of their loops, so the setup is never
    // timed.
    static Fixture f;
    return f;
}

void BM_WriteShapes(benchmark::State& state)
{
    Fixture& f = Data();
    for (auto _ : state) {
        QByteArray out;
        // Reserving the known size keeps repeated regrowth of the array out of the measurement.
        out.reserve(f.bytes.size());
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        if (SaveToXMLStream(&f.list, &buffer) != 0)
            state.SkipWithError("write failed");
    }
    // The total is divided by the elapsed time: 10 passes in 4 seconds give 250,000 shapes per
    // second.
    state.counters["shapes/s"] = benchmark::Counter(double(state.iterations()) * kShapes, benchmark::Counter::kIsRate);
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void BM_ReadShapes(benchmark::State& state)
{
    Fixture& f = Data();
    for (auto _ : state) {
        // Each pass needs an empty list, or the count check below would see the shapes of earlier
        // passes as well. Making it is not timed.
        state.PauseTiming();
        auto list = std::make_unique<TBenchShapeList>();
        state.ResumeTiming();
        SAXReadBytes(f.bytes, list.get());
        if (list->Count() != kShapes)
            state.SkipWithError("read failed");
        // Freeing 100,000 shapes is kept out of the reading time.
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.counters["shapes/s"] = benchmark::Counter(double(state.iterations()) * kShapes, benchmark::Counter::kIsRate);
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

// Empty handlers still make expat deliver every tag with its name and attributes, which is the
// least work a reader built on it must pay for.
void XMLCALL NoStart(void*, const XML_Char*, const XML_Char**) { }
void XMLCALL NoEnd(void*, const XML_Char*) { }

void BM_BareExpat(benchmark::State& state)
{
    Fixture& f = Data();
    for (auto _ : state) {
        // A parser takes one document, so each pass creates its own.
        XML_Parser p = XML_ParserCreate(nullptr);
        XML_SetElementHandler(p, NoStart, NoEnd);
        // XML_TRUE marks the buffer as the last one, so a document that is cut short counts as an
        // error.
        if (XML_Parse(p, f.bytes.constData(), int(f.bytes.size()), XML_TRUE) != XML_STATUS_OK)
            state.SkipWithError("parse failed");
        XML_ParserFree(p);
    }
    state.counters["shapes/s"] = benchmark::Counter(double(state.iterations()) * kShapes, benchmark::Counter::kIsRate);
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

// Passes are repeated until at least two seconds have been measured, which steadies the figures of
// such long iterations.
BENCHMARK(BM_WriteShapes)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ReadShapes)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_BareExpat)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

#include "bench_shapes.moc"

BENCHMARK_MAIN();
