// Feeds arbitrary bytes to the docking layout reader. Bytes that read must write bytes that
// read back to the same layout and write the same bytes again.
#include "Shell/docking/unCaDockLayoutFile.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TCaDockLayoutData data;
    try {
        data = ReadDockLayout(QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)));
    } catch (const EDockLayoutError&) {
        return 0;
    }
    const QByteArray first = WriteDockLayout(data);
    const TCaDockLayoutData again = ReadDockLayout(first);
    if (!(again == data) || WriteDockLayout(again) != first)
        std::abort();
    return 0;
}
