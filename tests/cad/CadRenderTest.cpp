#include "DxfTestSupport.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "Drawing/cad/kit/unsgCADRender.h"
#include "Drawing/cad/kit/unsgCADdxfImage.h"
#include "Drawing/cad/kit/unsgSpatialIndex.h"
#include <QDir>
#include <QPainter>
#include <QPicture>
#include <QRandomGenerator>
#include <cstring>
#include <functional>
#include <limits>
#include <gtest/gtest.h>
#include <numbers>

using namespace dxftest;

namespace {

constexpr quint32 Black = 0xFF000000u, White = 0xFFFFFFFFu, Red = 0xFFFF0000u, Green = 0xFF00FF00u,
                  Blue = 0xFF0000FFu;

// A drawing of the entities given (DXF lines), with layer "RED" of colour 1.
QByteArray Drawing(std::initializer_list<const char*> AEntities, std::initializer_list<const char*> ABlocks = {})
{
    QByteArray text = Dxf({"0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER", "0", "LAYER", "2", "RED", "70",
                           "0", "62", "1", "6", "CONTINUOUS", "0", "ENDTAB", "0", "ENDSEC", "0", "SECTION", "2",
                           "BLOCKS"});
    text += Dxf(ABlocks);
    text += Dxf({"0", "ENDSEC", "0", "SECTION", "2", "ENTITIES"});
    text += Dxf(AEntities);
    text += Dxf({"0", "ENDSEC", "0", "EOF"});
    return text;
}

// Drawing units to pixels: one unit a pixel, y up, the drawing's (0, 0) at the buffer's bottom left.
QTransform YUp(int AHeight, double AScale = 1) { return QTransform(AScale, 0, 0, -AScale, 0, AHeight); }

TBitmap32 Render(TsgCADImage& AImage, int AWidth, int AHeight, int ABands = 1)
{
    TBitmap32 buffer(AWidth, AHeight);
    AImage.DrawToBuffer(buffer, ABands);
    return buffer;
}

// The drawing's extents fitted into the buffer with a margin.
void FitToBuffer(TsgCADImage& AImage, int AWidth, int AHeight, double ARotation = 0)
{
    const TFRect e = AImage.GetExtents();
    ASSERT_FALSE(e.IsEmpty());
    const double w = std::max(e.Right - e.Left, 1e-9), h = std::max(e.Top - e.Bottom, 1e-9);
    const bool turned = int(ARotation) % 180 != 0;
    const double s = std::min((AWidth - 20) / (turned ? h : w), (AHeight - 20) / (turned ? w : h));
    QTransform m;
    m.translate(AWidth / 2.0, AHeight / 2.0);
    m.rotate(-ARotation);
    m.scale(s, -s);
    m.translate(-(e.Left + e.Right) / 2, -(e.Bottom + e.Top) / 2);
    AImage.DrawMatrix = m;
}

// About the middle of a 1920 x 1080 buffer: turned, sheared and scaled, then shifted by AShift.
QTransform TurnedView(double AAngle, double ASx, double ASy, double AShear, QPointF AShift)
{
    QTransform m = QTransform::fromTranslate(960, 540);
    m.rotate(AAngle);
    m.shear(AShear, 0);
    m.scale(ASx, ASy);
    return m * QTransform::fromTranslate(AShift.x(), AShift.y());
}

// Pixels whose colour is AColor (alpha ignored) within ARadius of (X, Y).
int CountNear(const TBitmap32& B, int X, int Y, quint32 AColor, int ARadius = 1)
{
    int n = 0;
    for (int y = Y - ARadius; y <= Y + ARadius; ++y)
        for (int x = X - ARadius; x <= X + ARadius; ++x)
            if (x >= 0 && y >= 0 && x < B.Width() && y < B.Height() && (B.Pixel(x, y) & 0xFFFFFF) == (AColor & 0xFFFFFF))
                ++n;
    return n;
}

// Pixels mostly of one channel (0 blue, 8 green, 16 red), as anti-aliased glyphs leave them, in the rectangle.
int CountMostly(const TBitmap32& B, int AShift, const QRect& AArea)
{
    int n = 0;
    for (int y = AArea.top(); y <= AArea.bottom(); ++y)
        for (int x = AArea.left(); x <= AArea.right(); ++x) {
            const quint32 px = B.Pixel(x, y);
            int others = 0;
            for (int s : {0, 8, 16})
                if (s != AShift)
                    others = std::max(others, int((px >> s) & 0xFF));
            n += int((px >> AShift) & 0xFF) > 100 && others < 60;
        }
    return n;
}

int CountColor(const TBitmap32& B, quint32 AColor)
{
    return CountNear(B, B.Width() / 2, B.Height() / 2, AColor, std::max(B.Width(), B.Height()));
}

// Pixels of the two pictures whose channels differ by more than ATolerance.
int DifferentPixels(const QImage& A, const QImage& B, int ATolerance = 8)
{
    if (A.size() != B.size())
        return A.width() * A.height() + 1;
    int n = 0;
    for (int y = 0; y < A.height(); ++y) {
        auto* a = reinterpret_cast<const quint32*>(A.constScanLine(y));
        auto* b = reinterpret_cast<const quint32*>(B.constScanLine(y));
        for (int x = 0; x < A.width(); ++x)
            for (int shift : {0, 8, 16, 24})
                if (std::abs(int((a[x] >> shift) & 0xFF) - int((b[x] >> shift) & 0xFF)) > ATolerance) {
                    ++n;
                    break;
                }
    }
    return n;
}

// The numbers of the non-empty boxes that meet AArea, in order.
std::vector<int> LinearSearch(const std::vector<TFRect>& ABoxes, const QRectF& AArea)
{
    std::vector<int> found;
    for (int i = 0; i < int(ABoxes.size()); ++i) {
        const TFRect& b = ABoxes[size_t(i)];
        if (!b.IsEmpty() && b.Left <= AArea.right() && b.Right >= AArea.left() && b.Bottom <= AArea.bottom()
            && b.Top >= AArea.top())
            found.push_back(i);
    }
    return found;
}

QString SavePicture(const TBitmap32& ABuffer, const QString& AName)
{
    const QString dir = qEnvironmentVariableIsSet("CA_SCREENSHOT_DIR") ? qEnvironmentVariable("CA_SCREENSHOT_DIR")
                                                                       : QDir::currentPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + AName;
    return ABuffer.Image().save(path) ? path : QString();
}

} // namespace

TEST(CadRenderTest, BasicEntitiesDrawAtTheirPixels)
{
    TsgCADdxfImage image;
    image.LoadFromBytes(Drawing({
        "0", "LINE", "8", "RED", "10", "10", "20", "10", "11", "90", "21", "10",                      // by layer: red
        "0", "CIRCLE", "8", "0", "62", "3", "10", "50", "20", "50", "40", "20",                       // green
        "0", "SOLID", "8", "0", "62", "5", "10", "80", "20", "80", "11", "95", "21", "80", "12", "80", "22", "95", "13",
        "95", "23", "95",                                                                           // blue square
        "0", "LWPOLYLINE", "8", "0", "420", "16776960", "90", "2", "70", "0", "10", "10", "20", "70", "42", "1", "10",
        "30", "20", "70",                                                                           // yellow half circle
        "0", "ARC", "8", "0", "62", "1", "10", "50", "20", "50", "40", "10", "50", "0", "51", "90",   // red quarter
        "0", "ELLIPSE", "8", "0", "62", "3", "10", "20", "20", "20", "30", "0", "11", "10", "21", "0", "31", "0",
        "40", "0.5", "41", "0", "42", "6.283185307179586",                                          // green, 20 x 10
    }));
    image.DrawMatrix = YUp(100);
    const TBitmap32 b = Render(image, 100, 100);
    EXPECT_GT(CountNear(b, 50, 90, Red, 0), 0) << "line";
    EXPECT_GT(CountNear(b, 10, 90, Red, 1), 0) << "line start";
    EXPECT_EQ(CountNear(b, 50, 95, Red, 2), 0) << "nothing below the line";
    for (auto [x, y] : {std::pair{70, 50}, {30, 50}, {50, 30}, {50, 70}})
        EXPECT_GT(CountNear(b, x, y, Green, 1), 0) << "circle at " << x << "," << y;
    EXPECT_EQ((b.Pixel(50, 50) & 0xFFFFFF), 0u) << "the circle is not filled";
    EXPECT_EQ(CountNear(b, 87, 12, Blue, 4), 81) << "solid filled";
    EXPECT_GT(CountNear(b, 20, 40, 0xFFFFFF00u, 1), 0) << "bulge bows below the chord";
    EXPECT_EQ(CountNear(b, 20, 20, 0xFFFFFF00u, 3), 0) << "and not above";
    EXPECT_GT(CountNear(b, 57, 43, Red, 1), 0) << "arc from 0 to 90 degrees";
    EXPECT_EQ(CountNear(b, 43, 57, Red, 1), 0) << "the arc's other side is not drawn";
    EXPECT_GT(CountNear(b, 30, 80, Green, 1), 0) << "ellipse end of its major axis";
    EXPECT_GT(CountNear(b, 20, 75, Green, 1), 0) << "ellipse end of its minor axis";
    EXPECT_EQ(CountNear(b, 20, 65, Green, 1), 0) << "the minor axis is half the major";
    EXPECT_EQ(b.Pixel(5, 5), Black) << "background";
}

