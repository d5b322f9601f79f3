// Writing and reading 100,000 persistent items, beside a bare expat pass over the same bytes
// (callbacks that do nothing): the reader's own cost is what lies above the bare pass.
#include "BenchProject.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaHashTable.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QBuffer>
#include <QStringBuilder>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <expat.h>
#include <vector>

namespace {

using bench::TBenchProject;

constexpr int kItems = 100000;

// An item with its data in attributes alone. WriteToStream and StartElement have to agree on the
// attribute names (V, C, F and the rest), as nothing else ties the two together.
class TBenchItem : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TBenchItem, TCaPersistentBaseItem)
public:
    double FValue = 0;
    qint32 FCount = 0;
    bool FFlag = false;

    QString GetElementName() const override { return QStringLiteral("Item"); }
    int WriteToStream(QIODevice* s) override
    {
        const QString name = ElementNameOr(QStringLiteral("Item"));
        // The % operators join the pieces with one allocation for the result. Code and name go
        // through XMLEncodeStr because the test names hold angle brackets, which would break the
        // tag; Class is written so that the list can create the right type on reading.
        WriteText(s, QString(QLatin1Char('<') % name % QLatin1String(" Class=\"") % ClassName() % QLatin1String("\" ID=\"") %
                         Int64ToXMLStr(FID) % QLatin1String("\" Code=\"") % XMLEncodeStr(FCode) %
                         QLatin1String("\" Name=\"") % XMLEncodeStr(FName) % QLatin1String("\" V=\"") %
                         FloatToXMLStr(FValue) % QLatin1String("\" C=\"") % IntToXMLStr(FCount) %
                         QLatin1String("\" F=\"") % BoolToXMLStr(FFlag) % QLatin1String("\">")));
        WriteText(s, QString(QLatin1String("</") % name % QLatin1Char('>')));
        return 0;
    }
    // The list calls this with SelfAttrMarker to hand over the attributes of the item's own tag.
    // Other names are ignored, and the child pointer stays as it was.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*&) override
    {
        if (SameText(Name, SelfAttrMarker)) {
            ReadStoredID(Attrs);
            FCode = Attrs.GetValueFromName("Code");
            FName = Attrs.GetValueFromName("Name");
            FValue = XMLStrToFloat(Attrs.GetValueFromName("V"));
            FCount = StrToIntDef(Attrs.ValueFromNameDef("C", QStringLiteral("0")), 0);
            FFlag = XMLStrToBool(Attrs.ValueFromNameDef("F", QString()));
        }
        return 0;
    }
};

class TBenchList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TBenchList, TCaBaseItemList)
public:
    QString GetElementName() const override { return QStringLiteral("List"); }
    int WriteToStream(QIODevice* s) override
    {
        WriteText(s, QString(QLatin1String("<List ID=\"") % Int64ToXMLStr(FID) % QLatin1String("\">")));
        for (int i = 0; i < Count(); ++i)
            WriteChild(s, GetItem(i), QString());
        WriteText(s, u"</List>");
        return 0;
    }
    // Handles two tags: the list's own, from which the ID is read, and Item, for which an object
    // is created and attached. Anything else is passed over with 0.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override
    {
        if (SameText(Name, GetElementName())) {
            ReadStoredID(Attrs);
            return 0;
        }
        if (SameText(Name, QStringLiteral("Item"))) {
            // If the factory gives nothing, or an object that is not persistent, the tag is
            // skipped, and the loss shows up in the count check of BM_ReadObjects.
            std::unique_ptr<TCaBaseItem> made = BaseItemFactory().CreateCaBaseItemByName(Attrs.GetValueFromName("Class"));
            auto* item = dynamic_cast<TCaPersistentBaseItem*>(made.get());
            if (!item)
                return 0;
            item->SetOwner(this);
            Insert(-1, std::move(made));
            TObject* none = nullptr;
            // Child tells the caller which object was made. The item's attributes came with the
            // tag the list has just received, so they are passed on here; the item would not see
            // them otherwise.
            Child = item;
            return item->StartElement(SelfAttrMarker, Attrs, none);
        }
        return 0;
    }
};

struct Fixture {
    TBenchProject prj;
    TBenchList* list;
    QByteArray bytes;
    Fixture()
    {
        // Reading needs the registration, because the items are created from the class name in the
        // text; writing works from the existing objects.
        BaseItemFactory().RegisterClass<TBenchItem>();
        auto l = std::make_unique<TBenchList>();
        list = l.get();
        list->SetOwner(&prj);
        prj.Insert(-1, std::move(l));
        for (int i = 0; i < kItems; ++i) {
            auto item = std::make_unique<TBenchItem>();
            item->SetCode(QStringLiteral("C%1").arg(i));
            // Angle brackets and Chinese characters make the writer escape and encode, and the
            // reader undo it.
            item->SetName(QStringLiteral("配电箱-%1 <AL>").arg(i));
            // Multiples of 0.125 are exact in binary: item 3 gets 0.375.
            item->FValue = i * 0.125;
            item->FCount = i % 97;
            item->FFlag = i % 2;
            item->SetOwner(list);
            list->Insert(-1, std::move(item));
        }
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        // Without the bytes the read benchmarks report the failure.
        if (SaveToXMLStream(list, &buf) != 0)
            bytes.clear();
    }
};

