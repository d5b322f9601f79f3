// Writes the shipped hardware database "五金手册.FDB" into the folder given on the command line.
#include "HardwareDb.h"
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkhardwaredb <folder>\n");
        return 2;
    }
    const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("五金手册.FDB"));
    const QString error = CreateHardwareDatabase(path, HardwarePipeRows(), HardwareDuctRows(), HardwarePipeSizeRows());
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
