/*
 * Runs a one-line question whose typing is filtered by InputType and InvalidChar. The event filter
 * on the edit sees keys, input method text, drops and the context menu first; KeyChars turns a key
 * into character codes, and KeyPasses decides on each code. Text set by the program or pasted
 * where paste is allowed skips that filter, so btnOkClick checks the whole answer again for
 * emptiness and, for file names, forbidden characters. ShowInputBox wraps the dialog for the model
 * and writes the answer back only on OK.
 */
#include "BusiModel/foundation/ui/unInputBox.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>

namespace {

// The characters a file name cannot hold, in the order the warning lists them.
constexpr char16_t FileNameForbidden[] = u"\\/:*?\"<>|";

// Stricter than FileNameForbidden: besides those characters it stops ! # $ % & . = @ [ ] ^ and the
// backquote while typing. RefuseFileNameChars does not test for these, so a default or pasted text
// such as "a.b" is accepted.
bool IsFileNameKeyRefused(char16_t AKey)
{
    return (AKey >= 33 && AKey <= 38) || AKey == 42 || AKey == 46 || AKey == 47 || AKey == 58
           || (AKey >= 60 && AKey <= 64) || (AKey >= 91 && AKey <= 94) || AKey == 96 || AKey == 124;
}

} // namespace

bool RefuseFileNameChars(const QString& AText)
{
    // A view built from the array ends before its terminating null, so the null is neither tested
    // nor listed.
    const QStringView forbidden(FileNameForbidden);
    for (const QChar c : forbidden)
        if (AText.contains(c)) {
            // One hit is enough: "a:b" brings up the warning with all nine characters, separated
            // by spaces.
            QStringList listed;
            for (const QChar f : forbidden)
                listed.append(QString(f));
            MessageDlg(QStringLiteral("文件名中不能包含下列任何字符之一：\r") + listed.join(QLatin1Char(' ')), mtWarning,
                       MsgDlgButtons({mbOK}));
            return true;
        }
    return false;
}

bool IsNumberKey(char16_t AKey, bool AWithPoint)
{
    // Code 22 is missing, so paste is refused in number fields, and with it drops and the middle
    // button's paste. A minus sign does not pass either.
    return (AKey >= u'0' && AKey <= u'9') || AKey == 3 || AKey == 8 || AKey == 13 || AKey == 24 || AKey == 26
           || (AWithPoint && AKey == u'.');
}

QAction* LineEditPasteAction(const QMenu* AMenu)
{
    // Looked up in QLineEdit's own translation context, so that it equals the menu's text in any
    // language. The shortcut follows a tab in the action's text and is cut off before comparing.
    const QString caption = QLineEdit::tr("&Paste");
    for (QAction* action : AMenu->actions())
        if (action->objectName() == QLatin1String("edit-paste") || action->text().section(QLatin1Char('\t'), 0, 0) == caption)
            return action;
    return nullptr;
}

QString KeyChars(const QKeyEvent* AEvent)
{
    switch (AEvent->key()) {
    case Qt::Key_Backspace:
        return QString(QChar(8));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QString(QChar(13));
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab yields nothing to filter, so it still moves the focus.
        return QString();
    default:
        break;
    }
    const Qt::KeyboardModifiers mods = AEvent->modifiers();
    // Ctrl with a letter gives its place in the alphabet: Ctrl+V is 'V' - 'A' + 1 = 22, and Ctrl+M
    // gives 13 and acts as Enter. Alt is excluded because AltGr can arrive as Ctrl+Alt and types
    // real characters.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && AEvent->key() >= Qt::Key_A
        && AEvent->key() <= Qt::Key_Z)
        return QString(QChar(char16_t(AEvent->key() - Qt::Key_A + 1)));
    QString text = AEvent->text();
    if (!text.isEmpty() && text.at(0).unicode() < 32)
        return QString();
    return text;
}

TfrmInputBox::TfrmInputBox(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("通用输入框"));
    lblPrompt = new QLabel(QStringLiteral("提示信息："), this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    edtText = new QLineEdit(this);
    edtText->setObjectName(QStringLiteral("edtText"));
    // Lets eventFilter see the edit's events before the edit handles them.
    edtText->installEventFilter(this);
    lblPrompt->setBuddy(edtText);
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    lblLen = new QLabel(QStringLiteral("单价小数位"), this);
    lblLen->setObjectName(QStringLiteral("lblLen"));
    lblLen->hide();
    SEdtLen = new QSpinBox(this);
    SEdtLen->setObjectName(QStringLiteral("SEdtLen"));
    SEdtLen->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblLen);
    buttons->addWidget(SEdtLen);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addWidget(edtText);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connect(btnOk, &QPushButton::clicked, this, &TfrmInputBox::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmInputBox::btnCancelClick);
}

void TfrmInputBox::InitData(const QString& ACaption, const QString& APrompt, const QString& ADefault,
                            bool AIsPasswordUse)
{
    setWindowTitle(ACaption);
    lblPrompt->setText(APrompt);
    // The default is not run through the key filter. The password flag only changes the emptiness
    // check; hiding the text needs SetPasswordChar.
    edtText->setText(ADefault);
    FIsPasswordUse = AIsPasswordUse;
}

