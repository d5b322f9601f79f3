#pragma once
// What the dialog tests share: the message boxes answered by the test and the progress
// window recorded.
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include <QStringList>
#include <QTreeWidget>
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

// The rows of a check tree in the order shown, child rows indented by two spaces.
inline QStringList TreeRowTexts(QTreeWidget* ATree)
{
    QStringList texts;
    for (QTreeWidgetItemIterator it(ATree); *it; ++it)
        texts << QString((*it)->parent() ? QStringLiteral("  ") : QString()) + (*it)->text(0);
    return texts;
}

// The first row with the text (below a parent of that text when one is given).
inline QTreeWidgetItem* TreeRowOf(QTreeWidget* ATree, const QString& AText, const QString& AParent = QString())
{
    for (QTreeWidgetItemIterator it(ATree); *it; ++it)
        if ((*it)->text(0) == AText && (AParent.isEmpty() || ((*it)->parent() && (*it)->parent()->text(0) == AParent)))
            return *it;
    return nullptr;
}
