#pragma once
#include <QString>

// True when the drive that holds ATargetPath (a file or folder, which need not exist yet) has
// at least as many free bytes as the file AFilePath holds.
bool EnoughDiskSpaceFor(const QString& AFilePath, const QString& ATargetPath);
