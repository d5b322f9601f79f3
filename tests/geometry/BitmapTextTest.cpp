#include "DrawingTestSupport.h"
#include "TestSupport.h"
#include "BusiModel/geometry/unBitmapText.h"
#include "BusiModel/geometry/unCaBufferDraw.h"
#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace drawtest;

namespace {

constexpr double kPi = std::numbers::pi;
const QString kFont = QStringLiteral("宋体");

// Orientation of the ink's principal axis in screen degrees (y down), in (-90, 90].
double InkAxisDegrees(const TBitmap32& b)
{
    double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.Pixel(x, y) != kWhite) {
                n += 1;
                sx += x;
                sy += y;
                sxx += double(x) * x;
                syy += double(y) * y;
                sxy += double(x) * y;
            }
    const double mx = sx / n, my = sy / n;
    const double cxx = sxx / n - mx * mx, cyy = syy / n - my * my, cxy = sxy / n - mx * my;
    return 0.5 * std::atan2(2 * cxy, cxx - cyy) * 180 / kPi;
}

QPointF InkCentre(const TBitmap32& b)
{
    double n = 0, sx = 0, sy = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.Pixel(x, y) != kWhite) {
                n += 1;
                sx += x;
                sy += y;
            }
    return { sx / n, sy / n };
}

TBitmap32 TextInRect(const QString& text, quint32 flags = DT_LEFT)
{
    TBitmap32 b = WhiteBuffer(160, 40);
    b.Font.Name = kFont;
    b.Font.Size = 16;
    b.Font.Color = clBlack;
    DrawTextInRect(b, { 2, 2, 158, 38 }, flags, text);
    return b;
}

} // namespace

