// A project folder as a user's machine treats it: rules saved with the project, failed opens
// that leave the folder untouched, damaged or hostile folders that lose nothing.
#include "DocumentTestSupport.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/expressions/unCaResvLenRule.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBackupSet.h"
#include "BusiModel/project/unCaBookmarkList.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaPipeSizeList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unCaProjectSave.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/geometry/unCaParasiticPoint.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "Drawing/cad/unCaCADEditBaseCommand.h"
#include "Drawing/controller/unControllerRegistry.h"
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include "BusiModel/shapes/unCaShapeLine.h"
#include <QTemporaryDir>
#include <map>

namespace {

// Every file below the folder, by relative name, with its bytes.
std::map<QString, QByteArray> FolderFiles(const QString& AFolder)
{
    // A sorted map, so two snapshots of a folder can be compared with == whatever order the
    // iterator delivers the files in.
    std::map<QString, QByteArray> files;
    const QDir root(AFolder);
    QDirIterator it(AFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // Keys are relative to the folder and use forward slashes, so tests can look up or erase
        // names such as "TmpData/PrjStatus.mf".
        files[root.relativeFilePath(file)] = ReadFileBytes(file);
    }
    return files;
}

// Every entry (files and folders) below the folder.
QStringList FolderEntries(const QString& AFolder)
{
    // Complements FolderFiles, which can't see an empty folder that was added or removed.
    QStringList entries;
    const QDir root(AFolder);
    QDirIterator it(AFolder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << root.relativeFilePath(it.next());
    // The iterator promises no order, and the lists are compared element by element.
    entries.sort();
    return entries;
}

// The document in SaveProject is destroyed before the method returns, so a test opens the folder
// with a new one. An ASSERT that fails in the helper leaves only the helper; the test body goes
// on.
class ProjectFolderSafetyTest : public DocumentFolderTest {
protected:
    // A saved project in FFolder, saved twice so that its backups exist; no lock kept.
    void SaveProject(int ASaves = 2)
    {
        TCaDocument doc;
        Fill(*doc.GetDataObj());
        doc.SetSavePath(FFolder);
        for (int i = 0; i < ASaves; ++i)
            ASSERT_EQ(Save(doc), 0);
    }
    QString RuleFile() const { return FFolder + QStringLiteral("/预留长度规则/工程预留长度规则.rul"); }
};

TEST_F(ProjectFolderSafetyTest, RulesChangedInMemoryReachTheRuleFileAtTheNextSave)
{
    SaveProject();
    QDir().mkpath(QFileInfo(RuleFile()).absolutePath());
    // The text is converted to match the GB2312 encoding that its own declaration names; UTF-8
    // bytes would contradict it. The files are planted after the save and before the open, so the
    // open finds them as the project's own rules.
    WriteFileBytes(RuleFile(), StringToAnsi(QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Spec>"
                                                           "<ResvLenRuleList CODE=\"给排水\"><RULE CODE=\"原有\" NAME=\"原有规则\"/>"
                                                           "</ResvLenRuleList></Spec>")));
    WriteFileBytes(FFolder + QStringLiteral("/预留长度规则/工程预留长度规则备份.rul"), ReadFileBytes(RuleFile()));
    TCaDocument doc;
    QString message;
    ASSERT_EQ(OpenProjectDocument(doc, FMain, QString(), nullptr, message), orOpened) << message.toStdString();
    TCaSpecResvLenRuleList* rules = doc.GetDataObj()->GetSpecResvLenRuleList();
    // Guards the rest of the test: if the rules came from another file, the comparison of before
    // and after would say nothing about this one.
    ASSERT_EQ(rules->GetCurrentFile(), RuleFile());
    const QByteArray before = ReadFileBytes(RuleFile());
    ASSERT_FALSE(before.isEmpty());

    TCaResvLenRuleList* water = rules->GetResvRuleListByCode(QStringLiteral("给排水"));
    ASSERT_NE(water, nullptr);
    // Counted before the addition, so that the list read back must have exactly one rule more.
    const int count = water->Count();
    auto* added = dynamic_cast<TCaResvLenRule*>(water->AddItem(QStringLiteral("测试规则"), QStringLiteral("测试名称")));
    ASSERT_NE(added, nullptr);
    added->SetMax(true);
    // The test marks nothing as changed by hand. The edit of the rules alone has to be enough for
    // the save to write the rule file.
    ASSERT_EQ(Save(doc), 0);
    const QByteArray after = ReadFileBytes(RuleFile());
    EXPECT_NE(after, before);

    // A separate list loaded from disk, so the checks below can't be met by what the open document
    // still holds in memory.
    TCaSpecResvLenRuleList back;
    ASSERT_EQ(back.LoadFromFile(RuleFile()), 0);
    TCaResvLenRuleList* backWater = back.GetResvRuleListByCode(QStringLiteral("给排水"));
    ASSERT_EQ(backWater->Count(), count + 1);
    TCaResvLenRule* read = backWater->GetRuleByCode(QStringLiteral("测试规则"));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->GetMax());
    // Read back and written again: the same bytes.
    const QString again = FDir.path() + QStringLiteral("/again.rul");
    ASSERT_EQ(back.SaveToFile(again), 0);
    EXPECT_EQ(ReadFileBytes(again), after);
    // Unchanged rules saved again keep their bytes.
    ASSERT_EQ(Save(doc), 0);
    EXPECT_EQ(ReadFileBytes(RuleFile()), after);
}

