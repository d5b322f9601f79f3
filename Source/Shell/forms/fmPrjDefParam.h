#pragma once
// "工程结果设置": whether the component subtotal and summary panels show items whose result is
// 0, kept in the project's settings file.
#include "Shell/forms/unModalResultDialog.h"

class QCheckBox;
class QPushButton;
class TCaProject;

// Where the option lives in the project's settings file.
extern const QString DisplayZeroSection;   // "构件小计\构件汇总界面展示"
extern const QString DisplayZeroKey;       // "显示计算结果为0的项目"

class TfrmPrjDefParam : public TModalResultDialog {
    Q_OBJECT
public:
    explicit TfrmPrjDefParam(QWidget* AParent = nullptr);
    // False (the caller shows nothing) without a project; otherwise loads the option.
    bool InitData(TCaProject* AProject);

    QCheckBox* ckbDisplayZero;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void BtnOkClick();

    TCaProject* FProject = nullptr;
};
