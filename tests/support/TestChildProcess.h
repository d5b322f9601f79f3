#pragma once
// A child process of a test, started with fork and exec. QProcess starts its children in the
// parent's memory (vfork-style) with a system call ThreadSanitizer does not see; what the child
// does there before its exec leaves the sanitizer's records of the parent wrong, and the
// parent's later locked reads are reported as races. A plain fork is what the sanitizer knows.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace testsupport {

class TChildProcess {
public:
    TChildProcess() = default;
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;
    // A child still running is killed.
    ~TChildProcess();

    // Starts the program with the arguments, in this process's environment with AEnv added;
    // standard error goes into the output too, or nowhere. False when it cannot be started.
    bool Start(const QString& AProgram, const QStringList& AArgs, const QMap<QString, QString>& AEnv,
               bool AMergeErrors = true);
    // Reads the output until it holds AToken; false when the child closes its output first or
    // the time runs out.
    bool WaitFor(const QByteArray& AToken, int AMsecs);
    // Waits for more output; false when none came within AMsecs or the output ended.
    bool ReadMore(int AMsecs);
    // Reads the output to its end and waits for the child to end; false when the time runs out.
    bool WaitForFinished(int AMsecs);
    void Kill();

    QByteArray Output() const { return FOutput; }
    bool ExitedNormally() const { return FExited; }
    int ExitCode() const { return FExitCode; }

private:
    // One read of what comes within AMsecs: 1 read, 0 nothing yet, -1 at the end of the output.
    int ReadSome(int AMsecs);
    void CloseOutput();

    pid_t FPid = -1;
    int FOut = -1;
    bool FEnded = false, FExited = false;
    int FExitCode = -1;
    QByteArray FOutput;
};

} // namespace testsupport
