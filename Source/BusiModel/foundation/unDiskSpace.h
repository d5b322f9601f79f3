#pragma once
#include <QString>

// True when the volume that holds ATargetPath (a file or folder, which need not exist yet) has
// at least as many free bytes as the file AFilePath holds. A source that cannot be opened
// raises EInOutError; a target on a drive letter or a "\\server\share" path gives false.
bool EnoughDiskSpaceFor(const QString& AFilePath, const QString& ATargetPath);
