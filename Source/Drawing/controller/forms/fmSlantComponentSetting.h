#pragma once
// "构件倾斜参数设置": the start height of a slanted component and either its horizontal angle or
// its end height. The texts confirmed last come back for the next component.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;
class TCaComponentSet;

class TfrmSlantComponentSetting : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSlantComponentSetting(QWidget* AParent = nullptr);

    void InitData(TCaComponentSet* AComponentSet);

    double GetComponentStartHeight() const { return FComponentStartHeight; }
    void SetComponentStartHeight(double Value) { FComponentStartHeight = Value; }
    double GetComponentAngle() const { return FComponentAngle; }
    void SetComponentAngle(double Value) { FComponentAngle = Value; }
    double GetComponentEndHeight() const { return FComponentEndHeight; }
    void SetComponentEndHeight(double Value) { FComponentEndHeight = Value; }
    bool GetSetAngle() const { return FSetAngle; }

    // Asks first; only Yes closes.
    void reject() override;

    QLabel* lblNote;
    QLabel* lblStartHeight;
    QLineEdit* edtStartHeight;
    QGroupBox* grpSlope;
    QRadioButton* rbAngle;
    QLineEdit* edtAngle;
    QRadioButton* rbEndHeight;
    QLineEdit* edtEndHeight;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    void ChooseAngle(bool AAngle);
    void btnOKClick();
    // The information box, then the edit selected and focused.
    void Refuse(QLineEdit* AEdit, const QString& AMessage);

    TCaComponentSet* FComponentSet = nullptr;
    double FComponentStartHeight = 0;
    double FComponentAngle = 0;
    double FComponentEndHeight = 0;
    bool FSetAngle = false;
    QString FStartHeight = QStringLiteral("-1");
    QString FEndHeight = QStringLiteral("-1");
    QString FAngle = QStringLiteral("-1");
};
