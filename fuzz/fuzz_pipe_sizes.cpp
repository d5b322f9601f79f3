// Feeds arbitrary bytes to the reader of the project's pipe sizes ("SpecList" with its storage
// identity and SPECITEM entries). Damaged input may only raise the reader's errors; whatever
// was read must be written, read back and written again with the same bytes.
#include "BusiModel/project/unCaPipeSizeList.h"
#include "fuzz_support.h"
#include <cstdint>

namespace {
constexpr char Element[] = "SpecList";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzRoundTripInput<TFuzzElementSet<TCaSpecList, Element>>(data, size, "pipe sizes");
}
