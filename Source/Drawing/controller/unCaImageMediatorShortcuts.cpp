// Starting the line-end and three-point rotation commands, and whether the summary-quantity
// function may be offered for the selection.
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/unCaImageMediator.h"

// Does nothing when PrepareCachedCommand returns null. The command is cached, so Reset comes
// before Start to keep the state of an earlier run out of this one.
void TCaImageMediator::SetBaseSelectAndCreateCommand()
{
    if (TCaBaseCommand* command = PrepareCachedCommand(QStringLiteral("TCaMoveEndpointCommand"))) {
        (void)command->Reset();
        (void)command->Start();
        // Start has already run when the command becomes the current one.
        SetCommand(command);
    }
}

void TCaImageMediator::actRotateSelShapeByThreePointsCommand()
{
    if (TCaBaseCommand* command = PrepareCachedCommand(QStringLiteral("TCaRotateShapeByThreePointsCommand"))) {
        (void)command->Reset();
        // Here the command is made current before Start, the reverse of the endpoint command
        // above.
        SetCommand(command);
        (void)command->Start();
    }
}

// All shapes have to allow the function and agree on whether they carry the quantity parameter. An
// empty selection gives false.
bool TCaImageMediator::CanShowSummaryQtyFunc() const
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!page)
        return false;
    const TCaShapeRefList& shapes = page->CurAllSelectedShapeList();
    bool passed = false;
    bool reference = false;
    for (auto* shape : shapes) {
        TCaComponent* comp = nullptr;
        if (auto* digitizer = dynamic_cast<TCaDigitizerShape*>(shape)) {
            comp = dynamic_cast<TCaComponent*>(digitizer->GetOwnerComponent());
        } else if (auto* shadow = dynamic_cast<TCaShadowShape*>(shape)) {
            if (TCaShadowSectionShape* section = shadow->GetShadowSectionShape())
                comp = dynamic_cast<TCaComponent*>(section->GetOwnerComponent());
        } else {
            // Notes, regions and other kinds rule the function out at once, even after shapes that
            // passed.
            return false;
        }
        // A shape whose component cannot be told ends the scan with what passed so far.
        if (!comp || !comp->GetParamList())
            return passed;
        const bool hasQty = comp->GetParamList()->IndexOfCode(QStringLiteral("工程量")) >= 0;
        // The first shape sets the reference for the rest. If it has the parameter and the second
        // lacks it, the comparison below gives false.
        if (!passed)
            reference = hasQty;
        if (!comp->CanShowSummaryQtyFunc() || hasQty != reference)
            return false;
        // From here on, a shape without a component ends the scan with true. As the first shape it
        // would have ended it with false, so the order of the selection counts.
        passed = true;
    }
    return passed;
}
