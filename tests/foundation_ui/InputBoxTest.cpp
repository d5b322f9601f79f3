/*
 * Drives the input box dialog with key, mouse, clipboard, drop and input-method events and checks
 * what it keeps, what it refuses and which modal result it gives. Modal cases register their steps
 * with uitest::OnNextModal before the blocking ShowModal call, so the steps run while the box is
 * up and have to close it. Messages pass through a hook that TRecordedMessages replaces for the
 * length of a test, after which InstallFoundationUi puts the real dialogs back. The clipboard is
 * shared by the whole process, so the cases that paste fill it themselves first.
 */
#include "UiTestSupport.h"
#include "BusiModel/foundation/ui/unFoundationUi.h"
#include "BusiModel/foundation/ui/unInputBox.h"
#include "BusiModel/foundation/unInputBoxHook.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSpinBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Records the message boxes instead of showing them; puts the program's dialog back after.
class TRecordedMessages {
public:
    // The hook captures this, so the object has to stay at its address and outlive the hook; the
    // destructor keeps to that by installing the normal dialogs again. Answering mrOk at once lets
    // the code that asked go on without a nested modal loop.
    TRecordedMessages()
    {
        SetMessageDlgHook([this](const QString& text, TMsgDlgType type, TMsgDlgButtons) {
            Texts.append(text);
            Types.append(type);
            return qint32(mrOk);
        });
    }
    ~TRecordedMessages() { InstallFoundationUi(); }
    QStringList Texts;
    QList<TMsgDlgType> Types;
};

// Types one character as a keyboard does, CJK included.
void TypeChar(QWidget* w, QChar c)
{
    // The edit inserts the text carried by the event and not the key code, so Key_unknown will do
    // even for characters that no key stands for.
    QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void TypeText(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        TypeChar(w, c);
}

// Shows the box modally; action runs on it once it is up. Answers the modal result.
int ShowAndDo(TfrmInputBox& box, std::function<void(TfrmInputBox&)> action)
{
    // Has to be registered before ShowModal, which does not return until the box closes. The
    // lambda holds the box by reference, which is fine because the box belongs to the caller and
    // outlives the call.
    uitest::OnNextModal([&box, action](QWidget* w) {
        EXPECT_EQ(w, &box);
        action(box);
        // A box left open would keep ShowModal waiting for ever, so a test whose steps fail to
        // close it is marked as failed and the box is rejected to let the run go on.
        if (box.isVisible()) {
            ADD_FAILURE() << "the box is still open after the test's steps";
            box.reject();
        }
    });
    return box.ShowModal();
}

// Holds the raw message with its carriage return, as the hook receives it. The dialog shows a line
// feed in that place, so a comparison with the label must convert it first.
const QString FileNameWarning = QString::fromUtf8("文件名中不能包含下列任何字符之一：\r\\ / : * ? \" < > |");

// Right-clicks the edit and clicks the paste item of the menu that opens, as a user does; the
// menu is closed afterwards whatever the item did. Answers whether the item was enabled.
bool PasteFromContextMenu(QLineEdit* AEdit)
{
    const QPoint at = AEdit->rect().center();
    // Depending on the platform, a right press may already open the menu. The popup is looked up
    // at once, and the explicit context menu event below is sent when none is found, so that a
    // second menu is not opened over the first.
    QTest::mouseClick(AEdit, Qt::RightButton, Qt::NoModifier, at);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
        // Platforms that open the menu on some other trigger still send the edit this event.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, AEdit->mapToGlobal(at));
        QApplication::sendEvent(AEdit, &event);
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    EXPECT_NE(menu, nullptr) << "no context menu";
    if (!menu)
        return false;
    QAction* paste = LineEditPasteAction(menu);
    EXPECT_NE(paste, nullptr);
    // Read before the click, because the menu and its actions may be gone once the item has been
    // triggered.
    const bool enabled = paste && paste->isEnabled();
    if (paste)
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(paste).center());
    QApplication::processEvents();
    // A click on a disabled item leaves the menu open, and an open popup would catch the mouse
    // events of the next step. The test compares pointers before it touches the menu, so a menu
    // that has already closed is not used.
    if (QApplication::activePopupWidget() == menu)
        menu->close();
    QApplication::processEvents();
    return enabled;
}

} // namespace

