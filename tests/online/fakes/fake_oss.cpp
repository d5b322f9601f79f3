// Stands in for the cloud-storage library: records the bytes it was handed.
#include "fake_entry.h"
#include <cstdint>
#include <string>

static std::string g_args;

static void Record(std::initializer_list<const char*> texts)
{
    g_args.clear();
    for (const char* t : texts) {
        if (!g_args.empty())
            g_args += '|';
        g_args += t ? t : "<nil>";
    }
}

FAKE_EXPORT int32_t Init(const char* url, int32_t home, const char* token, const char* folder)
{
    FAKE_ENTRY();
    Record({url, std::to_string(home).c_str(), token, folder});
    return home == 7 ? -2 : 0;
}

FAKE_EXPORT unsigned char ListResources(const char* folder)
{
    FAKE_ENTRY();
    Record({folder});
    return 1;
}

#ifndef FAKE_MODE_some
FAKE_EXPORT unsigned char UploadFile(const char* local, const char* remote)
{
    FAKE_ENTRY();
    Record({local, remote});
    return 1;
}

FAKE_EXPORT unsigned char DownloadFile(const char* remote, const char* local)
{
    FAKE_ENTRY();
    Record({remote, local});
    return 2;
}

FAKE_EXPORT unsigned char FindResourcesByName(const char* folder, const char* name, const char* exts)
{
    FAKE_ENTRY();
    Record({folder, name, exts});
    return 1;
}

FAKE_EXPORT unsigned char IsSameNameResourceExist(const char* name)
{
    FAKE_ENTRY();
    Record({name});
    return name && std::string(name) == "none" ? 0 : 1;
}
#endif

FAKE_EXPORT const char* FakeArgs() { return g_args.c_str(); }
