// The monitors the layout code sees: the real screens, or the ones a test stands in.
#include "Platform/unMonitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

// Checks the monitor queries first against Qt's own screen list, then against lists handed in by a
// replaceable source. The source outlives the test that sets it, so the first test clears it
// before reading and the second clears it before it ends. An empty function means the actual
// screens are asked again.
TEST(Monitors, RealScreensWithThePrimaryOneMarked)
{
    platform::SetMonitorSource({});
    const QList<platform::TMonitorInfo> all = platform::Monitors();
    ASSERT_EQ(all.size(), QGuiApplication::screens().size());
    ASSERT_FALSE(all.isEmpty());
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const auto& m) { return m.Primary; }), 1);
    EXPECT_EQ(platform::PrimaryScreenSize(), QGuiApplication::primaryScreen()->geometry().size());
    EXPECT_EQ(platform::MonitorCount(), int(all.size()));
}

TEST(Monitors, StoodInScreensAnswerUntilTheSourceIsReset)
{
    platform::SetMonitorSource([] {
        // The primary monitor is second and its neighbour has negative x, so 1366 x 768 must come
        // from the flag, not from position 0.
        return QList<platform::TMonitorInfo>{{QRect(-1920, 0, 1920, 1080), false}, {QRect(0, 0, 1366, 768), true}};
    });
    EXPECT_EQ(platform::MonitorCount(), 2);
    EXPECT_EQ(platform::PrimaryScreenSize(), QSize(1366, 768));
    // A source that returns no monitors is not the same as no source: the count is 0, without
    // falling back to the screens.
    platform::SetMonitorSource([] { return QList<platform::TMonitorInfo>{}; });
    EXPECT_EQ(platform::MonitorCount(), 0);
    EXPECT_TRUE(platform::PrimaryScreenSize().isEmpty());
    platform::SetMonitorSource({});
    EXPECT_EQ(platform::MonitorCount(), int(QGuiApplication::screens().size()));
}
