#include "Forms/online/unDllImp.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "Platform/unShell.h"
#include "QuietRecorder.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString FakeLib(const char* name) { return QStringLiteral(FAKE_LIB_DIR "/libfake_%1.so").arg(QLatin1String(name)); }

// Every box the model would show and every Qt message while a test runs.
class HolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FQuiet = std::make_unique<TQuietRecorder>();
        FOldCommon = platform::CommonProgramFilesSetting();
    }
    void TearDown() override
    {
        FQuiet.reset();
        platform::CommonProgramFilesSetting() = FOldCommon;
        EXPECT_TRUE(TQuietRecorder::Seen().isEmpty()) << TQuietRecorder::Seen().join(QLatin1Char('\n')).toStdString();
    }
    // Copies a library file under a holder's own name into the test's folder.
    QString Place(const QString& from, const QString& subFolder, const QString& name)
    {
        const QString folder = FDir.filePath(subFolder);
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString to = QDir(folder).filePath(name);
        EXPECT_TRUE(QFile::copy(from, to));
        return to;
    }
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = FDir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QTemporaryDir FDir;
    std::unique_ptr<TQuietRecorder> FQuiet;
    QString FOldCommon;
};

template <class T> T Entry(const QString& lib, const char* name)
{
    return reinterpret_cast<T>(QLibrary(lib).resolve(name));
}

// An ELF header of a 32-bit x86 shared object: a library of the wrong width.
QByteArray Elf32Header()
{
    QByteArray h(52, '\0');
    h[0] = 0x7f, h[1] = 'E', h[2] = 'L', h[3] = 'F';
    h[4] = 1; // 32-bit
    h[5] = 1; // little endian
    h[6] = 1;
    h[16] = 3; // shared object
    h[18] = 3; // i386
    h[20] = 1;
    h[40] = 52;
    return h;
}

} // namespace

TEST_F(HolderTest, BulletinWithEveryEntryAnswersWhatTheLibraryAnswers)
{
    const QString lib = FakeLib("bulletin_all");
    TCaDllHolder_Bulletin holder(lib);
    ASSERT_TRUE(holder.DllIsLoaded());
    EXPECT_EQ(holder.GetDllPath(), lib);
    holder.SetConfigPath(QStringLiteral("/cfg/中文.ini"));
    EXPECT_EQ(QString::fromUtf16(Entry<const char16_t* (*)()>(lib, "FakeConfigPath")()), QStringLiteral("/cfg/中文.ini"));
    EXPECT_EQ(holder.CompareSvrVersion(QStringLiteral("1.0 中文")), 2);
    EXPECT_EQ(holder.CompareSvrVersion(QStringLiteral("9")), -1);
    EXPECT_EQ(holder.GetServerVersion(), QStringLiteral("2.0.1 中文"));
    holder.CallAvsOnlineUpdate();
    holder.CallAvsOnlineUpdate();
    EXPECT_EQ(Entry<int32_t (*)()>(lib, "FakeUpdates")(), 2);
    EXPECT_NE(holder.GetProc(QStringLiteral("setConfigPath")), nullptr);
    EXPECT_EQ(holder.GetProc(QStringLiteral("SETCONFIGPATH")), nullptr) << "entries are found by their exact name";
}

TEST_F(HolderTest, MissingEntriesAndThrowingEntriesGiveTheFailureValues)
{
    {
        TCaDllHolder_Bulletin some(FakeLib("bulletin_some"));
        ASSERT_TRUE(some.DllIsLoaded());
        EXPECT_EQ(some.CompareSvrVersion(QStringLiteral("1.0 中文")), 0);
        some.CallAvsOnlineUpdate();
        // A library without a version gives no text, not an error.
        const QString version = some.GetServerVersion();
        EXPECT_TRUE(version.isNull());
    }
    TCaDllHolder_Bulletin throwing(FakeLib("bulletin_throw"));
    ASSERT_TRUE(throwing.DllIsLoaded());
    throwing.SetConfigPath(QStringLiteral("x"));
    EXPECT_EQ(throwing.CompareSvrVersion(QStringLiteral("1.0 中文")), 0);
    EXPECT_TRUE(throwing.GetServerVersion().isNull());
    throwing.CallAvsOnlineUpdate();
}

TEST_F(HolderTest, MessageServiceHolderTakesItsLibraryFromTheCommonFolder)
{
    platform::CommonProgramFilesSetting() = FDir.path();
    struct Case {
        const char* lib;
        bool registered, started, stopped;
    };
    // One library at a time under the holder's own name, each in a folder of its own.
    const Case cases[] = {{"zelmessage_all", true, true, true}, {"zelmessage_some", true, false, false}, {"zelmessage_throw", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lib);
        platform::CommonProgramFilesSetting() = FDir.filePath(QLatin1String(c.lib));
        const QString placed = Place(FakeLib(c.lib), QLatin1String(c.lib) + QStringLiteral("/Norvex/Msg"), QStringLiteral("libZelMessageIntf.so"));
        TCaDllHolder_ZelMessage holder;
        EXPECT_EQ(holder.GetDllPath(), placed);
        ASSERT_TRUE(holder.DllIsLoaded());
        EXPECT_EQ(holder.ZelRovoIsRegistered(), c.registered);
        EXPECT_EQ(holder.ZelRovoStartServices(), c.started);
        EXPECT_EQ(holder.ZelRovoStopServices(), c.stopped);
    }
}

