// Feeds arbitrary bytes as a page's own file to the replacement's file-name update. A file
// that took the name must read back with it and take it again with the same bytes.
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "Shell/pages/fmPages.h"
#include <QDomDocument>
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
    const QString file = dir.filePath(QStringLiteral("page.xml"));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qsizetype(size));
    }
    const QString name = QStringLiteral("新图纸(1).dxf");
    if (!TfrmPages::WriteBPFileName(file, name))
        return 0;
    QDomDocument doc;
    if (!LoadXMLDocument(file, doc) || doc.documentElement().attribute(QStringLiteral("BPFileName")) != name)
        std::abort();
    const QByteArray written = Bytes(file);
    if (!TfrmPages::WriteBPFileName(file, name) || Bytes(file) != written)
        std::abort();
    return 0;
}
