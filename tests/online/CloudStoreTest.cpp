#include "Forms/online/unDllImp.h"
#include "Forms/online/unCloudResult.h"
#include "Forms/online/ZelAliyunOSS/unOssClient.h"
#include "Platform/unShell.h"
#include "QuietRecorder.h"
#include "TestCloudServer.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

const QString Token = QString::fromLatin1(TTestCloudServer::GoodToken);
const QString Folder = QStringLiteral("工程/甲");

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QJsonObject Element(const char* path, const char* name, qint64 size)
{
    QJsonObject o;
    o.insert(QStringLiteral("isFolder"), false);
    o.insert(QStringLiteral("path"), QString::fromUtf8(path));
    o.insert(QStringLiteral("name"), QString::fromUtf8(name));
    o.insert(QStringLiteral("id"), QStringLiteral("id-%1").arg(QString::fromUtf8(name)));
    o.insert(QStringLiteral("modifyDate"), qint64(1700000000123));
    o.insert(QStringLiteral("size"), size);
    return o;
}

// The cloud-storage library the build made, reached through its holder from the common folder.
class CloudStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FOldCommon = platform::CommonProgramFilesSetting();
        platform::CommonProgramFilesSetting() = QStringLiteral(COMMON_LIB_DIR);
        QFile::remove(CloudResultFilePath());
        FQuiet = std::make_unique<TQuietRecorder>();
    }
    void TearDown() override
    {
        FQuiet.reset();
        platform::CommonProgramFilesSetting() = FOldCommon;
        EXPECT_TRUE(TQuietRecorder::Seen().isEmpty()) << TQuietRecorder::Seen().join(QLatin1Char('\n')).toStdString();
        // The token travels in the header only.
        for (const TSeenRequest& r : FServer.Requests()) {
            EXPECT_FALSE(r.Target.contains(TTestCloudServer::GoodToken)) << r.Target.constData();
            EXPECT_FALSE(r.Body.contains(TTestCloudServer::GoodToken));
        }
        QDirIterator files(FDir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            EXPECT_FALSE(ReadAll(files.next()).contains(TTestCloudServer::GoodToken)) << files.filePath().toStdString();
        EXPECT_FALSE(ReadAll(CloudResultFilePath()).contains(TTestCloudServer::GoodToken));
    }
    std::unique_ptr<TCaDllHolder_ZelAliyunOSS> Session()
    {
        auto holder = std::make_unique<TCaDllHolder_ZelAliyunOSS>();
        EXPECT_TRUE(holder->DllIsLoaded()) << holder->GetDllPath().toStdString();
        EXPECT_EQ(holder->Init(FServer.Url(), 12, Token, Folder), 0);
        return holder;
    }
    QString Local(const QString& name) const { return FDir.filePath(name); }

    TTestCloudServer FServer;
    QTemporaryDir FDir;
    QString FOldCommon;
    std::unique_ptr<TQuietRecorder> FQuiet;
};

quint16 RefusedPort()
{
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace

TEST_F(CloudStoreTest, InitAnswersTheCodeOfEachOutcome)
{
    struct Case {
        QString url, token;
        qint32 code;
    };
    const Case cases[] = {
        {FServer.Url(), Token, 0},
        {FServer.Url(), QString::fromLatin1(TTestCloudServer::DeniedToken), -4},
        {FServer.Url(), QStringLiteral("nobody"), -5},
        {QStringLiteral("http://localhost:%1").arg(FServer.Port()), Token, 0},
        {QString(), Token, -3},
        {FServer.Url(), QString(), -3},
        {QStringLiteral("http://example.com/"), Token, -3},
        {QStringLiteral("ftp://127.0.0.1/"), Token, -3},
        {QStringLiteral("http://127.0.0.1:%1/").arg(RefusedPort()), Token, -9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString() + " " + c.token.toStdString());
        TCaDllHolder_ZelAliyunOSS holder;
        ASSERT_TRUE(holder.DllIsLoaded());
        EXPECT_EQ(holder.Init(c.url, 12, c.token, Folder), c.code);
    }
    const QList<TSeenRequest> seen = FServer.Requests();
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.first().Method, "POST");
    EXPECT_EQ(seen.first().Headers.value("authorization"), "Bearer " + Token.toLatin1());
    const QJsonObject body = QJsonDocument::fromJson(seen.first().Body).object();
    EXPECT_EQ(body.value(QStringLiteral("homeId")).toInt(), 12);
    EXPECT_EQ(body.value(QStringLiteral("folder")).toString(), Folder);
}

TEST_F(CloudStoreTest, ASilentServerIsNoConnectionWithinTheTimeLimit)
{
    TTestCloudServer silent(true);
    TCaDllHolder_ZelAliyunOSS holder;
    EXPECT_EQ(holder.Init(silent.Url(), 1, Token, Folder), -9);
    EXPECT_EQ(TCaDllHolder_ZelAliyunOSS::GetErrMsgByID(-9), QStringLiteral("无法连接云服务器!"));
    // A failed Init ends the session: nothing else reaches a server.
    EXPECT_FALSE(holder.ListResources(Folder));
    EXPECT_FALSE(holder.IsSameNameResourceExist(QStringLiteral("a")));
}

