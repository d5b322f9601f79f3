#pragma once
// A named panel whose one box layout has no margins, for the groups and panels that host
// other forms.
#include <QBoxLayout>
#include <QString>

template <class TPanel>
TPanel* NewHostPanel(const QString& AName)
{
    auto* panel = new TPanel;
    panel->setObjectName(AName);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    return panel;
}
