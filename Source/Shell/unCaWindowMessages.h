#pragma once
// The messages that panels, worker threads and settings send the main window: QEvent types
// of the message numbers, carrying WParam and LParam as the panels' progress events do.
#include "BusiModel/foundation/unCaPanelProgress.h"
#include "Drawing/view/unCaImageMainFormIntf.h"
#include <QEvent>

using TCaWindowMessageEvent = TCaPanelProgressEvent;

// WParam 1 and LParam the list index: a set was chosen in the component-set panel.
constexpr QEvent::Type WM_ShowCompParamSetting = QEvent::Type(1125);
constexpr QEvent::Type WM_HideCompParamSetting = QEvent::Type(1126);
// LParam 0, 1 or -1: rebuild the component tools (WM_ImageBluePrintLoaded of the view).
constexpr QEvent::Type WM_UpdateCompTools = QEvent::Type(WM_ImageBluePrintLoaded);
constexpr QEvent::Type WM_HideCompTools = QEvent::Type(1130);
// WParam 1: the black-and-white mode changed; 2: the white background.
constexpr QEvent::Type WM_DrawSetting = QEvent::Type(1139);
