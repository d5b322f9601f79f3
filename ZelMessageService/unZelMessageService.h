#pragma once
// The message service's module: starts the message client from the service's folder on its
// timer. The control events come from the service thread and only switch the timer, on the
// main thread.
#include "Platform/unServiceControl.h"
#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>

class TZelMessageService : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultInterval = 3600000;
    static constexpr int DefaultFirstDelay = 20000;
    static constexpr const char* DefaultClientName = "zelmsg.exe";
    static constexpr const char* ServiceName = "ZelMessageService";

    // AProgramFolder ends with "/".
    explicit TZelMessageService(const QString& AProgramFolder, QObject* AParent = nullptr);

    void ServiceCreate();
    void ServiceStart(bool& AStarted);
    void ServiceStop(bool& AStopped);
    void ServicePause(bool& APaused);
    void ServiceContinue(bool& AContinued);
    // The service thread's body: serves AControl until it is closed or a stop comes.
    void ServiceExecute(TCaServiceControl& AControl);
    void ServiceShutdown();
    void tmrRefreshTimer();

    // What the control socket answers for ACommand; the timer switch is queued to the main thread.
    TCaServiceState Control(TCaServiceCommand ACommand);

    TCaServiceState State() const { return FState.load(); }
    QTimer& tmrRefresh() { return FRefresh; }
    int RefreshInterval() const { return FRefreshInterval; }
    const QString& ClientName() const { return FClientName; }
    const QString& ProgramFolder() const { return FProgramFolder; }

signals:
    // The service stopped or was shut down: the program ends.
    void Finished();

private:
    void EnableTimer();

    QString FProgramFolder;
    QString FClientName;
    int FRefreshInterval = DefaultInterval;
    QTimer FRefresh;
    std::atomic<TCaServiceState> FState{TCaServiceState::Stopped};
};
