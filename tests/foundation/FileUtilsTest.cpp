/*
 * Tests the file and folder helpers on real files, and the abort request and message dialog at the
 * end without a user interface. The folder tests build a small tree in a temporary folder through
 * the fixture, call one helper, and compare the listing or the whole tree with what is expected.
 * Many cases pin down where similar helpers differ: whether a list is cleared or extended, whether
 * hidden entries count, and whether true means success. The abort request and the dialog hook are
 * shared state, so those tests leave both cleared.
 */
#include "TestSupport.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;
using testsupport::TreeOf;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Every test gets its own empty folder, which QTemporaryDir removes with the fixture. Paths given
// to File and Dir are relative to it. Tests write sub/e.dwg without calling Dir first, so File
// relies on WriteFileBytes to make the parent folders.
class FileUtils : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on an invalid
    // path.
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
    QString P(const QString& rel) const { return tmp.path() + "/" + rel; }
    void File(const QString& rel, const QByteArray& bytes = "x") const { WriteFileBytes(P(rel), bytes); }
    void Dir(const QString& rel) const { QDir().mkpath(P(rel)); }
    QTemporaryDir tmp;
};

} // namespace

TEST(FileNames, ExtractFileTitleTrimFileExtLastFolderName)
{
    struct Case { const char* path; const char* title; };
    // The title runs from the last delimiter to the last dot after it. Both slashes count as
    // delimiters, a dot in a folder name is ignored, and a name that starts with its one dot has
    // an empty title.
    const Case titles[] = {
        {"C:\\a\\b.c.txt", "b.c"}, {"name", "name"}, {"C:name", ""}, {"/x/y.tar.gz", "y.tar"},
        {"C:\\a.b\\c", "c"}, {"dir/.profile", ""}, {"图纸\\一层.dwg", "一层"},
    };
    for (const Case& c : titles)
        EXPECT_EQ(ExtractFileTitle(U(c.path)), U(c.title)) << c.path;

    // Unlike ExtractFileTitle, this cuts at the last dot of the whole text, even when that dot
    // belongs to a folder.
    EXPECT_EQ(TrimFileExt("C:\\a.b\\c"), "C:\\a");
    EXPECT_EQ(TrimFileExt("a.b.c"), "a.b");
    EXPECT_EQ(TrimFileExt("abc"), "abc");
    // A delimiter at the end does not hide the last folder name.
    EXPECT_EQ(LastFolderName("C:\\x\\y\\"), "y");
    EXPECT_EQ(LastFolderName("/x/y"), "y");
}

TEST(FileNames, CheckFileNameValid)
{
    // Refused are the empty name, names made of dots alone, the characters Windows forbids in file
    // names, and a character that needs a surrogate pair in UTF-16.
    for (const char* bad : {"", ".", "..", "...", "a?b", "a|b", "a\\b", "a/b", "a:b", "a*b", "a\"b", "a<b", "a>b",
                            "图\xF0\x9F\x98\x80"})
        EXPECT_FALSE(CheckFileNameValid(U(bad))) << bad;
    // Leading dots are fine as long as something else follows.
    for (const char* good : {"a.b", "..a", "工程 1", "a-b_c(1)"})
        EXPECT_TRUE(CheckFileNameValid(U(good))) << good;
}

