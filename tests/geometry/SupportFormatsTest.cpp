/*
 * Checks the registry that maps file extensions to image classes, the loading and saving of
 * bitmaps through it, the forced delete and copy of files, and the random colour builder. The file
 * tests share a fixture that fills the registry and offers a temporary folder, new for each test.
 * Where a test adds or removes formats it works on a list of its own, so the common registry stays
 * as the other tests expect it. Pictures travel through real files and are then compared by pixels
 * or by the format found in the file.
 */
#include "PictureTestSupport.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "BusiModel/geometry/unCaJpegImage.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

using namespace picturetest;

namespace {

class SupportFormats : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so the registration has to bear being repeated in one
    // process without changing what the lookups and filter strings show.
    void SetUp() override
    {
        RegisterGeometryClasses();
        ASSERT_TRUE(tmp.isValid());
    }
    QString P(const QString& name) const { return tmp.filePath(name); }
    // Deletes itself with its contents when the fixture is destroyed, so the tests can leave their
    // files behind.
    QTemporaryDir tmp;
};

// Turns a lookup into text so that one table can hold hits and misses: the class name, or "-"
// where FindExt answers null.
QString ClassOf(const QString& ext)
{
    const TClassRef* cls = SupportFormatsList().FindExt(ext);
    return cls ? cls->ClassName() : QStringLiteral("-");
}

} // namespace

TEST_F(SupportFormats, ExtensionsFindTheirImageClassInAnyCaseWithOrWithoutTheDot)
{
    struct Case {
        const char* ext;
        const char* cls;
    };
    // One leading dot is ignored, a second is not: ".JPG" is found, "..jpg" is not. The empty
    // string and a lone dot name no format either. "picture", "Thumbnail" and "icon" are looked up
    // just like real extensions.
    for (const Case& c : {Case{".JPG", "TCaJpegImage"}, Case{"JPG", "TCaJpegImage"}, Case{"jpg", "TCaJpegImage"},
                          Case{"jpeg", "TCaJpegImage"}, Case{".png", "TCaJpegImage"}, Case{"emf", "TCaJpegImage"},
                          Case{"picture", "TCaJpegImage"}, Case{"Thumbnail", "TCaJpegImage"},
                          Case{"icon", "TCaJpegImage"}, Case{".BMP", "TCaBmpImage"}, Case{"dwg", "TCaCadImage"},
                          Case{".DXF", "TCaCadImage"}, Case{"dwt", "-"}, Case{"gif", "-"}, Case{"tif", "-"},
                          Case{"", "-"}, Case{".", "-"}, Case{"..jpg", "-"}}) {
        SCOPED_TRACE(c.ext);
        EXPECT_EQ(ClassOf(QString::fromLatin1(c.ext)), c.cls);
        // Both lookups must agree on each row. The QByteArray makes this a comparison of text; two
        // bare char pointers would compare addresses.
        EXPECT_EQ(SupportFormatsList().IsSupportFormat(QString::fromLatin1(c.ext)), QByteArray(c.cls) != "-");
    }
    // The real raster classes stand in the registry, not the stand-ins of their names.
    EXPECT_EQ(SupportFormatsList().FindExt("jpg"), TCaJpegImage::StaticClass());
    EXPECT_EQ(SupportFormatsList().FindExt("bmp"), TCaBmpImage::StaticClass());
    EXPECT_EQ(SupportFormatsList().FindClassName("TCaBmpImage"), TCaBmpImage::StaticClass());
    // Class names are matched with their case, unlike extensions.
    EXPECT_EQ(SupportFormatsList().FindClassName("tcabmpimage"), nullptr);

    const TSupportFormatsList& list = SupportFormatsList();
    EXPECT_TRUE(list.IsSupportFile("d:\\图纸\\photo.JPG"));
    // The extension is taken from the last part of the path: the dot in the folder "b.c" does not
    // mislead, and the ".jpg" of a folder in the next line does not count.
    EXPECT_TRUE(list.IsSupportFile("a/b.c/plan.dxf"));
    EXPECT_FALSE(list.IsSupportFile("a/b.jpg/plan"));   // no extension
    EXPECT_FALSE(list.IsSupportFile("photo."));
    EXPECT_TRUE(list.IsCADFile("plan.DWG"));
    EXPECT_FALSE(list.IsCADFile("plan.dwt"));
    EXPECT_FALSE(list.IsCADFile("plan.jpg"));
    EXPECT_TRUE(list.IsCADFormat(".dxf"));

    PFileFormat rec = nullptr;
    ASSERT_TRUE(list.GetFileFormat(".DWG", rec));
    // The operations are a bit set: 13 = 1 + 4 + 8, one bit for each of the three.
    EXPECT_EQ(rec->Operations, 13);   // rotate, crop, zoom
    EXPECT_TRUE(HasFileOperation(rec->Operations, foCrop));
    EXPECT_FALSE(HasFileOperation(rec->Operations, foFlip));
    EXPECT_FALSE(rec->GDISupport);
    ASSERT_TRUE(list.GetFileFormat("png", rec));
    // The flag for all operations is a single bit of its own, not the sum of the others, so code
    // that tests bits has to know it.
    EXPECT_EQ(rec->Operations, 64);   // all
    EXPECT_TRUE(rec->GDISupport);
    // A miss also clears the record, so rec cannot go on pointing at the png entry found before.
    EXPECT_FALSE(list.GetFileFormat("gif", rec));
    EXPECT_EQ(rec, nullptr);
}

