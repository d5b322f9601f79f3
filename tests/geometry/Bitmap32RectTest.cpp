/*
 * Checks filling and framing of rectangles given as four coordinates, with clipping at the
 * bitmap's edges and blending of translucent colours. Ink is found by comparing pixels with a
 * solid background, so a drawing colour must visibly change that background to be counted.
 */
#include "DrawingTestSupport.h"
#include <climits>
#include <gtest/gtest.h>

namespace {

constexpr TColor32 kBack = 0xFF102030;
constexpr TColor32 kInk = 0xFFE0C0A0;

// The pixels that differ from the background, as a set of positions.
QList<QPoint> Inked(const TBitmap32& b)
{
    QList<QPoint> out;
    // Row by row, left to right. The frame test builds its expected list in the same order,
    // because comparing lists depends on order.
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.Pixel(x, y) != kBack)
                out.append(QPoint(x, y));
    return out;
}

TEST(Bitmap32Rect, FillIsClippedWithRightAndBottomExclusive)
{
    struct Case {
        int X1, Y1, X2, Y2;
        QRect Filled;   // null: nothing
    };
    // Filled is left, top, width, height: {2, 3, 6, 5} covers columns 2 to 5 and rows 3 to 4,
    // hence 4 by 2. With INT_MIN and INT_MAX, a width computed before clipping would overflow an
    // int.
    const Case cases[] = {
        {2, 3, 6, 5, QRect(2, 3, 4, 2)},
        {-5, -5, 3, 2, QRect(0, 0, 3, 2)},
        {8, 6, 100, 100, QRect(8, 6, 2, 2)},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, QRect(0, 0, 10, 8)},
        {4, 4, 4, 7, QRect()},
        {5, 3, 2, 6, QRect()},
        {10, 0, 12, 8, QRect()},
        {0, -3, 10, 0, QRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X1 << "," << c.Y1 << "," << c.X2 << "," << c.Y2);
        TBitmap32 b(10, 8);
        b.Clear(kBack);
        b.FillRectTS(c.X1, c.Y1, c.X2, c.Y2, kInk);
        EXPECT_EQ(drawtest::InkBox(b, kBack), c.Filled);
        // A null QRect has width and height 0, so the same product expects no ink.
        EXPECT_EQ(drawtest::CountInk(b, kBack), c.Filled.width() * c.Filled.height());
        if (!c.Filled.isNull()) {
            EXPECT_EQ(b.Pixel(c.Filled.left(), c.Filled.top()), kInk);
        }
    }
    TBitmap32 none;
    none.FillRectTS(0, 0, 5, 5, kInk);
    none.FrameRectTS(0, 0, 5, 5, kInk);
    EXPECT_TRUE(none.Empty());
}

TEST(Bitmap32Rect, TranslucentColoursAreBlended)
{
    TBitmap32 b(4, 4);
    b.Clear(0xFFFFFFFF);
    b.FillRectTS(0, 0, 4, 4, 0x80FF0000);
    const TColor32 c = b.Pixel(1, 1);
    EXPECT_EQ(AlphaComponent(c), 255);
    EXPECT_EQ(RedComponent(c), 255);
    // Alpha 0x80 is 128 of 255, which leaves 255 - 128 = 127 of the white.
    EXPECT_NEAR(GreenComponent(c), 127, 1);
    EXPECT_NEAR(BlueComponent(c), 127, 1);
    b.FillRectTS(0, 0, 4, 4, 0x00000000);   // invisible
    EXPECT_EQ(b.Pixel(1, 1), c);
}

TEST(Bitmap32Rect, FrameBlendsEachPixelOnce)
{
    TBitmap32 b(8, 7);
    b.Clear(kBack);
    b.FrameRectTS(1, 1, 6, 5, 0x80FFFFFF);
    QList<QPoint> expected;
    for (int y = 1; y < 5; ++y)
        for (int x = 1; x < 6; ++x)
            if (x == 1 || x == 5 || y == 1 || y == 4)
                expected.append(QPoint(x, y));
    EXPECT_EQ(Inked(b), expected);
    // Corners and edges alike: no pixel is blended twice.
    const TColor32 edge = b.Pixel(3, 1);
    for (const QPoint& p : expected)
        EXPECT_EQ(b.Pixel(p.x(), p.y()), edge) << p.x() << "," << p.y();

    // One pixel wide or high: a line, blended once; nothing for an empty rectangle.
    struct Case {
        int X1, Y1, X2, Y2, Pixels;
    };
    // On this 8 by 7 bitmap {-4, -4, 20, 20} has all four sides outside and draws nothing. {-4, 0,
    // 20, 7} keeps its top and bottom rows, 8 pixels each, 16 in all.
    for (const Case& c : {Case{2, 1, 3, 6, 5}, Case{0, 3, 8, 4, 8}, Case{2, 2, 3, 3, 1}, Case{3, 3, 3, 6, 0},
                          Case{-4, -4, 20, 20, 0}, Case{-4, 0, 20, 7, 16}}) {
        SCOPED_TRACE(testing::Message() << c.X1 << "," << c.Y1 << "," << c.X2 << "," << c.Y2);
        b.Clear(kBack);
        b.FrameRectTS(c.X1, c.Y1, c.X2, c.Y2, 0x80FFFFFF);
        EXPECT_EQ(drawtest::CountInk(b, kBack), c.Pixels);
        // A pixel blended twice would have a third colour, neither background nor edge.
        EXPECT_EQ(drawtest::CountPixels(b, [&](TColor32 v) { return v != kBack && v != edge; }), 0);
    }
}

} // namespace
