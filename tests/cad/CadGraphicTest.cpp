/*
 * Loads small DXF texts into TCaCadGraphic and checks the size, colours, layout, pixels and saved
 * state that come out. Extents builds a text, Write puts it into the fixture's temporary folder,
 * and LoadFromFile reads it from there; the colour setters come after the load, since before it
 * they change nothing. The last test needs no file: it compares TCaCadToBitmapPoints with the
 * TCaCadToBitmapMap it is built from, bit for bit.
 */
#include "DxfTestSupport.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/cad/unCaCadGraphic.h"
#include <QBuffer>
#include <QTemporaryDir>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <gtest/gtest.h>

using namespace dxftest;

namespace {

// A drawing whose extents are AWidth x AHeight from (0, 0), in model space of the paper units
// given (0 inches, 1 millimetres), with a dimension of that measurement scale when not 0.
QByteArray Extents(const char* AWidth, const char* AHeight, const char* AUnits = "0", const char* ADimScale = nullptr)
{
    // The record's handle 1F comes back as the layout's 330 below; that link ties the layout, and
    // with it the paper units, to model space.
    QByteArray text = Dxf({"0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "BLOCK_RECORD", "0", "BLOCK_RECORD", "5",
                           "1F", "2", "*Model_Space", "0", "ENDTAB", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES",
                           "0", "LINE", "8", "0", "10", "0", "20", "0", "11", AWidth, "21", AHeight});
    // The scale travels as extended data inside the dimension: the value under 1040 belongs to the
    // 1070 before it.
    if (ADimScale)
        text += Dxf({"0", "DIMENSION", "8", "0", "2", "*D1", "70", "0", "1001", "ACAD", "1000", "DSTYLE", "1002", "{",
                     "1070", "144", "1040", ADimScale, "1002", "}"});
    text += Dxf({"0", "ENDSEC", "0", "SECTION", "2", "OBJECTS", "0", "LAYOUT", "5", "22", "100", "AcDbPlotSettings",
                 "72", AUnits, "100", "AcDbLayout", "1", "Model", "71", "0", "330", "1F", "0", "ENDSEC", "0", "EOF"});
    return text;
}

class CadGraphicTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterCadDrawClasses(); }
    QString Write(const QByteArray& AText, const QString& AName = QStringLiteral("d.dxf"))
    {
        const QString path = FDir.filePath(AName);
        testsupport::WriteFileBytes(path, AText);
        return path;
    }
    // The folder is deleted with the fixture, so paths from Write hold for one test.
    QTemporaryDir FDir;
};

} // namespace

