// The slant settings dialog worked with keys and clicks: the checks of its numbers, Enter as OK,
// the question on Cancel, and the texts it keeps for the next component.
#include "../controller/ControllerTestSupport.h"
#include "Drawing/controller/forms/fmSlantComponentSetting.h"
#include "TestSupport.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace controllertest;

namespace {

// Works on the form alone, without a project or a mediator. FMessages is declared before FForm, so
// it exists before the form is built and is destroyed after it.
class SlantComponentSettingTest : public ::testing::Test {
protected:
    // The window is activated as well as shown, because the tests check which widget has the focus
    // and send keys to it.
    void Show()
    {
        FForm.show();
        FForm.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&FForm));
        QApplication::processEvents();
    }
    // Selecting the old text first makes the keys replace it. Without that, typing 1200 into a
    // field holding 2800 would add to the old digits instead.
    static void Type(QLineEdit* AEdit, const QString& AText)
    {
        AEdit->setFocus();
        AEdit->selectAll();
        QTest::keyClicks(AEdit, AText);
    }
    void ClickOk()
    {
        QTest::mouseClick(FForm.btnOK, Qt::LeftButton);
        QApplication::processEvents();
    }

    TMessages FMessages;
    TfrmSlantComponentSetting FForm;
};

} // namespace

TEST_F(SlantComponentSettingTest, ItOpensWithItsTextsAndTheAngleChosen)
{
    EXPECT_EQ(FForm.windowTitle(), QStringLiteral("构件倾斜参数设置"));
    EXPECT_EQ(FForm.lblNote->text(), QStringLiteral("注：夹角请输入-90至90之间的数字"));
    EXPECT_EQ(FForm.lblStartHeight->text(), QStringLiteral("起点标高(mm)"));
    EXPECT_EQ(FForm.rbAngle->text(), QStringLiteral("水平夹角(°)"));
    EXPECT_EQ(FForm.rbEndHeight->text(), QStringLiteral("终点标高(mm)"));
    EXPECT_EQ(FForm.edtStartHeight->text(), QStringLiteral("2800"));
    EXPECT_EQ(FForm.edtAngle->text(), QStringLiteral("0.00"));
    EXPECT_EQ(FForm.edtEndHeight->text(), QStringLiteral("2800"));
    EXPECT_TRUE(FForm.rbAngle->isChecked());
    EXPECT_TRUE(FForm.edtAngle->isEnabled());
    EXPECT_FALSE(FForm.edtEndHeight->isEnabled());
    // The angle is chosen on the form, but GetSetAngle reports a choice only after OK has
    // confirmed it.
    EXPECT_FALSE(FForm.GetSetAngle());
    EXPECT_EQ(FForm.btnOK->text(), QStringLiteral("确定"));
    EXPECT_EQ(FForm.btnCancel->text(), QStringLiteral("取消"));

    // Before any confirmation InitData shows the numbers.
    FForm.SetComponentAngle(12.5);
    FForm.SetComponentEndHeight(3600);
    FForm.InitData(nullptr);
    EXPECT_EQ(FForm.edtStartHeight->text(), QStringLiteral("0"));
    EXPECT_EQ(FForm.edtAngle->text(), QStringLiteral("12.5"));
    EXPECT_EQ(FForm.edtEndHeight->text(), QStringLiteral("3600"));
    Show();
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(FForm, QStringLiteral("slant_component_setting.png")).isEmpty());
}

