// Feeds arbitrary bytes to the print scheme reader. The names it reads must write bytes that
// read back and write the same bytes again.
#include "Forms/reports/unFrmSaveScheme.h"
#include "fuzz_support.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const QByteArray input(reinterpret_cast<const char*>(Data), qsizetype(Size));
    const QByteArray first = PrintSchemeBytes(PrintSchemeNames(input));
    FuzzRequireEqual(first, PrintSchemeBytes(PrintSchemeNames(first)), "print scheme");
    return 0;
}
