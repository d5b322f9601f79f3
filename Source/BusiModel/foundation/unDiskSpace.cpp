#include "BusiModel/foundation/unDiskSpace.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

// "C:..." or "\\server\share...": a drive this system does not have.
bool NamesWindowsDrive(const QString& APath)
{
    if (APath.size() >= 2 && APath[1] == QLatin1Char(':') && APath[0].isLetter())
        return true;
    return APath.startsWith(QLatin1String("\\\\"));
}

} // namespace

bool EnoughDiskSpaceFor(const QString& AFilePath, const QString& ATargetPath)
{
    QFile source(AFilePath);
    if (!source.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("无法打开文件: ") + QDir::toNativeSeparators(AFilePath));
    const qint64 size = source.size();
    source.close();
    if (NamesWindowsDrive(ATargetPath))
        return false;
    // The nearest folder of the target that exists tells the volume; a relative target is
    // taken from the current folder.
    QFileInfo target(ATargetPath);
    QString folder = target.isDir() ? target.absoluteFilePath() : target.absolutePath();
    while (!QDir(folder).exists()) {
        const QString up = QFileInfo(folder).path();
        if (up == folder)
            break;
        folder = up;
    }
    const QStorageInfo storage(folder);
    if (!storage.isValid())
        return false;
    return storage.bytesAvailable() >= size;
}