TEST_F(ProjectFolderSafetyTest, AFailedOpenLeavesTheFolderAsItFoundIt)
{
    // A project that reads its rule element and then breaks off: the rules are read and the
    // project's own rule file would be made on the way.
    QDir().mkpath(FFolder);
    // The text breaks off inside the GUID attribute of COMPLIST, after a complete ResvLenRule
    // element. The reader has therefore already dealt with the rules when the parse fails.
    const QByteArray torn = "<CALCEXPRDOC><HEADER ENCRYPT=\"F\" COMPRESS=\"F\"><TCAPROJECT FILEVER=\"1.00.0022\" ID=\"7\" "
                            "NM=\"p\" BS=\"F\" BF=\"T\" BT=\"F\" BST=\"T\" MX=\"40\"><ResvLenRule FN=\"工程预留长度规则.rul\"/>"
                            "<COMPLIST GUID=";
    // Prepare puts the folder into its starting state; the snapshots are taken after it has run.
    struct TCase {
        const char* Name;
        std::function<void()> Prepare;
    };
    const std::vector<TCase> cases{
        {"an empty folder with a torn main file", [&] { WriteFileBytes(FMain, torn); }},
        {"an unfinished save whose status must stay", [&] {
             WriteFileBytes(FMain, torn);
             // The status "2" stands for a save that did not finish. It has to survive the failed
             // open, so that the next open can still see it.
             WriteFileBytes(FFolder + QStringLiteral("/TmpData/PrjStatus.mf"), "2\r\n");
         }},
        {"a rule folder without its files", [&] {
             WriteFileBytes(FMain, torn);
             QDir().mkpath(FFolder + QStringLiteral("/预留长度规则"));
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QDir(FFolder).removeRecursively();
        QDir().mkpath(FFolder);
        c.Prepare();
        // Both snapshots are needed: the entries show new empty folders, the files show changed
        // bytes.
        const QStringList entries = FolderEntries(FFolder);
        const std::map<QString, QByteArray> files = FolderFiles(FFolder);
        // The user's two answers to the recovery question. The folder isn't rebuilt between them,
        // because the first attempt must have left it unchanged.
        for (bool recover : {false, true}) {
            TCaDocument doc;
            QString message;
            EXPECT_NE(OpenProjectDocument(doc, FMain, QString(), [&](const QString&) { return recover; }, message),
                      orOpened);
            EXPECT_FALSE(message.isEmpty());
            // Checked while the document still exists, so anything the open put into the folder
            // must be gone by the time it returns, not just after the destructor.
            EXPECT_EQ(FolderEntries(FFolder), entries);
            EXPECT_TRUE(FolderFiles(FFolder) == files);
        }
    }
}

} // namespace

namespace {

// The folders of the sub-files, each with a file of the saved project.
const QStringList& SubFolders() { return TCaProject::SubFileFolders(); }

// A CAD edit kept with its page.
class TStoredCADEdit : public TCaCADEditBaseCommand {
    CA_CLASS(TStoredCADEdit, TCaCADEditBaseCommand)
};

// The sub-files have generated names, so the helpers find them through the main file: SubFile
// returns the one whose name occurs there, OwnFileIn the one whose name doesn't. Both read the
// disk at each call and therefore need a saved project.
class ProjectFolderDamageTest : public ProjectFolderSafetyTest {
protected:
    // A saved project with a page, a component drawn on it, pipe sizes and a bookmark; with
    // APoints the page also holds a point hung on the drawn run, a shadow and a CAD edit.
    void SaveRichProject(int ASaves = 2, bool APoints = false)
    {
        TCaDocument doc;
        TCaProject& prj = *doc.GetDataObj();
        Fill(prj);
        auto* tree = dynamic_cast<TCaCompBusiType*>(prj.GetCompTypeList());
        AddFloor(*static_cast<TCaFloorList*>(tree->GetFloorList()), QStringLiteral("1"), 3);
        TCaBluePrint* page = AddPage(prj, QStringLiteral("一层平面图"));
        TCaComponent* pipe = AddComp(prj, QStringLiteral("管"), QStringLiteral("线"));
        // A run from (0, 0) to (100, 0); the hung point further down lies on it at x = 40.
        TCaDigitizerShape* run = Draw(pipe, page, TCaShapeLine::StaticClass(), {{0, 0}, {100, 0}});
        if (APoints) {
            // The point belongs to a second shape on the same page. AddPoint returns its index,
            // and GetPoint turns that into the object.
            auto* guest = static_cast<TCaDigitizerShape*>(page->NewDigitizerShape(TCaShapeLine::StaticClass()));
            auto* point = dynamic_cast<TCaParasiticPoint*>(
                guest->GetPointList()->GetPoint(guest->AddPoint(40, 0, TCaParasiticPoint::StaticClass())));
            ASSERT_NE(point, nullptr);
            (void)run->GetParasiticPointList()->Add(point);
            // The link is made in both directions: the run lists the point, and the point refers
            // to the run's two end points.
            point->SetFirstPoint(dynamic_cast<TCaDigitizerPoint*>(run->GetPointList()->GetPoint(0)));
            point->SetSecondPoint(dynamic_cast<TCaDigitizerPoint*>(run->GetPointList()->GetPoint(1)));
            auto shadow = std::make_unique<TCaShadowShape>();
            shadow->SetOwner(page->GetShadowShapeList());
            shadow->SetCenterPoint(5, 6);
            // The qualified call picks the Add of IOwningList even if the shadow list has one of
            // its own. The list takes over the shadow, whose owner is set before.
            ASSERT_GE(page->GetShadowShapeList()->IOwningList::Add(std::move(shadow)), 0);
            // Done before the save, so the class is known by the time the page file with this
            // command is opened again. Tests call this helper many times in one process, so the
            // registration is repeated.
            TCaCommandFactory::GetInstance().RegisterOwnClasses<TStoredCADEdit>();
            auto edit = std::make_unique<TStoredCADEdit>();
            // Gives the page file an OperPoint element, which the number test looks for by name.
            edit->OperPointList()->AddCommandPoint(1, 2, TGPointF{3, 4});
            page->GetBackupCADCommandList()->Add(std::move(edit));
        }
        doc.SetSavePath(FFolder);
        // One save is enough for tests that only read the files. Tests that work with ".bak" files
        // need the default of two, since a first save has no earlier state to keep.
        for (int i = 0; i < ASaves; ++i)
            ASSERT_EQ(Save(doc), 0);
    }
    // The one ".xml" file of a sub-folder (for pages: the list's, which the main file names).
    QString SubFile(const QString& ASubFolder) const
    {
        // Chopping four characters takes ".xml" off, so "abc.xml" is searched for as "abc" in the
        // main file. In the folder of the pages this picks the list, because the page's own name
        // stands only in that list.
        const QByteArray main = ReadFileBytes(FMain);
        QStringList files = QDir(FFolder + QStringLiteral("/") + ASubFolder).entryList({QStringLiteral("*.xml")}, QDir::Files);
        for (const QString& file : files)
            if (main.contains(file.chopped(4).toUtf8()))
                return FFolder + QStringLiteral("/") + ASubFolder + file;
        // If the main file names none of them, the first file by name is returned, and an empty
        // string if the folder has no ".xml" file.
        return files.isEmpty() ? QString() : FFolder + QStringLiteral("/") + ASubFolder + files.first();
    }
    // The file of a sub-folder that the main file does not name: a page's or a bookmark's own.
    QString OwnFileIn(const QString& ASubFolder) const
    {
        // The opposite choice to SubFile: the first file whose name the main file lacks. The
        // result is empty when there is none, so callers rely on the project having a page and a
        // bookmark.
        const QByteArray main = ReadFileBytes(FMain);
        const QString folder = FFolder + QStringLiteral("/") + ASubFolder;
        for (const QString& file : QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files))
            if (!main.contains(file.chopped(4).toUtf8()))
                return folder + file;
        return QString();
    }
    QString PageFile() const { return OwnFileIn(QStringLiteral("图纸/")); }
    QString BookmarkFile() const { return OwnFileIn(QStringLiteral("书签/")); }
    // The entries beside the project folder: nothing may ever be written there.
    QStringList Outside() const { return QDir(FDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }
};

TEST_F(ProjectFolderDamageTest, AMissingMainFileIsNamedAndNeverTakenForInUse)
{
    // With and without the status of an unfinished save. In both rounds the user agrees to a
    // recovery, but there is no backup to recover from, so the open has to fail either way.
    for (bool unfinished : {false, true}) {
        SCOPED_TRACE(unfinished);
        QDir(FFolder).removeRecursively();
        // A first save killed early: sub-files, status, no main file.
        QDir().mkpath(FFolder + QStringLiteral("/构件库"));
        WriteFileBytes(FFolder + QStringLiteral("/构件库/a.xml"), "<COMPLIST");
        if (unfinished)
            WriteFileBytes(FFolder + QStringLiteral("/TmpData/PrjStatus.mf"), "2\r\n");
        TCaDocument doc;
        QString message;
        EXPECT_EQ(OpenProjectDocument(doc, FMain, QString(), [](const QString&) { return true; }, message), orFailed);
        // Messages show paths with the platform's separators, so the expected path is converted
        // first.
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(FMain))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("已被使用")));
    }
    // Third case: the folder itself doesn't exist. The failed open must not create it on the way,
    // for example to place a lock or a status file.
    QDir(FFolder).removeRecursively();
    TCaDocument doc;
    QString message;
    EXPECT_EQ(OpenProjectDocument(doc, FMain, QString(), nullptr, message), orFailed);
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(FMain))) << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(FFolder));
}

