/*
 * Keeps the data folder in one static string and derives the other paths from it on every call;
 * while that string is empty, the default beside the executable is worked out instead.
 */
#include "unAppPath.h"
#include "unCaConsts.h"
#include "unSysUtils.h"
#include <QCoreApplication>

namespace {
QString& StoredAppPath()
{
    static QString path;
    return path;
}
}

QString AppPath()
{
    const QString& path = StoredAppPath();
    if (!path.isEmpty())
        return path;
    return IncludeTrailingPathDelimiter(QCoreApplication::applicationDirPath()) + QStringLiteral("data/");
}

void SetAppPath(const QString& Path)
{
    StoredAppPath() = Path.isEmpty() ? QString() : IncludeTrailingPathDelimiter(NormalizePathSeparators(Path));
}

QString SysDataPath() { return AppPath() + CaConsts::SysDataDir; }
