#pragma once
// The program's one-line input dialog, used wherever a name, a number, a file name or a
// password has to be typed.
#include <QDialog>
#include <functional>

class QContextMenuEvent;
class QKeyEvent;
class QAction;
class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Which keys the edit lets through while typing.
enum TInputType : quint8 { itNone, itFileName, itInteger, itDouble };
// The caller's last word on an answer (the text as typed, untrimmed): false keeps the box open.
using TBeforeOKEvent = std::function<bool(const QString& AInputValue)>;

// --- What the typed-input filters of the program's input dialogs share.
// The characters a key stands for as an edit receives them: control keys as their control
// codes; an empty text for keys that type nothing (arrows, Delete, function keys), which no
// filter stops.
QString KeyChars(const QKeyEvent* AEvent);
// A digit, or a control key that stays usable in a number field (Ctrl+C, backspace, Enter,
// Ctrl+X, Ctrl+Z); the full stop too when AWithPoint.
bool IsNumberKey(char16_t AKey, bool AWithPoint);
// The paste item of a line edit's standard context menu; nil when there is none.
QAction* LineEditPasteAction(const QMenu* AMenu);
// True, after the warning that lists them, when AText holds a character no file name can.
bool RefuseFileNameChars(const QString& AText);

class TfrmInputBox : public QDialog {
    Q_OBJECT
public:
    // Caption "通用输入框", prompt "提示信息：", empty text. Freed by the caller.
    explicit TfrmInputBox(QWidget* parent = nullptr);
    // A password is refused only when truly empty; other answers when blank.
    void InitData(const QString& ACaption, const QString& APrompt, const QString& ADefault, bool AIsPasswordUse);
    // Hides the typed characters behind ch; a null character shows them again.
    void SetPasswordChar(QChar ch);
    void SetBeforeOkEvent(TBeforeOKEvent AEvent) { FBeforeOkEvent = std::move(AEvent); }
    // Shows the dialog modally: mrOk (1) when confirmed, mrCancel (2) otherwise.
    int ShowModal();

    QLabel* lblPrompt;
    QLineEdit* edtText;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    // Kept hidden: the box's own code never uses them.
    QLabel* lblLen;
    QSpinBox* SEdtLen;

    TInputType InputType = itNone;
    // Further characters refused while typing.
    QString InvalidChar;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    // Whether a key of the given character code gets through the filter of InputType and
    // InvalidChar (8 backspace, 13 Enter, 27 Escape, 3/22/24/26 copy/paste/cut/undo).
    bool KeyPasses(char16_t AKey) const;
    static constexpr char16_t PasteKey = 22;
    void btnOkClick();
    void btnCancelClick();
    bool edtTextKeyPress(QKeyEvent* AEvent);
    bool edtTextInputMethod(QInputMethodEvent* AEvent);
    bool edtTextContextMenu(QContextMenuEvent* AEvent);

    bool FIsPasswordUse = false;
    TBeforeOKEvent FBeforeOkEvent;
};

// Shows an input box for the model's questions (see unInputBoxHook.h).
bool ShowInputBox(const QString& caption, const QString& prompt, QString& text, QChar passwordChar);
