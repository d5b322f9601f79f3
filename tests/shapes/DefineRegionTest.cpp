// The region graphic: its defaults, label and element, the icon scale, hit tests with arcs,
// the evenly spaced points and its drawing.
#include "RegionTestSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

using TDefineRegionTest = TRegionPageTest;

// A region gets its name, font and colour defaults on creation, so this walks one region from the
// page's factory method through writing, drawing and closing, and checks the state after each
// step.
TEST_F(TDefineRegionTest, ANewRegionOnThePageLabelsItselfAndWritesItsDefaults)
{
    TCaRegionShape* region = FRegionPage->NewRegionShape();
    EXPECT_EQ(FRegionPage->CurShape, region);
    ASSERT_EQ(FRegionPage->Regions().Count(), 1);
    EXPECT_EQ(FRegionPage->Regions().GetItem(0), region);
    TCaShapeDefineRegion* g = Graphic(region);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetLabelText(), QStringLiteral("未命名 - 1倍 - 关联"));
    EXPECT_TRUE(g->GetVisible());
    // The written element below has FS="0", so 12 is a size worked out for an unset font size and
    // is not stored.
    EXPECT_EQ(g->GetFitFontSize(), 12);
    EXPECT_EQ(g->GetDigitizerColor32() >> 24, 0xFFu);   // a random opaque colour
    ASSERT_NE(g->GetRegionPicture(), nullptr);            // the shipped picture
    EXPECT_EQ(g->GetRegionPicture()->DrawMode, dmBlend);
    EXPECT_EQ(g->GetRegionPicture()->Width(), 24);

    // The colour differs from run to run, so the expected element is built from the region's own
    // value; the other attributes are compared literally and in their written order.
    const QString colour = QString::number(g->GetDigitizerColor32());
    EXPECT_EQ(WrittenText(g),
              QStringLiteral("<ShapeGraphic GraphicType=\"TCaShapeDefineRegion\" DGC=\"%1\" NM=\"\" FN=\"宋体\" FS=\"0\" "
                             "FC=\"0\" CFC=\"1\" ISAF=\"T\" Visible=\"T\"></ShapeGraphic>")
                  .arg(colour));

    // Drawn on the page as an area is: while drawing the mouse closes it; fewer than two
    // vertices go when drawing ends.
    region->BeginDraw();
    (void)region->AddPoint(0, 0, nullptr);
    (void)region->AddPoint(10, 0, nullptr);
    // The mouse point stands in for the third vertex: (0,0), (10,0), (10,10) enclose 10 * 10 / 2 =
    // 50. The drawing distance of 10 is the stretch from the last vertex to the mouse, not the way
    // round, which would be about 34.14.
    region->GetMousePoint()->SetX(10);
    region->GetMousePoint()->SetY(10);
    EXPECT_DOUBLE_EQ(region->GetDrawingArea(), 50);
    EXPECT_DOUBLE_EQ(region->GetDrawingDistance(), 10);
    region->EndDraw();
    // Two vertices are just enough to survive the end of drawing, which is why a third can still
    // be added afterwards.
    EXPECT_FALSE(region->DeletedAfterEndDraw());
    (void)region->AddPoint(10, 10, nullptr);
    // With the real vertex where the mouse was, the area is the same 50. The linear total includes
    // the closing edge, 10 + 10 + 14.1421356, and comes back rounded to five decimals, so the
    // exact root would fail this comparison.
    EXPECT_DOUBLE_EQ(region->GetArea(), 50);
    EXPECT_DOUBLE_EQ(region->GetLinearTotal(), 34.14214);
    EXPECT_EQ(region->GetDigitizerUnit(), FRegionPage->AreaUnits);
}

// The label is put together at each call from name, coefficient and floor flag, so the setters
// show up in it at once; no vertices are needed for it.
TEST_F(TDefineRegionTest, LabelTexts)
{
    TCaShapeDefineRegion* g = Graphic(NewRegion(QStringLiteral("一层"), {}));
    EXPECT_EQ(g->GetLabelText(), QStringLiteral("一层 - 1倍 - 关联"));
    g->SetCoefficient(3);
    g->SetIsAssociatedFloor(false);
    EXPECT_EQ(g->GetLabelText(), QStringLiteral("一层 - 3倍 - 不关联"));
}

