// Vertical pipes from the devices a recognised pipe run meets down to the run.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/systems/unCaFireControlVerticalPipe.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/recognition/unCaImageCADOper.h"

// Walks the points of a recognised pipe run and, for each one-point device found there, lets the
// rules object made for the pipe's speciality try to add a vertical sub-component. The mediator
// maps pipe and device shapes to their components. After the walk the pipe component is handed to
// the undo command, if there is one. Every path returns true, so the result does not tell whether
// anything was added.
bool TCaImageCADOper::CreateVerticalPipe(TCaBaseShape* ABaseShape, TCaComponentSet* ACompSet, TCaBluePrint* ABluePrint,
                                         TCaAddShapeUndoCommand* AUndoCommand, bool IsExact)
{
    TCaImageMediator* mediator = CaImageMediator();
    auto* pipeShape = dynamic_cast<TCaDigitizerShape*>(ABaseShape);
    TCaComponent* pipe = pipeShape && mediator ? mediator->GetCaComponent(pipeShape) : nullptr;
    if (!pipe)
        return true;
    std::unique_ptr<TCaBaseVerticalPipe> rules =
        TCaVerticalPipeFactory::GetInstance().CreateVerticalPipeInstanceBySpeciality(pipe->GetCompSpec());
    if (!rules)
        return true;
    // Settled once before the walk; without fire rules the hydrant branch below cannot be taken.
    const bool fireRules = dynamic_cast<TCaFireControlVerticalPipe*>(rules.get()) != nullptr;
    TCaPointList* points = pipeShape->GetPointList();
    // Points without a device between two on the same device do not make it count twice.
    TCaBaseShape* lastDevice = nullptr;
    for (int i = 0; points && i < points->Count(); ++i) {
        const TCaPoint* p = points->GetPoint(i);
        TCaBaseShape* device = FindPointShapeAt(p->GetX(), p->GetY(), ABluePrint, IsExact);
        if (!device || device == lastDevice)
            continue;
        // Remembered before the checks below, so a device that fails them is not examined again at
        // the next point on it.
        lastDevice = device;
        const TCaPointList* devicePoints = device->GetPointList();
        TCaComponent* deviceComp = mediator->GetCaComponent(device);
        if (!deviceComp || !devicePoints || devicePoints->Count() != 1)
            continue;
        // The general test goes first. A hydrant on a fire pipe is tried only when that test
        // refuses it, and only that second branch sends downMsg.
        if (rules->DeviceCanCreateVerticalPipe(deviceComp, device)) {
            (void)rules->AddVerticalSubCompToDeviceComp(ACompSet, deviceComp, pipeShape, true);
        } else if (fireRules && TCaFireControlVerticalPipe::LineIsFirePipe(pipe, pipeShape) &&
                   TCaFireControlVerticalPipe::DeviceIsFireHydrant(deviceComp, device)) {
            (void)rules->AddVerticalSubCompToDeviceComp(ACompSet, deviceComp, pipeShape, true);
            deviceComp->Notify(deviceComp, downMsg);
        }
    }
    rules.reset();
    if (AUndoCommand)
        AUndoCommand->AddFinishDataObject(pipe);
    return true;
}
