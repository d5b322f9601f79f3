// Writes the shipped component upgrade scripts "UpgradeDB.FDB" into the folder given on the command line.
#include "UpgradeDb.h"
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkupgradedb <folder>\n");
        return 2;
    }
    const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("UpgradeDB.FDB"));
    const QString error = CreateUpgradeDatabase(path, ShippedUpgradeVersions(), ShippedUpgradeScripts());
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
