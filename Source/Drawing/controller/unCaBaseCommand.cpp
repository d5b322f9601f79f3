/*
 * Runs a command through start, execute and stop, each wrapped in a before and an after event, and
 * keeps the points and state those steps share. TCaCommandList caches one instance per class,
 * built by TCaCommandFactory, so callers asking for the same class share its points and state.
 */
#include "Drawing/controller/unCaBaseCommand.h"
#include "BusiModel/foundation/unSysUtils.h"

namespace {
void Fire(const TCaBaseCommand::TCommandEvent& AEvent, TCaBaseCommand* ASender)
{
    if (AEvent)
        AEvent(ASender);
}
} // namespace

bool TCaBaseCommand::Start()
{
    Fire(OnBeforeCommandStart, this);
    const bool result = DoStart();
    // Fires even when DoStart answered false; the handler receives only the sender, not the
    // answer.
    Fire(OnAfterCommandStart, this);
    return result;
}

bool TCaBaseCommand::Execute()
{
    Fire(OnBeforeCommandExecute, this);
    const bool result = DoExecute();
    Fire(OnAfterCommandExecute, this);
    return result;
}

void TCaBaseCommand::Stop()
{
    Fire(OnBeforeCommandStop, this);
    DoStop();
    Fire(OnAfterCommandStop, this);
}

void TCaBaseCommand::AddMousePoint(const QPointF& APoint)
{
    // A refused point changes neither the list nor the state.
    if (OnValidatePoint && !OnValidatePoint(this, APoint))
        return;
    FPoints.append(APoint);
    AfterAddMousePoint();
}

bool TCaBaseCommand::DoStart()
{
    FCommandState = cmsPrepare;
    return true;
}

void TCaBaseCommand::DoStop()
{
    FPoints.clear();
    FCommandState = cmsFinish;
}

void TCaBaseCommand::DoReset()
{
    FPoints.clear();
    FCommandState = cmsNone;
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

TCaBaseCommand* TCaCommandList::GetCommand(const QString& AClassName)
{
    // "abc" and "ABC" share one instance. The list keeps ownership, so the returned pointer dies
    // with Clear.
    const QString key = UpperCaseAscii(AClassName);
    const auto it = FCommands.find(key);
    if (it != FCommands.end())
        return it->second.get();
    std::unique_ptr<TCaBaseCommand> command = TCaCommandFactory::GetInstance().CreateCommandByName(AClassName);
    if (!command)
        return nullptr;
    return FCommands.emplace(key, std::move(command)).first->second.get();
}
