#pragma once
// "设置旋转角度": the angle, in degrees, by which the selected shapes turn about the point the
// user clicks next. Angle answers it in radians; a text that is no number turns by 0.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QTabWidget;

class TfrmRotateByPoint : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRotateByPoint(QWidget* AParent = nullptr);

    double Angle() const { return FAngle; }
    void actOKExecute();

    QTabWidget* PageControl = nullptr;
    QLineEdit* edtVerifyAngle = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void showEvent(QShowEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    double FAngle = 0;
};
