// The axis grid: crosses laid out by real spacings over the page's scales, the one click that
// makes them, hits, the crosses by pixels and the stored element.
#include "AssistantGraphicsTestSupport.h"
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using namespace drawtest;

class ShapeOrthogonalAxisTest : public TAssistantGraphicsTest { };

using TXY = std::pair<double, double>;

// The pairs keep the list's own order, so a comparison with an expected vector checks the count,
// the order and the exact coordinates of the crosses at once.
std::vector<TXY> Crosses(const TCaShapeGraphic* AGrid)
{
    std::vector<TXY> result;
    const TCaPointList* list = AGrid->GetPointList();
    for (int i = 0; i < list->Count(); ++i)
        result.emplace_back(list->GetPoint(i)->GetX(), list->GetPoint(i)->GetY());
    return result;
}

// Horizontal holds the spacings between columns and Vertical those between rows. Expected lists
// the crosses row by row, each row from left to right, beginning at Origin.
struct TGridCase {
    const char* Name;
    QStringList Horizontal, Vertical;
    double HScale, VScale;
    TGPointF Origin;
    std::vector<TXY> Expected;
};

TEST_F(ShapeOrthogonalAxisTest, GridFollowsRealSpacingsOverThePageScales)
{
    // A real spacing is divided by the scale of its axis and added to the position before it: 6000
    // / 100 = 60 gives the columns 10, 70 and 130, and 4500 / 100 = 45 gives the rows 20 and 65. A
    // text that is no number adds neither a cross nor a distance, so 6000, x, 3000 ends at 9000
    // with three columns. Empty lists still leave the cross at the origin.
    const TGridCase cases[] = {
        {"two columns, one row at scale 100",
         {"6000", "6000"},
         {"4500"},
         100,
         100,
         {10, 20},
         {{10, 20}, {70, 20}, {130, 20}, {10, 65}, {70, 65}, {130, 65}}},
        {"a column text that is no number", {"6000", "x", "3000"}, {}, 1, 1, {0, 0}, {{0, 0}, {6000, 0}, {9000, 0}}},
        {"a row text that is no number",
         {"100"},
         {"y", "50"},
         1,
         1,
         {0, 0},
         {{0, 0}, {100, 0}, {0, 50}, {100, 50}}},
        {"scales of their own on each axis", {"100"}, {"100"}, 10, 20, {1, 1}, {{1, 1}, {11, 1}, {1, 6}, {11, 6}}},
        {"empty lists", {}, {}, 100, 100, {5, 7}, {{5, 7}}},
    };
    for (const TGridCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The scales have to be on the page before the click, since AddPoint lays out the crosses
        // at once.
        FPage->HScale = c.HScale;
        FPage->VScale = c.VScale;
        // Each case takes a new grid, because a grid that already has its crosses ignores further
        // clicks.
        auto* grid = NewGraphic<TCaShapeOrthogonalAxis>();
        grid->SetAxisParam(c.Horizontal, c.Vertical);
        grid->BeginDraw();
        // The click gives -1 instead of a point index and also ends the drawing, so no closing
        // call is needed.
        EXPECT_EQ(grid->AddPoint(c.Origin.x, c.Origin.y, nullptr), -1);
        EXPECT_FALSE(grid->IsDrawing());
        EXPECT_EQ(Crosses(grid), c.Expected);
        EXPECT_EQ(grid->GetStartX(), c.Origin.x);
        EXPECT_EQ(grid->GetStartY(), c.Origin.y);
        for (int i = 0; i < grid->GetPointCount(); ++i)
            EXPECT_TRUE(grid->GetPointList()->GetPoint(i)->ClassNameIs(QStringLiteral("TCaPoint")));
    }
}

