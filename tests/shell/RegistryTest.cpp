// The registry kept in ini files of the user's configuration folder, and the file named on the
// command line.
#include "Platform/unRegistry.h"
#include "Shell/unMainForm.h"
#include "TestSupport.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Points the configuration folder at a temporary directory for each test, so the registry files
// written here never touch those of the user running the tests.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FOld = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", FDir.path().toLocal8Bit());
    }
    void TearDown() override
    {
        // A null array means the variable was not set at all, which is different from set but
        // empty; it is then removed again instead of being left empty.
        if (FOld.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", FOld);
    }
    QTemporaryDir FDir;
    QByteArray FOld;
};

}

TEST_F(RegistryTest, KeysAreMadeOnTheWayAndFoundByEitherSeparator)
{
    platform::TRegistry reg(platform::HKEY_CLASSES_ROOT);
    EXPECT_TRUE(reg.FileName().startsWith(FDir.path()));
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("A\\B\\C"), false)) << "no key without creating it";
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("A\\B\\C"), true));
    // An empty name addresses the key's default value.
    reg.WriteString(QString(), QStringLiteral("默认"));
    reg.WriteString(QStringLiteral("Name"), QStringLiteral("值 with = and ; and \"quotes\""));
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("A")));
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("A/B")));
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("A\\X")));

    platform::TRegistry other(platform::HKEY_CLASSES_ROOT);
    // Read through a second object while the first still exists, so the values must already be
    // visible outside the one that wrote them. Mixed separators and those at either end lead to
    // the same key.
    ASSERT_TRUE(other.OpenKey(QStringLiteral("\\A/B\\C\\"), false));
    EXPECT_EQ(other.ReadString(QString()), QStringLiteral("默认"));
    EXPECT_EQ(other.ReadString(QStringLiteral("Name")), QStringLiteral("值 with = and ; and \"quotes\""));
    EXPECT_FALSE(other.ValueExists(QStringLiteral("Other")));
    // A key's default value is no sub-key and no value of another name.
    ASSERT_TRUE(other.OpenKey(QStringLiteral("A\\B"), false));
    // "A\B" was only made on the way to "C", so it exists without a default value of its own.
    EXPECT_FALSE(other.ValueExists(QString()));

    // Deleting takes the keys below along but leaves the parent; a second attempt finds nothing
    // and returns false.
    EXPECT_TRUE(other.DeleteKey(QStringLiteral("A\\B")));
    EXPECT_FALSE(other.KeyExists(QStringLiteral("A\\B\\C")));
    EXPECT_TRUE(other.KeyExists(QStringLiteral("A")));
    EXPECT_FALSE(other.DeleteKey(QStringLiteral("A\\B")));

    // Each root key has a file of its own.
    platform::TRegistry user(platform::HKEY_CURRENT_USER);
    EXPECT_NE(user.FileName(), reg.FileName());
    EXPECT_FALSE(user.KeyExists(QStringLiteral("A")));
}

// Writing unchanged values back must keep the order and quoting of the file, down to the byte.
TEST_F(RegistryTest, WritingWhatWasReadGivesTheSameBytes)
{
    QString file;
    {
        platform::TRegistry reg(platform::HKEY_CLASSES_ROOT);
        file = reg.FileName();
        TfrmMain::RegisterFileType(QStringLiteral(".caf"), QStringLiteral("QRTEFILE"), QStringLiteral("Kelu安装工程主文件"),
                                   QStringLiteral("/opt/q/QRTE2010,1"), QStringLiteral("/opt/q/QRTE2010"));
    }
    const QByteArray first = testsupport::ReadFileBytes(file);
    ASSERT_FALSE(first.isEmpty());
    {
        // Every value read and written back.
        platform::TRegistry reg(platform::HKEY_CLASSES_ROOT);
        for (const char* key : {".caf", "QRTEFILE", "QRTEFILE\\DefaultIcon", "QRTEFILE\\shell\\open\\command"}) {
            ASSERT_TRUE(reg.OpenKey(QString::fromLatin1(key), false)) << key;
            reg.WriteString(QString(), reg.ReadString(QString()));
        }
    }
    EXPECT_EQ(testsupport::ReadFileBytes(file), first);
}

// Broken content counts as no keys at all, and the next write has to produce a file that a new
// object can read.
TEST_F(RegistryTest, ADamagedFileReadsAsEmptyAndIsWrittenAfresh)
{
    QString file;
    {
        // Used only to learn the file's name, and gone before the damaged bytes are written.
        platform::TRegistry reg(platform::HKEY_CLASSES_ROOT);
        file = reg.FileName();
    }
    testsupport::WriteFileBytes(file, QByteArray("[.caf\n\x01\xff\xfe=\n=%\n[[[\n"));
    platform::TRegistry reg(platform::HKEY_CLASSES_ROOT);
    EXPECT_FALSE(reg.OpenKey(QStringLiteral(".caf"), false));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral(".caf"), true));
    reg.WriteString(QString(), QStringLiteral("QRTEFILE"));
    platform::TRegistry again(platform::HKEY_CLASSES_ROOT);
    ASSERT_TRUE(again.OpenKey(QStringLiteral(".caf"), false));
    EXPECT_EQ(again.ReadString(QString()), QStringLiteral("QRTEFILE"));
}

// No argument and a blank one both give an empty string. Spaces around the path go while the one
// inside "工程 1" stays, later arguments are ignored, and a relative name is resolved against the
// current directory.
TEST(CommandLineFile, TheFirstArgumentTrimmedAndMadeAbsolute)
{
    EXPECT_EQ(TfrmMain::GetCommandLineFile({QStringLiteral("/opt/q/QRTE2010")}), QString());
    EXPECT_EQ(TfrmMain::GetCommandLineFile({QStringLiteral("/opt/q/QRTE2010"), QStringLiteral("  ")}), QString());
    EXPECT_EQ(TfrmMain::GetCommandLineFile({QStringLiteral("/opt/q/QRTE2010"), QStringLiteral(" /p/工程 1/a.caf "),
                                            QStringLiteral("/p/b.caf")}),
              QStringLiteral("/p/工程 1/a.caf"));
    EXPECT_EQ(TfrmMain::GetCommandLineFile({QStringLiteral("QRTE2010"), QStringLiteral("a.VRQ")}),
              QDir::current().absoluteFilePath(QStringLiteral("a.VRQ")));
}