TEST_F(CadGraphicTest, SizeRuleCapsTheLargerSideAndScalesOldProjects)
{
    struct TCase {
        const char* Name;
        const char* Version;
        QByteArray Text;
        double Width, Height, Ratio, InterScale;
    };
    // The larger side is capped at 32768 and the ratio follows: 100000 x 50000 shrinks by 0.32768
    // to 32768 x 16384, and a side of 1 would become 0.33 but is held at 10. Old millimetre
    // drawings grow by 160 / 25.4, so 3000 becomes about 18897.6, under the cap; in inches the
    // 3000 runs into the cap, which then sets the ratio to 32768 / 3000, about 10.92.
    const TCase cases[] = {
        {"current, large", "", Extents("100000", "50000"), 32768, 16384, 0.32768, 1},
        {"current, ten-pixel minimum", "V2.5.1", Extents("100000", "1"), 32768, 10, 0.32768, 1},
        {"current, small, a dimension's scale", "V3.0", Extents("2000", "1000", "0", "2.5"), 2000, 1000, 1, 2.5},
        {"current, a negative dimension scale counts 1", "", Extents("2000", "1000", "0", "-2"), 2000, 1000, 1, 1},
        {"old, millimetres", "V2.4.3", Extents("3000", "2000", "1"), 3000 * 160 / 25.4, 2000 * 160 / 25.4,
         6.299212598425197, 1},
        {"old, inches, capped", "V2.4.3", Extents("3000", "2000", "0"), 32768, 32768 * 2000.0 / 3000, 32768.0 / 3000, 0.999969482421875},
        {"before 2.4.0: no plot factor", "V2.3.0", Extents("3000", "2000", "1"), 3000, 2000, 1, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCaCadGraphic g;
        // The version has to be set before the load, which settles the size by it.
        g.PrjVersion = QString::fromLatin1(c.Version);
        g.LoadFromFile(Write(c.Text), QString());
        EXPECT_NEAR(g.Width(), c.Width, 1e-6);
        EXPECT_NEAR(g.Height(), c.Height, 1e-6);
        EXPECT_NEAR(g.DbMinCADScaleChangeRange(), c.Ratio, 1e-12);
        EXPECT_DOUBLE_EQ(g.InterScale(), c.InterScale);
        EXPECT_TRUE(g.Loaded());
        EXPECT_FALSE(g.GetNeedLoad());
        EXPECT_EQ(g.GetCadImg()->SnapMask, 0x100FFu);
    }
}

TEST_F(CadGraphicTest, LoadChoosesTheLayoutByExactNameAndTellsTheView)
{
    TCaCadGraphic g;
    int refreshed = 0;
    g.OnNeedBufferRefresh = [&](TObject* ASender) {
        EXPECT_EQ(ASender, &g);
        ++refreshed;
    };
    const QString file = Write(Extents("10", "10"));
    g.LoadFromFile(file, QStringLiteral("model"));
    EXPECT_EQ(refreshed, 1);
    ASSERT_NE(g.GetCadImg(), nullptr);
    EXPECT_TRUE(g.GetCadImg()->CurrentLayout()->IsModel()) << "an unknown name keeps the current layout";
    EXPECT_EQ(g.GetCadImg()->ClassName(), QStringLiteral("TCaDXFDraw"));

    // A damaged file: the error goes on, the graphic keeps what it had.
    EXPECT_THROW(g.LoadFromFile(Write("0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n10\r\nx\r\n", QStringLiteral("bad.dxf")),
                                QString()),
                 EDXFReadError);
    // The failed load must still leave the loading state, or the graphic would look busy for good;
    // the view is not told, so the count stays 1.
    EXPECT_FALSE(g.IsLoading());
    EXPECT_EQ(refreshed, 1);
    EXPECT_NE(g.GetCadImg(), nullptr);
}

TEST_F(CadGraphicTest, ColourModesRotationAndScaleRange)
{
    TCaCadGraphic g;
    // Before a load nothing changes, flags included.
    g.SetWhiteBackground(true);
    g.SetBlackWhiteMode(true);
    EXPECT_FALSE(g.WhiteBackground());
    EXPECT_FALSE(g.BlackWhiteMode());
    // Asking for an image that is not there raises NeedLoad, as the memento test shows, so this
    // call comes before the next check.
    EXPECT_EQ(g.GetCadImg(), nullptr);
    EXPECT_TRUE(g.GetNeedLoad());
    g.LoadFromFile(Write(Extents("300", "100")), QString());
    g.SetBlackWhiteMode(true);
    g.SetWhiteBackground(false);
    EXPECT_EQ(g.BackgroundColor(), clBlack);
    // The default colour follows both flags: on black it is gray in black-white mode and white
    // outside it, on white it is black.
    EXPECT_EQ(g.DefaultColor(), clGray);
    EXPECT_EQ(g.DrawMode(), dmBlack);
    g.SetBlackWhiteMode(false);
    g.SetWhiteBackground(false);
    EXPECT_EQ(g.DefaultColor(), clWhite);
    g.SetWhiteBackground(true);
    EXPECT_EQ(g.BackgroundColor(), clWhite);
    EXPECT_EQ(g.DefaultColor(), clBlack);
    EXPECT_TRUE(g.NeedRegen());

    g.Rotate(180);
    EXPECT_EQ(g.Width(), 300);
    EXPECT_EQ(g.Height(), 100);
    for (double angle : {90.0, 270.0}) {
        g.Rotate(angle);
        EXPECT_EQ(g.Width(), 100);
        EXPECT_EQ(g.Height(), 300);
        g.Rotate(360 - angle);
    }

    // The range is given in percent and kept as factors: 150 and 500 become 1.5 and 5. The lower
    // end is held at 0.9 or more, so 50 does not give 0.5, the upper at 9 or less, so 2000 does
    // not give 20, and ends of -1 give 0.
    g.SetCADScaleRange(50, 2000);
    EXPECT_DOUBLE_EQ(g.ScaleRangeMin(), 0.9);
    EXPECT_DOUBLE_EQ(g.ScaleRangeMax(), 9);
    g.SetCADScaleRange(-1, -1);
    EXPECT_EQ(g.ScaleRangeMin(), 0);
    EXPECT_EQ(g.ScaleRangeMax(), 0);
    g.SetCADScaleRange(150, 500);
    EXPECT_DOUBLE_EQ(g.ScaleRangeMin(), 1.5);
    EXPECT_DOUBLE_EQ(g.ScaleRangeMax(), 5);
}

TEST_F(CadGraphicTest, DrawCadToBufferFillsAndDrawsTheDrawingAtScaleAndOffset)
{
    TCaCadGraphic g;
    // A red line along the bottom of a 100 x 50 drawing, a green one up its left side.
    g.LoadFromFile(Write(Dxf({"0", "SECTION", "2", "ENTITIES", "0", "LINE", "8", "0", "62", "1", "10", "0", "20",
                              "0", "11", "100", "21", "0", "0", "LINE", "8", "0", "62", "3", "10", "0", "20", "0",
                              "11", "0", "21", "50", "0", "ENDSEC", "0", "EOF"})),
                   QString());
    ASSERT_EQ(g.Width(), 100);
    g.SetWhiteBackground(false);
    TBitmap32 untouched(0, 0);
    g.DrawCadToBuffer(untouched, 1, 0, 0);
    TBitmap32 b(300, 200);
    b.Clear(0xFF123456u);
    g.DrawCadToBuffer(b, 0, 0, 0);
    EXPECT_EQ(b.Pixel(0, 0), 0xFF123456u) << "scale 0 leaves the buffer as it was";
    g.SetFillColor(clBlue);
    // The offset is taken away from the position, so -10, -20 shifts the drawing right and down:
    // at scale 2 its 100 x 50 units cover columns 10 to 209 and rows 20 to 119. The pixels at 5, 5
    // and 250, 150 lie outside.
    g.DrawCadToBuffer(b, 2, -10, -20);
    EXPECT_EQ(b.Pixel(5, 5), 0xFF0000FFu) << "the fill around the drawing";
    EXPECT_EQ(b.Pixel(250, 150), 0xFF0000FFu);
    EXPECT_EQ(b.Pixel(100, 60), 0xFF000000u) << "the drawing's background";
    // Both lines run along the drawing's edge, where rounding may put them in either of two rows
    // or columns, so both count. A few of the 200 columns and 100 rows may be missing.
    int red = 0, green = 0;
    for (int x = 10; x < 210; ++x)
        red += b.Pixel(x, 119) == 0xFFFF0000u || b.Pixel(x, 120) == 0xFFFF0000u;
    for (int y = 20; y < 120; ++y)
        green += b.Pixel(10, y) == 0xFF00FF00u || b.Pixel(11, y) == 0xFF00FF00u;
    EXPECT_GT(red, 190);
    EXPECT_GT(green, 90);
    auto* draw = dynamic_cast<TCaDXFDraw*>(g.GetCadImg());
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->FBuffer, nullptr) << "the image no longer refers to the buffer";

    // Drawing units and pixels at scale 1 convert both ways.
    double x = 0, y = 0, cx = 0, cy = 0;
    // Rows count down from the top while drawing units count up from the bottom, so y is 50 minus
    // the other: 50 gives 0, and row 40 gives 10.
    g.CADToBitmapCoords(100, 50, x, y);
    EXPECT_NEAR(x, 100, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);
    g.BitmapToCADCoords(25, 40, cx, cy);
    EXPECT_NEAR(cx, 25, 1e-9);
    EXPECT_NEAR(cy, 10, 1e-9);
}

