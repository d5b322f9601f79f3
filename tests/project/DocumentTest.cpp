// The project document: saving into a project folder with backups and the status file,
// opening and recovery, the file lock, and older enciphered main files.
#include "DocumentTestSupport.h"
#include "BusiModel/foundation/crypto/unEnCryption.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unInstallSettings.h"
#include "BusiModel/project/unCaBookmarkList.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unCaPipeSizeList.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "Drawing/controller/unControllerRegistry.h"
#include "Platform/unFileLocker.h"
#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

// Gives the shared folder fixture its own suite name. Its SetUp works out the paths but does not
// create the project folder, so a test that writes files before the first save has to make the
// folder itself.
class DocumentTest : public DocumentFolderTest { };

TEST_F(DocumentTest, SavesIntoTheFolderWithBackupsAndOpensBackEqual)
{
    TCaDocument doc;
    Fill(*doc.GetDataObj());
    QDir().mkpath(FFolder);
    // A main file under the old name is planted so that the save can be seen to remove it.
    WriteFileBytes(FFolder + QStringLiteral("/") + TCaDocument::OldMainFileName, "old");
    doc.SetSavePath(FFolder);
    EXPECT_EQ(doc.GetSavePath(), FFolder + QStringLiteral("/"));
    ASSERT_EQ(Save(doc), 0);
    EXPECT_EQ(doc.GetDataObj()->GetPrjStatus(), psRunning);
    EXPECT_FALSE(QFileInfo::exists(FFolder + QStringLiteral("/") + TCaDocument::OldMainFileName));
    // The first save finds no main file to set aside, so there is no backup yet. The second save
    // below turns the first file into the backup, byte for byte.
    EXPECT_FALSE(QFileInfo::exists(FMain + QStringLiteral(".bak")));
    const QByteArray first = ReadFileBytes(FMain);
    EXPECT_TRUE(first.startsWith("<CALCEXPRDOC><HEADER ENCRYPT=\"F\" COMPRESS=\"F\"><TCAPROJECT FILEVER=\"1.00.0022\" "
                                 "EXEVER=\"V4.9.1(Zeduv210816)\" ID="));
    EXPECT_TRUE(first.endsWith("</TCAPROJECT></HEADER></CALCEXPRDOC>"));
    // Status 0 stands in the file after a completed save. Trimming drops the line end.
    EXPECT_EQ(ReadFileBytes(FFolder + QStringLiteral("/TmpData/PrjStatus.mf")).trimmed(), "0");

    ASSERT_EQ(Save(doc), 0);
    EXPECT_EQ(ReadFileBytes(FMain + QStringLiteral(".bak")), first);

    // The saving document holds the project from its first save, so it has to let go before
    // another document can open it.
    doc.GetDataObjFileLocker()->UnLockFile();
    TCaDocument other;
    QString message;
    ASSERT_EQ(OpenProjectDocument(other, FMain, QString(), nullptr, message), orOpened) << message.toStdString();
    TCaProject& back = *other.GetDataObj();
    EXPECT_EQ(back.GetPrjStatus(), psRunning);
    EXPECT_EQ(back.GetName(), QStringLiteral("办公楼"));
    EXPECT_EQ(back.GetID(), doc.GetDataObj()->GetID());
    ASSERT_EQ(back.GetSpecList()->Count(), 1);
    EXPECT_EQ(back.GetBookmarkList()->Count(), 1);
    EXPECT_EQ(other.GetSavePath(), FFolder + QStringLiteral("/"));
    EXPECT_EQ(back.GetSaveDirName(), QStringLiteral("工程"));
    // Every ID a read item holds is taken, even without the bit set's file.
    other.GetDataObjFileLocker()->UnLockFile();
    // With the stored ID set gone, the generator can learn of used IDs just from the items it
    // reads. Five new IDs must then miss those of the project, the bookmark list and the size
    // list.
    QFile::remove(FFolder + QStringLiteral("/TmpData/GeneratorIDSet.bs"));
    TCaDocument third;
    ASSERT_EQ(OpenProjectDocument(third, FMain, QString(), nullptr, message), orOpened) << message.toStdString();
    const QStringList taken{third.GetDataObj()->GetID(), third.GetDataObj()->GetBookmarkList()->GetID(),
                            third.GetDataObj()->GetSpecList()->GetID()};
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(taken.contains(QString::number(third.GetDataObj()->GenUniqueID())));
}

