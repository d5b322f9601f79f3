#include "MessageServiceSupport.h"
#include <QFile>
#include <thread>

using namespace msgtest;

TEST(ServiceControlTest, RegistrationIsOneFileInTheUsersConfigurationFolder)
{
    TServiceFolder folder;
    TCaServiceManager manager;
    EXPECT_EQ(manager.Folder(), folder.Path(QStringLiteral("config/norvex-services")).toStdString());
    const TCaServiceConfig config{"显示名", 0x110, 2, 1, "\"/opt/a b/svc\" -x"};
    EXPECT_FALSE(manager.Open("Svc"));
    ASSERT_TRUE(manager.Create("Svc", config));
    EXPECT_FALSE(manager.Create("Svc", TCaServiceConfig{})) << "a taken name";
    const std::optional<TCaServiceConfig> back = manager.Open("Svc");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, config);

    // Written again from what was read, the file is the same.
    QFile first(QString::fromStdString(manager.RegistrationPath("Svc")));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray bytes = first.readAll();
    ASSERT_TRUE(manager.Create("Copy", *back));
    QFile second(QString::fromStdString(manager.RegistrationPath("Copy")));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(second.readAll(), bytes);

    EXPECT_TRUE(manager.Delete("Svc"));
    EXPECT_FALSE(manager.Open("Svc"));
    EXPECT_FALSE(manager.Delete("Svc"));
}

TEST(ServiceControlTest, BadNamesAndDamagedRegistrationsAreRefused)
{
    TServiceFolder folder;
    TCaServiceManager manager;
    for (const char* name : {"", ".", "..", "a/b", "../up"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(manager.Create(name, TCaServiceConfig{"x", 0x10, 3, 1, "/bin/true"}));
        EXPECT_FALSE(manager.Open(name));
        EXPECT_FALSE(manager.Start(name));
        EXPECT_EQ(manager.Query(name), TCaServiceState::Stopped);
    }
    EXPECT_FALSE(manager.Create("Svc", TCaServiceConfig{"x", 0x10, 3, 1, "/bin/true\nCommandLine=/bin/evil"}));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(manager.Folder())));
    const struct {
        const char* Name;
        QByteArray Text;
        bool Opens;
    } files[] = {
        {"NoCommand", "DisplayName=x\nType=16\n", false},
        {"BadNumbers", "Type=abc\nStartType=99999999999\nCommandLine=/bin/true\n", true},
        {"Binary", QByteArray("CommandLine=/bin/true\n\0\xff\xfe=\n", 27), true},
        {"Huge", QByteArray(70000, 'x'), false},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.Name);
        QFile file(QString::fromStdString(manager.RegistrationPath(f.Name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.Text);
        file.close();
        const std::optional<TCaServiceConfig> config = manager.Open(f.Name);
        EXPECT_EQ(config.has_value(), f.Opens);
        if (config) {
            EXPECT_EQ(config->CommandLine, "/bin/true");
            EXPECT_EQ(config->Type, 0x10u) << "a bad number keeps the default";
        }
    }
}

