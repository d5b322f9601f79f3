#pragma once
// The message dialog with the check box "下次不再提醒！", beside the remember dialog of unMsgDlg.h.
#include "BusiModel/foundation/unMsgDlg.h"

// The dialog with the given default button; ticked is whether the box was ticked when the
// dialog closed, whichever way it closed.
using TMessageDlgNoRemindHook = std::function<qint32(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                                     TMsgDlgBtn defaultButton, bool& ticked)>;
// Installs the dialog (an empty hook removes it).
void SetMessageDlgNoRemindHook(TMessageDlgNoRemindHook hook);
// The modal result; mrNone and not ticked when no dialog is installed.
qint32 MessageDlgNoRemind(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, TMsgDlgBtn defaultButton,
                          bool& ticked);
