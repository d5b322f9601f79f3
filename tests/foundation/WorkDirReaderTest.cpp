/*
 * Checks the reader of the history file, an XML document that holds a list of work folders with a
 * default flag and a list of recent projects. Each fixture test points the application path at its
 * own temporary folder, prepares or omits the file there and then creates a reader, which loads on
 * construction. Changes made through the lists stay in memory until Save, AddPrjPath or
 * RemovePrjPath writes them. Results are checked with a second reader, and in places on the XML or
 * the raw bytes, so that a mistake shared by loading and saving can't go unseen.
 */
#include "TestSupport.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/foundation/unCaXMLDocFile.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

class WorkDirReader : public ::testing::Test {
protected:
    // The application path is set for the whole process, so it has to change before SysDataPath is
    // asked and before a test creates a reader. If the temporary folder is missing, the fatal
    // assertion keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        SetAppPath(tmp.path() + "/app");
        QDir().mkpath(SysDataPath());
    }
    // The history file as the program ships it.
    void InstallShippedHistory() const
    {
        WriteFileBytes(TCaWorkDirReader::FileName(),
                       ReadFileBytes(testsupport::DataDir() + U("/系统数据/History.xml")));
    }
    // A project main file that exists.
    QString Project(const QString& name) const
    {
        // AddPrjPath passes over files that don't exist, so the tests need real ones. The name
        // becomes a folder, since the file name is the same for every project.
        const QString file = tmp.path() + "/projects/" + name + U("/Kelu安装工程主文件.caf");
        WriteFileBytes(file, "<Project/>");
        return file;
    }
    // Counts down and includes both ends: Projects(3, 1) gives projects 3, 2, 1 at indexes 0, 1,
    // 2. With from below to the list is empty.
    QStringList Projects(int from, int to) const
    {
        QStringList list;
        for (int i = from; i >= to; --i)
            list << Project(QString::number(i));
        return list;
    }
    static QDomDocument History()
    {
        QDomDocument doc;
        // A fatal assertion can't be used in a function that returns a value. When loading fails,
        // the caller gets an empty document and its own checks on the elements fail as well.
        EXPECT_TRUE(LoadXMLDocument(doc, TCaWorkDirReader::FileName()));
        return doc;
    }
    static QStringList Texts(const QDomElement& node, const QString& childName)
    {
        QStringList list;
        for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            // Visits children of any name and checks each one, so a stray element fails the test
            // instead of being skipped.
            EXPECT_EQ(e.tagName(), childName);
            list << e.text();
        }
        return list;
    }
    // Created anew for each test and deleted with all its content when the fixture goes, so no
    // history file carries over.
    QTemporaryDir tmp;
};

} // namespace

TEST_F(WorkDirReader, TheShippedFileHoldsBothListsAndTheDefaultFlag)
{
    InstallShippedHistory();
    const QDomElement root = History().documentElement();
    const QDomElement dirs = root.firstChildElement("WORKDIR");
    ASSERT_FALSE(dirs.isNull());
    EXPECT_EQ(dirs.attribute("DEFAULT"), "T");
    EXPECT_FALSE(root.firstChildElement("HISPRJLIST").isNull());

    TCaWorkDirReader reader;
    EXPECT_EQ(reader.NodeItem(), "WORKDIR");
    EXPECT_TRUE(reader.UseDefaultPath());
    EXPECT_TRUE(reader.WorkDirList().isEmpty());
    EXPECT_TRUE(reader.PrjPathList().isEmpty());
    // With the flag set and no folder listed, the default is the program's folder below the user's
    // documents.
    EXPECT_EQ(reader.DefaultWorkDir(), TCaWorkDirReader::GetMyDocumentDir());
}

TEST_F(WorkDirReader, RecentProjectsKeepTheNewestNineWithoutDuplicates)
{
    InstallShippedHistory();
    TCaWorkDirReader reader;
    const QStringList files = Projects(10, 1); // files[0] is project 10
    // files[10 - i] is project i: files[9] is project 1 and files[1] is project 9. Adding them in
    // rising order puts 9 on top, which is files without its first element.
    for (int i = 1; i <= 9; ++i)
        reader.AddPrjPath(files[10 - i]);
    EXPECT_EQ(reader.PrjPathList(), files.mid(1));
    reader.AddPrjPath(files[0]);
    EXPECT_EQ(reader.PrjPathList(), files.mid(0, 9)) << "10, 9, ..., 2: project 1 dropped";

    // A listed file moves to the top; nothing is dropped and nothing is doubled.
    const QString third = reader.PrjPathList()[2];
    reader.AddPrjPath(third);
    QStringList expected = files.mid(0, 9);
    // 10, 9, 8, 7 ... becomes 8, 10, 9, 7 ...; the others keep their order.
    expected.move(2, 0);
    EXPECT_EQ(reader.PrjPathList(), expected);
    reader.AddPrjPath(third);
    EXPECT_EQ(reader.PrjPathList(), expected);

    // Every change was saved.
    TCaWorkDirReader reloaded;
    EXPECT_EQ(reloaded.PrjPathList(), expected);
    // Reads the XML without the reader, to see the order and the element names in the file itself.
    EXPECT_EQ(Texts(History().documentElement().firstChildElement("HISPRJLIST"), "PATH"), expected);
}

