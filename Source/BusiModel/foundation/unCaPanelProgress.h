#pragma once
// Progress of the panels that bind their rows in a worker: a worker posts the main window a
// progress event naming its panel kind and a percentage; the main window hands it on to the
// panel of that kind. One process-wide gate keeps at most one such event in flight.
#include <QEvent>
#include <atomic>
#include <functional>

class QObject;

// To the main window: WParam the panel kind, LParam the percentage.
constexpr QEvent::Type PanelProgressEventType = QEvent::Type(1136);
// To a panel: LParam the percentage its progress circle shows.
constexpr QEvent::Type PanelSetProgressEventType = QEvent::Type(1135);
// Completion of a panel's pass, posted by its worker to the panel.
constexpr QEvent::Type PanelBindDoneEventType = QEvent::Type(1129);

class TCaPanelProgressEvent : public QEvent {
public:
    TCaPanelProgressEvent(QEvent::Type AType, int AWParam, int ALParam) : QEvent(AType), WParam(AWParam), LParam(ALParam) { }
    int WParam;
    int LParam;
};

// Rests at -1. A worker posts a progress event only when its increment yields 0; the relay
// sets it back to -1 once the event is handed on.
extern std::atomic<int> SubTotalProgressCounter;

// True when a worker may post one progress event now (it then owns the gate).
bool TryTakeProgressGate();

// The main window's relay of one progress event: hands it on (synchronously) as a
// PanelSetProgressEventType event to APanelOfKind(kind) and sets the gate back to -1. A kind
// without a panel is dropped. Answers whether AEvent was a progress event.
bool RelayPanelProgress(QEvent* AEvent, const std::function<QObject*(int AKind)>& APanelOfKind);
