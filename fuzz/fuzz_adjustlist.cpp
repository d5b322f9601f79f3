// Feeds arbitrary bytes to the readers of the three adjustment lists; the first byte chooses
// the list. A text that reads must write a text that reads back and writes the same bytes.
#include "BusiModel/bills/unCaAdjust.h"
#include "fuzz_support.h"
#include <cstdint>

namespace {

std::unique_ptr<TCaAdjustListBase> NewList(uint8_t AKind)
{
    switch (AKind % 3) {
    case 0:
        return std::make_unique<TCaStdAdjustList>();
    case 1:
        return std::make_unique<TCaAutoAdjustList>();
    default:
        return std::make_unique<TCaAdjustList>();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size == 0)
        return 0;
    const auto [list, again] = FuzzXMLRoundTrip(QByteArray(reinterpret_cast<const char*>(Data + 1), qsizetype(Size - 1)),
                                                [kind = Data[0]] { return NewList(kind); }, "adjustment list");
    if (auto* applied = dynamic_cast<TCaAdjustList*>(again.get())) {
        QBuffer valuation;
        valuation.open(QIODevice::WriteOnly);
        applied->ExportToValuation(&valuation);
    }
    return 0;
}
