#pragma once
// What the drawing view tells the graphics about the page it shows. The view sets it each
// time it loads a blueprint; graphics read it while they draw, also from band threads.

// True while the page shown is a CAD drawing: outlines and frames are then drawn white,
// unless the white-background setting is on.
bool GetCurPageIsCAD();
void SetCurPageIsCAD(bool Value);
