#include "BusiModel/project/unCaProjectReadThread.h"
#include "BusiModel/foundation/unThreadReadFlags.h"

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
