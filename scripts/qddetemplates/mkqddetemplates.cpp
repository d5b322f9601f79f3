// Writes the automatic binding templates the program ships into
// "<folder>/清单定额库/自动配置清单定额/".
#include "QDDETemplates.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The exit code tells the cases apart: 2 for a wrong argument count, 1 when a folder or
    // template could not be written, with the reason on stderr.
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkqddetemplates <data folder>\n");
        return 2;
    }
    const QString error = WriteShippedQDDETemplates(QString::fromLocal8Bit(argv[1]));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