TEST(CadRenderTest, ColoursFollowLayerBlockIndexTrueColourAndDrawMode)
{
    const QByteArray text = Drawing(
        {
            "0", "LINE", "8", "RED", "10", "0", "20", "10", "11", "100", "21", "10",              // by layer
            "0", "LINE", "8", "0", "62", "7", "10", "0", "20", "30", "11", "100", "21", "30",     // white
            "0", "LINE", "8", "0", "420", "255", "10", "0", "20", "50", "11", "100", "21", "50",  // true colour blue
            "0", "INSERT", "8", "0", "62", "3", "2", "B", "10", "0", "20", "70",                 // by block: green
        },
        {"0", "BLOCK", "8", "0", "2", "B", "70", "0", "10", "0", "20", "0", "0", "LINE", "8", "0", "62", "0", "10",
         "0", "20", "0", "11", "100", "21", "0", "0", "ENDBLK"});
    TsgCADdxfImage image;
    image.LoadFromBytes(text);
    image.DrawMatrix = YUp(100);
    struct TCase {
        const char* Name;
        TsgDXFDrawMode Mode;
        quint32 Background, Default;
        quint32 Expected[4];   // the rows 90, 70, 50, 30
    };
    const quint32 gray = [](int r, int g, int b) {
        const int v = (r * 30 + g * 59 + b * 11) / 100;
        return 0xFF000000u | quint32(v) << 16 | quint32(v) << 8 | quint32(v);
    }(255, 0, 0);
    const TCase cases[] = {
        {"normal on black", dmNormal, Black, White, {Red, White, Blue, Green}},
        {"normal on white: white shows in the default colour", dmNormal, White, Black, {Red, Black, Blue, Green}},
        {"black and white", dmBlack, White, Black, {Black, Black, Black, Black}},
        {"grey", dmGray, Black, White, {gray, White, 0xFF000000u | 0x1C1C1C, 0xFF969696u}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        image.DrawMode = c.Mode;
        image.BackgroundColor = c.Background;
        image.DefaultColor = c.Default;
        const TBitmap32 b = Render(image, 100, 100);
        EXPECT_EQ(b.Pixel(2, 2), c.Background);
        int row = 90;
        for (quint32 expected : c.Expected) {
            EXPECT_EQ(b.Pixel(50, row), expected) << "row " << row;
            row -= 20;
        }
    }
}

TEST(CadRenderTest, InsertsNestTheirTransformsAndDrawTheirAttributes)
{
    TsgCADdxfImage image;
    image.LoadFromBytes(Drawing(
        {
            // B turned 90 degrees and doubled at (50, 50): a line up from there, 20 long.
            "0", "INSERT", "8", "0", "2", "B", "10", "50", "20", "50", "41", "2", "42", "2", "50", "90",
            // C at (20, 20) holds B at (10, 0): a line from (30, 20) to (40, 20).
            "0", "INSERT", "8", "0", "2", "C", "10", "20", "20", "20",
            // B with an attribute, in columns 2 x 1 spaced 40.
            "0", "INSERT", "8", "0", "66", "1", "2", "B", "10", "10", "20", "85", "70", "2", "44", "40",
            "0", "ATTRIB", "8", "0", "62", "1", "10", "70", "20", "82", "40", "6", "1", "AB", "2", "TAG", "70", "0",
            "0", "SEQEND", "8", "0",
        },
        {"0", "BLOCK", "8", "0", "2", "B", "70", "2", "10", "0", "20", "0",
         "0", "LINE", "8", "0", "62", "3", "10", "0", "20", "0", "11", "10", "21", "0",
         "0", "ATTDEF", "8", "0", "62", "5", "10", "0", "20", "-5", "40", "4", "1", "X", "2", "TAG", "3", "P", "70", "0",
         "0", "ENDBLK",
         "0", "BLOCK", "8", "0", "2", "C", "70", "0", "10", "0", "20", "0",
         "0", "INSERT", "8", "0", "2", "B", "10", "10", "20", "0", "0", "ENDBLK"}));
    image.DrawMatrix = YUp(100);
    const TBitmap32 b = Render(image, 100, 100);
    EXPECT_GT(CountNear(b, 50, 40, Green, 1), 0) << "turned and scaled";
    EXPECT_GT(CountNear(b, 50, 32, Green, 1), 0);
    EXPECT_EQ(CountNear(b, 60, 50, Green, 2), 0) << "not along x";
    EXPECT_GT(CountNear(b, 35, 80, Green, 1), 0) << "nested";
    EXPECT_GT(CountNear(b, 15, 15, Green, 1), 0) << "first column";
    EXPECT_GT(CountNear(b, 55, 15, Green, 1), 0) << "second column";
    EXPECT_GT(CountMostly(b, 16, QRect(68, 10, 16, 10)), 0) << "the attribute as text";
    EXPECT_EQ(CountColor(b, Blue), 0) << "attribute definitions of a block are not drawn";
}

TEST(CadRenderTest, SmallerThanAPixelIsADotAndOutsideTheViewNothing)
{
    TsgCADdxfImage image;
    image.LoadFromBytes(Drawing({
        "0", "CIRCLE", "8", "0", "62", "3", "10", "10.5", "20", "10.5", "40", "0.1",
        "0", "CIRCLE", "8", "0", "62", "1", "10", "500", "20", "500", "40", "10",
    }));
    image.DrawMatrix = YUp(100);
    const TBitmap32 b = Render(image, 100, 100);
    EXPECT_EQ(CountColor(b, Green), 1);
    EXPECT_EQ(b.Pixel(10, 89), Green);
    EXPECT_EQ(CountColor(b, Red), 0);
}

TEST(CadRenderTest, HatchesFillOrClipTheirPatternToTheBoundary)
{
    // A square 20..80 with a square hole 40..60; solid, then of 45-degree lines 5 apart.
    auto hatch = [](const char* ASolid) {
        return Drawing({"0", "HATCH", "8", "0", "62", "1", "10", "0", "20", "0", "2", ASolid[0] == '1' ? "SOLID" : "ANSI31",
                        "70", ASolid, "71", "0", "91", "2",
                        "92", "2", "72", "0", "73", "1", "93", "4", "10", "20", "20", "20", "10", "80", "20", "20", "10",
                        "80", "20", "80", "10", "20", "20", "80", "97", "0",
                        "92", "2", "72", "0", "73", "1", "93", "4", "10", "40", "20", "40", "10", "60", "20", "40", "10",
                        "60", "20", "60", "10", "40", "20", "60", "97", "0",
                        "75", "0", "76", "1", "52", "0", "41", "1", "77", "0", "78", "1", "53", "45", "43", "0", "44",
                        "0", "45", "-3.5355339", "46", "3.5355339", "79", "0", "98", "0"});
    };
    TsgCADdxfImage image;
    image.LoadFromBytes(hatch("1"));
    image.DrawMatrix = YUp(100);
    TBitmap32 b = Render(image, 100, 100);
    EXPECT_EQ(b.Pixel(30, 70), Red);
    EXPECT_EQ(b.Pixel(50, 50), Black) << "the hole";
    EXPECT_EQ(b.Pixel(10, 10), Black);

    image.LoadFromBytes(hatch("0"));
    b = Render(image, 100, 100);
    int inside = 0, outside = 0, hole = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            if (b.Pixel(x, y) != Red)
                continue;
            const bool inOuter = x >= 19 && x <= 81 && y >= 19 && y <= 81;
            const bool inHole = x >= 41 && x <= 59 && y >= 41 && y <= 59;
            (inOuter ? (inHole ? hole : inside) : outside)++;
        }
    EXPECT_GT(inside, 400) << "about 24 lines across the square";
    EXPECT_LT(inside, 1500) << "lines, not a fill";
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(hole, 0);
}

// Pattern lines keep their dashes: drawn where a dash lies, a gap where the pattern has one, and
// each line's dashes moved along by the offset from the line before.
TEST(CadRenderTest, HatchPatternLinesAreDrawnWithTheirDashes)
{
    // The square 0..100, lines along x from (0, 5.5), each next one 10 up and 5 along; a dash of
    // 10, a gap of 5, a dot, a gap of 5.
    TsgCADdxfImage image;
    image.LoadFromBytes(Drawing({"0", "HATCH", "8", "0", "62", "1", "10", "0", "20", "0", "2", "DASHES", "70", "0",
                                 "71", "0", "91", "1", "92", "2", "72", "0", "73", "1", "93", "4", "10", "0", "20", "0",
                                 "10", "100", "20", "0", "10", "100", "20", "100", "10", "0", "20", "100", "97", "0",
                                 "75", "0", "76", "1", "52", "0", "41", "1", "77", "0", "78", "1", "53", "0", "43", "0",
                                 "44", "5.5", "45", "5", "46", "10", "79", "4", "49", "10", "49", "-5", "49", "0", "49", "-5",
                                 "98", "0"}));
    image.DrawMatrix = YUp(100);
    const TBitmap32 b = Render(image, 100, 100);
    SavePicture(b, QStringLiteral("hatch-dashes.png"));
    // Row 94 holds the line at y 5.5: dashes over 0..10, 20..30, ...; row 84 the next one, from 5.
    for (int x = 2; x < 99; ++x) {
        if (x % 5 == 4 || x % 5 == 0 || x % 5 == 1)
            continue;   // the dashes' ends and the dots, rounded either way
        SCOPED_TRACE(x);
        EXPECT_EQ(b.Pixel(x, 94) == Red, x % 20 < 10) << "the first line";
        EXPECT_EQ(b.Pixel(x, 84) == Red, (x + 15) % 20 < 10) << "the next line, 5 along";
    }
    EXPECT_GE(CountNear(b, 15, 94, Red), 1) << "the dot between the gaps";
    int lit = 0;
    for (int x = 0; x < 100; ++x)
        lit += b.Pixel(x, 94) == Red;
    EXPECT_GT(lit, 40);
    EXPECT_LT(lit, 62) << "not continuous";
}

