// The pictures of a component in their three folders, their snapshot, the refusal of base
// names that are no plain file names, and the number validator.
#include "BusiModel/components/unCaComponentImage.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "TestSupport.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The base name has no extension; the saved files show .png added to it.
const QString Guid = QStringLiteral("{0F8E6A52-1C1B-4F8B-9D55-2E0C4A3C9B11}");

// Writes a 40 x 20 picture of one colour over whatever is at APath and returns the path, so a call
// can initialise a constant. The folder must exist, since QImage::save creates none. A failed save
// is reported but does not stop the test.
QString WritePng(const QString& APath, QRgb AColour)
{
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(AColour);
    EXPECT_TRUE(image.save(APath, "PNG"));
    return APath;
}

// Keys that end in a slash are folders and are left out. The rest keep the order of the tree,
// which the lists expected by the tests follow.
QStringList FilesUnder(const QString& ARoot)
{
    QStringList files;
    const auto tree = testsupport::TreeOf(ARoot);
    for (auto it = tree.begin(); it != tree.end(); ++it)
        if (!it.key().endsWith(QLatin1Char('/')))
            files << it.key();
    return files;
}

class ComponentImageTest : public ::testing::Test {
protected:
    // Only FRoot is created, not the picture folders below it, so a save has to make those itself.
    // FImage knows its folder and base name but holds no picture yet.
    void SetUp() override
    {
        RegisterGeometryClasses();
        FRoot = FDir.path() + QStringLiteral("/工程/构件库/");
        QDir().mkpath(FRoot);
        FSource = WritePng(FDir.path() + QStringLiteral("/源.png"), qRgb(200, 30, 30));
        FImage.SetLoadSavePath(FRoot);
        FImage.SetFileName(Guid);
    }
    // Declared before FImage and therefore destroyed after it; the folder and all files in it go
    // away with each test.
    QTemporaryDir FDir;
    QString FRoot;
    QString FSource;
    TCaComponentImage FImage;
};
} // namespace

TEST_F(ComponentImageTest, PicturesAreSavedUnderThreeFoldersAndDeletedAtTheNextSave)
{
    TBitmap32* picture = FImage.LoadPictureFile(FSource);
    ASSERT_NE(picture, nullptr);
    // The source is 40 pixels wide, yet the widths are 300, 100 and 24: each of the three pictures
    // is brought to a size of its own, whatever the source measures.
    EXPECT_EQ(picture->Width(), 300);
    ASSERT_NE(FImage.LoadThumbnailFile(FSource), nullptr);
    EXPECT_EQ(FImage.GetThumbnailFile()->Width(), 100);
    ASSERT_NE(FImage.LoadIconFile(FSource), nullptr);
    EXPECT_EQ(FImage.GetIconFile()->Width(), 24);
    // A missing file gives null but does not drop the picture loaded before, which the Save below
    // still writes.
    EXPECT_EQ(FImage.LoadPictureFile(FDir.path() + QStringLiteral("/无.png")), nullptr);
    EXPECT_TRUE(FImage.Save());
    EXPECT_EQ(FilesUnder(FRoot), (QStringList{QStringLiteral("图标/") + Guid + QStringLiteral(".png"),
                                              QStringLiteral("图片/") + Guid + QStringLiteral(".png"),
                                              QStringLiteral("缩略图/") + Guid + QStringLiteral(".png")}));

    // The stored picture reads back, drawn into its square.
    FImage.UnLoad();
    EXPECT_FALSE(FImage.PictureFileLoaded());
    // The getter reads the file on demand: after UnLoad nothing is in memory, and
    // PictureFileLoaded turns true with this call.
    TBitmap32* stored = FImage.GetPictureFile();
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(FImage.PictureFileLoaded());
    // The mask drops the alpha byte, and 200, 30, 30 is C8 1E 1E in hexadecimal.
    EXPECT_EQ(stored->Pixel(1, 1) & 0x00FFFFFFu, 0x00C81E1Eu);

    FImage.DeletePictureImage();
    // Deleting only marks the picture, so the count is still 3 here; Save then removes the file
    // and leaves the icon and the thumbnail.
    EXPECT_EQ(FilesUnder(FRoot).size(), 3);
    EXPECT_TRUE(FImage.Save());
    EXPECT_EQ(FilesUnder(FRoot), (QStringList{QStringLiteral("图标/") + Guid + QStringLiteral(".png"),
                                              QStringLiteral("缩略图/") + Guid + QStringLiteral(".png")}));
    EXPECT_TRUE(FImage.DeleteAllFile());
    EXPECT_TRUE(FilesUnder(FRoot).isEmpty());
}

