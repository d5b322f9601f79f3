/*
 * Two small dialogs ask for the spacing or the counts of a shadow layout, sharing one builder and
 * one key filter. Each button triggers an action, and the OK action parses the edits into public
 * fields and accepts once they pass. The fields are written while checking, so they may hold
 * refused input and count only after the dialog was accepted. The filter judges single keys, not
 * the finished text, which is why OK parses and checks again.
 */
#include "Drawing/view/fmSetShadow.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

void Inform(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

// Two labelled edits over the OK and Cancel buttons bound to their actions.
void BuildDialog(QDialog* ADialog, const QString& ACaption, const QString& AFirst, const QString& ASecond,
                 QLineEdit*& AFirstEdit, QLineEdit*& ASecondEdit, QAction*& AOK, QAction*& ACancel, QPushButton*& AOKButton,
                 QPushButton*& ACancelButton)
{
    // The edits, actions and buttons are handed back through the reference parameters into the
    // caller's members, and ADialog owns them as their parent, so nothing here needs deleting.
    ADialog->setWindowTitle(ACaption);
    auto* form = new QFormLayout(ADialog);
    const auto edit = [ADialog, form](const QString& ALabel) {
        auto* e = new QLineEdit(ADialog);
        // Typed characters go through the key filter only; no input method composes around it.
        e->setAttribute(Qt::WA_InputMethodEnabled, false);
        // The standard menu would offer Paste, which puts text into the edit without a key press
        // for the filter to see.
        e->setContextMenuPolicy(Qt::NoContextMenu);
        e->installEventFilter(ADialog);
        form->addRow(ALabel, e);
        return e;
    };
    AFirstEdit = edit(AFirst);
    ASecondEdit = edit(ASecond);
    AOK = new QAction(QStringLiteral("确定"), ADialog);
    AOK->setObjectName(QStringLiteral("actOK"));
    ACancel = new QAction(QStringLiteral("取消"), ADialog);
    ACancel->setObjectName(QStringLiteral("actCancel"));
    AOKButton = new QPushButton(AOK->text(), ADialog);
    // Enter passes the key filter, and the dialog then answers it by clicking its default button.
    AOKButton->setDefault(true);
    ACancelButton = new QPushButton(ACancel->text(), ADialog);
    QObject::connect(AOKButton, &QPushButton::clicked, AOK, &QAction::trigger);
    QObject::connect(ACancelButton, &QPushButton::clicked, ACancel, &QAction::trigger);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(AOKButton);
    buttons->addWidget(ACancelButton);
    form->addRow(buttons);
}

// True when the key press is one the filter drops; it is then swallowed.
bool DropKey(QEvent* AEvent, bool AAllowPoint)
{
    // The type test must stay first: the cast is valid only for key events, and the filter sees
    // every kind of event.
    return AEvent->type() == QEvent::KeyPress && !ShadowEditKeyPasses(static_cast<QKeyEvent*>(AEvent), AAllowPoint);
}

} // namespace

// The order of the tests matters, because each one settles a group of keys that a later test would
// judge differently.
bool ShadowEditKeyPasses(const QKeyEvent* AKey, bool AAllowPoint)
{
    // Comes first because on Windows Shift+Insert also pastes; it carries neither Ctrl nor a
    // character and would pass further down.
    if (AKey->matches(QKeySequence::Paste))
        return false;
    if (AKey->key() == Qt::Key_Backspace || AKey->key() == Qt::Key_Return || AKey->key() == Qt::Key_Enter)
        return true;
    // Ctrl combinations are judged by key, since their text is a control code or empty. Copy, cut
    // and undo pass; Ctrl+A, for one, is dropped.
    if (AKey->modifiers() & Qt::ControlModifier)
        return AKey->key() == Qt::Key_C || AKey->key() == Qt::Key_X || AKey->key() == Qt::Key_Z;
    const QString text = AKey->text();
    if (text.isEmpty())
        return true;
    // Refuses characters beyond Latin-1, so full-width digits from an Asian keyboard layout do not
    // count as digits.
    if (text.size() != 1 || text.at(0).unicode() > 255)
        return false;
    const char16_t c = text.at(0).unicode();
    // No minus sign is let through, so a negative number cannot be typed.
    return (c >= u'0' && c <= u'9') || (AAllowPoint && c == u'.') || c == 8 || c == 13 || c == 3 || c == 24 || c == 26;
}