TEST_F(ShapeOrthogonalAxisTest, OnlyTheFirstClickMakesTheGridRegenerationRebuildsIt)
{
    auto* grid = NewGraphic<TCaShapeOrthogonalAxis>();
    EXPECT_EQ(grid->GetDrawingHint(), QStringLiteral("单击画轴网的起始原点"));
    grid->SetAxisParam({"10"}, {});
    EXPECT_EQ(grid->AddPoint(0, 0, nullptr), -1);
    // The second click returns the same -1 as the first, so the return value does not tell whether
    // a grid was made. Only the unchanged crosses show that the click was ignored.
    EXPECT_EQ(grid->AddPoint(50, 50, nullptr), -1);
    EXPECT_EQ(Crosses(grid), (std::vector<TXY>{{0, 0}, {10, 0}}));
    // Regeneration replaces the origin, the crosses and both stored spacing lists. The spacings
    // add up along the row: 100, then 100 + 1 = 101, then 101 + 2 = 103.
    grid->ReGenAxisNetwork(100, 200, {"1", "2"}, {"3"});
    EXPECT_EQ(Crosses(grid), (std::vector<TXY>{{100, 200}, {101, 200}, {103, 200}, {100, 203}, {101, 203},
                                                    {103, 203}}));
    EXPECT_EQ(grid->GetHorizDistList(), (QStringList{"1", "2"}));
    EXPECT_EQ(grid->GetVertDistList(), QStringList{"3"});
    EXPECT_EQ(grid->GetStartX(), 100);
    // Without a page the spacings are drawing units.
    TCaAssistantShape loose;
    // The graphic class must be set before ShapeGraphic() is asked for, as the static_cast below
    // relies on the graphic being an axis grid.
    loose.SetGraphicClassType(TCaShapeOrthogonalAxis::StaticClass());
    auto* alone = static_cast<TCaShapeOrthogonalAxis*>(loose.ShapeGraphic());
    alone->ReGenAxisNetwork(0, 0, {"7"}, {});
    EXPECT_EQ(Crosses(alone), (std::vector<TXY>{{0, 0}, {7, 0}}));
}

TEST_F(ShapeOrthogonalAxisTest, HitsACrossWithinTwelvePixelsOnBothAxes)
{
    auto* grid = NewGraphic<TCaShapeOrthogonalAxis>();
    // This makes two crosses, at (100, 100) and (1100, 100). The point (600, 100) in the cases
    // lies between them and must miss, so the stretch between crosses is no target.
    grid->ReGenAxisNetwork(100, 100, {"1000"}, {});
    struct {
        double X, Y;
        TCaPointHitState Hit;
    } const cases[] = {
        {124, 124, phShape}, {76, 76, phShape}, {1100, 124, phShape}, {124.5, 100, phNone}, {100, 75.5, phNone},
        {600, 100, phNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.X);
        // At magnification 0.5 twelve pixels are 12 / 0.5 = 24 units, and the limit itself still
        // counts. Each axis is tested by itself: (124, 124) hits although it is about 34 units
        // from the cross in a straight line, while 124.5 is too far on one axis alone.
        EXPECT_EQ(grid->PointHit(c.X, c.Y, 0.5), c.Hit);   // 24 drawing units
        // The hit state and the last coordinate are recorded for a miss as well as for a hit.
        EXPECT_EQ(grid->GetPointHitState(), c.Hit);
        EXPECT_EQ(grid->GetLastHitCoord()->GetX(), c.X);
        EXPECT_EQ(grid->GetLastHitCoord()->GetY(), c.Y);
    }
}

constexpr TColor32 kRed = 0xFFFF0000;

