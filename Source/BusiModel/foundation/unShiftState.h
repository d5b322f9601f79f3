#pragma once
// The mouse buttons and the keys held during a mouse or key event, as the drawing view hands
// them to the pages, the controller and the interactive commands.
#include <QtGlobal>

enum TMouseButton : quint8 { mbLeft, mbRight, mbMiddle };

// Bits of TShiftState.
enum TShiftStateFlag : quint8 { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
using TShiftState = quint8;
