#pragma once
// A named mutex that only tells other programs that this one runs. Each holder keeps its own
// lock file in a per-user folder of the mutex's name, so any number of copies may hold the
// same name at once; a copy that dies leaves a stale file that the next look removes.
#include <QString>
#include <memory>

class QLockFile;

namespace platform {

class TNamedMutex {
public:
    ~TNamedMutex();
    TNamedMutex(const TNamedMutex&) = delete;
    TNamedMutex& operator=(const TNamedMutex&) = delete;
    QString Name() const { return FName; }
    QString LockFileName() const;

private:
    friend std::unique_ptr<TNamedMutex> CreateNamedMutex(const QString&);
    TNamedMutex() = default;
    QString FName;
    std::unique_ptr<QLockFile> FLock;
};

// The per-user folder that holds the lock files of that name.
QString NamedMutexFolder(const QString& AName);
// Creates (and holds) the mutex; none when its folder cannot be written.
std::unique_ptr<TNamedMutex> CreateNamedMutex(const QString& AName);
// Releases it; nothing for none.
void ReleaseMutex(std::unique_ptr<TNamedMutex>& AMutex);
// How many live holders the name has (this process's included).
int NamedMutexHolders(const QString& AName);

}
