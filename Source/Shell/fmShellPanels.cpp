#include "Shell/fmShellPanels.h"

TfrmBookmark::TfrmBookmark(QWidget* AParent)
    : TCaObserverPanel(QStringLiteral("TfrmBookmark"), QStringLiteral("书签"), AParent)
{
}

TfrmPrincipleImage::TfrmPrincipleImage(QWidget* AParent)
    : TCaObserverPanel(QStringLiteral("TfrmPrincipleImage"), QStringLiteral("原理图"), AParent)
{
}

TfrmPrjQDDE::TfrmPrjQDDE(QWidget* AParent)
    : TCaObserverPanel(QStringLiteral("TfrmPrjQDDE"), QStringLiteral("工程清单/定额"), AParent)
{
}
