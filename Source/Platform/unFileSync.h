#pragma once
// Makes a folder's entries (files created, renamed or removed in it) durable, so that a mark
// written or removed before the next step is still so after a power loss.
#include <QString>
#include <QtGlobal>
#include <cstddef>

namespace platform {
// False when the folder cannot be opened or synced.
bool SyncFolder(const QString& Folder);
// Makes the data written to an open file durable; false when it cannot be.
bool SyncFileData(int Handle);

// Room for ALength more bytes at the end of an open file whose size is AOffset (a multiple of
// RoomAlignment()): reserved on the disk first and mapped, so that several threads can copy
// into it at once and no page of it can fail for want of space. Made only on local disks that
// reserve the room (ext4, xfs, tmpfs) for a file open for reading and writing; otherwise, or
// when reserving fails, Data() is null and the file is as it was. What is copied in becomes the
// file's bytes; it is made durable with SyncFileData as any write.
class TFileRoom {
public:
    TFileRoom(int Handle, qint64 AOffset, qint64 ALength);
    ~TFileRoom();
    TFileRoom(const TFileRoom&) = delete;
    TFileRoom& operator=(const TFileRoom&) = delete;
    char* Data() const { return FData; }
    static qint64 RoomAlignment();
    // Whether room can be made for the file at all (where it lies, how it is open).
    static bool CanReserve(int Handle);

private:
    char* FData = nullptr;
    std::size_t FLength = 0;
};
}
