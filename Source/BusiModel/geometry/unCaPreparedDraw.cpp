/*
 * Three per-thread values (the prepared drawing, its memo and the redraw number) are set by scope
 * objects and put back by their destructors, so scopes on one thread must end in reverse order of
 * their start.
 */
#include "BusiModel/geometry/unCaPreparedDraw.h"
#include <atomic>

namespace {
thread_local const TCaPreparedDraw* CurrentPrepared = nullptr;
thread_local TCaPreparedDraw::TMemo* CurrentMemo = nullptr;
thread_local quint64 CurrentRedraw = 0;
std::atomic<quint64> LastRedraw { 0 };
} // namespace

quint64 TCaPreparedDraw::PreparingRedraw() { return CurrentRedraw; }

// fetch_add returns the old value, so the first redraw gets 1 and 0 stays free to mean "no
// preparation".
quint64 TCaPreparedDraw::NewRedraw() { return LastRedraw.fetch_add(1, std::memory_order_relaxed) + 1; }

TCaPreparedDraw::TPreparing::TPreparing(quint64 ARedraw) : FSaved(CurrentRedraw) { CurrentRedraw = ARedraw; }

TCaPreparedDraw::TPreparing::~TPreparing() { CurrentRedraw = FSaved; }

const TCaPreparedDraw* TCaPreparedDraw::Current() { return CurrentPrepared; }

TCaPreparedDraw::TMemo* TCaPreparedDraw::Memo() { return CurrentMemo; }

TCaPreparedDraw::TScope::TScope(const TCaPreparedDraw* APrepared)
    : FSaved(CurrentPrepared), FSavedMemo(CurrentMemo)
{
    if (APrepared)
        FMemo = APrepared->Seed;
    CurrentPrepared = APrepared;
    // The memo is a member of the scope, so a pointer taken from Memo() must not be kept past the
    // scope's end.
    CurrentMemo = &FMemo;
}

TCaPreparedDraw::TScope::~TScope()
{
    CurrentPrepared = FSaved;
    CurrentMemo = FSavedMemo;
}
