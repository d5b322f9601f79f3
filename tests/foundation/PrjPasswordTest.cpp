/*
 * Checks how the password digest of a project file is computed, read out of the XML and compared
 * with what a user types. TScriptedUser takes over the input box and message hooks for its
 * lifetime, hands out prepared answers and records the dialogue, so CheckProjectPassword runs
 * without a window. The fixture supplies a temporary folder and writes the XML under one file
 * name. The tests go from the digest alone, through reading it from a file, to the full loop of
 * question, message and cancel.
 */
#include "TestSupport.h"
#include "BusiModel/foundation/crypto/unCaPrjPassword.h"
#include "BusiModel/foundation/unInputBoxHook.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::WriteFileBytes;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Answers the password questions from a list (an empty optional cancels) and records what
// was asked and which messages were shown.
class TScriptedUser {
public:
    // Both hooks capture this, so the object has to stay in place and alive while they are
    // installed.
    explicit TScriptedUser(QList<std::optional<QString>> answers) : FAnswers(std::move(answers))
    {
        // Setting a hook returns the one before it, which the destructor needs.
        FOldBox = SetInputBoxHook([this](const QString& caption, const QString& prompt, QString& text, QChar ch) {
            Asked.append(caption + "|" + prompt + "|" + QString(ch));
            if (FAnswers.isEmpty())
                ADD_FAILURE() << "asked once too often";
            // A used-up list answers like a cancel. ADD_FAILURE does not leave the lambda, so
            // without this a loop that keeps asking would not end.
            const std::optional<QString> answer = FAnswers.isEmpty() ? std::nullopt : FAnswers.takeFirst();
            if (!answer)
                return false;
            text = *answer;
            return true;
        });
        SetMessageDlgHook([this](const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
            // Checked inside the hook, so whichever message a test provokes has to be an
            // information box with a single OK button.
            EXPECT_EQ(type, mtInformation);
            EXPECT_EQ(buttons, MsgDlgButtons({mbOK}));
            Shown.append(text);
            return qint32(mrOk);
        });
    }
    // Must run before the next test asks anything, as the lambdas would otherwise point to a
    // destroyed object. The former input box hook returns, while the message hook is cleared.
    ~TScriptedUser()
    {
        SetInputBoxHook(FOldBox);
        SetMessageDlgHook(nullptr);
    }
    // One entry per question in the form caption|prompt|mask character, which lets a test check
    // all three with one comparison.
    QStringList Asked;
    QStringList Shown;

private:
    QList<std::optional<QString>> FAnswers;
    TInputBoxHook FOldBox;
};

class PrjPassword : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test works with an
    // unusable folder.
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
    // The path is the same for each call, so loops over several XML texts rely on the earlier
    // content being replaced.
    QString Write(const QByteArray& xml)
    {
        const QString path = tmp.filePath(U("工程.caf"));
        WriteFileBytes(path, xml);
        return path;
    }
    QTemporaryDir tmp;
};

} // namespace

TEST(PrjPasswordDigest, Md5OfTheCodePage936BytesInBase64)
{
    const struct {
        const char* Password;
        const char* Digest;
    } cases[] = {
        {"123", "ICy5YqxZB1uWSwcVLSNLcA=="},
        {"", "1B2M2Y8AsgTpgAmY7PhCfg=="},
        {"abc", "kAFQmDzST7DWlj99KOF/cg=="},
        {"密码", "0ik+MPDJZMX2JCSGqopIPA=="},   // the GBK bytes, not the UTF-8 ones
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProjectPasswordDigest(U(c.Password)), c.Digest) << c.Password;
}

