#pragma once
// Whether the current drawing view shows spread components. The drawing controller installs
// the answer; without one it is false.
#include <functional>

using TCanShowSpreadCompHook = std::function<bool()>;
// An empty hook removes the installed one.
void SetCanShowSpreadCompHook(TCanShowSpreadCompHook AHook);
bool GetCanShowSpreadComp();
