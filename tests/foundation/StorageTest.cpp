/*
 * Exercises how an object with its own identity is written to an XML file, read back, backed up
 * and restored, with real files in temporary folders. The stored test class passes file calls on
 * to its storage operator, which calls back into that class for the content, so the status seen
 * inside these callbacks can be compared with the one left afterwards. Failures show in two ways:
 * refused owners, absent files and broken writing give -1, while damaged XML and a file that
 * cannot be created raise exceptions. After a failed or refused save the tests also look at the
 * folder itself, for the old bytes and for stray files.
 */
#include "TestProject.h"
#include "TestSupport.h"
#include "TestFileSizeLimit.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/foundation/unCaStorage.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

// A child whose writing breaks off after a few bytes, as a full disk does.
class TBrokenChild : public TCaPersistentBaseItem {
public:
    // The bytes go out before the throw, so the stream already holds an unfinished tag when the
    // save fails. A throw without any output would not show what becomes of a half-written file.
    int WriteToStream(QIODevice* Stream) override
    {
        SafeWriteToStream(Stream, QByteArray("<Half A=\"12"));
        throw EWriteError(WriteErrorMessage());
    }
};

// The smallest stored object: one text attribute and its identity.
class TStoredText : public TCaPersistentBaseItem, public ICaStorage {
public:
    // The operator needs its owner before the first file call; without one its SaveToFile and
    // LoadFromFile return -1.
    TStoredText() { Oper.SetOwenr(this); }

    bool IsModified() const override { return Data.GetIsModified(); }
    void SetModified(bool Value) override { Data.SetIsModified(Value); }
    // The name follows the GUID, so reading a file with another GUID also changes where the next
    // save goes: after {G} is read, the name is {G}.xml.
    QString GetStorageFileName() const override { return Data.GetGUID() + QStringLiteral(".xml"); }
    QString GetStorageNodeName() const override { return Node; }
    int SaveToFilePath(const QString& Path) override
    {
        return Oper.SaveToFile(StorageFilePath(Path, GetStorageFileName()));
    }
    int LoadFromFile(const QString& File) override { return Oper.LoadFromFile(File); }
    void BackUpFile(const QString& Path) override { Oper.BackupFile(StorageFilePath(Path, GetStorageFileName())); }
    void RestoreFile(const QString& Path) override { Oper.RestoreFile(StorageFilePath(Path, GetStorageFileName())); }

    int WriteToStream(QIODevice* Stream) override
    {
        // Noted from inside the callback, the only place where a test can see the operator at
        // work; by the time the save returns, the status is back to sosReady.
        StatusSeen = Oper.GetStatus();
        const QString name = ElementNameOr(QStringLiteral("TXT"));
        // The text is encoded before it is put between the quotes, since a raw quote would end the
        // attribute early and a raw < would break the XML.
        WriteText(Stream, QLatin1Char('<') + name + QStringLiteral(" T=\"") + XMLEncodeStr(Text) + QStringLiteral("\">"));
        WriteChild(Stream, &Data, QString());
        // The break lies between the identity and the end tag, so a complete child has been
        // written but the root is never closed.
        if (BreakMidway) {
            TBrokenChild broken;
            WriteChild(Stream, &broken, QString());
        }
        WriteText(Stream, QStringLiteral("</") + name + QLatin1Char('>'));
        return 0;
    }
    QString GetElementName() const override { return Node; }
    // Reading counterpart of WriteToStream: the object's own element yields the text, the SData
    // element yields the identity. Other names are passed over and still give 0.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override
    {
        StatusSeen = Oper.GetStatus();
        if (Name == Node) {
            Text = Attrs.GetValueFromName("T");
        } else if (Name == QStringLiteral("SData")) {
            TObject* none = nullptr;
            // The attributes of SData arrive here, at the parent, so they are handed on to Data by
            // a direct call with the marker. The child that this inner call may name is dropped,
            // because Data itself is given out as Child.
            Data.StartElement(SelfAttrMarker, Attrs, none);
            Child = &Data;
        }
        return 0;
    }

    TCaStorageOper Oper;
    TCaStorageData Data;
    QString Text;
    // Both the storage node name and the name StartElement compares with. Clearing it makes the
    // object one that cannot be saved.
    QString Node = QStringLiteral("TXT");
    bool BreakMidway = false;
    // Last status noted in WriteToStream or StartElement; it stays sosReady as long as neither has
    // run.
    TCaStorageOperStatus StatusSeen = sosReady;
};