// One region takes all the elements in turn, so every case also has to overwrite what the case
// before it left behind.
TEST_F(TDefineRegionTest, ReadingTakesDefaultsButNeedsNameAndFont)
{
    TCaShapeDefineRegion* g = Graphic(NewRegion(QString(), {}));
    const QString required = QStringLiteral("NM=\"A &amp; B\" FN=\"黑体\" FS=\"9\" FC=\"-255\"");
    // The name arrives unescaped, "A & B", and a negative font colour is a valid integer.
    const struct {
        const char* Extra;
        quint32 Colour;
        int Coefficient;
        bool Associated, Visible;
    } cases[] = {
        {"", 0xFF007F00, 1, true, true},                                  // absent: defaults
        {" DGC=\"4278190335\" CFC=\"4\" ISAF=\"F\" Visible=\"F\"", 0xFF0000FF, 4, false, false},
        {" DGC=\"x\" CFC=\"2.5\" ISAF=\"true\" Visible=\"1\"", 0xFF007F00, 1, true, false},
    };
    // In the second row 4278190335 is 0xFF0000FF. In the third the unreadable colour and the
    // fractional coefficient fall back to their defaults, and ISAF="true" still counts as
    // associated, but Visible="1" reads as false although an absent Visible means true.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Extra);
        // No row expects 7, so a coefficient of 1 afterwards shows that reading sets the default
        // rather than leaving the old value.
        g->SetCoefficient(7);
        ReadInto(g, QStringLiteral("ShapeGraphic"),
                 QStringLiteral("<ShapeGraphic GraphicType=\"TCaShapeDefineRegion\" ") + required +
                     QString::fromUtf8(c.Extra) + QStringLiteral("/>"));
        EXPECT_EQ(g->GetShapeName(), QStringLiteral("A & B"));
        EXPECT_EQ(g->GetFontName(), QStringLiteral("黑体"));
        EXPECT_EQ(g->GetFontSize(), 9);
        EXPECT_EQ(g->GetFontColor(), -255);
        EXPECT_EQ(g->GetDigitizerColor32(), c.Colour);
        EXPECT_EQ(g->GetCoefficient(), c.Coefficient);
        EXPECT_EQ(g->GetIsAssociatedFloor(), c.Associated);
        EXPECT_EQ(g->GetVisible(), c.Visible);
    }
    // Name, font name, size and colour are required; size and colour are integers. A refused
    // element leaves the region as it was.
    for (const char* bad : {"FN=\"a\" FS=\"1\" FC=\"1\"", "NM=\"a\" FS=\"1\" FC=\"1\"", "NM=\"a\" FN=\"a\" FC=\"1\"",
                            "NM=\"a\" FN=\"a\" FS=\"1\"", "NM=\"a\" FN=\"a\" FS=\"x\" FC=\"1\"",
                            "NM=\"a\" FN=\"a\" FS=\"1\" FC=\"1.5\""}) {
        // Each element lacks one required attribute or has a non-integer in one. The same kind of
        // bad value is treated differently by attribute: CFC="2.5" quietly becomes 1 above, while
        // FC="1.5" throws.
        EXPECT_THROW(ReadInto(g, QStringLiteral("ShapeGraphic"),
                              QStringLiteral("<ShapeGraphic ") + QString::fromLatin1(bad) + QStringLiteral("/>")),
                     ECaException)
            << bad;
        // Five of the six elements carry NM="a", so a reader that stored attributes before
        // checking them all would be caught here.
        EXPECT_EQ(g->GetShapeName(), QStringLiteral("A & B"));
    }
}

