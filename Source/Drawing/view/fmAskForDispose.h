#pragma once
// "询问": the question before a batch calculation of the drawing view, with the choice between
// the current page and the whole project and the two options of the fitting generator.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TfrmAskForDispose : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAskForDispose(QWidget* AParent = nullptr);
    void btnOkClick();
    void btnCancelClick();

    QLabel* img1;
    QLabel* Label1;
    QRadioButton* curBP;
    QRadioButton* allProject;
    QCheckBox* cbBudget;
    QCheckBox* cbLoop;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};