TEST_F(SupportFormats, FilterStringsListTheDescribedFormatsLastRegisteredFirst)
{
    QString d, f;
    // The last argument limits the list to formats registered with GDI support, which is why emf,
    // dxf and dwg appear in the second call and not here. The first string holds pairs of text and
    // mask divided by "|", led by an entry that joins the masks; the second holds the joined masks
    // alone.
    SupportFormatsList().BuildFilterStrings(TCaBaseImage::StaticClass(), d, f, true);
    EXPECT_EQ(d, "All (*.bmp;*.png;*.jpg;*.jpeg)|*.bmp;*.png;*.jpg;*.jpeg|Bitmaps (*.bmp)|*.bmp|PNG Images "
                 "(*.png)|*.png|JPEG Images (*.jpg)|*.jpg|JPEG Images (*.jpeg)|*.jpeg");
    EXPECT_EQ(f, "*.bmp;*.png;*.jpg;*.jpeg");

    SupportFormatsList().BuildFilterStrings(TCaBaseImage::StaticClass(), d, f, false);
    EXPECT_EQ(f, "*.bmp;*.emf;*.png;*.jpg;*.jpeg;*.dxf;*.dwg");
    EXPECT_TRUE(d.startsWith("All (*.bmp;*.emf;*.png;*.jpg;*.jpeg;*.dxf;*.dwg)|"));
    EXPECT_TRUE(d.endsWith("|EMF Images (*.emf)|*.emf|PNG Images (*.png)|*.png|JPEG Images (*.jpg)|*.jpg|JPEG "
                           "Images (*.jpeg)|*.jpeg|CAD Images (*.dxf)|*.dxf|CAD Images (*.dwg)|*.dwg"));

    SupportFormatsList().BuildFilterStrings(TCaBmpImage::StaticClass(), d, f, true);
    EXPECT_EQ(d, "Bitmaps (*.bmp)|*.bmp");
    EXPECT_EQ(f, "*.bmp");

    // One taken format: no "All" entry.
    TSupportFormatsList own;
    // Registered in capitals, yet both strings show the mask in small letters. The entry after it
    // has an empty description and is left out, so a single format remains.
    own.Add("PNG", "PNG Images", 0, TCaJpegImage::StaticClass(), FileOperations({foAll}), true);
    own.Add("picture", "", 0, TCaJpegImage::StaticClass(), FileOperations({foAll}), true);
    own.BuildFilterStrings(TCaBaseImage::StaticClass(), d, f, true);
    EXPECT_EQ(d, "PNG Images (*.png)|*.png");
    EXPECT_EQ(f, "*.png");
    // The strings still hold the result of the call before, so finding them empty proves that they
    // are reset.
    own.BuildFilterStrings(TCaBitmapLoad::StaticClass(), d, f, false);   // no format of that class
    EXPECT_EQ(d, "");
    EXPECT_EQ(f, "");
}

TEST_F(SupportFormats, LaterRegistrationsHideEarlierOnesAndRemoveTakesDescendants)
{
    TSupportFormatsList own;
    own.Add("jpg", "JPEG Images", 0, TCaJpegImage::StaticClass(), FileOperations({foAll}), true);
    // The same extension in other letters and with another class: both entries stay in the list,
    // and the later one answers.
    own.Add("JPG", "Bitmaps", 0, TCaBmpImage::StaticClass(), FileOperations({foRotate}), true);
    own.Add("dxf", CadImagesDescription, 0, TCaBaseImage::StaticClass(), FileOperations({foZoom}), false);
    EXPECT_EQ(own.FindExt(".jpg"), TCaBmpImage::StaticClass());
    own.Remove(TCaBmpImage::StaticClass());
    // Removing the later entry uncovers the earlier one, so lookups fall back instead of missing.
    EXPECT_EQ(own.FindExt(".jpg"), TCaJpegImage::StaticClass());
    EXPECT_EQ(own.Count(), 2);
    own.Remove(TCaBaseImage::StaticClass());   // every image class derives from it
    EXPECT_EQ(own.Count(), 0);
}

