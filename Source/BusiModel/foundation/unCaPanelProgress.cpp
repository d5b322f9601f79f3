/*
 * Limits progress events to one at a time through a shared counter and relays each to its panel.
 */
#include "BusiModel/foundation/unCaPanelProgress.h"
#include <QCoreApplication>
#include <QObject>

std::atomic<int> SubTotalProgressCounter{-1};

// Only the step from -1 to 0 wins; later callers push the counter to 1, 2 and so on until the
// relay resets it.
bool TryTakeProgressGate() { return SubTotalProgressCounter.fetch_add(1) + 1 == 0; }

bool RelayPanelProgress(QEvent* AEvent, const std::function<QObject*(int AKind)>& APanelOfKind)
{
    if (!AEvent || AEvent->type() != PanelProgressEventType)
        return false;
    auto* progress = static_cast<TCaPanelProgressEvent*>(AEvent);
    SubTotalProgressCounter.exchange(0);
    if (QObject* panel = APanelOfKind ? APanelOfKind(progress->WParam) : nullptr) {
        TCaPanelProgressEvent relayed(PanelSetProgressEventType, progress->WParam, progress->LParam);
        QCoreApplication::sendEvent(panel, &relayed);
    }
    // Reopened only after the panel has handled the event.
    SubTotalProgressCounter.store(-1);
    return true;
}
