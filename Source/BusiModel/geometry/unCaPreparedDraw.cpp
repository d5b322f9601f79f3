#include "BusiModel/geometry/unCaPreparedDraw.h"

namespace {
thread_local const TCaPreparedDraw* CurrentPrepared = nullptr;
thread_local TCaPreparedDraw::TMemo* CurrentMemo = nullptr;
} // namespace

const TCaPreparedDraw* TCaPreparedDraw::Current() { return CurrentPrepared; }

TCaPreparedDraw::TMemo* TCaPreparedDraw::Memo() { return CurrentMemo; }

TCaPreparedDraw::TScope::TScope(const TCaPreparedDraw* APrepared)
    : FSaved(CurrentPrepared), FSavedMemo(CurrentMemo)
{
    if (APrepared)
        FMemo = APrepared->Seed;
    CurrentPrepared = APrepared;
    CurrentMemo = &FMemo;
}

TCaPreparedDraw::TScope::~TScope()
{
    CurrentPrepared = FSaved;
    CurrentMemo = FSavedMemo;
}
