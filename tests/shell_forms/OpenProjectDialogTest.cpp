// The open-project dialog as a user works it: the list of a work folder, the address field,
// a double click, the work folders, the search, and the marker file of a chosen project.
#include "ShellFormsTestSupport.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/foundation/zip/unZipper.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProjectMarkFile.h"
#include "Platform/unFileLocker.h"
#include "Shell/forms/fmOpenProject.h"
#include "Shell/forms/fmPrjFileExplorer.h"
#include "Shell/forms/fmUnZipJob.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Missing parent folders are made first, so a test can name a deep path directly. The file is
// closed when f goes out of scope, so its bytes are written out by the time the helper returns.
// The ASSERT leaves only this helper: after a failed open the calling test is marked as failed but
// runs on.
void WriteFile(const QString& AFile, const QByteArray& ABytes = "<CALCEXPRDOC><HEADER ENCRYPT=\"F\"/></CALCEXPRDOC>")
{
    QDir().mkpath(QFileInfo(AFile).absolutePath());
    QFile f(AFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(ABytes);
}

// Each test gets its own temporary tree with one entry of each kind: X is a folder with a main
// file, P.VRQ a package of it, Z a folder without a main file, and notes.txt a loose file. The
// dialog is expected to list only the first two.
class OpenProjectDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WorkDirReader = std::make_unique<TCaWorkDirReader>();
        // A new reader can start with folders saved earlier, so the list is emptied to give each
        // test the same start.
        WorkDirReader->WorkDirList().clear();
        Work = QDir(Dir.path()).filePath(QStringLiteral("工作"));
        WriteFile(Work + QStringLiteral("/X/") + TCaDocument::MainFileName);
        WriteFile(Work + QStringLiteral("/Z/readme.txt"), "no project");
        WriteFile(Work + QStringLiteral("/notes.txt"), "x");
        // The package is made last because X must already hold its main file. It lies beside X,
        // not inside it, so it is never packed into itself.
        ASSERT_EQ(Zipper().ZipDir(Work + QStringLiteral("/P.VRQ"), Work + QStringLiteral("/X")), 1);
    }
    void TearDown() override { WorkDirReader.reset(); }

    // The names the list shows once the folder has been read (sorted).
    static QStringList Listed(TfrmPrjFileExplorer& AExplorer, int AExpected)
    {
        QListView* view = AExplorer.lvFiles;
        QElapsedTimer clock;
        clock.start();
        QStringList names;
        // The folder may be filled in later through events, so the rows are polled for up to five
        // seconds. Reaching AExpected ends the wait early; a timeout returns what is there, and
        // the caller's comparison then shows the real names. With 0 expected, the first pass
        // already ends the loop.
        while (clock.elapsed() < 5000) {
            QApplication::processEvents();
            // Every pass reads all rows again. Without the clear, two rows would count as four
            // after the second pass, and the loop could stop too early.
            names.clear();
            // The root is fetched anew on each pass because a plain model index must not be kept
            // across event processing.
            const QModelIndex root = view->rootIndex();
            for (int r = 0; r < view->model()->rowCount(root); ++r)
                names << view->model()->index(r, 0, root).data().toString();
            if (names.size() >= AExpected)
                break;
            QTest::qWait(10);
        }
        names.sort();
        return names;
    }
    // Sets the current row without a mouse click. The rows must be loaded already, so callers wait
    // with Listed first.
    static void Select(TfrmPrjFileExplorer& AExplorer, const QString& AName)
    {
        QListView* view = AExplorer.lvFiles;
        const QModelIndex root = view->rootIndex();
        for (int r = 0; r < view->model()->rowCount(root); ++r) {
            const QModelIndex index = view->model()->index(r, 0, root);
            if (index.data().toString() == AName) {
                view->setCurrentIndex(index);
                return;
            }
        }
        // A missing name is a non-fatal failure: the selection stays as it was and the test goes
        // on.
        ADD_FAILURE() << "not listed: " << AName.toStdString();
    }

    QTemporaryDir Dir;
    QString Work;
    // Keeps the shown message texts in order in Texts and replies to questions with Answer, so no
    // message box has to be clicked.
    TMessageRecorder Messages;
};

