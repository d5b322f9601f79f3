/*
 * Exercises a panel that loads its data in a worker thread behind a wait display, and the circular
 * progress bar shown there. A request starts a pass in the worker, and the completed pass posts an
 * event that ends the wait in the thread of the event loop. A newer request or a stop notice makes
 * the running pass give up. The tests steer passes through a callback and learn about them through
 * atomics, a condition variable and a nested event loop, so a test that waits for completion must
 * let the loop run.
 */
#include "BusiModel/foundation/unCaPanelProgress.h"
#include "CommForm/CircleBar.h"
#include "CommForm/fmThreadedShow.h"
#include "TestSupport.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// A panel whose passes the test steers: each pass runs Work (in the worker) with its number.
class TTestPanel : public TfrmThreadedShow {
public:
    TTestPanel()
    {
        Label = new QLabel(QStringLiteral("rows"), this);
        resize(600, 400);
    }
    // The worker calls this class's ThreadDataBind and uses Work, Lock and Changed. It has to end
    // here, while the members and the override still exist; the base destructor would be too late.
    ~TTestPanel() override { EndWorker(); }

    void ThreadDataBind() override
    {
        const int pass = ++Passes;
        MaxActive = std::max(MaxActive.load(), ++Active);
        {
            // The number is changed under the lock that WaitStarted holds while testing it, so the
            // wake-up cannot slip in between its test and its sleep.
            std::lock_guard guard(Lock);
            Started = pass;
        }
        Changed.notify_all();
        if (Work)
            Work(pass);
        --Active;
        // Only a pass that was not asked to stop goes on to the base method, which leads to the
        // completion event. An abandoned pass is just counted.
        if (Flags().Aborted.load() == 0)
            TfrmThreadedShow::ThreadDataBind();
        else
            ++AbortedPasses;
    }
    void AfterDataBind() override
    {
        ++Completions;
        TfrmThreadedShow::AfterDataBind();
        if (Loop)
            Loop->quit();
    }
    bool event(QEvent* AEvent) override
    {
        if (AEvent->type() == PanelBindDoneEventType)
            ++DoneEvents;
        return TfrmThreadedShow::event(AEvent);
    }
    // Runs the event loop until a pass ends the wait.
    void WaitForCompletion()
    {
        // With no wait in progress no completion would come to quit the loop, and exec would not
        // return.
        if (!IsWaiting())
            return;
        QEventLoop loop;
        Loop = &loop;
        loop.exec();
        Loop = nullptr;
    }
    // Blocks the calling thread without running its event loop, so completion events stay queued
    // meanwhile. Any pass from the given number on satisfies it.
    void WaitStarted(int APass)
    {
        std::unique_lock guard(Lock);
        Changed.wait(guard, [&] { return Started >= APass; });
    }
    // A pass body that builds until the panel asks it to stop.
    void BuildUntilStopped()
    {
        while (!PollStop())
            std::this_thread::yield();
    }
    // Shows the panel and starts a first pass that builds until it is asked to stop.
    void StartStoppablePass()
    {
        // Only the first pass holds out. Later ones finish at once, so the follow-up request can
        // complete.
        Work = [this](int APass) {
            if (APass == 1)
                BuildUntilStopped();
        };
        BeginShowData();
        WaitStarted(1);
    }
    bool Closing() const { return BindEvent().Closed(); }

    QLabel* Label;
    std::function<void(int)> Work;
    std::atomic<int> Passes{0}, Active{0}, MaxActive{0}, AbortedPasses{0};
    int Completions = 0;
    int DoneEvents = 0;
    QEventLoop* Loop = nullptr;
    std::mutex Lock;
    std::condition_variable Changed;
    int Started = 0;
};

} // namespace

// Both requests are made before the event loop runs. The worker may pick up the first before the
// second arrives or find them merged, so one pass and two are both right, but they must not
// overlap.
TEST(ThreadedShow, TwoQuickRequestsGiveAtMostTwoPassesNeverAtOnce)
{
    TTestPanel panel;
    panel.show();
    panel.BeginShowData();
    panel.BeginShowData();
    EXPECT_TRUE(panel.IsWaiting());
    EXPECT_TRUE(panel.Label->isHidden());
    panel.WaitForCompletion();
    EXPECT_GE(panel.Passes.load(), 1);
    EXPECT_LE(panel.Passes.load(), 2);
    EXPECT_EQ(panel.MaxActive.load(), 1);
    EXPECT_FALSE(panel.IsWaiting());
    EXPECT_FALSE(panel.Label->isHidden());
    EXPECT_EQ(panel.Flags().Busy.load(), 0);
}

