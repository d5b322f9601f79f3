// Stands in for the update-check library; the test sets its answers.
#include <cstdint>
#include <string>

// C linkage and default visibility keep every name unmangled and exported, so a caller can look it
// up by its plain name even in a build that hides symbols.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

static std::u16string g_configPath, g_curVer, g_serverVersion;
static bool g_hasServerVersion = false;
static int32_t g_compare = 0, g_updates = 0;

FAKE_EXPORT void setConfigPath(const char16_t* path) { g_configPath = path ? path : u""; }
FAKE_EXPORT int32_t compareSvrVersion(const char16_t* curVer)
{
    g_curVer = curVer ? curVer : u"";
    return g_compare;
}
// Null and an empty version are different answers, and the flag tells them apart. The pointer
// holds only until the next FakeSetAnswer reassigns the string.
FAKE_EXPORT const char16_t* getServerVersion() { return g_hasServerVersion ? g_serverVersion.c_str() : nullptr; }
FAKE_EXPORT void callAvsOnlineUpdate() { ++g_updates; }

// A null version: the library names none.
FAKE_EXPORT void FakeSetAnswer(int32_t compare, const char16_t* serverVersion)
{
    g_compare = compare;
    g_hasServerVersion = serverVersion != nullptr;
    g_serverVersion = serverVersion ? serverVersion : u"";
    // A new answer also wipes what earlier calls recorded, so the count restarts at 0.
    g_configPath.clear();
    g_curVer.clear();
    g_updates = 0;
}
FAKE_EXPORT const char16_t* FakeConfigPath() { return g_configPath.c_str(); }
FAKE_EXPORT const char16_t* FakeCurVer() { return g_curVer.c_str(); }
FAKE_EXPORT int32_t FakeUpdates() { return g_updates; }