TEST(CadRenderTest, SplinesAreDrawnAlongTheirCurve)
{
    // A quadratic curve from (0, 0) to (2, 0) with the control point (1, 2): its middle is (1, 1).
    TsgDXFSpline s;
    s.Degree = 2;
    s.Controls = {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
    s.Knots = {0, 0, 0, 1, 1, 1};
    s.Loads(nullptr);
    ASSERT_GE(s.Curve.size(), 3);
    EXPECT_EQ(s.Curve.first(), (TFPoint{0, 0, 0}));
    EXPECT_EQ(s.Curve.last(), (TFPoint{2, 0, 0}));
    const TFPoint mid = s.Curve[s.Curve.size() / 2];
    EXPECT_NEAR(mid.X, 1, 1e-9);
    EXPECT_NEAR(mid.Y, 1, 1e-9);
    // Weights pull the curve towards their point.
    s.Weights = {1, 3, 1};
    s.Loads(nullptr);
    EXPECT_NEAR(s.Curve[s.Curve.size() / 2].Y, 1.5, 1e-9);
    // Knots that do not fit: the control polygon.
    s.Knots = {0, 1};
    s.Loads(nullptr);
    EXPECT_EQ(s.Curve, s.Controls);
}

TEST(CadRenderTest, TextsDrawAsGlyphsInsideTheirBox)
{
    TsgCADdxfImage image;
    image.LoadFromBytes(Drawing({
        "0", "TEXT", "8", "0", "62", "3", "10", "10", "20", "40", "40", "20", "1", "HI",
        "0", "MTEXT", "8", "0", "62", "5", "10", "10", "20", "90", "40", "10", "71", "1", "1", "AB\\PCD",
    }));
    image.DrawMatrix = YUp(100);
    const TBitmap32 b = Render(image, 100, 100);
    // "HI" 20 high from (10, 40): about 10 to 35 across, rows 40 to 60.
    EXPECT_GT(CountMostly(b, 8, QRect(8, 38, 38, 24)), 40);
    EXPECT_EQ(CountMostly(b, 8, QRect(0, 0, 100, 100)), CountMostly(b, 8, QRect(8, 38, 38, 24)));
    // Two lines of the multi-line text 10 high from the top left (10, 90): the second below the first.
    const int firstLine = CountMostly(b, 0, QRect(8, 9, 40, 13)), secondLine = CountMostly(b, 0, QRect(8, 25, 40, 13));
    EXPECT_GT(firstLine, 10);
    EXPECT_GT(secondLine, 10);
    EXPECT_EQ(CountMostly(b, 0, QRect(0, 0, 100, 100)), firstLine + secondLine);
}

TEST(CadRenderTest, PaperLayoutsDrawModelSpaceThroughTheirViewports)
{
    TsgCADImage image;
    TsgDXFConverter* conv = image.Converter();
    auto line = std::make_unique<TsgDXFLine>();
    line->Point = {0, 0, 0};
    line->Point1 = {100, 100, 0};
    line->SetColor(TsgColorCAD::Index(1));
    conv->Loads(conv->AddEntity(std::move(line)));
    auto layout = std::make_unique<TsgDXFLayout>();
    layout->Name = QStringLiteral("Sheet");
    TsgDXFLayout* paper = conv->AddLayout(std::move(layout));
    // The sheet's own viewport (ID 1) draws nothing; the second shows model space 0..100 at half size
    // in the paper rectangle 10..60.
    for (int id : {1, 2}) {
        auto vp = std::make_unique<TsgDXFViewport>();
        vp->ID = qint16(id);
        vp->Status = 1;
        vp->PSpaceCenter = {35, 35, 0};
        vp->PSpaceWidth = vp->PSpaceHeight = 50;
        vp->MSpaceCenter = {50, 50, 0};
        vp->MSpaceHeight = 100;
        conv->Loads(conv->AddEntity(std::move(vp), paper));
    }
    image.SetCurrentLayout(paper);
    ASSERT_EQ(image.CurrentLayout(), paper);
    image.DrawMatrix = YUp(100);
    const TBitmap32 b = Render(image, 100, 100);
    EXPECT_EQ(b.Pixel(35, 65), Red) << "the middle of the line, at the viewport's centre";
    EXPECT_GT(CountNear(b, 12, 88, Red, 2), 0);
    EXPECT_EQ(CountNear(b, 70, 30, Red, 5), 0) << "nothing beyond the viewport";
}

TEST(CadRenderTest, SpatialIndexFindsWhatALinearSearchFinds)
{
    QRandomGenerator rng(7);
    std::vector<TFRect> boxes;
    for (int i = 0; i < 5000; ++i) {
        TFRect r;
        const double x = rng.bounded(1000.0), y = rng.bounded(1000.0);
        r.Add(x, y);
        if (i % 3)
            r.Add(x + rng.bounded(30.0), y + rng.bounded(30.0));
        boxes.push_back(i % 97 == 0 ? TFRect{} : r);
    }
    TsgSpatialIndex index;
    index.Build(boxes);
    EXPECT_EQ(index.Count(), 5000 - 52);
    std::vector<int> found;
    for (int q = 0; q < 50; ++q) {
        const QRectF area(rng.bounded(1000.0), rng.bounded(1000.0), rng.bounded(200.0), rng.bounded(200.0));
        index.Query(area, found);
        const std::vector<int> expected = LinearSearch(boxes, area);
        EXPECT_EQ(found, expected) << "query " << q;
    }
    // Every sixth box widened far (a text's glyph reach) and packed apart; none, or all, apart;
    // a list of marks shorter than the boxes.
    std::vector<TFRect> widened = boxes;
    std::vector<bool> sixth(boxes.size(), false);
    for (size_t i = 0; i < boxes.size(); i += 6)
        if (!widened[i].IsEmpty()) {
            widened[i] = {widened[i].Left - 80, widened[i].Top + 80, widened[i].Right + 80, widened[i].Bottom - 80};
            sixth[i] = true;
        }
    for (const std::vector<bool>& apart : {sixth, std::vector<bool>(boxes.size(), true), std::vector<bool>(),
                                           std::vector<bool>(sixth.begin(), sixth.begin() + 1234)}) {
        SCOPED_TRACE(apart.size());
        index.Build(widened, apart);
        EXPECT_EQ(index.Count(), 5000 - 52);
        for (int q = 0; q < 60; ++q) {
            const QRectF area(rng.bounded(1000.0), rng.bounded(1000.0), rng.bounded(q < 50 ? 200.0 : 1000.0),
                              rng.bounded(q < 50 ? 200.0 : 5.0));
            index.Query(area, found);
            EXPECT_EQ(found, LinearSearch(widened, area)) << "query " << q;
        }
    }
    // Tight boxes (the boxes before widening, every fifth moved off its wide one, or all moved
    // far off theirs) of scales 1 to 9, an infinite scale for every fourth (none); those of items
    // not apart, past the list of marks or past a shorter list of tight boxes are never read. By
    // a query's stretch and limit, none, some or all items apart hold theirs; a NaN stretch holds
    // none. The last query meets the far tight boxes and no wide box.
    const struct {
        size_t Marks, Tight;
        double Stretch, Below, Off;
    } tightCases[] = {{5000, 5000, 1, 5.5, 0},  {5000, 5000, 0.5, 100, 0},          {5000, 5000, 2, 1, 0},
                      {1234, 5000, 1, 5.5, 0},  {5000, 2000, 1, 5.5, 0},            {5000, 5000, 1, 5.5, 2000},
                      {5000, 5000, 0.5, 100, 2000}, {5000, 5000, std::nan(""), 100, 0}, {5000, 0, 1, 100, 0}};
    for (const auto& t : tightCases) {
        SCOPED_TRACE(testing::Message() << t.Marks << " marks, " << t.Tight << " tight, stretch " << t.Stretch
                                        << ", moved " << t.Off);
        std::vector<TsgSpatialIndex::TTight> tight(t.Tight);
        for (size_t i = 0; i < t.Tight; ++i) {
            const TFRect& b = boxes[i];
            const double off = t.Off + (i % 5 == 0 ? 300 : 0);
            const TFRect own = sixth[i] ? TFRect{b.Left + off, b.Top, b.Right + off, b.Bottom}
                                        : TFRect{5000, 6000, 6000, 5000};
            tight[i] = {own, i % 4 == 0 ? std::numeric_limits<double>::infinity() : double(1 + i % 9)};
        }
        const std::vector<bool> apart(sixth.begin(), sixth.begin() + std::ptrdiff_t(t.Marks));
        index.Build(widened, apart, tight);
        std::vector<TFRect> held = widened;
        for (size_t i = 0; i < std::min(t.Marks, t.Tight); ++i)
            if (apart[i] && tight[i].Scale * t.Stretch < t.Below)
                held[i] = tight[i].Box;
        for (int q = 0; q <= 60; ++q) {
            const QRectF area =
                q == 60 ? QRectF(1500, -100, 2000, 1300)
                        : QRectF(rng.bounded(1000.0), rng.bounded(1000.0), rng.bounded(q < 50 ? 200.0 : 1000.0),
                                 rng.bounded(q < 50 ? 200.0 : 5.0));
            index.Query(area, found, t.Stretch, t.Below);
            EXPECT_EQ(found, LinearSearch(held, area)) << "query " << q;
            index.Query(area, found);
            EXPECT_EQ(found, LinearSearch(widened, area)) << "query " << q << " without a stretch";
        }
    }
    index.Build({});
    index.Query(QRectF(0, 0, 1e9, 1e9), found);
    EXPECT_TRUE(found.empty());
}

TEST(CadRenderTest, BandsGiveThePictureOfOneWholeRender)
{
    for (const QString& name : {QStringLiteral("sample_r14.dxf"), QStringLiteral("entities-2d.dxf")}) {
        SCOPED_TRACE(name.toStdString());
        TsgCADdxfImage image;
        image.LoadFromFile(testsupport::FixtureDir() + QStringLiteral("/cad/") + name);
        FitToBuffer(image, 640, 480);
        const TBitmap32 whole = Render(image, 640, 480, 1);
        EXPECT_GT(640 * 480 - CountColor(whole, Black), 2000) << "something is drawn";
        for (int bands : {3, 16}) {
            const TBitmap32 banded = Render(image, 640, 480, bands);
            EXPECT_LE(DifferentPixels(whole.Image(), banded.Image()), 640 * 480 / 1000) << bands << " bands";
        }
        // Zoomed in: the index culls, the picture is the same in bands.
        QTransform zoom = image.DrawMatrix;
        image.DrawMatrix = zoom * QTransform::fromScale(4, 4) * QTransform::fromTranslate(-960, -720);
        const TBitmap32 near1 = Render(image, 640, 480, 1);
        const TBitmap32 near16 = Render(image, 640, 480, 16);
        EXPECT_LE(DifferentPixels(near1.Image(), near16.Image()), 640 * 480 / 1000);
    }
}

TEST(CadRenderTest, SampleDrawingsRenderInEveryModeAndTurned)
{
    struct TMode {
        const char* Name;
        TsgDXFDrawMode Mode;
        quint32 Background, Default;
        double Rotation;
    };
    const TMode modes[] = {
        {"colour", dmNormal, Black, White, 0},
        {"white", dmNormal, White, Black, 0},
        {"bw", dmBlack, White, Black, 0},
        {"gray", dmGray, Black, White, 0},
        {"turned90", dmNormal, Black, White, 90},
    };
    QStringList files = {testsupport::FixtureDir() + QStringLiteral("/cad/sample_r14.dxf")};
    for (const QString& f : SampleFiles())
        if (f.endsWith(QLatin1String("example_2000.dxf")) || f.endsWith(QLatin1String("/TS1.dxf")))
            files << f;
    for (const QString& file : files) {
        TsgCADdxfImage image;
        image.LoadFromFile(file);
        for (const TMode& m : modes) {
            SCOPED_TRACE(m.Name);
            image.DrawMode = m.Mode;
            image.BackgroundColor = m.Background;
            image.DefaultColor = m.Default;
            FitToBuffer(image, 1200, 900, m.Rotation);
            const TBitmap32 b = Render(image, 1200, 900, 0);
            const int drawn = 1200 * 900 - CountColor(b, m.Background);
            EXPECT_GT(drawn, 1000);
            EXPECT_LT(drawn, 1200 * 900 / 2);
            if (m.Mode != dmNormal) {
                int coloured = 0;
                for (int y = 0; y < b.Height(); ++y)
                    for (int x = 0; x < b.Width(); ++x) {
                        const quint32 px = b.Pixel(x, y);
                        coloured += RedComponent(px) != GreenComponent(px) || GreenComponent(px) != BlueComponent(px);
                    }
                EXPECT_EQ(coloured, 0) << "nothing in colour";
            }
            const QString base = QFileInfo(file).completeBaseName();
            EXPECT_FALSE(SavePicture(b, QStringLiteral("cad_%1_%2.png").arg(base, QLatin1String(m.Name))).isEmpty());
        }
    }
}

namespace {

// Queries that find many items give them in ascending order too (they take another way).
TEST(CadRenderTest, LargeQueriesFindWhatALinearSearchFindsInOrder)
{
    QRandomGenerator rng(8);
    std::vector<TFRect> boxes;
    for (int i = 0; i < 20000; ++i) {
        TFRect r;
        const double x = rng.bounded(1000.0), y = rng.bounded(1000.0);
        r.Add(x, y);
        r.Add(x + rng.bounded(5.0), y + rng.bounded(5.0));
        boxes.push_back(i % 101 == 0 ? TFRect{} : r);
    }
    TsgSpatialIndex index;
    index.Build(boxes);
    std::vector<int> found;
    for (const QRectF& area : {QRectF(-10, -10, 2000, 2000), QRectF(0, 0, 1000, 500), QRectF(300, 0, 100, 1000),
                               QRectF(500, 500, 40, 40)}) {
        index.Query(area, found);
        const std::vector<int> expected = LinearSearch(boxes, area);
        EXPECT_EQ(found, expected) << area.width() << " x " << area.height();
    }
}

// A run of items that a query meets whole is taken without reading their boxes: the same
// items as a linear search finds, in order, with boxes on the query's edges, of no size, and
// with their bottom above their top (a box the index keeps, which no rectangle inside the
// run's outer box need meet), in indexes of one leaf, of two and of several levels.
TEST(CadRenderTest, QueriesMeetingRunsWholeFindWhatALinearSearchFinds)
{
    QRandomGenerator rng(12);
    std::vector<QRectF> areas = {QRectF(-1, -1, 202, 202), QRectF(0, 0, 200, 200), QRectF(50, 50, 0, 0),
                                 QRectF(0, 100, 200, 0), QRectF(120, 130, -40, -60), QRectF(10, 10, 3, 180)};
    // Bands across the whole width, as a render in 16 bands asks.
    for (int k = 0; k < 16; ++k)
        areas.emplace_back(-1, k * 12.5 - 1, 202, 14.5);
    for (int q = 0; q < 40; ++q)
        areas.emplace_back(rng.bounded(200), rng.bounded(200), rng.bounded(120), rng.bounded(120));
    for (int count : {9, 16, 17, 300, 40000}) {
        SCOPED_TRACE(count);
        std::vector<TFRect> boxes;
        for (int i = 0; i < count; ++i) {
            const double x = rng.bounded(200), y = rng.bounded(200);
            const double w = rng.bounded(4), h = rng.bounded(4);
            if (i % 7 == 3)
                boxes.push_back({x, y, x + w, y + h + 1});   // bottom above top
            else if (i % 53 == 0)
                boxes.push_back(TFRect{});
            else
                boxes.push_back({x, y + h, x + w, y});
        }
        TsgSpatialIndex index;
        index.Build(boxes);
        std::vector<int> found;
        for (const QRectF& area : areas) {
            index.Query(area, found);
            EXPECT_EQ(found, LinearSearch(boxes, area.normalized())) << area.x() << ", " << area.y() << " "
                                                                       << area.width() << " x " << area.height();
        }
    }
}

// Boxes through turned and sheared matrices are mapped inline: the bits of QTransform's
// mapRect for every matrix, including those it takes for a scale (a turn within its fuzzy
// zero) and a perspective, and boxes of no size, of signed zeros, far out, across the origin
// and upside down.
TEST(CadRenderTest, BoxesMapToTheBitsOfTheTransformsRectangles)
{
    const auto turned = [](double AAngle, double ASx, double ASy, double AShear = 0) {
        return TurnedView(AAngle, ASx, ASy, AShear, {-3.25, 7.5});
    };
    const QTransform matrices[] = {
        turned(33, 0.189, -0.189), turned(90, 1, 1), turned(180, 2, 2), turned(-117, 0.31, 3.7),
        turned(250, -1, 1), turned(0, 1, 1, 0.4), turned(1e-13, 0.19, -0.19), turned(2e-10, 0.19, -0.19),
        turned(0, 0.19, -0.19), QTransform(), QTransform::fromTranslate(5, -5),
        QTransform(1, 0.2, 0.001, 0.3, 1, 0, 10, 20, 1), QTransform(0.5, 1e-13, 0, -1e-13, 0.5, 0, 1, 2, 1),
        // About the origin: the corners' last bits and the zeros' signs are not lost in a shift.
        QTransform().rotate(33), QTransform().rotate(-117).scale(0.31, -3.7), QTransform(0, -1, 1, 0, -0.0, -0.0),
        QTransform(0.8, 0.6, -0.6, 0.8, -0.0, -0.0)};
    QRandomGenerator rng(21);
    std::vector<TFRect> boxes = {{0, 0, 0, 0}, {-0.0, 0.0, 0.0, -0.0}, {-1e300, 1e300, 1e300, -1e300},
                                 {1e-300, 2e-300, 3e-300, 1e-300}, {5, 1, 6, 4}};
    // Not a number in a corner or two: the bounds take what QTransform's comparisons take.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const TFRect& b : {TFRect{nan, 4, 2, 1}, TFRect{-1, nan, 2, 1}, TFRect{-1, 4, nan, nan}, TFRect{nan, nan, nan, nan},
                            TFRect{1, 4, 2, -nan}})
        boxes.push_back(b);
    for (int i = 0; i < 400; ++i) {
        const double x = rng.bounded(20000.0) - 10000, y = rng.bounded(20000.0) - 10000;
        boxes.push_back({x, y + rng.bounded(30.0), x + rng.bounded(30.0), y});
    }
    // Across the origin, where the near corner plus the size is not always the far corner.
    for (int i = 0; i < 100; ++i) {
        const double left = rng.bounded(3.0) - 3, bottom = rng.bounded(3.0) - 3;
        boxes.push_back({left, rng.bounded(3.0), rng.bounded(3.0), bottom});
    }
    for (size_t k = 0; k < std::size(matrices); ++k)
        for (const TFRect& b : boxes) {
            const QRectF plain = matrices[k].mapRect(QRectF(QPointF(b.Left, b.Bottom), QPointF(b.Right, b.Top)));
            const QRectF mapped = sgMapBox(matrices[k], b);
            const double p[4] = {plain.x(), plain.y(), plain.width(), plain.height()};
            const double q[4] = {mapped.x(), mapped.y(), mapped.width(), mapped.height()};
            ASSERT_EQ(std::memcmp(p, q, sizeof p), 0) << "matrix " << k << ", box " << b.Left << " " << b.Bottom
                                                      << " " << b.Right << " " << b.Top;
        }
}