TEST_F(OpenProjectDialogTest, TheListShowsProjectsAndADoubleClickOpensOne)
{
    TfrmOpenProject dlg;
    dlg.InitData(QString());
    // The list has to be replaced before the refresh: with an empty path the explorer goes to the
    // first work folder.
    WorkDirReader->WorkDirList() = QStringList{Work + QStringLiteral("/")};
    dlg.PrjFileExplorer->RefreshByDir(QString());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    TfrmPrjFileExplorer& explorer = *dlg.PrjFileExplorer;
    // Z and notes.txt are left out, as neither is a project or a package.
    EXPECT_EQ(Listed(explorer, 2), (QStringList{QStringLiteral("P.VRQ"), QStringLiteral("X")}));
    EXPECT_FALSE(dlg.actOpen->isEnabled()) << "nothing chosen";
    EXPECT_FALSE(dlg.btnDelete->isEnabled());

    const QString shots = QDir::currentPath() + QStringLiteral("/screenshots");
    QDir().mkpath(shots);
    EXPECT_TRUE(dlg.grab().save(shots + QStringLiteral("/open_project_dialog.png")));

    // The search text is looked for in the whole path, case-sensitively.
    dlg.edtSearch->setText(QStringLiteral("P.V"));
    QTest::keyClick(dlg.edtSearch, Qt::Key_Return);
    EXPECT_EQ(Listed(explorer, 1), QStringList{QStringLiteral("P.VRQ")});
    dlg.edtSearch->setText(QStringLiteral("p.v"));
    QTest::keyClick(dlg.edtSearch, Qt::Key_Return);
    EXPECT_EQ(Listed(explorer, 0), QStringList());
    dlg.edtSearch->clear();
    QTest::keyClick(dlg.edtSearch, Qt::Key_Return);
    // Back to both rows before X is selected; an assert, since the clicks below need that row.
    ASSERT_EQ(Listed(explorer, 2).size(), 2);

    // A double click on the project folder gives its main file and its name.
    Select(explorer, QStringLiteral("X"));
    EXPECT_TRUE(dlg.actOpen->isEnabled());
    const QString main = Work + QStringLiteral("/X/") + TCaDocument::MainFileName;
    // Selecting a folder yields the main file inside it, not the folder path.
    EXPECT_EQ(explorer.SelectedFileName(), main);
    explorer.lvFiles->scrollTo(explorer.lvFiles->currentIndex());
    // Lets the view finish scrolling, so that the rectangle read next is where the row really
    // lies.
    QTest::qWait(50);
    const QRect rect = explorer.lvFiles->visualRect(explorer.lvFiles->currentIndex());
    // The centre of an empty rectangle would hit no row, and the clicks would prove nothing.
    ASSERT_FALSE(rect.isEmpty());
    QTest::mouseClick(explorer.lvFiles->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(explorer.lvFiles->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    // The dialog was shown with show(), not run with exec(), so its outcome is read from result().
    EXPECT_EQ(dlg.result(), mrOk);
    EXPECT_EQ(dlg.ProjectFileName(), main);
    // The name comes from the folder, not from the main file, whose name says nothing about the
    // project.
    EXPECT_EQ(dlg.ProjectName(), QStringLiteral("X"));
    // The opened project's folder is the first work folder now.
    EXPECT_EQ(WorkDirReader->WorkDirList().value(0), Work + QStringLiteral("/X/"));
}

TEST_F(OpenProjectDialogTest, ATypedPathMovesTheListAndUpGoesBack)
{
    TfrmOpenProject dlg;
    dlg.InitData(QString());
    dlg.PrjFileExplorer->RefreshByDir(QString());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    TfrmPrjFileExplorer& explorer = *dlg.PrjFileExplorer;
    // The path is typed with the platform's separators, backslashes on Windows, while ListFolder
    // is expected to report forward slashes.
    explorer.bceAddressBar->setText(QDir::toNativeSeparators(Work));
    QTest::keyClick(explorer.bceAddressBar, Qt::Key_Return);
    EXPECT_EQ(explorer.ListFolder(), Work);
    EXPECT_EQ(Listed(explorer, 2), (QStringList{QStringLiteral("P.VRQ"), QStringLiteral("X")}));
    // A path that is no folder puts the field back.
    explorer.bceAddressBar->setText(Work + QStringLiteral("/missing"));
    QTest::keyClick(explorer.bceAddressBar, Qt::Key_Return);
    EXPECT_EQ(explorer.ListFolder(), Work);
    explorer.acBrowseParent->trigger();
    EXPECT_EQ(explorer.ListFolder(), QDir(Dir.path()).absolutePath());
    // F4 keeps the shown folder as a work folder.
    explorer.bceAddressBar->setText(Work);
    // Return is not pressed after the text is set, and the list was last moved to the parent. The
    // kept folder is still Work, the one in the field, and it is stored with a closing slash.
    explorer.actSetWorkDir->trigger();
    EXPECT_EQ(WorkDirReader->WorkDirList().value(0), Work + QStringLiteral("/"));
    EXPECT_EQ(explorer.cbbWorkDir->itemText(0), Work + QStringLiteral("/"));
}

TEST_F(OpenProjectDialogTest, WorkFoldersKeepFiveAndTheClearEntryKeepsTheFirst)
{
    TfrmPrjFileExplorer explorer;
    explorer.InitSetting();
    for (int i = 1; i <= 6; ++i)
        explorer.AddWorkDir(Dir.path() + QStringLiteral("/w%1").arg(i));
    const QStringList& dirs = WorkDirReader->WorkDirList();
    // Six folders go in, newest first, and the oldest falls out: w6, w5, w4, w3, w2. None of them
    // exists on disk, so adding does not depend on that.
    ASSERT_EQ(dirs.size(), 5);
    EXPECT_EQ(dirs.first(), Dir.path() + QStringLiteral("/w6/"));
    EXPECT_FALSE(dirs.contains(Dir.path() + QStringLiteral("/w1/")));
    // Adding a listed folder moves it to the top.
    explorer.AddWorkDir(Dir.path() + QStringLiteral("/w3"));
    // dirs refers to the reader's own list, so it shows the change at once: w3, w6, w5, w4, w2,
    // still five entries.
    EXPECT_EQ(dirs.first(), Dir.path() + QStringLiteral("/w3/"));
    EXPECT_EQ(dirs.size(), 5);

    explorer.FillWorkDirList();
    // Five folders plus the clear entry, which therefore has index 5.
    ASSERT_EQ(explorer.cbbWorkDir->count(), 6);
    EXPECT_EQ(explorer.cbbWorkDir->itemText(5), TfrmPrjFileExplorer::ClearWorkDirText);
    // No keeps every folder.
    Messages.Answer = mrNo;
    // Picking the entry asks the question within this call, so the answer has to be set
    // beforehand.
    explorer.cbbWorkDir->setCurrentIndex(5);
    EXPECT_EQ(Messages.Texts.value(0), QStringLiteral("确定要清除其它工作目录的历史记录吗？"));
    // The box goes back to the first folder, so the clear entry does not stay chosen as if it were
    // a folder.
    EXPECT_EQ(explorer.cbbWorkDir->currentIndex(), 0);
    EXPECT_EQ(dirs.size(), 5);
    // Yes keeps the first one and the default folder.
    Messages.Answer = mrYes;
    explorer.cbbWorkDir->setCurrentIndex(5);
    EXPECT_EQ(dirs, (QStringList{Dir.path() + QStringLiteral("/w3/"), TCaWorkDirReader::GetMyDocumentDir()}));
    // The choice was saved.
    TCaWorkDirReader saved;
    // A second reader loads its list from storage, so equality shows that the shortened list was
    // written and not just changed in memory.
    EXPECT_EQ(saved.WorkDirList(), dirs);
}

TEST_F(OpenProjectDialogTest, AFolderIsAProjectOnlyWithAMainFileOfItsOwn)
{
    struct Case {
        const char* Entry;
        const char* Ext;
        bool Has;
    };
    WriteFile(Dir.path() + QStringLiteral("/old/工程主文件.caf"));
    WriteFile(Dir.path() + QStringLiteral("/upper/A.CAF"));
    WriteFile(Dir.path() + QStringLiteral("/deep/sub/") + TCaDocument::MainFileName);
    QDir().mkpath(Dir.path() + QStringLiteral("/empty"));
    // "upper" shows that the extension matches in any case. "deep" has its main file one level
    // down, which does not count for ".caf"; with ".*" the subfolder itself is enough, while an
    // empty folder still gives false.
    const Case cases[] = {{"old", ".caf", true}, {"upper", ".caf", true}, {"deep", ".caf", false},
                          {"empty", ".*", false}, {"deep", ".*", true}};
    for (const Case& c : cases)
        EXPECT_EQ(TfrmPrjFileExplorer::FolderHasFileExt(Dir.path() + QLatin1Char('/') + QString::fromUtf8(c.Entry),
                                                        QString::fromLatin1(c.Ext)),
                  c.Has)
            << c.Entry << " " << c.Ext;
}

TEST_F(OpenProjectDialogTest, APackageIsUnpackedIntoTheFirstWorkFolder)
{
    const QString target = Dir.path() + QStringLiteral("/unpacked");
    QDir().mkpath(target);
    TfrmOpenProject dlg;
    dlg.InitData(QString());
    WorkDirReader->WorkDirList() = QStringList{Work + QStringLiteral("/")};
    dlg.PrjFileExplorer->RefreshByDir(QString());
    dlg.show();
    ASSERT_EQ(Listed(*dlg.PrjFileExplorer, 2).size(), 2);
    Select(*dlg.PrjFileExplorer, QStringLiteral("P.VRQ"));
    Messages.Answer = mrYes;
    // The name prompt is answered with a new name.
    QTimer::singleShot(0, [] {
        // Queued before the action is triggered, because the prompt blocks inside trigger() and
        // only its own event loop can run this.
        if (auto* prompt = qobject_cast<TfrmUnZipJob*>(QApplication::activeModalWidget())) {
            prompt->JobNameEdt->setText(QStringLiteral("新工程"));
            prompt->btn1->click();
        }
    });
    dlg.actOpen->trigger();
    EXPECT_EQ(dlg.result(), mrOk) << Messages.Texts.join(QLatin1Char('|')).toStdString();
    // The typed name becomes the new folder, with the main file directly in it; neither P nor X
    // appears in the path.
    EXPECT_EQ(dlg.ProjectFileName(), Work + QStringLiteral("/新工程/") + TCaDocument::MainFileName);
    EXPECT_TRUE(QFileInfo(dlg.ProjectFileName()).isFile());
    EXPECT_EQ(dlg.ProjectName(), QStringLiteral("新工程"));
}

TEST_F(OpenProjectDialogTest, TheSameProjectIsNeitherComparedNorDeleted)
{
    TfrmOpenProject dlg;
    // The current project is given as its folder with a closing slash, yet it must be recognised
    // when X is chosen from the list.
    dlg.InitData(Work + QStringLiteral("/X/"));
    dlg.SetCheckSameProject(true);
    WorkDirReader->WorkDirList() = QStringList{Work + QStringLiteral("/")};
    dlg.PrjFileExplorer->RefreshByDir(QString());
    dlg.show();
    ASSERT_EQ(Listed(*dlg.PrjFileExplorer, 2).size(), 2);
    Select(*dlg.PrjFileExplorer, QStringLiteral("X"));
    dlg.actOpen->trigger();
    EXPECT_EQ(Messages.Texts, QStringList{QStringLiteral("不能打开与当前相同的工程！")});
    EXPECT_NE(dlg.result(), mrOk);
    dlg.actDelete->trigger();
    // Texts grows with each message and still holds the refusal to open, so the last entry is
    // checked.
    EXPECT_EQ(Messages.Texts.last(), QStringLiteral("不能删除当前工程！"));
    EXPECT_TRUE(QFileInfo(Work + QStringLiteral("/X")).isDir());
}

TEST_F(OpenProjectDialogTest, TheMarkerIsMadeOnceAndHeldByOneOpener)
{
    const QString main = Work + QStringLiteral("/X/") + TCaDocument::MainFileName;
    TCaProjectMarkFile& marks = TCaProjectMarkFile::GetInstance();
    marks.CreateMarkFile(main);
    const QString mark = Work + QStringLiteral("/X/TmpData/") + TCaDocument::MainFileName + QStringLiteral(".mk");
    EXPECT_EQ(marks.MarkFileName(), mark);
    ASSERT_TRUE(QFileInfo(mark).isFile());
    // The TmpData folder was not there before, so creating the marker makes both the folder and an
    // empty file.
    EXPECT_EQ(QFileInfo(mark).size(), 0);
    // A marker left by an earlier run is reused as it is.
    WriteFile(mark, "kept");
    marks.CreateMarkFile(main);
    // "kept" is four bytes; had the second call made the file anew, the size would be 0 again.
    EXPECT_EQ(QFileInfo(mark).size(), 4);
    TCaFileLocker first;
    TCaFileLocker second;
    // The result says whether someone else already holds the file. The first call gets false and
    // takes the lock; the second gets true as long as first is alive.
    EXPECT_FALSE(first.LockedFile(marks.MarkFileName()));
    EXPECT_TRUE(second.LockedFile(marks.MarkFileName()));
}

TEST(ProjectFileItemListTest, ItemsByCodeAndIndex)
{
    TCaProjectFileItemList list;
    // A null item is refused with -1 and takes no place, so the next item gets index 0.
    EXPECT_EQ(list.AddItem(nullptr), -1);
    EXPECT_EQ(list.AddItem(QStringLiteral("Ab"), QStringLiteral("/a/main.caf"), ftDir), 0);
    EXPECT_EQ(list.AddItem(QStringLiteral("P"), QStringLiteral("/p.VRQ"), ftCompressFile), 1);
    // Codes match whatever their case: "aB" finds "Ab".
    EXPECT_EQ(list.IndexOf(QStringLiteral("aB")), 0);
    EXPECT_EQ(list.GetNameByCode(QStringLiteral("p")), QStringLiteral("/p.VRQ"));
    EXPECT_EQ(list.GetFileItem(1)->FileType(), ftCompressFile);
    // One past the end gives null, and a negative index below gives an empty code.
    EXPECT_EQ(list.GetItem(2), nullptr);
    EXPECT_EQ(list.GetCodeByIndex(-1), QString());
    list.DelItem(QStringLiteral("missing"));
    list.Delete(7);
    // Deleting an unknown code or index 7 of two items changes nothing.
    EXPECT_EQ(list.Count(), 2);
    list.DelItem(QStringLiteral("AB"));
    // With "Ab" gone, "P" moves up from index 1 to 0, so indexes must not be kept across a
    // deletion.
    EXPECT_EQ(list.GetCodeByIndex(0), QStringLiteral("P"));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

} // namespace
