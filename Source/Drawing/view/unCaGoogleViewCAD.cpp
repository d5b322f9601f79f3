#include "Drawing/view/unCaGoogleViewCAD.h"
#include "BusiModel/geometry/unCaBaseImage.h"
#include "BusiModel/geometry/unCaDrawAbort.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "Drawing/cad/unCaCadLoad.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>
#include <cmath>

namespace {

qint64 TickCount()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

} // namespace

// --- Event -----------------------------------------------------------------------------------

bool TCaAutoResetEvent::Set()
{
    {
        std::lock_guard<std::mutex> lock(FLock);
        FSignaled = true;
    }
    FCond.notify_one();
    return true;
}

void TCaAutoResetEvent::Pulse()
{
    {
        std::lock_guard<std::mutex> lock(FLock);
        if (FWaiters > 0)
            FSignaled = true;
    }
    FCond.notify_one();
}

bool TCaAutoResetEvent::Wait()
{
    std::unique_lock<std::mutex> lock(FLock);
    ++FWaiters;
    FCond.wait(lock, [this] { return FSignaled || FCancelled; });
    --FWaiters;
    if (FCancelled)
        return false;
    FSignaled = false;
    return true;
}

void TCaAutoResetEvent::Cancel()
{
    {
        std::lock_guard<std::mutex> lock(FLock);
        FCancelled = true;
    }
    FCond.notify_all();
}

// --- Thread ----------------------------------------------------------------------------------

TCaDrawThread::TCaDrawThread() : FHoldData(std::make_unique<TOriginDataHold>()) { }

TCaDrawThread::~TCaDrawThread()
{
    SetInDestroy(true);
    if (FBufferDrawEvent)
        FBufferDrawEvent->Cancel();
    wait();
}

void TCaDrawThread::SetInDestroy(bool Value)
{
    FInDestroy = Value;
    {
        std::lock_guard<std::mutex> lock(FRoundLock);
    }
    FRoundCond.notify_all();
}

void TCaDrawThread::StopDrawing()
{
    if (FInDrawing)
        DrawAbortFlag() = true;
}

void TCaDrawThread::run()
{
    if (!FBufferDrawEvent)
        return;
    while (true) {
        if (!FBufferDrawEvent->Wait() || FInDestroy)
            break;
        FInDrawing = true;
        ThreadDrawingFlag() = true;
        {
            std::unique_lock<std::mutex> lock(FRoundLock);
            FRoundDone = false;
        }
        // The round runs on the main thread; this thread waits for its end, or for the
        // destruction, which drops a round still queued (its context goes first).
        if (FMainContext) {
            QMetaObject::invokeMethod(FMainContext, [this] { RenderRound(); }, Qt::QueuedConnection);
            std::unique_lock<std::mutex> lock(FRoundLock);
            FRoundCond.wait(lock, [this] { return FRoundDone || FInDestroy.load(); });
        }
        DrawAbortFlag() = false;
        ThreadDrawingFlag() = false;
        FInDrawing = false;
        ++FRounds;
    }
}

void TCaDrawThread::RenderRound()
{
    if (!FInDestroy) {
        try {
            if (Rendering)
                Rendering();
            else
                DefaultRendering();
        } catch (...) {
        }
    }
    {
        std::lock_guard<std::mutex> lock(FRoundLock);
        FRoundDone = true;
    }
    FRoundCond.notify_all();
}

void TCaDrawThread::DefaultRendering()
{
    TCaImageProxy* proxy = FImageProxy;
    TCaBaseImage* image = proxy ? proxy->GetCaBaseImage() : nullptr;
    auto* load = proxy ? dynamic_cast<TCaCadLoad*>(proxy->GetCaBaseImageLoad()) : nullptr;
    if (!FHoldData || !image || !load)
        return;
    bool failed = false;
    try {
        TOriginDataHold* origin = load->OriginData();
        FHoldData->AssignLastParam(origin);
        // The load's own zoom levels, so that the hand-over keeps them.
        FHoldData->SetHoldZoomFactor(origin->HoldZoomFactor());
        QImage* buffer = nullptr;
        double scale = 0, offsetX = 0, offsetY = 0;
        FHoldData->GetHoldParam(buffer, scale, offsetX, offsetY);
        if (!buffer || buffer->isNull())
            return;
        QElapsedTimer clock;
        clock.start();
        {
            TCaRoundRenderScope round;
            image->GetBitmap32(scale, offsetX, offsetY, *buffer);
        }
        const double seconds =
            image->GetEllapseTimeForDraw() > 0 ? image->GetEllapseTimeForDraw() : clock.elapsed() / 1000.0;
        if (FCanExecuteGoogle)
            *FCanExecuteGoogle = seconds > 0.1;
    } catch (...) {
        failed = true;
    }
    // An overtaken round leaves the page's rendering as it is; the next round starts at once.
    if (failed || DrawAbortFlag() || !load->SetOriginData(FHoldData.get()))
        return;
    ++FHandedOver;
    load->SetAllowTemporaryImage(false);
    if (proxy->OnBufferChanged)
        proxy->OnBufferChanged(proxy);
}

