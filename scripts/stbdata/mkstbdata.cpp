// Writes the shipped table files into the folder given on the command line.
#include "StbDataTables.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkstbdata <folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    try {
        // Both files are built completely before either is saved, so a row refused in the settings
        // table leaves the output folder untouched.
        TCaStbFile sysData;
        BuildSysDataFile(sysData);
        TCaStbFile settings;
        BuildSettingsFile(settings);
        // Saving stops at the first failure: if SysData.stb cannot be saved, the second file is
        // not tried. If only the second fails, SysData.stb is already written.
        if (sysData.SaveToXMLFile(dir.filePath(QStringLiteral("SysData.stb"))) != 0
            || settings.SaveToXMLFile(dir.filePath(QStringLiteral("KOVAST2009.stb"))) != 0) {
            std::fprintf(stderr, "a table file in %s is read-only\n", argv[1]);
            return 1;
        }
    } catch (const ECaException& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
