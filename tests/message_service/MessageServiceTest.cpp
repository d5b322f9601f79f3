#include "BusiModel/foundation/unSysUtils.h"
#include "MessageServiceSupport.h"
#include "unZelMessageService.h"
#include "unZelRovoSer.h"
#include <QFile>
#include <QProcess>

using namespace msgtest;

namespace {

class MessageServiceTest : public ::testing::Test {
protected:
    QString Folder() const { return FDir.path() + QLatin1Char('/'); }
    void Config(const QByteArray& AText)
    {
        QFile f(Folder() + QStringLiteral("config.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(AText);
    }
    QTemporaryDir FDir;
};

} // namespace

TEST_F(MessageServiceTest, FirstDelayThenRefreshIntervalFromConfig)
{
    const struct {
        const char* Name;
        QByteArray Config; // empty: no file
        int First, Then;
        const char* Client;
        bool RunsAfterTick = true;
    } cases[] = {
        {"no config.ini", "", 20000, 3600000, "zelmsg.exe"},
        {"only Interval", "[Refresh]\nInterval=60000\n", 3600000, 60000, "zelmsg.exe"},
        {"all three", "[Refresh]\nInterval=300\nStartInterval=200\nInvokeName=client.sh\n", 200, 300, "client.sh"},
        {"another section", "[Other]\nInterval=5\n", 3600000, 3600000, "zelmsg.exe"},
        {"a path upward", "[Refresh]\nInvokeName=../bin/evil\n", 3600000, 3600000, "zelmsg.exe"},
        {"a folder", "[Refresh]\nInvokeName=sub/evil\n", 3600000, 3600000, "zelmsg.exe"},
        {"a backslash", "[Refresh]\nInvokeName=sub\\evil.exe\n", 3600000, 3600000, "zelmsg.exe"},
        {"interval 0 never fires again", "[Refresh]\nInterval=0\nStartInterval=50\n", 50, 0, "zelmsg.exe", false},
        {"negative interval", "[Refresh]\nInterval=-5\nStartInterval=50\n", 50, 0, "zelmsg.exe", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(Folder() + QStringLiteral("config.ini"));
        if (!c.Config.isEmpty())
            Config(c.Config);
        TZelMessageService service(Folder());
        service.ServiceCreate();
        EXPECT_FALSE(service.tmrRefresh().isActive());
        EXPECT_EQ(service.tmrRefresh().interval(), c.First);
        EXPECT_EQ(service.ClientName(), QString::fromLatin1(c.Client));
        bool started = false;
        service.ServiceStart(started);
        EXPECT_TRUE(started);
        EXPECT_TRUE(service.tmrRefresh().isActive());
        service.tmrRefreshTimer();
        EXPECT_EQ(service.tmrRefresh().interval(), c.Then);
        EXPECT_EQ(service.tmrRefresh().isActive(), c.RunsAfterTick);
        service.tmrRefreshTimer();
        EXPECT_EQ(service.tmrRefresh().interval(), c.Then);
    }
}

TEST_F(MessageServiceTest, TheTickStartsTheNamedClientFromTheFolder)
{
    const QString marks = FDir.filePath(QStringLiteral("marks"));
    WriteScript(FDir.filePath(QStringLiteral("客户端.sh")), "echo tick >> \"" + marks.toLocal8Bit() + "\"");
    // The file is in code page 936, as the program's ini files are.
    Config(StringToAnsi(QStringLiteral("[Refresh]\nInvokeName=客户端.sh\n")));
    TZelMessageService service(Folder());
    service.ServiceCreate();
    service.tmrRefreshTimer();
    EXPECT_TRUE(Eventually([&] { return LineCount(marks) == 1; }));
    service.tmrRefreshTimer();
    EXPECT_TRUE(Eventually([&] { return LineCount(marks) == 2; }));
}

TEST_F(MessageServiceTest, ControlsOnlySwitchTheTimerOnTheMainThread)
{
    TZelMessageService service(Folder());
    service.ServiceCreate();
    bool done = false;
    service.ServiceStart(done);
    ASSERT_TRUE(service.tmrRefresh().isActive());
    EXPECT_EQ(service.Control(TCaServiceCommand::Query), TCaServiceState::Running);
    EXPECT_EQ(service.Control(TCaServiceCommand::Continue), TCaServiceState::Running) << "not paused";

    EXPECT_EQ(service.Control(TCaServiceCommand::Pause), TCaServiceState::Paused);
    EXPECT_TRUE(service.tmrRefresh().isActive()) << "queued, not switched from the service thread";
    QCoreApplication::processEvents();
    EXPECT_FALSE(service.tmrRefresh().isActive());
    EXPECT_EQ(service.State(), TCaServiceState::Paused);

    EXPECT_EQ(service.Control(TCaServiceCommand::Continue), TCaServiceState::Running);
    QCoreApplication::processEvents();
    EXPECT_TRUE(service.tmrRefresh().isActive());

    int finished = 0;
    QObject::connect(&service, &TZelMessageService::Finished, [&finished] { ++finished; });
    EXPECT_EQ(service.Control(TCaServiceCommand::Stop), TCaServiceState::StopPending);
    QCoreApplication::processEvents();
    EXPECT_FALSE(service.tmrRefresh().isActive());
    EXPECT_EQ(service.State(), TCaServiceState::Stopped);
    EXPECT_EQ(finished, 1);

    service.ServiceStart(done);
    service.ServiceShutdown();
    EXPECT_FALSE(service.tmrRefresh().isActive());
    EXPECT_EQ(finished, 2);
}

TEST(MessageServiceProcessTest, EndToEndMarksWhileRunningNoneWhilePausedEndsOnStop)
{
    TServiceFolder folder;
    // The program copied into a folder with a blank in its name, beside its config and client.
    const QString dir = folder.Path(QStringLiteral("svc dir"));
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString program = dir + QStringLiteral("/ZelMessageService");
    ASSERT_TRUE(QFile::copy(QStringLiteral(CA_ZELMESSAGESERVICE_PROGRAM), program));
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString marks = folder.Path(QStringLiteral("marks"));
    WriteScript(dir + QStringLiteral("/client.sh"), "echo mark >> \"" + marks.toLocal8Bit() + "\"");
    QFile ini(dir + QStringLiteral("/config.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Refresh]\nStartInterval=200\nInterval=300\nInvokeName=client.sh\n");
    ini.close();

    TZelRovoSer ser = TZelRovoSer::CreateDefault();
    ASSERT_TRUE(ser.CreateService(program.toStdString()));
    TCaServiceManager manager;
    ASSERT_TRUE(ser.StartService());
    ASSERT_TRUE(Eventually([&] { return manager.Query("ZelMessageService") == TCaServiceState::Running; }));
    QFile pidFile(QString::fromStdString(manager.PidPath("ZelMessageService")));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const int pid = pidFile.readAll().trimmed().toInt();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(Eventually([&] { return LineCount(marks) >= 2; }));

    ASSERT_TRUE(manager.Control("ZelMessageService", TCaServiceCommand::Pause));
    // A client started just before the pause may still be writing.
    QThread::msleep(300);
    const int paused = LineCount(marks);
    QThread::msleep(1000);
    EXPECT_EQ(LineCount(marks), paused) << "no client starts while paused";
    ASSERT_TRUE(ser.StartService()) << "continued";
    EXPECT_TRUE(Eventually([&] { return LineCount(marks) > paused; }));

    ASSERT_TRUE(ser.StopService());
    EXPECT_EQ(manager.Query("ZelMessageService"), TCaServiceState::Stopped);
    EXPECT_TRUE(Eventually([pid] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
    })) << "the process ends on stop";
}

TEST(MessageServiceProcessTest, InstallAndUninstallRegisterManualStart)
{
    TServiceFolder folder;
    const QString program = QStringLiteral(CA_ZELMESSAGESERVICE_PROGRAM);
    EXPECT_EQ(QProcess::execute(program, {QStringLiteral("--install")}), 0);
    const std::optional<TCaServiceConfig> config = TCaServiceManager().Open("ZelMessageService");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->StartType, TCaServiceManager::StartManual);
    EXPECT_EQ(TCaServiceManager::SplitCommandLine(config->CommandLine), std::vector<std::string>{program.toStdString()});
    EXPECT_NE(QProcess::execute(program, {QStringLiteral("--install")}), 0) << "already registered";
    EXPECT_EQ(QProcess::execute(program, {QStringLiteral("--uninstall")}), 0);
    EXPECT_FALSE(TCaServiceManager().Open("ZelMessageService"));
}

TEST(MessageServiceProcessTest, SigtermShutsTheServiceDown)
{
    TServiceFolder folder;
    TZelRovoSer ser = TZelRovoSer::CreateDefault();
    ASSERT_TRUE(ser.CreateService(CA_ZELMESSAGESERVICE_PROGRAM));
    TCaServiceManager manager;
    ASSERT_TRUE(ser.StartService());
    ASSERT_TRUE(Eventually([&] { return manager.Query("ZelMessageService") == TCaServiceState::Running; }));
    QFile pidFile(QString::fromStdString(manager.PidPath("ZelMessageService")));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const int pid = pidFile.readAll().trimmed().toInt();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    EXPECT_TRUE(Eventually([&] {
        return manager.Query("ZelMessageService") == TCaServiceState::Stopped &&
               !QFile::exists(QString::fromStdString(manager.SocketPath("ZelMessageService")));
    }));
    EXPECT_TRUE(ser.StartService()) << "started again after the shutdown";
    ASSERT_TRUE(Eventually([&] { return manager.Query("ZelMessageService") == TCaServiceState::Running; }));
    EXPECT_TRUE(ser.StopService());
}
