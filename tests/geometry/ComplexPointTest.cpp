/*
 * Checks polygon vertices that can bulge into a circular arc through the previous point, the point
 * itself and the next one, along with the list that holds them. Most tests fill the fixture's
 * list, switch one vertex to an arc and look at the computed circle, the intermediate positions or
 * the messages that reach the spy owning the list. The neighbours come from the list, so a vertex
 * has to be in one before its arc flag can be set through the setter. Later tests cover copying,
 * snapshots and XML, where the flag is taken over without that condition.
 */
#include "ShapeTestSupport.h"
#include "TestSupport.h"
#include "BusiModel/geometry/unCaComplexShapeData.h"
#include <gtest/gtest.h>
#include <numbers>

namespace {

using std::numbers::pi;

// The spy is declared before the list, so it is destroyed after it. The list holds a pointer to
// the spy as its owner, and this order keeps that pointer valid for the list's whole life.
class ComplexPointTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterShapeTestClasses();
        FList.SetOwner(&FSpy);
    }
    // Fills the list with arc-capable points and forgets the messages so far.
    void Fill(std::initializer_list<TGPointF> points)
    {
        FList.Clear();
        for (const TGPointF& p : points)
            FList.AddPoint(p.x, p.y, TCaComplexPoint::StaticClass());
        // Adding points may send messages of its own; resetting here lets each test count from
        // zero.
        FSpy.Reset();
    }
    // Gives nullptr when the point at that index is not arc-capable.
    TCaComplexPoint* At(int i) const { return dynamic_cast<TCaComplexPoint*>(FList.GetPoint(i)); }

    TNotifySpy FSpy;
    TCaComplexPointList FList;
};

// The tolerance of 1e-4 matches expected values given to four decimals. The size is asserted
// first, because the loop indexes the actual array by the expected count.
void ExpectPoints(const TArrayGPointF& actual, std::initializer_list<TGPointF> expected)
{
    ASSERT_EQ(actual.size(), qsizetype(expected.size()));
    int i = 0;
    for (const TGPointF& e : expected) {
        EXPECT_NEAR(actual[i].x, e.x, 1e-4) << i;
        EXPECT_NEAR(actual[i].y, e.y, 1e-4) << i;
        ++i;
    }
}

