#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "Forms/online/unCaSocketObject.h"
#include <QMutex>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct TAnswer {
    QByteArray Bytes;
    bool Close = false;
};

// An assistant of the test's own on one of the fixed ports, served on a thread of its own (the
// client blocks the test's thread). It answers each line it reads through AReply.
class THelperServer : public QThread {
public:
    using TReply = std::function<TAnswer(const QByteArray& ALine)>;
    THelperServer(quint16 APort, TReply AReply) : FPort(APort), FReply(std::move(AReply))
    {
        start();
        while (!FReady && !isFinished())
            QThread::msleep(1);
    }
    ~THelperServer() override
    {
        quit();
        wait();
    }
    bool Listening() const { return FListening; }
    QList<QByteArray> Lines() const
    {
        QMutexLocker lock(&FLock);
        return FLines;
    }

protected:
    void run() override
    {
        QTcpServer server;
        FListening = server.listen(QHostAddress(QStringLiteral("127.0.0.1")), FPort);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                socket->setParent(&server);
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    *buffer += socket->readAll();
                    for (qsizetype lf = buffer->indexOf('\n'); lf >= 0; lf = buffer->indexOf('\n')) {
                        QByteArray line = buffer->left(lf);
                        buffer->remove(0, lf + 1);
                        if (line.endsWith('\r'))
                            line.chop(1);
                        {
                            QMutexLocker lock(&FLock);
                            FLines << line;
                        }
                        const TAnswer answer = FReply(line);
                        socket->write(answer.Bytes);
                        if (answer.Close) {
                            socket->disconnectFromHost();
                            return;
                        }
                    }
                });
            }
        });
        FReady = true;
        exec();
    }

private:
    quint16 FPort;
    TReply FReply;
    std::atomic<bool> FReady = false;
    std::atomic<bool> FListening = false;
    mutable QMutex FLock;
    QList<QByteArray> FLines;
};

// The assistant: the greeting answered, the version given, requests answered by ARequest.
THelperServer::TReply Assistant(QByteArray AVersion, std::function<TAnswer(const QByteArray&)> ARequest = {})
{
    return [AVersion, ARequest](const QByteArray& line) -> TAnswer {
        if (line == cloudhelper::Greeting.toUtf8())
            return {cloudhelper::GreetingAnswer.toUtf8() + "\r\n"};
        if (line == cloudhelper::VersionRequest.toUtf8())
            return {AVersion + "\r\n"};
        if (line == cloudhelper::EndConnection.toUtf8())
            return {};
        return ARequest ? ARequest(line) : TAnswer{"echo:" + line + "\r\n"};
    };
}

// Records what the global progress window was asked to do.
class TProgressRecorder : public IBusyProgressUi {
public:
    TProgressRecorder() { SetBusyProgressUi(this); }
    ~TProgressRecorder() override { SetBusyProgressUi(nullptr); }
    void ShowMsgWithProgress(const QString&, int, int) override {}
    void ShowMsgText(const QString&, int, bool) override {}
    void HideMsgForm(bool) override { FVisible = false; }
    void ShowBusyProgress(const QString& text, bool showCancel, bool disableOthers) override
    {
        Shown << text;
        FVisible = true;
        Cancel = showCancel;
        Disabled = disableOthers;
    }
    void StepBusyProgress(const QString&, int) override {}
    void SetBusyProgressMax(int maximum) override { Maximum = maximum; }
    void StepBusyProgressBy(int delta) override { Steps += delta; }
    bool IsMsgFormVisible() const override { return FVisible; }

    QStringList Shown;
    bool FVisible = false;
    bool Cancel = true;
    bool Disabled = false;
    int Maximum = 0;
    int Steps = 0;
};

const QString NoAssistant = QStringLiteral("请确认是否开启了Pindra客户端");
const QString Upgrade = QStringLiteral("请先升级NorvexPindra");

} // namespace

TEST(CloudHelperTest, FindsTheAssistantOnEitherPortOrReportsItsAbsence)
{
    TProgressRecorder progress;
    {
        TCaSocketClient client;
        EXPECT_EQ(client.SendMessage(QStringLiteral("hello")), NoAssistant);
        EXPECT_FALSE(client.Connected());
    }
    EXPECT_EQ(progress.Shown, QStringList{QStringLiteral("正在向云端发送请求，请稍候....")});
    EXPECT_FALSE(progress.FVisible);
    EXPECT_FALSE(progress.Cancel);
    EXPECT_TRUE(progress.Disabled);
    EXPECT_EQ(progress.Maximum, 5);

    THelperServer second(cloudhelper::SecondPort, Assistant("V1.5.0"));
    ASSERT_TRUE(second.Listening());
    TCaSocketClient client;
    EXPECT_EQ(client.SendMessage(QStringLiteral("hello")), QStringLiteral("echo:hello"));
    // The proven connection is used again.
    EXPECT_EQ(client.SendMessage(QStringLiteral("again")), QStringLiteral("echo:again"));
    const QList<QByteArray> lines = second.Lines();
    EXPECT_EQ(lines.count(cloudhelper::Greeting.toUtf8()), 1);
    EXPECT_EQ(lines.count("hello"), 1);
}