TEST(BitmapText, AmpersandsAreDoubledAndShownOnce)
{
    EXPECT_EQ(DoubleAmpersands("A&B&&C"), "A&&B&&&&C");
    EXPECT_EQ(DoubleAmpersands(""), "");

    // The rectangle drawing shows the text as it is, not with doubled ampersands.
    TBitmap32 viaRect = TextInRect("A&B");
    TBitmap32 plain = WhiteBuffer(160, 40);
    {
        QPainter p(&plain.Image());
        p.setFont(viaRect.Font.ToQFont());
        p.setPen(Qt::black);
        p.drawText(QRect(2, 2, 156, 36), Qt::AlignLeft | Qt::AlignTop, "A&B");
    }
    EXPECT_EQ(viaRect.Image(), plain.Image());

    // The canvas helper hands the doubled text back to its caller.
    QImage img(50, 20, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    TRect r { 0, 0, 50, 20 };
    QString text = "R&D";
    CanvasTextRect(p, r, text, DT_LEFT);
    EXPECT_EQ(text, "R&&D");
}

TEST(BitmapText, MultiLineTextSize)
{
    TBitmap32 b(10, 10);
    b.Font.Size = 12;
    int h = 0, w = 0;
    EXPECT_EQ(GetMultiLineTextSize(b, "AB", h, w), 1);
    EXPECT_EQ(w, b.TextWidth("AB"));
    EXPECT_EQ(h, b.TextHeight("AB"));
    EXPECT_EQ(b.Font.PixelSize(), 16); // 12 points at 96 pixels per inch
    EXPECT_GE(h, 16);

    EXPECT_EQ(GetMultiLineTextSize(b, "A\r\nBBB", h, w), 2);
    EXPECT_EQ(w, b.TextWidth("BBB"));
    EXPECT_EQ(h, 2 * b.TextHeight("A\r\nBBB"));
    EXPECT_GT(b.TextWidth("BBB"), b.TextWidth("A"));

    EXPECT_EQ(GetMultiLineTextSize(b, "a\r\nbb\r\nccc\r\n", h, w), 4);
    EXPECT_EQ(w, b.TextWidth("ccc"));
    // A lone line feed is not a line break here.
    EXPECT_EQ(GetMultiLineTextSize(b, "a\nb", h, w), 1);
}

TEST(BitmapText, ChineseTextRendersWithRealGlyphs)
{
    // Missing glyphs would all draw as the same box.
    const TBitmap32 one = TextInRect("一");
    const TBitmap32 quantity = TextInRect("量");
    const TBitmap32 middle = TextInRect("中");
    EXPECT_NE(quantity.Image(), middle.Image());
    EXPECT_GT(CountInk(one), 0);
    EXPECT_LT(CountInk(one) * 2, CountInk(quantity));
    const TBitmap32 label = TextInRect("给水管 DN25");
    EXPECT_GT(InkBox(label).width(), InkBox(quantity).width() * 4);
}

TEST(BitmapText, TextRectAlignments)
{
    const QRect left = InkBox(TextInRect("ABC", DT_LEFT));
    const QRect centre = InkBox(TextInRect("ABC", DT_CENTER));
    const QRect right = InkBox(TextInRect("ABC", DT_RIGHT));
    EXPECT_LT(left.left(), 8);
    EXPECT_NEAR(centre.center().x(), 80, 3);
    EXPECT_GT(right.right(), 150);
    EXPECT_NEAR(left.width(), right.width(), 1);
}

TEST(BitmapText, RotatedTextTurnsCounterClockwise)
{
    for (double angle : { 0.0, 30.0, 90.0, -45.0 }) {
        SCOPED_TRACE(angle);
        TBitmap32 b = WhiteBuffer(300, 300);
        b.Font.Name = kFont;
        b.Font.Size = 16;
        b.Font.Color = clBlack;
        TextOutRotated(b, 150, 150, angle, "ABCDEFGHIJKLMNOP");
        // Counter-clockwise on screen: a positive angle makes the text rise to the right.
        double axis = InkAxisDegrees(b);
        if (angle == 90.0 && axis > 0)
            axis -= 180;
        EXPECT_NEAR(axis, -angle, 4);
        EXPECT_EQ(b.Font.Size, 16); // the bitmap font is left as it was
    }
}

TEST(BitmapText, TurnedTextLooksAsQtDrawsIt)
{
    // Turned text is filled from its outline by our own coverage: the same ink, within a
    // pixel, as the painter's own turned text, Chinese (a fallback font) included.
    for (const double angle : { 30.0, -45.0, 90.0, 137.5 }) {
        SCOPED_TRACE(angle);
        TBitmap32 ours = WhiteBuffer(240, 240);
        ours.Font.Name = kFont;
        ours.Font.Size = 12;
        ours.Font.Color = clBlack;
        const QString text = QStringLiteral("给水管 DN25 &");
        TextOutRotated(ours, 120, 120, angle, text);

        TBitmap32 qt = WhiteBuffer(240, 240);
        {
            QFont font = ours.Font.ToQFont();
            font.setWeight(QFont::Thin);
            QPainter p(&qt.Image());
            p.setRenderHint(QPainter::TextAntialiasing);
            p.setFont(font);
            p.setPen(Qt::black);
            p.translate(120, 120);
            p.rotate(-angle);
            p.drawText(QPointF(0, QFontMetricsF(font).ascent()), text);
        }
        const QRect ourBox = InkBox(ours), qtBox = InkBox(qt);
        EXPECT_NEAR(ourBox.left(), qtBox.left(), 1);
        EXPECT_NEAR(ourBox.top(), qtBox.top(), 1);
        EXPECT_NEAR(ourBox.right(), qtBox.right(), 1);
        EXPECT_NEAR(ourBox.bottom(), qtBox.bottom(), 1);
        auto darkness = [](const TBitmap32& b) {
            double sum = 0;
            for (int y = 0; y < b.Height(); ++y)
                for (int x = 0; x < b.Width(); ++x)
                    sum += 255 - GreenComponent(b.Pixel(x, y));
            return sum;
        };
        EXPECT_NEAR(darkness(ours) / darkness(qt), 1, 0.08);
        if (qEnvironmentVariableIsSet("CA_SAVE_TEXT_PNG")) {
            ours.Image().save(QStringLiteral("/tmp/turned_ours_%1.png").arg(angle));
            qt.Image().save(QStringLiteral("/tmp/turned_qt_%1.png").arg(angle));
        }
    }
}

TEST(BitmapText, RotatedLinesStackAlongTheTurnedDownDirection)
{
    TBitmap32 b = WhiteBuffer(300, 300);
    b.Font.Name = kFont;
    b.Font.Size = 14;
    b.Font.Color = clBlack;
    int h = 0, w = 0;
    GetMultiLineTextSize(b, "MMMM\r\nMMMM", h, w);
    // Turned by 90 degrees the text runs upward and the second line lies to its right.
    TextOutRotatedLines(b, 100, 200, 90, h, "MMMM\r\nMMMM", 0);
    const QRect box = InkBox(b);
    EXPECT_GT(box.height(), box.width());
    EXPECT_LE(box.bottom(), 200);
    EXPECT_GE(box.left(), 100);
    EXPECT_GT(box.width(), h * 3 / 4);
}

TEST(BitmapText, LabelAlongASlantedLine)
{
    // A line rising at 30 degrees on screen, drawn to the right; label at the start above it.
    const TGPointF p1 { 40, 200 };
    const TGPointF p2 { 40 + 200 * std::cos(kPi / 6), 200 - 200 * std::sin(kPi / 6) };
    for (int kind : { 0, 1, 2 }) {
        SCOPED_TRACE(kind);
        TBitmap32 b = WhiteBuffer(300, 260);
        DrawTextAlongLine(b, 0, 0, 0, 0, 1, p1, p2, "ABCDEFGHIJ", 14, clRed, kFont, kind, 0, 0);
        EXPECT_EQ(b.Font.Size, 14);
        EXPECT_EQ(b.Font.Color, clRed);
        EXPECT_NEAR(InkAxisDegrees(b), -30, 3);
        // The ink lies above the line (on the side of (v, -u)) and within the line's span.
        const QPointF c = InkCentre(b);
        const double u = std::cos(kPi / 6), v = -std::sin(kPi / 6);
        const double across = (c.x() - p1.x) * v - (c.y() - p1.y) * u;
        const double along = (c.x() - p1.x) * u + (c.y() - p1.y) * v;
        EXPECT_GT(across, 2);
        EXPECT_LT(across, 20);
        const double expectedAlong[] = { 45, 155, 100 };
        EXPECT_NEAR(along, expectedAlong[kind], 25);
        EXPECT_GT(
            CountPixels(b, [](TColor32 p) { return RedComponent(p) > 200 && GreenComponent(p) < 60; }), 20);
    }
}

// A label laid out once, with no clip, and drawn into the rows of several views of one buffer
// (as the bands of a redraw draw it) gives the pixels of the label drawn at once: turned text
// from its characters' masks, level text in its rectangle, lines of several rows, ampersands.
TEST(BitmapText, LaidOutLabelsDrawInBandsAsTheyDrawWhole)
{
    const struct {
        const char* Name;
        TGPointF P2;
        const char* Text;
        int Kind;
    } cases[] = {
        { "slanted", { 300, 60 }, "DN100 [2500.5mm] ", 2 },
        { "steep, turned over", { 120, 330 }, "A&&B [12.5mm]", 0 },
        { "two lines", { 40, 40 }, "DN25\r\n[300mm]", 1 },
        { "level", { 330, 200 }, "给水管 [2500.5mm]", 2 },
        { "a hair off level", { 330, 199.9 }, "DN100 [2500.5mm] ", 2 },
        { "leaving the buffer", { 420, 150 }, "DN100 [2500.5mm] DN100 [2500.5mm]", 1 },
    };
    const TGPointF p1 { 160, 200 };
    // Laid out afresh, and over the label of the case before (its text, angle or both
    // differing) or over the same label moved by whole pixels, which keeps its characters.
    TTextAlongLine reused;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString text = QString::fromUtf8(c.Text);
        for (const int shift : { 0, 37 }) {
            SCOPED_TRACE(shift);
            TBitmap32 whole = WhiteBuffer(360, 300);
            DrawTextAlongLine(whole, shift, -shift, 0, 0, 1, p1, c.P2, text, 12, clRed, kFont, c.Kind, 0, 5);
            ASSERT_GT(CountInk(whole), 30);
            TTextAlongLine fresh;
            // Laid out the same way again, a label keeps its lines and merges their characters.
            for (int pass = 0; pass < 3; ++pass) {
                TTextAlongLine* label = pass == 0 ? &fresh : &reused;
                LayoutTextAlongLine(shift, -shift, 0, 0, 1, p1, c.P2, text, 12, clRed, kFont, c.Kind, 0, 5, nullptr,
                    *label);
                // (Moved, it keeps what it merged at its last place.)
                for (const TTextAlongLine::TLine& line : label->Lines) {
                    if (pass != 1) {
                        EXPECT_EQ(!line.Run.Merged.Rows.empty(), pass == 2 && line.Angle != 0);
                    }
                }
                // Every inked row lies within the rows the label answers.
                const QRect ink = InkBox(whole);
                EXPECT_LE(label->Top, ink.top());
                EXPECT_GE(label->Bottom, ink.bottom() + 1);
                for (const int bands : { 1, 3, 7 }) {
                    SCOPED_TRACE(bands);
                    TBitmap32 parted = WhiteBuffer(360, 300);
                    for (int k = 0; k < bands; ++k) {
                        TBitmap32 view = TBitmap32::View(parted, { 0, 300 * k / bands, 360, 300 * (k + 1) / bands });
                        DrawTextAlongLine(view, *label);
                        EXPECT_EQ(view.Font.Color, clRed);
                    }
                    EXPECT_EQ(parted.Image(), whole.Image());
                }
            }
        }
    }
}

