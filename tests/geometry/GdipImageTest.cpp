/*
 * Exercises picture loading, saving, turning, resampling and cropping through real files in a
 * temporary folder. Sources are painted with known colours, written to disk and loaded back, so a
 * test can tell from a few pixels where each part of the picture went. Loading replaces the held
 * picture, the turning methods change it in place, and the drawing methods paint it onto a canvas
 * the test supplies. Failures are checked together with what they leave behind: an empty object
 * after a bad load, the previous file after a bad save.
 */
#include "PictureTestSupport.h"
#include "BusiModel/geometry/unCaGdipImage.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <cmath>
#include <csignal>
#include <sys/resource.h>

using namespace picturetest;

namespace {

// Googletest builds a new fixture for each test, so every test gets its own folder and file names
// may repeat between tests. The folder is removed with its contents when the fixture goes.
class GdipImage : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a usable folder.
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
    QString P(const QString& name) const { return tmp.filePath(name); }
    // A loaded picture of the quadrants, written as PNG.
    void LoadQuadrants(TCaGdipImage& img, int w, int h)
    {
        // PNG keeps colours exactly, which lets the tests compare loaded pixels with the quadrant
        // colours for equality.
        WriteImage(Quadrants(w, h), P("q.png"), "png");
        img.LoadFromFile(P("q.png"));
    }
    QTemporaryDir tmp;
};

QImage Canvas(int w, int h, QRgb fill = 0xFFFFFFFF)
{
    // A new QImage has undefined pixels, so the fill is needed before a test can tell drawn from
    // untouched.
    QImage c(w, h, QImage::Format_ARGB32_Premultiplied);
    c.fill(QColor::fromRgba(fill));
    return c;
}

// Distinct colours in a row of the picture.
int DistinctInRow(const QImage& img, int y, int x0, int x1)
{
    // Counts from x0 up to but not including x1.
    QSet<QRgb> seen;
    for (int x = x0; x < x1; ++x)
        seen.insert(img.pixel(x, y));
    return int(seen.size());
}

} // namespace

TEST(GdipImageMime, MimeTypesFollowTheExtension)
{
    struct Case {
        const char* file;
        const char* mime;
    };
    // The extension is matched in any letter case, but the answer is compared exactly: "a.PNG"
    // gives "image/png" while "a.BMP" gives "image/BMP". In "dir.x/noext" the dot belongs to the
    // folder, so the name counts as having no extension and falls to "image/bmp".
    for (const Case& c : {Case{"a.jpg", "image/jpeg"}, Case{"a.JPG", "image/jpeg"}, Case{"x/a.picture", "image/jpeg"},
                          Case{"a.thumbnail", "image/jpeg"}, Case{"a.Icon", "image/jpeg"}, Case{"a.tif", "image/tiff"},
                          Case{"a.PNG", "image/png"}, Case{"a.emf", "image/emf"}, Case{"dir.x/noext", "image/bmp"},
                          Case{"a.jpeg", "image/jpeg"}, Case{"a.BMP", "image/BMP"}, Case{"a.gif", "image/gif"}}) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(GetImageMimeType(QString::fromLatin1(c.file)), c.mime);
    }
}

TEST_F(GdipImage, PicturesLoadWithTheirSizeAndAMissingOrDamagedFileRaises)
{
    TCaGdipImage img;
    EXPECT_TRUE(img.Empty());
    EXPECT_EQ(img.GetDpiX(), 0.0f);
    img.SaveToFile(P("nothing.jpg"));   // nothing held: nothing written, nothing raised
    EXPECT_FALSE(QFile::exists(P("nothing.jpg")));

    LoadQuadrants(img, 120, 60);
    EXPECT_EQ(img.Width(), 120);
    EXPECT_EQ(img.Height(), 60);
    EXPECT_NEAR(img.GetDpiX(), 96.0f, 0.5f);

    // The 120 by 60 picture is still held here, so the checks below show that a failed load drops
    // it rather than keeping it.
    EXPECT_THROW(img.LoadFromFile(P("missing.png")), EInOutError);
    EXPECT_TRUE(img.Empty());
    EXPECT_EQ(img.Width(), 0);
    // The bytes begin like a JPEG but hold no picture. The file opens and the decoding fails,
    // hence EInvalidGraphic instead of the EInOutError of a missing file.
    testsupport::WriteFileBytes(P("junk.jpg"), QByteArray("\xFF\xD8\xFF\xE0 broken", 12));
    EXPECT_THROW(img.LoadFromFile(P("junk.jpg")), EInvalidGraphic);

    // A JPEG under a name that says nothing of its format.
    WriteImage(Quadrants(16, 16), P("a.picture"), "jpeg");
    img.LoadFromFile(P("a.picture"));
    EXPECT_EQ(img.Width(), 16);
}

