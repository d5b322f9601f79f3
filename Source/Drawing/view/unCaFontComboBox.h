#pragma once
// A font-name combo of the installed font families. A name that is not installed here (a
// drawing made on another machine) is kept as an entry of its own, so that it survives an edit.
#include <QComboBox>

class TCaFontComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TCaFontComboBox(QWidget* AParent = nullptr);
    // The selected font's name; "" when none is selected.
    QString FontName() const;
    // Selects that font; an empty name selects none.
    void SetFontName(const QString& AName);
};
