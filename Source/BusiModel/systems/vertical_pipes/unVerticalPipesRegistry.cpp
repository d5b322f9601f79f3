/*
 * Registers each speciality's vertical-pipe class with the shared factory.
 */
#include "BusiModel/systems/vertical_pipes/unVerticalPipesRegistry.h"
#include "BusiModel/systems/vertical_pipes/unCaAirConditionVerticalPipe.h"
#include "BusiModel/systems/vertical_pipes/unCaElectricVerticalPipe.h"
#include "BusiModel/systems/vertical_pipes/unCaOtherVerticalPipe.h"

void RegisterVerticalPipesClasses()
{
    TCaVerticalPipeFactory& factory = TCaVerticalPipeFactory::GetInstance();
    factory.RegisterVerticalPipe<TCaElectricVerticalPipe>(TCaElectricVerticalPipe::Speciality());
    // This class derives from the electric one, so its own static Speciality() is what keeps the
    // two keys apart; without it both would register under "电气".
    factory.RegisterVerticalPipe<TCaWeakCurrentVerticalPipe>(TCaWeakCurrentVerticalPipe::Speciality());
    factory.RegisterVerticalPipe<TCaAirConditionVerticalPipe>(TCaAirConditionVerticalPipe::Speciality());
    factory.RegisterVerticalPipe<TCaOtherVerticalPipe>(TCaOtherVerticalPipe::Speciality());
}
