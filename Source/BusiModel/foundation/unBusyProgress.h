#pragma once
// The busy routines of the global message and progress window. Model code reports its
// progress through them; the user-interface library installs the window behind them, and
// until it does they do nothing.
#include <QElapsedTimer>
#include <QEvent>
#include <QString>

struct IBusyProgressUi {
    virtual ~IBusyProgressUi() = default;
    virtual void ShowMsgWithProgress(const QString& text, int position, int maximum) = 0;
    virtual void ShowMsgText(const QString& text, int position, bool disableOthers) = 0;
    virtual void HideMsgForm(bool enableOthers) = 0;
    virtual void ShowBusyProgress(const QString& text, bool showCancel, bool disableOthers) = 0;
    virtual void StepBusyProgress(const QString& text, int delta) = 0;
    virtual void SetBusyProgressMax(int maximum) = 0;
    virtual void StepBusyProgressBy(int delta) = 0;
    // Makes the window at start-up, hidden, so that the first operation finds it ready.
    virtual void CreateMsgWindow() {}
    // The window is shown at this moment.
    virtual bool IsMsgFormVisible() const { return false; }
};

// Installs the window behind the routines below (not owned; nullptr removes it).
void SetBusyProgressUi(IBusyProgressUi* ui);
IBusyProgressUi* GetBusyProgressUi();
// Creates the global message window (start-up); nothing until a window is installed.
void CreateMsgWindow();

void ShowMsgWithProgress(const QString& text, int position, int maximum);
void ShowMsgText(const QString& text, int position, bool disableOthers);
void HideMsgForm(bool enableOthers);
// Starts a busy operation: a new operation is not ended by a cancel request of an earlier one.
void ShowBusyProgress(const QString& text, bool showCancel, bool disableOthers);
void StepBusyProgress(const QString& text, int delta);
void SetBusyProgressMax(int maximum);
void StepBusyProgressBy(int delta);
void HideBusyProgress(bool enableOthers);
// The window is shown (false without a window installed): an operation that shows it only
// for itself leaves it to whoever showed it first.
bool IsBusyProgressVisible();

// Lets the application handle its pending events during a long operation. Raises EAbort
// when the user asked meanwhile to end the current operation (the cancel link).
void ProcessAppMessages();
// Handles pending painting and timers but leaves the user's input waiting, for work that the
// user's commands must not interleave with (saving the model).
void ProcessPaintMessages();
// ProcessPaintMessages for a loop of many short steps: at a step once the interval has passed
// since the last time, so that the window still repaints while the event loop is not asked at
// every step (each ask costs more than a short step).
class TPaintPacer {
public:
    explicit TPaintPacer(int AIntervalMs = 40);
    void Step();

private:
    QElapsedTimer FClock;
    qint64 FIntervalMs;
};
// Asks the operation that processes events at this moment to stop: its next
// ProcessAppMessages raises EAbort.
void AbortCurrentOperation();
bool IsAbortRequested();

// The progress event that the zip packer posts to its progress window: Position of Maximum.
constexpr QEvent::Type ZipProgressEventType = QEvent::Type(1141);
class TZipProgressEvent : public QEvent {
public:
    TZipProgressEvent(qint64 position, qint64 maximum)
        : QEvent(ZipProgressEventType), Position(position), Maximum(maximum) {}
    qint64 Position;
    qint64 Maximum;
};
