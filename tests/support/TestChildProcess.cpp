/*
 * Runs a test's child through fork and exec and gathers what it prints through one pipe. Start
 * builds the pipe and resets the state. The waiting methods all read through ReadSome, which
 * appends to FOutput, so text taken in by one wait stays there for the next. The end of the output
 * closes FOut, and WaitForFinished then reaps the child, which fills in the exit fields.
 */
#include "TestChildProcess.h"
#include <QDeadlineTimer>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testsupport {

TChildProcess::~TChildProcess()
{
    // An unreaped child would stay behind as a zombie, so the kill is followed by a wait.
    if (FPid > 0 && !FEnded) {
        Kill();
        (void)WaitForFinished(30000);
    }
    CloseOutput();
}

bool TChildProcess::Start(const QString& AProgram, const QStringList& AArgs, const QMap<QString, QString>& AEnv,
                          bool AMergeErrors)
{
    // Everything the child needs is made before the fork: the child only redirects and execs.
    std::vector<std::string> args {AProgram.toStdString()};
    for (const QString& arg : AArgs)
        args.push_back(arg.toStdString());
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const QString name = QString::fromStdString(entry.substr(0, entry.find('=')));
        // A name set in AEnv is left out here, so the child does not get it twice.
        if (!AEnv.contains(name))
            env.push_back(entry);
    }
    for (auto it = AEnv.begin(); it != AEnv.end(); ++it)
        env.push_back((it.key() + QLatin1Char('=') + it.value()).toStdString());
    // These pointers lead into the strings of args and env, which must not change from here on.
    std::vector<char*> argv, envp;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return false;
    const int devNull = AMergeErrors ? -1 : open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = fork();
    if (pid == 0) {
        // The copies made by dup2 lose the close-on-exec flag, so they outlive the exec while the
        // original pipe ends do not.
        dup2(out[1], STDOUT_FILENO);
        dup2(AMergeErrors ? out[1] : devNull, STDERR_FILENO);
        execve(argv[0], argv.data(), envp.data());
        // Reached only when the exec failed: Start has still returned true, and the failure shows
        // as exit code 127. _exit skips the exit handlers copied from the parent.
        _exit(127);
    }
    // While the parent held a write end, its reads would never see the end of the output.
    close(out[1]);
    if (devNull >= 0)
        close(devNull);
    if (pid < 0) {
        close(out[0]);
        return false;
    }
    FPid = pid;
    FOut = out[0];
    FEnded = FExited = false;
    FExitCode = -1;
    FOutput.clear();
    return true;
}

int TChildProcess::ReadSome(int AMsecs)
{
    if (FOut < 0)
        return -1;
    pollfd p {FOut, POLLIN, 0};
    const int ready = poll(&p, 1, std::max(AMsecs, 0));
    if (ready == 0 || (ready < 0 && errno == EINTR))
        return 0;
    char buffer[4096];
    const ssize_t n = ready < 0 ? -1 : read(FOut, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
        return 0;
    if (n <= 0) {
        CloseOutput();
        return -1;
    }
    FOutput.append(buffer, n);
    return 1;
}

bool TChildProcess::ReadMore(int AMsecs)
{
    return ReadSome(AMsecs) > 0;
}

void TChildProcess::CloseOutput()
{
    if (FOut >= 0)
        close(FOut);
    FOut = -1;
}

bool TChildProcess::WaitFor(const QByteArray& AToken, int AMsecs)
{
    const QDeadlineTimer deadline(AMsecs);
    while (!FOutput.contains(AToken) && !deadline.hasExpired())
        if (ReadSome(int(deadline.remainingTime())) < 0)
            break;
    return FOutput.contains(AToken);
}

bool TChildProcess::WaitForFinished(int AMsecs)
{
    if (FPid <= 0)
        return false;
    const QDeadlineTimer deadline(AMsecs);
    // The output is drained before the reaping, since a child blocked on a full pipe would never
    // end.
    while (FOut >= 0 && !deadline.hasExpired())
        (void)ReadSome(int(deadline.remainingTime()));
    while (!FEnded) {
        int status = 0;
        const pid_t done = waitpid(FPid, &status, WNOHANG);
        if (done == FPid) {
            FEnded = true;
            FExited = WIFEXITED(status);
            FExitCode = FExited ? WEXITSTATUS(status) : -1;
            break;
        }
        if (done < 0 && errno != EINTR)
            return false;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    CloseOutput();
    return true;
}

void TChildProcess::Kill()
{
    // A reaped pid may already belong to another process.
    if (FPid > 0 && !FEnded)
        kill(FPid, SIGKILL);
}

} // namespace testsupport