TEST_F(ComplexPointTest, ArcThroughThreePointsAndItsMirror)
{
    Fill({{0, 0}, {1, 1}, {2, 0}});
    TCaComplexPoint* arc = At(1);
    ASSERT_NE(arc, nullptr);
    EXPECT_FALSE(arc->GetIsArcPoint());
    EXPECT_EQ(arc->GetDegreesPerPoint(), 5.0);
    EXPECT_EQ(arc->GetSegmentNumber(), 50);
    EXPECT_EQ(arc->GetPointArcStyle(), paSegment);
    EXPECT_EQ(arc->GetArcPointCount(), 1);   // not an arc point yet

    // Four segments split the half turn from (0,0) to (2,0) into steps of pi/4. The two ends are
    // vertices of their own, so only 3 positions lie between them.
    arc->SetSegmentNumber(4);
    arc->SetIsArcPoint(true);
    ASSERT_TRUE(arc->GetIsArcPoint());
    double cx, cy, r, start, at, per;
    int count = 0;
    ASSERT_TRUE(arc->GetCircleParam(cx, cy, r, start, at, per, count));
    EXPECT_NEAR(cx, 1, 1e-12);
    EXPECT_NEAR(cy, 0, 1e-12);
    EXPECT_NEAR(r, 1, 1e-12);
    // Angles grow with falling y here: the middle point (1,1) above the centre (1,0) is at 3*pi/2.
    // The first position is at pi + pi/4, which gives x = 1 - 0.7071 = 0.2929 and y = 0.7071.
    EXPECT_NEAR(start, pi, 1e-12);
    EXPECT_NEAR(at, 3 * pi / 2, 1e-7);
    EXPECT_NEAR(per, pi / 4, 1e-12);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(arc->GetArcPointCount(), 3);
    ExpectPoints(arc->GetArcPositions(), {{0.2929, 0.7071}, {1, 1}, {1.7071, 0.7071}});

    // Moving the middle point to (1,-1) keeps centre and radius but sends the arc round the other
    // side, so its angle becomes pi/2 and each y changes sign.
    arc->SetY(-1);
    ASSERT_TRUE(arc->GetCircleParam(cx, cy, r, start, at, per, count));
    EXPECT_NEAR(at, pi / 2, 1e-7);
    ExpectPoints(arc->GetArcPositions(), {{0.2929, -0.7071}, {1, -1}, {1.7071, -0.7071}});

    // One point every 7 degrees over half a turn: 180 / 7 = 25.7.
    arc->SetY(1);
    arc->SetPointArcStyle(paDegrees);
    arc->SetDegreesPerPoint(7);
    EXPECT_EQ(arc->GetArcPointCount(), 25);
    const TArrayGPointF points = arc->GetArcPositions();
    ASSERT_EQ(points.size(), 25);
    // Whatever the step, each position has to lie on the circle of radius 1 around (1,0).
    for (const TGPointF& p : points)
        EXPECT_NEAR(PointDistanceXY(p.x, p.y, 1, 0), 1, 1e-12);
    // A step that divides the sweep exactly ends on the next vertex.
    arc->SetDegreesPerPoint(90);
    // 180 / 90 = 2 positions, at a quarter and at half a turn. Unlike the segment style, which
    // leaves the end out, this one includes it.
    ExpectPoints(arc->GetArcPositions(), {{1, 1}, {2, 0}});
}

TEST_F(ComplexPointTest, FirstPointTakesTheLastAsItsStart)
{
    // The list is closed: index 0 has index 2, (0,0), before it and index 1, (2,0), after it. This
    // is the same arc as in the previous test, so the same positions are expected.
    Fill({{1, 1}, {2, 0}, {0, 0}});
    TCaComplexPoint* first = At(0);
    first->SetSegmentNumber(4);
    first->SetIsArcPoint(true);
    ASSERT_TRUE(first->GetIsArcPoint());
    ExpectPoints(first->GetArcPositions(), {{0.2929, 0.7071}, {1, 1}, {1.7071, 0.7071}});
}

TEST_F(ComplexPointTest, NoTwoNeighboursAreArcPoints)
{
    // Without a list a point has no neighbours.
    TCaComplexPoint loose;
    loose.SetIsArcPoint(true);
    EXPECT_FALSE(loose.GetIsArcPoint());

    // In a list of two the previous and the next point are the same point.
    Fill({{0, 0}, {1, 1}});
    At(0)->SetIsArcPoint(true);
    At(1)->SetIsArcPoint(true);
    EXPECT_FALSE(At(0)->GetIsArcPoint());
    EXPECT_FALSE(At(1)->GetIsArcPoint());

    // In a list of three each point is a neighbour of both others, so once one is an arc point the
    // other two have to refuse the flag, whichever was chosen first.
    for (int chosen = 0; chosen < 3; ++chosen) {
        SCOPED_TRACE(chosen);
        Fill({{0, 0}, {1, 1}, {2, 0}});
        At(chosen)->SetIsArcPoint(true);
        EXPECT_TRUE(At(chosen)->GetIsArcPoint());
        for (int other = 0; other < 3; ++other) {
            if (other == chosen)
                continue;
            At(other)->SetIsArcPoint(true);
            EXPECT_FALSE(At(other)->GetIsArcPoint()) << other;
        }
        EXPECT_EQ(FSpy.Count(), 0);   // the flag itself sends nothing
    }

    // A plain neighbour counts as missing.
    Fill({{0, 0}, {1, 1}});
    // Built by hand and handed to Add, so that a point which is not arc-capable gets into the
    // list. After release() the unique_ptr no longer deletes it.
    auto plain = std::make_unique<TCaPoint>();
    plain->SetOwner(&FList);
    plain->SetX(2);
    FList.Add(plain.release());
    At(1)->SetIsArcPoint(true);
    EXPECT_FALSE(At(1)->GetIsArcPoint());

    // An arc point whose list shrinks to two keeps its flag but draws as a vertex.
    Fill({{0, 0}, {1, 1}, {2, 0}});
    At(1)->SetIsArcPoint(true);
    // With two points left the setter refuses a change in either direction, so even setting false
    // leaves the flag true. The count and the positions then treat the point as an ordinary
    // vertex.
    FList.Delete(2);
    EXPECT_TRUE(At(1)->GetIsArcPoint());
    At(1)->SetIsArcPoint(false);
    EXPECT_TRUE(At(1)->GetIsArcPoint());
    EXPECT_EQ(At(1)->GetArcPointCount(), 1);
    EXPECT_TRUE(At(1)->GetArcPositions().isEmpty());
}

