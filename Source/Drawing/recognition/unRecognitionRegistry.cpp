#include "Drawing/recognition/unRecognitionRegistry.h"
#include "Drawing/recognition/unCaCadSnapDrawing.h"

void RegisterRecognitionClasses()
{
    TCaSnapDrawFactory::GetInstance().RegisterOwnClasses<TCaSnapDrawingRect, TCaSnapDrawingfork, TCaSnapDrawingCad>();
}
