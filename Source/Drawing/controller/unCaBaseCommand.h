#pragma once
// Interactive commands of the drawing view: the base with its states and events, the
// registry of command classes by name and the cached instance of each class.
#include "BusiModel/foundation/unClassRegistry.h"
#include "BusiModel/foundation/unObject.h"
#include <QHash>
#include <QList>
#include <QPointF>
#include <functional>
#include <memory>

enum TCommandState : quint8 { cmsNone, cmsPrepare, cmsDoing, cmsFinish };

class TCaBaseCommand : public TObject {
public:
    CA_CLASS(TCaBaseCommand, TObject)
    using TCommandEvent = std::function<void(TCaBaseCommand* Sender)>;
    // Answers whether a clicked point may be taken; every point by default.
    using TValidatePointEvent = std::function<bool(TCaBaseCommand* Sender, const QPointF& APoint)>;

    TCaBaseCommand() = default;
    ~TCaBaseCommand() override = default;

    TCommandState GetCommandState() const { return FCommandState; }
    void SetCommandState(TCommandState Value) { FCommandState = Value; }
    const QList<QPointF>& GetPoints() const { return FPoints; }

    // Before-start event, DoStart, after-start event; DoStart's answer.
    bool Start();
    // Before-execute event, DoExecute, after-execute event; DoExecute's answer.
    bool Execute();
    // Before-stop event, DoStop, after-stop event.
    void Stop();
    // The points cleared and the state cmsNone.
    void Reset() { DoReset(); }
    // Asks the validation hook, appends the point and calls AfterAddMousePoint.
    void AddMousePoint(const QPointF& APoint);

    virtual bool CanStart() { return false; }
    virtual bool CanStop() { return false; }
    virtual bool CanPause() { return false; }

    TCommandEvent OnBeforeCommandStart, OnAfterCommandStart;
    TCommandEvent OnBeforeCommandExecute, OnAfterCommandExecute;
    TCommandEvent OnBeforeCommandStop, OnAfterCommandStop;
    TValidatePointEvent OnValidatePoint;

protected:
    virtual bool DoStart();
    virtual bool DoExecute() { return true; }
    virtual void DoStop();
    virtual void DoReset();
    virtual void AfterAddMousePoint() { FCommandState = cmsDoing; }

    TCommandState FCommandState = cmsNone;
    QList<QPointF> FPoints;
};

// The interactive command classes by class name.
class TCaCommandFactory : public TClassRegistry<TCaBaseCommand> {
public:
    static TCaCommandFactory& GetInstance();
    template <class T> int RegisterCommand() { return RegisterClass<T>(); }
    template <class T> void UnregisterCommand() { UnregisterClass<T>(); }
    // None for a name that is not registered.
    std::unique_ptr<TCaBaseCommand> CreateCommandByName(const QString& AClassName) const
    {
        return CreateByName(AClassName);
    }
};

// One instance of each command class, made on first request and kept until Clear.
class TCaCommandList : public TObject {
public:
    CA_CLASS(TCaCommandList, TObject)
    static TCaCommandList& GetInstance();
    // None for a class the factory does not know.
    TCaBaseCommand* GetCommand(const QString& AClassName);
    void Clear() { FCommands.clear(); }
    int Count() const { return int(FCommands.size()); }

private:
    std::map<QString, std::unique_ptr<TCaBaseCommand>> FCommands;
};