// A text is dropped as far below half a pixel when its height times the matrix's stretch is:
// its height in pixels, worked out as the text's drawing does, is then below half a pixel at
// every angle. The stretch is the largest singular value (at most the Frobenius norm).
TEST(CadRenderTest, TextsBelowHalfAPixelByTheStretchAreBelowItAtEveryAngle)
{
    const auto view = [](double AAngle, double ASx, double ASy, double AShear = 0) {
        return TurnedView(AAngle, ASx, ASy, AShear, {-5000, -2800});
    };
    const QTransform matrices[] = {
        view(0, 0.189, -0.189), view(33, 0.189, -0.189), view(-117, 0.31, 3.7), view(0, 1, 1, 0.4),
        view(20, 1.6, 0.7), view(150, 1, -1.02), view(90, 1e-120, 3e-120), view(10, 1e140, 2e140),
        view(45, 0.189, -0.189, 3), QTransform(1, 1, 1, 1, 0, 0), QTransform(1, 0, 0, 1e-300, 0, 0),
        QTransform(0, -2, 2, 0, -0.0, -0.0), QTransform().rotate(1e-13).scale(0.19, -0.19)};
    const TFPoint bases[] = {{0, 0, 0}, {1234.5, -987.25, 0}, {1e5, 3e4, 0}};
    const double threshold = 0.5 * (1 - 1e-6);
    for (size_t k = 0; k < std::size(matrices); ++k) {
        SCOPED_TRACE(k);
        const QTransform& m = matrices[k];
        const double stretch = sgMatrixStretch(m);
        const double frobenius =
            std::sqrt(m.m11() * m.m11() + m.m12() * m.m12() + m.m21() * m.m21() + m.m22() * m.m22());
        ASSERT_GT(stretch, 0);
        EXPECT_LE(stretch, frobenius * (1 + 1e-6));
        double longest = 0;
        for (int i = 0; i < 3600; ++i) {
            const double a = i * std::numbers::pi / 1800;
            longest = std::max(longest, std::hypot(m.m11() * std::cos(a) + m.m21() * std::sin(a),
                                                   m.m12() * std::cos(a) + m.m22() * std::sin(a)));
        }
        EXPECT_GE(longest, stretch * (1 - 1e-5)) << "the stretch is the longest any vector is made";
        if (!std::isfinite(threshold / stretch) || threshold / stretch == 0)
            continue;
        double height = threshold / stretch;
        while (height * stretch >= threshold)
            height = std::nextafter(height, 0.0);
        for (const TFPoint& base : bases)
            for (int i = 0; i < 720; ++i) {
                const double a = i * 0.5 * std::numbers::pi / 180;
                const QPointF p0 = m.map(QPointF(base.X, base.Y));
                const QPointF up = m.map(QPointF(base.X - std::sin(a) * height, base.Y + std::cos(a) * height)) - p0;
                ASSERT_LT(std::hypot(up.x(), up.y()), 0.5) << "angle " << i * 0.5 << ", base " << base.X;
            }
    }
    EXPECT_TRUE(std::isinf(sgMatrixStretch(QTransform(1, 0, 0.001, 0, 1, 0, 0, 0, 1))));
    EXPECT_EQ(sgMatrixStretch(QTransform(0, 0, 0, 0, 5, 5)), 0);
    EXPECT_TRUE(std::isnan(sgMatrixStretch(QTransform(std::nan(""), 0, 0, 1, 0, 0))));
}

// Texts of heights about half a pixel (those just below it draw nothing, and reach nothing)
// across the bands' edges, through turned, sheared and uneven views: bands draw one whole
// render, and an edit of a text's height and content draws what a drawing made so draws.
TEST(CadRenderTest, BandsDrawTextsAboutHalfAPixelAsOneWholeRender)
{
    const auto build = [](TsgCADImage& AImage, bool AEdited) {
        TsgDXFConverter* conv = AImage.Converter();
        std::vector<TsgDXFText*> texts;
        for (int row = 0; row < 30; ++row)
            for (int col = 0; col < 40; ++col) {
                const int n = row * 40 + col;
                auto t = std::make_unique<TsgDXFText>();
                t->Point = {col * 5.0 + (n % 3) * 0.7, row * 5.0 + (n % 5) * 0.3, 0};
                t->Height = 0.05 + (n % 23) * 0.012;
                t->Rotation = n * 37 % 360;
                t->Text = n % 2 ? QStringLiteral("WMg") : QStringLiteral("Wj");
                t->SetColor(TsgColorCAD::Index(1 + n % 7));
                texts.push_back(static_cast<TsgDXFText*>(conv->AddEntity(std::move(t))));
            }
        // Raised past half a pixel, and a text of none given one, as an edit would between renders.
        const auto edit = [texts] {
            for (size_t i = 5; i < texts.size(); i += 97)
                texts[i]->Height *= 3;
            texts[40]->Text = QStringLiteral("WWW");
        };
        if (!AEdited)
            texts[40]->Text.clear();
        else
            edit();
        for (TsgDXFText* t : texts)
            conv->Loads(t);
        return std::function<void()>([=] {
            edit();
            for (TsgDXFText* t : texts)
                t->Loads(conv);
        });
    };
    const auto view = [](double AAngle, double ASx, double ASy, double AShear) {
        QTransform m = QTransform::fromTranslate(-100, -75);
        m *= QTransform().scale(ASx, ASy);
        m *= QTransform().shear(AShear, 0);
        m *= QTransform().rotate(AAngle);
        return m * QTransform::fromTranslate(320, 240);
    };
    const QTransform views[] = {view(0, 2.9, -2.9, 0), view(30, 2.9, -2.9, 0), view(-70, 2.5, -2.6, 0),
                                view(0, 3, -3, 0.5), view(20, 4, -1.2, 0), view(200, 1.9, 3.1, 0.2)};
    for (size_t v = 0; v < std::size(views); ++v) {
        SCOPED_TRACE(v);
        TsgCADImage image, edited;
        const std::function<void()> editNow = build(image, false);
        build(edited, true);
        image.DrawMatrix = edited.DrawMatrix = views[v];
        for (int step = 0; step < 2; ++step) {
            const TBitmap32 whole = Render(image, 640, 480, 1);
            ASSERT_GT(640 * 480 - CountColor(whole, Black), 200) << "something is drawn";
            for (int bands : {3, 16})
                EXPECT_EQ(DifferentPixels(whole.Image(), Render(image, 640, 480, bands).Image(), 0), 0)
                    << bands << " bands, step " << step;
            if (step == 1)
                EXPECT_EQ(DifferentPixels(whole.Image(), Render(edited, 640, 480, 16).Image(), 0), 0);
            else
                editNow();
        }
    }
}

// Dots of entities smaller than a pixel are set straight into the band's pixels in model
// space, and filled by the painter through a paper viewport: the same drawing shown 1:1 through
// a viewport larger than the buffer gives the same picture, in one band and in many.
TEST(CadRenderTest, DotsSetDirectlyAreThoseThePainterFills)
{
    TsgCADImage image;
    TsgDXFConverter* conv = image.Converter();
    QRandomGenerator rng(4);
    for (int i = 0; i < 3000; ++i) {
        std::unique_ptr<TsgDXFEntity> e;
        const TFPoint p{rng.bounded(200.0), rng.bounded(150.0), 0};
        if (i % 3 == 0) {
            auto point = std::make_unique<TsgDXFPoint>();
            point->Point = p;
            e = std::move(point);
        } else if (i % 3 == 1) {
            auto c = std::make_unique<TsgDXFCircle>();
            c->Point = p;
            c->Radius = 0.2;
            e = std::move(c);
        } else {
            auto l = std::make_unique<TsgDXFLine>();
            l->Point = p;
            l->Point1 = {p.X + 0.3, p.Y + 0.4, 0};
            e = std::move(l);
        }
        e->SetColor(TsgColorCAD::Index(1 + i % 6));
        conv->Loads(conv->AddEntity(std::move(e)));
    }
    image.DrawMatrix = YUp(150);
    const TBitmap32 model = Render(image, 200, 150);
    EXPECT_GT(200 * 150 - CountColor(model, Black), 1500);

    auto layout = std::make_unique<TsgDXFLayout>();
    layout->Name = QStringLiteral("Sheet");
    TsgDXFLayout* paper = conv->AddLayout(std::move(layout));
    auto vp = std::make_unique<TsgDXFViewport>();
    vp->ID = 2;
    vp->Status = 1;
    vp->PSpaceCenter = vp->MSpaceCenter = {100, 75, 0};
    vp->PSpaceWidth = 400;
    vp->PSpaceHeight = vp->MSpaceHeight = 300;
    conv->Loads(conv->AddEntity(std::move(vp), paper));
    image.SetCurrentLayout(paper);
    for (int bands : {1, 7}) {
        const TBitmap32 sheet = Render(image, 200, 150, bands);
        EXPECT_EQ(DifferentPixels(model.Image(), sheet.Image(), 0), 0) << bands << " bands";
    }
}

} // namespace

