#pragma once
#include <QString>

namespace platform {
// Sets LC_CTYPE to a UTF-8 locale when the current one is not, so that C libraries
// (libarchive) keep non-ASCII file names.
void EnsureUtf8CType();
}
