/*
 * Tests a component picture that lies on disk under a folder and a base name, is shown as a square
 * bitmap, and is changed in memory until it is saved. Each test starts with a temporary folder
 * that holds one red JPEG, and an object whose folder, name and size are set. Loading another
 * picture or deleting only marks the object as modified; Save then changes the stored files.
 * Snapshots for undo bring back such a pending change or drop it.
 */
#include "PictureTestSupport.h"
#include "BusiModel/geometry/unCaComponentImageFile.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace picturetest;

namespace {

class ComponentImageFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterGeometryClasses();
        ASSERT_TRUE(tmp.isValid());
        // The icon test saves to a folder named 图标 instead; a save to this one leaves the previous
        // project alone.
        folder = tmp.filePath("lib/图片/");
        QDir().mkpath(folder);
        WriteImage(Quadrants(300, 150), tmp.filePath("new.png"), "png");
        WriteImage(SolidImage(kBlue), tmp.filePath("blue.bmp"), "bmp");
        WriteImage(SolidImage(kRed), folder + "泵.jpg", "jpeg");   // the stored picture
        file.SetLoadSavePath(folder);
        file.SetFileName("泵");
        file.SetLoadSize(24);
    }
    // PrevProjectPath hands out a reference to shared state. A path left by the icon test would
    // still be set for later tests in the same process.
    void TearDown() override { PrevProjectPath().clear(); }
    static QImage SolidImage(QRgb c)
    {
        QImage img(50, 50, QImage::Format_RGB32);
        img.fill(QColor::fromRgba(c));
        return img;
    }
    QString T(const QString& name) const { return tmp.filePath(name); }
    QStringList Files(const QString& dir) const { return QDir(dir).entryList(QDir::Files, QDir::Name); }
    // GetImageFile loads on demand, so asking for a pixel may read the file. The result is not
    // checked for null; call this only where a picture is expected.
    QRgb Shown(int x, int y) { return file.GetImageFile()->Pixel(x, y); }
    QTemporaryDir tmp;
    QString folder;
    TCaComponentImageFile file;
};

} // namespace

TEST_F(ComponentImageFile, TheStoredPictureIsShownSquareAndRereadAfterASizeChange)
{
    TCaComponentImageFile fresh;
    EXPECT_EQ(fresh.GetImageFile(), nullptr);   // no folder, no name
    EXPECT_EQ(fresh.GetFullFileName(), "");
    // True goes together with a null bitmap here, so GetLoaded does not say that a picture was
    // found.
    EXPECT_TRUE(fresh.GetLoaded());
    // Equals is false even for the object itself and cannot serve to detect that nothing changed.
    EXPECT_FALSE(fresh.Equals(&fresh));

    EXPECT_EQ(file.GetFullFileName(), folder + "泵.jpg");
    TBitmap32* shown = file.GetImageFile();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Width(), 24);
    EXPECT_EQ(shown->Height(), 24);
    EXPECT_EQ(shown->DrawMode, dmBlend);
    // The stored file is a JPEG, which is lossy, so red is compared with a tolerance. Pictures
    // that come from PNG or BMP are compared exactly.
    EXPECT_PRED3(Near, Shown(12, 12), kRed, 12);
    EXPECT_TRUE(file.GetLoaded());
    EXPECT_FALSE(file.GetIsModified());

    // A new size only ends the loaded state; the next GetImageFile reads the file again at 100 x
    // 100.
    file.SetLoadSize(100);
    EXPECT_FALSE(file.GetLoaded());
    EXPECT_EQ(file.GetImageFile()->Width(), 100);
}

TEST_F(ComponentImageFile, FullFileNameTakesTheFirstMatchInNameOrder)
{
    // "J" sorts before "j" and "p", so 泵.JPG comes first. 泵x.bmp has another base name and 泵 has
    // no extension. The content "x" is no picture, yet the name is still returned.
    for (const char* name : {"泵.png", "泵.JPG", "泵x.bmp", "泵"})
        testsupport::WriteFileBytes(folder + QString::fromUtf8(name), "x");
    EXPECT_EQ(file.GetFullFileName(), folder + "泵.JPG");
    file.SetLoadSavePath(folder.chopped(1));   // without the delimiter
    EXPECT_EQ(file.GetFullFileName(), folder + "泵.JPG");
    file.SetFileName("阀");
    EXPECT_EQ(file.GetFullFileName(), "");
}

