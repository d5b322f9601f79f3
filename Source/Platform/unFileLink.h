#pragma once
// Second names of a file (hard links): a backup that shares the file instead of copying its
// bytes, for files that are only ever replaced by a rename, never rewritten in place.
#include <QString>

namespace platform {
// Makes ALink name the regular file ASource, replacing what ALink named (atomically: ALink is
// either the old or the new name, never missing). The file's data is made durable first, as a
// copy's would be. False, with ALink as it was, where the file system has no links, ASource is
// no regular file (a symbolic link is never shared), or a step fails.
bool LinkFileReplacing(const QString& ASource, const QString& ALink);
// True when both names are the same file.
bool IsSameFile(const QString& A, const QString& B);
} // namespace platform
