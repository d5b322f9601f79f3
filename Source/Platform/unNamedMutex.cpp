#include "Platform/unNamedMutex.h"
#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace platform {

namespace {
QAtomicInt LockCounter;
}

QString NamedMutexFolder(const QString& AName)
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    // Only the name's own characters that a folder name can hold.
    QString safe = AName;
    safe.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return QDir(base).filePath(safe);
}

TNamedMutex::~TNamedMutex()
{
    if (FLock)
        FLock->unlock();
}

QString TNamedMutex::LockFileName() const { return FLock ? FLock->fileName() : QString(); }

std::unique_ptr<TNamedMutex> CreateNamedMutex(const QString& AName)
{
    const QString folder = NamedMutexFolder(AName);
    if (!QDir().mkpath(folder))
        return nullptr;
    const QString file = QDir(folder).filePath(
        QStringLiteral("%1-%2.lock").arg(QCoreApplication::applicationPid()).arg(LockCounter.fetchAndAddRelaxed(1)));
    auto lock = std::make_unique<QLockFile>(file);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    std::unique_ptr<TNamedMutex> mutex(new TNamedMutex);
    mutex->FName = AName;
    mutex->FLock = std::move(lock);
    return mutex;
}

void ReleaseMutex(std::unique_ptr<TNamedMutex>& AMutex) { AMutex.reset(); }

int NamedMutexHolders(const QString& AName)
{
    const QDir folder(NamedMutexFolder(AName));
    int live = 0;
    for (const QString& name : folder.entryList({QStringLiteral("*.lock")}, QDir::Files)) {
        QLockFile probe(folder.filePath(name));
        probe.setStaleLockTime(0);
        qint64 pid = 0;
        QString host, app;
        if (!probe.getLockInfo(&pid, &host, &app)) {
            continue;
        }
        // A lock whose holder still runs cannot be taken; a stale one is removed by the try.
        if (probe.tryLock(0)) {
            probe.unlock();
            continue;
        }
        if (probe.error() == QLockFile::LockFailedError)
            ++live;
    }
    return live;
}

}
