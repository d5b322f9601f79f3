// Which layout the main window loads at its first showing and on "还原默认", with screens
// stood in: system layouts by screen size, two monitors, version marks, the current layout's
// name and digest.
#include "BusiModel/foundation/unAppPaths.h"
#include "DockTestWindow.h"
#include "Platform/unMonitors.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
using platform::TMonitorInfo;

// Gives the 16 raw bytes, not hexadecimal text, the same form in which the current layout's digest
// is kept.
QByteArray Md5(const QByteArray& ABytes) { return QCryptographicHash::hash(ABytes, QCryptographicHash::Md5); }

// Gives each test its own program folder, one 1280 x 1024 monitor and a new window. The layout
// name, the digest and the monitor source live outside the fixture and are reset on both sides of
// a test, so that no test sees what another left.
class MainDocking : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // Set before the layout folders are asked for, so that they and the files in them are made
        // in the temporary folder.
        SetAppPath(tmp.path());
        ASSERT_TRUE(QDir().mkpath(docking::SystemLayoutFolder()));
        ASSERT_TRUE(QDir().mkpath(docking::UserLayoutFolder()));
        // Replaced before the window exists, so no part of the test depends on the real screens.
        // Tests wanting another arrangement call Screens() again.
        Screens({{QRect(0, 0, 1280, 1024), true}});
        // Both functions return references to shared values, which is why they can be cleared and
        // assigned through the call.
        CurrentLayoutName().clear();
        CurrentLayoutDigest().clear();
        window = std::make_unique<TDockTestWindow>();
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        window.reset();
        platform::SetMonitorSource({});
        CurrentLayoutName().clear();
        CurrentLayoutDigest().clear();
    }
    static void Screens(QList<TMonitorInfo> AMonitors)
    {
        // The list is captured by value, because the source is called long after this function has
        // returned.
        platform::SetMonitorSource([AMonitors] { return AMonitors; });
    }
    // A system layout in which the system-number dock sits in the given area.
    QByteArray SystemLayout(const QString& AName, Qt::DockWidgetArea ALoopArea)
    {
        // This moves the dock in the live window and leaves it there. Tests therefore move it
        // again before loading, so that its final area can only come from the loaded file.
        window->addDockWidget(ALoopArea, window->D("LoopDock"));
        QApplication::processEvents();
        const QString file = docking::SystemLayoutFolder() + AName + QStringLiteral(".cfg");
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has
        // to return the bytes.
        EXPECT_TRUE(window->Docking->SaveLayoutFile(file));
        return testsupport::ReadFileBytes(file);
    }
    // Writes the version file with one mark for both docking and forms, and the 1280 x 1024 layout
    // as the default. In these tests "1.00.0006" counts as current and "1.00.0005" as old.
    void Marks(const char* AMark)
    {
        testsupport::WriteFileBytes(docking::VersionFile(),
                                    QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                               "<Root DefLayout=\"系统界面分辨率\\1280 x 1024.cfg\"><DockingVer Ver=\"")
                                        + AMark + "\"/><FormUIVer Ver=\"" + AMark + "\"/></Root>");
    }
    // Tells the layouts apart: each test stores this dock in a different area for each layout and
    // checks where it ends up.
    Qt::DockWidgetArea LoopArea() const { return window->dockWidgetArea(window->D("LoopDock")); }

    QTemporaryDir tmp;
    std::unique_ptr<TDockTestWindow> window;
};
}

