// Writes the shipped drawing settings file into the folder given on the command line.
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkdrawsetting <folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    try {
        TCaDrawSetting::SaveDefaultSettingFile(dir.filePath(CaConsts::DrawSettingFile));
    } catch (const ECaException& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
