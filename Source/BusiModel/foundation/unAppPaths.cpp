/*
 * Settles where the program's data lives and fills that folder from the shipped files. The chosen
 * folder sits in one static optional that AppPath fills through InitAppPath on first use, and the
 * system-data and picture folders are built from it on each call. SetAppPath must therefore come
 * before the first AppPath call if seeding is to be avoided.
 */
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/unCaConsts.h"
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace {

std::optional<QString>& AppPathValue()
{
    static std::optional<QString> value;
    return value;
}

} // namespace

const QString& AppPath()
{
    // An empty optional means no choice was made yet. InitAppPath sets the value on each of its
    // branches, even when it answers false, so the dereference below always finds one.
    if (!AppPathValue())
        InitAppPath();
    return *AppPathValue();
}

QString SysDataPath() { return AppPath() + SysDataFolderName; }

const QString& TempPath()
{
    static const std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
    // Worked out once, after dir because it reads it; a later SetAppPath doesn't change a fallback
    // taken here.
    static const QString path = dir->isValid() ? IncludeTrailingPathDelimiter(dir->path()) : AppPath();
    return path;
}

QString& ReportPath()
{
    static QString path;
    return path;
}

QString& PrevProjectPath()
{
    static QString path;
    return path;
}

QString ComponentPictureFolder() { return AppPath() + CaConsts::CompStoreIconDir; }

QString ShippedDataPath()
{
    return IncludeTrailingPathDelimiter(QCoreApplication::applicationDirPath()) + QStringLiteral("data/");
}

bool SeedAppData(const QString& shippedDir, const QString& userDir)
{
    const QString from = IncludeTrailingPathDelimiter(shippedDir);
    const QString to = IncludeTrailingPathDelimiter(userDir);
    if (!QDir().mkpath(to))
        return false;
    bool ok = true;
    const QDir source(from);
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The sub-folder is kept: "data/a/b.xml" becomes "a/b.xml" under the user folder.
        const QString target = to + source.relativeFilePath(file);
        if (QFileInfo::exists(target))
            continue;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target)) {
            // One failed file doesn't stop the rest, and as existing targets are skipped, a later
            // run tries only what is still lacking.
            ok = false;
            continue;
        }
        // Installed data is often read-only; the user's copy is written by the program.
        QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadOwner | QFile::WriteOwner);
    }
    return ok;
}

bool InitAppPath()
{
    const QString userDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (userDir.isEmpty()) {
        AppPathValue() = ShippedDataPath();
        return QFileInfo(ShippedDataPath()).isDir();
    }
    AppPathValue() = IncludeTrailingPathDelimiter(userDir);
    return SeedAppData(ShippedDataPath(), userDir);
}

void SetAppPath(const QString& path) { AppPathValue() = IncludeTrailingPathDelimiter(path); }