TEST_F(ShapeOrthogonalAxisTest, CrossHasFourArmsOfFourPixelsAroundAnEmptyCentre)
{
    auto* grid = NewGraphic<TCaShapeOrthogonalAxis>();
    grid->ReGenAxisNetwork(20, 30, {}, {});
    TBitmap32 buffer = WhiteBuffer(50, 60);
    grid->DrawToBuffer(TRect{0, 0, 50, 60}, buffer, 0, 0, 0, 0, 1, 1, 1, false);
    // Four arms of four pixels make 16. The equal ink count below shows that no pixel of another
    // colour, such as the line colour, is drawn.
    EXPECT_EQ(CountPixels(buffer, [](TColor32 c) { return c == kRed; }), 16);
    EXPECT_EQ(CountInk(buffer), 16);
    EXPECT_EQ(buffer.Pixel(20, 30), kWhite);
    for (int d = 1; d <= 4; ++d) {
        EXPECT_EQ(buffer.Pixel(20 - d, 30), kRed) << d;
        EXPECT_EQ(buffer.Pixel(20 + d, 30), kRed) << d;
        EXPECT_EQ(buffer.Pixel(20, 30 - d), kRed) << d;
        EXPECT_EQ(buffer.Pixel(20, 30 + d), kRed) << d;
    }
    // A QRect made from two points includes both corners, so the box runs from 20 - 4 to 20 + 4
    // and from 30 - 4 to 30 + 4.
    EXPECT_EQ(InkBox(buffer), QRect(QPoint(16, 26), QPoint(24, 34)));

    // Offsets and magnification place the centre at Trunc((5 + 10.3) * 2) - 7 = 23; the view
    // scales are left out.
    grid->ReGenAxisNetwork(10.3, 10.3, {}, {});
    grid->SetCrossColor(0xFF0000FF);
    TBitmap32 moved = WhiteBuffer(50, 60);
    grid->DrawToBuffer(TRect{0, 0, 50, 60}, moved, 5, 5, 7, 7, 2, 3, 3, false);
    // The centre at 23 with arms of four pixels gives 19 to 27. The arms keep their length at
    // magnification 2; only the centre moves.
    EXPECT_EQ(InkBox(moved), QRect(QPoint(19, 19), QPoint(27, 27)));
    EXPECT_EQ(moved.Pixel(22, 23), 0xFF0000FFu);

    // Hidden, or in the overview: nothing.
    TBitmap32 none = WhiteBuffer(50, 60);
    // Both draws go into one buffer and each has a single reason to stay empty: here the grid is
    // still visible and the overview flag is set, below the flag is off and the grid is hidden.
    // The offsets are those that put a cross inside the buffer above.
    grid->DrawToBuffer(TRect{0, 0, 50, 60}, none, 5, 5, 7, 7, 2, 1, 1, true);
    grid->SetVisible(false);
    grid->DrawToBuffer(TRect{0, 0, 50, 60}, none, 5, 5, 7, 7, 2, 1, 1, false);
    EXPECT_EQ(CountInk(none), 0);
}

