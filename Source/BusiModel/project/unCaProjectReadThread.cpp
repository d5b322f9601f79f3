/*
 * Gives a reading thread its own state and runs the parts of a read side by side. A scope object
 * installs the state in a thread-local pointer and points the thread's message and new-ID switches
 * at flags inside it. The state must therefore outlive its scope.
 */
#include "BusiModel/project/unCaProjectReadThread.h"
#include "BusiModel/foundation/unThreadReadFlags.h"
#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <vector>

namespace {
thread_local TCaProjectReadThread* GReadThread = nullptr;
}

TCaProjectReadThread* TCaProjectReadThread::Of(const TCaProject* AProject)
{
    TCaProjectReadThread* state = GReadThread;
    return state && state->Project == AProject ? state : nullptr;
}

TCaProjectReadThread* TCaProjectReadThread::Current() { return GReadThread; }

TCaProjectReadThreadScope::TCaProjectReadThreadScope(TCaProjectReadThread* AState) : FPrevious(GReadThread)
{
    // The switches follow the pointer, here and in the destructor; a null state turns them off.
    // Restoring the previous state lets scopes nest, if they end in reverse order on the same
    // thread.
    GReadThread = AState;
    SetThreadDrawsRandomGUIDs(AState != nullptr);
    SetThreadHoldsMessages(AState ? &AState->MessageWanted : nullptr);
    SetThreadRefusesNewIDs(AState ? &AState->NeedsMainThread : nullptr);
}

TCaProjectReadThreadScope::~TCaProjectReadThreadScope()
{
    GReadThread = FPrevious;
    SetThreadDrawsRandomGUIDs(FPrevious != nullptr);
    SetThreadHoldsMessages(FPrevious ? &FPrevious->MessageWanted : nullptr);
    SetThreadRefusesNewIDs(FPrevious ? &FPrevious->NeedsMainThread : nullptr);
}

void GrowReadThreadHeap(qsizetype ABytes)
{
#ifdef __GLIBC__
    constexpr size_t block = 64 * 1024;   // below the size from which malloc maps blocks
    // An arena's heap is at most 64 MB; beyond it the arena maps a new one anyway.
    const qsizetype bytes = std::min<qsizetype>(ABytes, 48 << 20);
    std::vector<void*> blocks;
    blocks.reserve(size_t(bytes) / block + 1);
    for (qsizetype grown = 0; grown < bytes; grown += qsizetype(block)) {
        void* p = std::malloc(block);
        if (!p)
            break;
        blocks.push_back(p);
    }
    // Freed from the last block back, so that each one can merge with the free space above it.
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        std::free(*it);
#else
    (void)ABytes;
#endif
}

void RunReadParts(int AParts, const std::function<void(int)>& APart)
{
    std::vector<std::thread> running;
    running.reserve(size_t(std::max(AParts - 1, 0)));
    int started = 1;
    try {
        for (; started < AParts; ++started)
            running.emplace_back(APart, started);
    } catch (const std::system_error&) {
        // Part number started is the one whose thread failed. With 4 parts and a failure at 2,
        // parts 2 and 3 run here, then part 0, while part 1 has its thread.
        for (int k = started; k < AParts; ++k)
            APart(k);
    }
    if (AParts > 0)
        APart(0);
    // APart must let no exception out: leaving before these joins would destroy joinable threads,
    // which ends the process.
    for (std::thread& t : running)
        t.join();
}