// The index kept between renders follows every change of the layout: moved, removed, added and
// replaced entities draw where they are now, on small layouts and on layouts checked in pieces.
TEST(CadRenderTest, EditsBetweenRendersDrawTheLayoutAsItIsNow)
{
    for (int filler : {0, 60000}) {
        SCOPED_TRACE(filler);
        TsgCADImage image;
        TsgDXFConverter* conv = image.Converter();
        TsgDXFLayout* model = conv->ModelLayout();
        auto addLine = [&](double X1, double Y1, double X2, double Y2, int AColor) {
            auto l = std::make_unique<TsgDXFLine>();
            l->Point = {X1, Y1, 0};
            l->Point1 = {X2, Y2, 0};
            l->SetColor(TsgColorCAD::Index(AColor));
            auto* e = static_cast<TsgDXFLine*>(conv->AddEntity(std::move(l)));
            conv->Loads(e);
            return e;
        };
        // Lines through pixel centres (y + 0.5). Tiny blue lines in the bottom left corner make the layout large.
        for (int i = 0; i < filler; ++i)
            addLine(1 + (i % 20) * 0.01, 1, 1 + (i % 20) * 0.01, 1.005, 5);
        TsgDXFLine* red = addLine(10, 80.5, 30, 80.5, 1);
        image.DrawMatrix = YUp(100);
        const auto row = [](double Y) { return 100 - 1 - int(Y); };

        TBitmap32 b = Render(image, 100, 100, 4);
        EXPECT_EQ(b.Pixel(20, row(80)), Red);

        // Moved out of the view along y and back in elsewhere: the box changes.
        red->Point = {50, 20.5, 0};
        red->Point1 = {70, 20.5, 0};
        conv->Loads(red);
        b = Render(image, 100, 100, 4);
        EXPECT_EQ(b.Pixel(20, row(80)), Black);
        EXPECT_EQ(b.Pixel(60, row(20)), Red);

        // A new entity far from the old ones is found.
        TsgDXFLine* green = addLine(80, 90.5, 95, 90.5, 3);
        b = Render(image, 100, 100, 4);
        EXPECT_EQ(b.Pixel(85, row(90)), Green);

        // Removed: nothing where it was.
        std::unique_ptr<TsgDXFEntity> taken = model->Extract(red);
        ASSERT_TRUE(taken);
        b = Render(image, 100, 100, 4);
        EXPECT_EQ(b.Pixel(60, row(20)), Black);
        EXPECT_EQ(b.Pixel(85, row(90)), Green);

        // Freed and replaced by one of the same box in the green line's place in the list.
        taken.reset();
        model->Extract(green).reset();
        addLine(80, 90.5, 95, 90.5, 1);
        b = Render(image, 100, 100, 4);
        EXPECT_EQ(b.Pixel(85, row(90)), Red);
        EXPECT_EQ(CountColor(b, Red), 16);
        EXPECT_EQ(CountColor(b, Green), 0);
    }
}

// Lines of one colour in a row are drawn together, yet every entity still covers what came
// before it and lies under what comes after, whatever its kind.
TEST(CadRenderTest, LinesOfOnePenKeepTheDrawingOrder)
{
    TsgCADdxfImage image;
    image.LoadFromBytes(Drawing({
        "0", "LINE", "8", "0", "62", "1", "10", "10", "20", "50.5", "11", "90", "21", "50.5",   // red, under
        "0", "LINE", "8", "0", "62", "1", "10", "10", "20", "60.5", "11", "90", "21", "60.5",   // red, under
        "0", "SOLID", "8", "0", "62", "5", "10", "40", "20", "40", "11", "60", "21", "40", "12", "40", "22", "70",
        "13", "60", "23", "70",                                                                 // blue square over both
        "0", "LINE", "8", "0", "62", "1", "10", "50.5", "20", "10", "11", "50.5", "21", "90",   // red, over the square
        "0", "POINT", "8", "0", "62", "3", "10", "45.5", "20", "50.5",                          // green dot over it all
        "0", "LINE", "8", "0", "62", "1", "10", "40", "20", "30.5", "11", "60", "21", "30.5",   // red after the dot
    }));
    image.DrawMatrix = YUp(100);
    for (int bands : {1, 3}) {
        SCOPED_TRACE(bands);
        const TBitmap32 b = Render(image, 100, 100, bands);
        EXPECT_EQ(b.Pixel(20, 49), Red) << "first line outside the square";
        EXPECT_EQ(b.Pixel(20, 39), Red) << "second line outside the square";
        EXPECT_EQ(b.Pixel(45, 49), Green) << "the dot over the first line and the square";
        EXPECT_EQ(b.Pixel(55, 49), Blue) << "the square over the first line";
        EXPECT_EQ(b.Pixel(55, 39), Blue) << "the square over the second line";
        EXPECT_EQ(b.Pixel(50, 45), Red) << "the upright line over the square";
        EXPECT_EQ(b.Pixel(50, 69), Red) << "the last line";
    }
}

namespace {

// One curve of the drawing's units at the origin, as DXF lines, and the same curve as points
// of its parameter in [0, 1].
struct TCurveCase {
    const char* Name;
    QList<QByteArray> Lines;
    std::function<QPointF(double)> At;
};

QByteArray DrawingOf(const QList<QByteArray>& AEntity)
{
    QByteArray text = Drawing({});
    QByteArray entity;
    for (const QByteArray& line : AEntity)
        entity += line + "\r\n";
    return text.insert(text.lastIndexOf("ENDSEC") - 3, entity);
}

QByteArray Num(double V) { return QByteArray::number(V, 'g', 17); }

} // namespace

// Curves take as many segments as their size on the screen needs, and the points of a hair
// line inside one pixel are merged: from under two pixels to hundreds of pixels across, the
// pixels stay those of the curve flattened very finely (drawn by the painter from 20,000 points):
// none further than a pixel from the fine curve's, and few that differ at all.
TEST(CadRenderTest, CurvesLargeAndSmallKeepThePixelsOfTheFineCurve)
{
    constexpr double R = 10, Pi = std::numbers::pi;
    const double a0 = 30 * Pi / 180, a1 = 250 * Pi / 180, axis = 30 * Pi / 180, ratio = 0.4;
    const TCurveCase cases[] = {
        {"circle", {"0", "CIRCLE", "8", "0", "62", "3", "10", "0", "20", "0", "40", Num(R)},
         [&](double t) { return QPointF(R * std::cos(2 * Pi * t), R * std::sin(2 * Pi * t)); }},
        {"arc", {"0", "ARC", "8", "0", "62", "1", "10", "0", "20", "0", "40", Num(R), "50", "30", "51", "250"},
         [&](double t) {
             const double a = a0 + (a1 - a0) * t;
             return QPointF(R * std::cos(a), R * std::sin(a));
         }},
        // A bulge of 1 from (-R, 0) to (R, 0): the half circle below the chord.
        {"bulge",
         {"0", "LWPOLYLINE", "8", "0", "62", "5", "90", "2", "70", "0", "10", Num(-R), "20", "0", "42", "1", "10",
          Num(R), "20", "0"},
         [&](double t) { return QPointF(R * std::cos(Pi + Pi * t), R * std::sin(Pi + Pi * t)); }},
        {"ellipse",
         {"0", "ELLIPSE", "8", "0", "62", "2", "10", "0", "20", "0", "30", "0", "11", Num(R * std::cos(axis)), "21",
          Num(R * std::sin(axis)), "31", "0", "40", Num(ratio), "41", "0", "42", Num(2 * Pi)},
         [&](double t) {
             const double x = R * std::cos(2 * Pi * t), y = R * ratio * std::sin(2 * Pi * t);
             return QPointF(x * std::cos(axis) - y * std::sin(axis), x * std::sin(axis) + y * std::cos(axis));
         }},
    };
    // Pixels per drawing unit: radii of 0.7 to 450 pixels.
    for (const double scale : {0.07, 0.12, 0.25, 0.6, 1.5, 4.0, 12.0, 45.0})
        for (const TCurveCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.Name << " of " << R * scale << " pixels");
            TsgCADdxfImage image;
            image.LoadFromBytes(DrawingOf(c.Lines));
            ASSERT_EQ(image.EntityCount(), 1);
            const int size = int(std::ceil(2 * R * scale)) + 12;
            // Off the pixel grid, so that no point of the curve sits on a pixel's edge.
            image.DrawMatrix = QTransform(scale, 0, 0, -scale, size / 2.0 + 0.37, size / 2.0 + 0.21);
            const TBitmap32 drawn = Render(image, size, size);
            quint32 ink = 0;
            for (int y = 0; y < size && !ink; ++y)
                for (int x = 0; x < size && !ink; ++x)
                    if (drawn.Pixel(x, y) != Black)
                        ink = drawn.Pixel(x, y);
            ASSERT_NE(ink, 0u) << "something is drawn";
            TBitmap32 fine(size, size);
            {
                QPainter& p = fine.Painter();
                p.fillRect(QRect(0, 0, size, size), Qt::black);
                p.setRenderHint(QPainter::Antialiasing, false);
                p.setPen(QPen(QColor::fromRgba(ink), 0));
                QPolygonF points;
                for (int i = 0; i <= 20000; ++i)
                    points << image.DrawMatrix.map(c.At(i / 20000.0));
                p.drawPolyline(points);
                fine.EndPaint();
            }
            // Pixels of A's ink with no pixel of B's within one pixel.
            const auto beyondAPixel = [&](const TBitmap32& A, const TBitmap32& B) {
                int n = 0;
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x)
                        n += A.Pixel(x, y) == ink && CountNear(B, x, y, ink, 1) == 0;
                return n;
            };
            EXPECT_EQ(beyondAPixel(drawn, fine), 0);
            EXPECT_EQ(beyondAPixel(fine, drawn), 0);
            const int inked = CountColor(fine, ink);
            const int differ = DifferentPixels(drawn.Image(), fine.Image(), 0);
            // A pixel's worth of curve flips where it runs along a pixel's edge; a quarter of a large
            // curve's pixels at most (a coarser flattening moves far more of them).
            EXPECT_LE(differ, R * scale >= 30 ? inked / 4 : std::max(8, inked / 2))
                << differ << " of " << inked << " pixels differ";
        }
}