TEST_F(PrjPassword, DigestIsReadFromTheFirstChildOfTheFirstChild)
{
    const struct {
        const char* Xml;
        const char* Digest;
    } cases[] = {
        {R"(<CAPrj><Project><PrjInfo PW="ICy5YqxZB1uWSwcVLSNLcA=="/></Project></CAPrj>)", "ICy5YqxZB1uWSwcVLSNLcA=="},
        {R"(<CAPrj><Project><PrjInfo PW=""/></Project></CAPrj>)", ""},
        {R"(<CAPrj><Project><PrjInfo/></Project></CAPrj>)", ""},
        // Only that one node counts.
        {R"(<CAPrj><Project PW="x"><PrjInfo/><Other PW="y"/></Project></CAPrj>)", ""},
        {R"(<CAPrj PW="x"><Project/></CAPrj>)", ""},
        {R"(<CAPrj><Project>text<PrjInfo PW="y"/></Project></CAPrj>)", ""},
        // Line breaks between the elements are no nodes of their own.
        {"<CAPrj>\r\n  <Project>\r\n    <PrjInfo PW=\"z\"/>\r\n  </Project>\r\n</CAPrj>", "z"},
        // Not well-formed: no password.
        {R"(<CAPrj><Project><PrjInfo PW="ICy5YqxZB1uWSwcVLSNLcA=="/></Project>)", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadProjectPasswordDigest(Write(c.Xml)), c.Digest) << c.Xml;

    EXPECT_EQ(ReadProjectPasswordDigest(tmp.filePath("missing.caf")), "");
    // A path that exists but cannot be read as a file gives an empty digest, just as a missing one
    // does.
    EXPECT_EQ(ReadProjectPasswordDigest(tmp.path()), "") << "a folder";
    // A file in code page 936 under its declaration.
    const QByteArray gbk = QByteArray("<?xml version=\"1.0\" encoding=\"GB2312\"?><CAPrj><Project Name=\"")
        + QByteArray("\xB9\xA4\xB3\xCC") + "\"><PrjInfo PW=\"w\"/></Project></CAPrj>";
    // The name bytes are not valid UTF-8, so a strict reader that ignored the declared encoding
    // would reject the file instead of finding w.
    EXPECT_EQ(ReadProjectPasswordDigest(Write(gbk)), "w");
}

TEST_F(PrjPassword, FileWithoutPasswordOpensWithoutAQuestion)
{
    for (const char* xml : {R"(<CAPrj><Project><PrjInfo PW=""/></Project></CAPrj>)", "<CAPrj><Project/></CAPrj>", "<bad"}) {
        // The script is empty, so a question would fail the test at once.
        TScriptedUser user({});
        EXPECT_TRUE(CheckProjectPassword(Write(xml))) << xml;
        EXPECT_TRUE(user.Asked.isEmpty());
    }
    TScriptedUser user({});
    EXPECT_TRUE(CheckProjectPassword(tmp.filePath("missing.caf")));
}

TEST_F(PrjPassword, AsksUntilTheRightPasswordOrCancel)
{
    // This digest belongs to 密码, as the table of the first test shows.
    const QString file = Write(R"(<CAPrj><Project><PrjInfo PW="0ik+MPDJZMX2JCSGqopIPA=="/></Project></CAPrj>)");
    const QString question = U("密码输入框|请输入解锁密码|*");
    {
        TScriptedUser user({U("密码")});
        EXPECT_TRUE(CheckProjectPassword(file));
        EXPECT_EQ(user.Asked, QStringList({question}));
        EXPECT_TRUE(user.Shown.isEmpty());
    }
    {
        // Each wrong answer is told and asked again, as often as it takes; case counts.
        TScriptedUser user({U("123"), U("密码 "), U(""), U("密码")});
        // The trailing blank is not trimmed and an empty answer is no cancel: four questions,
        // three of them answered wrongly, give three messages.
        EXPECT_TRUE(CheckProjectPassword(file));
        EXPECT_EQ(user.Asked.size(), 4);
        EXPECT_EQ(user.Shown, QStringList(3, U("密码错误，请重新输入！")));
    }
    {
        // Cancelling at the first question returns false and shows no error message.
        TScriptedUser user({std::nullopt});
        EXPECT_FALSE(CheckProjectPassword(file));
        EXPECT_TRUE(user.Shown.isEmpty());
    }
    {
        TScriptedUser user({U("x"), std::nullopt});
        EXPECT_FALSE(CheckProjectPassword(file));
        EXPECT_EQ(user.Shown.size(), 1);
    }
    // The digest compares exactly: the same letters in other case do not match.
    {
        // The digest of abc is kAFQmDzST7DWlj99KOF/cg==. A comparison that ignored case would
        // accept the first answer and return true; the exact one asks again and meets the cancel.
        TScriptedUser user({U("abc"), std::nullopt});
        EXPECT_FALSE(AskProjectPassword("KAFQMDZST7DWLJ99KOF/CG=="));
    }
    // Without an input box nobody can answer: the project stays closed.
    EXPECT_FALSE(CheckProjectPassword(file));
}
