/*
 * Checks how a line shape measures, hits, snaps and outlines itself, both on a page and on none. A
 * test builds a point list, reaches the graphic behind the shape, then compares lengths, indexes
 * or corners with values worked out by hand. Lengths depend on state outside the shape: the page's
 * scales and precision, and the component's width and slant angle. Several tests change that state
 * between two measures, so a total that was cached and not refreshed would fail here.
 */
#include "ShapesTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

using ShapeLineTest = TShapesTest;

TEST_F(ShapeLineTest, LengthsAreSumsOfPiecesRoundedToThePagesPrecision)
{
    // The page keeps five decimals, so the trailing 1 of 1234.567891 is dropped. The shape on no
    // page below keeps two decimals and gives 1234.57.
    TCaDigitizerShape* onPage = NewLine({{0, 0}, {1234.567891, 0}});
    EXPECT_DOUBLE_EQ(Line(onPage)->GetLinearTotal(), 1234.56789);
    TCaDigitizerShape offPage;
    // The class type has to be set before measuring, because it decides which graphic does the
    // measuring.
    offPage.SetGraphicClassType(TCaShapeLine::StaticClass());
    offPage.GetPointList()->AddPoint(0, 0, nullptr);
    offPage.GetPointList()->AddPoint(1234.567891, 0, nullptr);
    EXPECT_DOUBLE_EQ(offPage.GetLinearTotal(), 1234.57);
    EXPECT_EQ(Line(onPage)->GetSegmentCount(), 1);
    EXPECT_FALSE(onPage->DeletedAfterEndDraw());

    // The cached total follows changed points.
    EXPECT_DOUBLE_EQ(onPage->GetDigitizerValue(), 1234.56789);
    // The point is changed directly, without telling the shape, so the shape itself has to notice
    // that its cached 1234.56789 is out of date.
    onPage->GetPointList()->GetPoint(1)->SetX(100);
    EXPECT_DOUBLE_EQ(onPage->GetDigitizerValue(), 100);
}

TEST_F(ShapeLineTest, ArcSharesAddUpToTheArcLength)
{
    TCaDigitizerShape* shape = NewLine({{0, 0}, {50, 50}, {100, 0}});
    auto* arc = static_cast<TCaDigitizerPoint*>(shape->GetPointList()->GetPoint(1));
    // With the middle point marked as an arc point, the run bends through (50, 50) instead of
    // turning a corner there.
    arc->SetIsArcPoint(true);
    arc->SetSegmentNumber(4);
    TCaShapeLine* line = Line(shape);
    TCaPointList* list = shape->GetPointList();
    const double total = line->GetLinearTotal();
    // The two chords are 50 * sqrt(2), about 70.71 each, so a total of 141.42 or less would mean
    // that the arc was measured as straight pieces.
    EXPECT_GT(total, 2 * 50 * std::sqrt(2.0));   // longer than the chords
    const double before = line->GetDistance(list->GetPoint(0), arc);
    const double after = line->GetDistance(arc, list->GetPoint(2));
    // The shares and the total may be rounded separately, so their sum is compared with a
    // tolerance instead of exactly.
    EXPECT_NEAR(before + after, total, 1e-4);
    EXPECT_NEAR(before, after, 1e-4);   // the arc point lies in the middle
    // First to last stays straight.
    EXPECT_DOUBLE_EQ(line->GetDistance(list->GetPoint(0), list->GetPoint(2)), 100);
}