TEST_F(CadGraphicTest, MementoCopiesItsFieldsAndSaveWritesDxfOnly)
{
    TCaCadGraphic g;
    g.LoadFromFile(Write(Extents("300", "100")), QString());
    g.SetBlackWhiteMode(true);
    g.SetWhiteBackground(true);
    g.SetFileName(QStringLiteral("a.dxf"));
    g.SetFillColor(clRed);
    TCaCadGraphicMemenTo m;
    m.MemenTo(&g);
    EXPECT_TRUE(m.WhiteBackground());
    EXPECT_TRUE(m.BlackWhiteMode());
    EXPECT_FALSE(m.EqualsDataItem(&g));
    TCaCadGraphic other;
    m.RestoreTo(&other);
    // RestoreTo sets the flags on a graphic that has no drawing, where SetWhiteBackground and
    // SetBlackWhiteMode would change nothing.
    EXPECT_TRUE(other.WhiteBackground());
    EXPECT_TRUE(other.BlackWhiteMode());
    EXPECT_EQ(other.BackgroundColor(), clWhite);
    EXPECT_EQ(other.DefaultColor(), clBlack);
    EXPECT_EQ(other.FileName(), QStringLiteral("a.dxf"));
    EXPECT_EQ(other.Width(), 300);
    EXPECT_EQ(other.Height(), 100);
    EXPECT_EQ(other.FillColor(), clRed);
    EXPECT_TRUE(other.Loaded());
    EXPECT_FALSE(other.GetNeedLoad());
    // Loaded by the snapshot without a drawing: the first ask for it raises NeedLoad.
    EXPECT_EQ(other.GetCadImg(), nullptr);
    EXPECT_TRUE(other.GetNeedLoad());
    m.MemenTo(nullptr);
    m.RestoreTo(nullptr);

    const QString saved = FDir.filePath(QStringLiteral("saved.dxf"));
    g.SaveToFile(saved);
    TCaCadGraphic again;
    again.LoadFromFile(saved, QString());
    EXPECT_EQ(again.Width(), 300);
    // This graphic has its fields from the snapshot but no drawing to write, so saving it throws.
    EXPECT_THROW(other.SaveToFile(saved), ECaException);
}

