/*
 * Builds a vertical splitter that fills the widget without margins and holds an upper and a lower
 * panel.
 */
#include "Shell/docking/fmUpperAndLowerFrame.h"

#include "Shell/docking/unDockingPanels.h"

#include <QFrame>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
// Neither panel may be dragged smaller than this, nor snap shut.
constexpr int MinPanelSize = 10;

QFrame* NewPanel(const QString& AName)
{
    auto* panel = NewHostPanel<QFrame>(AName);
    panel->setMinimumHeight(MinPanelSize);
    return panel;
}
}

TfrmUpperAndLowerFrame::TfrmUpperAndLowerFrame(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("frmUpperAndLowerFrame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    splMiddle = new QSplitter(Qt::Vertical, this);
    splMiddle->setObjectName(QStringLiteral("splMiddle"));
    splMiddle->setChildrenCollapsible(false);
    pnlUpper = NewPanel(QStringLiteral("pnlUpper"));
    pnlLower = NewPanel(QStringLiteral("pnlLower"));
    splMiddle->addWidget(pnlUpper);
    splMiddle->addWidget(pnlLower);
    // Extra height goes to the upper panel: when the frame grows by 100 pixels, pnlUpper takes
    // them and pnlLower keeps its height until the user drags the bar.
    splMiddle->setStretchFactor(0, 1);
    splMiddle->setStretchFactor(1, 0);
    layout->addWidget(splMiddle);
}