TEST_F(TDefineRegionTest, AssignCopiesTheRegionButNotThePicture)
{
    // The font, visibility, coefficient and floor flag set below differ from the defaults, so an
    // attribute that Assign left out would show up as a difference between the two elements.
    TCaShapeDefineRegion* src = Graphic(NewRegion(QStringLiteral("厨房"), {{0, 0}}));
    src->SetFontName(QStringLiteral("黑体"));
    src->SetFontColor(255);
    src->SetFontSize(14);
    src->SetVisible(false);
    src->SetCoefficient(2);
    src->SetIsAssociatedFloor(false);
    src->SetDigitizerColor32(0xFF102030);
    TCaShapeDefineRegion copy;
    copy.Assign(src);
    EXPECT_EQ(WrittenText(&copy), WrittenText(src));
    // The written text says nothing about the picture, so its pointer is compared separately: the
    // two graphics must not share one bitmap.
    EXPECT_NE(copy.GetRegionPicture(), src->GetRegionPicture());

    // Any other source changes nothing.
    TCaShapeArea area;
    const QString before = WrittenText(&copy);
    copy.Assign(&area);
    EXPECT_EQ(WrittenText(&copy), before);
}

// The scale follows the magnification, but only with zoom switched on, and only between two limits
// given as icon sizes in pixels.
TEST_F(TDefineRegionTest, IconScaleWithinTheZoomLimits)
{
    EXPECT_DOUBLE_EQ(TCaShapeDefineRegion::GetIconScale(5), 1);   // zoom off
    TCaDrawSetting::GetInstance().SetZoom(true);
    // Against a picture 24 pixels wide the limits are 48 / 24 = 2 and 12 / 24 = 0.5. Magnification
    // 5 is therefore cut to 2 and 0.25 raised to 0.5, while 1.5, 1 and 0.75 pass unchanged.
    Graphics().SetIconZoomIn(48);
    Graphics().SetIconZoomOut(12);
    EXPECT_TRUE(TCaShapeDefineRegion::IsZoom());
    const struct {
        double Magnification, Scale;
    } cases[] = {{5, 2}, {1.5, 1.5}, {1, 1}, {0.25, 0.5}, {0.75, 0.75}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TCaShapeDefineRegion::GetIconScale(c.Magnification), c.Scale) << c.Magnification;
}