// A persistent object that is not stored by itself.
class TPlainPersistent : public TCaPersistentBaseItem {
public:
    // Writes a complete element without error, so a refused save of this class is not the fault of
    // its writer.
    int WriteToStream(QIODevice* Stream) override
    {
        WriteText(Stream, QStringLiteral("<P></P>"));
        return 0;
    }
};

// Hidden and system entries are included so that a left-over working file with a leading dot is
// seen too. A folder that does not exist also gives an empty list.
QStringList EntriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

// Assign makes a descendant: the object keeps its GUID and takes the source's GUID as its parent.
// AssignAll takes over the GUID as well. Both mark the object as modified.
TEST(StorageData, NewIdentityAndCopies)
{
    const QRegularExpression guidForm(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    TCaStorageData a, b;
    EXPECT_TRUE(guidForm.match(a.GetGUID()).hasMatch()) << a.GetGUID().toStdString();
    EXPECT_NE(a.GetGUID(), b.GetGUID());
    EXPECT_TRUE(a.GetIsModified());
    EXPECT_TRUE(a.GetParentID().isEmpty());

    const QString ownA = a.GetGUID();
    // A new object already counts as modified, so the flag is cleared first; otherwise the check
    // after the copy would pass without the copy doing anything.
    a.SetIsModified(false);
    a.Assign(&b);
    EXPECT_EQ(a.GetGUID(), ownA);
    EXPECT_EQ(a.GetParentID(), b.GetGUID());
    EXPECT_TRUE(a.GetIsModified());

    a.SetIsModified(false);
    a.AssignAll(&b);
    EXPECT_EQ(a.GetGUID(), b.GetGUID());
    // The parent of b is empty, so b's GUID standing here shows that AssignAll does not carry over
    // the parent of its source.
    EXPECT_EQ(a.GetParentID(), b.GetGUID());
    EXPECT_TRUE(a.GetIsModified());

    // Another kind of object leaves the identity as it is.
    TPlainPersistent other;
    TCaStorageData c;
    const QString ownC = c.GetGUID();
    c.Assign(&other);
    c.AssignAll(&other);
    EXPECT_EQ(c.GetGUID(), ownC);
    EXPECT_TRUE(c.GetParentID().isEmpty());
}

TEST(StorageData, ElementWrittenAndRead)
{
    TCaStorageData data;
    data.SetGUID(QStringLiteral("{A}"));
    // A quote, a < and an & are the characters that would damage the attribute if they were
    // written as they are.
    data.SetParentID(QStringLiteral("x\"<&"));
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    ASSERT_EQ(SaveToXMLStream(&data, &buf), 0);
    EXPECT_EQ(buf.data(), QByteArray("<SData GUID=\"{A}\" ParentID=\"x&quot;&lt;&amp;\"></SData>"));

    // Read as the child of a stored object, which hands it the element.
    TStoredText owner;
    owner.Text = QStringLiteral("t");
    SAXReadBytes(QByteArray("<TXT T=\"v\"><SData GUID=\"{G}\" ParentID=\"{P}\"></SData></TXT>"), &owner);
    EXPECT_EQ(owner.Text, QStringLiteral("v"));
    EXPECT_EQ(owner.Data.GetGUID(), QStringLiteral("{G}"));
    EXPECT_EQ(owner.Data.GetParentID(), QStringLiteral("{P}"));
    // A new identity starts out as modified, so false here means that reading the element has
    // reset the flag.
    EXPECT_FALSE(owner.Data.GetIsModified());
    EXPECT_FALSE(owner.IsModified());

    // A missing ParentID is an error and is not read as an empty parent.
    TStoredText lacking;
    EXPECT_THROW(SAXReadBytes(QByteArray("<TXT T=\"v\"><SData GUID=\"{G}\"></SData></TXT>"), &lacking), EXMLError);
}

// One object goes through three texts, and the bytes on disk are compared at each stage, so it
// shows whether a content came from the file, from the backup or from a later save.
TEST(StorageOper, SaveReloadBackUpRestore)
{
    QTemporaryDir tmp;
    // The folder does not exist yet and its name is not ASCII, so creating it and handling such
    // names are covered by the same save.
    const QString folder = tmp.path() + QStringLiteral("/图纸/");
    TStoredText obj;
    obj.Text = QStringLiteral("第一版 & <one>");
    obj.Data.SetParentID(QStringLiteral("{PARENT}"));

    // The folder is created; the file is named after the GUID; no declaration before the root.
    ASSERT_EQ(obj.SaveToFilePath(folder), 0);
    const QString file = folder + obj.Data.GetGUID() + QStringLiteral(".xml");
    EXPECT_EQ(EntriesOf(folder), QStringList{obj.Data.GetGUID() + QStringLiteral(".xml")});
    const QByteArray first = ReadFileBytes(file);
    EXPECT_EQ(first, QStringLiteral("<TXT T=\"第一版 &amp; &lt;one&gt;\"><SData GUID=\"%1\" ParentID=\"{PARENT}\"></SData></TXT>")
                         .arg(obj.Data.GetGUID())
                         .toUtf8());
    EXPECT_EQ(obj.StatusSeen, sosDoing);
    EXPECT_EQ(obj.Oper.GetStatus(), sosReady);

    TStoredText back;
    ASSERT_EQ(back.LoadFromFile(file), 0);
    EXPECT_EQ(back.StatusSeen, sosDoing);
    EXPECT_EQ(back.Oper.GetStatus(), sosReady);
    EXPECT_EQ(back.Text, obj.Text);
    EXPECT_EQ(back.Data.GetGUID(), obj.Data.GetGUID());
    EXPECT_EQ(back.Data.GetParentID(), QStringLiteral("{PARENT}"));
    EXPECT_FALSE(back.IsModified());

    // The backup sits beside the file; a later save and then a restore bring the backup back.
    obj.BackUpFile(folder);
    EXPECT_EQ(ReadFileBytes(file + QStringLiteral(".bak")), first);
    obj.Text = QStringLiteral("second");
    ASSERT_EQ(obj.SaveToFilePath(folder), 0);
    EXPECT_NE(ReadFileBytes(file), first);
    obj.BackUpFile(folder);
    EXPECT_NE(ReadFileBytes(file + QStringLiteral(".bak")), first) << "an older backup is replaced";
    // At this point the file and its backup both hold the second text. After the third save only
    // the backup does, so the bytes found after the restore must have come from there.
    const QByteArray second = ReadFileBytes(file);
    obj.Text = QStringLiteral("third");
    ASSERT_EQ(obj.SaveToFilePath(folder), 0);
    obj.RestoreFile(folder);
    EXPECT_EQ(ReadFileBytes(file), second);
    TStoredText restored;
    ASSERT_EQ(restored.LoadFromFile(file), 0);
    EXPECT_EQ(restored.Text, QStringLiteral("second"));
    EXPECT_EQ(restored.Data.GetGUID(), obj.Data.GetGUID());

    // A relative name is taken from the current folder; "\" separators are accepted.
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(tmp.path()));
    TStoredText relative;
    const int r = relative.LoadFromFile(QStringLiteral("图纸\\") + obj.Data.GetGUID() + QStringLiteral(".xml"));
    // The current folder belongs to the whole process, so it is put back before the results are
    // checked.
    QDir::setCurrent(cwd);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(relative.Text, QStringLiteral("second"));
}

