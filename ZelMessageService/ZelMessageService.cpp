// The message service as a plain process of the user: "--install" and "--uninstall" register
// it (start type manual); otherwise it serves its control socket and starts the client on its
// timer until it is stopped or gets SIGTERM.
#include "Platform/unServiceControl.h"
#include "unZelMessageService.h"
#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

// Carries SIGTERM from the signal handler to the event loop: OnTerm writes to index 1, the
// notifier in main reads from index 0.
int TermPipe[2] = {-1, -1};

// Does nothing but write, because a signal handler may call only async-signal-safe functions. The
// byte's value does not matter.
void OnTerm(int)
{
    const char c = 't';
    (void)!::write(TermPipe[1], &c, 1);
}

// An unset and an empty variable both lead to the built-in name.
std::string ServiceNameOfProcess()
{
    const char* name = std::getenv(TCaServiceManager::ServiceNameVariable);
    return name && *name ? std::string(name) : std::string(TZelMessageService::ServiceName);
}

// Returns the process exit code, 0 for success and 1 for failure. It uses the built-in name, not
// the one from the environment.
int Register(bool AInstall, const QString& AExecutable)
{
    TCaServiceManager manager;
    const std::string name = TZelMessageService::ServiceName;
    if (!AInstall)
        return manager.Delete(name) ? 0 : 1;
    TCaServiceConfig config;
    config.DisplayName = "Norvex\xCF\xFB\xCF\xA2\xBE\xAB\xC1\xE9";
    config.Type = 0x10;
    config.StartType = TCaServiceManager::StartManual;
    config.ErrorControl = TCaServiceManager::ErrorNormal;
    const std::string path = AExecutable.toStdString();
    // A path with a space is put in quotes: /opt/My App/svc becomes "/opt/My App/svc".
    config.CommandLine = path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
    return manager.Create(name, config) ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString executable = QCoreApplication::applicationFilePath();
    const QStringList args = QCoreApplication::arguments();
    if (args.contains(QStringLiteral("--install")))
        return Register(true, executable);
    if (args.contains(QStringLiteral("--uninstall")))
        return Register(false, executable);

    // Installing and uninstalling have returned by now, so they open no control socket.
    const std::string name = ServiceNameOfProcess();
    TCaServiceManager manager;
    TZelMessageService service(QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/'));
    service.ServiceCreate();
    TCaServiceControl control(manager.SocketPath(name), [&service](TCaServiceCommand c) { return service.Control(c); },
                              manager.PidPath(name));
    // Listening comes before the signal handler and the thread, so a failure can simply return.
    if (!control.Listen()) {
        std::fprintf(stderr, "ZelMessageService: cannot serve %s\n", manager.SocketPath(name).c_str());
        return 1;
    }

    // The pipe must exist before the handler is installed, or an early SIGTERM would write to
    // descriptor -1.
    if (::pipe2(TermPipe, O_CLOEXEC) != 0)
        return 1;
    // Runs the shutdown in the event loop, where ordinary code is allowed, rather than inside the
    // signal handler.
    QSocketNotifier term(TermPipe[0], QSocketNotifier::Read);
    QObject::connect(&term, &QSocketNotifier::activated, &service, [&service] {
        char c;
        (void)!::read(TermPipe[0], &c, 1);
        service.ServiceShutdown();
    });
    struct sigaction action = {};
    action.sa_handler = OnTerm;
    ::sigaction(SIGTERM, &action, nullptr);
    // Queued, so that a Finished emitted before app.exec() waits for the loop; a direct quit at
    // that point would have no effect.
    QObject::connect(&service, &TZelMessageService::Finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    bool started = false;
    service.ServiceStart(started);
    // ServiceExecute gets its own thread because the main thread runs the event loop that delivers
    // the SIGTERM notice and the quit.
    std::thread serviceThread([&service, &control] { service.ServiceExecute(control); });
    const int result = app.exec();
    control.Close();
    // The thread holds references to service and control, so it must end before main destroys
    // them; destroying an unjoined std::thread would also terminate the process.
    serviceThread.join();
    ::unlink(manager.PidPath(name).c_str());
    return result;
}
