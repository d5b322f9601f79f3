#include "BusiModel/systems/unSystemsRegistry.h"
#include "BusiModel/systems/unCaFireControlVerticalPipe.h"
#include "BusiModel/systems/unCaLoop.h"
#include "BusiModel/systems/unCaWaterVerticalPipe.h"

void RegisterSystemsClasses()
{
    BaseItemFactory().RegisterOwnClasses<TCaLoop, TCaLoopList>();
    // Specialities without rules of their own get none: callers skip their vertical pipes.
    TCaVerticalPipeFactory::GetInstance().RegisterVerticalPipe<TCaFireControlVerticalPipe>(
        TCaFireControlVerticalPipe::Speciality());
    TCaVerticalPipeFactory::GetInstance().RegisterVerticalPipe<TCaWaterVerticalPipe>(
        TCaWaterVerticalPipe::Speciality());
}