void TfrmInputBox::SetPasswordChar(QChar ch)
{
    if (ch.isNull()) {
        edtText->setEchoMode(QLineEdit::Normal);
        edtText->setStyleSheet(QString());
        return;
    }
    edtText->setEchoMode(QLineEdit::Password);
    // The style sheet property takes the character's code as a number, so '*' is written as 42.
    edtText->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }").arg(ch.unicode()));
}

// Closing the window by its title bar also counts as Cancel.
int TfrmInputBox::ShowModal() { return exec() == QDialog::Accepted ? mrOk : mrCancel; }

bool TfrmInputBox::KeyPasses(char16_t AKey) const
{
    switch (InputType) {
    case itFileName:
        if (IsFileNameKeyRefused(AKey))
            return false;
        break;
    case itInteger:
    case itDouble:
        if (!IsNumberKey(AKey, InputType == itDouble))
            return false;
        break;
    case itNone:
        break;
    }
    // Applied after the type's own filter and for itNone too. A control code works here as well:
    // with character 22 in InvalidChar, paste is refused.
    return InvalidChar.isEmpty() || !InvalidChar.contains(QChar(AKey));
}

bool TfrmInputBox::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == edtText) {
        switch (AEvent->type()) {
        case QEvent::KeyPress: return edtTextKeyPress(static_cast<QKeyEvent*>(AEvent));
        case QEvent::InputMethod: return edtTextInputMethod(static_cast<QInputMethodEvent*>(AEvent));
        case QEvent::ContextMenu: return edtTextContextMenu(static_cast<QContextMenuEvent*>(AEvent));
        // Where Ctrl+V is refused, a dragged text or the middle button's paste is too.
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            if (KeyPasses(PasteKey))
                break;
            // Ignoring the event tells the drag source that the drop is not accepted; returning
            // true keeps the edit from taking it.
            AEvent->ignore();
            return true;
        case QEvent::MouseButtonRelease:
            return static_cast<QMouseEvent*>(AEvent)->button() == Qt::MiddleButton && !KeyPasses(PasteKey);
        default: break;
        }
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

// The edit's own menu, its paste item disabled where the paste key is refused.
bool TfrmInputBox::edtTextContextMenu(QContextMenuEvent* AEvent)
{
    // Returning false lets the edit show its standard menu unchanged.
    if (KeyPasses(PasteKey))
        return false;
    QMenu* menu = edtText->createStandardContextMenu();
    if (QAction* paste = LineEditPasteAction(menu))
        paste->setEnabled(false);
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(AEvent->globalPos());
    return true;
}

// True when the key is used up here (refused, or Enter/Escape acted on).
bool TfrmInputBox::edtTextKeyPress(QKeyEvent* AEvent)
{
    const QString chars = KeyChars(AEvent);
    if (chars.isEmpty())
        return false;
    // One refused character refuses the whole key press, which may carry several.
    for (const QChar c : chars)
        if (!KeyPasses(c.unicode()))
            return true;
    // Used up here, so that the dialog's default button does not handle the same Enter again.
    if (chars == QChar(13)) {
        btnOkClick();
        return true;
    }
    if (chars == QChar(27)) {
        btnCancelClick();
        return true;
    }
    return false;
}

// Characters composed by an input method pass the same filter one by one.
bool TfrmInputBox::edtTextInputMethod(QInputMethodEvent* AEvent)
{
    const QString commit = AEvent->commitString();
    QString kept;
    for (const QChar c : commit)
        if (KeyPasses(c.unicode()))
            kept.append(c);
    // With itInteger a commit of "12a" becomes "12". The replacement range is kept, and the event
    // goes on to the edit with the shortened text.
    if (kept.size() != commit.size())
        AEvent->setCommitString(kept, AEvent->replacementStart(), AEvent->replacementLength());
    return false;
}

void TfrmInputBox::btnOkClick()
{
    // Read before the trim below, so the FBeforeOkEvent callback gets the text as typed even when
    // the edit already shows the trimmed name. Only file names are trimmed: " a " is returned as
    // "a" for itFileName and as " a " for the other types.
    const QString text = edtText->text();
    if ((FIsPasswordUse ? text : Trim(text)).isEmpty()) {
        MessageDlg(QStringLiteral("输入不能为空！"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    if (InputType == itFileName) {
        if (RefuseFileNameChars(text))
            return;
        edtText->setText(Trim(text));
    }
    if (FBeforeOkEvent && !FBeforeOkEvent(text))
        return;
    accept();
}

void TfrmInputBox::btnCancelClick() { reject(); }

bool ShowInputBox(const QString& caption, const QString& prompt, QString& text, QChar passwordChar)
{
    const auto box = std::make_unique<TfrmInputBox>();
    // A non-null password character turns on both the hiding and the rule that blanks count as
    // input.
    box->InitData(caption, prompt, text, !passwordChar.isNull());
    box->SetPasswordChar(passwordChar);
    if (box->ShowModal() != mrOk)
        return false;
    text = box->edtText->text();
    return true;
}
