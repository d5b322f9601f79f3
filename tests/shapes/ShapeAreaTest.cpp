/*
 * Checks polygonal area shapes: their measurements, hit testing, vertex insertion, lattice of
 * evenly spaced points and drawing. The tests build a shape from its vertices with NewArea, ask
 * the shape itself for measurements and drawing state, and reach its graphic through Area or
 * ShapeGraphic for geometry and painting. Drawing is judged by pixels in a bitmap in memory, by
 * exact colour, by thresholds or by a count of inked pixels. From SetUp to TearDown the fixture
 * diverts message boxes into a string list, so that a refusal can be checked by its text.
 */
#include "ComponentGraphicsTestSupport.h"
#include "BusiModel/foundation/unMessageHook.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

// Opaque red in ARGB order. It is compared exactly, so a pixel blended with another colour does
// not count as red.
constexpr TColor32 kRed = 0xFFFF0000;

class ShapeAreaTest : public TComponentGraphicsTest {
protected:
    void SetUp() override
    {
        TComponentGraphicsTest::SetUp();
        FOldProc = SetMessageBoxProc([this](const QString& text, const QString&, TMsgBoxIcon) { Messages << text; });
    }
    // The hook captures this fixture, so the former procedure must be back before the fixture is
    // destroyed.
    void TearDown() override
    {
        SetMessageBoxProc(FOldProc);
        TComponentGraphicsTest::TearDown();
    }
    TCaDigitizerShape* NewArea(std::initializer_list<TGPointF> APoints, bool ALinked = true)
    {
        return NewGraphicShape(TCaShapeArea::StaticClass(), APoints, ALinked);
    }
    // The cast is unchecked: pass only shapes whose graphic is a TCaShapeArea, as those from
    // NewArea are.
    static TCaShapeArea* Area(TCaDigitizerShape* AShape) { return static_cast<TCaShapeArea*>(AShape->ShapeGraphic()); }
    // Draws into a white 200 x 150 buffer at magnification 1 with the drawing origin at (AOffX, AOffY).
    static TBitmap32 Draw(TCaDigitizerShape* AShape, bool AOverview = false, double AOffX = 0, double AOffY = 0)
    {
        TBitmap32 b = drawtest::WhiteBuffer(200, 150);
        AShape->ShapeGraphic()->DrawToBuffer(b.BoundsRect(), b, 0, 0, AOffX, AOffY, 1, 1, 1, AOverview);
        return b;
    }

    // Texts accumulate over a test; clear the list before expecting that a later step shows none.
    QStringList Messages;
    TMessageBoxProc FOldProc;
};

