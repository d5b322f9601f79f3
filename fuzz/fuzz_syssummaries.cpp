// Feeds arbitrary bytes to the readers of the library's system summaries; the first byte
// chooses the element read ("SYSCOMPSUMLIST" with its conditions, or "GILST"). Damaged input
// may only raise the reader's errors; what was read must be written, read back and written
// again with the same bytes.
#include "BusiModel/quantities/unCaSysCompSummary.h"
#include "fuzz_support.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(Data + 1), qsizetype(Size - 1));
    if (Data[0] % 2 == 0)
        (void)FuzzXMLRoundTrip(bytes, [] { return std::make_unique<TCaSysCompSummaryList>(); }, "system summaries");
    else
        (void)FuzzXMLRoundTrip(bytes, [] { return std::make_unique<TCaGuidItemList>(); }, "guide items");
    return 0;
}
