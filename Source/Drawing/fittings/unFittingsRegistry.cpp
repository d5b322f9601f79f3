/*
 * Hands the circuit-loop command class to the application's shared command factory.
 */
#include "Drawing/fittings/unFittingsRegistry.h"
#include "Drawing/fittings/unCaAutoChangeCircuitLoopCommand.h"

void RegisterFittingsClasses() { TCaCommandFactory::GetInstance().RegisterOwnClasses<TCaAutoChangeCircuitLoopCommand>(); }
