#pragma once
// The program's own message dialog: an icon, a word-wrapped text and a row of buttons,
// built for an owner window that gets the activation back when the dialog closes.
#include "BusiModel/foundation/unMsgDlg.h"
#include <QDialog>
#include <QPointer>
#include <memory>

class QAbstractButton;
class QPushButton;

class TMessageFormEx : public QDialog {
    Q_OBJECT
public:
    // A form in the message font; owner (when given) is remembered as the owner control.
    explicit TMessageFormEx(QWidget* owner);
    // Shows the dialog modally and answers its modal result (TModalResult). Raises
    // EInvalidOperation when the dialog is visible, disabled or already modal.
    int ShowModal();
    QWidget* OwnerControl() const { return FOwnerControl; }
    // The dialog as Ctrl+C copies it to the clipboard.
    QString ClipboardText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

public:
    void done(int result) override;
    // Closing the window answers Cancel.
    void reject() override;

private:
    friend std::unique_ptr<TMessageFormEx> CreateMessageFormEx(const QString&, TMsgDlgType, TMsgDlgButtons,
                                                               TMsgDlgBtn, QWidget*);
    QPointer<QWidget> FOwnerControl;
    QPushButton* FCancelButton = nullptr; // answers Escape; none when its kind is not in the set
    QString FText;
    bool FModal = false;
    bool FActiveAtClose = false;
    int FModalResult = mrNone;
};

// A new, not yet shown message dialog for the text, kind and button set; defaultButton has
// the focus. The caller shows it with ShowModal and frees it (before its owner).
std::unique_ptr<TMessageFormEx> CreateMessageFormEx(const QString& text, TMsgDlgType type,
                                                    TMsgDlgButtons buttons, TMsgDlgBtn defaultButton,
                                                    QWidget* owner);

// The dialog's child control of that name (a button kind's control name, "Yes") when it is a
// button; none otherwise.
QAbstractButton* FindDialogButton(const QWidget* ADialog, const QString& AName);

// Average character width (the 52 letters A-Z, a-z measured together, divided by 52) and
// height of a font.
QSize GetAverageCharSize(const QFont& font);
// a * b / c rounded to the nearest integer: dialog units into pixels.
int MulDiv(int a, int b, int c);

// Control name and caption of a button kind, and the modal result it gives.
QString MsgDlgButtonName(TMsgDlgBtn kind);
QString MsgDlgButtonCaption(TMsgDlgBtn kind);
int MsgDlgButtonResult(TMsgDlgBtn kind);

// The program replaces the platform's button and dialog captions before its first dialog.
// A custom dialog's caption is the application's name and cannot be set.
void SetMsgDlgButtonCaption(TMsgDlgBtn kind, const QString& caption);
QString MsgDlgCaption(TMsgDlgType type);
void SetMsgDlgCaption(TMsgDlgType type, const QString& caption);
