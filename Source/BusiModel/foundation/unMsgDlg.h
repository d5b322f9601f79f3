#pragma once
// Kinds, buttons and answers of the program's message dialog, and the one entry through
// which code without a user interface of its own asks a question or shows a notice. The
// user-interface library installs the dialog; until then nothing is shown.
#include <QString>
#include <functional>
#include <initializer_list>

class QObject;

enum TMsgDlgType : quint8 { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : quint8 {
    mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose
};
constexpr int MsgDlgBtnCount = mbClose + 1;

// A set of button kinds: bit (1 << kind) for each kind in it.
using TMsgDlgButtons = quint16;
constexpr TMsgDlgButtons MsgDlgButtons(std::initializer_list<TMsgDlgBtn> kinds)
{
    TMsgDlgButtons set = 0;
    for (TMsgDlgBtn k : kinds)
        set = TMsgDlgButtons(set | (1u << k));
    return set;
}
constexpr bool HasMsgDlgBtn(TMsgDlgButtons set, TMsgDlgBtn kind) { return (set >> kind) & 1u; }

// Modal results of dialogs.
enum TModalResult : qint32 {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
    mrClose = 8, mrAll = 12, mrNoToAll = 13, mrYesToAll = 14
};

using TMessageDlgHook = std::function<qint32(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons)>;
// Installs the dialog behind MessageDlg (an empty hook removes it).
void SetMessageDlgHook(TMessageDlgHook hook);
// Shows the message dialog and answers its modal result; mrNone when no dialog is installed.
qint32 MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons);

// The dialog owned by a window (Owner, a widget; none for the plain dialog).
using TMessageDlgOwnedHook =
    std::function<qint32(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, QObject* owner)>;
void SetMessageDlgOwnedHook(TMessageDlgOwnedHook hook);
// The message dialog owned by Owner; without an owned dialog installed, MessageDlg.
qint32 MessageDlgOwned(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, QObject* Owner);

// The dialog with the check box "记住本次操作，不再提示！"; ticked is whether the box was ticked
// when the dialog closed, whichever way it closed.
using TMessageDlgRememberHook =
    std::function<qint32(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, bool& ticked)>;
void SetMessageDlgRememberHook(TMessageDlgRememberHook hook);
// The modal result; mrNone and not ticked when no dialog is installed.
qint32 MessageDlgRemember(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, bool& ticked);
