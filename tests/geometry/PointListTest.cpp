/*
 * Runs TCaPointList and its snapshot class TCaPointListMemenTo through their public calls and
 * compares the coordinates left behind with the messages that reached the list's owner. That owner
 * is a spy, FSpy, shared by the fixture tests. Fill puts known points into FList and then clears
 * the spy, so a count read after an operation belongs to that operation alone. The tables of
 * operations call Fill before each row, which keeps one row's changes out of the next. Picking,
 * copying, reading and restoring also check the remembered last pick, the class of each point or
 * its owner, since those can go wrong while the coordinates still look right.
 */
#include "ShapeTestSupport.h"
#include "TestSupport.h"
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

namespace {

// The defaulted comparison is exact and member by member, so comparing two vectors of these checks
// count, order and values at once. Results that carry rounding need EXPECT_NEAR instead.
struct TXY {
    double X, Y;
    bool operator==(const TXY&) const = default;
};

// Copies the values out, so the result stays valid after the points are changed or deleted. The
// snapshot test relies on this for its picture of the list before the changes.
std::vector<TXY> Coords(const TCaPointList& list)
{
    std::vector<TXY> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back({list.GetPoint(i)->GetX(), list.GetPoint(i)->GetY()});
    return out;
}

// GoogleTest finds this function through the namespace of TXY, so it has to stay beside that type.
// Failed comparisons then print (1, 2) instead of raw bytes.
void PrintTo(const TXY& p, std::ostream* os) { *os << '(' << p.X << ", " << p.Y << ')'; }

class PointListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before each fixture test in the same process, so the registration has to bear being
        // repeated.
        RegisterShapeTestClasses();
        FList.SetOwner(&FSpy);
    }
    // Fills the list with the points and forgets the messages so far.
    void Fill(std::initializer_list<TXY> points)
    {
        FList.Clear();
        for (const TXY& p : points)
            FList.AddPoint(p.X, p.Y, nullptr);
        // Has to follow the loop: adding (1, 0) already sends one message for its X, and without
        // the reset the expected counts would have to include the filling.
        FSpy.Reset();
    }

    // Declared before FList and therefore destroyed after it, so the list never outlives the owner
    // it points to.
    TNotifySpy FSpy;
    TCaPointList FList;
};

// A new point starts at (0, 0) and a setter stays silent when the value does not change. Hence (0,
// 0) gives no message, (5, 0) one and (5, 6) two; adding the point sends none of its own.
TEST_F(PointListTest, AddPointReportsEachNonZeroCoordinateOnce)
{
    struct Case {
        double X, Y;
        int Messages;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{5, 0, 1}, Case{0, -2, 1}, Case{5, 6, 2}}) {
        FSpy.Reset();
        // The list is not cleared between rows, so the index runs from 0 to 3 while the message
        // count starts again each time.
        const int index = FList.AddPoint(c.X, c.Y, TCaPoint::StaticClass());
        EXPECT_EQ(index, FList.Count() - 1);
        EXPECT_EQ(FSpy.Count(), c.Messages) << c.X << "," << c.Y;
        TCaPoint* p = FList.GetPoint(index);
        EXPECT_EQ(p->GetOwner(), &FList);
        EXPECT_EQ(p->GetX(), c.X);
        EXPECT_EQ(p->GetY(), c.Y);
    }
    // The spy was last reset at the start of the final row, so this looks at the two messages of
    // (5, 6). They name the list as source, not the point: the list passes a point's message on
    // under its own name.
    for (TObject* src : FSpy.Sources)
        EXPECT_EQ(src, &FList);
}

