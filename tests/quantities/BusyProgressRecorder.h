#pragma once
// What the summary trees' binds ask of the global progress window.
#include "BusiModel/foundation/ui/unFoundationUi.h"
#include "BusiModel/foundation/ui/unMsgForm.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unInputBoxHook.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/quantities/unCaSummaryTreeView.h"
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

// Takes away what InstallFoundationUi put in: a later test of the same process would otherwise
// stop in a real modal box nobody answers.
inline void RemoveFoundationUi()
{
    SetBusyProgressUi(nullptr);
    SetMessageDlgHook(nullptr);
    SetMessageDlgOwnedHook(nullptr);
    SetMessageDlgRememberHook(nullptr);
    SetInputBoxHook(nullptr);
}

// A progress window that notes what a bind asks of it, installed for the life of the object.

class TBusyProgressRecorder : public IBusyProgressUi {
public:
    TBusyProgressRecorder() { SetBusyProgressUi(this); }
    ~TBusyProgressRecorder() override { SetBusyProgressUi(nullptr); }
    TBusyProgressRecorder(const TBusyProgressRecorder&) = delete;
    TBusyProgressRecorder& operator=(const TBusyProgressRecorder&) = delete;

    void ShowMsgWithProgress(const QString&, int, int) override { Visible = true; }
    void ShowMsgText(const QString&, int, bool) override { Visible = true; }
    void HideMsgForm(bool) override
    {
        Visible = false;
        ++Hides;
    }
    void ShowBusyProgress(const QString&, bool, bool) override { Visible = true; }
    void StepBusyProgress(const QString&, int ADelta) override { StepBusyProgressBy(ADelta); }
    void SetBusyProgressMax(int AMaximum) override { Maximum = AMaximum; }
    void StepBusyProgressBy(int ADelta) override
    {
        ++StepCalls;
        Steps += ADelta;
    }
    bool IsMsgFormVisible() const override { return Visible; }

    bool Visible = false;
    int Hides = 0;
    int Maximum = -1;
    int StepCalls = 0;
    int Steps = 0;
};

// Binds with a window the caller showed: each of the ASteps steps reaches the window, which
// is stepped at most once per interval (the first time, once per interval, and the rest at the
// end), and the window stays.
inline void ExpectEveryStepShownAtMostOncePerInterval(int ASteps, const std::function<void()>& ABind)
{
    TBusyProgressRecorder window;
    window.Visible = true;
    QElapsedTimer clock;
    clock.start();
    ABind();
    const qint64 elapsed = clock.elapsed();
    EXPECT_EQ(window.Maximum, ASteps);
    EXPECT_EQ(window.Steps, ASteps);
    EXPECT_LE(window.StepCalls, elapsed / TSummaryBindPump::PumpIntervalMs + 2) << elapsed << " ms";
    EXPECT_EQ(window.Hides, 0);
}

// Binds with the program's progress window, first shown by the bind, then shown before by the
// caller: only the bind that showed the window hides it, and the caller's window keeps
// AOther disabled until the caller hides it.
inline void ExpectTheWindowLeftToWhoShowedIt(const QWidget& AOther, const std::function<void()>& ABind)
{
    InstallFoundationUi();
    auto restore = qScopeGuard([] {
        HideBusyProgress(true);
        RemoveFoundationUi();
    });
    for (const bool callerShows : {false, true}) {
        SCOPED_TRACE(callerShows ? "shown by the caller" : "shown by the bind");
        if (callerShows)
            ShowBusyProgress(QStringLiteral("正在生成报表"), false, true);
        ABind();
        ASSERT_NE(MsgForm(), nullptr);
        EXPECT_EQ(MsgForm()->isVisible(), callerShows);
        EXPECT_EQ(AOther.isEnabled(), !callerShows);
        HideBusyProgress(true);
        EXPECT_TRUE(AOther.isEnabled());
    }
}
