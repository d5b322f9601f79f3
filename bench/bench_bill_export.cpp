// The provincial bill file and the valuation XML of 10,000 bill items with 3 quotas each,
// against a bare write of the same document text through the same writer and stream
// (encoding included), a bare copy of the finished bytes, and a bare read of the values the
// writers take from the model. CPU and wall time; the steal
// over the run is printed at the end.
#include "BenchCpuSteal.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/bills/unCaSZGCWJ.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unGB2312Stream.h"
#include <QBuffer>
#include <QCoreApplication>
#include <QStringDecoder>
#include <memory>

namespace {

constexpr int kListings = 10000;

struct TFixture {
    TCaQDDEItemList Items;
    TCaSZPrjocet Exporter;

    TFixture()
    {
        TCaDWGC* unit = Exporter.DXGC()->DWGC();
        for (int i = 0; i < kListings; ++i) {
            auto listing = std::make_unique<TCaListing>();
            TCaListing* raw = listing.get();
            raw->SetOwner(&Items);
            raw->SetCode(QStringLiteral("0304%1").arg(i, 5, 10, QLatin1Char('0')));
            raw->SetName(QStringLiteral("电气配管 SC%1").arg(i % 50));
            raw->SetUnits(QStringLiteral("m"));
            raw->WorkContent() = {QStringLiteral("电线管路敷设"), QStringLiteral("接地")};
            raw->CharactorList()->AddCharactorItem(QStringLiteral("材质"))->SetContent(QStringLiteral("焊接钢管"));
            raw->CharactorList()->AddCharactorItem(QStringLiteral("规格"))->SetContent(QStringLiteral("DN%1").arg(15 + i % 40));
            raw->SetPrintSelect(true);
            for (int q = 0; q < 3; ++q) {
                auto quota = std::make_unique<TCaQuota>();
                quota->SetOwner(raw);
                quota->SetCode(QStringLiteral("T2-%1").arg(1000 + q));
                quota->SetName(QStringLiteral("砖、混凝土结构暗配 钢管"));
                quota->SetPrintSelect(true);
                raw->IOwningList::Add(std::move(quota));
            }
            Items.IOwningList::Add(std::move(listing));
            const QString code = raw->GetCode().left(4) + QString::number(i % 20);
            if (i % 10 == 0) {
                TCaCSFXGC* s = unit->CSXM()->FindItemByFXCode(code);
                (s ? s : unit->CSXM()->CreateNewCSFXGC(code, QStringLiteral("措施") + code))->DECS()->Add(raw);
            } else {
                TCaFXGC* s = unit->FBFX()->FindItemByFXCode(code);
                (s ? s : unit->FBFX()->CreateNewFXGC(code, QStringLiteral("分部") + code))->AddListing(raw);
            }
        }
    }
};

TFixture& Fixture()
{
    static TFixture fixture;
    return fixture;
}

// A stream that counts the writes, so the bare write can cut the text as the exporter did.
class TCountingBuffer : public QBuffer {
public:
    int Writes = 0;

protected:
    qint64 writeData(const char* AData, qint64 ALen) override
    {
        ++Writes;
        return QBuffer::writeData(AData, ALen);
    }
};

using TWrite = void (TCaSZPrjocet::*)(QIODevice*);

QByteArray ExportOnce(TWrite AWrite, int AMode, int* AWrites = nullptr)
{
    const int before = XMLWriteMode;
    XMLWriteMode = AMode;
    TCountingBuffer buf;
    buf.open(QIODevice::WriteOnly);
    TGB2312Stream gb2312(&buf);
    QIODevice* stream = AMode == 0 ? static_cast<QIODevice*>(&gb2312) : &buf;
    (Fixture().Exporter.*AWrite)(stream);
    XMLWriteMode = before;
    if (AWrites)
        *AWrites = buf.Writes;
    return buf.data();
}

void BM_Export(benchmark::State& state, TWrite AWrite, int AMode)
{
    Fixture();
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray out = ExportOnce(AWrite, AMode);
        bytes = out.size();
        benchmark::DoNotOptimize(out.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["MB"] = double(bytes) / 1e6;
}

// The same document text in as many pieces, through the same writer and stream.
void BM_BareWrite(benchmark::State& state, TWrite AWrite, int AMode)
{
    int writes = 0;
    const QByteArray doc = ExportOnce(AWrite, AMode, &writes);
    const QString text = AMode == 0 ? QStringDecoder("GBK").decode(doc) : QString::fromUtf8(doc);
    const qsizetype piece = std::max<qsizetype>(1, text.size() / std::max(1, writes));
    for (auto _ : state) {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        TGB2312Stream gb2312(&buf);
        QIODevice* stream = AMode == 0 ? static_cast<QIODevice*>(&gb2312) : &buf;
        for (qsizetype at = 0; at < text.size(); at += piece)
            WriteXMLText(stream, QStringView(text).mid(at, piece), AMode);
        benchmark::DoNotOptimize(buf.data().constData());
    }
    state.SetBytesProcessed(state.iterations() * doc.size());
}

// The finished bytes copied into a buffer in one write.
void BM_BareCopy(benchmark::State& state, TWrite AWrite, int AMode)
{
    const QByteArray doc = ExportOnce(AWrite, AMode);
    for (auto _ : state) {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        buf.write(doc);
        benchmark::DoNotOptimize(buf.data().constData());
    }
    state.SetBytesProcessed(state.iterations() * doc.size());
}

// A text's length and its first and last characters: the writers read every text's
// characters, which lie apart from the text itself.
qsizetype Touch(const QString& AText)
{
    return AText.isEmpty() ? 0 : AText.size() + AText.front().unicode() + AText.back().unicode();
}

qsizetype Touch(const QStringList& ATexts)
{
    qsizetype chars = 0;
    for (const QString& text : ATexts)
        chars += Touch(text);
    return chars;
}

// Every value the writers take from one bill item and its quotas, read without writing.
void ReadValues(TCaListing* AListing, qsizetype& AChars, double& AQty)
{
    AChars += Touch(AListing->GetDispCode()) + Touch(AListing->GetDisplayName()) + Touch(AListing->GetUnits()) +
              Touch(AListing->WorkContent()) + Touch(AListing->CharactorList()->GetExportXMlCharactorCommaText());
    AQty += AListing->GetQty();
    for (int q = 0; q < AListing->Count(); ++q) {
        auto* quota = static_cast<TCaQuota*>(AListing->GetItem(q));
        AChars += Touch(quota->GetCode()) + Touch(quota->GetDisplayName()) + Touch(quota->GetUnits());
        AQty += quota->GetQty();
    }
}

// The values of every bill item in the list's order: what walking the model costs by itself.
void BM_BareModelRead(benchmark::State& state)
{
    TCaQDDEItemList& items = Fixture().Items;
    for (auto _ : state) {
        qsizetype chars = 0;
        double qty = 0;
        for (int i = 0; i < items.Count(); ++i)
            ReadValues(static_cast<TCaListing*>(items.GetItem(i)), chars, qty);
        benchmark::DoNotOptimize(chars);
        benchmark::DoNotOptimize(qty);
    }
}
BENCHMARK(BM_BareModelRead)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The same values in the order the writers visit the bill items: section by section, as the
// export tree files them.
void BM_BareModelReadInTreeOrder(benchmark::State& state)
{
    TCaDWGC* unit = Fixture().Exporter.DXGC()->DWGC();
    for (auto _ : state) {
        qsizetype chars = 0;
        double qty = 0;
        for (int s = 0; s < unit->FBFX()->Count(); ++s) {
            TCaFXGC* section = unit->FBFX()->Section(s);
            for (int i = 0; i < section->Count(); ++i)
                ReadValues(section->Listing(i), chars, qty);
        }
        for (int s = 0; s < unit->CSXM()->Count(); ++s) {
            TCaCSFXGC* section = unit->CSXM()->Section(s);
            for (int i = 0; i < section->DECS()->Count(); ++i)
                ReadValues(section->Listing(i), chars, qty);
        }
        benchmark::DoNotOptimize(chars);
        benchmark::DoNotOptimize(qty);
    }
}
BENCHMARK(BM_BareModelReadInTreeOrder)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

#define CA_BILL_BENCH(Name, Write, Mode)                                                                   \
    BENCHMARK_CAPTURE(BM_Export, Name, Write, Mode)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime(); \
    BENCHMARK_CAPTURE(BM_BareWrite, Name, Write, Mode)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime(); \
    BENCHMARK_CAPTURE(BM_BareCopy, Name, Write, Mode)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

CA_BILL_BENCH(SZWJ_2008, &TCaSZPrjocet::ExportSZWJ, 0)
CA_BILL_BENCH(SZWJ_2005, &TCaSZPrjocet::ExportSZWJ_06, 0)
CA_BILL_BENCH(Valuation, &TCaSZPrjocet::ExportToValuation, 1)

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return benchsteal::RunAndPrintSteal();
}
