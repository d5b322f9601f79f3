/*
 * Resolves a folder from a setting callers can write through a reference; a blank one falls back
 * to "lib" beside the program.
 */
#include "Platform/unShell.h"
#include <QCoreApplication>

namespace platform {

QString& CommonProgramFilesSetting()
{
    static QString setting;
    return setting;
}

QString CommonProgramFilesFolder()
{
    QString path = CommonProgramFilesSetting();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.trimmed().isEmpty())
        path = QCoreApplication::applicationDirPath() + QStringLiteral("/lib");
    // Stops at one character, so the root "/" survives.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

}
