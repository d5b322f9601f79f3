#pragma once
// The application's component clipboard (AppClipBoard) as the lower layers see it.
#include "Drawing/controller/base/unCaItemClipBoardIntf.h"

// Makes TCaItemClipBoardAccess answer AppClipBoard (none while there is none).
void InstallAppItemClipBoard();
