/*
 * Starts the command that picks words from the drawing, provided CanPickCadWord finds a CAD page
 * on the expected layout with no drawing or other pick under way.
 */
#include "BusiModel/project/unCaBluePrint.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/recognition/unCaPickCADWordCommand.h"

bool TCaImageCADOper::CanPickCadWord() const
{
    const TCaImageMediator* mediator = CaImageMediator();
    const TCaBluePrint* page = CurrentBluePrint();
    return CadPage() && page && page->GetLayout() == QStringLiteral("模型") && mediator && !mediator->GetInDrawing()
           && mediator->GetPickupMetafileState() == pmNone;
}

bool TCaImageCADOper::SetPickCADWordCommand(bool FromShortCut)
{
    // The request is counted and its origin noted even if it is then refused.
    ++FPickCADWordRequests;
    FPickCADWordFromShortCut = FromShortCut;
    const TCaImageMediator* mediator = CaImageMediator();
    if (!mediator || mediator->GetCommand() || !CanPickCadWord())
        return false;
    auto* command = dynamic_cast<TCaPickCADWordCommand*>(
        TCaCommandList::GetInstance().GetCommand(QStringLiteral("TCaPickCADWordCommand")));
    if (!command)
        return false;
    // Set before the start, so that the command already knows its origin when it begins.
    command->SetFromShortCut(FromShortCut);
    StartCADCommand(command);
    return true;
}
