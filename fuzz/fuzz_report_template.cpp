// Feeds arbitrary bytes to the report template reader. A template it reads must write bytes
// that read back and write the same bytes again.
#include "Forms/reports/engine/unReportTemplate.h"
#include "fuzz_support.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const QByteArray input(reinterpret_cast<const char*>(Data), qsizetype(Size));
    TCaReportTemplate t;
    try {
        t.LoadFromBytes(input, QStringLiteral("fuzz.fr3"));
    } catch (const EReportError&) {
        return 0;
    }
    const QByteArray first = t.SaveToBytes();
    TCaReportTemplate again;
    try {
        again.LoadFromBytes(first, QStringLiteral("fuzz.fr3"));
    } catch (const EReportError& e) {
        FuzzUnreadable("report template", e.Message(), first);
    }
    FuzzRequireEqual(first, again.SaveToBytes(), "report template");
    return 0;
}
