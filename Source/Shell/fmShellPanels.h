#pragma once
// The panels the main window docks, each a window of its own.
#include "Shell/fmBookmark.h"
// The pages panel is a window of its own.
#include "Shell/pages/fmPages.h"

// The schematic drawings panel is the drawing view's.
#include "Drawing/view/fmPrincipleImage.h"

// The bill/quota selection workbench is a window of its own.
#include "Forms/bills/unFrmSelQDDE.h"
// So is the project bill/quota panel.
#include "Forms/bills/unFrmPrjQDDE.h"