TEST(InputBox, LayoutAndInitData)
{
    TfrmInputBox box;
    EXPECT_EQ(box.windowTitle(), U("通用输入框"));
    EXPECT_EQ(box.lblPrompt->text(), U("提示信息："));
    EXPECT_EQ(box.btnOk->text(), U("确定"));
    EXPECT_EQ(box.btnCancel->text(), U("取消"));
    EXPECT_TRUE(box.btnOk->isDefault());

    box.InitData(U("改名"), U("请输入名称"), U("构件1"), false);
    EXPECT_EQ(box.windowTitle(), U("改名"));
    EXPECT_EQ(box.lblPrompt->text(), U("请输入名称"));
    EXPECT_EQ(box.edtText->text(), U("构件1"));
    EXPECT_EQ(box.edtText->echoMode(), QLineEdit::Normal);

    // The text 构件1 has three characters, hence three asterisks. A null QChar switches the masking
    // off again, and the text itself is unchanged throughout.
    box.SetPasswordChar(QLatin1Char('*'));
    EXPECT_EQ(box.edtText->echoMode(), QLineEdit::Password);
    EXPECT_EQ(box.edtText->displayText(), U("***"));
    box.SetPasswordChar(QChar());
    EXPECT_EQ(box.edtText->displayText(), U("构件1"));
}

TEST(InputBox, EmptyAnswersAreRefused)
{
    struct TCase {
        const char* Text;
        bool Password;
        bool Accepted;
    };
    // The second value becomes the password flag of InitData. Three blanks are refused in a plain
    // box, where trimming leaves nothing, but accepted as a password, where blanks count; an empty
    // password is still refused.
    const TCase cases[] = {
        {"", false, false}, {"   ", false, false}, {" a ", false, true},
        {"", true, false},  {"   ", true, true},   {"x", true, true},
        {"\t\r\n", false, false}, {"\u3000", false, true}, // only blanks and control characters are trimmed
    };
    for (const TCase& c : cases) {
        TRecordedMessages messages;
        TfrmInputBox box;
        box.InitData(U("输入"), U("提示"), U(c.Text), c.Password);
        // The box is not shown here: click() runs the OK handler directly. A fresh QDialog has the
        // result Rejected, so a refused answer leaves that value in place.
        box.btnOk->click();
        EXPECT_EQ(box.result() == QDialog::Accepted, c.Accepted) << '"' << c.Text << '"' << c.Password;
        EXPECT_EQ(messages.Texts, c.Accepted ? QStringList() : QStringList({U("输入不能为空！")})) << c.Text;
    }
}

TEST(InputBox, TheModelAsksThroughTheDialog)
{
    QTemporaryDir tmp;
    QString shot;
    // Both queries create their box internally, so the test can reach it only through the widget
    // handed to this action.
    uitest::OnNextModal([&](QWidget* w) {
        auto* box = qobject_cast<TfrmInputBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), U("密码输入框"));
        EXPECT_EQ(box->lblPrompt->text(), U("请输入解锁密码"));
        // Seven characters are typed, so the display must show seven asterisks while the query
        // still hands back the plain text.
        QTest::keyClicks(box->edtText, "Secret1");
        EXPECT_EQ(box->edtText->displayText(), "*******");
        shot = uitest::ScreenshotPath(tmp.path(), "input_box.png");
        box->grab().save(shot);
        // Return triggers the default OK button, which ends the modal call and lets InputBoxQuery
        // return true.
        QTest::keyClick(box->edtText, Qt::Key_Return);
    });
    QString text;
    EXPECT_TRUE(InputBoxQuery(U("密码输入框"), U("请输入解锁密码"), text, QLatin1Char('*')));
    EXPECT_EQ(text, "Secret1");
    EXPECT_TRUE(QFileInfo::exists(shot));

    uitest::OnNextModal([](QWidget* w) {
        auto* box = qobject_cast<TfrmInputBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->edtText->text(), U("旧名"));
        // Changes the edit before cancelling; without this the final check on the variable would
        // pass even if the query copied the edit back on Cancel.
        QTest::keyClicks(box->edtText, "x");
        box->btnCancel->click();
    });
    text = U("旧名");
    EXPECT_FALSE(InputBoxQuery(U("改名"), U("名称"), text));
    EXPECT_EQ(text, U("旧名")) << "a cancelled answer changes nothing";
}

TEST(InputBox, TheUnusedSpinBoxIsThereButHidden)
{
    TfrmInputBox box;
    EXPECT_EQ(box.lblLen->text(), U("单价小数位"));
    EXPECT_NE(box.SEdtLen, nullptr);
    // A child of a hidden window reports isVisible() as false in any case, so the box must be
    // shown before the two checks below mean anything.
    box.show();
    EXPECT_FALSE(box.lblLen->isVisible());
    EXPECT_FALSE(box.SEdtLen->isVisible());
    EXPECT_EQ(box.InputType, itNone);
}

