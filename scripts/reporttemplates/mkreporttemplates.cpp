// Writes the shipped report templates below the template library folder given, and the common
// templates below the report folder that holds it:
//   mkreporttemplates data/报表/打印模板库
#include "ShippedReportTemplates.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkreporttemplates <template library folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    std::vector<std::pair<QString, QByteArray>> files = ShippedReportTemplates();
    for (auto& [path, bytes] : CommonReportTemplates())
        files.emplace_back(QStringLiteral("../") + path, bytes);
    for (const auto& [path, bytes] : files) {
        const QString file = QDir::cleanPath(root + u'/' + path);
        if (!QDir().mkpath(QFileInfo(file).absolutePath()) || !AtomicWriteFile(file, bytes)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