TEST_F(WorkDirReader, AMissingProjectFileChangesNothingAndSavesNothing)
{
    InstallShippedHistory();
    TCaWorkDirReader reader;
    reader.AddPrjPath(Project("a"));
    // This folder is a marker that exists only in memory. If the refused project still caused a
    // save, it would reach the file and the bytes would differ.
    reader.WorkDirList() << "/unsaved/";
    const QByteArray before = ReadFileBytes(TCaWorkDirReader::FileName());

    reader.AddPrjPath(tmp.path() + "/gone/Kelu安装工程主文件.caf");
    EXPECT_EQ(reader.PrjPathList().size(), 1);
    EXPECT_EQ(ReadFileBytes(TCaWorkDirReader::FileName()), before);
}

TEST_F(WorkDirReader, FileNamesThatDifferInLetterCaseAreDifferentProjectsHere)
{
    InstallShippedHistory();
    TCaWorkDirReader reader;
    const QString lower = Project("p");
    const QString upper = Project("P");
    reader.AddPrjPath(lower);
    reader.AddPrjPath(upper);
    EXPECT_EQ(reader.PrjPathList(), (QStringList{upper, lower}));
    // Only the exact spelling is removed; a comparison that ignored case would take the other
    // entry too.
    reader.RemovePrjPath(lower);
    EXPECT_EQ(reader.PrjPathList(), QStringList{upper});
}

TEST_F(WorkDirReader, RemovingSavesAlsoWhenTheNameIsNotListed)
{
    InstallShippedHistory();
    TCaWorkDirReader reader;
    const QStringList files = Projects(3, 1);
    for (const QString& f : files)
        reader.AddPrjPath(f);
    reader.RemovePrjPath(files[1]);
    // Projects 3, 2, 1 were added in that order, so the list read 1, 2, 3. Without project 2 it is
    // 1, 3, which is files[2], files[0].
    EXPECT_EQ(reader.PrjPathList(), (QStringList{files[2], files[0]}));

    // The project file itself need not exist any more to be removed.
    QFile::remove(files[0]);
    reader.WorkDirList() << U("/数据/工程/");
    reader.SetUseDefaultPath(false);
    // There is no call of Save after the changes to folder list and flag: RemovePrjPath writes
    // them together with the project list, as the reloaded reader shows.
    reader.RemovePrjPath(tmp.path() + "/never/listed.caf");
    reader.RemovePrjPath(files[0]);

    TCaWorkDirReader reloaded;
    EXPECT_EQ(reloaded.PrjPathList(), QStringList{files[2]});
    EXPECT_EQ(reloaded.WorkDirList(), QStringList{U("/数据/工程/")});
    EXPECT_FALSE(reloaded.UseDefaultPath());
    // With the flag off, the listed folder is the default instead of the documents folder.
    EXPECT_EQ(reloaded.DefaultWorkDir(), U("/数据/工程/"));
}