TEST_F(DocumentTest, FailedPieceKeepsThePreviousMainFileAndReportsFailure)
{
    TCaDocument doc;
    int code = -1;
    // The lambda turns the exception's message into its result, and an empty string would mean
    // that nothing was thrown. Saving without a path must raise this message instead of answering
    // a code.
    EXPECT_EQ(QString::fromStdString([&] {
                  try {
                      doc.Save(code);
                  } catch (const ECaException& e) {
                      return e.Message().toStdString();
                  }
                  return std::string();
              }()),
              QStringLiteral("未设置文档保存路径！"));
    Fill(*doc.GetDataObj());
    doc.SetSavePath(FFolder);
    ASSERT_EQ(Save(doc), 0);
    const QByteArray good = ReadFileBytes(FMain);
    // The pipe sizes cannot be written: a file stands where their folder belongs.
    QDir(FFolder + QStringLiteral("/管径规格")).removeRecursively();
    WriteFileBytes(FFolder + QStringLiteral("/管径规格"), "x");
    // The new name makes the project differ from the saved one, so an overwritten main file would
    // show up in the comparison with the good bytes.
    doc.GetDataObj()->SetName(QStringLiteral("改名"));
    // The failure is visible in three places: the code 1, the project status psError and a 5 in
    // the status file. The main file keeps its old content because the failing piece stops the
    // save before that file is replaced.
    EXPECT_EQ(Save(doc), 1);
    EXPECT_EQ(doc.GetDataObj()->GetPrjStatus(), psError);
    EXPECT_EQ(ReadFileBytes(FMain), good);
    EXPECT_EQ(ReadFileBytes(FFolder + QStringLiteral("/TmpData/PrjStatus.mf")).trimmed(), "5");

    // The ID bit set cannot be written: the main file is saved, the save still fails.
    QFile::remove(FFolder + QStringLiteral("/管径规格"));
    const QString bits = FFolder + QStringLiteral("/TmpData/GeneratorIDSet.bs");
    QFile::remove(bits);
    // A folder with something inside takes the place of the bit set's file. It can neither be
    // opened for writing nor removed as a plain file.
    QDir().mkpath(bits + QStringLiteral("/x"));
    EXPECT_EQ(Save(doc), 1);
    EXPECT_EQ(doc.GetDataObj()->GetPrjStatus(), psError);
    // The new name is in the main file although the save answered 1, so a failed code does not
    // mean that the main file is unchanged.
    EXPECT_TRUE(ReadFileBytes(FMain).contains("NM=\"改名\""));
}

// The step callback runs in the middle of the outer save and asks for another one. The inner call
// answers 1 while the outer save completes with 0.
TEST_F(DocumentTest, SaveAskedForDuringASaveDoesNothing)
{
    TCaDocument doc;
    doc.SetSavePath(FFolder);
    // The value -1 marks that no inner save has been tried. It limits the callback to one attempt,
    // and it would still stand at the end if the callback had never run.
    int inner = -1;
    doc.GetDataObj()->OnStepSysBar = [&](TObject*, const QString&, qint32) {
        if (inner == -1)
            doc.Save(inner);
    };
    EXPECT_EQ(Save(doc), 0);
    EXPECT_EQ(inner, 1);
}

