// Writing and reading 100,000 project components (20 parameters, one section, one
// sub-component each) as "COMP" elements, beside a bare expat pass over the same bytes
// (callbacks that do nothing). Reading should stay within 3x the bare pass, and writing should
// be at least as fast as reading.
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include <QBuffer>
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <expat.h>
#include <memory>
#include <vector>

namespace {

// Data() builds the components once and keeps both the objects and their XML text, which the three
// benchmarks share. Reading sends the text through TCompHolder, which makes and owns one component
// per "COMP" it is given. Writing runs WriteAll() on the same objects and checks the result
// against the stored text. The read and write benchmarks also keep their own clocks, because their
// ratios compare timed work with work done while the benchmark timer is paused.
constexpr int kComps = 100000;

// The element around the components: each "COMP" becomes a component of its own.
class TCompHolder : public TObject, public IShSAXReader {
public:
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override
    {
        // The enclosing "COMPS" element ends here: it makes no component, and Child stays as the
        // caller set it.
        if (Name != QLatin1String("COMP"))
            return 0;
        auto comp = std::make_unique<TCaComponent>();
        // The component gets the attributes of its own element through this extra call with
        // SelfAttrMarker, before it is handed out as the child.
        TObject* none = nullptr;
        (void)comp->StartElement(SelfAttrMarker, Attrs, none);
        // The raw pointer is taken before the move. It stays valid when the vector grows, because
        // only the owning pointers move and not the components.
        Child = comp.get();
        Comps.push_back(std::move(comp));
        return 0;
    }
    int EndElement(const QString&, int& PopAction) override
    {
        PopAction = 0;
        return 0;
    }
    std::vector<std::unique_ptr<TCaComponent>> Comps;
};

std::unique_ptr<TCaComponent> MakeComp(int AIndex)
{
    auto comp = std::make_unique<TCaComponent>();
    // Each index uses three IDs, for the component, its section and its sub-component. Index 0
    // gets 1, 2 and 3, index 1 gets 4, 5 and 6, so no ID occurs twice.
    comp->SetID(quint32(AIndex * 3 + 1));
    comp->SetName(QStringLiteral("配管%1").arg(AIndex % 50));
    comp->SetCompCode(QStringLiteral("PG"));
    comp->GetStorageData()->SetGUID(QStringLiteral("{%1}").arg(AIndex));
    TCaCompParamList* params = comp->GetParamList();
    // The values run on from the index and wrap at 97: for index 90 they are 90 to 96 and then 0
    // to 12.
    for (int p = 0; p < 20; ++p)
        params->AddParam(QStringLiteral("参数%1").arg(p), QStringLiteral("参数%1").arg(p),
                         QStringLiteral("%1").arg((AIndex + p) % 97), false, QStringLiteral("计算参数"), ptNumber,
                         pitCommon, etEditBox);
    auto section = std::make_unique<TCaSectionShape>();
    section->SetOwner(comp->GetSectionShapeList());
    section->SetID(quint32(AIndex * 3 + 2));
    // The doubled backslashes are single ones in the text, so index 7 gives 1\2\7.
    section->SetDrawShapeIdPath(QStringLiteral("1\\2\\%1").arg(AIndex));
    (void)comp->GetSectionShapeList()->IOwningList::Add(std::move(section));
    auto sub = std::make_unique<TCaComponent>();
    sub->SetID(quint32(AIndex * 3 + 3));
    sub->SetName(QStringLiteral("接头"));
    sub->SetOwner(comp.get());
    (void)comp->IOwningList::Add(std::move(sub));
    return comp;
}

struct Fixture {
    std::vector<std::unique_ptr<TCaComponent>> comps;
    QByteArray bytes;
};

QByteArray WriteAll(const std::vector<std::unique_ptr<TCaComponent>>& AComps)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    // XML allows a single root element, so the components need this wrapper to form one document.
    // If a component fails to save, the whole result is empty rather than cut short.
    buf.write("<COMPS>");
    for (const auto& comp : AComps)
        if (SaveToXMLStream(comp.get(), &buf) != 0)
            return QByteArray();
    buf.write("</COMPS>");
    return buf.data();
}

