#pragma once
// Hints that start loading model data a writer reads a few items later, so that the loads of
// several items overlap instead of each waiting for memory in turn.
#include <QString>
#include <cstddef>

template <class T> inline void PrefetchObject(const T* AObj)
{
    const char* p = reinterpret_cast<const char*>(AObj);
    for (std::size_t at = 0; at < sizeof(T); at += 64)
        __builtin_prefetch(p + at);
}

// The line or two a field lies in: a text or pointer pair may cross a line.
template <class T> inline void PrefetchField(const T& AField)
{
    const char* p = reinterpret_cast<const char*>(&AField);
    __builtin_prefetch(p);
    if constexpr (sizeof(T) > 8)
        __builtin_prefetch(p + sizeof(T) - 1);
}

// The text's header, whose reference count a copy changes, and its first characters.
inline void PrefetchText(const QString& AText)
{
    __builtin_prefetch(AText.data_ptr().d);
    __builtin_prefetch(AText.constData());
}