// A text's box counts no glyph metrics: wide letters, descenders, alignments and slants reach
// beyond it. A band draws whatever reaches it, as one whole render does, to the pixel.
TEST(CadRenderTest, BandsDrawTextsAsOneWholeRender)
{
    // Texts of every alignment, turned, slanted and widened, in a grid that crosses the bands'
    // edges; the same in a block inserted turned and scaled, with an attribute.
    const char* const words[] = {"WWMMWW", "gjpqy", "MW1", "R1", "Wg"};
    const char* const aligns[][2] = {{"0", "0"}, {"1", "0"}, {"2", "0"}, {"4", "0"}, {"0", "3"}, {"1", "1"}};
    QByteArray texts, inBlock;
    int n = 0;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 4; ++col, ++n) {
            const QByteArray x = QByteArray::number(col * 40), y = QByteArray::number(row * 25);
            const QByteArray height = QByteArray::number(3 + n % 5 * 1.5), angle = QByteArray::number(n * 37 % 360);
            const QByteArray oblique = n % 4 == 1 ? "20" : "0", width = n % 3 == 2 ? "1.6" : "1";
            const auto& a = aligns[n % 6];
            const QByteArray text = Dxf({"0", "TEXT", "8", "0", "62", n % 2 ? "1" : "3", "10", x, "20", y, "11", x,
                                         "21", y, "40", height, "1", words[n % 5], "50", angle, "41", width, "51",
                                         oblique, "72", a[0], "73", a[1]});
            (row < 4 ? texts : inBlock) += text;
        }
    TsgCADdxfImage generated;
    // The texts spliced in: those of the drawing before its insert, those of the block into it.
    QByteArray bytes = Drawing({"0", "INSERT", "8", "0", "66", "1", "2", "T", "10", "20", "20", "-30", "41", "1.5",
                                "42", "0.8", "50", "40", "0", "ATTRIB", "8", "0", "62", "5", "10", "30", "20", "-40",
                                "40", "6", "1", "WWgW", "2", "TAG", "70", "0", "50", "75", "0", "SEQEND"},
                               {"0", "BLOCK", "8", "0", "2", "T", "70", "0", "10", "0", "20", "0", "0", "ENDBLK"});
    bytes.replace(QByteArray("0\r\nENDBLK\r\n"), inBlock + "0\r\nENDBLK\r\n");
    bytes.replace(QByteArray("ENTITIES\r\n"), QByteArray("ENTITIES\r\n") + texts);
    generated.LoadFromBytes(bytes);
    ASSERT_EQ(TextsOf(generated).size(), 17) << "16 texts and the attribute";
    ASSERT_EQ(generated.Converter()->BlockByName(QStringLiteral("T"))->Count(), 4);

    TsgCADdxfImage fixture2d, fixture3d;
    fixture2d.LoadFromFile(testsupport::FixtureDir() + QStringLiteral("/cad/entities-2d.dxf"));
    fixture3d.LoadFromFile(testsupport::FixtureDir() + QStringLiteral("/cad/dwg/entities-3d_2000.dxf"));
    struct TView {
        TsgCADImage* Image;
        double Rotation, Zoom;
    };
    const TView views[] = {{&generated, 0, 1},  {&generated, 30, 1},  {&generated, 90, 1}, {&generated, 200, 1},
                           {&generated, 30, 3}, {&fixture2d, 30, 1},  {&fixture2d, 45, 1}, {&fixture2d, 90, 1},
                           {&fixture3d, 30, 1}, {&fixture3d, 150, 2}};
    for (const TView& v : views) {
        SCOPED_TRACE(testing::Message() << TextsOf(*v.Image).value(0).toStdString() << " turned " << v.Rotation
                                        << " zoom " << v.Zoom);
        FitToBuffer(*v.Image, 640, 480, v.Rotation);
        v.Image->DrawMatrix *= QTransform::fromTranslate(-320, -240) * QTransform::fromScale(v.Zoom, v.Zoom)
                               * QTransform::fromTranslate(320, 240);
        const TBitmap32 whole = Render(*v.Image, 640, 480, 1);
        ASSERT_GT(640 * 480 - CountColor(whole, Black), 1000) << "something is drawn";
        for (int bands : {3, 16}) {
            const TBitmap32 banded = Render(*v.Image, 640, 480, bands);
            const int differ = DifferentPixels(whole.Image(), banded.Image(), 0);
            EXPECT_EQ(differ, 0) << bands << " bands";
            if (v.Image == &generated && bands == 16)
                SavePicture(banded, QStringLiteral("bandtexts-turned%1-zoom%2.png").arg(v.Rotation).arg(v.Zoom));
            if (differ != 0) {
                SavePicture(whole, QStringLiteral("bandtexts-whole.png"));
                SavePicture(banded, QStringLiteral("bandtexts-%1.png").arg(bands));
            }
        }
    }
}

// A hatch's pattern lines are worked out in each band for the part of the hatch in it: every
// band draws each line from the same start to the same end, and so the same pixels.
TEST(CadRenderTest, BandsDrawHatchPatternsAsOneWholeRender)
{
    // A pentagon with a hole, of lines at 37 degrees 2.3 apart, and a triangle of no pattern
    // lines (drawn in the default pattern).
    const QByteArray patterned = Dxf(
        {"0", "HATCH", "8", "0", "62", "1", "10", "0", "20", "0", "2", "USER", "70", "0", "71", "0", "91", "2",
         "92", "2", "72", "0", "73", "1", "93", "5", "10", "0", "20", "0", "10", "97", "20", "11", "10", "120", "20",
         "70", "10", "45", "20", "95", "10", "-10", "20", "60", "97", "0",
         "92", "2", "72", "0", "73", "1", "93", "4", "10", "30", "20", "30", "10", "60", "20", "35", "10", "55",
         "20", "60", "10", "35", "20", "55", "97", "0",
         "75", "0", "76", "1", "52", "0", "41", "1", "77", "0", "78", "1", "53", "37", "43", "0.7", "44", "0.2",
         "45", "-1.3842", "46", "1.8369", "79", "0", "98", "0"});
    const QByteArray plain = Dxf(
        {"0", "HATCH", "8", "0", "62", "3", "10", "0", "20", "0", "2", "USER", "70", "0", "71", "0", "91", "1",
         "92", "2", "72", "0", "73", "1", "93", "3", "10", "60", "20", "-40", "10", "140", "20", "-20", "10", "100",
         "20", "40", "97", "0", "75", "0", "76", "1", "52", "0", "41", "1", "77", "0", "78", "0", "98", "0"});
    QByteArray bytes = Drawing({});
    bytes.replace(QByteArray("ENTITIES\r\n"), QByteArray("ENTITIES\r\n") + patterned + plain);
    TsgCADdxfImage image;
    image.LoadFromBytes(bytes);
    for (const auto& [rotation, zoom] : {std::pair{0.0, 1.0}, {30.0, 1.0}, {200.0, 1.0}, {30.0, 4.0}, {75.0, 2.5}}) {
        SCOPED_TRACE(testing::Message() << "turned " << rotation << " zoom " << zoom);
        FitToBuffer(image, 640, 480, rotation);
        image.DrawMatrix *= QTransform::fromTranslate(-320, -240) * QTransform::fromScale(zoom, zoom)
                            * QTransform::fromTranslate(320, 240);
        const TBitmap32 whole = Render(image, 640, 480, 1);
        ASSERT_GT(CountColor(whole, Red), 2000) << "pattern lines drawn";
        ASSERT_GT(CountColor(whole, Green), zoom == 1 ? 300 : 20) << "default pattern drawn";
        for (int bands : {3, 7, 16}) {
            const TBitmap32 banded = Render(image, 640, 480, bands);
            EXPECT_EQ(DifferentPixels(whole.Image(), banded.Image(), 0), 0) << bands << " bands";
            if (bands == 16 && rotation == 30 && zoom == 1)
                SavePicture(banded, QStringLiteral("bandhatches-turned30.png"));
        }
    }
}

// The palette's colours are pinned: each region's edges, a half-way byte (index 21's blue is 127.5 before
// rounding), the indices outside it, and a hash of all 256 taken from the table as it was computed at start-up.
TEST(CadRenderTest, PaletteIndicesGiveTheirFixedColours)
{
    const struct {
        int Index;
        quint32 Color;
    } cases[] = {{-1, 0xFFFFFFFF}, {0, 0xFFFFFFFF}, {1, 0xFFFF0000}, {7, 0xFFFFFFFF}, {9, 0xFFC0C0C0},
                 {10, 0xFFFF0000}, {11, 0xFFFF8080}, {18, 0xFF4D0000}, {19, 0xFF4D2626}, {20, 0xFFFF4000},
                 {21, 0xFFFF9F80}, {133, 0xFF66CCCC}, {249, 0xFF4D2630}, {250, 0xFF333333}, {255, 0xFFFFFFFF},
                 {256, 0xFFFFFFFF}, {1000, 0xFFFFFFFF}};
    for (const auto& c : cases)
        EXPECT_EQ(sgPaletteColor(c.Index), c.Color) << c.Index;
    quint64 hash = 0xcbf29ce484222325u;
    for (int i = 0; i < 256; ++i)
        hash = (hash ^ sgPaletteColor(i)) * 0x100000001b3u;
    EXPECT_EQ(hash, 0x6f57d2bae220bc25u);

    TsgDXFLayer layer;
    layer.LayerColor = TsgColorCAD::Index(21);
    TsgDXFLine line;
    line.SetLayer(&layer);
    EXPECT_EQ(line.GetColor(0), 0xFFFF9F80u);
    line.SetColor(TsgColorCAD::Index(133));
    EXPECT_EQ(line.GetColor(0), 0xFF66CCCCu);
}

// Curves of many sizes in turn take steps that share the band's table of turns: every point must
// keep the bits it has when each curve works its turn out alone.
TEST(CadRenderTest, CurvesSharingTheTableOfTurnsKeepTheBitsOfTheirOwnTurns)
{
    std::vector<std::unique_ptr<TsgDXFEntity>> entities;
    QRandomGenerator rng(5);
    for (int i = 0; i < 600; ++i) {
        const TFPoint p{rng.bounded(200.0), rng.bounded(120.0), 0};
        const double r = 0.05 + rng.bounded(i % 5 == 0 ? 400.0 : 12.0);
        switch (i % 4) {
        case 0: {
            auto c = std::make_unique<TsgDXFCircle>();
            c->Point = p;
            c->Radius = r;
            entities.push_back(std::move(c));
            break;
        }
        case 1: {
            auto a = std::make_unique<TsgDXFArc>();
            a->Point = p;
            a->Radius = r;
            a->StartAngle = i % 8 == 1 ? 0 : rng.bounded(360.0);
            a->EndAngle = a->StartAngle + (i % 3 ? 120 : -30);
            entities.push_back(std::move(a));
            break;
        }
        case 2: {
            auto pl = std::make_unique<TsgDXFLWPolyline>();
            for (int k = 0; k < 4; ++k) {
                pl->PolyPoints.append({p.X + k * r, p.Y + (k % 2) * r / 2, 0});
                pl->Bulges.append(k % 2 ? -0.5 + rng.bounded(1.0) : 1);
            }
            entities.push_back(std::move(pl));
            break;
        }
        default: {
            auto e = std::make_unique<TsgDXFEllipse>();
            e->Point = p;
            e->RadPt = {r, r / 3, 0};
            e->Ratio = 0.4;
            e->StartAngle = rng.bounded(6.0);
            e->EndAngle = e->StartAngle + 2;
            entities.push_back(std::move(e));
            break;
        }
        }
    }
    // QPicture keeps each polyline's points as doubles: equal bytes are equal points.
    const auto record = [&](const QTransform& AMatrix, TsgCADArcStep* AArc) {
        QPicture picture;
        QPainter p(&picture);
        TsgCADPenState pen;
        TsgCADDrawContext c;
        c.Painter = &p;
        c.Pen = &pen;
        c.Matrix = AMatrix;
        c.PixelClip = QRectF(-1e6, -1e6, 2e6, 2e6);
        c.Color = 0xFF00FF00u;
        c.Arc = AArc;
        for (const auto& e : entities)
            sgDrawEntityDefault(c, e.get());
        p.end();
        return QByteArray(picture.data(), int(picture.size()));
    };
    for (const QTransform& m : {QTransform(3, 0, 0, -3, 10, 400), TurnedView(33, 0.7, 0.7, 0, {300, 200}),
                                TurnedView(-117, 2.5, 1.3, 0.2, {50, 60})}) {
        TsgCADArcStep arc;
        const QByteArray shared = record(m, &arc);
        EXPECT_GT(shared.size(), 100000);
        EXPECT_EQ(shared, record(m, nullptr));
        // The table filled by one view, then reused by another.
        EXPECT_EQ(record(m.inverted().inverted(), &arc), record(m.inverted().inverted(), nullptr));
    }
}

namespace {

// The matrix the block of an insert is drawn through, by QTransform's own calls.
QTransform InsertByCalls(const TsgDXFInsert& I, const TsgDXFBlock& B, int ACol, int ARow, const QTransform& AParent)
{
    QTransform local;
    local.translate(I.Point.X, I.Point.Y);
    local.rotate(I.Angle);
    local.translate(ACol * I.ColSpacing, ARow * I.RowSpacing);
    local.scale(I.Scale.X, I.Scale.Y);
    local.translate(-B.Offset.X, -B.Offset.Y);
    return local * AParent;
}

// Every entry bit for bit, and the type QTransform finds from them.
::testing::AssertionResult SameMatrix(const QTransform& A, const QTransform& B)
{
    const double a[9] = {A.m11(), A.m12(), A.m13(), A.m21(), A.m22(), A.m23(), A.m31(), A.m32(), A.m33()};
    const double b[9] = {B.m11(), B.m12(), B.m13(), B.m21(), B.m22(), B.m23(), B.m31(), B.m32(), B.m33()};
    if (std::memcmp(a, b, sizeof a) == 0 && A.type() == B.type())
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    for (int i = 0; i < 9; ++i)
        failure << a[i] << (a[i] == b[i] ? " " : " != ") << b[i] << "; ";
    return failure << "types " << int(A.type()) << ", " << int(B.type());
}

} // namespace

