/*
 * Checks how the per-user data folder is filled from the shipped files and how the paths built on
 * it are formed. SeedAppData copies one tree into another, SetAppPath and InitAppPath fix the base
 * folder, and the other path functions append to it. The base is shared by the process, so tests
 * that read it set it first. The tests work inside a temporary folder, and one of them seeds from
 * the real shipped data to prove that the work folder reader can use the result.
 */
#include "TestSupport.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ReadFileBytes;
using testsupport::TreeOf;
using testsupport::WriteFileBytes;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The shipped and the user tree are siblings in one temporary folder. The user folder is not
// created here, so seeding has to make it.
class AppPaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        WriteFileBytes(Shipped(U("系统数据/History.xml")), "<History/>");
        WriteFileBytes(Shipped(U("系统数据/SHX/gdt.shx")), "shx");
        WriteFileBytes(Shipped(U("报表/清单.fr3")), "report");
        WriteFileBytes(Shipped(".keep"), "");
    }
    // Without an argument this gives the folder itself with its trailing slash, the form that the
    // seeding calls receive.
    QString Shipped(const QString& rel = QString()) const { return tmp.path() + "/shipped/" + rel; }
    QString User(const QString& rel = QString()) const { return tmp.path() + "/user/" + rel; }
    QTemporaryDir tmp;
};

} // namespace

TEST_F(AppPaths, SeedingCopiesTheShippedFilesOnceAndKeepsTheUsersChanges)
{
    ASSERT_TRUE(SeedAppData(Shipped(), User()));
    QMap<QString, QByteArray> expected = TreeOf(Shipped());
    // The marker file is the one shipped file that must not reach the user's folder.
    expected.remove(".keep");
    EXPECT_EQ(TreeOf(User()), expected);

    // The user changes one file and deletes another; an update ships a new file and a
    // changed version of the user's file.
    WriteFileBytes(User(U("系统数据/History.xml")), "<History><WORKDIR/></History>");
    QFile::remove(User(U("报表/清单.fr3")));
    WriteFileBytes(Shipped(U("系统数据/History.xml")), "<History><New/></History>");
    WriteFileBytes(Shipped(U("系统数据/新表.stb")), "stb");

    // A second seeding adds what is missing and leaves what exists. The changed History.xml stays
    // the user's although a newer one is shipped, the new table arrives, and the deleted report
    // comes back.
    ASSERT_TRUE(SeedAppData(Shipped(), User()));
    EXPECT_EQ(ReadFileBytes(User(U("系统数据/History.xml"))), "<History><WORKDIR/></History>");
    EXPECT_EQ(ReadFileBytes(User(U("系统数据/新表.stb"))), "stb");
    EXPECT_EQ(ReadFileBytes(User(U("报表/清单.fr3"))), "report");
    EXPECT_EQ(ReadFileBytes(User(U("系统数据/SHX/gdt.shx"))), "shx");
}

TEST_F(AppPaths, CopiesOfReadOnlyInstalledFilesCanBeWritten)
{
    const QString shipped = Shipped(U("系统数据/History.xml"));
    // An installation may be read-only. If the copy kept these permissions, the user's changes
    // could not be saved.
    ASSERT_TRUE(QFile::setPermissions(shipped, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(SeedAppData(Shipped(), User()));
    EXPECT_TRUE(QFile::permissions(User(U("系统数据/History.xml"))) & QFile::WriteOwner);
}

TEST_F(AppPaths, SeedingFailsWhenTheUserFolderCannotBeMade)
{
    // Without its last slash the path names a plain file, so no folder can be created in that
    // place.
    WriteFileBytes(User().chopped(1), "a file");
    EXPECT_FALSE(SeedAppData(Shipped(), User()));
    // Nothing shipped is no failure.
    EXPECT_TRUE(SeedAppData(tmp.path() + "/nothing", tmp.path() + "/empty"));
    EXPECT_TRUE(QFileInfo(tmp.path() + "/empty").isDir());
}

TEST_F(AppPaths, AppPathCanBePointedAtAFolderAndEndsWithTheSeparator)
{
    SetAppPath(User().chopped(1));
    EXPECT_EQ(AppPath(), User());
    EXPECT_EQ(SysDataPath(), User(U("系统数据/")));
    // Backslashes become slashes, and a path that already ends with a separator does not get a
    // second one.
    SetAppPath(U("C:\\数据\\"));
    EXPECT_EQ(AppPath(), U("C:/数据/"));
}

TEST_F(AppPaths, SharedFoldersAndColoursOfTheModel)
{
    SetAppPath(User());
    EXPECT_EQ(ComponentPictureFolder(), User(U("构件库图标/")));
    // Compares addresses: both functions have to return the same string object, not merely equal
    // text.
    EXPECT_EQ(&AppTempPath(), &TempPath());
    EXPECT_EQ(PrevProjectPath(), QString());
    EXPECT_EQ(CompLibFolderName, U("构件分类库/"));
    EXPECT_EQ(IconFolderName, U("图标/"));
    EXPECT_EQ(BluePrintBackColor, 0xFF9E958Bu);
}

TEST_F(AppPaths, StartUpSeedsThePerUserDataFolder)
{
    // Where the per-user data folder lies follows XDG_DATA_HOME.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(tmp.path() + "/xdg"));
    const bool ok = InitAppPath();
    const QString path = AppPath();
    // Worked out while the variable is still changed, because the standard location depends on it.
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/";
    // Restored before the first check. A null value means the variable was not set, which is not
    // the same as set but empty, so it is removed in that case.
    if (saved.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved);

    EXPECT_TRUE(ok);
    EXPECT_EQ(path, expected);
    EXPECT_TRUE(path.startsWith(tmp.path() + "/xdg/"));
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(ShippedDataPath(), QCoreApplication::applicationDirPath() + "/data/");
}

TEST_F(AppPaths, TheShippedDataSeedsAFolderThatTheWorkDirReaderUses)
{
    ASSERT_TRUE(SeedAppData(testsupport::DataDir(), User()));
    SetAppPath(User());
    ASSERT_TRUE(QFile::exists(TCaWorkDirReader::FileName()));
    TCaWorkDirReader reader;
    EXPECT_TRUE(reader.UseDefaultPath());
    const QString project = tmp.path() + U("/工程/Kelu安装工程主文件.caf");
    WriteFileBytes(project, "<Project/>");
    reader.AddPrjPath(project);
    // A second reader sees the project, so the path was written to the file and not just kept by
    // the first reader.
    EXPECT_EQ(TCaWorkDirReader().PrjPathList(), QStringList{project});
    // The shipped file itself is left as it is.
    EXPECT_FALSE(ReadFileBytes(testsupport::DataDir() + U("/系统数据/History.xml")).contains("<PATH>"));
}

TEST(TempPathTest, IsAFolderOfThisProcessEndingWithTheSeparator)
{
    const QString path = TempPath();
    EXPECT_TRUE(path.endsWith('/'));
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(&TempPath(), &TempPath()) << "the same folder for the whole run";
    EXPECT_TRUE(QFileInfo(path).isWritable());
    // The folder has to be one of its own, not the shared temporary folder of the system.
    EXPECT_NE(path, QDir::tempPath() + "/");
}
