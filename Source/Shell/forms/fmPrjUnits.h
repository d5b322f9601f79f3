#pragma once
// "工程单位": the project's length unit, one of "毫米", "厘米" and "米".
#include "Shell/forms/unModalResultDialog.h"

class QComboBox;
class QPushButton;

class TfrmPrjUnits : public TModalResultDialog {
    Q_OBJECT
public:
    explicit TfrmPrjUnits(QWidget* AParent = nullptr);
    // Selects the entry of that text; another text leaves no entry selected.
    void InitUnit(const QString& AUnits);
    // The chosen text, after OK.
    QString Units() const { return FUnits; }

    QComboBox* cmbUnits;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    QString FUnits;
};