TEST_F(ShapeLineTest, TheMeasuredOutlineScalesEachPointAsThePointDoes)
{
    // Unequal scales expose a mix-up of the axes: with 2 and 3 the segment (3, 4) becomes (6, 12),
    // whose length is about 13.41641.
    FPage->HScale = 2;
    FPage->VScale = 3;
    TCaDigitizerShape* shape = NewLine({{0, 0}, {10, 0}, {10, 20}, {-5.5, 20}, {50, 50}, {100, 0}});
    auto* arc = static_cast<TCaDigitizerPoint*>(shape->GetPointList()->GetPoint(4));
    arc->SetIsArcPoint(true);
    arc->SetSegmentNumber(4);
    TCaShapeLine* line = Line(shape);
    const TCaPointList* list = shape->GetPointList();
    const TArrayGPointF outline = line->ScaleOutline();
    // The arc's points come between its neighbours; every other point is its own scaled one.
    ASSERT_GT(outline.size(), list->Count());
    // Points 0 to 3 lie before the arc, so their indexes in the outline and in the list agree.
    // Past the arc the extra points shift them, which is why the last point is compared through
    // back().
    for (int i : {0, 1, 2, 3}) {
        EXPECT_EQ(outline[i].x, list->GetPoint(i)->GetScaleX()) << i;
        EXPECT_EQ(outline[i].y, list->GetPoint(i)->GetScaleY()) << i;
    }
    EXPECT_EQ(outline.back().x, list->GetPoint(5)->GetScaleX());
    EXPECT_EQ(outline.back().y, list->GetPoint(5)->GetScaleY());
    EXPECT_DOUBLE_EQ(line->GetLinearTotal(), TCaShapeGraphic::SumSegmentLengths(outline, int(outline.size()),
                                                                                 line->GetPrecision()));
    EXPECT_NEAR(Line(NewLine({{0, 0}, {3, 4}}))->GetLinearTotal(), std::hypot(6.0, 12.0), 1e-5);

    // A new scale counts at the next measure; a shape on no page is not scaled.
    FPage->HScale = FPage->VScale = 1;
    // Index 3 is still ahead of the arc's points. With both scales back at 1 its x is the raw
    // -5.5, where scale 2 gave -11.
    EXPECT_EQ(line->ScaleOutline()[3].x, -5.5);
    TCaDigitizerShape offPage;
    offPage.SetGraphicClassType(TCaShapeLine::StaticClass());
    offPage.GetPointList()->AddPoint(0, 0, nullptr);
    offPage.GetPointList()->AddPoint(3, 4, nullptr);
    EXPECT_DOUBLE_EQ(offPage.GetLinearTotal(), 5);
}

