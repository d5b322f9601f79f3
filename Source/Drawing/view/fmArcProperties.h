#pragma once
// The arc point dialog ("弧形点属性"): the arc at an arc point divided into a number of
// segments or by a number of degrees per point.
#include <QDialog>

class QPushButton;
class QRadioButton;
class TCaComplexPoint;
class TRzSpinEdit;

class TfrmArcProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfrmArcProperties(QWidget* AParent = nullptr);

    // False for no point (the dialog is then not shown).
    bool InitData(TCaComplexPoint* APoint);

    QRadioButton* RzRadioButton1;
    QRadioButton* RzRadioButton2;
    TRzSpinEdit* RzSpinEdit1;
    TRzSpinEdit* RzSpinEdit2;
    QPushButton* btnOk;
    QPushButton* btn1;

private:
    void btnOkClick();

    TCaComplexPoint* FPoint = nullptr;
};
