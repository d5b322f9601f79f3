/*
 * Packs folders into zip files and unpacks them again, checking the results against the system's
 * unzip, zip and bsdtar as well as against the source tree. The tests use the shared object behind
 * Zipper(), which keeps its progress handle between calls. Beyond plain round trips they cover
 * file names in code page 936, entries and links that point outside the target, passwords, damaged
 * files, cancelling and failed packing. Success and refusal come back as result codes, while
 * damaged or refused content and cancelling raise exceptions.
 */
#include "TestSupport.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/zip/unZipper.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;
using testsupport::TreeOf;

namespace {

// A fixed seed gives the same bytes in every run. Random bytes hardly compress, so the packed
// entry stays about as long as its source.
QByteArray RandomBytes(int n, quint32 seed)
{
    QRandomGenerator gen(seed);
    QByteArray b(n, Qt::Uninitialized);
    for (char& c : b)
        c = char(gen.bounded(256));
    return b;
}

// Runs one of the system's archive tools; returns its exit code (stdout in out).
int RunTool(const QString& program, const QStringList& args, const QString& workDir = QString(), QByteArray* out = nullptr)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The locale makes the tools read and print Chinese file names as UTF-8, whatever the system's
    // own setting is.
    env.insert("LC_ALL", "C.UTF-8");
    p.setProcessEnvironment(env);
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.start(program, args);
    // Waiting also fails when the program could not be started. The -1 matches no expected exit
    // code, so a tool that is not installed makes the test fail instead of passing unnoticed.
    if (!p.waitForFinished(60000))
        return -1;
    if (out)
        *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Collects the progress events the zipper posts.
class TProgressSink : public QObject {
public:
    bool event(QEvent* e) override
    {
        // The type has to be checked first, because the cast below relies on it.
        if (e->type() != ZipProgressEventType)
            return QObject::event(e);
        const auto* p = static_cast<TZipProgressEvent*>(e);
        Reports.append({p->Position, p->Maximum});
        if (AbortOnFirst)
            AbortCurrentOperation();
        return true;
    }
    QList<QPair<qint64, qint64>> Reports;
    bool AbortOnFirst = false;
};

class ZipperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // The handle outlives a test while a sink is a local of the test that sets it, so it is
        // cleared before and after each one.
        Zipper().SetProgressHandle(nullptr);
    }
    void TearDown() override { Zipper().SetProgressHandle(nullptr); }
    QString P(const QString& rel) const { return tmp.path() + "/" + rel; }
    // A folder of a project package: Chinese names, a binary file, a hidden file, an
    // empty folder.
    void MakeSource(const QString& rel) const
    {
        WriteFileBytes(P(rel + "/图纸/一层平面图.dwg"), RandomBytes(300000, 7));
        WriteFileBytes(P(rel + "/工程概括/工程说明.txt"), QString::fromUtf8("建筑面积：1200㎡\r\n").toUtf8());
        WriteFileBytes(P(rel + "/.settings"), "hidden");
        WriteFileBytes(P(rel + "/empty.txt"), QByteArray());
        QDir().mkpath(P(rel + "/空文件夹"));
    }
    QTemporaryDir tmp;
};

} // namespace

TEST_F(ZipperTest, OurZipUnpacksWithTheSystemToolsToTheSameBytes)
{
    MakeSource("src");
    // The two directions count differently: ZipDir returns 1 when it has packed, UnZipFile returns
    // 0 when it has unpacked. The folder out does not exist yet, and the source may end in a
    // separator of either kind.
    ASSERT_EQ(Zipper().ZipDir(P("out/工程.zip"), P("src") + "\\", QString()), 1);

    QByteArray listing;
    ASSERT_EQ(RunTool("unzip", {"-Z1", P("out/工程.zip")}, QString(), &listing), 0);
    const QStringList names = QString::fromUtf8(listing).split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(names.contains(QString::fromUtf8("图纸/一层平面图.dwg"))) << listing.constData();
    EXPECT_TRUE(names.contains(QString::fromUtf8("空文件夹/"))) << listing.constData();
    EXPECT_FALSE(names.contains("src/")) << "the folder's own name is no part of the entry names";

    ASSERT_EQ(RunTool("unzip", {"-q", P("out/工程.zip"), "-d", P("by-unzip")}), 0);
    // Comparing whole trees covers names and contents together.
    EXPECT_EQ(TreeOf(P("by-unzip")), TreeOf(P("src")));
    QDir().mkpath(P("by-bsdtar"));
    ASSERT_EQ(RunTool("bsdtar", {"-xf", P("out/工程.zip"), "-C", P("by-bsdtar")}), 0);
    EXPECT_EQ(TreeOf(P("by-bsdtar")), TreeOf(P("src")));

    // And back through our own unpacker.
    ASSERT_EQ(Zipper().UnZipFile(P("out/工程.zip"), P("by-us"), QString()), 0);
    EXPECT_EQ(TreeOf(P("by-us")), TreeOf(P("src")));
}

