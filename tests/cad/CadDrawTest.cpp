/*
 * Builds small DXF drawings as text in memory, loads them into the CAD picture classes, renders
 * them to a 200 by 100 buffer and judges the result by counting pixels. The drawing tests share
 * one path: entity text is wrapped into a section, loaded, rendered with y flipped, then compared
 * by exact colour or pixel for pixel. The remaining tests check the draw parameters an image keeps
 * and the class picked for a file extension. That choice rests on registrations shared by the
 * process, so the tests that need them register the classes themselves.
 */
#include "DxfTestSupport.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "Drawing/cad/kit/unsgCADRender.h"
#include "Drawing/cad/kit/unsgPicture.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/cad/unCaCadImage.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dxftest;

namespace {

// Takes alternating group codes and values for one entity and wraps them in an ENTITIES section,
// with no header or tables before it.
QByteArray OneEntity(std::initializer_list<const char*> AEntity)
{
    QByteArray text = Dxf({"0", "SECTION", "2", "ENTITIES"});
    text += Dxf(AEntity);
    text += Dxf({"0", "ENDSEC", "0", "EOF"});
    return text;
}

// Pixels of exactly AColor in the rectangle.
int CountExactly(const TBitmap32& B, const QRect& AArea, quint32 AColor)
{
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence <=: a rectangle of
    // 200 by 100 at 0,0 ends at 199 and 99. Nothing is clipped to the buffer here.
    for (int y = AArea.top(); y <= AArea.bottom(); ++y)
        for (int x = AArea.left(); x <= AArea.right(); ++x)
            n += B.Pixel(x, y) == AColor;
    return n;
}

// Opaque black counts as background and is matched exactly, so a pixel differing in alpha alone
// counts as drawn.
int CountNotBlack(const TBitmap32& B)
{
    return B.Width() * B.Height() - CountExactly(B, QRect(0, 0, B.Width(), B.Height()), 0xFF000000u);
}

// The drawing rendered at one pixel a unit, y up, with the image knowing its buffer or not.
TBitmap32 RenderDraw(TCaDXFDraw& AImage, bool ASetBuffer, int ABands = 1)
{
    TBitmap32 buffer(200, 100);
    // Maps y to 100 - y at scale 1, so a text height in units is also its height in pixels.
    AImage.DrawMatrix = QTransform(1, 0, 0, -1, 0, 100);
    if (ASetBuffer)
        AImage.SetBufferDrawParam(&buffer, 1, 0, 0, nullptr);
    AImage.DrawToBuffer(buffer, ABands);
    // The image outlives this call while the buffer is local, so the image must let go of the
    // pointer before the return.
    AImage.SetBufferDrawParam(nullptr, 1, 0, 0, nullptr);
    return buffer;
}

} // namespace