TEST(InputBox, TypedKeysPassTheFilterOfTheInputType)
{
    struct TCase {
        TInputType Type;
        const char* Invalid;
        const char* Typed;
        const char* Kept;
    };
    // Type and Invalid filter together. In the last row itInteger lets the digits of "1020"
    // through and Invalid then takes out both zeros, leaving "12". For itDouble, "1.5e-3中" loses
    // e, the minus sign and the Chinese character and becomes "1.53". A file name box drops the
    // dot as well but keeps blanks, apostrophes and parentheses.
    const TCase cases[] = {
        {itNone, "", "a.b/c:d 1", "a.b/c:d 1"},
        {itFileName, "", "a.b/c:d'e f!#$%&*<=>?@[\\]^`|\"(x)", "abcd'e f(x)"},
        {itFileName, "", "图纸.dwg", "图纸dwg"},
        {itInteger, "", "12a.3-4 5中", "12345"},
        {itDouble, "", "1.5e-3中", "1.53"},
        {itNone, "xy", "axbyc", "abc"},
        {itInteger, "0", "1020", "12"},
    };
    for (const TCase& c : cases) {
        TfrmInputBox box;
        box.InputType = c.Type;
        box.InvalidChar = QString::fromUtf8(c.Invalid);
        box.show();
        // Sent one character at a time, so a refused character must be dropped without stopping
        // the ones after it.
        TypeText(box.edtText, QString::fromUtf8(c.Typed));
        EXPECT_EQ(box.edtText->text(), QString::fromUtf8(c.Kept)) << c.Typed;
        EXPECT_TRUE(box.isVisible());
    }
}

TEST(InputBox, BackspaceAndCursorKeysStillEditNumbers)
{
    TfrmInputBox box;
    box.InputType = itInteger;
    box.show();
    // The text runs 123, then 12 after Backspace, 2 after Home and Delete, and 29 after End and
    // the last digit. These editing keys carry no digit, so a filter that passed digits alone
    // would break them.
    QTest::keyClicks(box.edtText, "123");
    QTest::keyClick(box.edtText, Qt::Key_Backspace);
    QTest::keyClick(box.edtText, Qt::Key_Home);
    QTest::keyClick(box.edtText, Qt::Key_Delete);
    QTest::keyClick(box.edtText, Qt::Key_End);
    QTest::keyClicks(box.edtText, "9");
    EXPECT_EQ(box.edtText->text(), "29");
}

TEST(InputBox, KeyboardPasteIsRefusedInNumberBoxesOnly)
{
    for (const TInputType type : {itNone, itFileName, itInteger, itDouble}) {
        // The slash cannot be typed into a file name box, yet pasting it there is allowed; such a
        // name is caught later, when OK is pressed.
        QGuiApplication::clipboard()->setText("a/b");
        TfrmInputBox box;
        box.InputType = type;
        box.show();
        QTest::keyClick(box.edtText, Qt::Key_V, Qt::ControlModifier);
        const bool pasted = box.edtText->text() == "a/b";
        EXPECT_EQ(pasted, type == itNone || type == itFileName) << int(type);
    }
}

TEST(InputBox, TheContextMenusPasteAndADroppedTextFollowTheKeyboardPaste)
{
    // The clip "12" is a valid number and is still refused in the number boxes, which shows that
    // the type decides and not the content.
    for (const TInputType type : {itNone, itFileName, itInteger, itDouble})
        for (const char* clip : {"a/b", "12"}) {
            const bool allowed = type == itNone || type == itFileName;
            QGuiApplication::clipboard()->setText(QString::fromUtf8(clip));
            TfrmInputBox keyBox;
            keyBox.InputType = type;
            keyBox.show();
            QTest::keyClick(keyBox.edtText, Qt::Key_V, Qt::ControlModifier);
            // Fixes the keyboard behaviour first, so that the menu and the drop below are compared
            // with something proven for the same type and clip.
            ASSERT_EQ(keyBox.edtText->text() == clip, allowed) << int(type) << clip;

            TfrmInputBox box;
            box.InputType = type;
            // The type is set before InitData, so the refusals below also depend on InitData
            // leaving it alone.
            box.InitData(U("输入"), U("数量"), U("7"), false);
            box.show();
            box.edtText->setFocus();
            // Puts the cursor at the end without a selection, so an allowed paste appends: 7
            // becomes 7a/b or 712. With the text selected, the paste would replace the 7.
            box.edtText->end(false);
            EXPECT_EQ(PasteFromContextMenu(box.edtText), allowed) << int(type) << clip;
            EXPECT_EQ(box.edtText->text(), allowed ? U("7") + clip : U("7")) << int(type) << clip;
            EXPECT_TRUE(box.isVisible());

            // A text dragged onto the edit.
            QMimeData dragged;
            dragged.setText(QStringLiteral("x9"));
            const QPoint at = box.edtText->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box.edtText, &enter);
            EXPECT_EQ(enter.isAccepted(), allowed) << int(type);
            const QString before = box.edtText->text();
            // Sent even when the drag was refused, which a real drag would not do, so the drop
            // handling is checked on its own as well.
            QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box.edtText, &drop);
            // Where the dropped text lands depends on the mouse position, so the check looks for
            // it anywhere in the edit.
            EXPECT_EQ(box.edtText->text().contains(QStringLiteral("x9")), allowed) << int(type);
            if (!allowed) {
                EXPECT_EQ(box.edtText->text(), before);
            }
        }
}