// A run whose characters are merged into one mask (as a label laid out for every band of a
// redraw) gives the pixels of its characters blended one by one: with every kernel, in row
// views, opaque and translucent, where characters overlap, and cut by the buffer's edges.
TEST(BitmapText, MergedRunDrawsAsItsCharacters)
{
    const struct {
        const char* Text;
        int PixelSize;
        double Angle;
    } cases[] = {
        { "DN100 [2500.5mm] ", 12, 30.4 },
        { "//\\\\WWVAVAffff||", 13, 57.9 },
        { "给水管 W@Mg", 16, 301.2 },
        { "ii", 9, 179.5 },
    };
    bool overlapped = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        QFont font(kFont);
        font.setPixelSize(c.PixelSize);
        font.setWeight(QFont::Thin);
        TGlyphRun glyphs, merged;
        TBitmap32::LayoutTurnedText(0, 0, QString::fromUtf8(c.Text), font, c.Angle, nullptr, true, glyphs);
        TBitmap32::LayoutTurnedText(0, 0, QString::fromUtf8(c.Text), font, c.Angle, nullptr, true, merged);
        TBitmap32::MergeGlyphRun(merged);
        ASSERT_FALSE(merged.Merged.Rows.empty());
        EXPECT_TRUE(merged.Glyphs.empty());
        EXPECT_EQ(merged.Top, glyphs.Top);
        EXPECT_EQ(merged.Bottom, glyphs.Bottom);
        overlapped = overlapped || !merged.Merged.Overlaps.empty();
        for (const TColor32 color : { TColor32(0xFFC00000), TColor32(0x80004080) }) {
            const QPoint places[] = { { 120, 110 }, { -30, 20 }, { 230, 190 }, { 60, -40 } };
            auto draw = [&](const TGlyphRun& ARun) {
                return [&ARun, &places, color](TBitmap32& b) {
                    for (const QPoint& p : places)
                        b.DrawGlyphRun(ARun, p.x(), p.y(), color);
                };
            };
            TBitmap32 reference = WhiteBuffer(260, 210);
            draw(glyphs)(reference);
            ExpectSamePixelsWithEveryKernel(260, 210, 7, 20, draw(merged));
            TBitmap32 whole = WhiteBuffer(260, 210);
            draw(merged)(whole);
            EXPECT_EQ(whole.Image(), reference.Image());
        }
    }
    EXPECT_TRUE(overlapped);
}

