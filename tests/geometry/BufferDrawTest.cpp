#include "DrawingTestSupport.h"
#include "BusiModel/geometry/unCaBufferDraw.h"
#include <array>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace drawtest;

namespace {

constexpr TColor32 kRed = 0xFFFF0000;
constexpr TColor32 kBlue = 0xFF0000FF;
constexpr TColor32 kGreen = 0xFF00FF00;

QString BackEndName(const TCaBufferDraw& d)
{
    return d.BaseDraw() ? d.BaseDraw()->ClassName() : QString();
}

TArrayGPointF Rect(double l, double t, double r, double b)
{
    return { { l, t }, { r, t }, { r, b }, { l, b } };
}

} // namespace

TEST(BufferDraw, FilledAreaHasFillInsideOutlineAtTheEdgeAndNothingOutside)
{
    TBitmap32 buf = WhiteBuffer(100, 80);
    TCaBufferDraw draw;
    draw.DrawArea(buf, Rect(10, 10, 50, 40), 4, kBlue, kRed);
    EXPECT_EQ(BackEndName(draw), "TCaGr32Draw");
    EXPECT_EQ(buf.Pixel(30, 25), kRed);
    EXPECT_EQ(buf.Pixel(11, 25), kRed);
    EXPECT_EQ(buf.Pixel(60, 60), kWhite);
    // The one-pixel outline straddles the edge: a blend of outline over fill and background.
    const TColor32 edge = buf.Pixel(10, 25);
    EXPECT_GT(BlueComponent(edge), 100);
    EXPECT_LT(GreenComponent(edge), 200);
    EXPECT_EQ(InkBox(buf), QRect(QPoint(9, 9), QPoint(50, 40)));
}

TEST(BufferDraw, BackEndsDifferInOutlineAlphaAndTheOverflowSwitchChoosesThem)
{
    // A translucent fill: the path back end strokes with the fill's alpha, the other with the
    // outline's own; the point at x = 40000 makes the polygon overflow.
    const TArrayGPointF poly { { 20.5, 20.5 }, { 40000, 20.5 }, { 40000, 60.5 }, { 20.5, 60.5 } };
    const TColor32 fill = 0x80FF0000;
    for (bool overflowSwitch : { false, true }) {
        SCOPED_TRACE(overflowSwitch);
        TBitmap32 buf = WhiteBuffer(100, 80);
        TCaBufferDraw draw;
        draw.SetOverFlowUsedGdiPlusDraw(overflowSwitch);
        draw.DrawArea(buf, poly, 4, kBlue, fill);
        EXPECT_EQ(BackEndName(draw), overflowSwitch ? "TCaGdipDraw" : "TCaGr32Draw");
        const TColor32 inside = buf.Pixel(50, 40);
        EXPECT_EQ(RedComponent(inside), 255);
        EXPECT_NEAR(GreenComponent(inside), 127, 1);
        const int opaqueOutline = CountPixels(buf, [](TColor32 c) { return c == kBlue; });
        if (overflowSwitch) {
            EXPECT_GT(opaqueOutline, 30);
        } else {
            EXPECT_EQ(opaqueOutline, 0);
        }
    }
    // Without overflow the switch changes nothing.
    TBitmap32 buf = WhiteBuffer(100, 80);
    TCaBufferDraw draw;
    draw.SetOverFlowUsedGdiPlusDraw(true);
    draw.DrawArea(buf, Rect(10, 10, 50, 40), 4, kBlue, kRed);
    EXPECT_EQ(BackEndName(draw), "TCaGr32Draw");
}