TEST_F(GdipImage, AnEmfPictureIsReadThroughItsSvgRendering)
{
    testsupport::WriteFileBytes(P("a.emf"), MakeEmf(100, 50));
    TCaGdipImage img;
    img.LoadFromFile(P("a.emf"));
    ASSERT_EQ(img.Width(), 100);
    ASSERT_EQ(img.Height(), 50);
    QImage out = Canvas(100, 50);
    img.FillToDestBitmap(out);
    EXPECT_PRED3(Near, out.pixel(20, 25), kRed, 4);
    EXPECT_PRED3(Near, out.pixel(80, 25), kBlue, 4);

    // Damaged: a record that runs past the end, and a file cut before its end record.
    QByteArray bad = MakeEmf(100, 50);
    bad[108 + 4] = char(0x7F);
    testsupport::WriteFileBytes(P("bad.emf"), bad);
    EXPECT_THROW(img.LoadFromFile(P("bad.emf")), EInvalidGraphic);
    testsupport::WriteFileBytes(P("cut.emf"), MakeEmf(100, 50).chopped(20));
    EXPECT_THROW(img.LoadFromFile(P("cut.emf")), EInvalidGraphic);
    // Headers whose description lies outside them (the converter would read past the data).
    for (const char* base64 :
         {"AQAAAGwAAAAAAAAAAAAAACcAAAATAAAAAAAAAAAA/v///wAACAIAACBFTUYAAAEAvAAAAAUAAAACAAAAAAAAAIAAAAAAAAAAAAAAAGDABwQA"
          "MABdJwAAABgAAAABAAAAAAAADAAAAAEUAAAADgAAABQAAAAAAAAAEAAAABQAAAA=",
          "AQAAAGwAAAAAAAAAAAAAACcAAAATAAAAAAAAAAAAAAAQBAAACAIAACBFTUYAAAEAvAAAAAUCAAAAAAAAAAAAALwAAAAFAgAAAAAAAAAAAAAA"
          "AQAAHgEAAAAAAAAAAAAAAAAAAGDABwAwXQQAJwAAABgAAAABAAAAAAAAAP8AAAAAAAAAJQAAAAwAAAABAAAAKwAAABgAAAAAAAAAAAAAABQA"
          "AAAUAAAADgAAABQAAAAAAAAAEAAAABQAAAA="}) {
        testsupport::WriteFileBytes(P("found.emf"), QByteArray::fromBase64(base64));
        EXPECT_THROW(img.LoadFromFile(P("found.emf")), EInvalidGraphic);
    }
}

