#pragma once
// The dialog that adds a parameter to a library component or a component class, or edits a
// parameter's definition: name (also the code), data type, group, input type, unit and
// whether it is a summary characteristic. It writes into the parameter only on OK.
#include "Forms/component_forms/unFmPropType.h"
#include <QDialog>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TCaCompParam;

class TfrmSysPropertyDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSysPropertyDlg(QWidget* AParent = nullptr);

    // Fills the dialog from the parameter (not owned).
    bool InitData(TCaCompParam* ACompParam, TfmPropType APropType);
    // The editing limits of a parameter of a project component class; after InitData.
    void InitEditState();

    // Cancel, the close button and Escape end with mrCancel (OK with mrOk).
    void reject() override;

    QLabel* lblStar1 = nullptr;
    QLabel* lblStar2 = nullptr;
    QLineEdit* edtName = nullptr;
    QComboBox* cbbDataType = nullptr;
    QComboBox* cbbGroup = nullptr;
    QComboBox* cbbInputType = nullptr;
    QGroupBox* rgSumCharacter = nullptr;
    QRadioButton* rbSumYes = nullptr;
    QRadioButton* rbSumNo = nullptr;
    QComboBox* cbbUnits = nullptr;
    QLabel* lblEditType = nullptr;
    QComboBox* cbbEditType = nullptr;
    QLabel* lblDropList = nullptr;
    QComboBox* cbbDropList = nullptr;
    QLabel* pnlParamName = nullptr;
    QLabel* pnlDataType = nullptr;
    QLabel* pnlGroupType = nullptr;
    QLabel* pnlInputType = nullptr;
    QLabel* pnlSumCharacter = nullptr;
    QLabel* pnlUnit = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void btnOKClick();
    QString SumCharacterText() const;

    TCaCompParam* FCaCompParam = nullptr;
    TfmPropType FPropType = fmpAdd;
};
