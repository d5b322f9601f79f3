// The recent-project pane of the application menu and the quick-access bar kept in
// "History.xml", through the real window: the pane as it pops up and is clicked, the bar's
// buttons written when the window goes and read back by the next one.
#include "ShellTestSupport.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/project/unCaDocument.h"
#include "Shell/unCaHistoryPrj.h"
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

namespace {

using shelltest::ShellTest;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// Checks the recent-project pane and the quick-access bar, which share one History.xml. A window
// writes its bar into that file when it is destroyed and the next one takes it up from there, so
// the order of destroying, writing the file and creating decides what a test sees. The fixture
// starts each test from the shipped file; pane tests fill the pane through PopUp and read it with
// PaneTexts, bar tests compare BarNames. The last test calls the reading and writing functions on
// a file of its own, without a window.
QString U(const char* AText) { return QString::fromUtf8(AText); }

// The order matters: it is the order on the bar and in the shipped file, and also what a window
// shows when the file is absent, damaged or has no button list.
const QStringList BuiltIn{QStringLiteral("actProjectNew"), QStringLiteral("actProjectOpen"),
                          QStringLiteral("actProjectSave"), QStringLiteral("actProjectClose"),
                          QStringLiteral("actUndo"), QStringLiteral("actRedo")};

class HistoryPrjTest : public ShellTest {
protected:
    void SetUp() override
    {
        // Kept in memory for the byte comparison later on. The copy must be in place before the
        // base class sets up the window, which works with this file.
        ShippedHistory = ReadFileBytes(testsupport::DataDir() + U("/系统数据/History.xml"));
        QDir().mkpath(SysDataPath());
        WriteFileBytes(TCaWorkDirReader::FileName(), ShippedHistory);
        ShellTest::SetUp();
        Win->OnAfterFormsCreated();
    }
    void TearDown() override
    {
        if (Win)
            Win->CloseProjectViews();
        ShellTest::TearDown();
    }
    // The window goes (its bar is written) and a new one reads the bar.
    void NewWindow()
    {
        // The old window must be gone before the new one is built. Assigning make_unique directly
        // would construct the new window first, and it would read the file before the old one had
        // written it.
        Win.reset();
        Win = std::make_unique<TfrmMain>();
        Win->SetImageView(&View);
        Win->OnAfterFormsCreated();
    }
    QStringList BarNames() const
    {
        QStringList names;
        // Hidden entries are listed too, marked with a suffix, so one comparison covers names,
        // order and visibility.
        for (const TQuickBarItem& item : QuickBar->Items())
            names << item.Name + (item.Visible ? QString() : QStringLiteral("(hidden)"));
        return names;
    }
    // Saves an empty project and returns its folder with a trailing slash, ready for a file name
    // to be appended. The document is destroyed before the return, so the window can open the
    // folder afterwards.
    QString SaveProjectFolder(const QString& AName)
    {
        const QString folder = Dir.path() + QLatin1Char('/') + AName + QLatin1Char('/');
        {
            TCaDocument doc;
            doc.SetSavePath(folder);
            int code = -1;
            doc.Save(code);
            EXPECT_EQ(code, 0);
        }
        SetDocProject(nullptr);
        return folder;
    }
    // Gives the pane as it was last filled; after a change to the list, PopUp has to come first
    // unless the pane rebuilds itself.
    QStringList PaneTexts() const
    {
        QStringList texts;
        for (QAction* a : Win->rbnMain->RecentPane()->actions())
            texts << a->text();
        return texts;
    }
    // Sends the signal that fills the pane without really showing the menu, which would need a
    // user to close it.
    void PopUp() { emit Win->rbnMain->ApplicationMenu()->aboutToShow(); }

