/*
 * Guards event delivery against escaping exceptions and sets the Chinese texts of the message
 * dialogs.
 */
#include "Shell/unCaApplication.h"
#include "BusiModel/foundation/ui/unMessageFormEx.h"

TCaApplication::TCaApplication(int& argc, char** argv) : QApplication(argc, argv) { }

// Each event passes through here, so one try covers the handlers Qt calls. After an exception the
// event is reported as not handled, and the counter is the one trace left.
bool TCaApplication::notify(QObject* AReceiver, QEvent* AEvent)
{
    try {
        return QApplication::notify(AReceiver, AEvent);
    } catch (...) {
        ++FSwallowed;
        return false;
    }
}

void InstallDialogTexts()
{
    SetMsgDlgButtonCaption(mbOK, QStringLiteral("确定(&Y)"));
    SetMsgDlgButtonCaption(mbCancel, QStringLiteral("取消(&C)"));
    SetMsgDlgButtonCaption(mbYes, QStringLiteral("是(&Y)"));
    SetMsgDlgButtonCaption(mbNo, QStringLiteral("否(&N)"));
    SetMsgDlgButtonCaption(mbAbort, QStringLiteral("中止(&A)"));
    SetMsgDlgCaption(mtWarning, QStringLiteral("警告！"));
    SetMsgDlgCaption(mtError, QStringLiteral("错误！"));
    SetMsgDlgCaption(mtInformation, QStringLiteral("信息"));
    SetMsgDlgCaption(mtConfirmation, QStringLiteral("询问"));
}
