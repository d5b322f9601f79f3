#pragma once
// Checks, registers, starts and stops the message service through the service control layer.
// Every call opens what it needs and closes it again; nothing is kept between calls.
#include "Platform/unServiceControl.h"
#include <memory>
#include <string>

// An open service: its manager and name.
struct TZelServiceHandle {
    std::string Name;
};

class TZelRovoSer {
public:
    static constexpr const char* DefaultServiceName = "ZelMessageService";
    static const char* DisplayName(); // "Norvex消息精灵" in GBK

    // The name trimmed, the default name when that leaves nothing.
    explicit TZelRovoSer(const std::string& AServiceName);
    static TZelRovoSer CreateDefault() { return TZelRovoSer(std::string()); }
    const std::string& ServiceName() const { return FServiceName; }

    // Both handles set when the registration could be opened.
    bool OpenService(std::unique_ptr<TCaServiceManager>& AManager, std::unique_ptr<TZelServiceHandle>& AService);
    bool CloseHandles(std::unique_ptr<TCaServiceManager>& AManager, std::unique_ptr<TZelServiceHandle>& AService);
    bool IsRegistered();
    // The state code 0..7; 0 when the query fails.
    int QueryStatus(const TZelServiceHandle* AService, const TCaServiceManager* AManager);
    bool StartService();
    bool StopService();
    bool CreateService(const std::string& AExecutablePath);
    // The path in double quotes when it holds a space and is not quoted already.
    static std::string QuotedPath(const std::string& APath);

private:
    std::string FServiceName;
};