    QTemporaryDir Dir;
    QByteArray ShippedHistory;
};

TEST_F(HistoryPrjTest, ThePaneShowsTheRecentFoldersAndOpensTheOneClicked)
{
    const QString x = SaveProjectFolder(QStringLiteral("X"));
    const QString y = SaveProjectFolder(QStringLiteral("Y"));
    WorkDirReader->AddPrjPath(x + TCaDocument::MainFileName);
    WorkDirReader->AddPrjPath(y + TCaDocument::MainFileName);
    PopUp();
    // The path added last comes first, so index 1 below is X.
    EXPECT_EQ(PaneTexts(), (QStringList{QStringLiteral("Y"), QStringLiteral("X")}));
    Win->rbnMain->RecentPane()->popup(QPoint(0, 0));
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(*Win->rbnMain->RecentPane(), QStringLiteral("recent_projects_pane.png")).isEmpty());
    Win->rbnMain->RecentPane()->hide();

    // While the project actions are off the pane stays empty; while opening is off a click does nothing.
    Win->SetActionsEnable(false);
    PopUp();
    EXPECT_TRUE(PaneTexts().isEmpty());
    Win->SetActionsEnable(true);
    PopUp();
    HistoryPrj->SetCanOpen(false);
    Win->rbnMain->RecentPane()->actions().at(1)->trigger();
    // Pending events are run before the check, so an open that was merely queued would show up
    // here too.
    QApplication::processEvents();
    EXPECT_EQ(Win->GetCurProject(), nullptr);
    HistoryPrj->SetCanOpen(true);

    Win->rbnMain->RecentPane()->actions().at(1)->trigger();
    QApplication::processEvents();
    ASSERT_NE(Win->GetCurProject(), nullptr) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QDir(Win->GetCurProject()->GetLoadSavePath()).absolutePath(), QDir(x).absolutePath());
    EXPECT_EQ(Win->GetCurProject()->GetSaveDirName(), QStringLiteral("X"));
    Win->CloseProjectViews();

    // A main file that is gone leaves the list with a message; the pane is rebuilt at once.
    ASSERT_TRUE(QDir(y).removeRecursively());
    PopUp();
    Messages.clear();
    ASSERT_EQ(PaneTexts(), (QStringList{QStringLiteral("X"), QStringLiteral("Y")})) << "the opened one came first";
    // Index 1 is now Y, whose folder was just removed, because opening X moved that one to the
    // top.
    HistoryPrj->QuickAccessPrj(nullptr, 1);
    EXPECT_EQ(Messages, QStringList{U("该文件不存在!")});
    EXPECT_EQ(PaneTexts(), QStringList{QStringLiteral("X")});
    // Reading the file again shows that the entry was removed on disk and not just in the pane.
    WorkDirReader->Load();
    EXPECT_EQ(WorkDirReader->PrjPathList(), QStringList{x + TCaDocument::MainFileName});
    // An index off the pane does nothing.
    Messages.clear();
    HistoryPrj->QuickAccessPrj(nullptr, 5);
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(Win->GetCurProject(), nullptr);
}