TEST(BitmapText, TurnedTextIsTheSameWithEveryPixelKernel)
{
    // Characters blended sixteen at a time give the pixels of four at a time, whole and in row
    // views, at the buffer's edges too; so do the wide rows of a label's merged characters.
    ExpectSamePixelsWithEveryKernel(360, 300, 11, 800, [](TBitmap32& b) {
        TTextAlongLine merged;
        for (int pass = 0; pass < 2; ++pass)
            LayoutTextAlongLine(0, 0, 0, 0, 1, { 10, 260 }, { 350, 180 }, QStringLiteral("DN100 [2500.5mm] 给水管"), 14,
                TColor(0x008000), kFont, 2, 0, 5, nullptr, merged);
        EXPECT_FALSE(merged.Lines.empty() || merged.Lines.front().Run.Merged.Rows.empty());
        DrawTextAlongLine(b, merged);
        const struct {
            TGPointF P1, P2;
            TColor Color;
        } labels[] = {
            { { 20, 150 }, { 300, 40 }, clRed }, { { 100, 20 }, { 130, 290 }, clBlack },
            { { -40, 10 }, { 200, 60 }, clBlue }, { { 200, 280 }, { 400, 330 }, clRed },
        };
        for (const auto& l : labels) {
            DrawTextAlongLine(b, 0, 0, 0, 0, 1, l.P1, l.P2, QStringLiteral("DN100 [2500.5mm] 给水管"), 12, l.Color,
                kFont, 2, 0, 5);
            b.Font.Color = l.Color;
            b.TextoutFont(int(l.P1.x), int(l.P1.y), QStringLiteral("W@Mg [37.5mm]"), b.Font.ToQFont(), 31);
        }
    });
}