TEST_F(MainDocking, FirstStartCopiesTheSystemLayoutOfTheScreenSize)
{
    SystemLayout(QStringLiteral("1024 x 768"), Qt::BottomDockWidgetArea);
    const QByteArray big = SystemLayout(QStringLiteral("1280 x 1024"), Qt::RightDockWidgetArea);
    // Left is the area of neither saved layout, so finding the dock on the right proves that the
    // 1280 x 1024 file was applied.
    window->addDockWidget(Qt::LeftDockWidgetArea, window->D("LoopDock"));
    Marks("1.00.0006");
    // A group other than 0, so the last check shows that loading puts the navigator back to its
    // first group.
    window->Docking->SetNavigateGroupOpenIndex(3);

    window->Docking->LoadDockLayout();
    // The preset is copied byte for byte to become the start layout.
    EXPECT_EQ(testsupport::ReadFileBytes(docking::StartLayoutFile()), big);
    EXPECT_EQ(LoopArea(), Qt::RightDockWidgetArea);
    EXPECT_EQ(CurrentLayoutName(), QStringLiteral("1280 x 1024.cfg"));
    EXPECT_EQ(CurrentLayoutDigest(), Md5(big));
    EXPECT_EQ(CurrentLayoutDigest().size(), 16);
    EXPECT_EQ(window->Navigator->GetCurOpenedGroupIndex(), 0);
}

TEST_F(MainDocking, AScreenWithoutItsOwnLayoutFallsBackTo1024x768)
{
    const QByteArray small = SystemLayout(QStringLiteral("1024 x 768"), Qt::BottomDockWidgetArea);
    // This layout exists but belongs to another size. It is there to show that 1600 x 1200 falls
    // back to 1024 x 768 and not to whichever preset is nearest.
    SystemLayout(QStringLiteral("1280 x 1024"), Qt::RightDockWidgetArea);
    window->addDockWidget(Qt::LeftDockWidgetArea, window->D("LoopDock"));
    Screens({{QRect(0, 0, 1600, 1200), true}});
    window->Docking->RestoreLayout();
    EXPECT_EQ(testsupport::ReadFileBytes(docking::StartLayoutFile()), small);
    EXPECT_EQ(LoopArea(), Qt::BottomDockWidgetArea);
    EXPECT_EQ(CurrentLayoutName(), QStringLiteral("1024 x 768.cfg"));
}

// An existing start layout wins over the presets. The name shown comes from the default layout in
// the version file, even though no preset file of that name exists here.
TEST_F(MainDocking, AnExistingStartLayoutIsLoadedWithTheDefaultLayoutName)
{
    const QByteArray small = SystemLayout(QStringLiteral("1024 x 768"), Qt::BottomDockWidgetArea);
    window->addDockWidget(Qt::RightDockWidgetArea, window->D("LoopDock"));
    // Saved with the dock on the right, unlike the preset at the bottom, so the two files differ
    // in content.
    ASSERT_TRUE(window->Docking->SaveLayoutFile(docking::StartLayoutFile()));
    window->addDockWidget(Qt::LeftDockWidgetArea, window->D("LoopDock"));
    Marks("1.00.0006");
    window->Docking->RestoreLayout();
    EXPECT_EQ(LoopArea(), Qt::RightDockWidgetArea);
    EXPECT_EQ(CurrentLayoutName(), QStringLiteral("1280 x 1024.cfg"));
    // No preset has the start layout's content.
    EXPECT_TRUE(CurrentLayoutDigest().isEmpty());
    // The start file was loaded, not replaced by the fallback preset.
    EXPECT_NE(testsupport::ReadFileBytes(docking::StartLayoutFile()), small);
}

TEST_F(MainDocking, TwoMonitorsLoadTheDualScreenLayoutAndMoveTheDrawingBoard)
{
    const QByteArray dual = SystemLayout(QStringLiteral("双屏"), Qt::RightDockWidgetArea);
    SystemLayout(QStringLiteral("1280 x 1024"), Qt::BottomDockWidgetArea);
    window->addDockWidget(Qt::LeftDockWidgetArea, window->D("LoopDock"));
    Screens({{QRect(0, 0, 1280, 1024), true}, {QRect(1280, 0, 1920, 1080), false}});
    window->Docking->RestoreLayout();
    // With two monitors the preset is loaded directly and no start layout is made from it.
    EXPECT_FALSE(QFileInfo::exists(docking::StartLayoutFile()));
    EXPECT_EQ(LoopArea(), Qt::RightDockWidgetArea);
    EXPECT_EQ(CurrentLayoutName(), QStringLiteral("双屏.cfg"));
    EXPECT_EQ(CurrentLayoutDigest(), Md5(dual));
    // The dual-screen layout opens group 2, where the single-screen tests expect group 0.
    EXPECT_EQ(window->Navigator->GetCurOpenedGroupIndex(), 2);
    EXPECT_TRUE(window->ImageDock->isFloating());
    // The floating board covers exactly the second monitor: 1920 x 1080 starting at x = 1280,
    // where the first one ends.
    EXPECT_EQ(window->ImageDock->geometry(), QRect(1280, 0, 1920, 1080));
}

