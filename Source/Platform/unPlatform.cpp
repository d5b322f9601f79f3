#include "Platform/unPlatform.h"
#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace platform {
static bool CTypeIsUtf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

void EnsureUtf8CType()
{
    if (CTypeIsUtf8())
        return;
    std::setlocale(LC_CTYPE, "");
    if (!CTypeIsUtf8())
        std::setlocale(LC_CTYPE, "C.UTF-8");
}
}