TEST(CloudHelperTest, APeerWithAWrongGreetingIsDropped)
{
    THelperServer impostor(cloudhelper::FirstPort, [](const QByteArray&) { return TAnswer{"hello\r\n"}; });
    ASSERT_TRUE(impostor.Listening());
    TCaSocketClient client;
    EXPECT_FALSE(client.Connect());
    EXPECT_EQ(client.SendMessage(QStringLiteral("x")), NoAssistant);
    EXPECT_FALSE(impostor.Lines().contains("x"));
}

TEST(CloudHelperTest, VersionsAreComparedAsText)
{
    const std::pair<const char*, bool> cases[] = {{"V1.10.0", false}, {"", false}, {"V1.4.9", false},
                                                  {"V1.5.0", true}, {"V2.0", true}};
    for (const auto& [version, passes] : cases) {
        SCOPED_TRACE(version);
        THelperServer server(cloudhelper::FirstPort, Assistant(version));
        ASSERT_TRUE(server.Listening());
        TCaSocketClient client;
        EXPECT_EQ(client.SendMessage(QStringLiteral("q")), passes ? QStringLiteral("echo:q") : Upgrade);
    }
}

TEST(CloudHelperTest, AnswersGiveTheFirstMemberOrTheTextItself)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"({"b":"x","a":"y"})", "x"},
        {R"( { "z" : {"k":[1, 2]}, "a":1 })", R"({"k":[1,2]})"},
        {R"({"n":12.5})", "12.5"},
        {R"({"t":true,"a":"y"})", "true"},
        {R"({"s":"甲\"乙"})", "甲\"乙"},
        {"{}", "{}"},
        {"plain text 中文", "plain text 中文"},
        {"{broken", "{broken"},
    };
    for (const auto& [answer, result] : cases) {
        SCOPED_TRACE(answer);
        THelperServer server(cloudhelper::FirstPort, Assistant("V1.5.0", [answer = QByteArray(answer)](const QByteArray&) {
                                 return TAnswer{answer + "\r\n"};
                             }));
        ASSERT_TRUE(server.Listening());
        TCaSocketClient client;
        EXPECT_EQ(client.SendMessage(QStringLiteral("q")), QString::fromUtf8(result));
    }
}

TEST(CloudHelperTest, JsonThatIsNoObjectRaisesWithTheProgressHidden)
{
    TProgressRecorder progress;
    for (const char* answer : {"[1]", "12"}) {
        SCOPED_TRACE(answer);
        THelperServer server(cloudhelper::FirstPort, Assistant("V1.5.0", [answer = QByteArray(answer)](const QByteArray&) {
                                 return TAnswer{answer + "\n"};
                             }));
        ASSERT_TRUE(server.Listening());
        TCaSocketClient client;
        EXPECT_THROW((void)client.SendMessage(QStringLiteral("q")), EInvalidCast);
        EXPECT_FALSE(progress.FVisible);
    }
}

TEST(CloudHelperTest, NoPeerCanHangOrFloodTheClient)
{
    const auto lost = [](const TAnswer& AAnswer) {
        THelperServer server(cloudhelper::FirstPort, Assistant("V1.5.0", [AAnswer](const QByteArray&) { return AAnswer; }));
        EXPECT_TRUE(server.Listening());
        TCaSocketClient client;
        EXPECT_EQ(client.SendMessage(QStringLiteral("q")), QString());
        EXPECT_FALSE(client.Connected());
    };
    {
        SCOPED_TRACE("closed mid-line");
        lost({R"({"a":"half)", true});
    }
    {
        SCOPED_TRACE("a line over the limit");
        lost({QByteArray(2 * 1024 * 1024, 'x') + "\n"});
    }
    {
        SCOPED_TRACE("silent");
        // Long enough for the handshake on a loaded machine; the silent answer waits it out.
        const int oldLimit = CloudHelperReplyTimeoutMs();
        CloudHelperReplyTimeoutMs() = 3000;
        const auto restore = qScopeGuard([oldLimit] { CloudHelperReplyTimeoutMs() = oldLimit; });
        lost({});
    }
    // A line of exactly the limit still reads.
    const QByteArray full(cloudhelper::MaxLineBytes, 'y');
    THelperServer server(cloudhelper::FirstPort, Assistant("V1.5.0", [full](const QByteArray&) { return TAnswer{full + "\r\n"}; }));
    TCaSocketClient client;
    EXPECT_EQ(client.SendMessage(QStringLiteral("q")).size(), full.size());
}

TEST(CloudHelperTest, TheAssistantIsToldTheEndOfTheConnection)
{
    THelperServer server(cloudhelper::FirstPort, Assistant("V1.5.0"));
    ASSERT_TRUE(server.Listening());
    {
        TCaSocketClient client;
        EXPECT_TRUE(client.Connect());
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.Lines().contains(cloudhelper::EndConnection.toUtf8()); }, 20000));
}

TEST(CloudHelperTest, ErrorCodesGiveTheirMessages)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ZEL_LOCAL_FILE_NOT_EXIT", "本地文件不存在"},
        {"ZEL_UPLOAD_OR_DOWNLOAD_ROOT_ERROR", "没有相关权限"},
        {"NoSuchKey", "文件不存在"},
        {"ZEL_SERVER_CONNECT_ERROR", "请求超时，请检查网络"},
        {"nosuchkey", "nosuchkey"},
        {"ZEL_SOMETHING_NEW", "ZEL_SOMETHING_NEW"},
        {"", ""},
    };
    for (const auto& [code, message] : cases)
        EXPECT_EQ(TCaSocketClient::ParseErrorCode(QString::fromUtf8(code)), QString::fromUtf8(message)) << code;
}
