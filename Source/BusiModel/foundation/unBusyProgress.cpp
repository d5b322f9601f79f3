/*
 * Forwards progress calls to one installed window; while none is installed, nothing is displayed.
 * Cancelling is cooperative: AbortCurrentOperation only sets a flag, ProcessAppMessages turns it
 * into EAbort, and ShowBusyProgress clears it for a new operation.
 */
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include <QCoreApplication>

static IBusyProgressUi* BusyUi = nullptr;
static bool AbortRequested = false;

void SetBusyProgressUi(IBusyProgressUi* ui) { BusyUi = ui; }
IBusyProgressUi* GetBusyProgressUi() { return BusyUi; }

void CreateMsgWindow()
{
    if (BusyUi)
        BusyUi->CreateMsgWindow();
}

void ShowMsgWithProgress(const QString& text, int position, int maximum)
{
    if (BusyUi)
        BusyUi->ShowMsgWithProgress(text, position, maximum);
}

void ShowMsgText(const QString& text, int position, bool disableOthers)
{
    if (BusyUi)
        BusyUi->ShowMsgText(text, position, disableOthers);
}

void HideMsgForm(bool enableOthers)
{
    if (BusyUi)
        BusyUi->HideMsgForm(enableOthers);
}

void ShowBusyProgress(const QString& text, bool showCancel, bool disableOthers)
{
    AbortRequested = false;
    if (BusyUi)
        BusyUi->ShowBusyProgress(text, showCancel, disableOthers);
}

void StepBusyProgress(const QString& text, int delta)
{
    if (BusyUi)
        BusyUi->StepBusyProgress(text, delta);
}

void SetBusyProgressMax(int maximum)
{
    if (BusyUi)
        BusyUi->SetBusyProgressMax(maximum);
}

void StepBusyProgressBy(int delta)
{
    if (BusyUi)
        BusyUi->StepBusyProgressBy(delta);
}

void HideBusyProgress(bool enableOthers) { HideMsgForm(enableOthers); }

bool IsBusyProgressVisible() { return BusyUi && BusyUi->IsMsgFormVisible(); }

void ProcessAppMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    // Tested after the events, so a cancel handled just now ends the operation at once. The flag
    // is cleared before the throw, so one request raises EAbort once.
    if (AbortRequested) {
        AbortRequested = false;
        throw EAbort();
    }
}

void ProcessPaintMessages()
{
    // The abort flag is not looked at here, so a pending cancel waits for ProcessAppMessages.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TPaintPacer::TPaintPacer(int AIntervalMs) : FIntervalMs(AIntervalMs) { FClock.start(); }

void TPaintPacer::Step()
{
    if (FClock.elapsed() < FIntervalMs)
        return;
    ProcessPaintMessages();
    // Restarted after painting, so the interval counts from its end: with 40 ms, steps at 10, 30
    // and 45 paint only at 45.
    FClock.restart();
}

void AbortCurrentOperation() { AbortRequested = true; }
bool IsAbortRequested() { return AbortRequested; }