TEST_F(SupportFormats, PictureFilesLoadIntoBitmapsWithTheirPixels)
{
    const QImage src = Quadrants(40, 20);
    // The copy shares its pixels with src until setPixel detaches it, so src stays opaque for the
    // BMP and JPEG files.
    QImage withAlpha = src;
    withAlpha.setPixel(0, 0, qRgba(10, 20, 30, 0));   // a transparent pixel survives in PNG
    WriteImage(withAlpha, P("a.png"), "png");
    WriteImage(src, P("a.bmp"), "bmp");
    WriteImage(src, P("a.JPG"), "jpeg");
    for (const char* name : {"a.png", "a.bmp", "a.JPG"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<TBitmap32> bmp;
        ASSERT_TRUE(LoadImageToBitmap32(bmp, P(name)));
        ASSERT_NE(bmp, nullptr);
        EXPECT_EQ(bmp->Width(), 40);
        EXPECT_EQ(bmp->Height(), 20);
        // JPEG is lossy and gets a tolerance of 12; PNG and BMP must give the colours back
        // exactly.
        const int tol = QByteArray(name).endsWith("JPG") ? 12 : 0;
        EXPECT_PRED3(Near, bmp->Pixel(5, 5), kRed, tol);
        EXPECT_PRED3(Near, bmp->Pixel(35, 5), kGreen, tol);
        EXPECT_PRED3(Near, bmp->Pixel(5, 15), kBlue, tol);
        EXPECT_PRED3(Near, bmp->Pixel(35, 15), kYellow, tol);
    }
    std::unique_ptr<TBitmap32> png;
    ASSERT_TRUE(LoadImageToBitmap32(png, P("a.png")));
    EXPECT_EQ(AlphaComponent(png->Pixel(0, 0)), 0);

    // A bitmap with a size receives the picture's top-left part unscaled, on black.
    auto sized = std::make_unique<TBitmap32>(10, 4);
    sized->Clear(0xFF123456);
    // Remembered to show that a bitmap handed in is filled in place and not replaced by a new one.
    TBitmap32* same = sized.get();
    ASSERT_TRUE(LoadImageToBitmap32(sized, P("a.bmp")));
    EXPECT_EQ(sized.get(), same);
    EXPECT_EQ(sized->Width(), 10);
    // The last pixel of the 10 x 4 bitmap shows source pixel (9, 3), which is red. Had the 40 x 20
    // picture been shrunk to fit, the yellow quarter would lie here.
    EXPECT_EQ(sized->Pixel(9, 3), kRed);
}

TEST_F(SupportFormats, UnknownExtensionsRaiseAndDamagedPicturesAnswerFalse)
{
    // The content is a valid PNG, so the error raised below comes from the extension alone.
    WriteImage(Quadrants(8, 8), P("a.gif"), "png");
    std::unique_ptr<TBitmap32> bmp;
    EXPECT_EQ(MessageOf([&] { LoadImageToBitmap32(bmp, P("a.gif")); }), "不支持的文件扩展名！(.gif)");
    EXPECT_EQ(bmp, nullptr);
    EXPECT_THROW(LoadImageToBitmap32(bmp, P("noext")), EInvalidGraphic);

    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(Quadrants(64, 64).save(&buf, "jpeg"));
    // Twenty bytes are too few for a picture. With a known extension, a damaged or missing file
    // answers false instead of raising.
    testsupport::WriteFileBytes(P("damaged.jpg"), jpeg.left(20));
    EXPECT_FALSE(LoadImageToBitmap32(bmp, P("damaged.jpg")));
    EXPECT_FALSE(LoadImageToBitmap32(bmp, P("missing.jpg")));

    TBitmap32 small(4, 4);
    EXPECT_EQ(MessageOf([&] { SaveBitmap32ToImageFile(small, P("x.tga")); }), "不支持的文件扩展名！(.tga)");
    EXPECT_FALSE(QFile::exists(P("x.tga")));
    EXPECT_FALSE(TrySaveBitmap32ToImageFile(nullptr, P("x.jpg")));
}

TEST_F(SupportFormats, BitmapsAndStreamsAreSavedInTheFormatOfTheExtension)
{
    TBitmap32 bmp(30, 20);
    bmp.Clear(0xFF2040C0);
    EXPECT_TRUE(SaveBitmap32ToImageFile(bmp, P("b.png")));
    EXPECT_TRUE(TrySaveBitmap32ToImageFile(&bmp, P("b.jpg")));
    EXPECT_TRUE(SaveBitmap32ToImageFile(bmp, P("b.icon")));
    EXPECT_TRUE(SaveBitmap32ToImageFile(bmp, P("b.bmp")));
    EXPECT_EQ(FormatOfFile(P("b.png")), "png");
    EXPECT_EQ(FormatOfFile(P("b.jpg")), "jpeg");
    EXPECT_EQ(FormatOfFile(P("b.icon")), "jpeg");
    EXPECT_EQ(FormatOfFile(P("b.bmp")), "bmp");
    // PNG keeps colours exactly, so the far corner can be compared without a tolerance.
    EXPECT_EQ(QImage(P("b.png")).pixel(29, 19), 0xFF2040C0);

    // No encoder for EMF: false, and the file there stays as it was.
    testsupport::WriteFileBytes(P("b.emf"), "old");
    EXPECT_FALSE(SaveBitmap32ToImageFile(bmp, P("b.emf")));
    EXPECT_EQ(testsupport::ReadFileBytes(P("b.emf")), "old");

    QFile png(P("b.png"));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    // A PNG stream goes in and a JPEG file comes out: the picture is decoded and encoded again,
    // not copied byte by byte.
    EXPECT_TRUE(SaveStreamToImageFile(&png, P("c.thumbnail")));
    EXPECT_EQ(FormatOfFile(P("c.thumbnail")), "jpeg");
    QBuffer junk;
    junk.setData("not a picture");
    junk.open(QIODevice::ReadOnly);
    EXPECT_FALSE(SaveStreamToImageFile(&junk, P("d.png")));
    EXPECT_FALSE(QFile::exists(P("d.png")));
}

TEST_F(SupportFormats, ForcedDeleteAndCopyGetPastReadOnlyFiles)
{
    // A file that is not there counts as deleted.
    EXPECT_TRUE(ForceDeleteFile(P("missing")));
    testsupport::WriteFileBytes(P("ro"), "x");
    QFile::setPermissions(P("ro"), QFile::ReadOwner);
    EXPECT_TRUE(ForceDeleteFile(P("ro")));
    EXPECT_FALSE(QFile::exists(P("ro")));

    testsupport::WriteFileBytes(P("src"), "new bytes");
    testsupport::WriteFileBytes(P("dst"), "old");
    QFile::setPermissions(P("dst"), QFile::ReadOwner);
    // An existing target does not make the copy fail with either value of the flag. The first pass
    // replaces the old bytes; the second meets a target that already has the new ones.
    for (bool failIfExists : {false, true}) {
        EXPECT_TRUE(ForceCopyFile(P("src"), P("dst"), failIfExists));
        EXPECT_EQ(testsupport::ReadFileBytes(P("dst")), "new bytes");
    }
    EXPECT_TRUE(ForceCopyFile(P("src"), P("fresh"), true));
    EXPECT_FALSE(ForceCopyFile(P("missing"), P("dst"), false));
    // A copy that cannot be made leaves the target whole.
    EXPECT_FALSE(ForceCopyFile(P("src"), P("no/folder/dst"), false));
    EXPECT_EQ(testsupport::ReadFileBytes(P("dst")), "new bytes");
}

TEST(ColorBuild, RandomColoursHaveNoFullChannelAndNoTopByte)
{
    bool varied = false;
    const TColor first = TColorBuild::GetRandomColor();
    // A channel that gave 255 once in 256 draws would almost surely show up in 5000 tries, while a
    // handful could miss it.
    for (int i = 0; i < 5000; ++i) {
        const quint32 c = quint32(TColorBuild::GetRandomColor());
        EXPECT_EQ(c >> 24, 0u);
        EXPECT_NE(c & 0xFF, 0xFFu);
        EXPECT_NE((c >> 8) & 0xFF, 0xFFu);
        EXPECT_NE((c >> 16) & 0xFF, 0xFFu);
        // A constant colour would pass the channel checks, so at least one draw has to differ from
        // the first.
        varied = varied || TColor(c) != first;
    }
    EXPECT_TRUE(varied);
}
