#include "Drawing/fittings/unFittingsRegistry.h"
#include "Drawing/fittings/unCaAutoChangeCircuitLoopCommand.h"

void RegisterFittingsClasses() { (void)TCaCommandFactory::GetInstance().RegisterCommand<TCaAutoChangeCircuitLoopCommand>(); }