Fixture& Data()
{
    static Fixture f = [] {
        Fixture d;
        d.comps.reserve(kComps);
        for (int i = 0; i < kComps; ++i)
            d.comps.push_back(MakeComp(i));
        // The text is made from the finished components, so it is also what a later WriteAll() of
        // the same objects must reproduce.
        d.bytes = WriteAll(d.comps);
        return d;
    }();
    return f;
}

// These handlers are empty but installed, so expat still makes a call for each tag and piece of
// text, and the bare pass includes that cost.
void XMLCALL NoStart(void*, const XML_Char*, const XML_Char**) { }
void XMLCALL NoEnd(void*, const XML_Char*) { }
void XMLCALL NoChars(void*, const XML_Char*, int) { }

bool BareExpatPass(const QByteArray& bytes)
{
    XML_Parser p = XML_ParserCreate(nullptr);
    XML_SetElementHandler(p, NoStart, NoEnd);
    XML_SetCharacterDataHandler(p, NoChars);
    // XML_TRUE marks this as the last piece of input, so a document that ends too early counts as
    // an error. The result is kept in a variable because the parser is freed before the return.
    const bool ok = XML_Parse(p, bytes.constData(), int(bytes.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(p);
    return ok;
}

void BM_BareExpat(benchmark::State& state)
{
    Fixture& f = Data();
    for (auto _ : state)
        if (!BareExpatPass(f.bytes))
            state.SkipWithError("parse failed");
    state.SetItemsProcessed(state.iterations() * kComps);
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

// Reading into components; a bare pass runs right before each read (outside the timing), so
// "x_bare" compares the two under the same load of the machine.
void BM_ReadComponents(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Fixture& f = Data();
    Clock::duration bare{}, read{};
    for (auto _ : state) {
        state.PauseTiming();
        const Clock::time_point b0 = Clock::now();
        (void)BareExpatPass(f.bytes);
        bare += Clock::now() - b0;
        // The holder is made while the timer is paused; only the parse and the building of
        // components lie between the two clock readings.
        auto holder = std::make_unique<TCompHolder>();
        state.ResumeTiming();
        const Clock::time_point r0 = Clock::now();
        SAXReadBytes(f.bytes, holder.get());
        read += Clock::now() - r0;
        state.PauseTiming();
        if (int(holder->Comps.size()) != kComps)
            state.SkipWithError("components lost");
        // Frees 100,000 components with the timer still paused, so their destruction does not
        // count as reading. The timer must run again before the loop takes its next step.
        holder.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kComps);
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
    // Both sums cover the same iterations and use the same clock unit, so the unit cancels: 600 ms
    // of reading over 200 ms of bare passes gives 3.
    state.counters["x_bare"] = double(read.count()) / double(bare.count());
}

// Writing, with a read of the same text right after (outside the timing): "x_read" is the
// writing time over the reading time.
void BM_WriteComponents(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Fixture& f = Data();
    Clock::duration write{}, read{};
    for (auto _ : state) {
        const Clock::time_point w0 = Clock::now();
        const QByteArray bytes = WriteAll(f.comps);
        write += Clock::now() - w0;
        state.PauseTiming();
        // A writer that became faster by dropping or changing something is caught here, as the
        // text must match the stored one byte for byte.
        if (bytes != f.bytes)
            state.SkipWithError("written bytes differ");
        auto holder = std::make_unique<TCompHolder>();
        const Clock::time_point r0 = Clock::now();
        SAXReadBytes(bytes, holder.get());
        read += Clock::now() - r0;
        holder.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kComps);
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
    // A value of 1 or less means that writing was at least as fast as reading.
    state.counters["x_read"] = double(write.count()) / double(read.count());
}

BENCHMARK(BM_BareExpat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadComponents)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteComponents)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