TEST(ThreadedShow, RequestDuringPassAbandonsItAndTheNextPassEndsTheWait)
{
    TTestPanel panel;
    panel.show();
    panel.StartStoppablePass();
    panel.BeginShowData();
    panel.WaitForCompletion();
    // The wait ended with the first completion. Handling what is still queued brings out a second
    // one, if there were any, before the events are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.Passes.load(), 2);
    EXPECT_EQ(panel.AbortedPasses.load(), 1);
    EXPECT_EQ(panel.DoneEvents, 1) << "the abandoned pass posts no completion";
    EXPECT_EQ(panel.Completions, 1);
    EXPECT_FALSE(panel.IsWaiting());
    EXPECT_EQ(panel.Flags().Aborted.load(), 0);
}

TEST(ThreadedShow, WaitDataBindWithoutPassLeavesThePanelAsItIs)
{
    TTestPanel panel;
    panel.show();
    panel.StopUpdate();
    EXPECT_FALSE(panel.IsWaiting());
    EXPECT_FALSE(panel.Label->isHidden());
    EXPECT_EQ(panel.Passes.load(), 0);
}

// StopUpdate returns only when the worker has left its pass, so the caller may then change the
// model. The abort flag stays at 1 until a later pass is let through.
TEST(ThreadedShow, StopNoticeJoinsTheRunningPassAndHoldsTheNextUntilTheLoopRuns)
{
    TTestPanel panel;
    panel.show();
    panel.StartStoppablePass();
    panel.StopUpdate();
    // Joined: nothing reads the model now, and the abandoned pass ended the wait.
    EXPECT_EQ(panel.Active.load(), 0);
    EXPECT_EQ(panel.Flags().Busy.load(), 0);
    EXPECT_EQ(panel.Flags().Aborted.load(), 1);
    EXPECT_FALSE(panel.IsWaiting());
    EXPECT_FALSE(panel.Label->isHidden());

    // A request made while the model changes waits for the event loop.
    panel.BeginShowData();
    // The loop has not run since the stop, so the request is still held back and the count stays
    // at 1.
    EXPECT_EQ(panel.Passes.load(), 1);
    panel.WaitForCompletion();
    EXPECT_EQ(panel.Passes.load(), 2);
    EXPECT_EQ(panel.Completions, 1);
}

TEST(ThreadedShow, DestroyedPanelEndsItsWorkerWithoutStartingAPass)
{
    auto panel = std::make_unique<TTestPanel>();
    // The worker still calls Closing while the panel is being destroyed. By then unique_ptr has
    // already set its own pointer to null, so a plain pointer is kept for it.
    TTestPanel* raw = panel.get();
    // Counted outside the panel because its own counter is gone by the time of the check.
    std::atomic<int> passCount{0};
    // The first pass lasts until destruction has begun; the request queued meanwhile never runs.
    panel->Work = [&passCount, raw](int APass) {
        ++passCount;
        if (APass == 1)
            while (!raw->Closing())
                std::this_thread::yield();
    };
    panel->BeginShowData();
    panel->WaitStarted(1);
    panel->BeginShowData();
    panel.reset();
    EXPECT_EQ(passCount.load(), 1);
}

// The throw skips the rest of the test panel's ThreadDataBind, including the base call. The wait
// must end all the same, or WaitForCompletion would hang.
TEST(ThreadedShow, ExceptionInAPassResetsBusyAndEndsTheWait)
{
    TTestPanel panel;
    panel.show();
    panel.Work = [](int) { throw std::runtime_error("damaged"); };
    panel.BeginShowData();
    panel.WaitForCompletion();
    EXPECT_EQ(panel.Flags().Busy.load(), 0);
    EXPECT_FALSE(panel.IsWaiting());
}