TEST(CadDrawTest, TextsLowerThanSixPixelsDrawAsBoxesInTheirColour)
{
    struct TCase {
        const char* Name;
        const char* Kind;
        const char* Height;
        const char* Text;
        const char* Width;
        bool SetBuffer;
        enum { Box, Glyphs, Nothing } Expected;
    };
    // Heights 5.9 and 6 sit on either side of the limit; the case without a target buffer repeats
    // 5.9 and expects glyphs.
    const TCase cases[] = {
        {"5.9 pixels", "TEXT", "5.9", "WWWWWWWWWW", "1", true, TCase::Box},
        {"6 pixels", "TEXT", "6", "WWWWWWWWWW", "1", true, TCase::Glyphs},
        {"attribute definition", "ATTDEF", "4", "WWWWWWWWWW", "1", true, TCase::Box},
        {"no target buffer", "TEXT", "5.9", "WWWWWWWWWW", "1", false, TCase::Glyphs},
        {"width factor 0", "TEXT", "20", "WWWWWWWWWW", "0", true, TCase::Nothing},
        {"no characters", "TEXT", "20", "", "1", true, TCase::Nothing},
        {"multi-line text", "MTEXT", "5.9", "WWWWWWWWWW", "1", true, TCase::Glyphs},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCaDXFDraw image;
        // MTEXT gets its own codes: 71 with 7 attaches it by the bottom left, so it stands above
        // its point as a TEXT does. The width factor of the case is not used here.
        if (QByteArray(c.Kind) == "MTEXT")
            image.LoadFromBytes(OneEntity({"0", "MTEXT", "8", "0", "62", "1", "10", "10", "20", "50", "40", c.Height,
                                           "71", "7", "1", c.Text}));
        else
            image.LoadFromBytes(OneEntity({"0", c.Kind, "8", "0", "62", "1", "10", "10", "20", "50", "40", c.Height,
                                           "41", c.Width, "1", c.Text, "2", "TAG", "3", "P", "70", "0"}));
        const TBitmap32 b = RenderDraw(image, c.SetBuffer);
        const TFRect box = image.CurrentLayout()->Entities(0)->FBoxRect();
        // Flips the box to pixel rows and rounds outwards. A box from y 50 to 55.9 starts at row
        // floor(44.1) = 44 and is 56 - 50 = 6 rows high, rows 44 to 49.
        const QRect px(int(std::floor(box.Left)), int(std::floor(100 - box.Top)),
                       int(std::ceil(box.Right)) - int(std::floor(box.Left)),
                       int(std::ceil(box.Top)) - int(std::floor(box.Bottom)));
        const int area = px.width() * px.height();
        switch (c.Expected) {
        case TCase::Box:
            EXPECT_EQ(CountExactly(b, px, 0xFFFF0000u), area) << "the whole box, opaque";
            // Together with the count above, this proves that nothing outside the box was lit.
            EXPECT_EQ(CountNotBlack(b), area);
            break;
        case TCase::Glyphs: {
            const int drawn = CountNotBlack(b);
            EXPECT_GT(drawn, 20);
            EXPECT_LT(CountExactly(b, QRect(0, 0, 200, 100), 0xFFFF0000u), area * 9 / 10) << "glyphs, not a box";
            break;
        }
        case TCase::Nothing: EXPECT_EQ(CountNotBlack(b), 0); break;
        }
    }
}

TEST(CadDrawTest, BoxedTextsDrawTheSameInBands)
{
    TCaDXFDraw image;
    QByteArray text = Dxf({"0", "SECTION", "2", "ENTITIES"});
    // Heights run 3 to 7 in turn, so texts below the six pixel limit mix with taller ones. The
    // last starts at y 93 with height 4 and still fits under 100.
    for (int i = 0; i < 12; ++i) {
        const QByteArray y = QByteArray::number(5 + i * 8), h = QByteArray::number(3 + i % 5);
        text += Dxf({"0", "TEXT", "8", "0", "62", "3", "10", "10", "20", y.constData(), "40", h.constData(), "1",
                     "ABCDEFGHIJ"});
    }
    text += Dxf({"0", "ENDSEC", "0", "EOF"});
    image.LoadFromBytes(text);
    const TBitmap32 whole = RenderDraw(image, true, 1);
    const TBitmap32 banded = RenderDraw(image, true, 16);
    // Keeps the comparison below from passing on two blank images.
    EXPECT_GT(CountNotBlack(whole), 500);
    EXPECT_EQ(whole.Image(), banded.Image());
}

TEST(CadDrawTest, DrawParametersAreKeptRounded)
{
    TCaDWGDraw image;
    EXPECT_EQ(image.FBuffer, nullptr);
    EXPECT_EQ(image.FICadCoord, nullptr);
    TBitmap32 buffer(4, 4);
    // The offsets are rounded to the nearest integer, 10.5 to 11 and -3.4 to -3, where truncation
    // would give 10 and flooring -4. The scale stays a fraction.
    image.SetBufferDrawParam(&buffer, 2.5, 10.5, -3.4, nullptr);
    EXPECT_EQ(image.FBuffer, &buffer);
    EXPECT_EQ(image.FDrawScale, 2.5);
    EXPECT_EQ(image.FDrawOffsetX, 11);
    EXPECT_EQ(image.FDrawOffsetY, -3);
    image.SetBufferDrawParam(nullptr, 2.5, 10.5, -3.4, nullptr);
    EXPECT_EQ(image.FBuffer, nullptr);
}

