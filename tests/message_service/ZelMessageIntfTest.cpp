#include "BusiModel/foundation/unSysUtils.h"
#include "Forms/online/unDllImp.h"
#include "MessageServiceSupport.h"
#include "TestLibrarySymbols.h"
#include "TestSupport.h"
#include "unZelRovoSer.h"
#include <QLibrary>
#include <QProcess>

using namespace msgtest;

namespace {

using TBoolProc = unsigned char (*)();
using TCreateProc = unsigned char (*)(const char*);

// The control library as a native host uses it.
class TIntf {
public:
    TIntf() : FLibrary(QStringLiteral(CA_ZELMESSAGEINTF_LIBRARY))
    {
        EXPECT_TRUE(FLibrary.load()) << FLibrary.errorString().toStdString();
    }
    bool Call(const char* AName)
    {
        auto f = reinterpret_cast<TBoolProc>(FLibrary.resolve(AName));
        EXPECT_NE(f, nullptr) << AName;
        const unsigned char r = f ? f() : 0;
        EXPECT_LE(r, 1) << "a Boolean is one byte, 0 or 1";
        return r == 1;
    }
    bool IsRegistered() { return Call("ZelRovoIsRegistered"); }
    bool Start() { return Call("ZelRovoStartServices"); }
    bool Stop() { return Call("ZelRovoStopServices"); }
    bool Create(const QString& APath)
    {
        auto f = reinterpret_cast<TCreateProc>(FLibrary.resolve("ZelRovoCreateServices"));
        EXPECT_NE(f, nullptr);
        return f && f(StringToAnsi(APath).constData()) == 1;
    }

private:
    QLibrary FLibrary;
};

TCaServiceState State()
{
    return TCaServiceManager().Query(TZelRovoSer::DefaultServiceName);
}

bool Settles(TCaServiceState AState)
{
    return Eventually([AState] { return State() == AState; });
}

} // namespace

TEST(ZelMessageIntfTest, OnlyTheSevenEntriesAreExported)
{
    const QStringList names = testsupport::DefinedDynamicSymbols(QStringLiteral(CA_ZELMESSAGEINTF_LIBRARY));
    EXPECT_EQ(names, QStringList({"Java_com_norvex_home_QelMessage_haveInstalled", "Java_com_norvex_home_QelMessage_start",
                                  "Java_com_norvex_home_QelMessage_stop", "ZelRovoCreateServices", "ZelRovoIsRegistered",
                                  "ZelRovoStartServices", "ZelRovoStopServices"}));
}

