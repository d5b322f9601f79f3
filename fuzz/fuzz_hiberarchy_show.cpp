// The component tree's level file, round trip: what the reader took from any file is saved,
// and the saved file must read back alike through both readers and save to the same bytes.
#include "BusiModel/foundation/unMessageHook.h"
#include "CommForm/data/unCaHiberachy.h"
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
    THiberarchyShow first;
    (void)first.LoadFromFile(in);
    THiberarchyShow events;
    try {
        (void)events.LoadHiberarchyFromFile(in);
    } catch (const ECaException&) {
    }

    const QString out1 = dir + QStringLiteral("first.xml");
    const QString out2 = dir + QStringLiteral("second.xml");
    QFile::remove(out1);
    QFile::remove(out2);
    shown.clear();
    (void)first.SaveToFile(out1);
    const QByteArray bytes1 = FuzzReadBytes(out1);
    if (!shown.isEmpty())
        FuzzUnreadable("level file", shown.join(QLatin1Char('|')), bytes1);
    THiberarchyShow second;
    (void)second.LoadFromFile(out1);
    if (!shown.isEmpty() || second.HiberarchyList() != first.HiberarchyList())
        FuzzUnreadable("level file", QStringLiteral("other entries read back"), bytes1);
    THiberarchyShow third;
    (void)third.LoadHiberarchyFromFile(out1);
    if (third.HiberarchyList() != first.HiberarchyList())
        FuzzUnreadable("level file", QStringLiteral("the event reader read other entries"), bytes1);
    (void)second.SaveToFile(out2);
    FuzzRequireEqual(bytes1, FuzzReadBytes(out2), "level file");
    SetMessageBoxProc(nullptr);
    return 0;
}