TEST(StorageOper, BackupOfMissingFileMakesFolderOnly)
{
    QTemporaryDir tmp;
    const QString folder = tmp.path() + QStringLiteral("/a/b/");
    TStoredText obj;
    obj.BackUpFile(folder);
    // Checked apart from the entries, because the entry list of a missing folder would be empty as
    // well.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(EntriesOf(folder).isEmpty());
    obj.RestoreFile(tmp.path() + QStringLiteral("/c/"));
    EXPECT_TRUE(QFileInfo(tmp.path() + QStringLiteral("/c")).isDir());
}

// Restoring copies each visible .xml.bak of the folder over its .xml file and leaves the backups
// in place. Hidden files, other extensions and subfolders are not touched.
TEST(StorageOper, RestoreCoversTheWholeFolder)
{
    QTemporaryDir tmp;
    const QString d = tmp.path() + QLatin1Char('/');
    const auto put = [&](const QString& name, const QByteArray& bytes) { WriteFileBytes(d + name, bytes); };
    put(QStringLiteral("A.xml"), "new A");
    put(QStringLiteral("A.xml.bak"), "old A");
    put(QStringLiteral("B.xml"), "new B");
    put(QStringLiteral("B.xml.bak"), "old B");
    put(QStringLiteral("C.xml"), "only C");
    put(QStringLiteral(".H.xml"), "hidden");
    put(QStringLiteral(".H.xml.bak"), "hidden old");
    put(QStringLiteral("D.txt"), "new D");
    put(QStringLiteral("D.txt.bak"), "old D");
    QDir().mkpath(d + QStringLiteral("sub"));
    put(QStringLiteral("sub/E.xml"), "new E");
    put(QStringLiteral("sub/E.xml.bak"), "old E");

    // Any name in the folder restores all of it, also one that does not exist.
    TCaStorageOper oper;
    oper.RestoreFile(d + QStringLiteral("whatever.xml"));
    // A and B come back although neither was named, and C has no backup and keeps its content. The
    // hidden file, D.txt and sub/E.xml keep their new content although a backup lies beside each
    // of them.
    const QMap<QString, QByteArray> want{
        {QStringLiteral("A.xml"), "old A"},       {QStringLiteral("B.xml"), "old B"},
        {QStringLiteral("C.xml"), "only C"},      {QStringLiteral(".H.xml"), "hidden"},
        {QStringLiteral("D.txt"), "new D"},       {QStringLiteral("sub/E.xml"), "new E"},
        {QStringLiteral("A.xml.bak"), "old A"},   {QStringLiteral("sub/E.xml.bak"), "old E"},
    };
    for (auto it = want.begin(); it != want.end(); ++it)
        EXPECT_EQ(ReadFileBytes(d + it.key()), it.value()) << it.key().toStdString();
}

