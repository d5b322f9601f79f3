/*
 * Checks a single TCaPoint, its snapshot TCaPointMemenTo and the factory that finds point classes
 * by name. Most point tests take a point from SpiedPoint, whose owner is a spy with an empty
 * record, then change the point and compare values and messages. Neighbour, scale and conversion
 * tests build a real owner chain instead, since a point looks up its list and blueprint through
 * its owners. The factory tests use a local factory for order and refusals, and the shared
 * instance for creating objects.
 */
#include "ShapeTestSupport.h"
#include "TestSupport.h"
#include "BusiModel/geometry/unCaPointSettings.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace {

// Compares unequal to everything, itself included, so it shows whether a method relies on plain
// comparison.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class PointTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterShapeTestClasses(); }
    // The node size source is shared by the whole process. Resetting it here keeps a test that
    // stops halfway from leaving its size to the next one.
    void TearDown() override { SetNodeSizeSource(nullptr); }

    // A point owned by the spy, at (x, y), without messages so far.
    TCaPoint* SpiedPoint(double x, double y)
    {
        // Replaces the point of the previous call, so a pointer returned earlier is dead after
        // this line.
        FPoint = std::make_unique<TCaPoint>();
        FPoint->SetOwner(&FSpy);
        FPoint->SetX(x);
        FPoint->SetY(y);
        // Storing the start values may already have sent messages, so the record is cleared last.
        FSpy.Reset();
        return FPoint.get();
    }

    // Outlives FPoint, which is declared after it and points to it as owner.
    TNotifySpy FSpy;
    std::unique_ptr<TCaPoint> FPoint;
};

