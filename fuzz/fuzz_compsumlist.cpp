// Feeds arbitrary bytes to the reader of the project's summary list (COMPSUMLIST with its
// storage identity and COMPSUMMARY lines). A text that reads must write a text that reads
// back and writes the same bytes again.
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
    (void)FuzzXMLRoundTrip(QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)),
                           [] { return std::make_unique<TCaCompSummaryList>(); }, "COMPSUMLIST");
    return 0;
}
