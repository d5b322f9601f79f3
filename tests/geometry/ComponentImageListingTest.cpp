#include "PictureTestSupport.h"
#include "BusiModel/geometry/unCaComponentImageFile.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

using namespace picturetest;

// The stored files of a picture are listed once and reused; every change to them, ours or
// another program's, must still be seen.
namespace {

class ComponentImageListing : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterGeometryClasses();
        ASSERT_TRUE(tmp.isValid());
        folder = tmp.filePath("set/图标/");
        QDir().mkpath(folder);
        WriteImage(Solid(kRed), folder + "泵.png", "png");
        WriteImage(Solid(kBlue), tmp.filePath("blue.bmp"), "bmp");
        file.SetLoadSavePath(folder);
        file.SetFileName("泵");
        file.SetLoadSize(24);
        FillListing();
    }
    static QImage Solid(QRgb c)
    {
        QImage img(40, 40, QImage::Format_RGB32);
        img.fill(QColor::fromRgba(c));
        return img;
    }
    std::filesystem::path Dir() const { return QFile::encodeName(folder).toStdString(); }
    // A folder last changed well before now keeps its listing. Always the same time, as a
    // change within one clock tick of the file system would leave it.
    void AgeFolder() { std::filesystem::last_write_time(Dir(), aged); }
    void FillListing()
    {
        AgeFolder();
        ASSERT_EQ(file.GetFullFileName(), folder + "泵.png");
        ASSERT_EQ(file.GetFullFileName(), folder + "泵.png");
    }
    QRgb ShownAfterReload()
    {
        (void)file.UnLoad();
        TBitmap32* shown = file.GetImageFile();
        return shown ? shown->Pixel(12, 12) : 0;
    }
    const std::filesystem::file_time_type aged =
        std::filesystem::file_time_type::clock::now() - std::chrono::seconds(10);
    QTemporaryDir tmp;
    QString folder;
    TCaComponentImageFile file;
};

} // namespace

TEST_F(ComponentImageListing, FilesAddedOrRemovedByAnotherProgramAreSeen)
{
    WriteImage(Solid(kBlue), folder + "泵.bmp", "bmp");   // sorts before "泵.png"
    EXPECT_EQ(file.GetFullFileName(), folder + "泵.bmp");
    EXPECT_PRED3(Near, ShownAfterReload(), kBlue, 12);

    AgeFolder();
    (void)file.GetFullFileName();
    ASSERT_TRUE(QFile::remove(folder + "泵.bmp"));
    ASSERT_TRUE(QFile::remove(folder + "泵.png"));
    EXPECT_EQ(file.GetFullFileName(), "");
    EXPECT_EQ(ShownAfterReload(), 0u);
}

TEST_F(ComponentImageListing, APictureFileRewrittenInPlaceShowsItsNewContent)
{
    EXPECT_PRED3(Near, ShownAfterReload(), kRed, 12);
    WriteImage(Solid(kBlue), folder + "泵.png", "png");
    AgeFolder();   // the same entry: the folder itself looks unchanged
    EXPECT_PRED3(Near, ShownAfterReload(), kBlue, 12);
}

TEST_F(ComponentImageListing, ANewPictureSavedOrDeletedIsSeenAtOnce)
{
    ASSERT_TRUE(file.LoadFromFile(tmp.filePath("blue.bmp")));
    ASSERT_TRUE(file.Save());
    AgeFolder();   // even where the write left the folder's time as it was
    EXPECT_EQ(file.GetFullFileName(), folder + "泵.bmp");
    EXPECT_PRED3(Near, ShownAfterReload(), kBlue, 12);

    ASSERT_TRUE(file.Delete());
    ASSERT_TRUE(file.Save());
    AgeFolder();
    EXPECT_EQ(file.GetFullFileName(), "");
    EXPECT_EQ(ShownAfterReload(), 0u);
}

TEST_F(ComponentImageListing, AnotherNameOrFolderIsListedAfresh)
{
    const QString other = tmp.filePath("other/图标/");
    QDir().mkpath(other);
    WriteImage(Solid(kBlue), other + "泵.jpg", "jpeg");
    WriteImage(Solid(kBlue), folder + "阀.bmp", "bmp");
    AgeFolder();

    file.SetFileName("阀");
    EXPECT_EQ(file.GetFullFileName(), folder + "阀.bmp");
    file.SetFileName("泵");
    EXPECT_EQ(file.GetFullFileName(), folder + "泵.png");
    file.SetLoadSavePath(other);
    EXPECT_EQ(file.GetFullFileName(), other + "泵.jpg");
    file.SetLoadSavePath(tmp.filePath("missing/"));
    EXPECT_EQ(file.GetFullFileName(), "");
    QDir().mkpath(tmp.filePath("missing/"));
    WriteImage(Solid(kRed), tmp.filePath("missing/泵.png"), "png");
    EXPECT_EQ(file.GetFullFileName(), tmp.filePath("missing/泵.png"));
}

TEST_F(ComponentImageListing, AListingTakenWhileTheFolderIsStillChangingIsNotKept)
{
    const QString fresh = tmp.filePath("fresh/");
    QDir().mkpath(fresh);
    file.SetLoadSavePath(fresh);
    EXPECT_EQ(file.GetFullFileName(), "");
    // Another file in the same tick: the folder's time stays what it was when listed.
    const std::filesystem::path dir(QFile::encodeName(fresh).toStdString());
    const auto listedAt = std::filesystem::last_write_time(dir);
    WriteImage(Solid(kBlue), fresh + "泵.bmp", "bmp");
    std::filesystem::last_write_time(dir, listedAt);
    EXPECT_EQ(file.GetFullFileName(), fresh + "泵.bmp");
}
