#include "BusiModel/foundation/unDiskSpace.h"
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

bool EnoughDiskSpaceFor(const QString& AFilePath, const QString& ATargetPath)
{
    // The nearest folder of the target that exists tells the drive.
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
    return storage.bytesAvailable() >= QFileInfo(AFilePath).size();
}
