// Feeds arbitrary bytes to the reader of a page's fitting history (one component ID path a
// line). Whatever was read must be written, read back and written again with the same bytes.
#include "Drawing/fittings/unCaPipeAccessory.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList first = ReadDisposeHistory(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QByteArray written = DisposeHistoryBytes(first);
    const QStringList again = ReadDisposeHistory(written);
    if (again != first || DisposeHistoryBytes(again) != written)
        std::abort();
    return 0;
}
