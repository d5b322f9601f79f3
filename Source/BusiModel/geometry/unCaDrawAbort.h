#pragma once
// Two process-wide flags between a background drawing round and the drawing code: while the
// thread-drawing flag is set a drawing keeps the window answering between entities, and it
// stops as soon as the abort flag is set.
#include <atomic>

inline std::atomic<bool>& DrawAbortFlag()
{
    static std::atomic<bool> flag{false};
    return flag;
}

inline std::atomic<bool>& ThreadDrawingFlag()
{
    static std::atomic<bool> flag{false};
    return flag;
}
