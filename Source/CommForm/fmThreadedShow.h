#pragma once
// The base of the panels that build their rows in a worker thread. While a pass builds, the
// panel's own controls are hidden behind a wait panel with a progress circle; the pass ends on
// the main thread (AfterDataBind). Requests during a pass give exactly one more pass.
//
// What a derived panel follows:
// - its ThreadDataBind (worker) reads the model and builds data of its own, polling
//   PollStop() at each item, and calls the inherited ThreadDataBind when it was not abandoned;
// - its AfterDataBind (main thread) shows what was built and calls the inherited one;
// - its destructor calls EndWorker() first, so no pass runs on a half-destroyed panel.
// WaitDataBind (the project's stop notice) stops and joins the running pass and holds back any
// further pass until the main thread returns to its event loop, so the model can change.
#include "BusiModel/foundation/unCaThreadIntf.h"
#include <QThread>
#include <QWidget>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>
#include <QPointer>

class TCircleBar;

// The auto-reset event that wakes the worker, with what the main thread must know of it: a
// pass running, a request pending, passes held back.
class TCaDataBindEvent {
public:
    // Signals the event; false once it is closed.
    bool SetEvent();
    // The worker's wait: true with a pass taken (AOnTake runs under the lock with the pass's
    // number), false once closed. A taken pass counts as running until EndPass.
    bool WaitForPass(const std::function<void(int APass)>& AOnTake);
    void EndPass();
    void Close();
    void Hold();
    void Release();
    bool Running() const;
    bool Pending() const;
    bool Closed() const;
    // The number of passes taken so far; a pass's number is this count when it was taken.
    int Taken() const;
    // Waits at most AMilliseconds for the running pass to end; true when none runs.
    bool WaitIdleFor(int AMilliseconds) const;

private:
    mutable std::mutex FLock;
    mutable std::condition_variable FChanged;
    bool FSignalled = false;
    bool FRunning = false;
    bool FClosed = false;
    int FHolds = 0;
    int FTaken = 0;
};

class TCaDataBindThread : public QThread {
public:
    std::function<void()> DataBindProc;
    TCaDataBindEvent* Event = nullptr;
    QPointer<QObject> OwnerHandle;

protected:
    void run() override;

private:
    friend class TfrmThreadedShow;
    std::function<void(int)> FOnTake;
};

class TfrmThreadedShow : public QWidget, public ICaThread {
    Q_OBJECT
public:
    explicit TfrmThreadedShow(QWidget* AParent = nullptr);
    ~TfrmThreadedShow() override;

    // The hooks, in their order.
    virtual void BeginShowData();
    virtual void StartDataBind();
    virtual void EndShowData();
    virtual void ThreadDataBind();
    virtual void AfterDataBind();
    virtual void WaitDataBind();

    void StopUpdate() override { WaitDataBind(); }

    // The pass's flags, shared with the worker: Stop asks the running pass to give up, Busy is
    // set while a pass builds, Aborted tells that the last pass gave up.
    struct TStopFlags {
        std::atomic<int> Stop{0};
        std::atomic<int> Busy{0};
        std::atomic<int> Aborted{0};
    };
    TStopFlags& Flags() { return FFlags; }
    // For the building step: takes a pending stop request; on one it sets Aborted.
    bool PollStop();

    QWidget* pnlBackGround() const { return FpnlBackGround; }
    TCircleBar* CircleProgress() const { return FCircleProgress; }
    bool IsWaiting() const;
    // The controls hidden during a pass: the visible direct children other than the wait panel,
    // taken at the first pass (or now).
    void RememberControls();

    // --- Shown to the user: visible, and in a dock only while the dock shows it
    // (fmThreadedShowDock.cpp).
    bool CanBeSeen() const;

protected:
    bool event(QEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    // Ends the worker: a running pass is asked to stop and joined, none starts afterwards.
    void EndWorker();
    const TCaDataBindEvent& BindEvent() const { return FEvent; }

private:
    void ShowWaitPanel(bool AShow);
    void pnlBackGroundResize();
    void RunPass();

    QWidget* FpnlBackGround = nullptr;
    TCircleBar* FCircleProgress = nullptr;
    TCaDataBindEvent FEvent;
    std::unique_ptr<TCaDataBindThread> FDataBindThread;
    std::vector<QPointer<QWidget>> FVisibleControls;
    bool FControlsRemembered = false;
    TStopFlags FFlags;
    // The number of the pass the worker runs, for its completion.
    std::atomic<int> FPass{0};
};
