#pragma once
// The component information hint: a tooltip-coloured window near the cursor. At most one
// exists; showing a new one frees the old one.
#include <QLabel>
#include <QStringList>

class TMyHint : public QLabel {
    Q_OBJECT
public:
    explicit TMyHint(QWidget* AOwner);
};

// Frees the current hint and shows the lines at the cursor moved by (DX, DY), owned by AOwner.
void ShowMyHint(QWidget* AOwner, const QStringList& ALines, int DX, int DY);
void HideMyHint();
// The hint shown now; none when there is none.
TMyHint* CurrentMyHint();