TEST_F(WorkDirReader, SavingRewritesOnlyTheTwoListsOfTheFile)
{
    WriteFileBytes(TCaWorkDirReader::FileName(),
                   U("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<Anything>\n"
                     " <!-- kept -->\n"
                     " <QUICKBARLIST><Item Caption=\"新建\" Visible=\"true\">btnNew</Item></QUICKBARLIST>\n"
                     " <WORKDIR DEFAULT=\"true\"><PATH>/w1/</PATH><OTHER>/w2/</OTHER></WORKDIR>\n"
                     " <BackWorkDir DEFAULT=\"F\"><PATH>/b1/</PATH></BackWorkDir>\n"
                     " <HISPRJLIST><PATH>/p1.caf</PATH></HISPRJLIST>\n"
                     " <Lib><ResvLenDELib>闽安装2002</ResvLenDELib></Lib>\n"
                     "</Anything>\n")
                       .toUtf8());
    TCaWorkDirReader reader;
    EXPECT_TRUE(reader.UseDefaultPath()) << "\"TRUE\" in any case reads as true";
    // Children of the list element are read whatever their name is; saving writes them all as
    // PATH, as the check further down shows.
    EXPECT_EQ(reader.WorkDirList(), (QStringList{"/w1/", "/w2/"}));
    EXPECT_EQ(reader.PrjPathList(), QStringList{"/p1.caf"});

    // The new order tells a rewritten list from one that was left as it stood.
    reader.WorkDirList().move(1, 0);
    reader.SetUseDefaultPath(false);
    ASSERT_TRUE(reader.Save());

    const QDomDocument doc = History();
    const QDomElement root = doc.documentElement();
    EXPECT_EQ(root.tagName(), "Anything");
    // The comment and the foreign elements must survive, so saving has to change the loaded
    // document rather than build a new one.
    EXPECT_EQ(root.firstChild().nodeType(), QDomNode::CommentNode);
    const QDomElement bar = root.firstChildElement("QUICKBARLIST").firstChildElement("Item");
    EXPECT_EQ(bar.attribute("Caption"), U("新建"));
    EXPECT_EQ(bar.text(), "btnNew");
    EXPECT_EQ(root.firstChildElement("Lib").firstChildElement("ResvLenDELib").text(), U("闽安装2002"));
    const QDomElement dirs = root.firstChildElement("WORKDIR");
    // The flag was read from the word true, but it is written in the short form, F for false.
    EXPECT_EQ(dirs.attribute("DEFAULT"), "F");
    EXPECT_EQ(Texts(dirs, "PATH"), (QStringList{"/w2/", "/w1/"}));
    EXPECT_EQ(Texts(root.firstChildElement("BackWorkDir"), "PATH"), QStringList{"/b1/"});
    EXPECT_EQ(Texts(root.firstChildElement("HISPRJLIST"), "PATH"), QStringList{"/p1.caf"});
    // The declaration had double quotes before; the single quotes show that the whole document was
    // written out again.
    EXPECT_TRUE(ReadFileBytes(TCaWorkDirReader::FileName()).startsWith("<?xml version='1.0' encoding='UTF-8'?>"));

    // Another list of work folders is chosen by its element name.
    reader.SetNodeItem("BackWorkDir");
    // Load takes flag and folders from the element that is now chosen, in place of those from
    // WORKDIR.
    reader.Load();
    EXPECT_FALSE(reader.UseDefaultPath());
    EXPECT_EQ(reader.WorkDirList(), QStringList{"/b1/"});
    reader.WorkDirList() << "/b2/";
    ASSERT_TRUE(reader.Save());
    EXPECT_EQ(Texts(History().documentElement().firstChildElement("BackWorkDir"), "PATH"),
              (QStringList{"/b1/", "/b2/"}));
    // Saving under the other name must leave the first list as it was last written.
    EXPECT_EQ(Texts(History().documentElement().firstChildElement("WORKDIR"), "PATH"),
              (QStringList{"/w2/", "/w1/"}));
}

TEST_F(WorkDirReader, AMissingFileLeavesTheListsAndIsCreatedWhenTheListsAreSaved)
{
    // No history file was installed, so the constructor finds nothing to load.
    TCaWorkDirReader reader;
    EXPECT_TRUE(reader.WorkDirList().isEmpty());
    EXPECT_TRUE(reader.PrjPathList().isEmpty());
    EXPECT_EQ(reader.DefaultWorkDir(), TCaWorkDirReader::GetMyDocumentDir());

    // Loading again does not clear what the lists hold.
    reader.WorkDirList() << "/w/";
    reader.Load();
    EXPECT_EQ(reader.WorkDirList(), QStringList{"/w/"});

    const QString project = Project("a");
    // The whole folder goes, so saving has to create it again before it can write the file.
    QDir(SysDataPath()).removeRecursively();
    reader.SetUseDefaultPath(true);
    // Adding one project saves the folder list and the flag as well, including the folder that was
    // never saved before.
    reader.AddPrjPath(project);
    ASSERT_TRUE(QFile::exists(TCaWorkDirReader::FileName()));
    TCaWorkDirReader reloaded;
    EXPECT_EQ(reloaded.WorkDirList(), QStringList{"/w/"});
    EXPECT_EQ(reloaded.PrjPathList(), QStringList{project});
    EXPECT_TRUE(reloaded.UseDefaultPath());
}

TEST_F(WorkDirReader, ADamagedFileIsReadAsMissingAndReplacedWhenSaved)
{
    // The open elements make the parse fail, and nothing is taken from the part before the break:
    // neither the folder nor the flag set to T.
    WriteFileBytes(TCaWorkDirReader::FileName(), "<History><WORKDIR DEFAULT=\"T\"><PATH>/w/</PATH>");
    TCaWorkDirReader reader;
    EXPECT_TRUE(reader.WorkDirList().isEmpty());
    EXPECT_FALSE(reader.UseDefaultPath());
    reader.WorkDirList() << "/new/";
    ASSERT_TRUE(reader.Save());
    TCaWorkDirReader reloaded;
    EXPECT_EQ(reloaded.WorkDirList(), QStringList{"/new/"});
}

