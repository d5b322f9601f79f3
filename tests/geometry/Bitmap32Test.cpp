/*
 * Checks a software bitmap from single pixels up: colour conversion, blending, lines, rectangles,
 * text measuring and views onto another bitmap's rows. Many cases draw on a small white buffer and
 * read pixels back, against exact values or by counting and boxing whatever is no longer white.
 * Clipped lines are compared with a separately computed reference. Copies and views are opposites
 * here: a copy has its own pixels, while drawing in a view changes the buffer it was made from.
 */
#include "DrawingTestSupport.h"
#include "BusiModel/geometry/unBitmap32.h"
#include <QPainter>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <set>

using namespace drawtest;

TEST(Bitmap32, ColourConversions)
{
    EXPECT_EQ(Color32(0x00563412), 0xFF123456u); // 00BBGGRR to AARRGGBB
    EXPECT_EQ(Color32(clRed), 0xFFFF0000u);
    EXPECT_EQ(Color32(clBlue), 0xFF0000FFu);
    EXPECT_EQ(Color32(clWindowText), 0xFF000000u);
    EXPECT_EQ(Color32(TColor(0xFF000005)), 0xFFFFFFFFu); // window background
    EXPECT_EQ(Color32(TColor(0xFF0000FE)), 0xFF000000u); // no such system colour
    // The new alpha replaces the old one and is clamped to 0 to 255, so 300 gives 255 and -5 gives
    // 0.
    EXPECT_EQ(SetAlpha(0xFF123456, 300), 0xFF123456u);
    EXPECT_EQ(SetAlpha(0xFF123456, -5), 0x00123456u);
    EXPECT_EQ(SetAlpha(0x00123456, 128), 0x80123456u);
}

TEST(Bitmap32, SizeClearAndPixels)
{
    TBitmap32 b(4, 3);
    EXPECT_EQ(b.Pixel(1, 1), 0u); // a new bitmap is transparent
    b.Clear(0xFF102030);
    EXPECT_EQ(b.Pixel(3, 2), 0xFF102030u);
    EXPECT_EQ(b.Pixel(4, 2), 0u); // outside
    b.SetPixel(-1, 0, 0xFFFFFFFF);
    b.SetPixelTS(0, 0, 0x80FFFFFF);
    // White at alpha 128 over 0x10: 16 + 239 * 128 / 255 is about 136, or 0x88. Green and blue
    // follow the same way from 0x20 and 0x30.
    EXPECT_EQ(b.Pixel(0, 0), 0xFF889098u);
    // One zero dimension is enough to make the bitmap empty.
    b.SetSize(0, 5);
    EXPECT_TRUE(b.Empty());
    b.LineTS(0, 0, 10, 10, 0xFF000000); // nothing to draw on
}

TEST(Bitmap32, BlendingOverTranslucentPixels)
{
    TBitmap32 b(2, 1);
    b.SetPixel(0, 0, 0x00000000);
    b.SetPixelTS(0, 0, 0x80FF0000);
    EXPECT_EQ(b.Pixel(0, 0), 0x80FF0000u); // over nothing: the colour itself
    b.SetPixel(1, 0, 0x800000FF);
    b.SetPixelTS(1, 0, 0x80FF0000);
    const TColor32 p = b.Pixel(1, 0);
    // Alpha is 128 + 128 * 127 / 255, about 191. Red then weighs 128 of 191, giving 170, and blue
    // about 64 of 191, giving 85.
    EXPECT_NEAR(AlphaComponent(p), 191, 1);
    EXPECT_NEAR(RedComponent(p), 170, 1);
    EXPECT_NEAR(BlueComponent(p), 85, 1);
}

