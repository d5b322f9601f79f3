// Feeds arbitrary bytes to the reader of the project's bill/quota list (QDDELIST of SI
// elements made by class name). A text that reads must write a text that reads back and
// writes the same bytes again.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/bills/unCaListing.h"
#include "fuzz_support.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool registered = [] {
        RegisterBillsClasses();
        return true;
    }();
    (void)registered;
    (void)FuzzXMLRoundTrip(QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)),
                           [] { return std::make_unique<TCaQDDEItemList>(); }, "QDDELIST");
    return 0;
}
