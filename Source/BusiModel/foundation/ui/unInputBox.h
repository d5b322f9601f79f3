#pragma once
// The program's one-line input dialog, used wherever a name or a password has to be typed.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmInputBox : public QDialog {
    Q_OBJECT
public:
    // Caption "通用输入框", prompt "提示信息：", empty text. Freed by the caller.
    explicit TfrmInputBox(QWidget* parent = nullptr);
    // A password is refused only when truly empty; other answers when blank.
    void InitData(const QString& ACaption, const QString& APrompt, const QString& ADefault, bool AIsPasswordUse);
    // Hides the typed characters behind ch; a null character shows them again.
    void SetPasswordChar(QChar ch);
    // Shows the dialog modally: mrOk (1) when confirmed, mrCancel (2) otherwise.
    int ShowModal();

    QLabel* lblPrompt;
    QLineEdit* edtText;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void btnOkClick();

    bool FIsPasswordUse = false;
};

// Shows an input box for the model's questions (see unInputBoxHook.h).
bool ShowInputBox(const QString& caption, const QString& prompt, QString& text, QChar passwordChar);
