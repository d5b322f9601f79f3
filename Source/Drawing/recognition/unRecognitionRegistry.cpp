/*
 * Makes the snap drawings and the identify and pick commands known to two shared factories, in one
 * call that belongs before the first request for them.
 */
#include "Drawing/recognition/unRecognitionRegistry.h"
#include "Drawing/recognition/unCaCadSnapDrawing.h"
#include "Drawing/recognition/unCaIdentifyAirHoseCircuitCommand.h"
#include "Drawing/recognition/unCaIdentifyCasingCommand.h"
#include "Drawing/recognition/unCaIdentifyCircuitCommand.h"
#include "Drawing/recognition/unCaIdentifyWaterCircuitCommand.h"
#include "Drawing/recognition/unCaPickCADWordCommand.h"

// The function keeps no flag of its own, so repeated calls reach the factories again and rely on
// RegisterOwnClasses to ignore them.
void RegisterRecognitionClasses()
{
    TCaSnapDrawFactory::GetInstance().RegisterOwnClasses<TCaSnapDrawingRect, TCaSnapDrawingfork, TCaSnapDrawingCad>();
    TCaCommandFactory::GetInstance().RegisterOwnClasses<TCaPickCADWordCommand>();
    TCaCommandFactory::GetInstance().RegisterOwnClasses<TCaIdentifyCircuitCommand>();
    TCaCommandFactory::GetInstance().RegisterOwnClasses<TCaIdentifyAirHoseCommand, TCaIdentifyAirHoseCircuitCommand>();
    TCaCommandFactory::GetInstance().RegisterOwnClasses<TCaIdentifyWaterCircuitCommand>();
    TCaCommandFactory::GetInstance().RegisterOwnClasses<TCaIdentifyCasingCommand>();
}
