#include "unServiceControl.h"
#include <QStandardPaths>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

bool WriteAll(int AFd, const char* AData, size_t ASize)
{
    while (ASize > 0) {
        const ssize_t n = ::write(AFd, AData, ASize);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        AData += n;
        ASize -= size_t(n);
    }
    return true;
}

std::optional<std::string> ReadSmallFile(const std::string& APath)
{
    const int fd = ::open(APath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buf, size_t(n));
        if (text.size() > TCaServiceManager::MaxRegistrationBytes) {
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return text;
}

bool MakeFolder(const std::string& APath)
{
    std::string part;
    for (size_t i = 0; i <= APath.size(); ++i) {
        if (i == APath.size() || APath[i] == '/') {
            if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
                return false;
        }
        if (i < APath.size())
            part += APath[i];
    }
    return true;
}

bool FillAddress(const std::string& APath, sockaddr_un& AAddr)
{
    std::memset(&AAddr, 0, sizeof AAddr);
    AAddr.sun_family = AF_UNIX;
    if (APath.size() >= sizeof AAddr.sun_path)
        return false;
    std::memcpy(AAddr.sun_path, APath.c_str(), APath.size());
    return true;
}

// A process that ended but was not reaped yet (a zombie) counts as ended.
bool ProcessAlive(pid_t APid)
{
    if (APid <= 0 || (::kill(APid, 0) != 0 && errno != EPERM))
        return false;
    const std::optional<std::string> stat = ReadSmallFile("/proc/" + std::to_string(APid) + "/stat");
    if (!stat)
        return true;
    const size_t close = stat->rfind(')');
    return close == std::string::npos || close + 2 >= stat->size() || (*stat)[close + 2] != 'Z';
}

} // namespace

TCaServiceManager::TCaServiceManager(std::string AFolder) : FFolder(std::move(AFolder)) { }

std::string TCaServiceManager::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() + "/norvex-services";
}

bool TCaServiceManager::ValidName(const std::string& AName)
{
    return !AName.empty() && AName != "." && AName != ".." && AName.find('/') == std::string::npos &&
           AName.find('\0') == std::string::npos && AName.size() <= 64;
}

std::string TCaServiceManager::RegistrationPath(const std::string& AName) const
{
    return FFolder + "/" + AName + ".service";
}

std::string TCaServiceManager::SocketPath(const std::string& AName) const
{
    return FFolder + "/" + AName + ".sock";
}

std::string TCaServiceManager::PidPath(const std::string& AName) const
{
    return FFolder + "/" + AName + ".pid";
}