TEST(BufferDraw, BorderCheckSkipsAreasThatCannotReachTheBuffer)
{
    struct Case {
        const char* name;
        TArrayGPointF poly;
        bool drawn;
        QPoint probe; // a pixel that is filled when drawn
    };
    const Case cases[] = {
        { "outside by more than 4 pixels", Rect(-30, -30, -5, -5), false, {} },
        { "within the 4-pixel margin", Rect(-30, -30, -3, -3), true, {} },
        { "encloses the whole buffer", Rect(-100, -100, 300, 300), true, { 50, 40 } },
        { "thin band across without a vertex inside", { { -50, 30 }, { 200, 30 }, { 200, 33 }, { -50, 33 } },
            true, { 50, 31 } },
        { "beside the buffer", Rect(120, -50, 150, 150), false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap32 buf = WhiteBuffer(100, 80);
        TCaBufferDraw draw;
        EXPECT_EQ(TCaBufferDraw::NeedDrawArea(buf, c.poly, 4), c.drawn);
        draw.DrawArea(buf, c.poly, 4, kBlue, kRed);
        // A skipped primitive makes no back end at all.
        EXPECT_EQ(draw.BaseDraw() != nullptr, c.drawn);
        if (!c.probe.isNull()) {
            EXPECT_EQ(buf.Pixel(c.probe.x(), c.probe.y()), kRed);
        }
    }
    // With the check off the back end is asked even for far-off areas.
    TBitmap32 buf = WhiteBuffer(100, 80);
    TCaBufferDraw draw;
    draw.SetBorderChecked(false);
    draw.DrawArea(buf, Rect(-30, -30, -5, -5), 4, kBlue, kRed);
    EXPECT_NE(draw.BaseDraw(), nullptr);
    EXPECT_EQ(CountInk(buf), 0);
}

TEST(BufferDraw, ReachTestsForPointsAndLines)
{
    const TBitmap32 buf(100, 80);
    EXPECT_TRUE(TCaBufferDraw::NeedDrawPoint(buf, -3, 10, 4));
    EXPECT_FALSE(TCaBufferDraw::NeedDrawPoint(buf, -3, 10, 2));
    EXPECT_TRUE(TCaBufferDraw::NeedDrawPoint(buf, 50, 40, 0));
    EXPECT_FALSE(TCaBufferDraw::NeedDrawPoint(buf, 50, 90, 5));

    EXPECT_TRUE(TCaBufferDraw::NeedDrawLine(buf, 50, 40, 500, 400, 1)); // one end inside
    EXPECT_TRUE(TCaBufferDraw::NeedDrawLine(buf, -1e6, 40, 1e6, 40, 1)); // crosses
    EXPECT_TRUE(TCaBufferDraw::NeedDrawLine(buf, -50, -40, 150, 120, 1)); // diagonal across
    EXPECT_FALSE(TCaBufferDraw::NeedDrawLine(buf, -50, -40, -10, 120, 1));
    EXPECT_FALSE(TCaBufferDraw::NeedDrawLine(buf, 110, -5, 200, 200, 1));
    EXPECT_TRUE(TCaBufferDraw::NeedDrawLine(buf, 103, -5, 103, 200, 8)); // within the thickness
}

TEST(BufferDraw, BackEndIsKeptBetweenCallsAndReplacedWhenTheChoiceChanges)
{
    TBitmap32 buf = WhiteBuffer(100, 80);
    TCaBufferDraw draw;
    EXPECT_EQ(draw.BaseDraw(), nullptr);
    draw.DrawArea(buf, Rect(10, 10, 20, 20), 4, kBlue, kRed);
    TCaBaseDraw* first = draw.BaseDraw();
    draw.DrawLine(buf, 0, 0, 50, 50, kBlue, kRed, 0);
    EXPECT_EQ(draw.BaseDraw(), first);
    draw.DrawAreaEdge(buf, Rect(10, 10, 20, 20), 4, kBlue); // always the other back end
    EXPECT_EQ(BackEndName(draw), "TCaGdipDraw");
    draw.DrawAreaFill(buf, Rect(10, 10, 20, 20), 4, kRed);
    EXPECT_EQ(BackEndName(draw), "TCaGdipDraw");
    draw.DrawArea(buf, Rect(10, 10, 20, 20), 4, kBlue, kRed);
    EXPECT_EQ(BackEndName(draw), "TCaGr32Draw");
}

TEST(BufferDraw, OutlineOnlyAndFillOnly)
{
    TBitmap32 edge = WhiteBuffer(100, 80);
    TCaBufferDraw draw;
    draw.DrawAreaEdge(edge, Rect(10, 10, 50, 40), 4, kBlue);
    EXPECT_EQ(edge.Pixel(30, 25), kWhite);
    EXPECT_EQ(edge.Pixel(30, 10), kBlue);
    EXPECT_EQ(edge.Pixel(10, 25), kBlue);
    EXPECT_EQ(InkBox(edge), QRect(QPoint(10, 10), QPoint(50, 40)));

    TBitmap32 fill = WhiteBuffer(100, 80);
    draw.DrawAreaFill(fill, Rect(10, 10, 50, 40), 4, kRed);
    EXPECT_EQ(fill.Pixel(30, 25), kRed);
    EXPECT_EQ(CountPixels(fill, [](TColor32 c) { return c == kBlue; }), 0);
    EXPECT_EQ(InkBox(fill), QRect(QPoint(10, 10), QPoint(49, 39)));
}

TEST(BufferDraw, PolyAreaLeavesHolesInBothBackEnds)
{
    const TGPolyPolygonF rings { Rect(10, 10, 70, 70), Rect(30, 30, 50, 50) };
    const TColor32 fill = 0x80FF0000;
    TCaGdipDraw gdip;
    TCaGr32Draw gr32;
    for (TCaBaseDraw* backEnd : { static_cast<TCaBaseDraw*>(&gdip), static_cast<TCaBaseDraw*>(&gr32) }) {
        SCOPED_TRACE(backEnd->ClassName().toStdString());
        TBitmap32 buf = WhiteBuffer(80, 80);
        backEnd->DrawPolyArea(buf, rings, 8, kBlue, fill);
        EXPECT_EQ(buf.Pixel(40, 40), kWhite); // the hole
        EXPECT_EQ(buf.Pixel(5, 5), kWhite);
        const TColor32 ring = buf.Pixel(20, 40);
        EXPECT_EQ(RedComponent(ring), 255);
        if (backEnd == &gdip) {
            EXPECT_NEAR(GreenComponent(ring), 127, 1); // the fill keeps its alpha
            EXPECT_EQ(buf.Pixel(20, 10), kBlue);
        } else {
            EXPECT_EQ(ring, kRed); // the path back end fills opaque
        }
    }
    // Nothing for no points.
    TBitmap32 buf = WhiteBuffer(80, 80);
    gdip.DrawPolyArea(buf, rings, 0, kBlue, fill);
    gr32.DrawPolyArea(buf, rings, 0, kBlue, fill);
    EXPECT_EQ(CountInk(buf), 0);
}

TEST(BufferDraw, PolyAreaWithOneRingIsDrawArea)
{
    const TArrayGPointF ring { { 10, 10 }, { 60, 15 }, { 40, 70 } };
    TBitmap32 a = WhiteBuffer(80, 80), b = WhiteBuffer(80, 80);
    TCaGdipDraw gdip;
    gdip.DrawPolyArea(a, { ring }, 3, kBlue, 0xC000FF00);
    gdip.DrawArea(b, ring, 3, kBlue, 0xC000FF00);
    EXPECT_EQ(a.Image(), b.Image());
    EXPECT_GT(CountInk(a), 500);
}

TEST(BufferDraw, PolyAreaKeepsTheBackgroundForAnyFillColour)
{
    // Red fill with a white outline: every colour pairing leaves the buffer outside the rings alone.
    const TGPolyPolygonF rings { Rect(10, 10, 70, 70), Rect(30, 30, 50, 50) };
    for (TColor32 fill : { kRed, 0xFFFFFFFF, 0xFF000000, 0xFF00FF00 }) {
        TBitmap32 buf(80, 80);
        buf.Clear(0xFF123456);
        TCaGdipDraw().DrawPolyArea(buf, rings, 8, 0xFFFFFFFF, fill);
        EXPECT_EQ(buf.Pixel(2, 2), 0xFF123456u) << std::hex << fill;
        EXPECT_EQ(buf.Pixel(40, 40), 0xFF123456u) << std::hex << fill;
        EXPECT_EQ(buf.Pixel(20, 40), fill) << std::hex << fill;
    }
}

TEST(BufferDraw, LinesOfEachWidth)
{
    struct Case {
        double width;
        int top, bottom; // rows that receive ink
    };
    // A band of width w around y = 20, plus its one-pixel outline straddling the band's edges.
    const Case cases[] = { { 0, 20, 20 }, { -1, 20, 20 }, { 1, 19, 20 }, { 3, 18, 21 }, { 6, 16, 23 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        TBitmap32 buf = WhiteBuffer(100, 40);
        TCaBufferDraw draw;
        draw.DrawLine(buf, 10, 20, 60, 20, kBlue, kRed, c.width);
        const QRect box = InkBox(buf);
        EXPECT_EQ(box.top(), c.top);
        EXPECT_EQ(box.bottom(), c.bottom);
        if (c.width <= 0) {
            // One pixel wide in the outline colour; the last pixel is not drawn.
            EXPECT_EQ(box, QRect(QPoint(10, 20), QPoint(59, 20)));
            EXPECT_EQ(CountPixels(buf, [](TColor32 p) { return p == kBlue; }), 50);
        } else {
            EXPECT_LE(box.left(), 10);
            EXPECT_GE(box.right(), 59);
        }
    }
    // Width 3: fill inside the band, the outline on its edges.
    TBitmap32 buf = WhiteBuffer(100, 40);
    TCaBufferDraw draw;
    draw.DrawLine(buf, 10, 20, 60, 20, kBlue, kRed, 3);
    EXPECT_EQ(buf.Pixel(35, 19), kRed);
    EXPECT_EQ(buf.Pixel(35, 20), kRed);
    EXPECT_EQ(buf.Pixel(35, 18), kBlue);
    EXPECT_EQ(buf.Pixel(35, 21), kBlue);
}

TEST(BufferDraw, ThinLinesAreBlendedAndFollowTheirDirection)
{
    TBitmap32 buf = WhiteBuffer(40, 40);
    TCaBufferDraw draw;
    draw.DrawLine(buf, 5, 5, 25, 25, 0x80000000, 0, 0);
    EXPECT_EQ(InkBox(buf), QRect(QPoint(5, 5), QPoint(24, 24)));
    EXPECT_EQ(buf.Pixel(10, 10), 0xFF7F7F7Fu);
    draw.DrawLine(buf, 30, 35, 30, 2, kGreen, 0, 0); // upward
    EXPECT_EQ(buf.Pixel(30, 35), kGreen);
    EXPECT_EQ(buf.Pixel(30, 3), kGreen);
    EXPECT_EQ(buf.Pixel(30, 2), kWhite);
}

TEST(BufferDraw, FarOffLineEndsArePulledInAndStillDrawTheSamePixels)
{
    // A thick line with both ends far outside that crosses the buffer.
    TBitmap32 far = WhiteBuffer(100, 80), near = WhiteBuffer(100, 80);
    TCaBufferDraw draw;
    draw.DrawLine(far, -100000, 40, 100000, 40, kBlue, kRed, 3);
    draw.DrawLine(near, -20, 40, 120, 40, kBlue, kRed, 3);
    EXPECT_EQ(far.Image(), near.Image());
    EXPECT_EQ(far.Pixel(0, 40), kRed);
    EXPECT_EQ(far.Pixel(99, 40), kRed);

    // A thin line whose ends lie beyond the integer range is drawn where it crosses.
    TBitmap32 thin = WhiteBuffer(100, 80);
    draw.DrawLine(thin, -1e12, 30, 1e12, 30, kGreen, 0, 0);
    EXPECT_EQ(InkBox(thin), QRect(QPoint(0, 30), QPoint(99, 30)));
    // With the border check off a line far away draws nothing.
    draw.SetBorderChecked(false);
    TBitmap32 away = WhiteBuffer(100, 80);
    draw.DrawLine(away, -1e12, 1e12, 1e12, 1e12, kGreen, 0, 0);
    draw.DrawDashLine(away, -1e12, 1e12, 1e12, 1e12, kRed, kBlue);
    EXPECT_EQ(CountInk(away), 0);
}

TEST(BufferDraw, DashPatternAndItsPhaseAfterClipping)
{
    auto expectRow = [](const TBitmap32& buf, int y, int firstX, int lastX, int phase) {
        for (int x = firstX; x <= lastX; ++x) {
            const TColor32 want = ((x + phase) % 8) < 4 ? kRed : kBlue;
            ASSERT_EQ(buf.Pixel(x, y), want) << "x " << x;
        }
    };
    TCaBufferDraw draw;
    TBitmap32 buf = WhiteBuffer(100, 30);
    draw.DrawDashLine(buf, 0, 5, 100, 5, kRed, kBlue);
    expectRow(buf, 5, 0, 99, 0);
    // Starting 1000 pixels outside: the same phase (1000 is a multiple of 8).
    draw.DrawDashLine(buf, -1000, 10, 1000, 10, kRed, kBlue);
    expectRow(buf, 10, 0, 99, 0);
    // Starting 1003 pixels outside: shifted by three pixels.
    draw.DrawDashLine(buf, -1003, 15, 1000, 15, kRed, kBlue);
    expectRow(buf, 15, 0, 99, 3);
    // Drawn from the right: the pattern runs from the start.
    draw.DrawDashLine(buf, 1099, 20, -500, 20, kRed, kBlue);
    for (int x = 0; x < 100; ++x)
        ASSERT_EQ(buf.Pixel(x, 20), ((1099 - x) % 8) < 4 ? kRed : kBlue) << x;
    EXPECT_EQ(InkBox(buf), QRect(QPoint(0, 5), QPoint(99, 20)));

    // Vertical, and a pattern of three colours from far above.
    TBitmap32 v = WhiteBuffer(30, 100);
    draw.DrawDashLine(v, 7, -2000, 7, 500, { kRed, kGreen, kBlue });
    const TColor32 three[] = { kRed, kGreen, kBlue };
    for (int y = 0; y < 100; ++y)
        ASSERT_EQ(v.Pixel(7, y), three[(y + 2000) % 3]) << y;
}

TEST(BufferDraw, DashLineWithOneOrNoColours)
{
    TCaBufferDraw draw;
    TBitmap32 buf = WhiteBuffer(100, 30);
    draw.DrawDashLine(buf, 10, 5, 60, 5, QList<TColor32> { kGreen });
    draw.DrawDashLine(buf, 10, 10, 60, 10, QList<TColor32> {});
    for (int x = 10; x < 60; ++x) {
        ASSERT_EQ(buf.Pixel(x, 5), kGreen);
        ASSERT_EQ(buf.Pixel(x, 10), 0xFF000000u);
    }
    EXPECT_EQ(InkBox(buf), QRect(QPoint(10, 5), QPoint(59, 10)));
    // A diagonal dash spreads each pixel over its two neighbours but keeps to the line.
    TBitmap32 diag = WhiteBuffer(60, 60);
    draw.DrawDashLine(diag, 5, 5, 55, 30, kRed, kBlue);
    const QRect box = InkBox(diag);
    EXPECT_EQ(box.left(), 5);
    EXPECT_EQ(box.right(), 54);
    EXPECT_NEAR(box.top(), 5, 1);
    EXPECT_NEAR(box.bottom(), 30, 1);
}

TEST(BufferDraw, LineFrameDrawsTheTwoLongSidesWithoutBlending)
{
    TBitmap32 buf = WhiteBuffer(100, 60);
    TCaBufferDraw draw;
    const TColor32 half = 0x80FF0000;
    draw.DrawLineFrame(buf, 10, 30, 60, 30, half, 6);
    for (int x = 10; x < 60; ++x) {
        ASSERT_EQ(buf.Pixel(x, 27), half);
        ASSERT_EQ(buf.Pixel(x, 33), half);
        ASSERT_EQ(buf.Pixel(x, 30), kWhite);
    }
    EXPECT_EQ(InkBox(buf), QRect(QPoint(10, 27), QPoint(59, 33)));

    // Far-off ends: the sides are pulled in and still cover the whole width.
    TBitmap32 wide = WhiteBuffer(100, 60);
    draw.DrawLineFrame(wide, -1e7, 30, 1e7, 30, kBlue, 4);
    EXPECT_EQ(InkBox(wide), QRect(QPoint(0, 28), QPoint(99, 32)));
    EXPECT_EQ(CountInk(wide), 200);
}

TEST(BufferDraw, ThickBandsAgreeWithTheBandsAreaAtEveryAngle)
{
    // A band is drawn from its own geometry; the same band as an area (outline ring and fill
    // through the coverage masks) must give the same picture but for rounding, and at the four
    // corners, where the band's coverage is a product of its coverage across and along.
    for (double width : { 1.5, 4.0, 7.0 })
        for (double degrees : { 0.0, 7.0, 30.0, 45.0, 62.0, 90.0, 133.0, 200.0 }) {
            SCOPED_TRACE(QString("width %1 angle %2").arg(width).arg(degrees).toStdString());
            const double a = degrees * M_PI / 180;
            const double x1 = 60.3, y1 = 50.7, x2 = x1 + 45 * std::cos(a), y2 = y1 + 45 * std::sin(a);
            for (TColor32 fill : { 0xFF3080FFu, 0x9030A0FFu }) {
                TBitmap32 band = WhiteBuffer(120, 100), area = WhiteBuffer(120, 100);
                TCaBufferDraw draw;
                draw.DrawLine(band, x1, y1, x2, y2, 0xFF0050C0, fill, width);
                TCaGr32Draw().DrawArea(area, LineToRectPoints(x1, y1, x2, y2, width), 4, 0xFF0050C0, fill);
                int far = 0;
                double sum = 0;
                for (int y = 0; y < 100; ++y)
                    for (int x = 0; x < 120; ++x) {
                        const TColor32 p = band.Pixel(x, y), q = area.Pixel(x, y);
                        const int d = std::max({ std::abs(RedComponent(p) - RedComponent(q)),
                            std::abs(GreenComponent(p) - GreenComponent(q)),
                            std::abs(BlueComponent(p) - BlueComponent(q)) });
                        sum += d;
                        const double nearCorner = std::min(std::hypot(x + 0.5 - x1, y + 0.5 - y1),
                            std::hypot(x + 0.5 - x2, y + 0.5 - y2));
                        if (d > 3 && nearCorner > width / 2 + 2)
                            ++far;
                    }
                EXPECT_EQ(far, 0);
                EXPECT_LT(sum / CountInk(area), 2.0);
            }
        }
}

TEST(BufferDraw, TranslucentBandsBlendEachPixelOnce)
{
    // Along the middle of a translucent band every pixel is the fill blended once over the
    // background, and the band is as wide on both sides of its line.
    TBitmap32 buf = WhiteBuffer(200, 200);
    TCaBufferDraw draw;
    draw.DrawLine(buf, 20, 30, 180, 170, 0xFF000080, 0x800000FF, 6);
    const TColor32 once = buf.Pixel(100, 100);
    EXPECT_NEAR(RedComponent(once), 127, 1);
    EXPECT_EQ(BlueComponent(once), 255);
    int left = 0, right = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (buf.Pixel(x, y) != kWhite) {
                // Side of the line from (20, 30) to (180, 170).
                const double side = (x + 0.5 - 20) * 140 - (y + 0.5 - 30) * 160;
                (side < 0 ? left : right) += 1;
            }
    EXPECT_NEAR(left, right, (left + right) / 50);
    // Width 6, the outline's half pixel on each side, and the anti-aliased fringe of a
    // diagonal pixel (about 0.7 on each side).
    EXPECT_NEAR(left + right, (6 + 1 + 1.4) * std::hypot(160.0, 140.0), 60);

    // A band whose ends lie far outside draws what its visible piece draws.
    TBitmap32 far = WhiteBuffer(100, 80), near = WhiteBuffer(100, 80);
    draw.DrawLine(far, -1e6, -1e6 * 0.3 + 40, 1e6, 1e6 * 0.3 + 40, 0xFF000080, 0x800000FF, 4);
    draw.DrawLine(near, -100, -30 + 40, 200, 60 + 40, 0xFF000080, 0x800000FF, 4);
    const QRect box = InkBox(far);
    EXPECT_EQ(box, InkBox(near));
    EXPECT_EQ(box.left(), 0);
    EXPECT_EQ(box.right(), 99);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_LE(std::abs(BlueComponent(far.Pixel(x, y)) - BlueComponent(near.Pixel(x, y)))
                    + std::abs(RedComponent(far.Pixel(x, y)) - RedComponent(near.Pixel(x, y))),
                2)
                << x << "," << y;
}

TEST(BufferDraw, BandsShorterThanTheirOutlineRingShowTheRingAlongThem)
{
    // A band 1.4 pixels long: its fill covers the pixel at its start whole, but the band moved
    // half a pixel in is only 0.4 long, so 0.6 of that pixel is outline, in every direction.
    struct TCase {
        double x1, y1, x2, y2;
        int px, py;
    };
    for (const TCase& c : { TCase { 10, 20.5, 11.4, 20.5, 10, 20 }, TCase { 11.4, 20.5, 10, 20.5, 10, 20 },
             TCase { 20.5, 10, 20.5, 11.4, 20, 10 }, TCase { 20.5, 11.4, 20.5, 10, 20, 10 } }) {
        SCOPED_TRACE(QString("%1,%2 %3,%4").arg(c.x1).arg(c.y1).arg(c.x2).arg(c.y2).toStdString());
        TBitmap32 buf = WhiteBuffer(40, 40);
        TCaBufferDraw draw;
        draw.DrawLine(buf, c.x1, c.y1, c.x2, c.y2, kBlue, kRed, 4);
        const TColor32 p = buf.Pixel(c.px, c.py);
        EXPECT_NEAR(BlueComponent(p), 153, 2);
        EXPECT_NEAR(RedComponent(p), 102, 2);
        EXPECT_EQ(GreenComponent(p), 0);
    }
}

TEST(BufferDraw, DashedLineAtOnceEqualsItsStepsOneByOne)
{
    // Where the processor allows, a long dashed line is drawn four steps at a time, a piece of
    // three steps one by one. With slopes whose steps are exact, the two give the same pixels.
    const QList<TColor32> pattern { 0xFFFF0000, 0xC0FF0000, 0x80FF0000, 0x400000FF, 0xFF0000FF };
    struct TCase {
        double x, y, dx, dy; // start and one step
    };
    for (const TCase& c : { TCase { 2, 3, 1, 0.25 }, TCase { 150, 4, -1, 0.75 }, TCase { 5, 100, 0.5, -1 },
             TCase { 40.5, 2, -0.25, 1 }, TCase { 0, 9, 1, 0 } }) {
        const int steps = 96;
        TBitmap32 whole = WhiteBuffer(160, 130), pieces = WhiteBuffer(160, 130);
        whole.SetStipple(pattern);
        whole.LineFSP(c.x, c.y, c.x + steps * c.dx, c.y + steps * c.dy);
        pieces.SetStipple(pattern);
        for (int k = 0; k < steps; k += 3)
            pieces.LineFSP(c.x + k * c.dx, c.y + k * c.dy, c.x + (k + 3) * c.dx, c.y + (k + 3) * c.dy);
        EXPECT_GE(CountInk(whole), steps) << c.dx << " " << c.dy;
        EXPECT_EQ(whole.Image(), pieces.Image()) << c.dx << " " << c.dy;
    }
}

TEST(BufferDraw, DashedLinesInOneRowViewsGiveTheWholeDrawing)
{
    // Every step of a line near a view's edge has a pixel inside and one outside.
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> x(-30, 150), y(-30, 110), d(-120, 120);
    std::vector<std::array<double, 4>> lines;
    for (int i = 0; i < 300; ++i) {
        const double x1 = x(rng), y1 = y(rng);
        lines.push_back({ x1, y1, x1 + d(rng), y1 + d(rng) });
    }
    TCaBufferDraw draw;
    auto drawAll = [&](TBitmap32& b) {
        for (size_t i = 0; i < lines.size(); ++i) {
            const auto& l = lines[i];
            if (i % 2)
                draw.DrawDashLine(b, l[0], l[1], l[2], l[3], 0xFFFF0000, 0x800000FF);
            else
                draw.DrawDashLine(b, l[0], l[1], l[2], l[3], { 0xFF00A000, 0x00000000, 0x60A000A0 });
        }
    };
    TBitmap32 whole = WhiteBuffer(120, 80), rows = WhiteBuffer(120, 80);
    drawAll(whole);
    for (int r = 0; r < 80; ++r) {
        TBitmap32 view = TBitmap32::View(rows, { 0, r, 120, r + 1 });
        drawAll(view);
    }
    EXPECT_EQ(whole.Image(), rows.Image());
}

TEST(BufferDraw, LineKernelsGiveTheSamePixelsWholeAndInRowViews)
{
    // Each kernel the processor has, against the scalar one drawing the whole buffer: bands
    // steep, flat, diagonal, shorter than a pixel, crossing the views' edges and the buffer's,
    // far off, wide and thin, opaque and translucent, and dashed lines over some of them.
    struct TLine {
        double x1, y1, x2, y2, width;
        TColor32 fill;
    };
    std::vector<TLine> lines {
        { 10.3, 5.2, 12.1, 95.7, 4, 0x80C05000 }, { 3, 40.5, 150, 40.5, 4, 0x80C05000 },
        { 20.5, 10, 20.5, 90, 4, 0xFF3080FF }, { 5, 5, 115, 95, 7, 0x9030A0FF }, { 60.2, 50.7, 60.9, 51.1, 4, 0x80C05000 },
        { -20, 30, 140, 31, 1.5, 0xFF00A000 }, { 40, -30, 70, 130, 4, 0x80C05000 }, { -1e6, -3e5, 1e6, 3e5, 4, 0x800000FF },
        { 200, 10, 300, 90, 4, 0x80C05000 }, { 100, 79.5, 10, 0.5, 12, 0x40FF0000 }, { 30, 20, 31.4, 20, 4, 0xFFFF0000 },
    };
    std::mt19937 rng(19);
    std::uniform_real_distribution<double> x(-20, 140), y(-20, 100), w(0.5, 9);
    for (int i = 0; i < 200; ++i)
        lines.push_back({ x(rng), y(rng), x(rng), y(rng), w(rng), i % 2 ? 0x80C05000u : 0xFF2060A0u });
    ExpectSamePixelsWithEveryKernel(120, 80, 7, 5000, [&](TBitmap32& b) {
        TCaBufferDraw draw;
        for (size_t i = 0; i < lines.size(); ++i) {
            const TLine& l = lines[i];
            draw.DrawLine(b, l.x1, l.y1, l.x2, l.y2, 0xFF0050C0, l.fill, l.width);
            if (i % 3 == 0)
                draw.DrawDashLine(b, l.x1, l.y1, l.x2, l.y2, kWhite, 0x80FF0000);
        }
    });
}

TEST(BufferDraw, BandRowsFoundTogetherGiveTheSamePixelsAsOneByOne)
{
    // The vector kernels find the spans of a band's rows several at a time and run through
    // pieces of rows as wide as a vector; the scalar kernel finds each row's span alone and
    // takes shortcuts inside the band. Level and upright bands (where the spans take their own
    // shortcuts), nearly level ones, rows wider than two vectors, bands shorter or thinner than
    // a pixel, bands cut by the views' and the buffer's edges, far off and off the buffer, each
    // kernel whole and in views of rows that do and do not divide the rows found together.
    struct TLine {
        double x1, y1, x2, y2, width;
        TColor32 fill;
    };
    const std::vector<TLine> lines {
        { 5.5, 20.5, 150.5, 20.5, 4, 0x80C05000 }, // level, whole pixels
        { 5.2, 33.7, 150.9, 33.7, 3.3, 0xFF3080FF }, // level, between pixels
        { 30.5, -5, 30.5, 95, 4, 0x80C05000 }, // upright, past both edges
        { 44.3, 12.1, 44.3, 70.8, 2.5, 0xFF2060A0 }, // upright, between pixels
        { 2, 50, 150, 50.4, 4, 0x9030A0FF }, // nearly level: rows of many vectors
        { 70, 3, 70.3, 88, 4, 0x9030A0FF }, // nearly upright
        { 10, 75, 140, 2, 12, 0x40FF0000 }, // wide: a row wider than two vectors
        { 8.4, 8.8, 77.1, 77.5, 4, 0x80C05000 }, // diagonal
        { 100.2, 60.3, 100.9, 60.8, 4, 0xFF00A000 }, // shorter than a pixel
        { 90, 10, 130, 50, 0.4, 0xFFFF0000 }, // thinner than a pixel
        { 120.7, 40.2, 121.2, 40.2, 0.6, 0x80C05000 }, // both
        { -30, -20, 180, 110, 4, 0x80C05000 }, // through the buffer, ends outside
        { -5e5, 1e5 + 10, 5e5, -1e5 + 70, 4, 0x800000FF }, // far-off ends
        { 200, 10, 260, 90, 4, 0x80C05000 }, // off the buffer
        { 20, -40, 60, -3, 4, 0x80C05000 }, // just above it
        { 50, 77, 90, 83, 5, 0xFF2060A0 }, // across the last rows
        { 0.5, 0.5, 0.5, 0.5, 4, 0x80C05000 }, // no length
    };
    auto drawAll = [&](TBitmap32& b) {
        TCaBufferDraw draw;
        for (size_t i = 0; i < lines.size(); ++i) {
            const TLine& l = lines[i];
            draw.DrawLine(b, l.x1, l.y1, l.x2, l.y2, 0xFF0050C0, l.fill, l.width);
            if (i % 4 == 1)
                draw.DrawDashLine(b, l.x1, l.y1, l.x2, l.y2, kWhite, 0x80FF0000);
        }
    };
    for (int rowsPerView : { 1, 3, 4, 5, 17, 80 }) {
        SCOPED_TRACE(rowsPerView);
        ExpectSamePixelsWithEveryKernel(160, 80, rowsPerView, 3000, drawAll);
    }
    // Each line on its own, so that no line hides another's fault.
    for (const TLine& l : lines) {
        SCOPED_TRACE(QString("%1,%2 %3,%4 w %5").arg(l.x1).arg(l.y1).arg(l.x2).arg(l.y2).arg(l.width).toStdString());
        ExpectSamePixelsWithEveryKernel(160, 80, 7, -1, [&](TBitmap32& b) {
            TCaBufferDraw draw;
            draw.DrawLine(b, l.x1, l.y1, l.x2, l.y2, 0xFF0050C0, l.fill, l.width);
        });
    }
}