TEST_F(HolderTest, CloudHolderPassesAnsiTextsAsGbkBytes)
{
    const QString lib = FakeLib("oss_all");
    TCaDllHolder_ZelAliyunOSS holder(lib);
    ASSERT_TRUE(holder.DllIsLoaded());
    auto args = [&] { return QByteArray(Entry<const char* (*)()>(lib, "FakeArgs")()); };
    const QByteArray gbk = StringToAnsi(QStringLiteral("中文"));
    ASSERT_EQ(gbk, QByteArray("\xd6\xd0\xce\xc4"));
    EXPECT_EQ(holder.Init(QStringLiteral("https://h/"), 3, QStringLiteral("tok"), QStringLiteral("中文")), 0);
    EXPECT_EQ(args(), "https://h/|3|tok|" + gbk);
    EXPECT_EQ(holder.Init(QStringLiteral("https://h/"), 7, QStringLiteral("tok"), QString()), -2);
    EXPECT_EQ(args(), "https://h/|7|tok|");
    EXPECT_TRUE(holder.UploadFile(QStringLiteral("/tmp/中文.xml"), QStringLiteral("中文.xml")));
    EXPECT_EQ(args(), "/tmp/" + gbk + ".xml|" + gbk + ".xml");
    EXPECT_TRUE(holder.DownloadFile(QStringLiteral("a"), QStringLiteral("b")));
    EXPECT_EQ(args(), "a|b");
    EXPECT_TRUE(holder.ListResources(QStringLiteral("中文")));
    EXPECT_EQ(args(), gbk);
    EXPECT_TRUE(holder.FindResourcesByName(QStringLiteral("f"), QStringLiteral("中文"), QStringLiteral("xml")));
    EXPECT_EQ(args(), "f|" + gbk + "|xml");
    EXPECT_TRUE(holder.IsSameNameResourceExist(QStringLiteral("x")));
    EXPECT_FALSE(holder.IsSameNameResourceExist(QStringLiteral("none")));
}

