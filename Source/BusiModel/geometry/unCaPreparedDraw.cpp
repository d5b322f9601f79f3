#include "BusiModel/geometry/unCaPreparedDraw.h"

namespace {
thread_local const TCaPreparedDraw* CurrentPrepared = nullptr;
} // namespace

const TCaPreparedDraw* TCaPreparedDraw::Current() { return CurrentPrepared; }

TCaPreparedDraw::TScope::TScope(const TCaPreparedDraw* APrepared) : FSaved(CurrentPrepared)
{
    CurrentPrepared = APrepared;
}

TCaPreparedDraw::TScope::~TScope() { CurrentPrepared = FSaved; }