TEST_F(ProjectFolderDamageTest, AStoredGuidThatIsNoPlainFileNameWritesNothingOutsideTheFolder)
{
    // Matches the first SData element of a file, whatever GUID it holds.
    static const QRegularExpression sdata(QStringLiteral("<SData GUID=\"[^\"]*\""));
    QStringList files;
    SaveRichProject();
    for (const QString& folder : SubFolders())
        files << SubFile(folder);
    files << PageFile();
    // Only the length of the list counts here. The project is rebuilt for each case, so the file
    // is looked up again by its index: the sub-folders first, then the page as the last one.
    for (int i = 0; i < files.size(); ++i) {
        // Names that climb out of the folder, are absolute, mean the parent itself, point into a
        // sub-folder, or carry a drive prefix.
        for (const char* hostile : {"../../x", "/tmp/x", "..", "a/b", "C:x"}) {
            QDir(FFolder).removeRecursively();
            SaveRichProject();
            const QString file = i < SubFolders().size() ? SubFile(SubFolders()[i]) : PageFile();
            SCOPED_TRACE(QDir(FFolder).relativeFilePath(file).toStdString() + " " + hostile);
            QString text = QString::fromUtf8(ReadFileBytes(file));
            const QRegularExpressionMatch m = sdata.match(text);
            ASSERT_TRUE(m.hasMatch());
            // Just the matched piece is replaced, so the rest of the file stays valid and the GUID
            // is the one thing that can cause the refusal.
            text.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("<SData GUID=\"") + QLatin1String(hostile) + QLatin1Char('"'));
            WriteFileBytes(file, text.toUtf8());
            TCaDocument doc;
            // Answers yes in advance. If the open did succeed, the save below would then really
            // write, and the check of the surroundings would show where.
            doc.OnAskSaveOverUnread = [](const QString&) { return true; };
            QString message;
            const auto result = OpenProjectDocument(doc, FMain, QString(), nullptr, message);
            // An EXPECT, not an ASSERT, so the test goes on to the save and the look outside the
            // folder even when the file was wrongly accepted.
            EXPECT_EQ(result, orFailed);
            EXPECT_TRUE(message.contains(QStringLiteral("GUID"))) << message.toStdString();
            if (result == orOpened)
                (void)Save(doc);
            EXPECT_EQ(Outside(), QStringList{QStringLiteral("工程")});
            EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/x.xml")));
        }
    }
}

TEST_F(ProjectFolderDamageTest, AReferenceOfTheMainFileOutsideItsFolderIsToldAndGuardsTheSave)
{
    static const QRegularExpression complist(QStringLiteral("<COMPLIST GUID=\"[^\"]*\""));
    // Besides paths that leave the folder, the empty name and the two dot names are tried; none of
    // them can name a sub-file.
    for (const char* reference : {"../x", "/tmp/x", "", ".", ".."}) {
        SCOPED_TRACE(reference);
        QDir(FFolder).removeRecursively();
        SaveRichProject();
        QString text = QString::fromUtf8(ReadFileBytes(FMain));
        ASSERT_TRUE(text.contains(complist));
        text.replace(complist, QStringLiteral("<COMPLIST GUID=\"") + QLatin1String(reference) + QLatin1Char('"'));
        WriteFileBytes(FMain, text.toUtf8());
        // Read back from disk as the reference for the save that must not happen.
        const QByteArray main = ReadFileBytes(FMain);
        TCaDocument doc;
        QString message;
        // A bad reference in the main file differs from a bad GUID inside a sub-file: the project
        // still opens, with a message, and the component list counts as unread.
        ASSERT_EQ(OpenProjectDocument(doc, FMain, QString(), nullptr, message), orOpened) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("构件库"))) << message.toStdString();
        EXPECT_EQ(doc.GetDataObj()->GetUnreadFiles().size(), 1);
        // Without the user's yes nothing is written.
        EXPECT_EQ(Save(doc), 1);
        EXPECT_EQ(ReadFileBytes(FMain), main);
        QString asked;
        doc.OnAskSaveOverUnread = [&](const QString& AQuestion) {
            asked = AQuestion;
            return true;
        };
        // After the yes the save goes through. The bad reference must not lead it outside the
        // folder even then, which the last check covers.
        EXPECT_EQ(Save(doc), 0);
        EXPECT_TRUE(asked.contains(QStringLiteral("构件库"))) << asked.toStdString();
        EXPECT_EQ(Outside(), QStringList{QStringLiteral("工程")});
    }
}

