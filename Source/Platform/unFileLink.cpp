/*
 * Replaces a name with a hard link in steps that leave the old name intact until the final rename:
 * check the source, flush its data, link under a temporary name, rename.
 */
#include "Platform/unFileLink.h"
#include "Platform/unFileSync.h"
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool IsSameFile(const QString& A, const QString& B)
{
    // lstat compares a symbolic link itself, not its target.
    struct stat a {}, b {};
    return ::lstat(QFile::encodeName(A).constData(), &a) == 0 && ::lstat(QFile::encodeName(B).constData(), &b) == 0
        && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool LinkFileReplacing(const QString& ASource, const QString& ALink)
{
    const QByteArray source = QFile::encodeName(ASource);
    const QByteArray link = QFile::encodeName(ALink);
    struct stat st {};
    if (::lstat(source.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // Needed before the rename: renaming between two links of one file does nothing and would
    // leave the ".lnk" name behind.
    if (IsSameFile(ASource, ALink))
        return true;
    const int fd = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = SyncFileData(fd);
    ::close(fd);
    if (!synced)
        return false;
    // Linked beside the target first and renamed over it, so the target never goes missing.
    const QByteArray staged = link + ".lnk";
    // A leftover ".lnk" would make link fail; finding none is the normal case.
    if (::unlink(staged.constData()) != 0 && errno != ENOENT)
        return false;
    if (::link(source.constData(), staged.constData()) != 0)
        return false;
    if (::rename(staged.constData(), link.constData()) != 0) {
        ::unlink(staged.constData());
        return false;
    }
    return true;
}

} // namespace platform
