#include "Platform/unFileSync.h"
#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool SyncFolder(const QString& Folder)
{
    const int fd = ::open(QFile::encodeName(Folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool SyncFileData(int Handle) { return Handle >= 0 && ::fdatasync(Handle) == 0; }

} // namespace platform
