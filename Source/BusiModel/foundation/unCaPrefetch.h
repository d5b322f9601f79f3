#pragma once
// Hints that start loading model data a writer reads a few items later, so that the loads of
// several items overlap instead of each waiting for memory in turn.
#include <QString>
#include <cstddef>
#include <cstdint>

// Every line the bytes touch: heap objects seldom start on a line.
[[gnu::always_inline]] inline void PrefetchBytes(const void* AFrom, std::size_t ABytes)
{
    if (!AFrom || ABytes == 0)
        return;
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(AFrom) & ~std::uintptr_t(63);
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(AFrom) + ABytes - 1;
    for (std::uintptr_t line = first; line <= last; line += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

template <class T> [[gnu::always_inline]] inline void PrefetchObject(const T* AObj) { PrefetchBytes(AObj, sizeof(T)); }

// The line or two a field lies in: a text or pointer pair may cross a line.
template <class T> [[gnu::always_inline]] inline void PrefetchField(const T& AField)
{
    const char* p = reinterpret_cast<const char*>(&AField);
    __builtin_prefetch(p);
    if constexpr (sizeof(T) > 8)
        __builtin_prefetch(p + sizeof(T) - 1);
}

// The text's header, whose reference count a copy changes, and its first characters.
[[gnu::always_inline]] inline void PrefetchText(const QString& AText)
{
    __builtin_prefetch(AText.data_ptr().d);
    __builtin_prefetch(AText.constData());
}
