// Feeds arbitrary bytes to the readers of one summary and of its quantity lines; the first
// byte chooses the element read ("COMPSUMMARY", "QSL" or "QS"). Damaged input may only raise
// the reader's errors; what was read must be written, read back and written again with the
// same bytes.
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "fuzz_support.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool registered = [] {
        RegisterQuantitiesClasses();
        return true;
    }();
    (void)registered;
    if (Size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(Data + 1), qsizetype(Size - 1));
    switch (Data[0] % 3) {
    case 0:
        (void)FuzzXMLRoundTrip(bytes, [] { return std::make_unique<TCaCompSummary>(); }, "COMPSUMMARY");
        break;
    case 1:
        (void)FuzzXMLRoundTrip(bytes, [] { return std::make_unique<TCaCompQtyStatList>(); }, "QSL");
        break;
    default:
        (void)FuzzXMLRoundTrip(bytes, [] { return std::make_unique<TCaCompQtyStat>(); }, "QS");
        break;
    }
    return 0;
}