TEST(ZelMessageIntfTest, NamesAndPathsOfTheRegistration)
{
    EXPECT_EQ(TZelRovoSer("  Other\t").ServiceName(), "Other");
    EXPECT_EQ(TZelRovoSer("   ").ServiceName(), "ZelMessageService");
    EXPECT_EQ(TZelRovoSer::CreateDefault().ServiceName(), "ZelMessageService");
    EXPECT_EQ(AnsiToString(TZelRovoSer::DisplayName()), QStringLiteral("Norvex消息精灵"));

    const struct {
        const char* Passed;
        const char* Stored;
    } cases[] = {
        {"/opt/a b/svc", "\"/opt/a b/svc\""},
        {"\"/opt/a b/svc\"", "\"/opt/a b/svc\""},
        {"/opt/svc", "/opt/svc"},
        {"/opt/安装 目录/svc", "\"/opt/安装 目录/svc\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Passed);
        TServiceFolder folder;
        TIntf intf;
        ASSERT_TRUE(intf.Create(QString::fromUtf8(c.Passed)));
        const std::optional<TCaServiceConfig> config = TCaServiceManager().Open("ZelMessageService");
        ASSERT_TRUE(config);
        EXPECT_EQ(config->CommandLine, c.Stored);
        EXPECT_EQ(config->Type, 0x110u);
        EXPECT_EQ(config->StartType, 2u);
        EXPECT_EQ(config->ErrorControl, 1u);
        EXPECT_EQ(config->DisplayName, TZelRovoSer::DisplayName());
    }
}

TEST(ZelMessageIntfTest, NotInstalledEverythingIsFalseAndASecondCreateIsRefused)
{
    TServiceFolder folder;
    TIntf intf;
    TCaDllHolder_ZelMessage holder(QStringLiteral(CA_ZELMESSAGEINTF_LIBRARY));
    ASSERT_TRUE(holder.DllIsLoaded());
    EXPECT_FALSE(intf.IsRegistered());
    EXPECT_FALSE(intf.Start());
    EXPECT_FALSE(intf.Stop());
    EXPECT_FALSE(holder.ZelRovoIsRegistered());
    EXPECT_FALSE(holder.ZelRovoStartServices());
    EXPECT_FALSE(holder.ZelRovoStopServices());

    EXPECT_TRUE(intf.Create(QStringLiteral("/opt/svc")));
    EXPECT_FALSE(intf.Create(QStringLiteral("/opt/other"))) << "the same name";
    EXPECT_TRUE(intf.IsRegistered());
    EXPECT_TRUE(holder.ZelRovoIsRegistered());
    // Registered, but the program cannot be run.
    EXPECT_FALSE(holder.ZelRovoStartServices());
    EXPECT_FALSE(holder.ZelRovoStopServices()) << "nothing answers";
}

TEST(ZelMessageIntfTest, StartPauseContinueStopOfTheRealService)
{
    TServiceFolder folder;
    TIntf intf;
    TCaDllHolder_ZelMessage holder(QStringLiteral(CA_ZELMESSAGEINTF_LIBRARY));
    ASSERT_TRUE(intf.Create(QStringLiteral(CA_ZELMESSAGESERVICE_PROGRAM)));
    EXPECT_EQ(State(), TCaServiceState::Stopped);

    EXPECT_TRUE(holder.ZelRovoStartServices());
    ASSERT_TRUE(Settles(TCaServiceState::Running));
    EXPECT_FALSE(intf.Start()) << "already running";
    EXPECT_FALSE(holder.ZelRovoStartServices());
    EXPECT_EQ(State(), TCaServiceState::Running);

    TCaServiceState paused{};
    ASSERT_TRUE(TCaServiceManager().Control("ZelMessageService", TCaServiceCommand::Pause, &paused));
    EXPECT_EQ(paused, TCaServiceState::Paused);
    EXPECT_EQ(State(), TCaServiceState::Paused);
    EXPECT_TRUE(intf.Start()) << "a paused service is continued";
    EXPECT_EQ(State(), TCaServiceState::Running);

    EXPECT_TRUE(holder.ZelRovoStopServices());
    EXPECT_EQ(State(), TCaServiceState::Stopped);
    EXPECT_FALSE(intf.Stop()) << "nothing answers any more";
    // Started again after a stop.
    EXPECT_TRUE(intf.Start());
    ASSERT_TRUE(Settles(TCaServiceState::Running));
    EXPECT_TRUE(intf.Stop());
    EXPECT_EQ(State(), TCaServiceState::Stopped);
}

TEST(ZelMessageIntfTest, JavaHostGetsTheExportsAnswers)
{
    TServiceFolder folder;
    const QString src = folder.Path(QStringLiteral("src/com/norvex/home"));
    ASSERT_TRUE(QDir().mkpath(src));
    QFile java(src + QStringLiteral("/QelMessage.java"));
    ASSERT_TRUE(java.open(QIODevice::WriteOnly));
    java.write("package com.norvex.home;\n"
               "public class QelMessage {\n"
               "  public static native boolean haveInstalled();\n"
               "  public static native boolean start();\n"
               "  public static native boolean stop();\n"
               "  public static void main(String[] a) {\n"
               "    System.load(a[0]);\n"
               "    StringBuilder s = new StringBuilder();\n"
               "    for (int i = 1; i < a.length; i++) {\n"
               "      boolean r = a[i].equals(\"haveInstalled\") ? haveInstalled() : a[i].equals(\"start\") ? start() : stop();\n"
               "      s.append(r ? '1' : '0');\n"
               "    }\n"
               "    System.out.print(s);\n"
               "  }\n"
               "}\n");
    java.close();
    const QString classes = folder.Path(QStringLiteral("classes"));
    QProcess javac;
    javac.start(QStringLiteral(CA_JAVAC), {QStringLiteral("-d"), classes, java.fileName()});
    ASSERT_TRUE(javac.waitForFinished(120000));
    ASSERT_EQ(javac.exitCode(), 0) << javac.readAllStandardError().toStdString();

    const auto run = [&](const QStringList& AOps) {
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!QStringLiteral(CA_ASAN_RUNTIME).isEmpty()) {
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(CA_ASAN_RUNTIME));
            env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:handle_segv=0:allow_user_segv_handler=1"));
        }
        host.setProcessEnvironment(env);
        host.start(QStringLiteral(CA_JAVA), QStringList{QStringLiteral("-cp"), classes, QStringLiteral("com.norvex.home.QelMessage"),
                                                        QStringLiteral(CA_ZELMESSAGEINTF_LIBRARY)} + AOps);
        EXPECT_TRUE(host.waitForFinished(120000));
        EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
        return QString::fromLatin1(host.readAllStandardOutput());
    };
    const QString ops[] = {QStringLiteral("haveInstalled"), QStringLiteral("start"), QStringLiteral("stop")};
    const auto bit = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };

    TIntf intf;
    // Not installed: each entry as the export answers.
    EXPECT_EQ(run({ops[0], ops[1], ops[2]}), bit(intf.IsRegistered()) + bit(intf.Start()) + bit(intf.Stop()));
    ASSERT_TRUE(intf.Create(QStringLiteral(CA_ZELMESSAGESERVICE_PROGRAM)));
    EXPECT_EQ(run({ops[0]}), bit(intf.IsRegistered()));
    EXPECT_EQ(run({ops[1]}), QStringLiteral("1"));
    ASSERT_TRUE(Settles(TCaServiceState::Running));
    // Running: start answers false from both.
    EXPECT_EQ(run({ops[1]}), bit(intf.Start()));
    EXPECT_EQ(run({ops[2]}), QStringLiteral("1"));
    EXPECT_EQ(State(), TCaServiceState::Stopped);
    EXPECT_EQ(run({ops[2]}), bit(intf.Stop()));
}
