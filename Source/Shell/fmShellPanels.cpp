#include "Shell/fmShellPanels.h"

TfrmBookmark::TfrmBookmark(QWidget* AParent)
    : TCaObserverPanel(QStringLiteral("TfrmBookmark"), QStringLiteral("书签"), AParent)
{
}

TfrmPrincipleImage::TfrmPrincipleImage(QWidget* AParent)
    : TCaObserverPanel(QStringLiteral("TfrmPrincipleImage"), QStringLiteral("原理图"), AParent)
{
}