TEST_F(ComplexPointTest, ArcsThatCannotBeDrawnCountAsOnePoint)
{
    // Each case spoils an arc that was valid when the flag was set. The collinear case puts the
    // middle at (1,0), on the line from (0,0) to (2,0), where no circle exists; a step of 200
    // degrees is larger than the 180 degree sweep, so not even one position fits.
    struct Case {
        const char* What;
        TGPointF Middle;
        TCaPointArcStyle Style;
        double Degrees;
    };
    const Case cases[] = {
        {"collinear", {1, 0}, paSegment, 5},
        {"zero step", {1, 1}, paDegrees, 0},
        {"negative step", {1, 1}, paDegrees, -3},
        {"step beyond the sweep", {1, 1}, paDegrees, 200},
        {"NaN step", {1, 1}, paDegrees, std::numeric_limits<double>::quiet_NaN()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Fill({{0, 0}, {1, 1}, {2, 0}});
        TCaComplexPoint* arc = At(1);
        // The flag is set while the points still form a proper arc; only then are the middle
        // point, style and step changed.
        arc->SetIsArcPoint(true);
        ASSERT_TRUE(arc->GetIsArcPoint());
        arc->SetX(c.Middle.x);
        arc->SetY(c.Middle.y);
        arc->SetPointArcStyle(c.Style);
        arc->SetDegreesPerPoint(c.Degrees);
        double cx, cy, r, start, at, per;
        int count = -1;
        EXPECT_FALSE(arc->GetCircleParam(cx, cy, r, start, at, per, count));
        EXPECT_EQ(arc->GetArcPointCount(), 1);
        EXPECT_TRUE(arc->GetArcPositions().isEmpty());
    }
}

TEST_F(ComplexPointTest, SettersStoreLimitAndNotifyByStyle)
{
    Fill({{0, 0}});
    TCaComplexPoint* p = At(0);
    for (int value : {1, 0, -5}) {
        // Going back to 50 first makes each value a real change, so exactly one message is due.
        // The smallest number of segments the getter reports is 2.
        p->SetSegmentNumber(50);
        FSpy.Reset();
        p->SetSegmentNumber(value);
        EXPECT_EQ(p->GetSegmentNumber(), 2) << value;
        EXPECT_EQ(FSpy.Count(), 1) << value;
    }
    FSpy.Reset();
    // Setting a value that is already held must stay silent.
    p->SetSegmentNumber(p->GetSegmentNumber());
    p->SetDegreesPerPoint(p->GetDegreesPerPoint());
    p->SetPointArcStyle(p->GetPointArcStyle());
    EXPECT_EQ(FSpy.Count(), 0);

    // Under paSegment the step in degrees does not shape the arc: stored without a message.
    p->SetDegreesPerPoint(9);
    EXPECT_EQ(p->GetDegreesPerPoint(), 9);
    EXPECT_EQ(FSpy.Count(), 0);
    p->SetPointArcStyle(paDegrees);
    EXPECT_EQ(FSpy.Count(), 1);
    // Under paDegrees the roles swap: the segment number is stored silently, while a new step in
    // degrees sends a message. The count therefore goes 1, 1, 2.
    p->SetSegmentNumber(7);
    EXPECT_EQ(p->GetSegmentNumber(), 7);
    EXPECT_EQ(FSpy.Count(), 1);
    p->SetDegreesPerPoint(3);
    EXPECT_EQ(FSpy.Count(), 2);
    // The spy sees the list as the sender, not the point that was changed.
    EXPECT_EQ(FSpy.Sources.back(), &FList);
}

TEST_F(ComplexPointTest, EqualsAssignAndSnapshotCoverTheArcFields)
{
    Fill({{0, 0}, {1, 1}, {2, 0}});
    TCaComplexPoint* src = At(1);
    src->SetCode(QStringLiteral("C"));
    src->SetIsArcPoint(true);
    src->SetPointArcStyle(paDegrees);
    src->SetDegreesPerPoint(12.5);
    src->SetSegmentNumber(9);

    // This copy is in no list, where SetIsArcPoint(true) would be refused, yet Assign carries the
    // flag over.
    TCaComplexPoint copy;
    copy.Assign(src);
    EXPECT_TRUE(copy.Equals(src));
    EXPECT_TRUE(src->Equals(&copy));
    EXPECT_TRUE(copy.GetIsArcPoint());
    EXPECT_EQ(copy.GetCode(), QString());   // base item data stay

    TCaPoint plain;
    plain.SetX(5);
    copy.Assign(&plain);   // ignored
    EXPECT_EQ(copy.GetX(), 1);
    EXPECT_FALSE(copy.Equals(&plain));
    // Even with the same X and Y a plain point is not equal to an arc-capable one.
    plain.SetX(1);
    plain.SetY(1);
    EXPECT_FALSE(copy.Equals(&plain));

    TCaComplexPoint other;
    other.Assign(src);
    other.SetDegreesPerPoint(12.25);
    EXPECT_FALSE(other.Equals(src));

    // The snapshot records the point's index and class as well as its values. Restoring writes the
    // values back without a message, even though X, the style and the step all differ from the
    // snapshot.
    TCaComplexPointMemenTo memento;
    memento.MemenTo(src);
    EXPECT_EQ(memento.PointIndex(), 1);
    EXPECT_EQ(memento.PointClass(), TCaComplexPoint::StaticClass());
    src->SetSegmentNumber(3);
    src->SetDegreesPerPoint(1);
    src->SetPointArcStyle(paSegment);
    src->SetX(40);
    FSpy.Reset();
    memento.RestoreTo(src);
    EXPECT_EQ(FSpy.Count(), 0);
    EXPECT_TRUE(src->Equals(&copy));
    EXPECT_FALSE(memento.EqualsDataItem(src));
    memento.RestoreTo(&plain);   // not an arc-capable point: nothing
    EXPECT_EQ(plain.GetX(), 1);

    // The point registry hands out the snapshot class with the point class.
    EXPECT_EQ(TCaPointFactory::GetInstance().CreateCaPointMemenToByName("TCaComplexPoint")->ClassName(),
              "TCaComplexPointMemenTo");
}

TEST_F(ComplexPointTest, PointElementIsWrittenAndReadBack)
{
    Fill({{1, 1}, {0, 0}, {2, 0}});
    TCaComplexPoint* p = At(0);
    p->SetSegmentNumber(4);
    p->SetIsArcPoint(true);
    const QString expected =
        QStringLiteral("<Point PointType=\"TCaComplexPoint\" X=\"1\" Y=\"1\" ARC=\"T\" DPP=\"5\" SN=\"4\" PAS=\"0\"></Point>");
    const QString written = WrittenText(p, QStringLiteral("Point"));
    EXPECT_EQ(written, expected);

    TCaComplexPoint back;
    // The reading point belongs to no list, so its arc flag comes straight from ARC="T" without a
    // check for neighbours.
    ReadInto(&back, QStringLiteral("Point"), written);
    EXPECT_TRUE(back.Equals(p));
    EXPECT_EQ(WrittenText(&back, QStringLiteral("Point")), expected);

    // StoredSegments is the number expected when the point is written again, Segments what the
    // getter returns. Reading keeps SN="1" or SN="-3" as it stands and writes it back unchanged,
    // while the getter reports at least 2.
    struct Case {
        const char* Attributes;
        double X, Y;
        bool Arc;
        double Degrees;
        int StoredSegments, Segments;
        TCaPointArcStyle Style;
    };
    // A reader starting from X=9, Y=9, ARC=T, DPP=3, SN=7, PAS=1: a missing or unreadable
    // attribute ends the reading there.
    const Case cases[] = {
        {"X=\"2\" Y=\"3\"", 2, 3, true, 3, 7, 7, paDegrees},
        {"X=\"2\" Y=\"3\" ARC=\"f\" DPP=\"7.5\" SN=\"1\" PAS=\"0\"", 2, 3, false, 7.5, 1, 2, paSegment},
        {"X=\"abc\" Y=\"3\" ARC=\"F\"", 9, 9, true, 3, 7, 7, paDegrees},
        {"X=\"2\" Y=\"3\" ARC=\"F\" DPP=\"x\" SN=\"4\"", 2, 3, false, 3, 7, 7, paDegrees},
        {"X=\"2\" Y=\"3\" ARC=\"F\" DPP=\"1\" SN=\"4.5\" PAS=\"0\"", 2, 3, false, 1, 7, 7, paDegrees},
        {"X=\"2\" Y=\"3\" ARC=\"TRUE\" DPP=\"1\" SN=\"-3\" PAS=\"1\"", 2, 3, true, 1, -3, 2, paDegrees},
    };
    // The first read sets the known start values, the second applies the case on top of them.
    // Attributes are taken in the order X, Y, ARC, DPP, SN, PAS: with X="abc" nothing is taken, so
    // Y stays 9, and with DPP="x" the valid SN="4" is no longer reached and 7 remains.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Attributes);
        TCaComplexPoint q;
        ReadInto(&q, QStringLiteral("Point"),
                 QStringLiteral("<Point X=\"9\" Y=\"9\" ARC=\"T\" DPP=\"3\" SN=\"7\" PAS=\"1\"/>"));
        ReadInto(&q, QStringLiteral("Point"), QStringLiteral("<Point %1/>").arg(QLatin1String(c.Attributes)));
        EXPECT_EQ(q.GetX(), c.X);
        EXPECT_EQ(q.GetY(), c.Y);
        EXPECT_EQ(q.GetIsArcPoint(), c.Arc);
        EXPECT_EQ(q.GetDegreesPerPoint(), c.Degrees);
        EXPECT_EQ(q.GetSegmentNumber(), c.Segments);
        EXPECT_EQ(q.GetPointArcStyle(), c.Style);
        EXPECT_TRUE(WrittenText(&q).contains(QStringLiteral(" SN=\"%1\"").arg(c.StoredSegments)));
    }

    // A point without the arc attributes reads as a plain vertex with the defaults.
    TCaComplexPoint old;
    // Reading ends at the absent ARC, so whatever follows keeps the values of a new point.
    ReadInto(&old, QStringLiteral("Point"), QStringLiteral("<Point PointType=\"TCaComplexPoint\" X=\"4\" Y=\"5\"/>"));
    EXPECT_EQ(old.GetX(), 4);
    EXPECT_FALSE(old.GetIsArcPoint());
    EXPECT_EQ(old.GetDegreesPerPoint(), 5);
    EXPECT_EQ(old.GetSegmentNumber(), 50);
    EXPECT_EQ(old.GetPointArcStyle(), paSegment);

    // A point handles only its own element.
    TObject* child = nullptr;
    const TCaSAXAttributes none;
    EXPECT_EQ(old.StartElement(QStringLiteral("Point"), none, child), -1);
}

