// Feeds arbitrary bytes as "History.xml" to the quick-access bar's list. Whatever was read
// must be written, read back equal and written again with the same bytes.
#include "fuzz_support.h"
#include "Shell/unCaHistoryPrj.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = FuzzFolder() + QStringLiteral("History.xml");
    FuzzWriteBytes(file, data, size);
    QList<TQuickBarItem> first;
    bool found = false;
    if (!ReadQuickBarItems(file, first, found))
        return 0;
    if (!WriteQuickBarItems(file, first))
        std::abort();
    const QByteArray written = FuzzReadBytes(file);
    QList<TQuickBarItem> again;
    if (!ReadQuickBarItems(file, again, found) || !found)
        std::abort();
    if (!WriteQuickBarItems(file, again) || FuzzReadBytes(file) != written)
        std::abort();
    return 0;
}
