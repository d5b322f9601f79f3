// The recognitions of sprinkler pipes and heads, reached from the view's pick modes.
// Until they are built they recognise nothing and leave the page as it is.
#include "Drawing/recognition/unCaImageCADOper.h"

void TCaImageCADOper::LinePickWithSplashHead() { }

void TCaImageCADOper::ProcessLineWithSplashHeadMark(int, int, TsgDXFEntity*) { }

int TCaImageCADOper::FixUpSplashHeadandLine() { return 0; }
