#pragma once
// Interactive commands of the drawing view: the base with its states, events and input
// operations, the registry of command classes by name and the cache that keeps one instance
// of each class.
#include "BusiModel/foundation/unClassRegistry.h"
#include "BusiModel/foundation/unObject.h"
#include "BusiModel/foundation/unShiftState.h"
#include "BusiModel/geometry/unCaCommandPointList.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include <QChar>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TBitmap32;
struct IImageForm;
struct ICaCommandForm;

enum TCommandState : quint8 { cmsNone, cmsPrepare, cmsDoing, cmsFinish };

using TCommandNotifyEvent = std::function<void(TObject* Sender)>;
using TOnBeforeCommandStartEvent = TCommandNotifyEvent;
using TOnAfterCommandStartEvent = TCommandNotifyEvent;
using TOnBeforeCommandExecuteEvent = TCommandNotifyEvent;
using TOnAfterCommandExecuteEvent = TCommandNotifyEvent;
using TOnAfterCommandFinishedEvent = TCommandNotifyEvent;
using TOnBeforeCommandPauseEvent = TCommandNotifyEvent;
using TOnAfterCommandPauseEvent = TCommandNotifyEvent;
using TOnBeforeCommandStopEvent = TCommandNotifyEvent;
using TOnAfterCommandStopEvent = TCommandNotifyEvent;

// A command class as the registry keeps it.
using TCaCommandClass = const TClassRef*;

class TCaBaseCommand : public TObject {
public:
    CA_CLASS(TCaBaseCommand, TObject)
    TCaBaseCommand();
    ~TCaBaseCommand() override;
    TCaBaseCommand(const TCaBaseCommand&) = delete;
    TCaBaseCommand& operator=(const TCaBaseCommand&) = delete;

    // X and Y are the mouse position in view pixels; a blueprint point is the same position
    // in drawing units, already snapped where the view snaps.
    // May move the point or refuse it (Accept false); takes it unchanged here.
    virtual void BeforeAddMousePoint(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF& APoint,
                                     bool& Accept);
    // Appends the point (as BeforeAddMousePoint left it) when accepted, then AfterAddMousePoint.
    virtual void AddMousePoint(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF APoint);
    virtual void AfterAddMousePoint();
    virtual bool DoExecute();
    virtual bool DoStart();
    virtual bool DoPause();
    virtual bool DoStop();
    virtual bool DoReset();
    virtual ICaCommandForm* GetCommandForm();
    virtual bool CanStart();
    virtual bool CanPause();
    virtual bool CanStop();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint);
    // The view keeps the point as the command leaves it.
    virtual void MouseMove(TShiftState Shift, int X, int Y, TGPointF& BluePrintPoint);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint);
    virtual void KeyDown(quint16& Key, TShiftState Shift);
    virtual void KeyPress(QChar& Key);
    virtual void KeyUp(quint16& Key, TShiftState Shift);
    virtual void DblClick(TObject* Sender);
    virtual bool HasDrawingHint();
    virtual QString GetDrawingHint();
    // Rubber lines and markers over the view's buffer; nothing here.
    virtual void DrawToBuffer(TBitmap32& Buffer, int X, int Y, TGPointF BluePrintPoint);

    // Each fires its before event, runs its step and fires its after event; the step's answer.
    bool Start();
    bool Execute();
    // StopIsFromPause holds from the before event to the after event, also when one raises.
    bool Pause();
    bool Stop();
    bool Reset();

    TCommandState GetCommandState() const { return FCommandState; }
    // Only a change into cmsFinish fires OnAfterCommandFinishedEvent.
    void SetCommandState(TCommandState Value);
    void SetIFrmImage(IImageForm* Value) { FIFrmImage = Value; }
    bool StopIsFromPause() const { return FPauseStop; }
    TCaCommandPointList* CommandPointList() const { return FCommandPointList.get(); }
    ICaCommandForm* CommandForm() { return GetCommandForm(); }

    TOnBeforeCommandExecuteEvent OnBeforeCommandExecuteEvent;
    TOnAfterCommandExecuteEvent OnAfterCommandExecuteEvent;
    TOnAfterCommandFinishedEvent OnAfterCommandFinishedEvent;
    TOnBeforeCommandStartEvent OnBeforeCommandStartEvent;
    TOnAfterCommandStartEvent OnAfterCommandStartEvent;
    TOnBeforeCommandPauseEvent OnBeforeCommandPauseEvent;
    TOnAfterCommandPauseEvent OnAfterCommandPauseEvent;
    TOnBeforeCommandStopEvent OnBeforeCommandStopEvent;
    TOnAfterCommandStopEvent OnAfterCommandStopEvent;

protected:
    bool FPauseStop = false;
    TCommandState FCommandState = cmsNone;
    IImageForm* FIFrmImage = nullptr;
    std::unique_ptr<TCaCommandPointList> FCommandPointList;
};

// The interactive command classes by class name, kept sorted by the upper-cased name.
class TCaCommandFactory : public TClassRegistry<TCaBaseCommand> {
public:
    static TCaCommandFactory& GetInstance();
    // The sorted position; -1 when a class of that name in any letter case is registered.
    int RegisterCommand(TCaCommandClass ACommandClass) { return RegisterClass(ACommandClass); }
    template <class T> int RegisterCommand() { return RegisterClass<T>(); }
    void UnregisterCommand(TCaCommandClass ACommandClass) { UnregisterClass(ACommandClass); }
    template <class T> void UnregisterCommand() { UnregisterClass<T>(); }
    // None outside the list.
    TCaCommandClass GetClassByIndex(int AIndex) const { return GetClass(AIndex); }
    // None for a name that is not registered.
    TCaCommandClass GetCommandClassByName(const QString& ACommandName) const { return GetClassByName(ACommandName); }
    // A new command the caller owns; none for a name that is not registered.
    std::unique_ptr<TCaBaseCommand> CreateCommandByName(const QString& ACommandName) const
    {
        return CreateByName(ACommandName);
    }
};

// One instance of each command class, made on first request and kept until the program ends.
class TCaCommandList : public TObject {
public:
    CA_CLASS(TCaCommandList, TObject)
    static TCaCommandList& GetInstance();
    // The cached instance of the class registered under the name; none for a name the
    // factory does not know (nothing is cached then).
    TCaBaseCommand* GetCommand(const QString& AClsName);
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }

private:
    std::vector<std::unique_ptr<TCaBaseCommand>> FItems;
};
