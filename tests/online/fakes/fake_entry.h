#pragma once
// What every stand-in library shares: exported C entries, and in the "throw" build every
// entry throws before doing anything.
#include <stdexcept>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))
#ifdef FAKE_MODE_throw
#define FAKE_ENTRY() throw std::runtime_error("fake failure")
#else
#define FAKE_ENTRY() (void)0
#endif
