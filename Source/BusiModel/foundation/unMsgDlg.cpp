#include "BusiModel/foundation/unMsgDlg.h"

static TMessageDlgHook& MessageDlgHook()
{
    static TMessageDlgHook hook;
    return hook;
}

void SetMessageDlgHook(TMessageDlgHook hook) { MessageDlgHook() = std::move(hook); }

qint32 MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    const TMessageDlgHook& hook = MessageDlgHook();
    return hook ? hook(text, type, buttons) : mrNone;
}

static TMessageDlgOwnedHook& MessageDlgOwnedHook()
{
    static TMessageDlgOwnedHook hook;
    return hook;
}

void SetMessageDlgOwnedHook(TMessageDlgOwnedHook hook) { MessageDlgOwnedHook() = std::move(hook); }

qint32 MessageDlgOwned(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, QObject* Owner)
{
    const TMessageDlgOwnedHook& hook = MessageDlgOwnedHook();
    return hook ? hook(text, type, buttons, Owner) : MessageDlg(text, type, buttons);
}

static TMessageDlgRememberHook& MessageDlgRememberHook()
{
    static TMessageDlgRememberHook hook;
    return hook;
}

void SetMessageDlgRememberHook(TMessageDlgRememberHook hook) { MessageDlgRememberHook() = std::move(hook); }

qint32 MessageDlgRemember(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, bool& ticked)
{
    ticked = false;
    const TMessageDlgRememberHook& hook = MessageDlgRememberHook();
    return hook ? hook(text, type, buttons, ticked) : mrNone;
}