TEST(StorageOper, SaveReplacesReadOnlyFile)
{
    QTemporaryDir tmp;
    TStoredText obj;
    obj.Text = QStringLiteral("fresh");
    // The name comes from the GUID and is known before the first save, so an old file can be put
    // in its place.
    const QString file = tmp.path() + QLatin1Char('/') + obj.GetStorageFileName();
    WriteFileBytes(file, "stale");
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_EQ(obj.SaveToFilePath(tmp.path() + QLatin1Char('/')), 0);
    EXPECT_TRUE(ReadFileBytes(file).startsWith("<TXT T=\"fresh\">"));
    // The saved file is writable by its owner again, so the read-only permissions of the replaced
    // file have not been carried over.
    EXPECT_TRUE(QFileInfo(file).permissions() & QFile::WriteOwner);
    EXPECT_EQ(EntriesOf(tmp.path()).size(), 1);
}

// Each owner here lacks something that a save needs. The answer is -1 without an exception, and
// the file that already stands under the name must survive all the attempts.
TEST(StorageOper, OwnersThatCannotBeStored)
{
    QTemporaryDir tmp;
    const QString file = tmp.path() + QStringLiteral("/x.xml");
    WriteFileBytes(file, "keep");

    TCaStorageOper none;
    EXPECT_EQ(none.SaveToFile(file), -1);
    EXPECT_EQ(none.LoadFromFile(file), -1);
    EXPECT_EQ(none.GetOwnerStorage(), nullptr);
    EXPECT_TRUE(none.GetOwnerNodeName().isEmpty());

    // Persistent, but not stored by itself: no node name.
    TPlainPersistent plain;
    TCaStorageOper plainOper;
    plainOper.SetOwenr(&plain);
    EXPECT_EQ(plainOper.GetOwner(), &plain);
    EXPECT_EQ(plainOper.SaveToFile(file), -1);

    // Stored, but with an empty node name.
    TStoredText unnamed;
    unnamed.Node.clear();
    EXPECT_EQ(unnamed.Oper.SaveToFile(file), -1);

    // Not persistent at all.
    TObject bare;
    TCaStorageOper bareOper;
    bareOper.SetOwenr(&bare);
    EXPECT_EQ(bareOper.SaveToFile(file), -1);
    EXPECT_EQ(bareOper.LoadFromFile(file), -1);

    EXPECT_EQ(ReadFileBytes(file), QByteArray("keep"));
    // A refused save must not leave a working file behind either.
    EXPECT_EQ(EntriesOf(tmp.path()), QStringList{QStringLiteral("x.xml")});
}

// A file that is not there is an ordinary result, -1, and leaves the object as it was. A file that
// is there but cannot be read as the object raises EXMLError.
TEST(StorageOper, MissingAndDamagedFiles)
{
    QTemporaryDir tmp;
    TStoredText obj;
    obj.Text = QStringLiteral("before");
    EXPECT_EQ(obj.LoadFromFile(tmp.path() + QStringLiteral("/missing.xml")), -1);
    EXPECT_EQ(obj.LoadFromFile(tmp.path()), -1) << "a folder is no file";
    EXPECT_EQ(obj.Oper.GetStatus(), sosReady);
    EXPECT_EQ(obj.Text, QStringLiteral("before"));

    // The case without the attribute is well-formed XML and fails only because the root has no T;
    // the others are broken as XML.
    const struct {
        const char* what;
        QByteArray bytes;
    } damaged[] = {
        {"unclosed element", "<TXT T=\"a\"><SData GUID=\"{G}\" ParentID=\"\"></SData>"},
        {"empty file", ""},
        {"cut inside a tag", "<TXT T=\"a"},
        {"missing attribute", "<TXT><SData GUID=\"{G}\" ParentID=\"\"></SData></TXT>"},
        {"not XML", "GUID={G}"},
    };
    for (const auto& c : damaged) {
        const QString file = tmp.path() + QStringLiteral("/d.xml");
        WriteFileBytes(file, c.bytes);
        TStoredText reader;
        EXPECT_THROW(reader.LoadFromFile(file), EXMLError) << c.what;
        // The status must return to sosReady on the way out of the exception too, or the operator
        // would seem busy for good.
        EXPECT_EQ(reader.Oper.GetStatus(), sosReady) << c.what;
    }
}

