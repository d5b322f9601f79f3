// The ruler and the scale line: measures, clicks, the scales a scale line sets on its page and
// the pages without a scale, hints, drawing by pixels, hit tests and the stored element.
#include "AssistantGraphicsTestSupport.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include <QLocale>
#include <gtest/gtest.h>
#include <cmath>

namespace {

using namespace drawtest;

// Ruler and scale line are one class, TCaShapeDimension: a quota of 0 gives a ruler, and the
// positive quotas used here give a scale line. The tests mostly build one on FPage through
// NewDimension, whose points go in at once, and a scale line writes its page's scale as the second
// point arrives. Page settings therefore have to be in place before the line is made, and a scale
// left on FPage carries over to later tools in the same test.
class ShapeDimensionTest : public TAssistantGraphicsTest { };

// Two points and page scales, followed by the expected measures. Pitch is UTF-8 text because a
// vertical line has no numeric pitch.
struct TMeasureCase {
    TGPointF P1, P2;
    double HScale, VScale;
    double Diagonal, Horizontal, Vertical, Angle;
    const char* Pitch;
};

TEST_F(ShapeDimensionTest, MeasuresOfTheFirstTwoPoints)
{
    // Angles run counterclockwise on a y axis that points down: (0,0) to (30,40) gives 360 - 53.13
    // = 306.87, and the reverse direction gives 126.87. Pitch is vertical over horizontal, 40 / 30
    // = 1.33, and ignores direction. With scales 10 and 20, (3,4) measures 30 by 80, so the
    // diagonal is the root of 7300, 85.44004.
    const TMeasureCase cases[] = {
        {{0, 0}, {30, 40}, 1, 1, 50, 30, 40, 306.87, "1.33"},
        {{5, 1}, {5, 9}, 1, 1, 8, 0, 8, 270, "无穷大"},
        {{30, 40}, {0, 0}, 1, 1, 50, 30, 40, 126.87, "1.33"},
        // Real distances through the page's scales, rounded to its precision (5 decimals);
        // angle and pitch stay in drawing units.
        {{0, 0}, {3, 4}, 10, 20, 85.44004, 30, 80, 306.87, "1.33"},
        {{0, 0}, {3, 0}, 1, 1, 3, 3, 0, 0, "0"},
    };
    for (const TMeasureCase& c : cases) {
        SCOPED_TRACE(c.Pitch);
        FPage->HScale = c.HScale;
        FPage->VScale = c.VScale;
        TCaShapeDimension* ruler = NewDimension({c.P1, c.P2});
        EXPECT_DOUBLE_EQ(ruler->GetDiagonal(), c.Diagonal);
        EXPECT_DOUBLE_EQ(ruler->GetHorizontal(), c.Horizontal);
        EXPECT_DOUBLE_EQ(ruler->GetVertical(), c.Vertical);
        EXPECT_DOUBLE_EQ(ruler->GetAngle(), c.Angle);
        EXPECT_EQ(ruler->GetPitch(), QString::fromUtf8(c.Pitch));
    }
    // With one point the numeric measures are 0, and the pitch is the same text that a zero
    // horizontal distance gives.
    TCaShapeDimension* single = NewDimension({{1, 2}});
    EXPECT_EQ(single->GetDiagonal(), 0);
    EXPECT_EQ(single->GetHorizontal(), 0);
    EXPECT_EQ(single->GetVertical(), 0);
    EXPECT_EQ(single->GetAngle(), 0);
    EXPECT_EQ(single->GetPitch(), QStringLiteral("无穷大"));
}

TEST_F(ShapeDimensionTest, ClicksEndDrawingAtTheSecondPointAndRefuseMore)
{
    auto* ruler = NewGraphic<TCaShapeDimension>();
    ruler->BeginDraw();
    // AddPoint returns the index of the new point, or -1 when it refuses the click.
    EXPECT_EQ(ruler->AddPoint(5, 5, nullptr), 0);
    EXPECT_TRUE(ruler->IsDrawing());
    // With a single point the tool is unfinished and is to be deleted if drawing ends now; the
    // second point clears that.
    EXPECT_TRUE(ruler->DeletedAfterEndDraw());
    // A second point on the first is refused and drawing goes on.
    EXPECT_EQ(ruler->AddPoint(5, 5, nullptr), -1);
    EXPECT_EQ(ruler->GetPointCount(), 1);
    EXPECT_TRUE(ruler->IsDrawing());
    EXPECT_EQ(ruler->AddPoint(5, 6, nullptr), 1);
    EXPECT_FALSE(ruler->IsDrawing());
    EXPECT_FALSE(ruler->DeletedAfterEndDraw());
    // Restarting a finished ruler must not add a third point: the click is refused, and afterwards
    // the tool is not drawing and stays visible with its two points.
    ruler->BeginDraw();
    EXPECT_EQ(ruler->AddPoint(9, 9, nullptr), -1);
    EXPECT_EQ(ruler->GetPointCount(), 2);
    EXPECT_FALSE(ruler->IsDrawing());
    EXPECT_TRUE(ruler->GetVisible());
}

// HSet and VSet are the expected flags for a scale having been set on the page, H and V the
// expected values. A direction left alone keeps the value 1.
struct TScaleCase {
    const char* Name;
    bool CAD;
    TGPointF P1, P2;
    double Quota;
    bool HSet;
    double H;
    bool VSet;
    double V;
};

TEST_F(ShapeDimensionTest, ScaleLineSetsOneScaleOfItsPage)
{
    // The scale is the quota over the line's length in drawing units. From (0,0) to (10,30) the
    // length is the root of 1000, about 31.62, so the scale is about 94.87.
    const double steep = 3000 / std::sqrt(1000.0);
    // On a raster page the line's direction picks the scale: 3000 / 150 = 20 goes to the
    // horizontal one, 3000 / 300 = 10 to the vertical one. On a CAD page the steep and vertical
    // lines set the horizontal scale too.
    const TScaleCase cases[] = {
        {"horizontal on a raster page", false, {0, 0}, {150, 0}, 3000, true, 20, false, 1},
        {"right to left", false, {150, 10}, {0, 10}, 3000, true, 20, false, 1},
        {"steep on a raster page", false, {0, 0}, {10, 30}, 3000, false, 1, true, steep},
        {"vertical upwards", false, {0, 300}, {0, 0}, 3000, false, 1, true, 10},
        {"steep on a CAD page", true, {0, 0}, {10, 30}, 3000, true, steep, false, 1},
        {"vertical on a CAD page", true, {0, 0}, {0, 150}, 3000, true, 20, false, 1},
        {"a ruler sets nothing", false, {0, 0}, {150, 0}, 0, false, 1, false, 1},
    };
    for (const TScaleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new page for each case, because scales and their flags stay on a page and would leak
        // into the next one.
        auto* page = FProject.AddNew(std::make_unique<TTestDigitizerPage>());
        page->CAD = c.CAD;
        TCaShapeDimension* line = NewDimension({c.P1, c.P2}, c.Quota, false, page);
        EXPECT_EQ(page->HScaleSetted, c.HSet);
        EXPECT_DOUBLE_EQ(page->HScale, c.H);
        EXPECT_EQ(page->VScaleSetted, c.VSet);
        EXPECT_DOUBLE_EQ(page->VScale, c.V);
        EXPECT_DOUBLE_EQ(line->GetHorizontalScaleValue(), c.H);
        EXPECT_DOUBLE_EQ(line->GetVerticalScaleValue(), c.V);
        EXPECT_TRUE(line->GetVisible());
    }
}

TEST_F(ShapeDimensionTest, ScaleLineWithoutPageSetsNothingAndAutoDeletedHidesItself)
{
    // This shape belongs to no page. Both clicks are still accepted, but the scale stays 1 instead
    // of becoming 3000 / 150 = 20, even with the apply-to-all argument true.
    TCaAssistantShape loose;
    loose.SetGraphicClassType(TCaShapeDimension::StaticClass());
    auto* alone = static_cast<TCaShapeDimension*>(loose.ShapeGraphic());
    alone->SetScaleParam(3000, QStringLiteral("毫米"), false, true);
    EXPECT_EQ(alone->AddPoint(0, 0, nullptr), 0);
    EXPECT_EQ(alone->AddPoint(150, 0, nullptr), 1);
    EXPECT_EQ(alone->GetHorizontalScaleValue(), 1);

    // The third argument of SetScaleParam is the auto-delete flag. Such a line stays visible after
    // its first point; the second sets the page's scale and then hides both the graphic and the
    // shape that holds it.
    auto* line = NewGraphic<TCaShapeDimension>();
    line->SetScaleParam(3000, QStringLiteral("米"), true, false);
    EXPECT_TRUE(line->GetAutoDeleted());
    EXPECT_EQ(line->GetScaleUnits(), QStringLiteral("米"));
    (void)line->AddPoint(0, 0, nullptr);
    EXPECT_TRUE(line->GetVisible());
    (void)line->AddPoint(150, 0, nullptr);
    EXPECT_FALSE(line->GetVisible());
    EXPECT_FALSE(ShapeOf(line)->GetVisible());
    EXPECT_DOUBLE_EQ(FPage->HScale, 20);
}

TEST_F(ShapeDimensionTest, ApplyToAllGivesTheScaleToPagesWithoutEither)
{
    auto* bare = FProject.AddNew(std::make_unique<TTestDigitizerPage>());
    auto* withH = FProject.AddNew(std::make_unique<TTestDigitizerPage>());
    withH->SetHorizontalScale(7);
    auto* withV = FProject.AddNew(std::make_unique<TTestDigitizerPage>());
    withV->SetVerticalScale(9);
    // An item that is no page sits in the same project, so applying to all has to pass over it.
    FProject.AddNew(std::make_unique<TTestItem>());

    // Without apply-to-all only the line's own page, FPage, gets the horizontal scale.
    NewDimension({{0, 0}, {150, 0}}, 3000, false);
    EXPECT_FALSE(bare->HScaleSetted);

    // The vertical scale 3000 / 300 = 10 goes to FPage, although that already has a horizontal
    // one, and to bare, which has neither. One scale of either direction is enough to exclude
    // another page: withH does not receive the vertical scale it lacks.
    NewDimension({{0, 0}, {0, 300}}, 3000, true);
    EXPECT_DOUBLE_EQ(FPage->VScale, 10);
    EXPECT_TRUE(bare->VScaleSetted);
    EXPECT_DOUBLE_EQ(bare->VScale, 10);
    EXPECT_FALSE(bare->HScaleSetted);
    EXPECT_DOUBLE_EQ(withH->HScale, 7);
    EXPECT_FALSE(withH->VScaleSetted);
    EXPECT_DOUBLE_EQ(withV->VScale, 9);
    EXPECT_FALSE(withV->HScaleSetted);
}

TEST_F(ShapeDimensionTest, HintsOfRulerAndScaleLine)
{
    struct {
        double Quota;
        const char* None;
        const char* One;
    } const tools[] = {
        {0, "单击开始画标尺", "选择第二点，左键创建标尺线，右键取消"},
        {500, "单击开始画比例尺", "选择第二点，左键创建比例尺，右键取消"},
    };
    for (const auto& t : tools) {
        TCaShapeDimension* tool = NewDimension({}, t.Quota);
        EXPECT_EQ(tool->GetDrawingHint(), QString::fromUtf8(t.None));
        (void)tool->AddPoint(0, 0, nullptr);
        EXPECT_EQ(tool->GetDrawingHint(), QString::fromUtf8(t.One));
        (void)tool->AddPoint(10, 0, nullptr);
        // After the second point the hint returns to the one for starting a new line.
        EXPECT_EQ(tool->GetDrawingHint(), QString::fromUtf8(t.None));
    }

    // The digital hint groups digits by the default locale, so the test fixes one to get
    // "1,234.50000". The default is process-wide and is put back at the end; the checks in between
    // are EXPECTs, which do not leave the test early.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    FPage->HScale = FPage->VScale = 1;   // the scale line above set 50
    TCaShapeDimension* ruler = NewDimension({{0, 0}});
    EXPECT_EQ(ruler->GetDrawingDigitalHint(), QString());   // the mouse still on the point
    // The mouse point stands in for the second point while drawing, so the distance runs from
    // (0,0) to (1234.5,0) at scale 1.
    ruler->GetMousePoint()->SetX(1234.5);
    ruler->GetMousePoint()->SetY(0);
    EXPECT_EQ(ruler->GetDrawingDistance(), 1234.5);
    EXPECT_EQ(ruler->GetDrawingDigitalHint(), QStringLiteral("1,234.50000毫米"));
    TCaShapeDimension* scaleLine = NewDimension({{0, 0}}, 3000);
    scaleLine->GetMousePoint()->SetX(1234.5);
    scaleLine->GetMousePoint()->SetY(0);
    // A scale line shows no running distance, since its length is what defines the scale.
    EXPECT_EQ(scaleLine->GetDrawingDistance(), 0);
    EXPECT_EQ(scaleLine->GetDrawingDigitalHint(), QString());
    ruler->EndDraw();
    EXPECT_EQ(ruler->GetDrawingDigitalHint(), QString());
    QLocale::setDefault(saved);
}

TEST_F(ShapeDimensionTest, HitsNodesOfSelectedToolsAndTheLineWithinTwelvePixels)
{
    // The reach is 12 screen pixels, so in drawing units it is 12 / magnification: at 0.5, a point
    // 24 away still hits and one 24.5 away misses.
    TCaShapeDimension* ruler = NewDimension({{0, 0}, {100, 0}});
    EXPECT_EQ(ruler->PointHit(50, 6, 0.5), phShape);   // 24 drawing units at magnification 0.5
    EXPECT_EQ(ruler->PointHit(50, 24, 0.5), phShape);
    EXPECT_EQ(ruler->PointHit(50, 24.5, 0.5), phNone);
    EXPECT_EQ(ruler->GetPointHitState(), phNone);
    EXPECT_EQ(ruler->PointHit(100, 0, 1), phShape);
    // Only selection makes the end nodes hittable; the same spot gave phShape just before.
    ruler->SetSelected(true);
    EXPECT_EQ(ruler->PointHit(100, 0, 1), phPoint);
    EXPECT_EQ(ruler->GetPointHitState(), phPoint);
    // One point makes no line, so even a pick exactly on it finds nothing.
    EXPECT_EQ(NewDimension({{0, 0}})->PointHit(0, 0, 1), phNone);
}

constexpr TColor32 kGreen = TCaShapeGraphic::DefaultDigitizerColor32;

// Wide limits let blended edge pixels count. White fails because its green and blue are 255.
bool IsReddish(TColor32 c) { return RedComponent(c) > 150 && GreenComponent(c) < 120 && BlueComponent(c) < 120; }
// Fits the default line colour, which the element test shows as 4278222592, that is 0xFF007F00.
// White fails on its red of 255.
bool IsGreenish(TColor32 c) { return GreenComponent(c) > 60 && RedComponent(c) < 100 && BlueComponent(c) < 100; }

TEST_F(ShapeDimensionTest, DrawsLineTicksAndDistanceText)
{
    TCaShapeDimension* ruler = NewDimension({{100, 100}, {400, 100}});
    TBitmap32 buffer = WhiteBuffer(500, 200);
    ruler->DrawToBuffer(TRect{0, 0, 500, 200}, buffer, 0, 0, 0, 0, 1, 1, 1, false);
    EXPECT_TRUE(ruler->GetInBufferRect());
    // The line, 2 pixels wide, and the 40-pixel ticks across its ends.
    EXPECT_TRUE(IsGreenish(buffer.Pixel(250, 100))) << std::hex << buffer.Pixel(250, 100);
    EXPECT_EQ(buffer.Pixel(250, 104), kWhite);
    // Each tick is one pixel wide on the line's side of its end.
    for (int x : {100, 399}) {
        // A tick reaches 20 pixels to each side of y = 100, so 82 and 118 lie on it while 78 and
        // 122 are just past its ends.
        EXPECT_TRUE(IsGreenish(buffer.Pixel(x, 82))) << x;
        EXPECT_TRUE(IsGreenish(buffer.Pixel(x, 118))) << x;
        EXPECT_EQ(buffer.Pixel(x, 78), kWhite) << x;
        EXPECT_EQ(buffer.Pixel(x, 122), kWhite) << x;
    }
    EXPECT_EQ(buffer.Pixel(150, 82), kWhite);
    EXPECT_EQ(buffer.Pixel(103, 118), kWhite);
    // "300mm" in red beside the line.
    const int red = CountPixels(buffer, IsReddish);
    // A loose lower bound, because the exact number of text pixels depends on the font.
    EXPECT_GT(red, 20);
    const QRect ink = InkBox(buffer);
    // QRect built from two corners includes both. The box is that of the line and ticks, so the
    // text must not stick out beyond them.
    EXPECT_EQ(ink, QRect(QPoint(99, 79), QPoint(400, 120)));

    // Hidden: nothing; outside the view port and not drawing: nothing and not in the buffer.
    TBitmap32 other = WhiteBuffer(500, 200);
    ruler->SetVisible(false);
    ruler->DrawToBuffer(TRect{0, 0, 500, 200}, other, 0, 0, 0, 0, 1, 1, 1, false);
    // Made visible again so that the next draw is stopped by the view port alone. Both draws share
    // one buffer, and the ink count below covers them together.
    ruler->SetVisible(true);
    ruler->DrawToBuffer(TRect{0, 0, 50, 50}, other, 0, 0, 0, 0, 1, 1, 1, false);
    EXPECT_FALSE(ruler->GetInBufferRect());
    EXPECT_EQ(CountInk(other), 0);

    // Selected: the nodes on top; the overview leaves them out.
    ruler->SetSelected(true);
    // The overview is drawn first, on a buffer still blank, because nodes drawn earlier would
    // remain in it. The comparison masks off alpha and looks at colour only.
    ruler->DrawToBuffer(TRect{0, 0, 500, 200}, other, 0, 0, 0, 0, 1, 1, 1, true);
    EXPECT_EQ(other.Pixel(400, 100) & 0x00FFFFFF, buffer.Pixel(400, 100) & 0x00FFFFFF);
    ruler->DrawToBuffer(TRect{0, 0, 500, 200}, other, 0, 0, 0, 0, 1, 1, 1, false);
    EXPECT_EQ(other.Pixel(400, 100), 0xFFFFFFFF);   // the white inside of an unselected point's node
}

TEST_F(ShapeDimensionTest, DrawsARubberBandWhileDrawingAndNothingElseWithOnePoint)
{
    TCaShapeDimension* ruler = NewDimension({{10, 50}});
    ruler->GetMousePoint()->SetX(90);
    ruler->GetMousePoint()->SetY(50);
    TBitmap32 buffer = WhiteBuffer(100, 100);
    // While drawing it counts as in the buffer wherever it lies.
    ruler->DrawToBuffer(TRect{0, 0, 5, 5}, buffer, 0, 0, 0, 0, 1, 1, 1, false);
    EXPECT_TRUE(ruler->GetInBufferRect());
    // The band runs from x = 10 to 89: the pixel at the mouse point, 90, is not drawn.
    EXPECT_EQ(InkBox(buffer), QRect(QPoint(10, 50), QPoint(89, 50)));
    EXPECT_EQ(buffer.Pixel(50, 50), 0xFFFF0000u);

    ruler->EndDraw();
    // A new buffer, since the first still holds the band. With drawing ended, the lone point
    // leaves no ink even inside the view.
    TBitmap32 after = WhiteBuffer(100, 100);
    ruler->DrawToBuffer(TRect{0, 0, 100, 100}, after, 0, 0, 0, 0, 1, 1, 1, false);
    EXPECT_EQ(CountInk(after), 0);
}

TEST_F(ShapeDimensionTest, ElementWritesItsAttributesInOrder)
{
    TCaShapeDimension* ruler = NewDimension({{0, 0}, {1, 1}});
    // The element carries no points; those are stored by the shape around it. DGC is written as an
    // unsigned decimal with alpha in the top byte.
    EXPECT_EQ(WrittenText(ruler), QStringLiteral("<ShapeGraphic GraphicType=\"TCaShapeDimension\" DGC=\"4278222592\" "
                                                 "FN=\"宋体\" TH=\"12\" FC=\"255\"></ShapeGraphic>"));
    // 0x80FF00FF exceeds a signed 32-bit integer and must appear as 2164195583, while FC is signed
    // and keeps -1. The font name holds the characters that XML needs escaped.
    ruler->SetDigitizerColor(0x80FF00FF);
    ruler->SetFontName(QStringLiteral("A&B \"<x>\""));
    ruler->SetTextHeight(20);
    ruler->SetFontColor(-1);
    const QString text = WrittenText(ruler);
    EXPECT_EQ(text, QStringLiteral("<ShapeGraphic GraphicType=\"TCaShapeDimension\" DGC=\"2164195583\" "
                                   "FN=\"A&amp;B &quot;&lt;x&gt;&quot;\" TH=\"20\" FC=\"-1\"></ShapeGraphic>"));
    TCaShapeDimension* copy = NewDimension({});
    ReadInto(copy, QStringLiteral("ShapeGraphic"), text);
    EXPECT_EQ(copy->GetDigitizerColor32(), 0x80FF00FFu);
    EXPECT_EQ(copy->GetFontName(), QStringLiteral("A&B \"<x>\""));
    EXPECT_EQ(copy->GetTextHeight(), 20);
    EXPECT_EQ(copy->GetFontColor(), -1);
    EXPECT_EQ(WrittenText(copy), text);
}

TEST_F(ShapeDimensionTest, MissingOrUnreadableAttributesTakeTheirFallbacks)
{
    struct {
        const char* Text;
        TColor32 Colour;
        const char* Font;
        int Height;
        TColor FontColor;
    } const cases[] = {
        {"<ShapeGraphic GraphicType=\"TCaShapeDimension\" DGC=\"1\" FN=\"黑体\" TH=\"9\"/>", 1, "黑体", 9, 255},
        {"<ShapeGraphic/>", 0xFF000000, "宋体", 12, 255},
        {"<ShapeGraphic DGC=\"x\" TH=\"1.5\" FC=\"red\"/>", 0xFF000000, "宋体", 12, 255},
        {"<ShapeGraphic DGC=\"8589934591\" FN=\"\" TH=\"-3\" FC=\"16711680\"/>", 0xFFFFFFFF, "", -3, 0xFF0000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TCaShapeDimension* ruler = NewDimension({});
        // Values unlike every fallback go in first, so a reader that merely skipped a bad
        // attribute would be caught.
        ruler->SetFontName(QStringLiteral("x"));
        ruler->SetTextHeight(40);
        ruler->SetFontColor(7);
        ReadInto(ruler, QStringLiteral("ShapeGraphic"), QString::fromUtf8(c.Text));
        EXPECT_EQ(ruler->GetDigitizerColor32(), c.Colour);
        EXPECT_EQ(ruler->GetFontName(), QString::fromUtf8(c.Font));
        EXPECT_EQ(ruler->GetTextHeight(), c.Height);
        EXPECT_EQ(ruler->GetFontColor(), c.FontColor);
    }
}

TEST_F(ShapeDimensionTest, AssistantShapeWithARulerRoundTripsByteForByte)
{
    TCaShapeDimension* ruler = NewDimension({{1.25, 2}, {30, 40.5}});
    ruler->SetFontColor(0x00FF00);
    TCaAssistantShape* shape = ShapeOf(ruler);
    shape->SetName(QStringLiteral("标尺"));
    const QString text = WrittenText(shape);
    EXPECT_TRUE(text.contains(QStringLiteral("GraphicType=\"TCaShapeDimension\""))) << qPrintable(text);

    // The copy starts without a ruler; reading has to create one from the GraphicType attribute.
    // The cast is checked with ASSERT because the lines below dereference it.
    auto* copy = NewShape<TCaAssistantShape>();
    ReadInto(copy, QStringLiteral("Shape"), text);
    auto* back = dynamic_cast<TCaShapeDimension*>(copy->ShapeGraphic());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetPointCount(), 2);
    EXPECT_EQ(back->GetFontColor(), 0x00FF00);
    EXPECT_DOUBLE_EQ(back->GetDiagonal(), ruler->GetDiagonal());
    EXPECT_EQ(WrittenText(copy), text);
}

TEST_F(ShapeDimensionTest, DamagedElementFailsWithTheReadersError)
{
    TCaShapeDimension* ruler = NewDimension({});
    // The text ends inside an attribute value, so the error comes from the XML being cut off, not
    // from an odd value, which would only take its fallback.
    EXPECT_THROW(ReadInto(ruler, QStringLiteral("ShapeGraphic"), QStringLiteral("<ShapeGraphic FN=\"a")),
                 ECaException);
}

} // namespace