TEST_F(ComponentImageTest, ReloadTakesTheFileLastLoaded)
{
    // Nothing has been loaded, so there is no file name to read again.
    EXPECT_FALSE(FImage.ReloadPictureImage());
    ASSERT_NE(FImage.LoadPictureFile(FSource), nullptr);
    // The same path now holds another colour, so the pixel tells a fresh read from the old bitmap:
    // 10, 200, 10 is 0A C8 0A.
    WritePng(FSource, qRgb(10, 200, 10));
    EXPECT_TRUE(FImage.ReLoad());
    EXPECT_TRUE(FImage.PictureFileLoaded());
    EXPECT_EQ(FImage.GetPictureFile()->Pixel(1, 1) & 0x00FFFFFFu, 0x000AC80Au);
    // ReLoad succeeds although two of the three pictures never had a source, and it leaves those
    // unloaded.
    EXPECT_FALSE(FImage.ThumbnailFileLoaded());

    TCaComponentImage copy;
    copy.Assign(&FImage);
    // The copy takes over the source name and the modified state for each picture separately, so
    // the icon, never loaded, stays unmodified.
    EXPECT_EQ(copy.PictureFileX()->GetLoadFileName(), FSource);
    EXPECT_TRUE(copy.PictureFileX()->GetIsModified());
    EXPECT_FALSE(copy.IconFileX()->GetIsModified());
}

TEST_F(ComponentImageTest, SnapshotOfADeletedSourceUnloadsThePicture)
{
    const QString source = WritePng(FDir.path() + QStringLiteral("/临时.png"), qRgb(1, 2, 3));
    ASSERT_NE(FImage.LoadPictureFile(source), nullptr);
    TCaComponentImageMemoTo memo;
    memo.MemenTo(&FImage);
    ASSERT_TRUE(QFile::remove(source));
    FImage.SetLoadSavePath(FDir.path() + QStringLiteral("/别处/"));
    // The restore depends on the source file. With that gone, the picture is unloaded and its
    // modified state cleared, but the folder still goes back from 别处 to the one in the snapshot.
    memo.RestoreTo(&FImage);
    EXPECT_FALSE(FImage.PictureFileLoaded());
    EXPECT_FALSE(FImage.PictureFileX()->GetIsModified());
    EXPECT_EQ(FImage.PictureFileX()->GetLoadSavePath(), FRoot + QStringLiteral("图片/"));

    // With the source still there the picture comes back.
    const QString kept = WritePng(FDir.path() + QStringLiteral("/保留.png"), qRgb(1, 2, 3));
    ASSERT_NE(FImage.LoadIconFile(kept), nullptr);
    memo.MemenTo(&FImage);
    // Deleting the icon after the snapshot gives the restore something to undo.
    FImage.DeleteIconImage();
    memo.RestoreTo(&FImage);
    EXPECT_TRUE(FImage.IconFileLoaded());
    EXPECT_EQ(FImage.IconFileX()->GetLoadFileName(), kept);
}

TEST_F(ComponentImageTest, SameFolderTwiceTouchesNothingAndANewOneMovesAllThree)
{
    ASSERT_NE(FImage.LoadPictureFile(FSource), nullptr);
    FImage.SetLoadSavePath(FRoot);
    // Setting the folder it already has keeps a picture that was loaded but not yet saved.
    EXPECT_TRUE(FImage.PictureFileLoaded());
    EXPECT_TRUE(FilesUnder(FRoot).isEmpty());
    const QString other = FDir.path() + QStringLiteral("/库/");
    FImage.SetLoadSavePath(other);
    EXPECT_EQ(FImage.PictureFileX()->GetLoadSavePath(), other + QStringLiteral("图片/"));
    EXPECT_EQ(FImage.ThumbnailFileX()->GetLoadSavePath(), other + QStringLiteral("缩略图/"));
    EXPECT_EQ(FImage.IconFileX()->GetLoadSavePath(), other + QStringLiteral("图标/"));
}