// Follows one interrupted save through four openings: recovery refused, recovery accepted, no full
// backup but whole files, and no full backup with a torn main file. Each opening needs the status
// file set back to 2 first, since opening can change it.
TEST_F(DocumentTest, UnfinishedSaveIsRecoveredFromTheBackups)
{
    TCaDocument doc;
    Fill(*doc.GetDataObj());
    doc.SetSavePath(FFolder);
    ASSERT_EQ(Save(doc), 0);
    // The second save is what creates the backups, because the first has nothing to back up.
    ASSERT_EQ(Save(doc), 0);
    doc.GetDataObjFileLocker()->UnLockFile();
    // A save stopped midway: status 2, a torn main file and a torn pipe-size file.
    WriteFileBytes(FFolder + QStringLiteral("/TmpData/PrjStatus.mf"), "2\r\n");
    WriteFileBytes(FMain, "<CALCEXPRDOC><HEADER ENCRYPT=\"F\" COMPRESS=\"F\"><TCAPROJECT ID=");
    const QString specFile = FFolder + QStringLiteral("/管径规格/") + doc.GetDataObj()->GetSpecList()->GetStorageFileName();
    WriteFileBytes(specFile, "<SpecList><SPECITEM");

    QString asked;
    TCaDocument refused;
    QString message;
    // The callback records the question and declines. The open then fails on the torn main file
    // instead of going to the backups by itself.
    EXPECT_EQ(OpenProjectDocument(refused, FMain, QString(), [&](const QString& q) { asked = q; return false; }, message), orFailed);
    EXPECT_EQ(asked, RecoverQuestion);
    EXPECT_TRUE(message.startsWith(QStringLiteral("工程文件已损坏，打开失败！")));
    // Even a failed open leaves this document holding the lock, which would block the next one.
    refused.GetDataObjFileLocker()->UnLockFile();
    // The refused open read the file and so moved the status on; the save is still unfinished.
    WriteFileBytes(FFolder + QStringLiteral("/TmpData/PrjStatus.mf"), "2\r\n");

    TCaDocument recovered;
    ASSERT_EQ(OpenProjectDocument(recovered, FMain, QString(), [](const QString&) { return true; }, message), orOpened)
        << message.toStdString();
    EXPECT_EQ(recovered.GetDataObj()->GetName(), QStringLiteral("办公楼"));
    // The main file and the size file were both torn, so the name alone would not prove recovery.
    // The size item with quantity 3 shows that the second file came back as well.
    ASSERT_EQ(recovered.GetDataObj()->GetSpecList()->Count(), 1);
    EXPECT_EQ(recovered.GetDataObj()->GetSpecList()->GetSpecItem(0)->GetQuantity(), 3);
    recovered.GetDataObjFileLocker()->UnLockFile();

    // Without a complete backup set the live files are read as they are: whole ones open,
    // torn ones are refused.
    WriteFileBytes(FFolder + QStringLiteral("/TmpData/PrjStatus.mf"), "2\r\n");
    // Taking away the main file's backup makes the set incomplete. The live files are whole again
    // after the recovery, so this open succeeds without the backups.
    QFile::remove(FMain + QStringLiteral(".bak"));
    TCaDocument whole;
    ASSERT_EQ(OpenProjectDocument(whole, FMain, QString(), [](const QString&) { return true; }, message), orOpened)
        << message.toStdString();
    EXPECT_EQ(whole.GetDataObj()->GetName(), QStringLiteral("办公楼"));
    whole.UnlockMarkFile();
    WriteFileBytes(FFolder + QStringLiteral("/TmpData/PrjStatus.mf"), "2\r\n");
    WriteFileBytes(FMain, "<CALCEXPRDOC><HEADER ENCRYPT=\"F\" COMPRESS=\"F\"><TCAPROJECT ID=");
    TCaDocument lost;
    EXPECT_EQ(OpenProjectDocument(lost, FMain, QString(), [](const QString&) { return true; }, message), orNotRecovered);
    EXPECT_TRUE(message.startsWith(QStringLiteral("未能找到最后一次保存结果，无法继续！"))) << message.toStdString();
    // The bytes are compared untrimmed: a failed recovery must leave the status file exactly as it
    // was, so that a later open still sees the unfinished save.
    EXPECT_EQ(ReadFileBytes(FFolder + QStringLiteral("/TmpData/PrjStatus.mf")), "2\r\n") << "still an unfinished save";
}

