#pragma once
// What the dialog tests share: the message boxes answered by the test and the progress
// window recorded.
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include <QStringList>
#include <functional>

// Every message box is answered with Answer and its text kept.
class TMessageRecorder {
public:
    TMessageRecorder()
    {
        SetMessageDlgHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons) {
            Texts << AText;
            return Answer;
        });
    }
    ~TMessageRecorder() { SetMessageDlgHook(nullptr); }
    TMessageRecorder(const TMessageRecorder&) = delete;
    TMessageRecorder& operator=(const TMessageRecorder&) = delete;

    QStringList Texts;
    qint32 Answer = mrOk;
};

// The progress window as a list of what it was asked to do.
class TProgressRecorder : public IBusyProgressUi {
public:
    TProgressRecorder() { SetBusyProgressUi(this); }
    ~TProgressRecorder() override { SetBusyProgressUi(nullptr); }
    TProgressRecorder(const TProgressRecorder&) = delete;
    TProgressRecorder& operator=(const TProgressRecorder&) = delete;

    void ShowMsgWithProgress(const QString& text, int, int) override { Steps << QStringLiteral("show ") + text; FVisible = true; }
    void ShowMsgText(const QString& text, int, bool) override { Steps << QStringLiteral("show ") + text; FVisible = true; }
    void HideMsgForm(bool) override { Steps << QStringLiteral("hide"); FVisible = false; }
    void ShowBusyProgress(const QString& text, bool, bool) override { Steps << QStringLiteral("show ") + text; FVisible = true; }
    void StepBusyProgress(const QString&, int) override { }
    void SetBusyProgressMax(int) override { }
    void StepBusyProgressBy(int) override { }
    bool IsMsgFormVisible() const override { return FVisible; }

    QStringList Steps;

private:
    bool FVisible = false;
};
