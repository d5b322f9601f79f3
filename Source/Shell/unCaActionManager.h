#pragma once
// The window's one list of actions. Every action runs through OnExecute before its own
// handler, and OnUpdate runs when the event loop has become idle.
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QTimer;

class TCaActionManager : public QObject {
    Q_OBJECT
public:
    // AHandled set to true keeps the action's own handler from running.
    using TActionEvent = std::function<void(QAction* AAction, bool& AHandled)>;
    using THandler = std::function<void()>;

    explicit TCaActionManager(QObject* AParent = nullptr);
    ~TCaActionManager() override;

    // The action is owned by the manager; its objectName is the name, its handler is looked up
    // by AHandlerName when it runs.
    QAction* AddAction(const QString& AName, const QString& ACaption, const QString& ACategory,
                       const QString& AHandlerName);
    // None when there is no action of that name.
    QAction* FindAction(const QString& AName) const;
    int ActionCount() const { return int(FItems.size()); }
    QAction* Action(int AIndex) const { return FItems[AIndex].Action; }
    QString Category(const QAction* AAction) const;
    QString HandlerName(const QAction* AAction) const;
    // Every action whose handler has that name runs AHandler; an empty function leaves them
    // without one (they then do nothing).
    void SetHandler(const QString& AHandlerName, THandler AHandler);
    bool HasHandler(const QString& AHandlerName) const;
    // What triggering the action does: OnExecute, then the handler unless handled.
    void Execute(QAction* AAction);
    // Runs OnUpdate now.
    void Update();
    // Schedules an update for the next time the event loop is idle.
    void RequestUpdate();

    TActionEvent OnExecute;
    std::function<void()> OnUpdate;

private:
    struct TItem {
        QAction* Action;
        QString Category;
        QString HandlerName;
    };
    const TItem* ItemOf(const QAction* AAction) const;

    std::vector<TItem> FItems;
    std::vector<std::pair<QString, THandler>> FHandlers;
    QTimer* FIdleTimer;
};
