// The pipe model of a run: inserting crossing points into a line, the crossing-point list and
// the continuous-run chains.
#include "Drawing/fittings/unCaImageIntelligentce.h"
#include <gtest/gtest.h>

namespace {

// Gives a braced list a type, so that the case tables can hold it directly.
std::vector<TGPointF> Line(std::initializer_list<TGPointF> APoints) { return APoints; }

TEST(PipeModelTest, CrossingPointsGoBetweenTheEndsOfTheirSegment)
{
    // S and E are the ends of the crossed segment and P the crossing point. A point off the line
    // enters as its foot: (40,3) becomes (40,0). A point that matches an existing one adds
    // nothing, so 100.0004 is taken as 100. S has to come before E in the line.
    const struct {
        const char* Name;
        std::vector<TGPointF> Points;
        TGPointF S, E, P;
        std::vector<double> Xs;   // the line's points afterwards
    } cases[] = {
        {"between neighbours", Line({{0, 0}, {100, 0}}), {0, 0}, {100, 0}, {40, 0}, {0, 40, 100}},
        {"off the segment: its foot", Line({{0, 0}, {100, 0}}), {0, 0}, {100, 0}, {40, 3}, {0, 40, 100}},
        {"at an end: nothing", Line({{0, 0}, {100, 0}}), {0, 0}, {100, 0}, {100.0004, 0}, {0, 100}},
        {"into the right piece", Line({{0, 0}, {30, 0}, {60, 0}, {100, 0}}), {0, 0}, {100, 0}, {70, 0}, {0, 30, 60, 70, 100}},
        {"onto a point there: nothing", Line({{0, 0}, {30, 0}, {100, 0}}), {0, 0}, {100, 0}, {30, 0}, {0, 30, 100}},
        {"ends in reverse order: nothing", Line({{0, 0}, {30, 0}, {100, 0}}), {100, 0}, {0, 0}, {50, 0}, {0, 30, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TCaLine line;
        line.SetPointList(c.Points);
        line.InsertCrossPoint(c.S, c.E, c.P);
        std::vector<double> xs;
        // All lines lie on the x axis, so a y other than 0 would mean that the raw point was
        // inserted instead of its foot.
        for (const TGPointF& p : line.PointList()) {
            xs.push_back(p.x);
            EXPECT_EQ(p.y, 0);
        }
        EXPECT_EQ(xs, c.Xs);
    }
}

TEST(PipeModelTest, LinkedPointsStayOnTheirPointWhenPointsAreInserted)
{
    TCaLine line;
    line.SetPointList(Line({{0, 0}, {50, 0}, {100, 0}}));
    // Links are kept as indexes. The point matches (50,0) within the tolerance and is stored as
    // index 1; inserting (20,0) before it must move the link to 2.
    line.AddLinkedPointList({50, 0.0000005});
    line.AddLinkedPointList({70, 0});   // none there: nothing
    ASSERT_EQ(line.LinkedPointList(), std::vector<int>{1});
    line.InsertCrossPoint({0, 0}, {100, 0}, {20, 0});
    EXPECT_EQ(line.LinkedPointList(), std::vector<int>{2});
    EXPECT_TRUE(line.IsLinked(2));
    EXPECT_EQ(line.PointList()[2].x, 50);
}

TEST(PipeModelTest, TheCrossingListTakesCrossingPointsOnlyAndFindsThemAtThreeDecimals)
{
    TCaImageCrossPointList list;
    TObject other;
    EXPECT_EQ(list.Add(static_cast<TObject*>(nullptr)), -1);
    // Refused with -1, so the list does not take over this object on the stack.
    EXPECT_EQ(list.Add(&other), -1);
    // Never deleted in this test, so the list has to own it once Add accepts it.
    auto* a = new TCaImageCrossPoint;
    a->SetPoint({1.0001, 2});
    EXPECT_EQ(list.Add(static_cast<TObject*>(a)), 0);
    auto b = std::make_unique<TCaImageCrossPoint>();
    b->SetPoint({5, 5});
    TCaImageCrossPoint* rawB = b.get();
    EXPECT_EQ(list.Add(std::move(b)), 1);
    // 1.0001 and 1.0004 both round to 1.000, whereas 1.0006 rounds to 1.001 and misses.
    EXPECT_EQ(list.GetCrossPoint(1.0004, 2), a);
    EXPECT_EQ(list.GetCrossPoint(1.0006, 2), nullptr);
    EXPECT_EQ(list.GetItem(2), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);
    // Answers the index the object had. The second point then moves from 1 to 0, and a lookup by
    // coordinates has to follow.
    EXPECT_EQ(list.Remove(a), 0);
    EXPECT_EQ(list.GetCrossPoint(1, 2), nullptr);
    EXPECT_EQ(list.GetCrossPoint(5, 5), rawB) << "found again after the list moved";
    // Extract gives the object back undeleted, so the caller must free it.
    std::unique_ptr<TCaImageCrossPoint> taken(list.Extract(rawB));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetCrossPoint(5, 5), nullptr);

    TCaImageCrossPoint x;
    EXPECT_TRUE(x.addPoint({1, 1}));
    // Both coordinates round to 1.000, so this is a duplicate of the first point and is not
    // stored.
    EXPECT_FALSE(x.addPoint({1.0004, 0.9996}));
    EXPECT_EQ(x.PointList().size(), 1u);
}

TEST(PipeModelTest, ChainsGrowAtTheirEndsAtTheCrossingPoint)
{
    TCaEngPoints chain;
    chain.Add(0, 0);
    chain.Add(10, 0);
    chain.Add(20, 0);
    // The arguments are the crossing point and its two neighbours. The answer is 1 when the chain
    // already holds both, 2 when it grew at the front, 3 when it grew at the back and 0 when
    // nothing fits. At the crossing point 20 the chain holds 10, so 30 is appended; at 0 it holds
    // 10, so -10 goes in front.
    EXPECT_EQ(chain.AddEngPoint({10, 0}, {0, 0}, {20, 0}), 1) << "holds both";
    EXPECT_EQ(chain.AddEngPoint({20, 0}, {10, 0}, {30, 0}), 3);
    EXPECT_EQ(chain.AddEngPoint({0, 0}, {-10, 0}, {10, 0}), 2);
    EXPECT_EQ(chain.AddEngPoint({30, 0}, {40, 0}, {50, 0}), 0) << "holds neither";
    EXPECT_EQ(chain.AddEngPoint({15, 0}, {10, 0}, {17, 0}), 0) << "not at an end";
    std::vector<double> xs;
    for (const TGPointF& p : chain.Items())
        xs.push_back(p.x);
    EXPECT_EQ(xs, (std::vector<double>{-10, 0, 10, 20, 30}));
    EXPECT_EQ(chain.FindPoint(30, 0), 4);
    // The comparison here is much finer than the three decimals of the crossing list: a difference
    // of 0.000001 is already a miss.
    EXPECT_EQ(chain.FindPoint(30.000001, 0), -1);
}

} // namespace