TEST_F(ProjectFolderDamageTest, EachMissingSubFileNamesItselfAndGuardsTheSave)
{
    SaveRichProject();
    const int folders = int(SubFolders().size());
    // The limit is inclusive on purpose. Indexes below folders take the file of a sub-folder, and
    // the extra last round takes the page's own file.
    for (int i = 0; i <= folders; ++i) {
        QDir(FFolder).removeRecursively();
        SaveRichProject();
        const QString file = i < folders ? SubFile(SubFolders()[i]) : PageFile();
        SCOPED_TRACE(QDir(FFolder).relativeFilePath(file).toStdString());
        ASSERT_TRUE(QFile::remove(file));
        const QByteArray main = ReadFileBytes(FMain);
        TCaDocument doc;
        QString message;
        ASSERT_EQ(OpenProjectDocument(doc, FMain, QString(), nullptr, message), orOpened) << message.toStdString();
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(file))) << message.toStdString();
        // Exactly the removed file is listed. For the page, this means the page list itself was
        // read and only the page is missing.
        EXPECT_EQ(doc.GetDataObj()->GetUnreadFiles(), QStringList{file});
        // The user says no, so the save returns 1, the main file stays as it was and the missing
        // file isn't created anew.
        doc.OnAskSaveOverUnread = [](const QString&) { return false; };
        EXPECT_EQ(Save(doc), 1);
        EXPECT_EQ(ReadFileBytes(FMain), main);
        EXPECT_FALSE(QFileInfo::exists(file));
    }
}

TEST_F(ProjectFolderDamageTest, ADamagedBackupNeverReplacesAGoodFile)
{
    const auto truncate = [](QByteArray AText) { return AText.left(AText.size() / 2); };
    // Changes every seventh byte from the first third on: for 90 bytes these are 30, 37 and so on
    // up to 86. XOR with a value other than zero always changes a byte, and the length stays the
    // same, so a check of the size alone would not notice.
    const auto noise = [](QByteArray AText) {
        for (qsizetype i = AText.size() / 3; i < AText.size(); i += 7)
            AText[i] = char(AText[i] ^ 0x5a);
        return AText;
    };
    const std::vector<std::pair<const char*, std::function<QByteArray(QByteArray)>>> damages{{"truncated", truncate},
                                                                                           {"noisy", noise}};
    for (const auto& [what, damage] : damages) {
        for (bool mainBackup : {false, true}) {
            SCOPED_TRACE(std::string(what) + (mainBackup ? " main backup" : " component backup"));
            QDir(FFolder).removeRecursively();
            SaveRichProject();
            const QString live = mainBackup ? FMain : SubFile(QStringLiteral("构件库/"));
            const QString bak = live + QStringLiteral(".bak");
            ASSERT_TRUE(QFileInfo(bak).isFile());
            WriteFileBytes(bak, damage(ReadFileBytes(bak)));
            // Makes the last save look unfinished, which brings the backups into play at the next
            // open.
            WriteFileBytes(FFolder + QStringLiteral("/TmpData/PrjStatus.mf"), "2\r\n");
            const std::map<QString, QByteArray> before = FolderFiles(FFolder);

            // Good live files: they are read as they are, nothing is copied over them.
            TCaDocument doc;
            QString message;
            ASSERT_EQ(OpenProjectDocument(doc, FMain, QString(), [](const QString&) { return true; }, message), orOpened)
                << message.toStdString();
            EXPECT_EQ(doc.GetDataObj()->GetCaComponentList()->Count(), 1);
            // The open may change the status file, so it is taken out of both snapshots before
            // they are compared.
            std::map<QString, QByteArray> after = FolderFiles(FFolder);
            after.erase(QStringLiteral("TmpData/PrjStatus.mf"));
            std::map<QString, QByteArray> expected = before;
            expected.erase(QStringLiteral("TmpData/PrjStatus.mf"));
            // A file that disappeared comes out of after[name] as empty bytes and shows up as a
            // difference. Files that were added are not looked at here.
            for (const auto& [name, bytes] : expected)
                EXPECT_EQ(after[name], bytes) << name.toStdString();
            // The document still exists, so its lock has to be released by hand before the same
            // folder is opened a second time.
            doc.UnlockMarkFile();

            // Torn live files and a damaged backup: refused, both left as they are.
            WriteFileBytes(FFolder + QStringLiteral("/TmpData/PrjStatus.mf"), "2\r\n");
            // Now the live main file can't be read either. In the round with the damaged component
            // backup the main file's own backup is intact, yet the open is still refused: the set
            // is restored as a whole or not at all.
            WriteFileBytes(FMain, "<CALCEXPRDOC><HEADER");
            const std::map<QString, QByteArray> torn = FolderFiles(FFolder);
            TCaDocument refused;
            EXPECT_EQ(OpenProjectDocument(refused, FMain, QString(), [](const QString&) { return true; }, message),
                      orNotRecovered);
            EXPECT_TRUE(message.startsWith(QStringLiteral("未能找到最后一次保存结果，无法继续！"))) << message.toStdString();
            // Covers the status file too, so the refusal leaves the folder as it was for another
            // attempt.
            EXPECT_TRUE(FolderFiles(FFolder) == torn);
        }
    }
}

