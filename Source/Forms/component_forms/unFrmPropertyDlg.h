#pragma once
// The dialog that adds a parameter to a component or edits a parameter's definition: its
// name (which is also its code), data type, group and unit. It writes into the parameter it
// is given only on OK.
#include "Forms/component_forms/unFmPropType.h"
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TCaCompParam;

class TfrmPropertyDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPropertyDlg(QWidget* AParent = nullptr);

    // Fills the dialog from the parameter (not owned; it must outlive the dialog's use).
    bool InitData(TCaCompParam* ACompParam, TfmPropType APropType);

    // Cancel, the close button and Escape end with mrCancel (OK with mrOk).
    void reject() override;

    QLabel* lblStar1 = nullptr;
    QLabel* lblStar2 = nullptr;
    QLineEdit* edtName = nullptr;
    QComboBox* cbbDataType = nullptr;
    QComboBox* cbbGroup = nullptr;
    QComboBox* cbbUnits = nullptr;
    QLabel* pnlParamName = nullptr;
    QLabel* pnlDataType = nullptr;
    QLabel* pnlGroupType = nullptr;
    QLabel* pnlUnit = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void btnOKClick();

    TCaCompParam* FCaCompParam = nullptr;
    TfmPropType FPropType = fmpAdd;
};
