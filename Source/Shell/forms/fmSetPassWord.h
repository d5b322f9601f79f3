#pragma once
// "设置密码": a new password for the project, or clearing it. The project keeps only the
// digest of the password (ProjectPasswordDigest); the dialog writes the result into it.
#include "Shell/forms/unModalResultDialog.h"

class QLineEdit;
class QPushButton;
class QWidget;
class TCaProject;

class TfrmSetPassWord : public TModalResultDialog {
    Q_OBJECT
public:
    explicit TfrmSetPassWord(QWidget* AParent = nullptr);
    // Does nothing without a project.
    void InitData(TCaProject* ACaProject);

    QWidget* pnlTop;
    QLineEdit* edtOldPW;
    QLineEdit* edtText1;
    QLineEdit* edtText2;
    QPushButton* btnOk;
    QPushButton* btnClearPaaword;
    QPushButton* btnCancel;

private:
    // True without a stored password, or when the old-password entry gives the stored digest
    // (letter case ignored).
    bool CheckOldPassword() const;
    void BtnOkClick();
    void BtnClearPasswordClick();

    TCaProject* FProject = nullptr;
};