TEST_F(WorkDirReader, MissingListElementsReadAsEmptyAndAreAddedWhenSaved)
{
    WriteFileBytes(TCaWorkDirReader::FileName(), "<History><Other>x</Other></History>");
    TCaWorkDirReader reader;
    // Flag and folder are set to values that Load must reset. A file that can be read but lacks
    // the elements clears them, while a missing file leaves the lists alone.
    reader.SetUseDefaultPath(true);
    reader.WorkDirList() << "/stale/";
    reader.Load();
    EXPECT_FALSE(reader.UseDefaultPath());
    EXPECT_TRUE(reader.WorkDirList().isEmpty());

    reader.WorkDirList() << "/w/";
    // Writing to the list directly goes round the check for an existing file in AddPrjPath, so
    // this path may be made up.
    reader.PrjPathList() << "/p.caf";
    ASSERT_TRUE(reader.Save());
    const QDomElement root = History().documentElement();
    EXPECT_EQ(root.firstChildElement("Other").text(), "x");
    EXPECT_EQ(root.firstChildElement("WORKDIR").attribute("DEFAULT"), "F");
    EXPECT_EQ(Texts(root.firstChildElement("WORKDIR"), "PATH"), QStringList{"/w/"});
    EXPECT_EQ(Texts(root.firstChildElement("HISPRJLIST"), "PATH"), QStringList{"/p.caf"});
}

TEST_F(WorkDirReader, AFileDeclaredGB2312IsReadAndWrittenInThatEncoding)
{
    // StringToAnsi turns the text into code page bytes, so that the content fits the encoding
    // named in the declaration.
    WriteFileBytes(TCaWorkDirReader::FileName(),
                   StringToAnsi(U("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n"
                                  "<History><WORKDIR DEFAULT=\"F\"><PATH>D:\\安装工程\\</PATH></WORKDIR>"
                                  "<HISPRJLIST/></History>")));
    TCaWorkDirReader reader;
    EXPECT_EQ(reader.WorkDirList(), QStringList{U("D:\\安装工程\\")});
    // U+20000 is outside the code page; it must survive as a character reference.
    reader.WorkDirList() << U("/工程/\U00020000/");
    ASSERT_TRUE(reader.Save());

    // The raw bytes are examined, because a parsed document would look the same in any encoding.
    const QByteArray bytes = ReadFileBytes(TCaWorkDirReader::FileName());
    EXPECT_TRUE(bytes.startsWith("<?xml version='1.0' encoding='GB2312'?>"));
    EXPECT_TRUE(bytes.contains(StringToAnsi(U("安装工程"))));
    EXPECT_TRUE(bytes.contains("&#x20000;"));
    TCaWorkDirReader reloaded;
    // Loading turns the character reference back into the character, so both folders come back
    // unchanged.
    EXPECT_EQ(reloaded.WorkDirList(), (QStringList{U("D:\\安装工程\\"), U("/工程/\U00020000/")}));
}

TEST_F(WorkDirReader, AFailedSaveSaysSoAndLeavesTheFile)
{
    InstallShippedHistory();
    TCaWorkDirReader reader;
    // The system-data folder is replaced by a file: nothing can be written there.
    QDir(SysDataPath()).removeRecursively();
    // The delimiter is cut off because a path that ends in one can't name a file. The reader was
    // created before this and has loaded normally.
    WriteFileBytes(ExcludeTrailingPathDelimiter(SysDataPath()), "x");
    reader.WorkDirList() << "/w/";
    EXPECT_FALSE(reader.Save());
    // The blocking file must keep its content: a failed save neither removes nor overwrites it.
    EXPECT_EQ(ReadFileBytes(ExcludeTrailingPathDelimiter(SysDataPath())), "x");
}

// Runs without the fixture, as it asks for the real folders of the current user and writes
// nothing.
TEST(WorkDirFolders, StandardFoldersEndWithTheSeparator)
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(TCaWorkDirReader::GetMyDocumentDir(), docs + U("/Kelu安装工程文件/"));
    EXPECT_EQ(TCaWorkDirReader::GetMyPictureDir(),
              QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + "/");
    const QString local = TCaWorkDirReader::GetLocalAppDataDir();
    EXPECT_TRUE(local.endsWith('/'));
    // A lone separator would mean that the system gave no location, since an empty path with the
    // separator added has length 1.
    EXPECT_GT(local.size(), 1);
}