TEST_F(ProjectFolderDamageTest, BackupsHoldThePreviousSaveAndRecoverItWhateverTheSaveRewrote)
{
    // One document makes both saves, so the second works on a project already saved here and has
    // an earlier state to back up.
    TCaDocument doc;
    TCaProject& prj = *doc.GetDataObj();
    Fill(prj);
    TCaBluePrint* page = AddPage(prj, QStringLiteral("一层平面图"));
    TCaComponent* pipe = AddComp(prj, QStringLiteral("管"), QStringLiteral("线"));
    Draw(pipe, page, TCaShapeLine::StaticClass(), {{0, 0}, {100, 0}});
    doc.SetSavePath(FFolder);
    ASSERT_EQ(Save(doc), 0);
    // A sub-file no list knows is backed up but never rewritten; a stale staging name that a
    // killed backup left is taken over.
    const QString extra = FFolder + QStringLiteral("/构件库/extra.xml");
    WriteFileBytes(extra, "<Extra/>");
    const QString components = SubFile(QStringLiteral("构件库/"));
    WriteFileBytes(components + QStringLiteral(".bak.lnk"), "stale");
    // Taken between the saves, with the extra file already in place. This is the state that the
    // backups, and later the recovery, have to reproduce.
    std::map<QString, QByteArray> first = FolderFiles(FFolder);
    first.erase(QStringLiteral("TmpData/PrjStatus.mf"));

    page->SetName(QStringLiteral("二层平面图"));
    Draw(AddComp(prj, QStringLiteral("管"), QStringLiteral("线2")), page, TCaShapeLine::StaticClass(), {{0, 10}, {50, 10}});
    ASSERT_EQ(Save(doc), 0);
    QStringList live;
    QString reason;
    // Verify fills live with the names in the set, relative to the folder; the loops below go by
    // that list.
    ASSERT_TRUE(TCaBackupSet(FFolder).Verify(live, reason)) << reason.toStdString();
    EXPECT_TRUE(live.contains(QStringLiteral("构件库/extra.xml")));
    EXPECT_TRUE(live.contains(TCaDocument::MainFileName));
    const std::map<QString, QByteArray> second = FolderFiles(FFolder);
    for (const QString& name : live) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(first.count(name));
        // For each name the ".bak" written during the second save must hold the bytes of the first
        // one.
        EXPECT_EQ(second.at(name + QStringLiteral(".bak")), first.at(name));
    }
    // Makes sure the second save really rewrote the component list. If it had not, its backup
    // would equal the live file and the comparison above would prove little.
    EXPECT_NE(ReadFileBytes(components), first.at(QDir(FFolder).relativeFilePath(components)));
    for (const auto& [name, bytes] : second)
        EXPECT_FALSE(name.endsWith(QStringLiteral(".lnk"))) << name.toStdString();
    doc.UnlockMarkFile();

    // The save did not finish: recovery gives exactly the first save, the file it never
    // rewrote included.
    WriteFileBytes(FFolder + QStringLiteral("/TmpData/PrjStatus.mf"), "2\r\n");
    TCaDocument reopened;
    QString message;
    // The live files are complete here, but so is the backup set, and with the status of an
    // unfinished save and the user's yes it is the set that counts.
    ASSERT_EQ(OpenProjectDocument(reopened, FMain, QString(), [](const QString&) { return true; }, message), orOpened)
        << message.toStdString();
    // The second component was added after the first save, so one component shows that the earlier
    // state came back.
    EXPECT_EQ(reopened.GetDataObj()->GetCaComponentList()->Count(), 1);
    const std::map<QString, QByteArray> recovered = FolderFiles(FFolder);
    for (const QString& name : live)
        EXPECT_EQ(recovered.at(name), first.at(name)) << name.toStdString();
    reopened.UnlockMarkFile();
}

TEST_F(ProjectFolderDamageTest, AFailedBackupFailsTheSaveBeforeAnyFileIsReplaced)
{
    // The live files and entries: the other backups may be refreshed, nothing else.
    const auto live = [this] {
        std::map<QString, QByteArray> files = FolderFiles(FFolder);
        files.erase(QStringLiteral("TmpData/PrjStatus.mf"));
        std::erase_if(files, [](const auto& AFile) { return AFile.first.endsWith(QStringLiteral(".bak")); });
        QStringList entries = FolderEntries(FFolder);
        entries.removeIf([](const QString& AName) { return AName.endsWith(QStringLiteral(".bak")); });
        return std::make_pair(files, entries);
    };
    // The same outcome is required with one save thread and with four, when other files may
    // already be in work as the backup fails.
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        QDir(FFolder).removeRecursively();
        TCaDocument doc;
        TCaProject& prj = *doc.GetDataObj();
        Fill(prj);
        TCaBluePrint* page = AddPage(prj, QStringLiteral("一层平面图"));
        Draw(AddComp(prj, QStringLiteral("管"), QStringLiteral("线")), page, TCaShapeLine::StaticClass(), {{0, 0}, {100, 0}});
        doc.SetSavePath(FFolder);
        ASSERT_EQ(Save(doc), 0);
        // A folder where the component list's backup must go.
        const QString bak = SubFile(QStringLiteral("构件库/")) + QStringLiteral(".bak");
        QFile::remove(bak);
        // The sub-folder makes the obstacle a folder that isn't empty, so a file can't simply take
        // its place.
        ASSERT_TRUE(QDir().mkpath(bak + QStringLiteral("/x")));
        const auto before = live();

        // A real change to the project, so the save has something new to write and a replaced live
        // file would show up in the comparison.
        page->SetName(QStringLiteral("二层平面图"));
        prj.SetDirty(true);
        SetProjectSaveThreads(threads);
        const int code = Save(doc);
        // Reset right after the save and before any check, so the thread count doesn't carry over
        // into later tests.
        SetProjectSaveThreads(0);
        EXPECT_EQ(code, 1);
        EXPECT_EQ(prj.GetPrjStatus(), psError);
        // The changes are in no file yet, so the project has to stay marked as changed for another
        // save.
        EXPECT_TRUE(prj.GetDirty());
        EXPECT_TRUE(live() == before);
        EXPECT_TRUE(QFileInfo(bak + QStringLiteral("/x")).isDir());
        QString reason;
        QStringList names;
        // The failed run must not leave a set that passes as complete, since part of the backups
        // may already come from it.
        EXPECT_FALSE(TCaBackupSet(FFolder).Verify(names, reason));
        doc.UnlockMarkFile();
    }
}