TfrmSetShadowInterval::TfrmSetShadowInterval(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmSetShadowInterval"));
    BuildDialog(this, QStringLiteral("设置影子图形间距"), QStringLiteral("横向间距(mm)："),
                QStringLiteral("纵向间距(mm)："), edtHor, edtVer, actOK, actCancel, btnOK, btnCancel);
    connect(actOK, &QAction::triggered, this, &TfrmSetShadowInterval::actOKExecute);
    connect(actCancel, &QAction::triggered, this, &TfrmSetShadowInterval::actCancelExecute);
}

void TfrmSetShadowInterval::actOKExecute()
{
    const auto read = [](QLineEdit* AEdit, float& AValue) {
        bool ok = false;
        const double value = AEdit->text().trimmed().toDouble(&ok);
        if (!ok) {
            Inform(QStringLiteral("请输入数字！"));
            AEdit->setFocus();
            return false;
        }
        // The check follows the narrowing to float, so a positive number too small for a float
        // becomes 0 and is refused too.
        AValue = float(value);
        if (AValue <= 0) {
            Inform(QStringLiteral("请输入大于0的数字！"));
            AEdit->setFocus();
            return false;
        }
        return true;
    };
    // The first edit that fails ends the reading, so the user gets one message, with the focus in
    // the edit it concerns.
    if (read(edtHor, FHorInterval) && read(edtVer, FVerInterval))
        accept();
}

void TfrmSetShadowInterval::actCancelExecute() { reject(); }

bool TfrmSetShadowInterval::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Returning true swallows the key before the edit sees it. Spacings may have decimals, so the
    // point is allowed here.
    if ((AWatched == edtHor || AWatched == edtVer) && DropKey(AEvent, true))
        return true;
    return QDialog::eventFilter(AWatched, AEvent);
}

TfrmSetShadowNumber::TfrmSetShadowNumber(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmSetShadowNumber"));
    BuildDialog(this, QStringLiteral("设置影子图形个数"), QStringLiteral("每行个数："), QStringLiteral("每列个数："),
                edtRowNum, edtColNum, actOK, actCancel, btnOK, btnCancel);
    connect(actOK, &QAction::triggered, this, &TfrmSetShadowNumber::actOKExecute);
    connect(actCancel, &QAction::triggered, this, &TfrmSetShadowNumber::actCancelExecute);
}

void TfrmSetShadowNumber::actOKExecute()
{
    const auto read = [](QLineEdit* AEdit, qint32& AValue) {
        bool ok = false;
        // toInt also fails on decimals and on numbers beyond 32 bits, and then yields 0, which is
        // left in the field.
        AValue = AEdit->text().trimmed().toInt(&ok);
        if (!ok) {
            Inform(QStringLiteral("请输入一个大于1的整数！"));
            AEdit->setFocus();
        }
        return ok;
    };
    if (!read(edtRowNum, FRowNum) || !read(edtColNum, FColNum))
        return;
    // Both counts must be at least 2: 2 by 2 is the smallest layout accepted, and 1 by 5 is
    // refused.
    if (FRowNum < 2 || FColNum < 2) {
        Inform(QStringLiteral("输入的行列数必须都大于1！"));
        return;
    }
    accept();
}

void TfrmSetShadowNumber::actCancelExecute() { reject(); }

bool TfrmSetShadowNumber::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Counts are whole numbers, so the point is dropped as well.
    if ((AWatched == edtRowNum || AWatched == edtColNum) && DropKey(AEvent, false))
        return true;
    return QDialog::eventFilter(AWatched, AEvent);
}
