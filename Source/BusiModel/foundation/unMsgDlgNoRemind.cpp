#include "BusiModel/foundation/unMsgDlgNoRemind.h"

namespace {

TMessageDlgNoRemindHook& MessageDlgNoRemindHook()
{
    static TMessageDlgNoRemindHook hook;
    return hook;
}

} // namespace

void SetMessageDlgNoRemindHook(TMessageDlgNoRemindHook hook) { MessageDlgNoRemindHook() = std::move(hook); }

qint32 MessageDlgNoRemind(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, TMsgDlgBtn defaultButton,
                          bool& ticked)
{
    ticked = false;
    const TMessageDlgNoRemindHook& hook = MessageDlgNoRemindHook();
    return hook ? hook(text, type, buttons, defaultButton, ticked) : mrNone;
}