TEST(Bitmap32, ClippedLinesDrawExactlyThePixelsOfTheWholeLine)
{
    // Reference: every step of the whole line, rounded, kept when inside.
    auto reference = [](int x1, int y1, int x2, int y2, bool last, int w, int h) {
        std::set<std::pair<int, int>> px;
        const long dx = x2 - x1, dy = y2 - y1;
        const long n = std::max(std::labs(dx), std::labs(dy));
        // n is the number of steps along the longer axis. A line from x = 2 to x = 8 has 6 steps
        // and so 6 pixels, or 7 when the last one is included.
        for (long k = 0; k < (last ? n + 1 : n); ++k) {
            auto at = [&](long a, long d) {
                // Rounds k * |d| / n to the nearest whole number in integers, with halves going
                // up. For |d| = 3, n = 6, k = 1: (6 + 6) / 12 = 1, so 0.5 becomes 1. The sign is
                // applied afterwards, so mirrored lines round alike.
                const long num = 2 * k * std::labs(d) + n;
                return a + (d < 0 ? -1 : 1) * (num / (2 * n));
            };
            // The longer axis moves exactly one pixel per step; the other coordinate is
            // interpolated from it.
            const long x = std::labs(dx) >= std::labs(dy) ? x1 + (dx < 0 ? -k : k) : at(x1, dx);
            const long y = std::labs(dx) >= std::labs(dy) ? at(y1, dy) : y1 + (dy < 0 ? -k : k);
            if (x >= 0 && y >= 0 && x < w && y < h)
                px.insert({ int(x), int(y) });
        }
        return px;
    };
    // The fixed seed makes a failing line come back on the next run. The coordinates reach far
    // beyond the 40 by 30 buffer, so many lines are cut or miss it altogether.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-60, 100);
    for (int i = 0; i < 400; ++i) {
        const int x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
        const bool last = i % 2;
        TBitmap32 b = WhiteBuffer(40, 30);
        b.LineS(x1, y1, x2, y2, 0xFF000000, last);
        std::set<std::pair<int, int>> got;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                if (b.Pixel(x, y) != kWhite)
                    got.insert({ x, y });
        ASSERT_EQ(got, reference(x1, y1, x2, y2, last, 40, 30))
            << x1 << "," << y1 << " - " << x2 << "," << y2 << " last " << last;
    }
}

TEST(Bitmap32, LineVariants)
{
    TBitmap32 b = WhiteBuffer(20, 10);
    b.LineS(2, 2, 8, 2, 0x80FF0000);
    EXPECT_EQ(b.Pixel(2, 2), 0x80FF0000u); // set, not blended
    EXPECT_EQ(b.Pixel(8, 2), kWhite); // the last pixel is left out
    b.LineS(2, 4, 8, 4, 0xFF00FF00, true);
    EXPECT_EQ(b.Pixel(8, 4), 0xFF00FF00u);
    b.LineTS(2, 6, 8, 6, 0x80FF0000);
    EXPECT_EQ(b.Pixel(5, 6), 0xFFFF7F7Fu); // blended over white
    // A line whose ends coincide consists of its last pixel only, so it draws nothing unless that
    // pixel is asked for.
    b.LineTS(5, 8, 5, 8, 0xFF000000);
    EXPECT_EQ(b.Pixel(5, 8), kWhite);
    b.LineTS(5, 8, 5, 8, 0xFF000000, true);
    EXPECT_EQ(b.Pixel(5, 8), 0xFF000000u);
}

