#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unThreadReadFlags.h"
#include <utility>

static TMessageBoxProc& MessageBoxProc()
{
    static TMessageBoxProc proc;
    return proc;
}

TMessageBoxProc SetMessageBoxProc(TMessageBoxProc proc) { return std::exchange(MessageBoxProc(), std::move(proc)); }

static thread_local bool* GMessageWanted = nullptr;

void SetThreadHoldsMessages(bool* AWanted) { GMessageWanted = AWanted; }

void ShowMessageBox(const QString& text, const QString& caption, TMsgBoxIcon icon)
{
    if (GMessageWanted) {
        *GMessageWanted = true;
        return;
    }
    if (const TMessageBoxProc& proc = MessageBoxProc())
        proc(text, caption, icon);
}
