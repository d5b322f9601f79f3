/*
 * Copies, moves and deletes folder trees, resolves shell folder numbers and measures free disk
 * space, reporting failure through return values. The public copy and move check their arguments
 * first and then share CopyTree, which recurses through folders and hands single files to
 * CopyOneFile. A move tries a rename before falling back on that copy, and removes the source only
 * after a complete one. No state is kept between calls.
 */
#include "Platform/unShell.h"
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>

namespace platform {

// The canonical path resolves links but is empty for a path that does not exist, as a copy target
// often does not; the cleaned absolute path then stands in.
static QString ResolvedPath(const QString& path)
{
    const QFileInfo fi(path);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canonical;
}

static bool IsSameOrInside(const QString& inner, const QString& outer)
{
    const QString a = ResolvedPath(inner);
    QString b = ResolvedPath(outer);
    if (a == b)
        return true;
    // The added slash keeps siblings apart: "/data/ab" starts with "/data/a" but not with
    // "/data/a/". The root already ends with one.
    if (!b.endsWith(QLatin1Char('/')))
        b += QLatin1Char('/');
    return a.startsWith(b);
}

static bool CopyOneFile(const QFileInfo& src, const QString& target)
{
    // QFile::copy never overwrites, so an old target has to go first. exists() follows links and
    // misses a dangling one, hence the isSymLink test.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
        if (!QFile::remove(target))
            return false;
    }
    if (!QFile::copy(src.filePath(), target))
        return false;
    // Keep the modification time, as a copy by the desktop shell does.
    QFile copy(target);
    if (copy.open(QIODevice::ReadOnly))
        copy.setFileTime(src.lastModified(), QFileDevice::FileModificationTime);
    return true;
}

static bool CopyTree(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    bool ok = true;
    // Hidden and System bring in entries a plain listing leaves out; a move would otherwise delete
    // them with the source without having copied them.
    const QFileInfoList entries = QDir(from).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& fi : entries) {
        const QString target = to + QLatin1Char('/') + fi.fileName();
        if (fi.isSymLink() && fi.isDir()) {
            // A linked folder is copied as the link, never followed (it may loop).
            QFile::remove(target);
            // Here and below the call stands before "&& ok", so it still runs after an earlier
            // failure: one bad entry makes the result false but does not stop the rest.
            ok = QFile::link(fi.symLinkTarget(), target) && ok;
        } else if (fi.isDir()) {
            ok = CopyTree(fi.filePath(), target) && ok;
        } else {
            ok = CopyOneFile(fi, target) && ok;
        }
    }
    return ok;
}

bool CopyFolderTree(const QString& from, const QString& to)
{
    // Copying "/a" to "/a/b" would never end, because CopyTree creates each target before it lists
    // the source and so keeps finding a new "b" to descend into.
    if (!QFileInfo(from).isDir() || to.isEmpty() || IsSameOrInside(to, from))
        return false;
    return CopyTree(from, to);
}

bool MoveFolderTree(const QString& from, const QString& to)
{
    if (!QFileInfo(from).isDir() || to.isEmpty() || IsSameOrInside(to, from))
        return false;
    // A rename cannot merge, so it is tried only when the target is absent; it also needs the
    // parent folder to exist. When it fails, for instance between volumes, the copy takes over.
    if (!QFileInfo::exists(to)) {
        const QString parent = QFileInfo(to).absolutePath();
        if (QDir().mkpath(parent) && QDir().rename(from, to))
            return true;
    }
    if (!CopyTree(from, to))
        return false;
    // False here means that the copy is complete but part of the source remains.
    return QDir(from).removeRecursively();
}

bool DeleteFolderTree(const QString& path, bool toTrash)
{
    const QFileInfo fi(path);
    if (!fi.isDir())
        return false;
    // isDir() follows links, so a link to a folder gets this far; removing just the link leaves
    // the folder it points to untouched.
    if (fi.isSymLink())
        return QFile::remove(path);
    if (toTrash && QFile::moveToTrash(path))
        return true;
    return QDir(path).removeRecursively();
}

bool OpenWithDefaultProgram(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

QString SpecialFolderPath(qint32 csidl)
{
    QStandardPaths::StandardLocation loc;
    switch (csidl) {
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY: loc = QStandardPaths::DesktopLocation; break;
    case CSIDL_PERSONAL: loc = QStandardPaths::DocumentsLocation; break;
    case CSIDL_MYMUSIC: loc = QStandardPaths::MusicLocation; break;
    case CSIDL_MYVIDEO: loc = QStandardPaths::MoviesLocation; break;
    case CSIDL_FONTS: loc = QStandardPaths::FontsLocation; break;
    case CSIDL_APPDATA:
    case CSIDL_LOCAL_APPDATA: loc = QStandardPaths::GenericDataLocation; break;
    case CSIDL_INTERNET_CACHE: loc = QStandardPaths::GenericCacheLocation; break;
    case CSIDL_MYPICTURES: loc = QStandardPaths::PicturesLocation; break;
    case CSIDL_PROFILE: loc = QStandardPaths::HomeLocation; break;
    case CSIDL_PROGRAM_FILES_COMMON: return CommonProgramFilesFolder();
    default: return QString();
    }
    // Qt may answer an empty string, which passes through unchanged. The size test in the loop
    // keeps a bare "/" whole.
    QString path = QStandardPaths::writableLocation(loc);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

qint64 FreeDiskBytes(const QString& path)
{
    if (path.isEmpty())
        return -1;
    QFileInfo fi(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // Climbs to the nearest existing ancestor: for "/data/new/x" with only "/data" present,
    // "/data" is measured. A path that is its own parent is a root, which ends the search.
    while (!fi.exists()) {
        const QString parent = fi.absolutePath();
        if (parent == fi.absoluteFilePath())
            return -1;
        fi = QFileInfo(parent);
    }
    const QStorageInfo storage(fi.absoluteFilePath());
    if (!storage.isValid() || !storage.isReady())
        return -1;
    return storage.bytesAvailable();
}

}
