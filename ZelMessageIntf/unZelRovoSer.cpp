/*
 * Controls one service, named at construction, through TCaServiceManager. IsRegistered,
 * StartService and StopService each open a manager and a handle with OpenService, do their work
 * and release both with CloseHandles. CreateService needs no existing registration and uses a
 * manager of its own. Starting, stopping and creating report exceptions as false.
 */
#include "unZelRovoSer.h"

namespace {

std::string Trimmed(const std::string& AText)
{
    // Control characters count as blank too. The test c > 0 keeps bytes from 0x80 up, which are
    // negative where char is signed, so GBK text survives.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || (c > 0 && c < ' '); };
    size_t b = 0, e = AText.size();
    // A text of blanks alone moves b up to e, which gives an empty result and, in the constructor,
    // the default name.
    while (b < e && blank(AText[b]))
        ++b;
    while (e > b && blank(AText[e - 1]))
        --e;
    return AText.substr(b, e - b);
}

} // namespace

const char* TZelRovoSer::DisplayName()
{
    // "Norvex消息精灵" in code page 936.
    return "Norvex\xCF\xFB\xCF\xA2\xBE\xAB\xC1\xE9";
}

TZelRovoSer::TZelRovoSer(const std::string& AServiceName) : FServiceName(Trimmed(AServiceName))
{
    if (FServiceName.empty())
        FServiceName = DefaultServiceName;
}

// Both pointers should come in empty: the manager is always replaced, but an old service handle
// would survive a failed open and make the result true.
bool TZelRovoSer::OpenService(std::unique_ptr<TCaServiceManager>& AManager, std::unique_ptr<TZelServiceHandle>& AService)
{
    AManager = std::make_unique<TCaServiceManager>();
    if (AManager->Open(FServiceName))
        AService = std::make_unique<TZelServiceHandle>(TZelServiceHandle{FServiceName});
    return AManager && AService;
}

bool TZelRovoSer::CloseHandles(std::unique_ptr<TCaServiceManager>& AManager, std::unique_ptr<TZelServiceHandle>& AService)
{
    try {
        // The service goes before the manager it was opened through. Empty pointers are fine, so
        // callers close after a failed open as well.
        AService.reset();
        AManager.reset();
        return true;
    } catch (...) {
        return false;
    }
}

bool TZelRovoSer::IsRegistered()
{
    std::unique_ptr<TCaServiceManager> manager;
    std::unique_ptr<TZelServiceHandle> service;
    const bool opened = OpenService(manager, service);
    CloseHandles(manager, service);
    return opened;
}

// A missing handle, a failed query and state 0 look the same to the caller; StartService answers
// all three with a start attempt.
int TZelRovoSer::QueryStatus(const TZelServiceHandle* AService, const TCaServiceManager* AManager)
{
    try {
        if (!AService || !AManager)
            return 0;
        return int(AManager->Query(AService->Name));
    } catch (...) {
        return 0;
    }
}

bool TZelRovoSer::StartService()
{
    std::unique_ptr<TCaServiceManager> manager;
    std::unique_ptr<TZelServiceHandle> service;
    bool result = false;
    try {
        if (OpenService(manager, service)) {
            switch (QueryStatus(service.get(), manager.get())) {
            case int(TCaServiceState::Paused): {
                TCaServiceState state = TCaServiceState::Unknown;
                // Continuing counts as success only when the service reports Running in the same
                // call.
                result = manager->Control(service->Name, TCaServiceCommand::Continue, &state) &&
                         state == TCaServiceState::Running;
                break;
            }
            // A service that already runs gives false, so true means that this call started or
            // resumed it.
            case int(TCaServiceState::Running): result = false; break;
            default: result = manager->Start(service->Name); break;
            }
        }
    } catch (...) {
        result = false;
    }
    // Placed after the catch, so the handles are released on failure too.
    CloseHandles(manager, service);
    return result;
}

// True means that the stop command was accepted; the state afterwards is not queried.
bool TZelRovoSer::StopService()
{
    std::unique_ptr<TCaServiceManager> manager;
    std::unique_ptr<TZelServiceHandle> service;
    bool result = false;
    try {
        if (OpenService(manager, service))
            result = manager->Control(service->Name, TCaServiceCommand::Stop);
    } catch (...) {
        result = false;
    }
    CloseHandles(manager, service);
    return result;
}

std::string TZelRovoSer::QuotedPath(const std::string& APath)
{
    // The size test comes first because front and back need a non-empty text. The path /opt/My
    // App/run gets quotes, while /opt/run stays as it is.
    const bool quoted = APath.size() >= 2 && APath.front() == '"' && APath.back() == '"';
    if (APath.find(' ') == std::string::npos || quoted)
        return APath;
    return "\"" + APath + "\"";
}

bool TZelRovoSer::CreateService(const std::string& AExecutablePath)
{
    try {
        TCaServiceManager manager;
        TCaServiceConfig config;
        config.DisplayName = DisplayName();
        config.Type = 0x110;
        // Registers for automatic start, unlike the service program's own --install, which
        // registers for manual start.
        config.StartType = TCaServiceManager::StartAutomatic;
        config.ErrorControl = TCaServiceManager::ErrorNormal;
        config.CommandLine = QuotedPath(AExecutablePath);
        return manager.Create(FServiceName, config);
    } catch (...) {
        return false;
    }
}
