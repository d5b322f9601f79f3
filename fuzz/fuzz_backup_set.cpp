// Feeds arbitrary bytes to the reader of a project folder's backup mark ("TmpData/BackupSet.mf").
// What is read must be written with the very bytes read, read back equal and written again
// the same; no name read may leave the project folder.
#include "BusiModel/project/unCaBackupSet.h"
#include "fuzz_support.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<TCaBackupSet::TEntry> entries;
    QString reason;
    if (!TCaBackupSet::ReadMarkText(input, entries, reason)) {
        if (reason.isEmpty())
            std::abort();
        return 0;
    }
    for (const TCaBackupSet::TEntry& entry : entries)
        if (entry.Name.startsWith(QLatin1Char('/')) || entry.Name.split(QLatin1Char('/')).contains(QStringLiteral("..")))
            std::abort();
    const QByteArray text = TCaBackupSet::MarkText(entries);
    FuzzRequireEqual(input, text, "backup mark");
    QList<TCaBackupSet::TEntry> back;
    if (!TCaBackupSet::ReadMarkText(text, back, reason) || back != entries)
        std::abort();
    FuzzRequireEqual(text, TCaBackupSet::MarkText(back), "backup mark");
    return 0;
}
