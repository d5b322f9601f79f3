#pragma once
// The point picks keep the global message window's close link away while they work, so that the
// window is not closed under a recognition that reports into it.
void HideMsgCloseLink();