TEST_F(ComplexPointTest, ListReadsEveryPointAsArcCapable)
{
    TTestProject project;
    TTestBluePrint* bp = project.AddNew(std::make_unique<TTestBluePrint>());
    auto data = std::make_unique<TCaComplexShapeData>();
    data->SetOwner(bp);
    auto* list = dynamic_cast<TCaComplexPointList*>(data->GetPointList());
    ASSERT_NE(list, nullptr);
    // The list already has an ID of its own, so finding 77 later shows that reading replaced it.
    // The lookup by path then shows that the project's hash finds the list under the new ID.
    ASSERT_NE(list->GetIDValue(), 0u);

    // The three points name a plain class, an unknown class and no class at all, the last with a
    // lower-case element name. All have to become TCaComplexPoint, and the Label must not add to
    // the count.
    ReadInto(list, QStringLiteral("PointList"),
             QStringLiteral("<PointList ID=\"77\">"
                            "<Point PointType=\"TCaPoint\" X=\"1\" Y=\"2\"/>"
                            "<Point PointType=\"TNoSuchPoint\" X=\"3\" Y=\"4\" ARC=\"F\" DPP=\"6\"/>"
                            "<point X=\"5\" Y=\"6\" ARC=\"F\" DPP=\"5\" SN=\"3\" PAS=\"1\"/>"
                            "<Label Text=\"skipped\"/>"
                            "</PointList>"));
    EXPECT_EQ(list->GetIDValue(), 77u);
    EXPECT_EQ(project.Hash().ValueOf(list->GetIDPath()), list);
    ASSERT_EQ(list->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list->GetPoint(i)->ClassName(), "TCaComplexPoint") << i;
        EXPECT_EQ(list->GetPoint(i)->GetOwner(), list) << i;
    }
    EXPECT_EQ(list->GetPoint(1)->GetX(), 3);
    EXPECT_EQ(dynamic_cast<TCaComplexPoint*>(list->GetPoint(1))->GetDegreesPerPoint(), 6);
    EXPECT_EQ(dynamic_cast<TCaComplexPoint*>(list->GetPoint(2))->GetPointArcStyle(), paDegrees);

    // The first point had only X and Y in the text, so it is written with the default arc
    // attributes.
    const QString written = WrittenText(list, QStringLiteral("PointList"));
    EXPECT_TRUE(written.startsWith(QStringLiteral("<PointList ID=\"77\"><Point PointType=\"TCaComplexPoint\" X=\"1\" Y=\"2\" "
                                                  "ARC=\"F\" DPP=\"5\" SN=\"50\" PAS=\"0\"></Point>")))
        << written.toStdString();
    EXPECT_TRUE(written.endsWith(QStringLiteral("</Point></PointList>")));

    // write -> read -> write gives the same bytes; a list without a readable ID keeps its own.
    TCaComplexPointList again;
    ReadInto(&again, QStringLiteral("PointList"), written);
    EXPECT_EQ(WrittenText(&again, QStringLiteral("PointList")), written);
    // "x" is not a number, so the 77 from the previous read has to survive.
    ReadInto(&again, QStringLiteral("PointList"), QStringLiteral("<PointList ID=\"x\"></PointList>"));
    EXPECT_EQ(again.GetIDValue(), 77u);

    // Points made by class: a registered class as asked, anything else arc-capable.
    EXPECT_EQ(list->GetPoint(list->AddPoint(0, 0, TCaComplexPoint::StaticClass()))->ClassName(), "TCaComplexPoint");
    EXPECT_EQ(list->GetPoint(list->AddPoint(0, 0, nullptr))->ClassName(), "TCaComplexPoint");
    // Destroys the shape data while the project still exists; the list pointer obtained from it
    // must not be used after this.
    data.reset();
}

} // namespace
