#include "unZelMessageService.h"
#include "BusiModel/foundation/unIniFile.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "sessionrun/unSessionRun.h"
#include <QFileInfo>
#include <QMetaObject>
#include <algorithm>

TZelMessageService::TZelMessageService(const QString& AProgramFolder, QObject* AParent)
    : QObject(AParent), FProgramFolder(AProgramFolder), FClientName(QString::fromLatin1(DefaultClientName))
{
    FRefresh.setInterval(DefaultInterval);
    FRefresh.stop();
    connect(&FRefresh, &QTimer::timeout, this, &TZelMessageService::tmrRefreshTimer);
}

void TZelMessageService::ServiceCreate()
{
    FClientName = QString::fromLatin1(DefaultClientName);
    FRefreshInterval = DefaultInterval;
    int firstDelay = DefaultFirstDelay;
    const QString config = FProgramFolder + QStringLiteral("config.ini");
    if (QFileInfo::exists(config)) {
        const TCaIniFile ini(config);
        const QString section = QStringLiteral("Refresh");
        FRefreshInterval = ini.ReadInteger(section, QStringLiteral("Interval"), DefaultInterval);
        firstDelay = ini.ReadInteger(section, QStringLiteral("StartInterval"), DefaultInterval);
        FClientName = ini.ReadString(section, QStringLiteral("InvokeName"), FClientName);
        // Only a program of the service's own folder may be named.
        if (FClientName.isEmpty() || FClientName.contains(QLatin1Char('/')) || FClientName.contains(QLatin1Char('\\')) ||
            FClientName.contains(QStringLiteral("..")))
            FClientName = QString::fromLatin1(DefaultClientName);
    }
    FRefresh.stop();
    FRefresh.setInterval(std::max(firstDelay, 0));
}

void TZelMessageService::EnableTimer()
{
    // As the platform's timer, an interval of 0 or less never fires (a Qt timer of 0 would
    // start the client at every turn of the event loop).
    if (FRefresh.interval() > 0)
        FRefresh.start();
    else
        FRefresh.stop();
}

void TZelMessageService::ServiceStart(bool& AStarted)
{
    FState = TCaServiceState::Running;
    EnableTimer();
    AStarted = true;
}

void TZelMessageService::ServiceStop(bool& AStopped)
{
    FState = TCaServiceState::Stopped;
    FRefresh.stop();
    AStopped = true;
    emit Finished();
}

void TZelMessageService::ServicePause(bool& APaused)
{
    FState = TCaServiceState::Paused;
    FRefresh.stop();
    APaused = true;
}

void TZelMessageService::ServiceContinue(bool& AContinued)
{
    FState = TCaServiceState::Running;
    EnableTimer();
    AContinued = true;
}

void TZelMessageService::ServiceShutdown()
{
    FState = TCaServiceState::Stopped;
    FRefresh.stop();
    emit Finished();
}

void TZelMessageService::ServiceExecute(TCaServiceControl& AControl)
{
    AControl.Serve();
}

TCaServiceState TZelMessageService::Control(TCaServiceCommand ACommand)
{
    const auto queued = [this](void (TZelMessageService::*AEvent)(bool&)) {
        QMetaObject::invokeMethod(this, [this, AEvent] {
            bool done = false;
            (this->*AEvent)(done);
        }, Qt::QueuedConnection);
    };
    switch (ACommand) {
    case TCaServiceCommand::Query: return FState.load();
    case TCaServiceCommand::Pause:
        if (FState.load() != TCaServiceState::Running)
            return FState.load();
        FState = TCaServiceState::Paused;
        queued(&TZelMessageService::ServicePause);
        return TCaServiceState::Paused;
    case TCaServiceCommand::Continue:
        if (FState.load() != TCaServiceState::Paused)
            return FState.load();
        FState = TCaServiceState::Running;
        queued(&TZelMessageService::ServiceContinue);
        return TCaServiceState::Running;
    case TCaServiceCommand::Stop:
        FState = TCaServiceState::StopPending;
        queued(&TZelMessageService::ServiceStop);
        return TCaServiceState::StopPending;
    }
    return FState.load();
}

void TZelMessageService::tmrRefreshTimer()
{
    if (FRefresh.interval() != FRefreshInterval) {
        FRefresh.setInterval(std::max(FRefreshInterval, 0));
        if (FRefresh.isActive())
            EnableTimer();
    }
    (void)runAppA(StringToAnsi(FProgramFolder + FClientName).constData());
}