TEST_F(HistoryPrjTest, HiddenButtonsComeBackHiddenInTheirOrder)
{
    EXPECT_EQ(BarNames(), BuiltIn);
    // The user unticks "保存" in the bar's own menu.
    Win->show();
    QToolBar* shownBar = Win->rbnMain->QuickAccessBar();
    bool unticked = false;
    // Armed before the signal below, as the menu may hold up that call until it is closed. The
    // handler unticks the entry and then closes the menu, which lets the test go on.
    QTimer::singleShot(50, shownBar, [&unticked] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* entry : menu->actions())
            if (entry->text() == U("保存") && entry->isChecked()) {
                entry->trigger();
                unticked = true;
            }
        menu->close();
    });
    emit shownBar->customContextMenuRequested(QPoint(4, 4));
    ASSERT_TRUE(unticked);
    EXPECT_FALSE(QuickBar->Items().at(2).Visible);
    // The second button is hidden through the call instead of the menu; both ways must end up in
    // the file.
    ASSERT_TRUE(QuickBar->SetItemVisible(QStringLiteral("actUndo"), false));
    NewWindow();
    EXPECT_EQ(BarNames(), (QStringList{QStringLiteral("actProjectNew"), QStringLiteral("actProjectOpen"),
                                       QStringLiteral("actProjectSave(hidden)"), QStringLiteral("actProjectClose"),
                                       QStringLiteral("actUndo(hidden)"), QStringLiteral("actRedo")}));
    Win->resize(900, 400);
    const QString shot = testsupport::SaveWidgetScreenshot(*Win->rbnMain, QStringLiteral("quick_access_bar_hidden.png"));
    EXPECT_FALSE(shot.isEmpty());
    const QByteArray written = ReadFileBytes(TCaWorkDirReader::FileName());
    EXPECT_TRUE(written.contains(U("<Item Caption=\"保存\" Visible=\"false\">actProjectSave</Item>").toUtf8())) << written.toStdString();
    // The buttons still run their commands, and the ribbon's actions stay shown.
    EXPECT_TRUE(Act("actProjectSave")->isVisible());
    QToolBar* bar = Win->rbnMain->QuickAccessBar();
    int undoRuns = 0;
    Win->ActionManager1->SetHandler(QStringLiteral("actRedoExecute"), [&undoRuns] { ++undoRuns; });
    // A disabled action ignores trigger(), so it is enabled first. The last button on the bar is
    // actRedo, and the counter counts runs of its handler.
    Act("actRedo")->setEnabled(true);
    bar->actions().last()->trigger();
    EXPECT_EQ(undoRuns, 1);
    // Written again unchanged, the file keeps its bytes.
    NewWindow();
    EXPECT_EQ(ReadFileBytes(TCaWorkDirReader::FileName()), written);
}

TEST_F(HistoryPrjTest, TheFileDecidesTheButtonsItNames)
{
    struct Case {
        const char* List;
        QStringList Expected;
    };
    // An empty list means no buttons, while a file without a list gives the built-in ones. In the
    // third row TRUE shows the button, F and yes hide it, and so does a missing attribute; the
    // unknown actNoSuch is dropped, and the order is that of the file.
    const Case cases[] = {
        {"<QUICKBARLIST/>", {}},
        {"", BuiltIn},
        {"<QUICKBARLIST><Item Visible=\"TRUE\">actRedo</Item><Item Visible=\"t\">actNoSuch</Item>"
         "<Item Visible=\"F\">actProjectOpen</Item><Item Visible=\"yes\">actUndo</Item><Item>actZipJob</Item></QUICKBARLIST>",
         {QStringLiteral("actRedo"), QStringLiteral("actProjectOpen(hidden)"), QStringLiteral("actUndo(hidden)"),
          QStringLiteral("actZipJob(hidden)")}},
    };
    for (const Case& c : cases) {
        WriteFileBytes(TCaWorkDirReader::FileName(), QByteArray("<History><HISPRJLIST/>") + c.List + "</History>");
        Win.reset();
        // Written once more because the window destroyed just above may have put its own bar into
        // the file.
        WriteFileBytes(TCaWorkDirReader::FileName(), QByteArray("<History><HISPRJLIST/>") + c.List + "</History>");
        Win = std::make_unique<TfrmMain>();
        Win->SetImageView(&View);
        Win->OnAfterFormsCreated();
        EXPECT_EQ(BarNames(), c.Expected) << c.List;
    }
}