TEST_F(TDefineRegionTest, HitsInsideOnVerticesAndAlongATwoVertexRegion)
{
    // A point on an edge, such as (100, 50), counts as inside, but three units outside, at (-3,
    // 50), is already a miss.
    TCaRegionShape* square = NewRegion(QStringLiteral("A"), {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    TCaShapeDefineRegion* g = Graphic(square);
    const struct {
        double X, Y;
        TCaPointHitState Region;
    } cases[] = {{50, 50, phShape}, {100, 50, phShape}, {0, 0, phPoint}, {150, 50, phNone}, {-3, 50, phNone}};
    for (const auto& c : cases) {
        EXPECT_EQ(g->RegionPointHitTest(c.X, c.Y, 1), c.Region) << c.X << "," << c.Y;
        // The ordinary hit knows vertex marks only for a selected, unlocked region.
        EXPECT_EQ(g->PointHitTest(c.X, c.Y, 1), c.Region == phPoint ? phShape : c.Region) << c.X;
    }
    g->SetSelected(true);
    EXPECT_EQ(g->PointHitTest(0, 0, 1), phPoint);
    EXPECT_EQ(g->PointHit(0, 0, 1), phPoint);
    EXPECT_EQ(g->GetPointHitState(), phPoint);
    // Hidden and locked regions are found all the same.
    square->SetLocked(true);
    square->SetVisible(false);
    EXPECT_EQ(g->RegionPointHitTest(50, 50, 1), phShape);
    EXPECT_EQ(square->RegionPointHitTest(0, 0, 1), phPoint);
    // (50, 103) is three units off the edge from vertex 2 to vertex 3, and 3 is the index a new
    // vertex would take between them. Inserting thus tolerates a distance at which the inside test
    // above already misses.
    EXPECT_EQ(g->CheckInsertPoint(50, 103, 1), 3);

    // Two vertices enclose nothing, so the hit goes by distance from the line: 11 units away is a
    // hit, 13 is not. A single vertex has no line either, and (5, 5) misses it.
    TCaShapeDefineRegion* line = Graphic(NewRegion(QStringLiteral("B"), {{0, 200}, {100, 200}}));
    EXPECT_EQ(line->RegionPointHitTest(50, 211, 1), phShape);
    EXPECT_EQ(line->RegionPointHitTest(50, 213, 1), phNone);
    EXPECT_EQ(Graphic(NewRegion(QStringLiteral("C"), {{0, 0}}))->RegionPointHitTest(5, 5, 1), phNone);
}

TEST_F(TDefineRegionTest, AnArcVertexDrawsHitsAndShowsTheArc)
{
    // Both rounds use the same three vertices and differ only in the arc flag of the middle one,
    // so each differing result comes from the arc.
    for (const bool arc : {true, false}) {
        SCOPED_TRACE(arc);
        // A half disc: the chord from (20, 100) to (180, 100) and the arc through (100, 20).
        TCaRegionShape* region = NewRegion(QStringLiteral("弧"), {{20, 100}, {100, 20}, {180, 100}});
        auto* top = dynamic_cast<TCaComplexPoint*>(region->GetPointList()->GetPoint(1));
        ASSERT_NE(top, nullptr);
        top->SetIsArcPoint(arc);
        ASSERT_EQ(top->GetIsArcPoint(), arc);
        TCaShapeDefineRegion* g = Graphic(region);
        // The arc is turned into extra outline points; without it the outline is no more than the
        // three vertices.
        EXPECT_EQ(g->GetOutlinePointCount() > 3, arc);
        // (60, 40) lies inside the arc but outside the triangle of the three vertices.
        EXPECT_EQ(g->RegionPointHitTest(60, 40, 1), arc ? phShape : phNone);
        EXPECT_EQ(g->PointHitTest(60, 40, 1), arc ? phShape : phNone);
        // The half disc is about 10053. The tolerance of 60 allows for the outline's straight
        // pieces cutting the curve, while the plain triangle, 160 * 80 / 2, must be exact.
        EXPECT_NEAR(region->GetArea(), arc ? 3.14159265 * 80 * 80 / 2 : 6400, arc ? 60 : 1e-9);

        TBitmap32 b = drawtest::WhiteBuffer(200, 120);
        g->DrawToBuffer(b.BoundsRect(), b, 0, 0, 0, 0, 1, 1, 1, false);
        EXPECT_EQ(b.Pixel(60, 40) != drawtest::kWhite, arc);
        EXPECT_NE(b.Pixel(100, 90), drawtest::kWhite);

        // A view port that sees only the inside of the bulge.
        TBitmap32 view = drawtest::WhiteBuffer(20, 10);
        // The view covers x from 50 and y from 35 for 20 by 10 units, so x + y stays below 120 and
        // the triangle never reaches it. The vertices' bounding box does cover it in both rounds,
        // so a test by that box alone would wrongly report the straight region as in view.
        g->DrawToBuffer(view.BoundsRect(), view, 0, 0, 50, 35, 1, 1, 1, false);
        EXPECT_EQ(g->GetInBufferRect(), arc);
        EXPECT_EQ(drawtest::CountInk(view) > 0, arc);
    }
}

TEST_F(TDefineRegionTest, EvenlySpacedPointsWithoutALimitAndOnlyForUsableSteps)
{
    TCaShapeDefineRegion* square = Graphic(NewRegion(QString(), {{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
    TCaPointList out;
    // The return value is 0 here and for refused steps alike, so the result has to be judged by
    // the list. Both borders are included: 11 * 11 = 121 points for a side of 100 and a step of
    // 10.
    EXPECT_EQ(square->CreateWellProportionedPointArray(10, 10, &out), 0);
    ASSERT_EQ(out.Count(), 121);
    EXPECT_DOUBLE_EQ(out.GetPoint(1)->GetX(), 10);

    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // Zero or negative steps would never get across the region, and NaN or infinity give no usable
    // grid; each pair gets a fresh list that must stay empty.
    for (const auto& [x, y] : {std::pair{-1.0, -1.0}, {0.0, 10.0}, {-3.0, -3.0}, {nan, 10.0}, {10.0, inf}}) {
        TCaPointList none;
        EXPECT_EQ(square->CreateWellProportionedPointArray(x, y, &none), 0) << x << "," << y;
        EXPECT_EQ(none.Count(), 0);
    }
    // More than 10000 cells are not refused.
    TCaPointList many;
    EXPECT_EQ(square->CreateWellProportionedPointArray(0.5, 1, &many), 0);
    // Half steps in x give 201 columns, whole steps in y 101 rows.
    EXPECT_EQ(many.Count(), 201 * 101);
}

TEST_F(TDefineRegionTest, DrawsTheTranslucentAreaWithItsCentredLabel)
{
    TCaRegionShape* region = NewRegion(QStringLiteral("A"), {{20, 20}, {180, 20}, {180, 130}, {20, 130}});
    TCaShapeDefineRegion* g = Graphic(region);
    // The two colours use opposite byte orders: this one is ARGB, so 0000FF is blue, while the
    // font colour is a TColor with red in the low byte, so the same digits mean red.
    g->SetDigitizerColor32(0xFF0000FF);
    g->SetFontSize(12);
    g->SetFontColor(0x0000FF);   // red
    Graphics().SetAreaTransparency(100);
    TBitmap32 b = drawtest::WhiteBuffer(200, 150);
    g->DrawToBuffer(b.BoundsRect(), b, 0, 0, 0, 0, 1, 1, 1, false);
    // Blue at alpha 100 over white, outlined in black.
    const TColor32 fill = b.Pixel(30, 120);
    EXPECT_EQ(fill >> 24, 0xFFu);
    EXPECT_NEAR(int(fill & 0xFF), 255, 1);
    // Green is absent from the fill colour, so what remains is white's share, 255 - 100 = 155;
    // blue stays at 255 from both sides.
    EXPECT_NEAR(int((fill >> 8) & 0xFF), 255 - 100, 2);
    // The edge at y = 20 may spread over neighbouring rows, so the darkest of three is taken. The
    // fill alone has a red value of about 155, so anything below 140 must come from the outline.
    int darkest = 255;
    for (int y = 19; y <= 21; ++y)
        darkest = std::min(darkest, int((b.Pixel(100, y) >> 16) & 0xFF));
    EXPECT_LT(darkest, 140);   // the black outline
    // The label's red pixels lie around the middle of the region.
    const QRect label = BoxOf(b, 0xFFFF0000);
    ASSERT_FALSE(label.isNull());
    EXPECT_NEAR(label.center().x(), 100, 4);
    EXPECT_NEAR(label.center().y(), 75, 4);
    EXPECT_EQ(b.Font.Size, 12);   // the buffer keeps the label's font

    // Twice the magnification: twice the font, still centred.
    TBitmap32 big = drawtest::WhiteBuffer(400, 300);
    g->DrawToBuffer(big.BoundsRect(), big, 0, 0, 0, 0, 2, 1, 1, false);
    const QRect bigLabel = BoxOf(big, 0xFFFF0000);
    EXPECT_NEAR(bigLabel.center().x(), 200, 6);
    // Half as wide again is enough, since glyph widths need not double exactly with the font size.
    EXPECT_GT(bigLabel.width(), label.width() * 3 / 2);

    // Selected: red edges and white vertex marks; in the overview only the area and the label.
    g->SetFontColor(0x00FF00);   // green
    // The label was just made green, so red pixels from here on can only be the selection's edges.
    g->SetSelected(true);
    const auto isRed = [](TColor32 c) { return c == 0xFFFF0000u; };
    TBitmap32 selected = drawtest::WhiteBuffer(200, 150);
    g->DrawToBuffer(selected.BoundsRect(), selected, 0, 0, 0, 0, 1, 1, 1, false);
    EXPECT_EQ(selected.Pixel(100, 21), 0xFFFF0000u);
    // The left edge runs at x = 20, and the thicker selected line reaches two pixels beyond it.
    EXPECT_EQ(BoxOf(selected, 0xFFFF0000).left(), 18);
    EXPECT_EQ(selected.Pixel(180, 130), clWhite32);   // the node
    TBitmap32 overview = drawtest::WhiteBuffer(200, 150);
    g->DrawToBuffer(overview.BoundsRect(), overview, 0, 0, 0, 0, 1, 1, 1, true);
    EXPECT_EQ(drawtest::CountPixels(overview, isRed), 0);
    EXPECT_FALSE(BoxOf(overview, 0xFF00FF00).isNull());
    KeepPicture(selected, QStringLiteral("region-selected.png"));
}

// Hiding leaves the picture at the first vertex as the only handle by which the user can get the
// region back.
TEST_F(TDefineRegionTest, AHiddenRegionDrawsOnlyItsPictureAndAClickThereShowsIt)
{
    TCaRegionShape* region = NewRegion(QStringLiteral("A"), {{40, 40}, {180, 40}, {180, 130}, {40, 130}});
    TCaShapeDefineRegion* g = Graphic(region);
    g->SetFontSize(12);
    EXPECT_EQ(g->PickRegionFirstPointHit(40, 40, 1), phNone);   // shown: never
    region->SetVisible(false);
    TBitmap32 b = drawtest::WhiteBuffer(200, 150);
    g->DrawToBuffer(b.BoundsRect(), b, 0, 0, 0, 0, 1, 1, 1, false);
    // Only the 24 x 24 picture, centred on the first vertex.
    const QRect ink = drawtest::InkBox(b);
    EXPECT_TRUE(QRect(28, 28, 24, 24).contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width();
    // The ink may be smaller than the 24 pixel picture, as transparent or white margins leave no
    // trace on the white buffer.
    EXPECT_GT(ink.width(), 16);
    EXPECT_GT(ink.height(), 16);
    TBitmap32 overview = drawtest::WhiteBuffer(200, 150);
    g->DrawToBuffer(overview.BoundsRect(), overview, 0, 0, 0, 0, 1, 1, 1, true);
    EXPECT_EQ(drawtest::InkBox(overview), ink);

    // 20 units off on both axes is outside the picture, and a miss must not show the region.
    EXPECT_EQ(g->PickRegionFirstPointHit(60, 60, 1), phNone);
    EXPECT_FALSE(g->GetVisible());
    // (51, 29) is 11 off on each axis, just within 12. The hit itself makes the region visible; no
    // separate call does it.
    EXPECT_EQ(g->PickRegionFirstPointHit(51, 29, 1), phPoint);   // the picture's half side is 12
    EXPECT_TRUE(region->GetVisible());

    // Without the picture nothing shows and the mark square of PointSize is hit.
    ASSERT_TRUE(QFile::remove(ComponentPictureFolder() + QStringLiteral("Region.png")));
    // This region has to be created after the file is removed, so that it finds no picture to
    // load.
    TCaRegionShape* bare = NewRegion(QStringLiteral("B"), {{40, 40}, {180, 40}, {180, 130}});
    TCaShapeDefineRegion* bg = Graphic(bare);
    EXPECT_EQ(bg->GetRegionPicture(), nullptr);
    bare->SetVisible(false);
    TBitmap32 nothing = drawtest::WhiteBuffer(200, 150);
    bg->DrawToBuffer(nothing.BoundsRect(), nothing, 0, 0, 0, 0, 1, 1, 1, false);
    EXPECT_EQ(drawtest::CountInk(nothing), 0);
    // The square reaches 4 units each way with its border included, so (44, 36) hits and (45, 40)
    // misses. At magnification 2 the reach in drawing units halves to 2, which keeps the mark's
    // size on screen: 42 hits and 43 misses.
    Graphics().SetPointSize(4);
    EXPECT_FALSE(bg->CheckInPoints(45, 40, 1));
    EXPECT_TRUE(bg->CheckInPoints(44, 36, 1));
    EXPECT_TRUE(bg->CheckInPoints(42, 40, 2));
    EXPECT_FALSE(bg->CheckInPoints(43, 40, 2));
}

} // namespace