TEST_F(ProjectFolderDamageTest, ABackupOfALinkedOrUnlinkableFileIsACopyOfItsBytes)
{
    QDir().mkpath(FFolder);
    const QString target = FFolder + QStringLiteral("/target.xml");
    WriteFileBytes(target, "<Target/>");
    const QString linked = FFolder + QStringLiteral("/linked.xml");
    ASSERT_TRUE(QFile::link(target, linked));
    // A symbolic link is never shared: the save would replace the file it points to.
    ASSERT_TRUE(TCaBackupSet::BackUpFile(linked, linked + QStringLiteral(".bak")));
    const QFileInfo bak(linked + QStringLiteral(".bak"));
    EXPECT_FALSE(bak.isSymLink());
    EXPECT_EQ(ReadFileBytes(bak.filePath()), QByteArray("<Target/>"));
    // The file behind the link changes after the backup was made. Had the backup been a link too,
    // it would now read "<Changed/>".
    WriteFileBytes(target, "<Changed/>");
    EXPECT_EQ(ReadFileBytes(bak.filePath()), QByteArray("<Target/>"));
    // A folder in the backup's place: nothing can be made, and the folder stays.
    QDir().mkpath(target + QStringLiteral(".bak/x"));
    EXPECT_FALSE(TCaBackupSet::BackUpFile(target, target + QStringLiteral(".bak")));
    EXPECT_TRUE(QFileInfo(target + QStringLiteral(".bak/x")).isDir());
    // A missing source is reported as false as well, so a caller can't take it for a backup that
    // was made.
    EXPECT_FALSE(TCaBackupSet::BackUpFile(FFolder + QStringLiteral("/missing.xml"), FFolder + QStringLiteral("/missing.xml.bak")));
}

} // namespace

namespace {

// Replaces the value of the first AAttr attribute of the file (from the first AElement on,
// when given); false when it has none.
bool SetFirstAttribute(const QString& AFile, const QString& AAttr, const QString& AValue, const QString& AElement = QString())
{
    QString text = QString::fromUtf8(ReadFileBytes(AFile));
    // The leading space keeps a search for ID from ending at GUID, which has no space before its
    // last two letters.
    const QRegularExpression attr(QStringLiteral(" ") + AAttr + QStringLiteral("=\"[^\"]*\""));
    // The space after the name keeps COMP from matching COMPLIST. The element only sets where the
    // search begins: if it lacks the attribute, the first later element that has it is changed.
    const qsizetype from = AElement.isEmpty() ? 0 : text.indexOf(QLatin1Char('<') + AElement + QLatin1Char(' '));
    if (from < 0)
        return false;
    const QRegularExpressionMatch m = attr.match(text, from);
    if (!m.hasMatch())
        return false;
    // The value goes in as it stands, without escaping, so callers must pass text that is valid
    // inside an XML attribute.
    text.replace(m.capturedStart(), m.capturedLength(), QStringLiteral(" ") + AAttr + QStringLiteral("=\"") + AValue + QLatin1Char('"'));
    WriteFileBytes(AFile, text.toUtf8());
    return true;
}

// The name of the element that holds the first AAttr attribute of the file (from the first
// AElement on, when given); empty when none does.
QString ElementOfFirstAttribute(const QString& AFile, const QString& AAttr, const QString& AElement = QString())
{
    const QString text = QString::fromUtf8(ReadFileBytes(AFile));
    const qsizetype from = AElement.isEmpty() ? 0 : text.indexOf(QLatin1Char('<') + AElement + QLatin1Char(' '));
    // Searches the same way as SetFirstAttribute, so for equal arguments both mean the same place
    // in the file.
    const qsizetype at = from < 0 ? -1 : text.indexOf(QStringLiteral(" ") + AAttr + QStringLiteral("=\""), from);
    // Goes back from the attribute to the nearest "<", which opens the tag it stands in, since a
    // raw "<" can't occur in an XML attribute value. For <Shape ID="3" X="1"> and the attribute X
    // the result is "Shape".
    const qsizetype open = at < 0 ? -1 : text.lastIndexOf(QLatin1Char('<'), at);
    if (open < 0)
        return QString();
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\\s/>]")), open);
    return text.mid(open + 1, end - open - 1);
}