TEST_F(GdipImage, SavesWriteTheFormatOfTheExtension)
{
    TCaGdipImage img;
    LoadQuadrants(img, 40, 20);
    // The first three extensions name no image format of their own and are stored as JPEG, in line
    // with the MIME types tested above.
    for (const char* name : {"p.picture", "p.thumbnail", "p.icon", "p.jpg"}) {
        img.SaveToFile(P(name));
        EXPECT_EQ(FormatOfFile(P(name)), "jpeg") << name;
    }
    img.SaveToFile(P("p"));
    EXPECT_EQ(FormatOfFile(P("p")), "bmp");
    img.SaveToFile(P("p.png"));
    EXPECT_EQ(FormatOfFile(P("p.png")), "png");
    // The bottom right pixel of 40 by 20 lies in the yellow quadrant, which shows the content
    // survived as well as the format.
    EXPECT_EQ(QImage(P("p.png")).pixel(39, 19), kYellow);

    // A read-only file is replaced too.
    QFile::setPermissions(P("p.png"), QFile::ReadOwner);
    // This form writes the picture passed in, not the held one: the file becomes 8 by 8 although
    // the object holds 40 by 20.
    img.SaveToFile(P("p.png"), Quadrants(8, 8));
    EXPECT_EQ(QImage(P("p.png")).size(), QSize(8, 8));

    // No EMF encoder: the save fails and the file there stays.
    testsupport::WriteFileBytes(P("p.emf"), "old emf");
    // The message is compared word for word, so changing the text raised by a failed save breaks
    // this test. A missing folder below must give the same text.
    EXPECT_EQ(MessageOf([&] { img.SaveToFile(P("p.emf")); }), "保存文件出错！");
    EXPECT_EQ(testsupport::ReadFileBytes(P("p.emf")), "old emf");
    EXPECT_EQ(MessageOf([&] { img.SaveToFile(P("no/folder/p.png")); }), "保存文件出错！");
}

TEST_F(GdipImage, ASaveThatFailsMidwayLeavesTheOldFile)
{
    // Nothing is loaded into the object; the picture to save is passed in the call.
    TCaGdipImage img;
    // A bitmap: Qt's PNG writer loses a buffer of its own when libpng gives up.
    WriteImage(Quadrants(4, 4), P("old.bmp"), "bmp");
    const QByteArray old = testsupport::ReadFileBytes(P("old.bmp"));
    // The file outgrows the limit while it is written.
    QImage noise(300, 300, QImage::Format_RGB32);
    // A 300 by 300 bitmap needs 90000 bytes even at one byte a pixel, far beyond the 4096 allowed
    // below.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 251, (x * y * 31) % 253, (x ^ y) * 13 % 255));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the oversized write fail with an error
    // that the save can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without privileges.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The message is kept and checked later because the limit covers every file the process
    // writes, including redirected test output.
    const QString message = MessageOf([&] { img.SaveToFile(P("old.bmp"), noise); });
    // The limit goes back before the handler, so no write meets the small limit with the default
    // signal action in force.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(message, "保存文件出错！");
    EXPECT_EQ(testsupport::ReadFileBytes(P("old.bmp")), old);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList({"old.bmp"}));   // no half file left
}

TEST_F(GdipImage, QuarterTurnsAndMirrorsMoveThePixelsButNotTheSize)
{
    // The pointer to member lets one loop run all five operations. For a clockwise quarter turn of
    // 40 by 20, the held image becomes 20 by 40 and the bottom left blue arrives at the top left.
    struct Case {
        const char* name;
        void (TCaGdipImage::*op)();
        QSize size;
        QRgb topLeft;
    };
    // Quadrants: red, green / blue, yellow.
    for (const Case& c : {Case{"Rotate90", &TCaGdipImage::Rotate90, {20, 40}, kBlue},
                          Case{"Rotate180", &TCaGdipImage::Rotate180, {40, 20}, kYellow},
                          Case{"Rotate270", &TCaGdipImage::Rotate270, {20, 40}, kGreen},
                          Case{"FlipHorz", &TCaGdipImage::FlipHorz, {40, 20}, kGreen},
                          Case{"FlipVert", &TCaGdipImage::FlipVert, {40, 20}, kBlue}}) {
        SCOPED_TRACE(c.name);
        TCaGdipImage img;
        // Loaded anew for each case, since the operations change the held picture and would
        // otherwise add up.
        LoadQuadrants(img, 40, 20);
        (img.*c.op)();
        EXPECT_EQ(img.GdipImage().size(), c.size);
        EXPECT_EQ(img.GdipImage().pixel(1, 1), c.topLeft);
        // Width and Height keep the loaded size even when the held image has swapped its sides.
        // Code that needs the turned size must ask the image itself; LevelImage, tested below,
        // does update both.
        EXPECT_EQ(img.Width(), 40);
        EXPECT_EQ(img.Height(), 20);
    }
    TCaGdipImage none;
    // On an empty object these operations do nothing and raise nothing.
    none.Rotate90();
    none.Invert();
    none.LevelImage(1);
    EXPECT_TRUE(none.Empty());
}

