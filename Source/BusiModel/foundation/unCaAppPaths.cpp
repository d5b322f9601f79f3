/*
 * Keeps one program-wide folder path, normalised by the setter; while it is empty, the getter
 * works out the default beside the program at each call.
 */
#include "unCaAppPaths.h"
#include "unSysUtils.h"
#include <QCoreApplication>

namespace {
QString& SysDataPath()
{
    static QString path;
    return path;
}
} // namespace

QString GetSysDataPath()
{
    if (SysDataPath().isEmpty())
        return IncludeTrailingPathDelimiter(QCoreApplication::applicationDirPath()) + QStringLiteral("data/");
    return SysDataPath();
}

void SetSysDataPath(const QString& Path)
{
    SysDataPath() = Path.isEmpty() ? QString() : IncludeTrailingPathDelimiter(NormalizePathSeparators(Path));
}