TEST(ServiceControlTest, CommandLinesSplitAtBlanksOutsideQuotes)
{
    const struct {
        const char* Line;
        std::vector<std::string> Args;
    } cases[] = {
        {"/opt/svc", {"/opt/svc"}},
        {"\"/opt/a b/svc\"", {"/opt/a b/svc"}},
        {"\"/opt/a b/svc\" -x  \"y z\"", {"/opt/a b/svc", "-x", "y z"}},
        {"  ", {}},
        {"\"\"", {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        EXPECT_EQ(TCaServiceManager::SplitCommandLine(c.Line), c.Args);
    }
}

TEST(ServiceControlTest, QueriesAndControlsGoOverTheServicesSocket)
{
    TServiceFolder folder;
    TCaServiceManager manager;
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(manager.Folder())));
    EXPECT_EQ(manager.Query("Svc"), TCaServiceState::Stopped) << "nothing answering";
    EXPECT_FALSE(manager.Control("Svc", TCaServiceCommand::Pause));

    std::vector<TCaServiceCommand> heard;
    TCaServiceState state = TCaServiceState::Running;
    TCaServiceControl control(manager.SocketPath("Svc"), [&](TCaServiceCommand c) {
        heard.push_back(c);
        if (c == TCaServiceCommand::Pause)
            state = TCaServiceState::Paused;
        else if (c == TCaServiceCommand::Continue)
            state = TCaServiceState::Running;
        else if (c == TCaServiceCommand::Stop)
            state = TCaServiceState::StopPending;
        return state;
    });
    ASSERT_TRUE(control.Listen());
    std::thread serving([&control] { control.Serve(); });
    EXPECT_EQ(manager.Query("Svc"), TCaServiceState::Running);
    TCaServiceState answer{};
    EXPECT_TRUE(manager.Control("Svc", TCaServiceCommand::Pause, &answer));
    EXPECT_EQ(answer, TCaServiceState::Paused);
    EXPECT_EQ(manager.Query("Svc"), TCaServiceState::Paused);
    EXPECT_TRUE(manager.Control("Svc", TCaServiceCommand::Continue, &answer));
    EXPECT_EQ(answer, TCaServiceState::Running);
    EXPECT_TRUE(manager.Control("Svc", TCaServiceCommand::Stop, &answer));
    EXPECT_EQ(answer, TCaServiceState::StopPending);
    // The socket is gone before the stop is answered.
    EXPECT_EQ(manager.Query("Svc"), TCaServiceState::Stopped);
    serving.join();
    EXPECT_EQ(heard, (std::vector<TCaServiceCommand>{TCaServiceCommand::Query, TCaServiceCommand::Pause,
                                                     TCaServiceCommand::Query, TCaServiceCommand::Continue,
                                                     TCaServiceCommand::Stop}));
}

TEST(ServiceControlTest, StartSpawnsTheCommandLineAndALiveProcessWithoutSocketIsPending)
{
    TServiceFolder folder;
    TCaServiceManager manager;
    const QString mark = folder.Path(QStringLiteral("mark"));
    const QString script = WriteScript(folder.Path(QStringLiteral("a b.sh")),
                                       "echo \"$CA_SERVICE_NAME $1\" > \"" + mark.toLocal8Bit() + "\"\nexec sleep 30");
    ASSERT_TRUE(manager.Create("Svc", TCaServiceConfig{"x", 0x10, 3, 1,
                                                       "\"" + script.toStdString() + "\" arg"}));
    ASSERT_TRUE(manager.Start("Svc"));
    ASSERT_TRUE(Eventually([&] { return LineCount(mark) == 1; }));
    QFile f(mark);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Svc arg\n"));
    EXPECT_EQ(manager.Query("Svc"), TCaServiceState::StartPending);
    QFile pid(QString::fromStdString(manager.PidPath("Svc")));
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    ::kill(pid.readAll().trimmed().toInt(), SIGKILL);
    EXPECT_TRUE(Eventually([&] { return manager.Query("Svc") == TCaServiceState::Stopped; }));

    ASSERT_TRUE(manager.Create("Missing", TCaServiceConfig{"x", 0x10, 3, 1, "/no/such/program"}));
    EXPECT_FALSE(manager.Start("Missing"));
    EXPECT_FALSE(manager.Start("Unregistered"));
}

TEST(ServiceControlTest, RegistrationTextRoundTrips)
{
    const TCaServiceConfig configs[] = {
        {},
        {"Norvex\xCF\xFB\xCF\xA2", 0x110, 2, 1, "\"/opt/a b/svc\""},
        {"a=b", 0, 4294967295u, 0, "x=y z"},
    };
    for (const TCaServiceConfig& c : configs) {
        const std::string text = TCaServiceManager::FormatRegistration(c);
        const std::optional<TCaServiceConfig> back = TCaServiceManager::ParseRegistration(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(*back, c);
        EXPECT_EQ(TCaServiceManager::FormatRegistration(*back), text);
    }
    EXPECT_FALSE(TCaServiceManager::ParseRegistration(std::string(TCaServiceManager::MaxRegistrationBytes + 1, '\n')));
    EXPECT_FALSE(TCaServiceManager::ParseRegistration("Type=-1\nStartType=1\n"));
    EXPECT_EQ(TCaServiceManager::ParseRegistration("Type=-1\nCommandLine=/x\n")->Type, 0x10u) << "no negative numbers";
}