TEST_F(ComponentImageFile, APictureFromOutsideIsSqueezedIntoTheSquareAndKeptUntilSaved)
{
    ASSERT_TRUE(file.LoadFromFile(T("new.png")));
    EXPECT_TRUE(file.GetIsModified());
    EXPECT_EQ(file.GetFileExt(), ".png");
    EXPECT_EQ(file.GetLoadFileName(), T("new.png"));
    // 300 x 150 squeezed into 24 x 24.
    EXPECT_EQ(Shown(5, 5), kRed);
    // The width shrinks by 12.5 and the height by 6.25, so the quadrants meet at 12 on both axes.
    // 5 and 18 lie well away from that border, where colours could mix.
    EXPECT_EQ(Shown(18, 5), kGreen);
    EXPECT_EQ(Shown(5, 18), kBlue);
    EXPECT_EQ(Shown(18, 18), kYellow);

    // Missing: false, the new picture stays. Not a picture: raises, the new picture stays.
    EXPECT_FALSE(file.LoadFromFile(T("missing.png")));
    testsupport::WriteFileBytes(T("junk.png"), "junk");
    EXPECT_EQ(MessageOf([&] { file.LoadFromFile(T("junk.png")); }),
              "无效的图像文件，请检查文件！\r\n(" + T("junk.png") + ")");
    testsupport::WriteFileBytes(T("a.gif"), "GIF89a");
    // This one is refused by its extension, and the message names the extension instead of the
    // path.
    EXPECT_EQ(MessageOf([&] { file.LoadFromFile(T("a.gif")); }), "不支持的文件扩展名！(.gif)");
    EXPECT_EQ(file.GetLoadFileName(), T("new.png"));
    EXPECT_EQ(file.GetFileExt(), ".png");

    // Unloading keeps a modified picture; it is still what Save writes.
    file.UnLoad();
    EXPECT_EQ(Shown(18, 18), kYellow);
    ASSERT_TRUE(file.Save());
    // The new picture has another extension, so it does not overwrite the old file. Were 泵.jpg
    // left behind, it would sort before 泵.png and the old picture would be shown again.
    EXPECT_EQ(Files(folder), QStringList({"泵.png"}));   // the older 泵.jpg is gone
    EXPECT_EQ(FormatOfFile(folder + "泵.png"), "png");
    EXPECT_FALSE(file.GetIsModified());
    EXPECT_EQ(file.GetLoadFileName(), "");
    EXPECT_FALSE(file.GetLoaded());
    EXPECT_EQ(Shown(18, 18), kYellow);   // read back from the stored file
    EXPECT_TRUE(file.Save());            // nothing modified: nothing to do
}

TEST_F(ComponentImageFile, DeleteThenSaveRemovesEveryStoredFile)
{
    testsupport::WriteFileBytes(folder + "泵.png", "x");
    testsupport::WriteFileBytes(folder + "其他.jpg", "x");
    ASSERT_NE(file.GetImageFile(), nullptr);
    EXPECT_TRUE(file.Delete());
    // A pending deletion hides the stored files, although they are still in the folder.
    EXPECT_EQ(file.GetImageFile(), nullptr);
    EXPECT_TRUE(file.GetIsModified());
    EXPECT_EQ(Files(folder).size(), 3);   // removed only on Save
    EXPECT_TRUE(file.Save());
    // Every extension of the base name goes, .jpg and .png alike; a file with another base name
    // stays.
    EXPECT_EQ(Files(folder), QStringList({"其他.jpg"}));
    EXPECT_EQ(file.GetImageFile(), nullptr);
}

TEST_F(ComponentImageFile, SaveRefusesWithoutNameDropsWithoutFolderAndKeepsEverythingWhenTheWriteFails)
{
    file.LoadFromFile(T("new.png"));
    file.SetFileName("");
    // An empty name raises before the pending picture is dropped, so setting the name again is
    // enough to go on.
    EXPECT_EQ(MessageOf([&] { file.Save(); }), "FileName不能为空！");
    EXPECT_TRUE(file.GetIsModified());
    file.SetFileName("泵");

    // The picture of an EMF file cannot be written as EMF: the stored picture stays and the
    // change can be saved another time.
    testsupport::WriteFileBytes(T("a.emf"), MakeEmf(60, 30));
    ASSERT_TRUE(file.LoadFromFile(T("a.emf")));
    EXPECT_EQ(MessageOf([&] { file.Save(); }), "保存文件出错！");
    EXPECT_TRUE(file.GetIsModified());
    EXPECT_EQ(file.GetLoadFileName(), T("a.emf"));
    EXPECT_EQ(Files(folder), QStringList({"泵.jpg"}));

    file.SetLoadSavePath("");
    // An empty folder is treated differently from an empty name: Save returns false without
    // raising, and the pending change is lost.
    EXPECT_FALSE(file.Save());
    EXPECT_FALSE(file.GetIsModified());
    EXPECT_EQ(file.GetLoadFileName(), "");
}