TEST_F(ShapeOrthogonalAxisTest, ElementRoundTripsColoursAndVisibility)
{
    auto* grid = NewGraphic<TCaShapeOrthogonalAxis>();
    // Colours are stored as unsigned decimal numbers: 4294901760 is 0xFFFF0000 and 4278222592 is
    // 0xFF007F00. These are also the colours of a new grid, and a grid without crosses has no
    // child element.
    EXPECT_EQ(WrittenText(grid), QStringLiteral("<ShapeGraphic Visible=\"T\" GraphicType=\"TCaShapeOrthogonalAxis\" "
                                                "CCo=\"4294901760\" LCo=\"4278222592\"></ShapeGraphic>"));
    grid->SetCrossColor(0x00000001);
    grid->SetLineColor(0xFFFFFFFF);
    grid->SetVisible(false);
    const QString text = WrittenText(grid);
    auto* copy = NewGraphic<TCaShapeOrthogonalAxis>();
    ReadInto(copy, QStringLiteral("ShapeGraphic"), text);
    EXPECT_EQ(copy->GetCrossColor(), 0x00000001u);
    EXPECT_EQ(copy->GetLineColor(), 0xFFFFFFFFu);
    EXPECT_FALSE(copy->GetVisible());
    EXPECT_EQ(WrittenText(copy), text);

    // A missing or unreadable colour falls back to the default, as "red" does, and "-1" wraps to
    // 0xFFFFFFFF. Visible is true for "T" and "True"; "1" or a missing attribute reads as false.
    struct {
        const char* Text;
        TColor32 Cross, Line;
        bool Visible;
    } const cases[] = {
        {"<ShapeGraphic Visible=\"T\" CCo=\"4294901760\" LCo=\"4278190335\"/>", 0xFFFF0000, 0xFF0000FF, true},
        {"<ShapeGraphic CCo=\"1\" LCo=\"2\"/>", 1, 2, false},
        {"<ShapeGraphic Visible=\"True\" CCo=\"red\" LCo=\"-1\"/>", 0xFFFF0000, 0xFFFFFFFF, true},
        {"<ShapeGraphic Visible=\"1\"/>", 0xFFFF0000, 0xFF007F00, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        auto* read = NewGraphic<TCaShapeOrthogonalAxis>();
        // The values 5 and 6 appear in no expected result, so a colour that reading left untouched
        // would show up.
        read->SetCrossColor(5);
        read->SetLineColor(6);
        ReadInto(read, QStringLiteral("ShapeGraphic"), QString::fromUtf8(c.Text));
        EXPECT_EQ(read->GetCrossColor(), c.Cross);
        EXPECT_EQ(read->GetLineColor(), c.Line);
        EXPECT_EQ(read->GetVisible(), c.Visible);
    }
}

TEST_F(ShapeOrthogonalAxisTest, PointListChildReplacesTheCrossesOtherChildrenAreIgnored)
{
    auto* source = NewGraphic<TCaShapeOrthogonalAxis>();
    source->ReGenAxisNetwork(1, 2, {"3"}, {});
    const QString points = WrittenText(source->GetPointList(), QStringLiteral("PointList"));
    auto* grid = NewGraphic<TCaShapeOrthogonalAxis>();
    // The target starts with four crosses of its own, so a read that appended to them would leave
    // six instead of the two expected.
    grid->ReGenAxisNetwork(50, 50, {"1", "1", "1"}, {});
    ReadInto(grid, QStringLiteral("ShapeGraphic"),
             QStringLiteral("<ShapeGraphic Visible=\"T\"><Other A=\"1\"/>") + points +
                 QStringLiteral("</ShapeGraphic>"));
    EXPECT_EQ(Crosses(grid), (std::vector<TXY>{{1, 2}, {4, 2}}));
    EXPECT_TRUE(grid->GetVisible());
}

TEST_F(ShapeOrthogonalAxisTest, AssistantShapeWithAGridRoundTripsByteForByte)
{
    auto* grid = NewGraphic<TCaShapeOrthogonalAxis>();
    // 0.5 and 1.25 have exact binary forms, so the crosses can be compared without a tolerance
    // after the trip through text.
    grid->ReGenAxisNetwork(0.5, 1.25, {"6000", "4500"}, {"3000"});
    grid->SetCrossColor(0xFF00FF00);
    TCaAssistantShape* shape = ShapeOf(grid);
    shape->SetName(QStringLiteral("轴网1"));
    const QString text = WrittenText(shape);
    auto* copy = NewShape<TCaAssistantShape>();
    ReadInto(copy, QStringLiteral("Shape"), text);
    // This test sets no graphic class on the copy, so reading the text has to end with the right
    // kind of graphic. The checked cast and the assertion stop the test before a wrong one is
    // used.
    auto* back = dynamic_cast<TCaShapeOrthogonalAxis*>(copy->ShapeGraphic());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Crosses(back), Crosses(grid));
    EXPECT_EQ(back->GetCrossColor(), 0xFF00FF00u);
    EXPECT_EQ(copy->GetName(), QStringLiteral("轴网1"));
    EXPECT_EQ(WrittenText(copy), text);
}

} // namespace
