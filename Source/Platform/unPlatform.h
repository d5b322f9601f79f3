#pragma once
#include <QString>

namespace platform {
// Makes LC_CTYPE a UTF-8 locale when the current one is not (the environment's locale
// when that is UTF-8, else C.UTF-8), so that C libraries (libarchive) keep non-ASCII
// file names. Does nothing when LC_CTYPE is UTF-8 already.
void EnsureUtf8CType();
}