TEST(BitmapText, LabelsOnHorizontalAndVerticalLines)
{
    // Drawn to the right: rectangle drawing, reading left to right above the line.
    TBitmap32 right = WhiteBuffer(300, 200);
    DrawTextAlongLine(right, 0, 0, 0, 0, 1, { 50, 100 }, { 250, 100 }, "ABCDEF", 14, clBlack, kFont, 0, 0, 0);
    const QRect r = InkBox(right);
    EXPECT_GE(r.left(), 50);
    EXPECT_LE(r.left(), 54);
    EXPECT_LE(r.bottom(), 100);
    EXPECT_GT(r.width(), r.height());
    // Drawn to the left (180 degrees): turned by 360, so it still reads left to right and is
    // as wide as the text; it sits on the other side of the line.
    TBitmap32 left = WhiteBuffer(300, 200);
    DrawTextAlongLine(left, 0, 0, 0, 0, 1, { 250, 100 }, { 50, 100 }, "ABCDEF", 14, clBlack, kFont, 0, 0, 0);
    const QRect l = InkBox(left);
    EXPECT_GT(l.width(), l.height());
    EXPECT_NEAR(l.width(), r.width(), 3);
    EXPECT_GE(l.top(), 100);
    EXPECT_LE(l.right(), 250);
    // Upward (90) and downward (270) lines both count as turned over: the text runs downward.
    for (double sign : { -1.0, 1.0 }) {
        TBitmap32 b = WhiteBuffer(300, 300);
        DrawTextAlongLine(b, 0, 0, 0, 0, 1, { 150, 150 }, { 150, 150 + sign * 120 }, "ABCDEFGH", 14, clBlack,
            kFont, 2, 0, 0);
        const QRect box = InkBox(b);
        EXPECT_GT(box.height(), 3 * box.width()) << sign;
    }
}

TEST(BitmapText, LabelOffsetsShiftInPixelsWhateverTheMagnification)
{
    auto draw = [](double mag, double along, double across) {
        TBitmap32 b = WhiteBuffer(400, 200);
        DrawTextAlongLine(b, 0, 0, 0, 0, mag, { 50 / mag, 100 / mag }, { 350 / mag, 100 / mag }, "ABC", 14,
            clBlack, kFont, 0, along, across);
        return InkBox(b);
    };
    const QRect base = draw(1, 0, 0);
    EXPECT_EQ(draw(2, 0, 0), base);
    EXPECT_EQ(draw(2, 20, 0), base.translated(20, 0));
    EXPECT_EQ(draw(0.5, 0, 10), base.translated(0, -10));
}