TEST(ThreadedShow, WaitPanelLayoutAndProgressRelay)
{
    TTestPanel panel;
    panel.show();
    std::mutex lock;
    std::condition_variable cv;
    bool release = false;
    // Holds the worker inside the pass, so the wait display stays up while its layout is measured.
    panel.Work = [&](int) {
        std::unique_lock guard(lock);
        cv.wait(guard, [&] { return release; });
    };
    panel.BeginShowData();
    EXPECT_EQ(panel.pnlBackGround()->geometry(), panel.rect());
    // Both expected places fit x = (width - 150) / 2 + 15 and y = height / 3 - 60 in whole
    // numbers: 600 by 400 gives 240 and 73, 300 by 301 gives 90 and 40.
    EXPECT_EQ(panel.CircleProgress()->geometry(), QRect(240, 73, 150, 120));
    EXPECT_EQ(panel.CircleProgress()->BottomMessage1(), QStringLiteral("正在加载数据，请稍候..."));
    EXPECT_EQ(panel.CircleProgress()->BottomMessage2(), QString());
    panel.resize(300, 301);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.pnlBackGround()->geometry(), panel.rect());
    EXPECT_EQ(panel.CircleProgress()->geometry(), QRect(90, 40, 150, 120));

    // The main window's relay: the gate lets one event through and rests at -1 again.
    ASSERT_EQ(SubTotalProgressCounter.load(), -1);
    // The first taker gets the gate and the second is turned away until a relay puts the counter
    // back to -1.
    ASSERT_TRUE(TryTakeProgressGate());
    EXPECT_FALSE(TryTakeProgressGate());
    TCaPanelProgressEvent progress(PanelProgressEventType, 3, 42);
    std::vector<int> kinds;
    EXPECT_TRUE(RelayPanelProgress(&progress, [&](int AKind) -> QObject* {
        kinds.push_back(AKind);
        return AKind == 3 ? &panel : nullptr;
    }));
    EXPECT_EQ(kinds, std::vector<int>{3});
    EXPECT_EQ(panel.CircleProgress()->Progress(), 42);
    EXPECT_EQ(SubTotalProgressCounter.load(), -1);
    TCaPanelProgressEvent other(PanelProgressEventType, 9, 77);
    // No panel answers to kind 9, yet the event counts as handled and the gate opens again.
    // Otherwise one lost target would block further progress events.
    EXPECT_TRUE(RelayPanelProgress(&other, [](int) -> QObject* { return nullptr; }));
    EXPECT_EQ(SubTotalProgressCounter.load(), -1);
    QEvent unrelated(QEvent::User);
    EXPECT_FALSE(RelayPanelProgress(&unrelated, [](int) -> QObject* { return nullptr; }));
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(panel, QStringLiteral("threaded_show_wait.png")).isEmpty());

    {
        // Set under the lock, so the worker either sees the flag or is already waiting when the
        // notice comes.
        std::lock_guard guard(lock);
        release = true;
    }
    cv.notify_all();
    panel.WaitForCompletion();
    EXPECT_FALSE(panel.pnlBackGround()->isVisible());
    EXPECT_FALSE(panel.CircleProgress()->isVisible());
}

TEST(CircleBar, DefaultsClampAndPie)
{
    TCircleBar bar;
    EXPECT_EQ(bar.size(), QSize(100, 140));
    EXPECT_EQ(bar.Progress(), 25);
    EXPECT_EQ(bar.BackColor(), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(bar.CircleColor(), QColor(0xA6, 0xCA, 0xF0));
    EXPECT_EQ(bar.BottomMessage1(), QStringLiteral("Message1"));
    EXPECT_EQ(bar.BottomMessage2(), QStringLiteral("Message2"));
    bar.SetBackColor(QColor(0xEE, 0xEE, 0xEE));
    const QColor back(0xEE, 0xEE, 0xEE), pie(0xA6, 0xCA, 0xF0);

    // At 25 % the pie covers the upper right quarter only.
    QImage image = bar.Render();
    // The two points lie on opposite sides of the disc, upper right and lower left, so a quarter
    // pie colours just the first.
    EXPECT_EQ(image.pixelColor(70, 22), pie);
    EXPECT_EQ(image.pixelColor(30, 78), back);

    const struct {
        int Set, Shown;
        // Only the upper end is limited: 150 becomes 100, while -5 is kept as it is and drawn like
        // 0, with no pie.
        bool FullPie;
    } cases[] = {{150, 100, true}, {-5, -5, false}, {0, 0, false}};
    for (const auto& c : cases) {
        bar.SetProgress(c.Set);
        EXPECT_EQ(bar.Progress(), c.Shown) << c.Set;
        image = bar.Render();
        EXPECT_EQ(image.pixelColor(30, 78), c.FullPie ? pie : back) << c.Set;
        EXPECT_EQ(image.pixelColor(30, 22), c.FullPie ? pie : back) << c.Set;
        // Outside the disc the picture is white.
        EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white)) << c.Set;
        testsupport::SaveWidgetScreenshot(bar, QStringLiteral("circle_%1.png").arg(c.Set));
    }
}

TEST(CircleBar, LongerMessageWidensShorterKeepsTheWidth)
{
    TCircleBar bar;
    bar.SetBottomMessage1(QStringLiteral("正在加载数据，请稍候...正在加载数据，请稍候..."));
    const int wide = bar.width();
    EXPECT_GT(wide, 100);
    bar.SetBottomMessage2(QStringLiteral("短"));
    bar.SetBottomMessage1(QStringLiteral("短"));
    // Shortening both messages does not narrow the bar again; the widest text so far sets the
    // width.
    EXPECT_EQ(bar.width(), wide);
    EXPECT_EQ(bar.height(), 140);
}
