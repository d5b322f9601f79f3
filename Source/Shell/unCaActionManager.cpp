/*
 * Keeps the window's actions together with handlers that are bound by name, so an action can be
 * added before its handler exists. Triggering an action leads to Execute, which offers it to
 * OnExecute first and then looks the handler up. A single-shot timer, started when the event loop
 * is about to block or on request, leads to OnUpdate.
 */
#include "Shell/unCaActionManager.h"
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QTimer>

TCaActionManager::TCaActionManager(QObject* AParent) : QObject(AParent)
{
    // Idle: after the events of a burst of input have been handled. A short single-shot timer
    // restarted on every wake-up keeps the updates off a busy loop.
    FIdleTimer = new QTimer(this);
    FIdleTimer->setSingleShot(true);
    FIdleTimer->setInterval(50);
    connect(FIdleTimer, &QTimer::timeout, this, &TCaActionManager::Update);
    // Without a dispatcher at construction, idle updates come through RequestUpdate alone.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            // A running timer is left alone: blocks at 0 and 30 ms still give one update at 50 ms.
            if (!FIdleTimer->isActive())
                FIdleTimer->start();
        });
}

TCaActionManager::~TCaActionManager() = default;

QAction* TCaActionManager::AddAction(const QString& AName, const QString& ACaption, const QString& ACategory,
                                     const QString& AHandlerName)
{
    auto* action = new QAction(ACaption, this);
    action->setObjectName(AName);
    FItems.push_back({action, ACategory, AHandlerName});
    connect(action, &QAction::triggered, this, [this, action] { Execute(action); });
    return action;
}

QAction* TCaActionManager::FindAction(const QString& AName) const
{
    for (const TItem& item : FItems)
        if (item.Action->objectName() == AName)
            return item.Action;
    return nullptr;
}

// The pointer leads into FItems, so it holds only until the next AddAction.
const TCaActionManager::TItem* TCaActionManager::ItemOf(const QAction* AAction) const
{
    for (const TItem& item : FItems)
        if (item.Action == AAction)
            return &item;
    return nullptr;
}

QString TCaActionManager::Category(const QAction* AAction) const
{
    const TItem* item = ItemOf(AAction);
    return item ? item->Category : QString();
}

QString TCaActionManager::HandlerName(const QAction* AAction) const
{
    const TItem* item = ItemOf(AAction);
    return item ? item->HandlerName : QString();
}

void TCaActionManager::SetHandler(const QString& AHandlerName, THandler AHandler)
{
    for (auto& entry : FHandlers)
        if (entry.first == AHandlerName) {
            entry.second = std::move(AHandler);
            return;
        }
    FHandlers.emplace_back(AHandlerName, std::move(AHandler));
}

// An entry whose function is empty counts as no handler.
bool TCaActionManager::HasHandler(const QString& AHandlerName) const
{
    for (const auto& entry : FHandlers)
        if (entry.first == AHandlerName)
            return bool(entry.second);
    return false;
}

void TCaActionManager::Execute(QAction* AAction)
{
    const TItem* item = ItemOf(AAction);
    if (!item)
        return;
    bool handled = false;
    if (OnExecute)
        OnExecute(AAction, handled);
    if (handled)
        return;
    const QString handlerName = item->HandlerName;
    for (const auto& entry : FHandlers)
        if (entry.first == handlerName) {
            if (entry.second) {
                // The handler may replace itself; it runs from a copy.
                THandler handler = entry.second;
                handler();
            }
            // Leave at once: the handler may have called SetHandler, and a new entry can move the
            // vector under this loop.
            return;
        }
}

void TCaActionManager::Update()
{
    if (OnUpdate)
        OnUpdate();
}

// Unlike the idle hook this restarts a running timer: a request at 30 ms moves the update to 80
// ms.
void TCaActionManager::RequestUpdate() { FIdleTimer->start(); }