TEST(Bitmap32, TextRectFlags)
{
    QImage img(200, 60, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QFont f("DejaVu Sans");
    f.setPixelSize(14);
    p.setFont(f);
    // DT_CALCRECT measures without drawing.
    TRect r { 10, 5, 10, 5 };
    // The rectangle is changed in place: Left and Top stay as the anchor, while Right and Bottom
    // are set from the measured text.
    DrawTextFlags(p, r, DT_CALCRECT | DT_LEFT, "Hello");
    EXPECT_EQ(r.Left, 10);
    EXPECT_EQ(r.Top, 5);
    EXPECT_NEAR(r.Width(), p.fontMetrics().horizontalAdvance("Hello"), 1);
    EXPECT_NEAR(r.Height(), p.fontMetrics().height(), 1);
    EXPECT_EQ(img.pixel(15, 10), QColor(Qt::white).rgba());
    // Word break keeps the width and grows the height.
    TRect wrap { 0, 0, 40, 0 };
    DrawTextFlags(p, wrap, DT_CALCRECT | DT_WORDBREAK, "one two three four");
    EXPECT_LE(wrap.Width(), 40);
    EXPECT_GE(wrap.Height(), 3 * p.fontMetrics().height());
    EXPECT_EQ(StripPrefixes("&File && Edit&"), "File & Edit");
}

TEST(Bitmap32, PixelsAreKeptPremultipliedAndReadAsGiven)
{
    TBitmap32 b(3, 1);
    EXPECT_EQ(b.Image().format(), QImage::Format_ARGB32_Premultiplied);
    b.SetPixel(0, 0, 0x80FF4020);
    b.SetPixel(1, 0, 0xFF123456);
    // The stored channels are scaled by alpha 128 / 255: 0xFF becomes 0x80, 0x40 becomes 0x20 and
    // 0x20 becomes 0x10. Reading a pixel undoes the scaling, which is where the rounding step
    // comes from.
    EXPECT_EQ(reinterpret_cast<const quint32*>(b.Image().constScanLine(0))[0], 0x80802010u);
    // Translucent colours come back within one step per channel, opaque ones exactly.
    const TColor32 back = b.Pixel(0, 0);
    EXPECT_EQ(AlphaComponent(back), 0x80);
    EXPECT_NEAR(RedComponent(back), 0xFF, 1);
    EXPECT_NEAR(GreenComponent(back), 0x40, 1);
    EXPECT_NEAR(BlueComponent(back), 0x20, 1);
    EXPECT_EQ(b.Pixel(1, 0), 0xFF123456u);
    // A copy has pixels of its own.
    TBitmap32 copy = b;
    copy.SetPixel(1, 0, 0xFF000000);
    EXPECT_EQ(b.Pixel(1, 0), 0xFF123456u);
    TBitmap32 moved = std::move(copy);
    EXPECT_EQ(moved.Pixel(1, 0), 0xFF000000u);
    // A bitmap that was moved from must be empty, not merely in some unspecified state.
    EXPECT_TRUE(copy.Empty());
}

TEST(Bitmap32, FillAndFrameRectanglesBlendAndKeepToTheBitmap)
{
    TBitmap32 b = WhiteBuffer(10, 8);
    b.FillRectTS({ 2, 1, 5, 3 }, 0xFF0000FF);
    // A QRect made from two points includes the second one, so (4, 2) is the last pixel of a fill
    // that ends before column 5 and row 3.
    EXPECT_EQ(InkBox(b), QRect(QPoint(2, 1), QPoint(4, 2)));
    EXPECT_EQ(CountInk(b), 6);
    // Translucent: blended over what is there; cut at the edges; empty or turned rectangles
    // and transparent colours draw nothing.
    b.FillRectTS({ -5, 2, 3, 20 }, 0x80FF0000);
    EXPECT_EQ(b.Pixel(0, 7), 0xFFFF7F7Fu);
    // Red keeps 128 of 255 and the blue beneath keeps the other 127, hence 0x80 and 0x7F.
    EXPECT_EQ(b.Pixel(2, 2), 0xFF80007Fu); // red over blue
    EXPECT_EQ(b.Pixel(3, 2), 0xFF0000FFu);
    const int ink = CountInk(b);
    b.FillRectTS({ 6, 6, 6, 9 }, 0xFF000000);
    b.FillRectTS({ 8, 6, 7, 7 }, 0xFF000000);
    b.FillRectTS({ 6, 6, 9, 9 }, 0x00000000);
    EXPECT_EQ(CountInk(b), ink);

    // A frame blends each of its pixels once, corners too.
    TBitmap32 f = WhiteBuffer(12, 10);
    f.FrameRectTS({ 1, 1, 7, 5 }, 0x80000000);
    // The frame is 6 wide and 4 high: two rows of 6, and two side columns with the 2 rows left
    // between them, 16 pixels in all.
    EXPECT_EQ(CountPixels(f, [](TColor32 c) { return c == 0xFF7F7F7Fu; }), 2 * 6 + 2 * 2);
    EXPECT_EQ(CountInk(f), 16);
    EXPECT_EQ(f.Pixel(3, 3), kWhite);
    // Thin frames: one row, one column, one pixel; and a frame reaching past the edge.
    for (const TRect& r : { TRect { 9, 7, 12, 8 }, TRect { 9, 6, 10, 9 }, TRect { 11, 9, 12, 10 } }) {
        TBitmap32 t = WhiteBuffer(12, 10);
        t.FrameRectTS(r, 0x80000000);
        EXPECT_EQ(CountPixels(t, [](TColor32 c) { return c == 0xFF7F7F7Fu; }), r.Width() * r.Height());
        EXPECT_EQ(CountInk(t), r.Width() * r.Height());
    }
    TBitmap32 e = WhiteBuffer(12, 10);
    // The top and right sides fall outside the 12 by 10 bitmap. The bottom row, y = 3, keeps
    // columns 8 to 11, and the left column keeps rows 0 to 2 above it.
    e.FrameRectTS({ 8, -3, 20, 4 }, 0xFF00FF00);
    EXPECT_EQ(CountInk(e), 4 + 3); // the bottom side and the left side below the edge
}

TEST(Bitmap32, AViewDrawsIntoItsBufferWithinItsRowsOnly)
{
    TBitmap32 b = WhiteBuffer(40, 30);
    b.Font.Size = 20;
    // The rectangle is cut to the buffer, so -10 becomes 0 and 100 becomes 40. Coordinates in the
    // view stay those of the buffer: its first row is row 10, not row 0.
    TBitmap32 view = TBitmap32::View(b, { -10, 10, 100, 20 });
    EXPECT_EQ(view.Width(), 40);
    EXPECT_EQ(view.ClipRect().Top, 10);
    EXPECT_EQ(view.ClipRect().Bottom, 20);
    EXPECT_EQ(view.ClipRect().Right, 40);
    EXPECT_EQ(view.Font.Size, 20);
    // From here on, each way of drawing is given coordinates outside rows 10 to 19, so one that
    // ignored the clip would leave ink elsewhere.
    view.LineS(5, 0, 5, 30, 0xFF000000);
    view.LineTS(0, 25, 39, 5, 0xFF0000FF);
    view.SetStipple({ 0xFFFF0000, 0xFF00FF00 });
    view.LineFSP(30, 0, 30, 30);
    view.SetPixel(1, 1, 0xFF000000);
    view.SetPixelTS(1, 28, 0xFF000000);
    view.FillRectTS({ 10, 0, 20, 30 }, 0x80000000);
    view.Textout(0, 0, "WWWWWW");
    // This fill inks the rows from edge to edge, which lets the loop below demand ink everywhere
    // inside them as well as none outside.
    view.Painter().fillRect(QRect(0, 0, 40, 30), Qt::black);
    view.EndPaint();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(b.Pixel(x, y) != kWhite, y >= 10 && y < 20) << x << "," << y;
    // Clearing a view clears its rows; a view outside the buffer draws nothing.
    TBitmap32::View(b, { 0, 12, 40, 14 }).Clear(0xFFFF0000);
    // Two rows, 12 and 13, of 40 pixels each.
    EXPECT_EQ(CountPixels(b, [](TColor32 c) { return c == 0xFFFF0000u; }), 80);
    // The buffer ends at row 30, so no row is left for this view to draw in.
    TBitmap32 none = TBitmap32::View(b, { 0, 40, 40, 50 });
    none.Clear(0xFF00FF00);
    none.FillRectTS({ 0, 0, 40, 30 }, 0xFF00FF00);
    EXPECT_EQ(CountPixels(b, [](TColor32 c) { return c == 0xFF00FF00u; }), 0);
}