TEST_F(CloudStoreTest, ListingWritesTheServersElements)
{
    QJsonObject withExtra = Element("工程/甲", "一层.xml", 10);
    withExtra.insert(QStringLiteral("owner"), QStringLiteral("dropped"));
    FServer.SetElements({withExtra, Element("工程/甲", "二层.AZGJK", 2000), Element("工程/乙", "other.xml", 1)});
    auto holder = Session();
    ASSERT_TRUE(holder->ListResources(Folder));
    const QByteArray text = ReadAll(CloudResultFilePath());
    ASSERT_TRUE(text.endsWith('\n'));
    const QByteArray firstLine = text.left(text.indexOf('\n'));
    EXPECT_TRUE(firstLine.startsWith("{\"res\":["));
    const QJsonArray res = QJsonDocument::fromJson(firstLine).object().value(QStringLiteral("res")).toArray();
    ASSERT_EQ(res.size(), 2);
    EXPECT_EQ(res[0].toObject(), Element("工程/甲", "一层.xml", 10));
    EXPECT_EQ(res[1].toObject(), Element("工程/甲", "二层.AZGJK", 2000));
    const QUrlQuery query(QUrl(QString::fromLatin1(FServer.Requests().last().Target)));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("path"), QUrl::FullyDecoded), Folder);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("home")), QStringLiteral("12"));
}

TEST_F(CloudStoreTest, SearchPassesNameAndExtension)
{
    FServer.SetElements({Element("工程/甲", "一层 a+b&c.xml", 10), Element("工程/甲", "一层.AZGJK", 1), Element("工程/甲", "二层.xml", 1)});
    auto holder = Session();
    ASSERT_TRUE(holder->FindResourcesByName(Folder, QStringLiteral("一层 a+b&c"), QStringLiteral("xml")));
    const QUrlQuery query(QUrl(QString::fromLatin1(FServer.Requests().last().Target)));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded), QStringLiteral("一层 a+b&c"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("ext"), QUrl::FullyDecoded), QStringLiteral("xml"));
    const QJsonArray res = ReadCloudResult(ReadAll(CloudResultFilePath()));
    ASSERT_EQ(res.size(), 1);
    EXPECT_EQ(res[0].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("一层 a+b&c.xml"));
}

TEST_F(CloudStoreTest, UploadAndDownloadMoveEqualBytes)
{
    QByteArray bytes(300 * 1024, '\0');
    QRandomGenerator rng(7);
    for (char& c : bytes)
        c = char(rng.bounded(256));
    const QString source = Local(QStringLiteral("源 文件.bin"));
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    auto holder = Session();
    EXPECT_FALSE(holder->IsSameNameResourceExist(QStringLiteral("模型.bin")));
    ASSERT_TRUE(holder->UploadFile(source, QStringLiteral("模型.bin")));
    EXPECT_EQ(FServer.File(Folder + QStringLiteral("/模型.bin")), bytes);
    EXPECT_TRUE(holder->IsSameNameResourceExist(QStringLiteral("模型.bin")));

    const QString target = Local(QStringLiteral("下载.bin"));
    ASSERT_TRUE(holder->DownloadFile(QStringLiteral("模型.bin"), target));
    EXPECT_EQ(ReadAll(target), bytes);
    EXPECT_FALSE(holder->UploadFile(Local(QStringLiteral("absent.bin")), QStringLiteral("x.bin")));
    EXPECT_FALSE(FServer.HasFile(Folder + QStringLiteral("/x.bin")));
}

TEST_F(CloudStoreTest, AFailedDownloadLeavesNothing)
{
    FServer.PutFile(Folder + QStringLiteral("/cut.bin"), QByteArray(200 * 1024, 'x'), true);
    auto holder = Session();
    const QString target = Local(QStringLiteral("cut.bin"));
    EXPECT_FALSE(holder->DownloadFile(QStringLiteral("cut.bin"), target));
    EXPECT_FALSE(holder->DownloadFile(QStringLiteral("absent.bin"), Local(QStringLiteral("absent.bin"))));
    EXPECT_TRUE(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty())
        << QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(',')).toStdString();
}

TEST_F(CloudStoreTest, TheLibraryExportsExactlyItsSixEntries)
{
    TCaDllHolder_ZelAliyunOSS holder;
    ASSERT_TRUE(holder.DllIsLoaded());
    for (const char* name : {"Init", "UploadFile", "DownloadFile", "ListResources", "FindResourcesByName", "IsSameNameResourceExist"})
        EXPECT_NE(holder.GetProc(QLatin1String(name)), nullptr) << name;
    // The client's own code stays inside the library.
    EXPECT_EQ(holder.GetProc(QStringLiteral("_Z9OssClientv")), nullptr);
}