bool TCaServiceManager::Create(const std::string& AName, const TCaServiceConfig& AConfig)
{
    if (!ValidName(AName) || !MakeFolder(FFolder))
        return false;
    for (const std::string* text : {&AConfig.DisplayName, &AConfig.CommandLine})
        if (text->find_first_of(std::string("\n\r\0", 3)) != std::string::npos)
            return false;
    const std::string text = FormatRegistration(AConfig);
    const std::string path = RegistrationPath(AName);
    // O_EXCL refuses a taken name even when two callers race.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, text.data(), text.size());
    if (::close(fd) != 0 || !written) {
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

bool TCaServiceManager::Delete(const std::string& AName)
{
    return ValidName(AName) && ::unlink(RegistrationPath(AName).c_str()) == 0;
}

std::string TCaServiceManager::FormatRegistration(const TCaServiceConfig& AConfig)
{
    return "DisplayName=" + AConfig.DisplayName + "\nType=" + std::to_string(AConfig.Type) +
           "\nStartType=" + std::to_string(AConfig.StartType) + "\nErrorControl=" + std::to_string(AConfig.ErrorControl) +
           "\nCommandLine=" + AConfig.CommandLine + "\n";
}

std::optional<TCaServiceConfig> TCaServiceManager::ParseRegistration(const std::string& AText)
{
    // A registration is a few lines; anything larger is not one of ours.
    if (AText.size() > MaxRegistrationBytes)
        return std::nullopt;
    TCaServiceConfig config;
    bool command = false;
    size_t start = 0;
    while (start < AText.size()) {
        size_t end = AText.find('\n', start);
        if (end == std::string::npos)
            end = AText.size();
        const std::string line = AText.substr(start, end - start);
        start = end + 1;
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        const auto number = [&value](unsigned& AOut) {
            char* end = nullptr;
            errno = 0;
            const unsigned long v = std::strtoul(value.c_str(), &end, 10);
            if (errno == 0 && end && *end == '\0' && !value.empty() && value[0] >= '0' && value[0] <= '9' &&
                v <= 0xFFFFFFFFul)
                AOut = unsigned(v);
        };
        if (key == "DisplayName")
            config.DisplayName = value;
        else if (key == "Type")
            number(config.Type);
        else if (key == "StartType")
            number(config.StartType);
        else if (key == "ErrorControl")
            number(config.ErrorControl);
        else if (key == "CommandLine") {
            config.CommandLine = value;
            command = true;
        }
    }
    if (!command)
        return std::nullopt;
    return config;
}

std::optional<TCaServiceConfig> TCaServiceManager::Open(const std::string& AName) const
{
    if (!ValidName(AName))
        return std::nullopt;
    const std::optional<std::string> text = ReadSmallFile(RegistrationPath(AName));
    return text ? ParseRegistration(*text) : std::nullopt;
}

std::vector<std::string> TCaServiceManager::SplitCommandLine(const std::string& ACommandLine)
{
    std::vector<std::string> args;
    std::string current;
    bool quoted = false, any = false;
    for (const char c : ACommandLine) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (any)
                args.push_back(current);
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any)
        args.push_back(current);
    return args;
}

bool TCaServiceManager::SpawnDetached(const std::vector<std::string>& AArgs, const std::string& AEnvironment,
                                      int* APid)
{
    if (AArgs.empty() || AArgs[0].empty())
        return false;
    std::vector<char*> argv;
    for (const std::string& a : AArgs)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The environment is made before the fork: the child only calls what is safe after one.
    std::string environment = AEnvironment;
    std::vector<char*> envp;
    const size_t nameLength = environment.find('=');
    for (char** e = environ; e && *e; ++e)
        if (nameLength == std::string::npos || std::strncmp(*e, environment.c_str(), nameLength + 1) != 0)
            envp.push_back(*e);
    if (!environment.empty())
        envp.push_back(environment.data());
    envp.push_back(nullptr);

    // The grandchild's pid comes back through the pipe, then an errno when exec failed; the
    // pipe closes on a successful exec.
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return false;
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild != 0) {
            (void)WriteAll(pipeFds[1], reinterpret_cast<const char*>(&grandchild), sizeof grandchild);
            ::_exit(0);
        }
        const int devnull = ::open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            ::dup2(devnull, 0);
            ::close(devnull);
        }
        ::execve(argv[0], argv.data(), envp.data());
        const int error = errno;
        (void)WriteAll(pipeFds[1], reinterpret_cast<const char*>(&error), sizeof error);
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    pid_t pid = -1;
    int error = 0;
    const bool gotPid = ::read(pipeFds[0], &pid, sizeof pid) == ssize_t(sizeof pid) && pid > 0;
    const bool execFailed = ::read(pipeFds[0], &error, sizeof error) == ssize_t(sizeof error);
    ::close(pipeFds[0]);
    if (!gotPid || execFailed)
        return false;
    if (APid)
        *APid = int(pid);
    return true;
}

bool TCaServiceManager::Start(const std::string& AName)
{
    const std::optional<TCaServiceConfig> config = Open(AName);
    // As the platform's manager, a service that runs or is starting is not started again.
    if (!config || Query(AName) != TCaServiceState::Stopped)
        return false;
    int pid = 0;
    if (!SpawnDetached(SplitCommandLine(config->CommandLine), std::string(ServiceNameVariable) + "=" + AName, &pid))
        return false;
    const std::string pidText = std::to_string(pid) + "\n";
    const std::string pidPath = PidPath(AName), temp = pidPath + ".new";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        const bool ok = WriteAll(fd, pidText.data(), pidText.size());
        if (::close(fd) == 0 && ok)
            ::rename(temp.c_str(), pidPath.c_str());
    }
    return true;
}