TEST_F(ZipperTest, ZipsOfTheSystemToolsUnpack)
{
    MakeSource("src");
    struct Case { const char* name; QString zip; QString program; QStringList args; };
    const Case cases[] = {
        {"zip", P("info.zip"), "zip", {"-q", "-r", P("info.zip"), "."}},
        {"bsdtar", P("bsd.zip"), "bsdtar", {"--format", "zip", "-cf", P("bsd.zip"), "."}},
        // As zip files from Chinese Windows carry them: code page 936 names without the UTF-8 flag.
        {"cp936", P("gbk.zip"), "bsdtar", {"--format", "zip", "--options", "zip:hdrcharset=CP936", "-cf", P("gbk.zip"), "."}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(RunTool(c.program, c.args, P("src")), 0) << c.name;
        const QString& zip = c.zip;
        const QString out = P(QString("out-") + c.name);
        ASSERT_EQ(Zipper().UnZipFile(zip, out + "/", QString()), 0) << c.name;
        EXPECT_EQ(TreeOf(out), TreeOf(P("src"))) << c.name;
    }

    // Code page 936 bytes of these two characters also form valid (two-byte) UTF-8.
    WriteFileBytes(P("short/图纸/a.txt"), "a");
    // In code page 936 the folder name is CD BC D6 BD. A UTF-8 decoder accepts these bytes as two
    // other characters, so a successful decoding does not prove that a name is UTF-8.
    ASSERT_EQ(RunTool("bsdtar", {"--format", "zip", "--options", "zip:hdrcharset=CP936", "-cf", P("short936.zip"), "."},
                      P("short")), 0);
    ASSERT_EQ(Zipper().UnZipFile(P("short936.zip"), P("out-short936"), QString()), 0);
    EXPECT_EQ(TreeOf(P("out-short936")), TreeOf(P("short")));
    ASSERT_EQ(Zipper().ZipDir(P("short-ours.zip"), P("short"), QString()), 1);
    ASSERT_EQ(Zipper().UnZipFile(P("short-ours.zip"), P("out-short-ours"), QString()), 0);
    EXPECT_EQ(TreeOf(P("out-short-ours")), TreeOf(P("short")));
}

TEST_F(ZipperTest, EntriesThatLeaveTheTargetAreRefusedBeforeAnythingIsWritten)
{
    // Entries are made from a work folder below an outer folder, so "../" names exist.
    WriteFileBytes(P("outer/work/good.txt"), "good");
    WriteFileBytes(P("outer/escaped.txt"), "evil");
    WriteFileBytes(P("outer/work/sub/x"), "x");
    // Drive letters and backslashes have no special meaning to a POSIX file system, so there C: is
    // a plain folder and the next line makes one file whose name contains a backslash.
    WriteFileBytes(P("outer/work/C:/drive.txt"), "drive");
    WriteFileBytes(P("outer/work/..\\back.txt"), "backslash");
    struct Case { const char* name; QString entry; };
    const Case cases[] = {
        {"dotdot", "../escaped.txt"},
        {"nested", "sub/../../escaped.txt"},
        {"absolute", P("outer/escaped.txt")},
        {"drive", "C:/drive.txt"},
        {"backslash", "..\\back.txt"},
    };
    for (const Case& c : cases) {
        const QString zip = P(QString("evil-") + c.name + ".zip");
        // The option -P stops bsdtar from stripping leading slashes and refusing "..". The good
        // entry comes first, so an unpacker that checked names one at a time while writing would
        // already have left good.txt behind.
        ASSERT_EQ(RunTool("bsdtar", {"-P", "--format", "zip", "-cf", zip, "good.txt", c.entry}, P("outer/work")), 0) << c.name;
        // The extra level gives a ".." entry a place to land that the checks below can look at:
        // from target-dotdot/deeper, ../escaped.txt would arrive in target-dotdot.
        const QString target = P(QString("target-") + c.name + "/deeper");
        EXPECT_THROW(Zipper().UnZipFile(zip, target, QString()), EArchiveError) << c.name;
        EXPECT_TRUE(TreeOf(target).isEmpty()) << c.name << ": nothing written, not even the good entry";
        EXPECT_FALSE(QFileInfo::exists(P(QString("target-") + c.name + "/escaped.txt"))) << c.name;
        EXPECT_FALSE(QFileInfo::exists(P(QString("target-") + c.name + "/back.txt"))) << c.name;
    }
    EXPECT_EQ(ReadFileBytes(P("outer/escaped.txt")), "evil");
}

TEST_F(ZipperTest, LinksInTheTargetDoNotLeadOutOfIt)
{
    WriteFileBytes(P("src/dir/file.txt"), "new");
    ASSERT_EQ(Zipper().ZipDir(P("a.zip"), P("src"), QString()), 1);
    QDir().mkpath(P("elsewhere"));
    QDir().mkpath(P("target"));
    // The entry dir/file.txt has a harmless name and leads outside only because dir is a link on
    // disk, so checking the names alone would not notice it.
    ASSERT_TRUE(QFile::link(P("elsewhere"), P("target/dir")));
    EXPECT_THROW(Zipper().UnZipFile(P("a.zip"), P("target"), QString()), EArchiveError);
    EXPECT_TRUE(TreeOf(P("elsewhere")).isEmpty());
}

TEST_F(ZipperTest, PasswordProtectedZip)
{
    WriteFileBytes(P("src/秘密.txt"), "top secret");
    ASSERT_EQ(Zipper().ZipDir(P("p.zip"), P("src"), "s3cret"), 1);
    // A foreign tool has to open the file with the same password, so the encryption must remain
    // one that unzip understands.
    ASSERT_EQ(RunTool("unzip", {"-q", "-P", "s3cret", P("p.zip"), "-d", P("by-unzip")}), 0);
    EXPECT_EQ(TreeOf(P("by-unzip")), TreeOf(P("src")));

    EXPECT_EQ(Zipper().UnZipFile(P("p.zip"), P("right"), "s3cret"), 0);
    EXPECT_EQ(TreeOf(P("right")), TreeOf(P("src")));
    EXPECT_THROW(Zipper().UnZipFile(P("p.zip"), P("wrong"), "guess"), EArchiveError);
    // An empty password for a protected file raises just like a wrong one; it does not give a
    // result code.
    EXPECT_THROW(Zipper().UnZipFile(P("p.zip"), P("none"), QString()), EArchiveError);
    EXPECT_FALSE(QFileInfo::exists(P("wrong/秘密.txt")));
}

TEST_F(ZipperTest, DamagedZipRaises)
{
    MakeSource("src");
    ASSERT_EQ(Zipper().ZipDir(P("good.zip"), P("src"), QString()), 1);
    const QByteArray bytes = ReadFileBytes(P("good.zip"));
    // The central directory of a zip stands at its end, so the first half alone has none.
    WriteFileBytes(P("truncated.zip"), bytes.left(bytes.size() / 2));
    // XOR with a value other than zero changes each byte it touches, so the damage does not depend
    // on what was there.
    QByteArray flipped = bytes;
    // Damage the compressed data of the large drawing (its entry comes first).
    for (int i = 200; i < 400; ++i)
        flipped[i] = char(flipped[i] ^ 0x5A);
    WriteFileBytes(P("flipped.zip"), flipped);
    WriteFileBytes(P("text.zip"), "this is no zip file");
    for (const char* name : {"truncated.zip", "flipped.zip", "text.zip"})
        EXPECT_THROW(Zipper().UnZipFile(P(name), P(QString("out-") + name), QString()), EArchiveError) << name;
}

TEST_F(ZipperTest, ResultCodes)
{
    MakeSource("src");
    WriteFileBytes(P("afile"), "x");
    ASSERT_EQ(Zipper().ZipDir(P("a.zip"), P("src"), QString()), 1);

    // For UnZipFile the code 1 covers an empty path, a missing zip and a target that cannot be
    // created, here because afile is a file. Damaged content raises instead.
    EXPECT_EQ(Zipper().UnZipFile(QString(), P("o"), QString()), 1);
    EXPECT_EQ(Zipper().UnZipFile(P("a.zip"), QString(), QString()), 1);
    EXPECT_EQ(Zipper().UnZipFile(P("missing.zip"), P("o"), QString()), 1);
    EXPECT_EQ(Zipper().UnZipFile(P("a.zip"), P("afile/sub"), QString()), 1);

    // ZipDir reports its refusals as 0: a source folder that is missing, a destination without a
    // folder part, and one below a plain file.
    EXPECT_EQ(Zipper().ZipDir(P("b.zip"), P("missing"), QString()), 0);
    EXPECT_EQ(Zipper().ZipDir("nofolder.zip", P("src"), QString()), 0);
    EXPECT_EQ(Zipper().ZipDir(P("afile/b.zip"), P("src"), QString()), 0);
    EXPECT_FALSE(QFileInfo::exists("nofolder.zip"));

    EXPECT_TRUE(IsBadZipDestFile(QString()));
    EXPECT_TRUE(IsBadZipDestFile("x.zip"));
    EXPECT_TRUE(IsBadZipDestFile(P("dir") + "/"));
    // True means that the destination is unusable. The check has an effect of its own: for a
    // usable path it creates the missing folders, as the next line shows.
    EXPECT_FALSE(IsBadZipDestFile(P("new/sub/x.zip")));
    EXPECT_TRUE(QFileInfo(P("new/sub")).isDir());
}

TEST_F(ZipperTest, ZipDirReplacesTheZipAndLeavesItOutOfItself)
{
    MakeSource("src");
    // The package lies inside the folder being packed, and an older one already has its name, so
    // it must be skipped when the files are gathered.
    WriteFileBytes(P("src/self.zip"), "an older package");
    ASSERT_EQ(Zipper().ZipDir(P("src/self.zip"), P("src"), QString()), 1);
    QByteArray listing;
    ASSERT_EQ(RunTool("unzip", {"-Z1", P("src/self.zip")}, QString(), &listing), 0);
    EXPECT_FALSE(listing.contains("self.zip")) << listing.constData();
    // The three are .settings, empty.txt and the package itself.
    EXPECT_EQ(QDir(P("src")).entryList(QDir::Files | QDir::Hidden).size(), 3) << "no temporary file left";
}

TEST_F(ZipperTest, ProgressGoesToTheHandleAndCanEndTheOperation)
{
    MakeSource("src");
    TProgressSink sink;
    Zipper().SetProgressHandle(&sink);
    ASSERT_EQ(Zipper().ZipDir(P("a.zip"), P("src"), QString()), 1);
    ASSERT_FALSE(sink.Reports.isEmpty());
    // Packing counts source bytes: 300,000 for the drawing, 24 for the text, 6 for "hidden" and
    // none for the empty file, which makes 300,030.
    const qint64 total = 300000 + QString::fromUtf8("建筑面积：1200㎡\r\n").toUtf8().size() + 6;
    EXPECT_EQ(sink.Reports.last(), qMakePair(total, total));
    for (int i = 1; i < sink.Reports.size(); ++i)
        EXPECT_LE(sink.Reports[i - 1].first, sink.Reports[i].first);

    sink.Reports.clear();
    ASSERT_EQ(Zipper().UnZipFile(P("a.zip"), P("out"), QString()), 0);
    // Unpacking counts differently: its maximum is the size of the zip file, not that of the
    // unpacked files.
    const qint64 zipSize = QFileInfo(P("a.zip")).size();
    EXPECT_EQ(sink.Reports.last(), qMakePair(zipSize, zipSize));

    // The cancel link asks the operation to end at its next report: nothing half-made stays.
    sink.AbortOnFirst = true;
    EXPECT_THROW(Zipper().ZipDir(P("b.zip"), P("src"), QString()), EAbort);
    EXPECT_FALSE(QFileInfo::exists(P("b.zip")));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files).size(), 1) << "only a.zip";
}

