// Feeds arbitrary bytes to the reader of quantity value sets (QTSET). A text that reads must
// write a text that reads back and writes the same bytes again.
#include "BusiModel/bills/unCaQtyValueSet.h"
#include "fuzz_support.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const auto [set, again] = FuzzXMLRoundTrip(QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)),
                                               [] { return std::make_unique<TCaQtyValueSet>(); }, "QTSET");
    if (!again)
        return 0;
    // What was read can be walked and totalled.
    for (int i = 0; i < again->Count() && i < 64; ++i)
        (void)again->GetFlag(i);
    (void)again->Total();
    return 0;
}
