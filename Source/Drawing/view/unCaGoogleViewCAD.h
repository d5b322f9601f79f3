#pragma once
// Progressive drawing of large CAD pages: while the user pans and zooms the view shows the last
// full rendering scaled and shifted, and the page is rendered fully afterwards, in a round that
// a worker thread starts and that runs on the main thread, or half a second after the last move.
#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QTimer;
class TCaImageProxy;
class TOriginDataHold;

enum TGoogleDrawMode : quint8 { gdmTimer, gdmThread };
enum TCaGoogleViewState : quint8 { gvsNone, gvsRuning };

// An auto-reset event: Set wakes one waiter, or the next one to wait.
class TCaAutoResetEvent {
public:
    explicit TCaAutoResetEvent(QString AName) : FName(std::move(AName)) { }
    const QString& Name() const { return FName; }
    bool Set();
    // Wakes a waiter once, or nobody when none waits.
    void Pulse();
    // False when woken by Cancel.
    bool Wait();
    void Cancel();

private:
    QString FName;
    std::mutex FLock;
    std::condition_variable FCond;
    bool FSignaled = false;
    bool FCancelled = false;
    int FWaiters = 0;
};

class TCaDrawThread : public QThread {
public:
    // Created suspended: nothing runs until start().
    TCaDrawThread();
    ~TCaDrawThread() override;

    TCaImageProxy* GetImageProxy() const { return FImageProxy; }
    void SetImageProxy(TCaImageProxy* Value) { FImageProxy = Value; }
    bool GetInDrawing() const { return FInDrawing; }
    bool GetInDestroy() const { return FInDestroy; }
    // Makes the next loop test end the thread, and lets a round that waits for the main thread go.
    void SetInDestroy(bool Value);
    TCaAutoResetEvent* GetBufferDrawEvent() const { return FBufferDrawEvent; }
    void SetBufferDrawEvent(TCaAutoResetEvent* Value) { FBufferDrawEvent = Value; }
    void SetCanExecuteGoogle(std::atomic<bool>* Value) { FCanExecuteGoogle = Value; }
    // The object on the main thread the rounds run through; a round still queued when it goes
    // is dropped.
    void SetMainContext(QObject* Value) { FMainContext = Value; }
    // Sets the abort flag while a round renders.
    void StopDrawing();
    // The rendering of a round, on the main thread; the page's own rendering unless replaced.
    std::function<void()> Rendering;
    // Rounds that ran to their end, aborted or not.
    int Rounds() const { return FRounds; }
    // The round's render target, handed over to the page's load when the round completes.
    TOriginDataHold* HoldData() const { return FHoldData.get(); }
    // Rounds whose rendering the page's load took over.
    int HandedOver() const { return FHandedOver; }
    // A round draws this many rows of the view at a time, each on its own turn of the event
    // loop, so that input and other windows are served while it draws.
    int SliceRows = 64;
    // Slices drawn, and rounds begun again because the page or its entities changed under them.
    int Slices() const { return FSlices; }
    int Restarts() const { return FRestarts; }

protected:
    void run() override;

private:
    struct TSlicedRound;
    void RenderRound();
    bool BeginSlicedRound();
    void PostSlice();
    void DrawSlice();
    void EndRound(bool AComplete);
    std::unique_ptr<TSlicedRound> FRound;
    int FSlices = 0;
    int FRestarts = 0;
    std::unique_ptr<TOriginDataHold> FHoldData;
    TCaImageProxy* FImageProxy = nullptr;
    std::atomic<bool> FInDrawing{false};
    std::atomic<bool> FInDestroy{false};
    TCaAutoResetEvent* FBufferDrawEvent = nullptr;
    std::atomic<bool>* FCanExecuteGoogle = nullptr;
    QObject* FMainContext = nullptr;
    std::mutex FRoundLock;
    std::condition_variable FRoundCond;
    bool FRoundDone = false;
    std::atomic<int> FRounds{0};
    int FHandedOver = 0;
};

class TCaGoogleViewCAD : public QObject {
public:
    explicit TCaGoogleViewCAD(QObject* AOwner, TGoogleDrawMode AMode = gdmThread);
    ~TCaGoogleViewCAD() override;

    void StartGoogleDraw();
    void StopGoogleDraw();
    // One progressive step after a scroll: whether it started.
    bool Execute();
    // Progressive steps go on only for drawings whose full rendering took longer than 0.1 s.
    void ResetGoogleMode(double ATime) { FEnabledGoogleMode = ATime > 0.1; }
    void SetImageProxy(TCaImageProxy* Value);
    TCaImageProxy* GetImageProxy() const { return FImageProxy; }
    TCaGoogleViewState Status() const;
    TGoogleDrawMode DrawMode() const { return FDrawMode; }
    bool EnabledGoogleMode() const { return FEnabledGoogleMode; }
    TCaDrawThread* DrawThread() const { return FDrawThread.get(); }
    TCaAutoResetEvent* BufferDrawEvent() const { return FBufferDrawEvent.get(); }

private:
    bool StepAllowed() const;
    void TimerTick();
    void SetAllowTemporaryImage(bool Value);
    TGoogleDrawMode FDrawMode;
    QTimer* FTimer = nullptr;
    // Declared before the thread: the thread is ended before the context and the event go.
    std::unique_ptr<TCaAutoResetEvent> FBufferDrawEvent;
    std::unique_ptr<QObject> FContext;
    std::unique_ptr<TCaDrawThread> FDrawThread;
    TCaImageProxy* FImageProxy = nullptr;
    TCaGoogleViewState FStatus = gvsNone;
    qint64 FLastTickCount = 0;
    std::atomic<bool> FEnabledGoogleMode{true};
};
