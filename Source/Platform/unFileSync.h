#pragma once
// Makes a folder's entries (files created, renamed or removed in it) durable, so that a mark
// written or removed before the next step is still so after a power loss.
#include <QString>

namespace platform {
// False when the folder cannot be opened or synced.
bool SyncFolder(const QString& Folder);
// Makes the data written to an open file durable; false when it cannot be.
bool SyncFileData(int Handle);
}
