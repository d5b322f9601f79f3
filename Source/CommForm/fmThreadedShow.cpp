/*
 * Builds a panel's data on one lowest-priority worker thread while the main thread shows a wait
 * panel. BeginShowData hides the controls and StartDataBind signals FEvent; the worker takes the
 * request as a numbered pass, runs ThreadDataBind and posts a completion, which event() hands to
 * AfterDataBind to bring the controls back. FEvent keeps its state under one mutex, while the stop
 * flags and the pass number are atomics that both threads touch. WaitDataBind stops a pass but
 * keeps the worker; EndWorker closes the event for good and joins the thread.
 */
#include "CommForm/fmThreadedShow.h"
#include "BusiModel/foundation/unCaPanelProgress.h"
#include "CommForm/CircleBar.h"
#include <QApplication>
#include <QCoreApplication>
#include <QResizeEvent>
#include <chrono>

namespace {
const QString LoadingText = QStringLiteral("正在加载数据，请稍候...");

// The completion names its pass, so a completion overtaken by a newer pass can be told apart.
class TBindDoneEvent : public QEvent {
public:
    explicit TBindDoneEvent(int APass) : QEvent(PanelBindDoneEventType), Pass(APass) { }
    int Pass;
};
}

// === TCaDataBindEvent ================================================================

bool TCaDataBindEvent::SetEvent()
{
    std::lock_guard guard(FLock);
    if (FClosed)
        return false;
    FSignalled = true;
    FChanged.notify_all();
    return true;
}

bool TCaDataBindEvent::WaitForPass(const std::function<void(int APass)>& AOnTake)
{
    std::unique_lock guard(FLock);
    // The request is one flag, not a count: three SetEvent calls while pass 4 runs leave a single
    // wake-up, pass 5. Close overrides both a pending request and a hold.
    FChanged.wait(guard, [this] { return FClosed || (FSignalled && FHolds == 0); });
    if (FClosed)
        return false;
    FSignalled = false;
    FRunning = true;
    ++FTaken;
    // The callback clears the stop flags before the lock is released, so whoever sees Running()
    // true sets Stop after that reset and it is not wiped. It must not call back into this object,
    // as the mutex is not recursive.
    if (AOnTake)
        AOnTake(FTaken);
    return true;
}

void TCaDataBindEvent::EndPass()
{
    std::lock_guard guard(FLock);
    FRunning = false;
    FChanged.notify_all();
}

void TCaDataBindEvent::Close()
{
    std::lock_guard guard(FLock);
    FClosed = true;
    FChanged.notify_all();
}

void TCaDataBindEvent::Hold()
{
    std::lock_guard guard(FLock);
    ++FHolds;
}

void TCaDataBindEvent::Release()
{
    std::lock_guard guard(FLock);
    if (FHolds > 0)
        --FHolds;
    FChanged.notify_all();
}

bool TCaDataBindEvent::Running() const
{
    std::lock_guard guard(FLock);
    return FRunning;
}

bool TCaDataBindEvent::Pending() const
{
    std::lock_guard guard(FLock);
    return FSignalled;
}

bool TCaDataBindEvent::Closed() const
{
    std::lock_guard guard(FLock);
    return FClosed;
}

int TCaDataBindEvent::Taken() const
{
    std::lock_guard guard(FLock);
    return FTaken;
}

bool TCaDataBindEvent::WaitIdleFor(int AMilliseconds) const
{
    std::unique_lock guard(FLock);
    return FChanged.wait_for(guard, std::chrono::milliseconds(AMilliseconds), [this] { return !FRunning; });
}

// === TCaDataBindThread ===============================================================

void TCaDataBindThread::run()
{
    while (Event && Event->WaitForPass(FOnTake)) {
        if (DataBindProc)
            DataBindProc();
        Event->EndPass();
    }
}

// === TfrmThreadedShow ================================================================

TfrmThreadedShow::TfrmThreadedShow(QWidget* AParent) : QWidget(AParent)
{
    setWindowTitle(QStringLiteral("frmThreadedShow"));
    setAutoFillBackground(true);
    FpnlBackGround = new QWidget(this);
    FpnlBackGround->setObjectName(QStringLiteral("pnlBackGround"));
    FpnlBackGround->setAutoFillBackground(true);
    FpnlBackGround->installEventFilter(this);

    FCircleProgress = new TCircleBar(FpnlBackGround);
    QFont circleFont(font().family());
    FCircleProgress->setFont(circleFont);
    FCircleProgress->SetCircleColor(QColor(0xFF, 0xD6, 0xA3));
    FCircleProgress->SetProgressTextColor(Qt::black);
    FCircleProgress->SetMsgTextColor(Qt::black);
    FCircleProgress->SetBackColor(QApplication::palette().color(QPalette::ToolTipBase));
    FCircleProgress->SetBottomMessage1(LoadingText);
    FCircleProgress->hide();
    FpnlBackGround->hide();

    FDataBindThread = std::make_unique<TCaDataBindThread>();
    FDataBindThread->Event = &FEvent;
    FDataBindThread->OwnerHandle = this;
    FDataBindThread->FOnTake = [this](int APass) {
        FPass.store(APass);
        FFlags.Aborted.store(0);
        FFlags.Stop.store(0);
        FFlags.Busy.store(1);
    };
    FDataBindThread->DataBindProc = [this] { RunPass(); };
}

TfrmThreadedShow::~TfrmThreadedShow() { EndWorker(); }

// Close comes before Stop: once closed, no pass can be taken, so FOnTake cannot clear the Stop set
// here. Close also wakes an idle worker, without which wait() would not return. A second call,
// such as the base destructor's after a derived one, finds no thread and returns.
void TfrmThreadedShow::EndWorker()
{
    if (!FDataBindThread)
        return;
    FEvent.Close();
    FFlags.Stop.store(1);
    if (FDataBindThread->isRunning())
        FDataBindThread->wait();
    FDataBindThread.reset();
}