TEST_F(GdipImage, InvertTurnsTheColoursAndKeepsAlpha)
{
    QImage src = Quadrants(4, 4);
    src.setPixel(0, 0, qRgba(200, 100, 0, 128));
    WriteImage(src, P("a.png"), "png");
    TCaGdipImage img;
    img.LoadFromFile(P("a.png"));
    img.Invert();
    const QImage out = img.GdipImage().convertToFormat(QImage::Format_ARGB32);
    // Each colour channel becomes 255 minus itself: 200, 100, 0 turns into 55, 155, 255, with
    // alpha still 128. The tolerance of 2 allows for rounding in the half-transparent pixel.
    EXPECT_PRED3(Near, out.pixel(0, 0), qRgba(55, 155, 255, 128), 2);
    EXPECT_EQ(out.pixel(3, 3), 0xFF0000FFu);   // yellow becomes blue
    EXPECT_EQ(out.pixel(3, 0), 0xFFFF00FFu);   // green becomes magenta
}

TEST_F(GdipImage, LevelImageTurnsOntoAWhitePictureThatHoldsIt)
{
    TCaGdipImage img;
    LoadQuadrants(img, 100, 50);
    // The angle is in radians.
    img.LevelImage(M_PI / 2);
    EXPECT_EQ(img.Width(), 50);
    EXPECT_EQ(img.Height(), 100);
    // Clockwise a quarter: the blue bottom left comes to the top left.
    EXPECT_PRED3(Near, img.GdipImage().pixel(10, 10), kBlue, 0);
    EXPECT_PRED3(Near, img.GdipImage().pixel(40, 90), kGreen, 0);

    TCaGdipImage same;
    LoadQuadrants(same, 100, 50);
    same.LevelImage(0);
    EXPECT_EQ(same.Width(), 100);
    EXPECT_EQ(same.Height(), 50);
    EXPECT_EQ(same.GdipImage().pixel(99, 49), kYellow);

    TCaGdipImage tilted;
    LoadQuadrants(tilted, 100, 50);
    tilted.LevelImage(M_PI / 6);
    // The new size is the box around the turned picture, with the fraction cut off: 86.6 + 25
    // gives 111 wide, and 43.3 + 50 gives 93 high.
    EXPECT_EQ(tilted.Width(), int(100 * std::cos(M_PI / 6) + 50 * std::sin(M_PI / 6)));
    EXPECT_EQ(tilted.Height(), int(50 * std::cos(M_PI / 6) + 100 * std::sin(M_PI / 6)));
    EXPECT_EQ(tilted.GdipImage().pixel(0, 0), 0xFFFFFFFFu);   // corners show the white ground
}

TEST(GdipImageInterpolation, TheZoomChoosesTheResampling)
{
    struct Case {
        double scale;
        TInterpolationMode mode;
    };
    // The limits are inclusive at 0.25 and at 1: up to 0.25 is high quality, above it and below 1
    // is low quality, and from 1 upwards is nearest neighbour.
    for (const Case& c : {Case{0.1, imHighQuality}, Case{0.25, imHighQuality}, Case{0.2501, imLowQuality},
                          Case{0.5, imLowQuality}, Case{0.999, imLowQuality}, Case{1, imNearestNeighbor},
                          Case{8, imNearestNeighbor}}) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(InterpolationForScale(c.scale), c.mode);
    }
}

