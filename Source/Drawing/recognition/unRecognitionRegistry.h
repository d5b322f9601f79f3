#pragma once
// Registers the classes of the recognition library (once; later calls change nothing).
void RegisterRecognitionClasses();