TEST_F(ComponentImageTest, BaseNamesThatAreNoPlainFileNamesWriteAndDeleteNothing)
{
    // Files a stored name could reach: beside the folder, above it, and another base name.
    const QString above = WritePng(FRoot + QStringLiteral("x.png"), qRgb(9, 9, 9));
    // WritePng needs this folder to exist. Seen from here, ../x with .png added would be the file
    // x.png just written above.
    QDir().mkpath(FRoot + QStringLiteral("图片"));
    const QString otherBase = WritePng(FRoot + QStringLiteral("图片/") + Guid + QStringLiteral(".old.png"), qRgb(9, 9, 9));
    const QString any = WritePng(FRoot + QStringLiteral("图片/y.png"), qRgb(9, 9, 9));
    // Taken from FDir and not from FRoot, so that a file written or deleted above the root would
    // show as well.
    const QStringList before = FilesUnder(FDir.path());

    for (const char* name : {"..\\x", "../x", "..", "*", "?.png", "a/b", ""}) {
        SCOPED_TRACE(name);
        TCaComponentImage image;
        image.SetLoadSavePath(FRoot);
        image.SetFileName(QString::fromUtf8(name));
        // A refused name gives an empty full name. Loading still works, because it reads FSource
        // and does not use the base name.
        EXPECT_EQ(image.PictureFileX()->GetFullFileName(), QString());
        ASSERT_NE(image.LoadPictureFile(FSource), nullptr);
        // A refused name that is not empty lets Save report success while nothing is written; the
        // empty one throws.
        if (*name)
            EXPECT_TRUE(image.Save());
        else
            EXPECT_ANY_THROW(image.Save());   // "FileName不能为空！"
        image.DeletePictureImage();
        // The empty name is left out here, because its exception would end the test.
        if (*name)
            image.Save();
        image.DeleteAllFile();
        EXPECT_EQ(FilesUnder(FDir.path()), before);
    }

    // The exact base name: "{GUID}.old.png" is not a file of "{GUID}".
    FImage.DeleteAllFile();
    EXPECT_TRUE(QFile::exists(otherBase));
    EXPECT_TRUE(QFile::exists(any));
    EXPECT_TRUE(QFile::exists(above));
}

TEST(FloatValidatorTest, AnswersInTheOrderOfItsSteps)
{
    // The rows show the codes: 1 is too long, 2 is too many integer digits, -1 is no digit at all,
    // and 0 is everything else, text that is no plain number included. The minus sign is met
    // before the length check, so -12345678901234567 gives 0 despite its 18 characters. Fifteen
    // characters still pass the length check, as 1234567890123.4 gets as far as 2, while sixteen
    // give 1.
    struct TCase {
        const char* Text;
        qint32 Expected;
    } cases[] = {
        {"123456789012.3", 0},  // 14 characters, 12 integer digits
        {"1234567890123", 2},   // 13 digits
        {"1234567890123.4", 2}, // point past the 13th place
        {"1234567890123456", 1},
        {"123456789012.3456", 1},
        {"1.2.3", 0},           // the second point is no number character
        {"-5", 0},
        {"-12345678901234567", 0},
        {"[长度]*2", 0},
        {"12", 0},
        {"1.", 0},
        {".5", 0},
        {".", -1},
        {"", -1},
        {"99999999999999999", 1}, // too long before the integer check
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FloatValidator().Validate(QString::fromUtf8(c.Text)), c.Expected) << c.Text;

    // A separate object, because the limits of the shared one would change for all its users.
    TCaFloatValidator narrow;
    narrow.SetMaxLength(5);
    narrow.SetIntegerDigits(3);
    EXPECT_EQ(narrow.Validate(QStringLiteral("123456")), 1);
    EXPECT_EQ(narrow.Validate(QStringLiteral("1234")), 2);
    // Both limits are inclusive: 123.4 has five characters and three integer digits, exactly what
    // is allowed.
    EXPECT_EQ(narrow.Validate(QStringLiteral("123.4")), 0);
    EXPECT_EQ(&FloatValidator(), &FloatValidator());
}