// The run's length, measured without its outline where it has no arc, against the sum of the
// outline it draws, bit for bit.
TEST_F(ShapeLineTest, TheLengthIsTheSumOfTheScaledOutlineBitForBit)
{
    // The reference value: it builds the whole outline and sums it at the line's own precision.
    // Measuring without an outline must give this same result.
    const auto outlineSum = [](TCaShapeLine* ALine) {
        const TArrayGPointF outline = ALine->ScaleOutline();
        return TCaShapeGraphic::SumSegmentLengths(outline, int(outline.size()), ALine->GetPrecision());
    };
    // Comparing bytes is stricter than EXPECT_DOUBLE_EQ, which lets a few units in the last place
    // pass. It also tells 0.0 from -0.0.
    const auto same = [](double A, double B) { return std::memcmp(&A, &B, sizeof A) == 0; };
    // The runs cover an empty list, a single point, repeated points, very large and very small
    // coordinates, a negative and a zero scale, and an arc mark on a middle, first and last point.
    const struct {
        std::initializer_list<TGPointF> Points;
        double H, V;
        int Precision;
        int Arc;   // the arc point's index, -1 for none
    } cases[] = {
        {{}, 1, 1, -5, -1},
        {{{7, 7}}, 2, 3, -5, -1},
        {{{0, 0}, {1234.567891, 0}}, 1, 1, -5, -1},
        {{{0, 0}, {10, 0}, {10, 20}, {-5.5, 20}}, 2, 3, -5, -1},
        {{{0.1, 0.2}, {0.3, 0.7}, {1e9 / 7, 1e-9}, {-1e9 / 3, 5}}, 0.001, 1000, -3, -1},
        {{{1, 1}, {1, 1}, {2.5, 1}}, 1.0 / 3, 1.0 / 7, 2, -1},
        {{{0, 0}, {3, 4}, {3, 4}, {-3, -4}}, -2, 0, -8, -1},
        {{{0, 0}, {50, 50}, {100, 0}}, 2, 3, -5, 1},
        {{{0, 0}, {50, 50}, {100, 0}, {100, 80}}, 1, 1, -2, 0},
        {{{0, 0}, {50, 50}, {100, 0}, {100, 80}}, 1, 1, -2, 3},
    };
    for (const auto& c : cases) {
        // The page is shared by the whole loop and left edited at the end of a round, so scales
        // and precision are set anew before the next line is made.
        FPage->HScale = c.H;
        FPage->VScale = c.V;
        FPage->Precision = c.Precision;
        TCaDigitizerShape* shape = NewLine(c.Points);
        if (c.Arc >= 0) {
            auto* arc = static_cast<TCaDigitizerPoint*>(shape->GetPointList()->GetPoint(c.Arc));
            arc->SetIsArcPoint(true);
            arc->SetSegmentNumber(4);
        }
        TCaShapeLine* line = Line(shape);
        const double expected = outlineSum(line);
        const double measured = line->GetLinearTotal();
        EXPECT_TRUE(same(measured, expected)) << measured << " " << expected << " " << c.Points.size();
        // Edits between measures count at the next one: a point, the scales, the precision.
        shape->GetPointList()->AddPoint(33.3, -1.25, nullptr);
        // For the empty case the point just added is itself point 0, so it is the one moved.
        if (TCaPoint* first = shape->GetPointList()->GetPoint(0))
            first->SetX(first->GetX() + 0.7);
        FPage->HScale = c.H * 1.5;
        // Adding instead of multiplying makes the case with a vertical scale of 0 change too.
        FPage->VScale = c.V + 2;
        FPage->Precision = c.Precision + 1;
        const double edited = line->GetLinearTotal();
        EXPECT_TRUE(same(edited, outlineSum(line))) << edited << " " << c.Points.size();
        // A total that stayed at its old value could still match by chance where little is
        // measured: the empty run has one point after the edit and still no length. The check for
        // a real change is therefore limited to runs of two or more points with a negative
        // precision.
        if (c.Points.size() >= 2 && c.Precision < 0) {
            EXPECT_FALSE(same(edited, measured)) << c.Points.size();
        }
    }

    // Another page's scale, and no page: the points are not scaled.
    auto* other = FProject.AddNew(std::make_unique<TTestDigitizerPage>());
    // FPage still has the scales of the last edited case, 1.5 and 3, so using the wrong page would
    // show. Here (3, 4) becomes (12, 2), and the second step (6, -8) becomes (24, -4).
    other->HScale = 4;
    other->VScale = 0.5;
    TCaShapeLine* there = Line(NewLine({{0, 0}, {3, 4}, {9, -4}}, true, other));
    EXPECT_TRUE(same(there->GetLinearTotal(), outlineSum(there)));
    EXPECT_NEAR(there->GetLinearTotal(), std::hypot(12.0, 2.0) + std::hypot(24.0, 4.0), 1e-5);
    TCaDigitizerShape offPage;
    offPage.SetGraphicClassType(TCaShapeLine::StaticClass());
    // Unscaled, the pieces are 5 and 0.5 long, which gives the 5.5 expected below.
    for (const TGPointF& p : {TGPointF{0, 0}, TGPointF{3, 4}, TGPointF{3, 4.5}})
        offPage.GetPointList()->AddPoint(p.x, p.y, nullptr);
    auto* offLine = static_cast<TCaShapeLine*>(offPage.ShapeGraphic());
    EXPECT_TRUE(same(offLine->GetLinearTotal(), outlineSum(offLine)));
    EXPECT_DOUBLE_EQ(offLine->GetLinearTotal(), 5.5);
}

TEST_F(ShapeLineTest, DrawingTotalCountsTheRubberBandUnlessANodeIsDragged)
{
    TCaDigitizerShape* shape = NewLine({{0, 0}});
    shape->BeginDraw();
    // The mouse point is the loose end of the band: from (0, 0) to (300, 400) is 500. With one
    // fixed point, the total and the current distance are the same.
    shape->GetMousePoint()->SetX(300);
    shape->GetMousePoint()->SetY(400);
    EXPECT_DOUBLE_EQ(shape->GetDrawingLinearTotal(), 500);
    EXPECT_DOUBLE_EQ(shape->GetDrawingDistance(), 500);
    shape->GetPointList()->AddPoint(0, 100, nullptr);
    // Picking a node turns the drawing into a drag. The total is then the fixed segment of 100
    // alone, without the further 424.26 from (0, 100) to the mouse.
    ASSERT_NE(shape->GetPointList()->PickPoint(0, 100, 100), nullptr);
    EXPECT_DOUBLE_EQ(shape->GetDrawingLinearTotal(), 100);
    shape->EndDraw();
    EXPECT_DOUBLE_EQ(shape->GetDrawingDistance(), 0);
}