TEST_F(PointTest, SettersNotifyTheOwnerOnlyWhenTheValueChanges)
{
    struct Case {
        const char* Name;
        double Stored;
        double Set;
        int Messages;
    };
    // The setters behave like a plain != test: -0.0 equals 0.0 and is silent, while NaN differs
    // even from NaN and is reported each time it is set.
    const Case cases[] = {
        {"equal value", 3.5, 3.5, 0},
        {"other value", 3.5, 4.0, 1},
        {"negative zero equals zero", 0.0, -0.0, 0},
        {"NaN stored", kNaN, 1.0, 1},
        {"NaN set", 1.0, kNaN, 1},
        {"NaN on both sides", kNaN, kNaN, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TCaPoint* p = SpiedPoint(c.Stored, 0);
        p->SetX(c.Set);
        EXPECT_EQ(FSpy.Count(), c.Messages);
        // Repeats the row for Y on a fresh point, so the X half cannot add to the count.
        p = SpiedPoint(0, c.Stored);
        p->SetY(c.Set);
        EXPECT_EQ(FSpy.Count(), c.Messages);
    }
    TCaPoint* p = SpiedPoint(1, 2);
    p->SetX(5);
    ASSERT_EQ(FSpy.Count(), 1);
    EXPECT_EQ(FSpy.Sources[0], p);
    EXPECT_EQ(FSpy.Kinds[0], upMsg);
}

TEST_F(PointTest, MessagesGoUpOnlyWithThePointAsSource)
{
    TCaPoint* p = SpiedPoint(1, 2);
    TNotifySpy other;
    // The upward message passes with the point put in place of the given source, and the downward
    // one is dropped, which leaves a single entry.
    p->Notify(&other, upMsg);
    p->Notify(&other, downMsg);
    ASSERT_EQ(FSpy.Count(), 1);
    EXPECT_EQ(FSpy.Sources[0], p);

    // Through the published property as well.
    EXPECT_EQ(p->SetProp(QStringLiteral("x"), 7.25), 0);
    // The property was addressed as lower-case "x", and 0 is the success code. The change from 1
    // to 7.25 went through the notifying path, hence the second message below.
    EXPECT_EQ(p->GetX(), 7.25);
    EXPECT_EQ(FSpy.Count(), 2);

    // Without an owner nothing is sent and nothing fails.
    TCaPoint alone;
    alone.SetX(3);
    alone.SetY(4);
    alone.MovePoint(1, 1);
    EXPECT_EQ(alone.GetX(), 4);
    EXPECT_EQ(alone.GetY(), 5);
}

// Two pairs of neighbours exist. Next and Previous wrap round the ends, as a closed outline needs,
// while NextPoint and PreviousPoint stop there with null.
TEST_F(PointTest, NeighboursInTheOwnersList)
{
    TCaPointList list;
    for (int i = 0; i < 3; ++i)
        list.AddPoint(i, 0, nullptr);
    TCaPoint* a = list.GetPoint(0);
    TCaPoint* b = list.GetPoint(1);
    TCaPoint* c = list.GetPoint(2);

    EXPECT_EQ(a->ItemIndex(), 0);
    EXPECT_EQ(c->ItemIndex(), 2);
    EXPECT_EQ(a->Next(), b);
    EXPECT_EQ(c->Next(), a);
    EXPECT_EQ(a->Previous(), c);
    EXPECT_EQ(b->Previous(), a);
    EXPECT_EQ(c->NextPoint(), nullptr);
    EXPECT_EQ(a->PreviousPoint(), nullptr);
    EXPECT_EQ(b->NextPoint(), c);
    EXPECT_EQ(b->PreviousPoint(), a);
    EXPECT_TRUE(a->IsFirst());
    EXPECT_FALSE(a->IsLast());
    EXPECT_TRUE(c->IsLast());
    EXPECT_FALSE(b->IsFirst() || b->IsLast());

    // A point that names the list as owner but is not in it.
    std::unique_ptr<TCaPoint> stray = list.CreateCaPoint(nullptr);
    // With index -1 the wrapping pair still answers, giving the last point as previous and the
    // first as next. A non-null Next therefore does not prove that a point is in the list.
    EXPECT_EQ(stray->ItemIndex(), -1);
    EXPECT_EQ(stray->Previous(), c);
    EXPECT_EQ(stray->Next(), a);
    EXPECT_EQ(stray->PreviousPoint(), nullptr);
    EXPECT_EQ(stray->NextPoint(), nullptr);

    TCaPointList single;
    single.AddPoint(1, 1, nullptr);
    TCaPoint* only = single.GetPoint(0);
    // A lone point is its own neighbour, so a walk with Next has to stop on returning to its start
    // and not on null.
    EXPECT_EQ(only->Next(), only);
    EXPECT_EQ(only->Previous(), only);
    EXPECT_TRUE(only->IsFirst() && only->IsLast());
}

TEST_F(PointTest, PointWithoutOwnerOrList)
{
    TCaPoint alone;
    alone.SetX(12.5);
    alone.SetY(-3);
    TNotifySpy notAList;
    TCaPoint underSpy;
    underSpy.SetOwner(&notAList);
    // No owner and an owner that is not a list give the same answers. IsFirst and IsLast are both
    // true here, so they do not show membership either.
    for (TCaPoint* p : {&alone, &underSpy}) {
        EXPECT_EQ(p->ItemIndex(), -1);
        EXPECT_TRUE(p->IsFirst());
        EXPECT_TRUE(p->IsLast());
        EXPECT_EQ(p->Next(), nullptr);
        EXPECT_EQ(p->Previous(), nullptr);
        EXPECT_EQ(p->NextPoint(), nullptr);
        EXPECT_EQ(p->PreviousPoint(), nullptr);
    }
    // With no blueprint above, the scale factors act as 1 and old file values pass through
    // unchanged. A missing second point gives distance 0 and no failure.
    EXPECT_EQ(alone.GetScaleX(), 12.5);
    EXPECT_EQ(alone.GetScaleY(), -3);
    EXPECT_EQ(alone.GetPixelDistance(nullptr), 0);
    EXPECT_EQ(alone.GetScaleDistance(nullptr), 0);
    EXPECT_EQ(alone.UpdateToNewFileVer(2.5), 2.5);
    EXPECT_EQ(alone.GetLayer(), 0);
    EXPECT_EQ(alone.GetRotateAngle(), 0);
}

TEST_F(PointTest, NodeSquareBoundsAreIncluded)
{
    TCaPoint p;
    p.SetX(100);
    p.SetY(50);
    EXPECT_EQ(TCaPoint::GetNodeSize(), 4);
    struct Case {
        double X, Y;
        bool Inside;
    };
    // The third argument is the magnification, and the half side is node size / magnification = 4
    // / 2 = 2. The square runs over 98..102 and 48..52 with its edges included.
    const Case cases[] = {
        {102, 52, true},   {98, 48, true},      {102, 48, true},    {100, 50, true},
        {102.0001, 50, false}, {100, 47.9999, false}, {97.9999, 52, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.PointInSquare(c.X, c.Y, 2.0f), c.Inside) << c.X << "," << c.Y;

    // The node size comes from the drawing settings once they are installed.
    SetNodeSizeSource([] { return quint8(8); });
    EXPECT_EQ(TCaPoint::GetNodeSize(), 8);
    // Now the half side is 8 / 2 = 4, so the corner (104, 46) just belongs to the square.
    EXPECT_TRUE(p.PointInSquare(104, 46, 2.0f));
    EXPECT_FALSE(p.PointInSquare(104.001, 50, 2.0f));
    // A null source brings the default size back.
    SetNodeSizeSource(nullptr);
    EXPECT_EQ(TCaPoint::GetNodeSize(), DefaultNodeSize);
}

TEST_F(PointTest, NodeRectangleTruncatesTowardsZero)
{
    // With node size 4 the edges before conversion are 6.7, -5.5, 14.7 and 2.5. Top tells the
    // rounding apart: truncating gives -5, rounding down would give -6.
    const TRect r = TCaPoint::GetPointRect(10.7, -1.5);
    EXPECT_EQ(r.Left, 6);
    EXPECT_EQ(r.Top, -5);
    EXPECT_EQ(r.Right, 14);
    EXPECT_EQ(r.Bottom, 2);
    // A plain cast of such values to int is undefined in C++, so the conversion has to handle them
    // itself: too large becomes the largest int and NaN becomes 0.
    const TRect far = TCaPoint::GetPointRect(1e300, kNaN);
    EXPECT_EQ(far.Right, std::numeric_limits<int>::max());
    EXPECT_EQ(far.Top, 0);
}

TEST_F(PointTest, TurnsAndMirrorsSendOneMessagePerChangedCoordinate)
{
    using std::numbers::pi;
    struct Case {
        const char* Name;
        double X, Y;
        std::function<void(TCaPoint*)> Op;
        double NewX, NewY;
        int Messages;
    };
    // FlipPointByLine takes slope and intercept. A turn with a move stores its result once: (3, 2)
    // turned by pi about (2, 2) is (1, 2), and adding (10, -1) gives (11, 1) with two messages,
    // not four. Mirroring at 10 computes 2 * 10 - 4 = 16.
    const Case cases[] = {
        {"flip across the x axis", 3, 5, [](TCaPoint* p) { p->FlipPointByLine(0, 0); }, 3, -5, 1},
        {"flip across y = x", 3, 5, [](TCaPoint* p) { p->FlipPointByLine(1, 0); }, 5, 3, 2},
        {"flip across y = -x + 2", 0, 0, [](TCaPoint* p) { p->FlipPointByLine(-1, 2); }, 2, 2, 2},
        {"quarter turn", 1, 0, [](TCaPoint* p) { p->RotateByPoint(0, 0, pi / 2, 0, 0); }, 0, 1, 2},
        {"turn about a centre and move", 3, 2, [](TCaPoint* p) { p->RotateByPoint(2, 2, pi, 10, -1); }, 11, 1, 2},
        {"move only", 3, 2, [](TCaPoint* p) { p->RotateByPoint(0, 0, 0, 1, 0); }, 4, 2, 1},
        {"mirror left to right", 4, 7, [](TCaPoint* p) { p->RotateHorizontally(10); }, 16, 7, 1},
        {"mirror top to bottom", 4, 7, [](TCaPoint* p) { p->RotateVertically(5); }, 4, 3, 1},
        {"mirror on its own line", 10, 7, [](TCaPoint* p) { p->RotateHorizontally(10); }, 10, 7, 0},
        {"move", 1, 1, [](TCaPoint* p) { p->MovePoint(2, 0); }, 3, 1, 1},
        {"trial move", 1, 1, [](TCaPoint* p) { p->MovePointTest(-1, -1); }, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TCaPoint* p = SpiedPoint(c.X, c.Y);
        c.Op(p);
        // The quarter turn ends near 0 and not exactly on it, because pi / 2 is rounded.
        EXPECT_NEAR(p->GetX(), c.NewX, 1e-12);
        EXPECT_NEAR(p->GetY(), c.NewY, 1e-12);
        EXPECT_EQ(FSpy.Count(), c.Messages);
    }
}

TEST_F(PointTest, ScalesAndDistancesComeFromTheBluePrintAbove)
{
    TTestProject project;
    auto* bp = project.AddNew(std::make_unique<TTestBluePrint>());
    bp->HScale = 2;
    bp->VScale = 0.5;
    TCaPointList list;
    list.SetOwner(bp);
    list.AddPoint(3, 4, nullptr);
    list.AddPoint(6, 8, nullptr);
    TCaPoint* a = list.GetPoint(0);
    TCaPoint* b = list.GetPoint(1);
    EXPECT_EQ(a->GetScaleX(), 6);
    EXPECT_EQ(a->GetScaleY(), 2);
    // The pixel distance ignores the scales: differences of 3 and 4 give 5. The scaled distance
    // stretches each axis first, to 3 * 2 = 6 and 4 * 0.5 = 2.
    EXPECT_EQ(a->GetPixelDistance(b), 5);
    EXPECT_DOUBLE_EQ(a->GetScaleDistance(b), std::hypot(6.0, 2.0));

    // Found anew on every use: the scales are those of the moment.
    bp->HScale = 3;
    // 3 * 3 with the new factor; a scale kept from the earlier call would still give 6.
    EXPECT_EQ(a->GetScaleX(), 9);
    bp->OldFileFactor = 6.5534;
    EXPECT_DOUBLE_EQ(a->UpdateToNewFileVer(10), 65.534);

    // A blueprint at the root of the chain is not asked.
    TTestBluePrint rootBp;
    // This blueprint has no owner, so its factor 5 goes unused and X stays 3 instead of 15. A
    // blueprint counts only when something stands above it.
    rootBp.HScale = 5;
    TCaPointList rootList;
    rootList.SetOwner(&rootBp);
    rootList.AddPoint(3, 4, nullptr);
    EXPECT_EQ(rootList.GetPoint(0)->GetScaleX(), 3);
}

TEST_F(PointTest, EqualsComparesCoordinatesExactly)
{
    TCaPoint a, b;
    a.SetX(1.5);
    a.SetY(2);
    b.SetX(1.5);
    b.SetY(2);
    EXPECT_TRUE(a.Equals(&b));
    // There is no tolerance: a difference of 1e-10 is enough to make the points unequal.
    b.SetY(2.0000000001);
    EXPECT_FALSE(a.Equals(&b));
    TTestWeightPoint derived;
    derived.SetX(1.5);
    derived.SetY(2);
    // A derived point compares as a point, and its weight plays no part.
    EXPECT_TRUE(a.Equals(&derived));
    EXPECT_FALSE(a.Equals(nullptr));
    TNotifySpy notAPoint;
    EXPECT_FALSE(a.Equals(&notAPoint));
    a.SetX(kNaN);
    // Even the same object is unequal once a coordinate is NaN, so there is no shortcut for
    // identical pointers.
    EXPECT_FALSE(a.Equals(&a));
}

TEST_F(PointTest, AssignCopiesItemFieldsAndCoordinatesWithoutMessage)
{
    TCaPoint src;
    src.SetCode(QStringLiteral("C1"));
    src.SetName(QStringLiteral("节点"));
    src.SetSelected(true);
    src.SetX(-4.25);
    src.SetY(9);
    TCaPoint* p = SpiedPoint(1, 1);
    // Both coordinates change here without a message, unlike with the setters; whoever assigns has
    // to announce the change if others depend on it.
    p->Assign(&src);
    EXPECT_EQ(p->GetCode(), QStringLiteral("C1"));
    EXPECT_EQ(p->GetName(), QStringLiteral("节点"));
    EXPECT_TRUE(p->GetSelected());
    EXPECT_EQ(p->GetX(), -4.25);
    EXPECT_EQ(p->GetY(), 9);
    EXPECT_EQ(FSpy.Count(), 0);

    // From an item that is not a point: the item fields only.
    TNotifySpy other;
    other.SetCode(QStringLiteral("C2"));
    // The cast to a point fails for this source, so X and Y keep what the first Assign gave them.
    p->Assign(&other);
    EXPECT_EQ(p->GetCode(), QStringLiteral("C2"));
    EXPECT_EQ(p->GetX(), -4.25);
}

TEST_F(PointTest, WritesItsElement)
{
    TCaPoint p;
    p.SetX(120.5);
    p.SetY(88);
    EXPECT_EQ(WrittenText(&p), QStringLiteral("<Point PointType=\"TCaPoint\" X=\"120.5\" Y=\"88\"></Point>"));
    EXPECT_EQ(WrittenText(&p, QStringLiteral("Vertex")),
              QStringLiteral("<Vertex PointType=\"TCaPoint\" X=\"120.5\" Y=\"88\"></Vertex>"));
    // Writing puts out whatever is stored, with a capital E, no plus sign and no sign on NaN. The
    // limits on coordinates are applied when reading.
    p.SetX(1e20);
    p.SetY(-kNaN);
    EXPECT_EQ(WrittenText(&p), QStringLiteral("<Point PointType=\"TCaPoint\" X=\"1E20\" Y=\"NAN\"></Point>"));
}

TEST_F(PointTest, ReadsItsAttributesWithoutMessage)
{
    struct Case {
        const char* Attrs;
        double X, Y;
    };
    const Case cases[] = {
        {"X=\"1.5\" Y=\"2\"", 1.5, 2},
        {"X=\"-0.0001\" Y=\"1E11\"", -0.0001, 1e11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Attrs);
        // Starts from 9, which no row contains, so an attribute that was not read would show.
        TCaPoint* p = SpiedPoint(9, 9);
        ReadInto(p, QStringLiteral("Point"),
                 QStringLiteral("<Point PointType=\"TCaPoint\" %1></Point>").arg(QLatin1String(c.Attrs)));
        EXPECT_EQ(p->GetX(), c.X);
        EXPECT_EQ(p->GetY(), c.Y);
        EXPECT_EQ(FSpy.Count(), 0);
    }
}

TEST_F(PointTest, BadOrMissingCoordinatesFailTheRead)
{
    // The rows spoil one coordinate at a time where possible, so X and Y are each checked. 1E11 is
    // accepted in the test above and 1E20 refused here, so the limit lies between them.
    const char* bad[] = {
        // Beyond any drawing: every length through the point would be NaN or garbage.
        "<Point PointType=\"TCaPoint\" X=\"NAN\" Y=\"3\"></Point>",
        "<Point PointType=\"TCaPoint\" X=\"INF\" Y=\"-inf\"></Point>",
        "<Point PointType=\"TCaPoint\" X=\"-0.0001\" Y=\"1E20\"></Point>",
        "<Point PointType=\"TCaPoint\" X=\"1E309\" Y=\"0\"></Point>",
        "<Point PointType=\"TCaPoint\" X=\"1.5\"></Point>",
        "<Point PointType=\"TCaPoint\" Y=\"1.5\"></Point>",
        "<Point PointType=\"TCaPoint\" X=\"1,5\" Y=\"2\"></Point>",
        "<Point PointType=\"TCaPoint\" X=\"\" Y=\"2\"></Point>",
        "<Point PointType=\"TCaPoint\" X=\"1\" Y=\"abc\"></Point>",
        // A point has no child elements: one stops the read.
        "<Point PointType=\"TCaPoint\" X=\"1\" Y=\"2\"><Arc/></Point>",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        TCaPoint p;
        EXPECT_THROW(ReadInto(&p, QStringLiteral("Point"), QString::fromLatin1(text)), ECaException);
    }
}

TEST_F(PointTest, ReadingConvertsCoordinatesOfOlderFilesThroughTheBluePrint)
{
    TTestProject project;
    auto* bp = project.AddNew(std::make_unique<TTestBluePrint>());
    bp->OldFileFactor = 6.5534;
    TCaPointList list;
    // Must come before the read: the factor is looked up through the owner while the point is
    // being read. Both coordinates use it, 10 * 6.5534 = 65.534 and -2 * 6.5534 = -13.1068.
    list.SetOwner(bp);
    ReadInto(&list, QStringLiteral("PointList"),
             QStringLiteral("<PointList><Point PointType=\"TCaPoint\" X=\"10\" Y=\"-2\"></Point></PointList>"));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_DOUBLE_EQ(list.GetPoint(0)->GetX(), 65.534);
    EXPECT_DOUBLE_EQ(list.GetPoint(0)->GetY(), -13.1068);
}

TEST_F(PointTest, SnapshotRestoresCoordinatesWithoutMessage)
{
    TNotifySpy spy;
    TCaPointList list;
    // A first point puts the tested one at index 1, so the stored index cannot be mistaken for a
    // default 0.
    list.AddPoint(0, 0, nullptr);
    list.AddPoint(7.5, -2, nullptr);
    TCaPoint* p = list.GetPoint(1);
    TCaPointMemenTo snap;
    snap.MemenTo(p);
    EXPECT_EQ(snap.X(), 7.5);
    EXPECT_EQ(snap.Y(), -2);
    EXPECT_EQ(snap.PointClass(), TCaPoint::StaticClass());
    EXPECT_EQ(snap.PointIndex(), 1);
    // No project stands above this list, so the point has no identifier and the snapshot has no
    // path to it.
    EXPECT_EQ(snap.IDValue(), 0u);
    EXPECT_TRUE(snap.IDPath().isEmpty());
    EXPECT_FALSE(snap.EqualsDataItem(p));

    // The spy becomes owner only after the capture, and the move sends two messages through the
    // list. The restore that follows sets the same coordinates and sends none.
    list.SetOwner(&spy);
    p->MovePoint(1, 1);
    EXPECT_EQ(spy.Count(), 2);
    spy.Reset();
    snap.RestoreTo(p);
    EXPECT_EQ(p->GetX(), 7.5);
    EXPECT_EQ(p->GetY(), -2);
    EXPECT_EQ(spy.Count(), 0);

    // Anything else is left alone.
    TCaPointMemenTo empty;
    empty.MemenTo(&spy);
    // Capturing something that is not a point leaves the snapshot without a class.
    EXPECT_EQ(empty.PointClass(), nullptr);
    snap.RestoreTo(&spy);
    snap.RestoreTo(nullptr);
}

// Class references standing for point classes of other names.
std::unique_ptr<TObject> NewPlainPoint(const TClassRef*) { return std::make_unique<TCaPoint>(); }
// Only the name and the parent class matter to the factory's order and checks, so plain points can
// stand in for these classes. The factory is given their addresses, which stay valid because they
// live at namespace scope.
const TClassRef kComplex(QStringLiteral("TCaComplexPoint"), TCaPoint::StaticClass(), &NewPlainPoint);
const TClassRef kDigitizer(QStringLiteral("TCaDigitizerPoint"), TCaPoint::StaticClass(), &NewPlainPoint);
const TClassRef kShadow(QStringLiteral("TCaShadowPoint"), TCaPoint::StaticClass(), &NewPlainPoint);
const TClassRef kLowerPoint(QStringLiteral("tcapoint"), TCaPoint::StaticClass(), &NewPlainPoint);
// Has no parent class and so does not descend from TCaPoint, although its creator would make one.
const TClassRef kNotAPoint(QStringLiteral("TCaNote"), nullptr, &NewPlainPoint);

TEST(PointFactory, KeepsClassesSortedByUpperCaseName)
{
    // A factory of its own starts empty, so the positions below do not depend on what other tests
    // registered.
    TCaPointFactory f;
    EXPECT_EQ(f.IndexOf(QStringLiteral("TCaPoint")), -1);
    // RegisterClass returns the position at that moment, and later entries can shift it. TCaPoint
    // enters at 0 and ends at 2, after TCaComplexPoint and TCaDigitizerPoint have sorted in before
    // it.
    EXPECT_EQ(f.RegisterClass(TCaPoint::StaticClass(), TCaPointMemenTo::StaticClass()), 0);
    EXPECT_EQ(f.RegisterClass(&kShadow, TCaPointMemenTo::StaticClass()), 1);
    EXPECT_EQ(f.RegisterClass(&kComplex, TCaPointMemenTo::StaticClass()), 0);
    EXPECT_EQ(f.RegisterClass(&kDigitizer, TCaPointMemenTo::StaticClass()), 1);
    EXPECT_EQ(f.RegisterClass(TTestWeightPoint::StaticClass(), TTestWeightPointMemenTo::StaticClass()), 4);
    ASSERT_EQ(f.Count(), 5);
    QStringList order;
    for (int i = 0; i < f.Count(); ++i)
        order << f.GetClassByIndex(i)->ClassName();
    EXPECT_EQ(order, (QStringList{QStringLiteral("TCaComplexPoint"), QStringLiteral("TCaDigitizerPoint"),
                                  QStringLiteral("TCaPoint"), QStringLiteral("TCaShadowPoint"),
                                  QStringLiteral("TTestWeightPoint")}));

    // A name that differs only in case is refused and changes nothing.
    EXPECT_EQ(f.RegisterClass(&kLowerPoint, TTestWeightPointMemenTo::StaticClass()), -1);
    EXPECT_EQ(f.Count(), 5);
    EXPECT_EQ(f.GetClassByName(QStringLiteral("tcapoint")), TCaPoint::StaticClass());
    // Still the first snapshot class: the refused registration did not replace it with the one it
    // brought along.
    EXPECT_EQ(f.GetMemenToClassByName(QStringLiteral("TCAPOINT")), TCaPointMemenTo::StaticClass());
    EXPECT_EQ(f.IndexOf(QStringLiteral("tcashadowpoint")), 3);

    // Classes of other families are refused.
    EXPECT_EQ(f.RegisterClass(&kNotAPoint, TCaPointMemenTo::StaticClass()), -1);
    EXPECT_EQ(f.RegisterClass(TCaPoint::StaticClass(), nullptr), -1);
    EXPECT_EQ(f.RegisterClass(nullptr, TCaPointMemenTo::StaticClass()), -1);

    EXPECT_EQ(f.GetClassByIndex(-1), nullptr);
    EXPECT_EQ(f.GetClassByIndex(5), nullptr);
    EXPECT_EQ(f.GetClassByName(QStringLiteral("TCaHostPoint")), nullptr);
    EXPECT_EQ(f.GetMemenToClassByName(QStringLiteral("TCaHostPoint")), nullptr);
    // An unknown name gives null and no exception, so the caller has to choose a fallback or fail.
    EXPECT_EQ(f.CreateCaPointByName(QStringLiteral("TCaHostPoint")), nullptr);
    EXPECT_EQ(f.CreateCaPointMemenToByName(QStringLiteral("")), nullptr);

    f.UnregisterClass(&kDigitizer);
    // Unregistering twice, or passing null, is harmless. Only the one entry goes, and TCaPoint
    // moves up from 2 to 1.
    f.UnregisterClass(&kDigitizer);
    f.UnregisterClass(nullptr);
    EXPECT_EQ(f.Count(), 4);
    EXPECT_EQ(f.IndexOf(QStringLiteral("TCaDigitizerPoint")), -1);
    EXPECT_EQ(f.IndexOf(QStringLiteral("TCaPoint")), 1);
}

TEST(PointFactory, CreatesRegisteredClassesWithoutOwner)
{
    // These tests have no fixture, so the shared factory has to be filled here.
    RegisterShapeTestClasses();
    TCaPointFactory& f = TCaPointFactory::GetInstance();
    EXPECT_EQ(&f, &TCaPointFactory::GetInstance());
    std::unique_ptr<TCaPoint> p = f.CreateCaPointByName(QStringLiteral("TCAPOINT"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ClassName(), QStringLiteral("TCaPoint"));
    // The caller owns the new point and has to set its owner before messages or neighbours can
    // work.
    EXPECT_EQ(p->GetOwner(), nullptr);
    EXPECT_EQ(p->GetX(), 0);
    EXPECT_FALSE(p->GetSelected());
    std::unique_ptr<TCaPoint> w = f.CreateCaPointByName(QStringLiteral("TTestWeightPoint"));
    ASSERT_NE(dynamic_cast<TTestWeightPoint*>(w.get()), nullptr);
    EXPECT_EQ(w->ClassType(), TTestWeightPoint::StaticClass());
    // Snapshots are looked up by the name of the point class, not by the name of the snapshot
    // class.
    std::unique_ptr<TCaPointMemenTo> m = f.CreateCaPointMemenToByName(QStringLiteral("TTestWeightPoint"));
    EXPECT_NE(dynamic_cast<TTestWeightPointMemenTo*>(m.get()), nullptr);
}

} // namespace