TEST(BitmapText, LabelAtLineMiddleStaysHorizontal)
{
    // 45 degrees: the top-left corner at the middle; 135 degrees: the right edge at the middle.
    TBitmap32 b45 = WhiteBuffer(200, 200);
    DrawTextAtLineMiddle(b45, 0, 0, 0, 0, 1, { 50, 150 }, { 150, 50 }, "ABCDEF", 14, clBlack, kFont, 0, 0, 0);
    const QRect r45 = InkBox(b45);
    EXPECT_GE(r45.left(), 100);
    EXPECT_LE(r45.left(), 103);
    EXPECT_GE(r45.top(), 100);
    EXPECT_LE(r45.top(), 106);
    EXPECT_GT(r45.width(), 2 * r45.height());

    TBitmap32 b135 = WhiteBuffer(200, 200);
    DrawTextAtLineMiddle(
        b135, 0, 0, 0, 0, 1, { 150, 150 }, { 50, 50 }, "ABCDEF", 14, clBlack, kFont, 0, 0, 0);
    const QRect r135 = InkBox(b135);
    EXPECT_LE(r135.right(), 100);
    EXPECT_GE(r135.right(), 95);
    EXPECT_GT(r135.width(), 2 * r135.height());

    // Horizontal: rectangle drawing aligned by kind inside the text's own width.
    TBitmap32 flat = WhiteBuffer(200, 200);
    DrawTextAtLineMiddle(flat, 0, 0, 0, 0, 1, { 20, 100 }, { 180, 100 }, "ABC", 14, clBlack, kFont, 2, 10, 0);
    const QRect rf = InkBox(flat);
    EXPECT_GE(rf.left(), 110);
    EXPECT_LE(rf.left(), 113);
    EXPECT_GE(rf.top(), 100);
}

TEST(BitmapText, ThickTranslucentLineClampsItsAlpha)
{
    struct Case {
        int alpha;
        TColor32 centre;
    };
    const Case cases[] = { { 300, 0xFFFF0000 }, { 255, 0xFFFF0000 }, { -5, kWhite } };
    for (const Case& c : cases) {
        TBitmap32 b = WhiteBuffer(100, 60);
        DrawThickLine(b, 10, 30, 90, 30, 4, clRed, c.alpha);
        EXPECT_EQ(b.Pixel(50, 30), c.centre) << c.alpha;
    }
    TBitmap32 b = WhiteBuffer(100, 60);
    DrawThickLine(b, 10, 30, 90, 30, 4, clBlue, 128);
    const TColor32 half = b.Pixel(50, 30);
    EXPECT_NEAR(RedComponent(half), 127, 1);
    EXPECT_EQ(BlueComponent(half), 255);
    // A system colour is resolved (window text: black).
    TBitmap32 s = WhiteBuffer(100, 60);
    DrawThickLine(s, 10, 30, 90, 30, 4, clWindowText, 255);
    EXPECT_EQ(s.Pixel(50, 30), 0xFF000000u);
}