TEST_F(ShapeLineTest, LengthExpressionPerSegment)
{
    TCaDigitizerShape* shape = NewLine({{0, 0}, {1000, 0}, {1000, 2500}});
    // The factor 0.001 turns 1000 and 2500 into 1 and 2.5. An angle of 60 divides them by cos 60°
    // = 0.5, giving 2 and 5; text that is no number leaves them as they are.
    const struct {
        QString Angle;
        const char* Expr;
    } cases[] = {{QString(), "1＋2.5"}, {QStringLiteral("60"), "2＋5"}, {QStringLiteral("abc"), "1＋2.5"}};
    for (const auto& c : cases) {
        FComp->SlantAngle = c.Angle;
        EXPECT_EQ(Line(shape)->GetLengthExprInSeg(0.001), QString::fromUtf8(c.Expr)) << qPrintable(c.Angle);
    }
    // A single point has no segment, so the expression is empty rather than "0".
    EXPECT_EQ(Line(NewLine({{0, 0}}))->GetLengthExprInSeg(1), QString());
}

TEST_F(ShapeLineTest, HitsAndInsertionsWithinTwelvePixels)
{
    TCaDigitizerShape* shape = NewLine({{0, 0}, {100, 0}, {200, 0}});
    const double m = 2;   // pixels per drawing unit
    // Twelve pixels at 2 pixels per unit are 6 units: 12.5 / 2 = 6.25 misses and 11.9 / 2 = 5.95
    // hits. The result is the index the new point would take, so the second segment answers 2.
    EXPECT_EQ(shape->CheckInsertPoint(150, float(12.5 / m), float(m)), -1);
    EXPECT_EQ(shape->CheckInsertPoint(150, float(11.9 / m), float(m)), 2);
    EXPECT_EQ(shape->CheckInsertPoint(50, float(11.9 / m), float(m)), 1);
    EXPECT_EQ(shape->PointHitTest(150, 11.9 / m, m), phShape);
    EXPECT_EQ(shape->PointHitTest(150, 12.5 / m, m), phNone);
    // On a node the point wins over the segment it belongs to.
    EXPECT_EQ(shape->PointHitTest(100, 0, m), phPoint);
    double x = 150, y = 5 / m;
    // PtInLine answers with the index of the segment's first point, unlike CheckInsertPoint, which
    // gave 2 for this same segment.
    EXPECT_EQ(shape->PtInLine(x, y, m), 1);
    // The coordinates are passed by reference and come back moved onto the line, so y drops from
    // 2.5 to 0.
    EXPECT_EQ(y, 0);
    // A segment at an arc point is never hit.
    static_cast<TCaDigitizerPoint*>(shape->GetPointList()->GetPoint(1))->SetIsArcPoint(true);
    x = 150, y = 1;
    EXPECT_EQ(shape->PtInLine(x, y, m), -1);
    // A miss leaves the caller's coordinates untouched.
    EXPECT_EQ(y, 1);
}

TEST_F(ShapeLineTest, SnapLineLeavesTheSegmentsOfADraggedNodeOut)
{
    TCaDigitizerShape* shape = NewLine({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}});
    // Node 3 joins segments 2 and 3. Their outer neighbours 1 and 4 are left out as well, so 0 and
    // 5 remain to snap to.
    shape->GetPointList()->GetPoint(3)->SetSelected(true);
    for (int k = 0; k < 6; ++k) {
        // SnapLine writes the distance found back into radius, here 3 becomes 1, so the variables
        // start afresh in every round.
        double radius = 3, x = 0, y = 0;
        QString kind;
        const bool snapped = Line(shape)->SnapLine(10 * k + 5, 1, radius, x, y, kind);
        EXPECT_EQ(snapped, k < 1 || k > 4) << k;
        if (snapped) {
            EXPECT_EQ(kind, QStringLiteral("TCaSnapDrawingfork"));
            EXPECT_EQ(radius, 1);
            EXPECT_EQ(x, 10 * k + 5);
            EXPECT_EQ(y, 0);
        }
    }
}