TEST_F(DocumentTest, SecondLockerFindsTheProjectInUse)
{
    QDir().mkpath(FFolder);
    WriteFileBytes(FMain, "x");
    TCaFileLocker first;
    TCaFileLocker second;
    // The answer reads the other way round from a usual lock call. False means that this locker
    // now holds the project and has a handle, while true means that it did not get it and the
    // handle is 0.
    EXPECT_FALSE(first.LockedFile(FMain));
    EXPECT_NE(first.GetFileHandle(), 0);
    EXPECT_TRUE(second.LockedFile(FMain));
    EXPECT_EQ(second.GetFileHandle(), 0);
    // The lock holds across a rename in the folder, as a save does.
    ASSERT_TRUE(QFile::rename(FMain, FMain + QStringLiteral(".moved")));
    // Asking under the new name still finds the project in use, so renaming the main file does not
    // free it.
    EXPECT_TRUE(second.LockedFile(FMain + QStringLiteral(".moved")));
    EXPECT_TRUE(first.UnLockFile());
    EXPECT_FALSE(second.LockedFile(FMain + QStringLiteral(".moved")));
    // A file that does not exist also gives true here.
    EXPECT_TRUE(first.LockedFile(FFolder + QStringLiteral("/missing")));

    QFile::remove(FMain + QStringLiteral(".moved"));
    // Held by pointer so that the document can be destroyed halfway through the test, which
    // releases its lock.
    auto doc = std::make_unique<TCaDocument>();
    Fill(*doc->GetDataObj());
    doc->SetSavePath(FFolder);
    ASSERT_EQ(Save(*doc), 0);
    QString message;
    // The saving document holds the project from its first save on, and across the saves
    // that rename new files over the main file.
    for (int round = 0; round < 2; ++round) {
        TCaDocument b;
        EXPECT_EQ(OpenProjectDocument(b, FMain, QString(), nullptr, message), orInUse) << round;
        EXPECT_EQ(message, QStringLiteral("该工程文件已被使用！"));
        ASSERT_EQ(Save(*doc), 0);
    }
    doc.reset();
    auto a = std::make_unique<TCaDocument>();
    ASSERT_EQ(OpenProjectDocument(*a, FMain, QString(), nullptr, message), orOpened) << message.toStdString();
    // The lock has a file of its own in the project folder, apart from the main file that a save
    // replaces.
    EXPECT_TRUE(QFileInfo(TCaDocument::MarkFileName(FFolder)).isFile());
    for (int round = 0; round < 2; ++round) {
        TCaDocument b;
        EXPECT_EQ(OpenProjectDocument(b, FMain, QString(), nullptr, message), orInUse) << round;
        ASSERT_EQ(Save(*a), 0);
    }
    // Save-as moves the lock to the new folder only once it is held there.
    const QString copyFolder = FDir.path() + QStringLiteral("/副本");
    // Changing the path and saving is the save-as. Afterwards the copy is in use and the first
    // folder is free, so the same document b is refused for one and opens the other.
    a->SetSavePath(copyFolder);
    ASSERT_EQ(Save(*a), 0);
    {
        TCaDocument b;
        EXPECT_EQ(OpenProjectDocument(b, copyFolder + QStringLiteral("/") + TCaDocument::MainFileName, QString(), nullptr,
                                      message),
                  orInUse);
        ASSERT_EQ(OpenProjectDocument(b, FMain, QString(), nullptr, message), orOpened) << message.toStdString();
    }
    // Closing the document has to free the copy as well, which the last open confirms.
    a.reset();
    TCaDocument c;
    EXPECT_EQ(OpenProjectDocument(c, copyFolder + QStringLiteral("/") + TCaDocument::MainFileName, QString(), nullptr,
                                  message),
              orOpened)
        << message.toStdString();
}

