/*
 * Checks how an error key and a text become a message, and how the error box collects, shows and
 * forgets such messages. ErrorBox() hands out one box that the tests share, so each relies on
 * earlier showings having emptied it. Showing blocks until the box is closed: a TModalAnswer must
 * exist before the call, and its timer then fires inside the modal loop, records the contents and
 * closes the box. What was shown is compared after the call has returned.
 */
#include "CommFormTestSupport.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "CommForm/unCaErrorKind.h"
#include "CommForm/unFrmErrorBox.h"
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

QStringList Lines(const TfrmErrorBox* ABox)
{
    QStringList lines;
    for (int i = 0; i < ABox->lstMessages->count(); ++i)
        lines.append(ABox->lstMessages->item(i)->text());
    return lines;
}

// What the box showed while it was up.
struct TShown {
    QString Title;
    QStringList Lines;
    bool ErrorIcon = false;
    bool InfoIcon = false;
    bool OtherIcon = false;
};

// Must run while the box is up, because isVisible() is false for a label whose window is not on
// the screen. A modal window of another type fails the check and yields an empty record.
TShown Record(QWidget* AModal)
{
    auto* box = qobject_cast<TfrmErrorBox*>(AModal);
    EXPECT_EQ(box, ErrorBox());
    if (!box)
        return {};
    return {box->lblTitle->text(), Lines(box), box->imgError->isVisible(), box->imgInfo->isVisible(),
            box->imgOther->isVisible()};
}

} // namespace

TEST(ErrorKind, KeysGiveTheirNamesTitlesAndMessages)
{
    struct TCase {
        const char* Key;
        const char* Name;
        const char* Title;
        const char* Message;
    };
    // Keys match in any case and come back in their fixed spelling. Most messages are title plus
    // text, but ErrCharacter puts the text first and ends with the third argument: 读取失败 +
    // 不能含不合法字符。 + <>. ErrSysExcept without an exception appends a notice instead. An unknown or
    // empty key leaves all three parts empty.
    const TCase cases[] = {
        {"ERRSYSEXCEPT", "ErrSysExcept", "系统异常错误:", "系统异常错误:读取失败未指定系统异常对象!"},
        {"ErrExcept", "ErrExcept", "异常错误:", "异常错误:读取失败"},
        {"errinput", "ErrInput", "输入错误:", "输入错误:读取失败"},
        {"ErrCharacter", "ErrCharacter", "不能含不合法字符。", "读取失败不能含不合法字符。<>"},
        {"ERRPASSWORD", "ErrPassWord", "密码错误:", "密码错误:读取失败"},
        {"ErrQuery", "ErrQuery", "查找错误:", "查找错误:读取失败"},
        {"ErrOther", "", "", ""},
        {"", "", "", ""},
    };
    for (const TCase& c : cases) {
        const TCaErrorText text = GetErrorText(QString::fromLatin1(c.Key), U("读取失败"), QStringLiteral("<>"));
        EXPECT_EQ(text.KindName, QString::fromLatin1(c.Name)) << c.Key;
        EXPECT_EQ(text.Title, U(c.Title)) << c.Key;
        EXPECT_EQ(text.Message, U(c.Message)) << c.Key;
    }
}

TEST(ErrorKind, ASystemErrorCarriesTheExceptionsMessage)
{
    // The exception's own text takes the place of the notice about a missing exception, both for
    // the program's exception type and for a standard one.
    const EInOutError own(U("文件无法打开"));
    EXPECT_EQ(GetErrorText("ErrSysExcept", U("读取："), QString(), &own).Message, U("系统异常错误:读取：文件无法打开"));
    const std::runtime_error other("disk full");
    EXPECT_EQ(GetErrorText("ErrSysExcept", U("写入："), QString(), &other).Message, U("系统异常错误:写入：disk full"));
    EXPECT_EQ(GetErrorText("ErrQuery", U("读取"), QString(), &own).Message, U("查找错误:读取"))
        << "only the system kind tells the exception";
}

