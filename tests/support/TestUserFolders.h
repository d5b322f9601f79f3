#pragma once
// The suites run side by side (each test in a process of its own, the sanitizer and the
// optimized suites at once): every test program gets user folders of its own, so that one
// test's settings, history and trash never show in another's.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

inline void UsePrivateUserFolders(const QTemporaryDir& dir)
{
    if (!dir.isValid())
        return;
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString path = QDir(dir.path()).filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        qputenv(name, QFile::encodeName(path));
    }
}