TEST_F(ComponentImageFile, AnIconAlsoGoesToThePreviousProjectsIconFolder)
{
    const QString prev = T("old project/");
    const QString prevIcons = prev + CompLibFolderName + IconFolderName;
    QDir().mkpath(prevIcons);
    testsupport::WriteFileBytes(prevIcons + "泵.jpg", "old icon");
    PrevProjectPath() = prev;

    // A picture (not an icon) leaves the other project alone.
    file.LoadFromFile(T("new.png"));
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(Files(prevIcons), QStringList({"泵.jpg"}));

    TCaComponentImageFile icon;
    icon.SetLoadSavePath(T("lib/图标/"));
    icon.SetFileName("泵");
    icon.SetLoadSize(24);
    icon.LoadFromFile(T("blue.bmp"));
    ASSERT_TRUE(icon.Save());
    EXPECT_EQ(Files(T("lib/图标/")), QStringList({"泵.bmp"}));
    // The replacement rule holds in the second folder too: the old 泵.jpg there gives way to 泵.bmp.
    EXPECT_EQ(Files(prevIcons), QStringList({"泵.bmp"}));
    EXPECT_EQ(QImage(prevIcons + "泵.bmp").pixel(1, 1), kBlue);

    // The previous project is this one: written once.
    PrevProjectPath() = T("lib/..");
    TCaComponentImageFile same;
    same.SetLoadSavePath(prevIcons);
    same.SetFileName("阀");
    same.LoadFromFile(T("new.png"));
    ASSERT_TRUE(same.Save());
    EXPECT_TRUE(QFile::exists(prevIcons + "阀.png"));
}

TEST_F(ComponentImageFile, UndoTakesThePictureAgainOrFallsBackToTheStoredOne)
{
    ASSERT_NE(file.GetImageFile(), nullptr);
    TCaComponentImageFileMemenTo before;
    // The first snapshot records an object without a pending change, the second one with blue.bmp
    // pending. Restoring either must also bring back the modified state.
    before.MemenTo(&file);
    file.LoadFromFile(T("blue.bmp"));
    TCaComponentImageFileMemenTo taken;
    taken.MemenTo(&file);
    EXPECT_FALSE(taken.EqualsDataItem(&file));

    before.RestoreTo(&file);
    EXPECT_FALSE(file.GetIsModified());
    EXPECT_PRED3(Near, Shown(12, 12), kRed, 12);   // the stored picture

    // The bitmap is taken from the source file again, which works here because blue.bmp still
    // exists.
    taken.RestoreTo(&file);
    EXPECT_TRUE(file.GetIsModified());
    EXPECT_EQ(file.GetFileExt(), ".bmp");
    EXPECT_EQ(Shown(12, 12), kBlue);

    // The source file is gone: back to the stored picture.
    ASSERT_TRUE(QFile::remove(T("blue.bmp")));
    taken.RestoreTo(&file);
    EXPECT_FALSE(file.GetIsModified());
    EXPECT_EQ(file.GetLoadFileName(), "");
    EXPECT_PRED3(Near, Shown(12, 12), kRed, 12);

    // Other objects are ignored both ways.
    TCaComponentImageFileMemenTo none;
    none.MemenTo(nullptr);
    // The target is itself a snapshot, not a picture file, so it stands for an object of the wrong
    // class.
    none.RestoreTo(&before);
}

TEST_F(ComponentImageFile, AssignCopiesTheShownBitmapOnly)
{
    TCaComponentImageFile copy(&file);
    // The constructor argument becomes the owner; nothing is copied from it.
    EXPECT_EQ(copy.GetOwner(), &file);
    // Assign does not make the source load its picture. The same call copies a bitmap further
    // down, once GetImageFile has been called on the source.
    copy.Assign(&file);   // nothing shown yet
    EXPECT_EQ(copy.GetImageFile(), nullptr);
    ASSERT_NE(file.GetImageFile(), nullptr);
    copy.Assign(&file);
    ASSERT_NE(copy.GetImageFile(), nullptr);
    EXPECT_EQ(copy.GetImageFile()->Width(), 24);
    EXPECT_EQ(copy.GetFileName(), "");
    copy.SetImageFile(nullptr);
    // Setting null leaves an empty bitmap of width 0, not a null pointer.
    EXPECT_EQ(copy.GetImageFile()->Width(), 0);
}