TEST_F(PointListTest, ListChangesNotifyOnceAndOnlyWhenSomethingChanged)
{
    struct Case {
        const char* Name;
        std::function<void(TCaPointList&)> Op;
        std::vector<TXY> After;
        int Messages;
    };
    // The owner is set before X, so an X other than 0 would send a message of its own. The rows
    // below pass 0, which leaves just the messages of the list operation to count.
    auto NewPoint = [](TCaPointList& l, double x) {
        auto p = std::make_unique<TCaPoint>();
        p->SetOwner(&l);
        p->SetX(x);
        return p;
    };
    // The counts are part of the contract and differ between similar calls. Insert, Delete,
    // Remove, Extract and a real Move send one message, even when Remove or Extract finds nothing;
    // Add, Clear, Sort and a Move onto the same index send none.
    const Case cases[] = {
        {"insert", [&](TCaPointList& l) { l.Insert(1, NewPoint(l, 0)); }, {{1, 0}, {0, 0}, {2, 0}, {3, 0}}, 1},
        {"insert at the end", [&](TCaPointList& l) { l.Insert(3, NewPoint(l, 0)); }, {{1, 0}, {2, 0}, {3, 0}, {0, 0}}, 1},
        {"delete", [](TCaPointList& l) { l.Delete(0); }, {{2, 0}, {3, 0}}, 1},
        {"remove", [](TCaPointList& l) { EXPECT_EQ(l.Remove(l.GetPoint(2)), 2); }, {{1, 0}, {2, 0}}, 1},
        {"remove of a stranger", [](TCaPointList& l) {
             // This point lives on the stack, so the list must answer -1 without deleting it.
             TCaPoint stranger;
             EXPECT_EQ(l.Remove(&stranger), -1);
         }, {{1, 0}, {2, 0}, {3, 0}}, 1},
        {"extract", [](TCaPointList& l) {
             // Extract hands the point over to the caller, so the unique_ptr frees it when the
             // lambda ends.
             std::unique_ptr<TObject> taken(l.Extract(l.GetPoint(1)));
             // A failed ASSERT here leaves only the lambda; the checks after c.Op still run for
             // this row.
             ASSERT_NE(taken, nullptr);
             EXPECT_EQ(dynamic_cast<TCaPoint*>(taken.get())->GetX(), 2);
         }, {{1, 0}, {3, 0}}, 1},
        {"extract of a stranger", [](TCaPointList& l) { EXPECT_EQ(l.Extract(nullptr), nullptr); },
         {{1, 0}, {2, 0}, {3, 0}}, 1},
        {"move to the same place", [](TCaPointList& l) { l.Move(2, 2); }, {{1, 0}, {2, 0}, {3, 0}}, 0},
        {"move", [](TCaPointList& l) { l.Move(0, 2); }, {{2, 0}, {3, 0}, {1, 0}}, 1},
        {"add", [&](TCaPointList& l) { EXPECT_EQ(l.Add(NewPoint(l, 0)), 3); }, {{1, 0}, {2, 0}, {3, 0}, {0, 0}}, 0},
        {"clear", [](TCaPointList& l) { l.Clear(); }, {}, 0},
        {"sort", [](TCaPointList& l) { l.Sort({QStringLiteral("X")}, {1}); }, {{1, 0}, {2, 0}, {3, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Fill({{1, 0}, {2, 0}, {3, 0}});
        c.Op(FList);
        EXPECT_EQ(Coords(FList), c.After);
        EXPECT_EQ(FSpy.Count(), c.Messages);
    }
}

// With two points, Insert accepts positions 0 to 2, where 2 appends, while Delete and Move accept
// 0 and 1. The editing calls throw on a bad index, but the getters return null and MovePoint
// returns false.
TEST_F(PointListTest, BadIndicesAndObjectsChangeNothing)
{
    Fill({{1, 0}, {2, 0}});
    // Insert throws before taking the point over, so the unique_ptr remains its owner and frees it
    // once.
    auto point = std::make_unique<TCaPoint>();
    EXPECT_THROW(FList.Insert(3, point.get()), EListError);
    EXPECT_THROW(FList.Insert(-1, point.get()), EListError);
    TNotifySpy notAPoint;
    EXPECT_THROW(FList.Insert(0, &notAPoint), EInvalidCast);
    EXPECT_THROW(FList.Insert(0, nullptr), EInvalidCast);
    EXPECT_THROW(FList.Delete(2), EListError);
    EXPECT_THROW(FList.Delete(-1), EListError);
    EXPECT_THROW(FList.Move(0, 2), EListError);
    EXPECT_THROW(FList.Move(-1, 0), EListError);
    // Add reports a wrong class or null with -1, where Insert throws EInvalidCast for the same
    // objects.
    EXPECT_EQ(FList.Add(&notAPoint), -1);
    EXPECT_EQ(FList.Add(nullptr), -1);
    EXPECT_EQ(Coords(FList), (std::vector<TXY>{{1, 0}, {2, 0}}));
    EXPECT_EQ(FSpy.Count(), 0);
    EXPECT_EQ(FList.GetItem(2), nullptr);
    EXPECT_EQ(FList.GetPoint(-1), nullptr);
    EXPECT_FALSE(FList.MovePoint(2, 1, 1));
    EXPECT_FALSE(FList.MovePoint(-1, 1, 1));
    // One valid move shows that MovePoint does not simply refuse everything: (2, 0) becomes (3,
    // 1). It comes after the message count because it really changes coordinates.
    EXPECT_TRUE(FList.MovePoint(1, 1, 1));
    EXPECT_EQ(Coords(FList), (std::vector<TXY>{{1, 0}, {3, 1}}));
}

TEST_F(PointListTest, InsertPointPlacesOrFailsQuietly)
{
    Fill({{1, 0}, {2, 0}});
    EXPECT_EQ(FList.InsertPoint(0, 0, 0, nullptr), 0);
    EXPECT_EQ(FList.InsertPoint(3, 9, 0, nullptr), 3);
    // Index -1 means append. The list holds four points by now, so the new one lands at 4.
    EXPECT_EQ(FList.InsertPoint(-1, 7, 0, nullptr), 4);
    // Index 6 lies beyond the five points and is refused, yet X = 8 is still reported. The three
    // messages counted below belong to 9, 7 and 8, so the coordinates are set under the list
    // before the position is rejected.
    EXPECT_EQ(FList.InsertPoint(6, 8, 0, nullptr), -1);
    EXPECT_EQ(Coords(FList), (std::vector<TXY>{{0, 0}, {1, 0}, {2, 0}, {9, 0}, {7, 0}}));
    // Only the coordinates of the new points were reported; inserting sends nothing itself.
    EXPECT_EQ(FSpy.Count(), 3);
    for (int i = 0; i < FList.Count(); ++i)
        EXPECT_EQ(FList.GetPoint(i)->GetOwner(), &FList);
}

TEST_F(PointListTest, PickingTogglesTheFirstPointHit)
{
    // Node size 4, magnification 1: squares of half side 4; the first two overlap at (3, 0).
    Fill({{0, 0}, {6, 0}, {20, 0}});
    TCaPoint* a = FList.GetPoint(0);
    TCaPoint* b = FList.GetPoint(1);
    // At x = 3 both the square -4..4 of the first point and 2..10 of the second are hit, and the
    // lower index wins. These three lookups select nothing, as the zero count after them shows.
    EXPECT_EQ(FList.CheckSamePoint(3, 0, 1), a);
    EXPECT_EQ(FList.PickPointTest(9, 0, 1), b);
    EXPECT_EQ(FList.RegionPickPoint(50, 0, 1), nullptr);
    EXPECT_EQ(FList.GetSelectPointCount(), 0);

    EXPECT_EQ(FList.PickPoint(3, 0, 1), a);
    EXPECT_TRUE(a->GetSelected());
    EXPECT_FALSE(b->GetSelected());
    EXPECT_EQ(FList.GetLastPickPoint(), a);
    EXPECT_EQ(FList.GetSelectPointCount(), 1);
    QVariant count;
    EXPECT_EQ(FList.GetProp(QStringLiteral("SelectPointCount"), count), 0);
    EXPECT_EQ(count.toInt(), 1);

    // The second pick of the same point takes the selection back but still returns the point, so
    // the return value does not tell whether it is selected.
    EXPECT_EQ(FList.PickPoint(3, 0, 1), a);
    EXPECT_FALSE(a->GetSelected());
    // A miss also clears the remembered pick.
    EXPECT_EQ(FList.PickPoint(3, 50, 1), nullptr);
    EXPECT_EQ(FList.GetLastPickPoint(), nullptr);
    // At a larger magnification the squares shrink.
    EXPECT_EQ(FList.PickPoint(3, 0, 2), nullptr);
    // The miss just above comes from the half side 4 / 2 = 2: the squares cover -2..2 and 4..8,
    // and x = 3 falls between them. The picks and the changes of selection sent no messages.
    EXPECT_EQ(FSpy.Count(), 0);
}

// The list remembers the picked point by pointer, so calls that take that point out must clear it
// or it would dangle. Deleting another point or moving the picked one keeps it, because the memory
// follows the object and not its index.
TEST_F(PointListTest, TakingThePickedPointOutForgetsIt)
{
    struct Case {
        const char* Name;
        std::function<void(TCaPointList&, TCaPoint*)> Op;
        bool Forgotten;
    };
    const Case cases[] = {
        {"delete", [](TCaPointList& l, TCaPoint*) { l.Delete(1); }, true},
        {"delete of another", [](TCaPointList& l, TCaPoint*) { l.Delete(0); }, false},
        {"remove", [](TCaPointList& l, TCaPoint* p) { l.Remove(p); }, true},
        {"extract", [](TCaPointList& l, TCaPoint* p) { delete l.Extract(p); }, true},
        {"clear", [](TCaPointList& l, TCaPoint*) { l.Clear(); }, true},
        {"forget", [](TCaPointList& l, TCaPoint*) { l.ClearLastPickPoint(); }, true},
        {"move", [](TCaPointList& l, TCaPoint*) { l.Move(1, 0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Fill({{0, 0}, {10, 0}});
        TCaPoint* picked = FList.PickPoint(10, 0, 1);
        ASSERT_EQ(picked, FList.GetPoint(1));
        c.Op(FList, picked);
        // Where the point was deleted, the condition chooses nullptr and the stale pointer is not
        // compared.
        EXPECT_EQ(FList.GetLastPickPoint(), c.Forgotten ? nullptr : picked);
    }
}

TEST_F(PointListTest, BoundingBoxTurnsAndMirrors)
{
    using std::numbers::pi;
    double cx = 1, cy = 1;
    // Both points have negative coordinates on purpose: a box that started from 0 instead of from
    // the first point would give the centre (-5, -4), not (-6, -6).
    Fill({{-10, -4}, {-2, -8}});
    FList.GetCenter(cx, cy);
    EXPECT_EQ(cx, -6);
    EXPECT_EQ(cy, -6);

    struct Case {
        const char* Name;
        std::function<void(TCaPointList&)> Op;
        std::vector<TXY> After;
        int Messages;
    };
    // The counts follow the coordinates that really change. Mirroring about y = -4 leaves (-10,
    // -4) alone and moves -8 to 0, one message. The quarter turn takes (-10, -4) to (4, -10) and
    // the move by (1, 1) then gives (5, -9).
    const Case cases[] = {
        {"mirror left to right", [](TCaPointList& l) { l.RotateSelfHorizontally(); }, {{-2, -4}, {-10, -8}}, 2},
        {"mirror top to bottom", [](TCaPointList& l) { l.RotateSelfVertically(); }, {{-10, -8}, {-2, -4}}, 2},
        {"half turn about the centre", [](TCaPointList& l) { l.RotateSelf(pi); }, {{-2, -8}, {-10, -4}}, 4},
        {"mirror about x = 0", [](TCaPointList& l) { l.RotateHorizontally(0); }, {{10, -4}, {2, -8}}, 2},
        {"mirror about y = -4", [](TCaPointList& l) { l.RotateVertically(-4); }, {{-10, -4}, {-2, 0}}, 1},
        {"flip across y = x", [](TCaPointList& l) { l.FlipByLine(1, 0); }, {{-4, -10}, {-8, -2}}, 4},
        {"quarter turn and move", [](TCaPointList& l) { l.RotateByPoint(0, 0, pi / 2, 1, 1); }, {{5, -9}, {9, -1}}, 4},
        {"move all", [](TCaPointList& l) { EXPECT_TRUE(l.MovePoints(1, 0)); }, {{-9, -4}, {-1, -8}}, 2},
        {"trial move", [](TCaPointList& l) { EXPECT_TRUE(l.MovePointsTest(0, 0.5)); }, {{-10, -3.5}, {-2, -7.5}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Fill({{-10, -4}, {-2, -8}});
        c.Op(FList);
        const std::vector<TXY> got = Coords(FList);
        // Stops the test before the loop below could index past the shorter vector.
        ASSERT_EQ(got.size(), c.After.size());
        for (size_t i = 0; i < got.size(); ++i) {
            // Pi has no exact double, so turned points miss their targets by a tiny rounding
            // error.
            EXPECT_NEAR(got[i].X, c.After[i].X, 1e-12);
            EXPECT_NEAR(got[i].Y, c.After[i].Y, 1e-12);
        }
        EXPECT_EQ(FSpy.Count(), c.Messages);
    }

    // An empty list: nothing to do, and moving still succeeds.
    Fill({});
    FList.RotateSelf(1);
    FList.RotateSelfVertically();
    FList.RotateSelfHorizontally();
    EXPECT_TRUE(FList.MovePoints(1, 1));
    EXPECT_TRUE(FList.MovePointsTest(1, 1));
    // The variables still hold -6 from the first call, so the zeros show that an empty list writes
    // its result too.
    FList.GetCenter(cx, cy);
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(cy, 0);
    EXPECT_EQ(FSpy.Count(), 0);
}

TEST_F(PointListTest, AssignCopiesPointsClassForClassWithNewIDs)
{
    TTestProject project;
    auto* owner = project.AddNew(std::make_unique<TTestItem>());
    TCaPointList src;
    src.SetOwner(owner);
    src.SetCode(QStringLiteral("L1"));
    src.AddPoint(1, 2, nullptr);
    // A derived point with data of its own shows whether Assign keeps the class and the extra
    // field or cuts the point down to a plain TCaPoint.
    auto weighted = std::make_unique<TTestWeightPoint>();
    weighted->SetOwner(&src);
    weighted->SetX(3);
    weighted->SetY(4);
    weighted->Weight = 0.5;
    weighted->SetSelected(true);
    src.Add(std::move(weighted));

    Fill({{9, 9}});
    // Picks the point that Assign is about to replace, so a pick left over from the old list would
    // show.
    FList.PickPoint(9, 9, 1);
    FList.Assign(&src);
    EXPECT_EQ(FSpy.Count(), 0);
    EXPECT_EQ(FList.GetCode(), QStringLiteral("L1"));
    EXPECT_EQ(FList.GetLastPickPoint(), nullptr);
    ASSERT_EQ(FList.Count(), 2);
    EXPECT_EQ(Coords(FList), Coords(src));
    EXPECT_EQ(FList.GetPoint(0)->ClassName(), QStringLiteral("TCaPoint"));
    auto* copy = dynamic_cast<TTestWeightPoint*>(FList.GetPoint(1));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Weight, 0.5);
    EXPECT_TRUE(copy->GetSelected());
    EXPECT_EQ(copy->GetOwner(), &FList);

    // Under a project the copies get identifiers of their own.
    TCaPointList ided;
    // The owner has to be set before Assign, so that the project can be reached when the copies
    // need identifiers.
    ided.SetOwner(owner);
    ided.Assign(&src);
    EXPECT_NE(ided.GetPoint(0)->GetIDValue(), 0u);
    EXPECT_NE(ided.GetPoint(0)->GetIDValue(), ided.GetPoint(1)->GetIDValue());
    EXPECT_NE(ided.GetPoint(1)->GetIDValue(), src.GetPoint(1)->GetIDValue());
    EXPECT_NE(ided.GetPoint(0)->GetIDValue(), src.GetPoint(0)->GetIDValue());

    // Copying a list onto itself keeps its points.
    ided.Assign(&ided);
    // Clearing the target before reading the source would empty both here, as they are the same
    // list.
    EXPECT_EQ(Coords(ided), Coords(src));
}

TEST_F(PointListTest, WritesItsElementWithThePoints)
{
    Fill({{120.5, 88}, {-1, 0.25}});
    EXPECT_EQ(WrittenText(&FList), QStringLiteral("<PointList>"
                                                  "<Point PointType=\"TCaPoint\" X=\"120.5\" Y=\"88\"></Point>"
                                                  "<Point PointType=\"TCaPoint\" X=\"-1\" Y=\"0.25\"></Point>"
                                                  "</PointList>"));
    Fill({});
    EXPECT_EQ(WrittenText(&FList, QStringLiteral("Outline")), QStringLiteral("<Outline></Outline>"));
    EXPECT_FALSE(FList.HasChild());
}

TEST_F(PointListTest, ReadsPointsInTheirClassesWithoutMessage)
{
    Fill({{5, 5}});
    ReadInto(&FList, QStringLiteral("PointList"),
             QStringLiteral("<PointList>"
                            "<Point PointType=\"TCaPoint\" X=\"1\" Y=\"2\"></Point>"
                            "<Note Text=\"skipped\"/>"
                            "<Point PointType=\"TTestWeightPoint\" X=\"3\" Y=\"4\" W=\"2.5\"></Point>"
                            "<Point X=\"5\" Y=\"6\"></Point>"
                            "<Point PointType=\"TCaUnknownPoint\" X=\"7\" Y=\"8\"></Point>"
                            "</PointList>"));
    // Four points with non-zero coordinates were read and none was reported, so code that must
    // react to a read cannot wait for messages.
    EXPECT_EQ(FSpy.Count(), 0);
    // The list does not clear itself before reading (its shape data does).
    EXPECT_EQ(Coords(FList), (std::vector<TXY>{{5, 5}, {1, 2}, {3, 4}, {5, 6}, {7, 8}}));
    EXPECT_TRUE(FList.HasChild());
    // Index 2, because the old (5, 5) stays in front and the Note element makes no point.
    auto* w = dynamic_cast<TTestWeightPoint*>(FList.GetPoint(2));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Weight, 2.5);
    EXPECT_EQ(FList.GetPoint(3)->ClassName(), QStringLiteral("TCaPoint"));
    EXPECT_EQ(FList.GetPoint(4)->ClassName(), QStringLiteral("TCaPoint"));
    for (int i = 0; i < FList.Count(); ++i)
        EXPECT_EQ(FList.GetPoint(i)->GetOwner(), &FList);

    // Without "PointType" the list makes its own point class.
    TTestWeightPointList own;
    ReadInto(&own, QStringLiteral("PointList"), QStringLiteral("<PointList><Point X=\"1\" Y=\"1\"/></PointList>"));
    ASSERT_EQ(own.Count(), 1);
    EXPECT_NE(dynamic_cast<TTestWeightPoint*>(own.GetPoint(0)), nullptr);
}

TEST_F(PointListTest, ABadPointFailsTheRead)
{
    // A missing Y stops the whole read, in contrast to foreign elements and unknown point classes,
    // which the list tolerates.
    EXPECT_THROW(ReadInto(&FList, QStringLiteral("PointList"),
                          QStringLiteral("<PointList><Point PointType=\"TCaPoint\" X=\"1\"></Point></PointList>")),
                 ECaException);
}

TEST_F(PointListTest, SnapshotRestoresCountCoordinatesAndClasses)
{
    Fill({{1, 2}, {3, 4}});
    auto weighted = std::make_unique<TTestWeightPoint>();
    weighted->SetOwner(&FList);
    weighted->SetX(5);
    weighted->Weight = 7;
    FList.Add(std::move(weighted));
    FList.SetID(77);
    const std::vector<TXY> before = Coords(FList);

    TCaPointListMemenTo snap;
    snap.MemenTo(&FList);
    EXPECT_EQ(snap.IDValue(), 77u);
    ASSERT_EQ(snap.Count(), 3);
    // Each point is captured by the snapshot class that belongs to its own class, which is how the
    // weight survives.
    EXPECT_NE(dynamic_cast<TTestWeightPointMemenTo*>(snap.GetItem(2)), nullptr);
    EXPECT_EQ(dynamic_cast<TCaPointMemenTo*>(snap.GetItem(1))->PointIndex(), 1);
    EXPECT_FALSE(snap.EqualsDataItem(&FList));

    // The picked (3, 4) survives Delete(0) and moves to index 0, where its X becomes 100. The pick
    // is therefore still set when RestoreTo runs, and the null checked afterwards comes from the
    // restore.
    FList.PickPoint(3, 4, 1);
    FList.Delete(0);
    FList.GetPoint(0)->SetX(100);
    FList.SetID(4242);
    FSpy.Reset();
    snap.RestoreTo(&FList);
    EXPECT_EQ(FSpy.Count(), 0);
    EXPECT_EQ(Coords(FList), before);
    EXPECT_EQ(FList.GetIDValue(), 77u);
    EXPECT_EQ(FList.GetLastPickPoint(), nullptr);
    EXPECT_EQ(FList.GetPoint(0)->ClassName(), QStringLiteral("TCaPoint"));
    auto* w = dynamic_cast<TTestWeightPoint*>(FList.GetPoint(2));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Weight, 7);
    for (int i = 0; i < FList.Count(); ++i)
        EXPECT_EQ(FList.GetPoint(i)->GetOwner(), &FList);

    // Restoring twice gives the same list again; other objects are left alone.
    snap.RestoreTo(&FList);
    EXPECT_EQ(Coords(FList), before);
    // Neither a foreign object nor null may throw; there is nothing further to compare.
    snap.RestoreTo(&FSpy);
    snap.RestoreTo(nullptr);
}

TEST(PointListMemenTo, HoldsPointSnapshotsOnly)
{
    TCaPointListMemenTo snap;
    TCaPoint notASnapshot;
    EXPECT_EQ(snap.Add(&notASnapshot), -1);
    EXPECT_EQ(snap.Add(nullptr), -1);
    // Once accepted, these raw pointers belong to the snapshot list, while refused objects stay
    // with the caller.
    auto* a = new TCaPointMemenTo;
    auto* b = new TCaPointMemenTo;
    auto* c = new TCaPointMemenTo;
    EXPECT_EQ(snap.Add(a), 0);
    EXPECT_EQ(snap.Add(b), 1);
    snap.Insert(0, c);
    EXPECT_THROW(snap.Insert(0, &notASnapshot), EInvalidCast);
    auto extra = std::make_unique<TCaPointMemenTo>();
    EXPECT_THROW(snap.Insert(4, extra.get()), EListError);   // refused: still the caller's
    EXPECT_EQ(snap.IndexOf(c), 0);
    // The order was c, a, b after the insert and is a, b, c after this move. Extracting a leaves b
    // at 0, and removing b leaves c as the one Clear disposes of.
    snap.Move(0, 2);
    EXPECT_EQ(snap.GetItem(2), c);
    EXPECT_EQ(snap.GetItem(3), nullptr);
    std::unique_ptr<TObject> taken(snap.Extract(a));
    EXPECT_EQ(taken.get(), a);
    EXPECT_EQ(snap.Remove(b), 0);
    EXPECT_EQ(snap.Count(), 1);
    EXPECT_THROW(snap.Delete(1), EListError);
    snap.Clear();
    EXPECT_EQ(snap.Count(), 0);
    snap.MemenTo(&notASnapshot);   // not a list: nothing happens
    EXPECT_EQ(snap.Count(), 0);
}

} // namespace
