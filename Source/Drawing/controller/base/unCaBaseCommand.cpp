/*
 * Runs interactive commands through a fixed frame: the public calls fire events around overridable
 * Do steps, and a step's false answer is returned without holding back the after event. Accepted
 * mouse points collect in the command's point list, which the base stop and reset steps empty. The
 * singletons at the end look up command classes by name and keep the instances made from them.
 */
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QScopeGuard>

namespace {
void Fire(const TCommandNotifyEvent& AEvent, TObject* ASender)
{
    // Calling an empty std::function throws, so events nobody has set are skipped.
    if (AEvent)
        AEvent(ASender);
}
} // namespace

TCaBaseCommand::TCaBaseCommand() : FCommandPointList(std::make_unique<TCaCommandPointList>()) {}

TCaBaseCommand::~TCaBaseCommand()
{
    FIFrmImage = nullptr;
    FCommandPointList->Clear();
}

void TCaBaseCommand::BeforeAddMousePoint(TMouseButton, TShiftState, int, int, TGPointF&, bool&) {}

void TCaBaseCommand::AddMousePoint(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF APoint)
{
    TGPointF point = APoint;
    bool accept = true;
    BeforeAddMousePoint(Button, Shift, X, Y, point, accept);
    if (!accept)
        return;
    // The hook can shift only the drawing point; the pixel position is stored as it came in. A
    // refused click returns above, leaving both the points and the state alone.
    FCommandPointList->AddCommandPoint(X, Y, point);
    AfterAddMousePoint();
}

void TCaBaseCommand::AfterAddMousePoint() { SetCommandState(cmsDoing); }

bool TCaBaseCommand::DoExecute() { return true; }

bool TCaBaseCommand::DoStart()
{
    SetCommandState(cmsPrepare);
    return true;
}

bool TCaBaseCommand::DoPause() { return true; }

bool TCaBaseCommand::DoStop()
{
    // The points go before the state changes, so a handler of the finished event already sees an
    // empty list. That event fires inside the step, between the before and after stop events.
    FCommandPointList->Clear();
    SetCommandState(cmsFinish);
    return true;
}

bool TCaBaseCommand::DoReset()
{
    FCommandPointList->Clear();
    // Unlike stopping, this raises no event: Reset fires none, and cmsNone is not the finishing
    // state.
    SetCommandState(cmsNone);
    return true;
}

ICaCommandForm* TCaBaseCommand::GetCommandForm() { return nullptr; }
bool TCaBaseCommand::CanStart() { return false; }
bool TCaBaseCommand::CanPause() { return false; }
bool TCaBaseCommand::CanStop() { return false; }
void TCaBaseCommand::MouseDown(TMouseButton, TShiftState, int, int, TGPointF) {}
void TCaBaseCommand::MouseMove(TShiftState, int, int, TGPointF&) {}
void TCaBaseCommand::MouseUp(TMouseButton, TShiftState, int, int, TGPointF) {}
void TCaBaseCommand::KeyDown(quint16&, TShiftState) {}
void TCaBaseCommand::KeyPress(QChar&) {}
void TCaBaseCommand::KeyUp(quint16&, TShiftState) {}
// Goes through Stop rather than DoStop so that the stop events fire as well.
void TCaBaseCommand::DblClick(TObject*) { (void)Stop(); }
bool TCaBaseCommand::HasDrawingHint() { return false; }
QString TCaBaseCommand::GetDrawingHint() { return QString(); }
void TCaBaseCommand::DrawToBuffer(TBitmap32&, int, int, TGPointF) {}

bool TCaBaseCommand::Start()
{
    Fire(OnBeforeCommandStartEvent, this);
    const bool result = DoStart();
    Fire(OnAfterCommandStartEvent, this);
    return result;
}

bool TCaBaseCommand::Execute()
{
    Fire(OnBeforeCommandExecuteEvent, this);
    const bool result = DoExecute();
    Fire(OnAfterCommandExecuteEvent, this);
    return result;
}

bool TCaBaseCommand::Pause()
{
    // Raised before the first event so that a DoPause override which calls Stop can be told apart
    // from a plain stop; the guard lowers it on every way out.
    FPauseStop = true;
    const auto clear = qScopeGuard([this] { FPauseStop = false; });
    Fire(OnBeforeCommandPauseEvent, this);
    const bool result = DoPause();
    Fire(OnAfterCommandPauseEvent, this);
    return result;
}

bool TCaBaseCommand::Stop()
{
    Fire(OnBeforeCommandStopEvent, this);
    const bool result = DoStop();
    Fire(OnAfterCommandStopEvent, this);
    return result;
}

bool TCaBaseCommand::Reset() { return DoReset(); }

void TCaBaseCommand::SetCommandState(TCommandState Value)
{
    // Compared before the assignment below, which would hide the change. The event comes last, so
    // its handler reads cmsFinish, and setting that state again from there does not fire a second
    // time.
    const bool finished = Value == cmsFinish && FCommandState != cmsFinish;
    FCommandState = Value;
    if (finished)
        Fire(OnAfterCommandFinishedEvent, this);
}

TCaCommandFactory& TCaCommandFactory::GetInstance()
{
    static TCaCommandFactory instance;
    return instance;
}

TCaCommandList& TCaCommandList::GetInstance()
{
    static TCaCommandList instance;
    return instance;
}

TCaBaseCommand* TCaCommandList::GetCommand(const QString& AClsName)
{
    TCaCommandFactory& factory = TCaCommandFactory::GetInstance();
    if (TCaCommandClass cls = factory.GetCommandClassByName(AClsName)) {
        for (const std::unique_ptr<TCaBaseCommand>& item : FItems)
            if (SameText(item->ClassName(), cls->ClassName()))
                return item.get();
    }
    std::unique_ptr<TCaBaseCommand> command = factory.CreateCommandByName(AClsName);
    if (!command)
        return nullptr;
    // The list owns the command and the caller only borrows it. The pointer survives growth of the
    // vector, since just the owning pointers move, but not Clear.
    FItems.push_back(std::move(command));
    return FItems.back().get();
}
