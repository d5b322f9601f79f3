#pragma once
// The message service's tests: a registration folder of the test's own, waiting on
// conditions, and small programs written as shell scripts.
#include "Platform/unServiceControl.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

namespace msgtest {

// Polls ACondition, the event loop running, for up to AMs.
inline bool Eventually(const std::function<bool()>& ACondition, int AMs = 15000)
{
    QElapsedTimer clock;
    clock.start();
    while (!ACondition()) {
        if (clock.elapsed() > AMs)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return true;
}

inline QString WriteScript(const QString& APath, const QByteArray& ABody)
{
    QFile f(APath);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + ABody + "\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return APath;
}

inline int LineCount(const QString& APath)
{
    QFile f(APath);
    return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : 0;
}

// XDG_CONFIG_HOME of the test's own; a service left running is ended.
class TServiceFolder {
public:
    TServiceFolder() : FOld(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", FDir.filePath(QStringLiteral("config")).toLocal8Bit());
    }
    ~TServiceFolder()
    {
        TCaServiceManager manager;
        for (const char* name : {"ZelMessageService", "Other"}) {
            (void)manager.Control(name, TCaServiceCommand::Stop);
            QFile pid(QString::fromStdString(manager.PidPath(name)));
            if (pid.open(QIODevice::ReadOnly))
                if (const int p = pid.readAll().trimmed().toInt(); p > 0)
                    ::kill(p, SIGKILL);
        }
        if (FOld.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", FOld);
    }
    QString Path(const QString& AName) const { return FDir.filePath(AName); }

private:
    QTemporaryDir FDir;
    QByteArray FOld;
};

} // namespace msgtest
