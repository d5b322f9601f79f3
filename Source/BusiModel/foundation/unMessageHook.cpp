#include "BusiModel/foundation/unMessageHook.h"
#include <utility>

static TMessageBoxProc& MessageBoxProc()
{
    static TMessageBoxProc proc;
    return proc;
}

TMessageBoxProc SetMessageBoxProc(TMessageBoxProc proc) { return std::exchange(MessageBoxProc(), std::move(proc)); }

void ShowMessageBox(const QString& text, const QString& caption, TMsgBoxIcon icon)
{
    if (const TMessageBoxProc& proc = MessageBoxProc())
        proc(text, caption, icon);
}
