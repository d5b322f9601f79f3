#pragma once
// Locks shared by many objects: an object that needs a short lock of its own now and then takes
// one of a fixed set by its address instead of carrying a mutex (40 bytes) in each of
// hundreds of thousands of objects. Hold one only around code that takes no other.
#include <array>
#include <cstdint>
#include <mutex>

inline std::mutex& StripedLockFor(const void* AObject)
{
    static std::array<std::mutex, 64> locks;
    // Objects of a few hundred bytes: the bits above a cache line spread them.
    return locks[(reinterpret_cast<std::uintptr_t>(AObject) >> 6) % locks.size()];
}