TEST_F(ShapeAreaTest, AreaAndPerimeterInRealUnits)
{
    // Small offsets at 1e6 probe precision: products of such coordinates are near 1e12, where
    // doubles are about 0.0001 apart, which is coarse against the expected area of 0.01.
    const struct {
        std::initializer_list<TGPointF> Points;
        double Area, Perimeter;
    } cases[] = {
        {{{0, 0}, {10, 0}, {0, 10}}, 50, 34.14214},   // each edge rounded before adding
        {{{0, 10}, {10, 0}, {0, 0}}, 50, 34.14214},   // either direction
        {{{0, 0}, {30, 40}}, 0, 50},                   // two vertices: one edge, not doubled
        {{{7, 7}}, 0, 0},
        {{{1e6, 1e6}, {1e6 + 0.1, 1e6}, {1e6 + 0.1, 1e6 + 0.1}, {1e6, 1e6 + 0.1}}, 0.01, 0.4},
    };
    for (const auto& c : cases) {
        TCaDigitizerShape* shape = NewArea(c.Points);
        EXPECT_DOUBLE_EQ(shape->GetArea(), c.Area);
        EXPECT_DOUBLE_EQ(shape->GetDigitizerValue(), c.Area);
        EXPECT_DOUBLE_EQ(shape->GetLinearTotal(), c.Perimeter);
        // Only the single vertex at (7, 7) is to be deleted; two vertices are enough to keep the
        // shape, although its area is 0.
        EXPECT_EQ(shape->DeletedAfterEndDraw(), c.Points.size() < 2);
        // The segment count follows the vertices, so two vertices give 2 even though their
        // perimeter counts the one edge once.
        EXPECT_EQ(Area(shape)->GetSegmentCount(), int(c.Points.size()));
    }
    // The page's scales and units.
    FPage->HScale = 2;
    // With HScale at 2 one axis counts double, so this 10 by 10 square measures 200 instead of
    // 100.
    TCaDigitizerShape* scaled = NewArea({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_DOUBLE_EQ(scaled->GetArea(), 200);
    EXPECT_EQ(Area(scaled)->GetDigitizerUnit(), FPage->AreaUnits);
}

TEST_F(ShapeAreaTest, WhileDrawingTheMouseClosesThePolygon)
{
    TCaDigitizerShape* shape = NewArea({{0, 0}, {10, 0}});
    shape->BeginDraw();
    shape->GetMousePoint()->SetX(10);
    shape->GetMousePoint()->SetY(10);
    // The mouse at (10, 10) acts as a third vertex after (0, 0) and (10, 0): 10 * 10 / 2 = 50.
    EXPECT_DOUBLE_EQ(shape->GetDrawingArea(), 50);
    // Not the perimeter, which would be about 34.14 for this triangle.
    EXPECT_DOUBLE_EQ(shape->GetDrawingDistance(), 10);
    const TFloatRect r = shape->ShapeGraphic()->GetShapeRegion();
    // Both stored vertices have Y 0, so a bottom of 10 can only come from the mouse.
    EXPECT_EQ(r.Bottom, 10);
    // A dragged node leaves the mouse out.
    ASSERT_NE(shape->GetPointList()->PickPoint(10, 0, 100), nullptr);
    // Without the mouse two vertices remain, and they enclose nothing.
    EXPECT_DOUBLE_EQ(shape->GetDrawingArea(), 0);
    shape->EndDraw();
    EXPECT_DOUBLE_EQ(shape->GetDrawingDistance(), 0);
    EXPECT_EQ(shape->ShapeGraphic()->GetShapeRegion().Bottom, 0);
}

TEST_F(ShapeAreaTest, InsideOnTheEdgeAndOutside)
{
    TCaShapeArea* a = Area(NewArea({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    // The result is -1 inside or on an edge and -2 outside. (15, 0) and (-3, 10) lie on the
    // extensions of horizontal edges, where counting edge crossings easily goes wrong.
    const struct {
        double X, Y;
        int Expected;
    } cases[] = {{5, 5, -1}, {10, 5, -1}, {0, 0, -1}, {5, 10, -1}, {15, 0, -2}, {-3, 10, -2}, {5, 11, -2}};
    for (const auto& c : cases)
        EXPECT_EQ(a->PointInArea(c.X, c.Y), c.Expected) << c.X << "," << c.Y;

    EXPECT_EQ(a->PointHit(5, 5, 1), phShape);
    EXPECT_EQ(a->PointHit(15, 5, 1), phNone);
    EXPECT_TRUE(a->PtInRegion(5, 5, 1));
    EXPECT_EQ(a->PointHitShape(5, 5, 1), phNone);
    // A selected, unlocked area gives its vertices; a locked one never.
    TCaDigitizerShape* shape = NewArea({{0, 0}, {100, 0}, {100, 100}});
    TCaShapeArea* b = Area(shape);
    shape->SetSelected(true);
    EXPECT_EQ(b->PointHitTest(100, 0, 1), phPoint);
    // PointHitTest only reports the vertex, while PointHit below also selects it. The test must
    // therefore come first for this to hold.
    EXPECT_FALSE(shape->GetPointList()->GetPoint(1)->GetSelected());
    EXPECT_EQ(b->PointHit(100, 0, 1), phPoint);
    EXPECT_TRUE(shape->GetPointList()->GetPoint(1)->GetSelected());
    shape->SetLocked(true);
    // The vertex is still under the position, but a locked area answers for the whole shape
    // instead.
    EXPECT_EQ(b->PointHit(100, 0, 1), phShape);

    // Two vertices are hit within 12 pixels of their edge.
    TCaShapeArea* two = Area(NewArea({{0, 0}, {100, 0}}));
    // The last argument is the magnification: 12 pixels at 2 are 6 drawing units, so 5.9 hits and
    // 6.1 misses.
    EXPECT_EQ(two->PointHit(50, 5.9f, 2), phShape);
    EXPECT_EQ(two->PointHit(50, 6.1f, 2), phNone);
}

TEST_F(ShapeAreaTest, NewVerticesGoOnTheNearestEdge)
{
    TCaDigitizerShape* square = NewArea({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    const float m = 2;   // pixels per drawing unit
    // Expected is the index the new vertex would take, or -1 for no edge near enough. At m = 2, 5
    // pixels are 2.5 units and hit, while 12 pixels are 6 units and miss. The centre misses too:
    // being inside is not enough.
    const struct {
        float X, Y;
        int Expected;
    } cases[] = {
        {50, -5 / m, 1},        // edge 0 to 1
        {100 + 5 / m, 50, 2},   // edge 1 to 2
        {50, 100 + 5 / m, 3},
        {-5 / m, 50, 4},        // the closing edge: after the last vertex
        {100 + 12 / m, 50, -1},
        {50, 50, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(square->CheckInsertPoint(c.X, c.Y, m), c.Expected) << c.X << "," << c.Y;
    // A single vertex has no edge to insert into.
    EXPECT_EQ(NewArea({{0, 0}})->CheckInsertPoint(0, 0, 1), -1);
}

TEST_F(ShapeAreaTest, EvenlySpacedPointsOnTheLatticeOfTheFirstVertex)
{
    TCaShapeArea* square = Area(NewArea({{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
    TCaPointList out;
    EXPECT_EQ(square->CreateWellProportionedPointArray(10, 10, &out), 0);
    // Both ends of each side count: 100 / 10 + 1 = 11 points a row, and 11 * 11 = 121.
    ASSERT_EQ(out.Count(), 121);
    EXPECT_DOUBLE_EQ(out.GetPoint(0)->GetX(), 0);
    EXPECT_DOUBLE_EQ(out.GetPoint(1)->GetX(), 10);   // the row to the right first
    EXPECT_DOUBLE_EQ(out.GetPoint(10)->GetX(), 100);
    EXPECT_DOUBLE_EQ(out.GetPoint(11)->GetY(), 10);  // then the column downwards
    EXPECT_EQ(out.GetPoint(0)->ClassType(), TCaPoint::StaticClass());
    EXPECT_TRUE(Messages.isEmpty());

    // A triangle keeps only the lattice points inside or on its edges.
    TCaShapeArea* triangle = Area(NewArea({{0, 0}, {100, 0}, {0, 100}}));
    TCaPointList inTriangle;
    EXPECT_EQ(triangle->CreateWellProportionedPointArray(10, 10, &inTriangle), 0);
    // The rows shrink by one point each, 11 + 10 + ... + 1 = 66, with the points on the slanted
    // edge included.
    EXPECT_EQ(inTriangle.Count(), 66);

    TCaShapeArea* large = Area(NewArea({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}));
    TCaPointList refused;
    // A step of 5 gives 201 * 201 = 40401 points, above the limit of 10000 named in the message.
    // The list stays empty rather than being filled up to the limit.
    EXPECT_EQ(large->CreateWellProportionedPointArray(5, 5, &refused), -1);
    EXPECT_EQ(refused.Count(), 0);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("影子构件数量已超过1万个,请重新设定间距或选择面积")});

    // Steps that are not positive numbers are refused at once, without a message.
    Messages.clear();
    // NaN fails every ordered comparison, so a plain test for "zero or less" would let it through,
    // and infinity is greater than zero.
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (const auto& [x, y] : {std::pair{-1.0, -1.0}, {10.0, -1.0}, {0.0, 0.0}, {-3.0, -3.0}, {nan, 10.0}, {10.0, inf}}) {
        EXPECT_EQ(square->CreateWellProportionedPointArray(x, y, &refused), -1) << x << "," << y;
        EXPECT_EQ(refused.Count(), 0);
    }
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(ShapeAreaTest, OutlineWhiteOnACadPageUnlessTheBackgroundIsWhite)
{
    TCaDigitizerShape* shape = NewArea({{20, 20}, {180, 20}, {180, 130}, {20, 130}});
    const struct {
        bool CAD, WhiteBackground;
        TColor32 Outline;
    } cases[] = {{false, false, clBlack32}, {true, false, clWhite32}, {true, true, clBlack32}};
    for (const auto& c : cases) {
        SetCurPageIsCAD(c.CAD);
        Graphics().SetWhiteBackground(c.WhiteBackground);
        TBitmap32 b(200, 150);
        b.Clear(0xFF202020);
        shape->ShapeGraphic()->DrawToBuffer(b.BoundsRect(), b, 0, 0, 0, 0, 1, 1, 1, false);
        int brightest = 0;
        // The rows 17 to 23 straddle the top edge at y = 20, halfway along it and far from the
        // corners.
        for (int y = 17; y <= 23; ++y)
            brightest = std::max(brightest, RedComponent(b.Pixel(100, y)));
        // The background has a red component of 0x20 = 32, so only a white outline can lift the
        // maximum above 60.
        EXPECT_EQ(brightest > 60, c.Outline == clWhite32) << c.CAD << c.WhiteBackground << " " << brightest;
        // The fill is the component's green at the area transparency.
        const TColor32 inside = b.Pixel(100, 75);
        EXPECT_GT(GreenComponent(inside), 100);
        EXPECT_LT(RedComponent(inside), 40);
    }
}

TEST_F(ShapeAreaTest, SelectionFramesAndTheOverview)
{
    TCaDigitizerShape* shape = NewArea({{20, 20}, {180, 20}, {180, 130}, {20, 130}});
    const auto isRed = [](TColor32 c) { return c == kRed; };
    const TBitmap32 plain = Draw(shape);
    EXPECT_EQ(drawtest::CountPixels(plain, isRed), 0);
    shape->SetSelected(true);
    const TBitmap32 selected = Draw(shape);
    // A red band 4 pixels wide with white dashes over its middle, and white nodes.
    EXPECT_EQ(selected.Pixel(100, 18), kRed);
    EXPECT_EQ(selected.Pixel(100, 21), kRed);
    int white = 0;
    // The scan stays clear of the corners at 20 and 180, so white nodes are not counted as dashes.
    for (int x = 30; x < 170; ++x)
        white += selected.Pixel(x, 20) == clWhite32 ? 1 : 0;
    EXPECT_GT(white, 40);
    EXPECT_EQ(BoxOf(selected, kRed).left(), 18);
    // The shape is still selected here; the overview flag alone suppresses the frame.
    const TBitmap32 overview = Draw(shape, true);
    EXPECT_EQ(drawtest::CountPixels(overview, isRed), 0);
    KeepPicture(selected, QStringLiteral("area.png"));
}

TEST_F(ShapeAreaTest, DrawnWhenItCoversTheViewAndNotWhenOutside)
{
    // No vertex in view and no edge across it: the view lies inside.
    TCaDigitizerShape* around = NewArea({{-1000, -1000}, {1000, -1000}, {1000, 1000}, {-1000, 1000}});
    const TBitmap32 inside = Draw(around);
    EXPECT_TRUE(around->ShapeGraphic()->GetInBufferRect());
    // The fill must reach each of the 30000 pixels although no outline is in view.
    EXPECT_EQ(drawtest::CountInk(inside), 200 * 150);
    // Edges across the view, vertices outside.
    TCaDigitizerShape* across = NewArea({{-500, 50}, {700, 50}, {700, 60}, {-500, 60}});
    // The strip is 10 units high across a view 200 wide, about 2000 pixels of fill.
    EXPECT_GT(drawtest::CountInk(Draw(across)), 1000);
    TCaDigitizerShape* away = NewArea({{300, 300}, {400, 300}, {400, 400}});
    EXPECT_EQ(drawtest::CountInk(Draw(away)), 0);
    EXPECT_FALSE(away->ShapeGraphic()->GetInBufferRect());
    // One vertex alone is drawn only while drawing, with the mouse as the next vertex.
    TCaDigitizerShape* started = NewArea({{20, 20}});
    EXPECT_EQ(drawtest::CountInk(Draw(started)), 0);
    started->BeginDraw();
    started->GetMousePoint()->SetX(100);
    started->GetMousePoint()->SetY(20);
    // The edge from (20, 20) to the mouse at (100, 20) is 80 pixels long.
    EXPECT_GT(drawtest::CountInk(Draw(started)), 50);
}

TEST_F(ShapeAreaTest, EdgeLengthsAndLocations)
{
    TCaDigitizerShape* shape = NewArea({{20, 20}, {180, 20}, {180, 130}});
    TBitmap32 b = drawtest::WhiteBuffer(200, 150);
    shape->ShapeGraphic()->DrawDistanceHintToBuffer(b, 0, 0, 0, 0, 1, false);
    const int withHints = drawtest::CountInk(b);
    EXPECT_GT(withHints, 100);
    TBitmap32 overview = drawtest::WhiteBuffer(200, 150);
    // The same call with the overview flag set leaves the buffer untouched.
    shape->ShapeGraphic()->DrawDistanceHintToBuffer(overview, 0, 0, 0, 0, 1, true);
    EXPECT_EQ(drawtest::CountInk(overview), 0);

    EXPECT_EQ(shape->ShapeGraphic()->GetShapeLocation(), QStringLiteral("-"));
    // An area built on its own, without a shape or page behind it, must still answer these
    // queries.
    TCaShapeArea offPage;
    EXPECT_EQ(offPage.GetShapeLocation(), QStringLiteral("-"));
    QStringList regions{QStringLiteral("x")};
    EXPECT_FALSE(offPage.GetCompRegionShapeList(regions));
    // On failure the caller's list keeps its content; it is neither cleared nor extended.
    EXPECT_EQ(regions, QStringList{QStringLiteral("x")});
}

// Has no expectations of its own: it draws fill, outline and edge lengths on black and hands the
// result to KeepPicture.
TEST_F(ShapeAreaTest, PictureOfAnAreaOnACadPage)
{
    SetCurPageIsCAD(true);
    Graphics().SetWhiteBackground(false);
    TCaDigitizerShape* shape = NewArea({{20, 20}, {150, 30}, {180, 130}, {40, 110}});
    TBitmap32 b(200, 150);
    b.Clear(clBlack32);
    shape->ShapeGraphic()->DrawToBuffer(b.BoundsRect(), b, 0, 0, 0, 0, 1, 1, 1, false);
    shape->ShapeGraphic()->DrawDistanceHintToBuffer(b, 0, 0, 0, 0, 1, false);
    KeepPicture(b, QStringLiteral("area-cad.png"));
}

} // namespace
