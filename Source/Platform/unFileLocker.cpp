/*
 * Takes an exclusive flock without waiting and keeps the descriptor open while the lock is held. A
 * new attempt first drops the earlier lock, even if it then fails.
 */
#include "Platform/unFileLocker.h"
#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

bool TCaFileLocker::LockedFile(const QString& FileName)
{
    (void)UnLockFile();
    const QByteArray path = QFile::encodeName(FileName);
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return true;
    // flock conflicts between two opens of the file even within one process.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return true;
    }
    FFileHandle = fd;
    return false;
}

bool TCaFileLocker::UnLockFile()
{
    if (FFileHandle <= 0)
        return true;
    const int fd = FFileHandle;
    // Cleared before closing, so a later call cannot close it twice.
    FFileHandle = 0;
    (void)::flock(fd, LOCK_UN);
    return ::close(fd) == 0;
}
