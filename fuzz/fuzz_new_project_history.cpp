// Feeds arbitrary bytes as "History.xml" to the new-project wizard's source-folder and library
// entries and to the page export's folder. Whatever was read must be written, read back and
// written again with the same bytes.
#include "Shell/forms/fmNewProjectHistory.h"
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

QByteArray Bytes(const QString& AFile)
{
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("History.xml"));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qsizetype(size));
    }
    // The export folder first: spliced in, read back, spliced again to the same bytes.
    const QString exportElement = QStringLiteral("EXPORTPAGEPATH");
    const QString folder = QStringLiteral("D:/图纸 & <导出>/");
    if (WriteHistoryElementText(file, exportElement, folder)) {
        const QByteArray spliced = Bytes(file);
        if (ReadHistoryElementText(file, exportElement) != folder)
            std::abort();
        if (!WriteHistoryElementText(file, exportElement, folder) || Bytes(file) != spliced)
            std::abort();
    }
    const QString element = QStringLiteral("BluePrintSaveDir");
    QStringList first;
    bool found = false;
    if (!ReadHistoryItems(file, element, first, found) || !found)
        return 0;
    const QString lib = ReadHistoryLibValue(file, QStringLiteral("ResvLenDELib"));
    if (!WriteHistoryItems(file, element, first) || !WriteHistoryLibValue(file, QStringLiteral("ResvLenDELib"), lib))
        std::abort();
    const QByteArray written = Bytes(file);
    QStringList again;
    if (!ReadHistoryItems(file, element, again, found) || again != first)
        std::abort();
    if (!WriteHistoryItems(file, element, again) || !WriteHistoryLibValue(file, QStringLiteral("ResvLenDELib"), lib) ||
        Bytes(file) != written)
        std::abort();
    return 0;
}