// The old package stays until the new one is complete.
TEST_F(ZipperTest, ACancelledOrFailedPackingKeepsTheOldPackage)
{
    MakeSource("src");
    WriteFileBytes(P("old.zip"), "the previous package");
    TProgressSink sink;
    Zipper().SetProgressHandle(&sink);
    sink.AbortOnFirst = true;
    EXPECT_THROW(Zipper().ZipDir(P("old.zip"), P("src"), QString()), EAbort);
    EXPECT_EQ(ReadFileBytes(P("old.zip")), QByteArray("the previous package"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.zip"}) << "no temporary file";
    Zipper().SetProgressHandle(nullptr);

    // A source file that cannot be read (listed, then gone) ends the packing the same way.
    TCaCompression compression(P("old.zip"));
    // Listing and packing are two separate calls on this class, which leaves room to remove a file
    // between them. ZipDir does both in one call.
    compression.AddDirectory(P("src"));
    QFile::remove(P("src/工程概括/工程说明.txt"));   // listed, then gone: the read fails
    EXPECT_THROW(compression.Compress(), ECaException);
    EXPECT_EQ(ReadFileBytes(P("old.zip")), QByteArray("the previous package"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.zip"});
}

TEST_F(ZipperTest, APackageThatCannotBeReplacedIsRefusedBeforeAnythingIsWritten)
{
    MakeSource("src");
    QDir().mkpath(P("taken.zip"));   // a folder stands where the package goes
    // This is a refusal by result code, with no exception, and the folder standing in the way is
    // left as it is.
    EXPECT_EQ(Zipper().ZipDir(P("taken.zip"), P("src"), QString()), 0);
    EXPECT_TRUE(QFileInfo(P("taken.zip")).isDir());
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}
