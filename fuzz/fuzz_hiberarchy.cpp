// The subtotal page's hierarchy file, round trip: whatever the file holds, what the reader
// took from it is saved, and the saved file must read back without a complaint and save to
// the same bytes.
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/quantities/unHiberarchySubTotalShow.h"
#include "fuzz_support.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const QString dir = FuzzFolder();
    QStringList shown;
    SetMessageBoxProc([&shown](const QString& text, const QString&, TMsgBoxIcon) { shown << text; });
    const QString in = dir + QStringLiteral("in.xml");
    FuzzWriteBytes(in, data, size);
    THiberarchySubTotalShow first;
    (void)first.LoadFromFile(in);

    const QString out1 = dir + QStringLiteral("first.xml");
    const QString out2 = dir + QStringLiteral("second.xml");
    QFile::remove(out1);
    QFile::remove(out2);
    shown.clear();
    (void)first.SaveToFile(out1);
    const QByteArray bytes1 = FuzzReadBytes(out1);
    if (!shown.isEmpty())
        FuzzUnreadable("hierarchy file", shown.join(QLatin1Char('|')), bytes1);
    THiberarchySubTotalShow second;
    if (second.LoadFromFile(out1) != 0 || !shown.isEmpty())
        FuzzUnreadable("hierarchy file", shown.join(QLatin1Char('|')), bytes1);
    if (second.HiberarchySubTotalList() != first.HiberarchySubTotalList())
        FuzzUnreadable("hierarchy file", QStringLiteral("other entries read back"), bytes1);
    (void)second.SaveToFile(out2);
    if (!shown.isEmpty())
        FuzzUnreadable("hierarchy file", shown.join(QLatin1Char('|')), bytes1);
    FuzzRequireEqual(bytes1, FuzzReadBytes(out2), "hierarchy file");
    SetMessageBoxProc(nullptr);
    return 0;
}
