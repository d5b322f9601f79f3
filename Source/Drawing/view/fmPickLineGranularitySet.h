#pragma once
// The shortest line that counts as a ruled line of a legend table ("识别线长设置"), typed or
// measured on the drawing; the legend dialog keeps one and reads the table again with it.
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class TCaImageCADOper;
class TCaImageMediator;

class TfrmPickLineGranularitySet : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPickLineGranularitySet(QWidget* AParent = nullptr);
    // Keeps both; the length box shows "800" and Radius is 0 until confirmed.
    void InitData(TCaImageMediator* AImageMediator, TCaImageCADOper* AImageCADOper);
    // A distance measured on the drawing in pmMinLineRuler: shown again with it.
    void SetMeasuredDistance(double AValue);

    int Radius = 0;
    bool IsCancel = false;
    // Called whenever the dialog closes (not when it hides for measuring).
    std::function<void()> OnNeedClose;

    QLineEdit* RzEditMergeDt = nullptr;
    QPushButton* btnRule = nullptr;
    QPushButton* btnConfirm = nullptr;
    QPushButton* btnCancel = nullptr;

    void btnConfirmClick();
    void btnCancelClick();
    void btnRuleClick();
    void reject() override;

private:
    void CloseWith(bool ACancel);
    TCaImageMediator* FImageMediator = nullptr;
    TCaImageCADOper* FImageCADOper = nullptr;
};