bool TCaServiceManager::Control(const std::string& AName, TCaServiceCommand ACommand, TCaServiceState* AState) const
{
    if (!ValidName(AName))
        return false;
    sockaddr_un addr;
    if (!FillAddress(SocketPath(AName), addr))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool ok = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) {
        const char command = char(ACommand);
        char answer = 0;
        pollfd p{fd, POLLIN, 0};
        // A service that takes no command within seconds is not answering.
        if (::send(fd, &command, 1, MSG_NOSIGNAL) == 1 && ::poll(&p, 1, 5000) == 1 && ::read(fd, &answer, 1) == 1 &&
            answer >= '0' && answer <= '7') {
            ok = true;
            if (AState)
                *AState = TCaServiceState(answer - '0');
        }
    }
    ::close(fd);
    return ok;
}

TCaServiceState TCaServiceManager::Query(const std::string& AName) const
{
    TCaServiceState state = TCaServiceState::Unknown;
    if (Control(AName, TCaServiceCommand::Query, &state))
        return state;
    if (const std::optional<std::string> text = ReadSmallFile(PidPath(AName)))
        if (ProcessAlive(pid_t(std::atol(text->c_str()))))
            return TCaServiceState::StartPending;
    return TCaServiceState::Stopped;
}

TCaServiceControl::TCaServiceControl(std::string ASocketPath, THandler AHandler, std::string APidPath)
    : FPath(std::move(ASocketPath)), FHandler(std::move(AHandler)), FPidPath(std::move(APidPath))
{
}

TCaServiceControl::~TCaServiceControl()
{
    if (FSocket >= 0) {
        ::close(FSocket);
        ::unlink(FPath.c_str());
    }
    for (int& fd : FWake)
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
}

bool TCaServiceControl::Listen()
{
    sockaddr_un addr;
    if (!FillAddress(FPath, addr) || ::pipe2(FWake, O_CLOEXEC) != 0)
        return false;
    FSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (FSocket < 0)
        return false;
    ::unlink(FPath.c_str());
    if (::bind(FSocket, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 || ::listen(FSocket, 8) != 0) {
        ::close(FSocket);
        FSocket = -1;
        return false;
    }
    return true;
}

void TCaServiceControl::Serve()
{
    while (FSocket >= 0) {
        pollfd p[2] = {{FSocket, POLLIN, 0}, {FWake[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (p[1].revents)
            break;
        if (!(p[0].revents & POLLIN))
            continue;
        const int client = ::accept4(FSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        char command = 0;
        pollfd c{client, POLLIN, 0};
        if (::poll(&c, 1, 2000) == 1 && ::read(client, &command, 1) == 1) {
            const auto cmd = TCaServiceCommand(command);
            if (cmd == TCaServiceCommand::Query || cmd == TCaServiceCommand::Stop || cmd == TCaServiceCommand::Pause ||
                cmd == TCaServiceCommand::Continue) {
                if (cmd == TCaServiceCommand::Stop) {
                    if (!FPidPath.empty())
                        ::unlink(FPidPath.c_str());
                    ::close(FSocket);
                    FSocket = -1;
                    ::unlink(FPath.c_str());
                }
                const char answer = char('0' + int(FHandler(cmd)));
                (void)::send(client, &answer, 1, MSG_NOSIGNAL);
            }
        }
        ::close(client);
    }
    if (FSocket >= 0) {
        ::close(FSocket);
        FSocket = -1;
        ::unlink(FPath.c_str());
    }
}

void TCaServiceControl::Close()
{
    // Wakes Serve, which closes the socket on its way out.
    if (FWake[1] >= 0)
        (void)WriteAll(FWake[1], "x", 1);
}