TEST_F(HistoryPrjTest, AMissingOrDamagedFileIsNeitherReadNorWritten)
{
    Win.reset();
    QFile::remove(TCaWorkDirReader::FileName());
    Win = std::make_unique<TfrmMain>();
    Win->SetImageView(&View);
    Win->OnAfterFormsCreated();
    EXPECT_EQ(BarNames(), BuiltIn);
    // Gives the window a changed bar to write, so the file staying absent shows that none is
    // created.
    QuickBar->SetItemVisible(QStringLiteral("actRedo"), false);
    Win.reset();
    EXPECT_FALSE(QFileInfo::exists(TCaWorkDirReader::FileName()));

    WriteFileBytes(TCaWorkDirReader::FileName(), "<History><QUICKBARLIST><Item>act");
    Win = std::make_unique<TfrmMain>();
    Win->SetImageView(&View);
    Win->OnAfterFormsCreated();
    EXPECT_EQ(BarNames(), BuiltIn);
    Win.reset();
    // The text breaks off inside an element. The built-in bar is shown, and the damaged bytes are
    // left alone rather than replaced.
    EXPECT_EQ(ReadFileBytes(TCaWorkDirReader::FileName()), QByteArray("<History><QUICKBARLIST><Item>act"));
}

TEST_F(HistoryPrjTest, TheShippedFileListsTheBuiltInButtonsAndIsWrittenBackByteEqual)
{
    QList<TQuickBarItem> items;
    // Tells a file without a button list from one whose list is empty; the return value only says
    // whether the file could be read.
    bool found = false;
    ASSERT_TRUE(ReadQuickBarItems(TCaWorkDirReader::FileName(), items, found));
    ASSERT_TRUE(found);
    QStringList names;
    for (const TQuickBarItem& item : items) {
        names << item.Name;
        EXPECT_TRUE(item.Visible);
    }
    EXPECT_EQ(names, BuiltIn);
    // The window that goes writes the same bytes, twice over.
    NewWindow();
    EXPECT_EQ(ReadFileBytes(TCaWorkDirReader::FileName()), ShippedHistory);
    ASSERT_TRUE(WriteQuickBarItems(TCaWorkDirReader::FileName(), items));
    EXPECT_EQ(ReadFileBytes(TCaWorkDirReader::FileName()), ShippedHistory);
    // The other lists of the file are kept as they are.
    WorkDirReader->AddPrjPath(TCaWorkDirReader::FileName());
    const QByteArray withRecent = ReadFileBytes(TCaWorkDirReader::FileName());
    ASSERT_TRUE(WriteQuickBarItems(TCaWorkDirReader::FileName(), items));
    EXPECT_EQ(ReadFileBytes(TCaWorkDirReader::FileName()), withRecent);
}

} // namespace

namespace {

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

TEST(QuickBarFile, WhatIsWrittenReadsBackAndWritesTheSameBytes)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("History.xml"));
    // Neither the root name nor a button list matches the shipped file: the list has to be added,
    // and the foreign Lib element must survive.
    WriteFileBytes(file, "<H><Lib/></H>");
    // The caption holds the characters XML must escape, and the second one is empty; both have to
    // come back exactly, as does the hidden flag.
    const QList<TQuickBarItem> items{{QStringLiteral("actUndo"), U("撤\"消<&>'"), false},
                                     {QStringLiteral("actRedo"), QString(), true}};
    ASSERT_TRUE(WriteQuickBarItems(file, items));
    const QByteArray first = ReadFileBytes(file);
    QList<TQuickBarItem> read;
    bool found = false;
    ASSERT_TRUE(ReadQuickBarItems(file, read, found));
    EXPECT_TRUE(found);
    EXPECT_EQ(read, items);
    ASSERT_TRUE(WriteQuickBarItems(file, read));
    EXPECT_EQ(ReadFileBytes(file), first);
    EXPECT_TRUE(first.contains("<Lib/>"));
    // Too deeply nested or damaged: a clear refusal, and the file stays as it is.
    QByteArray deep;
    // 5000 open tags that are never closed, so the text is both very deep and incomplete.
    for (int i = 0; i < 5000; ++i)
        deep += "<a>";
    WriteFileBytes(file, deep);
    EXPECT_FALSE(ReadQuickBarItems(file, read, found));
    // Writing has to read the existing file first, so it refuses here as well instead of replacing
    // what it cannot parse.
    EXPECT_FALSE(WriteQuickBarItems(file, items));
    EXPECT_EQ(ReadFileBytes(file), deep);
}

} // namespace
