#pragma once
// Services of the user in place of the desktop platform's service control manager. A
// registration is one file per service in the user's configuration folder; a started service
// is a detached process of the user that serves a local control socket named after its
// registration. Plain POSIX calls: a host without a Qt application object can use it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class TCaServiceState : int {
    Unknown = 0,
    ContinuePending = 1,
    PausePending = 2,
    Paused = 3,
    Running = 4,
    StartPending = 5,
    StopPending = 6,
    Stopped = 7,
};

enum class TCaServiceCommand : char { Query = 'q', Stop = 's', Pause = 'p', Continue = 'c' };

struct TCaServiceConfig {
    std::string DisplayName;
    unsigned Type = 0x10;
    unsigned StartType = 3;
    unsigned ErrorControl = 1;
    std::string CommandLine;
    bool operator==(const TCaServiceConfig&) const = default;
};

class TCaServiceManager {
public:
    static constexpr unsigned StartAutomatic = 2, StartManual = 3, ErrorNormal = 1;
    // The environment variable that tells a started service its name.
    static constexpr const char* ServiceNameVariable = "CA_SERVICE_NAME";

    // The registrations of AFolder; by default "norvex-services" in the user's configuration
    // folder (XDG_CONFIG_HOME, else ~/.config).
    explicit TCaServiceManager(std::string AFolder = DefaultFolder());
    static std::string DefaultFolder();
    const std::string& Folder() const { return FFolder; }

    // A name a registration can be made of: not empty, no "/", not "." or "..".
    static bool ValidName(const std::string& AName);
    // False for a taken or invalid name, or when the file cannot be written.
    bool Create(const std::string& AName, const TCaServiceConfig& AConfig);
    bool Delete(const std::string& AName);
    std::optional<TCaServiceConfig> Open(const std::string& AName) const;
    // The registration file: "Key=value" lines. Parsing gives none without a command line or
    // over MaxRegistrationBytes; unknown keys are skipped, a bad number keeps the default.
    static constexpr size_t MaxRegistrationBytes = 65536;
    static std::string FormatRegistration(const TCaServiceConfig& AConfig);
    static std::optional<TCaServiceConfig> ParseRegistration(const std::string& AText);

    // Spawns the registered command line detached, as the user; false when it cannot be run
    // or the service is not stopped.
    bool Start(const std::string& AName);
    TCaServiceState Query(const std::string& AName) const;
    // Sends a control; AState gets the state the service answers. False when nothing answers.
    bool Control(const std::string& AName, TCaServiceCommand ACommand, TCaServiceState* AState = nullptr) const;

    std::string SocketPath(const std::string& AName) const;
    std::string PidPath(const std::string& AName) const;
    std::string RegistrationPath(const std::string& AName) const;

    // Runs AArgs[0] (a path, no shell) detached in a session of its own, with one more
    // "NAME=value" environment entry when given; false when it cannot be run.
    static bool SpawnDetached(const std::vector<std::string>& AArgs, const std::string& AEnvironment = {},
                              int* APid = nullptr);
    // The command line split at blanks outside double quotes, the quotes taken off.
    static std::vector<std::string> SplitCommandLine(const std::string& ACommandLine);

private:
    std::string FFolder;
};

// The control socket a service serves on its own thread: each connection sends one command
// byte and gets the state the handler returns.
class TCaServiceControl {
public:
    using THandler = std::function<TCaServiceState(TCaServiceCommand)>;
    // APidPath, when given, is removed with the socket when a Stop comes.
    TCaServiceControl(std::string ASocketPath, THandler AHandler, std::string APidPath = {});
    ~TCaServiceControl();
    TCaServiceControl(const TCaServiceControl&) = delete;
    TCaServiceControl& operator=(const TCaServiceControl&) = delete;

    bool Listen();
    // Answers commands until Close; a Stop is answered after the socket is gone, so that
    // nobody reaches a stopping service.
    void Serve();
    void Close();

private:
    std::string FPath;
    THandler FHandler;
    std::string FPidPath;
    int FSocket = -1;
    int FWake[2] = {-1, -1};
};