TEST(InputBox, InputMethodTextPassesTheSameFilter)
{
    TfrmInputBox box;
    box.InputType = itInteger;
    box.show();
    box.edtText->setFocus();
    QInputMethodEvent composed;
    // A commit arrives as one string and not as key presses, yet it is filtered by character: 一2三4
    // leaves 24 and is not refused as a whole.
    composed.setCommitString(U("一2三4"));
    QApplication::sendEvent(box.edtText, &composed);
    EXPECT_EQ(box.edtText->text(), "24");

    // Changing the type of an open box takes effect with the next input and leaves the text
    // already entered as it is, giving 24构件.
    box.InputType = itNone;
    QInputMethodEvent chinese;
    chinese.setCommitString(U("构件"));
    QApplication::sendEvent(box.edtText, &chinese);
    EXPECT_EQ(box.edtText->text(), U("24构件"));
}

TEST(InputBox, EnterConfirmsAndEscapeCancelsUnlessNumbersAreTyped)
{
    struct TCase {
        TInputType Type;
        bool EscapeCancels;
    };
    // Both halves run for each type: the first ends through Escape, or through Return where Escape
    // does nothing; the second ends through Enter.
    for (const TCase c : {TCase{itNone, true}, TCase{itFileName, true}, TCase{itInteger, false}, TCase{itDouble, false}}) {
        TRecordedMessages messages;
        TfrmInputBox escBox;
        escBox.InputType = c.Type;
        const int escResult = ShowAndDo(escBox, [&](TfrmInputBox& b) {
            QTest::keyClicks(b.edtText, "7");
            QTest::keyClick(b.edtText, Qt::Key_Escape);
            // In a number box Escape must leave the box open, so the step below confirms with
            // Return and the expected result turns from mrCancel into mrOk.
            EXPECT_EQ(b.isVisible(), !c.EscapeCancels) << int(c.Type);
            if (b.isVisible())
                QTest::keyClick(b.edtText, Qt::Key_Return);
        });
        EXPECT_EQ(escResult, c.EscapeCancels ? mrCancel : mrOk) << int(c.Type);

        TfrmInputBox enterBox;
        enterBox.InputType = c.Type;
        const int enterResult = ShowAndDo(enterBox, [](TfrmInputBox& b) {
            QTest::keyClicks(b.edtText, "42");
            // Key_Enter is the key of the numeric keypad, a different code from the Key_Return
            // used above; both must confirm.
            QTest::keyClick(b.edtText, Qt::Key_Enter);
        });
        EXPECT_EQ(enterResult, mrOk) << int(c.Type);
        EXPECT_EQ(enterBox.edtText->text(), "42");
        EXPECT_TRUE(messages.Texts.isEmpty()) << messages.Texts.join('|').toStdString();
    }
}

