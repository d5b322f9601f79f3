// Feeds arbitrary bytes to the report-variable dictionary reader. Whatever it reads must write
// bytes that read back as the same dictionary and write the same bytes again.
#include "Forms/reports/engine/unDictionary.h"
#include "fuzz_support.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const QByteArray input(reinterpret_cast<const char*>(Data), qsizetype(Size));
    TDictionary dict;
    try {
        dict.LoadFromBytes(input);
    } catch (const EDictionaryError&) {
    }
    const QByteArray first = dict.SaveToBytes();
    TDictionary again;
    bool ok = false;
    try {
        ok = again.LoadFromBytes(first);
    } catch (const EDictionaryError& e) {
        FuzzUnreadable("report-variable dictionary", e.Message(), first);
    }
    if (!ok)
        FuzzUnreadable("report-variable dictionary", QStringLiteral("a variable did not read back"), first);
    FuzzRequireEqual(first, again.SaveToBytes(), "report-variable dictionary");
    return 0;
}