// An insert's matrix, made without QTransform's calls, is theirs bit for bit: straight, at the
// quarter and half turns the rotation singles out, at a full turn (a sine just off zero), tiny,
// huge and odd angles; scales negative, zero, about one; points, offsets and spacings about zero;
// in every cell of an array; inside views of every type and inside other inserts.
TEST(CadRenderTest, InsertMatricesAreTheBitsOfTheTransformsCalls)
{
    const double angles[] = {0,     -0.0,  90,    180,   270,  -90,   -270, -180, 360,  -360, 720,    45,
                             33.3,  1e-13, -1e-7, 1e-10, 5e-5, 1e300, 1e10, 89.999999999999, 179.99999999999997, 0.5};
    const TFPoint scales[] = {{1, 1, 1},     {2, -3, 1},         {-1, 1, 1},      {0, 0, 1},   {0, 1, 1},
                              {1e-13, 1, 1}, {1 + 1e-13, 1, 1}, {0.25, 0.25, 1}, {1, 1e-300, 1}};
    const TFPoint points[] = {{0, 0, 0}, {50, -20, 0}, {1e-13, -0.0, 0}, {1e6, 3e5, 0}};
    const TFPoint offsets[] = {{0, 0, 0}, {3, -4, 0}, {1e-13, 0, 0}};
    struct TArray {
        qint16 Cols, Rows;
        double ColSpacing, RowSpacing;
    };
    const TArray arrays[] = {{1, 1, 0, 0}, {3, 2, 40, -7.5}, {2, 2, 0, 0}, {2, 1, 1e-13, 0}};
    const QTransform parents[] = {YUp(100), TurnedView(33, 0.189, -0.189, 0, {-3.25, 7.5}),
                                  TurnedView(0, 0.189, -0.189, 0, {-5000, -2800}), TurnedView(90, 1, 1, 0, {0, 0}),
                                  TurnedView(-117, 0.31, 3.7, 0.4, {1, 2}), QTransform::fromTranslate(5, -5),
                                  QTransform::fromTranslate(1e-13, 0), QTransform(), QTransform().rotate(360),
                                  QTransform(0.5, 1e-13, 0, -1e-13, 0.5, 0, 1, 2, 1),
                                  QTransform(1, 0.2, 0.001, 0.3, 1, 0, 10, 20, 1),
                                  // Scaled after a turn: QTransform keeps the turn's type.
                                  QTransform().rotate(33).scale(0, 0), QTransform().rotate(1e-13).scale(2, -2)};
    TsgDXFBlock block, inner;
    int checked = 0;
    for (size_t p = 0; p < std::size(parents); ++p)
        for (size_t a = 0; a < std::size(angles); ++a)
            for (size_t s = 0; s < std::size(scales); ++s) {
                SCOPED_TRACE(testing::Message() << "parent " << p << ", angle " << angles[a] << ", scale " << s);
                TsgDXFInsert insert;
                insert.Angle = angles[a];
                insert.Scale = scales[s];
                insert.Point = points[(a + s) % std::size(points)];
                block.Offset = offsets[(a + p) % std::size(offsets)];
                const TArray& array = arrays[(s + p) % std::size(arrays)];
                insert.ColCount = array.Cols;
                insert.RowCount = array.Rows;
                insert.ColSpacing = array.ColSpacing;
                insert.RowSpacing = array.RowSpacing;
                // The inner insert of another row of the table, inside each cell of this one.
                TsgDXFInsert nested;
                nested.Angle = angles[(a + 5) % std::size(angles)];
                nested.Scale = scales[(s + 3) % std::size(scales)];
                nested.Point = points[(a + 1) % std::size(points)];
                inner.Offset = offsets[(s + 1) % std::size(offsets)];
                for (int r = 0; r < array.Rows; ++r)
                    for (int c = 0; c < array.Cols; ++c) {
                        const QTransform calls = InsertByCalls(insert, block, c, r, parents[p]);
                        const QTransform made = sgInsertMatrix(insert, block, c, r, parents[p]);
                        ASSERT_TRUE(SameMatrix(made, calls)) << "cell " << c << ", " << r;
                        ASSERT_TRUE(SameMatrix(sgInsertMatrix(nested, inner, 0, 0, made),
                                               InsertByCalls(nested, inner, 0, 0, calls)))
                            << "nested in cell " << c << ", " << r;
                        ++checked;
                    }
            }
    EXPECT_GT(checked, 2000);

    // Random angles and scales through a turned view, some of them exact quarter turns.
    QRandomGenerator rng(17);
    const QTransform view = TurnedView(-21, 0.45, -0.45, 0, {12, -40});
    for (int i = 0; i < 5000; ++i) {
        TsgDXFInsert insert;
        insert.Angle = i % 7 == 0 ? 90.0 * (rng.bounded(9) - 4) : rng.bounded(720.0) - 360;
        insert.Scale = {rng.bounded(4.0) - 2, i % 3 ? rng.bounded(4.0) - 2 : 1, 1};
        insert.Point = {rng.bounded(2e4) - 1e4, rng.bounded(2e4) - 1e4, 0};
        block.Offset = {rng.bounded(10.0), -rng.bounded(10.0), 0};
        insert.ColSpacing = rng.bounded(50.0);
        ASSERT_TRUE(SameMatrix(sgInsertMatrix(insert, block, i % 3, 0, view), InsertByCalls(insert, block, i % 3, 0, view)))
            << "angle " << insert.Angle;
    }
}

// The turn worked out at load is the angle's while the angle keeps its bits: an insert turned
// after its load, without another, draws as one loaded at that angle. Its block lies within a
// circle about the insert's point, so the box of its load holds it at every angle.
TEST(CadRenderTest, AnInsertTurnedAfterItsLoadDrawsAsOneLoadedSo)
{
    const auto build = [](TsgCADImage& AImage, double ALoaded, double AAngle) {
        TsgDXFConverter* conv = AImage.Converter();
        auto b = std::make_unique<TsgDXFBlock>();
        b->Name = QStringLiteral("B");
        auto l = std::make_unique<TsgDXFLine>();
        l->Point = {-35, 0, 0};
        l->Point1 = {35, 10, 0};
        b->AddEntity(std::move(l));
        auto c = std::make_unique<TsgDXFCircle>();
        c->Point = {25, 0, 0};
        c->Radius = 5;
        b->AddEntity(std::move(c));
        auto ring = std::make_unique<TsgDXFCircle>();
        ring->Radius = 40;
        ring->SetColor(TsgColorCAD::Index(5));
        b->AddEntity(std::move(ring));
        TsgDXFBlock* block = conv->AddBlock(std::move(b));
        for (int i = 0; i < block->Count(); ++i)
            conv->Loads(block->Entities(i));
        auto i = std::make_unique<TsgDXFInsert>();
        i->BlockName = QStringLiteral("B");
        i->SetBlock(block);
        i->Angle = ALoaded;
        i->SetColor(TsgColorCAD::Index(3));
        auto* insert = static_cast<TsgDXFInsert*>(conv->AddEntity(std::move(i)));
        conv->Loads(insert);
        insert->Angle = AAngle;
        AImage.DrawMatrix = QTransform(2, 0, 0, -2, 120, 120);
        return insert;
    };
    for (const auto& [loaded, angle] : {std::pair{30.0, 120.0}, {30.0, 90.0}, {90.0, 180.0}, {0.0, 33.0},
                                        {33.0, 0.0}, {270.0, -90.0}, {45.0, 45.0}}) {
        SCOPED_TRACE(testing::Message() << loaded << " then " << angle);
        TsgCADImage edited, fresh;
        TsgDXFInsert* turned = build(edited, loaded, angle);
        build(fresh, angle, angle);
        const TsgTurn turn = turned->Turn(), expected = sgRotateTurn(angle);
        EXPECT_EQ(std::memcmp(&turn, &expected, sizeof turn), 0);
        const TBitmap32 a = Render(edited, 240, 240, 3), b = Render(fresh, 240, 240, 3);
        EXPECT_GT(CountColor(a, Green), 40);
        EXPECT_EQ(DifferentPixels(a.Image(), b.Image(), 0), 0);
    }
}

// Texts inside inserts ask for the stretch of the insert's matrix between the layout's texts:
// a band's kept stretches and scales draw what working each out anew draws.
TEST(CadRenderTest, TextsAndCurvesInsideInsertsKeepTheirOwnScales)
{
    TsgCADImage image;
    TsgDXFConverter* conv = image.Converter();
    auto b = std::make_unique<TsgDXFBlock>();
    b->Name = QStringLiteral("T");
    auto t = std::make_unique<TsgDXFText>();
    t->Height = 1.2;
    t->Text = QStringLiteral("Ab");
    b->AddEntity(std::move(t));
    auto c = std::make_unique<TsgDXFCircle>();
    c->Point = {2, 0, 0};
    c->Radius = 1;
    b->AddEntity(std::move(c));
    auto p = std::make_unique<TsgDXFLWPolyline>();
    p->PolyPoints = {{0, -1, 0}, {3, -1, 0}};
    p->Bulges = {0.5, 0};
    p->ConstWidth = 0.3;
    b->AddEntity(std::move(p));
    TsgDXFBlock* block = conv->AddBlock(std::move(b));
    for (int i = 0; i < block->Count(); ++i)
        conv->Loads(block->Entities(i));
    std::vector<std::unique_ptr<TsgDXFEntity>> entities;
    // Scales that leave the block's text below half a pixel and well above it, between texts
    // and curves of the layout's.
    const double scales[] = {0.3, 8, 0.3, 25, 1, 0.35, 8};
    for (size_t i = 0; i < std::size(scales); ++i) {
        auto text = std::make_unique<TsgDXFText>();
        text->Point = {double(i) * 60, 0, 0};
        text->Height = 2;
        text->Text = QStringLiteral("L%1").arg(i);
        entities.push_back(std::move(text));
        auto circle = std::make_unique<TsgDXFCircle>();
        circle->Point = {double(i) * 60, 20, 0};
        circle->Radius = 6;
        entities.push_back(std::move(circle));
        auto insert = std::make_unique<TsgDXFInsert>();
        insert->SetBlock(block);
        insert->Point = {double(i) * 60, 40, 0};
        insert->Angle = double(i) * 25;
        insert->Scale = {scales[i], scales[i] * (i % 2 ? 1 : -1), 1};
        entities.push_back(std::move(insert));
    }
    for (const auto& e : entities)
        conv->Loads(e.get());
    TsgCADRenderCache cache;
    cache.DefaultFont.Family = QString::fromLatin1(sgCJKFontFamily);
    // QPicture keeps the points, fonts and matrices of what is drawn: equal bytes, equal drawing.
    const auto record = [&](const QTransform& AMatrix, TsgCADArcStep* AArc) {
        QPicture picture;
        QPainter painter(&picture);
        TsgCADPenState pen;
        TsgCADDrawContext context;
        context.Image = &image;
        context.Cache = &cache;
        context.Painter = &painter;
        context.Pen = &pen;
        context.Matrix = AMatrix;
        context.PixelClip = QRectF(-1e6, -1e6, 2e6, 2e6);
        context.Color = 0xFF00FF00u;
        context.Arc = AArc;
        for (const auto& e : entities)
            sgDrawEntityDefault(context, e.get());
        painter.end();
        return QByteArray(picture.data(), int(picture.size()));
    };
    // The layout's texts about half a pixel in the last view, those of the larger inserts well above.
    for (const QTransform& m : {QTransform(1, 0, 0, -1, 10, 300), TurnedView(33, 0.9, 0.9, 0, {-400, -200}),
                                QTransform(0.3, 0, 0, -0.3, 10, 100)}) {
        TsgCADArcStep arc;
        const QByteArray kept = record(m, &arc);
        EXPECT_GT(kept.size(), 2000);
        EXPECT_EQ(kept, record(m, nullptr));
    }
}

