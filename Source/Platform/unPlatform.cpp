#include "unPlatform.h"
#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace platform {
void EnsureUtf8CType()
{
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}
}
