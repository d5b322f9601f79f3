#pragma once
// The custom grid precision: a drawing scale 1:n (precision n / 10) or a precision itself.
// CodeVal and NameVal hold the pending scale text ("1:250") and precision text ("25").
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TfrmSetGridLength : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSetGridLength(QWidget* AOwner = nullptr);

    // Clears the pending values and shows the project's length unit.
    void InitData(const QString& AUnits);
    QString CodeVal;
    QString NameVal;

    void rb1Click();
    void rb2Click();
    void edt1Change();
    void edt1Exit();
    void edt2Change();
    void edt2Exit();
    // Closes with OK when the chosen edit holds a value of its kind.
    void actOKExecute();
    void actCancelExecute();

    QRadioButton* rb1;
    QLabel* lbl1;
    QLineEdit* edt1;
    QLabel* lbl2;
    QLabel* lblPreX;
    QRadioButton* rb2;
    QLineEdit* edt2;
    QLabel* lblUnits;
    QLabel* lbl3;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
};