TEST(InputBox, AFileNameWithAForbiddenCharacterIsRefusedAtOk)
{
    QTemporaryDir tmp;
    TRecordedMessages messages;
    TfrmInputBox box;
    box.InitData(U("另存为"), U("请输入文件名："), QString(), false);
    box.InputType = itFileName;
    int checks = 0;
    QString checked;
    // Runs when OK is pressed, after the box's own checks. Returning true lets the box close; the
    // counter shows whether it was asked at all.
    box.SetBeforeOkEvent([&](const QString& AInputValue) {
        ++checks;
        checked = AInputValue;
        return true;
    });
    const int result = ShowAndDo(box, [&](TfrmInputBox& b) {
        // Pasting is the way in for a slash here, since the typing filter of a file name box would
        // drop it.
        QGuiApplication::clipboard()->setText("a/b");
        QTest::keyClick(b.edtText, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(b.edtText->text(), "a/b");
        QTest::mouseClick(b.btnOk, Qt::LeftButton);
        EXPECT_TRUE(b.isVisible());
        EXPECT_EQ(messages.Texts, QStringList{FileNameWarning});
        EXPECT_EQ(messages.Types, QList<TMsgDlgType>{mtWarning});
        EXPECT_EQ(checks, 0) << "the caller is not asked about a refused name";

        b.edtText->clear();
        // The blanks at both ends separate the two views of the answer: the callback gets them,
        // while the edit holds the trimmed name after closing.
        TypeText(b.edtText, U(" 一层 平面 "));
        b.grab().save(uitest::ScreenshotPath(tmp.path(), "input_box_file_name.png"));
        QTest::mouseClick(b.btnOk, Qt::LeftButton);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(box.edtText->text(), U("一层 平面")) << "the name is trimmed";
    EXPECT_EQ(checked, U(" 一层 平面 ")) << "the caller sees the answer as typed";
    EXPECT_EQ(checks, 1);
    // Still the one warning from the first attempt, so the second OK added none.
    EXPECT_EQ(messages.Texts.size(), 1);
}

TEST(InputBox, TheCallerCanKeepTheBoxOpen)
{
    TRecordedMessages messages;
    TfrmInputBox box;
    box.InitData(U("新建构件"), U("名称："), U("灯具"), false);
    QStringList asked;
    // Returns false for 灯具, the value the box opens with, so the first OK is turned down and the
    // second, with 插座, goes through.
    box.SetBeforeOkEvent([&](const QString& AInputValue) {
        asked.append(AInputValue);
        return AInputValue != U("灯具");
    });
    const int result = ShowAndDo(box, [&](TfrmInputBox& b) {
        QTest::mouseClick(b.btnOk, Qt::LeftButton);
        EXPECT_TRUE(b.isVisible());
        EXPECT_TRUE(messages.Texts.isEmpty()) << "the box adds no message of its own";
        // Without the selection the new name would be added to the old one and the callback would
        // see a different text.
        b.edtText->selectAll();
        TypeText(b.edtText, U("插座"));
        QTest::keyClick(b.edtText, Qt::Key_Return);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(asked, QStringList({U("灯具"), U("插座")}));

    // A blank answer never reaches the caller.
    TfrmInputBox blank;
    // Appends to the same list as the first box, so a count that stays at 2 proves this callback
    // was not called.
    blank.SetBeforeOkEvent([&](const QString& AInputValue) {
        asked.append(AInputValue);
        return true;
    });
    const int blankResult = ShowAndDo(blank, [&](TfrmInputBox& b) {
        QTest::keyClicks(b.edtText, "  ");
        QTest::keyClick(b.edtText, Qt::Key_Return);
        EXPECT_TRUE(b.isVisible());
        QTest::mouseClick(b.btnCancel, Qt::LeftButton);
    });
    EXPECT_EQ(blankResult, mrCancel);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(messages.Texts, QStringList{U("输入不能为空！")});
    EXPECT_EQ(messages.Types, QList<TMsgDlgType>{mtInformation});
}

TEST(InputBox, TheFileNameWarningIsShownAndAnswered)
{
    QTemporaryDir tmp;
    TfrmInputBox box;
    box.InputType = itFileName;
    // Text given through InitData does not pass the typing filter, so the forbidden bar character
    // reaches the check made at OK.
    box.InitData(U("另存为"), U("请输入文件名："), U("a|b"), false);
    QString warning;
    const int result = ShowAndDo(box, [&](TfrmInputBox& b) {
        // No recorder is active here, so the real warning opens. Its action has to be registered
        // before the click below, because that click does not return until the warning has been
        // answered.
        uitest::OnNextModal([&](QWidget* w) {
            auto* label = w->findChild<QLabel*>(QStringLiteral("Message"));
            warning = label ? label->text() : QString();
            w->grab().save(uitest::ScreenshotPath(tmp.path(), "input_box_warning.png"));
            QTest::keyClick(w, Qt::Key_Return);
        });
        QTest::mouseClick(b.btnOk, Qt::LeftButton);
        EXPECT_TRUE(b.isVisible());
        // Answering the warning leaves the input box open, so it has to be closed here for the
        // outer ShowModal to return.
        b.reject();
    });
    EXPECT_EQ(result, mrCancel);
    // The carriage return breaks the line on the screen.
    EXPECT_EQ(warning, QString(FileNameWarning).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}
