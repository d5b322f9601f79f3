/*
 * Keeps the callback in a function-local static, so it is constructed before its first use, even
 * during static initialisation.
 */
#include "BusiModel/components/unCaSpreadCompView.h"

namespace {
TCanShowSpreadCompHook& Hook()
{
    static TCanShowSpreadCompHook hook;
    return hook;
}
} // namespace

void SetCanShowSpreadCompHook(TCanShowSpreadCompHook AHook) { Hook() = std::move(AHook); }

bool GetCanShowSpreadComp() { return Hook() ? Hook()() : false; }
