// Feeds arbitrary bytes to the readers of the bill/quota list, a bill item and a quota; the
// first byte chooses which. A text that reads must write a text that reads back to an equal
// object and writes the same bytes again; the bill-file writers must take whatever was read.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/bills/unCaListing.h"
#include "fuzz_support.h"
#include <cstdint>

namespace {

std::unique_ptr<TCaPersistentBaseItem> NewRoot(uint8_t AKind)
{
    switch (AKind % 3) {
    case 0:
        return std::make_unique<TCaQDDEItemList>();
    case 1:
        return std::make_unique<TCaListing>();
    default:
        return std::make_unique<TCaQuota>();
    }
}

void ExportAll(TObject* AItem)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (auto* listing = dynamic_cast<TCaListing*>(AItem)) {
        listing->ExportSZList(&out);
        listing->ExportSZList_06(&out);
        listing->ExportToValuation(&out);
    } else if (auto* quota = dynamic_cast<TCaQuota*>(AItem)) {
        quota->ExportSZList(&out);
        quota->ExportToValuation(&out);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool registered = [] {
        (void)FuzzFolder();
        RegisterBillsClasses();
        return true;
    }();
    (void)registered;
    if (Size == 0)
        return 0;
    const auto [first, again] = FuzzXMLRoundTrip(QByteArray(reinterpret_cast<const char*>(Data + 1), qsizetype(Size - 1)),
                                                 [kind = Data[0]] { return NewRoot(kind); }, "bill/quota element");
    if (!again)
        return 0;
    if (!again->Equals(first.get()))
        std::abort();
    ExportAll(again.get());
    return 0;
}