TEST(BitmapText, RotateBitmapSizesAndTurnsCounterClockwise)
{
    TBitmap32 src(100, 50);
    src.Clear(0xFF0000FF);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            src.SetPixel(x, y, 0xFFFF0000); // marker in the top-left corner

    const auto quarter = RotateBitmap32(src, kPi / 2);
    ASSERT_EQ(quarter->Width(), 50);
    ASSERT_EQ(quarter->Height(), 100);
    EXPECT_EQ(quarter->DrawMode, dmBlend);
    EXPECT_EQ(quarter->Pixel(5, 95), 0xFFFF0000u); // top-left went to bottom-left
    EXPECT_EQ(quarter->Pixel(45, 5), 0xFF0000FFu);
    EXPECT_EQ(quarter->Pixel(5, 5), 0xFF0000FFu);

    const auto none = RotateBitmap32(src, 0);
    EXPECT_EQ(none->Width(), 100);
    EXPECT_EQ(none->Height(), 50);
    EXPECT_EQ(none->Image(), src.Image());

    const auto half = RotateBitmap32(src, kPi);
    EXPECT_EQ(half->Width(), 100);
    EXPECT_EQ(half->Height(), 50);
    EXPECT_EQ(half->Pixel(95, 45), 0xFFFF0000u);

    // 45 degrees: bounds of the turned rectangle, corners left transparent.
    const auto diag = RotateBitmap32(src, kPi / 4);
    EXPECT_EQ(diag->Width(), 106);
    EXPECT_EQ(diag->Height(), 106);
    EXPECT_EQ(diag->Pixel(0, 0), 0u);
    EXPECT_EQ(diag->Pixel(53, 53), 0xFF0000FFu);

    const auto empty = RotateBitmap32(TBitmap32(), 1);
    EXPECT_TRUE(empty->Empty());
}

TEST(BitmapText, DrawingToBufferCoordinates)
{
    EXPECT_DOUBLE_EQ(DrawingToBufferX(10, 5, 20, 2, 1), 10);
    EXPECT_DOUBLE_EQ(DrawingToBufferY(10, 5, 20, 2, 3), 50);
    EXPECT_DOUBLE_EQ(LineAngleDegrees(0, 0, 0, -10), 90);
    EXPECT_DOUBLE_EQ(LineAngleDegrees(0, 0, 0, 10), 270);
    EXPECT_DOUBLE_EQ(LineAngleDegrees(0, 0, -3, 0), 180);
}

TEST(BitmapText, DrawnSceneSavesAsPng)
{
    // A scene of every primitive; kept on disk when CA_KEEP_PICTURES names a folder.
    TBitmap32 b = WhiteBuffer(480, 320);
    TCaBufferDraw draw;
    draw.SetOverFlowUsedGdiPlusDraw(true);
    draw.DrawArea(b, { { 20, 20 }, { 140, 30 }, { 120, 110 }, { 30, 90 } }, 4, 0xFF000000, 0x8000A000);
    draw.DrawPolyArea(b,
        { { { 160, 20 }, { 300, 20 }, { 300, 120 }, { 160, 120 } },
            { { 200, 50 }, { 260, 50 }, { 260, 90 }, { 200, 90 } } },
        8, 0xFF0000FF, 0x80FF8000);
    for (int w : { 0, 1, 3, 6 })
        draw.DrawLine(b, 20, 140 + w * 8.0, 200, 150 + w * 8.0, 0xFF000080, 0xFF4080FF, w);
    draw.DrawDashLine(b, -1000, 230, 1000, 230, 0xFFFF0000, 0xFF0000FF);
    draw.DrawLineFrame(b, 240, 150, 440, 200, 0xFF008000, 12);
    DrawTextAlongLine(
        b, 0, 0, 0, 0, 1, { 240, 300 }, { 440, 250 }, "给水管 DN25 & 标注", 12, clRed, kFont, 2, 0, 4);
    DrawTextAtLineMiddle(b, 0, 0, 0, 0, 1, { 330, 20 }, { 460, 120 }, "中间标注", 12, clBlue, kFont, 0, 0, 0);
    DrawThickLine(b, 20, 270, 200, 300, 5, clBlue, 100);
    TBitmap32 icon(40, 20);
    icon.Clear(0xFF804000);
    icon.SetPixel(0, 0, 0xFFFFFF00);
    const auto turned = RotateBitmap32(icon, kPi / 2);
    {
        QPainter p(&b.Image());
        p.drawImage(440, 250, turned->Image());
    }

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("scene.png");
    ASSERT_TRUE(b.Image().save(file));
    const QImage back(file);
    EXPECT_EQ(back.convertToFormat(b.Image().format()), b.Image());
    const QByteArray keep = qgetenv("CA_KEEP_PICTURES");
    if (!keep.isEmpty())
        b.Image().save(QDir(QString::fromLocal8Bit(keep)).filePath("scene.png"));
}