TEST_F(GdipImage, DrawToBitmap32PlacesAndResamplesThePicture)
{
    // Columns of one white and three black pixels.
    QImage stripes(400, 40, QImage::Format_RGB32);
    for (int x = 0; x < 400; ++x)
        for (int y = 0; y < 40; ++y)
            stripes.setPixel(x, y, x % 4 == 0 ? 0xFFFFFFFF : 0xFF000000);
    WriteImage(stripes, P("s.png"), "png");
    TCaGdipImage img;
    img.LoadFromFile(P("s.png"));

    // High quality at 0.25: every output pixel averages four columns, an even grey.
    QImage quarter = Canvas(100, 10, 0xFFFF0000);
    img.DrawToBitmap32(0.25, 0, 0, quarter.rect(), quarter);
    // Columns 0 and 99 are left out, as resampling at the picture's edge may mix in something
    // else.
    EXPECT_EQ(DistinctInRow(quarter, 5, 1, 99), 1);
    // One white column in four averages to 255 / 4, about 64.
    EXPECT_NEAR(qRed(quarter.pixel(50, 5)), 64, 8);

    // Nearest neighbour at 2: only the picture's own colours, two pixels per column.
    QImage twice = Canvas(100, 10, 0xFFFF0000);
    img.DrawToBitmap32(2, 0, 0, twice.rect(), twice);
    // Output column x shows source column x / 2, so 0 and 1 are white, 2 to 7 black, and 8 is
    // white again.
    for (int x = 0; x < 100; ++x)
        ASSERT_EQ(twice.pixel(x, 5), (x / 2) % 4 == 0 ? 0xFFFFFFFFu : 0xFF000000u) << x;

    // Placement: the picture's top left at (-offset - client top left), the rest untouched.
    QImage placed = Canvas(50, 50, 0xFFFF0000);
    // The fraction of the offset is cut, not rounded: 10.7 puts the first column at 10, and 20.2
    // the first row at 20.
    img.DrawToBitmap32(1, -10.7, -20.2, QRect(0, 0, 50, 50), placed);
    EXPECT_EQ(placed.pixel(9, 25), 0xFFFF0000u);
    EXPECT_EQ(placed.pixel(10, 25), 0xFFFFFFFFu);
    EXPECT_EQ(placed.pixel(11, 25), 0xFF000000u);
    EXPECT_EQ(placed.pixel(31, 19), 0xFFFF0000u);
    EXPECT_EQ(placed.pixel(31, 20), 0xFF000000u);
    QImage shifted = Canvas(50, 50, 0xFFFF0000);
    // The client corner is subtracted as well: 10 - 5 puts the white first column at 5.
    img.DrawToBitmap32(1, -10, -20, QRect(5, 5, 50, 50), shifted);
    EXPECT_EQ(shifted.pixel(4, 25), 0xFFFF0000u);
    EXPECT_EQ(shifted.pixel(5, 25), 0xFFFFFFFFu);

    // An empty client rectangle draws nothing.
    QImage untouched = Canvas(20, 20, 0xFFFF0000);
    img.DrawToBitmap32(1, 0, 0, QRect(0, 0, 0, 20), untouched);
    EXPECT_EQ(untouched.pixel(0, 0), 0xFFFF0000u);
}

TEST_F(GdipImage, PartsAndCropsTakeTheirRectangle)
{
    TCaGdipImage img;
    LoadQuadrants(img, 40, 20);
    QImage part = Canvas(10, 10);
    img.DrawPartToDestBitmap(20, 0, 20, 10, part);   // the green quadrant, squeezed
    EXPECT_EQ(part.pixel(5, 5), kGreen);

    QImage scaled;
    // The target starts as a null image, so the call itself gives it its size. Pixel (15, 7)
    // corresponds to (30, 14) in the source, inside the yellow quadrant.
    img.LoadToDestBitmap(scaled, 0.5);
    EXPECT_EQ(scaled.size(), QSize(20, 10));
    EXPECT_EQ(scaled.pixel(15, 7), kYellow);

    img.CreateCropNewImage(QRect(20, 10, 20, 10), P("crop.png"));
    const QImage crop(P("crop.png"));
    EXPECT_EQ(crop.size(), QSize(20, 10));
    EXPECT_EQ(crop.pixel(0, 0), kYellow);
    // 30 + 20 passes the width of 40. Such a rectangle is refused rather than clipped, and no file
    // may be created.
    EXPECT_THROW(img.CreateCropNewImage(QRect(30, 10, 20, 10), P("out.png")), EInvalidGraphic);
    EXPECT_FALSE(QFile::exists(P("out.png")));
}