TEST_F(MainDocking, TwoMonitorsWithoutTheDualScreenLayoutOnlyMoveTheBoard)
{
    window->addDockWidget(Qt::LeftDockWidgetArea, window->D("LoopDock"));
    Screens({{QRect(0, 0, 1280, 1024), true}, {QRect(1280, 0, 1920, 1080), false}});
    // Enters through the reset action this time, which treats two monitors as restoring does. With
    // no dual-screen file the docks and the name stay as they were, yet the board still moves.
    window->Docking->actResetLayoutExecute();
    EXPECT_EQ(LoopArea(), Qt::LeftDockWidgetArea);
    EXPECT_TRUE(CurrentLayoutName().isEmpty());
    EXPECT_EQ(window->Navigator->GetCurOpenedGroupIndex(), 0);
    EXPECT_EQ(window->ImageDock->geometry(), QRect(1280, 0, 1920, 1080));
}

TEST_F(MainDocking, MoveToSecondMonitorUsesTheRunningSums)
{
    QLabel form(QStringLiteral("form"));
    // A second monitor left of the primary one: the sums are negative, the form gets their size.
    Screens({{QRect(0, 0, 1280, 1024), true}, {QRect(-1920, 0, 1920, 1080), false}});
    window->Docking->MoveToSecondMonitor(&form);
    // The form was not shown before the call, so moving it also shows it.
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.geometry(), QRect(1920, 0, 1920, 1080));
    // A dock that already floats takes the sums as they are.
    window->ImageDock->setFloating(true);
    window->Docking->MoveToSecondMonitor(window->ImageDock);
    EXPECT_EQ(window->ImageDock->geometry(), QRect(-1920, 0, 1920, 1080));
    // With a single monitor there is nowhere to move to, and the form keeps its geometry.
    Screens({{QRect(0, 0, 1280, 1024), true}});
    const QRect before = form.geometry();
    window->Docking->MoveToSecondMonitor(&form);
    EXPECT_EQ(form.geometry(), before);
}

TEST_F(MainDocking, AnOldMarkDeletesAndRebuildsTheStartLayout)
{
    const QByteArray big = SystemLayout(QStringLiteral("1280 x 1024"), Qt::RightDockWidgetArea);
    // These bytes are no layout at all, so the result can only be right if the old file is
    // replaced and not loaded.
    testsupport::WriteFileBytes(docking::StartLayoutFile(), QByteArray("old start layout"));
    Marks("1.00.0005");
    window->Docking->LoadDockLayout();
    EXPECT_EQ(testsupport::ReadFileBytes(docking::StartLayoutFile()), big);
    EXPECT_EQ(window->Docking->ReadDockingVer(), QStringLiteral("1.00.0006"));
    // Loading the docks renews only the docking mark. The form mark stays old, so that the grid
    // states are still cleared when their own turn comes.
    EXPECT_EQ(window->Docking->ReadFormUIVer(), QStringLiteral("1.00.0005"));
    // The version file stores a folder and a file name; reading returns only the file name.
    EXPECT_EQ(window->Docking->ReadDefLayout(), QStringLiteral("1280 x 1024.cfg"));
}