TEST(CadToBitmapPointsTest, EveryTurnKindMapsToTheBitAsTheMap)
{
    // Turns of each kind QTransform tells apart, perspective included, under both scale rules.
    std::vector<QTransform> turns;
    // Of these, 0 is the identity, 180 a plain scaling by -1, 90 and 270 rotations with exact
    // zeros, and the last two general rotations.
    for (double degrees : {0.0, 90.0, 180.0, 270.0, 30.0, -123.4})
        turns.push_back(QTransform().rotate(degrees));
    turns.push_back(QTransform::fromTranslate(12.5, -3.25));
    turns.push_back(QTransform::fromScale(-1, 2.5).translate(7, 0.1));
    turns.push_back(QTransform().shear(0.3, 0));
    // Here the divisor 0.0001x + 0.0002y + 1.5 changes from point to point, so the result needs a
    // division.
    turns.push_back(QTransform(1, 0.001, 0.0001, 0.2, 1, 0.0002, 5, 6, 1.5));
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<QPointF> points{{0, 0}, {-0.0, -0.0}, {1e300, -1e300}, {5e-324, 1}, {inf, 1}, {1, -inf}, {nan, 2}};
    std::mt19937 random(61);
    std::uniform_real_distribution<double> coordinate(-1e6, 1e6);
    for (int i = 0; i < 200; ++i)
        points.emplace_back(coordinate(random), coordinate(random));
    // Compares bits because == would call two NaN unequal and 0.0 equal to -0.0; a lost sign of
    // zero counts as a difference here.
    const auto bits = [](const QPointF& P) { return std::pair(std::bit_cast<quint64>(P.x()), std::bit_cast<quint64>(P.y())); };
    struct TRule {
        bool Valid;
        double Range, Kx, Ky;
    };
    for (const TRule& rule : {TRule{true, 1, 0.37, -1.9}, TRule{true, 2.5, 1, 3}, TRule{true, 0.5, 1, -3}, TRule{false, 1, 1, 1}})
        for (const QTransform& turn : turns) {
            TCaCadToBitmapMap map;
            map.Valid = rule.Valid;
            map.Extents = {-100.5, 2000.25, 3000, -7};
            map.Turn = turn;
            map.Range = rule.Range;
            map.Kx = rule.Kx;
            map.Ky = rule.Ky;
            const TCaCadToBitmapPoints fast(map);
            for (const QPointF& p : points)
                ASSERT_EQ(bits(fast.Map(p.x(), p.y())), bits(map.Map(p.x(), p.y())))
                    << "kind " << turn.type() << " range " << rule.Range << " at " << p.x() << ", " << p.y();
        }
}