Fixture& Data()
{
    static Fixture f;
    return f;
}

void BM_WriteToBuffer(benchmark::State& state)
{
    Fixture& f = Data();
    QByteArray out;
    out.reserve(f.bytes.size() + 1024);
    for (auto _ : state) {
        // resize(0) keeps the memory reserved above, so the loop does not time the growing of the
        // buffer; clear() would release it.
        out.resize(0);
        QBuffer buf(&out);
        buf.open(QIODevice::WriteOnly);
        if (SaveToXMLStream(f.list, &buf) != 0)
            state.SkipWithError("write failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void BM_WriteToFile(benchmark::State& state)
{
    Fixture& f = Data();
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("bench.xml"));
    for (auto _ : state) {
        // The file is opened, written and closed again in each iteration: the destructor flushes
        // what QFile still buffers, so that cost is counted too.
        QFile file(name);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        if (SaveToXMLStream(f.list, &file) != 0)
            state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations() * kItems);
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

// Empty handlers still make expat decode names, attributes and text for each call, so the pass
// measures parsing and not mere scanning.
void XMLCALL NoStart(void*, const XML_Char*, const XML_Char**) { }
void XMLCALL NoEnd(void*, const XML_Char*) { }
void XMLCALL NoChars(void*, const XML_Char*, int) { }

void BareExpatPass(benchmark::State& state, const QByteArray& bytes)
{
    // A parser takes no more input after its final buffer, which XML_TRUE announces, so each pass
    // creates its own.
    XML_Parser p = XML_ParserCreate(nullptr);
    XML_SetElementHandler(p, NoStart, NoEnd);
    XML_SetCharacterDataHandler(p, NoChars);
    if (XML_Parse(p, bytes.constData(), int(bytes.size()), XML_TRUE) != XML_STATUS_OK)
        state.SkipWithError("parse failed");
    XML_ParserFree(p);
}

void BM_BareExpat(benchmark::State& state)
{
    Fixture& f = Data();
    for (auto _ : state)
        BareExpatPass(state, f.bytes);
    state.SetItemsProcessed(state.iterations() * kItems);
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

// A fresh project with an empty list, in the loading state, to read into.
struct ReadTarget {
    std::unique_ptr<TBenchProject> prj = std::make_unique<TBenchProject>();
    TBenchList* list;
    ReadTarget()
    {
        auto l = std::make_unique<TBenchList>();
        list = l.get();
        list->SetOwner(prj.get());
        prj->Insert(-1, std::move(l));
        prj->SetPrjStatus(psLoading);
    }
};

// Reading into objects. Each iteration also runs a bare pass right before (outside the
// timing), so that "x_bare" compares the two under the same load of the machine.
void BM_ReadObjects(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Fixture& f = Data();
    Clock::duration bare{}, read{};
    for (auto _ : state) {
        // The pause stops the framework's timer alone. bare is taken from the separate Clock, so
        // the pass can still be measured.
        state.PauseTiming();
        const Clock::time_point b0 = Clock::now();
        BareExpatPass(state, f.bytes);
        bare += Clock::now() - b0;
        auto target = std::make_unique<ReadTarget>();
        state.ResumeTiming();
        const Clock::time_point r0 = Clock::now();
        SAXReadBytes(f.bytes, target->list);
        read += Clock::now() - r0;
        state.PauseTiming();
        // A read that lost items would look faster than it is, so the count is checked; the check
        // lies outside the timing.
        if (target->list->Count() != kItems)
            state.SkipWithError("items lost");
        // Freed during the pause, or the destruction of 100,000 items would count as reading.
        target.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
    // Ratio of the sums over all iterations: 600 ms of reading over 200 ms of bare passes gives 3.
    state.counters["x_bare"] = double(read.count()) / double(bare.count());
}

// Writing, with a read of the same text right after (outside the timing): "x_read" is the
// writing time over the reading time under the same load of the machine.
void BM_WriteVsRead(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Fixture& f = Data();
    Clock::duration write{}, read{};
    QByteArray out;
    out.reserve(f.bytes.size() + 1024);
    for (auto _ : state) {
        const Clock::time_point w0 = Clock::now();
        out.resize(0);
        QBuffer buf(&out);
        buf.open(QIODevice::WriteOnly);
        if (SaveToXMLStream(f.list, &buf) != 0)
            state.SkipWithError("write failed");
        write += Clock::now() - w0;
        state.PauseTiming();
        // The text read back is out, the one just written, so both times refer to the same bytes.
        auto target = std::make_unique<ReadTarget>();
        const Clock::time_point r0 = Clock::now();
        SAXReadBytes(out, target->list);
        read += Clock::now() - r0;
        target.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
    state.counters["x_read"] = double(write.count()) / double(read.count());
}

} // namespace

#include "bench_persistence.moc"

// The benchmarks run in this order. The first to run also builds the shared data, in Data(),
// before its timed loop.
BENCHMARK(BM_BareExpat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteToBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteVsRead)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
