// Feeds arbitrary bytes to the reader of cloud listing answers ("JsonResult.txt"). Whatever it
// reads must write bytes that read back to the same elements and write the same bytes again.
#include "Forms/online/unCloudResult.h"
#include "fuzz_support.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FuzzFolder();
    const QByteArray input(reinterpret_cast<const char*>(Data), qsizetype(Size));
    QJsonArray elements;
    try {
        elements = ReadCloudResult(input);
    } catch (const ECaException&) {
        return 0;
    }
    const QByteArray first = WriteCloudResult(elements);
    QJsonArray again;
    try {
        again = ReadCloudResult(first);
    } catch (const ECaException& e) {
        FuzzUnreadable("cloud listing answer", e.Message(), first);
    }
    FuzzRequireEqual(first, WriteCloudResult(again), "cloud listing answer");
    return 0;
}