void TfrmThreadedShow::RunPass()
{
    // Busy ends however the pass ends; an exception escaping the worker would end the process.
    struct TBusyReset {
        std::atomic<int>& Busy;
        ~TBusyReset() { Busy.store(0); }
    } busyReset{FFlags.Busy};
    try {
        ThreadDataBind();
    } catch (...) {
        // The wait must not stay up for a pass that failed.
        QCoreApplication::postEvent(this, new TBindDoneEvent(FPass.load()));
    }
}

// Call this while the controls are shown: BeginShowData hides them for a pass, and hidden children
// are skipped here, so they would drop out of the list and EndShowData would not bring them back.
void TfrmThreadedShow::RememberControls()
{
    FVisibleControls.clear();
    for (QObject* child : children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget == FpnlBackGround || widget->isWindow() || widget->isHidden())
            continue;
        FVisibleControls.emplace_back(widget);
    }
    FControlsRemembered = true;
}

void TfrmThreadedShow::BeginShowData()
{
    if (!FControlsRemembered)
        RememberControls();
    for (const auto& control : FVisibleControls)
        if (control)
            control->hide();
    // The wait panel goes up before StartDataBind, which calls EndShowData at once when the worker
    // has been closed and must then find the panel to take down.
    ShowWaitPanel(true);
    FCircleProgress->SetBottomMessage1(LoadingText);
    FCircleProgress->SetBottomMessage2(QString());
    StartDataBind();
}

void TfrmThreadedShow::StartDataBind()
{
    if (!FDataBindThread) {
        EndShowData();
        return;
    }
    // A new request cuts the running pass short; the event queues the next one.
    if (FEvent.Running())
        FFlags.Stop.store(1);
    if (!FDataBindThread->isRunning())
        FDataBindThread->start(QThread::LowestPriority);
    if (!FEvent.SetEvent())
        EndShowData();
}

void TfrmThreadedShow::EndShowData()
{
    for (const auto& control : FVisibleControls)
        if (control)
            control->show();
    ShowWaitPanel(false);
}

void TfrmThreadedShow::ThreadDataBind()
{
    if (FFlags.Aborted.load() == 0)
        QCoreApplication::postEvent(this, new TBindDoneEvent(FPass.load()));
}

void TfrmThreadedShow::AfterDataBind() { EndShowData(); }

void TfrmThreadedShow::WaitDataBind()
{
    // No pass may start until the main thread is back in its event loop, after the change
    // that asked for this stop.
    FEvent.Hold();
    bool ran = false;
    // Stop is set again on each turn because PollStop consumes it. processEvents can re-enter this
    // method, so holds are counted: the inner call raises FHolds to 2, its queued Release lowers
    // it to 1, and the worker stays held for the outer call.
    while (FEvent.Running()) {
        ran = true;
        FFlags.Stop.store(1);
        if (!FEvent.WaitIdleFor(10))
            QCoreApplication::processEvents();
    }
    QMetaObject::invokeMethod(this, [this] { FEvent.Release(); }, Qt::QueuedConnection);
    // A pass that gave up posted no completion, so the wait is ended here, unless a pending
    // request will run once the hold is lifted and end it then.
    if (ran && FFlags.Aborted.load() != 0 && !FEvent.Pending())
        EndShowData();
}

// A stop request is answered true once and then consumed; the builder must leave on that answer,
// as the next poll can return false. Aborted stays set until the next pass is taken.
bool TfrmThreadedShow::PollStop()
{
    if (FFlags.Stop.exchange(0) != 1)
        return false;
    FFlags.Aborted.store(1);
    return true;
}

bool TfrmThreadedShow::IsWaiting() const { return FpnlBackGround->isVisibleTo(const_cast<TfrmThreadedShow*>(this)); }

bool TfrmThreadedShow::event(QEvent* AEvent)
{
    // Pass 3's completion is dropped once pass 4 has been taken (Taken() is 4) or while a request
    // still waits to be taken.
    if (AEvent->type() == PanelBindDoneEventType) {
        // A completion overtaken by a newer request is stale: that request's pass ends the wait.
        if (!FEvent.Pending() && FEvent.Taken() == static_cast<TBindDoneEvent*>(AEvent)->Pass)
            AfterDataBind();
        return true;
    }
    if (AEvent->type() == PanelSetProgressEventType) {
        FCircleProgress->SetProgress(static_cast<TCaPanelProgressEvent*>(AEvent)->LParam);
        return true;
    }
    return QWidget::event(AEvent);
}

void TfrmThreadedShow::ShowWaitPanel(bool AShow)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    if (AShow) {
        FpnlBackGround->setGeometry(rect());
        FpnlBackGround->show();
        FpnlBackGround->raise();
        FCircleProgress->show();
        pnlBackGroundResize();
    } else {
        FpnlBackGround->hide();
        FCircleProgress->hide();
        FpnlBackGround->raise();
    }
}

void TfrmThreadedShow::pnlBackGroundResize()
{
    FCircleProgress->setGeometry(width() / 2 - 60, height() / 3 - 60, 150, 120);
}

void TfrmThreadedShow::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    // A hidden wait panel is left alone; ShowWaitPanel fits it to the form when it is next shown.
    if (!FpnlBackGround->isHidden())
        FpnlBackGround->setGeometry(rect());
}

bool TfrmThreadedShow::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == FpnlBackGround && AEvent->type() == QEvent::Resize)
        pnlBackGroundResize();
    return QWidget::eventFilter(AWatched, AEvent);
}