TEST_F(HolderTest, CloudHolderWithMissingOrThrowingEntriesFails)
{
    {
        TCaDllHolder_ZelAliyunOSS some(FakeLib("oss_some"));
        ASSERT_TRUE(some.DllIsLoaded());
        EXPECT_EQ(some.Init(QStringLiteral("https://h/"), 1, QStringLiteral("t"), QStringLiteral("f")), 0);
        EXPECT_TRUE(some.ListResources(QStringLiteral("f")));
        EXPECT_FALSE(some.UploadFile(QStringLiteral("a"), QStringLiteral("b")));
        EXPECT_FALSE(some.DownloadFile(QStringLiteral("a"), QStringLiteral("b")));
        EXPECT_FALSE(some.FindResourcesByName(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")));
        EXPECT_FALSE(some.IsSameNameResourceExist(QStringLiteral("a")));
    }
    TCaDllHolder_ZelAliyunOSS throwing(FakeLib("oss_throw"));
    ASSERT_TRUE(throwing.DllIsLoaded());
    EXPECT_EQ(throwing.Init(QStringLiteral("https://h/"), 1, QStringLiteral("t"), QStringLiteral("f")), -1);
    EXPECT_FALSE(throwing.ListResources(QStringLiteral("f")));
    EXPECT_FALSE(throwing.UploadFile(QStringLiteral("a"), QStringLiteral("b")));
    EXPECT_FALSE(throwing.DownloadFile(QStringLiteral("a"), QStringLiteral("b")));
    EXPECT_FALSE(throwing.FindResourcesByName(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")));
    EXPECT_FALSE(throwing.IsSameNameResourceExist(QStringLiteral("a")));
}

TEST_F(HolderTest, MissingOrUnloadableLibrariesGiveEveryFailureValue)
{
    platform::CommonProgramFilesSetting() = FDir.path();
    // A text file and a library of the wrong width under the holders' own names.
    QDir().mkpath(FDir.filePath(QStringLiteral("Norvex/Msg")));
    QDir().mkpath(FDir.filePath(QStringLiteral("Norvex/AliyunOSS")));
    Write(QStringLiteral("Norvex/Msg/libZelMessageIntf.so"), "not a library\n");
    Write(QStringLiteral("Norvex/AliyunOSS/libZelAliyunOSS.so"), Elf32Header());
    const QString text = Write(QStringLiteral("libbulletin.so"), "not a library\n");

    TCaDllHolder_ZelMessage msg;
    EXPECT_FALSE(msg.DllIsLoaded());
    EXPECT_EQ(msg.hDllInstance, 0u);
    EXPECT_FALSE(msg.ZelRovoIsRegistered());
    EXPECT_FALSE(msg.ZelRovoStartServices());
    EXPECT_FALSE(msg.ZelRovoStopServices());
    EXPECT_EQ(msg.GetProc(QStringLiteral("ZelRovoIsRegistered")), nullptr);

    TCaDllHolder_ZelAliyunOSS oss;
    EXPECT_FALSE(oss.DllIsLoaded());
    const qint32 code = oss.Init(QStringLiteral("https://h/"), 1, QStringLiteral("t"), QStringLiteral("f"));
    EXPECT_EQ(code, -1);
    EXPECT_EQ(TCaDllHolder_ZelAliyunOSS::GetErrMsgByID(code), QStringLiteral("未知错误！"));
    EXPECT_FALSE(oss.UploadFile(QStringLiteral("a"), QStringLiteral("b")));
    EXPECT_FALSE(oss.DownloadFile(QStringLiteral("a"), QStringLiteral("b")));
    EXPECT_FALSE(oss.ListResources(QStringLiteral("a")));
    EXPECT_FALSE(oss.FindResourcesByName(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")));
    EXPECT_FALSE(oss.IsSameNameResourceExist(QStringLiteral("a")));

    for (const QString& path : {text, FDir.filePath(QStringLiteral("absent/libbulletin.so"))}) {
        TCaDllHolder_Bulletin bulletin(path);
        EXPECT_FALSE(bulletin.DllIsLoaded());
        bulletin.SetConfigPath(QStringLiteral("x"));
        EXPECT_EQ(bulletin.CompareSvrVersion(QStringLiteral("1.0 中文")), 0);
        EXPECT_TRUE(bulletin.GetServerVersion().isNull());
        bulletin.CallAvsOnlineUpdate();
    }
}

TEST_F(HolderTest, BulletinIsTakenFromTheProgramFolderAndNoneIsShipped)
{
    EXPECT_EQ(TCaDllHolder_Bulletin::DefaultDllPath(), QCoreApplication::applicationDirPath() + QStringLiteral("/libbulletin.so"));
    TCaDllHolder_Bulletin holder;
    EXPECT_FALSE(holder.DllIsLoaded());
    EXPECT_TRUE(holder.GetServerVersion().isNull());
}

TEST(ErrMsgByID, EachCodeOfTheTableAndNoneBeyond)
{
    const std::pair<qint32, const char16_t*> table[] = {
        {0, u"成功！"},          {-1, u"未知错误！"},      {-2, u"空间未找到！"}, {-3, u"参数不正确！"},
        {-4, u"无访问权限!"},    {-5, u"用户未找到!"},     {-6, u"上传失败!"},    {-7, u"下载失败!"},
        {-8, u"查询失败!"},      {-9, u"无法连接云服务器!"}, {1, u""},            {-10, u""},
    };
    for (const auto& [code, text] : table)
        EXPECT_EQ(TCaDllHolder_ZelAliyunOSS::GetErrMsgByID(code), QString::fromUtf16(text)) << code;
}

TEST(CommonDllFolder, JoinsWithExactlyOneSeparator)
{
    const QString old = platform::CommonProgramFilesSetting();
    struct Case {
        const char* setting;
        const char* product;
        QString expected;
    };
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/lib/");
    const Case cases[] = {
        {"/opt/common", "Msg", QStringLiteral("/opt/common/Norvex/Msg/")},
        {"/opt/common/", "Msg", QStringLiteral("/opt/common/Norvex/Msg/")},
        {"C:\\Common Files\\", "AliyunOSS", QStringLiteral("C:/Common Files/Norvex/AliyunOSS/")},
        {"/opt/common", "", QStringLiteral("/opt/common/Norvex/")},
        {"", "Msg", beside + QStringLiteral("Norvex/Msg/")},
        {"  ", "", beside + QStringLiteral("Norvex/")},
    };
    for (const Case& c : cases) {
        platform::CommonProgramFilesSetting() = QString::fromUtf8(c.setting);
        EXPECT_EQ(GetCommonDllFolder(QString::fromUtf8(c.product)), c.expected) << c.setting << " " << c.product;
    }
    platform::CommonProgramFilesSetting() = old;
    EXPECT_EQ(WithTrailingBackslash(QStringLiteral(" \t")), QString());
    EXPECT_EQ(WithTrailingBackslash(QStringLiteral("a\\")), QStringLiteral("a/"));
    EXPECT_EQ(WithTrailingBackslash(QStringLiteral("a")), QStringLiteral("a/"));
}
