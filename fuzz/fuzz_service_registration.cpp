// Feeds arbitrary bytes to the service registration reader. Whatever reads must write and
// read back as it was, and writing it again must give the same bytes.
#include "Platform/unServiceControl.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::optional<TCaServiceConfig> config =
        TCaServiceManager::ParseRegistration(std::string(reinterpret_cast<const char*>(Data), Size));
    if (!config)
        return 0;
    const std::string first = TCaServiceManager::FormatRegistration(*config);
    const std::optional<TCaServiceConfig> back = TCaServiceManager::ParseRegistration(first);
    if (!back || !(*back == *config) || TCaServiceManager::FormatRegistration(*back) != first)
        std::abort();
    return 0;
}
