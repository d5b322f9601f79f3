// Feeds arbitrary bytes to the reader of parameter lists (CPLIST). A text that reads must
// write a text that reads back to an equal list and writes the same bytes again.
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "fuzz_support.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool registered = [] {
        RegisterComponentClasses();
        return true;
    }();
    (void)registered;
    const auto [list, again] = FuzzXMLRoundTrip(QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)),
                                                [] { return std::make_unique<TCaCompParamList>(); }, "CPLIST");
    if (again && !again->Equals(list.get()))
        std::abort();
    return 0;
}
