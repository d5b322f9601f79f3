#include "Drawing/view/unCaGoogleViewCAD.h"
#include "BusiModel/geometry/unCaBaseImage.h"
#include "BusiModel/geometry/unCaDrawAbort.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/cad/unCaCadLoad.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QScopeGuard>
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
    // Qt's wait orders the end of run before this with futexes the thread sanitizer does not
    // see; the lock run leaves last is taken here too, which it sees.
    const std::lock_guard<std::mutex> ended(FRoundLock);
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
    const auto ended = qScopeGuard([this] { const std::lock_guard<std::mutex> lock(FRoundLock); });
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

// The round's picture so far, and what it was begun on.
struct TCaDrawThread::TSlicedRound {
    TBitmap32 Drawn;
    int Next = 0;
    double Scale = 0, OffsetX = 0, OffsetY = 0;
    quint64 ImageStamp = 0, EntityStamp = 0;
    double Seconds = 0;
};

namespace {
TCaCadImage* CadImageOf(TCaImageProxy* AProxy)
{
    return AProxy ? dynamic_cast<TCaCadImage*>(AProxy->GetCaBaseImage()) : nullptr;
}
TCaCadLoad* CadLoadOf(TCaImageProxy* AProxy)
{
    return AProxy ? dynamic_cast<TCaCadLoad*>(AProxy->GetCaBaseImageLoad()) : nullptr;
}
} // namespace

void TCaDrawThread::RenderRound()
{
    if (!FInDestroy && Rendering) {
        try {
            Rendering();
        } catch (...) {
        }
        EndRound(false);
        return;
    }
    if (FInDestroy || !BeginSlicedRound()) {
        EndRound(false);
        return;
    }
    PostSlice();
}

// The round draws from the load's last view parameters into a picture of its own; no entity
// or image is held from one slice to the next.
bool TCaDrawThread::BeginSlicedRound()
{
    FRound.reset();
    TCaImageProxy* proxy = FImageProxy;
    TCaCadLoad* load = CadLoadOf(proxy);
    if (!FHoldData || !CadImageOf(proxy) || !load || proxy->GetState() == ipsLoading || proxy->IsLoading())
        return false;
    try {
        TOriginDataHold* origin = load->OriginData();
        FHoldData->AssignLastParam(origin);
        // The load's own zoom levels, so that the hand-over keeps them.
        FHoldData->SetHoldZoomFactor(origin->HoldZoomFactor());
        QImage* buffer = nullptr;
        auto round = std::make_unique<TSlicedRound>();
        FHoldData->GetHoldParam(buffer, round->Scale, round->OffsetX, round->OffsetY);
        if (!buffer || buffer->isNull())
            return false;
        round->Drawn.SetSize(buffer->width(), buffer->height());
        round->ImageStamp = proxy->ImageStamp();
        round->EntityStamp = TsgDXFEntity::ChangeStamp();
        FRound = std::move(round);
    } catch (...) {
        return false;
    }
    return true;
}

void TCaDrawThread::PostSlice()
{
    // A timer, not a posted call: the event loop lets timers wait while posted calls keep
    // coming, so a chain of posted slices would hold the window's own timers until the round ends.
    if (!FMainContext) {
        EndRound(false);
        return;
    }
    QTimer::singleShot(0, FMainContext, [this] { DrawSlice(); });
}

void TCaDrawThread::DrawSlice()
{
    if (FInDestroy || DrawAbortFlag() || !FRound) {
        EndRound(false);
        return;
    }
    // Another page, or an edit of the drawing, since the last slice: what is drawn so far is
    // of something else, and the round begins again (not on a page still loading).
    if (FImageProxy->ImageStamp() != FRound->ImageStamp || TsgDXFEntity::ChangeStamp() != FRound->EntityStamp
        || FImageProxy->GetState() == ipsLoading || FImageProxy->IsLoading()) {
        ++FRestarts;
        if (!BeginSlicedRound()) {
            EndRound(false);
            return;
        }
    }
    TCaCadImage* image = CadImageOf(FImageProxy);
    TSlicedRound& round = *FRound;
    const int height = round.Drawn.Height();
    const int top = round.Next, bottom = std::min(height, top + std::max(1, SliceRows));
    try {
        TCaRoundRenderScope scope;
        image->GetBitmap32Rows(round.Scale, round.OffsetX, round.OffsetY, round.Drawn, top, bottom, bottom == height,
                               round.Seconds);
    } catch (...) {
        EndRound(false);
        return;
    }
    ++FSlices;
    // Only the slice ran since the check: whatever it moved is its own.
    round.EntityStamp = TsgDXFEntity::ChangeStamp();
    round.Next = bottom;
    if (DrawAbortFlag()) {
        EndRound(false);
        return;
    }
    if (bottom < height) {
        PostSlice();
        return;
    }
    EndRound(true);
}

void TCaDrawThread::EndRound(bool AComplete)
{
    if (AComplete && FRound) {
        TCaCadImage* image = CadImageOf(FImageProxy);
        const double seconds = image && image->GetEllapseTimeForDraw() > 0 ? image->GetEllapseTimeForDraw() : FRound->Seconds;
        if (FCanExecuteGoogle)
            *FCanExecuteGoogle = seconds > 0.1;
        TCaImageProxy* proxy = FImageProxy;
        TCaCadLoad* load = CadLoadOf(proxy);
        QImage* buffer = nullptr;
        double scale = 0, offsetX = 0, offsetY = 0;
        FHoldData->GetHoldParam(buffer, scale, offsetX, offsetY);
        if (buffer && load) {
            TCaCadImage::TakeDrawn(FRound->Drawn, *buffer);
            // An overtaken round leaves the page's rendering as it is; the next round starts at once.
            if (!DrawAbortFlag() && load->SetOriginData(FHoldData.get())) {
                ++FHandedOver;
                load->SetAllowTemporaryImage(false);
                if (proxy->OnBufferChanged)
                    proxy->OnBufferChanged(proxy);
            }
        }
    }
    FRound.reset();
    {
        std::lock_guard<std::mutex> lock(FRoundLock);
        FRoundDone = true;
    }
    FRoundCond.notify_all();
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