// An older main file whose project element is enciphered and packed.
QByteArray EncipheredMainFile(const QByteArray& APlain)
{
    // Packing comes before enciphering, so a reader has to decipher first and then unpack.
    QByteArray packed = qCompress(APlain);
    // qCompress puts the unpacked size in front as four bytes with the high byte first. The older
    // files have it low byte first, so it is overwritten in place: a size of 300 changes from 00
    // 00 01 2C to 2C 01 00 00.
    qToLittleEndian<qint32>(qint32(APlain.size()), packed.data());
    TEnCryption cipher;
    cipher.initdeskey(InstallSettings().DocKeyText.toUtf8());
    // The cipher's result is text, so it can stand inside the CDATA section.
    return "<CALCEXPRDOC><HEADER ENCRYPT=\"T\" COMPRESS=\"T\"><THEDATA><![CDATA[" + cipher.desEncrypt(packed).toLatin1()
        + "]]></THEDATA></HEADER></CALCEXPRDOC>";
}

// Builds an older file from a new one, reads it through a plain working copy, and then damages it.
// A refused file must keep its bytes, and the working copy must not be left behind.
TEST_F(DocumentTest, EncipheredMainFileReadsAndADamagedOneIsRefusedUntouched)
{
    TCaDocument doc;
    Fill(*doc.GetDataObj());
    doc.SetSavePath(FFolder);
    ASSERT_EQ(Save(doc), 0);
    doc.GetDataObjFileLocker()->UnLockFile();
    QByteArray plain = ReadFileBytes(FMain);
    const QByteArray head("<CALCEXPRDOC><HEADER ENCRYPT=\"F\" COMPRESS=\"F\">");
    // Cuts the fixed start and end off the saved file, leaving the bare project element that the
    // enciphered form wraps.
    plain = plain.mid(head.size(), plain.size() - head.size() - qsizetype(qstrlen("</HEADER></CALCEXPRDOC>")));
    const QByteArray enciphered = EncipheredMainFile(plain);
    WriteFileBytes(FMain, enciphered);

    TCaDocument other;
    QString dest;
    // The working copy is a plain file with both header flags set to F, and its path comes back in
    // dest.
    other.MakeSAXFile(FMain, dest);
    ASSERT_FALSE(dest.isEmpty());
    EXPECT_TRUE(ReadFileBytes(dest).startsWith(head + "<TCAPROJECT "));
    QString message;
    ASSERT_EQ(OpenProjectDocument(other, FMain, QString(), nullptr, message), orOpened) << message.toStdString();
    EXPECT_EQ(other.GetDataObj()->GetName(), QStringLiteral("办公楼"));
    EXPECT_EQ(other.GetDataObj()->GetSpecList()->Count(), 1);
    // The working copy is gone once the project has been opened.
    EXPECT_FALSE(QFileInfo::exists(dest));
    other.GetDataObjFileLocker()->UnLockFile();

    QByteArray damaged = enciphered;
    // The 7 steps over the characters of [CDATA[ to the start of the enciphered text. Twelve
    // characters are replaced by twelve others, so the length and the surrounding XML stay intact
    // and the error has to come from the data.
    damaged.replace(damaged.indexOf("[CDATA[") + 7, 12, "AAAAAAAAAAAA");
    WriteFileBytes(FMain, damaged);
    TCaDocument broken;
    EXPECT_EQ(OpenProjectDocument(broken, FMain, QString(), nullptr, message), orFailed);
    EXPECT_TRUE(message.contains(QStringLiteral("加密数据已损坏"))) << message.toStdString();
    EXPECT_EQ(ReadFileBytes(FMain), damaged);

    // A plain file needs no working copy.
    TCaDocument plainDoc;
    WriteFileBytes(FMain, head + plain + "</HEADER></CALCEXPRDOC>");
    // The variable still holds the earlier path, so the check below also shows that the call
    // empties it.
    plainDoc.MakeSAXFile(FMain, dest);
    EXPECT_TRUE(dest.isEmpty());
}