TEST_F(FileUtils, SearchFilesByExtensionList)
{
    File("a.dwg");
    File("B.DWG");
    File("c.dxf");
    File("d.txt");
    File(".hidden.dwg");
    File("sub/e.dwg");
    File("sub/deep/f.dxf");
    File(".hsub/g.dwg"); // a hidden folder is not entered
    ASSERT_TRUE(QFile::link(P("sub"), P("linked")));  // nor is a linked one

    // The old entry shows that the search clears the list first.
    QStringList list{"stale"};
    SearchFiles(list, tmp.path(), "*.dwg|*.dxf|*.DWG", true, true);
    const QString r = tmp.path() + "/";
    // Results are grouped by pattern, so e.dwg in the subfolder comes before c.dxf at the top.
    // Case is ignored, which makes the third pattern a repeat that adds nothing, and the hidden
    // file is left out.
    EXPECT_EQ(list, (QStringList{r + "a.dwg", r + "B.DWG", r + "sub/e.dwg", r + "c.dxf", r + "sub/deep/f.dxf"}));

    // ".*" takes every file and ends the list; leading blanks of a piece are skipped.
    SearchFiles(list, tmp.path() + "\\", "*.dwg| .*|*.dxf", false, false);
    // The files found by the first pattern are not listed again by the one that takes everything.
    // With both flags off, plain names are given and subfolders are not entered.
    EXPECT_EQ(list, (QStringList{"a.dwg", "B.DWG", "c.dxf", "d.txt"}));

    SearchFiles(list, tmp.path(), "dwg|*.", true, true); // no usable extension
    EXPECT_TRUE(list.isEmpty());
    SearchFiles(list, QString(), "*.dwg", true, true);
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(FileUtils, ListingsOfFilesAndFolders)
{
    File("x.BAK");
    File("y.bak");
    File("z.txt");
    File(".h.bak");
    Dir("folder.bak");
    Dir("工程");
    Dir(".hidden");

    const QString r = tmp.path() + "/";
    // Blanks around the path are dropped and the case of the extension is ignored. Unlike
    // SearchFiles, this lists hidden files and also a folder whose name ends in the extension.
    EXPECT_EQ(ListFilesByExt("  " + tmp.path() + "  ", ".bak"),
              (QStringList{r + ".h.bak", r + "folder.bak", r + "x.BAK", r + "y.bak"}));
    // Four files and three folders; the entries for the folder itself and its parent are not
    // counted.
    EXPECT_EQ(ListFilesByExt(tmp.path(), ".*").size(), 7);
    EXPECT_TRUE(ListFilesByExt(P("missing"), ".*").isEmpty());

    QStringList list{"stale"};
    // Clears the list and leaves out hidden folders; the flag chooses full paths instead of names.
    ListSubFolders(list, tmp.path(), false);
    EXPECT_EQ(list, (QStringList{"folder.bak", U("工程")}));
    ListSubFolders(list, tmp.path(), true);
    EXPECT_EQ(list, (QStringList{r + "folder.bak", r + U("工程")}));
    ListSubFolders(list, QString(), true);
    EXPECT_TRUE(list.isEmpty());

    list = QStringList{"kept"};
    // This one and ListSubFolderPaths append to the list and include hidden folders, so a caller
    // who wants a fresh list has to clear it.
    ListSubFolderNames(tmp.path(), list);
    EXPECT_EQ(list, (QStringList{"kept", ".hidden", "folder.bak", U("工程")}));
    list = QStringList{"kept"};
    ListSubFolderPaths(tmp.path(), list);
    EXPECT_EQ(list, (QStringList{"kept", r + ".hidden", r + "folder.bak", r + U("工程")}));
    // The list came in with four entries and leaves with three, so this helper clears it first.
    GetSubDirNames(tmp.path(), list);
    EXPECT_EQ(list.size(), 3);

    EXPECT_TRUE(IsSubFolderEntry(QFileInfo(P("工程"))));
    EXPECT_FALSE(IsSubFolderEntry(QFileInfo(P("z.txt"))));
    // The dot entry is a folder on disk but must not count as a subfolder, or a recursive walk
    // would enter the same folder again.
    EXPECT_FALSE(IsSubFolderEntry(QFileInfo(tmp.path() + "/.")));
}

TEST_F(FileUtils, DeleteFilesExceptKeepsMatchesAndFolders)
{
    File("a.bak");
    File("b.bak");
    File("keep-me.bak");
    File("c.txt");
    Dir("folder.bak");
    // The file whose name contains the given text is spared. A folder with the same extension
    // stays as well, since files alone are deleted.
    DeleteFilesExcept(tmp.path(), ".bak", "keep");
    EXPECT_EQ(TreeOf(tmp.path()).keys(), (QStringList{"c.txt", "folder.bak/", "keep-me.bak"}));
    // Without a text to spare, every matching file goes.
    DeleteFilesExcept(tmp.path(), ".bak", QString());
    EXPECT_EQ(TreeOf(tmp.path()).keys(), (QStringList{"c.txt", "folder.bak/"}));
}

TEST_F(FileUtils, ShellCopyFolderCopiesTheWholeTree)
{
    File("src/图纸/一层.dwg", "dwg bytes");
    File("src/.settings", "hidden");
    Dir("src/空文件夹");
    File("dst/old.txt", "old");
    File("dst/图纸/一层.dwg", "to be replaced");

    // Either kind of delimiter at the end of a path is accepted.
    EXPECT_TRUE(ShellCopyFolder(P("src") + "\\", P("dst") + "/"));
    // The copy merges into the target: the source tree wins where names meet, and old.txt, which
    // the source lacks, stays. Hidden files and empty folders are copied too.
    auto expected = TreeOf(P("src"));
    expected.insert("old.txt", "old");
    EXPECT_EQ(TreeOf(P("dst")), expected);
    // The copied file keeps the modification time of its source.
    EXPECT_EQ(QFileInfo(P("dst/图纸/一层.dwg")).lastModified(), QFileInfo(P("src/图纸/一层.dwg")).lastModified());

    EXPECT_FALSE(ShellCopyFolder(P("missing"), P("dst2")));
    // A missing source must not leave an empty target folder behind.
    EXPECT_FALSE(QFileInfo::exists(P("dst2")));
    // Into itself: refused, nothing made.
    EXPECT_FALSE(ShellCopyFolder(P("src"), P("src/inner")));
    EXPECT_FALSE(QFileInfo::exists(P("src/inner")));
}

TEST_F(FileUtils, ShellMoveFolder)
{
    File("A/f.txt", "f");
    // The same text ignoring case: nothing happens.
    EXPECT_FALSE(ShellMoveFolder(P("A"), P("a")));
    EXPECT_TRUE(QFileInfo::exists(P("A/f.txt")));
    EXPECT_FALSE(QFileInfo::exists(P("a")));
    // The same folder written with a trailing delimiter: refused, the folder stays.
    EXPECT_FALSE(ShellMoveFolder(P("A") + "/", P("A")));
    EXPECT_TRUE(QFileInfo::exists(P("A/f.txt")));

    // The parent folder moved does not exist yet and is made by the call.
    EXPECT_TRUE(ShellMoveFolder(P("A"), P("moved/B")));
    EXPECT_FALSE(QFileInfo::exists(P("A")));
    EXPECT_EQ(ReadFileBytes(P("moved/B/f.txt")), "f");
    // Into an existing folder: merged, the source goes.
    File("C/g.txt", "g");
    EXPECT_TRUE(ShellMoveFolder(P("C"), P("moved/B")));
    EXPECT_FALSE(QFileInfo::exists(P("C")));
    EXPECT_EQ(TreeOf(P("moved/B")).keys(), (QStringList{"f.txt", "g.txt"}));
    EXPECT_FALSE(ShellMoveFolder(P("missing"), P("x")));
}

TEST_F(FileUtils, DeletingFolders)
{
    File("one/a/b.txt");
    File("two/c.txt");
    File("three/d.txt");
    File("plain.txt", "file");

    EXPECT_TRUE(DeleteFolderSilent(P("one") + "\\"));
    EXPECT_FALSE(QFileInfo::exists(P("one")));
    // Deleting a folder that is already gone reports failure.
    EXPECT_FALSE(DeleteFolderSilent(P("one")));

    // The opposite sense: true when the path was not removed as a folder.
    EXPECT_TRUE(RemoveFolderTree(P("plain.txt")));
    EXPECT_EQ(ReadFileBytes(P("plain.txt")), "file");
    EXPECT_TRUE(RemoveFolderTree(P("missing")));
    // False is the success here, the reverse of DeleteFolderSilent, so the two cannot be swapped
    // without turning the test of the result round.
    EXPECT_FALSE(RemoveFolderTree(P("two")));
    EXPECT_FALSE(QFileInfo::exists(P("two")));

    // Into the trash; the trash of this test lies in its own folder.
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    QDir().mkpath(P("xdg"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(P("xdg")));
    // The result is kept in a variable so that the environment is back in place before the checks
    // run.
    const bool deleted = ShellDeleteFolder(P("three"));
    if (oldDataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldDataHome);
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(QFileInfo::exists(P("three")));
    // The freedesktop trash keeps deleted items in Trash/files below XDG_DATA_HOME, so finding the
    // file there proves a move to the trash and not a plain delete.
    EXPECT_TRUE(QFileInfo::exists(P("xdg/Trash/files/three/d.txt")));
    EXPECT_FALSE(ShellDeleteFolder(P("three")));
}

TEST_F(FileUtils, CopyFolderMissingFilesSkipsExistingAndHidden)
{
    File("src/a.txt", "new a");
    File("src/sub/b.txt", "b");
    File("src/.hidden", "h");
    File("dst/a.txt", "old a");
    // The reverse of ShellCopyFolder in two points: an existing file keeps its old content, and
    // hidden files are not copied.
    CopyFolderMissingFiles(P("src"), P("dst"));
    EXPECT_EQ(ReadFileBytes(P("dst/a.txt")), "old a");
    EXPECT_EQ(ReadFileBytes(P("dst/sub/b.txt")), "b");
    EXPECT_FALSE(QFileInfo::exists(P("dst/.hidden")));
}

TEST_F(FileUtils, FilesEqualComparesBlockByBlock)
{
    File("a", "abcdefgh");
    File("same", "abcdefgh");
    File("lastDiffers", "abcdefgX");
    File("shorter", "abcdefg");
    File("empty1", "");
    File("empty2", "");
    struct Case { const char* a; const char* b; qint64 block; bool equal; };
    // With blocks of 3 the eight bytes are compared as 3, 3 and 2, so the difference in the last
    // byte lies in the short final block. A block size of 0 is accepted too, two empty files are
    // equal, and a missing file equals nothing.
    const Case cases[] = {
        {"a", "same", 3, true}, {"a", "same", 0, true}, {"a", "lastDiffers", 3, false},
        {"a", "shorter", 3, false}, {"empty1", "empty2", 0, true}, {"a", "missing", 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilesEqual(P(c.a), P(c.b), c.block), c.equal) << c.a << " " << c.b << " " << c.block;
}

TEST_F(FileUtils, ClearReadOnlyAndDiskSpace)
{
    File("ro.txt");
    EXPECT_FALSE(FileIsReadOnly(P("ro.txt")));
    QFile::setPermissions(P("ro.txt"), QFile::ReadOwner | QFile::ReadGroup);
    EXPECT_TRUE(FileIsReadOnly(P("ro.txt"))) << "also for a process that may write anyway";
    // A missing file and a folder both count as not read-only, so false does not prove that a file
    // can be written.
    EXPECT_FALSE(FileIsReadOnly(P("missing")));
    EXPECT_FALSE(FileIsReadOnly(tmp.path()));
    EXPECT_TRUE(ClearReadOnly(P("ro.txt")));
    EXPECT_FALSE(FileIsReadOnly(P("ro.txt")));
    EXPECT_TRUE(QFile::permissions(P("ro.txt")) & QFile::WriteOwner);
    // Clearing a file that is already writable succeeds, so callers need not ask first.
    EXPECT_TRUE(ClearReadOnly(P("ro.txt")));
    EXPECT_FALSE(ClearReadOnly(P("missing")));

    // The target may be a path whose folders are still to be made.
    EXPECT_TRUE(HasDiskSpaceFor(P("ro.txt"), P("not/yet/made")));
    EXPECT_FALSE(HasDiskSpaceFor(P("ro.txt"), "\\\\server\\share\\x"));
    // A missing source raises an exception, so false is kept for a target that cannot take the
    // file.
    EXPECT_THROW(HasDiskSpaceFor(P("missing"), tmp.path()), EInOutError);
}

TEST_F(FileUtils, CopyFileReplacingIsAllOrNothing)
{
    // Several MiB and 17 bytes more, so the copy needs a short last piece besides the full ones.
    QByteArray big(3 * 1024 * 1024 + 17, '\0');
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char(i * 7);
    File("src.bin", big);
    File("dst.bin", "old");
    EXPECT_TRUE(CopyFileReplacing(P("src.bin"), P("dst.bin")));
    EXPECT_EQ(ReadFileBytes(P("dst.bin")), big);
    EXPECT_TRUE(CopyFileReplacing(P("src.bin"), P("new.bin")));
    EXPECT_EQ(ReadFileBytes(P("new.bin")), big);

    File("keep.bin", "keep");
    EXPECT_FALSE(CopyFileReplacing(P("missing"), P("keep.bin")));
    EXPECT_FALSE(CopyFileReplacing(P("src.bin"), P("no/folder/x.bin")));
    EXPECT_FALSE(CopyFileReplacing(P("src.bin"), tmp.path()));
    EXPECT_EQ(ReadFileBytes(P("keep.bin")), QByteArray("keep"));
    // The four are src.bin, dst.bin, new.bin and keep.bin. Hidden files are counted, so a
    // temporary file left by a failed copy would show.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

TEST(AppMessages, AbortRequestEndsTheNextProcessingOnce)
{
    EXPECT_NO_THROW(ProcessAppMessages());
    // The request is a flag that the next call takes and clears while raising EAbort, so the call
    // after that goes through again.
    AbortCurrentOperation();
    EXPECT_THROW(ProcessAppMessages(), EAbort);
    EXPECT_NO_THROW(ProcessAppMessages());
    // A new busy operation forgets a request left over from an earlier one.
    AbortCurrentOperation();
    ShowBusyProgress("x", true, true);
    EXPECT_NO_THROW(ProcessAppMessages());
    // Ends the operation started above, so no busy state is left for later tests.
    HideBusyProgress(true);
}

TEST(AppMessages, WithoutAUserInterfaceNothingIsShown)
{
    // With no hook set the call returns at once with mrNone, which is neither yes nor no; callers
    // must be ready for it.
    EXPECT_EQ(MessageDlg("?", mtConfirmation, MsgDlgButtons({mbYes, mbNo})), mrNone);
    int asked = 0;
    SetMessageDlgHook([&](const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
        ++asked;
        EXPECT_EQ(text, "?");
        EXPECT_EQ(type, mtConfirmation);
        EXPECT_TRUE(HasMsgDlgBtn(buttons, mbNo));
        EXPECT_FALSE(HasMsgDlgBtn(buttons, mbOK));
        return qint32(mrYes);
    });
    EXPECT_EQ(MessageDlg("?", mtConfirmation, MsgDlgButtons({mbYes, mbNo})), mrYes);
    // The hook refers to the local variable asked, so it has to be removed before the test
    // returns.
    SetMessageDlgHook(nullptr);
    EXPECT_EQ(asked, 1);
}