TEST_F(ProjectFolderDamageTest, NumbersOutOfTheirRangeAreRefusedWithTheReadersError)
{
    // File is a function because the project is rebuilt for each value and the file names must be
    // looked up after that. Element narrows the search when an attribute name occurs in several
    // elements, and Points asks for the page with the hung point, the shadow and the CAD edit.
    struct TCase {
        const char* Attr;
        std::function<QString()> File;
        QStringList Values;
        const char* Element = "";
        bool Points = false;
    };
    // 1E309 is written like an ordinary number but exceeds the largest double, about 1.8E308, so
    // it belongs with the infinities.
    const QStringList nonFinite{QStringLiteral("NAN"), QStringLiteral("INF"), QStringLiteral("-INF"), QStringLiteral("1E309")};
    // Some rows add finite values that the field can't take. PointModulus is tried one above and
    // one below the 32-bit range, while SN refuses 2147483647 although that still fits into 32
    // bits.
    const std::vector<TCase> cases{
        {"X", [&] { return PageFile(); }, nonFinite + QStringList{QStringLiteral("1E20")}},
        {"HS", [&] { return PageFile(); }, nonFinite + QStringList{QStringLiteral("-2"), QStringLiteral("1E20")}},
        {"DPP", [&] { return PageFile(); }, nonFinite + QStringList{QStringLiteral("-5"), QStringLiteral("1E-300"), QStringLiteral("720")}},
        {"SN", [&] { return PageFile(); }, {QStringLiteral("2147483647")}},
        {"RA", [&] { return PageFile(); }, nonFinite, "ShapeData"},
        {"HT", [&] { return FMain; }, nonFinite + QStringList{QStringLiteral("1E20")}},
        {"FDE", [&] { return FMain; }, nonFinite},
        {"Zoom", [&] { return BookmarkFile(); }, nonFinite + QStringList{QStringLiteral("-1")}},
        {"QUANTITY", [&] { return SubFile(QStringLiteral("管径规格/")); }, {QStringLiteral("-1")}},
        {"PointModulus", [&] { return SubFile(QStringLiteral("构件库/")); },
         nonFinite + QStringList{QStringLiteral("1E20"), QStringLiteral("2147483648"), QStringLiteral("-2147483649")}},
        {"PosX", [&] { return BookmarkFile(); }, nonFinite},
        {"PosY", [&] { return BookmarkFile(); }, nonFinite},
        {"OffsetHorz", [&] { return BookmarkFile(); }, nonFinite},
        {"OffsetVert", [&] { return BookmarkFile(); }, nonFinite},
        {"PPO", [&] { return PageFile(); }, nonFinite, "", true},
        {"CX", [&] { return PageFile(); }, nonFinite, "", true},
        {"CY", [&] { return PageFile(); }, nonFinite, "", true},
        // The shadow's matrix: one entry of nine.
        {"MX", [&] { return PageFile(); }, {QStringLiteral("1;0;0;0;1;0;NAN;0;1"), QStringLiteral("1;0;0;0;INF;0;0;0;1")}, "PointList", true},
        {"RX", [&] { return PageFile(); }, {QStringLiteral("-INF;0;0;0;1;0;0;0;1")}, "PointList", true},
        {"MX", [&] { return PageFile(); }, nonFinite, "OperPoint", true},
        {"MY", [&] { return PageFile(); }, nonFinite, "OperPoint", true},
        {"BX", [&] { return PageFile(); }, nonFinite, "OperPoint", true},
        {"BY", [&] { return PageFile(); }, nonFinite, "OperPoint", true},
    };
    for (const TCase& c : cases)
        for (const QString& value : c.Values) {
            SCOPED_TRACE(std::string(c.Attr) + "=" + value.toStdString());
            QDir(FFolder).removeRecursively();
            SaveRichProject(1, c.Points);
            const QString file = c.File();
            // Looked up before the value is replaced; the message has to name this element.
            const QString element = ElementOfFirstAttribute(file, QLatin1String(c.Attr), QLatin1String(c.Element));
            ASSERT_FALSE(element.isEmpty());
            ASSERT_TRUE(SetFirstAttribute(file, QLatin1String(c.Attr), value, QLatin1String(c.Element)));
            TCaDocument doc;
            QString message;
            // A value out of range fails the whole open. It isn't treated like a missing sub-file,
            // which lets the project open with a warning.
            EXPECT_EQ(OpenProjectDocument(doc, FMain, QString(), nullptr, message), orFailed);
            // The user finds the value by the file, the element and the attribute.
            EXPECT_TRUE(message.contains(QFileInfo(file).fileName())) << message.toStdString();
            EXPECT_TRUE(message.contains(QStringLiteral("元素 ") + element)) << element.toStdString() << ": " << message.toStdString();
            EXPECT_TRUE(message.contains(QLatin1String(c.Attr))) << message.toStdString();
        }
}

// The counterpart to the refusals above: the same three spellings are accepted for VL and don't
// even cause a message, so the range check must not be applied to all numbers alike.
TEST_F(ProjectFolderDamageTest, ValuesThatMayBeNanOrInfiniteOpen)
{
    for (const QString& value : {QStringLiteral("NAN"), QStringLiteral("INF"), QStringLiteral("-INF")}) {
        SCOPED_TRACE(value.toStdString());
        QDir(FFolder).removeRecursively();
        SaveRichProject(1);
        // A parameter's value: an expression that divides by zero holds an infinity.
        const QString components = SubFile(QStringLiteral("构件库/"));
        ASSERT_TRUE(SetFirstAttribute(components, QStringLiteral("VL"), value));
        TCaDocument doc;
        QString message;
        EXPECT_EQ(OpenProjectDocument(doc, FMain, QString(), nullptr, message), orOpened) << message.toStdString();
        EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    }
}

// Writes the first AName element of the file a second time right after it.
void WriteTwice(const QString& AFile, const QByteArray& AName)
{
    QByteArray text = ReadFileBytes(AFile);
    // The first closing tag after the start ends the copy, so AName must be an element that
    // doesn't contain another of its own name, and one that has a closing tag.
    const qsizetype start = text.indexOf("<" + AName + " ");
    const QByteArray close = "</" + AName + ">";
    const qsizetype end = text.indexOf(close, start);
    ASSERT_GE(start, 0);
    ASSERT_GT(end, start);
    // With the start at 100 and "</Shape>", 8 bytes long, at 300, the 208 bytes from 100 on are
    // inserted again at 308. The copy keeps its ID, and that makes the repeated ID.
    text.insert(end + close.size(), text.mid(start, end + close.size() - start));
    WriteFileBytes(AFile, text);
}

