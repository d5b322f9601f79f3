/*
 * The constructor passes two fixed strings and the parent to TCaObserverPanel.
 */
#include "Shell/fmShellPanels.h"

TfrmBookmark::TfrmBookmark(QWidget* AParent)
    : TCaObserverPanel(QStringLiteral("TfrmBookmark"), QStringLiteral("书签"), AParent)
{
}

