// Region shapes and a page's region list: picking from the top, hidden regions, visibility,
// the "RegionShapeList" element, copies, and the locations the page answers through them.
#include "RegionTestSupport.h"
#include "ShadowTestSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/geometry/unBandDraw.h"
#include <QRegularExpression>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using TRegionShapeTest = TRegionPageTest;

// Runs one pair of overlapping squares through both kinds of lookup. PickRegionShape asks which
// region holds a point and takes no notice of visibility, while PickRegionFirstPointHit asks which
// hidden region's picture was clicked and changes visibility as it answers, so the order of the
// later checks matters.
TEST_F(TRegionShapeTest, TheLaterOfOverlappingRegionsIsPickedAndHiddenOnesStillNameTheirPoints)
{
    TCaRegionShape* a = NewRegion(QStringLiteral("A"), {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    TCaRegionShape* b = NewRegion(QStringLiteral("B"), {{50, 50}, {150, 50}, {150, 150}, {50, 150}});
    TCaRegionShapeList& list = FRegionPage->Regions();
    // (75, 75) lies in both squares and goes to B, the one added later. (25, 25) lies in A alone,
    // and (125, 25) is within B's width but above its top edge at 50, so it has no region.
    EXPECT_EQ(list.PickRegionShape(75, 75, 1), b);
    EXPECT_EQ(list.PickRegionShape(25, 25, 1), a);
    EXPECT_EQ(list.PickRegionShape(125, 25, 1), nullptr);
    EXPECT_EQ(static_cast<ICaRegionShape*>(b)->GetLocation(), QStringLiteral("B"));

    TCaPoint point;
    point.SetX(75);
    point.SetY(75);
    b->SetVisible(false);
    EXPECT_EQ(list.PickRegionShape(75, 75, 1), b);
    EXPECT_EQ(FRegionPage->GetPointLocation(&point, 1), QStringLiteral("B"));
    // An object that is not a point gives an empty string, which callers can tell from the "-"
    // that stands for a point outside the regions.
    EXPECT_EQ(FRegionPage->GetPointLocation(&list, 1), QString());   // not a point

    // Only hidden regions answer a click on their picture, which shows them again.
    EXPECT_EQ(list.PickRegionFirstPointHit(0, 0, 1), nullptr);   // A is shown
    // B is hidden by now and (75, 75) is well inside it, yet nothing answers: only the picture at
    // the first vertex (50, 50) takes the click, not the region's surface.
    EXPECT_EQ(list.PickRegionFirstPointHit(75, 75, 1), nullptr);
    EXPECT_FALSE(b->GetVisible());
    // The click is 5 to the right of B's first vertex and 5 above it. The call itself sets B
    // visible, so the same click repeated below finds no hidden region any more.
    EXPECT_EQ(list.PickRegionFirstPointHit(55, 45, 1), b);
    EXPECT_TRUE(b->GetVisible());
    EXPECT_EQ(list.PickRegionFirstPointHit(55, 45, 1), nullptr);

    // The later hidden region of two whose pictures overlap.
    list.SetRegionShapeVisible(false);
    // C is made after the whole list was hidden, so it has to be hidden on its own. Its first
    // vertex (52, 52) and B's (50, 50) are both within a unit of the click at (51, 51) in each
    // direction.
    TCaRegionShape* c = NewRegion(QStringLiteral("C"), {{52, 52}, {60, 52}, {60, 60}});
    c->SetVisible(false);
    EXPECT_EQ(list.PickRegionFirstPointHit(51, 51, 1), c);
    // Only the region that was picked is shown again; B, whose picture also lay under the click,
    // stays hidden.
    EXPECT_FALSE(b->GetVisible());
}

// The pick rules rooms out by a box kept for the geometry generation: it must name the room the
// walk over every room names, for points inside, on and near edges and vertex marks, beside a
// vertex level with a far point (where the inside count takes both edges), and after edits.
TEST_F(TRegionShapeTest, TheBoxedPickNamesTheRoomTheWalkOverEveryRoomNames)
{
    TCaRegionShapeList& list = FRegionPage->Regions();
    // The reference answer: it asks each region directly, from the last to the first, and stops at
    // the first hit. That is the same order of precedence the list has to keep, without any box to
    // rule a region out.
    auto walk = [&](float X, float Y, float AMagnification) -> TCaRegionShape* {
        for (int i = list.Count() - 1; i >= 0; --i)
            if (TCaRegionShape* region = list.GetRegionShape(i);
                region && region->RegionPointHitTest(X, Y, AMagnification) != phNone)
                return region;
        return nullptr;
    };
    TCaRegionShape* a = NewRegion(QStringLiteral("A"), {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    TCaRegionShape* b = NewRegion(QStringLiteral("B"), {{50, 50}, {150, 50}, {150, 150}, {50, 150}});
    TCaRegionShape* hidden = NewRegion(QStringLiteral("H"), {{120, 0}, {160, 0}, {160, 30}});
    // A hidden region must stay in the comparison, since hiding does not take it out of
    // PickRegionShape. Its inside is checked below at (140, 10), where the slanted side is at y =
    // 0.75 * 20 = 15.
    hidden->SetVisible(false);
    (void)NewRegion(QStringLiteral("L"), {{0, 200}, {100, 230}});   // two vertices: the line
    (void)NewRegion(QStringLiteral("P"), {{300, 300}});
    (void)NewRegion(QStringLiteral("E"), {});
    // A vertex level with points far to its left and right: the inside count takes both edges.
    (void)NewRegion(QStringLiteral("V"), {{0, 300}, {40, 300}, {40, 340}, {0, 340}, {-10, 320}});
    TCaRegionShape* arc = NewRegion(QStringLiteral("弧"), {{20, 500}, {100, 420}, {180, 500}});
    auto* top = dynamic_cast<TCaComplexPoint*>(arc->GetPointList()->GetPoint(1));
    ASSERT_NE(top, nullptr);
    top->SetIsArcPoint(true);
    // More outline points than vertices proves that the arc is really flattened into the outline.
    // Without this the comparison would cover straight edges only.
    ASSERT_GT(Graphic(arc)->GetOutlinePointCount(), 3);

    // Both counters run over all the stages and are weighed against each other at the end of the
    // test.
    int hits = 0, checked = 0;
    auto compare = [&](const char* AStage) {
        SCOPED_TRACE(AStage);
        QList<TGPointF> points;
        // Points are gathered anew at each stage from the outlines as they are then, so the tested
        // places follow the edits. A region without outline points simply adds none.
        for (int i = 0; i < list.Count(); ++i)
            for (const TGPointF& p : list.GetRegionShape(i)->ShapeGraphic()->DrawingOutline()) {
                // Each outline point is tried in eight directions and at its own place. The
                // distances sit just below, at and just above 4 and 12, so a box that is a hair
                // too tight, or a comparison that differs at equality, shows up as a different
                // room.
                for (const double d : {0.0, 0.001, 3.99, 4.0, 4.01, 11.99, 12.0, 12.01, 24.5})
                    for (const double sx : {-1.0, 0.0, 1.0})
                        for (const double sy : {-1.0, 0.0, 1.0})
                            points << TGPointF{p.x + sx * d, p.y + sy * d};
                // Far points exactly level with a vertex, to its left and right, and one straight
                // above it. These are the places where counting edge crossings can count a shared
                // vertex wrongly.
                points << TGPointF{-500, p.y} << TGPointF{1e6, p.y} << TGPointF{p.x, -1e6};
            }
        // A coarse grid of 41 by 41 points covers the rooms and the gaps between them, away from
        // the outlines.
        for (double x = -40; x <= 560; x += 15)
            for (double y = -40; y <= 560; y += 15)
                points << TGPointF{x, y};
        // Zero and negative magnifications are included on purpose: whatever the hit test answers
        // for them, the boxed pick has to answer the same.
        for (const float m : {1.0f, 0.25f, 3.0f, 0.0f, -1.0f})
            for (const TGPointF& p : points) {
                    // Both sides get the same float values, so rounding from double cannot make
                    // them differ.
                    const float x = float(p.x), y = float(p.y);
                    TCaRegionShape* expected = walk(x, y, m);
                    // A failed ASSERT leaves only this lambda, not the test, so the later stages
                    // still run and the node size changed near the end is still put back.
                    ASSERT_EQ(list.PickRegionShape(x, y, m), expected) << x << ", " << y << " at " << m;
                    hits += expected != nullptr;
                    ++checked;
            }
    };
    compare("as drawn");
    // This point is level with the far vertex (-10, 320) of V, at its left. The expected answer is
    // taken from the walk and not written down.
    EXPECT_EQ(list.PickRegionShape(-500, 320, 1), walk(-500, 320, 1));
    EXPECT_EQ(list.PickRegionShape(75, 75, 1), b);
    EXPECT_EQ(list.PickRegionShape(140, 10, 1), hidden);

    (void)b->GetPointList()->MovePoints(200, 0);
    // B moved 200 to the right and now starts at x = 250, which leaves (75, 75) to A. A box kept
    // from before the move would still offer B here.
    EXPECT_EQ(list.PickRegionShape(75, 75, 1), a);
    compare("moved");
    top->SetIsArcPoint(false);
    compare("arc taken off");
    // The corner goes from (100, 100) to (400, 100) through the single point and not through the
    // point list. A box left at 0 to 100 would now miss grid points such as (200, 80).
    a->GetPointList()->GetPoint(2)->SetX(400);
    compare("vertex moved");
    // After the deletion the indexes of the later regions shift, so boxes kept by position must
    // not be matched with their old neighbours. The pointer to A is not used again.
    list.Delete(list.IndexOf(a));
    compare("deleted");
    // The settings object is shared by the whole process, so the old size is kept and restored.
    // Changing it alters no region's points, which shows that the boxes must also follow the size
    // of the marks.
    TGraphicSetting* settings = TCaDrawSetting::GetInstance().GetGraphicsSetting();
    const quint8 nodeSize = settings->GetNodeSize();
    settings->SetNodeSize(quint8(nodeSize + 5));
    compare("larger marks");
    settings->SetNodeSize(nodeSize);
    // More than one check in fifty must have found a region; otherwise the stages could pass
    // merely because both lookups kept answering null.
    EXPECT_GT(hits, checked / 50);
}

// Concave rooms counted on the outline the list keeps: points in a notch, in the arms, on the
// edges and reflex vertices of the notch and level with them, as the walk over every room
// counts them; a room moved after a lookup is found where it went.
TEST_F(TRegionShapeTest, ConcaveRoomsAndMovedRoomsNameWhatTheWalkNames)
{
    TCaRegionShapeList& list = FRegionPage->Regions();
    // The same reference walk as in the test before, fixed at magnification 1.
    auto walk = [&](float X, float Y) -> TCaRegionShape* {
        for (int i = list.Count() - 1; i >= 0; --i)
            if (TCaRegionShape* region = list.GetRegionShape(i);
                region && region->RegionPointHitTest(X, Y, 1) != phNone)
                return region;
        return nullptr;
    };
    // A U open to the top, a comb with two teeth down, and an L whose notch an arc bulges into.
    TCaRegionShape* u = NewRegion(QStringLiteral("U"), {{0, 0}, {30, 0}, {30, 60}, {70, 60}, {70, 0}, {100, 0},
                                                        {100, 100}, {0, 100}});
    // The bar of the comb fills y = 0 to 40. Its teeth take x = 200 to 230 and 270 to 300 down to
    // y = 100, with the gap between them open at the bottom.
    TCaRegionShape* comb = NewRegion(QStringLiteral("梳"), {{200, 0}, {300, 0}, {300, 100}, {270, 100}, {270, 40},
                                                           {230, 40}, {230, 100}, {200, 100}});
    TCaRegionShape* l = NewRegion(QStringLiteral("L"), {{400, 0}, {440, 0}, {470, 60}, {500, 60}, {500, 100},
                                                        {400, 100}});
    auto* bulge = dynamic_cast<TCaComplexPoint*>(l->GetPointList()->GetPoint(2));
    ASSERT_NE(bulge, nullptr);
    bulge->SetIsArcPoint(true);
    struct TCase {
        const char* Name;
        float X, Y;
        TCaRegionShape* Want;
    };
    // The expected rooms are worked out by hand, so the walk is checked too. Comparing the two
    // lookups alone would not notice an error they share.
    const TCase cases[] = {
        {"in the notch of the U", 50, 30, nullptr},
        {"in an arm of the U", 15, 30, u},
        {"across the U below the notch", 50, 80, u},
        {"on the notch's floor", 50, 60, u},
        {"on a notch wall", 30, 30, u},
        {"on a reflex vertex", 70, 60, u},
        {"level with the notch floor outside", -50, 60, nullptr},
        {"between the comb's teeth", 250, 70, nullptr},
        {"in a tooth", 215, 70, comb},
        {"level with the teeth's ends beside", 320, 100, nullptr},
        {"on the comb's notch top", 250, 40, comb},
        {"in the L's notch far from the arc", 490, 10, nullptr},
        {"in the L's body", 420, 80, l},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(walk(c.X, c.Y), c.Want);
        // Boxes alone would fail here: (50, 30) is within the U's box of 0 to 100, but lies in its
        // notch from x = 30 to 70 and must give null.
        EXPECT_EQ(list.PickRegionShape(c.X, c.Y, 1), c.Want);
    }
    auto compare = [&](const char* AStage) {
        SCOPED_TRACE(AStage);
        // Steps of 5 are exact in float and do not drift, so the grid lands precisely on walls
        // such as x = 30 and floors such as y = 60, besides the points inside and outside.
        for (float x = -20; x <= 520; x += 5)
            for (float y = -20; y <= 320; y += 5)
                ASSERT_EQ(list.PickRegionShape(x, y, 1), walk(x, y)) << x << ", " << y;
    };
    compare("as drawn");

    // The lookup before a move keeps no old outline.
    EXPECT_EQ(list.PickRegionShape(15, 30, 1), u);
    (void)u->GetPointList()->MovePoints(0, 200);
    // The pick just before the move made the list look at the old outline, so a null here shows
    // that the outline was not reused.
    EXPECT_EQ(list.PickRegionShape(15, 30, 1), nullptr);
    EXPECT_EQ(list.PickRegionShape(15, 230, 1), u);
    // The notch moved along with the room and now spans y = 200 to 260, so a point inside the
    // moved box is still outside the room.
    EXPECT_EQ(list.PickRegionShape(60, 250, 1), nullptr);
    compare("moved");
    // The notch floor's right end raised to the top edge: the notch is a triangle now.
    u->GetPointList()->GetPoint(3)->SetY(200);
    // The slanted side now runs from (30, 260) to (70, 200) and crosses y = 250 at about x = 36.7.
    // So (60, 250) has become part of the room, while (35, 250) is still in the notch.
    EXPECT_EQ(list.PickRegionShape(60, 250, 1), u);
    EXPECT_EQ(list.PickRegionShape(35, 250, 1), nullptr);
    compare("vertex moved");
}

// Summaries read locations on several threads: readers that find the kept boxes and outlines out
// of date at once all get the walk's answers, after each move.
TEST_F(TRegionShapeTest, ReadersOnSeveralThreadsNameWhatTheWalkNames)
{
    TCaRegionShapeList& list = FRegionPage->Regions();
    std::vector<TCaRegionShape*> rooms;
    // Nine rooms in a grid of three by three. Each has a reflex vertex at (x + 50, y + 30), so a
    // box is not enough to decide and the outlines are needed as well.
    for (int r = 0; r < 9; ++r) {
        const double x = (r % 3) * 100, y = (r / 3) * 100;
        rooms.push_back(NewRegion(QString::number(r), {{x, y}, {x + 100, y}, {x + 100, y + 60}, {x + 50, y + 30},
                                                       {x, y + 100}}));
    }
    std::vector<TGPointF> points;
    for (double x = -10; x <= 310; x += 7)
        for (double y = -10; y <= 310; y += 7)
            points.push_back({x, y});
    // Rooms 0, 2, 4 and 6 are moved in turn. The points are changed before the readers start and
    // not while they run, so the threads share rooms that are no longer edited.
    for (int move = 0; move < 4; ++move) {
        SCOPED_TRACE(move);
        (void)rooms[size_t(move * 2)]->GetPointList()->MovePoints(13, -7);
        std::vector<TCaRegionShape*> want;
        for (const TGPointF& p : points) {
            // The expected rooms are found without calling PickRegionShape, so the first picks
            // after the move are made by the readers themselves, all at about the same time.
            TCaRegionShape* found = nullptr;
            for (int i = list.Count() - 1; i >= 0 && !found; --i)
                if (list.GetRegionShape(i)->RegionPointHitTest(float(p.x), float(p.y), 1) != phNone)
                    found = list.GetRegionShape(i);
            want.push_back(found);
        }
        // The threads only count mismatches, and the check is made on the main thread after they
        // have been joined.
        std::atomic<int> wrong{0};
        std::vector<std::thread> readers;
        // The thread number is captured by value because the loop changes it while earlier threads
        // may still be reading it.
        for (int t = 0; t < 4; ++t)
            readers.emplace_back([&, t] {
                for (size_t k = 0; k < points.size(); ++k) {
                    // Each reader covers every point once but starts elsewhere, at 0, 97, 194 or
                    // 291, and wraps round at the end. The threads therefore ask about different
                    // rooms at the same moment.
                    const size_t at = (k + size_t(t) * 97) % points.size();
                    if (list.PickRegionShape(float(points[at].x), float(points[at].y), 1) != want[at])
                        ++wrong;
                }
            });
        // All readers must be joined before the counter is read and before the vectors they refer
        // to go out of scope. A std::thread destroyed while still joinable would end the program.
        for (std::thread& reader : readers)
            reader.join();
        EXPECT_EQ(wrong.load(), 0);
    }
}

// Two squares that share the side x = 100 give each kind of shape its form of answer: a device has
// the region at its point, a pipe the regions of its two ends, and an area the regions it covers.
TEST_F(TRegionShapeTest, LocationsOfDevicesPipesAndAreas)
{
    NewRegion(QStringLiteral("A"), {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    TCaRegionShape* b = NewRegion(QStringLiteral("B"), {{100, 0}, {200, 0}, {200, 100}, {100, 100}});
    b->SetVisible(false);
    // A pipe with both ends in A gives the name once, not "A至A". A shape outside both squares
    // gives "-", whichever kind it is.
    const struct {
        TCaShapeGraphicClass Class;
        std::initializer_list<TGPointF> Points;
        const char* Location;
    } cases[] = {
        {TCaShapePoint::StaticClass(), {{50, 50}}, "A"},
        {TCaShapePoint::StaticClass(), {{150, 50}}, "B"},   // hidden, still named
        {TCaShapeLine::StaticClass(), {{30, 30}, {170, 30}}, "A至B"},
        {TCaShapeLine::StaticClass(), {{30, 30}, {70, 80}}, "A"},
        {TCaShapeArea::StaticClass(), {{10, 10}, {150, 10}, {150, 90}, {10, 90}}, "A,B"},
        {TCaShapePoint::StaticClass(), {{500, 500}}, "-"},
        {TCaShapeLine::StaticClass(), {{300, 300}, {400, 300}}, "-"},
        {TCaShapeArea::StaticClass(), {{300, 300}, {400, 300}, {400, 400}}, "-"},
    };
    for (const auto& c : cases) {
        TCaDigitizerShape* shape = NewOnRegionPage(c.Class, c.Points);
        EXPECT_EQ(shape->GetShapeLocation(), QString::fromUtf8(c.Location)) << c.Class->ClassName().toStdString();
    }
    // The shapes made in the loop stay on the page. No region reaches (250, 50), while (50, 50) is
    // where the first case put its device.
    EXPECT_EQ(FRegionPage->GetLocationAndCompName(250, 50), QStringLiteral("-"));
    EXPECT_EQ(FRegionPage->GetLocationAndCompName(50, 50), QStringLiteral("A"));   // at the device
}

// Writes a list with all its regions hidden, reads the text into a second page and writes it
// again. Comparing the two texts catches whatever is lost or changed on the way.
TEST_F(TRegionShapeTest, HidingAllWritesVisibleFalseAndTheListRoundTrips)
{
    NewRegion(QStringLiteral("A"), {{0, 0}, {100, 0}, {100, 100}});
    // The name holds characters that have a meaning of their own in XML, so it returns intact only
    // if writing escapes them and reading undoes it.
    TCaRegionShape* b = NewRegion(QStringLiteral("B & <C>"), {{200, 0}, {300, 0}, {300, 100}, {200, 100}});
    auto* arc = dynamic_cast<TCaComplexPoint*>(b->GetPointList()->GetPoint(1));
    ASSERT_NE(arc, nullptr);
    arc->SetIsArcPoint(true);
    b->SetLocked(true);
    TCaRegionShapeList& list = FRegionPage->Regions();
    list.SetRegionShapeVisible(false);
    EXPECT_FALSE(b->GetVisible());
    const QString text = WrittenText(&list);
    // One attribute for each of the two regions: hiding through the list reaches every region, not
    // just the first.
    EXPECT_EQ(text.count(QStringLiteral(" Visible=\"F\"")), 2);
    EXPECT_FALSE(text.contains(QStringLiteral("Visible=\"T\"")));
    EXPECT_TRUE(text.startsWith(QStringLiteral("<RegionShapeList ID=\"%1\"><RegionShape ID=\"").arg(list.GetID())));
    EXPECT_TRUE(text.contains(QStringLiteral("</ShapeData><ShapeGraphic GraphicType=\"TCaShapeDefineRegion\"")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("</RegionShape></RegionShapeList>")));

    // Read into the list of another page: the same regions, written with the same bytes.
    auto* other = FProject.AddNew(std::make_unique<TTestRegionPage>());
    ReadInto(&other->Regions(), QStringLiteral("RegionShapeList"), text);
    ASSERT_EQ(other->Regions().Count(), 2);
    TCaRegionShape* read = other->Regions().GetRegionShape(1);
    EXPECT_EQ(read->GetLocation(), QStringLiteral("B & <C>"));
    EXPECT_EQ(read->GetOwner(), &other->Regions());
    EXPECT_TRUE(read->GetLocked());
    EXPECT_FALSE(read->GetVisible());
    EXPECT_TRUE(dynamic_cast<TCaComplexPoint*>(read->GetPointList()->GetPoint(1))->GetIsArcPoint());
    // No identifiers are stripped here, so reading must keep them as well. Both pages then hold
    // regions with equal IDs in one project, and the lookup below has to tell them apart by the
    // full path.
    EXPECT_EQ(WrittenText(&other->Regions()), text);
    // Found under their paths on the page.
    EXPECT_EQ(FProject.FindItemByIDPath(read->GetIDPath()), read);
}

// Unknown elements are placed both in the list and inside a region; neither may stop the reading
// nor be counted as a region.
TEST_F(TRegionShapeTest, ReadingSkipsOtherChildrenAndAnEmptyListKeepsItsId)
{
    TCaRegionShapeList list;
    ReadInto(&list, QStringLiteral("RegionShapeList"),
             QStringLiteral("<RegionShapeList ID=\"7\"><Other A=\"1\"/>"
                            "<RegionShape ID=\"8\"><Unknown/><ShapeData Locked=\"F\"/>"
                            "<ShapeGraphic GraphicType=\"TCaShapeDefineRegion\" NM=\"甲\" FN=\"宋体\" FS=\"0\" FC=\"0\"/>"
                            "</RegionShape></RegionShapeList>"));
    EXPECT_EQ(list.GetID(), QStringLiteral("7"));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetRegionShape(0)->GetLocation(), QStringLiteral("甲"));
    // The text has no Visible attribute, so a region read without one counts as shown.
    EXPECT_TRUE(list.GetRegionShape(0)->GetVisible());

    TCaRegionShapeList empty;
    ReadInto(&empty, QStringLiteral("RegionShapeList"), QStringLiteral("<RegionShapeList ID=\"9\"></RegionShapeList>"));
    EXPECT_EQ(empty.Count(), 0);
    // An empty list is still written with its ID and with separate opening and closing tags, the
    // same bytes it was read from.
    EXPECT_EQ(WrittenText(&empty), QStringLiteral("<RegionShapeList ID=\"9\"></RegionShapeList>"));

    // A region without its name cannot be read.
    TCaRegionShapeList damaged;
    // The font attributes are present and only NM is missing, so the exception comes from the name
    // alone.
    EXPECT_THROW(ReadInto(&damaged, QStringLiteral("RegionShapeList"),
                          QStringLiteral("<RegionShapeList ID=\"3\"><RegionShape ID=\"4\">"
                                         "<ShapeGraphic GraphicType=\"TCaShapeDefineRegion\" FN=\"a\" FS=\"0\" FC=\"0\"/>"
                                         "</RegionShape></RegionShapeList>")),
                 ECaException);
}

// Copies a list and then edits the copy, to show that points and names are not shared with the
// source. Sources of another type must leave the target as it was.
TEST_F(TRegionShapeTest, AssignMakesIndependentCopiesInOrder)
{
    NewRegion(QStringLiteral("A"), {{0, 0}, {100, 0}, {100, 100}});
    NewRegion(QStringLiteral("B"), {{200, 0}, {300, 0}, {300, 100}});
    TCaRegionShapeList copy;
    // The target already holds one region, so a count of 2 after Assign, and not 3, shows that the
    // old content was dropped.
    NewRegionShape(copy);   // replaced
    copy.Assign(&FRegionPage->Regions());
    ASSERT_EQ(copy.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        TCaRegionShape* source = FRegionPage->Regions().GetRegionShape(i);
        TCaRegionShape* made = copy.GetRegionShape(i);
        EXPECT_NE(made, source);
        EXPECT_EQ(made->GetOwner(), &copy);
        EXPECT_EQ(made->GetLocation(), source->GetLocation());
        // Copies take identifiers of their own.
        const QRegularExpression ids(QStringLiteral(" ID=\"\\d+\""));
        // With the identifiers removed, everything else that gets written must match, including
        // attributes the test does not name one by one.
        EXPECT_EQ(WrittenText(made).remove(ids), WrittenText(source).remove(ids));
    }
    copy.GetRegionShape(0)->GetPointList()->GetPoint(0)->SetX(-5);
    Graphic(copy.GetRegionShape(0))->SetName(QStringLiteral("X"));
    EXPECT_EQ(FRegionPage->Regions().GetRegionShape(0)->GetPointList()->GetPoint(0)->GetX(), 0);
    EXPECT_EQ(FRegionPage->Regions().GetRegionShape(0)->GetLocation(), QStringLiteral("A"));

    // Only from another region list.
    TCaAssistantShapeList assistants;
    // The wrong kind of list is ignored without clearing the target first, so the two regions
    // copied earlier are still there.
    copy.Assign(&assistants);
    EXPECT_EQ(copy.Count(), 2);
    // Region shape data take only region shape data.
    TCaRegionShapeData data;
    TCaComplexShapeData plain;
    // The plain data get a point and a lock so that either would show if the refused Assign copied
    // even part of them. The Assign from real region data further down shows that the call does
    // work otherwise.
    plain.GetPointList()->AddPoint(1, 1, nullptr);
    plain.SetLocked(true);
    data.Assign(&plain);
    EXPECT_EQ(data.GetPointList()->Count(), 0);
    EXPECT_FALSE(data.GetLocked());
    data.Assign(FRegionPage->Regions().GetRegionShape(0)->GetShapeData());
    EXPECT_EQ(data.GetPointList()->Count(), 3);
}

// A region in a paste list is added to another project three times: before the list has a target,
// then with one, and then once more to see that no second copy appears.
TEST_F(TRegionShapeTest, CopyIntoAnotherProjectOncePerDestination)
{
    TPasteList source;
    source.SetOwner(FRegionPage);
    auto owned = std::make_unique<TCaRegionShape>();
    owned->SetOwner(&source);
    owned->SetGraphicClassType(TCaShapeDefineRegion::StaticClass());
    TCaRegionShape* region = owned.get();
    // The unique_ptr gives up the region as it is handed to the list, so from here on the test
    // uses the plain pointer taken before.
    ASSERT_GE(source.Add(owned.release()), 0);
    Graphic(region)->SetName(QStringLiteral("走廊"));
    (void)region->AddPoint(5, 6, nullptr);

    TTestProject dst;
    EXPECT_EQ(region->AddToProject(&dst, nullptr, nullptr), nullptr);   // refused: nothing made
    EXPECT_EQ(source.Count(), 1);

    TCaRegionShapeList target;
    // The refused attempt above must leave no trace: once the target is set, the same call with
    // the same destination makes the copy.
    source.Target = &target;
    auto* copy = dynamic_cast<TCaRegionShape*>(region->AddToProject(&dst, nullptr, nullptr));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(target.GetItem(0), copy);
    EXPECT_EQ(copy->GetLocation(), QStringLiteral("走廊"));
    EXPECT_EQ(copy->GetPointList()->GetPoint(0)->GetY(), 6);
    // The second call returns the copy made before, and the count of 1 below confirms that nothing
    // was added. Shapes that refer to the same region can thus share one copy.
    EXPECT_EQ(region->AddToProject(&dst, nullptr, nullptr), copy);
    EXPECT_EQ(target.Count(), 1);
    EXPECT_EQ(region->QueryRelativeObject(nullptr), nullptr);
}

TEST_F(TRegionShapeTest, ALockedRegionKeepsItsVerticesAndRegionsRescaleWithThePage)
{
    TCaRegionShape* region = NewRegion(QStringLiteral("A"), {{0, 0}, {100, 0}, {100, 100}});
    EXPECT_TRUE(region->GetIsNeedScale());
    EXPECT_TRUE(region->AllowDeletePoint());
    region->SetLocked(true);
    EXPECT_FALSE(region->AllowDeletePoint());
    // Half the horizontal scale: twice as wide, about the same centre.
    FRegionPage->HScale = 0.5;
    // The factor is 1 / 0.5 = 2 about x = 50, so the vertex at x = 100 goes to 50 + (100 - 50) * 2
    // = 150. The region is still locked at this point: the lock guards against deleting vertices,
    // not against rescaling.
    region->ScaleTransForm(1, 1, 50, 50);
    EXPECT_DOUBLE_EQ(region->GetPointList()->GetPoint(1)->GetX(), 150);
}

// A page of labelled regions (one hidden, one with an arc) with a device, a pipe and an area.
class TRegionPictureTest : public TRegionPageTest {
protected:
    void SetUp() override
    {
        // The base class has to run first, because the code below already adds regions and shapes
        // to its page.
        TRegionPageTest::SetUp();
        Graphics().SetAreaTransparency(90);
        const struct {
            const char* Name;
            std::initializer_list<TGPointF> Points;
            TColor32 Colour;
            int Coefficient;
            bool Associated, Visible;
        } regions[] = {
            {"一层卫生间", {{20, 20}, {300, 20}, {300, 200}, {20, 200}}, 0xFF3080FF, 1, true, true},
            {"走廊", {{300, 20}, {560, 20}, {560, 120}, {420, 200}, {300, 200}}, 0xFFFFB030, 2, false, true},
            {"设备间", {{40, 240}, {260, 240}, {260, 380}, {40, 380}}, 0xFF40C040, 1, true, false},
            {"", {{320, 240}, {440, 230}, {560, 300}, {420, 380}}, 0xFFC060C0, 3, true, true},
        };
        for (const auto& r : regions) {
            TCaRegionShape* region = NewRegion(QString::fromUtf8(r.Name), r.Points);
            TCaShapeDefineRegion* g = Graphic(region);
            g->SetDigitizerColor32(r.Colour);
            g->SetFontSize(11);
            g->SetCoefficient(r.Coefficient);
            g->SetIsAssociatedFloor(r.Associated);
            region->SetVisible(r.Visible);
        }
        // The arc of the last region bulges out between its second and fourth vertex.
        auto* arc = dynamic_cast<TCaComplexPoint*>(FRegionPage->Regions().GetRegionShape(3)->GetPointList()->GetPoint(2));
        ASSERT_NE(arc, nullptr);
        arc->SetIsArcPoint(true);
        FGComp->Color = 0x0000C0;
        // The device stands in the first region and the pipe runs from it into the second. The
        // area lies inside the hidden third region, so it is drawn there without a region's fill
        // behind it.
        FDevice = NewOnRegionPage(TCaShapePoint::StaticClass(), {{150, 100}});
        NewOnRegionPage(TCaShapeLine::StaticClass(), {{150, 100}, {480, 100}});
        NewOnRegionPage(TCaShapeArea::StaticClass(), {{80, 270}, {200, 270}, {200, 350}, {80, 350}});
    }
    // The regions, then the other shapes, each drawn by itself.
    void DrawPage(TBitmap32& ABuffer)
    {
        // Everything is drawn at magnification 1 with no offset, so page coordinates are pixel
        // coordinates and the tests can use the vertices above directly. The buffer's own bounds
        // serve as the clip, which also lets a band be passed in.
        const auto draw = [&](TObject* AShape) {
            dynamic_cast<TCaBaseShape*>(AShape)->DrawToBuffer(ABuffer.BoundsRect(), ABuffer, 0, 0, 0, 0, 1, 1, 1, false);
        };
        // Regions come first so that devices, pipes and areas are painted over their fills.
        for (int i = 0; i < FRegionPage->Regions().Count(); ++i)
            draw(FRegionPage->Regions().GetItem(i));
        for (int i = 0; i < FRegionPage->Shapes().Count(); ++i)
            draw(FRegionPage->Shapes().GetItem(i));
    }

    TCaDigitizerShape* FDevice = nullptr;
};

TEST_F(TRegionPictureTest, PictureOfAPageWithLabelledRegions)
{
    EXPECT_EQ(FDevice->GetShapeLocation(), QStringLiteral("一层卫生间"));
    TBitmap32 b = drawtest::WhiteBuffer(600, 400);
    DrawPage(b);
    // The hidden region shows only its picture at its first vertex.
    EXPECT_EQ(b.Pixel(240, 370), drawtest::kWhite);
    // The window of 24 by 24 pixels is centred on the hidden region's first vertex (40, 240). The
    // area inside that region starts at (80, 270), so it cannot add ink here.
    int picture = 0;
    for (int y = 228; y < 252; ++y)
        for (int x = 28; x < 52; ++x)
            picture += b.Pixel(x, y) != drawtest::kWhite ? 1 : 0;
    EXPECT_GT(picture, 100);
    KeepPicture(b, QStringLiteral("regions.png"));
}

// The page drawn in one go is the reference. Drawing it in bands must give exactly the same image,
// including labels, arcs and outlines that cross from one band into the next.
TEST_F(TRegionPictureTest, BandsDrawTheSamePixelsAsOneThread)
{
    TBitmap32 whole = drawtest::WhiteBuffer(600, 400);
    DrawPage(whole);
    // 400 rows do not divide evenly by 3, while 16 gives thin bands of 25 rows that cut through
    // more of the shapes.
    for (const int bands : {3, 16}) {
        SCOPED_TRACE(bands);
        TBitmap32 parted = drawtest::WhiteBuffer(600, 400);
        DrawInBands(parted, bands, [this](TBitmap32& view, const QRect&) { DrawPage(view); });
        ASSERT_EQ(parted.Image(), whole.Image());
    }
}

// The page as a user sees it with named regions, one of them hidden behind its picture, and
// shadows placed from an area and from a device.
TEST_F(TRegionPictureTest, PageWithRegionsAndShadowsOfAnAreaAndADevice)
{
    auto* shadowPage = FProject.AddNew(std::make_unique<TShadowPage>());
    shadowPage->Shadows.SetOwner(shadowPage);
    // Builds a shape to cast shadows from. Shape and section are tied both ways by ID path: the
    // shape stores the section's path, and the section's DrawPath gets the shape's.
    const auto addTemplate = [&](TCaShapeGraphicClass AClass, std::initializer_list<TGPointF> APoints) {
        auto [comp, section] = AddComponent<TShadowComponent>();
        comp->Sections = dynamic_cast<TTestItemList*>(section->GetOwner());
        comp->Shadows = comp->AddNew(std::make_unique<TCaShadowSectionShapeList>());
        auto* shape = NewShape<TCaDigitizerShape>(shadowPage);
        shape->SetGraphicClassType(AClass);
        shape->SetSectionShapeIdPath(section->GetIDPath());
        section->DrawPath = shape->GetIDPath();
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        return std::make_pair(comp, shape);
    };
    auto [areaComp, area] = addTemplate(TCaShapeArea::StaticClass(), {{330, 250}, {400, 250}, {400, 300}, {330, 300}});
    areaComp->Color = 0x00B000;
    auto [deviceComp, device] = addTemplate(TCaShapePoint::StaticClass(), {{100, 60}});
    deviceComp->Icon = SolidBitmap(16, 10, 0xFF202080);
    ASSERT_NE(CreateShadowShape(area, &shadowPage->Shadows, 480, 330), nullptr);
    // The shadows stand at least 60 apart and the icon is 16 wide, so the three icons do not
    // overlap and each can be checked by itself.
    for (const int x : {180, 240})
        ASSERT_NE(CreateShadowShape(device, &shadowPage->Shadows, x, 60), nullptr);
    // The transparency is set before anything is drawn. The icon pixels are still expected in
    // their exact colour below, so the shadows' icons are not blended by it.
    Graphics().SetShadowShapeTransparency(60);

    TBitmap32 b = drawtest::WhiteBuffer(600, 400);
    DrawPage(b);
    // The shapes that cast the shadows belong to another page, which DrawPage does not reach, so
    // they are drawn here, before the shadows.
    for (int i = 0; i < shadowPage->Shapes().Count(); ++i)
        dynamic_cast<TCaBaseShape*>(shadowPage->Shapes().GetItem(i))
            ->DrawToBuffer(b.BoundsRect(), b, 0, 0, 0, 0, 1, 1, 1, false);
    TCaShapeRefList selected;
    shadowPage->Shadows.DrawToBuffer(b.BoundsRect(), b, 0, 0, 0, 0, 1, 1, 1, &selected, false);
    KeepPicture(b, QStringLiteral("regions-and-shadows.png"));

    // Each device shadow shows the icon; the area's shadow is filled at its own place.
    for (const int x : {100, 180, 240})
        EXPECT_EQ(b.Pixel(x, 60), 0xFF202080u) << x;
    EXPECT_NE(b.Pixel(480, 330), b.Pixel(365, 345));
    // (480, 330) lies in the fourth region, whose purple has more red than green. Green can lead
    // here only because the shadow is filled with the area's colour.
    EXPECT_GT(GreenComponent(b.Pixel(480, 330)), RedComponent(b.Pixel(480, 330)));
    // The shadows were made from the shapes of this page, so they are cleared before those shapes.
    shadowPage->Shadows.Clear();
    shadowPage->Shapes().Clear();
}

} // namespace

