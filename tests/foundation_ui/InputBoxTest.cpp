#include "UiTestSupport.h"
#include "BusiModel/foundation/ui/unFoundationUi.h"
#include "BusiModel/foundation/ui/unInputBox.h"
#include "BusiModel/foundation/unInputBoxHook.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Records the message boxes instead of showing them; puts the program's dialog back after.
class TRecordedMessages {
public:
    TRecordedMessages()
    {
        SetMessageDlgHook([this](const QString& text, TMsgDlgType, TMsgDlgButtons) {
            Texts.append(text);
            return qint32(mrOk);
        });
    }
    ~TRecordedMessages() { InstallFoundationUi(); }
    QStringList Texts;
};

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
    const TCase cases[] = {
        {"", false, false}, {"   ", false, false}, {" a ", false, true},
        {"", true, false},  {"   ", true, true},   {"x", true, true},
    };
    for (const TCase& c : cases) {
        TRecordedMessages messages;
        TfrmInputBox box;
        box.InitData(U("输入"), U("提示"), QString::fromLatin1(c.Text), c.Password);
        box.btnOk->click();
        EXPECT_EQ(box.result() == QDialog::Accepted, c.Accepted) << '"' << c.Text << '"' << c.Password;
        EXPECT_EQ(messages.Texts, c.Accepted ? QStringList() : QStringList({U("输入不能为空！")})) << c.Text;
    }
}

TEST(InputBox, TheModelAsksThroughTheDialog)
{
    QTemporaryDir tmp;
    QString shot;
    uitest::OnNextModal([&](QWidget* w) {
        auto* box = qobject_cast<TfrmInputBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), U("密码输入框"));
        EXPECT_EQ(box->lblPrompt->text(), U("请输入解锁密码"));
        QTest::keyClicks(box->edtText, "Secret1");
        EXPECT_EQ(box->edtText->displayText(), "*******");
        shot = uitest::ScreenshotPath(tmp.path(), "input_box.png");
        box->grab().save(shot);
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
        QTest::keyClicks(box->edtText, "x");
        box->btnCancel->click();
    });
    text = U("旧名");
    EXPECT_FALSE(InputBoxQuery(U("改名"), U("名称"), text));
    EXPECT_EQ(text, U("旧名")) << "a cancelled answer changes nothing";
}