TEST_F(MainDocking, GridStatesOfAnOldMarkAreDeleted)
{
    const QString grids = docking::GridStateFolder();
    ASSERT_TRUE(QDir().mkpath(grids));
    testsupport::WriteFileBytes(grids + QStringLiteral("a.xml"), "x");
    // First round, with the current mark: the folder is kept and the host is asked to load the
    // grid states.
    Marks("1.00.0006");
    window->Docking->LoadGridLayouts();
    EXPECT_TRUE(QFileInfo::exists(grids + QStringLiteral("a.xml")));
    EXPECT_EQ(window->GridStateLoads, 1);
    Marks("1.00.0005");
    window->Docking->LoadGridLayouts();
    // The whole folder goes, not only the file in it. The mark is renewed and the host is still
    // asked to load, which brings the count to 2.
    EXPECT_FALSE(QFileInfo::exists(grids));
    EXPECT_EQ(window->Docking->ReadFormUIVer(), QStringLiteral("1.00.0006"));
    EXPECT_EQ(window->GridStateLoads, 2);
}

TEST_F(MainDocking, AMissingVersionFileGivesEmptyTextsAndWritingAMarkCreatesIt)
{
    EXPECT_TRUE(window->Docking->ReadDefLayout().isEmpty());
    EXPECT_TRUE(window->Docking->ReadDockingVer().isEmpty());
    EXPECT_TRUE(window->Docking->ReadFormUIVer().isEmpty());
    // Writing the default layout does not create a missing version file; only writing a mark does,
    // as the next steps show.
    window->Docking->WriteDefLayout(QStringLiteral("自定义界面分辨率\\a.cfg"));
    EXPECT_FALSE(QFileInfo::exists(docking::VersionFile()));

    // The form mark is written first on purpose of the order check at the end, which expects it
    // ahead of the docking mark.
    window->Docking->WriteFormUIVer();
    window->Docking->WriteDockingVer();
    QDomDocument doc;
    QFile file(docking::VersionFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A newly created file declares GB2312, while the one written by Marks() declares UTF-8; both
    // must be readable.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"GB2312\"?>"));
    EXPECT_EQ(window->Docking->ReadDockingVer(), QStringLiteral("1.00.0006"));
    EXPECT_EQ(window->Docking->ReadFormUIVer(), QStringLiteral("1.00.0006"));
    // A Chinese file name has to survive the file's declared encoding, and its folder part is
    // dropped on reading.
    window->Docking->WriteDefLayout(QStringLiteral("自定义界面分辨率\\我的.cfg"));
    EXPECT_EQ(window->Docking->ReadDefLayout(), QStringLiteral("我的.cfg"));
    // The marks stay, in the order they were added.
    EXPECT_EQ(window->Docking->ReadDockingVer(), QStringLiteral("1.00.0006"));
    const QByteArray after = testsupport::ReadFileBytes(docking::VersionFile());
    EXPECT_LT(after.indexOf("FormUIVer"), after.indexOf("DockingVer"));
}

TEST_F(MainDocking, ResetWithoutAStartLayoutChangesNoDockButUpdatesNameAndDigest)
{
    Marks("1.00.0006");
    // Name and digest start with stale values, so the checks can tell an update from values that
    // were left alone.
    CurrentLayoutName() = QStringLiteral("old.cfg");
    CurrentLayoutDigest() = QByteArray(16, 'x');
    const QByteArray before = window->saveState();
    window->Docking->actResetLayoutExecute();
    // No start layout exists, and reset does not build one from the presets as first loading does;
    // the docks stay exactly as they were.
    EXPECT_EQ(window->saveState(), before);
    EXPECT_EQ(CurrentLayoutName(), QStringLiteral("1280 x 1024.cfg"));
    // Nothing matches, so the digest is emptied and the stale one does not remain.
    EXPECT_TRUE(CurrentLayoutDigest().isEmpty());
    EXPECT_EQ(window->Navigator->GetCurOpenedGroupIndex(), 0);
}

TEST_F(MainDocking, ResetLoadsTheStartLayoutAndFindsItsPreset)
{
    const QByteArray preset = SystemLayout(QStringLiteral("1280 x 1024"), Qt::RightDockWidgetArea);
    // The same bytes now exist as a system preset, a user preset and the start layout, so the
    // search has two equal candidates to choose from.
    testsupport::WriteFileBytes(docking::UserLayoutFolder() + QStringLiteral("mine.cfg"), preset);
    testsupport::WriteFileBytes(docking::StartLayoutFile(), preset);
    window->addDockWidget(Qt::BottomDockWidgetArea, window->D("LoopDock"));
    window->Docking->actResetLayoutExecute();
    EXPECT_EQ(LoopArea(), Qt::RightDockWidgetArea);
    EXPECT_EQ(CurrentLayoutDigest(), Md5(preset));
    // The last preset of equal content, folders and files in name order.
    EXPECT_EQ(window->Docking->MatchingLayoutFileName(docking::StartLayoutFile()), QStringLiteral("mine.cfg"));
    // Content equal to no preset gives an empty name instead of an error.
    EXPECT_TRUE(window->Docking->MatchingLayoutFileName(docking::VersionFile()).isEmpty());
}

// Two settings act independently: LoadLayout governs the docks and LoadFormUI the grid states. The
// rounds below try neither, then grids only, then docks only.
TEST_F(MainDocking, RestoreAtShowFollowsTheSettingsAndSwallowsErrors)
{
    SystemLayout(QStringLiteral("1280 x 1024"), Qt::RightDockWidgetArea);
    window->addDockWidget(Qt::LeftDockWidgetArea, window->D("LoopDock"));
    // Writes a minimal settings file with the two values; "是" switches a setting on and "否"
    // switches it off.
    const auto settings = [](const char* ALayout, const char* AFormUI) {
        testsupport::WriteFileBytes(
            SysDataPath() + QStringLiteral("KOVAST2009.stb"),
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<系统参数><SYSDEF CAPTION=\"系统设置\" VISIBLE=\"T\" "
                       "INVERTED=\"T\"><FIELD><字段 NAME=\"PropName\" UNIQUE=\"T\" NULL=\"F\"/><字段 NAME=\"Value\" "
                       "UNIQUE=\"F\" NULL=\"T\"/></FIELD><DATA><数据 PropName=\"LoadLayout\" Value=\"")
                + ALayout + "\"/><数据 PropName=\"LoadFormUI\" Value=\"" + AFormUI + "\"/></DATA></SYSDEF></系统参数>");
    };
    settings("否", "否");
    window->Docking->RestoreLayoutAtShow();
    EXPECT_EQ(LoopArea(), Qt::LeftDockWidgetArea);
    EXPECT_EQ(window->GridStateLoads, 0);
    settings("否", "是");
    window->Docking->RestoreLayoutAtShow();
    EXPECT_EQ(LoopArea(), Qt::LeftDockWidgetArea);
    // The count rises while the dock stays on the left, so the grid setting alone does not touch
    // the docks.
    EXPECT_EQ(window->GridStateLoads, 1);
    settings("是", "否");
    window->Docking->RestoreLayoutAtShow();
    EXPECT_EQ(LoopArea(), Qt::RightDockWidgetArea);
    // This test wrote no docking mark itself, so loading the layout must have stored the current
    // one.
    EXPECT_EQ(window->Docking->ReadDockingVer(), QStringLiteral("1.00.0006"));
    // A damaged start layout and settings file: nothing is raised, nothing changes.
    window->addDockWidget(Qt::LeftDockWidgetArea, window->D("LoopDock"));
    testsupport::WriteFileBytes(docking::StartLayoutFile(), "CADLAYT\n\x00\x01garbage");
    EXPECT_NO_THROW(window->Docking->RestoreLayoutAtShow());
    EXPECT_EQ(LoopArea(), Qt::LeftDockWidgetArea);
    // Here the settings file itself is not well-formed XML, so the failure comes before any
    // setting can be read.
    testsupport::WriteFileBytes(SysDataPath() + QStringLiteral("KOVAST2009.stb"), "<broken");
    EXPECT_NO_THROW(window->Docking->RestoreLayoutAtShow());
}

