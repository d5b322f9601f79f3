// Stands in for the update-check library.
#include "fake_entry.h"
#include <cstdint>
#include <string>

static std::u16string g_configPath, g_curVer;
static int32_t g_updates = 0;

FAKE_EXPORT void setConfigPath(const char16_t* path)
{
    FAKE_ENTRY();
    g_configPath = path ? path : u"";
}

FAKE_EXPORT const char16_t* getServerVersion()
{
    FAKE_ENTRY();
#ifdef FAKE_MODE_some
    return nullptr;
#else
    return u"2.0.1 中文";
#endif
}

#ifndef FAKE_MODE_some
FAKE_EXPORT int32_t compareSvrVersion(const char16_t* curVer)
{
    FAKE_ENTRY();
    g_curVer = curVer ? curVer : u"";
    return g_curVer == u"1.0 中文" ? 2 : -1;
}

FAKE_EXPORT void callAvsOnlineUpdate()
{
    FAKE_ENTRY();
    ++g_updates;
}
#endif

// What the tests read back.
FAKE_EXPORT const char16_t* FakeConfigPath() { return g_configPath.c_str(); }
FAKE_EXPORT const char16_t* FakeCurVer() { return g_curVer.c_str(); }
FAKE_EXPORT int32_t FakeUpdates() { return g_updates; }
