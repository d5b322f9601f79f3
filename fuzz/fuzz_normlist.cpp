// Feeds arbitrary bytes to the reader of the indicator list file. A text that reads must
// write a text that reads back and writes the same bytes again, and every indicator must be
// found by its key unless an earlier one holds it.
#include "Forms/online/unCaNormItem.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "fuzz_support.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FuzzFolder();
    auto [first, again] = FuzzXMLRoundTrip(QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)),
                                           [] { return std::make_unique<TCaNormItemList>(); }, "NormItemList");
    if (!first)
        return 0;
    if (first->Count() != again->Count())
        std::abort();
    for (int i = 0; i < again->Count(); ++i) {
        const TCaNormItem* found = again->GetItemByKey(again->GetItem(i)->GetKey());
        if (!Trim(again->GetItem(i)->GetKey()).isEmpty() && (!found || found->GetKey() != again->GetItem(i)->GetKey()))
            std::abort();
    }
    return 0;
}