TEST(CadDrawTest, PictureClassesByExtension)
{
    RegisterCadDrawClasses();
    struct TCase {
        const char* File;
        const TClassRef* Class;
    };
    // Covers upper case, a dot in a directory name, and a bare "dxf", which has no dot and so no
    // extension.
    const TCase cases[] = {
        {"x.dwg", TCaDWGDraw::StaticClass()}, {"x.DWT", TCaDWGDraw::StaticClass()},
        {"x.gp2", TCaDWGDraw::StaticClass()}, {"dir.d/x.dxf", TCaDXFDraw::StaticClass()},
        {"x.bmp", nullptr},                   {"dxf", nullptr},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TPicture::GraphicClassOf(QString::fromLatin1(c.File)), c.Class) << c.File;
    int ours = 0;
    for (const TPicture::TFileFormat& f : TPicture::FileFormats())
        if (f.GraphicClass == TCaDWGDraw::StaticClass() || f.GraphicClass == TCaDXFDraw::StaticClass()) {
            ++ours;
            EXPECT_EQ(f.Description, f.Extension == QLatin1String("dwt")   ? QStringLiteral("AutoCAD DWT")
                                     : f.Extension == QLatin1String("dxf") ? QStringLiteral("AutoCAD DXF")
                                                                           : QStringLiteral("AutoCAD DWG"));
        }
    EXPECT_EQ(ours, 4);

    // "dwt" opens as a drawing but is no blueprint format; dwg and dxf are CAD blueprints.
    RegisterCadImageClass();
    RegisterPictureFormats();
    EXPECT_FALSE(SupportFormatsList().IsSupportFormat(QStringLiteral("dwt")));
    EXPECT_FALSE(SupportFormatsList().IsSupportFormat(QStringLiteral("gp2")));
    for (const char* ext : {"dwg", "dxf"}) {
        PFileFormat format = nullptr;
        // Must stop the test on failure, as the lines below dereference the pointer filled here.
        ASSERT_TRUE(SupportFormatsList().GetFileFormat(QString::fromLatin1(ext), format)) << ext;
        EXPECT_EQ(format->Description, QStringLiteral("CAD Images"));
        EXPECT_EQ(format->ImageClass, TCaCadImage::StaticClass());
        EXPECT_EQ(format->Operations, 13);
        EXPECT_FALSE(format->GDISupport);
        EXPECT_EQ(format->DescResID, 0);
    }

    UnregisterCadDrawClasses();
    EXPECT_EQ(TPicture::GraphicClassOf(QStringLiteral("x.dxf")), TsgCADdxfImage::StaticClass()) << "the kit's own";
    EXPECT_EQ(TPicture::GraphicClassOf(QStringLiteral("x.dwt")), nullptr);
    // Puts the registrations back for tests that run later in the same process.
    RegisterCadDrawClasses();
}

TEST(CadDrawTest, ThePictureLoadsThroughTheExtensionsClass)
{
    RegisterCadDrawClasses();
    QTemporaryDir dir;
    const QString dxf = dir.filePath(QStringLiteral("a.dxf")), dwg = dir.filePath(QStringLiteral("a.dwt"));
    testsupport::WriteFileBytes(dxf, OneEntity({"0", "LINE", "8", "0", "10", "0", "20", "0", "11", "5", "21", "5"}));
    testsupport::WriteFileBytes(dwg, "AC1032");
    TPicture picture;
    picture.LoadFromFile(dxf);
    ASSERT_NE(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Graphic()->ClassName(), QStringLiteral("TCaDXFDraw"));
    EXPECT_EQ(picture.Graphic()->CurrentLayout()->Count(), 1);
    // A DWG cannot be read yet: a clear message, and the drawing held stays.
    try {
        // The load has to throw; any exception other than EDXFReadError escapes the handler and
        // fails the test.
        picture.LoadFromFile(dwg);
        ADD_FAILURE() << "a DWG load succeeded";
    } catch (const EDXFReadError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("DWG"))) << e.Message().toStdString();
    }
    EXPECT_EQ(picture.Graphic()->ClassName(), QStringLiteral("TCaDXFDraw"));
    // a.txt is never written, so the error expected is the one for an extension without a class,
    // not one for a missing file.
    EXPECT_THROW(picture.LoadFromFile(dir.filePath(QStringLiteral("a.txt"))), EInvalidGraphic);
}