TEST_F(SlantComponentSettingTest, AnglesMustLieStrictlyInsideNinetyDegreesAfterRounding)
{
    Show();
    Type(FForm.edtStartHeight, QStringLiteral("2800"));
    // The angle is rounded to two decimals before it is compared with the limits. 89.999 becomes
    // 90.00 and -89.996 becomes -90.00, so both are refused, while 89.994 becomes 89.99 and is
    // taken. Angle is read only for the cases that are taken.
    const struct {
        const char* Text;
        bool Taken;
        double Angle;
    } cases[] = {
        {"90", false, 0}, {"-90", false, 0}, {"89.999", false, 0}, {"-89.996", false, 0}, {"abc", false, 0},
        {"89.994", true, 89.99}, {"-45", true, -45}, {"0", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        FMessages.Texts.clear();
        // -1 is neither Accepted nor Rejected, so the result of an earlier case can't satisfy this
        // one. The form is shown again because an accepted case has closed it.
        FForm.setResult(-1);
        FForm.show();
        Type(FForm.edtAngle, QString::fromLatin1(c.Text));
        ClickOk();
        if (c.Taken) {
            EXPECT_TRUE(FMessages.Texts.isEmpty());
            EXPECT_EQ(FForm.result(), QDialog::Accepted);
            EXPECT_DOUBLE_EQ(FForm.GetComponentAngle(), c.Angle);
            EXPECT_TRUE(FForm.GetSetAngle());
        } else {
            EXPECT_EQ(FMessages.Texts, QStringList{QStringLiteral("水平夹角请输入-90至90之间的数字！")});
            EXPECT_TRUE(FForm.isVisible());
            // A refused text stays in the field, focused and fully selected, so the user's next
            // key replaces it.
            EXPECT_EQ(FForm.edtAngle->selectedText(), QString::fromLatin1(c.Text));
            EXPECT_EQ(QApplication::focusWidget(), FForm.edtAngle);
        }
    }
}

TEST_F(SlantComponentSettingTest, TheStartAndEndHeightsMustBeNumbers)
{
    Show();
    // CJK text goes in directly: QTest cannot type it.
    FForm.edtStartHeight->setText(QStringLiteral("高"));
    ClickOk();
    EXPECT_EQ(FMessages.Texts, QStringList{QStringLiteral("起点标高请输入数字！")});
    EXPECT_EQ(QApplication::focusWidget(), FForm.edtStartHeight);
    EXPECT_TRUE(FForm.isVisible());

    Type(FForm.edtStartHeight, QStringLiteral("1200"));
    // Choosing the end height swaps which of the two fields is enabled and moves the focus into
    // the one now in use.
    QTest::mouseClick(FForm.rbEndHeight, Qt::LeftButton);
    EXPECT_FALSE(FForm.edtAngle->isEnabled());
    EXPECT_TRUE(FForm.edtEndHeight->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), FForm.edtEndHeight);
    FMessages.Texts.clear();
    Type(FForm.edtEndHeight, QStringLiteral("x1"));
    ClickOk();
    EXPECT_EQ(FMessages.Texts, QStringList{QStringLiteral("终点标高请输入数字！")});
    EXPECT_TRUE(FForm.isVisible());

    // An angle the end-height choice ignores is not checked.
    FForm.edtAngle->setText(QStringLiteral("95"));
    FMessages.Texts.clear();
    Type(FForm.edtEndHeight, QStringLiteral("3000"));
    ClickOk();
    EXPECT_TRUE(FMessages.Texts.isEmpty());
    EXPECT_EQ(FForm.result(), QDialog::Accepted);
    EXPECT_FALSE(FForm.GetSetAngle());
    EXPECT_DOUBLE_EQ(FForm.GetComponentStartHeight(), 1200);
    EXPECT_DOUBLE_EQ(FForm.GetComponentEndHeight(), 3000);

    QTest::mouseClick(FForm.rbAngle, Qt::LeftButton);
    EXPECT_TRUE(FForm.edtAngle->isEnabled());
    EXPECT_FALSE(FForm.edtEndHeight->isEnabled());
}

TEST_F(SlantComponentSettingTest, EnterActsAsOkAndTheConfirmedTextsComeBack)
{
    Show();
    Type(FForm.edtStartHeight, QStringLiteral("3100"));
    Type(FForm.edtAngle, QStringLiteral("30"));
    // The key goes to the edit field, not to the button, and still confirms and closes the dialog.
    QTest::keyClick(FForm.edtAngle, Qt::Key_Return);
    EXPECT_EQ(FForm.result(), QDialog::Accepted);
    EXPECT_FALSE(FForm.isVisible());
    EXPECT_DOUBLE_EQ(FForm.GetComponentStartHeight(), 3100);
    EXPECT_DOUBLE_EQ(FForm.GetComponentAngle(), 30);

    // The next component opens with what was confirmed, whatever the numbers say now.
    FForm.SetComponentAngle(5);
    FForm.InitData(nullptr);
    EXPECT_EQ(FForm.edtStartHeight->text(), QStringLiteral("3100"));
    EXPECT_EQ(FForm.edtAngle->text(), QStringLiteral("30"));
    EXPECT_EQ(FForm.edtEndHeight->text(), QStringLiteral("2800"));
}

TEST_F(SlantComponentSettingTest, CancelAsksAndNoKeepsTheDialogOpen)
{
    Show();
    // A new dialog's result is 0, the same value as Rejected. Starting from -1 makes the last
    // check show that cancelling really set it.
    FForm.setResult(-1);
    // The answer has to be in place before the click, because the question is asked and answered
    // while the click is being handled.
    FMessages.Answer = mrNo;
    QTest::mouseClick(FForm.btnCancel, Qt::LeftButton);
    EXPECT_EQ(FMessages.Texts, QStringList{QStringLiteral("取消参数设置将结束画图，是否取消？")});
    ASSERT_EQ(FMessages.Buttons.size(), 1u);
    EXPECT_EQ(FMessages.Buttons[0], MsgDlgButtons({mbYes, mbNo}));
    EXPECT_TRUE(FForm.isVisible());
    // Escape takes the same way as the Cancel button: it asks again, which makes two texts, and No
    // keeps the form open.
    QTest::keyClick(FForm.edtAngle, Qt::Key_Escape);
    EXPECT_EQ(FMessages.Texts.size(), 2);
    EXPECT_TRUE(FForm.isVisible());

    FMessages.Answer = mrYes;
    QTest::mouseClick(FForm.btnCancel, Qt::LeftButton);
    EXPECT_FALSE(FForm.isVisible());
    EXPECT_EQ(FForm.result(), QDialog::Rejected);
}