TEST_F(ShapeLineTest, DuctBandsAreMitredAndTakeTheRealWidth)
{
    FComp->Wide = true;
    // 40 real units at scale 2 are 20 drawing units, 10 on either side of the axis.
    FComp->Width = 40;   // real units; the page's scale is 2
    FPage->HScale = FPage->VScale = 2;
    TCaDigitizerShape* duct = NewLine({{0, 0}, {100, 0}});
    const TArrayGPointF band = Line(duct)->GetWideLineOutline();
    ASSERT_EQ(band.size(), 4);
    // Along one side from start to end, back along the other: 20 drawing units wide.
    const TGPointF corners[] = {{0, band[0].y}, {100, band[0].y}, {100, -band[0].y}, {0, -band[0].y}};
    EXPECT_NEAR(std::abs(band[0].y), 10, 1e-9);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(band[i].x, corners[i].x, 1e-9) << i;
        EXPECT_NEAR(band[i].y, corners[i].y, 1e-9) << i;
    }
    EXPECT_EQ(duct->PointHitTest(50, 9, 1), phShape);
    // A distance of 11 would be within the twelve pixels of a thin line, so this miss shows that a
    // duct is hit by its band.
    EXPECT_EQ(duct->PointHitTest(50, 11, 1), phNone);

    TCaDigitizerShape* closed = NewLine({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    const TArrayGPointF ring = Line(closed)->GetWideLineOutline();
    // The closing point repeats the first, so there are five points per side: indexes 0 to 4 run
    // along one side and 5 to 9 back along the other.
    const int n = 5;
    ASSERT_EQ(ring.size(), 2 * n);
    EXPECT_NEAR(ring[0].x, ring[n - 1].x, 1e-9);
    EXPECT_NEAR(ring[0].y, ring[n - 1].y, 1e-9);
    // A mitred corner lies 10 off in both x and y. A band that simply ended at the first point
    // would have x = 0 there.
    EXPECT_NEAR(std::abs(ring[0].x), 10, 1e-9);   // the corner of the band, not the band's end
    EXPECT_NEAR(std::abs(ring[0].y), 10, 1e-9);
    EXPECT_NEAR(ring[2 * n - 1].x, ring[n].x, 1e-9);
    EXPECT_NEAR(std::abs(ring[n].y), 10, 1e-9);
}

// A page whose regions are named by the x of a position.
class TRegionPage : public TTestDigitizerPage {
    // Q_GADGET in a .cpp file needs the generated .moc included at the end of that same file, or
    // the meta-object stays undefined when linking.
    Q_GADGET
    CA_CLASS(TRegionPage, TTestDigitizerPage)
public:
    // The y is ignored. The ranges are half open: 0 belongs to "A" and 100 to "B".
    QString GetLocationAndCompName(double AX, double) override
    {
        return AX < 0 ? QStringLiteral("-") : AX < 100 ? QStringLiteral("A") : QStringLiteral("B");
    }
};

TEST_F(ShapeLineTest, LocationJoinsTheRegionsOfBothEnds)
{
    auto* page = FProject.AddNew(std::make_unique<TRegionPage>());
    // The two names are joined when they differ, and a name shared by both ends appears once. The
    // "-" below 0 is treated like any other name.
    const struct {
        double X1, X2;
        const char* Location;
    } cases[] = {{10, 150, "A至B"}, {10, 50, "A"}, {-10, -20, "-"}, {-10, 50, "-至A"}};
    for (const auto& c : cases) {
        auto* shape = NewShape<TCaDigitizerShape>(page);
        shape->SetGraphicClassType(TCaShapeLine::StaticClass());
        shape->GetPointList()->AddPoint(c.X1, 0, nullptr);
        shape->GetPointList()->AddPoint(c.X2, 0, nullptr);
        EXPECT_EQ(shape->GetShapeLocation(), QString::fromUtf8(c.Location));
    }
}

} // namespace

#include "ShapeLineTest.moc"
