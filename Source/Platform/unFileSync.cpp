#include "Platform/unFileSync.h"
#include <QFile>
#include <fcntl.h>
#include <limits>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>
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

namespace {

// File systems whose reserved room takes the mapped pages without allocating again; on others
// (network, FUSE) a mapped page can still fail and would end the program.
bool ReservesRoom(long AType)
{
    constexpr long Ext4 = 0xEF53, Xfs = 0x58465342, Tmpfs = 0x01021994;
    return AType == Ext4 || AType == Xfs || AType == Tmpfs;
}

} // namespace

qint64 TFileRoom::RoomAlignment() { return qint64(::sysconf(_SC_PAGESIZE)); }

bool TFileRoom::CanReserve(int Handle)
{
    struct stat st {};
    struct statfs fs {};
    const int flags = Handle >= 0 ? ::fcntl(Handle, F_GETFL) : -1;
    return flags >= 0 && (flags & O_ACCMODE) == O_RDWR && ::fstat(Handle, &st) == 0 && S_ISREG(st.st_mode)
        && ::fstatfs(Handle, &fs) == 0 && ReservesRoom(long(fs.f_type));
}

TFileRoom::TFileRoom(int Handle, qint64 AOffset, qint64 ALength)
{
    struct stat st {};
    // Mapped from a page boundary, only new room: no byte already in the file is touched.
    if (AOffset < 0 || ALength <= 0 || AOffset % RoomAlignment() != 0
        || ALength > qint64(std::numeric_limits<std::size_t>::max() / 2) || !CanReserve(Handle)
        || ::fstat(Handle, &st) != 0 || st.st_size != AOffset)
        return;
    if (::fallocate(Handle, 0, off_t(AOffset), off_t(ALength)) != 0) {
        // A failed reservation may have left part of the room.
        (void)::ftruncate(Handle, off_t(AOffset));
        return;
    }
    void* map = ::mmap(nullptr, std::size_t(ALength), PROT_READ | PROT_WRITE, MAP_SHARED, Handle, off_t(AOffset));
    if (map == MAP_FAILED) {
        (void)::ftruncate(Handle, off_t(AOffset));
        return;
    }
    FData = static_cast<char*>(map);
    FLength = std::size_t(ALength);
}

TFileRoom::~TFileRoom()
{
    if (FData)
        (void)::munmap(FData, FLength);
}

} // namespace platform