// The file version decides: 1.00.0015 has its rules set aside and replaced, while 1.00.0016 keeps
// its own. Old rules are set aside under the same name without the .rul ending.
TEST_F(DocumentTest, OldRuleFilesAreReplacedByTheSystemDefault)
{
    const QString system = SysDataPath() + QStringLiteral("预留长度规则/默认计算规则.rul");
    // The process's own copy of the system data; a default made here is removed again.
    const bool made = !QFileInfo::exists(system);
    if (made) {
        QDir().mkpath(QFileInfo(system).absolutePath());
        WriteFileBytes(system, "system rules");
    }
    // Runs however the test ends, and removes the default just when this test made it.
    auto cleanup = qScopeGuard([&] {
        if (made)
            QFile::remove(system);
    });
    const QByteArray systemBytes = ReadFileBytes(system);
    const QString rules = FFolder + QStringLiteral("/预留长度规则/");
    QDir().mkpath(rules);
    for (const char* version : {"1.00.0015", "1.00.0016"}) {
        SCOPED_TRACE(version);
        WriteFileBytes(rules + QStringLiteral("工程预留长度规则.rul"), "old rules");
        WriteFileBytes(rules + QStringLiteral("工程预留长度规则备份.rul"), "old backup");
        // Clears what the first round set aside. Without this, the second round would find that
        // file and look as if it had replaced the rules too.
        QFile::remove(rules + QStringLiteral("工程预留长度规则"));
        WriteFileBytes(FMain, QByteArray("<CALCEXPRDOC><HEADER ENCRYPT=\"F\" COMPRESS=\"F\"><TCAPROJECT FILEVER=\"") + version
                                  + "\" ID=\"7\" NM=\"p\" BS=\"F\" BF=\"T\" BT=\"F\" BST=\"T\" MX=\"40\">"
                                    "<ResvLenRule FN=\"工程预留长度规则.rul\"/></TCAPROJECT></HEADER></CALCEXPRDOC>");
        // The document lives for one round, so its lock is gone before the next main file is
        // written. The result of the open is ignored because the test is about the rule files.
        TCaDocument doc;
        QString message;
        (void)OpenProjectDocument(doc, FMain, QString(), nullptr, message);
        const bool old = QByteArray(version) == "1.00.0015";
        EXPECT_EQ(QFileInfo::exists(rules + QStringLiteral("工程预留长度规则")), old);
        if (old) {
            EXPECT_EQ(ReadFileBytes(rules + QStringLiteral("工程预留长度规则")), "old rules");
            EXPECT_EQ(ReadFileBytes(rules + QStringLiteral("工程预留长度规则备份")), "old backup");
            // The file under the .rul name now has the bytes of the system default, not those of
            // the project's old rules.
            EXPECT_EQ(ReadFileBytes(rules + QStringLiteral("工程预留长度规则.rul")), systemBytes);
        } else {
            EXPECT_EQ(ReadFileBytes(rules + QStringLiteral("工程预留长度规则备份.rul")), "old backup");
        }
    }
}

// DocSaveProject gets no document as an argument. Creating one is enough for it to be found, and
// after its destruction the answer is -1 again.
TEST_F(DocumentTest, TheModelSavesTheOpenProjectThroughTheDocument)
{
    EXPECT_EQ(DocSaveProject(), -1) << "no document, nothing saved";
    {
        TCaDocument doc;
        Fill(*doc.GetDataObj());
        doc.SetSavePath(FFolder);
        EXPECT_EQ(DocSaveProject(), 0);
        EXPECT_TRUE(QFileInfo::exists(FMain));
        EXPECT_EQ(doc.GetDataObj()->GetPrjStatus(), psRunning);
        // A failing piece: the model hears the document's failure.
        QDir(FFolder + QStringLiteral("/管径规格")).removeRecursively();
        // A file blocks the folder of the pipe sizes, so the save fails and its own code 1 comes
        // through, distinct from the -1 for no document.
        WriteFileBytes(FFolder + QStringLiteral("/管径规格"), "x");
        EXPECT_EQ(DocSaveProject(), 1);
    }
    EXPECT_EQ(DocSaveProject(), -1) << "a closed document saves nothing";
}

} // namespace