TEST(ErrorBox, AReportIsShownModallyUnderItsKindsTitleThenForgotten)
{
    TShown shown;
    QString shot;
    TModalAnswer answer([&](QWidget* w) {
        shown = Record(w);
        shot = testsupport::SaveWidgetScreenshot(*w, "error_box.png");
        // Ends the modal loop; without it ShowErrorMessage below would not return.
        QTest::mouseClick(ErrorBox()->btnOk, Qt::LeftButton);
    });
    ShowErrorMessage("ErrQuery", U("在查询数据库数据表Listing时出现错误！"));
    EXPECT_EQ(answer.Count, 1);
    EXPECT_FALSE(shot.isEmpty());
    EXPECT_EQ(shown.Title, U("查找错误:"));
    // A line is the kind's name in brackets followed by the complete message, which already begins
    // with the title.
    EXPECT_EQ(shown.Lines, QStringList{U("【ErrQuery】查找错误:在查询数据库数据表Listing时出现错误！")});
    EXPECT_TRUE(shown.ErrorIcon);
    EXPECT_FALSE(shown.InfoIcon);
    EXPECT_FALSE(shown.OtherIcon);
    EXPECT_FALSE(ErrorBox()->isVisible());
    EXPECT_FALSE(ErrorBox()->HasError());
    EXPECT_TRUE(ErrorBox()->Messages().isEmpty());
    EXPECT_TRUE(ErrorBox()->KindNames().isEmpty());
}

TEST(ErrorBox, TheSameMessageIsListedOnce)
{
    TfrmErrorBox* box = ErrorBox();
    // AddError takes a finished message, so it is built here the same way as the nested report
    // builds its own; equal texts are what make the two count as one.
    const QString failure = GetErrorText("ErrQuery", U("在查询数据库数据表Quota时出现错误！")).Message;
    box->AddError("ErrQuery", failure);
    box->AddError("ErrQuery", failure);
    box->AddError("ErrInput", U("输入错误:编号"));
    TShown shown;
    int nested = 0;
    TModalAnswer answer([&](QWidget* w) {
        // Reported again while the box is up: no second box, no second line.
        ShowErrorMessage("errquery", U("在查询数据库数据表Quota时出现错误！"));
        // Reached only if the nested report returned without waiting. The answer has stopped
        // polling by now, so nothing would close a second box.
        ++nested;
        shown = Record(w);
        EXPECT_EQ(ErrorBox()->Messages().size(), 2);
        QTest::keyClick(ErrorBox()->btnOk, Qt::Key_Return);
    });
    box->ShowError(QString());
    EXPECT_EQ(answer.Count, 1);
    EXPECT_EQ(nested, 1);
    // The empty title passed to ShowError is replaced by a general one, as the lines belong to two
    // kinds.
    EXPECT_EQ(shown.Title, U("错误信息"));
    EXPECT_EQ(shown.Lines, QStringList({U("【ErrQuery】") + failure, U("【ErrInput】输入错误:编号")}));
}

TEST(ErrorBox, AnUnknownKindStillShowsTheBox)
{
    TShown shown;
    TModalAnswer answer([&](QWidget* w) {
        shown = Record(w);
        ErrorBox()->reject();
    });
    ShowErrorMessage("ErrNoSuchKind", U("无此类别"));
    EXPECT_EQ(answer.Count, 1);
    EXPECT_EQ(shown.Title, U("错误信息"));
    // An unknown key gives neither name nor message, so only the empty brackets remain and the
    // reported text does not appear.
    EXPECT_EQ(shown.Lines, QStringList{U("【】")});
    EXPECT_TRUE(shown.ErrorIcon);
    EXPECT_FALSE(ErrorBox()->HasError()) << "the flag is cleared once shown";
}

TEST(ErrorBox, NothingToTellShowsNothing)
{
    TModalAnswer answer([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    ErrorBox()->ShowError(QStringLiteral("  "));
    // Gives the 10 ms poll time to find a window, so that a count of 0 means something.
    QTest::qWait(30);
    EXPECT_EQ(answer.Count, 0);
    EXPECT_EQ(ErrorBox()->lblTitle->text(), U("系统信息"));
    // The box is not on the screen, where isVisible() would be false for all three icons;
    // isHidden() tells which were hidden explicitly.
    EXPECT_FALSE(ErrorBox()->imgInfo->isHidden());
    EXPECT_TRUE(ErrorBox()->imgError->isHidden());
    EXPECT_TRUE(ErrorBox()->imgOther->isHidden());
}

TEST(ErrorBox, ASystemErrorWithoutExceptionSaysSo)
{
    TShown shown;
    TModalAnswer answer([&](QWidget* w) {
        shown = Record(w);
        ErrorBox()->accept();
    });
    ShowErrorMessage("ErrSysExcept", U("查询数据库出现错误！\r\nSQL语句为 select 1\r\n错误信息："));
    // The line breaks in the text must not split it into several rows. Asserted, because the
    // checks below index the first row.
    ASSERT_EQ(shown.Lines.size(), 1);
    EXPECT_TRUE(shown.Lines[0].startsWith(U("【ErrSysExcept】系统异常错误:查询数据库出现错误！")));
    EXPECT_TRUE(shown.Lines[0].endsWith(U("未指定系统异常对象!")));
    EXPECT_EQ(shown.Title, U("系统异常错误:"));
}
