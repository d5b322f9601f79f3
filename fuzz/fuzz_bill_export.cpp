// Builds random bill and quota lists, files them into random sections and exports them in
// every variant of the provincial bill file and as valuation XML: each document must be
// well-formed, and the provincial ones must hold GB2312 bytes only.
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/bills/unCaSZGCWJ.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unGB2312Stream.h"
#include "fuzz_support.h"
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace {

// Reads the input as a run of fields.
class TFields {
public:
    // Keeps only the pointer, so the input must outlive this object.
    TFields(const uint8_t* AData, size_t ASize) : FData(AData), FSize(ASize) { }
    bool AtEnd() const { return FPos >= FSize; }
    // Past the end it gives 0 and leaves FPos alone, so a short input still fills every later
    // field with zeros or empty texts.
    uint8_t Byte() { return AtEnd() ? 0 : FData[FPos++]; }
    // Up to 12 UTF-16 units, any of them, lone surrogates and control characters too.
    QString Text()
    {
        // One length byte, then low and high byte per unit: 02 41 00 42 00 gives "AB". The loop
        // also stops when the input runs out, and a last lone low byte gets 0 as its high byte.
        const int n = Byte() % 13;
        QString s;
        for (int i = 0; i < n && !AtEnd(); ++i) {
            const uint8_t lo = Byte();
            const uint8_t hi = Byte();
            s.append(QChar(char16_t(lo | (hi << 8))));
        }
        return s;
    }

private:
    const uint8_t* FData;
    size_t FSize;
    size_t FPos = 0;
};

void RequireWellFormed(const QString& AText, const char* AWhat)
{
    QXmlStreamReader reader(AText);
    // atEnd() also turns true on a parse error, so the loop ends on malformed text and the error
    // is examined afterwards.
    while (!reader.atEnd())
        reader.readNext();
    if (!reader.hasError())
        return;
    std::fprintf(stderr, "%s: %s\n%s\n", AWhat, reader.errorString().toUtf8().constData(),
                 AText.left(4000).toUtf8().constData());
    std::abort();
}

// Runs one writer between <R> and </R>, so that whatever it writes sits under a single root. Mode
// 0 goes through the GB2312 stream, other modes straight into the buffer. XMLWriteMode is shared
// state, so its former value is put back for the next export.
QByteArray Export(TCaSZPrjocet& AExporter, void (TCaSZPrjocet::*AWrite)(QIODevice*), int AMode)
{
    const int before = XMLWriteMode;
    XMLWriteMode = AMode;
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    TGB2312Stream gb2312(&buf);
    QIODevice* stream = AMode == 0 ? static_cast<QIODevice*>(&gb2312) : &buf;
    WriteXMLText(stream, u"<R>", AMode);
    (AExporter.*AWrite)(stream);
    WriteXMLText(stream, u"</R>", AMode);
    XMLWriteMode = before;
    return buf.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    (void)FuzzFolder();
    TFields in(Data, Size);
    // Declared before the exporter and so destroyed after it: the sections are given plain
    // pointers to listings handed to this list.
    TCaQDDEItemList items;
    TCaSZPrjocet exporter;
    TCaDWGC* unit = exporter.DXGC()->DWGC();
    for (int n = 0; n < 64 && !in.AtEnd(); ++n) {
        // Bit 0 selects for print, bit 1 picks the section tree, bits 4 and 5 count the quotas:
        // 0x35 gives a selected listing with 3 quotas, filed under FBFX.
        const uint8_t flags = in.Byte();
        auto listing = std::make_unique<TCaListing>();
        TCaListing* raw = listing.get();
        raw->SetOwner(&items);
        raw->SetCode(in.Text());
        raw->SetName(in.Text());
        raw->SetUnits(in.Text());
        raw->SetMeasureRule(in.Text());
        raw->WorkContent() = {in.Text(), in.Text()};
        // Both texts are read before the item is made, so the input is consumed alike when no item
        // comes back.
        const QString charName = in.Text();
        const QString charContent = in.Text();
        if (auto* item = raw->CharactorList()->AddCharactorItem(charName))
            item->SetContent(charContent);
        raw->SetPrintSelect(flags & 1);
        for (int q = 0; q < (flags >> 4) % 4; ++q) {
            auto quota = std::make_unique<TCaQuota>();
            quota->SetOwner(raw);
            quota->SetCode(in.Text());
            quota->SetName(in.Text());
            quota->SetPrintSelect(in.Byte() & 1);
            raw->IOwningList::Add(std::move(quota));
        }
        // A negative result means the listing was not taken, so raw must not be used from here on.
        if (items.IOwningList::Add(std::move(listing)) < 0)
            continue;
        const QString code = in.Text();
        const QString name = in.Text();
        if (flags & 2) {
            // A code seen before reuses its section, and the new name is then ignored.
            TCaCSFXGC* section = unit->CSXM()->FindItemByFXCode(code);
            (section ? section : unit->CSXM()->CreateNewCSFXGC(code, name))->DECS()->Add(raw);
        } else {
            TCaFXGC* section = unit->FBFX()->FindItemByFXCode(code);
            (section ? section : unit->FBFX()->CreateNewFXGC(code, name))->AddListing(raw);
        }
    }
    for (auto write : {&TCaSZPrjocet::ExportSZWJ, &TCaSZPrjocet::ExportSZWJ_06}) {
        const QByteArray bytes = Export(exporter, write, 0);
        QStringDecoder gb2312("GB2312");
        const QString text = gb2312.decode(bytes);
        // The decoder keeps its error state, so this is meaningful only after decode().
        if (gb2312.hasError()) {
            std::fprintf(stderr, "bill file: bytes outside GB2312\n");
            std::abort();
        }
        RequireWellFormed(text, "bill file");
    }
    RequireWellFormed(QString::fromUtf8(Export(exporter, &TCaSZPrjocet::ExportToValuation, 1)), "valuation XML");
    return 0;
}