// --- Progressive drawing object ----------------------------------------------------------------

TCaGoogleViewCAD::TCaGoogleViewCAD(QObject* AOwner, TGoogleDrawMode AMode) : QObject(AOwner), FDrawMode(AMode)
{
    if (FDrawMode == gdmTimer) {
        FTimer = new QTimer(AOwner ? AOwner : this);
        FTimer->setInterval(100);
        FTimer->stop();
        QObject::connect(FTimer, &QTimer::timeout, this, [this] { TimerTick(); });
        return;
    }
    if (!FBufferDrawEvent)
        FBufferDrawEvent = std::make_unique<TCaAutoResetEvent>(
            QString::number(QCoreApplication::applicationPid()) + QStringLiteral("ThreadDrawCad") +
            QString::number(quintptr(this)));
    FContext = std::make_unique<QObject>();
    FDrawThread = std::make_unique<TCaDrawThread>();
    FDrawThread->SetBufferDrawEvent(FBufferDrawEvent.get());
    FDrawThread->SetCanExecuteGoogle(&FEnabledGoogleMode);
    FDrawThread->SetMainContext(FContext.get());
    FDrawThread->start(QThread::LowestPriority);
}

TCaGoogleViewCAD::~TCaGoogleViewCAD()
{
    if (FTimer) {
        FTimer->stop();
        delete FTimer;
        FTimer = nullptr;
    }
    if (FDrawThread) {
        FDrawThread->SetInDestroy(true);
        FDrawThread->StopDrawing();
        FBufferDrawEvent->Pulse();
        FBufferDrawEvent->Cancel();
        FDrawThread->wait();
        // A round still queued for the main thread goes with its context.
        FContext.reset();
        FDrawThread.reset();
        DrawAbortFlag() = false;
    }
    FBufferDrawEvent.reset();
}

void TCaGoogleViewCAD::SetImageProxy(TCaImageProxy* Value)
{
    FImageProxy = Value;
    if (FDrawThread)
        FDrawThread->SetImageProxy(Value);
}

TCaGoogleViewState TCaGoogleViewCAD::Status() const
{
    if (!FEnabledGoogleMode)
        return gvsNone;
    if (FDrawMode == gdmThread && !(FDrawThread && FDrawThread->GetInDrawing()))
        return gvsNone;
    return FStatus;
}

bool TCaGoogleViewCAD::StepAllowed() const
{
    return FImageProxy && FImageProxy->IsCAD() && TCaDrawSetting::GetInstance().GetIsGoogleDrawCAD() &&
           FEnabledGoogleMode;
}

void TCaGoogleViewCAD::SetAllowTemporaryImage(bool Value)
{
    if (FImageProxy && FImageProxy->GetCaBaseImageLoad())
        FImageProxy->GetCaBaseImageLoad()->SetAllowTemporaryImage(Value);
}

bool TCaGoogleViewCAD::Execute()
{
    if (!StepAllowed() || FImageProxy->GetState() == ipsLoading)
        return false;
    FStatus = gvsRuning;
    SetAllowTemporaryImage(true);
    return true;
}

void TCaGoogleViewCAD::StartGoogleDraw()
{
    if (!StepAllowed())
        return;
    if (FDrawMode == gdmTimer) {
        FLastTickCount = TickCount();
        FTimer->stop();
        FTimer->start();
    } else {
        bool set = false;
        if (FBufferDrawEvent) {
            FDrawThread->StopDrawing();
            set = FBufferDrawEvent->Set();
        }
        if (!set)
            DrawAbortFlag() = false;
    }
    FStatus = gvsNone;
}

void TCaGoogleViewCAD::StopGoogleDraw()
{
    if (!StepAllowed())
        return;
    if (FDrawMode == gdmTimer) {
        FLastTickCount = TickCount();
        FTimer->stop();
    }
    FStatus = gvsNone;
    SetAllowTemporaryImage(false);
}

void TCaGoogleViewCAD::TimerTick()
{
    if (TickCount() - FLastTickCount < 500)
        return;
    FTimer->stop();
    FStatus = gvsNone;
    SetAllowTemporaryImage(false);
    if (FImageProxy && FImageProxy->OnBufferChanged)
        FImageProxy->OnBufferChanged(FImageProxy);
}