// A bulged polyline whose arcs reach past its box (more than a half circle, chords at a slant)
// across the bands' edges, in the layout and through an insert: every band draws the pixels one
// whole render draws, the arcs' reach a fraction of a pixel past the band and many pixels past it.
TEST(CadRenderTest, BandsDrawBulgedPolylinesAsOneWholeRender)
{
    for (bool inserted : {false, true}) {
        TsgCADImage image;
        TsgDXFConverter* conv = image.Converter();
        auto p = std::make_unique<TsgDXFLWPolyline>();
        p->PolyPoints = {{61.504148458568352, 209.05996924005939, 0},
                         {68.096690876082249, 215.65251165757326, 0},
                         {74.689233293596146, 209.05996924005939, 0},
                         {81.281775711110029, 215.65251165757326, 0}};
        p->Bulges = {-1.9418068337780858, 0, 0.54226855471414481, -0.1536710330655815};
        p->SetColor(TsgColorCAD::Index(1));
        if (inserted) {
            auto b = std::make_unique<TsgDXFBlock>();
            b->Name = QStringLiteral("B");
            b->AddEntity(std::move(p));
            TsgDXFBlock* block = conv->AddBlock(std::move(b));
            conv->Loads(block->Entities(0));
            auto i = std::make_unique<TsgDXFInsert>();
            i->BlockName = QStringLiteral("B");
            i->SetBlock(block);
            conv->Loads(conv->AddEntity(std::move(i)));
        } else {
            conv->Loads(conv->AddEntity(std::move(p)));
        }
        // Views zoomed about a point shown at the buffer's middle.
        const struct {
            double Zoom, X, Y;
        } views[] = {{1, 180, 135}, {6, 71, 213.5}};
        for (const auto& [zoom, x0, y0] : views) {
            QTransform m;
            m.translate(180.31, 135.17);
            m.scale(zoom, -zoom);
            m.translate(-x0, -y0);
            image.DrawMatrix = m;
            const TBitmap32 whole = Render(image, 360, 270);
            EXPECT_GT(360 * 270 - CountColor(whole, whole.Image().pixel(0, 0)), 30 * zoom) << zoom;
            for (int bands : {2, 7, 16}) {
                const TBitmap32 banded = Render(image, 360, 270, bands);
                for (int y = 0; y < 270; ++y)
                    for (int x = 0; x < 360; ++x)
                        EXPECT_EQ(whole.Image().pixel(x, y), banded.Image().pixel(x, y))
                            << (inserted ? "inserted, " : "") << "zoom " << zoom << ", " << bands
                            << " bands, pixel " << x << ", " << y;
            }
        }
    }
}

// Inserts (nested, by-block and by-layer colours, a hidden layer inside), polylines with a width
// (hair lines and wide pens) and texts scattered over band edges: whatever reaches across an
// edge from outside a band's clip is drawn there, and the bands give the pixels of one whole
// render, straight and turned.
TEST(CadRenderTest, BandsDrawInsertsPolylinesAndTextsAcrossTheirEdgesAsOneWholeRender)
{
    TsgCADImage image;
    TsgDXFConverter* conv = image.Converter();
    TsgDXFLayer* blue = conv->LayerByName(QStringLiteral("BLUE"));
    blue->LayerColor = TsgColorCAD::Index(5);
    TsgDXFLayer* hidden = conv->LayerByName(QStringLiteral("HIDDEN"));
    hidden->IsOff = true;
    const auto line = [](TFPoint A, TFPoint B, TsgColorCAD AColor) {
        auto l = std::make_unique<TsgDXFLine>();
        l->Point = A;
        l->Point1 = B;
        l->SetColor(AColor);
        return l;
    };
    const auto polyline = [](TFPoint A, double AWidth, TsgColorCAD AColor) {
        auto p = std::make_unique<TsgDXFLWPolyline>();
        p->PolyPoints = {A, {A.X + 6, A.Y, 0}, {A.X + 6, A.Y + 1, 0}};
        p->Bulges = {0, 0, 0};
        p->ConstWidth = AWidth;
        p->SetColor(AColor);
        return p;
    };
    const auto text = [](TFPoint A, TsgColorCAD AColor) {
        auto t = std::make_unique<TsgDXFText>();
        t->Point = A;
        t->Height = 3;
        t->Text = QStringLiteral("Wg");
        t->SetColor(AColor);
        return t;
    };
    const auto addBlock = [conv](const char* AName, std::vector<std::unique_ptr<TsgDXFEntity>> AEntities) {
        auto b = std::make_unique<TsgDXFBlock>();
        b->Name = QString::fromLatin1(AName);
        for (auto& e : AEntities)
            b->AddEntity(std::move(e));
        TsgDXFBlock* block = conv->AddBlock(std::move(b));
        for (int i = 0; i < block->Count(); ++i)
            conv->Loads(block->Entities(i));
        return block;
    };
    std::vector<std::unique_ptr<TsgDXFEntity>> inner;
    inner.push_back(line({0, 0, 0}, {8, 4, 0}, TsgColorCAD{TsgColorCAD::ckByBlock, 0}));
    auto circle = std::make_unique<TsgDXFCircle>();
    circle->Point = {4, 2, 0};
    circle->Radius = 2;
    circle->SetLayer(blue);
    inner.push_back(std::move(circle));
    auto off = line({0, 4, 0}, {8, 0, 0}, TsgColorCAD::Index(6));
    off->SetLayer(hidden);
    inner.push_back(std::move(off));
    inner.push_back(polyline({1, 1, 0}, 2, TsgColorCAD::Index(3)));
    inner.push_back(text({0, 5, 0}, TsgColorCAD{TsgColorCAD::ckByBlock, 0}));
    TsgDXFBlock* b = addBlock("B", std::move(inner));
    std::vector<std::unique_ptr<TsgDXFEntity>> outer;
    auto nested = std::make_unique<TsgDXFInsert>();
    nested->BlockName = QStringLiteral("B");
    nested->SetBlock(b);
    nested->Point = {3, 3, 0};
    nested->Angle = 30;
    nested->Scale = {0.5, 0.5, 1};
    outer.push_back(std::move(nested));
    outer.push_back(line({0, 0, 0}, {10, 10, 0}, TsgColorCAD{TsgColorCAD::ckByBlock, 0}));
    TsgDXFBlock* c = addBlock("C", std::move(outer));
    QRandomGenerator rng(7);
    for (int i = 0; i < 240; ++i) {
        const TFPoint p{rng.bounded(200.0), rng.bounded(160.0), 0};
        std::unique_ptr<TsgDXFEntity> e;
        switch (i % 5) {
        case 0:
        case 1: {
            auto ins = std::make_unique<TsgDXFInsert>();
            ins->BlockName = QString::fromLatin1(i % 5 ? "C" : "B");
            ins->SetBlock(i % 5 ? c : b);
            ins->Point = p;
            ins->Angle = rng.bounded(360.0);
            ins->Scale = {1 + rng.bounded(2.0), 1 + rng.bounded(2.0), 1};
            ins->SetColor(TsgColorCAD::Index(1));
            e = std::move(ins);
            break;
        }
        case 2: e = polyline(p, rng.bounded(6.0), TsgColorCAD::Index(2)); break;
        case 3: e = polyline(p, -1, TsgColorCAD::Index(4)); break;
        default: e = text(p, TsgColorCAD::Index(7)); break;
        }
        conv->Loads(conv->AddEntity(std::move(e)));
    }
    for (const double turn : {0.0, 33.0}) {
        QTransform m;
        m.translate(180, 140);
        m.rotate(turn);
        m.scale(1.7, -1.7);
        m.translate(-100, -80);
        image.DrawMatrix = m;
        const TBitmap32 whole = Render(image, 360, 280);
        EXPECT_GT(CountColor(whole, Red), 100) << "by block: the insert's colour";
        EXPECT_GT(CountColor(whole, Blue), 20) << "by layer: the layer's colour";
        EXPECT_EQ(CountColor(whole, 0xFFFF00FFu), 0) << "an entity of a layer turned off";
        for (int bands : {2, 7, 16}) {
            const TBitmap32 banded = Render(image, 360, 280, bands);
            int different = 0;
            for (int y = 0; y < 280; ++y)
                for (int x = 0; x < 360; ++x)
                    different += whole.Image().pixel(x, y) != banded.Image().pixel(x, y);
            EXPECT_EQ(different, 0) << "turn " << turn << ", " << bands << " bands";
        }
    }
}

// Polylines drawn with a wide pen (open, closed, bulged; turned views) over band edges: a band's
// clip must not change where the pen's joins and ends fall.
TEST(CadRenderTest, BandsDrawWidePolylinesAsOneWholeRender)
{
    const struct {
        const char* Name;
        QList<TFPoint> Points;
        QList<double> Bulges;
        bool Closed;
    } shapes[] = {
        {"open", {{10, 10, 0}, {150, 35, 0}, {40, 60, 0}, {170, 95, 0}}, {0, 0, 0, 0}, false},
        {"closed", {{20, 15, 0}, {160, 20, 0}, {100, 100, 0}, {30, 70, 0}}, {0, 0, 0, 0}, true},
        {"bulged", {{15, 50, 0}, {80, 20, 0}, {140, 80, 0}, {175, 30, 0}}, {0.8, -1.2, 0.3, 0}, false},
        {"closed bulged", {{40, 20, 0}, {150, 30, 0}, {120, 95, 0}}, {0.4, 0, -0.7}, true},
        {"sharp",
         {{20, 10, 0}, {170, 16, 0}, {23, 22, 0}, {167, 28, 0}, {26, 34, 0}, {164, 40, 0}, {29, 46, 0},
          {161, 52, 0}, {32, 58, 0}, {158, 64, 0}, {35, 70, 0}},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         false},
    };
    for (const auto& shape : shapes)
        for (const double width : {1.5, 3.0, 10.0})
            for (const auto& [turn, shift] :
                 {std::pair{0.0, 0.0}, {0.0, 3.0}, {30.0, 0.0}, {90.0, 0.0}, {90.0, 3.0}}) {
                TsgCADImage image;
                TsgDXFConverter* conv = image.Converter();
                auto p = std::make_unique<TsgDXFLWPolyline>();
                p->PolyPoints = shape.Points;
                p->Bulges = shape.Bulges;
                p->Flags = shape.Closed ? 1 : 0;
                p->ConstWidth = width / 2;   // two pixels a unit
                p->SetColor(TsgColorCAD::Index(1));
                conv->Loads(conv->AddEntity(std::move(p)));
                QTransform m;
                m.translate(180.3, 135.2 + shift);
                m.rotate(turn);
                m.scale(2, -2);
                m.translate(-95, -57);
                image.DrawMatrix = m;
                const TBitmap32 whole = Render(image, 360, 270);
                ASSERT_GT(CountColor(whole, Red), 100)
                    << shape.Name << ", width " << width << ", turn " << turn << ", shift " << shift;
                for (int bands : {2, 7, 16}) {
                    const TBitmap32 banded = Render(image, 360, 270, bands);
                    int different = 0;
                    for (int y = 0; y < 270; ++y)
                        for (int x = 0; x < 360; ++x)
                            different += whole.Image().pixel(x, y) != banded.Image().pixel(x, y);
                    EXPECT_EQ(different, 0)
                        << shape.Name << ", width " << width << ", turn " << turn << ", shift " << shift
                        << ", " << bands << " bands";
                }
            }
}
