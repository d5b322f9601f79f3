// Feeds arbitrary bytes to the reader of the stored expand states (CPTEList of CPExpand
// elements). A text that reads must write a text that reads back and writes the same bytes.
#include "BusiModel/component_sets/unCaCompTypeExpand.h"
#include "fuzz_support.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    (void)FuzzXMLRoundTrip(QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)),
                           [] { return std::make_unique<TCaCompTypeExpandList>(); }, "CPTEList");
    return 0;
}
