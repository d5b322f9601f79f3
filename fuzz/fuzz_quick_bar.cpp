// Feeds arbitrary bytes as "History.xml" to the quick-access bar's list. Whatever was read
// must be written, read back equal and written again with the same bytes.
#include "Shell/unCaHistoryPrj.h"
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
    QList<TQuickBarItem> first;
    bool found = false;
    if (!ReadQuickBarItems(file, first, found))
        return 0;
    if (!WriteQuickBarItems(file, first))
        std::abort();
    const QByteArray written = Bytes(file);
    QList<TQuickBarItem> again;
    if (!ReadQuickBarItems(file, again, found) || !found)
        std::abort();
    // Names and captions are element and attribute texts; what a writer cannot keep
    // (surrounding blanks of a name) is not in the bar's own names either.
    if (!WriteQuickBarItems(file, again) || Bytes(file) != written)
        std::abort();
    return 0;
}
