#pragma once
// An advisory lock on a file of ours, so that a second program (or a second locker of the
// same program) sees that the project is in use. The lock lies on the open file, so renaming
// other files of the folder never loses it.
#include <QString>

class TCaFileLocker {
public:
    TCaFileLocker() = default;
    ~TCaFileLocker() { (void)UnLockFile(); }
    TCaFileLocker(const TCaFileLocker&) = delete;
    TCaFileLocker& operator=(const TCaFileLocker&) = delete;

    // False when the file is now held by this locker; true when it is missing or held by
    // another locker, in this process or another (no handle is then kept).
    bool LockedFile(const QString& FileName);
    // Releases the held file; false only when closing failed.
    bool UnLockFile();
    int GetFileHandle() const { return FFileHandle; }

private:
    int FFileHandle = 0;
};