TEST(StorageOper, FailedWriteKeepsPreviousFile)
{
    QTemporaryDir tmp;
    const QString folder = tmp.path() + QLatin1Char('/');
    TTestProject prj(tmp.path() + QStringLiteral("/prj"));
    TStoredText obj;
    // With the project as its owner, the object's failed save also shows in the project status,
    // which is checked to be psRunning beforehand.
    obj.SetOwner(&prj);
    obj.Text = QStringLiteral("good");
    ASSERT_EQ(obj.SaveToFilePath(folder), 0);
    const QString file = folder + obj.GetStorageFileName();
    const QByteArray good = ReadFileBytes(file);
    ASSERT_EQ(prj.GetPrjStatus(), psRunning);

    // The writer breaks off after part of the element has reached the file.
    obj.Text = QStringLiteral("bad");
    obj.BreakMidway = true;
    // The exception thrown by the broken child does not leave the save; the caller sees only -1.
    EXPECT_EQ(obj.SaveToFilePath(folder), -1);
    EXPECT_EQ(ReadFileBytes(file), good);
    QStringList left = EntriesOf(tmp.path());
    // Both lists are sorted in the same way, so the order in which the folder was listed does not
    // matter. The project's own folder lies here too and is expected.
    left.sort();
    QStringList want{obj.GetStorageFileName(), QStringLiteral("prj")};
    want.sort();
    EXPECT_EQ(left, want);
    EXPECT_EQ(obj.Oper.GetStatus(), sosReady);
    EXPECT_EQ(prj.GetPrjStatus(), psError);
}

TEST(StorageOper, FullDiskKeepsPreviousFile)
{
    QTemporaryDir tmp;
    const QString folder = tmp.path() + QLatin1Char('/');
    TCaPrjSurvey survey;
    survey.SetRemark(QStringLiteral("short"));
    ASSERT_EQ(survey.SaveToFilePath(folder), 0);
    const QString file = folder + survey.GetStorageFileName();
    const QByteArray good = ReadFileBytes(file);

    // The remark alone is 200000 characters long, far beyond the limit of 8192 set below, so the
    // save must break off in the middle.
    survey.SetRemark(QString(200000, QLatin1Char('r')));
    int result = 0;
    {
        // The limit lives only in this block. The checks and the repeated save further down need
        // it gone.
        TFileSizeLimit disk(8192);
        ASSERT_TRUE(disk.Active());
        result = survey.SaveToFilePath(folder);
    }
    EXPECT_EQ(result, -1);
    EXPECT_EQ(ReadFileBytes(file), good);
    EXPECT_EQ(EntriesOf(tmp.path()), QStringList{survey.GetStorageFileName()});
    EXPECT_EQ(survey.StorageOper()->GetStatus(), sosReady);

    // With room again the same save goes through.
    EXPECT_EQ(survey.SaveToFilePath(folder), 0);
    TCaPrjSurvey back;
    ASSERT_EQ(back.LoadFromFile(file), 0);
    EXPECT_EQ(back.GetRemark().size(), 200000);
}

// Unlike writing that breaks off, which gives -1, a file that cannot even be created raises
// EInOutError.
TEST(StorageOper, FileThatCannotBeCreatedRaises)
{
    QTemporaryDir tmp;
    // A file stands where the folder would have to be.
    WriteFileBytes(tmp.path() + QStringLiteral("/blocked"), "file");
    TStoredText obj;
    EXPECT_THROW(obj.SaveToFilePath(tmp.path() + QStringLiteral("/blocked/sub/")), EInOutError);
    EXPECT_EQ(obj.Oper.GetStatus(), sosReady);
    EXPECT_EQ(ReadFileBytes(tmp.path() + QStringLiteral("/blocked")), QByteArray("file"));
}