TEST_F(ProjectFolderDamageTest, DamagedOrRepeatedIdsAreRefusedNamingTheFileAndItem)
{
    // File gives the file that the message must name, which isn't always the one that gets
    // damaged; Damage receives its path.
    struct TCase {
        const char* Name;
        std::function<QString()> File;
        std::function<void(const QString&)> Damage;
    };
    const std::vector<TCase> cases{
        {"page list ID -1", [&] { return SubFile(QStringLiteral("图纸/")); },
         [](const QString& AFile) { ASSERT_TRUE(SetFirstAttribute(AFile, QStringLiteral("ID"), QStringLiteral("-1"))); }},
        {"component list ID not a number", [&] { return SubFile(QStringLiteral("构件库/")); },
         [](const QString& AFile) { ASSERT_TRUE(SetFirstAttribute(AFile, QStringLiteral("ID"), QStringLiteral("x1"))); }},
        {"page ID beyond 32 bits", [&] { return PageFile(); },
         [](const QString& AFile) { ASSERT_TRUE(SetFirstAttribute(AFile, QStringLiteral("ID"), QStringLiteral("4294967296"))); }},
        {"a page named twice by the page list", [&] { return PageFile(); },
         [&](const QString& AFile) {
             // The page list is changed here, but the page file must be named: it is read a second
             // time, and its ID is then already taken.
             const QString list = SubFile(QStringLiteral("图纸/"));
             QByteArray text = ReadFileBytes(list);
             const QByteArray reference = "<BluePrint GUID=\"" + QFileInfo(AFile).completeBaseName().toUtf8() + "\"/>";
             ASSERT_TRUE(text.contains(reference));
             text.replace(reference, reference + reference);
             WriteFileBytes(list, text);
         }},
        {"a shape written twice", [&] { return PageFile(); },
         [](const QString& AFile) { WriteTwice(AFile, "Shape"); }},
        {"a component written twice", [&] { return SubFile(QStringLiteral("构件库/")); },
         [](const QString& AFile) { WriteTwice(AFile, "COMP"); }},
        // The project's own lists: read after the page list, the component list takes its ID.
        {"two lists of the project under one ID", [&] { return SubFile(QStringLiteral("构件库/")); },
         [&](const QString& AFile) {
             const QString pages = SubFile(QStringLiteral("图纸/"));
             // The leading space skips GUID, so the first match is a plain ID attribute of the
             // page list file. Its number is then given to the component list.
             const QRegularExpressionMatch id =
                 QRegularExpression(QStringLiteral(" ID=\"([0-9]+)\"")).match(QString::fromUtf8(ReadFileBytes(pages)));
             ASSERT_TRUE(id.hasMatch());
             ASSERT_TRUE(SetFirstAttribute(AFile, QStringLiteral("ID"), id.captured(1)));
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QDir(FFolder).removeRecursively();
        SaveRichProject(1);
        // Asked for before the damage, while the references between the files are still intact.
        const QString file = c.File();
        c.Damage(file);
        TCaDocument doc;
        QString message;
        EXPECT_EQ(OpenProjectDocument(doc, FMain, QString(), nullptr, message), orFailed);
        EXPECT_TRUE(message.contains(QStringLiteral("ID"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QFileInfo(file).fileName())) << message.toStdString();
    }
}

} // namespace

namespace {

TEST_F(ProjectFolderDamageTest, TheBackupMarkReadsBackToItsOwnBytesAndRefusesAnyOtherText)
{
    SaveRichProject();
    const TCaBackupSet set(FFolder);
    const QByteArray mark = ReadFileBytes(set.MarkFile());
    QList<TCaBackupSet::TEntry> entries;
    QString reason;
    ASSERT_TRUE(TCaBackupSet::ReadMarkText(mark, entries, reason)) << reason.toStdString();
    // The main file and every sub-file of the seven folders (pages: the list and the page).
    EXPECT_EQ(entries.size(), 1 + SubFolders().size() + 2);
    // Writing the entries back gives the same bytes, so reading the mark loses nothing.
    EXPECT_EQ(TCaBackupSet::MarkText(entries), mark);
    QStringList live;
    ASSERT_TRUE(set.Verify(live, reason)) << reason.toStdString();
    EXPECT_TRUE(live.contains(TCaDocument::MainFileName));

    // Has the form of a valid hash, so the rows that use it can only be refused for their other
    // field.
    const QByteArray hash(40, 'a');
    // Apart from the cut mark, the texts are built by hand with one thing wrong in each. The cut
    // takes four bytes, the length of the closing "END" line; the last row is one byte over the
    // size limit.
    const std::vector<std::pair<const char*, QByteArray>> damaged{
        {"cut", mark.left(mark.size() - 4)},
        {"no end", "CABACKUPSET 1\n"},
        {"other version", "CABACKUPSET 2\nEND\n"},
        {"a name leaving the folder", "CABACKUPSET 1\n1\t" + hash + "\t../x.xml\nEND\n"},
        {"an absolute name", "CABACKUPSET 1\n1\t" + hash + "\t/tmp/x.xml\nEND\n"},
        {"an empty name", "CABACKUPSET 1\n1\t" + hash + "\t\nEND\n"},
        {"an upper-case hash", "CABACKUPSET 1\n1\t" + QByteArray(40, 'A') + "\tx.xml\nEND\n"},
        {"a signed size", "CABACKUPSET 1\n+1\t" + hash + "\tx.xml\nEND\n"},
        {"a negative size", "CABACKUPSET 1\n-1\t" + hash + "\tx.xml\nEND\n"},
        {"a missing field", "CABACKUPSET 1\n1\tx.xml\nEND\n"},
        {"too large", QByteArray(TCaBackupSet::MaxMarkSize + 1, '\n')},
    };
    for (const auto& [what, text] : damaged) {
        SCOPED_TRACE(what);
        // Cleared in each round, so a text found afterwards comes from this refusal and not from
        // the one before.
        reason.clear();
        EXPECT_FALSE(TCaBackupSet::ReadMarkText(text, entries, reason));
        EXPECT_FALSE(reason.isEmpty());
    }
    // A copy that changed after the mark was written breaks the set.
    const QString bak = SubFile(QStringLiteral("管径规格/")) + QStringLiteral(".bak");
    QByteArray bytes = ReadFileBytes(bak);
    // Flips a single bit in the middle. The size stays the same, so only a comparison of the
    // contents can find it.
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 1);
    WriteFileBytes(bak, bytes);
    EXPECT_FALSE(set.Verify(live, reason));
    EXPECT_TRUE(reason.contains(QDir::toNativeSeparators(bak))) << reason.toStdString();
}

} // namespace

namespace {

TEST_F(ProjectFolderDamageTest, AFirstSaveDropsTheBackupSetAnEarlierProjectLeftInTheFolder)
{
    SaveRichProject();
    const TCaBackupSet set(FFolder);
    ASSERT_TRUE(QFileInfo::exists(set.MarkFile()));
    // Without a main file the next save counts as the first one in this folder, although the
    // backups of the old project are still there.
    ASSERT_TRUE(QFile::remove(FMain));
    TCaDocument doc;
    int steps = 0;
    // While the new project is written, no earlier set stands ready to be restored.
    doc.GetDataObj()->OnStepSysBar = [&](TObject*, const QString&, qint32) {
        ++steps;
        EXPECT_FALSE(QFileInfo::exists(set.MarkFile()));
    };
    Fill(*doc.GetDataObj());
    doc.SetSavePath(FFolder);
    ASSERT_EQ(Save(doc), 0);
    // If the handler were never called, its check would pass without having looked at anything.
    EXPECT_GT(steps, 0);
    // The first save makes no set of its own either, as there is no earlier state of this project
    // to hold.
    EXPECT_FALSE(QFileInfo::exists(set.MarkFile()));
}

} // namespace