TEST_F(MainDocking, DockEvents)
{
    // The four right-hand docks auto-hide to the right whatever side is asked.
    for (const char* name : {"BookmarksDock", "OverviewDock", "PageSwitchDock", "PrincipleImageDock"}) {
        // The window's constructor has already auto-hidden these docks on the right. Clearing that
        // first makes the next call do real work, so the side found afterwards is its result.
        window->Controller->ClearAutoHide(window->D(name));
        window->Controller->SetDockSite_AutoHide(window->D(name), Qt::LeftDockWidgetArea, true);
        EXPECT_EQ(window->Controller->AutoHideSide(window->D(name)), Qt::RightDockWidgetArea) << name;
    }
    window->Controller->SetDockSite_AutoHide(window->D("ComponentSetDock"), Qt::LeftDockWidgetArea, true);
    // The counter-check: a dock outside the four keeps the side it was asked for.
    EXPECT_EQ(window->Controller->AutoHideSide(window->D("ComponentSetDock")), Qt::LeftDockWidgetArea);

    // Resizing the page-switch dock with the navigator showing opens the drawing group and
    // takes the pages panel back: here the user slides it out and drags its edge.
    QDockWidget* pageSwitch = window->D("PageSwitchDock");
    window->Docking->SetNavigateGroupOpenIndex(0);
    QApplication::processEvents();
    ASSERT_EQ(window->Navigator->GetCurOpenedGroupIndex(), 0);
    // Opening group 0 has put the pages panel into the navigator. Without this starting point the
    // later move back to the dock would prove nothing.
    ASSERT_EQ(window->Pages->parentWidget(), window->Navigator->grpPages);
    ASSERT_TRUE(window->D("NavigatorDock")->isVisible());
    window->Controller->SlideOut(pageSwitch);
    QApplication::processEvents();
    // The width has to change for Qt to send a resize event, and the event is what the handler
    // reacts to; 20 more pixels are enough.
    pageSwitch->resize(pageSwitch->width() + 20, pageSwitch->height());
    QApplication::processEvents();
    EXPECT_EQ(window->Navigator->GetCurOpenedGroupIndex(), 2);
    EXPECT_EQ(window->Pages->parentWidget(), pageSwitch->widget());
    EXPECT_TRUE(window->Pages->isVisible());
    // With the navigator hidden a resize changes nothing.
    window->Docking->SetNavigateGroupOpenIndex(0);
    // Hidden before the dock slides out, so that the slide's own resizing also happens without a
    // visible navigator.
    window->D("NavigatorDock")->hide();
    window->Controller->SlideOut(pageSwitch);
    pageSwitch->resize(pageSwitch->width() + 30, pageSwitch->height());
    QApplication::processEvents();
    EXPECT_EQ(window->Navigator->GetCurOpenedGroupIndex(), 0);

    // Closing "图纸查看" hides the text search window.
    QDockWidget* principle = window->D("PrincipleImageDock");
    // Takes the dock out of auto-hide first, so that the close acts on an ordinary dock.
    window->Controller->ClearAutoHide(principle);
    principle->close();
    EXPECT_EQ(window->TextSearchHides, 1);
}

// Showing the navigator also ends its auto-hide, while the page-switch dock keeps its own. Hiding
// it hides the page-switch dock as well, so the two calls are not mirror images.
TEST_F(MainDocking, SetNavigateVisible)
{
    QDockWidget* navigator = window->D("NavigatorDock");
    QDockWidget* pageSwitch = window->D("PageSwitchDock");
    window->Controller->SetDockSite_AutoHide(navigator, Qt::LeftDockWidgetArea, true);
    window->Docking->SetNavigateVisible(true);
    EXPECT_FALSE(window->Controller->IsAutoHide(navigator));
    EXPECT_TRUE(navigator->isVisible());
    EXPECT_TRUE(window->Controller->IsAutoHide(pageSwitch));
    window->Docking->SetNavigateVisible(false);
    EXPECT_FALSE(navigator->isVisible());
    EXPECT_FALSE(pageSwitch->isVisible());
}
